// A whole league created once per test program from the data the generator
// writes; each test gets its own copy of its files under a fresh game root
// (GameRootTest), with the league block as creation left it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "tests/league/game_root_fixture.h"
#include "tests/season/created_league.h"

namespace hm {

class CreatedLeagueTest : public GameRootTest {
 protected:
  static constexpr int kUserClub = kCreatedLeagueUserClub;

  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    template_ = new fs::path(fs::temp_directory_path() /
                             ("hm-created-league-" + std::to_string(::getpid())));
    fs::remove_all(*template_);
    std::string error;
    const bool created = CreateLeagueAt(*template_, &error);
    SetGameRoot(".");
    ASSERT_TRUE(created) << error;
    block_ = new LeagueBlock(g_league.block);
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
    GameRootTest::SetUp();
    ASSERT_NE(block_, nullptr) << "the league was not created";
    std::filesystem::copy(*template_ / "game/data", Data(), std::filesystem::copy_options::recursive);
    g_league.block = *block_;
  }

  static inline std::filesystem::path* template_ = nullptr;
  static inline LeagueBlock* block_ = nullptr;
};

}  // namespace hm
