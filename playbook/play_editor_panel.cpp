/*
 * Runs the play editor page. It turns the shown book's play list into a grid for one play, with
 * one row per formation and, in each row, the sets that book lists. It also keeps indices into
 * lists of defensive sets and plays, and from all of that it redraws the chalkboard. A mouse press
 * goes through HandleInput to DoButton, which steps the play, row, column, defensive choices or
 * shown slots, or copies the call into the club's book; a release commits the tab that picks the
 * book. Render draws only while ContentDrawn is unset, and DrawEditorDiagram keeps a fixed order
 * of placing, setting up and walking, because the walkers write into the shared PlayAssignment
 * records of Playbooks().
 */
#include "playbook/play_editor_panel.h"

#include <algorithm>
#include <cstring>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/league_tables.h"
#include "playbook/defense_setup.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/playbook_art.h"
#include "playbook/setup_tables.h"

namespace hm {

namespace pe = play_editor;

namespace {

constexpr char kPlayeditPak[] = "game/win95/art/playedit.pak";
// Chunks 2-5 and 10 are the buttons' pressed pictures, chunks 6-9 the two tabs' pictures, chunk 0
// the palette and chunk 1 the board.
constexpr std::array<ResourceRef, 11> kChunks = playbook_art::ChunkRefs<11>(kPlayeditPak);
constexpr ResourceRef kOwnBarButton{ResourceRef::kOneChunk, 11, playbook_art::kGmcompPak};

// Indices into Playbooks().sides, used both as shown_side_ values and as the source and
// destination of AddCall.
constexpr int kClubBook = 1;
constexpr int kStandardBook = 0;
constexpr int kBoardX = 47;
constexpr int kBoardY = 64;
constexpr int kSlotTextX = 573;
constexpr int kOffenseSlotTextY = 349;
constexpr int kDefenseSlotTextY = 270;
constexpr int kNameWidth = 154;
constexpr int kNameSplitIndex = 19;  // the last blank among the first 20 characters
// Pixel offsets from a player's spot: the role label sits above it, and an offensive skill
// player's board label sits below it.
constexpr int kLabelAbove = 5;
constexpr int kLabelBelow = 6;
constexpr int kLabelClearing = 2;  // bare board left round a label's box

// `pressed` is the index in kChunks of the picture drawn while the button is held; buttons have no
// normal picture.
struct ButtonDef {
  int16_t x, y;
  uint16_t pressed;
};
// The index here is the button number DoButton switches on. The top row (y 70) holds buttons 0-5
// for the defensive formation, set and play; the bottom row (y 412) holds 6-11 for the offensive
// formation, set column and play. Buttons 12-15 step the shown slots and 16 adds the call.
constexpr std::array<ButtonDef, pe::kButtons> kButtonDefs = {{
    {53, 70, 2}, {158, 70, 3}, {209, 70, 2}, {313, 70, 3}, {365, 70, 2}, {470, 70, 3},
    {53, 412, 2}, {158, 412, 3}, {209, 412, 2}, {313, 412, 3}, {365, 412, 2}, {470, 412, 3},
    {531, 266, 4}, {600, 266, 5}, {531, 345, 4}, {600, 345, 5}, {529, 185, 10}}};

constexpr std::array<const char*, 36> kRoleLabels = {
    "CN", "RG", "LG", "RT", "LT", "QB", "TE", "WR", "RB", "HB", "DL", "LB", "DB", " P", " K", " H", "PP", "H1",
    "F1", "X1", "X2", "Z1", "Z2", "T1", "T2", "T3", "T4", "G1", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  "};
constexpr std::array<const char*, 17> kDefenseFormationNames = {
    "JUMBO", "REGULAR", "NICKEL", "DIME", "DOLLAR", "BUCK", "JUMBO", "REGULAR", "NICKEL",
    "DIME", "DOLLAR", "BUCK", "NULL", "NULL", "FG/PAT DEF", "PUNT RETURN", "KICKOFF RET"};
constexpr std::array<const char*, 19> kDefenseSetNames = {
    "ODD", "UNDER", "OVER", "EVEN", "46", "GOALLINE", "NULL", "NULL", "NULL", "PUNT RETURN",
    "PUNT RETURN", "PUNT BLOCK", "PUNT BLOCK", "PUNT BLOCK", "FG/PAT BLOCK", "FG/PAT BLOCK",
    "FG/PAT BLOCK", "KICKOFF RETURN", "HANDS"};

// Packs red, green and blue into the top three bytes and leaves the low byte zero; ChooseHalf
// takes them back out with shifts of 24, 16 and 8.
constexpr uint32_t Word(int r, int g, int b) { return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8; }
constexpr std::array<uint32_t, 32> kGreens = {
    Word(0, 48, 8),   Word(0, 48, 8),   Word(0, 72, 8),   Word(0, 72, 16),   Word(0, 80, 16),   Word(0, 80, 24),
    Word(0, 88, 24),  Word(8, 88, 32),  Word(8, 96, 32),  Word(8, 96, 40),   Word(16, 104, 40), Word(16, 104, 48),
    Word(24, 112, 56), Word(24, 112, 56), Word(32, 120, 64), Word(216, 216, 216),
    Word(0, 24, 0),   Word(0, 24, 0),   Word(0, 32, 0),   Word(0, 32, 0),    Word(0, 40, 0),    Word(0, 40, 0),
    Word(0, 48, 0),   Word(0, 48, 0),   Word(0, 56, 0),   Word(0, 56, 8),    Word(0, 64, 8),    Word(0, 64, 8),
    Word(0, 72, 8),   Word(0, 72, 8),   Word(0, 80, 16),  Word(112, 112, 112)};
constexpr std::array<uint32_t, 16> kGreys = {
    Word(0, 0, 0),    Word(20, 20, 28),  Word(51, 51, 59),  Word(84, 84, 92),  Word(115, 115, 122), Word(148, 148, 156),
    Word(179, 179, 186), Word(212, 212, 219), Word(0, 0, 0), Word(13, 13, 20), Word(36, 36, 36), Word(51, 51, 51),
    Word(69, 69, 77), Word(84, 84, 92),  Word(107, 107, 115), Word(122, 122, 133)};
constexpr uint32_t kBright = Word(122, 170, 122);
constexpr uint32_t kDim = Word(36, 92, 36);

bool IsSide(int side) { return side == 0 || side == 1; }

}  // namespace

// Any role code outside 0-35 gets the two-blank label, so a missing role prints as empty space
// rather than reading past the table.
const char* pe::RoleLabel(int role) { return role >= 0 && role < int(kRoleLabels.size()) ? kRoleLabels[size_t(role)] : "  "; }

const char* pe::DefenseFormationName(int f) {
  return f >= 0 && f < int(kDefenseFormationNames.size()) ? kDefenseFormationNames[size_t(f)] : "";
}
const char* pe::DefenseSetName(int set) {
  return set >= 0 && set < int(kDefenseSetNames.size()) ? kDefenseSetNames[size_t(set)] : "";
}
const char* pe::DefensePlayName(int play) {
  const auto names = BuiltInPlayTables().defensePlayNames;
  return play >= 0 && size_t(play) < names.size() && names[size_t(play)] != nullptr ? names[size_t(play)] : "";
}

// Steps only through 0-5, 14, 15 and 16: 5 jumps to 14, 14 steps back to 5, and the two ends stay
// where they are.
int pe::NextDefenseFormation(int f) { return f == 16 ? 16 : f == 5 ? 14 : f + 1; }
int pe::PreviousDefenseFormation(int f) { return f == 0 ? 0 : f == 14 ? 5 : f - 1; }

std::vector<int16_t> pe::DefenseSetsOf(int formation) {
  std::vector<int16_t> sets;
  // Formations 14-16 have fixed sets. Formations 0-5 keep set j only when row 6*j + formation of
  // the lineup table has a lineup: for formation 1 that means rows 1, 7, 13, 19, 25 and 31.
  if (formation == 15) {
    sets = {9, 10, 11, 12, 13};
  } else if (formation == 14) {
    sets = {14, 15, 16};
  } else if (formation == 16) {
    sets = {17, 18};
  } else if (formation >= 0 && formation <= 5) {
    for (int j = 0; j < 6; ++j) {
      const size_t row = size_t(6 * j + formation);
      if (row < kDefenseLineupTable.size() && kDefenseLineupTable[row][0] != kNoneByte) sets.push_back(int16_t(j));
    }
  }
  // A formation with no set still yields {255, 255}, so callers can always read element 0. Every
  // list ends with 255, which the set buttons refuse to step onto.
  if (sets.empty()) sets.push_back(kNoneByte);
  sets.push_back(kNoneByte);
  return sets;
}

std::vector<int16_t> pe::DefensePlaysOf(int set) {
  auto range = [](int first, int last) {
    std::vector<int16_t> plays;
    for (int p = first; p <= last; ++p) plays.push_back(int16_t(p));
    return plays;
  };
  std::vector<int16_t> plays;
  switch (set) {
    case 0: plays = range(0, 19); break;
    case 1: plays = range(20, 32); break;
    case 2: plays = range(40, 49); break;
    case 3: plays = range(60, 73); break;
    case 4: plays = range(80, 88); break;
    case 5: plays = range(100, 105); break;
    case 9: plays = {120, 121, 125}; break;
    case 10: plays = {122, 123, 124}; break;
    // Sets 11-16 each have one play, 126 + set - 11: set 14 gives play 129.
    case 11: case 12: case 13: case 14: case 15: case 16: plays = {int16_t(126 + set - 11)}; break;
    case 17: plays = range(132, 136); break;
    case 18: plays = {137}; break;
    // Any set not listed above, including the 255 of an empty set list, falls back to plays 0-105
    // after the debug message.
    default:
      DebugMessage("unknown formation\n");
      plays = range(0, 105);
      break;
  }
  plays.push_back(kNoneByte);
  return plays;
}

// The chosen half gets the first ramp of kGreens and the first eight greys, and the other half
// gets the second ramp and the second eight greys. Entries 48 and 49 swap between kBright and kDim
// the same way, so choosing the other half swaps the two halves' colours.
std::array<uint32_t, 50> pe::HalfColours(bool defence) {
  std::array<uint32_t, 50> c{};
  for (size_t i = 0; i < 16; ++i) {
    c[i] = kGreens[defence ? i : 16 + i];
    c[16 + i] = kGreens[defence ? 16 + i : i];
  }
  for (size_t i = 0; i < 8; ++i) {
    c[32 + i] = kGreys[defence ? i : 8 + i];
    c[40 + i] = kGreys[defence ? 8 + i : i];
  }
  c[48] = defence ? kBright : kDim;
  c[49] = defence ? kDim : kBright;
  return c;
}

const std::array<NavBarButtonDef, nav_bar::kBarButtons + 1>& PlayEditorPanel::PlayEditorBar() {
  // Built once on first call and shared by every panel, so the returned reference stays valid.
  static const std::array<NavBarButtonDef, nav_bar::kBarButtons + 1> bar =
      play_page::BarWithOwnButton(5, &kOwnBarButton);
  return bar;
}

const std::vector<ArtUse>& PlayEditorPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {
        {&kChunks[0], "palette"},
        {&kChunks[1], "picture", true, kBoardX, kBoardY},
        {&kChunks[6], "picture", true, 529, 79},
        {&kChunks[7], "picture", true, 529, 79},
        {&kChunks[8], "picture", true, 529, 142},
        {&kChunks[9], "picture", true, 529, 142},
        {&kChunks[10], "picture", true, 529, 185},
        {&kOwnBarButton, "picture", true, 282, nav_bar::kBarY},
    };
    // The buttons' pressed pictures are listed without a position, since each is drawn wherever
    // its button lies.
    for (uint16_t c = 2; c <= 5; ++c) u.push_back({&kChunks[c], "picture"});
    return u;
  }();
  return uses;
}

PlayEditorPanel::PlayEditorPanel()
    : PlaySelectionPanel(g_league.block.header.user_club % kChalkboardBackdrop, PlayEditorBar().data(), &kChunks[0]) {
  DiagramWriter().SetFont(NarrowFont());
  DiagramWriter().SetTarget(&Target());
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  const auto load = LoadPickButton;
  load(tabs_[0], 529, 79, &kChunks[6], &kChunks[7]);
  load(tabs_[1], 529, 142, &kChunks[8], &kChunks[9]);
  // Tab t shown down (state 2) goes with shown_side_ 1 - t. Tab 1 starts down because the page
  // opens on the standard book, side 0.
  tabs_[1].state = 2;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    load(buttons_[i], kButtonDefs[i].x, kButtonDefs[i].y, nullptr, &kChunks[kButtonDefs[i].pressed]);
  }
  // Half 0, the upper board, is the defence's: a press there calls ChooseHalf(true). Half 1 below
  // it is the offence's.
  halves_[0].left = 54;
  halves_[0].top = 107;
  halves_[0].right = 520;
  halves_[0].bottom = 314;
  halves_[1].left = 54;
  halves_[1].top = 316;
  halves_[1].right = 520;
  halves_[1].bottom = 411;
  board_ = LoadImage(&kChunks[1]);
  PlayMenuState& menu = PlayMenu();
  menu.spare = {};
  FindFirstListedPlay();
  ListDefenseSets(defense_formation_);
  // Safe to read element 0, since DefenseSetsOf never returns an empty list.
  ListDefensePlays(defense_sets_[0]);
}

PlayEditorPanel::~PlayEditorPanel() = default;

int PlayEditorPanel::ShownDefenseSet() const {
  // An index past the list reads as 255 rather than out of bounds.
  return defense_set_index_ < int(defense_sets_.size()) ? defense_sets_[size_t(defense_set_index_)] : kNoneByte;
}
int PlayEditorPanel::ShownDefensePlay() const {
  return defense_play_index_ < int(defense_plays_.size()) ? defense_plays_[size_t(defense_play_index_)] : kNoneByte;
}

// The play list is a run of (formation, set, play) word triples ended by kPlayListEnd. Each triple
// for `play` appends its set to the first free cell of its formation's row; triples with a
// formation outside 0-15 are skipped, and a set is dropped when its row is full. For example,
// (3,12,7), (3,40,7) and (5,12,7) with play 7 give row 3 = 12, 40 and row 5 = 12.
void PlayEditorPanel::BuildPlayGrid(int play) {
  for (auto& row : grid_) row.fill(pe::kEmptyCell);
  if (!IsSide(shown_side_)) return;
  const le16s* list = Playbooks().sides[size_t(shown_side_)].offensePlayList;
  constexpr int kWords = int(std::size(TeamPlaybook{}.offensePlayList));
  // The w + 2 bound keeps the whole triple inside the array even when no end marker is found.
  for (int w = 0; w + 2 < kWords && list[w] != kPlayListEnd; w += 3) {
    const int f = list[w];
    if (list[w + 2] != play || f < 0 || f >= pe::kGridRows) continue;
    auto& row = grid_[size_t(f)];
    auto free = std::find(row.begin(), row.end(), pe::kEmptyCell);
    if (free != row.end()) *free = list[w + 1];
  }
}

// Any row with a set has one in column 0, because BuildPlayGrid fills each row from the left.
int PlayEditorPanel::LowestRow() const {
  for (int r = 0; r < pe::kGridRows; ++r) {
    if (grid_[size_t(r)][0] != pe::kEmptyCell) return r;
  }
  return -1;
}

void PlayEditorPanel::FindFirstListedPlay() {
  has_play_ = false;
  const int count = Playbooks().setup.offensePlayCount;
  // Leaves the grid built for the first play the shown book lists in any formation. With no such
  // play, has_play_ stays false and the offence buttons do nothing.
  for (int q = 0; q < count; ++q) {
    BuildPlayGrid(q);
    const int r = LowestRow();
    if (r >= 0) {
      offense_row_ = r;
      play_id_ = q;
      grid_column_ = 0;
      has_play_ = true;
      return;
    }
  }
  // A book that lists no play: an empty board.
  offense_row_ = 0;
  play_id_ = 0;
  grid_column_ = 0;
}

// The play header must be loaded before AdjustReceiverRoutes can rework the receivers' routes for
// this formation and set.
void PlayEditorPanel::SetUpOffence() {
  const int s = ShownSet();
  PlaceOffense(offense_row_, s);
  if (LoadPlayHeader(play_id_, 0)) AdjustReceiverRoutes(0, offense_row_, s, play_id_);
  PlayMenu().spare[0] = 0;
  PlayMenu().spare[1] = 0;
}

// Skips plays the shown book lists in no formation. An id outside 0..count goes back to the start
// play, which ends the loop, so it cannot run forever. For example, from play 4 with step +1, if
// plays 5 and 6 are unlisted and 7 is listed, the page lands on play 7 at its lowest row.
void PlayEditorPanel::StepPlay(int step) {
  const int start = play_id_;
  const int count = Playbooks().setup.offensePlayCount;
  int id = start;
  for (;;) {
    id += step;
    if (id < 0 || id > count) id = start;
    play_id_ = id;
    BuildPlayGrid(id);
    grid_column_ = 0;
    const int r = LowestRow();
    if (r >= 0) offense_row_ = r;
    if (r >= 0 || id == start) break;
  }
  SetUpOffence();
}

void PlayEditorPanel::StepOffenseFormation(int step) {
  auto empty = [this](int r) { return grid_[size_t(r)][0] == pe::kEmptyCell; };
  const int end = step < 0 ? 0 : pe::kGridRows - 1;
  int r = offense_row_;
  // Moves to the next listed row in the step's direction. If everything up to the end is empty, it
  // walks back from the end to the nearest listed row, which is the current one. For example, with
  // rows 2 and 5 listed, +1 from 2 lands on 5, and +1 from 5 stays on 5.
  if (r != end) {
    r += step;
    while (r != end && empty(r)) r += step;
    if (r == end && empty(r)) {
      r = end;
      while (r != end - step * (pe::kGridRows - 1) && empty(r)) r -= step;
    }
  }
  offense_row_ = r;
  grid_column_ = 0;
  SetUpOffence();
}

void PlayEditorPanel::ListDefenseSets(int formation) { defense_sets_ = pe::DefenseSetsOf(formation); }
void PlayEditorPanel::ListDefensePlays(int set) { defense_plays_ = pe::DefensePlaysOf(set); }

void PlayEditorPanel::AddCall() {
  // Calls are copied only from the standard book into the club's, and only when a play is shown.
  if (shown_side_ != kStandardBook || !has_play_) return;
  const int16_t s = ShownSet();
  le16s* list = Playbooks().sides[kClubBook].offensePlayList;
  constexpr int kWords = int(std::size(TeamPlaybook{}.offensePlayList));
  int w = 0;
  int calls = 0;
  for (; w + 2 < kWords && list[w] != kPlayListEnd; w += 3, ++calls) {
    // A call already in the club's list is not added a second time.
    if (list[w] == offense_row_ && list[w + 1] == s && list[w + 2] == play_id_) return;
  }
  // w + 3 must still lie inside the list for the end marker. For example, with two calls present,
  // w is 6, the triple goes to words 6-8 and the end marker to word 9.
  if (calls >= pe::kMaxClubCalls || w + 3 >= kWords) return;
  list[w] = int16_t(offense_row_);
  list[w + 1] = s;
  list[w + 2] = int16_t(play_id_);
  list[w + 3] = kPlayListEnd;
}

void PlayEditorPanel::ChooseHalf(bool defence) {
  if (g_display != nullptr) {
    const auto colours = pe::HalfColours(defence);
    Palette& current = g_display->GamePalette().Current();
    for (int i = 0; i < 48; ++i) {
      const uint32_t c = colours[size_t(i)];
      // Alpha 0. Target is then made equal to Current and marked dirty, so the display takes up
      // the new half's colours.
      current.SetRGB(pe::kFirstHalfEntry + i, uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), 0);
    }
    for (int i = 0; i < 2; ++i) {
      const uint32_t c = colours[size_t(48 + i)];
      current.SetRGB(pe::kBrightEntry + i, uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), 0);
    }
    g_display->GamePalette().Target().CopyFrom(current);
    g_display->GamePalette().MarkDirty();
  }
  // Choosing a half shows every slot of that side's routes and none of the other side's.
  offense_slot_shown_ = defence ? pe::kNoneShown : pe::kAllShown;
  defense_slot_shown_ = defence ? pe::kAllShown : pe::kNoneShown;
}

void PlayEditorPanel::DoButton(int button) {
  // Cycles through 13 values: slots 0-10, 11 for all and 12 for none. For example, 12 + 1 wraps to
  // 0 and 0 - 1 wraps to 12.
  auto step_slot = [](int& shown, int step) { shown = (shown + step + 13) % 13; };
  const bool offence_buttons = button >= 6 && button <= 11;
  if (offence_buttons && !has_play_) return;  // an empty book: nothing to step through
  switch (button) {
    case 0:
    case 1:
      // A new formation starts again at its first set and that set's first play.
      defense_formation_ = button == 0 ? pe::PreviousDefenseFormation(defense_formation_)
                                       : pe::NextDefenseFormation(defense_formation_);
      ListDefenseSets(defense_formation_);
      defense_set_index_ = 0;
      ListDefensePlays(defense_sets_[0]);
      defense_play_index_ = 0;
      break;
    case 2:
    case 3:
      if (button == 2 && defense_set_index_ > 0) --defense_set_index_;
      // Never steps onto the 255 that ends the list.
      if (button == 3 && size_t(defense_set_index_ + 1) < defense_sets_.size() &&
          defense_sets_[size_t(defense_set_index_ + 1)] != kNoneByte) {
        ++defense_set_index_;
      }
      ListDefensePlays(ShownDefenseSet());
      defense_play_index_ = 0;
      break;
    case 4:
    case 5:
      if (button == 4 && defense_play_index_ > 0) --defense_play_index_;
      if (button == 5 && size_t(defense_play_index_ + 1) < defense_plays_.size() &&
          defense_plays_[size_t(defense_play_index_ + 1)] != kNoneByte) {
        ++defense_play_index_;
      }
      // Changing only the defensive play clears the same two menu words that SetUpOffence clears.
      PlayMenu().spare[0] = 0;
      PlayMenu().spare[1] = 0;
      break;
    case 6: StepOffenseFormation(-1); break;
    case 7: StepOffenseFormation(1); break;
    case 8:
    case 9:
      if (button == 8 && grid_column_ > 0) --grid_column_;
      // Only moves onto a set actually listed for this row.
      if (button == 9 && grid_column_ + 1 < pe::kGridColumns &&
          grid_[size_t(offense_row_)][size_t(grid_column_ + 1)] != pe::kEmptyCell) {
        ++grid_column_;
      }
      SetUpOffence();
      break;
    case 10: StepPlay(-1); break;
    case 11: StepPlay(1); break;
    case 12: step_slot(defense_slot_shown_, -1); break;
    case 13: step_slot(defense_slot_shown_, 1); break;
    case 14: step_slot(offense_slot_shown_, -1); break;
    case 15: step_slot(offense_slot_shown_, 1); break;
    // Only button 16 reaches here.
    default: AddCall(); break;
  }
}

void PlayEditorPanel::HandleInput() {
  int x = 0;
  int y = 0;
  const MouseStep step = NextMouseStep(x, y);
  if (step == MouseStep::kPress) {
    // Only the first tab under the pointer is marked: state 0 becomes 1 and state 2 becomes 3, so
    // Render draws its normal picture while it is held.
    for (PickButton& tab : tabs_) {
      if (!PointInButton(tab, x, y)) continue;
      if (tab.state == 0) tab.state = 1;
      if (tab.state == 2) tab.state = 3;
      break;
    }
    // Brings Current back to Target on every press, before a half may rewrite both.
    if (g_display != nullptr) g_display->GamePalette().Current().CopyFrom(g_display->GamePalette().Target());
    for (size_t h = 0; h < halves_.size(); ++h) {
      if (!PointInRect(halves_[h], x, y)) continue;
      ChooseHalf(h == 0);
      halves_[h].state = 1;
      break;
    }
    for (size_t b = 0; b < buttons_.size(); ++b) {
      if (!PointInButton(buttons_[b], x, y)) continue;
      DoButton(int(b));
      buttons_[b].state = 1;
      break;
    }
  } else if (step == MouseStep::kRelease) {
    // The tab is committed on release wherever the pointer is. The side flips only when the
    // released tab was not already down, because tab t down means side 1 - t.
    for (int t = 0; t < pe::kTabs; ++t) {
      PickButton& tab = tabs_[size_t(t)];
      if (tab.state != 1 && tab.state != 3) continue;
      tab.state = 2;
      tabs_[size_t(1 - t)].state = 0;
      if (shown_side_ == t) {
        shown_side_ = 1 - shown_side_;
        FindFirstListedPlay();
      }
      break;
    }
    for (PickButton& b : buttons_) b.state = 0;
    for (PickArea& h : halves_) h.state = 0;
  }
}

void PlayEditorPanel::Render() {
  HandleInput();
  NavBarPanel::Render();
  // Once the content has been drawn, nothing below runs until ContentDrawn is cleared again; the
  // flag is set at the end of this method.
  if (ContentDrawn()) return;
  Image& target = Target();
  TextWriter& text = DiagramWriter();
  text.SetTarget(&target);
  text.SetFont(NarrowFont());
  if (const Image* board = board_ ? board_->Get() : nullptr) board->Blit(target, kBoardX, kBoardY);
  for (const PickButton& tab : tabs_) {
    const auto& picture = tab.state == 2 ? tab.pressed_image : tab.normal_image;
    // A tab in state 0 draws no picture and leaves the backdrop showing.
    const Image* image = tab.state != 0 && picture ? picture->Get() : nullptr;
    if (image != nullptr) image->BlitTransparent(target, tab.x, tab.y);
  }
  for (const PickButton& b : buttons_) {
    const Image* image = b.state == 1 && b.pressed_image ? b.pressed_image->Get() : nullptr;
    if (image != nullptr) image->BlitTransparent(target, b.x, b.y);
  }
  // The ball lands at (47 + 241, 64 + 251) = (288, 315), on the line between the two halves (rows
  // 314 and 316).
  Diagram().Geometry() = DiagramGeometry{kBoardX, kBoardY, 241, 251, 32};
  const char* offence_slot = offense_slot_shown_ == pe::kNoneShown  ? "NONE"
                             : offense_slot_shown_ == pe::kAllShown ? "ALL"
                                                                    : pe::RoleLabel(Playbooks().offense[size_t(offense_slot_shown_)].role);
  text.PrintCentered(offence_slot, kSlotTextX, kOffenseSlotTextY);
  // The defensive slot's text is printed here only for NONE; otherwise DrawAssignmentName prints
  // it while drawing the diagram.
  if (defense_slot_shown_ == pe::kNoneShown) text.PrintCentered("NONE", kSlotTextX, kDefenseSlotTextY);
  DrawEditorDiagram();
  SetContentDrawn(true);
  SetDrawn();
}

void PlayEditorPanel::PrintPlayName(const char* name, int x, int y) {
  TextWriter& text = DiagramWriter();
  const std::string full = name;
  if (text.TextWidth(full) <= kNameWidth) {
    text.PrintCentered(full, x, y);
    return;
  }
  auto [first, rest] = play_page::SplitName(full, kNameSplitIndex);
  if (first.size() > 35) first.resize(35);
  if (rest.empty()) {
    text.PrintCentered(first, x, y);
    return;
  }
  text.PrintCentered(first, x, y - 5);
  text.PrintCentered(rest, x, y + 5);
}

void PlayEditorPanel::DrawEditorDiagram() {
  const int s = ShownSet();
  const int d = ShownDefenseSet();
  const int p = ShownDefensePlay();
  PlayDiagram& diagram = Diagram();
  // The offence has to be placed before SetupDefenseForSnap, since the defence lines up against
  // it.
  ClearPlayAssignments();
  if (has_play_) PlaceOffense(offense_row_, s);
  SetupDefenseForSnap(defense_formation_, d, p, offense_row_, s);
  const bool header = has_play_ && LoadPlayHeader(play_id_, 0);
  if (header) AdjustReceiverRoutes(0, offense_row_, s, play_id_);
  if (header && offense_slot_shown_ != pe::kNoneShown) {
    // The variant is the defensive set, or 0 for sets 6 and above.
    diagram.DrawOffenseRoutes(s, offense_slot_shown_, d < 6 ? d : 0);
  }
  // The offensive walk wrote current points and route words into the records, so the offence is
  // placed again before the defence is walked.
  if (has_play_) PlaceOffense(offense_row_, s);
  if (defense_slot_shown_ != pe::kNoneShown) {
    diagram.DrawDefenseRoutes(s, p, defense_slot_shown_, offense_row_);
    diagram.DrawAssignmentName(defense_formation_, d, defense_slot_shown_);
  }
  labels_.clear();
  // Both label passes place their side afresh, because the defensive walk has also rewritten its
  // records.
  if (has_play_) DrawOffenseLabels(offense_row_, s);
  DrawDefenseLabels(defense_formation_, d, p, offense_row_, s);
  PrintLabels();
  if (has_play_) {
    // Offence names go on the bottom line (y 432) and defence names on the top line (y 90), in
    // columns for play (443), formation (131) and set (287).
    PrintPlayName(play_page::OffensePlayName(play_id_), 443, 432);
    DiagramWriter().PrintCentered(play_page::OffenseFormationName(offense_row_), 131, 432);
    DiagramWriter().PrintCentered(OffenseSetName(BuiltInPlayTables(), s), 287, 432);
  }
  PrintPlayName(pe::DefensePlayName(p), 443, 90);
  DiagramWriter().PrintCentered(pe::DefenseFormationName(defense_formation_), 131, 90);
  DiagramWriter().PrintCentered(pe::DefenseSetName(d), 287, 90);
}

void PlayEditorPanel::DrawOffenseLabels(int formation, int set_word) {
  PlaceOffense(formation, set_word);
  PlayDiagram& diagram = Diagram();
  // Kicking sets (low byte 60-99) get no board label.
  const bool kicking = (set_word & 0xFF) >= 60 && (set_word & 0xFF) <= 99;
  for (int k = 0; k < kPlayerSlots; ++k) {
    const PlayAssignment& r = Playbooks().offense[size_t(k)];
    // Screen x comes from spotY and screen y from spotX, which matches FieldToScreenX taking the
    // lateral value and FieldToScreenY the depth.
    const int x = diagram.FieldToScreenX(r.spotY);
    const int y = diagram.FieldToScreenY(r.spotX);
    labels_.push_back({pe::RoleLabel(r.role), x, y - kLabelAbove});
    // Board labels start at role 17, so boardSlot 0 prints "H1" and boardSlot 2 prints "X1"; the
    // check against 255 skips unassigned slots.
    if (!kicking && k >= 6 && r.boardSlot < kNoneByte) labels_.push_back({pe::RoleLabel(17 + r.boardSlot), x, y + kLabelBelow});
  }
}

void PlayEditorPanel::DrawDefenseLabels(int formation, int set, int play, int offense_formation, int offense_set) {
  SetupDefenseForSnap(formation, set, play, offense_formation, offense_set);
  PlayDiagram& diagram = Diagram();
  for (int k = 0; k < kPlayerSlots; ++k) {
    const PlayAssignment& r = Playbooks().defense[size_t(k)];
    // A slot with no position name gets an empty label, which still clears its margin of board.
    labels_.push_back({PlayDiagram::AssignmentName(formation, set, k), diagram.FieldToScreenX(r.spotY),
                       diagram.FieldToScreenY(r.spotX) - kLabelAbove});
  }
}

// The labels take the place of the players' marks, and the routes and
// assignments start and end at the players: so the board is laid bare under
// every label's box and a margin round it before any label is written, and
// no line runs through a word or ends flush against its letters. All boxes
// are cleared first, so that a label close under another (QB under CN)
// never takes a row of its neighbour's letters.
void PlayEditorPanel::PrintLabels() {
  TextWriter& text = DiagramWriter();
  const Image* board = board_ ? board_->Get() : nullptr;
  const BitmapFont* font = text.Font();
  if (board != nullptr && font != nullptr && text.Target() != nullptr) {
    for (const Label& label : labels_) {
      // The box is centred on x and widened by 2 pixels each side. For example, a 12-pixel label
      // at x 288 clears from 280 across 16 pixels.
      const int left = label.x - text.TextWidth(label.text) / 2 - kLabelClearing;
      const int top = label.y - kLabelClearing;
      const int width = text.TextWidth(label.text) + 2 * kLabelClearing;
      const int height = font->glyph_height + 2 * kLabelClearing;
      // The source rectangle is the same screen box shifted by the board's origin (47, 64), so the
      // fresh board lines up exactly with the screen.
      board->BlitRect(left - kBoardX, top - kBoardY, width, height, *text.Target(), left, top);
    }
  }
  for (const Label& label : labels_) text.PrintCentered(label.text, label.x, label.y);
}

}  // namespace hm
