/*
 * Checks the bytes of a league file against its record layout, choosing the checker by the file's
 * three-letter extension. Each checker reads records out of the span and tests numbers against
 * their ranges, name fields for printable text ended by a zero, and counts and indices against
 * their limits. A checker returns "" when nothing is wrong and otherwise a description of the
 * first problem it meets. CheckLeagueSetFile puts the caller's location in front of that text and
 * returns false. Extensions missing from its list are looked up in a registry that
 * SetLeagueFileContentsCheck fills under a mutex.
 */
#include "league/league_set_check.h"

#include <array>
#include <bitset>
#include <map>
#include <mutex>
#include <vector>

#include "league/budget_records.h"
#include "league/email_inbox.h"
#include "league/league_records.h"
#include "league/schedule_file.h"
#include "league/season_event_grid.h"
#include "league/staff_records.h"

namespace hm {

namespace {

std::string Num(long long n) { return std::to_string(n); }

// A value and the range it must lie in, by name.
struct FieldRange {
  // Value and bounds are long long so that every 32-bit field, signed or unsigned, compares
  // without wrapping.
  const char* field;
  long long value;
  long long low;
  long long high;
};

// "" when every value lies in its range, otherwise the first that does not.
std::string OutOfRange(std::initializer_list<FieldRange> ranges) {
  // Ranges are tested in list order, so the first failure wins: {"hour", 24, 0, 23} gives "hour is
  // 24, not 0 to 23".
  for (const FieldRange& r : ranges) {
    if (r.value < r.low || r.value > r.high) {
      return std::string(r.field) + " is " + Num(r.value) + ", not " + Num(r.low) + " to " + Num(r.high);
    }
  }
  return {};
}

// A name field: ended by a zero inside its width, printable before it.
template <size_t N>
std::string CheckText(const Bytes<N>& text, const char* field) {
  // Bytes after the first zero are never looked at, and a zero in byte 0 passes as an empty name.
  // A 30-byte field with no zero fails as "has no end within its 30 bytes".
  for (size_t i = 0; i < N; ++i) {
    const uint8_t c = text[i];
    if (c == 0) return {};
    if (c < 32 || c > 126) return std::string(field) + " holds byte " + Num(c) + " at " + Num(long(i));
  }
  return std::string(field) + " has no end within its " + Num(long(N)) + " bytes";
}

// Each group of trophy bits is a run of ones from its lowest bit, at most
// six; no other bit is set.
bool TrophiesSound(uint32_t bits) {
  // The mask allows only bits 0-5, 8-13 and 16-21. For each six-bit group, run & (run + 1) is zero
  // only for runs such as 0, 1, 3 or 7: run 7 gives 7 & 8 = 0 and passes, while run 5 gives 5 & 6
  // = 4 and fails.
  if ((bits & ~0x003F3F3Fu) != 0) return false;
  for (int shift : {0, 8, 16}) {
    const uint32_t run = (bits >> shift) & 0x3Fu;
    if ((run & (run + 1)) != 0) return false;
  }
  return true;
}

std::string CheckHeader(std::span<const uint8_t> bytes) {
  LeagueHeader h;
  // Only the header's fields are checked, whatever bytes follow them.
  if (!ReadRecord(bytes, 0, h)) return "too short for a league header";
  // This stamp is the upper bound for events_done_date below, and 0 stays allowed as "none yet".
  const uint32_t today = LeagueDateStamp(h.season, h.month, h.day);
  std::string problem = OutOfRange({
      {"league kind", h.league_kind, 1, 2},
      {"start kind", h.start_kind, 1, 2},
      {"user's club", h.user_club, 0, kClubCount - 1},
      {"draft option", h.computer_drafts, 0, 1},
      {"simulation option", h.simulate_games, 0, 1},
      {"roster option", h.computer_roster, 0, 1},
      {"season", h.season, 0, kLastSeason},
      {"week", h.week, 0, long(kStatsWeeks) - 1},
      {"month", h.month, 0, kSeasonMonths - 1},
      {"day", h.day, 0, 30},
      {"weekday", h.weekday, 0, 6},
      {"hour", h.hour, 0, 23},
      {"minute", h.minute, 0, 59},
      {"second", h.second, 0, 59},
      {"clock speed", h.clock_speed, 0, 7},
      {"last event", h.last_event_code.Get(), 0, kLastRegularSeasonCode},
      // The day whose events have run is never after the clock's day.
      {"events' date", h.events_done_date.Get(), 0, today},
  });
  if (problem.empty()) problem = CheckText(h.gm_name, "general manager's name");
  if (problem.empty()) problem = CheckText(h.owner_name, "owner's name");
  if (problem.empty() && !TrophiesSound(h.trophies.Get())) problem = "trophy bits are " + Num(h.trophies.Get());
  // The prefix turns a failure into text such as "the header's hour is 24, not 0 to 23".
  return problem.empty() ? problem : "the header's " + problem;
}

// The initial code of a coach or staff member names a letter.
bool InitialSound(uint8_t code) { return ((code & 0x80) ? (code & 31) : code) < 26; }

// in_post is true for the coaches held in the team file and false for pool candidates. A candidate
// has every field checked whatever its employed value.
std::string CheckCoach(const CoachRecord& c, int side, bool in_post) {
  if (in_post && c.employed.Get() != 0 && c.employed.Get() != 1) {
    return "employed is " + Num(c.employed.Get()) + ", not 0 or 1";
  }
  // A vacant post keeps bytes nobody shows.
  if (in_post && c.employed.Get() == 0) return {};
  // The philosophy bound is 6 for offence and 5 for defence. Style is bound to the 22 run/pass
  // rows only for offence, and a defensive style may be any byte.
  const int philosophies = side == 0 ? int(kOffensePhilosophyNames.size()) : int(kDefensePhilosophyNames.size());
  std::string problem = OutOfRange({
      {"side", c.side, side, side},
      {"initial", InitialSound(c.initial) ? 0 : 1, 0, 0},
      {"contract years counted", c.contract_counted, 0, c.contract_years},
      {"salary", c.salary.Get(), 0, INT32_MAX},
      {"rating", c.rating.Get(), 1, 100},
      {"voice", c.voice.Get(), 0, 5},
      {"first coaching value", c.value[0].Get(), kLowestStaffRating, kHighestStaffRating},
      {"second coaching value", c.value[1].Get(), 0, kHighestStaffRating},
      {"third coaching value", c.value[2].Get(), 0, kHighestStaffRating},
      {"philosophy", c.philosophy, 0, philosophies - 1},
      {"style", c.style, 0, side == 0 ? long(kRunPassByStyle.size()) - 1 : 255},
      {"pay grade", c.pay_grade, kLowestPayGrade, kHighestGrade},
      {"first pay rating", c.rating1, kLowestStaffRating, kHighestStaffRating},
      {"second pay rating", c.rating2, kLowestStaffRating, kHighestStaffRating},
  });
  return problem;
}

// What a player record holds beyond its position and jersey number, which
// the callers check as their files use them.
std::string CheckPlayerFields(const PlayerRecord& p) {
  // Ratings are unsigned bytes, so only their top is tested, and the reported index is the record
  // order: rating 3 is SPD. Adjustments, reductions and composites are not checked.
  std::string problem = CheckText(p.name, "the name");
  if (!problem.empty()) return problem;
  for (int r = 0; r < kRatingCount; ++r) {
    if (p.ratings[r] > 100) return "rating " + Num(r) + " is " + Num(p.ratings[r]) + ", above 100";
  }
  return OutOfRange({
      {"health", p.health, 0, 100},
      {"first personal value", p.personal[0], 0, 100},
      {"second personal value", p.personal[1], 0, 100},
      {"third personal value", p.personal[2], 0, 100},
  });
}

// Where(2, 17) gives "club 2, slot 17: ".
std::string Where(int club, int slot) { return "club " + Num(club) + ", slot " + Num(slot) + ": "; }

std::string CheckPosition(const PlayerRecord& p) {
  // The group must be below 15, so pos may be at most 149. An empty slot's 255 would fail, so
  // callers skip empty slots first.
  return p.Group() < kPositionGroups ? std::string()
                                     : "position code " + Num(p.pos) + " names no position group";
}

std::string CheckPool(std::span<const uint8_t> bytes, bool draft_pool) {
  for (int i = 0; i < kPoolPlayers; ++i) {
    PlayerRecord p;
    // The read result is not tested, because CheckLeagueSetFile only calls this function with a
    // span of exactly 250 records.
    ReadRecord(bytes, size_t(i) * sizeof(PlayerRecord), p);
    const std::string at = "pool entry " + Num(i) + ": ";
    // A free slot of the free-agent pool keeps the position of its group.
    if (!draft_pool && p.num == kFreePoolSlot) {
      // In a free slot of the free-agent pool only the position is tested, and only when the slot
      // is not also marked empty.
      if (!p.IsEmpty() && p.Group() >= kPositionGroups) return at + CheckPosition(p);
      continue;
    }
    if (p.IsEmpty()) continue;
    std::string problem = CheckPosition(p);
    if (problem.empty()) problem = CheckPlayerFields(p);
    // While a draft runs its pool marks the prospects not yet taken with 255
    // in the pick and round; the pool rating is 0-100 otherwise. A released player brings his roster status word into the free-agent
    // pool, so only the draft pool's word is a rating.
    const bool undrafted = draft_pool && p.draft_pick.Get() == 255;
    if (problem.empty()) {
      problem = OutOfRange({
          {"jersey number", p.num, 0, 99},
          {"draft pick", draft_pool ? p.draft_pick.Get() : 0, 0, 255},
          {"pool rating", draft_pool ? p.status.Get() : 0, 0, undrafted ? 255 : 100},
      });
    }
    if (!problem.empty()) return at + problem;
  }
  return {};
}

template <typename T, size_t N>
bool ReadArray(std::span<const uint8_t> bytes, std::array<T, N>& out) {
  // Anything but exactly N records fails, so every element of out is read.
  if (bytes.size() != sizeof(T) * N) return false;
  for (size_t i = 0; i < N; ++i) ReadRecord(bytes, i * sizeof(T), out[i]);
  return true;
}

std::string CheckGeneralManagers(std::span<const uint8_t> bytes) {
  std::array<GMRecord, kClubCount> gms;
  if (!ReadArray(bytes, gms)) return "holds no 30 general managers";
  for (int c = 0; c < kClubCount; ++c) {
    const GMRecord& g = gms[size_t(c)];
    // Both ranks may be 0 through 30, one more than the highest club index.
    std::string problem = OutOfRange({{"start rank", g.start_rank, 0, kClubCount}, {"rank", g.rank, 0, kClubCount}});
    if (problem.empty()) problem = CheckText(g.name, "the name");
    if (!problem.empty()) return "club " + Num(c) + ": " + problem;
  }
  return {};
}

std::string CheckDraftOrder(std::span<const uint8_t> bytes) {
  // The file's length is not compared with 210 bytes, so an empty span passes. The byte at 45
  // reports as round 1, pick 15.
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] >= kClubCount) {
      return "round " + Num(long(i) / kClubCount) + ", pick " + Num(long(i) % kClubCount) + " names club " +
             Num(bytes[i]);
    }
  }
  return {};
}

std::string CheckBudget(std::span<const uint8_t> bytes) {
  BudgetRecord b;
  // The salary ranges only reject negative values, because INT32_MAX is the largest signed 32-bit
  // value. The season tickets sold may not exceed the seats.
  if (!ReadRecord(bytes, 0, b)) return "too short for a budget";
  // Cash may run into debt and is left as it is.
  return OutOfRange({
      {"defensive coach's salary", b.defense_coach_salary.Get(), 0, INT32_MAX},
      {"offensive coach's salary", b.offense_coach_salary.Get(), 0, INT32_MAX},
      {"orthopedist's salary", b.orthopedist_salary.Get(), 0, INT32_MAX},
      {"personnel director's salary", b.personnel_director_salary.Get(), 0, INT32_MAX},
      {"travel coordinator's salary", b.travel_coordinator_salary.Get(), 0, INT32_MAX},
      {"equipment manager's salary", b.equipment_manager_salary.Get(), 0, INT32_MAX},
      {"trainers", b.trainers, 0, kMaxTrainers},
      {"pro scouts", b.pro_scouts, 0, kMaxScoutsPerGroup},
      {"college scouts", b.college_scouts, 0, kMaxScoutsPerGroup},
      {"travel class", b.travel_class, 0, 3},
      {"accommodation class", b.accommodation_class, 0, 3},
      {"luxury boxes", b.luxury_boxes, 0, kMaxLuxuryBoxes},
      {"month's expenses", b.month_expense.Get(), 0, INT32_MAX},
      {"seats", b.seats.Get(), 0, kMostStadiumSeats},
      {"season tickets sold", b.season_tickets_sold.Get(), 0, b.seats.Get()},
      {"season ticket price", b.season_ticket_price.Get(), 0, kHighestTicketPrice},
      {"gate price", b.gate_price.Get(), 0, kHighestTicketPrice},
      {"payroll", b.payroll.Get(), 0, INT32_MAX},
  });
}

// Eight entries of a club (255 none), a name, a jersey number and the
// values.
std::string CheckRecordBook(std::span<const uint8_t> bytes) {
  // Each 40-byte entry holds the club in byte 0, the name in bytes 1-30 and the jersey number in
  // byte 31, where 255 means none. Only whole entries are visited.
  for (size_t at = 0; at + kRecordBookEntrySize <= bytes.size(); at += kRecordBookEntrySize) {
    const std::string where = "record " + Num(long(at / kRecordBookEntrySize)) + ": ";
    if (bytes[at] >= kClubCount && bytes[at] != kNoClub) return where + "club " + Num(bytes[at]);
    Bytes<30> name;
    ReadRecord(bytes, at + 1, name);
    std::string problem = CheckText(name, "the name");
    if (problem.empty() && bytes[at + 31] > 99 && bytes[at + 31] != 255) {
      problem = "jersey number " + Num(bytes[at + 31]);
    }
    if (!problem.empty()) return where + problem;
  }
  return {};
}

std::string CheckCoachPool(std::span<const uint8_t> bytes, int side) {
  CoachPool pool;
  if (!ReadRecord(bytes, 0, pool)) return "too short for a coach pool";
  // The count is bounded before the loop uses it, so pool.coaches is never indexed past kPoolRoom.
  if (pool.count.Get() > kPoolRoom) return "count " + Num(pool.count.Get()) + " is above " + Num(kPoolRoom);
  for (int i = 0; i < pool.count.Get(); ++i) {
    // in_post false means a candidate is checked even when its employed word is 0.
    std::string problem = CheckCoach(pool.coaches[i], side, false);
    if (!problem.empty()) return "candidate " + Num(i) + ": " + problem;
  }
  return {};
}

std::string CheckStaff(const StaffRecord& s) {
  return OutOfRange({
      {"initial", InitialSound(s.initial) ? 0 : 1, 0, 0},
      {"grade", s.grade.Get(), kLowestStaffGrade, kHighestGrade},
      {"first rating", s.rating1.Get(), kLowestStaffRating, kHighestStaffRating},
      {"second rating", s.rating2.Get(), kLowestStaffRating, kHighestStaffRating},
      {"voice", s.voice, 0, 5},
      {"salary", s.salary.Get(), 0, INT32_MAX},
      {"employed", s.employed, 0, 1},
  });
}

std::string CheckStaffPool(std::span<const uint8_t> bytes) {
  StaffPool pool;
  if (!ReadRecord(bytes, 0, pool)) return "too short for a staff pool";
  // Only the first count records are checked, after the count has been held to kPoolRoom.
  if (pool.count.Get() > kPoolRoom) return "count " + Num(pool.count.Get()) + " is above " + Num(kPoolRoom);
  for (int i = 0; i < pool.count.Get(); ++i) {
    std::string problem = CheckStaff(pool.staff[i]);
    if (!problem.empty()) return "candidate " + Num(i) + ": " + problem;
  }
  return {};
}

std::string CheckAdministrators(std::span<const uint8_t> bytes) {
  AdministratorFile file;
  if (!ReadRecord(bytes, 0, file)) return "too short for the administrators";
  for (int i = 0; i < kAdminPosts; ++i) {
    const StaffRecord& s = file.posts[i];
    // A vacant post keeps its last holder's bytes.
    std::string problem = s.employed == 0 ? std::string() : CheckStaff(s);
    // This runs after the vacancy skip, so an employed byte above 1 is reported even for a post
    // that would otherwise be left alone.
    if (s.employed > 1) problem = "employed is " + Num(s.employed);
    if (!problem.empty()) return "post " + Num(i) + ": " + problem;
  }
  return {};
}

std::string CheckTrainers(std::span<const uint8_t> bytes) {
  TrainerRoster roster;
  if (!ReadRecord(bytes, 0, roster)) return "too short for the trainers";
  // Only the count is checked, not the trainers it counts.
  if (roster.count.Get() > kMaxTrainers) return "count " + Num(roster.count.Get()) + " is above " + Num(kMaxTrainers);
  return {};
}

std::string CheckScouts(std::span<const uint8_t> bytes) {
  ScoutFile file;
  if (!ReadRecord(bytes, 0, file)) return "too short for the scouts";
  // Only the two groups' counts are checked.
  for (int g = 0; g < 2; ++g) {
    if (file.groups[g].count.Get() > kMaxScoutsPerGroup) {
      return "scout group " + Num(g) + " count " + Num(file.groups[g].count.Get()) + " is above " +
             Num(kMaxScoutsPerGroup);
    }
  }
  return {};
}

std::string CheckLedger(std::span<const uint8_t> bytes) {
  int32_t opening = 0;
  int32_t shared = 0;
  LedgerEntryList entries;
  std::string why;
  // A decoding failure is passed on in the decoder's own words.
  if (!DecodeMoneyLedger(bytes, opening, shared, entries, &why)) return why;
  for (int i = 0; i < entries.count(); ++i) {
    const LedgerEntry& e = entries[i];
    // Entry codes run from 1 through kSigningBonus, so 0 is refused.
    std::string problem = OutOfRange({{"code", e.code, 1, int(LedgerCode::kSigningBonus)},
                                      {"day", e.day, 0, 30},
                                      {"month", e.month, 0, kSeasonMonths - 1}});
    if (!problem.empty()) return "entry " + Num(i) + ": " + problem;
  }
  return {};
}

// Room is the capacity of the amount list. The decoded amounts are thrown away, and only whether
// the bytes decode matters.
template <int Room>
std::string CheckAmounts(std::span<const uint8_t> bytes) {
  std::array<int32_t, Room> room{};
  int count = 0;
  std::string why;
  return DecodeAmountList(bytes, room, count, &why) ? std::string() : why;
}

std::string CheckInbox(std::span<const uint8_t> bytes) {
  // The inbox is parsed only to see whether it parses, then dropped.
  EmailInbox inbox;
  std::string why;
  return inbox.Parse(bytes, &why) ? std::string() : why;
}

std::mutex g_contents_mutex;
// The map is a function-local static, so it exists before the first registration whatever the
// start-up order. std::less<> lets find take a string_view directly.
std::map<std::string, LeagueFileContentsCheck, std::less<>>& ContentsChecks() {
  static std::map<std::string, LeagueFileContentsCheck, std::less<>> checks;
  return checks;
}

}  // namespace

// Records run week by week, each week holding 30 clubs, so record 95 is week 3, club 5.
std::string CheckTeamStatsFile(std::span<const uint8_t> bytes) {
  if (bytes.size() != kTeamStatsFileSize) {
    return "is " + Num(long(bytes.size())) + " bytes, expected " + Num(long(kTeamStatsFileSize));
  }
  // The won, lost and tied marks of every club's game of every week.
  constexpr size_t kWonAt = 6, kLostAt = 8, kTiedAt = 18;
  for (size_t at = 0; at + kTeamGameStatsSize <= bytes.size(); at += kTeamGameStatsSize) {
    for (size_t field : {kWonAt, kLostAt, kTiedAt}) {
      // Each mark is a little-endian 16-bit word and must be 0 or 1.
      const int mark = bytes[at + field] | (bytes[at + field + 1] << 8);
      if (mark > 1) {
        const size_t record = at / kTeamGameStatsSize;
        return "week " + Num(long(record / kClubCount)) + ", club " + Num(long(record % kClubCount)) +
               ": a game's result mark is " + Num(mark) + ", not 0 or 1";
      }
    }
  }
  return {};
}

// Records run club by club, 80 slots each, so record 170 is club 2, slot 10.
std::string CheckPlayerStatsFile(std::span<const uint8_t> bytes) {
  if (bytes.size() != kPlayerStatsFileSize) {
    return "is " + Num(long(bytes.size())) + " bytes, expected " + Num(long(kPlayerStatsFileSize));
  }
  // Byte 0 the jersey number of the slot's player (255 none), bytes 74-103
  // his name.
  constexpr size_t kNameAt = 74;
  for (size_t at = 0; at + kPlayerSeasonStatsSize <= bytes.size(); at += kPlayerSeasonStatsSize) {
    // The place is only spelled out for a record that is wrong: every load
    // and save runs this over all 2,400 records.
    const size_t record = at / kPlayerSeasonStatsSize;
    const auto where = [&] { return Where(int(record / kRosterSlots), int(record % kRosterSlots)); };
    if (bytes[at] > 99 && bytes[at] != 255) return where() + "jersey number " + Num(bytes[at]);
    Bytes<30> name;
    ReadRecord(bytes, at + kNameAt, name);
    std::string problem = CheckText(name, "the name");
    if (!problem.empty()) return where() + problem;
  }
  return {};
}

std::string CheckTeamFile(std::span<const uint8_t> bytes, int user_club) {
  if (bytes.size() != kTeamFileSize) {
    return "is " + Num(long(bytes.size())) + " bytes, expected " + Num(long(kTeamFileSize));
  }
  for (int club = 0; club < kClubCount; ++club) {
    TeamRecord team;
    ReadRecord(bytes, size_t(club) * sizeof(TeamRecord), team);
    const std::string at = "club " + Num(club) + ": ";
    for (int side = 0; side < 2; ++side) {
      // in_post true lets a vacant coach post skip its other checks.
      std::string problem = CheckCoach(side == 0 ? team.offense_coach : team.defense_coach, side, true);
      if (!problem.empty()) return at + (side == 0 ? "offensive" : "defensive") + " coach: " + problem;
    }
    std::bitset<100> worn;
    int players = 0;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.players[slot];
      if (p.IsEmpty()) continue;
      ++players;
      std::string problem = CheckPosition(p);
      // The jersey is tested against 99 before the bitset lookup, so worn is never indexed past
      // 99.
      if (problem.empty() && p.num > 99) problem = "jersey number " + Num(p.num) + " is above 99";
      if (problem.empty() && worn.test(p.num)) problem = "jersey number " + Num(p.num) + " is worn twice";
      if (problem.empty()) problem = CheckPlayerFields(p);
      if (problem.empty()) {
        // The draft pick is left as it is: the default league's veterans
        // entered the league before any draft of it and carry 65535.
        problem = OutOfRange({{"contract years counted", p.contract_counted, 0, std::max<int>(p.contract_years, 1)}});
      }
      if (!problem.empty()) return Where(club, slot) + problem;
      // A jersey is marked only after its player passes every check, so a second player with that
      // number is reported as wearing it twice.
      worn.set(p.num);
    }
    // The user may thin his own roster below a game's needs (and is fired
    // for it on the next game day); every other club keeps a playable one.
    if (club != user_club && players < kMinimumGamePlayers) {
      return at + "holds " + Num(players) + " players, fewer than the " + Num(kMinimumGamePlayers) +
             " a game needs";
    }
  }
  return {};
}

void SetLeagueFileContentsCheck(std::string_view extension, LeagueFileContentsCheck check) {
  std::lock_guard lock(g_contents_mutex);
  // A later registration for the same extension replaces the earlier one. A null check is stored
  // as given and makes that extension pass.
  ContentsChecks()[std::string(extension)] = check;
}

// Extensions are compared exactly, in upper case and without a dot. The built-in list is tested
// before the registry, so a registered check cannot replace one of these. The error text is
// written only on failure and only through a non-null pointer.
bool CheckLeagueSetFile(std::string_view extension, std::span<const uint8_t> bytes,
                        const std::string& where, std::string* error, const LeagueSetContext& context) {
  std::string problem;
  if (extension == "LGE") {
    problem = CheckHeader(bytes);
  } else if (extension == "SCH") {
    ScheduleHeader header;
    std::vector<uint8_t> body;
    ScheduleIndex index;
    // The schedule's reader names the file itself.
    return ParseScheduleFile(bytes, where, header, body, index, error);
  } else if (extension == "TMS") {
    problem = CheckTeamFile(bytes, context.user_club);
  } else if (extension == "FAP" || extension == "DP0") {
    // This size check is what lets CheckPool skip its own read checks.
    problem = bytes.size() == kPoolFileSize ? CheckPool(bytes, extension == "DP0") : "is not a pool of 250 players";
  } else if (extension == "GMD") {
    problem = CheckGeneralManagers(bytes);
  } else if (extension == "DOR") {
    problem = CheckDraftOrder(bytes);
  } else if (extension == "BUD") {
    problem = CheckBudget(bytes);
  } else if (extension == "STA") {
    problem = CheckTeamStatsFile(bytes);
  } else if (extension == "IND") {
    problem = CheckPlayerStatsFile(bytes);
  } else if (extension == "REC") {
    problem = CheckRecordBook(bytes);
  } else if (extension == "OCO" || extension == "DCO") {
    problem = CheckCoachPool(bytes, extension == "OCO" ? 0 : 1);
  } else if (extension == "EQU" || extension == "TRA" || extension == "PER" || extension == "ORT") {
    problem = CheckStaffPool(bytes);
  } else if (extension == "MYA") {
    problem = CheckAdministrators(bytes);
  } else if (extension == "MYT") {
    problem = CheckTrainers(bytes);
  } else if (extension == "SCO") {
    problem = CheckScouts(bytes);
  } else if (extension == "TMO" || extension == "LMO") {
    problem = CheckLedger(bytes);
  } else if (extension == "TAD" || extension == "LAD") {
    problem = CheckAmounts<kAdvanceSalesRoom>(bytes);
  } else if (extension == "TGA" || extension == "LGA") {
    problem = CheckAmounts<kGateSalesRoom>(bytes);
  } else if (extension == "TBO" || extension == "LBO") {
    problem = CheckAmounts<kSigningBonusRoom>(bytes);
  } else if (extension == "EMA") {
    problem = CheckInbox(bytes);
  } else {
    // An extension with no registered check passes unchecked.
    LeagueFileContentsCheck check = nullptr;
    {
      std::lock_guard lock(g_contents_mutex);
      // The lock is released before the check runs, so a check may itself register checks without
      // deadlocking.
      auto found = ContentsChecks().find(extension);
      if (found != ContentsChecks().end()) check = found->second;
    }
    if (check) problem = check(bytes);
  }
  if (problem.empty()) return true;
  if (error) *error = where + ": " + problem;
  return false;
}

}  // namespace hm
