// Cover targets: which receiver each defender lines up on, and how deep.
// Man defenders take the receiver their assignment names; zone defenders
// take the receiver their defence's rules give by his place from one
// sideline to the other (S0 the widest on the +y side, S4 on the -y side).
// Then each defender moves onto his man's line, a few defences correct
// where their men stand, and the position-covering defence picks its
// assignments from where the receivers are.
#include <initializer_list>

#include "playbook/defense_setup.h"
#include "playbook/play_setup.h"
#include "playbook/setup_tables.h"

namespace hm {

namespace {

// Used as a spotX: Place moves a defender to his cover depth only when it is below
// kCoverKeepDepth.
constexpr int16_t kCloseDepth = 12;   // three yards off the receiver
// Place shifts a defender outside his man only in front of this line, and widens a deep defender
// on a tight end only from it back.
constexpr int16_t kDeepLine = 36;     // from here a defender plays off his man
// Both are written into defenderAssignment by ReassignForPlay105 in place of a man id; the right
// half is given on the +y side, the left on the -y side.
constexpr int16_t kDeepHalfRight = 40;  // the two deep-half assignments
constexpr int16_t kDeepHalfLeft = 41;

// Both bounds inclusive.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The snap as the rules read it.
class Cover {
 public:
  // Only the low byte of the offense set word is the set number; alt_ marks the sets that line up
  // to the other side.
  Cover(int set, int play, int offenseSetWord)
      : st_(Playbooks()), set_(set), play_(play), offenseSet_(offenseSetWord & 0xFF),
        alt_(IsAlternateSideSet(offenseSet_)) {
    // skillOrder holds the five skill slots sorted by SortSkillSlots from the greatest spotY down,
    // so S(0) is the widest man on the +y side and S(4) on the -y side.
    for (size_t k = 0; k < 5; ++k) s_[k] = st_.setup.skillOrder[k];
  }

  // Every target is chosen before any defender is placed, because the rules for one defender also
  // write other defenders' targets and spots; Correct runs last so its fixed spots override Place.
  void Run() {
    for (int i = 0; i < kPlayerSlots; ++i) Target(i);
    for (int i = 0; i < kPlayerSlots; ++i) Place(i);
    Correct();
  }

 private:
  int Y(int slot) const { return st_.offense[static_cast<size_t>(slot)].spotY; }
  int Role(int slot) const { return st_.offense[static_cast<size_t>(slot)].role; }
  int Code(int slot) const { return st_.offense[static_cast<size_t>(slot)].spotCode; }
  PlayAssignment& D(int i) { return st_.defense[static_cast<size_t>(i)]; }
  int16_t& Tgt(int i) { return st_.setup.coverTarget[static_cast<size_t>(i)][0]; }
  int16_t& Depth(int i) { return st_.setup.coverTarget[static_cast<size_t>(i)][1]; }
  void SetTgt(int i, int slot) { Tgt(i) = static_cast<int16_t>(slot); }
  static bool IsSlot(int t) { return t >= 0 && t < kPlayerSlots; }
  int S(int k) const { return s_[static_cast<size_t>(k)]; }

  void Target(int i) {
    const int a = st_.setup.defenderAssignment[static_cast<size_t>(i)];
    // The man range goes past kLastManId; those ids reach Man and get no target there.
    if (In(a, kFirstManId, 99)) {
      Man(i, a);
    } else if (offenseSet_ >= 60 && set_ >= 9) {
      KickReturnSpots();
    } else {
      Zone(i);
    }
  }

  void Man(int i, int a) {
    // Only ids 90-94 name a receiver; the rest of the man range names none.
    if (a <= kLastManId) {
      // A man id maps to an offense slot by subtracting kManIdBase.
      SetTgt(i, a - kManIdBase);
      // The two deep defenders play close; the others keep the depth their alignment gave
      // (kCoverKeepDepth leaves spotX alone in Place).
      Depth(i) = (i == 9 || i == 10) ? kCloseDepth : kCoverKeepDepth;
    } else {
      // With no target, Place skips this defender and he keeps his alignment spot.
      Tgt(i) = kNoCover;
      Depth(i) = kNoCover;
    }
    // These play fixes rerun on every man defender's call; for play 105 that puts the skill-order
    // targets back over the target Man has just set for defenders 8, 9 and 10.
    if (play_ == 23 || play_ == 65) {
      Tgt(7) = kNoCover;
      Depth(7) = kNoCover;
      D(7).spotY = -30;
    }
    // Against play 85 a wide slot 9, beyond 20 either way, pulls defender 4 to the middle.
    if (play_ == 85 && (Y(9) < -20 || Y(9) > 20)) D(4).spotY = 0;
    if (play_ == 105) {
      if (!alt_) {
        SetTgt(8, S(1));
        SetTgt(4, S(2));
      } else {
        SetTgt(8, S(3));
        SetTgt(5, S(2));
      }
      Tgt(7) = kNoCover;
      SetTgt(9, S(4));
      SetTgt(10, S(0));
    }
  }

  // Punt returns against the two spread punt units.
  void KickReturnSpots() {
    // Only offense sets 61 and 63 move anyone; other kick sets keep their alignment spots.
    if (offenseSet_ != 61 && offenseSet_ != 63) return;
    auto put = [&](int i, int16_t x, int16_t y) {
      D(i).spotX = x;
      D(i).spotY = y;
    };
    if (In(play_, 120, 125)) {
      put(6, 16, 50);
      put(7, 16, 40);
      put(8, 16, -50);
      put(9, 16, -40);
    } else if (In(play_, 126, 128)) {
      put(8, 20, 40);
      put(9, 20, -40);
    }
  }

  // Rules are keyed by defender index and play; a play a case does not list leaves that defender
  // with no target, and Place then leaves him where his alignment put him.
  void Zone(int i) {
    const int p = play_;
    switch (i) {
      case 4:
        if (p == 67) {
          // Play 67 shifts three defenders toward a wide receiver: S(1) at y 35 gives defenders 5,
          // 4 and 6 the spots 40, 12 and -12; if S(3) is also at -35 the second block gives -40,
          // 12 and -12, and the last line centres defender 4.
          bool right = Y(S(1)) > 30, left = Y(S(3)) < -30;
          if (right) {
            D(5).spotY = 40;
            D(4).spotY = 12;
            D(6).spotY = -12;
          }
          if (left) {
            D(6).spotY = -40;
            D(5).spotY = 12;
            D(4).spotY = -12;
          }
          if (right && left) D(4).spotY = 0;
        } else if (p == 83) {
          if (Y(9) < -20) D(4).spotY = 0;
        } else if (OneOf(p, {84, 86, 87})) {
          if (Y(9) < -20 || Y(9) > 20) D(4).spotY = 0;
        }
        break;
      case 5:
        if (OneOf(p, {5, 6, 8, 13, 17, 19, 25, 30, 46, 69, 71, 73})) {
          if (!alt_) SetTgt(5, S(2));
        } else if (In(p, 9, 12) || In(p, 14, 16) || In(p, 27, 29) || OneOf(p, {18, 31, 32, 47, 51, 70, 87})) {
          SetTgt(5, alt_ ? S(1) : S(2));
        } else if (p == 45) {
          SetTgt(5, S(1));
          if (Y(S(1)) > 30) {
            D(4).spotY = 10;
            D(6).spotY = -10;
            D(6).spotX = D(5).spotX;
          }
        } else if (p == 67) {
          SetTgt(5, S(1));
        }
        break;
      case 6:
        if (OneOf(p, {5, 6, 8, 13, 17, 19, 25, 30, 45, 71})) {
          // On an alternate set defender 6 takes S(2) when it has role 6, which the zone rules
          // treat as a tight end, and S(3) otherwise.
          if (alt_) SetTgt(6, Role(S(2)) == 6 ? S(2) : S(3));
        } else if (In(p, 9, 12) || In(p, 27, 29) || OneOf(p, {47, 48, 70})) {
          SetTgt(6, alt_ ? S(2) : S(3));
        } else if (OneOf(p, {14, 15, 31})) {
          if (!alt_) SetTgt(6, S(3));
        } else if (OneOf(p, {16, 18, 32})) {
          SetTgt(6, Role(S(2)) == 6 ? S(2) : S(3));
        } else if (OneOf(p, {46, 69, 73})) {
          if (alt_) SetTgt(6, S(2));
        } else if (p == 67) {
          SetTgt(6, S(3));
        } else if (p == 100 || p == 101) {
          if (!alt_) SetTgt(6, S(2));
        } else if (In(p, 120, 125)) {
          SetTgt(6, S(0));
        }
        break;
      case 7:
        if (OneOf(p, {5, 6, 8, 13, 25, 30, 45, 71})) {
          SetTgt(7, alt_ && Role(S(2)) != 6 ? S(2) : S(3));
        } else if (OneOf(p, {14, 15, 31, 67})) {
          if (alt_) SetTgt(7, S(2));
        } else if (OneOf(p, {16, 18, 32})) {
          // On an alternate set the defender's alignment spot is mirrored to the other side before
          // he moves 8 deeper.
          if (alt_) D(7).spotY = static_cast<int16_t>(-D(7).spotY);
          D(7).spotX += 8;
        } else if (p == 17 || p == 19) {
          if (alt_) {
            D(7).spotY = static_cast<int16_t>(-D(7).spotY);
            SetTgt(7, S(1));
          } else {
            SetTgt(7, S(3));
          }
          D(7).spotX += 8;
        } else if (p == 46 || p == 69) {
          SetTgt(7, S(3));
        } else if (p == 48) {
          if (Y(S(1)) > 40) SetTgt(7, S(1));
        } else if (p == 51) {
          if (alt_) {
            SetTgt(7, S(2));
          } else {
            SetTgt(7, S(3));
            D(7).spotX += 8;
          }
        } else if (OneOf(p, {72, 100, 101})) {
          SetTgt(7, alt_ ? S(2) : S(3));
        } else if (p == 73) {
          if (Y(S(1)) > 30) {
            D(7).spotX = 48;
            D(7).spotY = 0;
            D(8).spotX = 20;
            D(8).spotY = 35;
          }
          SetTgt(7, S(3));
        } else if (In(p, 120, 125)) {
          SetTgt(7, S(1));
        }
        break;
      case 8:
        if (OneOf(p, {5, 6, 8, 13, 25, 30, 46, 69, 71})) {
          SetTgt(8, S(1));
        } else if (In(p, 9, 12) || In(p, 27, 29) || OneOf(p, {14, 15, 31, 47, 51, 70, 72})) {
          SetTgt(8, alt_ ? S(0) : S(1));
        } else if (In(p, 16, 19) || p == 32) {
          if (alt_) {
            D(8).spotX = 16;
            SetTgt(8, S(0));
          } else {
            SetTgt(8, S(1));
          }
          D(8).spotX += 8;
        } else if (p == 45 || p == 67) {
          if (!alt_) SetTgt(8, S(2));
        } else if (p == 48) {
          if (alt_) {
            SetTgt(8, S(0));
          } else {
            SetTgt(8, S(2));
            if (Y(S(2)) >= 40) D(8).spotX = 8;
          }
        } else if (p == 73) {
          if (Y(S(1)) > 30) SetTgt(8, S(1));
        } else if (p == 87) {
          // Play 87 picks defender 8's man by the offense set itself: sets below 24 by side, a few
          // listed sets by skill order, and S(3) for the rest.
          const int o = offenseSet_;
          if (o < 24) {
            SetTgt(8, alt_ ? S(2) : S(3));
          } else if (OneOf(o, {26, 42, 48})) {
            SetTgt(8, S(2));
          } else if (OneOf(o, {32, 36, 44, 46})) {
            SetTgt(8, S(1));
          } else if (o == 34 || o == 38) {
            SetTgt(8, S(0));
          } else {
            SetTgt(8, S(3));
          }
        } else if (p == 100 || p == 101) {
          SetTgt(8, alt_ ? S(3) : S(1));
        } else if (In(p, 120, 128)) {
          SetTgt(8, S(4));
        }
        break;
      case 9:
        if (OneOf(p, {5, 6, 8, 13, 25, 30, 45, 46, 67, 69, 71})) {
          SetTgt(9, S(4));
          Depth(9) = kCloseDepth;
        } else if (In(p, 9, 12) || In(p, 16, 19) || In(p, 27, 29) ||
                   OneOf(p, {32, 47, 51, 70, 72, 73, 87, 100, 101})) {
          SetTgt(9, S(4));
        } else if (OneOf(p, {14, 15, 31, 48})) {
          SetTgt(9, S(4));
          if (alt_) Depth(9) = kCloseDepth;
        } else if (p == 23 || p == 65) {
          // Plays 23 and 65 name offense slots directly rather than skill order.
          SetTgt(9, offenseSet_ == 46 ? 9 : 7);
          Depth(9) = kCloseDepth;
        } else if (In(p, 120, 125)) {
          SetTgt(9, S(3));
        } else if (In(p, 126, 128)) {
          SetTgt(9, S(0));
        }
        break;
      case 10:
        if (OneOf(p, {5, 6, 8, 13, 25, 30, 45, 46, 67, 69, 71})) {
          SetTgt(10, S(0));
          Depth(10) = kCloseDepth;
        } else if (In(p, 9, 12) || In(p, 27, 29) || OneOf(p, {47, 49, 70, 72, 87})) {
          SetTgt(10, alt_ ? S(3) : S(0));
        } else if (OneOf(p, {14, 15, 31})) {
          SetTgt(10, alt_ ? S(3) : S(0));
          Depth(10) = kCloseDepth;
        } else if (In(p, 16, 19) || p == 32) {
          if (alt_) {
            D(10).spotX = 36;
            D(10).spotY = -30;
            SetTgt(10, Role(S(2)) == 6 ? S(3) : S(2));
          } else {
            SetTgt(10, S(0));
          }
        } else if (p == 23 || p == 65) {
          SetTgt(10, 7);
          Depth(10) = kCloseDepth;
        } else if (p == 48) {
          if (alt_) {
            SetTgt(10, S(3));
          } else {
            SetTgt(10, S(0));
            Depth(10) = kCloseDepth;
          }
        } else if (p == 51) {
          if (alt_) {
            SetTgt(10, S(3));
            Depth(10) = kCloseDepth;
          } else {
            SetTgt(10, S(0));
          }
        } else if (OneOf(p, {73, 100, 101})) {
          SetTgt(10, S(0));
        }
        break;
      default:
        break;  // the down linemen have no cover rules
    }
  }

  // Lines defender i up on his man: at the cover depth, on a wide man's
  // line, and a step outside a man at the numbers or a tight end.
  void Place(int i) {
    // Example: defender 9 at kCloseDepth on a man at y -40 goes to spotX 12; y -40 then calls
    // outside(-6), and as 12 is in front of kDeepLine he ends at spotY -46.
    const int t = Tgt(i);
    if (!IsSlot(t)) return;
    const int ty = Y(t);
    const int depth = Depth(i);
    PlayAssignment& d = D(i);
    auto outside = [&](int shift) { d.spotY = static_cast<int16_t>(d.spotX < kDeepLine ? ty + shift : ty); };
    if (depth < kCoverKeepDepth) d.spotX = static_cast<int16_t>(depth);
    // A man wider than 40 either way is matched on his line, and a defender at his alignment depth
    // comes up to kCloseDepth.
    if (ty < -40 || ty > 40) {
      d.spotY = static_cast<int16_t>(ty);
      if (depth == kCoverKeepDepth) d.spotX = kCloseDepth;
    }
    // At 30 either way only defenders 8 to 10 step outside; at 40 every defender does.
    if ((ty == -30 && i > 7) || ty == -40) outside(-6);
    if ((ty == 30 && i > 7) || ty == 40) outside(6);
    // Spot codes 3 and 13 with role 6 send the defender outside to -y and +y respectively.
    if (Code(t) == 3 && Role(t) == 6) outside(-6);
    if (Code(t) == 13 && Role(t) == 6) outside(6);
    // A deep defender, 9 or 10, on a role-6 man moves 6 further from the middle on the side he is
    // already on.
    if (Role(t) == 6 && i > 8 && d.spotX >= kDeepLine) d.spotY += static_cast<int16_t>(d.spotY < 0 ? -6 : 6);
  }

  void Correct() {
    // Plays 80 to 99 pull defender 5 in from 40 to 35 unless defender 6 stands at 30.
    if (In(play_, 80, 99) && D(5).spotY == 40 && D(6).spotY != 30) D(5).spotY = 35;
    if (play_ == 88) {
      D(7).spotX = 48;
      D(7).spotY = 10;
      // A defender without a man keeps his line here.
      if (IsSlot(Tgt(8)) && Y(Tgt(8)) < 0) D(8).spotY = static_cast<int16_t>(Y(Tgt(8)) / 2);
      // Read after the halving: a man at y -40 puts defender 8 at -20, which this band then moves
      // to -38.
      int y8 = D(8).spotY;
      if (y8 > 0 && y8 < 30) D(8).spotY = 34;
      if (y8 > -30 && y8 < 0) D(8).spotY = -38;
      D(4).spotY = 0;
      // Halfway between the man and y -20: a man at -40 puts defender 10 at (-40 + 20) / 2 - 20 =
      // -30.
      if (D(10).spotY < 0 && IsSlot(Tgt(10))) D(10).spotY = static_cast<int16_t>((Y(Tgt(10)) + 20) / 2 - 20);
      D(10).spotX = 36;
    }
    // Play 105 rewrites the assignments themselves after targets and spots are placed.
    if (play_ == 105) ReassignForPlay105(offenseSet_);
  }

  PlaybookState& st_;
  int set_;
  int play_;
  int offenseSet_;
  bool alt_;
  std::array<int16_t, 5> s_{};
};

}  // namespace

void PlaceCoverTargets(int set, int play, int offenseSetWord) { Cover(set, play, offenseSetWord).Run(); }

// Gives play 105's defenders their assignments from where the skill men stand: the defenders on
// the strong side take the men in width order and one of them plays the deep half.
void ReassignForPlay105(int offenseSet) {
  PlaybookState& st = Playbooks();
  auto& a = st.setup.defenderAssignment;
  const auto& order = st.setup.skillOrder;
  auto y = [&](int k) -> int { return st.offense[static_cast<size_t>(order[static_cast<size_t>(k)])].spotY; };
  auto role = [&](int k) -> int { return st.offense[static_cast<size_t>(order[static_cast<size_t>(k)])].role; };
  auto man = [&](int k) { return static_cast<int16_t>(kManIdBase + order[static_cast<size_t>(k)]); };
  auto set = [&](std::initializer_list<int> defenders, std::initializer_list<int16_t> ids) {
    auto id = ids.begin();
    // Each call passes as many ids as defenders.
    for (int d : defenders) a[static_cast<size_t>(d)] = *id++;
  };
  if (!IsAlternateSideSet(offenseSet & 0xFF)) {
    // The checks run in order and a later match overwrites an earlier one: with S(0) at y 55 and
    // S(1) at 45, not role 6, defender 10 takes man(0), then defender 8 takes man(1) and defender
    // 6 the deep half.
    if (y(0) <= 50) set({10, 8, 6, 4}, {kDeepHalfRight, man(0), man(1), man(2)});
    if (y(0) > 50) set({10, 8, 6, 4}, {man(0), kDeepHalfRight, man(1), man(2)});
    if (y(1) > 40 && role(1) != 6) set({10, 8, 6, 4}, {man(0), man(1), kDeepHalfRight, man(2)});
    if (y(4) >= -50) set({9, 7, 5}, {kDeepHalfLeft, man(4), man(3)});
    if (y(4) < -50) set({9, 7, 5}, {man(4), kDeepHalfLeft, man(3)});
  } else {
    if (y(0) <= 50) set({10, 6, 4}, {kDeepHalfRight, man(0), man(1)});
    if (y(0) > 50) set({10, 6, 4}, {man(0), kDeepHalfRight, man(1)});
    if (y(4) >= -50) set({9, 8, 7, 5}, {kDeepHalfLeft, man(4), man(3), man(2)});
    if (y(4) < -50) set({9, 8, 7, 5}, {man(4), kDeepHalfLeft, man(3), man(2)});
    if (y(3) < -40 && role(3) != 6) set({9, 8, 7, 5}, {man(4), man(3), kDeepHalfLeft, man(2)});
  }
}

}  // namespace hm
