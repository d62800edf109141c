// The checks a league's files pass before the league is loaded: values a
// damaged file gives away, each refused with the file and the place named.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "league/budget_records.h"
#include "league/league_records.h"
#include "league/league_set_check.h"
#include "league/shipped_data.h"
#include "league/staff_records.h"
#include "tests/league/league_set_fixture.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

using test::SetBytes;
using test::SoundLeagueFile;

// Checks the bytes as a file of kind `extension` named "X". It returns "" when they pass and the
// error otherwise, so every expected error below starts with "X: ".
std::string Refusal(std::string_view extension, const std::vector<uint8_t>& bytes,
                    const LeagueSetContext& context = {}) {
  std::string error;
  return CheckLeagueSetFile(extension, bytes, "X", &error, context) ? std::string() : error;
}

// A spoiled copy of a sound file and the start of the reason it is refused.
struct Spoil {
  const char* extension;
  std::function<void(std::vector<uint8_t>&)> spoil;
  const char* reason;
};

// Each case starts from the seed-3 sound file and first asserts that it passes, so any refusal
// afterwards comes from the spoil alone. rfind at position 0 tests that the error begins with "X:
// " plus the reason, and an empty reason accepts any refusal.
void ExpectRefused(const std::vector<Spoil>& cases) {
  for (const Spoil& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " " + c.reason);
    std::vector<uint8_t> bytes = SoundLeagueFile(c.extension, 3);
    ASSERT_EQ(Refusal(c.extension, bytes), "");
    c.spoil(bytes);
    const std::string error = Refusal(c.extension, bytes);
    EXPECT_EQ(error.rfind(std::string("X: ") + c.reason, 0), 0u) << error;
  }
}

// Builds a spoil that copies a T out of the bytes at offset `at`, changes it, and copies it back.
// memcpy means the offset need not suit T's alignment. `at` defaults to 0, the file's start.
template <typename T>
std::function<void(std::vector<uint8_t>&)> Edit(std::function<void(T&)> change, size_t at = 0) {
  return [change, at](std::vector<uint8_t>& bytes) {
    T record;
    std::memcpy(static_cast<void*>(&record), bytes.data() + at, sizeof(T));
    change(record);
    std::memcpy(bytes.data() + at, &record, sizeof(T));
  };
}

TEST(LeagueSetCheck, HeaderFieldsOutOfTheirRangesAreRefusedByName) {
  using H = LeagueHeader;
  // Header edits work at offset 0, where an LGE file begins.
  auto header = [](std::function<void(H&)> change) { return Edit<H>(std::move(change)); };
  // The first case for a field checks the whole message with its allowed range, as in "not 0 to
  // 25". Later cases check only the start of the message.
  ExpectRefused({
      {"LGE", header([](H& h) { h.league_kind = 0; }), "the header's league kind is 0, not 1 to 2"},
      {"LGE", header([](H& h) { h.start_kind = 3; }), "the header's start kind is 3"},
      {"LGE", header([](H& h) { h.user_club = 30; }), "the header's user's club is 30"},
      {"LGE", header([](H& h) { h.simulate_games = 2; }), "the header's simulation option is 2"},
      {"LGE", header([](H& h) { h.week = 200; }), "the header's week is 200, not 0 to 25"},
      {"LGE", header([](H& h) { h.week = 26; }), "the header's week is 26"},
      {"LGE", header([](H& h) { h.month = 12; }), "the header's month is 12"},
      {"LGE", header([](H& h) { h.day = 31; }), "the header's day is 31"},
      {"LGE", header([](H& h) { h.weekday = 7; }), "the header's weekday is 7"},
      {"LGE", header([](H& h) { h.hour = 24; }), "the header's hour is 24"},
      {"LGE", header([](H& h) { h.minute = 60; }), "the header's minute is 60"},
      {"LGE", header([](H& h) { h.second = 200; }), "the header's second is 200"},
      {"LGE", header([](H& h) { h.clock_speed = 200; }), "the header's clock speed is 200, not 0 to 7"},
      {"LGE", header([](H& h) { h.last_event_code = 0xFF; }), "the header's last event is 255"},
      {"LGE", header([](H& h) { h.events_done_date = 0xFFFFFFFFu; }), "the header's events' date is"},
      // The events of a day after the clock's cannot have run.
      {"LGE", header([](H& h) { h.events_done_date = LeagueDateStamp(h.season, h.month, h.day) + 1; }),
       "the header's events' date is"},
      {"LGE", header([](H& h) { std::memset(h.gm_name.data(), 'A', h.gm_name.size()); }),
       "the header's general manager's name has no end within its 34 bytes"},
      {"LGE", header([](H& h) { h.owner_name.SetStr("AB\a"); }), "the header's owner's name holds byte 7 at 2"},
      {"LGE", header([](H& h) { h.trophies = 0x5u; }), "the header's trophy bits are 5"},
  });
  // What a running league holds passes, in the 106-byte header and in a
  // saved block alike.
  LeagueHeader h = test::SoundHeader(29);
  h.season = kLastSeason;  // the season byte's top, where the count stays
  h.week = 25;
  h.month = 11;
  h.day = 28;
  h.clock_speed = 7;
  h.events_done_date = LeagueDateStamp(kLastSeason, 11, 28);
  h.last_event_code = 120;
  h.trophies = 0x070F3Fu;
  h.gm_name.SetStr("J.SMITH");
  // A zero-filled file of the saved block's size with the header copied to its front. The LGE
  // check must accept this as well as the bare 106-byte header.
  std::vector<uint8_t> block(kLeagueBlockFileSize, 0);
  const std::vector<uint8_t> header_bytes = SetBytes(h);
  std::copy(header_bytes.begin(), header_bytes.end(), block.begin());
  EXPECT_EQ(Refusal("LGE", header_bytes), "");
  EXPECT_EQ(Refusal("LGE", block), "");
}

// A team file of 0xFF bytes, or one whose clubs were emptied, holds no
// league that can be played: its first game would fail the roster.
TEST(LeagueSetCheck, ATeamFileWithoutPlayableRostersIsRefused) {
  // A team file that is 0xFF throughout must be refused both as a league team file and as an
  // exhibition team file.
  std::vector<uint8_t> all_ff(kTeamFileSize, 0xFF);
  EXPECT_NE(Refusal("TMS", all_ff), "");
  EXPECT_NE(CheckExhibitionTeamFile(all_ff), "");

  // Fills one club's slots from `from` to the roster's end with 0xFF. A slot's offset is club ×
  // sizeof(TeamRecord), plus the players' offset, plus slot × sizeof(PlayerRecord).
  auto empty_slots = [](std::vector<uint8_t>& bytes, int club, int from) {
    for (int slot = from; slot < kRosterSlots; ++slot) {
      const size_t at = size_t(club) * sizeof(TeamRecord) + offsetof(TeamRecord, players) +
                        size_t(slot) * sizeof(PlayerRecord);
      std::memset(bytes.data() + at, 0xFF, sizeof(PlayerRecord));
    }
  };
  std::vector<uint8_t> emptied = test::PlayableTeamFile(0);
  for (int club = 0; club < kClubCount; ++club) empty_slots(emptied, club, 0);
  // With every club emptied, the error names club 0, the first club that fails.
  EXPECT_EQ(Refusal("TMS", emptied), "X: club 0: holds 0 players, fewer than the 40 a game needs");

  // The user may have released players down to fewer than a game needs;
  // every other club keeps a playable roster.
  std::vector<uint8_t> thin = test::PlayableTeamFile(0);
  // Club 7 keeps only slots 0-9, which is 10 players. It passes only when it is the user's club.
  // Under any other user club it is refused, and the exhibition check refuses it whatever the
  // user's club is.
  empty_slots(thin, 7, 10);
  EXPECT_EQ(Refusal("TMS", thin, {.user_club = 7}), "");
  EXPECT_EQ(Refusal("TMS", thin, {.user_club = 6}), "X: club 7: holds 10 players, fewer than the 40 a game needs");
  EXPECT_NE(CheckExhibitionTeamFile(thin), "");
}

TEST(LeagueSetCheck, PlayersAndCoachesOutOfTheirRangesAreRefusedWithTheirPlace) {
  // The spoils go into club 4, so each message must name the club and the slot, not only the file.
  constexpr size_t kClub4 = 4 * sizeof(TeamRecord);
  auto player = [](int slot, std::function<void(PlayerRecord&)> change) {
    return Edit<PlayerRecord>(std::move(change),
                              kClub4 + offsetof(TeamRecord, players) + size_t(slot) * sizeof(PlayerRecord));
  };
  // `field` is the coach's offset within the team record, for example offsetof(TeamRecord,
  // offense_coach).
  auto coach = [](size_t field, std::function<void(CoachRecord&)> change) {
    return Edit<CoachRecord>(
        [change](CoachRecord& c) {
          // A coach in post with sound fields, then the change.
          c.employed = 1;
          // Side 0 suits the offensive coach. The defensive cases set side 1 themselves, so that
          // their own field's check is reached.
          c.side = 0;
          c.rating = 60;
          c.value[0] = c.value[1] = c.value[2] = 5;
          c.pay_grade = 50;
          c.rating1 = c.rating2 = 5;
          change(c);
        },
        kClub4 + field);
  };
  // In the playable file, slot 0 of each club wears number 1, so giving slot 7 number 1 makes a
  // duplicate. A defensive coach left at side 0 is refused, because that post accepts side 1 only.
  ExpectRefused({
      {"TMS", player(7, [](PlayerRecord& p) { p.pos = 150; }),
       "club 4, slot 7: position code 150 names no position group"},
      {"TMS", player(7, [](PlayerRecord& p) { p.num = 100; }), "club 4, slot 7: jersey number 100 is above 99"},
      {"TMS", player(7, [](PlayerRecord& p) { p.num = 1; }), "club 4, slot 7: jersey number 1 is worn twice"},
      {"TMS", player(7, [](PlayerRecord& p) { std::memset(p.name.data(), 'B', 30); }),
       "club 4, slot 7: the name has no end"},
      {"TMS", player(7, [](PlayerRecord& p) { p.name[0] = 227; }), "club 4, slot 7: the name holds byte 227"},
      {"TMS", player(7, [](PlayerRecord& p) { p.ratings[16] = 101; }), "club 4, slot 7: rating 16 is 101"},
      {"TMS", player(7, [](PlayerRecord& p) { p.health = 101; }), "club 4, slot 7: health is 101"},
      {"TMS", player(7, [](PlayerRecord& p) { p.personal[2] = 200; }),
       "club 4, slot 7: third personal value is 200"},
      {"TMS", player(7, [](PlayerRecord& p) { p.contract_years = 3; p.contract_counted = 4; }),
       "club 4, slot 7: contract years counted is 4, not 0 to 3"},
      {"TMS", coach(offsetof(TeamRecord, offense_coach), [](CoachRecord& c) { c.employed = 2; }),
       "club 4: offensive coach: employed is 2"},
      {"TMS", coach(offsetof(TeamRecord, offense_coach), [](CoachRecord& c) { c.rating = 0; }),
       "club 4: offensive coach: rating is 0"},
      {"TMS", coach(offsetof(TeamRecord, offense_coach), [](CoachRecord& c) { c.style = 22; }),
       "club 4: offensive coach: style is 22"},
      {"TMS", coach(offsetof(TeamRecord, offense_coach), [](CoachRecord& c) { c.salary = -5; }),
       "club 4: offensive coach: salary is -5"},
      {"TMS", coach(offsetof(TeamRecord, defense_coach), [](CoachRecord& c) { c.side = 1; c.pay_grade = 101; }),
       "club 4: defensive coach: pay grade is 101"},
      {"TMS", coach(offsetof(TeamRecord, defense_coach), [](CoachRecord& c) { c.philosophy = 5; c.side = 1; }),
       "club 4: defensive coach: philosophy is 5"},
      {"TMS", coach(offsetof(TeamRecord, defense_coach), [](CoachRecord&) {}),
       "club 4: defensive coach: side is 0, not 1 to 1"},
  });
}

TEST(LeagueSetCheck, PoolsTakeFreeSlotsAndDraftMarksButNoBadPlayer) {
  // A pool is a list of whole PlayerRecords from the file's start, so entry i sits at i ×
  // sizeof(PlayerRecord).
  auto entry = [](int i, std::function<void(PlayerRecord&)> change) {
    return Edit<PlayerRecord>(std::move(change), size_t(i) * sizeof(PlayerRecord));
  };
  // The same kind of spoil is reported differently by each pool. FAP names a jersey number above
  // 99. DP0 reads a status word above 100 as the pool rating.
  ExpectRefused({
      {"FAP", entry(249, [](PlayerRecord& p) { p.pos = 254; }),
       "pool entry 249: position code 254 names no position group"},
      {"DP0", entry(249, [](PlayerRecord& p) { p.pos = 254; }), "pool entry 249: position code 254"},
      {"FAP", entry(3, [](PlayerRecord& p) { p.num = 100; }), "pool entry 3: jersey number is 100"},
      {"DP0", entry(3, [](PlayerRecord& p) { p.ratings[0] = 255; }), "pool entry 3: rating 0 is 255"},
      {"DP0", entry(3, [](PlayerRecord& p) { p.status = 101; }), "pool entry 3: pool rating is 101"},
  });
  // A free-agent slot is free whatever it holds but its group; a released
  // player brings his roster status word; a draft marks prospects not yet
  // taken with 255.
  std::vector<uint8_t> fap = SoundLeagueFile("FAP", 1);
  // Entry 0 is free: every byte is 0xEE except the free mark and a valid position code, and the
  // file must still pass.
  Edit<PlayerRecord>([](PlayerRecord& p) {
    std::memset(static_cast<void*>(&p), 0xEE, sizeof p);
    p.num = kFreePoolSlot;
    p.pos = 42;
  })(fap);
  // Entry 1 carries a status word far above 100, which FAP accepts although DP0 refuses 101.
  Edit<PlayerRecord>([](PlayerRecord& p) { p.status = 0x08400001u; }, sizeof(PlayerRecord))(fap);
  EXPECT_EQ(Refusal("FAP", fap), "");
  std::vector<uint8_t> dp0 = SoundLeagueFile("DP0", 1);
  Edit<PlayerRecord>([](PlayerRecord& p) { p.draft_pick = 255; p.status = 255; })(dp0);
  EXPECT_EQ(Refusal("DP0", dp0), "");
}

TEST(LeagueSetCheck, EveryOtherFileWithRangesRefusesAValueOutsideThem) {
  using B = BudgetRecord;
  auto budget = [](std::function<void(B&)> change) { return Edit<B>(std::move(change)); };
  // Spoil that sets one byte at a fixed offset; the offsets follow each file's record size. GMD
  // records are 54 bytes with the rank at byte 3, so 54 × 5 + 3 is club 5's rank. For DOR, 65 = 2
  // × 30 + 5 is round 2, pick 5.
  auto byte_at = [](size_t at, uint8_t value) {
    return [at, value](std::vector<uint8_t>& bytes) { bytes[at] = value; };
  };
  // STA records are 63 bytes and 30 to a week, so record 31 is week 1, club 1. IND records are 104
  // bytes and 80 to a club, so record 81 is club 1, slot 1. REC records are 40 bytes, with the
  // club at byte 0 and the number at 31. TMO and LMO spoils insert one three-byte entry before the
  // last byte.
  ExpectRefused({
      {"BUD", budget([](B& b) { b.seats = -15103288; }), "seats is -15103288, not 0 to 85000"},
      {"BUD", budget([](B& b) { b.seats = 85001; }), "seats is 85001"},
      {"BUD", budget([](B& b) { b.season_ticket_price = 20885; }), "season ticket price is 20885"},
      {"BUD", budget([](B& b) { b.gate_price = -1; }), "gate price is -1"},
      {"BUD", budget([](B& b) { b.trainers = 6; }), "trainers is 6"},
      {"BUD", budget([](B& b) { b.travel_class = 4; }), "travel class is 4"},
      {"BUD", budget([](B& b) { b.luxury_boxes = 21; }), "luxury boxes is 21"},
      {"BUD", budget([](B& b) { b.payroll = -1; }), "payroll is -1"},
      {"BUD", budget([](B& b) { b.orthopedist_salary = -2; }), "orthopedist's salary is -2"},
      {"BUD", budget([](B& b) { b.seats = 100; b.season_tickets_sold = 101; }), "season tickets sold is 101"},
      {"GMD", byte_at(54 * 5 + 3, 31), "club 5: rank is 31"},
      {"GMD", [](std::vector<uint8_t>& b) { std::memset(b.data() + 54 * 2 + 4, 'Z', 50); },
       "club 2: the name has no end"},
      {"DOR", byte_at(65, 30), "round 2, pick 5 names club 30"},
      {"STA", byte_at(63 * 31 + 8, 2), "week 1, club 1: a game's result mark is 2"},
      {"IND", byte_at(104 * 81, 100), "club 1, slot 1: jersey number 100"},
      {"IND", byte_at(104 * 3 + 74, 1), "club 0, slot 3: the name holds byte 1"},
      {"REC", byte_at(40 * 2, 30), "record 2: club 30"},
      {"REC", byte_at(40 * 2 + 31, 100), "record 2: jersey number 100"},
      {"OCO", byte_at(0, 101), "count 101 is above 100"},
      {"DCO", Edit<CoachPool>([](CoachPool& p) { p.count = 1; }), "candidate 0: side is 0, not 1 to 1"},
      {"EQU", Edit<StaffPool>([](StaffPool& p) { p.count = 1; }), "candidate 0: grade is 0, not 1 to 100"},
      {"MYA", byte_at(13, 2), "post 0: employed is 2"},
      {"MYT", byte_at(0, 6), "count 6 is above 5"},
      {"SCO", byte_at(47, 6), "scout group 1 count 6 is above 5"},
      {"TMO", [](std::vector<uint8_t>& b) { b.insert(b.end() - 1, {11, 0, 0}); }, "entry 0: code is 11"},
      {"LMO", [](std::vector<uint8_t>& b) { b.insert(b.end() - 1, {1, 0, 12}); }, "entry 0: month is 12"},
      {"LAD", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); }, ""},
      {"EMA", byte_at(0, 11), ""},
  });
  // Cash may run into debt; statistics totals take any value.
  std::vector<uint8_t> bytes = SoundLeagueFile("BUD", 1);
  Edit<B>([](B& b) { b.cash = -1962952120; })(bytes);
  EXPECT_EQ(Refusal("BUD", bytes), "");
  bytes = SoundLeagueFile("STA", 1);
  // Bytes 20-25 of STA, where the fixture puts its seed, may be 0xFF.
  std::fill(bytes.begin() + 20, bytes.begin() + 26, 0xFF);
  EXPECT_EQ(Refusal("STA", bytes), "");
  // A play-call tally file of exactly its size passes even when every byte is 0xFF.
  EXPECT_EQ(Refusal("SRT", std::vector<uint8_t>(kPlayCallTallyFileSize, 0xFF)), "");
}

// A file whose layout a module above the league owns is checked as that
// module says once it has registered its check.
TEST(LeagueSetCheck, AKindWithARegisteredCheckIsCheckedByIt) {
  const std::vector<uint8_t> bytes(kUserPlaybookFileSize, 9);
  // No check is registered yet, so any PBK bytes pass.
  EXPECT_EQ(Refusal("PBK", bytes), "");
  SetLeagueFileContentsCheck("PBK", [](std::span<const uint8_t> b) {
    return b[0] == 9 ? std::string("the playbook's club index 9") : std::string();
  });
  EXPECT_EQ(Refusal("PBK", bytes), "X: the playbook's club index 9");
  // Registering nullptr removes the check, so PBK passes again and the registration does not
  // outlive this test.
  SetLeagueFileContentsCheck("PBK", nullptr);
  EXPECT_EQ(Refusal("PBK", bytes), "");
}

TEST(LeagueSetCheck, AScheduleIsCheckedWholeAndRandomBytesOfItsLengthAreRefused) {
  // A small schedule made by the schedule fixture passes under its own name, X.SCH.
  const std::vector<uint8_t> good = EncodeScheduleFile(OneGameAWeek({{0, 0, 1, 0}, {2, 0, 3, 0}}));
  std::string error;
  ASSERT_TRUE(CheckLeagueSetFile("SCH", good, "X.SCH", &error)) << error;
  std::vector<uint8_t> noise(good.size());
  uint32_t state = 12345;
  // Same-length noise from a linear congruential step (times 69069, plus 1) keeps each state's top
  // byte. The fixed start 12345 gives the same bytes on every run.
  for (uint8_t& b : noise) {
    state = state * 69069u + 1u;
    b = uint8_t(state >> 24);
  }
  EXPECT_FALSE(CheckLeagueSetFile("SCH", noise, "X.SCH", &error));
  // The error starts with the name that was passed, X.SCH.
  EXPECT_EQ(error.rfind("X.SCH: ", 0), 0u) << error;
  // A file with no check of its own passes whatever it holds.
  EXPECT_TRUE(CheckLeagueSetFile("GPF", noise, "X.GPF", &error));
}

}  // namespace
}  // namespace hm
