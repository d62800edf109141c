// A fresh game root for each playbook test, with the generated playbook and
// game-plan files written into it on request, and a league whose working
// team file and .PBK path the playbook file code uses.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "tests/league/roster_fixture.h"
#include "tools/mkdata/playbook_data.h"

namespace hm {

// Each argument is narrowed to int16_t, so callers must pass values within that range.
inline PlayCall MakeCall(int formation, int set, int play) {
  PlayCall c;
  c.formation = static_cast<int16_t>(formation);
  c.set = static_cast<int16_t>(set);
  c.play = static_cast<int16_t>(play);
  return c;
}

// Both are game paths relative to the root set in SetUp; MakeLeague stores them in the league
// block and writes the team file at kTestTms.
inline constexpr const char* kTestPbk = "game/data/TMP_LGE.PBK";
inline constexpr const char* kTestTms = "game/data/TMP_LGE.TMS";

// The generator's files, made once for the whole test program.
inline const std::vector<DataFile>& GeneratedPlaybookData() {
  // The static is built on the first call only. A build failure is reported in the first test that
  // calls this, and later tests get the same empty vector without a new failure.
  static const std::vector<DataFile> files = [] {
    std::string error;
    std::vector<DataFile> f = BuildPlaybookFiles(&error);
    EXPECT_FALSE(f.empty()) << error;
    return f;
  }();
  return files;
}

class PlaybookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent test programs and separate tests out of each
    // other's directories; remove_all clears what an earlier run with the same name left.
    root_ = std::filesystem::temp_directory_path() /
            ("hm-playbook-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "game" / "data");
    SetGameRoot(root_);
    // The league, playbook state and random seed are reset so each test starts from the same
    // globals whatever ran before.
    g_league.Reset();
    Playbooks().Reset();
    GameRand().Seed(1);
    // Every logged message is appended to log_ as one line; TearDown puts the previous sink back.
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { log_ += m + "\n"; });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    SetClubNicknameSource(nullptr);
    SetGameRoot(".");
    g_league.Reset();
    Playbooks().Reset();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path Data() const { return root_ / "game" / "data"; }

  // ASSERT_TRUE inside a void helper returns only from this helper, so a caller goes on after a
  // failed write unless it checks for fatal failures.
  void WriteGameData() {
    for (const DataFile& f : GeneratedPlaybookData()) {
      std::string error;
      ASSERT_TRUE(WriteFileAtomic(root_ / f.path, f.bytes, &error)) << error;
    }
  }
  // Returns a copy of one generated file's bytes. An unknown path records a non-fatal failure and
  // yields an empty vector.
  std::vector<uint8_t> DataBytes(const std::string& game_path) const {
    for (const DataFile& f : GeneratedPlaybookData()) {
      if (f.path == game_path) return f.bytes;
    }
    ADD_FAILURE() << game_path << " is not a generated file";
    return {};
  }
  // Writes any bytes under the root, for example a changed copy of a generated file.
  void WriteBytes(const std::string& game_path, const std::vector<uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(root_ / game_path, bytes, &error)) << error;
  }

  // A loaded league whose user runs `club`, a club of 53 players with
  // coaches of the given offensive and defensive plan and style.
  void MakeLeague(int club, int offensePlan, int offenseStyle, int defensePlan, int defenseStyle) {
    g_league.block.header.league_kind = 1;
    // club is narrowed to uint8_t here and also indexes the TeamFile, so it must be valid for
    // both.
    g_league.block.header.user_club = static_cast<uint8_t>(club);
    ASSERT_TRUE(g_league.block.SetPath(LeaguePath::kPbk, kTestPbk));
    ASSERT_TRUE(g_league.block.SetPath(LeaguePath::kTms, kTestTms));
    auto teams = std::make_unique<TeamFile>();
    // Only this club's record is filled; every other record keeps its default contents.
    TeamRecord& t = (*teams)[static_cast<size_t>(club)];
    GenerateRoster(t, 5, kRoster53);
    t.offense_coach.philosophy = static_cast<uint8_t>(offensePlan);
    t.offense_coach.style = static_cast<uint8_t>(offenseStyle);
    t.defense_coach.philosophy = static_cast<uint8_t>(defensePlan);
    t.defense_coach.style = static_cast<uint8_t>(defenseStyle);
    std::string error;
    ASSERT_TRUE(WriteLeagueFile(kTestTms, *teams, &error)) << error;
  }

  // The per-test game root, removed in SetUp and again in TearDown.
  std::filesystem::path root_;
  std::string log_;
  LogSink old_sink_;
};

}  // namespace hm
