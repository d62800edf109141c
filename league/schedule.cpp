/*
 * Keeps the season schedule file in memory as its header and body, answers lookups of games,
 * standings, division lineups and seeds, and records results. Load parses the file, copies the
 * header into g_league.schedule and derives the playoff weeks. Game lookups then go through
 * index_, and standings through the table that SelectTable picks. FindTeamGame, FindNextOpenGame
 * and RecordResult each reload the file first, so an unsaved change in memory is dropped;
 * RecordResult writes the whole file back through Save. The clubs of the current match and their
 * names live in g_league.schedule.sides.
 */
#include "league/schedule.h"

#include <algorithm>

#include "framework/atomic_file.h"
#include "framework/fail.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/shipped_data.h"

namespace hm {

namespace {

std::string Num(long n) { return std::to_string(n); }

// Reads at most `limit` bytes from the start of a regular file (never
// through a link, where `links` says so: the league's own files).
bool ReadFileStart(const std::filesystem::path& path, size_t limit, std::vector<uint8_t>& out,
                   std::string* error, FileLinks links = FileLinks::kFollow) {
  return ReadRegularFileStart(path, limit, out, error, links) == FileReadResult::kRead;
}

// Counts stop at 250, so a count of 250 plus one stays 250 and the byte never wraps.
uint8_t Saturated(int n) { return static_cast<uint8_t>(std::min(n, 250)); }

}  // namespace

bool ReadScheduleTemplate(ScheduleTemplate& out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(ResolveGamePath(kScheduleTemplateFile), bytes, error, kShippedTextLimit)) return false;
  return ParseScheduleTemplate(bytes, out, error);
}

// The template image is written whole over the league's schedule file; nothing is loaded into
// memory.
bool Schedule::CreateScheduleFile(std::string* error) {
  const std::string target = g_league.block.Path(LeaguePath::kSch);
  if (target.empty()) return Fail(error, "no schedule file is set");
  ScheduleTemplate parsed;
  if (!ReadScheduleTemplate(parsed, error)) return false;
  return WriteWholeFile(target, parsed.image, error);
}

bool Schedule::Load(std::string* error) {
  path_ = g_league.block.Path(LeaguePath::kSch);
  if (path_.empty()) return Fail(error, "no schedule file is set");
  const std::filesystem::path file = ResolveGamePath(path_);
  // One byte more than a whole file can hold tells an overlong body apart.
  std::vector<uint8_t> bytes;
  // The league's own file is read without following links.
  if (!ReadFileStart(file, sizeof(ScheduleHeader) + kScheduleBodyCapacity + 1, bytes, error,
                     FileLinks::kRefuse)) {
    return false;
  }
  ScheduleHeader header;
  std::vector<uint8_t> body;
  ScheduleIndex index;
  // Parsing fills locals, so a failed parse leaves the previously loaded schedule in place.
  if (!ParseScheduleFile(bytes, file.string(), header, body, index, error)) return false;
  header_ = header;
  body_ = std::move(body);
  index_ = std::move(index);
  // Each load starts on the regular standings table until SelectTable picks another.
  table_ = kRegularTableOffset;

  ScheduleState& state = g_league.schedule;
  state.header = header_;
  // WildCardWeek is called only once the new header, body and index are in place. The other
  // playoff weeks follow it one by one, so a wild-card week of 18 gives 19, 20 and 21.
  state.wild_card_week = WildCardWeek();
  state.divisional_week = state.wild_card_week + 1;
  state.conference_week = state.wild_card_week + 2;
  state.final_week = state.wild_card_week + 3;
  return true;
}

bool Schedule::LoadOrLog(std::string* error) {
  std::string why;
  if (Load(&why)) return true;
  LogError("schedule: " + why);
  return Fail(error, why);
}

bool Schedule::Save(std::string* error) {
  // An empty body means no schedule has been loaded. The header is written back from header_ ahead
  // of the body.
  if (body_.empty()) return Fail(error, "no schedule is loaded");
  std::vector<uint8_t> bytes(sizeof(ScheduleHeader));
  WriteRecord(std::span<uint8_t>(bytes), 0, header_);
  bytes.insert(bytes.end(), body_.begin(), body_.end());
  return WriteWholeFile(path_, bytes, error);
}

bool Schedule::SeekWeek(int week) const { return week >= 0 && week < WeekCount(); }

void Schedule::SelectTable(int week) {
  // Weeks before preseason_weeks read the preseason table. With 4 preseason weeks, week 3 uses it
  // and week 4 uses the regular one.
  table_ = week < header_.preseason_weeks ? kPreseasonTableOffset : kRegularTableOffset;
}

ScheduleGame Schedule::GameAt(size_t offset) const {
  ScheduleGame g;
  ReadRecord(std::span<const uint8_t>(body_), offset, g);
  return g;
}

void Schedule::PutGame(size_t offset, const ScheduleGame& game) {
  WriteRecord(std::span<uint8_t>(body_), offset, game);
}

size_t Schedule::GameOffset(int week, int index) const {
  // There is no range check here. Callers check the week and index first, as Game and FindClubGame
  // do through GameCount.
  return index_.weeks[week].first_game + static_cast<size_t>(index) * sizeof(ScheduleGame);
}

int Schedule::GameCount(int week) const {
  return week >= 0 && week < WeekCount() ? index_.weeks[week].games : 0;
}

ScheduleGame Schedule::Game(int week, int index) const {
  // An index outside the week's games gives a default game, and so does a week outside the
  // schedule, where GameCount is 0.
  if (index < 0 || index >= GameCount(week)) return {};
  return GameAt(GameOffset(week, index));
}

TeamStanding Schedule::StandingIn(size_t table, int club) const {
  TeamStanding s;
  if (club >= 0 && club < kClubCount && !body_.empty()) {
    ReadRecord(std::span<const uint8_t>(body_), table + club * sizeof(TeamStanding), s);
  }
  return s;
}

void Schedule::PutStanding(size_t table, int club, const TeamStanding& s) {
  WriteRecord(std::span<uint8_t>(body_), table + club * sizeof(TeamStanding), s);
}

TeamStanding Schedule::Standing(int club) const { return StandingIn(table_, club); }
TeamStanding Schedule::RegularStanding(int club) const { return StandingIn(kRegularTableOffset, club); }
TeamStanding Schedule::PreseasonStanding(int club) const {
  return StandingIn(kPreseasonTableOffset, club);
}

uint8_t Schedule::LineupClub(int group, int place) const {
  int at = group * kClubsPerDivision + place;
  if (group < 0 || group >= kDivisionCount || place < 0 || place >= kClubsPerDivision ||
      body_.empty()) {
    return kEmptyPlace;
  }
  return body_[kLineupOffset + at];
}

uint8_t Schedule::SeedClub(int position) const {
  if (position < 0 || position >= kClubCount || body_.empty()) return kNoClub;
  return body_[index_.seed_list + position];
}

size_t Schedule::FindClubGame(int week, int club) const {
  for (int i = 0; i < GameCount(week); ++i) {
    size_t at = GameOffset(week, i);
    // The first game of the week that involves the club is returned; 0 means no game was found.
    if (GameAt(at).Involves(club)) return at;
  }
  return 0;
}

void Schedule::SetSides(uint8_t visitor, uint8_t home) {
  g_league.schedule.sides[0].club = visitor;
  g_league.schedule.sides[1].club = home;
}

uint8_t Schedule::FindTeamGame(int club, int week, std::string* error) {
  if (!LoadOrLog(error)) {
    SetSides(kNoClub, kNoClub);
    return kNoOpenGame;
  }
  SelectTable(week);
  // A week outside the schedule returns without setting the sides.
  if (!SeekWeek(week)) return kBeyondSchedule;
  // A club field only ever holds a club index or no club, so a search for
  // anything but a club finds nothing.
  size_t at = club >= 0 && club < kClubCount ? FindClubGame(week, club) : 0;
  if (at == 0) {
    SetSides(kNoClub, kNoClub);
    return kNoOpenGame;
  }
  ScheduleGame game = GameAt(at);
  SetSides(game.visitor, game.home);
  // A played game still sets the sides but is not reported as open.
  if (game.Played()) return kNoOpenGame;
  std::string why;
  // A failure to read the names is only logged, and the game is still reported open.
  if (!LoadTeamNames(&why)) LogWarning("schedule: " + why);
  return kOpenGame;
}

uint8_t Schedule::FindNextOpenGame(int week, std::string* error) {
  if (!LoadOrLog(error)) {
    g_league.schedule.sides[0].club = kNoClub;
    return kNoOpenGame;
  }
  SelectTable(week);
  if (SeekWeek(week)) {
    for (int i = 0; i < GameCount(week); ++i) {
      ScheduleGame game = Game(week, i);
      // Played and unplayable games are skipped. The first other game sets the sides, and the week
      // number is returned.
      if (game.Played() || !game.Playable()) continue;
      SetSides(game.visitor, game.home);
      std::string why;
      if (!LoadTeamNames(&why)) LogWarning("schedule: " + why);
      return static_cast<uint8_t>(week);
    }
  }
  g_league.schedule.sides[0].club = kNoClub;
  return kNoOpenGame;
}

bool Schedule::WeekComplete(int week) const {
  // Unplayable games never hold a week open, and a week with no games counts as complete.
  for (int i = 0; i < GameCount(week); ++i) {
    ScheduleGame game = Game(week, i);
    if (game.Playable() && !game.Played()) return false;
  }
  return true;
}

bool Schedule::RecordResult(int club_a, int score_a, int club_b, int score_b, int week,
                            std::string* error) {
  // The file is reloaded so the result lands on what is on disk. Every check below returns before
  // anything is written.
  if (!Load(error)) return false;
  SelectTable(week);
  const std::string what = "result of club " + Num(club_a) + " against club " + Num(club_b) +
                           " in week " + Num(week);
  if (!SeekWeek(week)) return Fail(error, path_ + ": " + what + ": the week is beyond the schedule");
  if (score_a < 0 || score_a > kMaxScore || score_b < 0 || score_b > kMaxScore) {
    return Fail(error, path_ + ": " + what + ": a score is outside 0.." + Num(kMaxScore));
  }
  size_t at = club_a >= 0 && club_a < kClubCount ? FindClubGame(week, club_a) : 0;
  if (at == 0) return Fail(error, path_ + ": " + what + ": club " + Num(club_a) + " has no game");
  ScheduleGame game = GameAt(at);
  // Besides involving both clubs, the game must be playable, and a club cannot play itself.
  if (!game.Playable() || !game.Involves(club_b) || club_a == club_b) {
    return Fail(error, path_ + ": " + what + ": the game that week is club " + Num(game.visitor) +
                           " at club " + Num(game.home));
  }
  if (game.Played()) return Fail(error, path_ + ": " + what + ": the game is already played");

  // Scores are stored by side: when club_a is the home club, score_a becomes home_score.
  const bool a_visits = game.visitor == club_a;
  game.visitor_score = static_cast<uint8_t>(a_visits ? score_a : score_b);
  game.home_score = static_cast<uint8_t>(a_visits ? score_b : score_a);
  game.state = static_cast<uint8_t>(GameState::kPlayed);
  PutGame(at, game);

  const int wild_card_week = WildCardWeek();
  // Only games before the wild-card week change the standings.
  if (week < wild_card_week) {
    UpdateStandings(game.visitor, game.visitor_score, game.home, game.home_score);
  }
  // Finishing a week moves the season on. With a wild-card week of 18, completing week 17 sorts
  // the divisions and then pairs the wild-card round. Completing weeks 18, 19 and 20 pairs the
  // divisional, conference and final rounds.
  if (WeekComplete(week)) {
    if (week < wild_card_week) {
      for (int group = 0; group < kDivisionCount; ++group) SortDivisionByWins(group);
    }
    if (week == wild_card_week - 1) PairWildCardRound();
    if (week == wild_card_week) PairDivisionalRound();
    if (week == wild_card_week + 1) PairConferenceRound();
    if (week == wild_card_week + 2) PairFinal();
  }
  // A failed save leaves the result in memory only, and the next reload drops it.
  return Save(error);
}

void Schedule::UpdateStandings(int visitor, int visitor_score, int home, int home_score) {
  if (visitor < 0 || visitor >= kClubCount || home < 0 || home >= kClubCount || body_.empty()) {
    return;
  }
  // A tie is counted as a home win, because the visitor wins only with a higher score.
  const bool visitor_wins = visitor_score > home_score;
  const int winner = visitor_wins ? visitor : home;
  const int loser = visitor_wins ? home : visitor;
  TeamStanding w = StandingIn(table_, winner);
  TeamStanding l = StandingIn(table_, loser);
  // Wins and losses rise with every game, up to the cap. Division and conference totals change
  // only when both clubs share a division or a conference.
  w.wins = Saturated(w.wins + 1);
  l.losses = Saturated(l.losses + 1);
  if (SameDivision(winner, loser)) {
    w.division_wins = Saturated(w.division_wins + 1);
    l.division_losses = Saturated(l.division_losses + 1);
  }
  if (SameConference(winner, loser)) {
    w.conference_wins = Saturated(w.conference_wins + 1);
    l.conference_losses = Saturated(l.conference_losses + 1);
  }
  PutStanding(table_, winner, w);
  PutStanding(table_, loser, l);
}

bool Schedule::SameDivision(int a, int b) {
  if (a < 0 || a >= kClubCount || b < 0 || b >= kClubCount) return false;
  return kClubDivisionTable[a] == kClubDivisionTable[b];
}

bool Schedule::SameConference(int a, int b) {
  if (a < 0 || a >= kClubCount || b < 0 || b >= kClubCount) return false;
  // Divisions numbered below kFirstConferenceDivisions form one conference, and the rest form the
  // other.
  return (kClubDivisionTable[a] < kFirstConferenceDivisions) ==
         (kClubDivisionTable[b] < kFirstConferenceDivisions);
}

bool Schedule::LoadTeamNames(std::string* error) {
  // The names are cleared first, so a failed read leaves both sides unnamed.
  for (MatchSide& side : g_league.schedule.sides) side.name.SetStr("");
  // The names are NUL-terminated texts in club order, at most 1,000 bytes.
  constexpr size_t kNameFileLimit = 1000;
  std::vector<uint8_t> bytes;
  if (!ReadFileStart(ResolveGamePath(kClubNameFile), kNameFileLimit, bytes, error)) return false;
  std::vector<std::string_view> names;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // At most kClubCount names are taken, one per NUL, and any text after the last NUL is dropped.
  while (!text.empty() && names.size() < static_cast<size_t>(kClubCount)) {
    size_t end = text.find('\0');
    if (end == std::string_view::npos) break;  // a name cut off by the end of the file
    names.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  for (MatchSide& side : g_league.schedule.sides) {
    // A side whose club index has no name in the list keeps an empty name.
    if (side.club < names.size()) side.name.SetStr(names[side.club]);
  }
  return true;
}

}  // namespace hm
