// The league's core records, laid out byte for byte as the league files hold
// them: byte-packed, little-endian, no header, count or checksum in any file.
//
// A league file is a fixed-size array of one of these records (30 team
// records in club order, 250 pool players, 30 general managers...). The
// process-wide league block, of which the .LGE file is a copy, is here too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/bytes.h"

namespace hm {

inline constexpr int kClubCount = 30;
inline constexpr int kRosterSlots = 80;
// Players a club needs on its roster to play a game.
inline constexpr int kMinimumGamePlayers = 40;
inline constexpr int kPoolPlayers = 250;  // free-agent pool (.FAP) and draft pool (.DP0)
inline constexpr int kDraftRounds = 7;
inline constexpr uint8_t kNoClub = 255;
inline constexpr uint8_t kEmptySlot = 255;    // POS of an empty roster slot
inline constexpr uint8_t kFreePoolSlot = 250;  // NUM of a free slot in the free-agent pool
inline constexpr int kPositionGroups = 15;

// Position groups: POS / 10.
enum class PositionGroup : uint8_t {
  kQB, kHB, kFB, kTE, kWR, kOL, kDT, kDE, kILB, kOLB, kFS, kSS, kCB, kK, kP
};

// The four-character labels of the groups on roster and depth chart lines.
inline constexpr std::array<const char*, kPositionGroups> kPositionLabels = {
    "QB  ", "HB  ", "FB  ", "TE  ", "WR  ", "OL  ", "DT  ", "DE  ",
    "ILB ", "OLB ", "FS  ", "SS  ", "CB  ", "K   ", "P   "};

// The seventeen rating bytes of a player, in record order from byte 57.
enum class Rating : uint8_t {
  kIq, kDur, kQu, kSpd, kStr, kHands, kRush, kPassAcc, kRBlock, kTkling,
  kLegStr, kAgil, kArmStr, kKickAcc, kPassRush, kPassCover, kPBlock
};
inline constexpr int kRatingCount = 17;

// Index of a rating in the adjustment and reduction arrays, which keep their
// own order; -1 for IQ and DUR, which have neither.
int AdjustmentIndex(Rating rating);

// One of the three injury slots of the status word; slot 0 is the current
// injury.
inline constexpr int kInjurySlots = 3;

struct PlayerRecord {
  Bytes<30> name;
  u8 num{};        // jersey 0-99; 250 marks a free slot of the free-agent pool
  u8 pos{};        // group x 10 + variant; 255 = empty slot
  u8 health{};     // percent, 100 healthy
  u8 fatigue{};    // 0 fresh
  i8 pot{};        // potential, signed
  u8 age{};
  u8 height{};     // feet = code / 8 + 5, inches = code % 8
  u8 weight{};     // pounds = code + 150
  u8 pro{};        // years as a professional
  u8 college{};    // index into the college names
  le16 face;     // face code; bit 15 = stock face picture
  le16 draft_pick;
  u8 personal[3]{};
  le16 salary;   // thousands per year
  le16 bonus;    // signing bonus in thousands, spread over the contract
  u8 contract_years{};
  u8 contract_counted{};
  // Bit 0 inactive, bit 1 a flag kept for the gate receipts, bits 2-31 three
  // injury slots. In the two pools: the pool rating 0-100 instead.
  le32 status;
  u8 ratings[kRatingCount]{};
  i8 adjustment[kRatingCount]{};  // gains of the last training camp
  u8 reduction[kRatingCount]{};   // raised by injuries
  le16s composite[5];

  bool IsEmpty() const { return pos == kEmptySlot; }
  int Group() const { return pos / 10; }

  u8& RatingByte(Rating r) { return ratings[static_cast<int>(r)]; }
  u8 RatingByte(Rating r) const { return ratings[static_cast<int>(r)]; }

  bool IsInactive() const { return (status.Get() & 1u) != 0; }
  void SetInactive(bool on) { status = on ? (status.Get() | 1u) : (status.Get() & ~1u); }
  // The injury word, for every reader and writer of it. An injury slot holds
  // an injury while its weeks are not 0; kind 0 is an injury like any other.
  int InjuryKind(int slot) const;
  int InjuryWeeks(int slot) const;
  void SetInjury(int slot, int kind, int weeks);
  bool HasInjury(int slot) const { return InjuryWeeks(slot) != 0; }
  bool IsInjured() const { return HasInjury(0); }
};
static_assert(sizeof(PlayerRecord) == 118 && alignof(PlayerRecord) == 1);
static_assert(offsetof(PlayerRecord, num) == 30);
static_assert(offsetof(PlayerRecord, pos) == 31);
static_assert(offsetof(PlayerRecord, pot) == 34);
static_assert(offsetof(PlayerRecord, face) == 40);
static_assert(offsetof(PlayerRecord, draft_pick) == 42);
static_assert(offsetof(PlayerRecord, personal) == 44);
static_assert(offsetof(PlayerRecord, salary) == 47);
static_assert(offsetof(PlayerRecord, bonus) == 49);
static_assert(offsetof(PlayerRecord, contract_years) == 51);
static_assert(offsetof(PlayerRecord, status) == 53);
static_assert(offsetof(PlayerRecord, ratings) == 57);
static_assert(offsetof(PlayerRecord, adjustment) == 74);
static_assert(offsetof(PlayerRecord, reduction) == 91);
static_assert(offsetof(PlayerRecord, composite) == 108);

// A rating with the player's adjustment and reduction applied; may fall
// below 0 or rise above 100.
int AdjustedRating(const PlayerRecord& p, Rating r);
// The value a card shows: the adjusted rating held to 0..100.
int ShownRating(const PlayerRecord& p, Rating r);

// The ranges of a coach's or an administrator's figures, for every writer
// and the load's check alike: the two pay ratings (and a coach's coaching
// values), a coach's pay grade, an administrator's grade.
inline constexpr int kLowestStaffRating = 1;
inline constexpr int kHighestStaffRating = 10;
inline constexpr int kLowestPayGrade = 20;
inline constexpr int kLowestStaffGrade = 1;
inline constexpr int kHighestGrade = 100;

struct CoachRecord {
  u8 surname{};        // index into the surname list
  u8 initial{};        // "A" + code; bit 7 set: "A" + (code & 31), surname index + 100
  u8 side{};           // 0 offence, 1 defence
  le16 face;
  u8 contract_years{};
  u8 contract_counted{};
  le32s salary;      // dollars per year
  le16s rating;      // overall 1-100
  le16s voice;       // 0-5
  le16s value[3];    // coaching values 1-10
  le16s employed;    // 1 holds a club's post; 0 a vacancy or a candidate
  le16s wins1, losses1, ties1;
  le16s wins2, losses2, ties2;
  u8 philosophy{};
  u8 style{};          // offence: run/pass row 0-21; defence: aggression level
  u8 reserved37{};
  u8 pass_share{};
  u8 run_share{};
  u8 aggression{};
  Bytes<2> reserved41;
  u8 pay_grade{};      // 20-100
  u8 rating1{};        // 1-10
  u8 rating2{};        // 1-10

  char Initial() const;
  int SurnameIndex() const;
};
static_assert(sizeof(CoachRecord) == 46 && alignof(CoachRecord) == 1);
static_assert(offsetof(CoachRecord, face) == 3);
static_assert(offsetof(CoachRecord, salary) == 7);
static_assert(offsetof(CoachRecord, employed) == 21);
static_assert(offsetof(CoachRecord, wins2) == 29);
static_assert(offsetof(CoachRecord, philosophy) == 35);
static_assert(offsetof(CoachRecord, pass_share) == 38);
static_assert(offsetof(CoachRecord, pay_grade) == 43);

struct RunPassShare {
  uint8_t run;
  uint8_t pass;
};
// Run and pass shares in percent of an offensive coach's style row (0-21).
inline constexpr std::array<RunPassShare, 22> kRunPassByStyle = {{
    {85, 15}, {85, 15}, {75, 25}, {75, 25}, {60, 40}, {60, 40}, {55, 45}, {55, 45},
    {53, 47}, {53, 47}, {50, 50}, {50, 50}, {47, 53}, {47, 53}, {45, 55}, {45, 55},
    {43, 57}, {43, 57}, {40, 60}, {40, 60}, {25, 75}, {25, 75},
}};
inline constexpr std::array<const char*, 6> kOffensePhilosophyNames = {
    "VERTICAL", "WEST COAST", "BIG BACK", "RED GUN", "POWER TRAP", "DAYLIGHT"};
inline constexpr std::array<const char*, 5> kDefensePhilosophyNames = {
    "BLITZKRIEG", "ZONE DOG", "PRESSURE", "PLATOON", "SCRAPE"};

struct TeamRecord {
  Bytes<2> reserved;
  CoachRecord offense_coach;
  CoachRecord defense_coach;
  PlayerRecord players[kRosterSlots];  // POS 255 = empty, wherever it lies
};
static_assert(sizeof(TeamRecord) == 9534 && alignof(TeamRecord) == 1);
static_assert(offsetof(TeamRecord, offense_coach) == 2);
static_assert(offsetof(TeamRecord, defense_coach) == 48);
static_assert(offsetof(TeamRecord, players) == 94);

// Players on the roster: every one of the 80 slots is looked at, since a cut
// leaves a gap anywhere.
int PlayerCount(const TeamRecord& team);

struct GMRecord {
  le16 salary;     // thousands
  u8 start_rank{};   // rank at the start of the season
  u8 rank{};         // current rank; the club's level 1-5 during a set-up
  Bytes<50> name;
};
static_assert(sizeof(GMRecord) == 54 && alignof(GMRecord) == 1);
static_assert(offsetof(GMRecord, name) == 4);

// Seven rounds of 30 club indices: picks[r][k] makes pick k of round r.
struct DraftOrder {
  u8 picks[kDraftRounds][kClubCount]{};
};
static_assert(sizeof(DraftOrder) == 210 && alignof(DraftOrder) == 1);

// The order a new league drafts in, the same in all seven rounds.
inline constexpr std::array<uint8_t, kClubCount> kFirstDraftOrder = {
    19, 28, 21, 4, 18, 27, 17, 29, 11, 3, 16, 26, 13, 24, 6,
    15, 12, 2, 0, 14, 23, 9, 7, 20, 1, 25, 8, 10, 22, 5};
DraftOrder FirstDraftOrder();

// The season byte counts the league's seasons up to its top and stays
// there: a league that old goes on in its last season, year after year.
inline constexpr int kLastSeason = 255;

struct LeagueHeader {
  u8 league_kind{};      // 0 no league (exhibition only), 1 custom, 2 default
  u8 start_kind{};       // 1 custom (generated players), 2 default (roster text)
  u8 reserved2{};
  Bytes<2> reserved3;
  u8 user_club{};
  Bytes<34> gm_name;
  Bytes<33> owner_name;
  Bytes<5> reserved73;
  u8 reserved78{};       // 15
  u8 computer_drafts{};  // the computer makes the user's draft picks
  Bytes<2> reserved80;
  u8 simulate_games{};   // the user's games are simulated
  Bytes<3> reserved83;
  u8 computer_roster{};  // the computer manages the user's roster
  // The date whose once-a-day calendar work has run (a number the calendar
  // makes of it, never 0); 0 none, as older saves hold.
  le32 events_done_date;
  u8 season{};           // 0 in the first season, at most kLastSeason
  u8 week{};             // index of the week in the statistics and schedule
  u8 month{};            // 0 March ... 11 February
  u8 day{};              // 0-based
  u8 weekday{};
  u8 hour{};
  u8 minute{};
  u8 second{};
  u8 clock_speed{};      // 7 stopped
  le32 trophies;       // bits 0-5 achievements, 8-13 titles, 16-21 title-game appearances
  le16 last_event_code;
};
static_assert(sizeof(LeagueHeader) == 106 && alignof(LeagueHeader) == 1);
static_assert(offsetof(LeagueHeader, user_club) == 5);
static_assert(offsetof(LeagueHeader, gm_name) == 6);
static_assert(offsetof(LeagueHeader, owner_name) == 40);
static_assert(offsetof(LeagueHeader, reserved78) == 78);
static_assert(offsetof(LeagueHeader, computer_drafts) == 79);
static_assert(offsetof(LeagueHeader, simulate_games) == 82);
static_assert(offsetof(LeagueHeader, computer_roster) == 86);
static_assert(offsetof(LeagueHeader, events_done_date) == 87);
static_assert(offsetof(LeagueHeader, season) == 91);
static_assert(offsetof(LeagueHeader, clock_speed) == 99);
static_assert(offsetof(LeagueHeader, trophies) == 100);
static_assert(offsetof(LeagueHeader, last_event_code) == 104);

// The fourteen path buffers of the league block, in their order.
enum class LeaguePath : uint8_t {
  kBase, kLge, kTms, kDp0, kFap, kGmd, kDor, kSta, kInd, kRec, kGamePlan, kPbk, kSch, kSrt
};
inline constexpr int kLeaguePathCount = 14;
inline constexpr int kPathBufferSize = 52;
// A path uses at most this many bytes of its buffer, its zero included: the
// last two bytes of the .SRT buffer hold two of the user's coach style bytes.
inline constexpr int kPathCapacity = 50;

struct LeagueBlock {
  LeagueHeader header;
  Bytes<12002> reserved106;
  u8 music_volume{};     // 0-8
  Bytes<31> reserved12109;
  u8 pre_game_state{};   // 1-3 while the pre-game screen runs
  Bytes<3> reserved12141;
  Bytes<kPathBufferSize> paths[kLeaguePathCount];
  Bytes<2> coach_style_tail;  // user's coach style bytes 2 and 3; 0 and 1 end the .SRT buffer
  Bytes<13442> state12874;    // other state that travels with the block

  std::string Path(LeaguePath which) const;
  // Stores a path zero-padded to kPathCapacity bytes; false (nothing stored)
  // when it does not fit.
  bool SetPath(LeaguePath which, std::string_view path);

  // The user's coach style bytes copied at league creation: offensive
  // coach's bytes 35 and 36, then the defensive coach's.
  uint8_t& UserCoachStyle(int k);
  uint8_t UserCoachStyle(int k) const;
};
static_assert(sizeof(LeagueBlock) == 26316 && alignof(LeagueBlock) == 1);
static_assert(offsetof(LeagueBlock, reserved106) == 106);
static_assert(offsetof(LeagueBlock, music_volume) == 12108);
static_assert(offsetof(LeagueBlock, pre_game_state) == 12140);
static_assert(offsetof(LeagueBlock, paths) == 12144);
static_assert(offsetof(LeagueBlock, paths) + 13 * kPathBufferSize + kPathCapacity == 12870,
              "the first two coach style bytes end the .SRT path buffer");
static_assert(offsetof(LeagueBlock, coach_style_tail) == 12872);
static_assert(offsetof(LeagueBlock, state12874) == 12874);

// File sizes. The statistics files belong to the match; only their sizes as a
// new league creates them (zero-filled) are fixed here.
inline constexpr size_t kLeagueHeaderFileSize = sizeof(LeagueHeader);  // .LGE as created
inline constexpr size_t kLeagueBlockFileSize = sizeof(LeagueBlock);    // .LGE as saved
inline constexpr size_t kTeamFileSize = kClubCount * sizeof(TeamRecord);
inline constexpr size_t kPoolFileSize = kPoolPlayers * sizeof(PlayerRecord);
inline constexpr size_t kGMFileSize = kClubCount * sizeof(GMRecord);
inline constexpr size_t kDraftOrderFileSize = sizeof(DraftOrder);
inline constexpr size_t kStartLeagueFileSize = 50;  // game/data/fbstart.lge
// The league's .PBK: the user's playbook block, whose layout the playbook owns.
inline constexpr size_t kUserPlaybookFileSize = 40192;
inline constexpr size_t kTeamGameStatsSize = 63;
inline constexpr size_t kPlayerSeasonStatsSize = 104;
inline constexpr size_t kRecordBookEntrySize = 40;
inline constexpr size_t kPlayCallTallySize = 3652;  // one club's counters
inline constexpr size_t kStatsWeeks = 26;
inline constexpr size_t kTeamStatsFileSize = kStatsWeeks * kClubCount * kTeamGameStatsSize;
inline constexpr size_t kPlayerStatsFileSize = kClubCount * kRosterSlots * kPlayerSeasonStatsSize;
inline constexpr size_t kRecordBookFileSize = 8 * kRecordBookEntrySize;
inline constexpr size_t kPlayCallTallyFileSize = kClubCount * kPlayCallTallySize;
static_assert(kTeamFileSize == 286020 && kPoolFileSize == 29500 && kGMFileSize == 1620);
static_assert(kTeamStatsFileSize == 49140 && kPlayerStatsFileSize == 249600);
static_assert(kRecordBookFileSize == 320 && kPlayCallTallyFileSize == 109560);

// Whole league files as arrays of their records.
using TeamFile = std::array<TeamRecord, kClubCount>;
using PlayerPoolFile = std::array<PlayerRecord, kPoolPlayers>;
using GMFile = std::array<GMRecord, kClubCount>;
static_assert(sizeof(TeamFile) == kTeamFileSize && sizeof(PlayerPoolFile) == kPoolFileSize &&
              sizeof(GMFile) == kGMFileSize);

}  // namespace hm
