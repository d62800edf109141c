#include "tools/mkdata/art_palette.h"

#include "tools/mkdata/art_field_layout.h"

#include <algorithm>
#include <limits>

namespace hm {

namespace {

constexpr std::array<ArtColour, 17> kShared = {{
    {0, 0, 0},        // 0 see-through
    {255, 255, 255},  // 1 plain text
    {14, 16, 20},     // 2 cursor outline
    {250, 250, 248},  // 3 white
    {198, 204, 212},  // 4 light steel
    {138, 146, 158},  // 5 mid steel
    {78, 86, 98},     // 6 dark steel
    {255, 204, 64},   // 7 gold
    {170, 122, 20},   // 8 dark gold
    {246, 204, 166},  // 9 skin
    {200, 146, 108},  // 10 skin shade
    {236, 64, 56},    // 11 red, light enough to read on the darkest rows
    {44, 150, 72},    // 12 green
    {32, 36, 42},     // 13
    {110, 118, 128},  // 14
    {230, 232, 236},  // 15
    {0, 0, 0},        // 255 the built-in arrow's outline
}};

int Channel(Rgb24 c, int axis) { return int((c >> (16 - 8 * axis)) & 0xFF); }

struct Box {
  size_t begin = 0;
  size_t end = 0;
  uint64_t count = 0;
  int axis = 0;    // the channel with the widest spread
  int spread = 0;  // its max - min
};

using Counted = std::pair<Rgb24, uint32_t>;

void Measure(const std::vector<Counted>& colours, Box& box) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  box.count = 0;
  for (size_t i = box.begin; i < box.end; ++i) {
    box.count += colours[i].second;
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], Channel(colours[i].first, a));
      hi[a] = std::max(hi[a], Channel(colours[i].first, a));
    }
  }
  box.axis = 0;
  box.spread = hi[0] - lo[0];
  for (int a = 1; a < 3; ++a) {
    if (hi[a] - lo[a] > box.spread) {
      box.axis = a;
      box.spread = hi[a] - lo[a];
    }
  }
}

// Median cut: the box whose spread times population is largest is split at
// its weighted median along its widest channel, until there are n boxes.
std::vector<ArtColour> MedianCut(const std::map<Rgb24, uint32_t>& histogram, size_t n) {
  std::vector<Counted> colours(histogram.begin(), histogram.end());
  std::vector<ArtColour> out;
  if (colours.size() <= n) {
    for (const Counted& c : colours) {
      out.push_back({uint8_t(c.first >> 16), uint8_t(c.first >> 8), uint8_t(c.first)});
    }
    return out;
  }
  std::vector<Box> boxes(1);
  boxes[0].end = colours.size();
  Measure(colours, boxes[0]);
  while (boxes.size() < n) {
    size_t pick = boxes.size();
    uint64_t best = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const uint64_t score = uint64_t(boxes[i].spread) * boxes[i].count;
      if (boxes[i].end - boxes[i].begin > 1 && score > best) {
        best = score;
        pick = i;
      }
    }
    if (pick == boxes.size()) break;
    Box& box = boxes[pick];
    const int axis = box.axis;
    std::sort(colours.begin() + box.begin, colours.begin() + box.end,
              [axis](const Counted& a, const Counted& b) {
                const int ca = Channel(a.first, axis), cb = Channel(b.first, axis);
                return ca != cb ? ca < cb : a.first < b.first;
              });
    uint64_t half = box.count / 2, seen = 0;
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
      seen += colours[i].second;
      cut = i + 1;
      if (seen >= half) break;
    }
    Box upper;
    upper.begin = cut;
    upper.end = box.end;
    box.end = cut;
    Measure(colours, box);
    Measure(colours, upper);
    boxes.push_back(upper);
  }
  for (const Box& box : boxes) {
    uint64_t sum[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i) {
      for (int a = 0; a < 3; ++a) sum[a] += uint64_t(Channel(colours[i].first, a)) * colours[i].second;
    }
    const uint64_t c = std::max<uint64_t>(box.count, 1);
    out.push_back({uint8_t((sum[0] + c / 2) / c), uint8_t((sum[1] + c / 2) / c),
                   uint8_t((sum[2] + c / 2) / c)});
  }
  // Darkest first, so that equal inputs always fill the entries alike.
  std::sort(out.begin(), out.end(), [](const ArtColour& a, const ArtColour& b) {
    const int la = 3 * a.r + 6 * a.g + a.b, lb = 3 * b.r + 6 * b.g + b.b;
    return la != lb ? la < lb : ToRgb24(a) < ToRgb24(b);
  });
  return out;
}

}  // namespace

const std::array<ArtColour, 17>& SharedPaletteColours() { return kShared; }

bool IsSharedEntry(int index) { return index <= kSharedLow || index == kSharedHigh; }

uint8_t BuiltPalette::Nearest(Rgb24 colour) const {
  const int r = Channel(colour, 0), g = Channel(colour, 1), b = Channel(colour, 2);
  int best = 1;
  long best_distance = std::numeric_limits<long>::max();
  for (int i = 1; i < 256; ++i) {
    if (!for_pictures[i]) continue;
    const long dr = r - colours[i].r, dg = g - colours[i].g, db = b - colours[i].b;
    // Weighted toward green, as the eye is.
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return uint8_t(best);
}

BuiltPalette BuildPalette(const ArtEntry& entry, const std::map<Rgb24, uint32_t>& histogram) {
  BuiltPalette p;
  std::array<bool, 256> taken{};
  for (int i = 0; i <= kSharedLow; ++i) {
    p.colours[i] = kShared[i];
    taken[i] = true;
    p.for_pictures[i] = i != 0;
  }
  p.colours[kSharedHigh] = kShared[16];
  taken[kSharedHigh] = true;
  p.for_pictures[kSharedHigh] = true;
  for (const ArtFixedEntry& f : entry.fixed) {
    p.colours[f.index] = f.colour;
    taken[f.index] = true;
  }
  for (const ArtReservedRange& r : entry.reserved) {
    for (int i = r.first; i <= r.last; ++i) taken[i] = true;
  }
  for (int i = entry.lend_first; i > 0 && i <= entry.lend_last; ++i) p.for_pictures[i] = false;
  if (entry.match_base) {
    const std::array<ArtColour, 256> base = field_art::BaseColours();
    for (int i = kSharedLow + 1; i < kSharedHigh; ++i) {
      if (!taken[i]) p.colours[i] = base[size_t(i)];
    }
  }
  if (entry.shared_only) return p;  // the other entries stay black and unused
  std::vector<int> free;
  if (entry.only_first > 0) {
    // Pictures of this palette keep to white and the given entries.
    for (int i = 2; i < 256; ++i) p.for_pictures[i] = false;
    // Entries of the range given a colour keep it and are the pictures'.
    for (int i = entry.only_first; i <= entry.only_last; ++i) {
      if (taken[i] && !IsSharedEntry(i)) {
        p.for_pictures[i] = true;
        // A range with a white of its own keeps its pictures inside it
        // (a page that moves the range moves their white too).
        if (p.colours[i] == kShared[1]) p.for_pictures[1] = false;
      } else {
        free.push_back(i);
      }
    }
  } else {
    for (int i = 0; i < 256; ++i) {
      if (!taken[i]) free.push_back(i);
    }
  }
  const std::vector<ArtColour> chosen = MedianCut(histogram, free.size());
  for (size_t k = 0; k < free.size(); ++k) {
    // Entries nothing asked for repeat the darkest chosen colour (or black).
    p.colours[free[k]] = k < chosen.size() ? chosen[k] : (chosen.empty() ? ArtColour{} : chosen[0]);
    p.for_pictures[free[k]] = k < chosen.size();
  }
  return p;
}

}  // namespace hm
