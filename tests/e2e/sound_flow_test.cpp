// The game's sound through the whole program on the headless host: the device
// set makes the speaker, a machine without one runs silent, a video takes the
// speaker for its length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/avi_player.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "platform/gf_devices.h"
#include "tests/platform/wav_files.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using host::AudioLogEntry;
using Kind = AudioLogEntry::Kind;

// Each test gets its own temporary game root, named by process id and test name, plus the headless
// host and a log sink; TearDown restores the old root and sink and clears what the tests register.
class SoundFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("hm-sound-flow-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left under the same name by an earlier run before the data folder is made.
    fs::remove_all(root_);
    fs::create_directories(root_ / "game" / "data");
    old_root_ = GameRoot();
    SetGameRoot(root_);
    host::SetCurrent(&host_);
    RegisterPlatformDevices();
    GFClearError();
    GameSoundOptions().Reset();
    // Every log message is kept for Said; the previous sink is restored first in TearDown.
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { messages_.push_back(m); });
  }
  // Also clears the device set factory, fatal message box, screen registry and location music, so
  // nothing a test set up reaches the next one.
  void TearDown() override {
    SetLogSink(old_sink_);
    SetDeviceSetFactory(nullptr);
    SetFatalMessageBox(nullptr);
    ClearScreenRegistry();
    ResetLocationMusic();
    host::SetCurrent(nullptr);
    SetGameRoot(old_root_);
    fs::remove_all(root_);
  }
  // Matches a substring of any captured message, not a whole message.
  bool Said(const std::string& text) const {
    for (const std::string& m : messages_) {
      if (m.find(text) != std::string::npos) return true;
    }
    return false;
  }

  host::HeadlessHost host_;
  fs::path root_;
  fs::path old_root_;
  LogSink old_sink_;
  std::vector<std::string> messages_;
};

// The front office's hub: its music starts as the user comes in; on each tick
// the screen may do something more.
class OfficeScreen : public Screen {
 public:
  explicit OfficeScreen(std::function<void(int tick)> on_tick) : on_tick_(std::move(on_tick)) {}
  // Starts the location music and a fax effect on entry, so each audio log begins with these two
  // starts at time 0.
  void Enter() override {
    GameSoundOptions().return_screen_word = 33;
    UpdateLocationMusic();
    channel_.PlayEffect(sound_id::kFax, 0);
  }
  void Tick() override {
    // The counter rises before the callback, so its first call sees tick 1.
    on_tick_(++ticks_);
    Screen::Tick();
  }

 private:
  std::function<void(int)> on_tick_;
  SoundChannel channel_;
  int ticks_ = 0;
};

TEST_F(SoundFlow, WithoutASoundDeviceTheGameStartsAndRunsSilent) {
  host_.SetSoundDevice(false);
  test::WriteBytes(root_ / SoundFileName(sound_id::kFrontOfficeMusic), test::Silence8k(1000));
  test::WriteBytes(root_ / SoundFileName(sound_id::kFax), test::Silence8k(100));
  int ticks = 0;
  bool had_speaker = false;
  // The callback captures by reference; this is sound because WinMain runs and returns within this
  // test.
  RegisterScreen(2, [&] {
    return std::make_unique<OfficeScreen>([&](int tick) {
      ticks = tick;
      had_speaker = had_speaker || CurrentSpeaker() != nullptr;
    });
  });
  // The Escape scripted at 20 ends WinMain, so at least 20 ticks must have run by then.
  host_.ScriptKey(20, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_GE(ticks, 20);
  EXPECT_FALSE(had_speaker);
  // Running without a speaker must latch no error.
  EXPECT_FALSE(GFErrorLatched());  // the speaker's failure was dropped with it
  EXPECT_TRUE(Said("the game runs silent"));
  EXPECT_TRUE(host_.Sound().Log().empty());
}

TEST_F(SoundFlow, TheRoomMusicPlaysUntilAVideoTakesTheSpeaker) {
  test::WriteBytes(root_ / SoundFileName(sound_id::kFrontOfficeMusic), test::Silence8k(1000));
  test::WriteBytes(root_ / SoundFileName(sound_id::kFax), test::Silence8k(100));
  uint64_t video_at = 0;
  bool speaker_back = false;
  RegisterScreen(2, [&] {
    return std::make_unique<OfficeScreen>([&](int tick) {
      // Only tick 30 requests the video; every other tick does nothing.
      if (tick != 30) return;
      // Read just before PlayVideo: the time at which the music's stop is expected in the log.
      video_at = host_.NowMicros();
      AVIPlayer player;
      PlayVideo(player, 0);  // there is no video here: it is skipped
      speaker_back = CurrentSpeaker() != nullptr;
    });
  });
  host_.ScriptKey(40, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_TRUE(speaker_back);
  const std::string music = SoundFileName(sound_id::kFrontOfficeMusic);
  const std::string fax = SoundFileName(sound_id::kFax);
  // Music and fax start at 0, the fax ends at 100000 microseconds on its own, and the music stops
  // only when the video takes the speaker.
  const std::vector<AudioLogEntry> expected = {
      {0, Kind::kStart, music, false},
      {0, Kind::kStart, fax, false},
      {100000, Kind::kEnd, fax, false},
      {video_at, Kind::kStop, music, false},  // the music goes with the speaker
  };
  EXPECT_EQ(host_.Sound().Log(), expected);
}

}  // namespace
}  // namespace hm
