/*
 * Sets up, loads and recovers the two sides' TeamPlaybook blocks held in Playbooks(), and drives
 * the formation, set and play menus a side chooses from. SetupTeamPlaybook and LoadUserPlaybook
 * work on the user's saved playbook file; when the file is missing or unusable, they set its bytes
 * aside and rebuild a block from the coaches' styles. LoadGamePlaybooks fills both sides for a
 * game, and PreparePlayLists runs it once per loaded state, then points one side at offence and
 * the other at defence. The set menu depends on currentFormation and the play menu on
 * currentFormation and currentSet, so a formation change rebuilds both and a set change rebuilds
 * the play menu.
 */
#include "playbook/game_playbooks.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/user_notice.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "playbook/depth_chart.h"
#include "playbook/game_plan.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_files.h"

namespace hm {

namespace {

// Optional source of the club name copied into teamName; while it is null, the name stays zero
// from the memset in MakeUserPlaybook.
ClubNicknameSource g_club_nickname = nullptr;

constexpr int kKickoffFormation = 12;
constexpr int kKickoffReturnFormation = 16;
constexpr int kSetMenuValues = 70;  // set numbers 70 and up never enter the menu
// Seeds the duplicate check in SetMenuEntries. Its low byte is at or above kSetMenuValues, so no
// set that passes the filter can equal it, and the first set is always kept.
constexpr int16_t kNoSetYet = 198;
constexpr uint8_t kNoSpecialSlot = 255;

bool IsSide(int side) { return side == 0 || side == 1; }

// The field order matches the coach fields read in CoachStyles and the argument order of
// SetupTeamPlaybook.
struct Styles {
  int offensePlan, offenseStyle, defensePlan, defenseStyle;
};

bool OffenseStylesOk(int plan, int style) {
  return plan >= 0 && plan < kOffensePlanCount && style >= 0 && style < kOffenseStyles;
}
bool DefenseStylesOk(int plan, int style) {
  return plan >= 0 && plan < kDefensePlanCount && style >= 0 && style < kDefenseStyles;
}

// A coach's plan and style bytes that no book or plan file has give way to
// the club's default pair.
void UseValidStyles(int club, Styles& s) {
  // An out-of-range club takes club 0's defaults. The offensive and defensive pairs are checked
  // separately, and a bad pair is replaced whole, plan and style together.
  if (club < 0 || club >= kClubCount) club = 0;
  const ClubDefaultStyles& d = kClubDefaultStyles[static_cast<size_t>(club)];
  if (!OffenseStylesOk(s.offensePlan, s.offenseStyle)) {
    LogWarning("offensive plan " + std::to_string(s.offensePlan) + " style " + std::to_string(s.offenseStyle) +
               " has no book; the club's default is used");
    s.offensePlan = d.offensePlan;
    s.offenseStyle = d.offenseStyle;
  }
  if (!DefenseStylesOk(s.defensePlan, s.defenseStyle)) {
    LogWarning("defensive plan " + std::to_string(s.defensePlan) + " style " + std::to_string(s.defenseStyle) +
               " has no game plan; the club's default is used");
    s.defensePlan = d.defensePlan;
    s.defenseStyle = d.defenseStyle;
  }
}

// The styles of the club's coaches, or the club's defaults when its team
// record cannot be read.
Styles CoachStyles(int club) {
  // A value of -1 fails both checks, so an unreadable team record ends with the club's defaults.
  Styles s{-1, -1, -1, -1};
  TeamRecord team;
  std::string error;
  if (ReadTeamRecord(club, team, &error)) {
    s = {team.offense_coach.philosophy, team.offense_coach.style, team.defense_coach.philosophy,
         team.defense_coach.style};
  } else {
    LogWarning("the coaches of club " + std::to_string(club) + " could not be read: " + error);
  }
  UseValidStyles(club, s);
  return s;
}

// Every slot is marked empty before BuildComputerDepthChart runs, so slots it does not fill read
// as empty rather than zero.
void ClearDepthChart(TeamPlaybook& b) {
  for (auto& row : b.offenseDepth) std::fill(std::begin(row), std::end(row), le16s(kEmptyDepthSlot));
  for (auto& row : b.defenseDepth) std::fill(std::begin(row), std::end(row), le16s(kEmptyDepthSlot));
  for (auto& row : b.specialDepth) std::fill(std::begin(row), std::end(row), le16s(kNoSpecialSlot));
  for (auto& row : b.groupDepth) std::fill(std::begin(row), std::end(row), kEmptyDepthSlot);
}

// Mode 0 of the set-up, into any side: the whole block anew, saved.
bool MakeUserPlaybook(int side, Styles styles) {
  const int club = UserClub();
  if (club >= kClubCount) {
    LogError("SetupTeamPlaybook(): the user's club " + std::to_string(club) + " does not exist");
    return false;
  }
  TeamPlaybook& b = Playbooks().sides[side];
  // Zeroes the whole block, so nothing from an earlier playbook on this side survives.
  std::memset(static_cast<void*>(&b), 0, sizeof(b));
  b.clubIndex = static_cast<uint8_t>(club);
  if (g_club_nickname != nullptr) {
    std::string name = g_club_nickname(club);
    // Copies at most teamName.size() bytes: a shorter name leaves the rest zero, and a longer one
    // is cut.
    std::memcpy(b.teamName.data(), name.data(), std::min(name.size(), b.teamName.size()));
  }
  UseValidStyles(club, styles);
  // The plan and style bytes are stored before the loads because BuildDefenseGamePlan reads
  // defensePlanIndex and defenseStyle from the block.
  b.offensePlanIndex = static_cast<uint8_t>(styles.offensePlan);
  b.offenseStyle = static_cast<uint8_t>(styles.offenseStyle);
  b.defensePlanIndex = static_cast<uint8_t>(styles.defensePlan);
  b.defenseStyle = static_cast<uint8_t>(styles.defenseStyle);
  LoadOffensePlaybook(side);
  LoadDefensePlaybook(side);
  BuildDefenseGamePlan(side);
  ClearDepthChart(b);
  TeamRecord team;
  std::string error;
  // Without a team record the depth chart stays all empty slots, and the block is still saved.
  if (!ReadTeamRecord(club, team, &error)) {
    LogError("SetupTeamPlaybook(): no depth chart: " + error);
  } else {
    BuildComputerDepthChart(b, team);
  }
  RWPlaybook file;
  file.Attach(side);
  // The block stays in memory whether or not the save succeeds.
  return file.Save() == kPlaybookOk;
}

// What is wrong with the bytes of a playbook file that did not load.
std::string PlaybookProblem(std::span<const uint8_t> bytes, int result) {
  // The checks run from the outside in: open failure, then size, then the block's own consistency,
  // then ownership. The last line covers a file that passed them all.
  if (result == kPlaybookCannotOpen) return "it could not be opened";
  if (bytes.size() != sizeof(TeamPlaybook)) {
    return "it holds " + std::to_string(bytes.size()) + " bytes instead of " +
           std::to_string(sizeof(TeamPlaybook));
  }
  // The bytes are copied into a heap block of exactly TeamPlaybook's size so that
  // CheckTeamPlaybook can inspect them.
  auto block = std::make_unique<TeamPlaybook>();
  std::memcpy(static_cast<void*>(block.get()), bytes.data(), sizeof(TeamPlaybook));
  const std::string problem = CheckTeamPlaybook(*block);
  if (!problem.empty()) return "it is damaged (" + problem + ")";
  // Ownership is only judged while a league is loaded.
  if (LeagueLoaded() && block->clubIndex != UserClub()) {
    return "it belongs to club " + std::to_string(block->clubIndex);
  }
  return "it could not be read";
}

// A free name beside the league's files for a playbook file that is set
// aside: NAME.PBK.damaged (then .damaged2 ...), which no league's file set
// counts as its own. Empty when every name is taken.
std::string SetAsideName(const std::string& playbook) {
  std::string base = LeagueOwnFilePath("PBK");
  if (base.empty()) base = playbook;
  // Tries .damaged first, then .damaged2 up to .damaged99. A name whose existence check reports an
  // error is not taken.
  for (int n = 1; n < 100; ++n) {
    std::string name = base + ".damaged" + (n == 1 ? "" : std::to_string(n));
    std::error_code ec;
    if (!std::filesystem::exists(ResolveGamePath(name), ec) && !ec) return name;
  }
  return {};
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool SaveSide(int side) {
  RWPlaybook file;
  file.Attach(side);
  return file.Save() == kPlaybookOk;
}

// Calls the function with each call of a play list.
template <typename F>
void ForEachCall(std::span<const le16s> words, F&& f) {
  // The words come in (formation, set, play) triples; the walk stops at a kPlayListEnd formation
  // word or when fewer than three words remain.
  for (size_t i = 0; i + 2 < words.size() && words[i] != kPlayListEnd; i += 3) {
    f(static_cast<int>(words[i]), static_cast<int16_t>(words[i + 1]), static_cast<int16_t>(words[i + 2]));
  }
}

template <typename F>
void ForEachActiveCall(int side, F&& f) {
  ForEachCall(Playbooks().sideState[side].activePlayList, std::forward<F>(f));
}

bool FormationHasPlays(int side, int formation) {
  bool found = false;
  // The whole active list is scanned even after a match.
  ForEachActiveCall(side, [&](int f, int16_t, int16_t) { found = found || f == formation; });
  return found;
}

// Entries before the end marker, at most `room`.
int MenuLength(const le16s* menu, int room) {
  // Stops at kMenuEnd or after room entries, so a menu without its end marker still has a bounded
  // length.
  int n = 0;
  while (n < room && menu[n] != kMenuEnd) ++n;
  return n;
}

int StepIndex(int index, int length, int step) {
  // An index outside the menu restarts at the first entry going forward or the last going back.
  // Otherwise the index wraps: with length 4, 3 forward gives 0 and 0 back gives 3.
  if (index < 0 || index >= length) return step > 0 ? 0 : length - 1;
  return step > 0 ? (index + 1) % length : (index == 0 ? length - 1 : index - 1);
}

// Receives f already moved by one step. The offence cycles 0-13 without 12: 11 forward reaches 12
// and becomes 13, and 13 back reaches 12 and becomes 11. Above 13 wraps to 0, and below 0 wraps to
// 13.
int WrapFormation(int f, int step, bool offense) {
  if (offense) {
    if (f == kKickoffFormation) return step > 0 ? 13 : 11;
    if (f > 13) return 0;
    if (f < 0) return 13;
    return f;
  }
  // The defence cycles through 0-5, 14 and 15.
  if (f > 15) return 0;
  // For example, 5 forward gives 6, which becomes 14; 14 back gives 13, which becomes 5; 16 wraps
  // to 0 and -1 wraps to 15.
  if (f == 6) return 14;
  if (f < 0) return 15;
  if (f == 13) return 5;
  return f;
}

}  // namespace

void PointMenusAtOffense(int side) {
  if (!IsSide(side)) return;
  TeamPlaybook& b = Playbooks().sides[side];
  PlaySideState& st = Playbooks().sideState[side];
  st.activePlayList = b.offensePlayList;
  st.onOffense = true;
  // The offence's call list is its game plan, starting at situation 0's row.
  st.activeCallList = &b.offenseGamePlan[0][0];
  // Starts on the first listed formation; an empty list keeps the current formation.
  if (b.offensePlayList[0] != kPlayListEnd) b.currentFormation = b.offensePlayList[0];
  BuildSetMenu(side);
  BuildPlayMenu(side);
}

void PointMenusAtDefense(int side) {
  if (!IsSide(side)) return;
  TeamPlaybook& b = Playbooks().sides[side];
  PlaySideState& st = Playbooks().sideState[side];
  st.activePlayList = b.defenseBook;
  st.onOffense = false;
  // The defence uses the separate list that FillDefenseCallList fills; its currentFormation is
  // left as it is.
  st.activeCallList = b.defenseCallList;
  BuildSetMenu(side);
  BuildPlayMenu(side);
}

void SetClubNicknameSource(ClubNicknameSource source) { g_club_nickname = source; }

bool SetupTeamPlaybook(int mode, int offensePlan, int offenseStyle, int defensePlan, int defenseStyle) {
  // Mode 0 rebuilds side 0 from the given styles without reading the old file.
  if (mode == 0) return MakeUserPlaybook(0, {offensePlan, offenseStyle, defensePlan, defenseStyle});
  if (mode != 1 && mode != 2) {
    LogError("SetupTeamPlaybook(): no mode " + std::to_string(mode));
    return false;
  }
  // Modes 1 and 2 start from the saved playbook, rebuilt if unusable, and replace only the
  // offensive or the defensive pair after checking it against the club's defaults.
  if (!LoadUserPlaybook(0)) return false;
  TeamPlaybook& b = Playbooks().sides[0];
  if (mode == 1) {
    Styles s{offensePlan, offenseStyle, b.defensePlanIndex, b.defenseStyle};
    UseValidStyles(b.clubIndex, s);
    b.offensePlanIndex = static_cast<uint8_t>(s.offensePlan);
    b.offenseStyle = static_cast<uint8_t>(s.offenseStyle);
    LoadOffensePlaybook(0);
  } else {
    Styles s{b.offensePlanIndex, b.offenseStyle, defensePlan, defenseStyle};
    UseValidStyles(b.clubIndex, s);
    b.defensePlanIndex = static_cast<uint8_t>(s.defensePlan);
    b.defenseStyle = static_cast<uint8_t>(s.defenseStyle);
    LoadDefensePlaybook(0);
    // The defensive game plan is redrawn from the new plan and style before saving.
    BuildDefenseGamePlan(0);
  }
  return SaveSide(0);
}

bool LoadUserPlaybook(int side, std::string* report) {
  if (!IsSide(side)) return false;
  const std::string path = g_league.block.Path(LeaguePath::kPbk);
  std::error_code ec;
  // Checked before loading so the message can tell a missing file from an unusable one.
  const bool existed = !path.empty() && std::filesystem::exists(ResolveGamePath(path), ec);
  RWPlaybook file;
  file.Open(side);
  const int result = file.Load();
  // A file that loads but belongs to another club is treated like a failed load.
  const bool other_club = result == kPlaybookOk && LeagueLoaded() &&
                          Playbooks().sides[side].clubIndex != UserClub();
  if (result == kPlaybookOk && !other_club) return true;

  // The user's work is in that file (his game plans, edited plays and
  // depth chart): it is set aside whole before anything replaces it.
  const std::string own = LeagueOwnFilePath("PBK");
  const std::string shown = FileName(own.empty() ? path : own);
  std::string text;
  if (!existed) {
    text = "The club's playbook " + shown + " was missing";
  } else {
    std::vector<uint8_t> bytes;
    std::string why;
    // What no playbook file can be (a folder, a file larger than a
    // playbook, a link to another file) is refused unread, and nothing is
    // kept aside for it. The user reads paths from the game's folder.
    if (!ReadFileUpTo(path, kUserPlaybookFileSize, bytes, &why)) {
      text = "The club's playbook " + shown + " could not be used (" + PageReason(why) +
             "); it could not be kept aside";
    } else {
      text = "The club's playbook " + shown + " could not be used: " + PlaybookProblem(bytes, result);
      // The old bytes are written under a free name before the block is rebuilt, so the user's
      // work is not lost.
      const std::string aside = SetAsideName(path);
      if (!aside.empty() && WriteFileAtomic(ResolveGamePath(aside), bytes, &why)) {
        text += ". It was kept as " + FileName(aside);
      } else {
        text += ". It could not be kept aside (" + (aside.empty() ? std::string("no free name") : PageReason(why)) +
                ")";
      }
    }
  }
  text += ", and a fresh playbook was made from the coaches' plans.";
  LogWarning(text);
  // Whichever way the file was met (a game, a signing, a page), the user
  // hears of it once, over the page he is on.
  TellUser(text);
  if (report != nullptr) *report = text;
  const int club = UserClub();
  if (club >= kClubCount) return false;
  // The block is rebuilt from the coaches' styles even if the save fails.
  if (!MakeUserPlaybook(side, CoachStyles(club))) {
    LogError("The new playbook could not be saved; it is used for this game only.");
  }
  // Returns true after a rebuild whether or not the save succeeded, because only the block's club
  // is compared.
  return Playbooks().sides[side].clubIndex == club;
}

void LoadGamePlaybooks() {
  // Both defensive playbooks are loaded first.
  LoadDefensePlaybook(0);
  LoadDefensePlaybook(1);
  for (int side = 0; side < 2; ++side) {
    TeamPlaybook& b = Playbooks().sides[side];
    // The block's clubIndex must already name its club. The user's side reloads its file; the
    // other side gets the club's default styles, its offensive playbook and a newly drawn
    // defensive game plan.
    if (LeagueLoaded() && b.clubIndex == UserClub()) {
      LoadUserPlaybook(side);
    } else {
      ApplyClubDefaultStyles(side);
      LoadOffensePlaybook(side);
      BuildDefenseGamePlan(side);
    }
  }
  // Both sides start on plan page 0, and the flag stops PreparePlayLists from loading again until
  // ForgetGamePlaybooks clears it.
  for (TeamPlaybook& b : Playbooks().sides) b.planPage = 0;
  Playbooks().setup.playbooksLoaded = 1;
}

void ForgetGamePlaybooks() { Playbooks().setup.playbooksLoaded = 0; }

void PreparePlayLists(int possessionSide) {
  if (!IsSide(possessionSide)) {
    LogError("PreparePlayLists(): no side " + std::to_string(possessionSide));
    return;
  }
  if (Playbooks().setup.playbooksLoaded == 0) {
    // Plays are indexed before the playbooks load.
    IndexOffensePlays();
    IndexDefensePlays();
    LoadGamePlaybooks();
  }
  // The possession side gets the offence menus and the other side the defence menus.
  PointMenusAtOffense(possessionSide);
  PointMenusAtDefense(1 - possessionSide);
}

std::vector<int16_t> SetMenuEntries(std::span<const le16s> list, int formation) {
  std::vector<int16_t> sets;
  ForEachCall(list, [&](int f, int16_t set, int16_t) {
    // Sets whose low byte is kSetMenuValues or more are left out.
    if (f == formation && (set & 0xFF) < kSetMenuValues) sets.push_back(set);
  });
  // The stable sort by low byte keeps list order among equal low bytes, and the loop drops a set
  // equal to the one just before it. For example, sets 3, 1, 3 give the menu 1, 3.
  std::stable_sort(sets.begin(), sets.end(), [](int16_t a, int16_t b) { return (a & 0xFF) < (b & 0xFF); });
  std::vector<int16_t> menu;
  int16_t last = kNoSetYet;
  for (int16_t set : sets) {
    if (set != last) menu.push_back(set);
    last = set;
  }
  return menu;
}

void BuildSetMenu(int side) {
  if (!IsSide(side)) return;
  TeamPlaybook& b = Playbooks().sides[side];
  const int formation = b.currentFormation;
  std::vector<int16_t> sets = SetMenuEntries(Playbooks().sideState[side].activePlayList, formation);
  // Sets beyond kSetMenuRoom are dropped with a warning.
  if (sets.size() > static_cast<size_t>(kSetMenuRoom)) {
    LogWarning("formation " + std::to_string(formation) + " has more sets than the menu holds");
    sets.resize(kSetMenuRoom);
  }
  int n = 0;
  for (int16_t set : sets) b.setMenu[n++] = set;
  // kMenuEnd closes the menu; with no sets, currentSet keeps its old value.
  b.setMenu[n] = kMenuEnd;
  b.setMenuIndex = 0;
  if (n > 0) b.currentSet = b.setMenu[0];
}

int BuildPlayMenu(int side) {
  if (!IsSide(side)) return 0;
  TeamPlaybook& b = Playbooks().sides[side];
  const int formation = b.currentFormation;
  const int16_t current_set = b.currentSet;
  int n = 0;
  bool overflow = false;
  ForEachActiveCall(side, [&](int f, int16_t set, int16_t play) {
    // Only plays of exactly the current formation and the full 16-bit current set are listed;
    // kUnlistedPlay entries are skipped.
    if (f != formation || set != current_set || play == kUnlistedPlay) return;
    // Plays beyond kPlayMenuRoom are dropped, and the overflow is reported once after the walk.
    if (n == kPlayMenuRoom) {
      overflow = true;
      return;
    }
    b.playMenu[n++] = play;
  });
  if (overflow) LogWarning("a set of formation " + std::to_string(formation) + " has more plays than the menu holds");
  b.playMenu[n] = kMenuEnd;
  b.playMenuIndex = 0;
  if (n > 0) b.currentPlay = b.playMenu[0];
  return n;
}

void StepFormation(int side, int step) {
  if (!IsSide(side) || step == 0) return;
  TeamPlaybook& b = Playbooks().sides[side];
  const int current = b.currentFormation;
  // A side on the kick-off or kick-off-return formation cannot step away from it.
  if (current == kKickoffFormation || current == kKickoffReturnFormation) return;
  const bool offense = Playbooks().sideState[side].onOffense;
  const int dir = step > 0 ? 1 : -1;
  // One cycle of either side's formations, with room to come back into the
  // cycle from a formation outside it.
  constexpr int kMaxSteps = 20;
  int f = current;
  // For example, an offence on formation 9 stepping forward tries 10, 11, 13, 0 and so on,
  // stopping at the first formation with plays in the active list.
  for (int i = 0; i < kMaxSteps; ++i) {
    f = WrapFormation(f + dir, dir, offense);
    if (f == current) return;  // back where it started: no other formation has plays
    if (FormationHasPlays(side, f)) {
      b.currentFormation = static_cast<int16_t>(f);
      BuildSetMenu(side);
      BuildPlayMenu(side);
      return;
    }
  }
}

void NextFormation(int side) { StepFormation(side, 1); }
void PreviousFormation(int side) { StepFormation(side, -1); }

namespace {
void StepSet(int side, int step) {
  if (!IsSide(side)) return;
  TeamPlaybook& b = Playbooks().sides[side];
  int length = MenuLength(b.setMenu, kSetMenuRoom);
  if (length == 0) return;
  int index = StepIndex(b.setMenuIndex, length, step);
  b.setMenuIndex = static_cast<int16_t>(index);
  // Stepping the set rebuilds the play menu from the new set; the formation stays the same.
  b.currentSet = b.setMenu[index];
  BuildPlayMenu(side);
}

int StepPlay(int side, int step) {
  if (!IsSide(side)) return 0;
  TeamPlaybook& b = Playbooks().sides[side];
  int length = MenuLength(b.playMenu, kPlayMenuRoom);
  // An empty menu returns currentPlay. Otherwise the play under the new index is returned without
  // being stored in currentPlay.
  if (length == 0) return b.currentPlay;
  int index = StepIndex(b.playMenuIndex, length, step);
  b.playMenuIndex = static_cast<int16_t>(index);
  return b.playMenu[index];
}
}  // namespace

void NextSet(int side) { StepSet(side, 1); }
void PreviousSet(int side) { StepSet(side, -1); }
int NextPlay(int side) { return StepPlay(side, 1); }
int PreviousPlay(int side) { return StepPlay(side, -1); }

}  // namespace hm
