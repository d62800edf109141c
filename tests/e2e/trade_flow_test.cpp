// The trade room through the real program on the headless host: a created
// league is loaded from the start menu, the user walks from the office to
// the scouting office, clicks the trade table, and on the trade page picks
// a division, a club, the items of each side and proposes: turned down,
// accepted with the files written, accepted but not written. Then every
// room from the trade page's room bar, and the trade table again on the
// last day of trading and on the day after.
//
// The way back from a room to the scouting office is written into the
// room's block as its page's command; the trade page's room buttons are
// clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/atomic_file.h"
#include "framework/screen_factory.h"
#include "frontoffice/draft_list_screen.h"
#include "frontoffice/office_rooms.h"
#include "frontoffice/screen_family.h"
#include "host/headless/headless_host.h"
#include "league/club_identities.h"
#include "league/front_office_staff_data.h"
#include "league/league_tables.h"
#include "league/league_write_failure.h"
#include "league/record_file.h"
#include "office/draft_list_panel.h"
#include "office/trade_panel.h"
#include "playbook/depth_chart.h"
#include "roster/card_view.h"
#include "roster/roster_registry.h"
#include "season/season_registry.h"
#include "season/trade_screen.h"
#include "tests/e2e/custom_league.h"
#include "tests/e2e/strip_corner.h"
#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTradeLeague = "TRADE";
constexpr int kTradeClub = 3;
constexpr int kPartner = 17;

std::vector<uint8_t> WorkingFile(LeaguePath which) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(ResolveGamePath(g_league.block.Path(which)), bytes));
  return bytes;
}

// The room strip along the bottom of a frame, as the player sees it.
std::vector<host::Rgb> StripColours(const host::CapturedFrame& frame) {
  std::vector<host::Rgb> out;
  for (int y = 400; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) out.push_back(frame.ColorAt(x, y));
  }
  return out;
}

class TradeFlow : public FlowTest {
 protected:
  TradeFlow() : FlowTest("trade") {}

  void SetUp() override {
    FlowTest::SetUp();
    RegisterSeasonScreens();
    RegisterRosterPanels();
    RegisterScreenFamily();
    SetClubNicknameSource(ClubNicknameUpper);
  }
  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    SetClubNicknameSource(nullptr);
    FlowTest::TearDown();
  }

  void CreateLeague() {
    std::string error;
    ASSERT_TRUE(test::CreateCustomLeague(kTradeClub, kTradeLeague, 91, "T.RADER", &error)) << error;
  }

  // The notice, LOAD LEAGUE, the first league: the office.
  void LoadFromTheStartMenu() {
    Click(100, 120);
    Wait(5);
    Click(100, 150);
    Wait(5);
    Click(220, 291);
    Wait(10);
    Capture("01-office");
    Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOffice); });
  }

  // From the scouting office: its trade table asks for the trade room.
  void AskForTheTradeRoom(const std::string& capture = "") {
    Check([] {
      auto* room = ScreenOf<OfficeRoomScreen>();
      ASSERT_NE(room, nullptr);
      ASSERT_EQ(room->Def().id, screen_id::kScoutingOffice);
    });
    Click(360, 337);
    Wait(4);
    if (!capture.empty()) Capture(capture);
    Check([] {
      ASSERT_EQ(CurrentId(), screen_id::kTrade);
      EXPECT_NE(ScreenOf<TradeScreen>(), nullptr);
    });
  }

  // Room `room` (1-6) of a room bar.
  void ClickRoom(int room) { Click(138 + 78 * (room - 1), 442); }

  // The room button `command` of the trade page; the room reached, and
  // whether the footsteps were heard on the way.
  void LeaveForRoom(uint16_t command, ScreenId room, bool footsteps) {
    auto heard = std::make_shared<size_t>(0);
    Check([this, heard] {
      *heard = host_.Sound().Log().size();
      ASSERT_NE(ScreenOf<TradeScreen>(), nullptr);
    });
    ClickRoom(command);
    Wait(3);
    Check([this, room, footsteps, heard, command] {
      EXPECT_EQ(CurrentId(), room) << "command " << command;
      const auto& log = host_.Sound().Log();
      const bool walked = std::any_of(log.begin() + long(*heard), log.end(), [](const auto& e) {
        return e.kind == host::AudioLogEntry::Kind::kStart &&
               e.name.find("walkx4") != std::string::npos;
      });
      EXPECT_EQ(walked, footsteps) << "command " << command;
    });
  }

  // Clicks whose places are known only once the run reaches them: `where`
  // gives them then. Room is kept in the script for `most` clicks.
  void ClickWhenThere(std::function<std::vector<std::pair<int, int>>()> where, int most) {
    const uint64_t first = frame_ + 1;
    Check([this, where, first, most] {
      const auto clicks = where();
      ASSERT_LE(int(clicks.size()), most);
      uint64_t at = first;
      for (const auto& [x, y] : clicks) {
        host::Event move;
        move.type = host::EventType::kMouseMove;
        move.x = x;
        move.y = y;
        host_.Script(at, move);
        host_.ScriptClick(at + 2, x, y, 1);
        at += 5;
      }
    });
    Wait(5 * most + 1);
  }

  // The trade page's rows: the division names and a division's clubs, the
  // partner's roster window, the user's list.
  void ClickDivision(int k) { Click(450, 77 + 16 * k + 5); }
  void ClickPartnerRow(int r) { Click(560, 77 + 16 * r + 6); }
  void ClickUserRow(int r) { Click(560, 256 + 16 * r + 6); }
  void ClickListMode(int k) { Click(450, 256 + 16 * k + 5); }
  // The sheet's slide takes 13 frames each way; nothing is added meanwhile.
  void WaitForTheSheet() { Wait(16); }
  void Propose() {
    Click(260, 10);
    Wait(30);
  }
  // A click on no hot area clears an answer that is up.
  void ClickAside() {
    Click(300, 100);
    WaitForTheSheet();
  }

  // Room 4 of the room strip of an office page.
  void WalkToScoutingFromTheOffice() {
    Click(373, 442);
    Wait(4);
  }
  // The command of an office room's page that walks to the scouting office.
  void WalkToScoutingFrom(uint16_t command) {
    Check([command] {
      ASSERT_NE(ScreenOf<OfficeRoomScreen>(), nullptr);
      ScreenOf<OfficeRoomScreen>()->Block().command = command;
    });
    Wait(4);
  }

  // Whether the last frame shows colour `c` on the partner window's row
  // starting at y, between the position and the end of the name.
  bool RowHas(int y, uint8_t c) const {
    const host::CapturedFrame& frame = host_.LastFrame();
    for (int py = y; py < y + 11; ++py) {
      for (int px = 517; px < 618; ++px) {
        if (frame.At(px, py) == c) return true;
      }
    }
    return false;
  }

  // Pixels of colour `c` in the right half of the last frame.
  int CountOnTheRight(uint8_t c) const {
    const host::CapturedFrame& frame = host_.LastFrame();
    int n = 0;
    for (int py = 0; py < 480; ++py) {
      for (int px = 320; px < 640; ++px) n += frame.At(px, py) == c;
    }
    return n;
  }

};

// The slot of the partner's least valued player.
int WeakestSlot(const TeamRecord& t) {
  int at = -1;
  for (int s = 0; s < kRosterSlots; ++s) {
    if (!t.players[s].IsEmpty() && (at < 0 || TradeValue(t.players[s]) < TradeValue(t.players[at]))) at = s;
  }
  return at;
}

TradePanel* TradePage() {
  auto* room = ScreenOf<TradeScreen>();
  return room ? dynamic_cast<TradePanel*>(room->Page()) : nullptr;
}

// The partner's players in roster order, as his window lists them.
std::vector<int> PartnerPlayers(const TradeBlock& b) {
  std::vector<int> filled;
  for (uint8_t s : b.partner_list) {
    if (s != trade::kNoEntry) filled.push_back(s);
  }
  return filled;
}

// The clicks that put the partner's player in `slot` on the sheet: the
// roster window scrolled until he shows, then his row.
std::vector<std::pair<int, int>> PartnerPlayerClicks(int slot) {
  const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
  const std::vector<int> filled = PartnerPlayers(b);
  const int index = int(std::find(filled.begin(), filled.end(), slot) - filled.begin());
  int scroll = TradePage()->PartnerScroll();
  std::vector<std::pair<int, int>> clicks;
  for (; scroll > index; --scroll) clicks.push_back({525, 215});
  for (; index >= scroll + trade_page::kPartnerRows; ++scroll) clicks.push_back({600, 215});
  clicks.push_back({560, 77 + 16 * (index - scroll) + 6});
  return clicks;
}

TEST_F(TradeFlow, ATradeFromTheScoutingOfficeAndEveryRoomFromTheTradeRoom) {
  CreateLeague();
  LoadFromTheStartMenu();
  WalkToScoutingFromTheOffice();
  Capture("02-scouting-office");
  Check([this] { EXPECT_EQ(test::StripCornerFault(host_.LastFrame(), true), ""); });
  // The view turned left, and back.
  Click(18, 150);
  Wait(4);
  Capture("02-scouting-office-left");
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kScoutingOfficeLeft); });
  Click(620, 150);
  Wait(4);
  AskForTheTradeRoom("03-trade-page");

  // KGC EASTERN, its fourth club.
  ClickDivision(3);
  Wait(2);
  Capture("04-division");
  Check([] { EXPECT_EQ(TradePage()->PartnerLevel(), 1); });
  // The trade room has no game menu: nothing of its button shows.
  Check([this] { EXPECT_EQ(test::StripCornerFault(host_.LastFrame(), false), ""); });
  ClickPartnerRow(3);
  Wait(3);
  Capture("05-partner-roster");
  // The card writes its colours into the page's palette; the page's own art
  // must look the same once the card is put away: the room strip is compared
  // before the card and after.
  auto strip = std::make_shared<std::vector<host::Rgb>>();
  Check([this, strip] { *strip = StripColours(host_.LastFrame()); });
  // The back buttons' arrows are painted in the entries their flash lights.
  Check([this] {
    EXPECT_EQ(host_.LastFrame().At(566, 216), 201);
    EXPECT_EQ(host_.LastFrame().At(566, 375), 205);
  });
  struct Before {
    std::vector<uint8_t> tms, dor, ind, pbk;
    std::string incoming;
    std::vector<int> filled;
  };
  auto before = std::make_shared<Before>();
  Check([before] {
    TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    ASSERT_EQ(b.partner_loaded, 1);
    ASSERT_EQ(b.partner_club, kPartner);
    ASSERT_EQ(b.user_club, kTradeClub);
    EXPECT_EQ(TradePage()->PartnerLevel(), 2);
    before->filled = PartnerPlayers(b);
    ASSERT_GE(before->filled.size(), 8u);
    before->tms = WorkingFile(LeaguePath::kTms);
    before->dor = WorkingFile(LeaguePath::kDor);
    before->ind = WorkingFile(LeaguePath::kInd);
    before->pbk = WorkingFile(LeaguePath::kPbk);
  });

  // His second player's card, on the left while the sheet is away: his row
  // lit, the page turned by its lower tab, a left click on a row adding
  // nothing while it shows, a click aside putting it away.
  Click(560, 77 + 16 + 6, 3);
  Wait(2);
  Capture("05a-partner-card");
  Check([this, before] {
    EXPECT_EQ(TradePage()->CardPage(), 1);
    EXPECT_TRUE(TradePage()->CardShown());
    EXPECT_EQ(TradePage()->CardSide(), 1);
    EXPECT_EQ(TradePage()->CardSlot(), before->filled[1]);
    // The row is drawn again in the highlight (text colour 182, which
    // lands on entry 183), and no other row is.
    EXPECT_TRUE(RowHas(93, 183));
    EXPECT_FALSE(RowHas(77, 183));
  });
  Click(311, 300, 3);
  Wait(2);
  Capture("05b-partner-card-page-2");
  ClickPartnerRow(0);
  Check([] {
    EXPECT_EQ(TradePage()->CardPage(), 2);
    EXPECT_EQ(TradePage()->PartnerItems(), 0);
  });
  Click(300, 100);
  Wait(2);
  Check([this] {
    EXPECT_EQ(TradePage()->CardPage(), 0);
    EXPECT_FALSE(TradePage()->CardShown());
    EXPECT_FALSE(RowHas(93, 183));
  });
  Check([this, strip] {
    const std::vector<host::Rgb> now = StripColours(host_.LastFrame());
    ASSERT_EQ(now.size(), strip->size());
    int changed = 0;
    for (size_t i = 0; i < now.size(); ++i) changed += !test::SameColour(now[i], (*strip)[i]);
    EXPECT_EQ(changed, 0) << "pixels of the room strip changed colour after the card was shown";
  });

  // Three of his players: a repeat and a fourth add nothing; the second
  // taken off again and another put on.
  ClickPartnerRow(0);
  WaitForTheSheet();
  // With the sheet in, a card stands on the right, over the lists, and a
  // second card is refused until it is put away.
  Click(560, 77 + 16 * 5 + 6, 3);
  Wait(2);
  Capture("05c-card-beside-the-sheet");
  Click(560, 77 + 16 * 6 + 6, 3);
  Wait(2);
  Check([before] {
    EXPECT_TRUE(TradePage()->SheetShown());
    EXPECT_EQ(TradePage()->CardPage(), 1);
    EXPECT_EQ(TradePage()->CardSlot(), before->filled[5]);
  });
  Click(300, 100);
  Wait(2);
  ClickPartnerRow(1);
  ClickPartnerRow(1);
  ClickPartnerRow(2);
  ClickPartnerRow(3);
  Check([before] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    const auto& f = before->filled;
    EXPECT_EQ(TradePage()->PartnerItems(), 3);
    EXPECT_EQ(b.partner_selections, (std::array<uint16_t, 3>{uint16_t(f[0]), uint16_t(f[1]), uint16_t(f[2])}));
  });
  Click(175, 222);  // the second item's row on the sheet
  Check([before] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    const auto& f = before->filled;
    EXPECT_EQ(TradePage()->PartnerItems(), 2);
    EXPECT_EQ(b.partner_selections, (std::array<uint16_t, 3>{uint16_t(f[0]), uint16_t(f[2]), trade::kNoSelection}));
  });
  ClickPartnerRow(4);
  // The user's three last picks, again with a repeat and a fourth.
  ClickListMode(2);
  Wait(2);
  ClickUserRow(6);
  ClickUserRow(6);
  ClickUserRow(5);
  ClickUserRow(4);
  ClickUserRow(3);
  Wait(2);
  Capture("06-offer");
  Check([before] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    const auto& f = before->filled;
    EXPECT_EQ(b.partner_selections, (std::array<uint16_t, 3>{uint16_t(f[0]), uint16_t(f[2]), uint16_t(f[4])}));
    EXPECT_EQ(b.user_selections, (std::array<uint16_t, 3>{106, 105, 104}));
  });
  Propose();
  Capture("07-rejected");
  Check([before] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    EXPECT_EQ(b.refused, 1);
    EXPECT_EQ(b.accepted, 0);
    EXPECT_EQ(WorkingFile(LeaguePath::kTms), before->tms);
    EXPECT_EQ(WorkingFile(LeaguePath::kDor), before->dor);
  });
  ClickAside();
  Check([] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    EXPECT_EQ(b.refused, 0);
    EXPECT_EQ(TradePage()->PartnerItems() + TradePage()->UserItems(), 0);
    EXPECT_EQ(b.user_selections[0], trade::kNoSelection);
  });

  // The first pick for his weakest player: accepted and written.
  ClickUserRow(0);
  WaitForTheSheet();
  ClickWhenThere(
      [before] {
        const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
        const int slot = WeakestSlot(b.partner_team);
        before->incoming = b.partner_team.players[slot].name.Str();
        return PartnerPlayerClicks(slot);
      },
      60);
  Propose();
  Capture("08-accepted");
  Check([before] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    ASSERT_EQ(b.accepted, 1);
    TeamRecord user;
    TeamRecord partner;
    ASSERT_TRUE(ReadTeamRecord(kTradeClub, user));
    ASSERT_TRUE(ReadTeamRecord(kPartner, partner));
    EXPECT_EQ(std::memcmp(&user, &b.user_team, sizeof user), 0);
    EXPECT_EQ(std::memcmp(&partner, &b.partner_team, sizeof partner), 0);
    EXPECT_TRUE(std::any_of(std::begin(user.players), std::end(user.players),
                            [&](const PlayerRecord& p) { return p.name.Str() == before->incoming; }));
    DraftOrder order;
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), order));
    EXPECT_NE(WorkingFile(LeaguePath::kDor), before->dor);
    EXPECT_EQ(std::count(&order.picks[0][0], &order.picks[0][0] + 210, kTradeClub), 6);
    const auto ind = WorkingFile(LeaguePath::kInd);
    EXPECT_EQ(std::memcmp(ind.data(), &b.stats, ind.size()), 0);
    // The user's depth chart is rebuilt for his new roster.
    const auto pbk = WorkingFile(LeaguePath::kPbk);
    EXPECT_NE(pbk, before->pbk);
    ASSERT_TRUE(RebuildDepthChart(kTradeClub));
    EXPECT_EQ(WorkingFile(LeaguePath::kPbk), pbk);
  });
  ClickAside();

  // A second trade whose files cannot be written: his weakest player for
  // the user's best offensive player in view. All three files stay as they
  // are, and the answer is a refusal.
  Click(565, 375);  // the user side's back button
  Wait(2);
  ClickListMode(0);
  Wait(2);
  ClickWhenThere(
      [] {
        const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
        int best = 0;
        for (int r = 1; r < trade_page::kUserRows && b.offence_list[size_t(r)] != trade::kNoEntry; ++r) {
          if (TradeValue(b.user_team.players[b.offence_list[size_t(r)]]) >
              TradeValue(b.user_team.players[b.offence_list[size_t(best)]])) {
            best = r;
          }
        }
        return std::vector<std::pair<int, int>>{{560, 256 + 16 * best + 6}};
      },
      1);
  WaitForTheSheet();
  ClickWhenThere([] { return PartnerPlayerClicks(WeakestSlot(ScreenOf<TradeScreen>()->Block().partner_team)); },
                 60);
  Check([before] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    ASSERT_LT(b.user_selections[0], kRosterSlots);
    ASSERT_LT(b.partner_selections[0], kRosterSlots);
    // The answer would be yes.
    ASSERT_GE(TradeValue(b.user_team.players[b.user_selections[0]]),
              TradeValue(b.partner_team.players[b.partner_selections[0]]));
    before->tms = WorkingFile(LeaguePath::kTms);
    before->dor = WorkingFile(LeaguePath::kDor);
    before->ind = WorkingFile(LeaguePath::kInd);
    SetAtomicWriteHook([](const fs::path& target, const char* step) {
      return !(target.extension() == ".DOR" && std::string(step) == "replace");
    });
  });
  Propose();
  Capture("09-not-written");
  Check([this, before] {
    SetAtomicWriteHook(nullptr);
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    EXPECT_EQ(b.accepted, 0);
    EXPECT_EQ(b.refused, 1);
    EXPECT_EQ(WorkingFile(LeaguePath::kTms), before->tms);
    EXPECT_EQ(WorkingFile(LeaguePath::kDor), before->dor);
    EXPECT_EQ(WorkingFile(LeaguePath::kInd), before->ind);
    EXPECT_EQ(b.pick_count, 6);
    EXPECT_TRUE(std::any_of(Warnings().begin(), Warnings().end(), [](const std::string& m) {
      return m.find("not written") != std::string::npos;
    }));
    // The failed write is noted, and would stop the clock in the next room
    // (the league files flow shows that); here the folder is sound again at
    // once, as when the user tries again from the game menu.
    EXPECT_NE(LeagueWriteFailure(), "");
    ClearLeagueWriteFailure();
  });
  ClickAside();

  // Every room of the trade page's room buttons, back through the scouting
  // office each time.
  LeaveForRoom(4, screen_id::kScoutingOffice, false);
  AskForTheTradeRoom();
  LeaveForRoom(1, screen_id::kGMOffice, true);
  WalkToScoutingFromTheOffice();
  AskForTheTradeRoom();
  LeaveForRoom(2, screen_id::kCoachOffice, true);
  WalkToScoutingFrom(3);
  AskForTheTradeRoom();
  LeaveForRoom(3, screen_id::kContractOffice, true);
  WalkToScoutingFrom(4);
  AskForTheTradeRoom();
  LeaveForRoom(5, screen_id::kFrontOffice, true);
  WalkToScoutingFrom(4);
  AskForTheTradeRoom();
  LeaveForRoom(6, screen_id::kMedicalRoom, true);
  Capture("10-medical-room");

  // The trade table the day after the deadline (October 18) shows the
  // refusal and stays; on October 17 it opens the trade room. The clock is
  // stopped so that no day's work runs for the dates set.
  WalkToScoutingFrom(4);
  auto set_day = [](int day) {
    auto* room = ScreenOf<OfficeRoomScreen>();
    ASSERT_NE(room, nullptr);
    room->Clock().month = calendar::kOctober;
    room->Clock().day = uint8_t(day);
    room->SetSpeed(kClockStopped);
  };
  Check([set_day] { set_day(17); });
  Click(360, 337);
  Wait(4);
  Capture("11-trades-closed");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kScoutingOffice);
    EXPECT_EQ(ScreenOf<OfficeRoomScreen>()->Block().trade_status, 0);
  });
  Check([set_day] { set_day(16); });
  AskForTheTradeRoom("12-last-day-of-trading");
  LeaveForRoom(6, screen_id::kMedicalRoom, true);
  Run();
}

DraftListScreen* DraftList() { return ScreenOf<DraftListScreen>(); }

std::string Line(int i) {
  const auto& line = DraftList()->Block().lines[size_t(i)];
  return std::string(line.data(), strnlen(line.data(), line.size()));
}

// The index of the last line the screen built (the block's list byte holds
// the page's list mode again by the time a frame is shown).
int LastLine() {
  int last = 0;
  for (int i = 0; i < draft_list::kLines; ++i) {
    if (!Line(i).empty()) last = i;
  }
  return last;
}

// The draft list from the scouting office's left view: the draft order,
// the prospects one college scout with three regions has seen, a list
// scrolled, the notice from May on and when the pool cannot be read.
TEST_F(TradeFlow, TheDraftListFromTheScoutingOffice) {
  CreateLeague();
  LoadFromTheStartMenu();
  // One college scout, over three regions.
  Check([] {
    FrontOfficeStaffData staff;
    ASSERT_TRUE(staff.LoadScouts());
    ScoutGroup& college = staff.scouts.groups[1];
    college.count = 1;
    const uint8_t regions[kScoutRegions] = {1, 2, 3, 0, 0};
    std::memcpy(college.scouts[0].regions, regions, sizeof regions);
    ASSERT_TRUE(staff.SaveScouts());
  });
  WalkToScoutingFromTheOffice();
  Click(18, 150);  // the view turned left
  Wait(4);
  Click(283, 80);  // the draft board
  Wait(4);
  Capture("20-draft-list");
  Check([] {
    ASSERT_NE(DraftList(), nullptr);
    EXPECT_EQ(DraftList()->Scouted(), 16);
  });
  Click(93, 160);  // the draft order
  Wait(3);
  Capture("21-draft-order");
  Check([] {
    EXPECT_EQ(LastLine(), 216);  // 7 round headers and 210 picks
    EXPECT_EQ(Line(0), "\t--FIRST ROUND--");
    EXPECT_EQ(Line(216).substr(0, 6), "210:  ");
  });
  for (int i = 0; i < 3; ++i) Click(76, 96);  // down three lines
  Wait(2);
  Capture("22-draft-order-scrolled");
  Click(400, 200);  // the right half closes it
  Click(160, 190);  // all positions: the 16 the scout has seen
  Wait(3);
  Capture("23-all-positions");
  Check([] {
    EXPECT_EQ(LastLine(), 15);
    EXPECT_EQ(DraftList()->Block().available, 1);
  });
  // The third prospect's card, its second page, back over the repaint an
  // arrow click makes (a list of 16 does not scroll), put away by a right
  // click on his line again.
  Click(100, 116 + 11 * 2 + 5, 3);
  Wait(2);
  Capture("23a-prospect-card");
  Check([] {
    const DraftListPanel* page = PageOf<DraftListPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CardLine(), 2);
    EXPECT_EQ(page->Selected(), 2);
    EXPECT_EQ(page->CardPage(), 1);
  });
  Click(610, 300, 3);
  Click(76, 96);  // down: the arrow flashes and the page repaints
  Wait(2);
  Capture("23b-prospect-card-page-2");
  Check([this] {
    const DraftListPanel* page = PageOf<DraftListPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Scroll(), 0);
    EXPECT_EQ(page->CardPage(), 2);
    EXPECT_GT(CountOnTheRight(card::kTextColour + 1), 0);
  });
  Click(100, 116 + 11 * 2 + 5, 3);
  Wait(2);
  Check([] {
    const DraftListPanel* page = PageOf<DraftListPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CardLine(), 255);
    EXPECT_EQ(page->CardPage(), 0);
  });
  Click(400, 200);
  // From May to January the prospect lists wait for February.
  Check([] { g_league.block.header.month = 2; });
  Click(224, 120);  // quarterbacks
  Wait(3);
  Capture("24-no-new-list");
  Check([] {
    EXPECT_EQ(Line(0), "NO NEW LIST");
    EXPECT_EQ(Line(1), "UNTIL FEBRUARY");
    EXPECT_EQ(DraftList()->Block().available, 0);
    g_league.block.header.month = 0;
  });
  Click(400, 200);
  // Room 4 goes back to the view turned left; a pool that cannot be read
  // leaves the page up with the notice.
  ClickRoom(4);
  Wait(4);
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kScoutingOfficeLeft);
  });
  Check([this] {
    const fs::path dp0 = ResolveGamePath(g_league.block.Path(LeaguePath::kDp0));
    std::error_code ec;
    fs::rename(dp0, root_ / "moved.DP0", ec);
    ASSERT_FALSE(ec) << ec.message();
  });
  Click(283, 80);
  Wait(4);
  Click(160, 190);
  Wait(3);
  Capture("25-no-pool");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kDraftList);
    EXPECT_EQ(Line(0), "NO NEW LIST");
    EXPECT_EQ(DraftList()->Block().available, 0);
  });
  Click(400, 200);
  ClickRoom(4);
  Wait(4);
  Run();
}

}  // namespace
}  // namespace hm
