// Drawing into the back buffer: a full-screen picture, and a screen full of
// text as the front-office pages draw it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/bitmap_font.h"
#include "framework/image.h"
#include "framework/random.h"
#include "framework/text_writer.h"

namespace {

constexpr uint16_t kScreenWidth = 640;
constexpr uint16_t kScreenHeight = 480;

// A 640x480 picture with some 0 pixels, so that the transparent copy has
// holes to leave.
hm::ImageBuffer Picture() {
  hm::ImageBuffer picture;
  picture.Allocate(kScreenWidth, kScreenHeight);
  hm::Rand15 rand(7);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      picture.SetPixel(x, y, uint8_t(rand.Below(8) == 0 ? 0 : (x / 16 + y / 8) % 200 + 16));
    }
  }
  return picture;
}

// An 8 x 12 font for the printable codes: every glyph a different pattern of
// 1 and 0 pixels, all 8 pixels wide.
hm::BitmapFont SmallFont() {
  constexpr int kCell = 8, kHeight = 12, kFirst = 32, kLast = 127;
  hm::BitmapFont font;
  font.glyph_height = kHeight;
  font.strip_width = uint16_t((kLast - kFirst + 1) * kCell);
  font.strip.assign(size_t(font.strip_width) * kHeight, 0);
  for (int code = kFirst; code <= kLast; ++code) {
    int left = (code - kFirst) * kCell;
    font.offsets[code] = uint16_t(left);
    font.widths[code] = kCell;
    for (int y = 1; y < kHeight - 1; ++y) {
      for (int x = 1; x < kCell - 1; ++x) {
        if (((code * 31 + x * 7 + y * 3) >> 2) % 3 != 0) {
          font.strip[size_t(y) * font.strip_width + left + x] = 1;
        }
      }
    }
  }
  return font;
}

// Opaque (argument 0) or transparent (argument 1).
void BM_FullScreenBlit(benchmark::State& state) {
  const bool transparent = state.range(0) != 0;
  hm::ImageBuffer picture = Picture();
  hm::ImageBuffer back;
  back.Allocate(kScreenWidth, kScreenHeight);
  for (auto _ : state) {
    if (transparent) {
      picture.BlitTransparent(back, 0, 0);
    } else {
      picture.Blit(back, 0, 0);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * back.Size());
}
BENCHMARK(BM_FullScreenBlit)->Arg(0)->Arg(1);

// 40 lines of 80 characters, the whole 640x480 screen, in plain (argument 0)
// or coloured (argument 1) text.
void BM_PageOfText(benchmark::State& state) {
  const bool coloured = state.range(0) != 0;
  hm::BitmapFont font = SmallFont();
  hm::ImageBuffer back;
  back.Allocate(kScreenWidth, kScreenHeight);
  hm::TextWriter pen;
  pen.SetTarget(&back);
  pen.SetFont(&font);
  std::vector<std::string> lines;
  for (int line = 0; line < kScreenHeight / 12; ++line) {
    std::string text;
    for (int i = 0; i < kScreenWidth / 8; ++i) text += char(32 + (line * 13 + i * 7) % 95);
    lines.push_back(text);
  }
  for (auto _ : state) {
    for (size_t line = 0; line < lines.size(); ++line) {
      int y = int(line) * 12;
      if (coloured) {
        pen.DrawColorText(lines[line], 0, y, 64);
      } else {
        pen.DrawText(lines[line], 0, y);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["chars"] = benchmark::Counter(
      double(state.iterations()) * double(lines.size() * lines[0].size()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageOfText)->Arg(0)->Arg(1);

}  // namespace
