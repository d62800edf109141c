/*
 * Reads, checks and writes the byte layouts of the .SCH schedule file and of the schedule
 * template. ParseScheduleFile reads the header, finds the body's 0xFF within the body capacity,
 * checks the line-ups and walks the game list into a per-week index, then checks the playoff weeks
 * and the seed list; body and index are filled only once every check passes. EncodeScheduleFile
 * writes a ScheduleLayout in the order the parser reads it. The template parser splits off the
 * week rows at the first 0xFE and passes the rest to ParseScheduleFile, so a template is accepted
 * only when its new-league image is too.
 */
#include "league/schedule_file.h"

#include <algorithm>
#include <cstring>

namespace hm {

namespace {

// Writes the message only when the caller asked for one; it always returns false, so checks can
// return it directly.
bool Fail(std::string* error, std::string_view name, const std::string& what) {
  if (error) *error = std::string(name) + ": " + what;
  return false;
}

std::string Num(size_t n) { return std::to_string(n); }

// A club field of a game: a club, or no club.
bool IsGameClub(uint8_t b) { return b < kClubCount || b == kScheduleNoClub; }

// Exactly the clubs 0 to K-1, each once.
bool IsEveryClubOnce(std::span<const uint8_t> clubs) {
  std::array<bool, kClubCount> seen{};
  for (uint8_t c : clubs) {
    // The range test comes first, so an out-of-range byte is refused before it indexes `seen`.
    if (c >= kClubCount || seen[c]) return false;
    seen[c] = true;
  }
  return true;
}

bool CheckGame(const ScheduleGame& g, size_t offset, std::string_view name, std::string* error) {
  const std::string where = "the game at body offset " + Num(offset);
  // Only the states 0 (open) and 1 (played) are accepted.
  if (g.state > static_cast<uint8_t>(GameState::kPlayed)) {
    return Fail(error, name, where + " has state " + Num(g.state));
  }
  if (!IsGameClub(g.visitor) || !IsGameClub(g.home)) {
    // The message names the visitor when the visitor is the bad field, otherwise the home club.
    return Fail(error, name, where + " names club " + Num(IsGameClub(g.visitor) ? g.home : g.visitor));
  }
  // Only a game with two real clubs is checked against itself, so an unpaired playoff game with no
  // club on both sides passes.
  if (g.Playable() && g.visitor == g.home) {
    return Fail(error, name, where + " pits club " + Num(g.visitor) + " against itself");
  }
  if (g.visitor_score > kMaxScore || g.home_score > kMaxScore) {
    return Fail(error, name, where + " holds a score above " + Num(kMaxScore));
  }
  return true;
}

}  // namespace

bool ParseScheduleFile(std::span<const uint8_t> file, std::string_view name, ScheduleHeader& header,
                       std::vector<uint8_t>& body, ScheduleIndex& index, std::string* error) {
  if (!ReadRecord(file, 0, header)) {
    return Fail(error, name, "is " + Num(file.size()) + " bytes, too short for its header");
  }
  if (header.club_count != kClubCount || header.group_count != kDivisionCount ||
      header.group_size != kClubsPerDivision) {
    return Fail(error, name,
                "holds " + Num(header.club_count) + " clubs in " + Num(header.group_count) +
                    " groups of " + Num(header.group_size) + ", expected " + Num(kClubCount) +
                    " in " + Num(kDivisionCount) + " of " + Num(kClubsPerDivision));
  }
  if (header.regular_weeks == 0) return Fail(error, name, "has no regular-season week");

  // The body runs through the first 0xFF and must fit its buffer.
  std::span<const uint8_t> rest = file.subspan(sizeof(ScheduleHeader));
  // The search is capped at the capacity. For example, 5,000 body bytes with no 0xFF in the first
  // 3,000 give "no end marker"; 200 bytes with none give "ends after".
  std::span<const uint8_t> window = rest.first(std::min(rest.size(), kScheduleBodyCapacity));
  auto end = std::find(window.begin(), window.end(), kScheduleEnd);
  if (end == window.end()) {
    if (rest.size() > kScheduleBodyCapacity) {
      return Fail(error, name, "has no end marker within " + Num(kScheduleBodyCapacity) + " bytes");
    }
    return Fail(error, name, "ends after " + Num(file.size()) + " bytes, before its end marker");
  }
  // The size counts the 0xFF itself, so the body's last byte is always the end marker.
  const size_t size = static_cast<size_t>(end - window.begin()) + 1;
  std::span<const uint8_t> b = window.first(size);
  const std::string truncated = "ends at body offset " + Num(size - 1) + ", inside its ";

  // The line-ups and both standings tables fill the 390 bytes before the game list, so they must
  // all be present before anything is read.
  if (b.size() < kGameListOffset) return Fail(error, name, truncated + "standings tables");
  std::span<const uint8_t> lineups = b.subspan(kLineupOffset, kClubCount);
  if (!IsEveryClubOnce(lineups)) {
    return Fail(error, name, "division line-ups do not hold every club once");
  }
  for (int place = 0; place < kClubCount; ++place) {
    // Place / 5 is the division of a line-up place. Place 7, for instance, is division 1, so the
    // club there must have division 1 in the table.
    if (kClubDivisionTable[lineups[place]] != place / kClubsPerDivision) {
      return Fail(error, name, "club " + Num(lineups[place]) + " is in the line-up of division " +
                                   Num(place / kClubsPerDivision) + ", not its own");
    }
  }

  // The game list: games and week ends up to the list end.
  ScheduleIndex idx;
  size_t at = kGameListOffset;
  ScheduleIndex::Week week{at, 0};
  for (;;) {
    // The last byte is the 0xFF, so a list that reaches it without a 0xFD is truncated.
    if (at >= b.size() - 1) return Fail(error, name, truncated + "game list");
    uint8_t first = b[at];
    if (first == kGameListEnd) break;
    if (first == kWeekEnd) {
      idx.weeks.push_back(week);
      ++at;
      week = {at, 0};
      continue;
    }
    ScheduleGame game;
    // A 5-byte game must end before the closing 0xFF.
    if (at + sizeof(ScheduleGame) >= b.size()) return Fail(error, name, truncated + "game list");
    ReadRecord(b, at, game);
    if (!CheckGame(game, at, name, error)) return false;
    at += sizeof(ScheduleGame);
    ++week.games;
  }
  // Games after the last 0xFB and before the 0xFD belong to an unterminated week.
  if (week.games != 0) {
    return Fail(error, name, "game list ends inside a week, at body offset " + Num(at));
  }
  idx.list_end = at;
  // The seed list starts right after the 0xFD.
  idx.seed_list = at + 1;

  const int weeks_needed = header.preseason_weeks + header.regular_weeks + kPlayoffWeeks;
  // More weeks than needed are accepted; fewer are refused.
  if (static_cast<int>(idx.weeks.size()) < weeks_needed) {
    return Fail(error, name, "game list holds " + Num(idx.weeks.size()) + " weeks, expected " +
                                 Num(weeks_needed));
  }
  for (int k = 0; k < kPlayoffWeeks; ++k) {
    const int w = header.preseason_weeks + header.regular_weeks + k;
    // A playoff week may hold more games than its round needs, but not fewer.
    if (idx.weeks[w].games < kPlayoffGames[k]) {
      return Fail(error, name, "playoff week " + Num(w) + " holds " + Num(idx.weeks[w].games) +
                                   " games, expected " + Num(kPlayoffGames[k]));
    }
  }

  // The K seeds and their 0xFE must both lie before the closing 0xFF.
  if (idx.seed_list + kClubCount >= b.size() - 1) return Fail(error, name, truncated + "seed list");
  std::span<const uint8_t> seeds = b.subspan(idx.seed_list, kClubCount);
  // An all-zero list means the regular season has not been seeded yet, so it is not held to the
  // every-club-once rule.
  bool unset = std::all_of(seeds.begin(), seeds.end(), [](uint8_t c) { return c == 0; });
  if (!unset && !IsEveryClubOnce(seeds)) {
    return Fail(error, name, "seed list is neither empty nor every club once");
  }
  if (b[idx.seed_list + kClubCount] != kSeedListEnd) {
    return Fail(error, name, "seed list is not followed by its end marker");
  }

  // The header was already written by ReadRecord, but body and index change only here, after every
  // check.
  body.assign(b.begin(), b.end());
  index = std::move(idx);
  return true;
}

ScheduleHeader LeagueScheduleHeader(int preseason_weeks, int regular_weeks) {
  ScheduleHeader h;
  h.club_count = kClubCount;
  h.group_count = kDivisionCount;
  h.group_size = kClubsPerDivision;
  h.preseason_weeks = static_cast<uint8_t>(preseason_weeks);
  // The week counts are narrowed to bytes.
  h.regular_weeks = static_cast<uint8_t>(regular_weeks);
  return h;
}

std::array<uint8_t, kClubCount> DivisionLineupsByClub() {
  std::array<uint8_t, kClubCount> lineups{};
  std::array<int, kDivisionCount> filled{};
  for (int club = 0; club < kClubCount; ++club) {
    int d = kClubDivisionTable[club];
    // Clubs come in ascending order, and each goes to the next free place of its division, so
    // every division lists its clubs by index.
    lineups[d * kClubsPerDivision + filled[d]++] = static_cast<uint8_t>(club);
  }
  return lineups;
}

std::vector<std::vector<ScheduleGame>> PlayoffPlaceholderWeeks() {
  ScheduleGame placeholder;
  placeholder.visitor = kScheduleNoClub;
  placeholder.home = kScheduleNoClub;
  std::vector<std::vector<ScheduleGame>> weeks;
  // There is one week for each entry of kPlayoffGames: 4, 4, 2 and 1 games.
  for (int games : kPlayoffGames) weeks.emplace_back(games, placeholder);
  return weeks;
}

std::vector<uint8_t> EncodeScheduleFile(const ScheduleLayout& layout) {
  // The buffer starts zeroed at the header plus the 390 fixed bytes, which the memcpy calls then
  // fill.
  std::vector<uint8_t> out(sizeof(ScheduleHeader) + kGameListOffset);
  WriteRecord(std::span<uint8_t>(out), 0, layout.header);
  uint8_t* body = out.data() + sizeof(ScheduleHeader);
  std::memcpy(body + kLineupOffset, layout.lineups.data(), kClubCount);
  std::memcpy(body + kRegularTableOffset, layout.regular.data(), sizeof(layout.regular));
  std::memcpy(body + kPreseasonTableOffset, layout.preseason.data(), sizeof(layout.preseason));
  for (const std::vector<ScheduleGame>& week : layout.weeks) {
    for (const ScheduleGame& g : week) {
      // The buffer grows by one game and the record is written into that new tail.
      out.resize(out.size() + sizeof g);
      WriteRecord(std::span<uint8_t>(out), out.size() - sizeof g, g);
    }
    out.push_back(kWeekEnd);
  }
  out.push_back(kGameListEnd);
  // The seeds are followed directly by 0xFE and 0xFF, so the encoded file has no uninterpreted
  // bytes.
  out.insert(out.end(), layout.seeds.begin(), layout.seeds.end());
  out.push_back(kSeedListEnd);
  out.push_back(kScheduleEnd);
  return out;
}

bool ParseScheduleTemplate(std::span<const uint8_t> bytes, ScheduleTemplate& out, std::string* error) {
  constexpr std::string_view name = kScheduleTemplateFile;
  // The first 0xFE ends the rows; a row byte of 0xFE would fail the every-slot-once check anyway.
  auto separator = std::find(bytes.begin(), bytes.end(), kSeedListEnd);
  if (separator == bytes.end()) return Fail(error, name, "has no separator after its week rows");
  const size_t row_bytes = static_cast<size_t>(separator - bytes.begin());
  // For example, 270 bytes make 9 rows, while 275 are refused.
  if (row_bytes % kClubCount != 0) {
    return Fail(error, name, "week rows take " + Num(row_bytes) + " bytes, not whole rows of " +
                                 Num(kClubCount));
  }
  ScheduleTemplate t;
  t.rows.resize(row_bytes / kClubCount);
  for (size_t r = 0; r < t.rows.size(); ++r) {
    std::memcpy(t.rows[r].data(), bytes.data() + r * kClubCount, kClubCount);
    if (!IsEveryClubOnce(t.rows[r])) {
      return Fail(error, name, "week row " + Num(r) + " does not hold every slot once");
    }
  }

  std::span<const uint8_t> image = bytes.subspan(row_bytes + 1);
  ScheduleHeader header;
  std::vector<uint8_t> body;
  ScheduleIndex index;
  if (!ParseScheduleFile(image, std::string(name) + " (new league schedule)", header, body, index,
                         error)) {
    return false;
  }
  // Every season after the first has one regular week fewer.
  const size_t rows_needed = std::max(1, header.regular_weeks - 1);
  if (t.rows.size() < rows_needed) {
    return Fail(error, name, "holds " + Num(t.rows.size()) + " week rows, expected at least " +
                                 Num(rows_needed));
  }
  // Only the header and the body through its 0xFF are kept; any bytes after the image's end marker
  // are dropped.
  t.image.assign(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(sizeof header + body.size()));
  out = std::move(t);
  return true;
}

std::vector<uint8_t> EncodeScheduleTemplate(const ScheduleTemplate& in) {
  std::vector<uint8_t> out;
  // The template is written in the order ParseScheduleTemplate reads it: rows, then 0xFE, then the
  // image.
  for (const WeekRow& row : in.rows) out.insert(out.end(), row.begin(), row.end());
  out.push_back(kSeedListEnd);
  out.insert(out.end(), in.image.begin(), in.image.end());
  return out;
}

}  // namespace hm
