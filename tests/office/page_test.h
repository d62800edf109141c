// What the page tests stand on: the generated art as the game root, the
// headless host with its window, the display, the scripted pointer and keys,
// and a log in which any warning fails the test. A test shows its page on a
// screen of its own kind S, kept in screen_, which is left when it ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "host/headless/headless_host.h"
#include "league/league_tables.h"
#include "tests/framework/generated_art.h"
#include "tests/office/scripted_input.h"

namespace hm::test {

template <class S>
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(FindGeneratedArt(art_, &error)) << error;
    SetGameRoot(art_);
    g_league.Reset();
    SetLogSink([this](LogLevel level, const std::string& m) {
      if (level < LogLevel::kWarning) return;
      for (const std::string& unheeded : unheeded_) {
        if (m.find(unheeded) != std::string::npos) return;
      }
      log_ += m + "\n";
    });
    ClearResourceTypes();
    RegisterFrameworkResourceTypes();
    host::SetCurrent(&host_);
    host_.OpenWindow({});
    display_ = std::make_unique<GameDisplay>();
    input_ = std::make_unique<ScriptedInput>();
  }
  void TearDown() override {
    TextWriter::SetRecord(nullptr);
    // As the application does with the screen it ends on.
    if (screen_) screen_->Leave();
    screen_.reset();
    input_.reset();
    display_.reset();
    host::SetCurrent(nullptr);
    ClearPanelRegistry();
    ClearResourceTypes();
    SetLogSink(nullptr);
    SetGameRoot(".");
    g_league.Reset();
    EXPECT_EQ(log_, "");
  }

  void Frame() { screen_->Tick(); }
  // The pointer rests a frame, the button goes down, and the screen takes
  // the command on the frame after.
  void Click(int x, int y, uint16_t button = InputState::kLeft) {
    input_->x = x;
    input_->y = y;
    Frame();
    input_->click = button;
    Frame();
    Frame();
  }
  void Type(char c) {
    input_->typed = c;
    Frame();
    Frame();
  }
  void Type(std::string_view text) {
    for (char c : text) Type(c);
  }

  std::filesystem::path art_;
  // Warnings of things the generator does not make, which a test may let by.
  std::vector<std::string> unheeded_;
  host::HeadlessHost host_;
  std::unique_ptr<GameDisplay> display_;
  std::unique_ptr<ScriptedInput> input_;
  std::unique_ptr<S> screen_;
  std::string log_;
};

}  // namespace hm::test
