// The club's playbook through the real program: a created league is loaded
// from the start menu, the user walks to the coaches' office; the depth
// chart board exchanges a starter, and the game plan page (through the
// computer) stores a pass into a situation's list. Leaving each page writes
// the playbook file, which the flow reads back. Every page is saved as a
// picture.
//
// In the coaches' office and on the computer's menu the commands are
// written into their blocks, as their pages would on a click: this flow is
// about the playbook's pages (the staff meeting and computer pages flows
// click those pages).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "frontoffice/office_rooms.h"
#include "frontoffice/playbook_screens.h"
#include "frontoffice/screen_family.h"
#include "league/league_tables.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_editor_panel.h"
#include "playbook/play_selection_panel.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/playbook_files.h"
#include "roster/depth_chart_panel.h"
#include "tests/e2e/card_paper.h"
#include "tests/e2e/damaged_playbook.h"
#include "tests/e2e/saved_league.h"
#include "tests/e2e/strip_corner.h"

namespace hm {
namespace {

constexpr int kPlaybookClub = 11;

// The league's playbook file as it stands on disc: the working copy while
// a league is loaded, else the saved one.
std::unique_ptr<TeamPlaybook> ReadPlaybookFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != sizeof(TeamPlaybook)) return nullptr;
  auto block = std::make_unique<TeamPlaybook>();
  std::memcpy(block.get(), bytes.data(), sizeof(TeamPlaybook));
  return block;
}

class PlaybookPagesFlow : public test::SavedLeagueFlow {
 protected:
  PlaybookPagesFlow() : SavedLeagueFlow("playbook_pages", "PLAYS", kPlaybookClub, 31) {}

  std::filesystem::path SavedPlaybook() const {
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "game" / "data")) {
      std::string name = entry.path().filename().string();
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (name == "PLAYS.PBK") return entry.path();
    }
    return {};
  }

  // From the office to the coaches' office, and on to its computer or its
  // depth-chart board.
  void WalkToCoachesOffice() {
    Click(217, 442);
    Wait(8);
  }
  void CoachesOfficeComputer() {
    Click(230, 185);
    Wait(8);
  }
  void CoachesOfficeDepthChart() {
    Click(50, 100);
    Wait(8);
  }
  // The game plan's button on the computer's bar.
  void GamePlanButton() {
    Click(500, 36);
    Wait(8);
  }
  // Keeps the frame the next step would start at, and moves one frame on.
  std::shared_ptr<host::CapturedFrame> Keep() {
    auto kept = std::make_shared<host::CapturedFrame>();
    host_.At(frame_, [kept](const host::CapturedFrame& frame) { *kept = frame; });
    frame_ += 1;
    return kept;
  }
};

// The game plan page's parts the page lights by their palette entries: the
// grid's rows with their markers, the yard strip under the grid, the three
// small drawings' frames.
struct LitPart {
  const char* what;
  int left, top, right, bottom;  // inclusive
};
constexpr LitPart kLitParts[] = {
    {"the grid's rows and markers", 8, 78, 59, 147},
    {"the yard strip", 165, 150, 612, 153},
    {"the small drawings' frames", 42, 206, 309, 470},
};

// How often a call stands in a play list.
int CallsInList(const le16s* list, int formation, int set, int play) {
  int n = 0;
  for (int w = 0; list[w] != kPlayListEnd; w += 3) {
    n += list[w] == formation && list[w + 1] == set && list[w + 2] == play;
  }
  return n;
}

// How many presses of the next-play area take side 0's first formation and
// set from its first play to a pass, over the saved playbook.
int NextPlayPressesToAPass(const TeamPlaybook& book) {
  Playbooks().Reset();
  Playbooks().sides[0] = book;
  PointMenusAtOffense(0);
  int presses = 0;
  for (; presses < 250 && Playbooks().sides[0].currentPlay < kFirstPassPlay; ++presses) {
    Playbooks().sides[0].currentPlay = int16_t(NextPlay(0));
  }
  const bool found = Playbooks().sides[0].currentPlay >= kFirstPassPlay;
  Playbooks().Reset();
  return found ? presses : -1;
}

TEST_F(PlaybookPagesFlow, TheGamePlanStoresAPassIntoASituationsList) {
  const auto saved = ReadPlaybookFile(SavedPlaybook());
  ASSERT_NE(saved, nullptr);
  const int presses = NextPlayPressesToAPass(*saved);
  ASSERT_GE(presses, 0);
  LoadTheLeague();
  WalkToCoachesOffice();
  CoachesOfficeComputer();
  Check([] { ASSERT_EQ(CurrentId(), screen_id::kComputerMenu); });
  GamePlanButton();
  Capture("01-game-plan");
  const auto opened = Keep();
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGamePlan);
    ASSERT_NE(PageOf<PlaySelectionPanel>(), nullptr);
    EXPECT_EQ(PlayMenu().situation, 0);
  });
  // The page opens as it looks once situation 0 is chosen: another
  // situation and back to 0 changes nothing of its lit parts.
  Click(251, 82);  // situation 1
  Wait(2);
  Click(209, 82);  // situation 0
  Wait(2);
  Capture("01-game-plan-situation-0-chosen");
  const auto chosen = Keep();
  Check([opened, chosen] {
    ASSERT_EQ(PlayMenu().situation, 0);
    ASSERT_EQ(opened->width, 640);
    ASSERT_EQ(chosen->width, 640);
    for (const LitPart& part : kLitParts) {
      int differ = 0;
      for (int y = part.top; y <= part.bottom; ++y) {
        for (int x = part.left; x <= part.right; ++x) {
          differ += !test::SameColour(opened->ColorAt(x, y), chosen->ColorAt(x, y));
        }
      }
      EXPECT_EQ(differ, 0) << part.what << ": pixels that change once situation 0 is chosen";
    }
    // In the page's own colours: row 0 chosen, row 1 not; column 0's band
    // lit, the others not; the frames unchosen.
    struct Sample {
      int x, y;
      host::Rgb colour;
    };
    const Sample samples[] = {{30, 84, {242, 242, 242}}, {50, 84, {211, 211, 211}}, {10, 84, {255, 0, 0}},
                              {30, 94, {107, 107, 107}}, {50, 94, {69, 69, 69}},    {10, 94, {0, 255, 0}},
                              {200, 151, {242, 242, 242}}, {400, 151, {107, 107, 107}}, {42, 250, {0, 13, 36}},
                              {46, 250, {59, 69, 156}}};
    for (const Sample& s : samples) {
      const host::Rgb seen = opened->ColorAt(s.x, s.y);
      EXPECT_TRUE(test::SameColour(seen, s.colour)) << "at " << s.x << "," << s.y << ": " << int(seen.r) << "," << int(seen.g)
                                    << "," << int(seen.b);
    }
  });
  Click(242, 92);  // situation 9: second row, second column
  Wait(2);
  for (int i = 0; i < presses; ++i) Click(550, 262);  // the next play
  Wait(2);
  Check([] {
    EXPECT_EQ(PlayMenu().situation, 9);
    EXPECT_GE(Playbooks().sides[0].currentPlay, kFirstPassPlay);
  });
  Click(176, 338);  // the second small drawing: entry 2
  Wait(2);
  Check([] { EXPECT_EQ(PlayMenu().chosenSlot, 1); });
  Click(413, 463);  // store
  Wait(3);
  Capture("02-stored-into-entry-2");
  auto stored = std::make_shared<PlayCall>();
  Check([stored] {
    const TeamPlaybook& side = Playbooks().sides[0];
    const PlayCall& call = side.offenseGamePlan[9][1];
    EXPECT_EQ(call.formation, side.currentFormation);
    EXPECT_EQ(call.set, side.currentSet);
    EXPECT_EQ(call.play, side.currentPlay);
    *stored = call;
  });
  Click(583, 36);  // leave the computer
  Wait(8);
  Check([stored] {
    EXPECT_EQ(CurrentId(), screen_id::kCoachOffice);
    const auto file = ReadPlaybookFile(ResolveGamePath(g_league.block.Path(LeaguePath::kPbk)));
    ASSERT_NE(file, nullptr);
    const PlayCall& call = file->offenseGamePlan[9][1];
    EXPECT_EQ(call.formation, stored->formation);
    EXPECT_EQ(call.set, stored->set);
    EXPECT_EQ(call.play, stored->play);
    EXPECT_GE(int(call.play), kFirstPassPlay);
  });
  Run();
}

// A damaged playbook file is not silently replaced: the game plan page that
// opens it says which file it was and what was wrong, the damaged bytes are
// kept beside the league's files, and the page goes on with a fresh book.
TEST_F(PlaybookPagesFlow, ADamagedPlaybookIsKeptAndTheGamePlanPageSaysSo) {
  LoadTheLeague();
  static std::vector<uint8_t> cut;
  Check([this] {
    test::CutThePlaybookShort(cut);
    ASSERT_TRUE(host_.Messages().empty());
  });
  WalkToCoachesOffice();
  CoachesOfficeComputer();
  GamePlanButton();
  Capture("11-fresh-game-plan");
  Check([this] {
    ASSERT_EQ(CurrentId(), screen_id::kGamePlan);
    test::ExpectToldOfTheCutPlaybook(host_.Messages(), Data(""), "PLAYS", cut);
    // The fresh book is the club's and sound, on the page and in the file.
    EXPECT_EQ(Playbooks().sides[0].clubIndex, kPlaybookClub);
    const auto file = ReadPlaybookFile(ResolveGamePath(g_league.block.Path(LeaguePath::kPbk)));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CheckTeamPlaybook(*file), "");
  });
  Run();
}

// How many presses of the editor's next-play button, from the standard
// book's first listed play, show a call the club's book lacks: the editor
// shows each play id the standard book uses, in its lowest formation, with
// the first set listed there.
int NextPlayPressesToANewCall(const TeamPlaybook& club) {
  Playbooks().Reset();
  IndexOffensePlays();
  Playbooks().sides[0].offensePlanIndex = 0;
  if (!LoadOffensePlaybook(0)) return -1;
  const le16s* standard = Playbooks().sides[0].offensePlayList;
  int presses = -1;
  for (int play = 0; play < kOffensePlayCount; ++play) {
    int row = 99, set = 0;
    for (int w = 0; standard[w] != kPlayListEnd; w += 3) {
      if (standard[w + 2] == play && standard[w] < row) {
        row = standard[w];
        set = standard[w + 1];
      }
    }
    if (row == 99) continue;
    ++presses;
    if (CallsInList(club.offensePlayList, row, set, play) == 0) break;
  }
  Playbooks().Reset();
  return presses;
}

TEST_F(PlaybookPagesFlow, ThePlayEditorAddsTheShownCallToTheClubsPlaybookOnce) {
  const auto saved = ReadPlaybookFile(SavedPlaybook());
  ASSERT_NE(saved, nullptr);
  const int presses = NextPlayPressesToANewCall(*saved);
  ASSERT_GE(presses, 0);
  LoadTheLeague();
  WalkToCoachesOffice();
  CoachesOfficeComputer();
  GamePlanButton();
  Click(312, 36);  // the play editor's button of the bar
  Wait(8);
  Capture("21-play-editor");
  for (int i = 0; i < presses; ++i) Click(482, 422);  // the next play
  Wait(2);
  auto call = std::make_shared<PlayCall>();
  Check([call] {
    ASSERT_EQ(CurrentId(), screen_id::kPlayEditor);
    const PlayEditorPanel* page = PageOf<PlayEditorPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ShownSide(), 0);
    EXPECT_TRUE(page->HasPlay());
    call->formation = int16_t(page->OffenseRow());
    call->set = page->ShownSet();
    call->play = int16_t(page->PlayId());
    EXPECT_EQ(CallsInList(Playbooks().sides[1].offensePlayList, call->formation, call->set, call->play), 0);
  });
  Click(300, 200);  // the defence's half
  Wait(2);
  Capture("22-defence-half");
  Click(300, 360);  // the offence's half
  Wait(2);
  Capture("23-offence-half");
  Click(579, 200);  // add
  Click(579, 200);  // and again: no second copy
  Wait(2);
  Check([call] {
    EXPECT_EQ(CallsInList(Playbooks().sides[1].offensePlayList, call->formation, call->set, call->play), 1);
  });
  Click(579, 100);  // the club's book
  Wait(3);
  Capture("24-club-book");
  Check([] { EXPECT_EQ(PageOf<PlayEditorPanel>()->ShownSide(), 1); });
  Click(583, 36);  // leave the computer
  Wait(8);
  Check([call] {
    EXPECT_EQ(CurrentId(), screen_id::kCoachOffice);
    const auto file = ReadPlaybookFile(ResolveGamePath(g_league.block.Path(LeaguePath::kPbk)));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CallsInList(file->offensePlayList, call->formation, call->set, call->play), 1);
  });
  Run();
}

TEST_F(PlaybookPagesFlow, TheDepthChartExchangesAStarter) {
  LoadTheLeague();
  WalkToCoachesOffice();
  CoachesOfficeDepthChart();
  Capture("11-depth-chart-offense");
  auto before = std::make_shared<int>(-1);
  Check([before] {
    ASSERT_EQ(CurrentId(), screen_id::kDepthChart);
    const DepthChartBlock& block = ScreenOf<DepthChartScreen>()->Block();
    EXPECT_EQ(block.unit, 'B');
    EXPECT_GT(block.counts[0], 0);
    *before = Playbooks().sides[0].offenseDepth[0][5];  // the quarterback's slot
  });
  Click(100, 127 + 13 * 5 + 4);  // slot 6: the quarterback
  Click(300, 107 + 4);           // the first offensive candidate
  Wait(2);
  Click(300, 107 + 4, 3);        // the candidate's card, right button
  Wait(3);
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 317, 43, 300, 420, 190, 0); });
  Capture("12-slot-and-candidate-chosen");
  Click(610, 300, 3);  // the card's second page
  Wait(3);
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 317, 43, 300, 420, 190, 0); });
  Capture("13-card-second-page");
  Click(269, 333);  // the exchange
  Wait(4);
  auto chosen = std::make_shared<int>(-1);
  Check([before, chosen] {
    const DepthChartBlock& block = ScreenOf<DepthChartScreen>()->Block();
    const int now = Playbooks().sides[0].offenseDepth[0][5];
    EXPECT_NE(now, *before);
    EXPECT_EQ(block.slot_map[5], now);
    *chosen = now;
  });
  Capture("14-exchanged");
  Click(217, 105);  // the formation forward
  Click(217, 75);   // the unit forward: defence
  Wait(3);
  Capture("15-defense");
  Check([] { EXPECT_EQ(ScreenOf<DepthChartScreen>()->Block().unit, 'M'); });
  Click(217, 442);  // the coaches' button: back to the office
  Wait(8);
  Check([chosen] {
    EXPECT_EQ(CurrentId(), screen_id::kCoachOffice);
    const auto file = ReadPlaybookFile(ResolveGamePath(g_league.block.Path(LeaguePath::kPbk)));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(int(file->offenseDepth[0][5]), *chosen);
  });
  Run();
}

TEST_F(PlaybookPagesFlow, TheComputersDepthChartExchangesAStarter) {
  LoadTheLeague();
  WalkToCoachesOffice();
  CoachesOfficeComputer();
  // The bar offers the computer's depth chart only on the way to a game
  // (the pre-game screen's computer): here its command is written.
  Check([] { ScreenOf<ComputerPageScreen>()->Block().command = 201; });
  Wait(8);
  Capture("31-computer-depth-chart");
  auto before = std::make_shared<int>(-1);
  Check([before] {
    ASSERT_EQ(CurrentId(), screen_id::kComputerDepthChart);
    ASSERT_NE(PageOf<ComputerDepthChartPanel>(), nullptr);
    *before = Playbooks().sides[0].offenseDepth[0][0];
  });
  Click(100, 199 + 5);  // the first slot
  Click(300, 115 + 15 * 2 + 5);  // the third offensive candidate
  Wait(3);
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 335, 61, 300, 410, 209, 101); });
  Capture("32-chosen-with-card");
  Click(499, 136, 3);  // the card's tab: its second page
  Wait(3);
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 335, 61, 300, 410, 209, 101); });
  Capture("33-card-second-page");
  Check([] { EXPECT_EQ(PageOf<ComputerDepthChartPanel>()->Board().CardPage(), 2); });
  Click(445, 441);  // the exchange
  Wait(4);
  auto chosen = std::make_shared<int>(-1);
  Check([before, chosen] {
    *chosen = Playbooks().sides[0].offenseDepth[0][0];
    EXPECT_NE(*chosen, *before);
  });
  Capture("34-exchanged");
  Click(583, 36);  // back to the room
  Wait(8);
  Check([chosen] {
    EXPECT_EQ(CurrentId(), screen_id::kCoachOffice);
    const auto file = ReadPlaybookFile(ResolveGamePath(g_league.block.Path(LeaguePath::kPbk)));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(int(file->offenseDepth[0][0]), *chosen);
  });
  Run();
}

// Without a loaded league (the start menu, an exhibition) there is no
// club's playbook: the play editor and the depth chart board, entered and
// left, neither read nor write any playbook file, even when the league
// block still names one.
TEST_F(PlaybookPagesFlow, WithoutALeagueThePagesLeaveThePlaybookFilesAlone) {
  auto playbook_files = [this] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "game" / "data")) {
      std::string ext = entry.path().extension().string();
      for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (ext != ".PBK") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
  };
  ASSERT_FALSE(SavedPlaybook().empty());
  const std::string named = "game/data/" + SavedPlaybook().filename().string();
  // The start menu is up (it has cleared the working copies of a league).
  Wait(8);
  Check([this, named, playbook_files] {
    ASSERT_FALSE(playbook_screens::LeagueLoaded());
    const auto before = playbook_files();
    g_league.block.SetPath(LeaguePath::kPbk, named);
    // Each side the pages would fill from the file starts with an empty
    // play list, which the saved league's file does not hold.
    Playbooks().Reset();
    Playbooks().sides[1].offensePlayList[0] = kPlayListEnd;
    {
      PlayEditorScreen editor;
      editor.Enter();
      EXPECT_EQ(Playbooks().sides[1].offensePlayList[0], kPlayListEnd) << "the play editor read the file";
      editor.Leave();
    }
    Playbooks().sides[0].offensePlayList[0] = kPlayListEnd;
    {
      DepthChartScreen board;
      board.Enter();
      EXPECT_EQ(Playbooks().sides[0].offensePlayList[0], kPlayListEnd) << "the depth chart read the file";
      board.Leave();
    }
    g_league.block.SetPath(LeaguePath::kPbk, "");
    Playbooks().Reset();
    const auto after = playbook_files();
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : after) {
      const auto was = before.find(name);
      if (was == before.end()) {
        ADD_FAILURE() << name << " was created";
      } else {
        EXPECT_TRUE(was->second == bytes) << name << " was written";
      }
    }
  });
  Run();
  for (const std::string& m : Warnings()) EXPECT_EQ(m.find("playbook"), std::string::npos) << m;
}

}  // namespace
}  // namespace hm
