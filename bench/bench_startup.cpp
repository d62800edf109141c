// Start-up of the whole game, registered as the program registers it, on the
// headless host with the generated game tree: from the start of WinMain to
// the first frame presented (the first picture of the introduction), and on
// to the start menu's first frame once the introduction is skipped. Each
// phase has its own figure:
//   managers_ms     the window, the display and the other managers
//   data_check_ms   interrupted saves mended, every registered file checked
//   resources_ms    the start menu built and its art loaded, the video opened,
//                   up to the first frame presented
//   first_screen_ms the introduction skipped at its first frame, up to the
//                   start menu's first frame
// and the process's resident memory at the start menu (rss_mib).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/bench_tree_root.h"
#include "app/game_registration.h"
#include "framework/application.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"
#include "league/league_tables.h"
#include "platform/gf_devices.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using hm::bench::TreeRoot;

// Resident memory of this process in KiB; 0 when it cannot be read.
long ResidentKiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof(line), f) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      kib = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kib;
}

// Notes the wall-clock time of the first frame of any kind and of the first
// frame of the game's own (the start menu), and the memory then.
class StartupHost : public host::HeadlessHost {
 public:
  bool Present(const host::FrameView& frame) override {
    Mark();
    if (!menu_frame) {
      menu_frame = Clock::now();
      rss_kib = ResidentKiB();
    }
    return HeadlessHost::Present(frame);
  }
  void PresentVideo(const host::VideoFrameView& frame) override {
    Mark();
    HeadlessHost::PresentVideo(frame);
  }
  std::optional<Clock::time_point> first_frame;
  std::optional<Clock::time_point> menu_frame;
  long rss_kib = 0;

 private:
  void Mark() {
    if (!first_frame) first_frame = Clock::now();
  }
};

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  static TreeRoot tree("startup");
  if (!tree.Ok(state)) return;
  const hm::LogSink old = hm::SetLogSink([](hm::LogLevel, const std::string&) {});
  hm::RegisterGame();
  double managers = 0, data_check = 0, resources = 0, first_screen = 0, rss = 0;
  for (auto _ : state) {
    StartupHost h;
    // Space after the introduction's first picture skips it; Escape on the
    // start menu ends the program.
    h.ScriptKey(1, host::scan::kSpace);
    h.ScriptKey(4, host::scan::kEscape);
    hm::SetGameRoot(tree.Path());
    hm::g_league.Reset();
    host::SetCurrent(&h);
    hm::RegisterPlatformDevices();
    Clock::time_point marks[3];
    hm::SetStartupPhaseHook([&](hm::StartupPhase phase) { marks[int(phase)] = Clock::now(); });
    const Clock::time_point start = Clock::now();
    hm::WinMain(nullptr);
    hm::SetStartupPhaseHook(nullptr);
    hm::SetDeviceSetFactory(nullptr);
    host::SetCurrent(nullptr);
    if (!h.first_frame || !h.menu_frame) {
      state.SkipWithError("the program showed no frame");
      break;
    }
    const Clock::time_point checked = marks[int(hm::StartupPhase::kDataChecked)];
    state.SetIterationTime(Ms(start, *h.first_frame) / 1000.0);
    managers += Ms(start, marks[int(hm::StartupPhase::kManagersCreated)]);
    data_check += Ms(marks[int(hm::StartupPhase::kManagersCreated)], checked);
    resources += Ms(checked, *h.first_frame);
    first_screen += Ms(*h.first_frame, *h.menu_frame);
    rss = double(h.rss_kib) / 1024.0;
  }
  const double n = double(state.iterations());
  if (n > 0) {
    state.counters["managers_ms"] = managers / n;
    state.counters["data_check_ms"] = data_check / n;
    state.counters["resources_ms"] = resources / n;
    state.counters["first_screen_ms"] = first_screen / n;
    state.counters["rss_mib"] = rss;
  }
  hm::ClearScreenRegistry();
  hm::ClearPanelRegistry();
  hm::g_league.Reset();
  hm::SetGameRoot(".");
  hm::SetLogSink(old);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
