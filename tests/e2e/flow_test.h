// What the whole flows share: a fresh generated game tree per test, the
// headless host with checks on chosen frames, the office screens and pages
// registered, and the steps of a script (pointer, clicks, keys, typing,
// checks and captures at the frame they fall on).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "framework/sound_ids.h"
#include "host/headless/headless_host.h"
#include "league/league_write_failure.h"
#include "league/league_tables.h"
#include "office/office_registry.h"
#include "platform/gf_devices.h"
#include "tests/e2e/generated_tree.h"
#include "tests/e2e/glyph_watch.h"
#include "tests/e2e/legibility_watch.h"
#include "tools/mkdata/game_tree.h"
#include "tools/mkdata/video_files.h"

namespace hm {

// A headless host that runs a check on the frames it is told to, right after
// presenting them.
class FlowHost : public host::HeadlessHost {
 public:
  using Check = std::function<void(const host::CapturedFrame&)>;

  bool Present(const host::FrameView& frame) override {
    const uint64_t index = PresentCount();
    const bool shown = HeadlessHost::Present(frame);
    if (legibility_ != nullptr) legibility_->Presented(frame);
    // The frame's checks are taken out first: a check may ask for one at a
    // later frame, which must wait for that frame.
    auto [from, to] = checks_.equal_range(index);
    std::vector<Check> due;
    for (auto it = from; it != to; ++it) due.push_back(std::move(it->second));
    checks_.erase(from, to);
    for (Check& check : due) check(LastFrame());
    return shown;
  }
  void At(uint64_t frame, Check check) { checks_.emplace(frame, std::move(check)); }
  // The watch that judges the texts of each presented frame (null: none).
  void Watch(test::LegibilityWatch* watch) { legibility_ = watch; }

 private:
  std::multimap<uint64_t, Check> checks_;
  test::LegibilityWatch* legibility_ = nullptr;
};

// The screen on show as an S, or null.
template <typename S>
S* ScreenOf() {
  return g_application ? dynamic_cast<S*>(g_application->CurrentScreen()) : nullptr;
}

inline ScreenId CurrentId() { return g_application ? g_application->CurrentScreenId() : 0; }

// The first live page that is a P, or null.
template <typename P>
P* PageOf() {
  if (g_display == nullptr) return nullptr;
  PanelList::Iterator it(g_display->Panels());
  while (Panel* p = it.Next()) {
    if (auto* page = dynamic_cast<P*>(p)) return page;
  }
  return nullptr;
}

class FlowTest : public ::testing::Test {
 protected:
  // Captures go to build/captures/<capture_folder>/.
  explicit FlowTest(std::string capture_folder) : capture_folder_(std::move(capture_folder)) {}

  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("hm-" + capture_folder_ + "-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::string error;
    ASSERT_TRUE(test::LayGeneratedTree(root_, &error)) << error;
    old_root_ = GameRoot();
    SetGameRoot(root_);
    g_league.Reset();
    ClearLeagueWriteFailure();
    host::SetCurrent(&host_);
    RegisterPlatformDevices();
    RegisterOfficeScreensAndPanels();
    GFClearError();
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) messages_.push_back(m);
    });
    glyphs_ = std::make_unique<test::GlyphWatch>();
    ASSERT_TRUE(glyphs_->ManifestRead()) << glyphs_->ManifestError();
    legibility_ = std::make_unique<test::LegibilityWatch>(capture_folder_);
    host_.Watch(legibility_.get());
  }
  void TearDown() override {
    // Whatever the flow showed, every character it drew had a glyph of its
    // own in its font.
    if (glyphs_) {
      for (const std::string& fault : glyphs_->Faults()) ADD_FAILURE() << fault;
    }
    // ... and every text it wrote could be read where it was written.
    if (legibility_) {
      for (const std::string& fault : legibility_->Faults()) ADD_FAILURE() << fault;
    }
    host_.Watch(nullptr);
    legibility_.reset();
    glyphs_.reset();
    SetLogSink(old_sink_);
    SetDeviceSetFactory(nullptr);
    ClearScreenRegistry();
    ClearPanelRegistry();
    host::SetCurrent(nullptr);
    SetGameRoot(old_root_);
    g_league.Reset();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path Data(const std::string& name) const { return root_ / "game" / "data" / name; }
  // How many files of game/data have the base name.
  int FilesOf(const std::string& name) const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "game" / "data")) {
      n += entry.path().stem() == name;
    }
    return n;
  }

  // Where the next scripted event goes, and the scripting steps.
  void Wait(int frames) { frame_ += uint64_t(frames); }
  // A screen that plays a video on its way in takes the frames it shows
  // (and the input of that time) before its own first frame.
  void WaitOutVideo(int index) { Wait(VideoFrameCount(index) + 1); }
  // The pages read the pointer where the display last drew the cursor, so
  // the pointer moves there a frame before the button goes down, as a hand
  // on a mouse does.
  void Click(int x, int y, int button = 1) {
    MoveTo(x, y);
    host_.ScriptClick(frame_, x, y, button);
    frame_ += 3;
  }
  // A pointer move, a press and a release all between two frames, as a
  // touchpad's tap or a quick hand gives them.
  void Tap(int x, int y, int button = 1) {
    host::Event e;
    e.type = host::EventType::kMouseMove;
    e.x = x;
    e.y = y;
    host_.Script(frame_, e);
    e.button = button;
    e.type = host::EventType::kMouseDown;
    host_.Script(frame_, e);
    e.type = host::EventType::kMouseUp;
    host_.Script(frame_, e);
    frame_ += 3;
  }
  void MoveTo(int x, int y) {
    host::Event e;
    e.type = host::EventType::kMouseMove;
    e.x = x;
    e.y = y;
    host_.Script(frame_, e);
    frame_ += 2;
  }
  void Key(int scancode) {
    host_.ScriptKey(frame_, scancode);
    frame_ += 2;
  }
  void Hold(int scancode, bool down) {
    host::Event e;
    e.type = down ? host::EventType::kKeyDown : host::EventType::kKeyUp;
    e.scancode = scancode;
    host_.Script(frame_, e);
    frame_ += 1;
  }
  // Letters (capitals with the shift key), digits, spaces, '.'.
  void Type(const std::string& text) {
    for (char c : text) {
      if (c >= 'A' && c <= 'Z') {
        Hold(host::scan::kLeftShift, true);
        Key(host::scan::kA + (c - 'A'));
        Hold(host::scan::kLeftShift, false);
      } else if (c >= 'a' && c <= 'z') {
        Key(host::scan::kA + (c - 'a'));
      } else if (c >= '1' && c <= '9') {
        Key(host::scan::k1 + (c - '1'));
      } else if (c == ' ') {
        Key(host::scan::kSpace);
      } else if (c == '.') {
        Key(55);  // the full stop's key
      }
    }
  }
  // Digits typed as the number row's keys.
  void Digits(const std::string& digits) {
    for (char c : digits) Key(c == '0' ? host::scan::k0 : host::scan::k1 + (c - '1'));
  }
  // Runs `check` when the next frame is presented, before anything scripted
  // after it happens.
  void Check(std::function<void()> check) {
    host_.At(frame_, [check](const host::CapturedFrame&) { check(); });
    frame_ += 1;
  }
  // Saves the frame the next step would start at, and moves one frame on.
  void Capture(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(HM_CAPTURE_DIR) / capture_folder_;
    host_.At(frame_, [folder, name](const host::CapturedFrame& frame) {
      std::filesystem::create_directories(folder);
      std::string error;
      EXPECT_TRUE(host::SavePng(frame, (folder / (name + ".png")).string(), &error)) << error;
    });
    frame_ += 1;
  }
  // Escape ends the run; should a screen never take it, the window is
  // closed well after, so a flow that went astray fails instead of hanging.
  void Run() {
    host_.ScriptKey(frame_ + 2, host::scan::kEscape);
    constexpr uint64_t kAstray = 20000;
    host::Event close;
    close.type = host::EventType::kQuit;
    host_.Script(frame_ + kAstray, close);
    EXPECT_EQ(WinMain(nullptr), 0);
    EXPECT_LT(host_.PresentCount(), frame_ + kAstray) << "the run went on until the window was closed";
  }
  const std::vector<std::string>& Warnings() const { return messages_; }
  // One of the sounds was started on the headless speaker.
  bool SoundStarted(std::initializer_list<SoundId> ids) {
    for (const host::AudioLogEntry& e : host_.Sound().Log()) {
      for (SoundId id : ids) {
        if (e.kind == host::AudioLogEntry::Kind::kStart && e.name.find(SoundFileName(id)) != std::string::npos) {
          return true;
        }
      }
    }
    return false;
  }

  FlowHost host_;
  std::unique_ptr<test::GlyphWatch> glyphs_;
  std::unique_ptr<test::LegibilityWatch> legibility_;
  std::filesystem::path root_;
  std::filesystem::path old_root_;
  LogSink old_sink_;
  std::vector<std::string> messages_;
  // The start menu opens with the introduction video, which plays to its end
  // and lets its sound finish (taking the input of that time) before the
  // menu's first frame.
  uint64_t frame_ = uint64_t(VideoFrameCount(0)) + 1;
  std::string capture_folder_;
};

}  // namespace hm
