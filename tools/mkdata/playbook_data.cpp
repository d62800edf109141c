#include "tools/mkdata/playbook_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string_view>

#include "framework/atomic_file.h"
#include "framework/bytes.h"
#include "framework/ro_file.h"
#include "league/league_records.h"
#include "playbook/game_plan.h"
#include "playbook/play_tables.h"
#include "playbook/playbook_data_check.h"
#include "playbook/playbook_files.h"
#include "playbook/team_playbook.h"

namespace hm {

namespace {

using std::string_view;

enum Category : int {
  kBaseRun, kShortYardageRun, kOutsideRun, kMisdirection, kDraw, kScreen, kQuickPass, kMediumPass,
  kDeepPass, kPlayAction, kBootleg, kHailMary, kTrick, kSidelinePass, kRedZonePass, kLongYardagePass,
};
constexpr int kCategories = kBookCategories;

// Formations.
constexpr int kRegular = 0, kTite = 1, kEagle = 2, kOpen = 3, kJumbo = 4, kDot = 5, kHippo = 6,
              kRhino = 7, kHeavyJumbo = 8, kFleet = 9, kQuads = 10, kPunt = 11, kKickoff = 12,
              kFieldGoal = 13;
// Set words with bit 11 put the passer in the shotgun.
constexpr int kGun = 0x800;

// Pass concepts by the names the catalogue gives them (a play's name starts
// with its concept).
constexpr string_view kQuickConcepts[] = {"Slant Flat", "Hitch Seam", "Stick", "Quick Out", "Double Slant",
                                          "Fade Out", "Snag", "Spacing", "Sight Adjust", "Whip",
                                          "Speed Out", "Hitch Corner", "Glance"};
constexpr string_view kMediumConcepts[] = {"Curl Flat", "Smash", "Flood", "Levels", "Mesh", "Drive",
                                           "Dagger", "Y Cross", "Sail", "Stick Nod", "Out Post", "Spot",
                                           "Comebacks", "Cross Dig", "Double In", "Hook Curl", "Deep Out"};
constexpr string_view kDeepConcepts[] = {"Four Verticals", "Post Dig", "Sluggo", "Double Move", "Deep Cross",
                                         "Post Wheel", "Scissors", "Switch", "Deep Comeback", "Go Out"};
// Concepts that also serve the sideline, the red zone and long yardage.
constexpr string_view kSidelineConcepts[] = {"Quick Out", "Speed Out", "Fade Out", "Deep Out", "Comebacks",
                                             "Deep Comeback", "Sail", "Flood", "Out Post", "Go Out",
                                             "Hitch Corner", "Smash"};
constexpr string_view kRedZoneConcepts[] = {"Fade Out", "Slant Flat", "Double Slant", "Snag", "Stick",
                                            "Spacing", "Smash", "Flood", "Mesh", "Levels", "Glance", "Whip"};
constexpr string_view kLongYardageConcepts[] = {"Dagger", "Levels", "Drive", "Y Cross", "Comebacks",
                                                "Deep Out", "Post Dig", "Deep Cross", "Sail", "Cross Dig",
                                                "Double In", "Out Post", "Scissors", "Hook Curl", "Curl Flat"};
// Inside runs that hit straight ahead behind a lead block: short-yardage runs.
constexpr string_view kPowerRunNames[] = {"Lead", "Wham", "Buck", "Hump", "Blunt", "Belly", "Plunge"};

bool StartsWith(string_view s, string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

template <size_t N>
bool Among(string_view v, const string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), v) != std::end(list);
}
bool Among(string_view v, const std::vector<string_view>& list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// The longest concept name the play's name starts with.
string_view ConceptOf(string_view name) {
  string_view best;
  auto consider = [&](string_view c) {
    if (StartsWith(name, c) && c.size() > best.size()) best = c;
  };
  for (string_view c : kQuickConcepts) consider(c);
  for (string_view c : kMediumConcepts) consider(c);
  for (string_view c : kDeepConcepts) consider(c);
  return best;
}

struct FormationSets {
  int formation;
  std::vector<int> sets;
};

// One offensive plan: where it lines up, what it runs, and the formations of
// its game plan by kind of situation.
struct BookDesign {
  std::vector<FormationSets> sets;
  std::vector<string_view> baseRuns;  // run families of its base runs besides the inside runs
  std::vector<string_view> families;  // the other families it carries, passes aside
  std::vector<string_view> quick, medium, deep;
  bool sprint;  // the sprint-out quick game
  std::array<int, 5> base, passing, shortYardage, goalLine;
};

const std::vector<string_view> kAllRuns = {"inside run", "short yardage", "power", "outside run", "option",
                                           "counter", "reverse", "quarterback run", "draw"};

std::vector<string_view> With(std::vector<string_view> a, std::initializer_list<string_view> b) {
  a.insert(a.end(), b);
  return a;
}

const std::array<BookDesign, kBookCount>& Designs() {
  static const std::array<BookDesign, kBookCount> designs = {{
      // Vertical: seven-step drops and the deep ball off play action, with
      // three and four receivers; the backs run enough to keep the safeties
      // honest.
      {{{kRegular, {4, 5, 8, 9, 0, 1}}, {kEagle, {24, 25, 28, 29, 32, 33}}, {kOpen, {24, 25, 28, 29}},
        {kTite, {24, 25, 28, 29}}, {kDot, {0, 1, 4, 5}}, {kJumbo, {4, 5, 8, 9}}, {kHeavyJumbo, {4, 5}}},
       {"draw"},
       With(kAllRuns, {"play action", "bootleg", "screen", "hail mary", "trick"}),
       {"Hitch Seam", "Fade Out", "Quick Out", "Speed Out", "Slant Flat", "Hitch Corner"},
       {"Dagger", "Comebacks", "Deep Out", "Sail", "Out Post", "Double In", "Smash", "Flood"},
       {std::begin(kDeepConcepts), std::end(kDeepConcepts)},
       false,
       {kRegular, kEagle, kTite, kDot, kJumbo},
       {kEagle, kOpen, kRegular, kDot, kTite},
       {kJumbo, kHeavyJumbo, kRegular, kTite, kDot},
       {kJumbo, kHeavyJumbo, kTite, kRegular, kEagle}},
      // West coast: the short passing game as the running game, timing
      // throws to backs and tight ends, screens and bootlegs.
      {{{kRegular, {0, 1, 8, 9, 12, 13}}, {kTite, {24, 25, 28, 29}},
        {kEagle, {24, 25, 40, 41, kGun + 24, kGun + 25}}, {kDot, {0, 1, 4, 5}}, {kOpen, {24, 25}},
        {kJumbo, {4, 5, 8, 9}}, {kHeavyJumbo, {4, 5}}},
       {"outside run"},
       With(kAllRuns, {"play action", "bootleg", "screen", "hail mary", "trick"}),
       {"Slant Flat", "Stick", "Double Slant", "Snag", "Spacing", "Whip", "Sight Adjust", "Hitch Corner",
        "Glance"},
       {"Drive", "Mesh", "Levels", "Y Cross", "Curl Flat", "Spot", "Cross Dig", "Hook Curl", "Stick Nod"},
       {"Deep Cross", "Post Dig", "Switch"},
       true,
       {kRegular, kTite, kEagle, kDot, kJumbo},
       {kEagle, kDot, kRegular, kOpen, kTite},
       {kJumbo, kHeavyJumbo, kTite, kRegular, kEagle},
       {kJumbo, kHeavyJumbo, kTite, kRegular, kDot}},
      // Big back: the I formation and two tight ends, a feature back behind a
      // fullback, play action off it.
      {{{kRegular, {4, 5, 6, 7, 8, 9, 12, 13, 16, 17}}, {kJumbo, {4, 5, 8, 9, 102, 103}},
        {kHeavyJumbo, {4, 5, 100, 101}}, {kTite, {24, 25, 28, 29}}, {kHippo, {4, 5, 8, 9}}, {kRhino, {24, 25}},
        {kEagle, {24, 25}}},
       {"power"},
       With(kAllRuns, {"play action", "bootleg", "screen", "hail mary", "trick"}),
       {"Slant Flat", "Stick", "Hitch Seam", "Quick Out", "Fade Out"},
       {"Curl Flat", "Flood", "Smash", "Hook Curl", "Levels", "Y Cross"},
       {"Post Dig", "Deep Cross", "Sluggo", "Four Verticals"},
       false,
       {kRegular, kJumbo, kTite, kHippo, kEagle},
       {kRegular, kTite, kEagle, kJumbo, kRhino},
       {kHeavyJumbo, kJumbo, kHippo, kRegular, kRhino},
       {kHeavyJumbo, kHippo, kJumbo, kRhino, kRegular}},
      // Red gun: the passer in the shotgun behind three, four and five
      // receivers; draws and screens for the run game.
      {{{kEagle, {kGun + 24, kGun + 25, kGun + 28, kGun + 29, kGun + 32, kGun + 33, 24, 25}},
        {kOpen, {kGun + 24, kGun + 25, kGun + 28, kGun + 29, kGun + 32, kGun + 33, 24, 25}},
        {kQuads, {kGun + 24, kGun + 25, kGun + 28, kGun + 29}},
        {kFleet, {kGun + 24, kGun + 25, kGun + 28, kGun + 29, 24, 25}},
        {kDot, {kGun + 0, kGun + 1, kGun + 8, kGun + 9, kGun + 28, kGun + 29}},
        {kTite, {kGun + 24, kGun + 25, 24, 25, 28, 29}}, {kJumbo, {4, 5}}, {kHeavyJumbo, {4, 5}}},
       {"draw", "quarterback run"},
       With(kAllRuns, {"play action", "bootleg", "screen", "hail mary", "trick"}),
       {std::begin(kQuickConcepts), std::end(kQuickConcepts)},
       {std::begin(kMediumConcepts), std::end(kMediumConcepts)},
       {std::begin(kDeepConcepts), std::end(kDeepConcepts)},
       false,
       {kEagle, kOpen, kDot, kTite, kQuads},
       {kOpen, kQuads, kFleet, kEagle, kDot},
       {kJumbo, kTite, kHeavyJumbo, kEagle, kDot},
       {kJumbo, kHeavyJumbo, kTite, kEagle, kOpen}},
      // Power trap: traps, counters and power off heavy formations, the
      // defence kept guessing where the hole is.
      {{{kRegular, {4, 5, 8, 9, 0, 1, 20, 21}}, {kJumbo, {0, 1, 4, 5, 8, 9}}, {kTite, {24, 25, 28, 29}},
        {kHippo, {0, 1, 4, 5}}, {kRhino, {24, 25, 28, 29}}, {kHeavyJumbo, {0, 1, 4, 5}}, {kEagle, {24, 25}}},
       {"counter", "power"},
       With(kAllRuns, {"play action", "bootleg", "screen", "hail mary", "trick"}),
       {"Slant Flat", "Stick", "Quick Out", "Hitch Seam"},
       {"Curl Flat", "Flood", "Smash", "Levels", "Hook Curl"},
       {"Post Dig", "Sluggo", "Deep Cross"},
       false,
       {kRegular, kJumbo, kTite, kHippo, kRhino},
       {kRegular, kTite, kEagle, kRhino, kJumbo},
       {kJumbo, kHeavyJumbo, kHippo, kRhino, kRegular},
       {kHeavyJumbo, kHippo, kJumbo, kRhino, kTite}},
      // Daylight: sweeps, pitches and the option to the perimeter, bootlegs
      // and rollouts off them.
      {{{kRegular, {0, 1, 4, 5, 8, 9, 16, 17}}, {kDot, {0, 1, 4, 5, 8, 9}}, {kEagle, {24, 25, 28, 29}},
        {kTite, {24, 25, 28, 29}}, {kOpen, {24, 25}}, {kJumbo, {4, 5}}, {kHeavyJumbo, {4, 5}}},
       {"outside run", "option"},
       With(kAllRuns, {"play action", "bootleg", "screen", "hail mary", "trick"}),
       {"Slant Flat", "Quick Out", "Speed Out", "Stick", "Snag", "Whip"},
       {"Flood", "Sail", "Curl Flat", "Smash", "Comebacks", "Drive", "Spot"},
       {"Deep Cross", "Scissors", "Post Wheel", "Double Move"},
       true,
       {kRegular, kDot, kEagle, kTite, kJumbo},
       {kEagle, kDot, kOpen, kRegular, kTite},
       {kJumbo, kHeavyJumbo, kRegular, kTite, kDot},
       {kJumbo, kHeavyJumbo, kTite, kRegular, kDot}},
  }};
  return designs;
}

bool IsPass(string_view family) {
  return family == "quick pass" || family == "medium pass" || family == "deep pass";
}
bool IsRun(string_view family) { return Among(family, kAllRuns); }

// Whether a book carries a play (kicking plays aside).
bool Carries(const BookDesign& d, int play) {
  if (play >= kFirstKickPlay || play == kUnlistedPlay) return false;
  const OffensePlayInfo& info = BuiltInPlayTables().offensePlayInfo[static_cast<size_t>(play)];
  string_view family = info.family;
  string_view name = info.name;
  if (family == "quick pass") {
    if (name.find("Sprint") != string_view::npos && !d.sprint) return false;
    return Among(ConceptOf(name), d.quick);
  }
  if (family == "medium pass") return Among(ConceptOf(name), d.medium);
  if (family == "deep pass") return Among(ConceptOf(name), d.deep);
  return Among(family, d.families);
}

// The categories a play of the book falls in.
std::vector<int> CategoriesOf(const BookDesign& d, int play) {
  const OffensePlayInfo& info = BuiltInPlayTables().offensePlayInfo[static_cast<size_t>(play)];
  string_view f = info.family;
  string_view name = info.name;
  std::vector<int> c;
  if (f == "inside run" || (IsRun(f) && Among(f, d.baseRuns))) c.push_back(kBaseRun);
  bool power_name = false;
  for (string_view p : kPowerRunNames) power_name = power_name || StartsWith(name, p);
  if (f == "short yardage" || f == "power" || (f == "inside run" && power_name)) c.push_back(kShortYardageRun);
  if (f == "outside run" || f == "option") c.push_back(kOutsideRun);
  bool qb_run = f == "quarterback run";
  if (f == "counter" || f == "reverse" || (qb_run && name.find("Counter") != string_view::npos)) {
    c.push_back(kMisdirection);
  }
  if (f == "draw" || (qb_run && name.find("Draw") != string_view::npos)) c.push_back(kDraw);
  if (f == "screen") c.push_back(kScreen);
  if (f == "quick pass") c.push_back(kQuickPass);
  if (f == "medium pass") c.push_back(kMediumPass);
  if (f == "deep pass") c.push_back(kDeepPass);
  if (f == "play action") c.push_back(kPlayAction);
  if (f == "bootleg") c.push_back(kBootleg);
  if (f == "hail mary") c.push_back(kHailMary);
  if (f == "trick") c.push_back(kTrick);
  if (IsPass(f)) {
    string_view idea = ConceptOf(name);
    if (Among(idea, kSidelineConcepts)) c.push_back(kSidelinePass);
    if (Among(idea, kRedZoneConcepts) && f != "deep pass") c.push_back(kRedZonePass);
    if (Among(idea, kLongYardageConcepts)) c.push_back(kLongYardagePass);
  }
  if (f == "play action" &&
      (name.find("Slant") != string_view::npos || name.find("Corner Flat") != string_view::npos)) {
    c.push_back(kRedZonePass);
  }
  return c;
}

PlayCall Call(int formation, int set, int play) {
  PlayCall c;
  c.formation = static_cast<int16_t>(formation);
  c.set = static_cast<int16_t>(set);
  c.play = static_cast<int16_t>(play);
  return c;
}

void PutWord(std::vector<uint8_t>& out, size_t offset, int value) {
  StoreLe16(out.data() + offset, static_cast<uint16_t>(static_cast<int16_t>(value)));
}

// Writes calls as words from `offset` and the end marker after them;
// returns the offset after the marker.
size_t PutCalls(std::vector<uint8_t>& out, size_t offset, const std::vector<PlayCall>& calls, int16_t end) {
  for (const PlayCall& c : calls) {
    PutWord(out, offset, c.formation);
    PutWord(out, offset + 2, c.set);
    PutWord(out, offset + 4, c.play);
    offset += 6;
  }
  PutWord(out, offset, end);
  return offset + 2;
}

// Evenly spread picks of `keep` entries out of a list.
std::vector<PlayCall> Spread(const std::vector<PlayCall>& list, size_t keep) {
  if (keep >= list.size()) return list;
  std::vector<PlayCall> out;
  for (size_t i = 0; i < keep; ++i) out.push_back(list[i * list.size() / keep]);
  return out;
}

// --- Situations ---------------------------------------------------------------

constexpr int kRowsOffense = 7;  // distance rows 0, 8 ... 48
constexpr int kBands = 8;

// Row of the situation: 0 1st and short, 1 1st and long (and 2nd and long),
// 2 15 or more, 3 11-14, 4 6-10, 5 2-5, 6 1 or less.
int RowOf(int situation) { return situation / kBands; }
int BandOf(int situation) { return situation % kBands; }

// The situations the match asks for by number when it runs the clock out
// (5) and when it hurries (2); both are also ordinary 1st downs.
constexpr int kRunClockSituation = 5;
constexpr int kHurrySituation = 2;

std::array<int, 5> Blend(const std::array<int, 5>& first, size_t from_first, const std::array<int, 5>& second) {
  std::array<int, 5> out{};
  size_t n = 0;
  for (size_t i = 0; i < from_first; ++i) out[n++] = first[i];
  for (int f : second) {
    if (n == out.size()) break;
    if (std::find(out.begin(), out.begin() + static_cast<long>(n), f) == out.begin() + static_cast<long>(n)) {
      out[n++] = f;
    }
  }
  return out;
}

std::array<int, 5> FormationsOf(const BookDesign& d, int situation) {
  int row = RowOf(situation);
  int band = BandOf(situation);
  bool short_distance = row == 0 || row >= 5;
  if (band >= 6 && short_distance) return d.goalLine;
  if (situation == kHurrySituation) return Blend(d.passing, 3, d.base);
  if (situation == kRunClockSituation) return Blend(d.base, 3, d.shortYardage);
  switch (row) {
    case 0: return d.base;
    case 1: return band == 0 ? d.base : Blend(d.passing, 3, d.base);
    case 5: return d.base;
    case 6: return d.shortYardage;
    default: return d.passing;
  }
}

// Run share (percent) of each offensive style record: the run/pass row of
// its first style.
int BaseRunShare(int record) { return kRunPassByStyle[static_cast<size_t>(2 * record)].run; }

}  // namespace

std::array<int, 16> CategoryShares(int record, int situation) {
  const int row = RowOf(situation);
  const int band = BandOf(situation);
  const double r = BaseRunShare(record) / 100.0;
  // The run share of a row: a factor of the style's run share plus a fixed
  // part. A balanced coach runs about half his first downs and a third of
  // his second and long, as the professional game does.
  static constexpr double kRunByRow[kRowsOffense][2] = {
      {0.95, 0.03}, {0.7, 0.0}, {0.15, 0.0}, {0.2, 0.0}, {0.35, 0.0}, {0.75, 0.15}, {0.5, 0.5}};
  double run = kRunByRow[row][0] * r + kRunByRow[row][1];
  const bool short_distance = row == 0 || row >= 5;
  if (band == 0) run += (1 - run) * 0.2;                       // backed up: keep it on the ground
  // Third down inside the field-goal range: on third and long a run for a
  // shorter kick; on third and short the run, which moves the chains more
  // often than the short throw and, when it falls short, still shortens the
  // kick.
  if (band == 4 && row >= 2) run += (1 - run) * 0.6;
  if (band == 6 && short_distance) run += (1 - run) * 0.15;
  if (band == 7 && short_distance) run += (1 - run) * 0.3;
  if (situation == kRunClockSituation) run += (1 - run) * 0.25;
  if (situation == kHurrySituation) run *= 0.5;

  std::array<double, 16> runs{}, passes{};
  switch (row) {
    case 0: runs = {45, 8, 20, 12, 15}; break;
    case 1: runs = {35, 5, 18, 12, 30}; break;
    case 2: case 3: case 4: runs = {20, 0, 10, 15, 55}; break;
    case 5: runs = {40, 30, 15, 10, 5}; break;
    default: runs = {30, 65, 5, 0, 0}; break;
  }
  auto pass = [&](std::initializer_list<std::pair<Category, double>> w) {
    for (auto [c, v] : w) passes[c] = v;
  };
  switch (row) {
    // Early downs throw mostly short and intermediate; the deep ball is a
    // shot now and then, not a third of the throws.
    case 0:
      pass({{kQuickPass, 30}, {kMediumPass, 28}, {kDeepPass, 4}, {kPlayAction, 10}, {kBootleg, 8},
            {kScreen, 7}, {kSidelinePass, 6}, {kLongYardagePass, 2}});
      break;
    case 1:
      pass({{kQuickPass, 24}, {kMediumPass, 28}, {kDeepPass, 4}, {kPlayAction, 8}, {kBootleg, 5},
            {kScreen, 10}, {kSidelinePass, 10}, {kLongYardagePass, 10}});
      break;
    case 2:
      pass({{kQuickPass, 4}, {kMediumPass, 22}, {kDeepPass, 10}, {kPlayAction, 2}, {kBootleg, 2},
            {kScreen, 14}, {kSidelinePass, 10}, {kLongYardagePass, 35}});
      break;
    case 3:
      pass({{kQuickPass, 8}, {kMediumPass, 28}, {kDeepPass, 7}, {kPlayAction, 4}, {kBootleg, 3},
            {kScreen, 10}, {kSidelinePass, 12}, {kLongYardagePass, 28}});
      break;
    case 4:
      // Third and six to ten: throws that reach the marker.
      pass({{kQuickPass, 8}, {kMediumPass, 39}, {kDeepPass, 5}, {kPlayAction, 4}, {kBootleg, 4},
            {kScreen, 4}, {kSidelinePass, 14}, {kLongYardagePass, 22}});
      break;
    case 5:
      pass({{kQuickPass, 38}, {kMediumPass, 14}, {kPlayAction, 18}, {kBootleg, 12}, {kScreen, 8},
            {kSidelinePass, 6}, {kRedZonePass, 4}});
      break;
    default:
      pass({{kQuickPass, 25}, {kPlayAction, 45}, {kBootleg, 20}, {kRedZonePass, 10}});
      break;
  }
  // Field position.
  if (band <= 1) {
    passes[kDeepPass] *= 0.5;
    passes[kScreen] *= 0.7;
    passes[kPlayAction] *= 1.3;
  }
  if (band == 5) {
    passes[kDeepPass] *= 0.3;
    passes[kLongYardagePass] *= 0.6;
    passes[kRedZonePass] += 20;
  }
  if (band == 6) {
    passes[kDeepPass] = 0;
    passes[kLongYardagePass] *= 0.3;
    passes[kSidelinePass] *= 0.5;
    passes[kScreen] *= 0.5;
    passes[kRedZonePass] += 35;
    runs[kDraw] *= 0.3;
    runs[kShortYardageRun] *= 2;
    runs[kOutsideRun] *= 0.5;
  }
  if (band == 7) {
    passes[kDeepPass] = passes[kLongYardagePass] = passes[kSidelinePass] = passes[kScreen] = 0;
    passes[kMediumPass] *= 0.3;
    passes[kRedZonePass] += 40;
    runs[kDraw] = 0;
    runs[kShortYardageRun] *= 2;
    runs[kOutsideRun] *= 0.5;
  }
  if ((row == 0 && band >= 2 && band <= 4) || (row == 1 && band == 3)) passes[kTrick] = row == 0 ? 2 : 1;
  if (situation == kHurrySituation) {
    passes[kSidelinePass] += 22;
    passes[kQuickPass] += 5;
    passes[kPlayAction] *= 0.5;
  }

  const double run_total = std::accumulate(runs.begin(), runs.end(), 0.0);
  const double pass_total = std::accumulate(passes.begin(), passes.end(), 0.0);
  std::array<double, 16> share{};
  for (int c = 0; c < kCategories; ++c) {
    share[static_cast<size_t>(c)] = 100 * (run * runs[static_cast<size_t>(c)] / run_total +
                                          (1 - run) * passes[static_cast<size_t>(c)] / pass_total);
  }
  // Whole percentages that add up to 100: the largest remainders round up.
  std::array<int, 16> out{};
  std::array<int, 16> order{};
  int sum = 0;
  for (int c = 0; c < kCategories; ++c) {
    out[static_cast<size_t>(c)] = static_cast<int>(std::floor(share[static_cast<size_t>(c)]));
    sum += out[static_cast<size_t>(c)];
    order[static_cast<size_t>(c)] = c;
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return share[static_cast<size_t>(a)] - out[static_cast<size_t>(a)] >
           share[static_cast<size_t>(b)] - out[static_cast<size_t>(b)];
  });
  for (int i = 0; sum < 100; ++i, ++sum) ++out[static_cast<size_t>(order[static_cast<size_t>(i)])];
  return out;
}

std::vector<uint8_t> BuildOffenseBook(int plan, std::string* error) {
  const BookDesign& d = Designs()[static_cast<size_t>(plan)];
  const PlayTableSet& t = BuiltInPlayTables();
  std::map<std::pair<int, int>, std::vector<int>> fits;
  for (const PlayFit& f : t.offensePlayFits) fits[{f.formation, f.setWord}].push_back(f.play);

  // The play list: formation by formation in the plan's order, sets by
  // number, so that each set menu lists every set once; the kicking game
  // last, so the menus can reach the punt and the field goal.
  std::vector<PlayCall> list;
  std::array<std::vector<PlayCall>, kCategories> categories;
  for (const FormationSets& fs : d.sets) {
    std::vector<int> sets = fs.sets;
    std::sort(sets.begin(), sets.end());
    for (int set : sets) {
      for (int play : fits[{fs.formation, set}]) {
        if (!Carries(d, play)) continue;
        list.push_back(Call(fs.formation, set, play));
        for (int c : CategoriesOf(d, play)) categories[static_cast<size_t>(c)].push_back(list.back());
      }
    }
  }
  for (int formation : {kPunt, kFieldGoal, kKickoff}) {
    for (const auto& [key, plays] : fits) {
      if (key.first != formation) continue;
      for (int play : plays) list.push_back(Call(formation, key.second, play));
    }
  }

  // The category lists share their half of the file: long lists give up
  // evenly spread entries until all fit; short ones stay whole.
  constexpr size_t kRoom = (kOffenseBookBytes - kBookCategoryOffset) / 2 - kCategories;
  constexpr size_t kBudget = kRoom / 3;
  constexpr size_t kWhole = 48;
  size_t total = 0, small = 0, large = 0;
  for (const auto& c : categories) {
    total += c.size();
    (c.size() <= kWhole ? small : large) += c.size();
  }
  const std::array<std::vector<PlayCall>, kCategories> whole = categories;
  for (double factor = static_cast<double>(kBudget - small) / static_cast<double>(large); total > kBudget;
       factor *= 0.99) {
    total = 0;
    for (size_t k = 0; k < categories.size(); ++k) {
      const std::vector<PlayCall>& c = whole[k];
      if (c.size() > kWhole) {
        categories[k] =
            Spread(c, std::max(kWhole, static_cast<size_t>(std::floor(static_cast<double>(c.size()) * factor))));
      }
      total += categories[k].size();
    }
  }

  size_t category_calls = 0;
  for (const auto& c : categories) category_calls += c.size();
  if (list.size() * 6 + 2 > kBookCategoryOffset || category_calls > kBudget) {
    if (error) {
      *error = "book " + std::to_string(plan) + " holds " + std::to_string(list.size()) + " calls and " +
               std::to_string(category_calls) + " category entries, more than the file has room for";
    }
    return {};
  }
  std::vector<uint8_t> out(kOffenseBookBytes, 0);
  PutCalls(out, 0, list, kMenuEnd);
  size_t at = kBookCategoryOffset;
  for (const auto& c : categories) at = PutCalls(out, at, c, kCategoryEnd);
  return out;
}

std::vector<uint8_t> BuildDefenseBook() {
  // Which defensive calls have assignments.
  std::vector<bool> has_list;
  std::span<const int16_t> t = BuiltInPlayTables().defenseAssignmentTable;
  for (size_t pos = 0; pos < t.size() && t[pos] != kPlayListEnd;) {
    has_list.push_back(t[pos] != kAssignmentEnd);
    while (pos < t.size() && t[pos] != kAssignmentEnd) ++pos;
    ++pos;
  }
  auto has = [&](int play) { return static_cast<size_t>(play) < has_list.size() && has_list[static_cast<size_t>(play)]; };
  std::vector<PlayCall> calls;
  // The regular, nickel and dime packages play every front; the dollar
  // package all but the 46; the buck package the odd front; the goal-line
  // package its own calls; then the kicking game.
  struct Package {
    int formation;
    int lastFront;
  };
  for (Package p : {Package{1, 4}, Package{2, 4}, Package{3, 4}, Package{4, 3}, Package{5, 0}}) {
    for (int play = 0; play < 100; ++play) {
      if (has(play) && play / 20 <= p.lastFront) calls.push_back(Call(p.formation, play / 20, play));
    }
  }
  for (int play = 100; play <= 106; ++play) calls.push_back(Call(0, 5, play));
  for (const PlayCall& c : kPuntReturnCalls[0]) calls.push_back(c);
  for (const PlayCall& c : kPuntReturnCalls[1]) {
    if (std::none_of(calls.begin(), calls.end(), [&](const PlayCall& o) { return o.play == c.play; })) {
      calls.push_back(c);
    }
  }
  for (const PlayCall& c : kFieldGoalBlockCalls) calls.push_back(c);
  for (size_t i = 0; i < 6; ++i) calls.push_back(kKickoffReturnCalls[i]);
  std::vector<uint8_t> out(kDefenseBookBytes, 0);
  PutCalls(out, 0, calls, kPlayListEnd);
  return out;
}

std::vector<uint8_t> BuildOffenseGamePlanSource() {
  std::vector<uint8_t> out(kOffenseGamePlanFileBytes, 0);
  for (int n = 0; n < kOffensePlanCount; ++n) {
    for (int s = 0; s < kOffensiveSituations; ++s) {
      std::array<int, 5> formations = FormationsOf(Designs()[static_cast<size_t>(n)], s);
      for (int i = 0; i < kOffenseFormationsPerSituation; ++i) {
        PutWord(out, static_cast<size_t>(n * kOffensePlanRecordBytes + (s * kOffenseFormationsPerSituation + i) * 2),
                formations[static_cast<size_t>(i)]);
      }
    }
  }
  for (int r = 0; r < kOffenseStyleRecords; ++r) {
    for (int s = 0; s < kOffensiveSituations; ++s) {
      std::array<int, 16> shares = CategoryShares(r, s);
      int cumulative = 0;
      for (int k = 0; k < kCategories; ++k) {
        cumulative += shares[static_cast<size_t>(k)];
        PutWord(out, static_cast<size_t>(kOffenseStyleOffset + r * kOffenseStyleRecordBytes + (s * kCategories + k) * 2),
                cumulative);
      }
    }
  }
  return out;
}

namespace {

// One defensive plan: the fronts it plays on early downs, on passing downs
// and in short yardage, and how many extra defensive backs it brings in on
// passing downs.
struct DefenseDesign {
  std::array<int, 3> baseFronts, passFronts, shortFronts;
  int extraBacks;
};
// Fronts: 0 odd, 1 under, 2 over, 3 even, 4 the 46.
constexpr std::array<DefenseDesign, kDefensePlanCount> kDefenseDesigns = {{
    {{4, 1, 0}, {0, 1, 2}, {4, 3, 1}, 0},  // blitzkrieg: the 46 and the under, pressure from everywhere
    {{0, 2, 3}, {0, 2, 1}, {3, 4, 0}, 0},  // zone dog: the odd and over fronts, zone blitzes behind
    {{4, 3, 1}, {1, 4, 0}, {4, 3, 1}, 0},  // pressure: the 46 and even fronts
    {{3, 2, 1}, {2, 3, 0}, {3, 4, 2}, 1},  // platoon: a fresh package for every down
    {{3, 0, 2}, {3, 0, 2}, {3, 4, 0}, 0},  // scrape: even front, backers flowing to the ball
}};
constexpr int kDefenseRows = 7;  // 1st short, 1st long, then 15+, 11-14, 6-10, 2-5, 1 or less
constexpr int kDefenseBands = 5;
constexpr int kGoalLineList = 0;  // plan formation 0: the built-in goal-line calls

// Personnel against each group of offensive formations (heavy, tight,
// regular, four wide, quads): 1 regular, 2 nickel, 3 dime, 4 dollar.
constexpr std::array<int, 5> kBasePersonnel = {1, 1, 1, 2, 3};

}  // namespace

std::vector<uint8_t> BuildDefenseGamePlanSource() {
  std::vector<uint8_t> out(kDefenseGamePlanFileBytes, 0);
  for (int n = 0; n < kDefensePlanCount; ++n) {
    const DefenseDesign& d = kDefenseDesigns[static_cast<size_t>(n)];
    for (int s = 0; s < kDefensiveSituations; ++s) {
      const int row = s / kDefenseBands;
      const int band = s % kDefenseBands;
      const bool passing_down = row >= 1 && row <= 4;
      const bool short_yardage = row >= 5;
      uint8_t* p = out.data() + n * kDefensePlanRecordBytes + s * kDefensePlanRowBytes;
      for (int g = 0; g < 5; ++g) {
        int personnel = kBasePersonnel[static_cast<size_t>(g)];
        if (row == 2 || row == 3) personnel += 1 + d.extraBacks;
        if (row == 1 || row == 4) personnel += d.extraBacks;
        if (short_yardage && g >= 3) personnel -= 1;
        personnel = std::clamp(personnel, 1, 4);
        // At the goal line, and in short yardage near it, against anything
        // but spread formations: the goal-line package.
        bool goal_line = g <= 2 && ((band == 4 && !passing_down) || (band == 3 && short_yardage && g == 0));
        p[g * 4] = static_cast<uint8_t>(goal_line ? kGoalLineList : personnel);
      }
      const std::array<int, 3>& fronts = short_yardage ? d.shortFronts : passing_down ? d.passFronts : d.baseFronts;
      for (int j = 0; j < 3; ++j) p[17 + j] = static_cast<uint8_t>(fronts[static_cast<size_t>(j)]);
    }
  }
  // Distribution by aggression level: 1 sits in coverage, 4 sends everyone.
  static constexpr std::array<double, kDefenseRows> kRowPressure = {2, 2, 1, 1, 2, 3, 4};
  for (int style = 0; style < kDefenseStyles; ++style) {
    for (int s = 0; s < kDefensiveSituations; ++s) {
      int row = s / kDefenseBands;
      int band = s % kDefenseBands;
      double pressure = kRowPressure[static_cast<size_t>(row)] + (band == 4 ? 1 : 0) + (style - 4) * 0.4;
      out[static_cast<size_t>(kDefenseStyleOffset + style * kDefensiveSituations + s)] =
          static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(pressure)), 1, 4));
    }
  }
  return out;
}

std::string CheckPlaybookData(const std::array<std::vector<uint8_t>, kBookCount>& books,
                              const std::vector<uint8_t>& defenseBook, const std::vector<uint8_t>& offensePlans,
                              const std::vector<uint8_t>& defensePlans) {
  for (int n = 0; n < kBookCount; ++n) {
    std::string problem = CheckOffenseBookFile(books[static_cast<size_t>(n)]);
    if (!problem.empty()) return std::string(FixedDataFileName(kFirstBookFileIndex + n)) + ": " + problem;
  }
  std::string problem = CheckDefenseBookFile(defenseBook);
  if (!problem.empty()) return std::string("dplbook.gpk: ") + problem;
  problem = CheckOffenseGamePlanFile(offensePlans);
  if (!problem.empty()) return std::string("ogamepln.gpk: ") + problem;
  problem = CheckDefenseGamePlanFile(defensePlans);
  if (!problem.empty()) return std::string("dgamepln.gpk: ") + problem;

  // Every plan with every style: the categories a situation draws from must
  // hold plays in the situation's formations, enough of them and with
  // enough of the draws, that the plan fills its 12 calls.
  constexpr int kMinimumShare = 60;
  for (int n = 0; n < kBookCount; ++n) {
    OffenseBook book;
    std::string why;
    if (!ParseOffenseBook(books[static_cast<size_t>(n)], book, &why)) return why;
    for (int s = 0; s < kOffensiveSituations; ++s) {
      if (!IsPlannedOffenseSituation(s)) continue;
      std::array<int, 5> formations{};
      for (int i = 0; i < 5; ++i) {
        size_t at = static_cast<size_t>(n * kOffensePlanRecordBytes + (s * 5 + i) * 2);
        formations[static_cast<size_t>(i)] = offensePlans[at] | (offensePlans[at + 1] << 8);
      }
      std::array<size_t, 16> entries{};
      for (int k = 0; k < kCategories; ++k) {
        for (const PlayCall& c : book.categories[static_cast<size_t>(k)]) {
          if (c.play != kUnlistedPlay &&
              std::find(formations.begin(), formations.end(), c.formation) != formations.end()) {
            ++entries[static_cast<size_t>(k)];
          }
        }
      }
      for (int r = 0; r < kOffenseStyleRecords; ++r) {
        std::array<int, 16> shares = CategoryShares(r, s);
        int covered = 0;
        size_t reachable = 0;
        for (int k = 0; k < kCategories; ++k) {
          if (shares[static_cast<size_t>(k)] == 0 || entries[static_cast<size_t>(k)] == 0) continue;
          covered += shares[static_cast<size_t>(k)];
          reachable += entries[static_cast<size_t>(k)];
        }
        if (covered < kMinimumShare || reachable < 2 * kCallsPerSituation) {
          return std::string(FixedDataFileName(kFirstBookFileIndex + n)) + ": situation " + std::to_string(s) +
                 " with style record " + std::to_string(r) + " reaches plays with only " +
                 std::to_string(covered) + "% of its draws (" + std::to_string(reachable) + " calls)";
        }
      }
    }
  }
  return {};
}

std::vector<DataFile> BuildPlaybookFiles(std::string* error) {
  std::array<std::vector<uint8_t>, kBookCount> books;
  for (int n = 0; n < kBookCount; ++n) {
    books[static_cast<size_t>(n)] = BuildOffenseBook(n, error);
    if (books[static_cast<size_t>(n)].empty()) return {};
  }
  std::vector<uint8_t> defense_book = BuildDefenseBook();
  std::vector<uint8_t> offense_plans = BuildOffenseGamePlanSource();
  std::vector<uint8_t> defense_plans = BuildDefenseGamePlanSource();
  std::string problem = CheckPlaybookData(books, defense_book, offense_plans, defense_plans);
  if (!problem.empty()) {
    if (error) *error = "playbook data: " + problem;
    return {};
  }
  std::vector<DataFile> files;
  for (int n = 0; n < kBookCount; ++n) {
    files.push_back({FixedDataFileName(kFirstBookFileIndex + n), std::move(books[static_cast<size_t>(n)])});
  }
  files.push_back({FixedDataFileName(kDefenseBookFileIndex), std::move(defense_book)});
  files.push_back({kOffenseGamePlanFile, std::move(offense_plans)});
  files.push_back({kDefenseGamePlanFile, std::move(defense_plans)});
  return files;
}

bool WritePlaybookFiles(const std::filesystem::path& root, std::string* error) {
  std::vector<DataFile> files = BuildPlaybookFiles(error);
  if (files.empty()) return false;
  for (const DataFile& f : files) {
    if (!WriteFileAtomic(root / f.path, f.bytes, error)) return false;
  }
  return true;
}

}  // namespace hm
