// Every text the program writes on the screen, held against what lies under
// it in the frame the player is shown:
// - its ink reads on what it is written on: at least 4.5:1 in relative
//   luminance (the contrast asked of body text), in the palette on show.
//   The ground is judged as a whole, not by its commonest colour: the
//   colours under the letters are taken from the worst (the least contrast
//   with the ink) up, and the one at which they together lie under an
//   eighth of the letters gives the text's contrast. A shaded or grained
//   ground, where no one colour lies under many letters, is judged all the
//   same; a stray pixel or two of another colour is not (an eighth of the
//   letters is a part the eye reads, a pixel is the art check's business).
//   Where the same text was drawn before on the same place (a line lit and
//   unlit again), its old letters lie under the new ones, and what is around
//   the letters in their box is their ground instead;
// - it is written on a clear sheet: no rule, painted letter, edge or other
//   text of stronger contrast than the sheet's own shading lies under its
//   letters.
// A text is seen as the writer is about to draw it (what lies under its box
// is kept then), and judged when its frame is presented, once for each look
// (the same text on the same pixels in the same palette is judged once).
// Skipped, because the player never reads them as written:
// - texts written anywhere but into the screen's back buffer, or presented
//   in a frame that is not the whole 640x480 screen;
// - blanks, which draw nothing;
// - a text of which more than a quarter of the ink is gone when its frame is
//   presented: a panel drawn over it later hides it from the player;
// - a solid block (a text cursor), a mark and not a word;
// - frames shown while the palette fades: their texts wait for the fade's
//   end (a page that never settles is judged as it is shown); a text whose
//   flow ends before the fade does was only ever seen fading.
// A flow that wrote texts of which none was judged (those seen only fading
// aside) has shown nothing this watch could hold, which is a fault of its
// own (Faults() says so): a watch the host no longer calls, a frame of
// another size, a flow whose every text was drawn over.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/text_writer.h"
#include "host/host.h"
#include "tests/framework/contrast.h"

namespace hm::test {

// What the program writes must reach this against what it is written on.
inline constexpr double kWrittenTextContrast = 4.5;
// A pixel under a text's letters that stands out this much from the sheet
// the text is written on is a mark of its own: a rule, a painted letter, an
// edge, another text. A sheet's shading and grain stay below it.
inline constexpr double kArtMarkContrast = 1.6;
// A paper's ruled line is fainter: a row of one colour this far from the
// sheet, across most of the letters, with the sheet above and below it.
inline constexpr double kRuleContrast = 1.2;
// Rows this close to the sheet's colour are the sheet (a paper's gradient).
inline constexpr double kSheetShade = 1.08;
// So many such pixels, at least, make a mark (a stray pixel of a face's
// outline does not).
inline constexpr int kArtMarkPixels = 4;
// The share of a text's letters whose ground, taken from the worst colour
// up, gives the contrast it is judged by.
inline constexpr int kGroundShare = 8;  // one in eight

class LegibilityWatch {
 public:
  explicit LegibilityWatch(std::string flow) : flow_(std::move(flow)) {
    old_ = TextWriter::SetObserver([this](const TextDraw& draw) {
      if (old_) old_(draw);
      See(draw);
    });
  }
  ~LegibilityWatch() { TextWriter::SetObserver(std::move(old_)); }
  LegibilityWatch(const LegibilityWatch&) = delete;
  LegibilityWatch& operator=(const LegibilityWatch&) = delete;

  // After every present: the texts drawn since the last one, judged on it.
  void Presented(const host::FrameView& frame) {
    if (pending_.empty()) return;
    const bool screen = frame.width == Display::kMaxWidth && frame.height == Display::kMaxHeight &&
                        frame.pixels != nullptr && frame.palette != nullptr;
    if (!screen) {
      pending_.clear();
      return;
    }
    for (Pending& p : pending_) {
      if (!p.ink_laid) LayInk(p);
    }
    if (Fading(frame)) {
      // A fade shows colours the page is not read in; its texts wait for its
      // end (a page that never settles is judged as it is shown).
      if (++fading_frames_ < kLongestFade) {
        for (Pending& p : pending_) p.faded = true;
        return;
      }
    }
    fading_frames_ = 0;
    const uint64_t palette = PaletteHash(frame.palette);
    if (palette != luminance_palette_) {
      for (int i = 0; i < 256; ++i) {
        const host::Rgb c = frame.palette[i];
        luminance_[size_t(i)] = RelativeLuminance(c.r, c.g, c.b);
      }
      luminance_palette_ = palette;
    }
    for (const Pending& p : pending_) {
      if (!looks_.insert(p.look ^ (palette * 0x9E3779B97F4A7C15ull)).second) continue;
      Judge(p, frame);
    }
    pending_.clear();
  }

  // What the flow showed that a player cannot read, one line a text.
  std::vector<std::string> Faults() const {
    std::vector<std::string> out;
    for (const auto& [key, line] : faults_) out.push_back(line);
    // Texts shown only in a fade the flow ended in were never there to read.
    int faded = 0;
    for (const Pending& p : pending_) faded += p.faded && !Blank(p.text);
    if (written_ > faded && judged_ == 0) {
      out.push_back("nothing judged: " + flow_ + " wrote " + std::to_string(written_) +
                    " texts on the screen and the watch judged none of them");
    }
    return out;
  }
  // The texts judged so far (each look once).
  int Judged() const { return judged_; }

 private:
  static constexpr int kLongestFade = 40;

  struct Pending {
    std::string text;
    const BitmapFont* font = nullptr;
    int pen_x = 0, pen_y = 0;
    bool coloured = false, opaque = false;
    uint8_t colour = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the text's cells inside the screen
    std::vector<uint8_t> under;       // what lay under them, w x h
    std::vector<int16_t> ink;         // the value each cell pixel takes, -1 none
    bool ink_laid = false;
    bool faded = false;  // shown so far only while the palette faded
    ScreenId screen = 0;
    uint64_t look = 0;
  };

  void See(const TextDraw& d) {
    if (g_display == nullptr || d.target == nullptr || d.font == nullptr ||
        d.target->Pixels() != g_display->BackBuffer() || d.target->Width() != Display::kMaxWidth) {
      return;
    }
    int width = 0;
    for (char c : d.text) width += d.font->GlyphWidth(uint8_t(c));
    Pending p;
    p.x = std::max(d.x, 0);
    p.y = std::max(d.y, 0);
    p.w = std::min(d.x + width, int(d.target->Width())) - p.x;
    p.h = std::min(d.y + int(d.font->glyph_height), int(d.target->Height())) - p.y;
    if (p.w <= 0 || p.h <= 0) return;
    p.text = std::string(d.text);
    p.font = d.font;
    p.pen_x = d.x;
    p.pen_y = d.y;
    p.coloured = d.coloured;
    p.opaque = d.opaque;
    p.colour = d.colour;
    p.screen = g_application != nullptr ? g_application->CurrentScreenId() : 0;
    p.under.resize(size_t(p.w) * size_t(p.h));
    const uint8_t* pixels = d.target->Pixels();
    uint64_t look = Mix(0xCBF29CE484222325ull, p.text.data(), p.text.size());
    const int64_t where[] = {d.x, d.y, d.coloured, d.colour, d.opaque, int64_t(reinterpret_cast<uintptr_t>(d.font))};
    look = Mix(look, where, sizeof where);
    for (int row = 0; row < p.h; ++row) {
      const uint8_t* from = pixels + size_t(p.y + row) * d.target->Width() + size_t(p.x);
      std::copy(from, from + p.w, p.under.begin() + ptrdiff_t(row) * p.w);
    }
    p.look = Mix(look, p.under.data(), p.under.size());
    written_ += !Blank(p.text);
    pending_.push_back(std::move(p));
  }

  // The value each glyph pixel leaves on the screen (the font lives while
  // the frame it is drawn in is presented).
  static void LayInk(Pending& p) {
    p.ink.assign(p.under.size(), -1);
    p.ink_laid = true;
    const BitmapFont& f = *p.font;
    if (!f.StripIsWhole()) return;
    int pen = p.pen_x;
    for (char c : p.text) {
      const uint8_t code = uint8_t(c);
      const int gw = f.GlyphWidth(code);
      for (int gy = 0; gy < f.glyph_height; ++gy) {
        const int sy = p.pen_y + gy - p.y;
        if (sy < 0 || sy >= p.h) continue;
        for (int gx = 0; gx < gw; ++gx) {
          const int sx = pen + gx - p.x;
          if (sx < 0 || sx >= p.w) continue;
          const uint8_t v = f.strip[size_t(gy) * f.strip_width + f.offsets[code] + size_t(gx)];
          if (v == 0) continue;
          p.ink[size_t(sy) * size_t(p.w) + size_t(sx)] = int16_t(p.coloured ? uint8_t(v + p.colour) : v);
        }
      }
      pen += gw;
    }
  }

  // The palette on show is not yet the one the page asked for.
  static bool Fading(const host::FrameView& frame) {
    const Palette& target = g_display->GamePalette().Target();
    for (int i = 0; i < 256; ++i) {
      const host::Rgb c = frame.palette[i];
      if (target.GetEntry(i) != MakePaletteEntry(c.r, c.g, c.b)) return true;
    }
    return false;
  }

  void Judge(const Pending& p, const host::FrameView& frame) {
    // The ink on show, and the value most of it takes.
    std::array<int, 256> inks{};
    int ink = 0, shown = 0;
    int left = p.w, right = -1, top = p.h, bottom = -1;
    for (int y = 0; y < p.h; ++y) {
      for (int x = 0; x < p.w; ++x) {
        const int16_t v = p.ink[size_t(y) * size_t(p.w) + size_t(x)];
        if (v < 0) continue;
        ++ink;
        ++inks[size_t(v)];
        shown += frame.pixels[size_t(p.y + y) * size_t(frame.pitch) + size_t(p.x + x)] == v;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // Blanks draw nothing; a text mostly drawn over was never read; a solid
    // block (a text cursor) is a mark, not a word.
    if (ink == 0 || shown * 4 < ink * 3) return;
    if (ink * 5 >= (right - left + 1) * (bottom - top + 1) * 4) return;
    const uint8_t ink_value = uint8_t(std::max_element(inks.begin(), inks.end()) - inks.begin());
    ++judged_;

    // What lies under the letters, and around them in their box.
    std::array<int, 256> under{}, around{};
    int arounds = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const size_t i = size_t(y) * size_t(p.w) + size_t(x);
        if (p.ink[i] >= 0) {
          ++under[p.opaque ? 0 : p.under[i]];
        } else {
          ++around[p.under[i]];
          ++arounds;
        }
      }
    }
    // The same text drawn before, in this colour or another (a line lit and
    // unlit again): its letters lie exactly under the new ones and none
    // around them, so the player sees the new ink on what is around.
    int ghost = int(std::max_element(under.begin(), under.end()) - under.begin());
    if (p.opaque || arounds == 0 || under[size_t(ghost)] * 10 < ink * 9 || around[size_t(ghost)] * 10 > arounds) {
      ghost = -1;
    }
    const std::array<int, 256>& ground = ghost >= 0 ? around : under;
    const auto [worst, ratio] = GroundContrast(ground, ink_value);
    if (ratio < kWrittenTextContrast) {
      char line[160];
      std::snprintf(line, sizeof line, "ink entry %d %s on entry %d %s: %.2f:1, not %.1f:1", ink_value,
                    Hex(frame.palette[ink_value]).c_str(), worst, Hex(frame.palette[worst]).c_str(), ratio,
                    kWrittenTextContrast);
      Report("unreadable", p, line);
    }

    // The sheet the letters stand on: what most of their box held; marks
    // are what stands out of it. The same text drawn before is no mark.
    if (p.opaque) return;
    std::array<int, 256> sheet{};
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const size_t i = size_t(y) * size_t(p.w) + size_t(x);
        if (p.ink[i] >= 0 && p.under[i] == ghost) continue;
        ++sheet[p.under[i]];
      }
    }
    const size_t paper = size_t(std::max_element(sheet.begin(), sheet.end()) - sheet.begin());
    int marks = 0, mark = -1, mark_count = 0;
    for (int c = 0; c < 256; ++c) {
      if (sheet[size_t(c)] == 0 || ContrastOfLuminances(luminance_[paper], luminance_[size_t(c)]) < kArtMarkContrast) {
        continue;
      }
      marks += sheet[size_t(c)];
      if (sheet[size_t(c)] > mark_count) {
        mark_count = sheet[size_t(c)];
        mark = c;
      }
    }
    if (marks >= kArtMarkPixels) {
      char line[200];
      std::snprintf(line, sizeof line,
                    "%d pixels of marks under its letters (%d,%d %dx%d), most of entry %d %s, on entry %zu %s", marks,
                    p.x + left, p.y + top, right - left + 1, bottom - top + 1, mark, Hex(frame.palette[mark]).c_str(),
                    paper, Hex(frame.palette[paper]).c_str());
      Report("written over the art", p, line);
    }

    // A rule through the letters: one row mostly of a colour that is not
    // the sheet's, with the sheet itself just above and below it (a shading
    // steps from one colour to the next instead).
    auto row_colour = [&](int y) {
      std::array<int, 256> row{};
      for (int x = left; x <= right; ++x) ++row[p.under[size_t(y) * size_t(p.w) + size_t(x)]];
      const int c = int(std::max_element(row.begin(), row.end()) - row.begin());
      return std::pair<int, int>(c, row[size_t(c)]);
    };
    auto sheet_like = [&](int y) {
      if (y < 0 || y >= p.h) return true;
      const int c = row_colour(y).first;
      return ContrastOfLuminances(luminance_[paper], luminance_[size_t(c)]) < kSheetShade;
    };
    const int across = right - left + 1;
    for (int y = top; y <= bottom && across >= 4; ++y) {
      const auto [c, n] = row_colour(y);
      if (size_t(c) == paper || c == ghost || n * 2 < across ||
          ContrastOfLuminances(luminance_[paper], luminance_[size_t(c)]) < kRuleContrast) {
        continue;
      }
      if (!sheet_like(y - 1) || !sheet_like(y + 1)) continue;
      char line[160];
      std::snprintf(line, sizeof line, "a rule of entry %d %s runs through its letters at y %d, on entry %zu %s", c,
                    Hex(frame.palette[c]).c_str(), p.y + y, paper, Hex(frame.palette[paper]).c_str());
      Report("ruled through", p, line);
      break;
    }
  }

  // The contrast a text's ink has with its ground (counts of pixels by
  // colour): the ground's colours from the worst up, until together they
  // cover a fair share of it; that colour and its contrast.
  std::pair<int, double> GroundContrast(const std::array<int, 256>& ground, uint8_t ink) const {
    std::array<std::pair<double, int>, 256> by_contrast;
    int counted = 0, n = 0;
    for (int c = 0; c < 256; ++c) {
      if (ground[size_t(c)] == 0) continue;
      counted += ground[size_t(c)];
      by_contrast[size_t(n++)] = {ContrastOfLuminances(luminance_[ink], luminance_[size_t(c)]), c};
    }
    std::sort(by_contrast.begin(), by_contrast.begin() + n);
    int covered = 0;
    for (int k = 0; k < n; ++k) {
      covered += ground[size_t(by_contrast[size_t(k)].second)];
      if (covered * kGroundShare >= counted) return {by_contrast[size_t(k)].second, by_contrast[size_t(k)].first};
    }
    return {-1, 100.0};
  }

  void Report(const char* kind, const Pending& p, const std::string& what) {
    const std::string key = std::string(kind) + "|" + std::to_string(p.screen) + "|" + p.text;
    if (faults_.count(key) != 0) return;
    faults_[key] = std::string(kind) + ": " + flow_ + ", screen " + std::to_string(p.screen) + ", \"" + p.text +
                   "\" at " + std::to_string(p.pen_x) + "," + std::to_string(p.pen_y) + ": " + what;
  }

  static bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }
  static std::string Hex(host::Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
  }
  // A hash of the bytes, eight at a time: every text of every frame passes
  // through it.
  static uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      hash = (hash ^ word) * 0x100000001B3ull;
      hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
  }
  static uint64_t PaletteHash(const host::Rgb* palette) {
    return Mix(0xCBF29CE484222325ull, palette, 256 * sizeof(host::Rgb));
  }

  std::string flow_;
  TextObserver old_;
  std::vector<Pending> pending_;
  std::unordered_set<uint64_t> looks_;
  int written_ = 0;
  int judged_ = 0;
  std::array<double, 256> luminance_{};
  uint64_t luminance_palette_ = 0;
  int fading_frames_ = 0;
  std::map<std::string, std::string> faults_;
};

}  // namespace hm::test
