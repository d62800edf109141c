#include "tools/writers/lzss_writer.h"

#include <algorithm>
#include <stdexcept>

#include "framework/bytes.h"
#include "framework/lzss.h"

namespace hm {

namespace {

constexpr int kHashBits = 14;
constexpr int kMaxChainSteps = 128;

struct Match {
  size_t length = 0;
  size_t distance = 0;
};

// Longest earlier match for the bytes at pos, found through chains of
// positions that share their first three bytes.
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const uint8_t> data)
      : data_(data), head_(size_t(1) << kHashBits, -1), prev_(data.size(), -1) {}

  // Records pos as a match candidate for the positions after it.
  void Insert(size_t pos) {
    if (pos + kLzssMinLength > data_.size()) return;
    uint32_t h = Hash(pos);
    prev_[pos] = head_[h];
    head_[h] = int64_t(pos);
  }

  Match Find(size_t pos) const {
    Match best;
    if (pos + kLzssMinLength > data_.size()) return best;
    const size_t limit = std::min<size_t>(kLzssMaxLength, data_.size() - pos);
    int64_t cand = head_[Hash(pos)];
    for (int steps = 0; cand >= 0 && steps < kMaxChainSteps; ++steps, cand = prev_[cand]) {
      const size_t distance = pos - size_t(cand);
      if (distance > size_t(kLzssMaxDistance)) break;
      // The copy goes byte by byte, so a match may run into the bytes it
      // produces (cand + n may pass pos): the data itself is the output.
      size_t n = 0;
      while (n < limit && data_[size_t(cand) + n] == data_[pos + n]) ++n;
      if (n > best.length) {
        best = {n, distance};
        if (n == limit) break;
      }
    }
    if (best.length < size_t(kLzssMinLength)) best = {};
    return best;
  }

 private:
  uint32_t Hash(size_t pos) const {
    uint32_t v = uint32_t(data_[pos]) << 16 | uint32_t(data_[pos + 1]) << 8 | data_[pos + 2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  std::span<const uint8_t> data_;
  std::vector<int64_t> head_;
  std::vector<int64_t> prev_;
};

class StreamWriter {
 public:
  explicit StreamWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Literal(uint8_t b) {
    NextItem(false);
    out_.push_back(b);
  }
  void Reference(size_t distance, size_t length) {
    NextItem(true);
    uint16_t w = uint16_t((distance - 1) << 4 | (length - kLzssMinLength));
    out_.push_back(uint8_t(w >> 8));
    out_.push_back(uint8_t(w));
  }

 private:
  void NextItem(bool reference) {
    if (items_ == 8) {
      flag_at_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
    if (reference) out_[flag_at_] |= uint8_t(1 << items_);
    ++items_;
  }

  std::vector<uint8_t>& out_;
  size_t flag_at_ = 0;
  int items_ = 8;
};

}  // namespace

std::vector<uint8_t> LzssEncode(std::span<const uint8_t> data) {
  std::vector<uint8_t> out;
  out.reserve(data.size() + data.size() / 8 + 1);
  StreamWriter writer(out);
  MatchFinder finder(data);
  size_t pos = 0;
  Match match = finder.Find(0);
  while (pos < data.size()) {
    // One step of lazy matching: when the next position starts a longer
    // match, this byte goes out as a literal.
    Match next;
    if (match.length > 0 && match.length < size_t(kLzssMaxLength)) {
      finder.Insert(pos);
      next = finder.Find(pos + 1);
      if (next.length > match.length) {
        writer.Literal(data[pos]);
        ++pos;
        match = next;
        continue;
      }
    } else {
      finder.Insert(pos);
    }
    if (match.length == 0) {
      writer.Literal(data[pos]);
      ++pos;
    } else {
      writer.Reference(match.distance, match.length);
      for (size_t i = 1; i < match.length; ++i) finder.Insert(pos + i);
      pos += match.length;
    }
    match = finder.Find(pos);
  }
  return out;
}

std::vector<uint8_t> LzssEncodeBlock(std::span<const uint8_t> data) {
  if (data.size() > UINT32_MAX) throw std::length_error("LZSS block larger than 4 GiB");
  std::vector<uint8_t> stream = LzssEncode(data);
  std::vector<uint8_t> block(4 + stream.size());
  StoreBe32(block.data(), uint32_t(data.size()));
  std::copy(stream.begin(), stream.end(), block.begin() + 4);
  return block;
}

}  // namespace hm
