// The play editor over the generated art, frame by frame: a standard book
// of a few calls in side 0, the club's book in side 1; the first listed
// play, stepping to the ends, the defence's steps, the slots shown, the
// halves, the tabs and adding a call.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "playbook/defense_setup.h"
#include "playbook/offense_setup.h"
#include "playbook/play_diagram.h"
#include "playbook/play_editor_panel.h"
#include "playbook/play_setup.h"
#include "playbook/script_code.h"
#include "playbook/play_tables.h"
#include "tests/playbook/page_fixture.h"

namespace hm {
namespace {

namespace pe = play_editor;

// Where button b of the page is clicked.
constexpr std::array<std::pair<int, int>, pe::kButtons> kButtonAt = {{
    {58, 75}, {163, 75}, {214, 75}, {318, 75}, {370, 75}, {475, 75},
    {58, 417}, {163, 417}, {214, 417}, {318, 417}, {370, 417}, {475, 417},
    {536, 271}, {605, 271}, {536, 350}, {605, 350}, {579, 200}}};

int Count(const le16s* list, int f, int s, int p) {
  int n = 0;
  for (int w = 0; list[w] != kPlayListEnd; w += 3) n += list[w] == f && list[w + 1] == s && list[w + 2] == p;
  return n;
}

class PlayEditorPageTest : public test::PlayPageTest<PlayEditorPanel> {
 protected:
  void SetUp() override {
    PlayPageTest::SetUp();
    Playbooks().Reset();
    IndexOffensePlays();
    IndexDefensePlays();
    // The standard book: fits of three plays, the middle one in two
    // formations; the club's book empty.
    const auto fits = BuiltInPlayTables().offensePlayFits;
    std::vector<PlayFit> chosen;
    for (const PlayFit& f : fits) {
      if (f.play == 3 || f.play == 62 || f.play == 120) chosen.push_back(f);
    }
    ASSERT_GE(chosen.size(), 3u);
    le16s* list = Playbooks().sides[0].offensePlayList;
    int w = 0;
    for (const PlayFit& f : chosen) {
      list[w++] = f.formation;
      list[w++] = f.setWord;
      list[w++] = f.play;
    }
    list[w] = kPlayListEnd;
    Playbooks().sides[1].offensePlayList[0] = kPlayListEnd;
    Open();
  }
  void TearDown() override {
    PlayPageTest::TearDown();
    Playbooks().Reset();
  }
  void Open() {
    page_ = std::make_unique<PlayEditorPanel>();
    page_->Attach(&block_);
    Frame();
  }
  void Press(int button) { Click(kButtonAt[size_t(button)].first, kButtonAt[size_t(button)].second); }
  int LowestPlay() const {
    int lowest = 9999;
    for (int w = 0; Playbooks().sides[0].offensePlayList[w] != kPlayListEnd; w += 3) {
      lowest = std::min<int>(lowest, Playbooks().sides[0].offensePlayList[w + 2]);
    }
    return lowest;
  }
};

TEST_F(PlayEditorPageTest, PlaysStepToTheBooksEndsAndStayThere) {
  EXPECT_EQ(page_->ShownSide(), 0);
  EXPECT_EQ(page_->PlayId(), LowestPlay());
  EXPECT_EQ(page_->GridColumn(), 0);
  EXPECT_EQ(page_->DefenseFormation(), 1);
  EXPECT_EQ(page_->DefenseSlotShown(), pe::kAllShown);
  EXPECT_EQ(page_->OffenseSlotShown(), pe::kNoneShown);
  Press(10);  // previous play on the lowest
  EXPECT_EQ(page_->PlayId(), LowestPlay());
  std::vector<int> seen = {page_->PlayId()};
  for (int i = 0; i < 4; ++i) {
    Press(11);
    seen.push_back(page_->PlayId());
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 62, 120, 120, 120}));
  // Previous formation on the lowest row stays on it, first set.
  const int row = page_->OffenseRow();
  Press(9);
  Press(6);
  EXPECT_EQ(page_->OffenseRow(), row);
  EXPECT_EQ(page_->GridColumn(), 0);
  Save("play_editor");
}

TEST_F(PlayEditorPageTest, TheAddButtonCopiesTheShownCallOnceAndOnlyFromTheStandardBook) {
  const le16s* club = Playbooks().sides[1].offensePlayList;
  const int f = page_->OffenseRow(), s = page_->ShownSet(), p = page_->PlayId();
  Press(16);
  Press(16);
  EXPECT_EQ(Count(club, f, s, p), 1);
  EXPECT_EQ(club[3], kPlayListEnd);
  // Tab 1 while the standard book is shown changes nothing; tab 0 shows the
  // club's book and its first play, where adding does nothing.
  Click(579, 160);
  EXPECT_EQ(page_->ShownSide(), 0);
  Click(579, 100);
  EXPECT_EQ(page_->ShownSide(), 1);
  EXPECT_EQ(page_->TabState(0), 2);
  EXPECT_EQ(page_->TabState(1), 0);
  EXPECT_EQ(page_->PlayId(), p);
  Press(16);
  EXPECT_EQ(Count(club, f, s, p), 1);
  EXPECT_EQ(club[3], kPlayListEnd);
}

TEST_F(PlayEditorPageTest, AClubBookWithoutPlaysShowsAnEmptyBoardWhoseOffenceButtonsDoNothing) {
  Click(579, 100);
  EXPECT_EQ(page_->ShownSide(), 1);
  EXPECT_FALSE(page_->HasPlay());
  for (int b : {6, 7, 8, 9, 10, 11, 16}) Press(b);
  EXPECT_EQ(page_->PlayId(), 0);
  EXPECT_EQ(page_->OffenseRow(), 0);
  EXPECT_EQ(Playbooks().sides[1].offensePlayList[0], kPlayListEnd);
  Save("play_editor_empty_book");
}

TEST_F(PlayEditorPageTest, TheDefenceStepsThroughItsFormationsSetsAndPlays) {
  Press(0);
  EXPECT_EQ(page_->DefenseFormation(), 0);
  Press(0);  // from 0 stays
  EXPECT_EQ(page_->DefenseFormation(), 0);
  EXPECT_EQ(page_->ShownDefenseSet(), 5);
  EXPECT_EQ(pe::DefensePlaysOf(5), (std::vector<int16_t>{100, 101, 102, 103, 104, 105, 255}));
  for (int i = 0; i < 5; ++i) Press(1);
  EXPECT_EQ(page_->DefenseFormation(), 5);
  Press(3);  // a later set, then a later play: the next button resets both
  Press(5);
  Press(1);
  EXPECT_EQ(page_->DefenseFormation(), 14);
  EXPECT_EQ(page_->DefenseSetIndex(), 0);
  EXPECT_EQ(page_->DefensePlayIndex(), 0);
  Press(0);
  EXPECT_EQ(page_->DefenseFormation(), 5);
  for (int i = 0; i < 4; ++i) Press(1);
  EXPECT_EQ(page_->DefenseFormation(), 16);
  EXPECT_EQ(pe::DefenseSetsOf(15), (std::vector<int16_t>{9, 10, 11, 12, 13, 255}));
  EXPECT_EQ(pe::DefenseSetsOf(1), (std::vector<int16_t>{0, 1, 2, 3, 4, 255}));
  EXPECT_EQ(pe::DefenseSetsOf(0), (std::vector<int16_t>{5, 255}));
  EXPECT_EQ(pe::DefensePlaysOf(7).size(), 107u);  // an unknown set: plays 0-105
}

TEST_F(PlayEditorPageTest, SlotsWrapAndTheHalvesSwapTheirColours) {
  struct Case {
    int button;
    int defence, offence;
  };
  for (const Case& c : {Case{13, 12, 12}, Case{13, 0, 12}, Case{12, 12, 12}, Case{15, 12, 0},
                        Case{14, 12, 12}, Case{14, 12, 11}}) {
    Press(c.button);
    EXPECT_EQ(page_->DefenseSlotShown(), c.defence) << c.button;
    EXPECT_EQ(page_->OffenseSlotShown(), c.offence) << c.button;
  }
  const Palette& shown = display_->GamePalette().Target();
  Click(300, 360);  // the offence's half
  EXPECT_EQ(page_->OffenseSlotShown(), pe::kAllShown);
  EXPECT_EQ(page_->DefenseSlotShown(), pe::kNoneShown);
  const auto offence = pe::HalfColours(false);
  EXPECT_EQ(shown.GetEntry(96), offence[0]);
  EXPECT_EQ(shown.GetEntry(238), offence[48]);
  Save("play_editor_offence_half");
  Click(300, 200);  // the defence's half
  EXPECT_EQ(page_->OffenseSlotShown(), pe::kNoneShown);
  EXPECT_EQ(page_->DefenseSlotShown(), pe::kAllShown);
  const auto defence = pe::HalfColours(true);
  EXPECT_EQ(shown.GetEntry(96), defence[0]);
  EXPECT_EQ(shown.GetEntry(112), defence[16]);
  EXPECT_EQ(shown.GetEntry(239), defence[49]);
  EXPECT_EQ(defence[0], offence[16]);
  EXPECT_EQ(defence[48], offence[49]);
}

// The labels take the place of the players' marks: every player's label is
// written over the spot he stands on, and no two labels run into each other
// (letters of two labels at least two pixels apart), with the defence's
// assignments shown and with the offence's routes.
TEST_F(PlayEditorPageTest, EveryPlayerHasALabelOfHisOwnWhereHeStands) {
  PlayDiagram diagram;
  diagram.Geometry() = DiagramGeometry{47, 64, 241, 251, 32};
  constexpr int kLeft = 54, kTop = 107, kRight = 520, kBottom = 411;  // the board's two halves
  for (const bool offence_half : {false, true}) {
    SCOPED_TRACE(offence_half ? "the offence's routes" : "the defence's assignments");
    if (offence_half) Click(300, 360);
    // The labels' letters (the font's own pixels), in groups of letters
    // less than two pixels apart.
    const uint8_t* pixels = display_->BackBuffer();
    const int width = display_->Width();
    std::vector<int> group(size_t(width) * display_->Height(), -1);
    std::vector<std::array<int, 4>> boxes;  // left, top, right, bottom
    for (int y = kTop; y <= kBottom; ++y) {
      for (int x = kLeft; x <= kRight; ++x) {
        if (pixels[y * width + x] != 1 || group[size_t(y) * width + x] >= 0) continue;
        const int g = int(boxes.size());
        boxes.push_back({x, y, x, y});
        std::vector<std::pair<int, int>> todo = {{x, y}};
        group[size_t(y) * width + x] = g;
        while (!todo.empty()) {
          const auto [cx, cy] = todo.back();
          todo.pop_back();
          auto& b = boxes[size_t(g)];
          b = {std::min(b[0], cx), std::min(b[1], cy), std::max(b[2], cx), std::max(b[3], cy)};
          for (int ny = std::max(kTop, cy - 2); ny <= std::min(kBottom, cy + 2); ++ny) {
            for (int nx = std::max(kLeft, cx - 2); nx <= std::min(kRight, cx + 2); ++nx) {
              if (pixels[ny * width + nx] != 1 || group[size_t(ny) * width + nx] >= 0) continue;
              group[size_t(ny) * width + nx] = g;
              todo.push_back({nx, ny});
            }
          }
        }
      }
    }
    std::vector<std::pair<int, int>> spots;
    for (const auto* side : {&Playbooks().offense, &Playbooks().defense}) {
      for (const PlayAssignment& r : *side) spots.push_back({diagram.FieldToScreenX(r.spotY), diagram.FieldToScreenY(r.spotX)});
    }
    for (size_t i = 0; i < spots.size(); ++i) {
      const auto [x, y] = spots[i];
      int over = -1, count = 0;
      for (size_t g = 0; g < boxes.size(); ++g) {
        const auto& b = boxes[g];
        if (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]) over = int(g), ++count;
      }
      ASSERT_EQ(count, 1) << (i < 11 ? "offence " : "defence ") << i % 11 << " at " << x << "," << y;
      for (size_t j = 0; j < spots.size(); ++j) {
        const auto& b = boxes[size_t(over)];
        const bool inside = spots[j].first >= b[0] && spots[j].first <= b[2] && spots[j].second >= b[1] &&
                            spots[j].second <= b[3];
        EXPECT_TRUE(j == i || !inside || spots[j] == spots[i]) << "player " << i << " shares his label with " << j;
      }
    }
  }
}

// Routes and assignments run to the players, whose labels stand where their
// marks would: no line comes within two pixels of a label's letters, on any
// play of the book, the defence's assignments shown or the offence's routes.
// A line is what the page draws over the same board with nothing shown.
TEST_F(PlayEditorPageTest, NoLineComesWithinTwoPixelsOfALabelsLetters) {
  constexpr int kMargin = 2;
  constexpr int kLeft = 54, kTop = 107, kRight = 520, kBottom = 411;  // the board's two halves
  const int width = display_->Width();
  const int height = display_->Height();
  auto frame = [&] { return std::vector<uint8_t>(display_->BackBuffer(), display_->BackBuffer() + size_t(width) * height); };
  for (int play = 0; play < 3; ++play) {
    if (play > 0) Press(11);
    SCOPED_TRACE("play " + std::to_string(page_->PlayId()));
    Click(300, 200);  // the defence's half: every assignment
    const auto assignments = frame();
    Press(13);  // and then none
    ASSERT_EQ(page_->DefenseSlotShown(), pe::kNoneShown);
    ASSERT_EQ(page_->OffenseSlotShown(), pe::kNoneShown);
    const auto bare = frame();
    Click(300, 360);  // the offence's half: every route
    const auto routes = frame();
    for (const auto* shown : {&assignments, &routes}) {
      const char* what = shown == &routes ? "a route" : "an assignment";
      int letters = 0, lines = 0, near = 0;
      std::string first;
      for (int y = kTop; y <= kBottom; ++y) {
        for (int x = kLeft; x <= kRight; ++x) {
          const size_t at = size_t(y) * width + x;
          lines += (*shown)[at] != bare[at];
          if (bare[at] != 1) continue;  // the labels' letters
          ++letters;
          for (int ny = std::max(0, y - kMargin); ny <= std::min(height - 1, y + kMargin); ++ny) {
            for (int nx = std::max(0, x - kMargin); nx <= std::min(width - 1, x + kMargin); ++nx) {
              const size_t n = size_t(ny) * width + nx;
              if ((*shown)[n] == bare[n]) continue;
              if (near++ == 0) first = std::to_string(nx) + "," + std::to_string(ny) + " by the letter at " +
                                       std::to_string(x) + "," + std::to_string(y);
            }
          }
        }
      }
      EXPECT_GT(letters, 0);
      EXPECT_GT(lines, 0) << "no " << what << " drawn";
      EXPECT_EQ(near, 0) << what << " comes within " << kMargin << " pixels of a label, first at " << first;
    }
  }
  Save("play_editor_labels_clear");
}

// A built-in call one of whose offensive slots runs a script with a choice
// (a receiver's sight route), the one whose alternatives differ most; slot
// -1 when no call has such a script.
struct ChoiceCall {
  PlayFit fit{};
  int slot = -1;
  int distinct = 0;
};

ChoiceCall FindChoiceCall() {
  ChoiceCall best;
  for (const PlayFit& f : BuiltInPlayTables().offensePlayFits) {
    ClearPlayAssignments();
    PlaceOffense(f.formation, f.setWord);
    if (!LoadPlayHeader(f.play, 0)) continue;
    AdjustReceiverRoutes(0, f.formation, f.setWord, f.play);
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
      if (!FetchOffenseScript(kHeaderAdjusted, f.setWord, slot)) continue;
      // Step over the opcodes before the choice (a route, an open mark).
      const auto& script = Playbooks().setup.scriptBuffer;
      size_t pos = 0;
      while (pos < script.size() && script[pos] != kOpChoose && script[pos] != kScriptEndByte) {
        const OpcodeInfo* info = FindOpcode(script[pos]);
        pos += info != nullptr && info->offenseWalk > 0 ? info->offenseWalk : 1;
      }
      if (pos + 1 + kChooseAlternativeBytes * kChooseAlternatives > script.size() || script[pos] != kOpChoose) {
        continue;
      }
      std::set<std::vector<uint8_t>> alternatives;
      for (int v = 0; v < kChooseAlternatives; ++v) {
        const auto* first = script.data() + pos + 1 + kChooseAlternativeBytes * v;
        alternatives.insert(std::vector<uint8_t>(first, first + kChooseAlternativeBytes));
      }
      if (int(alternatives.size()) > best.distinct) best = {f, slot, int(alternatives.size())};
    }
  }
  return best;
}

using RoutePixels = std::set<int>;

TEST_F(PlayEditorPageTest, AChoiceIsDrawnWithTheAlternativeOfTheShownDefensiveSet) {
  const ChoiceCall call = FindChoiceCall();
  ASSERT_GE(call.slot, 0) << "no built-in script holds a choice";
  ASSERT_GE(call.distinct, 2);
  // The standard book holds the one call; the page shows that slot's route
  // and no defender's.
  le16s* list = Playbooks().sides[0].offensePlayList;
  list[0] = call.fit.formation;
  list[1] = call.fit.setWord;
  list[2] = call.fit.play;
  list[3] = kPlayListEnd;
  Open();
  ASSERT_TRUE(page_->HasPlay());
  Press(13);
  for (int i = 0; i <= call.slot; ++i) Press(15);
  ASSERT_EQ(page_->OffenseSlotShown(), call.slot);
  ASSERT_EQ(page_->DefenseSlotShown(), pe::kNoneShown);

  // The route pixels of the page's board, and those the walk draws with
  // each alternative over the same line-up.
  auto page_route = [&] {
    RoutePixels lit;
    const uint8_t* pixels = display_->BackBuffer();
    for (int i = 0; i < display_->Width() * display_->Height(); ++i) {
      if (pixels[i] == diagram_colour::kRoute) lit.insert(i);
    }
    return lit;
  };
  auto drawn_with = [&](int variant) {
    ImageBuffer buffer;
    buffer.Allocate(640, 480);
    PlayDiagram diagram;
    diagram.SetTarget(&buffer);
    diagram.Geometry() = DiagramGeometry{47, 64, 241, 251, 32};
    const int s = page_->ShownSet(), row = page_->OffenseRow(), play = page_->PlayId();
    ClearPlayAssignments();
    PlaceOffense(row, s);
    SetupDefenseForSnap(page_->DefenseFormation(), page_->ShownDefenseSet(), page_->ShownDefensePlay(), row, s);
    LoadPlayHeader(play, 0);
    AdjustReceiverRoutes(0, row, s, play);
    diagram.DrawOffenseRoutes(s, call.slot, variant);
    RoutePixels lit;
    for (uint32_t i = 0; i < buffer.Size(); ++i) {
      if (buffer.Pixels()[i] == diagram_colour::kRoute) lit.insert(int(i));
    }
    return lit;
  };
  auto mismatch = [](const RoutePixels& a, const RoutePixels& b) {
    int n = 0;
    for (int i : a) n += !b.contains(i);
    for (int i : b) n += !a.contains(i);
    return n;
  };

  struct Case {
    int formation;  // the defensive formation, 0-5, 14-16
    int set_index;  // presses of the next-set button
    int set;        // the defensive set that gives
    int variant;    // the alternative drawn
  };
  const Case cases[] = {
      {0, 0, 5, 5},                                                       // the goal-line front
      {1, 0, 0, 0}, {1, 1, 1, 1}, {1, 2, 2, 2}, {1, 3, 3, 3}, {1, 4, 4, 4},
      {4, 2, 2, 2}, {5, 0, 0, 0},
      {14, 0, 14, 0}, {14, 2, 16, 0}, {15, 1, 10, 0}, {16, 1, 18, 0},  // kicking fronts: the first
  };
  const std::array<int, 9> order = {0, 1, 2, 3, 4, 5, 14, 15, 16};
  int tested = 0;
  for (const Case& c : cases) {
    for (int i = 0; i < 9; ++i) Press(0);
    for (int i = 0; order[size_t(i)] != c.formation; ++i) Press(1);
    for (int i = 0; i < c.set_index; ++i) Press(3);
    ASSERT_EQ(page_->DefenseFormation(), c.formation);
    ASSERT_EQ(page_->ShownDefenseSet(), c.set) << c.formation;
    const RoutePixels shown = page_route();
    std::array<RoutePixels, kChooseAlternatives> with;
    for (int v = 0; v < kChooseAlternatives; ++v) with[size_t(v)] = drawn_with(v);
    ASSERT_FALSE(with[size_t(c.variant)].empty());
    const int own = mismatch(shown, with[size_t(c.variant)]);
    for (int v = 0; v < kChooseAlternatives; ++v) {
      if (with[size_t(v)] == with[size_t(c.variant)]) continue;
      ++tested;
      EXPECT_LT(own, mismatch(shown, with[size_t(v)]))
          << "formation " << c.formation << " set " << c.set << ": drawn like alternative " << v;
    }
  }
  EXPECT_GT(tested, 0) << "the alternatives all draw alike";
  Save("play_editor_choice");
}

TEST(PlayEditorNames, ALongPlayNameIsCutAtItsLastBlankAmongTwentyCharacters) {
  const auto [first, rest] = play_page::SplitName("FK LEAD ST HOT 266 SNK Y SPEAR FLAT", 19);
  EXPECT_EQ(first, "FK LEAD ST HOT 266");
  EXPECT_EQ(rest, "SNK Y SPEAR FLAT");
  EXPECT_STREQ(pe::RoleLabel(17), "H1");
  EXPECT_STREQ(pe::RoleLabel(30), "  ");
  EXPECT_STREQ(pe::DefenseSetName(5), "GOALLINE");
  EXPECT_STRNE(pe::DefensePlayName(0), "");
}

}  // namespace
}  // namespace hm
