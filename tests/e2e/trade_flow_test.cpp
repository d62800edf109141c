// The trade room through the real program on the headless host: a created
// league is loaded from the start menu, the user walks from the office to
// the scouting office and on into the trade room, trades, and leaves for
// every room in turn.
//
// Two pages are not built yet: the scouting office's page (whose trade
// table asks for the trade room) and the trade page. Writes into their
// blocks stand in for the clicks on them. The contract office (23) and the
// front office (33) are not built either: stand-ins note the visit and send
// the user back to the scouting office.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/atomic_file.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "newspaper/office_rooms.h"
#include "newspaper/screen_family.h"
#include "playbook/depth_chart.h"
#include "roster/roster_registry.h"
#include "season/season_registry.h"
#include "season/trade_screen.h"
#include "tests/e2e/custom_league.h"
#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLeague = "TRADE";
constexpr int kUserClub = 3;
constexpr int kPartner = 17;

template <typename S>
S* ScreenOf() {
  return g_application ? dynamic_cast<S*>(g_application->CurrentScreen()) : nullptr;
}
ScreenId CurrentId() { return g_application ? g_application->CurrentScreenId() : 0; }

std::vector<ScreenId>* g_visits = nullptr;

// A room not built yet: notes the visit and walks on to the scouting office.
class RoomStandIn : public Screen {
 public:
  explicit RoomStandIn(ScreenId id) : id_(id) {}
  void Enter() override { g_visits->push_back(id_); }
  void Tick() override {
    SetExitCode(1);
    Screen::Tick();
  }
  ScreenId Leave() override { return screen_id::kScoutingOffice; }

 private:
  ScreenId id_;
};

std::vector<uint8_t> WorkingFile(LeaguePath which) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(ResolveGamePath(g_league.block.Path(which)), bytes));
  return bytes;
}

class TradeFlow : public FlowTest {
 protected:
  TradeFlow() : FlowTest("trade") {}

  void SetUp() override {
    FlowTest::SetUp();
    g_visits = &visits_;
    RegisterSeasonScreens();
    RegisterRosterPanels();
    RegisterScreenFamily();
    SetClubNicknameSource(ClubNicknameUpper);
    for (ScreenId id : {screen_id::kContractOffice, screen_id::kFrontOffice}) {
      RegisterScreen(id, [id] { return std::make_unique<RoomStandIn>(id); });
    }
  }
  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    SetClubNicknameSource(nullptr);
    g_visits = nullptr;
    FlowTest::TearDown();
  }

  void CreateLeague() {
    std::string error;
    ASSERT_TRUE(test::CreateCustomLeague(kUserClub, kLeague, 91, "T.RADER", &error)) << error;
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
      room->Block().trade_status = 1;
    });
    Wait(4);
    if (!capture.empty()) Capture(capture);
    Check([] {
      ASSERT_EQ(CurrentId(), screen_id::kTrade);
      EXPECT_NE(ScreenOf<TradeScreen>(), nullptr);
    });
  }

  // The room button `command` of the trade page; the room reached, and
  // whether the footsteps were heard on the way.
  void LeaveForRoom(uint16_t command, ScreenId room, bool footsteps) {
    auto heard = std::make_shared<size_t>(0);
    Check([this, command, heard] {
      *heard = host_.Sound().Log().size();
      ASSERT_NE(ScreenOf<TradeScreen>(), nullptr);
      ScreenOf<TradeScreen>()->Block().command = command;
    });
    Wait(3);
    Check([this, room, footsteps, heard, command] {
      if (room == screen_id::kContractOffice || room == screen_id::kFrontOffice) {
        EXPECT_EQ(visits_.empty() ? 0 : visits_.back(), room) << "command " << command;
      } else {
        EXPECT_EQ(CurrentId(), room) << "command " << command;
      }
      const auto& log = host_.Sound().Log();
      const bool walked = std::any_of(log.begin() + long(*heard), log.end(), [](const auto& e) {
        return e.kind == host::AudioLogEntry::Kind::kStart &&
               e.name.find("walkx4") != std::string::npos;
      });
      EXPECT_EQ(walked, footsteps) << "command " << command;
    });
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

  std::vector<ScreenId> visits_;
};

// The slot of the partner's least valued player.
int WeakestSlot(const TeamRecord& t) {
  int at = -1;
  for (int s = 0; s < kRosterSlots; ++s) {
    if (!t.players[s].IsEmpty() && (at < 0 || TradeValue(t.players[s]) < TradeValue(t.players[at]))) at = s;
  }
  return at;
}

TEST_F(TradeFlow, ATradeFromTheScoutingOfficeAndEveryRoomFromTheTradeRoom) {
  CreateLeague();
  LoadFromTheStartMenu();
  WalkToScoutingFromTheOffice();
  Capture("02-scouting-office");
  AskForTheTradeRoom("03-trade-room");

  // The partner, then a pick for his weakest player: accepted and written.
  struct Before {
    std::vector<uint8_t> tms, dor, ind, pbk;
    std::string incoming;
  };
  auto before = std::make_shared<Before>();
  Check([] { ScreenOf<TradeScreen>()->Block().partner_chosen = kPartner; });
  Wait(2);
  Check([before] {
    TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    ASSERT_EQ(b.partner_loaded, 1);
    ASSERT_EQ(b.user_club, kUserClub);
    before->tms = WorkingFile(LeaguePath::kTms);
    before->dor = WorkingFile(LeaguePath::kDor);
    before->ind = WorkingFile(LeaguePath::kInd);
    before->pbk = WorkingFile(LeaguePath::kPbk);
    const int slot = WeakestSlot(b.partner_team);
    before->incoming = b.partner_team.players[slot].name.Str();
    b.user_selections = {trade::kPickSelection, trade::kNoSelection, trade::kNoSelection};
    b.partner_selections = {uint16_t(slot), trade::kNoSelection, trade::kNoSelection};
    b.proposal = 1;
  });
  Wait(2);
  Capture("04-trade-accepted");
  Check([before] {
    const TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    ASSERT_EQ(b.accepted, 1);
    TeamRecord user;
    TeamRecord partner;
    ASSERT_TRUE(ReadTeamRecord(kUserClub, user));
    ASSERT_TRUE(ReadTeamRecord(kPartner, partner));
    EXPECT_EQ(std::memcmp(&user, &b.user_team, sizeof user), 0);
    EXPECT_EQ(std::memcmp(&partner, &b.partner_team, sizeof partner), 0);
    EXPECT_TRUE(std::any_of(std::begin(user.players), std::end(user.players),
                            [&](const PlayerRecord& p) { return p.name.Str() == before->incoming; }));
    DraftOrder order;
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), order));
    EXPECT_NE(WorkingFile(LeaguePath::kDor), before->dor);
    EXPECT_EQ(std::count(&order.picks[0][0], &order.picks[0][0] + 210, kUserClub), 6);
    const auto ind = WorkingFile(LeaguePath::kInd);
    EXPECT_EQ(std::memcmp(ind.data(), &b.stats, ind.size()), 0);
    // The user's depth chart is rebuilt for his new roster.
    const auto pbk = WorkingFile(LeaguePath::kPbk);
    EXPECT_NE(pbk, before->pbk);
    ASSERT_TRUE(RebuildDepthChart(kUserClub));
    EXPECT_EQ(WorkingFile(LeaguePath::kPbk), pbk);
  });

  // A second trade whose files cannot be written: all three stay as they
  // are, and the answer is a refusal.
  Check([before] {
    before->tms = WorkingFile(LeaguePath::kTms);
    before->dor = WorkingFile(LeaguePath::kDor);
    before->ind = WorkingFile(LeaguePath::kInd);
    SetAtomicWriteHook([](const fs::path& target, const char* step) {
      return !(target.extension() == ".DOR" && std::string(step) == "replace");
    });
    // Three picks for nothing: always accepted.
    TradeBlock& b = ScreenOf<TradeScreen>()->Block();
    b.user_selections = {trade::kPickSelection, trade::kPickSelection + 1, trade::kPickSelection + 2};
    b.partner_selections.fill(trade::kNoSelection);
    b.proposal = 1;
  });
  Wait(2);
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
  });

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
  AskForTheTradeRoom();
  LeaveForRoom(5, screen_id::kFrontOffice, true);
  AskForTheTradeRoom();
  LeaveForRoom(6, screen_id::kMedicalRoom, true);
  Capture("05-medical-room");
  Run();
  EXPECT_EQ(visits_, (std::vector<ScreenId>{screen_id::kContractOffice, screen_id::kFrontOffice}));
}

}  // namespace
}  // namespace hm
