// The checks a league's files pass before the league is loaded: values a
// damaged file gives away, each refused with the file and the place named.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "league/league_records.h"
#include "league/league_set_check.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

template <typename T>
std::vector<uint8_t> SetRecordBytes(const T& record) {
  const auto* p = reinterpret_cast<const uint8_t*>(&record);
  return {p, p + sizeof(T)};
}

LeagueHeader GoodHeader() {
  LeagueHeader h;
  h.league_kind = 2;
  h.user_club = 29;
  h.month = 11;
  h.day = 30;
  h.weekday = 6;
  h.hour = 23;
  h.minute = 59;
  h.second = 59;
  return h;
}

TEST(LeagueSetCheck, HeaderFieldsOutOfTheirRangesAreRefusedByName) {
  std::string error;
  ASSERT_TRUE(CheckLeagueSetFile("LGE", SetRecordBytes(GoodHeader()), "X.LGE", &error)) << error;
  struct Case {
    const char* field;
    std::function<void(LeagueHeader&)> spoil;
  };
  const Case cases[] = {
      {"league kind", [](LeagueHeader& h) { h.league_kind = 0; }},
      {"league kind", [](LeagueHeader& h) { h.league_kind = 3; }},
      {"user's club", [](LeagueHeader& h) { h.user_club = 30; }},
      {"month", [](LeagueHeader& h) { h.month = 12; }},
      {"day", [](LeagueHeader& h) { h.day = 31; }},
      {"weekday", [](LeagueHeader& h) { h.weekday = 7; }},
      {"hour", [](LeagueHeader& h) { h.hour = 24; }},
      {"minute", [](LeagueHeader& h) { h.minute = 60; }},
      {"second", [](LeagueHeader& h) { h.second = 200; }},
  };
  for (const Case& c : cases) {
    LeagueHeader h = GoodHeader();
    c.spoil(h);
    // A saved block holds the header in its first bytes, as a new league's
    // file does.
    std::vector<uint8_t> block(kLeagueBlockFileSize, 0);
    const std::vector<uint8_t> header = SetRecordBytes(h);
    std::copy(header.begin(), header.end(), block.begin());
    EXPECT_FALSE(CheckLeagueSetFile("LGE", block, "X.LGE", &error)) << c.field;
    EXPECT_EQ(error.rfind("X.LGE: the header's " + std::string(c.field) + " is ", 0), 0u) << error;
  }
}

TEST(LeagueSetCheck, EverySlotOfTheClubsAndPoolsHoldsAPositionOrNothing) {
  auto teams = std::make_unique<TeamFile>();
  std::memset(static_cast<void*>(teams.get()), 0xFF, sizeof(TeamFile));
  (*teams)[0].players[0].pos = 0;     // a quarterback
  (*teams)[0].players[1].pos = 149;   // the last variant of the last group
  std::string error;
  ASSERT_TRUE(CheckLeagueSetFile("TMS", SetRecordBytes(*teams), "X.TMS", &error)) << error;
  (*teams)[3].players[7].pos = 150;
  EXPECT_FALSE(CheckLeagueSetFile("TMS", SetRecordBytes(*teams), "X.TMS", &error));
  EXPECT_EQ(error, "X.TMS: club 3, slot 7 holds position code 150, which is no position");

  auto pool = std::make_unique<PlayerPoolFile>();
  for (PlayerRecord& p : *pool) p.pos = 130;
  for (const char* extension : {"FAP", "DP0"}) {
    (*pool)[249].pos = 130;
    EXPECT_TRUE(CheckLeagueSetFile(extension, SetRecordBytes(*pool), "X", &error)) << error;
    (*pool)[249].pos = 254;
    EXPECT_FALSE(CheckLeagueSetFile(extension, SetRecordBytes(*pool), "X", &error));
    EXPECT_EQ(error, "X: pool entry 249 holds position code 254, which is no position");
  }
}

TEST(LeagueSetCheck, AScheduleIsCheckedWholeAndRandomBytesOfItsLengthAreRefused) {
  const std::vector<uint8_t> good = EncodeScheduleFile(OneGameAWeek({{0, 0, 1, 0}, {2, 0, 3, 0}}));
  std::string error;
  ASSERT_TRUE(CheckLeagueSetFile("SCH", good, "X.SCH", &error)) << error;
  std::vector<uint8_t> noise(good.size());
  uint32_t state = 12345;
  for (uint8_t& b : noise) {
    state = state * 69069u + 1u;
    b = uint8_t(state >> 24);
  }
  EXPECT_FALSE(CheckLeagueSetFile("SCH", noise, "X.SCH", &error));
  EXPECT_EQ(error.rfind("X.SCH: ", 0), 0u) << error;
  // A file with no check of its own passes whatever it holds.
  EXPECT_TRUE(CheckLeagueSetFile("EMA", noise, "X.EMA", &error));
}

}  // namespace
}  // namespace hm
