// A fresh game root with an empty game/data folder for each test; the league
// tables, the atomic-write and file-read hooks and the log sink are put back
// afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/league_tables.h"

namespace hm {

class GameRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("hm-league-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(Data());
    SetGameRoot(root_);
    g_league.Reset();
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { log_ += m + "\n"; });
  }
  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    SetFileReadHook(nullptr);
    SetLogSink(old_sink_);
    SetGameRoot(".");
    g_league.Reset();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path Data() const { return root_ / "game" / "data"; }

  std::filesystem::path root_;
  std::string log_;  // what the code under test logged
  LogSink old_sink_;
};

}  // namespace hm
