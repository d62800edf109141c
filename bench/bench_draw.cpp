// Drawing into the back buffer: a full-screen picture, a screen full of text
// as the front-office pages draw it, and a page's background picture drawn by
// its picture panel from a pack.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/bitmap_font.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/image.h"
#include "framework/picture_panel.h"
#include "framework/random.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "host/headless/headless_host.h"
#include "tools/writers/art_writers.h"
#include "tools/writers/pack_writer.h"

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

// A page's background: a 640x480 bitmap from a pack, loaded into the cache,
// copied into the back buffer by its picture panel once per page.
void BM_PicturePanelRender(benchmark::State& state) {
  namespace fs = std::filesystem;
  static constexpr char kPack[] = "game/win95/art/bench.pak";
  const fs::path root = fs::temp_directory_path() / ("hm-bench-draw-" + std::to_string(getpid()));
  fs::create_directories(root / "game" / "win95" / "art");
  hm::ImageBuffer picture = Picture();
  hm::BitmapArt art{kScreenWidth, kScreenHeight, 0, 0, 0, {}};
  art.pixels.assign(picture.Pixels(), picture.Pixels() + picture.Size());
  hm::PackWriter pack;
  std::string error;
  if (!pack.SetChunk(0, hm::kTagPMAP, hm::BitmapChunkData(art), true) ||
      !pack.Write(root / kPack, &error)) {
    state.SkipWithError(("cannot write the pack: " + error).c_str());
    return;
  }
  const fs::path old_root = hm::GameRoot();
  hm::SetGameRoot(root);
  hm::RegisterFrameworkResourceTypes();
  host::HeadlessHost host;
  host::SetCurrent(&host);
  {
    hm::GameDisplay display;
    static constexpr hm::ResourceRef kPicture{hm::ResourceRef::kWholeFile, 0, kPack};
    hm::PicturePanel panel(&kPicture);
    if (panel.Picture() == nullptr) state.SkipWithError("the picture did not load");
    for (auto _ : state) {
      panel.ClearDrawn();
      panel.Render();
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kScreenWidth * kScreenHeight);
  }
  host::SetCurrent(nullptr);
  hm::SetGameRoot(old_root);
  fs::remove_all(root);
}
BENCHMARK(BM_PicturePanelRender);

}  // namespace
