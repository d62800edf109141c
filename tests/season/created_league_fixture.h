// A whole league created once per test program from the data the generator
// writes; each test gets its own copy of its files under a fresh game root,
// with the league block as creation left it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/club_identities.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "playbook/game_playbooks.h"
#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"
#include "tools/mkdata/schedule_template.h"

namespace hm {

class CreatedLeagueTest : public ::testing::Test {
 protected:
  static constexpr int kUserClub = 5;

  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    template_ = new fs::path(fs::temp_directory_path() /
                             ("hm-created-league-" + std::to_string(::getpid())));
    fs::remove_all(*template_);
    fs::create_directories(*template_ / "game/data");
    std::string error;
    ASSERT_TRUE(WriteLeagueData(*template_, &error)) << error;
    ASSERT_TRUE(WriteScheduleTemplate(*template_, &error)) << error;
    ASSERT_TRUE(WritePlaybookFiles(*template_, &error)) << error;
    SetClubNicknameSource(ClubNicknameUpper);
    SetGameRoot(*template_);
    g_league.Reset();
    g_league.block.header.gm_name.SetStr("R.TESTER");
    LogSink old = SetLogSink([](LogLevel, const std::string&) {});
    NewLeagueServices services;
    services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string* why) {
      if (SetupTeamPlaybook(0, s[0], s[1], s[2], s[3])) return true;
      if (why) *why = "the user's playbook could not be saved";
      return false;
    };
    LeagueGenerator generator;
    generator.levels = kDefaultTeamLevels;
    bool created =
        generator.CreateLeague(kUserClub, "SIGNING", kCustomLeagueMode, 4321, services, &error);
    SetLogSink(old);
    ASSERT_TRUE(created) << error;
    block_ = new LeagueBlock(g_league.block);
    SetGameRoot(".");
  }
  static void TearDownTestSuite() {
    SetClubNicknameSource(nullptr);
    std::filesystem::remove_all(*template_);
    delete template_;
    delete block_;
    template_ = nullptr;
    block_ = nullptr;
  }

  void SetUp() override {
    namespace fs = std::filesystem;
    ASSERT_NE(block_, nullptr) << "the league was not created";
    root_ = fs::temp_directory_path() /
            ("hm-signing-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "game");
    fs::copy(*template_ / "game/data", root_ / "game/data", fs::copy_options::recursive);
    SetGameRoot(root_);
    g_league.Reset();
    g_league.block = *block_;
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { log_ += m + "\n"; });
  }
  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    SetLogSink(old_sink_);
    SetGameRoot(".");
    g_league.Reset();
    std::filesystem::remove_all(root_);
  }

  static inline std::filesystem::path* template_ = nullptr;
  static inline LeagueBlock* block_ = nullptr;
  std::filesystem::path root_;
  std::string log_;
  LogSink old_sink_;
};

}  // namespace hm
