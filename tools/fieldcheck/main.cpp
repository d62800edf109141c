// fieldcheck: whole shown games, computer against computer, played headless
// through the match's game core as the whole-game flows play them (15-minute
// quarters, both sides' computer calls, SOUNDS off), across pairs of clubs
// and seeds. The per-play logs are added up as the game's statistics count
// them and printed beside the professional game's figures and the bands the
// field should keep to, with a histogram of the gains of runs. Exits 1 when
// a figure falls outside its band.
//
//   fieldcheck [-g games] [-j workers] [-s first-seed]
//       40 games by default, in 4 worker processes, each with a game root
//       of its own in a temporary folder.
//   fieldcheck --trace game run [every [all]]
//       plays game number `game` of the same series alone and prints the
//       run-th run play (0 is the first) every `every` ticks: the carrier,
//       and the players near him (or all of them) with their distance,
//       facing and heading (degrees off downfield, positive toward the
//       offence's right), flags, block target and behaviour.
//   fieldcheck --trace-pass game pass [every [all]]
//       the same for the pass-th called pass. The play ticks a frame
//       steps over are odd: an even `every` prints nothing.
//   fieldcheck [-g games] --diagnose
//       where called runs fail: the hand-off, the first touch of the
//       runner, the blocks holding then, and who makes the stop.
//   fieldcheck [-g games] --passes | --passes-verbose
//       how called passes go: when the passer threw, how open his
//       receiver was, who caught the ball, completions and interceptions
//       by the target's position and depth, and who touched the ball first
//       with how contested he was; verbose prints every throw with the
//       receivers and the defence at the release, and the first touch.
#include <cxxabi.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "field/action_states.h"
#include "field/behaviour.h"
#include "field/fixed_math.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/shipped_data.h"
#include "match/game_core.h"
#include "match/game_statistics.h"
#include "match/headless_game.h"
#include "match/match_state.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"

namespace {

namespace fs = std::filesystem;
using hm::HeadlessPlayKind;

// Game number n modulo this count picks the visiting club.
constexpr int kClubs = 30;

// The clubs and seeds of game number n of the series: every club meets
// others across the league, home and away in turn.
hm::HeadlessGameSetup GameOfSeries(int n, uint32_t firstSeed) {
  hm::HeadlessGameSetup s;
  s.visitorClub = n % kClubs;
  // The home club is the visitor plus 1 plus an offset from 0 to 28, wrapped, so it can never be
  // the visitor. For n = 0 the offset is 0 and club 0 visits club 1; for n = 31 the offset is (7 +
  // 341) % 29 = 0 and club 1 visits club 2.
  s.homeClub = (s.visitorClub + 1 + (n / kClubs * 7 + n * 11) % (kClubs - 1)) % kClubs;
  s.quarterLengthOption = 0;  // 15:00
  s.gameSeed = firstSeed + static_cast<uint32_t>(n);
  // The field seed is cut to 16 bits: with firstSeed 1 and n = 0 it is 2 * 7 + 1 = 15.
  s.fieldSeed = static_cast<uint16_t>((firstSeed + static_cast<uint32_t>(n)) * 7 + 1);
  s.presentationSeed = s.gameSeed;
  s.sounds = false;
  return s;
}

// The generated playbooks, game plans and exhibition team file in a game
// root of the process's own.
class GameRoot {
 public:
  // The folder is named by process id, so every forked worker writes its own generated files.
  GameRoot() : root_(fs::temp_directory_path() / ("hm-fieldcheck-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    // Only warnings and worse reach stderr; the sink in place before is kept in old_ and put back
    // by the destructor.
    old_ = hm::SetLogSink([](hm::LogLevel level, const std::string& m) {
      if (level >= hm::LogLevel::kWarning) std::fprintf(stderr, "%s\n", m.c_str());
    });
    fs::create_directories(root_ / "game" / "data");
    // The root is set before the files are written, so the writes below land inside it.
    hm::SetGameRoot(root_);
    hm::g_league.Reset();
    auto teams = std::make_unique<hm::TeamFile>();
    // The && chain stops at the first step that fails, so error_ holds that step's message and ok_
    // is false.
    ok_ = hm::WritePlaybookFiles(root_, &error_) && hm::BuildExhibitionTeams(*teams, &error_) &&
          hm::WriteLeagueFile(hm::kExhibitionTeamFile, *teams, &error_);
  }
  // Restores the previous log sink and the game root "." before deleting the folder.
  ~GameRoot() {
    hm::SetLogSink(old_);
    hm::SetGameRoot(".");
    fs::remove_all(root_);
  }
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  fs::path root_;
  hm::LogSink old_;
  bool ok_ = false;
  std::string error_;
};

// What the figures are made of, added up over games.
struct Totals {
  // Kept as doubles so the figures divide without casts and the whole line goes through %g in
  // Serialize and Parse.
  double games = 0, teamGames = 0, points = 0, plays = 0, rushes = 0, rushingYards = 0, longRuns = 0,
         runsForLoss = 0, firstDowns = 0, punts = 0, sacks = 0, attempts = 0, completions = 0,
         interceptions = 0, ticks = 0;
  // Gains are counted after the goal-line clip in CountGame.
  std::map<int, int> runGains;  // whole yards -> runs
  // Keyed by p.offense[2]; holds the run count and summed yards of each key.
  std::map<int, std::pair<int, int>> byPlay;  // offensive play id -> (runs, yards)

  // Merges another set of counts into this one; Parse feeds every parsed line through it, so R and
  // P lines for a gain or play already present add to it.
  void Add(const Totals& o) {
    games += o.games, teamGames += o.teamGames, points += o.points, plays += o.plays, rushes += o.rushes,
        rushingYards += o.rushingYards, longRuns += o.longRuns, runsForLoss += o.runsForLoss,
        firstDowns += o.firstDowns, punts += o.punts, sacks += o.sacks, attempts += o.attempts,
        completions += o.completions, interceptions += o.interceptions, ticks += o.ticks;
    for (const auto& [g, n] : o.runGains) runGains[g] += n;
    for (const auto& [id, v] : o.byPlay) {
      byPlay[id].first += v.first;
      byPlay[id].second += v.second;
    }
  }
};

// One game's log counted as the game's statistics count a play: plays with
// a penalty are not counted, a gain past the goal line counts to the line,
// a sack is not a rush.
Totals CountGame(const hm::HeadlessGameResult& r) {
  Totals t;
  t.games = 1;
  // Two team-games per game, the divisor of every per-team-game figure.
  t.teamGames = 2;
  t.points = r.score[0] + r.score[1];
  t.ticks = static_cast<double>(r.ticks);
  for (const hm::HeadlessPlay& p : r.plays) {
    // A play with any penalty is left out entirely, punts included.
    if (p.penalty != 0) continue;
    const hm::PlayStats& s = p.stats;
    if (p.kind == HeadlessPlayKind::kPunt) {
      // A blocked punt is not counted, and no punt counts as an offensive play.
      if (!s.kickBlocked) t.punts += 1;
      continue;
    }
    // Only runs, passes and fake kicks count as offensive plays; every other kind is skipped.
    if (p.kind != HeadlessPlayKind::kRun && p.kind != HeadlessPlayKind::kPass &&
        p.kind != HeadlessPlayKind::kFakeKick)
      continue;
    t.plays += 1;
    // A gain that would reach the goal line counts only to it: from the 95 a gain of 12 counts as
    // 5.
    const int y = p.yardLine + s.yardsGained >= 100 ? 100 - p.yardLine : s.yardsGained;
    if (s.firstDown) t.firstDowns += 1;
    // Passes and sacks are checked first, so only plays that are neither add to the rushing
    // figures and the run-gain histogram.
    if (s.passAttempt) {
      t.attempts += 1;
      t.completions += s.passCompleted;
      // Any nonzero interception value counts as one.
      t.interceptions += s.interception != 0;
    } else if (s.sack) {
      t.sacks += 1;
    } else {
      t.rushes += 1;
      t.rushingYards += y;
      t.longRuns += y >= 10;
      t.runsForLoss += y < 0;
      t.runGains[y] += 1;
      // Runs are also split by p.offense[2], for the table that --by-play prints.
      auto& byPlay = t.byPlay[p.offense[2]];
      byPlay.first += 1;
      byPlay.second += y;
    }
  }
  return t;
}

// One "T" line with the fifteen counts in the order Parse reads them, then an "R gain runs" line
// per histogram entry and a "P play runs yards" line per play key.
std::string Serialize(const Totals& t) {
  std::string s;
  char line[512];
  std::snprintf(line, sizeof line, "T %g %g %g %g %g %g %g %g %g %g %g %g %g %g %g\n", t.games, t.teamGames,
                t.points, t.plays, t.rushes, t.rushingYards, t.longRuns, t.runsForLoss, t.firstDowns, t.punts,
                t.sacks, t.attempts, t.completions, t.interceptions, t.ticks);
  s += line;
  for (const auto& [g, n] : t.runGains) s += "R " + std::to_string(g) + " " + std::to_string(n) + "\n";
  for (const auto& [id, v] : t.byPlay)
    s += "P " + std::to_string(id) + " " + std::to_string(v.first) + " " + std::to_string(v.second) + "\n";
  return s;
}

// Each line is read into a fresh Totals and added in, so a line of any other kind, an empty one
// included, adds nothing.
void Parse(const std::string& text, Totals& into) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    // Stepping past the newline ends the loop at a text that closes with '\n' without reading an
    // empty last line.
    at = end + 1;
    Totals t;
    if (line[0] == 'T') {
      std::sscanf(line.c_str(), "T %lg %lg %lg %lg %lg %lg %lg %lg %lg %lg %lg %lg %lg %lg %lg", &t.games,
                  &t.teamGames, &t.points, &t.plays, &t.rushes, &t.rushingYards, &t.longRuns, &t.runsForLoss,
                  &t.firstDowns, &t.punts, &t.sacks, &t.attempts, &t.completions, &t.interceptions, &t.ticks);
    } else if (line[0] == 'R') {
      int g = 0, n = 0;
      std::sscanf(line.c_str(), "R %d %d", &g, &n);
      t.runGains[g] = n;
    } else if (line[0] == 'P') {
      int id = 0, n = 0, y = 0;
      std::sscanf(line.c_str(), "P %d %d %d", &id, &n, &y);
      t.byPlay[id] = {n, y};
    } else if (line[0] == 'E') {
      // An "E" line from a worker ends the whole run with status 2, printing the text after "E ".
      std::fprintf(stderr, "fieldcheck: %s\n", line.c_str() + 2);
      std::exit(2);
    }
    into.Add(t);
  }
}

// A worker: plays every `step`-th game from `first` and writes each game's
// counts down the pipe.
void Work(int first, int step, int games, uint32_t firstSeed, int fd) {
  GameRoot root;
  std::string out;
  if (!root.Ok()) {
    // A root that cannot be written becomes a single E line instead of counts.
    out = "E the game root is not written: " + root.Error() + "\n";
  } else {
    for (int n = first; n < games; n += step) {
      const hm::HeadlessGameResult r = hm::PlayHeadlessGame(GameOfSeries(n, firstSeed));
      // The first game that fails or does not finish ends the series after an E line; counts of
      // earlier games still go down the pipe ahead of it.
      if (!r.failure.empty() || !r.finished) {
        out += "E game " + std::to_string(n) + ": " + (r.failure.empty() ? "did not finish" : r.failure) + "\n";
        break;
      }
      out += Serialize(CountGame(r));
    }
  }
  size_t done = 0;
  // write may take only part of the string, so it is called again from where it stopped; an error
  // or zero-byte write ends the loop and the rest is lost.
  while (done < out.size()) {
    const ssize_t w = ::write(fd, out.data() + done, out.size() - done);
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
}

// published is the professional game's figure, low and high bound the band, and value computes the
// measured figure from the totals.
struct Figure {
  const char* name;
  double published, low, high;
  double (*value)(const Totals&);
};

// A high of 1000 or more means no band (printed "-"), 100 or more means a lower bound only
// (printed "low+"); the last two rows accept any finite value.
const Figure kFigures[] = {
    {"yards per carry", 4.3, 3.6, 5.2, [](const Totals& t) { return t.rushingYards / t.rushes; }},
    {"runs of 10+ yards %", 11.0, 6.0, 100.0, [](const Totals& t) { return 100 * t.longRuns / t.rushes; }},
    {"runs for a loss %", 11.0, 0.0, 100.0, [](const Totals& t) { return 100 * t.runsForLoss / t.rushes; }},
    {"first downs per team-game", 20.0, 15.0, 24.0, [](const Totals& t) { return t.firstDowns / t.teamGames; }},
    {"punts per team-game", 4.0, 3.0, 6.5, [](const Totals& t) { return t.punts / t.teamGames; }},
    {"sacks per team-game", 2.2, 1.5, 3.5, [](const Totals& t) { return t.sacks / t.teamGames; }},
    {"interceptions per attempt %", 2.3, 1.5, 3.5,
     [](const Totals& t) { return 100 * t.interceptions / t.attempts; }},
    {"points per team-game", 22.0, 15.0, 30.0, [](const Totals& t) { return t.points / t.teamGames; }},
    {"completion %", 62.0, 55.0, 70.0, [](const Totals& t) { return 100 * t.completions / t.attempts; }},
    {"offensive plays per team-game", 63.0, 0.0, 1000.0, [](const Totals& t) { return t.plays / t.teamGames; }},
    {"rushes per team-game", 27.0, 0.0, 1000.0, [](const Totals& t) { return t.rushes / t.teamGames; }},
};

bool PrintTable(const Totals& t, bool byPlay) {
  bool inBands = true;
  std::printf("%-32s %9s %13s %9s\n", "figure", "published", "band", "measured");
  for (const Figure& f : kFigures) {
    const double v = f.value(t);
    // A figure that divides by zero (no rushes or no attempts) gives infinity or NaN and falls
    // outside its band.
    const bool in = std::isfinite(v) && v >= f.low && v <= f.high;
    inBands = inBands && in;
    char band[32];
    if (f.high >= 1000)
      std::snprintf(band, sizeof band, "-");
    else if (f.high >= 100)
      std::snprintf(band, sizeof band, "%.1f+", f.low);
    else
      std::snprintf(band, sizeof band, "%.1f-%.1f", f.low, f.high);
    std::printf("%-32s %9.1f %13s %9.2f %s\n", f.name, f.published, band, v, in ? "" : "*");
  }
  std::printf("%.0f games, %.0f team-games, %.0f rushes, %.0f ticks; * marks a figure outside its band\n",
              t.games, t.teamGames, t.rushes, t.ticks);

  // The gains of runs in buckets of whole yards.
  struct Bucket {
    const char* name;
    int low, high;
  };
  // The ends -999 and 999 stand in for unbounded edges; gains beyond them are in no bucket.
  const Bucket buckets[] = {{"-10 or less", -999, -10}, {"-9 to -5", -9, -5}, {"-4 to -1", -4, -1},
                            {"0", 0, 0},                {"1 to 3", 1, 3},     {"4 to 6", 4, 6},
                            {"7 to 9", 7, 9},           {"10 to 19", 10, 19}, {"20 or more", 20, 999}};
  std::printf("\nrun gains\n");
  for (const Bucket& b : buckets) {
    int n = 0;
    for (const auto& [g, c] : t.runGains)
      if (g >= b.low && g <= b.high) n += c;
    // The bar is 60 '#' for every run: a 25% share prints 15 of them.
    const double share = t.rushes > 0 ? n / t.rushes : 0;
    std::printf("%-12s %5d %5.1f%% %s\n", b.name, n, 100 * share,
                std::string(static_cast<size_t>(std::lround(share * 60)), '#').c_str());
  }
  if (byPlay) {
    std::printf("\nruns by offensive play: play runs yards/run\n");
    for (const auto& [id, v] : t.byPlay)
      std::printf("%5d %5d %6.2f\n", id, v.first, v.first ? static_cast<double>(v.second) / v.first : 0.0);
  }
  return inBands;
}

// --- The tick trace ---------------------------------------------------------

// The tick trace lists every player, not only those near the ball.
bool g_traceAll = false;
// The tick trace follows passes instead of runs.
bool g_tracePasses = false;

// Names a behaviour function by looking its address up with dladdr, demangling the symbol, cutting
// the argument list and dropping a leading "hm::"; null gives "-" and an address with no symbol
// name gives "?". Other code matches substrings of this name and cuts it at fixed offsets.
std::string BehaviourName(hm::ObjectFn fn) {
  if (fn == nullptr) return "-";
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(fn), &info) == 0 || info.dli_sname == nullptr) return "?";
  int status = 0;
  char* d = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : info.dli_sname;
  std::free(d);
  const size_t paren = name.find('(');
  if (paren != std::string::npos) name.resize(paren);
  if (name.rfind("hm::", 0) == 0) name = name.substr(4);
  return name;
}

// Fixed holds yards in 16.16 fixed point: 0x18000 is 1.5 yards.
double Yards(hm::Fixed v) { return v / 65536.0; }

// Yards between two points of the field.
double YardsApart(hm::Fixed ax, hm::Fixed ay, hm::Fixed bx, hm::Fixed by) {
  return std::hypot(Yards(ax - bx), Yards(ay - by));
}

// A heading in degrees off the offence's downfield direction; positive
// points toward the offence's right (the trace's positive lateral).
double Degrees(hm::Heading h, hm::Heading downfield) {
  // The difference wraps in 16 bits and is read as signed, so it falls between -180 and +180
  // degrees: a difference of 0x4000 gives +90 and 0xC000 gives -90.
  return static_cast<int16_t>(static_cast<uint16_t>(h - downfield)) * 360.0 / 65536.0;
}

// Prints one line for the ball and carrier, then a line for each player shown, but only on ticks
// that are a multiple of `every`. Positions are yards from the scrimmage point, negated when
// playDirection is 1 so that positive means downfield for the offence.
void TraceTick(int every, bool wide) {
  const hm::PlayState& s = hm::Play();
  if (s.playTick % every != 0) return;
  const int sign = s.playDirection == 1 ? -1 : 1;
  const int c = s.ballCarrier;
  const hm::OnFieldObject& ball = hm::Obj(0);
  std::printf("t%4d ph%d ball %6.2f,%6.2f z%4.1f carrier %2d", s.playTick, s.playPhase,
              sign * Yards(ball.posX - s.scrimmageX), sign * Yards(ball.posY - s.scrimmageY), Yards(ball.posZ), c);
  if (c > 0) {
    const hm::OnFieldObject& o = hm::Obj(c);
    std::printf(" at %6.2f,%6.2f spd %.3f/%.3f %s", sign * Yards(o.posX - s.scrimmageX),
                sign * Yards(o.posY - s.scrimmageY), Yards(o.speed), Yards(o.desiredSpeed),
                BehaviourName(o.behaviourTick).c_str());
  }
  std::printf("\n");
  // With no carrier the ball, object 0, is the centre for the distance filter.
  const int focus = c > 0 ? c : 0;
  const hm::OnFieldObject& f = hm::Obj(focus);
  // Downfield is heading 0xC000 when playDirection is 1 and 0x4000 otherwise.
  const hm::Heading downfield = s.playDirection == 1 ? 0xC000 : 0x4000;
  for (int i = 1; i < hm::kObjectCount; ++i) {
    const hm::OnFieldObject& o = hm::Obj(i);
    const double d = YardsApart(o.posX, o.posY, f.posX, f.posY);
    const double fromLine = std::abs(Yards(o.posX - s.scrimmageX));
    // Shows the focus, anyone within 6 yards of it, anyone within 4 yards of the line when wide is
    // set, or every player under g_traceAll.
    if (i != focus && d > 6.0 && !(wide && fromLine < 4.0) && !g_traceAll) continue;
    // An assign target of 23 or more prints as 99.
    std::printf("   %2d %c role %04x %6.2f,%6.2f d%5.2f fc%+4.0f hd%+4.0f spd %.3f/%.3f ds %.3f tg %6.2f,%6.2f sf%x cf%x mv%02x tk%02x en%02x pt%2d at%2d %s\n", i,
                o.IsDefence() ? 'D' : 'O', o.roleCode, sign * Yards(o.posX - s.scrimmageX),
                sign * Yards(o.posY - s.scrimmageY), d, Degrees(o.facing, downfield), Degrees(o.heading, downfield), Yards(o.speed), Yards(o.topSpeed), Yards(o.desiredSpeed),
                sign * Yards(o.targetX - s.scrimmageX), sign * Yards(o.targetY - s.scrimmageY), o.scriptFlags, o.commandFlags, o.moveFlags,
                o.tackleFlags, o.engageFlags, o.engagePartner, o.assignTarget < 23 ? o.assignTarget : 99,
                BehaviourName(o.behaviourTick).c_str());
  }
}

// Plays the chosen game step by step, counting called runs (or passes under --trace-pass) each
// time a play enters pre-snap, and traces only the one whose count equals `run`. Returns 0 once
// that play's log entry appears, 1 if the game ends first and 2 if setup fails.
int Trace(int game, int run, int every, uint32_t firstSeed) {
  GameRoot root;
  if (!root.Ok()) {
    std::fprintf(stderr, "fieldcheck: %s\n", root.Error().c_str());
    return 2;
  }
  hm::HeadlessGame g(GameOfSeries(game, firstSeed));
  if (!g.Start()) return 2;
  // Starting at -1 makes the first matching play number 0.
  int runs = -1;
  bool tracing = false;
  int lastPhase = -1;
  size_t logged = 0;
  while (g.Step()) {
    const hm::PlayState& s = hm::Play();
    // Comparing with the previous step's phase catches only the step that enters pre-snap, so a
    // play is counted once however long it waits there.
    if (s.playPhase == hm::kPhasePreSnap && lastPhase != hm::kPhasePreSnap) {
      const HeadlessPlayKind kind = g_tracePasses ? HeadlessPlayKind::kPass : HeadlessPlayKind::kRun;
      if (g.CurrentKind() == kind) ++runs;
      tracing = runs == run && g.CurrentKind() == kind;
      if (tracing) {
        // The log size at the snap, so the next entry added is the traced play's own result.
        logged = g.Result().plays.size();
        const auto& o = hm::Playbooks().sides[static_cast<size_t>(hm::Match().state.possessionSide)];
        const auto& d = hm::Playbooks().sides[static_cast<size_t>(1 - hm::Match().state.possessionSide)];
        std::printf("run %d of game %d: offence side %d play %d/%d/%d, defence %d/%d/%d, yard line %d\n", run,
                    game, hm::Match().state.possessionSide, int{o.currentFormation.Get()}, int{o.currentSet.Get()},
                    int{o.currentPlay.Get()}, int{d.currentFormation.Get()}, int{d.currentSet.Get()}, int{d.currentPlay.Get()},
                    int{hm::Match().state.yardLine});
      }
    }
    lastPhase = s.playPhase;
    // During the first 40 ticks the players near the line are shown as well.
    if (tracing && s.playPhase == hm::kPhaseLive) TraceTick(every, s.playTick < 40);
    if (tracing && g.Result().plays.size() > logged) {
      const hm::PlayStats& st = g.Result().plays.back().stats;
      std::printf("end: gained %d, tackler slot %d, fumble %d, carrier slot %d\n", st.yardsGained, st.tacklerSlot,
                  st.fumble, st.carrierSlot);
      return 0;
    }
    // Kept up to date on every step, so only an entry added during the traced play ends the trace.
    logged = g.Result().plays.size();
  }
  std::fprintf(stderr, "fieldcheck: the game has no run %d\n", run);
  return 1;
}


// --- Where runs fail --------------------------------------------------------

// Plays `games` games of the series in this process and, for every called
// run, notes when and how deep the runner took the ball, how many defenders
// were past the line or held by a block at that moment, and which kind of
// defender made the stop.
int Diagnose(int games, uint32_t firstSeed) {
  // Unlike the band run this plays all games in this one process, ignoring -j.
  GameRoot root;
  if (!root.Ok()) return 2;
  struct Sum {
    double runs = 0, handoffs = 0, handTick = 0, handDepth = 0, pastLine = 0, blocked = 0, engagedOl = 0;
    std::map<int, int> tacklerClass;
    double touched = 0, touchTick = 0, touchX = 0, touchBlocked = 0, touchNear = 0, touchPast = 0;
    std::map<int, int> touchAt;  // whole yards from the line at the first touch
    double runTicks = 0, runSpeed = 0, runStopped = 0, runOwnContact = 0;
    std::map<int, int> toucherClass, toucherShed;
    double carrierSpeed = 0;
    std::map<int, double> classBlockedAtTouch, classTouchCount;
    std::map<int, double> classSpeed, classCount;
    std::map<std::string, int> freeWhy;                // why a defender no block held was free
    std::map<int, std::pair<int, double>> byDepth;     // the carrier's depth at the snap -> runs, yards
    std::map<std::string, int> offenceAtTouch;         // the runner's teammates at the first touch, by behaviour
  } sum;
  for (int n = 0; n < games; ++n) {
    hm::HeadlessGame g(GameOfSeries(n, firstSeed));
    if (!g.Start()) return 2;
    bool run = false, handed = false, touched = false;
    // Bit i is set once object i has carried the blocked flag at any live tick of the current
    // play.
    uint32_t everBlocked = 0;
    std::array<double, hm::kObjectCount> snapDepth{};
    // -99 marks a play with no hand-off; such plays stay out of byDepth.
    int handDepth = -99;
    int lastPhase = -1;
    size_t logged = 0;
    while (g.Step()) {
      const hm::PlayState& s = hm::Play();
      if (s.playPhase == hm::kPhasePreSnap && lastPhase != hm::kPhasePreSnap) {
        run = g.CurrentKind() == HeadlessPlayKind::kRun;
        handed = false;
        touched = false;
        everBlocked = 0;
        handDepth = -99;
      }
      lastPhase = s.playPhase;
      // Depths are taken at live ticks 0 and 1, so the later sample stands.
      if (run && s.playPhase == hm::kPhaseLive && s.playTick <= 1) {
        const int sign = s.playDirection == 1 ? -1 : 1;
        for (int i = 1; i < hm::kObjectCount; ++i) snapDepth[static_cast<size_t>(i)] = sign * Yards(hm::Obj(i).posX - s.scrimmageX);
      }
      if (run && s.playPhase == hm::kPhaseLive) {
        for (int i = 1; i < hm::kObjectCount; ++i) {
          if (hm::Obj(i).engageFlags & hm::kEngageBlocked) everBlocked |= 1u << i;
        }
      }
      // From the hand-off to the first touch, each tick adds the runner's speed, whether his
      // stopped flag is set, and whether he touches any teammate (counted once per tick).
      if (handed && !touched && s.playPhase == hm::kPhaseLive && hm::IsPlayerIndex(s.ballCarrier)) {
        const hm::OnFieldObject& c = hm::Obj(s.ballCarrier);
        sum.runTicks += 1;
        sum.runSpeed += Yards(c.speed);
        if (c.moveFlags & hm::kMoveWasStopped) sum.runStopped += 1;
        for (int i = 1; i < hm::kObjectCount; ++i) {
          if (i != c.index && !hm::Obj(i).IsDefence() && (c.contactMask & (1u << i))) {
            sum.runOwnContact += 1;
            break;
          }
        }
      }
      // The first live carrier who is not the snapper (role 0), a quarterback or a defender counts
      // as the hand-off; his depth at the snap, rounded, keys byDepth.
      if (run && !handed && s.playPhase == hm::kPhaseLive && hm::IsPlayerIndex(s.ballCarrier)) {
        const hm::OnFieldObject& c = hm::Obj(s.ballCarrier);
        // Not the snapper (role 0, who holds the ball at the snap) nor the passer.
        if (c.roleCode != 0 && (c.roleCode & hm::kRoleClassMask) != hm::kRoleClassQuarterback && !c.IsDefence()) {
          handed = true;
          handDepth = static_cast<int>(std::lround(snapDepth[static_cast<size_t>(c.index)]));
          const int sign = s.playDirection == 1 ? -1 : 1;
          sum.handoffs += 1;
          sum.handTick += s.playTick;
          sum.handDepth += sign * Yards(c.posX - s.scrimmageX);
          sum.carrierSpeed += Yards(c.topSpeed);
          for (int i = 1; i < hm::kObjectCount; ++i) {
            const hm::OnFieldObject& o = hm::Obj(i);
            if (!o.IsDefence()) continue;
            sum.classSpeed[o.roleCode & hm::kRoleClassMask] += Yards(o.topSpeed);
            sum.classCount[o.roleCode & hm::kRoleClassMask] += 1;
          }
          for (int i = 1; i < hm::kObjectCount; ++i) {
            const hm::OnFieldObject& o = hm::Obj(i);
            if (!o.IsDefence()) {
              if (o.engageFlags & hm::kEngageBlocking) sum.engagedOl += 1;
              continue;
            }
            // A sign-adjusted depth below zero means the defender is across the line on the
            // offence's side.
            if (sign * Yards(o.posX - s.scrimmageX) < 0) sum.pastLine += 1;
            if (o.engageFlags & hm::kEngageBlocked) sum.blocked += 1;
          }
        }
      }
      // The first tick the carrier's touched flag shows counts as the first touch, and only once a
      // play.
      if (handed && !touched && s.playPhase == hm::kPhaseLive && hm::IsPlayerIndex(s.ballCarrier) &&
          (hm::Obj(s.ballCarrier).moveFlags & hm::kMoveTouched) != 0) {
        touched = true;
        const int sign = s.playDirection == 1 ? -1 : 1;
        const double x = sign * Yards(hm::Obj(s.ballCarrier).posX - s.scrimmageX);
        sum.touched += 1;
        sum.touchTick += s.playTick;
        sum.touchX += x;
        // floor keys by whole yards below the value: 2.7 yards counts as 2 and -0.3 as -1.
        sum.touchAt[static_cast<int>(std::floor(x))] += 1;
        const hm::OnFieldObject& c = hm::Obj(s.ballCarrier);
        for (int i = 1; i < hm::kObjectCount; ++i) {
          const hm::OnFieldObject& o = hm::Obj(i);
          if (o.IsDefence() || i == c.index) continue;
          std::string b = BehaviourName(o.behaviourTick);
          // The tags are tried in order, so a blocker who is also lunging counts only as blocking.
          if (o.engageFlags & hm::kEngageBlocking) b += " (blocking)";
          else if (o.animId == hm::kAnimBlockLunge) b += " (lunging)";
          else if (hm::IsPlayerIndex(o.assignTarget)) b += " (has a man, in no block)";
          sum.offenceAtTouch[b] += 1;
        }
        for (int i = 1; i < hm::kObjectCount; ++i) {
          const hm::OnFieldObject& o = hm::Obj(i);
          if (!o.IsDefence()) continue;
          // The first touchers are the defenders whose bit is set in the carrier's contact mask;
          // toucherShed counts those once held by a block.
          if (c.contactMask & (1u << i)) {
            sum.toucherClass[o.roleCode & hm::kRoleClassMask] += 1;
            if (everBlocked & (1u << i)) sum.toucherShed[o.roleCode & hm::kRoleClassMask] += 1;
            // A defender no block ever held: did a blocker take him as
            // his man (claimedBy), and what was that blocker doing?
            if (!(everBlocked & (1u << i))) {
              char cls[32];
              std::snprintf(cls, sizeof cls, "unclaimed %02x", o.roleCode & hm::kRoleClassMask);
              std::string why = cls;
              if (hm::IsPlayerIndex(o.claimedBy)) {
                const hm::OnFieldObject& k = hm::Obj(o.claimedBy);
                why = "claimed by " + BehaviourName(k.behaviourTick) + (k.assignTarget == o.index ? "" : " (other target)");
                why += k.engagePartner == 0 ? ", claimer in no block" : ", claimer blocking another";
              }
              sum.freeWhy[why] += 1;
            }
          }
          // The counts from here on take in every defender at the first touch, not only the
          // touchers.
          if (o.engageFlags & hm::kEngageBlocked) sum.touchBlocked += 1;
          sum.classTouchCount[o.roleCode & hm::kRoleClassMask] += 1;
          if (everBlocked & (1u << i)) sum.classBlockedAtTouch[o.roleCode & hm::kRoleClassMask] += 1;
          if (YardsApart(o.posX, o.posY, c.posX, c.posY) < 5) sum.touchNear += 1;
          if (sign * Yards(o.posX - s.scrimmageX) < 0) sum.touchPast += 1;
        }
      }
      // A new log entry means the play ended; it counts as a run only if it was called as one, is
      // logged as a run and had no penalty or pass attempt.
      if (g.Result().plays.size() > logged) {
        const hm::HeadlessPlay& p = g.Result().plays.back();
        if (run && p.kind == HeadlessPlayKind::kRun && p.penalty == 0 && !p.stats.passAttempt) {
          sum.runs += 1;
          const int slot = p.stats.tacklerSlot;
          // The tackler's slot is read among the side that did not have the ball at the snap; a
          // slot outside 0 to 10 counts under class -1.
          const int base = hm::Play().snapOffenseSide == 0 ? hm::kSecondSideBase : hm::kFirstSideBase;
          const int cls = slot >= 0 && slot < 11 ? (hm::Obj(base + slot).roleCode & hm::kRoleClassMask) : -1;
          sum.tacklerClass[cls] += 1;
          if (handDepth != -99) {
            sum.byDepth[handDepth].first += 1;
            sum.byDepth[handDepth].second += p.stats.yardsGained;
          }
        }
        // Clearing run stops every count until the next play enters pre-snap.
        run = false;
      }
      logged = g.Result().plays.size();
    }
  }
  // At least 1, so averages over no hand-offs print zero instead of dividing by zero.
  const double h = std::max(1.0, sum.handoffs);
  std::printf("%.0f runs, %.0f hand-offs: at tick %.1f, %.2f yd deep; then %.2f defenders past the line, %.2f "
              "held by blocks, %.2f blockers engaged\n",
              sum.runs, sum.handoffs, sum.handTick / h, sum.handDepth / h, sum.pastLine / h, sum.blocked / h,
              sum.engagedOl / h);
  std::printf("first touched by an opponent: %.0f runners, at tick %.1f, %.2f yd from the line:", sum.touched,
              sum.touchTick / std::max(1.0, sum.touched), sum.touchX / std::max(1.0, sum.touched));
  for (const auto& [x, k] : sum.touchAt) std::printf(" %d:%d", x, k);
  const double t = std::max(1.0, sum.touched);
  std::printf("\n  then %.2f defenders held by blocks, %.2f within 5 yd of the runner, %.2f past the line\n",
              sum.touchBlocked / t, sum.touchNear / t, sum.touchPast / t);
  const double rt = std::max(1.0, sum.runTicks);
  std::printf("runner from the hand-off to the first touch: %.3f yd a tick, stopped %.1f %%, touching a teammate %.1f %%\n",
              sum.runSpeed / rt, 100 * sum.runStopped / rt, 100 * sum.runOwnContact / rt);
  std::printf("top speed: carrier %.3f; defenders by role class:", sum.carrierSpeed / h);
  // classCount gains an entry with every classSpeed entry, so no divisor here is zero.
  for (const auto& [cls, v] : sum.classSpeed) std::printf(" %02x:%.3f", cls, v / sum.classCount[cls]);
  std::printf("\n");
  std::printf("defenders once blocked by the first touch, by role class:");
  for (const auto& [cls, v] : sum.classTouchCount) std::printf(" %02x:%.0f%%", cls, 100 * sum.classBlockedAtTouch[cls] / v);
  std::printf("\n");
  std::printf("first touchers by role class (of them once blocked):");
  for (const auto& [cls, k] : sum.toucherClass) std::printf(" %02x:%d(%d)", cls, k, sum.toucherShed[cls]);
  std::printf("\n");
  std::printf("first touchers no block ever held, by who had claimed them:\n");
  for (const auto& [w, k] : sum.freeWhy) std::printf("  %5d %s\n", k, w.c_str());
  std::printf("the runner's teammates at the first touch, by behaviour (a run each):\n");
  for (const auto& [b, k] : sum.offenceAtTouch) std::printf("  %5.2f %s\n", k / t, b.c_str());
  std::printf("hand-offs by the runner's depth at the snap: yards deep, runs, yards a run\n");
  for (const auto& [depth, v] : sum.byDepth)
    std::printf("  %4d %5d %6.2f\n", depth, v.first, v.first ? v.second / v.first : 0.0);
  std::printf("stops by the tackler's role class:");
  // Class -1, a stop with no tackler slot, prints as ff.
  for (const auto& [cls, k] : sum.tacklerClass) std::printf(" %02x:%d", cls < 0 ? 0xff : cls, k);
  std::printf("\n");
  return 0;
}


// --- How passes go -----------------------------------------------------------

// Plays `games` games of the series in this process and, for every called
// pass, notes when the passer threw and how open his receiver was then, who
// was near the ball where it came down, and how the play ended; passes
// that were never thrown are sorted by how the passer came to run.
int DiagnosePasses(int games, uint32_t firstSeed, bool verbose) {
  // Like Diagnose, this plays every game in this process and ignores -j.
  GameRoot root;
  if (!root.Ok()) return 2;
  struct Sum {
    double plays = 0, thrown = 0, throwTick = 0, throwDist = 0, claimed = 0, defDist = 0, landDef = 0;
    double flight = 0;
    std::map<std::string, int> outcome, byNumber, atThrowOpen;
    std::map<int, int> throwTicks, nearAtCatch;
    std::map<std::string, std::array<int, 3>> byBucket;  // target and depth -> thrown, completed, intercepted
    std::map<int, std::array<int, 4>> byCall;  // defensive call -> thrown, completed, intercepted, pursuers at the throw
    std::map<std::string, std::pair<int, int>> defenceAtThrow;  // behaviour -> (defenders, standing still)
    // landing depth -> throws, the target's yards from the landing point
    // when the ball comes down, and how many were more than 2 yards off
    std::map<std::string, std::array<double, 3>> targetAtLanding;
    // the ball's first touch after the throw: who, the opponents in his near
    // mask then and how many of them played the ball -> touches, caught
    std::map<std::string, std::array<int, 2>> firstTouch;
    // contested first touches: [offence has records 1-11 or 12-22][receiver, defender]
    std::array<std::array<int, 2>, 2> contestFirst{};
  } sum;
  // The nearest defender's distance from a point, 15 yards at most.
  auto nearestDefender = [](hm::Fixed x, hm::Fixed y) {
    // A point with no defender within 15 yards reports 15.
    double best = 15;
    for (int i = 1; i < hm::kObjectCount; ++i) {
      const hm::OnFieldObject& o = hm::Obj(i);
      if (o.IsDefence()) best = std::min(best, YardsApart(o.posX, o.posY, x, y));
    }
    return best;
  };
  for (int n = 0; n < games; ++n) {
    hm::HeadlessGame g(GameOfSeries(n, firstSeed));
    if (!g.Start()) return 2;
    bool pass = false, thrown = false, caught = false;
    int passer = 0, target = 0, lastPhase = -1, ranAt = -1;
    std::string ranWhy, caughtBy, bucket;
    int defenceCall = 0, rushers = 0;
    double landNear = 0;
    int landingTick = 0;
    hm::Fixed landingX = 0, landingY = 0;
    std::string landingRange;
    bool touchSeen = false;
    hm::Fixed lastVelZ = 0;  // the ball's climb before its first touch
    size_t logged = 0;
    while (g.Step()) {
      const hm::PlayState& s = hm::Play();
      if (s.playPhase == hm::kPhasePreSnap && lastPhase != hm::kPhasePreSnap) {
        pass = g.CurrentKind() == HeadlessPlayKind::kPass;
        thrown = caught = touchSeen = false;
        passer = target = landingTick = 0;
        ranAt = -1;
        ranWhy.clear();
        caughtBy.clear();
        // The defence's current play is read at the entry into pre-snap and keys byCall.
        defenceCall = hm::Playbooks().sides[static_cast<size_t>(1 - hm::Match().state.possessionSide)].currentPlay.Get();
      }
      lastPhase = s.playPhase;
      if (pass && s.playPhase == hm::kPhaseLive) {
        const hm::OnFieldObject& ball = hm::Obj(0);
        // Until the throw the passer is the last quarterback seen holding the ball.
        if (!thrown && hm::IsPlayerIndex(s.ballCarrier) &&
            (hm::Obj(s.ballCarrier).roleCode & hm::kRoleClassMask) == hm::kRoleClassQuarterback)
          passer = s.ballCarrier;
        // The first tick the passer carries with a behaviour whose name contains "Runner" marks
        // him as running; the reason is taken in order: ball dead, more than 19.6 yards out
        // laterally, past tick 150, or other.
        if (!thrown && passer != 0 && ranAt < 0 && BehaviourName(hm::Obj(passer).behaviourTick).find("Runner") != std::string::npos &&
            hm::Obj(passer).IsCarrier()) {
          ranAt = s.playTick;
          const hm::OnFieldObject& q = hm::Obj(passer);
          ranWhy = (s.ballFlags & hm::kBallDead) ? "no more passes" : std::abs(Yards(q.posY)) > 19.6 ? "sideline" : s.playTick > 150 ? "held 150 ticks" : "other";
        }
        // The throw is the first tick the ball is out of hand with a pass target set and the
        // passer as the last carrier.
        if (!thrown && passer != 0 && (s.ballFlags & hm::kBallHeld) == 0 && s.passTarget != 0 && s.lastCarrier == passer) {
          thrown = true;
          target = s.passTarget;
          const hm::OnFieldObject& r = hm::Obj(target);
          const hm::OnFieldObject& q = hm::Obj(passer);
          sum.thrown += 1;
          sum.throwTick += s.playTick;
          // Throw ticks are grouped in steps of 30: tick 47 counts under 30.
          sum.throwTicks[s.playTick / 30 * 30] += 1;
          sum.throwDist += YardsApart(r.posX, r.posY, q.posX, q.posY);
          // Flight is the ball's arrival tick less the tick of the throw.
          sum.flight += ball.arrivalTick - s.playTick;
          sum.byNumber["receiver " + std::to_string(hm::RoleReceiverNumber(r.roleCode))] += 1;
          sum.claimed += hm::IsPlayerIndex(r.claimedBy);
          const double defenderNear = nearestDefender(r.posX, r.posY);
          sum.defDist += defenderNear;
          // Gives one of four keys, from "-/-" to "break/open", from the target's two marks.
          std::string open = std::string((r.playerMarks & hm::kMarkNearBreak) ? "break" : "-") + "/" +
                             ((r.playerMarks & hm::kMarkOpen) ? "open" : "-");
          sum.atThrowOpen[open] += 1;
          rushers = 0;
          for (int i = 1; i < hm::kObjectCount; ++i)
            rushers += hm::Obj(i).IsDefence() && BehaviourName(hm::Obj(i).behaviourTick).find("Pursue") != std::string::npos;
          for (int i = 1; i < hm::kObjectCount; ++i) {
            const hm::OnFieldObject& o = hm::Obj(i);
            if (!o.IsDefence()) continue;
            char cls[8];
            std::snprintf(cls, sizeof cls, "%02x", o.roleCode & 0xF0);
            // The key is the behaviour name from its tenth character on plus the role's high four
            // bits; still counts defenders with no speed and none asked.
            auto& [all, still] = sum.defenceAtThrow[BehaviourName(o.behaviourTick).substr(9) + "/" + cls];
            all += 1;
            still += o.speed == 0 && o.desiredSpeed == 0;
          }
          landNear = nearestDefender(ball.targetX, ball.targetY);
          {
            const int sign = s.playDirection == 1 ? -1 : 1;
            const double depth = sign * Yards(ball.targetX - s.scrimmageX);
            const int cls = r.roleCode & hm::kRoleClassMask;
            // Role class 0x70 counts as a back, 0x40 as a tight end, any other as wide.
            const char* kind = cls == 0x70 ? "back" : cls == 0x40 ? "tight end" : "wide";
            // Landing depth is yards past the line, sign-adjusted: below 0 is behind the line,
            // then 0-9, 10-19 and 20 or more.
            const char* range = depth < 0 ? "behind" : depth < 10 ? "0-9" : depth < 20 ? "10-19" : "20+";
            landingTick = ball.arrivalTick;
            landingX = ball.targetX;
            landingY = ball.targetY;
            landingRange = range;
            char b[96];
            std::snprintf(b, sizeof b, "%-9s %-6s %s", kind, range, hm::IsPlayerIndex(r.claimedBy) ? "claimed" : "free");
            bucket = b;
          }
          sum.landDef += landNear;
          if (verbose)
            std::printf("g%d t%d throw to %d (no.%d) %.1f yd, flight %d, near def %.1f, landing near def %.1f, claimed %d %s\n", n,
                        s.playTick, target, hm::RoleReceiverNumber(r.roleCode), YardsApart(r.posX, r.posY, q.posX, q.posY),
                        ball.arrivalTick - s.playTick, defenderNear, landNear,
                        r.claimedBy, open.c_str());
          if (verbose) {
            const int sign = s.playDirection == 1 ? -1 : 1;
            for (int i = 1; i < hm::kObjectCount; ++i) {
              const hm::OnFieldObject& o = hm::Obj(i);
              const bool eligible = !o.IsDefence() && hm::RoleReceiverNumber(o.roleCode) != 0 && hm::RoleReceiverNumber(o.roleCode) < 6;
              if (!o.IsDefence() && !eligible) continue;
              const int a = o.IsDefence() ? o.assignTarget : o.claimedBy;
              const double d = hm::IsPlayerIndex(a) ? YardsApart(o.posX, o.posY, hm::Obj(a).posX, hm::Obj(a).posY) : -1;
              std::printf("     %2d %c role %04x %6.2f,%6.2f spd %.3f/%.3f %s %2d d%.1f zone %x/%x tg %6.2f,%6.2f sf%x cf%x %s\n", i, o.IsDefence() ? 'D' : 'O',
                          o.roleCode, sign * Yards(o.posX - s.scrimmageX), sign * Yards(o.posY - s.scrimmageY), Yards(o.speed),
                          Yards(o.topSpeed), o.IsDefence() ? "man" : "by", a < 23 ? a : 99, d, o.zoneMask, o.zoneCode, sign * Yards(o.targetX - s.scrimmageX), sign * Yards(o.targetY - s.scrimmageY), o.scriptFlags, o.commandFlags,
                          BehaviourName(o.behaviourTick).c_str());
            }
          }
        }
        // Once the landing tick is reached, the target's distance from the landing point is taken
        // once, and clearing landingTick keeps it from being taken again.
        if (thrown && landingTick != 0 && s.playTick >= landingTick) {
          const hm::OnFieldObject& r = hm::Obj(target);
          const double off = YardsApart(r.posX, r.posY, landingX, landingY);
          auto& a = sum.targetAtLanding[landingRange];
          a[0] += 1, a[1] += off, a[2] += off > 2.0;
          landingTick = 0;
        }
        const bool reached = (s.ballFlags & (hm::kBallHeld | hm::kBallTouched | hm::kBallBounced)) != 0;
        // Until the ball is first reached this holds its vertical speed, so the touch key tells
        // whether it was still rising just before.
        if (thrown && !touchSeen && !reached) lastVelZ = ball.velZ;
        // The first touch is settled when the ball is held, touched or bounced, or when the play
        // ends first.
        if (thrown && !touchSeen && (reached || hm::IsPlayOver())) {
          touchSeen = true;
          // The toucher: the catcher, or the player the deflection locked out.
          int who = 0;
          bool held = (s.ballFlags & hm::kBallHeld) != 0;
          if (held) who = s.ballCarrier;
          else if (s.ballFlags & hm::kBallTouched)
            for (int i = 1, most = 8; i < hm::kObjectCount; ++i)
              if (i != passer && hm::Obj(i).ballLockout > most) who = i, most = hm::Obj(i).ballLockout;
          std::string key;
          int playing = 0;  // the toucher's opponents near him who played the ball
          if (who == 0) {
            key = (s.ballFlags & hm::kBallBounced) ? "landed untouched" : (s.ballFlags & hm::kBallTouched) ? "touched, toucher unknown" : "other";
            if (verbose && key != "landed untouched") {
              const hm::OnFieldObject& b = hm::Obj(0);
              std::printf("   %s t%d ball %.2f,%.2f z%.2f flags %x flight %d\n", key.c_str(), s.playTick, Yards(b.posX), Yards(b.posY), Yards(b.posZ), s.ballFlags, s.flightTicks);
            }
          } else {
            const hm::OnFieldObject& c = hm::Obj(who);
            const std::string by = c.IsDefence() ? (who == hm::Obj(target).claimedBy ? "target's defender" : "other defender")
                                                 : (who == target ? "target" : "other receiver");
            int nearN = 0;
            for (int i = 1; i < hm::kObjectCount; ++i) {
              const hm::OnFieldObject& o = hm::Obj(i);
              // Counts the toucher's opponents in his nearby mask, and among them those playing
              // the ball.
              if (o.IsSecondSide() == c.IsSecondSide() || (c.nearbyMask & (1u << i)) == 0) continue;
              ++nearN;
              playing += (o.engageFlags & hm::kEngagePlayingBall) != 0;
            }
            char b[96];
            // Both counts are capped at 3 in the key, so larger numbers share one line.
            std::snprintf(b, sizeof b, "%-17s near %d playing %d %s", by.c_str(), std::min(nearN, 3), std::min(playing, 3),
                          lastVelZ > 0 ? "rising" : "falling");
            key = b;
          }
          // A ball that was not a forward pass gets a "(backward)" prefix and is left out of the
          // contested counts.
          if (!hm::TestResult(s.playResult, hm::kResultForwardPass)) key = "(backward) " + key;
          else if (who != 0 && playing > 0)
            // A contested ball: which side touched it first, by which
            // records the offence holds (the two clubs should not differ).
            sum.contestFirst[hm::OffenseBase() == 1 ? 0 : 1][hm::Obj(who).IsDefence() ? 1 : 0] += 1;
          if (verbose && who != 0) {
            const hm::OnFieldObject& b = hm::Obj(0);
            const hm::OnFieldObject& r = hm::Obj(target);
            std::printf("   first touch t%d by %d (%s), ball z%.2f vz%.3f; target %.2f yd from the ball, z-reach %.2f, playing %d, in contact %d, lockout %d\n",
                        s.playTick, who, key.c_str(), Yards(b.posZ), Yards(b.velZ), YardsApart(r.posX, r.posY, b.posX, b.posY),
                        Yards(r.posZ + r.reachHeight), (r.engageFlags & hm::kEngagePlayingBall) != 0, (b.contactMask >> target) & 1, r.ballLockout);
          }
          auto& ft = sum.firstTouch[key];
          ft[0] += 1, ft[1] += held;
        }
        // The first hold after the throw is the catch; opponents of the catcher within 2 yards are
        // counted then.
        if (thrown && !caught && (s.ballFlags & hm::kBallHeld) != 0 && hm::IsPlayerIndex(s.ballCarrier)) {
          caught = true;
          const hm::OnFieldObject& c = hm::Obj(s.ballCarrier);
          int near = 0;
          for (int i = 1; i < hm::kObjectCount; ++i) {
            const hm::OnFieldObject& o = hm::Obj(i);
            if (o.IsDefence() != c.IsDefence() && YardsApart(o.posX, o.posY, c.posX, c.posY) < 2.0) ++near;
          }
          sum.nearAtCatch[near] += 1;
          caughtBy = c.IsDefence() ? (s.ballCarrier == hm::Obj(target).claimedBy ? "defender of the target" : "other defender")
                                   : (s.ballCarrier == target ? "target" : "other receiver");
          if (verbose) std::printf("   caught t%d by %d (%s), %d opponents within 2 yd\n", s.playTick, s.ballCarrier, caughtBy.c_str(), near);
        }
      }
      if (g.Result().plays.size() > logged) {
        const hm::HeadlessPlay& p = g.Result().plays.back();
        if (pass && p.penalty == 0) {
          sum.plays += 1;
          const hm::PlayStats& st = p.stats;
          // The outcome is taken in this order, so an interception is never also counted as
          // complete.
          std::string o = st.interception ? "interception" : st.passCompleted ? "complete" : st.passAttempt ? "incomplete" :
                          st.sack ? "sack" : "rush";
          if (thrown) o += " (thrown, " + (caughtBy.empty() ? std::string("not caught") : caughtBy) + ")";
          else o += ranAt >= 0 ? " (not thrown, ran: " + ranWhy + ")" : " (not thrown)";
          sum.outcome[o] += 1;
          if (thrown) {
            auto& b = sum.byBucket[bucket];
            b[0] += 1, b[1] += st.passCompleted != 0, b[2] += st.interception != 0;
            auto& call = sum.byCall[defenceCall];
            // The last field sums the pursuers at each throw, divided by the throws when printed.
            call[0] += 1, call[1] += st.passCompleted != 0, call[2] += st.interception != 0, call[3] += rushers;
          }
          if (verbose) std::printf("   end %s, %d yd, play %d\n", o.c_str(), st.yardsGained, p.offense[2]);
        }
        // Clearing pass ignores everything until the next play enters pre-snap.
        pass = false;
      }
      logged = g.Result().plays.size();
    }
  }
  // At least 1, so averages over no throws print zero.
  const double t = std::max(1.0, sum.thrown);
  std::printf("%.0f called passes, %.0f thrown: at tick %.1f, %.1f yd to the receiver, flight %.1f ticks; "
              "%.0f%% of targets claimed, nearest defender %.2f yd, to the landing point %.2f yd\n",
              sum.plays, sum.thrown, sum.throwTick / t, sum.throwDist / t, sum.flight / t, 100 * sum.claimed / t,
              sum.defDist / t, sum.landDef / t);
  std::printf("throw ticks:");
  for (const auto& [k, v] : sum.throwTicks) std::printf(" %d:%d", k, v);
  std::printf("\ntargets:");
  for (const auto& [k, v] : sum.byNumber) std::printf(" %s:%d", k.c_str(), v);
  std::printf("\nmarks at the throw:");
  for (const auto& [k, v] : sum.atThrowOpen) std::printf(" %s:%d", k.c_str(), v);
  std::printf("\nopponents within 2 yd of the catcher:");
  for (const auto& [k, v] : sum.nearAtCatch) std::printf(" %d:%d", k, v);
  std::printf("\ndefenders at the throw by behaviour (all, standing with no speed asked):");
  for (const auto& [k, v] : sum.defenceAtThrow) std::printf("\n  %-18s %.2f %.2f", k.c_str(), v.first / t, v.second / t);
  std::printf("\nby target and landing depth: thrown, completed, intercepted\n");
  for (const auto& [k, v] : sum.byBucket) std::printf("  %-28s %5d %5d %4d\n", k.c_str(), v[0], v[1], v[2]);
  std::printf("\nthe target when the ball comes down, by landing depth: throws, yards from the landing point, more than 2 yd off\n");
  for (const auto& [k, v] : sum.targetAtLanding)
    std::printf("  %-6s %5.0f %5.2f %5.1f%%\n", k.c_str(), v[0], v[1] / std::max(1.0, v[0]), 100 * v[2] / std::max(1.0, v[0]));
  std::printf("\nthe first touch after the throw (toucher, opponents in his near mask, of them playing the ball): touches, caught\n");
  for (const auto& [k, v] : sum.firstTouch) std::printf("  %-40s %5d %5d\n", k.c_str(), v[0], v[1]);
  std::printf("contested first touches, receiver : defender: offence on records 1-11 %d : %d, on 12-22 %d : %d\n",
              sum.contestFirst[0][0], sum.contestFirst[0][1], sum.contestFirst[1][0], sum.contestFirst[1][1]);
  std::printf("\nby defensive call: call thrown completed%% intercepted pursuers-at-the-throw\n");
  // Calls with fewer than 10 throws are left out.
  for (const auto& [k, v] : sum.byCall)
    if (v[0] >= 10) std::printf("  %4d %5d %5.1f %3d %.2f\n", k, v[0], 100.0 * v[1] / v[0], v[2], static_cast<double>(v[3]) / v[0]);
  std::printf("\noutcomes:\n");
  for (const auto& [k, v] : sum.outcome) std::printf("  %5d %s\n", v, k.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 40, workers = 4;
  uint32_t firstSeed = 1;
  bool byPlay = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag with no value after it gets 0; -g and -j then clamp to 1.
    auto next = [&]() { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (a == "-g") {
      games = std::max(1, next());
    } else if (a == "-j") {
      workers = std::max(1, next());
    } else if (a == "-s") {
      firstSeed = static_cast<uint32_t>(next());
    } else if (a == "--by-play") {
      byPlay = true;
    } else if (a == "--passes" || a == "--passes-verbose") {
      return DiagnosePasses(games, firstSeed, a == "--passes-verbose");
    } else if (a == "--diagnose") {
      return Diagnose(games, firstSeed);
    } else if (a == "--trace" || a == "--trace-pass") {
      g_tracePasses = a == "--trace-pass";
      const int game = next();
      const int run = next();
      // Every is read only if another argument follows and defaults to 2; "all" is looked for only
      // after it.
      const int every = i + 1 < argc ? std::max(1, next()) : 2;
      g_traceAll = i + 1 < argc && std::string(argv[i + 1]) == "all";
      return Trace(game, run, every, firstSeed);
    } else {
      std::fprintf(stderr, "usage: fieldcheck [-g games] [-j workers] [-s seed] [--by-play | --diagnose | --passes | --passes-verbose] | --trace game run [every [all]] | --trace-pass game pass [every [all]]\n");
      return 2;
    }
  }
  // No more workers than games, so each worker has at least one game.
  workers = std::min(workers, games);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::pair<pid_t, int>> children;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    // Flushing before fork keeps text still buffered in stdout from being printed again by the
    // child.
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    // The child plays games w, w + workers and so on, then ends with _Exit, which runs no
    // destructors or exit handlers of the parent's state.
    if (pid == 0) {
      ::close(fds[0]);
      Work(w, workers, games, firstSeed, fds[1]);
      ::close(fds[1]);
      std::_Exit(0);
    }
    ::close(fds[1]);
    children.emplace_back(pid, fds[0]);
  }
  Totals totals;
  // Children are read in the order they were started, each to end of file and then reaped.
  for (const auto& [pid, fd] : children) {
    std::string text;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Parse ends the process with status 2 at any E line.
    Parse(text, totals);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool inBands = PrintTable(totals, byPlay);
  std::printf("\n%.1f s with %d workers, %.2f s of work a game\n", seconds, workers,
              seconds * workers / std::max(1.0, totals.games));
  // Fewer games than asked gives status 2 even when every figure is in its band.
  if (totals.games < games) {
    std::fprintf(stderr, "fieldcheck: only %.0f of %d games were played\n", totals.games, games);
    return 2;
  }
  // 0 when every figure is in its band, 1 otherwise.
  return inBands ? 0 : 1;
}
