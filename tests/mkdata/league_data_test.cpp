/*
 * These tests cover the data the generator ships: the club table and its nickname file, the
 * surname list, the default rosters in text and as exhibition teams, and the start-up check over
 * all of them. Each part is encoded from its source and then checked or parsed back. It is then
 * damaged in one way per case, and the error message must name that exact fault. The last test
 * writes the whole shipped set into a temporary game root and registers every file with the
 * start-up check. It then spoils one file at a time and restores it before the next case, so
 * exactly one message is expected each time.
 */
#include "tools/mkdata/league_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/data_check.h"
#include "framework/game_path.h"
#include "league/club_identities.h"
#include "league/league_generator.h"
#include "league/roster_text.h"
#include "league/schedule_file.h"
#include "league/shipped_data.h"
#include "league/shipped_text.h"
#include "league/surname_table.h"
#include "tools/mkdata/default_rosters.h"
#include "tools/mkdata/schedule_template.h"

namespace hm {
namespace {

// Copies the characters into bytes as they stand, with no terminator added.
std::vector<uint8_t> TextBytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(ClubTableTest, ShippedClubsAreWhole) {
  const ClubTable& clubs = ShippedClubs();
  for (int c = 0; c < kClubCount; ++c) {
    const ClubIdentity& club = clubs[static_cast<size_t>(c)];
    // Each parsed club's division and climate must agree with the fixed tables, and its full name
    // must fit the name limit.
    EXPECT_EQ(club.division, kClubDivisionTable[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(club.climate, kClubClimate[static_cast<size_t>(c)]) << c;
    EXPECT_LE(club.FullName().size(), kMaxClubNameLength) << c;
  }
  EXPECT_EQ(clubs[0].NicknameUpper(), "TRITONS");
}

// The first club line of the shipped table, broken in one way per case.
TEST(ClubTableTest, RefusesMalformedTables) {
  const std::string good(kShippedClubTableText);
  const std::string first = "0  | 5 | Port Solano  | Tritons    | PS  | PSO | 0E6E73 E8C872 | covered";
  // The cases below rely on this line being present. Each case swaps only this one line, so the
  // rest of the table stays valid and the broken field decides the message.
  ASSERT_NE(good.find(first), std::string::npos);
  struct Case {
    std::string line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"0 | 4 | Port Solano | Tritons | PS | PSO | 0E6E73 E8C872 | covered", "belongs to division 5"},
      {"0 | 5 | Port Solano | Tritons | PS | PSO | 0E6E73 E8C872 | windy", "differs from the weather"},
      {"0 | 5 | Port Solano | Tritons | PS | PSO | 0E6E73 E8C872 | sunny", "unknown climate"},
      {"0 | 5 | Port Solano | Foxhounds | PS | PSO | 0E6E73 E8C872 | covered", "nickname is used twice"},
      {"0 | 5 | Port Solano | Tritons | NM | PSO | 0E6E73 E8C872 | covered", "abbreviation is used twice"},
      {"0 | 5 | Port Solano | Tritons | P | PSO | 0E6E73 E8C872 | covered", "two or three capitals"},
      {"0 | 5 | Port Solano | Tritons | PS | PSO | 0E6E73 | covered", "two RRGGBB"},
      {"0 | 5 | Port Solano | Tritonsaurus | PS | PSO | 0E6E73 E8C872 | covered", "1 to 10 letters"},
      {"1 | 5 | Port Solano | Tritons | PS | PSO | 0E6E73 E8C872 | covered", "comes next"},
      {"0 | 5 | Port Solano | Tritons | PS | PSO | 0E6E73 E8C872", "expected 8 fields"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    text.replace(text.find(first), first.size(), c.line);
    ClubTable clubs;
    std::string error;
    EXPECT_FALSE(ParseClubTable(text, clubs, &error)) << c.line;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " -> " << error;
  }
  ClubTable clubs;
  std::string error;
  // Cutting at the last "29 |" drops club 29's line, leaving 29 clubs.
  std::string short_table = good.substr(0, good.rfind("29 |"));
  EXPECT_FALSE(ParseClubTable(short_table, clubs, &error));
  EXPECT_NE(error.find("29 clubs, expected 30"), std::string::npos) << error;
}

TEST(ClubNameFileTest, HoldsTheUpperCaseNicknamesAndRefusesDamage) {
  std::vector<uint8_t> file = EncodeClubNameFile(ShippedClubs());
  EXPECT_EQ(CheckClubNameFile(file), "");
  EXPECT_LE(file.size(), kClubNameFileLimit);
  std::string text(file.begin(), file.end());
  // Names are stored upper case, each ending in a NUL byte, so the first 8 bytes are club 0's
  // seven letters and its terminator.
  EXPECT_EQ(text.substr(0, 8), std::string("TRITONS\0", 8));

  // Dropping the last 3 bytes breaks the final name, so only 29 names are complete.
  std::vector<uint8_t> cut(file.begin(), file.end() - 3);
  EXPECT_NE(CheckClubNameFile(cut).find("29 complete club names"), std::string::npos);
  std::vector<uint8_t> empty_name = file;
  // A leading 0 ends an empty name 0 before the real first name.
  empty_name.insert(empty_name.begin(), 0);
  EXPECT_NE(CheckClubNameFile(empty_name).find("club 0 is 0 characters"), std::string::npos);
  std::vector<uint8_t> long_name(40, 'A');
  long_name.push_back(0);
  EXPECT_NE(CheckClubNameFile(long_name).find("40 characters"), std::string::npos);
}

TEST(SurnameListTest, ShippedListIsLongEnoughAndRefusesDamage) {
  const std::vector<std::string>& names = ShippedSurnames();
  EXPECT_GE(names.size(), kMinShippedSurnames);
  EXPECT_EQ(CheckSurnameFile(EncodeSurnameFile(names)), "");

  std::vector<std::string> parsed;
  std::string error;
  EXPECT_FALSE(ParseSurnameTable("SMITH\nJONES\nSMITH\n", parsed, &error));
  EXPECT_NE(error.find("SMITH is listed twice"), std::string::npos) << error;
  EXPECT_FALSE(ParseSurnameTable("Smith\n", parsed, &error));
  EXPECT_NE(error.find("capitals"), std::string::npos) << error;

  // This is one name short of the file's minimum.
  std::vector<std::string> few(names.begin(), names.begin() + kMinSurnameFileNames - 1);
  EXPECT_NE(CheckSurnameFile(EncodeSurnameFile(few)).find("355 names"), std::string::npos);
  std::vector<uint8_t> unended = EncodeSurnameFile(names);
  // Removing the final byte leaves the last name without its terminator.
  unended.pop_back();
  EXPECT_NE(CheckSurnameFile(unended).find("not ended"), std::string::npos);
  std::vector<uint8_t> hole = EncodeSurnameFile(names);
  hole.insert(hole.begin(), 0);
  EXPECT_NE(CheckSurnameFile(hole).find("name 0 is 0 characters"), std::string::npos);
}

class DefaultRostersTest : public ::testing::Test {
 protected:
  // The rosters are built once for the suite and shared by every test in it, which only read them.
  static void SetUpTestSuite() { lines_ = new std::vector<RosterTextLine>(BuildDefaultRosters()); }
  static void TearDownTestSuite() { delete lines_; }
  static const std::vector<RosterTextLine>& Lines() { return *lines_; }
  static std::vector<RosterTextLine>* lines_;
};
std::vector<RosterTextLine>* DefaultRostersTest::lines_ = nullptr;

TEST_F(DefaultRostersTest, TextReadsBackAsWritten) {
  std::vector<uint8_t> text = EncodeRosterText(Lines());
  std::vector<RosterTextLine> back;
  std::string error;
  ASSERT_TRUE(ParseRosterText(text, back, &error)) << error;
  ASSERT_EQ(back.size(), Lines().size());
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].name, Lines()[i].name);
    // Every line must read back with the same name and the same field values.
    EXPECT_EQ(back[i].fields, Lines()[i].fields) << i;
  }
}

// Every club a full roster a coach would recognise: the positions' mix,
// unique numbers, bodies and ages in reason, the best players at the top of
// each depth chart.
TEST_F(DefaultRostersTest, EveryClubIsAPlausibleRoster) {
  for (int club = 0; club < kClubCount; ++club) {
    std::array<int, kPositionGroups> per_group{};
    std::set<int> numbers;
    std::set<std::string> names;
    for (int i = 0; i < kRosterTextPlayers; ++i) {
      // The lines are grouped by club, kRosterTextPlayers at a time, so club c's players start at
      // c × kRosterTextPlayers.
      const RosterTextLine& p = Lines()[static_cast<size_t>(club * kRosterTextPlayers + i)];
      // The position code's tens digit is its group. For example, code 150 would be group 15,
      // which the malformed-line test shows names no group.
      int group = p.Field(kColPos) / 10;
      ++per_group[static_cast<size_t>(group)];
      EXPECT_TRUE(numbers.insert(p.Field(kColNum)).second) << club << " " << p.name;
      EXPECT_TRUE(names.insert(p.name).second) << club << " " << p.name;
      EXPECT_GE(p.Field(kColNum), 1);
      EXPECT_GE(p.Field(kColAge), 21);
      EXPECT_LE(p.Field(kColAge), 38);
      // Pro years can be no more than the years past 21. A 25-year-old has at most 4.
      EXPECT_LE(p.Field(kColPro), p.Field(kColAge) - 21);
      // Weight is stored as pounds minus 150. The 290-pound floor for the offensive line is
      // therefore a stored 140, and the 205-pound ceiling for cornerbacks a stored 55.
      int pounds = p.Field(kColWeight) + 150;
      if (group == static_cast<int>(PositionGroup::kOL)) {
        EXPECT_GE(pounds, 290) << p.name;
      }
      if (group == static_cast<int>(PositionGroup::kCB)) {
        EXPECT_LE(pounds, 205) << p.name;
      }
      if (group == static_cast<int>(PositionGroup::kP)) {
        EXPECT_GE(p.Field(kColLegStr), 79);
      }
    }
    // The fifteen group counts add up to 53, one club's whole roster.
    EXPECT_EQ(per_group, (std::array<int, kPositionGroups>{3, 3, 2, 3, 6, 9, 4, 4, 3, 4, 2, 2, 6, 1, 1}))
        << "club " << club;
  }
}

TEST_F(DefaultRostersTest, StartersOutrateTheirBackupsOnAverage) {
  // First-string against third-string quarterbacks: the arm carries the
  // whole quality scale, accuracy (a craft rating) a narrower one.
  int starters = 0, thirds = 0, startersAccuracy = 0, thirdsAccuracy = 0;
  for (int club = 0; club < kClubCount; ++club) {
    // Each club's first three lines are its quarterbacks, group 0 in the count above.
    const RosterTextLine* qbs = &Lines()[static_cast<size_t>(club * kRosterTextPlayers)];
    starters += qbs[0].Field(kColArmStr);
    thirds += qbs[2].Field(kColArmStr);
    startersAccuracy += qbs[0].Field(kColPassAcc);
    thirdsAccuracy += qbs[2].Field(kColPassAcc);
  }
  // Summed over 30 clubs, a starter must outrate the third quarterback by more than 8 points a
  // club on average, and by more than 3 points in accuracy.
  EXPECT_GT(starters, thirds + 30 * 8);
  EXPECT_GT(startersAccuracy, thirdsAccuracy + 30 * 3);
}

TEST(RosterTextTest, RefusesMalformedLines) {
  std::vector<RosterTextLine> lines = BuildDefaultRosters();
  const std::string good = FormatRosterLine(lines[0]);
  // Replaces only the roster's first line and keeps all the others, so each case fails for its own
  // fault.
  auto with_first_line = [&](const std::string& line) {
    std::string text;
    text += line;
    for (size_t i = 1; i < lines.size(); ++i) text += FormatRosterLine(lines[i]);
    return TextBytes(text);
  };
  auto replace_field = [&](int column, const std::string& value) {
    std::string line = lines[0].name + "\t";
    for (int k = 0; k < kRosterColumnCount; ++k) {
      line += k == column ? value : std::to_string(lines[0].fields[static_cast<size_t>(k)]);
      line += k + 1 == kRosterColumnCount ? "\r\n" : "\t";
    }
    return line;
  };
  struct Case {
    std::string line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no tab here\n", "line 1: no TAB"},
      {"\t" + good.substr(good.find('\t') + 1), "name is 0 characters"},
      {std::string(30, 'X') + good.substr(good.find('\t')), "30 characters"},
      {good.substr(0, good.find("\t0000")) + "\r\n", "of 37 fields"},
      {replace_field(kColAge, "1234"), "more than 3 digits"},
      {replace_field(kColWide15, "12345"), "more than 4 digits"},
      {replace_field(kColAge, "2x"), "not followed by a TAB"},
      {replace_field(kColPBlock, "101"), "ratings run from 0 to 100"},
      {replace_field(kColPos, "150"), "names no group"},
      {replace_field(kColWeight, "300"), "weight code 300"},
      {replace_field(kColNum, std::to_string(lines[1].fields[kColNum])), "worn twice in club 0"},
  };
  for (const Case& c : cases) {
    std::vector<RosterTextLine> out;
    std::string error;
    EXPECT_FALSE(ParseRosterText(with_first_line(c.line), out, &error)) << c.line;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " -> " << error;
  }

  std::vector<uint8_t> text = EncodeRosterText(lines);
  // The text is cut to half and then back to the last complete line, so only the line count is
  // wrong.
  std::vector<uint8_t> short_text(text.begin(), text.begin() + static_cast<long>(text.size() / 2));
  short_text.resize(std::string(short_text.begin(), short_text.end()).rfind('\n') + 1);
  // 1590 is 30 clubs of 53 players.
  EXPECT_NE(CheckRosterText(short_text).find("expected 1590"), std::string::npos);
  std::vector<uint8_t> extra = text;
  for (uint8_t b : FormatRosterLine(lines[0])) extra.push_back(b);
  EXPECT_NE(CheckRosterText(extra).find("more than 1590"), std::string::npos);
  extra = text;
  // Trailing blank lines, in either line-ending style, are accepted.
  for (uint8_t b : std::string("\r\n\n")) extra.push_back(b);
  EXPECT_EQ(CheckRosterText(extra), "");
}

TEST(ExhibitionTeamsTest, AreTheDefaultClubsReadyToPlay) {
  auto teams = std::make_unique<TeamFile>();
  std::string error;
  ASSERT_TRUE(BuildExhibitionTeams(*teams, &error)) << error;
  // The span views the team structure's own memory, so the edits below show in each later check
  // without encoding again.
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(teams.get()), sizeof(TeamFile));
  EXPECT_EQ(CheckExhibitionTeamFile(bytes), "");
  for (const TeamRecord& team : *teams) {
    EXPECT_EQ(PlayerCount(team), kRosterTextPlayers);
    EXPECT_EQ(team.offense_coach.employed, 1);
    EXPECT_EQ(team.defense_coach.employed, 1);
  }

  auto again = std::make_unique<TeamFile>();
  ASSERT_TRUE(BuildExhibitionTeams(*again, &error));
  // Building twice gives identical bytes, so the exhibition file is the same from one generator
  // run to the next.
  EXPECT_EQ(std::memcmp(teams.get(), again.get(), sizeof(TeamFile)), 0);

  TeamRecord& first = (*teams)[0];
  // Slot 1 takes slot 0's jersey number.
  first.players[1].num = first.players[0].num;
  EXPECT_NE(CheckExhibitionTeamFile(bytes).find("club 0, slot 1: jersey number"), std::string::npos);
  // The duplicate jersey stays in place. The test only requires the position fault to appear
  // somewhere in the messages.
  first.players[1].pos = 170;
  EXPECT_NE(CheckExhibitionTeamFile(bytes).find("position code 170"), std::string::npos);
  // A 100-byte file is refused for its size before anything else in it is read.
  EXPECT_NE(CheckExhibitionTeamFile(bytes.first(100)).find("expected 286020"), std::string::npos);
}

// The shipped league files as the generator writes them pass the start-up
// check; each missing or damaged one is named with what is wrong.
TEST(LeagueDataCheckTest, StartupCheckNamesEachMissingOrDamagedFile) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("hm-league-data-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "game/data");
  std::string error;
  ASSERT_TRUE(WriteLeagueData(root, &error)) << error;
  ASSERT_TRUE(WriteScheduleTemplate(root, &error)) << error;
  SetGameRoot(root);
  // The registry is cleared first, so it holds exactly the shipped league files and the count can
  // be compared.
  ClearRegisteredDataFiles();
  RegisterLeagueDataFiles();
  EXPECT_EQ(RegisteredDataFiles().size(), ShippedLeagueFiles().size());
  EXPECT_EQ(CheckRegisteredDataFiles(), "");

  // A spoiled file: its bytes changed, or the file removed (nullopt).
  using Spoil = std::function<std::optional<std::vector<uint8_t>>(std::vector<uint8_t>)>;
  const Spoil removed = [](std::vector<uint8_t>) { return std::nullopt; };
  auto cut = [](size_t keep) -> Spoil {
    return [keep](std::vector<uint8_t> b) { return std::vector<uint8_t>(b.begin(), b.begin() + long(keep)); };
  };
  // Every byte is overwritten from a linear congruential sequence, taking the top 8 bits of each
  // step. A given seed always gives the same noise.
  auto noise = [](uint32_t seed) -> Spoil {
    return [seed](std::vector<uint8_t> b) {
      uint32_t state = seed;
      for (uint8_t& byte : b) {
        state = state * 69069u + 1u;
        byte = uint8_t(state >> 24);
      }
      return b;
    };
  };
  auto poke = [](size_t at, uint8_t value) -> Spoil {
    return [at, value](std::vector<uint8_t> b) {
      b[at] = value;
      return b;
    };
  };
  struct Case {
    std::string file;
    Spoil spoil;
    std::string message;
  };
  // The exhibition's statistics hold the records of a league's .STA (63
  // bytes, the won mark at 6) and .IND (104 bytes, the jersey at 0, the name
  // at 74).
  const std::vector<Case> cases = {
      {"teamnamp.gpk", removed, "game/data/teamnamp.gpk not found"},
      {"teamnamp.gpk", cut(40), "game/data/teamnamp.gpk: holds 4 complete club names"},
      {"playrnam.gpk", cut(2000), "game/data/playrnam.gpk: "},
      {"QGLNEW.TXT", cut(5000), "game/data/QGLNEW.TXT: "},
      {"SCHEDULE.QGL", cut(100), "game/data/SCHEDULE.QGL: "},
      {"EXHIBITN.GPK", cut(9534), "game/data/EXHIBITN.GPK: is 9534 bytes, expected 286020"},
      {"exteam.sta", removed, "game/data/exteam.sta not found"},
      {"exteam.sta", noise(5), "game/data/exteam.sta: week 0, club 0: a game's result mark is "},
      {"exteam.sta", poke((3 * 30 + 7) * 63 + 6, 2),
       "game/data/exteam.sta: week 3, club 7: a game's result mark is 2, not 0 or 1"},
      {"exind.sta", cut(10), "game/data/exind.sta: is 10 bytes"},
      {"exind.sta", noise(6), "game/data/exind.sta: club 0, slot 0: "},
      {"exind.sta", poke((80 + 5) * 104, 150), "game/data/exind.sta: club 1, slot 5: jersey number 150"},
      {"exind.sta", poke(2 * 104 + 74, 7), "game/data/exind.sta: club 0, slot 2: the name holds byte 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    fs::path file = root / "game/data" / c.file;
    std::vector<uint8_t> whole;
    ASSERT_TRUE(ReadWholeFile(file, whole));
    if (const std::optional<std::vector<uint8_t>> spoiled = c.spoil(whole)) {
      ASSERT_TRUE(WriteFileAtomic(file, *spoiled));
    } else {
      fs::remove(file);
    }
    std::string messages = CheckRegisteredDataFiles();
    // The expected message must come first.
    EXPECT_EQ(messages.find(c.message), 0u) << messages;
    // Exactly one newline means only the spoiled file is reported and every other file still
    // passes.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    // Writing the original bytes back makes sure each case sees only its own damage.
    ASSERT_TRUE(WriteFileAtomic(file, whole));
  }
  // The registry and the game root are process-wide, so both are reset before the folder is
  // removed.
  ClearRegisteredDataFiles();
  SetGameRoot(".");
  fs::remove_all(root);
}

}  // namespace
}  // namespace hm
