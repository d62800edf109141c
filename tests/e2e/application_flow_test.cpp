// The whole program, start to exit, on the headless host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class ApplicationFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("hm-flow-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game" / "data");
    for (const char* name : {"TMP_LGE.LGE", "TMP_LGE.TMS", "TMP_LGE.PBK", "MYLEAGUE.LGE",
                             "fbstart.lge"}) {
      std::ofstream(root_ / "game" / "data" / name) << "league";
    }
    old_root_ = GameRoot();
    SetGameRoot(root_);
    host::SetCurrent(&host_);
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) messages_.push_back(m);
    });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    SetDeviceSetFactory(nullptr);
    ClearScreenRegistry();
    host::SetCurrent(nullptr);
    SetGameRoot(old_root_);
    fs::remove_all(root_);
  }

  bool Exists(const char* name) const { return fs::exists(root_ / "game" / "data" / name); }
  bool WorkingCopiesGone() const {
    return !Exists("TMP_LGE.LGE") && !Exists("TMP_LGE.TMS") && !Exists("TMP_LGE.PBK");
  }
  bool SavesKept() const { return Exists("MYLEAGUE.LGE") && Exists("fbstart.lge"); }

  host::HeadlessHost host_;
  fs::path root_;
  fs::path old_root_;
  LogSink old_sink_;
  std::vector<std::string> messages_;
};

// A first screen that counts what happens to it; it can ask to leave.
struct Counts {
  int enter = 0, tick = 0, leave = 0, destroyed = 0;
};
class CountingScreen : public Screen {
 public:
  CountingScreen(Counts& counts, int leave_after) : counts_(counts), leave_after_(leave_after) {}
  ~CountingScreen() override { ++counts_.destroyed; }
  void Enter() override { ++counts_.enter; }
  ScreenId Leave() override {
    ++counts_.leave;
    return kEndProgram;
  }
  void Tick() override {
    if (++counts_.tick == leave_after_) SetExitCode(1);
    Screen::Tick();
  }

 private:
  Counts& counts_;
  int leave_after_;
};

TEST_F(ApplicationFlow, EscapeQuitsCleanlyEvenWithoutAScreen) {
  // Nothing is registered for the start menu: the window stays black and
  // Escape still ends the program.
  host_.ScriptKey(5, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(host_.PresentCount(), 6u);
  EXPECT_EQ(host_.Config().title, "Hollowmark");
  EXPECT_EQ(host_.LastFrame().width, 640);
  EXPECT_EQ(host_.LastFrame().height, 480);
  EXPECT_EQ(host_.LastFrame().At(320, 240), 0);
  EXPECT_EQ(host_.LastFrame().ColorAt(320, 240).r, 0);
  EXPECT_FALSE(host_.WindowOpen());
  EXPECT_TRUE(WorkingCopiesGone());
  EXPECT_TRUE(SavesKept());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("id 2"), std::string::npos);
}

TEST_F(ApplicationFlow, ClosingTheWindowQuitsCleanly) {
  Counts counts;
  RegisterScreen(2, [&] { return std::make_unique<CountingScreen>(counts, 0); });
  host_.ScriptQuit(4);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(counts.enter, 1);
  EXPECT_EQ(counts.tick, 5);  // the pass that sees the close is the last
  EXPECT_EQ(host_.PresentCount(), 5u);  // one present a pass, no waiting while active
  EXPECT_EQ(counts.leave, 1);  // at clean-up, before the managers go
  EXPECT_EQ(counts.destroyed, 1);
  EXPECT_FALSE(host_.WindowOpen());
  EXPECT_TRUE(WorkingCopiesGone());
  EXPECT_TRUE(SavesKept());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ApplicationFlow, AnInactiveWindowWaitsInsteadOfSpinning) {
  Counts counts;
  RegisterScreen(2, [&] { return std::make_unique<CountingScreen>(counts, 10); });
  host_.SetActive(false);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(counts.tick, 10);           // the screen's ticks go on
  EXPECT_EQ(host_.PresentCount(), 0u);  // but nothing is shown
  EXPECT_GE(host_.NowMicros(), 10 * host::kFrameMicros);  // each pass waited a frame
  EXPECT_TRUE(WorkingCopiesGone());
}

TEST_F(ApplicationFlow, AFailedStartEndsWithAnErrorStatus) {
  Counts counts;
  RegisterScreen(2, [&] { return std::make_unique<CountingScreen>(counts, 0); });
  SetDeviceSetFactory([](const StartRecord&) { return std::unique_ptr<DeviceSet>(); });
  EXPECT_EQ(WinMain(nullptr), kFatalExitStatus);
  EXPECT_EQ(counts.enter, 0);
  EXPECT_EQ(host_.PresentCount(), 0u);
  ASSERT_FALSE(messages_.empty());
  EXPECT_NE(messages_.back().find("device set"), std::string::npos);
  EXPECT_TRUE(Exists("TMP_LGE.LGE"));  // nothing ran, so nothing is cleaned up either
}

}  // namespace
}  // namespace hm
