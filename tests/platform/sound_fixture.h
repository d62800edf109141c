// A headless machine with a game folder of its own for the sound tests; the
// speaker is made on request, so a test can also run without one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "platform/gf_speaker.h"
#include "tests/platform/wav_files.h"

namespace hm::test {

using host::AudioLogEntry;
using Kind = host::AudioLogEntry::Kind;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own for every run, also of a repeated test: each file's
    // problems are logged once per run of the program.
    static int runs = 0;
    root_ =
        std::filesystem::temp_directory_path() /
        ("hm-sound-" + std::to_string(::getpid()) + "-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         std::to_string(++runs));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    SetGameRoot(root_);
    host::SetCurrent(&host_);
    GameSoundOptions().Reset();
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) {
      std::lock_guard lock(log_mutex_);
      log_.push_back(m);
    });
    SetLogLevel(LogLevel::kDebug);
  }

  void TearDown() override {
    ResetLocationMusic();
    speaker_.reset();
    SetLogLevel(LogLevel::kInfo);
    SetLogSink(old_sink_);
    host::SetCurrent(nullptr);
    SetGameRoot(".");
    std::filesystem::remove_all(root_);
  }

  void StartSpeaker() {
    speaker_ = std::make_unique<GFSpeaker>();
    ASSERT_TRUE(speaker_->Registered());
  }

  // A silent 8 kHz sound of the given length at the id's file.
  void Sound(SoundId id, uint32_t millis) { Sound(SoundFileName(id), millis); }
  void Sound(const std::string& relative, uint32_t millis) {
    WriteBytes(root_ / relative, Silence8k(millis));
  }

  std::vector<AudioLogEntry> Log() { return host_.Sound().Log(); }
  void Run(uint64_t micros) { host_.SleepMicros(micros); }
  void ClearMessages() {
    std::lock_guard lock(log_mutex_);
    log_.clear();
  }
  bool Logged(const std::string& text) {
    std::lock_guard lock(log_mutex_);
    for (const std::string& m : log_) {
      if (m.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path root_;
  host::HeadlessHost host_;
  std::unique_ptr<GFSpeaker> speaker_;
  LogSink old_sink_;
  std::mutex log_mutex_;
  std::vector<std::string> log_;
};

}  // namespace hm::test
