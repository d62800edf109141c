// The game plan page over the generated art, frame by frame: a book of a
// few calls in side 0 and an empty plan; choosing, paging, storing, the
// situation grid and its highlights, and the texts' splitting.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "playbook/game_playbooks.h"
#include "playbook/play_selection_panel.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "tests/framework/generated_art.h"
#include "tests/playbook/page_fixture.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_text.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

namespace pp = play_page;

class GamePlanPageTest : public test::PlayPageTest<PlaySelectionPanel> {
 protected:
  void SetUp() override {
    PlayPageTest::SetUp();
    Playbooks().Reset();
    IndexOffensePlays();
    IndexDefensePlays();
    // The book: the catalogue's first eight fits; the plan: empty.
    TeamPlaybook& side = Playbooks().sides[0];
    const auto fits = BuiltInPlayTables().offensePlayFits;
    int w = 0;
    for (size_t i = 0; i < 8 && i < fits.size(); ++i) {
      side.offensePlayList[w++] = fits[i].formation;
      side.offensePlayList[w++] = fits[i].setWord;
      side.offensePlayList[w++] = fits[i].play;
    }
    side.offensePlayList[w] = kPlayListEnd;
    for (auto& situation : side.offenseGamePlan) {
      for (PlayCall& call : situation) call.Clear();
    }
    PointMenusAtOffense(0);
    page_ = std::make_unique<PlaySelectionPanel>(PlaySelectionPanel::GamePlanBar().data());
    page_->Attach(&block_);
    Frame();
  }
  void TearDown() override {
    PlayPageTest::TearDown();
    Playbooks().Reset();
  }

  void ClickSituation(int i) {
    Click(pp::kColumnX[size_t(i % 8)] + 5, pp::kRowY[size_t(i / 8)] + 4);
  }
  void ClickSmall(int s) { Click(176, 250 + 88 * s); }
  void ClickStore() { Click(413, 463); }
  void ClickDown() { Click(27, 240); }
  void ClickUp() { Click(27, 200); }
  const PlayMenuState& Menu() { return PlayMenu(); }
  TeamPlaybook& Side() { return Playbooks().sides[0]; }
  uint32_t Entry(int i) { return display_->GamePalette().Target().GetEntry(i); }
};

TEST_F(GamePlanPageTest, AnEmptyListOffersItsFirstEntryAndThenTheOneAfterEachStore) {
  EXPECT_EQ(Menu().situation, 0);
  EXPECT_EQ(Menu().chosenSlot, PlayMenuState::kNoSlot);
  ClickSmall(1);
  EXPECT_EQ(Menu().chosenSlot, PlayMenuState::kNoSlot);
  ClickStore();  // nothing chosen: nothing stored, the button not pressed
  EXPECT_TRUE(Side().offenseGamePlan[0][0].IsEmpty());
  EXPECT_EQ(page_->ListControl(PlaySelectionPanel::kStore).state, 0);
  ClickSmall(0);
  EXPECT_EQ(Menu().chosenSlot, 0);
  // The chosen frame takes the bright blues, the others the dark ones.
  EXPECT_EQ(Entry(pp::kFirstFrameEntry + 4), pp::kHighlight[15]);
  EXPECT_EQ(Entry(pp::kFirstFrameEntry + 5), pp::kHighlight[6]);
  Save("game_plan_chosen");
  ClickStore();
  const PlayCall& stored = Side().offenseGamePlan[0][0];
  EXPECT_EQ(stored.formation, Side().currentFormation);
  EXPECT_EQ(stored.set, Side().currentSet);
  EXPECT_EQ(stored.play, Side().currentPlay);
  ClickSmall(1);
  EXPECT_EQ(Menu().chosenSlot, 1);
  ClickSmall(2);  // entry 2 and entry 1 are both empty
  EXPECT_EQ(Menu().chosenSlot, 1);
  Save("game_plan_stored");
}

TEST_F(GamePlanPageTest, AnEmptySituationShowsSituationZerosCallsButStoresIntoItsOwn) {
  ClickSmall(0);
  ClickStore();
  ASSERT_FALSE(Side().offenseGamePlan[0][0].IsEmpty());
  ClickSituation(9);
  EXPECT_EQ(Menu().situation, 9);
  // Situation 9's list is empty: the drawings are situation 0's.
  EXPECT_EQ(Side().offenseCallList[0].play, Side().offenseGamePlan[0][0].play);
  Click(550, 262);  // the next play
  ClickSmall(0);
  ClickStore();
  EXPECT_EQ(Side().offenseGamePlan[9][0].play, Side().currentPlay);
  EXPECT_EQ(Side().offenseGamePlan[0][1].formation, kEmptyCall);
  // The grid lit for row 1, column 1; the other rows and bands dim.
  EXPECT_EQ(Entry(pp::kFirstRowEntry + 2), pp::kHighlight[0]);
  EXPECT_EQ(Entry(pp::kFirstRowEntry + 3), pp::kHighlight[1]);
  EXPECT_EQ(Entry(pp::kFirstMarkerEntry + 1), pp::kHighlight[4]);
  EXPECT_EQ(Entry(pp::kFirstRowEntry), pp::kHighlight[2]);
  EXPECT_EQ(Entry(pp::kFirstMarkerEntry), pp::kHighlight[5]);
  for (int e = pp::kFirstBandEntry; e <= pp::kLastBandEntry; ++e) {
    EXPECT_EQ(Entry(e), e >= 172 && e <= 177 ? pp::kHighlight[0] : pp::kHighlight[2]) << e;
  }
  Save("game_plan_situation_9");
}

TEST_F(GamePlanPageTest, PagingStopsAtBothEndsAndForgetsTheChoice) {
  ClickSmall(0);
  for (int want : {3, 6, 9, 9}) {
    ClickDown();
    EXPECT_EQ(Menu().firstShown, want);
    EXPECT_EQ(Menu().chosenSlot, PlayMenuState::kNoSlot);
  }
  for (int want : {6, 3, 0, 0}) {
    ClickUp();
    EXPECT_EQ(Menu().firstShown, want);
  }
}

TEST_F(GamePlanPageTest, GapsInTheGridAndTheChosenSituationChangeNothing) {
  ClickSituation(14);
  ClickDown();
  for (int gap : {15, 22, 23, 30, 31, 39}) {
    ClickSituation(gap);
    EXPECT_EQ(Menu().situation, 14) << gap;
  }
  ClickSituation(14);
  EXPECT_EQ(Menu().firstShown, 3);
  ClickSituation(7);  // column 7 lights the band's last two and first two
  for (int e : {168, 169, 194, 195}) EXPECT_EQ(Entry(e), pp::kHighlight[0]) << e;
  EXPECT_EQ(Entry(170), pp::kHighlight[2]);
  EXPECT_EQ(Menu().firstShown, 0);
}

TEST_F(GamePlanPageTest, NamesAreCutAtTheLastSpaceOfTheirFirstThirteenCharacters) {
  struct Case {
    const char* name;
    const char* first;
    const char* rest;
  };
  for (const Case& c : {Case{"FK LEAD ST HOT 266 SNK Y SPEAR FLAT", "FK LEAD ST", "HOT 266 SNK Y SPEAR FLAT"},
                        Case{"FIRE CG STRONG DOUBLE COMEBACK", "FIRE CG", "STRONG DOUBLE COMEBACK"},
                        Case{"SILVER LEFT SLOT KING", "SILVER LEFT", "SLOT KING"},
                        Case{"FIELDGOALBLOCKMIDDLE", "FIELDGOALBLOCKMIDDLE", ""},
                        Case{"RED", "RED", ""}}) {
    const auto [first, rest] = pp::SplitName(c.name, 12);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(rest, c.rest) << c.name;
  }
  EXPECT_STREQ(pp::OffenseFormationName(8), "HEAVY JUMBO");
  EXPECT_STREQ(pp::OffenseFormationName(13), "FG/PAT");
  EXPECT_STREQ(pp::OffenseFormationName(14), "");
  EXPECT_EQ(OffenseSetName(BuiltInPlayTables(), 64), "FIELD GOAL/PAT");
}

// The words on the chalkboard (the yards over the situation grid, the rows'
// hints) stand clear of the slate's dark edge, of the strips the page
// lights (the yard scale, the rows' entries and markers, the drawings'
// frames) and of every situation button drawn over the board, lit or not.
TEST(GamePlanChalkboard, ItsWordsStandClearOfTheSlatesEdgeTheLitStripsAndTheButtons) {
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  const ArtEntry* board = manifest.Find("gpedit.pak", 1);
  ASSERT_NE(board, nullptr);
  std::vector<std::pair<std::string, ArtRect>> keep_off;
  for (const ArtElement& e : board->elements) {
    const std::string where = " of line " + std::to_string(e.line);
    if (e.kind == "lit-fill" || e.kind == "lit-frame") keep_off.emplace_back(e.kind + where, e.rect);
    if (e.kind != "chalkboard") continue;
    const ArtRect s = ChalkboardSlate(e.rect);
    keep_off.emplace_back("slate's top edge" + where, ArtRect{s.x, s.y, s.w, kSlateEdge});
    keep_off.emplace_back("slate's bottom edge" + where, ArtRect{s.x, s.y + s.h - kSlateEdge, s.w, kSlateEdge});
    keep_off.emplace_back("slate's left edge" + where, ArtRect{s.x, s.y, kSlateEdge, s.h});
    keep_off.emplace_back("slate's right edge" + where, ArtRect{s.x + s.w - kSlateEdge, s.y, kSlateEdge, s.h});
  }
  // The situation buttons' pictures, normal and lit, are all one size.
  const ArtEntry* button = manifest.Find("gpedit.pak", 9);
  ASSERT_NE(button, nullptr);
  for (int chunk = 10; chunk <= 18; ++chunk) {
    const ArtEntry* other = manifest.Find("gpedit.pak", chunk);
    ASSERT_TRUE(other != nullptr && other->width == button->width && other->height == button->height) << chunk;
  }
  for (int i = 0; i < pp::kSituations; ++i) {
    if (!pp::HasSituationButton(i)) continue;
    keep_off.emplace_back("situation button " + std::to_string(i),
                          ArtRect{pp::kColumnX[size_t(i % pp::kSituationColumns)],
                                  pp::kRowY[size_t(i / pp::kSituationColumns)], button->width, button->height});
  }
  ArtFonts fonts;
  int words = 0;
  for (const ArtElement& e : board->elements) {
    if (e.kind != "label" && e.kind != "hint") continue;
    ++words;
    ArtRect ink;
    ASSERT_TRUE(PaintedBox(e, fonts, ink, &error)) << error;
    for (const auto& [what, box] : keep_off) {
      EXPECT_GE(test::BlankBetween(ink, box), test::kWordClearance)
          << "\"" << e.text << "\" at " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h << " and the " << what
          << " at " << box.x << "," << box.y << " " << box.w << "x" << box.h;
    }
  }
  EXPECT_GT(words, 0);
}

}  // namespace
}  // namespace hm
