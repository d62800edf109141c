// The on-field update during run plays: every run of the catalogue snapped
// against the default defensive calls in turn and played out to the whistle
// by the computer, with every behaviour running. Only the ticks of the live
// play are timed; setting up the next snap is not.
#include <benchmark/benchmark.h>

#include <vector>

#include "field/action_states.h"
#include "field/field_random.h"
#include "field/match_state.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "field/referee.h"
#include "field/sound_events.h"
#include "playbook/game_plan.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/snap_setup.h"

namespace {

std::vector<hm::PlayCall> RunCalls() {
  std::vector<hm::PlayCall> calls;
  for (const hm::PlayFit& f : hm::BuiltInPlayTables().offensePlayFits) {
    if (f.play >= 60 || f.formation >= hm::kFirstKickFormation) continue;
    hm::PlayCall c;
    c.formation = f.formation;
    c.set = f.setWord;
    c.play = f.play;
    calls.push_back(c);
  }
  return calls;
}

// Snaps call n of the runs against the n-th default defence and runs the
// set-up to the snap.
void SnapRun(const std::vector<hm::PlayCall>& runs, size_t n) {
  hm::Field().Reset();
  hm::Match().Reset();
  hm::SoundEvents().Reset();
  const hm::PlayCall& defense = hm::kDefaultDefenseCalls[n % hm::kDefaultDefenseCalls.size()];
  const hm::PlayCall& offense = runs[n % runs.size()];
  hm::Playbooks().sides[0].SetCurrentCall(offense);
  hm::Playbooks().sides[1].SetCurrentCall(defense);
  if (!hm::SetUpSnap(0)) return;
  // Every player an average one.
  for (auto* records : {&hm::Playbooks().offense, &hm::Playbooks().defense}) {
    for (hm::PlayAssignment& a : *records) {
      for (auto& r : a.player.ratings) r = 60;
    }
  }
  hm::PlayState& s = hm::Play();
  s.offenseSide = s.snapOffenseSide = 0;
  s.scrimmageX = -20 * hm::kYard;
  s.down = 1;
  s.firstDownLine = -10 * hm::kYard;
  s.returnMark = hm::kNoMark;
  hm::Match().state.playClock = 25;
  hm::SetFieldSeed(static_cast<uint16_t>(n));
  hm::BeginPlaySetUp();
  hm::PlayTick();
  hm::AdvanceAnimations();
  hm::BeginPreSnap();
  for (int t = 0; t < 2000 && !s.ballSnapped; ++t) {
    hm::PlayTick();
    if (t & 1) hm::AdvanceAnimations();
  }
}

void BM_PlayTickRunPlays(benchmark::State& state) {
  hm::Playbooks().Reset();
  hm::IndexOffensePlays();
  hm::IndexDefensePlays();
  const std::vector<hm::PlayCall> runs = RunCalls();
  if (runs.empty()) {
    state.SkipWithError("no run plays in the catalogue");
    return;
  }
  size_t n = 0;
  int64_t plays = 0;
  SnapRun(runs, n);
  int frameTick = 0;
  for (auto _ : state) {
    hm::PlayTick();
    if (++frameTick == 2) {
      frameTick = 0;
      hm::AdvanceAnimations();
    }
    if (hm::Play().playPhase >= hm::kPhaseWhistle || hm::Play().playTick > 1200) {
      state.PauseTiming();
      ++plays;
      SnapRun(runs, ++n);
      state.ResumeTiming();
    }
  }
  state.counters["plays"] = benchmark::Counter(static_cast<double>(plays));
  state.counters["ticks/play"] =
      benchmark::Counter(plays > 0 ? static_cast<double>(state.iterations()) / static_cast<double>(plays) : 0);
}
BENCHMARK(BM_PlayTickRunPlays)->Unit(benchmark::kNanosecond);

}  // namespace
