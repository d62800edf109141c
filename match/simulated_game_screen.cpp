/*
 * Resolves each play of a simulated game from ratings and random draws instead of playing it out
 * on the field. ResolvePlay clears the play's statistics and sends kicks (formation above 10),
 * passes (play 60 and up) and runs to their resolvers, which fill CurrentPlayStats and set
 * playSeconds and clockStops. Outcome draws come from SimRand, and the plain chance rolls and
 * clock times from GameRand, so the order of draws fixes every result. Passes first read the
 * defenders' scripts into cover kinds, which the sack, target and coverage steps consult.
 * AdvanceSimulatedClock then spends the seconds and handles quarter ends, half time, overtime and
 * sudden death.
 */
#include "match/simulated_game_screen.h"

#include <algorithm>
#include <array>

#include "field/play_stats.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/resolution_tables.h"
#include "match/sim_random.h"
#include "playbook/defense_setup.h"
#include "playbook/play_setup.h"
#include "playbook/script_code.h"

namespace hm {

namespace {

constexpr int kQuarterback = 5;
// The kicking formations are 11-13, which is why ResolvePlay sends any formation above 10 to
// ResolveKick.
constexpr int kPuntFormation = 11;
constexpr int kKickoffFormation = 12;
constexpr int kFieldGoalFormation = 13;
constexpr int kStandardLeague = 2;

// The five composite ratings of a player record, in their order.
enum Composite { kPassRushComposite, kPassBlockComposite, kRunBlockComposite, kRushingComposite,
                 kTacklingComposite };

int CompositeOf(const PlayAssignment& a, Composite c) { return a.player.composite[c]; }

// A rating less what injuries took off it, both read unsigned.
int Net(const PlayAssignment& a, Rating r) {
  // Only ratings with an adjustment index have an injury reduction; the others are used whole. A
  // rating of 80 with 12 taken off gives 68, and a reduction larger than the rating gives a
  // negative value.
  const int k = AdjustmentIndex(r);
  return static_cast<int>(a.player.RatingByte(r)) - (k < 0 ? 0 : static_cast<int>(a.player.reduction[k]));
}

PlayAssignment& Offense(int slot) { return Playbooks().offense[static_cast<size_t>(slot)]; }
PlayAssignment& Defense(int slot) { return Playbooks().defense[static_cast<size_t>(slot)]; }
int CoverKind(int slot) { return Defense(slot).routeStyle; }

// Operand bytes of every opcode, so that a script is read opcode by opcode
// (-1: no opcode).
const std::array<int8_t, 256>& OperandBytes() {
  // Built once from AllOpcodes. A byte that is no opcode stays -1, and the script scan stops
  // there.
  static const std::array<int8_t, 256> table = [] {
    std::array<int8_t, 256> t{};
    t.fill(-1);
    for (const OpcodeInfo& op : AllOpcodes()) t[op.code] = static_cast<int8_t>(op.operands.size());
    return t;
  }();
  return table;
}

// A route that never leaves its start spot: the player blocks.
bool IsProtection(const RouteTarget& r) { return r.relative == 1 && r.depth == 0 && r.width == 0; }

// Integer division truncates toward zero: 42 quarter-yards give 10, -6 give -1.
int8_t ZoneYards(int quarterYards) { return static_cast<int8_t>(quarterYards / 4); }

// Whether a target lies in a defender's zone, bounds included.
bool InZone(const PlayAssignment& d, int depth, int width) {
  return d.zoneBox[0] <= depth && depth <= d.zoneBox[1] && d.zoneBox[2] <= width && width <= d.zoneBox[3];
}

bool StandardLeague() { return g_league.block.header.league_kind == kStandardLeague; }

int ClubOf(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)].clubIndex; }

// A period's points: the score less what the earlier periods recorded.
void RecordQuarterPoints(int quarter) {
  // Called with the quarter just ended. If the score is 24 and periods 1 and 2 hold 7 and 10,
  // period 3 records 7.
  for (TeamPlaybook& s : Playbooks().sides) {
    int points = s.score;
    for (int q = 0; q < quarter - 1; ++q) points -= s.quarterPoints[q];
    s.quarterPoints[quarter - 1] = static_cast<int16_t>(points);
  }
}

void SetTimeOuts(int count) {
  for (TeamPlaybook& s : Playbooks().sides) s.timeOutsLeft = static_cast<int16_t>(count);
}

}  // namespace

int LineTime(int rushers) {
  // Fewer rushers give the line more time: 3 rushers hold 35 and 6 hold 20. Any other count, 0-2
  // or 7 and up, gets 15.
  switch (rushers) {
    case 3: return 35;
    case 4: return 30;
    case 5: return 25;
    case 6: return 20;
    default: return 15;
  }
}

int DropTime(int passerScript) {
  switch (passerScript) {
    case 12: return 20;
    case 14: return 30;
    case 16: return 33;
    default: return 35;
  }
}

int BaseSackChance(int lineTime, int dropTime) {
  // The result is out of 1000, the range of ResolvePass's sack roll. A line that holds longer than
  // the drop leaves 20. Otherwise each tick the drop outlasts the line adds 2 to 50, so 30 against
  // 35 gives 60.
  return lineTime > dropTime ? 20 : 50 + 2 * (dropTime - lineTime);
}

int ThrowClass(int depth, int width) {
  // Length is the shorter axis plus half the longer, measured from 5 yards behind the line: depth
  // 20 and width -8 give 8 + 25 / 2 = 20, which is class 2.
  const int d = depth + 5, w = std::abs(width);
  const int value = std::min(d, w) + std::max(d, w) / 2;
  // Targets behind the line and throws of 80 or more fall into the
  // nearest class.
  return std::clamp(value / 10, 0, 7);
}

int ArmPenalty(int throwClass, int armStrength) {
  // Strength counts from 71, and classes 0-3 ignore it. Arm 83 gives k = 12, so class 4 costs 8
  // and class 7 costs 30. Weaker arms make k negative and raise the cost.
  const int k = armStrength - 71;
  switch (std::clamp(throwClass, 0, 7)) {
    case 0:
    case 1: return 0;
    case 2:
    case 3: return 4;
    case 4: return 10 - k / 6;
    case 5: return 16 - k / 4;
    case 6: return 25 - k / 3;
    default: return 36 - k / 2;
  }
}

int RunClass(int delta, bool standardLeague) {
  // A difference of 400-599 in the standard league counts as class 3.
  if (standardLeague) {
    return delta < -1300 ? 0 : delta < -900 ? 1 : delta < 0 ? 2 : delta < 600 ? 3 : delta < 1200 ? 4 : 5;
  }
  return delta < -600 ? 0 : delta < -300 ? 1 : delta < 0 ? 2 : delta < 200 ? 3 : delta < 500 ? 4 : 5;
}

// --- coverage --------------------------------------------------------------

void SimulatedGameScreen::LoadDefenseScripts(int defPlay, int offSet) {
  PlaybookState& st = Playbooks();
  const int offFormation = st.sides[Match().state.possessionSide & 1u].currentFormation;
  // The assignments are the same for every defender: pick them once.
  PickDefenseAssignments(defPlay, offSet, offFormation);
  if (defPlay == 105) ReassignForPlay105(offSet);
  const auto& operandBytes = OperandBytes();
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    const int id = st.setup.defenderAssignment[static_cast<size_t>(slot)];
    if (id == kNoAssignment) {
      // An unassigned slot gets an empty script in the shared buffer, so its defender keeps
      // kCoverNone.
      st.setup.scriptBuffer[0] = kScriptEnd;
    } else {
      CopyDefenseScript(id);
    }
    PlayAssignment& d = Defense(slot);
    LoadScriptFromBuffer(d);
    // Reset before the scan. When a script holds several cover opcodes, the last one read sets the
    // kind.
    d.routeStyle = kCoverNone;
    // Read opcode by opcode: an operand byte is never taken for a kind.
    for (int i = 0; i < kScriptBytes;) {
      const uint8_t code = d.script[i];
      const int n = operandBytes[code];
      // The scan ends at the script end, at a byte that is no opcode, at kOpChoose, or where the
      // operands would run past kScriptBytes.
      if (code == kScriptEnd || n < 0 || code == kOpChoose || i + n >= kScriptBytes) break;
      const auto operand = [&](int k) { return static_cast<int8_t>(d.script[i + 1 + k]); };
      switch (code) {
        case kOpMan:
          d.routeStyle = kCoverMan;
          d.manTarget = operand(0);
          break;
        case kOpZone: {
          d.routeStyle = kCoverZone;
          const int8_t from = ZoneYards(operand(0));
          // A far bound of 120 quarter-yards becomes kZoneDeepEnd instead of 30.
          const int8_t to = operand(1) == 120 ? kZoneDeepEnd : ZoneYards(operand(1));
          const int8_t left = ZoneYards(operand(2)), right = ZoneYards(operand(3));
          // The bounds are sorted so InZone can test low <= x <= high: operands 40 and 8 give
          // depths 2 to 10.
          d.zoneBox[0] = std::min(from, to);
          d.zoneBox[1] = std::max(from, to);
          d.zoneBox[2] = std::min(left, right);
          d.zoneBox[3] = std::max(left, right);
          break;
        }
        case kOpContain:
        case kOpRush:
        case kOpMatchZone:
          // The opcode value itself is kept as the cover kind.
          d.routeStyle = code;
          break;
        default:
          break;
      }
      i += 1 + n;
    }
  }
}

// --- passes ----------------------------------------------------------------

void SimulatedGameScreen::SetPassCompleted(int receiver, int defender, int depth) {
  PlayStats& ps = CurrentPlayStats();
  SimRandom& s = SimRand();
  ps.passAttempt = 1;
  ps.passCompleted = 1;
  int yards = depth;
  ps.carrierSlot = static_cast<int16_t>(receiver);
  // The covering defender is stored as both sacker and tackler, and may be kNoSlot.
  ps.sackerSlot = static_cast<int16_t>(defender);
  ps.tacklerSlot = static_cast<int16_t>(defender);
  // Yards after the catch.
  switch (s.Int(15)) {
    case 1: yards += 1; break;
    case 2: yards += s.Int(3) + 1; break;
    case 3: yards += s.Int(5) + 5; break;
    case 4: yards += s.Int(10) + 10; break;
    case 5:
      if (s.Int(3) == 0) {
        yards = 110;  // gone for a score
      } else {
        yards += s.Int(20) + 15;
      }
      break;
    default: break;
  }
  ps.yardsGained = static_cast<int16_t>(yards);
}

void SimulatedGameScreen::SetPassIncomplete(int receiver, int defender) {
  PlayStats& ps = CurrentPlayStats();
  ps.passAttempt = 1;
  ps.passCompleted = 0;
  ps.yardsGained = 0;
  ps.carrierSlot = static_cast<int16_t>(receiver);
  ps.sackerSlot = static_cast<int16_t>(defender);
}

void SimulatedGameScreen::SetPassIntercepted(int receiver, int defender, int depth) {
  PlayStats& ps = CurrentPlayStats();
  SimRandom& s = SimRand();
  ps.passAttempt = 1;
  ps.passCompleted = 0;
  ps.yardsGained = static_cast<int16_t>(depth);
  ps.carrierSlot = static_cast<int16_t>(receiver);
  ps.interception = 1;
  ps.interceptorSlot = static_cast<int16_t>(defender);
  // The second draw is taken only when the first is 10 or more. A 110-yard return comes 10 times
  // in 101; other returns are 5-25 yards.
  ps.returnYards = static_cast<int16_t>(s.Int(100) < 10 ? 110 : s.Int(20) + 5);
  ps.tacklerSlot = static_cast<int16_t>(receiver);
}

void SimulatedGameScreen::PassClock(bool completed) {
  Rand15& rand = GameRand();
  // The base time is 4-6 seconds. A completion runs the clock with 3-4 seconds more, 7-10 in all,
  // unless Below(100) lands under 10. In that case, as for any other pass, only the base is used
  // and the clock stops.
  const int s = rand.Below(3) + 4;
  if (completed && rand.Below(100) >= 10) {
    playSeconds = static_cast<int16_t>(s + rand.Below(2) + 3);
    clockStops = 0;
  } else {
    playSeconds = static_cast<int16_t>(s);
    clockStops = 1;
  }
}

void SimulatedGameScreen::ResolvePass(int offFormation, int offSet, int offPlay, int defFormation,
                                      int defSet, int defPlay) {
  (void)offFormation, (void)offPlay, (void)defFormation;
  PlayStats& ps = CurrentPlayStats();
  Rand15& rand = GameRand();
  SimRandom& sim = SimRand();

  // 1.
  ps.interception = 0;
  // This runs first because the cover kinds it sets are read by every later step.
  LoadDefenseScripts(defPlay, offSet / 2);

  // 2-4. The sack chance from the rush against the drop.
  int rushers = 0;
  for (int d = 0; d < kPlayerSlots; ++d) rushers += CoverKind(d) == kCoverContain || CoverKind(d) == kCoverRush;
  int chance = BaseSackChance(LineTime(rushers), DropTime(SlotScriptIndex(1, kQuarterback)));

  // 5. The designated rushers against the tackle and the guard they face;
  // the one who beats his man by more is the sack candidate.
  int candidate = kNoSlot;
  int candidateMargin = 0;
  // A defensive set outside 0-7 has no designated rushers: the chance stays at its base and no
  // candidate is named.
  if (defSet >= 0 && defSet < static_cast<int>(kDesignatedRushers.size())) {
    const auto& pair = kDesignatedRushers[static_cast<size_t>(defSet)];
    const int blockers[2] = {4, 3};
    for (int k = 0; k < 2; ++k) {
      const int r = pair[static_cast<size_t>(k)];
      if (CoverKind(r) != kCoverRush) continue;
      // Each point of margin moves the chance by 2 per 1000 in either direction. A base of 60 with
      // margins +5 and -3 gives 64, and only the +5 rusher becomes the candidate.
      const int margin = CompositeOf(Defense(r), kPassRushComposite) -
                         CompositeOf(Offense(blockers[k]), kPassBlockComposite);
      chance += 2 * margin;
      if (margin > 0 && (candidate == kNoSlot || margin > candidateMargin)) {
        candidate = r;
        candidateMargin = margin;
      }
    }
  }
  chance = std::max(chance, 0);

  // 6. The sack.
  if (rand.Below(1000) < chance) {
    ps.sack = 1;
    int sacker = kNoSlot;
    // Half of the sacks go to the candidate. The rest try up to 31 random slots 0-6 for a rusher,
    // then fall back to any slot 0-5.
    if (rand.Below(10) < 5 && candidate != kNoSlot) {
      sacker = candidate;
    } else {
      for (int tries = 0; tries < 31 && sacker == kNoSlot; ++tries) {
        const int d = rand.Below(7);
        if (CoverKind(d) == kCoverRush) sacker = d;
      }
      if (sacker == kNoSlot) sacker = rand.Below(6);
    }
    ps.sackerSlot = static_cast<int16_t>(sacker);
    ps.carrierSlot = kQuarterback;
    // A sack loses 4-9 yards and takes 5 seconds with the clock running; passAttempt stays unset.
    ps.yardsGained = static_cast<int16_t>(-(rand.Below(6) + 4));
    playSeconds = 5;
    clockStops = 0;
    return;
  }

  // 7. The target: at most two picks; an open first pick is thrown to.
  struct Target {
    // receiver starts at 6 so that a failed search still has a slot to charge the throwaway to.
    // man ends as the last man defender on him, and zone as the first zone holding the target.
    bool found = false;
    int receiver = 6;
    int depth = 0, width = 0;
    int man = kNoSlot, zone = kNoSlot, zones = 0;
    bool Covered() const { return man != kNoSlot || zones >= 2; }
  };
  const auto pickTarget = [&]() {
    Target t;
    for (int draw = 0; draw < 20 && !t.found; ++draw) {
      t.receiver = sim.PickReceiverSlot();
      const RouteTarget* route = RouteTargetOfScript(SlotScriptIndex(1, t.receiver));
      // A back or tight end kept in to protect stays at his spot behind the
      // line: he is nobody to throw to, and a catch there would be scored
      // as a loss of his whole depth.
      if (route == nullptr || IsProtection(*route)) continue;
      t.found = true;
      t.depth = route->depth;
      t.width = route->width;
      if (route->relative) {
        t.depth += Offense(t.receiver).spotX / 4;
        t.width += Offense(t.receiver).spotY / 4;
      }
    }
    if (!t.found) return t;
    for (int d = 0; d < kPlayerSlots; ++d) {
      if (CoverKind(d) == kCoverMan && Defense(d).manTarget == t.receiver) t.man = d;
      if (CoverKind(d) == kCoverZone && InZone(Defense(d), t.depth, t.width)) {
        if (t.zone == kNoSlot) t.zone = d;
        ++t.zones;
      }
    }
    return t;
  };
  Target target = pickTarget();
  // After 20 draws without a route, the throw goes to the last receiver drawn, with no defender
  // credited.
  if (!target.found) {
    // Nobody ran a route to throw to: the ball is thrown away.
    SetPassIncomplete(target.receiver, kNoSlot);
    PassClock(false);
    return;
  }
  // A covered first pick gets one more draw. The second pick is kept whenever it has a route,
  // covered or not.
  if (target.Covered()) {
    Target second = pickTarget();
    if (second.found) target = second;
  }
  const int receiver = target.receiver;
  const int man = target.man, zone = target.zone;
  // Man coverage takes the credit over zone; with neither, the credit stays kNoSlot.
  const int credited = man != kNoSlot ? man : zone;

  // 8-9. Accuracy less the arm penalty of the throw's length.
  const PlayAssignment& qb = Offense(kQuarterback);
  // Pass accuracy 85 and arm 77 on a class-5 throw give 85 - (16 - 6 / 4) = 70. Int(100) yields
  // 0-100, so 70 draws in 101 are accurate.
  const int accuracy = static_cast<int8_t>(
      Net(qb, Rating::kPassAcc) - ArmPenalty(ThrowClass(target.depth, target.width), Net(qb, Rating::kArmStr)));

  bool completed = false;
  const auto complete = [&](int defender) {
    SetPassCompleted(receiver, defender, target.depth);
    completed = true;
  };
  const auto incomplete = [&](int defender) { SetPassIncomplete(receiver, defender); };
  const auto intercept = [&](int defender) { SetPassIntercepted(receiver, defender, target.depth); };

  if (sim.Int(100) < accuracy) {
    // 10. An accurate throw.
    const int hands = Net(Offense(receiver), Rating::kHands);
    if (man == kNoSlot && zone == kNoSlot) {
      sim.Int(100) < hands ? complete(kNoSlot) : incomplete(kNoSlot);
    } else if (zone == kNoSlot) {
      const PlayAssignment& m = Defense(man);
      const int cover = Net(m, Rating::kPassCover);
      // The man defender gets to the ball only when the draw is at most his Qu plus cover less
      // 100. Qu 80 and cover 75 give 55, so draws 56-100 leave the result to the receiver's hands.
      if (sim.Int(100) > Net(m, Rating::kQu) + cover - 100) {
        sim.Int(100) < hands ? complete(man) : incomplete(man);
      } else if (sim.Int(100) < hands - cover + 60) {
        complete(man);
      } else if (sim.Int(100) < Net(m, Rating::kHands) - 10) {
        intercept(man);
      } else {
        incomplete(man);
      }
    } else if (man == kNoSlot) {
      const PlayAssignment& z = Defense(zone);
      const int cover = Net(z, Rating::kQu);
      if (sim.Int(100) > cover) {
        sim.Int(100) < hands ? complete(zone) : incomplete(zone);
      } else if (sim.Int(100) < hands - cover + 50) {
        complete(zone);
      } else if (sim.Int(100) < Net(z, Rating::kHands) - 30) {
        intercept(zone);
      } else {
        incomplete(zone);
      }
    } else {
      // Double coverage.
      const int r = sim.Int(100);
      // Double coverage picks off 26 draws in 101, crediting the man defender 60 times in 101.
      // Otherwise the catch needs a draw of at least 80, 90 or 95 depending on the receiver's
      // hands, and is credited to the man defender.
      if (r <= 25) {
        intercept(sim.Int(100) < 60 ? man : zone);
      } else {
        const int needed = hands >= 92 ? 80 : hands >= 80 ? 90 : 95;
        r >= needed ? complete(man) : incomplete(man);
      }
    }
  } else if (sim.Int(1000) < 24) {
    // 11. An inaccurate throw, picked off.
    intercept(credited != kNoSlot ? credited : rand.Below(4) + 7);
  } else {
    incomplete(credited);
  }

  // 12.
  PassClock(completed);
}

// --- runs ------------------------------------------------------------------

void SimulatedGameScreen::MarkRunInvolvement() {
  PlayStats& ps = CurrentPlayStats();
  int carrier = kNoSlot;
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    const int id = SlotScriptIndex(1, slot);
    const bool runs = (id >= 100 && id <= 159) || id == 4 || id == 5 || id == 6 || id == 7 || id == 190 ||
                      id == 191;
    Offense(slot).runInvolved = runs ? 1 : 0;
    // The carrier is the highest slot from 5 up whose script runs; lower runners are marked but
    // never carry.
    if (runs && slot >= kQuarterback) carrier = slot;
  }
  // A run whose scripts name no runner goes to the tailback.
  ps.carrierSlot = static_cast<int16_t>(carrier != kNoSlot ? carrier : 10);
}

int SimulatedGameScreen::OffenseRunStrength() {
  int values = 0, weights = 0;
  int carrier = kNoSlot;
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    if (slot == kQuarterback) continue;
    const PlayAssignment& a = Offense(slot);
    const int health = a.player.health, fatigue = a.player.fatigue;
    if (a.runInvolved == 1) {
      // Tired players count for less.
      values += 2 * (CompositeOf(a, kRushingComposite) * health / 100) - 100 - fatigue;
      weights += slot == 10 ? 942 : 1026;
      carrier = slot;
    } else {
      values += CompositeOf(a, kRunBlockComposite) * health / 100 - 100 - fatigue;
      if (slot <= 4) {
        weights += 486;
      } else if (slot == 10) {
        weights += 465;
      } else {
        // A blocker in slots 5-9 whose role is not 6, 7 or 8 adds no weight.
        weights += a.role == 6 ? 446 : a.role == 7 ? 426 : a.role == 8 ? 459 : 0;
      }
    }
  }
  // This overwrites MarkRunInvolvement's carrier with the last marked slot, even one below 5,
  // which is why ResolveRun saves and restores the carrier around it.
  if (carrier != kNoSlot) CurrentPlayStats().carrierSlot = static_cast<int16_t>(carrier);
  return values - weights;
}

int SimulatedGameScreen::DefenseRunStrength(int defSet) {
  int values = 0;
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    const PlayAssignment& a = Defense(slot);
    values += CompositeOf(a, kTacklingComposite) * a.player.health / 100 - 100 - a.player.fatigue;
  }
  return values - (defSet == 0 ? 5127 : defSet >= 1 && defSet <= 4 ? 5099 : 5100);
}

void SimulatedGameScreen::RollRunGain(int low, int high, int offenseStrength, int defenseStrength) {
  SimRandom& sim = SimRand();
  // The roll starts from the top of the range; weak classes take yards off and strong ones add
  // them. Class 3 with r = 50 gives high + 1.
  int gain = high;
  const int runClass = RunClass(offenseStrength - defenseStrength, StandardLeague());
  const int r = sim.Int(100);
  bool redraw = false, breakaway = false;
  switch (runClass) {
    case 0:
      if (r >= 70) redraw = true;
      else if (r >= 50) gain -= 2;
      else if (r >= 20) gain -= 1;
      break;
    case 1:
      if (r >= 90) redraw = true;
      else if (r >= 70) gain -= 2;
      else if (r >= 40) gain -= 1;
      break;
    case 2:
      if (r >= 95) redraw = true;
      else if (r >= 90) gain -= 1;
      else if (r >= 20 && r < 50) gain += 1;
      break;
    case 3:
      if (r >= 95) breakaway = true;
      else gain += r < 85 ? 1 : 2;
      break;
    case 4:
      if (r >= 92) breakaway = true;
      else gain += r < 40 ? 1 : 2;
      break;
    default:
      if (r >= 88) breakaway = true;
      else gain += r < 20 ? 1 : 2;
      break;
  }
  // A redraw uses GameRand over the range, landing from low up to high - 1. An empty or inverted
  // range gives low.
  if (redraw) gain = high > low ? low + GameRand().Below(high - low) : low;
  if (breakaway) {
    // Int(5) yields 0-5: 0 and 4 add 6-10, 1 adds 14-20, 2 adds 28-37, 3 sets 99, and 5 adds
    // nothing.
    switch (sim.Int(5)) {
      case 0:
      case 4: gain += sim.Int(4) + 6; break;
      case 1: gain += sim.Int(6) + 14; break;
      case 2: gain += sim.Int(9) + 28; break;
      case 3: gain = 99; break;
      default: break;
    }
  }
  runGain = static_cast<int8_t>(gain);
}

void SimulatedGameScreen::ResolveRun(int offFormation, int offSet, int offPlay, int defFormation, int defSet,
                                     int defPlay) {
  (void)offFormation, (void)offSet, (void)defFormation;
  PlayStats& ps = CurrentPlayStats();
  MatchState& m = Match().state;
  SimRandom& sim = SimRand();
  Rand15& rand = GameRand();

  // This play's runners are marked before their strength is summed.
  MarkRunInvolvement();
  const int carrier = ps.carrierSlot;

  // 1-4.
  const GainRange range = RunGainRange(RunKindOf(offPlay), RunColumnOf(defPlay));
  int o = OffenseRunStrength();
  int d = DefenseRunStrength(defSet);
  if (StandardLeague()) {
    const int offClub = ClubOf(m.possessionSide), defClub = ClubOf(1 - m.possessionSide);
    if (offClub >= 0 && offClub < 30) o += kClubRunAdjustmentOffense[static_cast<size_t>(offClub)];
    if (defClub >= 0 && defClub < 30) d += kClubRunAdjustmentDefense[static_cast<size_t>(defClub)];
  }
  ps.carrierSlot = static_cast<int16_t>(carrier);

  // 5-6.
  RollRunGain(range.low, range.high, o, d);
  ps.yardsGained = runGain;
  // A run that reaches the 100 line never fumbles. Otherwise 28 draws in 1001 lose the ball, with
  // 0-10 return yards.
  if (m.yardLine + ps.yardsGained < 100 && sim.Int(1000) < 28) {
    ps.fumble = 1;
    ps.fumbleReturn = static_cast<int16_t>(sim.Int(10));
  }
  ps.tacklerSlot = static_cast<int16_t>(sim.Int(10));

  // 7.
  const int s = rand.Below(3) + 4;
  // Seven runs in 100 stop the clock after 4-6 seconds. The rest take 7-10 seconds and keep it
  // running.
  if (rand.Below(100) < 7) {
    playSeconds = static_cast<int16_t>(s);
    clockStops = 1;
  } else {
    playSeconds = static_cast<int16_t>(s + rand.Below(2) + 3);
    clockStops = 0;
  }
}

// --- kicks -----------------------------------------------------------------

void SimulatedGameScreen::ResolveKick(int offFormation, int offSet, int offPlay, int defFormation, int defSet,
                                      int defPlay) {
  (void)offSet, (void)offPlay, (void)defFormation, (void)defSet, (void)defPlay;
  PlayStats& ps = CurrentPlayStats();
  const MatchState& m = Match().state;
  Rand15& rand = GameRand();
  switch (offFormation) {
    case kPuntFormation:
      ps.kickGood = 1;
      // Punts travel 43-48 yards. A 9-11 yard return is set only when the ball comes down short of
      // the 100 line.
      ps.kickDistance = static_cast<int16_t>(48 - rand.Below(6));
      ps.kickerSlot = 10;
      if (m.yardLine + ps.kickDistance < 100) {
        ps.carrierSlot = 10;
        ps.yardsGained = static_cast<int16_t>(11 - rand.Below(3));
        ps.tacklerSlot = static_cast<int16_t>(rand.Below(10));
      }
      break;
    case kKickoffFormation:
      ps.kickGood = 1;
      // Kickoffs travel 70-75 yards and always have a 24-28 yard return, tackled by a slot 1-10.
      ps.kickDistance = static_cast<int16_t>(75 - rand.Below(6));
      ps.kickerSlot = 0;
      ps.carrierSlot = 10;
      ps.yardsGained = static_cast<int16_t>(28 - rand.Below(5));
      ps.tacklerSlot = static_cast<int16_t>(rand.Below(10) + 1);
      break;
    case kFieldGoalFormation: {
      static constexpr int kChance[] = {0, 0, 0, 0, 0, 5, 40, 70, 90, 97, 97};
      ps.kickerSlot = 10;
      // The chance goes by tens of yardLine: 68 gives 40 in 100 and 85 gives 90, while below 50
      // the kick is never good. The distance is 117 - yardLine, so 49 at the 68.
      const int chance = kChance[std::clamp(m.yardLine / 10, 0, 10)];
      ps.kickGood = rand.Below(100) < chance ? 1 : 0;
      ps.kickDistance = static_cast<int16_t>(117 - m.yardLine);
      break;
    }
    default: break;
  }
  const int s = rand.Below(3);
  // Draws 0-11 of 100 stop the clock after 5-7 seconds; otherwise 9-12 seconds run. Formations
  // above 13 reach here too and get only the clock.
  if (rand.Below(100) <= 11) {
    playSeconds = static_cast<int16_t>(s + 5);
    clockStops = 1;
  } else {
    playSeconds = static_cast<int16_t>(s + rand.Below(2) + 9);
    clockStops = 0;
  }
}

void SimulatedGameScreen::ResolvePlay(int offFormation, int offSet, int offPlay, int defFormation, int defSet,
                                      int defPlay) {
  // Everything is cleared first so that each resolver sets only what its play produces. Clearing
  // clockStopped lets AdvanceSimulatedClock spend this play's seconds.
  ClearPlayStatistics();
  clockStopped = 0;
  playSeconds = 0;
  clockStops = 0;
  // The formation is checked before the play number, so a kick formation is a kick whatever the
  // play.
  if (offFormation > 10) {
    ResolveKick(offFormation, offSet, offPlay, defFormation, defSet, defPlay);
  } else if (offPlay >= 60) {
    ResolvePass(offFormation, offSet, offPlay, defFormation, defSet, defPlay);
  } else {
    ResolveRun(offFormation, offSet, offPlay, defFormation, defSet, defPlay);
  }
}

// --- the clock ---------------------------------------------------------------

void SimulatedGameScreen::ResetQuarterClock() {
  MatchState& m = Match().state;
  clockStopped = 1;
  m.minutesLeft = m.quarterLength;
  m.secondsLeft = 0;
}

void SimulatedGameScreen::AdvanceSimulatedClock(int seconds, int stop) {
  MatchState& m = Match().state;
  auto& sides = Playbooks().sides;
  // 1. The clock does not run for the try after a touchdown (in overtime the
  // touchdown has ended the game).
  if (clockStopped == 0 && (!m.extraPointPending || m.quarter > 4)) TakeClockSeconds(m, seconds);

  // 2. The end of a quarter, unless a try is still to be played in it.
  if (m.minutesLeft == 0 && m.secondsLeft == 0 && !(m.extraPointPending && m.quarter <= 4)) {
    // The quarter just ended is recorded after the increment: reaching 3 records period 2 and
    // gives each side 3 time-outs again.
    m.quarter = static_cast<int16_t>(m.quarter + 1);
    switch (m.quarter) {
      case 2: RecordQuarterPoints(1); break;
      case 3:
        SetTimeOuts(3);
        RecordQuarterPoints(2);
        break;
      case 4: RecordQuarterPoints(3); break;
      case 5: RecordQuarterPoints(4); break;
      default:
        if (m.quarter > 5) m.quarter = 5;
        break;
    }
    quarterEnded = 1;
    if (m.quarter == 3) gameStatus = kGameHalfTime;
    if (m.quarter >= 5) {
      // A tie at the end of regulation, or of an overtime period, sets up an overtime kickoff from
      // the 30 with 2 time-outs each.
      if (sides[0].score == sides[1].score) {
        m.yardLine = 30;
        m.down = 1;
        m.yardsToGo = 10;
        m.kickoffPending = 1;
        gameStatus = kGameOvertimeBegins;
        SetTimeOuts(2);
      } else {
        gameStatus = kGameOver;
      }
    }
    // Each quarter end stops the clock and refills it to the full quarter length, as
    // ResetQuarterClock does.
    clockStopped = 1;
    m.minutesLeft = m.quarterLength;
    m.secondsLeft = 0;
  }

  // 3.
  if (stop == 1) clockStopped = 1;

  // 4. Sudden death.
  if (m.quarter > 4 && sides[0].score != sides[1].score) gameStatus = kGameOver;
}

}  // namespace hm
