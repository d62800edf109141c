/*
 * Sorts offensive and defensive plays into scouting categories and counts each snap's two calls
 * into the per-club tally words. The offensive categories come from overlapping span lists, which
 * are resolved once into a lookup table; the defensive ones come from a fixed table. TallyCalls
 * then bumps three words for each side: the half's total, the category's total and the category's
 * counter for the situation.
 */
#include "match/play_call_tally.h"

#include <initializer_list>

namespace hm {

namespace {

// There are 56 situations, so each category row is kTallyRowWords = 57 words: its total followed
// by one word per situation.
constexpr int kSituations = 56;
constexpr int kLastOffensePlay = 483;

struct Span {
  int16_t first, last;
};
using Category = std::initializer_list<Span>;

// The fourteen lists in the scouting report's order: runs short yardage,
// inside strong and weak, outside strong and weak, draws strong and weak,
// screens, short, medium and long passes, play action, gadget runs and
// gadget passes. The lists overlap; a play counts in the first that holds
// it.
const std::initializer_list<Category> kOffenseLists = {
    {{0, 3}, {22, 28}},
    {{22, 28}, {30, 30}, {32, 32}, {34, 34}, {40, 42}, {52, 53}, {59, 59}},
    {{0, 4}},
    {{35, 38}, {47, 51}, {54, 56}},
    {{5, 11}, {18, 18}, {20, 21}},
    {{14, 14}, {43, 45}},
    {{12, 13}, {15, 17}},
    {{453, 471}},
    {{60, 62}, {84, 85}, {103, 104}, {106, 109}, {120, 121}, {125, 131}, {185, 186}, {257, 260},
     {334, 335}, {358, 361}},
    {{63, 65}, {67, 74}, {87, 94}, {97, 101}, {105, 105}, {110, 113}, {118, 119}, {122, 123},
     {133, 134}, {140, 140}, {143, 158}, {164, 166}, {176, 180}, {182, 183}, {187, 188}, {190, 192},
     {197, 200}, {213, 217}, {220, 223}, {225, 228}, {233, 233}, {235, 237}, {242, 246}, {251, 252},
     {261, 263}, {270, 271}, {274, 277}, {279, 279}, {283, 286}, {288, 292}, {299, 301}, {305, 306},
     {311, 311}, {315, 315}, {317, 317}, {319, 320}, {325, 325}, {327, 327}, {332, 332}, {339, 350},
     {352, 353}, {366, 368}, {387, 388}, {391, 391}, {443, 451}},
    {{66, 66}, {75, 75}, {80, 83}, {86, 86}, {96, 96}, {102, 102}, {114, 117}, {124, 124}, {132, 132},
     {135, 139}, {141, 142}, {159, 163}, {167, 175}, {181, 181}, {184, 184}, {189, 189}, {193, 196},
     {201, 212}, {218, 219}, {224, 224}, {229, 232}, {234, 234}, {238, 241}, {247, 250}, {253, 256},
     {264, 269}, {272, 273}, {278, 278}, {280, 281}, {287, 287}, {294, 298}, {303, 304}, {307, 310},
     {312, 314}, {318, 318}, {321, 324}, {326, 326}, {328, 331}, {333, 333}, {336, 338}, {351, 351},
     {354, 357}, {362, 365}, {370, 386}, {389, 390}, {481, 481}},
    {{76, 79}, {282, 282}, {293, 293}, {302, 302}, {316, 316}, {369, 369}, {392, 392}, {396, 396},
     {399, 442}, {452, 452}, {473, 473}},
    {{57, 59}, {393, 395}, {397, 398}},
    {{472, 472}, {474, 483}},
};

// Every play's category, worked out once from the lists.
const std::array<int8_t, kLastOffensePlay + 1>& OffenseCategories() {
  // The table is built on the first call and kept; a play left at -1 belongs to no list. Play 19,
  // for example, is in no span.
  static const std::array<int8_t, kLastOffensePlay + 1> table = [] {
    std::array<int8_t, kLastOffensePlay + 1> t{};
    t.fill(-1);
    int8_t c = 0;
    for (const Category& list : kOffenseLists) {
      for (const Span& s : list) {
        for (int p = s.first; p <= s.last; ++p) {
          // Only the first list that holds a play sets its category. Play 25 is in lists 0 and 1
          // and gets 0; play 59 is in lists 1 and 12 and gets 1.
          if (t[static_cast<size_t>(p)] < 0) t[static_cast<size_t>(p)] = c;
        }
      }
      // The category number is the list's position in kOffenseLists.
      ++c;
    }
    return t;
  }();
  return table;
}

// Defensive plays 0..109 by category.
constexpr std::array<int8_t, kTalliedDefensePlays> kDefenseCategories = {
    // 0-32
    0, 1, 0, 1, 2, 3, 4, 2, 5, 4, 6, 7, 8, 2, 6, 8, 4, 3, 3, 3, 2, 1, 0, 0, 2, 3, 2, 3, 3, 6, 2, 3, 3,
    // 33-44
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 45-49
    4, 9, 4, 6, 3,
    // 50-60
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 61-73
    10, 1, 0, 2, 2, 11, 4, 11, 3, 4, 11, 9, 4,
    // 74-79
    0, 0, 0, 0, 0, 0,
    // 80-88
    12, 0, 0, 0, 2, 2, 11, 4, 4,
    // 89-99
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 100-105
    13, 13, 14, 15, 15, 15,
    // 106-109
    0, 0, 0, 0};

void Bump(TallyWords& tally, int club, int word) {
  // Words are laid out club after club, kTallyWordsPerClub each, so club 2's word 10 is element
  // 3662.
  le16s& w = tally[static_cast<size_t>(club * kTallyWordsPerClub + word)];
  w = static_cast<int16_t>(w.Get() + 1);
}

// A play with no category (-1) or a club outside the range counts nothing, not even the half's
// total.
void Count(TallyWords& tally, int club, int half, int category, int situation) {
  if (club < 0 || club >= kClubCount || category < 0) return;
  Bump(tally, club, half);
  // Offensive category 3 in situation 10 bumps words 0, 172 and 183; in the defensive half,
  // category 2 in situation 0 bumps 913, 1028 and 1029.
  Bump(tally, club, half + 1 + kTallyRowWords * category);
  Bump(tally, club, half + 2 + kTallyRowWords * category + situation);
}

}  // namespace

int OffenseTallyCategory(int play) {
  // The punt (484) and the place kick (490) lie past 483, so they have no category.
  if (play < 0 || play > kLastOffensePlay) return -1;
  return OffenseCategories()[static_cast<size_t>(play)];
}

int DefenseTallyCategory(int play) {
  if (play < 0 || play >= kTalliedDefensePlays) return -1;
  return kDefenseCategories[static_cast<size_t>(play)];
}

void TallyCalls(TallyWords& tally, int offenseClub, int offensePlay, int defenseClub, int defensePlay,
                int situation) {
  // An out-of-range situation is rejected before either side is counted, so both sides count
  // nothing.
  if (situation < 0 || situation >= kSituations) return;
  Count(tally, offenseClub, 0, OffenseTallyCategory(offensePlay), situation);
  Count(tally, defenseClub, kDefenseTallyHalf, DefenseTallyCategory(defensePlay), situation);
}

int TallyWord(const TallyWords& tally, int club, int word) {
  // Returns 0 out of range, the same as a counter that was never bumped.
  if (club < 0 || club >= kClubCount || word < 0 || word >= kTallyWordsPerClub) return 0;
  return tally[static_cast<size_t>(club * kTallyWordsPerClub + word)].Get();
}

}  // namespace hm
