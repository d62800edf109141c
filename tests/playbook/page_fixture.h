// The play pages over the generated art, frame by frame: a display on the
// headless host, a mouse the test moves and clicks, the page rendered each
// frame, and pictures of the back buffer saved for people to look at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/display.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "playbook/nav_bar_panel.h"
#include "tests/framework/back_buffer_png.h"
#include "tests/framework/generated_art.h"

namespace hm::test {

// The mouse as the test moves it: position and buttons held, a press new
// in the frame it starts; and the characters typed before a frame, read in
// that frame.
class MouseInput : public InputManager {
 public:
  MouseInput() : InputManager(4) {}
  void Poll() override {
    records_[2].x = uint16_t(x);
    records_[2].y = uint16_t(y);
    records_[2].pressed = uint16_t(held & ~was_held_);
    records_[2].held = held;
    was_held_ = held;
    typed_now_ = typed;
    typed.clear();
  }
  const char* TypedText() const override { return typed_now_.c_str(); }
  int16_t TypedCount() const override { return int16_t(typed_now_.size()); }
  int x = 0;
  int y = 0;
  uint16_t held = 0;
  std::string typed;

 private:
  uint16_t was_held_ = 0;
  std::string typed_now_;
};

inline constexpr int kQuarterInPlay = 2;
inline int g_quarter = kQuarterInPlay;
inline int TestQuarter() { return g_quarter; }

// A page of type P (a panel) driven frame by frame.
template <typename P>
class PlayPageTest : public ::testing::Test {
 protected:
  // The art of the tree the test run generated (read only), or, run by
  // hand without it, art written for this run.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(FindGeneratedArt(root_, &error)) << error;
  }

  void SetUp() override {
    SetGameRoot(root_);
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) log_ += m + "\n";
    });
    ClearResourceTypes();
    RegisterFrameworkResourceTypes();
    host::SetCurrent(&host_);
    host_.OpenWindow({});
    display_ = std::make_unique<GameDisplay>();
    input_ = std::make_unique<MouseInput>();
    g_quarter = kQuarterInPlay;
    nav_bar::SetQuarterSource(TestQuarter);
    GameSoundOptions().return_screen_word = 23;
    block_.command = nav_bar::kNoCommand;
  }
  void TearDown() override {
    page_.reset();
    if (display_) display_->FreeResources();
    input_.reset();
    display_.reset();
    host::SetCurrent(nullptr);
    nav_bar::SetQuarterSource(nullptr);
    GameSoundOptions().Reset();
    ClearResourceTypes();
    SetLogSink(old_sink_);
    SetGameRoot(".");
    EXPECT_EQ(log_, "");
  }

  // One frame: the input read, the pointer moved, the page rendered.
  void Frame() {
    input_->Poll();
    display_->SetCursorPosition(input_->x, input_->y);
    page_->Render();
  }
  void MoveTo(int x, int y) {
    input_->x = x;
    input_->y = y;
    Frame();
  }
  // Press, hold for some frames, release where the pointer then is.
  void Click(int x, int y, uint16_t button = InputState::kLeft) {
    MoveTo(x, y);
    input_->held = button;
    Frame();
    Frame();
    input_->held = 0;
    Frame();
  }
  // The back buffer and the palette shown, as a picture.
  void Save(const std::string& name) {
    SaveBackBuffer(*display_, display_->GamePalette().Current(), std::filesystem::path(HM_CAPTURE_DIR) / "play_pages",
                   name);
  }

  static inline std::filesystem::path root_;
  host::HeadlessHost host_;
  std::unique_ptr<GameDisplay> display_;
  std::unique_ptr<MouseInput> input_;
  std::unique_ptr<P> page_;
  PageCommandBlock block_;
  std::string log_;
  LogSink old_sink_;
};

}  // namespace hm::test
