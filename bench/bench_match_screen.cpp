// The match screen on the headless host with the generated game tree:
// one frame of a shown game at 640x480 (the field step, the 3D view and the
// panels over it, presented), taken from a real run of the program that
// reaches the match through the start menu, the exhibition set-up, the
// pre-game screen and the coin toss; and a whole game with 3:00 quarters,
// computer against computer, through the match screen's Enter, Tick and
// Leave without drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_tree_root.h"
#include "framework/application.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/screen_factory.h"
#include "framework/panel_factory.h"
#include "host/headless/headless_host.h"
#include "league/league_tables.h"
#include "match/field_view_panel.h"
#include "match/game_options.h"
#include "match/game_options_panel.h"
#include "match/headless_game.h"
#include "match/match_presentation.h"
#include "match/match_registry.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "match/pre_game_screen.h"
#include "office/office_registry.h"
#include "platform/gf_devices.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tools/mkdata/video_files.h"

namespace {

namespace fs = std::filesystem;
namespace go = hm::game_options;
using Clock = std::chrono::steady_clock;

using hm::bench::TreeRoot;

TreeRoot& Tree() {
  static TreeRoot tree("match");
  return tree;
}

// The headless host that times the frames presented while the match shows
// its field.
class TimingHost : public host::HeadlessHost {
 public:
  bool Present(const host::FrameView& frame) override {
    const bool shown = HeadlessHost::Present(frame);
    const Clock::time_point now = Clock::now();
    auto* screen = hm::g_application ? dynamic_cast<hm::MatchScreen*>(hm::g_application->CurrentScreen()) : nullptr;
    const bool field = screen != nullptr && screen->Presentation() != nullptr &&
                       screen->Presentation()->FieldView() != nullptr &&
                       screen->Presentation()->FieldView()->IsVisible();
    if (field && last_field_) {
      timed += now - last_;
      ++frames;
    }
    last_field_ = field;
    last_ = now;
    return shown;
  }
  Clock::duration timed{};
  int64_t frames = 0;

 private:
  Clock::time_point last_{};
  bool last_field_ = false;
};

void Click(host::HeadlessHost& h, uint64_t& frame, int x, int y, int button = 1) {
  host::Event e;
  e.type = host::EventType::kMouseMove;
  e.x = x;
  e.y = y;
  h.Script(frame, e);
  h.ScriptClick(frame + 2, x, y, button);
  frame += 5;
}

int OptionX(int area) { return go::kExhibitionX + go::kHotAreas[area].x + go::kHotAreas[area].width / 2; }
int OptionY(int area) { return go::kExhibitionY + go::kHotAreas[area].y + go::kHotAreas[area].height / 2; }

// The program from its start to `matchFrames` frames into the match.
void RunToMatch(TimingHost& h, int matchFrames) {
  hm::SetGameRoot(Tree().Path());
  hm::g_league.Reset();
  hm::Match().Reset();
  host::SetCurrent(&h);
  hm::RegisterPlatformDevices();
  hm::RegisterOfficeScreensAndPanels();
  hm::RegisterQ3DResourceTypes();
  hm::RegisterQ3DDisplayHooks();
  hm::RegisterFieldViewPanels();
  hm::RegisterMatchScreens();
  hm::CurrentAnnouncerStage() = hm::kStageNone;
  uint64_t frame = uint64_t(hm::VideoFrameCount(0)) + 1;
  Click(h, frame, 100, 120);  // the notice
  frame += 8;
  Click(h, frame, 320, 380);  // EXHIBITION
  frame += 10;
  for (int k = 0; k < 2; ++k) Click(h, frame, OptionX(hm::kLineCpuControl), OptionY(hm::kLineCpuControl), 3);
  Click(h, frame, OptionX(go::kExitArea), OptionY(go::kExitArea));
  frame += 20;
  const hm::HotArea& play = hm::skybox::kHotAreas[hm::skybox::kPlayArea];
  Click(h, frame, play.x + play.width / 2, play.y + play.height / 2);
  frame += 130 + uint64_t(matchFrames);
  h.ScriptQuit(frame);
  hm::WinMain(nullptr);
  hm::SetDeviceSetFactory(nullptr);
  hm::ClearScreenRegistry();
  hm::ClearPanelRegistry();
  host::SetCurrent(nullptr);
}

// One frame of a shown game: the mean over the frames that showed the field
// in 3,000 frames of play.
void BM_MatchFrame(benchmark::State& state) {
  if (!Tree().Ok(state)) return;
  const hm::LogSink old = hm::SetLogSink([](hm::LogLevel, const std::string&) {});
  for (auto _ : state) {
    TimingHost h;
    RunToMatch(h, 3000);
    if (h.frames == 0) {
      state.SkipWithError("the match never showed its field");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(h.timed).count() / double(h.frames));
    state.counters["field_frames"] = double(h.frames);
  }
  hm::SetLogSink(old);
}
BENCHMARK(BM_MatchFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole game through the screen, paced by the host's clock at 30 frames
// a second.
void BM_WholeMatchThroughScreen(benchmark::State& state) {
  if (!Tree().Ok(state)) return;
  const hm::LogSink old = hm::SetLogSink([](hm::LogLevel, const std::string&) {});
  hm::SetGameRoot(Tree().Path());
  hm::g_league.Reset();
  host::HeadlessHost h;
  host::SetCurrent(&h);
  int64_t frames = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    hm::HeadlessGameSetup setup;
    setup.visitorClub = 3;
    setup.homeClub = 11;
    setup.quarterLengthOption = 3;
    setup.gameSeed = seed;
    setup.fieldSeed = static_cast<uint16_t>(seed * 7 + 1);
    setup.presentationSeed = seed;
    ++seed;
    std::string why;
    if (!hm::PrepareHeadlessGame(setup, &why)) {
      state.SkipWithError(why.c_str());
      break;
    }
    auto screen = std::make_unique<hm::MatchScreen>();
    screen->Enter();
    int64_t cycle = 0;
    for (int64_t f = 0; f < setup.maxFrames; ++f, ++frames) {
      h.SleepMicros(uint64_t(hm::HeadlessFrameHundredths(cycle, 100)) * 10000);
      cycle = (cycle + 1) % 30;
      screen->Tick();
      if (screen->ExitCode() == 0) continue;
      screen->Leave();
      if (hm::Match().state.gameOver) break;
      screen = std::make_unique<hm::MatchScreen>();
      screen->Enter();
    }
  }
  state.counters["frames_per_game"] = benchmark::Counter(double(frames) / double(state.iterations()));
  host::SetCurrent(nullptr);
  hm::Match().Reset();
  hm::g_league.Reset();
  hm::SetLogSink(old);
}
BENCHMARK(BM_WholeMatchThroughScreen)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
