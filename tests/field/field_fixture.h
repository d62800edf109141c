// A clean field for each test, and the per-tick order the action states
// will run players in: step, locomotion, command.
#pragma once

#include <gtest/gtest.h>

#include "field/action_states.h"
#include "field/field_random.h"
#include "field/locomotion.h"
#include "field/match_state.h"
#include "field/on_field.h"
#include "field/pair_cache.h"
#include "field/play_phases.h"
#include "field/play_script.h"
#include "field/sound_events.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/snap_setup.h"

namespace hm {

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Field().Reset();
    Playbooks().Reset();
    Match().Reset();
    SoundEvents().Reset();
  }
  void TearDown() override {
    Field().Reset();
    Playbooks().Reset();
    Match().Reset();
    SoundEvents().Reset();
  }

  // Record i holds the ball.
  static OnFieldObject& Carrier(int i) {
    OnFieldObject& p = Obj(i);
    p.sideFlags |= kSideCarrier;
    Play().ballFlags = kBallHeld;
    Play().ballCarrier = i;
    return p;
  }

  // Every record numbered, on its side, with its own bits; the ball's pairs
  // and the rows ready.
  static void NumberRecords(uint8_t offenseSide = 0) {
    Play().offenseSide = offenseSide;
    for (int i = 0; i < kObjectCount; ++i) {
      OnFieldObject& o = Obj(i);
      o.index = static_cast<uint8_t>(i);
      o.ownBit = 1u << i;
      o.otherBits = ~o.ownBit;
      o.contactRadius = 0xC000;
      if (i == 0) continue;
      o.nearRadius = 5 * kYard;
      o.farRadius = 10 * kYard;
      o.topSpeed = 11263;
      bool second = i > kSidePlayers;
      o.sideFlags = static_cast<uint8_t>((second ? kSideSecond : 0) | ((second != (offenseSide != 0)) ? kSideDefence : 0));
    }
    BuildPairRows();
    RefreshAllPairs();
  }

  // A record put on a spot, and every pair of the cache brought up to date.
  static void Place(int i, Fixed x, Fixed y) {
    Obj(i).posX = x;
    Obj(i).posY = y;
  }
  static void Refresh() {
    RefreshAllPairs();
    UpdatePairCache();
  }

  // One tick of the players that are not the ball.
  static void TickPlayers() {
    UpdatePairCache();
    for (int i = 1; i < kObjectCount; ++i) {
      OnFieldObject& p = Obj(i);
      Step(p);
      LocomotionTick(p);
      RunCommandOrControl(p);
    }
    ++Play().playTick;
  }

  // M1's set-up of an offensive call against a defensive one, the offence on
  // side `side` driving toward +x (direction 0) or -x from the spot; every
  // player rated 70. False when the call has no play.
  static bool SetUpCall(const PlayCall& offense, const PlayCall& defense, uint8_t side, uint8_t direction, Fixed x,
                        Fixed y) {
    Field().Reset();
    Playbooks().Reset();
    IndexOffensePlays();
    IndexDefensePlays();
    Playbooks().sides[side].SetCurrentCall(offense);
    Playbooks().sides[side ^ 1].SetCurrentCall(defense);
    if (!SetUpSnap(side)) return false;
    for (auto* records : {&Playbooks().offense, &Playbooks().defense}) {
      for (PlayAssignment& a : *records) {
        for (auto& r : a.player.ratings) r = 70;
      }
    }
    PlayState& s = Play();
    s.offenseSide = s.snapOffenseSide = side;
    s.playDirection = direction;
    s.scrimmageX = x;
    s.scrimmageY = y;
    return true;
  }

  // The play clock running, the on-field seed set and the set-up taken
  // through its first frame to the pre-snap phase, as the match starts a play.
  static void StartPlaySetUp(uint16_t seed) {
    Match().state.playClock = 25;
    SetFieldSeed(seed);
    BeginPlaySetUp();
    PlayTick();
    AdvanceAnimations();
    BeginPreSnap();
  }

  // A player with this script in his slot's record.
  static OnFieldObject& Scripted(int index, std::initializer_list<uint8_t> bytes) {
    OnFieldObject& p = Obj(index);
    PlayAssignment* a = AssignmentOf(p);
    a->script = Bytes<kScriptBytes>{};
    int k = 0;
    for (uint8_t b : bytes) a->script[static_cast<size_t>(k++)] = b;
    return p;
  }
};

}  // namespace hm
