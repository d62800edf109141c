// One present of a 640x480 frame: the palette conversion a true-colour
// window does, the copy out of the back buffer, and the display's whole
// present with the cursor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/application.h"
#include "framework/game_display.h"
#include "host/headless/headless_host.h"
#include "platform/gf_devices.h"
#include "platform/gf_display.h"

namespace {

std::vector<uint8_t> Picture() {
  std::vector<uint8_t> pixels(640 * 480);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 31 + i / 640);
  return pixels;
}

void BM_ConvertFrame640x480(benchmark::State& state) {
  const std::vector<uint8_t> pixels = Picture();
  std::vector<host::Rgb> palette(256);
  for (int i = 0; i < 256; ++i) {
    palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                  static_cast<uint8_t>(i / 2)};
  }
  std::vector<uint32_t> out(640 * 480);
  for (auto _ : state) {
    host::ConvertFrame({pixels.data(), 640, 480, 640, palette.data()}, out.data(), 640 * 4);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_ConvertFrame640x480);

// The platform devices on the headless host, full screen at 640x480.
struct Devices {
  Devices() {
    host::SetCurrent(&host);
    devices = std::make_unique<hm::GFDevices>(&start);
    devices->GetDisplay()->SetMode(640, 480, 8, true);
  }
  ~Devices() {
    devices.reset();
    host::SetCurrent(nullptr);
  }
  host::HeadlessHost host;
  hm::StartRecord start{"bench", nullptr};
  std::unique_ptr<hm::GFDevices> devices;
};

void BM_PutRect640x480(benchmark::State& state) {
  Devices d;
  const std::vector<uint8_t> pixels = Picture();
  hm::GFDisplay& display = *d.devices->GetDisplay();
  for (auto _ : state) {
    benchmark::DoNotOptimize(display.PutRect(pixels.data(), 0, 0, 640, 640, 480));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_PutRect640x480);

// The display's present as a frame does it: cursor drawn and taken off,
// palette sent when it changed (here every frame), the frame put.
void BM_DisplayUpdateWithCursor(benchmark::State& state) {
  Devices d;
  hm::GameDisplay display;
  const std::vector<uint8_t> pixels = Picture();
  std::copy(pixels.begin(), pixels.end(), display.BackBuffer());
  display.SetCursorVisible(true);
  for (auto _ : state) {
    display.GamePalette().MarkDirty();
    display.Update();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_DisplayUpdateWithCursor);

}  // namespace
