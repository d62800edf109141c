// Draft day through the real application on the headless host: a created
// league is loaded from the start menu, and the draft screen is entered as
// the calendar enters it on draft day. A stand-in screen 7 sends the user
// to the draft at once, without the days of the calendar before it, and,
// when the draft leaves back to it, keeps the working files and ends the
// program.
// Most flows stand in pages that write into the draft's block what the
// user's clicks would, to drive the draft by the frame; one clicks the real
// pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"
#include "league/free_agent_pool.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "office/draft_pages.h"
#include "office/office_registry.h"
#include "platform/gf_devices.h"
#include "roster/roster_registry.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/team_playbook.h"
#include "season/draft_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/custom_league.h"
#include "tests/e2e/flow_test.h"
#include "tests/e2e/generated_tree.h"
#include "tools/mkdata/video_files.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A whole draft takes 1,260 frames of computer picks.
constexpr uint64_t kLastFrame = 3000;
constexpr const char* kDraftLeague = "DRAFT";
// The fourth club to pick in every round.
const uint8_t kDraftClub = kFirstDraftOrder[3];

// Every frame lasts a second of the program's clock, so that a displayed
// pick clock runs out in 900 frames.
class SlowClockHost : public host::HeadlessHost {
 public:
  bool Present(const host::FrameView& frame) override {
    const bool shown = HeadlessHost::Present(frame);
    if (legibility != nullptr) legibility->Presented(frame);
    SleepMicros(1'000'000);
    return shown;
  }
  test::LegibilityWatch* legibility = nullptr;
};

using Files = std::vector<std::vector<uint8_t>>;
const char* const kKeptFiles[] = {"TMS", "FAP", "DP0", "PBK"};

Files ReadWorkingFiles() {
  Files out;
  for (const char* ext : kKeptFiles) {
    std::vector<uint8_t> bytes;
    ReadWholeFile(ResolveGamePath(std::string("game/data/TMP_LGE.") + ext), bytes);
    out.push_back(std::move(bytes));
  }
  return out;
}

// What the flow saw.
struct Record {
  std::vector<Files> office_visits;  // the working files each time the office is reached
  // Every frame on the draft: pick, displayed clock, club on the clock.
  struct Frame {
    int pick;
    std::string clock;
    int club;
  };
  std::vector<Frame> frames;
  PlayerPoolFile prospects{};
  std::array<uint8_t, kPoolPlayers> drafted_by{};
  std::function<void(DraftScreen&, DraftBlock&)> user;  // what the user does on the pages
};
Record* g_record = nullptr;

// Screen 7: the first time, on to the draft; the next time, the end.
class OfficeStandIn : public Screen {
 public:
  void Tick() override {
    g_record->office_visits.push_back(ReadWorkingFiles());
    SetExitCode(1);
    Screen::Tick();
  }
  ScreenId Leave() override {
    return g_record->office_visits.size() == 1 ? draft::kDraftScreenId : kEndProgram;
  }
};

// A page of the draft: it writes the arguments the real page writes every
// frame (the board its filter, the results page its view and round) and
// whatever the user does.
class PageStandIn : public Panel {
 public:
  explicit PageStandIn(PanelId id) : id_(id) {}
  void Attach(Actor* client) override { block_ = static_cast<DraftBlock*>(client); }
  void Update() override {
    auto* screen = g_application ? dynamic_cast<DraftScreen*>(g_application->CurrentScreen())
                                 : nullptr;
    if (block_ == nullptr || screen == nullptr) return;
    g_record->frames.push_back({block_->pick, block_->clock_text.data(), screen->ClubOnClock()});
    g_record->prospects = block_->prospects;
    g_record->drafted_by = screen->DraftedBy();
    if (id_ == panel_id::kDraftBoard) block_->pick = draft::kAllPositions;
    if (id_ == panel_id::kDraftResults) {
      block_->pick = draft::kRoundView;
      block_->last_index = 0;
    }
    if (g_record->user) g_record->user(*screen, *block_);
  }

 private:
  PanelId id_;
  DraftBlock* block_ = nullptr;
};

// A real page that also records every frame, as the stand-in does, and
// hands the frame to the user's hook.
template <typename Page>
class Recorded : public Page {
 public:
  void Attach(Actor* client) override {
    block_ = static_cast<DraftBlock*>(client);
    Page::Attach(client);
  }
  void Update() override {
    auto* screen = g_application ? dynamic_cast<DraftScreen*>(g_application->CurrentScreen())
                                 : nullptr;
    if (block_ != nullptr && screen != nullptr) {
      g_record->frames.push_back({block_->pick, block_->clock_text.data(), screen->ClubOnClock()});
      g_record->prospects = block_->prospects;
      g_record->drafted_by = screen->DraftedBy();
      if (g_record->user) g_record->user(*screen, *block_);
    }
    Page::Update();
  }

 private:
  DraftBlock* block_ = nullptr;
};

class DraftFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("hm-draft-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    std::string error;
    ASSERT_TRUE(test::LayGeneratedTree(root_, &error)) << error;
    old_root_ = GameRoot();
    SetGameRoot(root_);
    g_league.Reset();
    g_record = &record_;
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) log_ += m + "\n";
    });
    legibility_ = std::make_unique<test::LegibilityWatch>("draft");
    host_.legibility = legibility_.get();
  }
  void TearDown() override {
    // Whatever the draft showed could be read where it was written.
    if (legibility_) {
      for (const std::string& fault : legibility_->Faults()) ADD_FAILURE() << fault;
    }
    host_.legibility = nullptr;
    legibility_.reset();
    SetLogSink(old_sink_);
    SetDeviceSetFactory(nullptr);
    ClearScreenRegistry();
    ClearPanelRegistry();
    host::SetCurrent(nullptr);
    SetGameRoot(old_root_);
    g_league.Reset();
    g_record = nullptr;
    fs::remove_all(root_);
  }

  // A custom league for kDraftClub, saved under kDraftLeague; the general
  // manager's draft option as asked.
  void CreateLeague(bool computer_drafts) {
    std::string error;
    ASSERT_TRUE(test::CreateCustomLeague(kDraftClub, kDraftLeague, 77, "D.RAFTER", &error)) << error;
    const fs::path lge = root_ / "game/data" / (std::string(kDraftLeague) + ".LGE");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(lge, bytes));
    bytes[offsetof(LeagueHeader, computer_drafts)] = computer_drafts ? 1 : 0;
    ASSERT_TRUE(WriteFileAtomic(lge, bytes, &error)) << error;
    g_league.Reset();
  }

  // The game from the start menu: the notice, LOAD LEAGUE, load the first
  // league; then the office stand-in and the draft.
  void Run() {
    host::SetCurrent(&host_);
    RegisterPlatformDevices();
    RegisterOfficeScreensAndPanels();
    RegisterSeasonScreens();
    // The pages' player card.
    RegisterRosterPanels();
    RegisterScreen(draft::kOfficeScreenId, [] { return std::make_unique<OfficeStandIn>(); });
    if (real_pages_) {
      RegisterPanel(panel_id::kDraftBoard, [] { return std::unique_ptr<Panel>(new Recorded<DraftBoardPanel>); });
      RegisterPanel(panel_id::kDraftResults,
                    [] { return std::unique_ptr<Panel>(new Recorded<DraftResultsPanel>); });
      RegisterPanel(panel_id::kDraftPick, [] { return std::unique_ptr<Panel>(new Recorded<DraftPickPanel>); });
    } else {
      for (PanelId id : {panel_id::kDraftBoard, panel_id::kDraftResults, panel_id::kDraftPick}) {
        RegisterPanel(id, [id] { return std::unique_ptr<Panel>(new PageStandIn(id)); });
      }
    }
    // The introduction video plays to its end before the notice.
    const uint64_t start = uint64_t(VideoFrameCount(0)) + 1;
    Click(start + 2, 100, 120);  // the notice ends
    Click(start + 10, 100, 150);  // LOAD LEAGUE
    Click(start + 20, 220, 291);  // load the first league
    // However the flow goes, the program ends.
    host_.ScriptKey(start + kLastFrame, host::scan::kEscape);
    EXPECT_EQ(WinMain(nullptr), 0);
    EXPECT_LT(host_.PresentCount(), start + kLastFrame) << "the flow did not end by itself\n" << log_;
  }

  // The pages read the pointer where the display last drew the cursor: the
  // pointer moves there two frames before the button goes down.
  void Click(uint64_t frame, int x, int y, int button = 1) {
    host::Event e;
    e.type = host::EventType::kMouseMove;
    e.x = x;
    e.y = y;
    host_.Script(frame, e);
    host_.ScriptClick(frame + 2, x, y, button);
  }

  // The frames on which the club was on the clock.
  std::vector<Record::Frame> FramesOf(int pick) const {
    std::vector<Record::Frame> out;
    for (const auto& f : record_.frames) {
      if (f.pick == pick) out.push_back(f);
    }
    return out;
  }
  int DraftedBy(int club) const {
    return int(std::count(record_.drafted_by.begin(), record_.drafted_by.end(), club));
  }

  // A click `after` frames from now, from within the run.
  void ClickSoon(uint64_t after, int x, int y, int button = 1) { Click(host_.PresentCount() + after, x, y, button); }
  void Capture(const std::string& name) {
    const fs::path folder = fs::path(HM_CAPTURE_DIR) / "draft";
    fs::create_directories(folder);
    std::string error;
    EXPECT_TRUE(host::SavePng(host_.LastFrame(), (folder / (name + ".png")).string(), &error)) << error;
  }

  SlowClockHost host_;
  std::unique_ptr<test::LegibilityWatch> legibility_;
  bool real_pages_ = false;
  Record record_;
  fs::path root_;
  fs::path old_root_;
  LogSink old_sink_;
  std::string log_;
};

// The user's pick in round 1 (the fourth of the draft).
constexpr int kUserPick = 4;

// A pixel's palette entry and the colour the frame showed it in.
struct Shown {
  int entry;
  std::array<int, 3> rgb;
  bool operator==(const Shown& o) const { return entry == o.entry && rgb == o.rgb; }
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << "entry " << s.entry << " (" << s.rgb[0] << ", " << s.rgb[1] << ", " << s.rgb[2] << ")";
}
Shown ShownAt(const host::CapturedFrame& f, int x, int y) {
  const host::Rgb c = f.ColorAt(x, y);
  return {f.At(x, y), {c.r, c.g, c.b}};
}

// The draft button's face at rest and pressed.
const Shown kDraftFaceIdle{225, {0, 123, 83}};
const Shown kDraftFacePressed{225, {23, 59, 51}};

// The results page's view tab v: the bar under its caption, lit or not.
Shown TabBar(int view, bool lit) {
  return {129 + 3 * view, lit ? std::array<int, 3>{218, 210, 210} : std::array<int, 3>{97, 97, 97}};
}
Shown TabBarAt(const host::CapturedFrame& f, int view) { return ShownAt(f, 212 + 121 * view, 86); }

TEST_F(DraftFlow, TheUserDraftsInRoundOneAndLeavingEarlyChangesNoFile) {
  CreateLeague(/*computer_drafts=*/false);
  uint8_t chosen = kNoProspect;
  record_.user = [&](DraftScreen& screen, DraftBlock& b) {
    if (screen.ClubOnClock() == kDraftClub && b.command == 0 && chosen == kNoProspect) {
      // The third row of the board.
      chosen = b.row_map[2];
      b.round = 2;
      b.command = draft::kDraftSelected;
    }
    if (screen.Position().pick == 10) b.command = draft::kLeave;
  };
  Run();

  ASSERT_EQ(record_.office_visits.size(), 2u);
  ASSERT_NE(chosen, kNoProspect);
  EXPECT_EQ(record_.drafted_by[chosen], kDraftClub);
  EXPECT_EQ(record_.prospects[chosen].draft_pick.Get(), kUserPick);
  EXPECT_EQ(DraftedBy(kDraftClub), 1);
  // Nine picks made, then the user left: nothing of them was written.
  EXPECT_EQ(int(std::count_if(record_.drafted_by.begin(), record_.drafted_by.end(),
                              [](uint8_t c) { return c != kNoClub; })),
            9);
  for (size_t k = 0; k < std::size(kKeptFiles); ++k) {
    EXPECT_EQ(record_.office_visits[1][k], record_.office_visits[0][k]) << kKeptFiles[k];
  }
}

// The board, the results and the pick page clicked: the user takes the
// third prospect of the board with the first pick of his, the first of the
// board in every later round; on the way he looks at the picks of round 1,
// wraps the round selector, looks at a club's picks, and watches a computer
// club's pick announced. The draft ends and the rookies are on the rosters.
TEST_F(DraftFlow, TheRealPagesClickedFromTheBoardToTheEndOfTheDraft) {
  CreateLeague(/*computer_drafts=*/false);
  real_pages_ = true;
  struct Seen {
    uint8_t first_choice = kNoProspect;
    std::set<int> user_turns;  // the picks whose clicks are scripted
    bool results = false;
    bool pick_page = false;
    bool announced = false;
    int round_seven_rows = -1;
    uint64_t results_at = 0;
    uint64_t pick_page_at = 0;
    uint64_t card_at = 0;
    bool draft_pressed = false;
  };
  auto seen = std::make_shared<Seen>();
  record_.user = [this, seen](DraftScreen& screen, DraftBlock& b) {
    const int pick = screen.Position().pick;
    const uint64_t now = host_.PresentCount();
    const draft::Page page = screen.CurrentPage();
    if (page == draft::Page::kBoard && screen.ClubOnClock() == kDraftClub && b.command == 0 &&
        !seen->user_turns.count(pick)) {
      seen->user_turns.insert(pick);
      // The first time the third row, then the first; then the draft button.
      const int row = seen->user_turns.size() == 1 ? 2 : 0;
      if (seen->user_turns.size() == 1) {
        seen->first_choice = b.row_map[size_t(row)];
        Capture("01-board-user-on-the-clock");
        // The buttons' lamps are painted in the entries the page lights.
        EXPECT_EQ(host_.LastFrame().At(216, 124), 228);
        EXPECT_EQ(host_.LastFrame().At(431, 124), 229);
        // So is the draft button's shading, at rest: highlight, face, shadows.
        EXPECT_EQ(host_.LastFrame().At(116, 268), 224);
        EXPECT_EQ(ShownAt(host_.LastFrame(), 200, 276), kDraftFaceIdle);
        EXPECT_EQ(host_.LastFrame().At(438, 284), 226);
        EXPECT_EQ(host_.LastFrame().At(439, 285), 227);
        // His card first: a right click on his row selects him too, then
        // one on the card's lower tab; the draft button takes him.
        seen->card_at = now;
        ClickSoon(1, 200, 150 + 11 * row + 5, 3);
        ClickSoon(8, 610, 300, 3);
        ClickSoon(15, 270, 276);
      } else {
        ClickSoon(1, 200, 150 + 11 * row + 5);
        ClickSoon(6, 270, 276);
      }
    }
    if (seen->card_at != 0 && page == draft::Page::kBoard) {
      const DraftBoardPanel* board = PageOf<DraftBoardPanel>();
      if (now == seen->card_at + 7) {
        Capture("01a-board-card");
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->CardPage(), 1);
        EXPECT_EQ(board->CardRow(), 2);
        EXPECT_EQ(board->Selection(), 2);
      }
      if (now == seen->card_at + 14) {
        Capture("01b-board-card-page-2");
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->CardPage(), 2);
      }
      // The draft button's click shows it pressed for a frame, then at rest.
      if (now > seen->card_at + 15 && now <= seen->card_at + 22) {
        const Shown face = ShownAt(host_.LastFrame(), 200, 276);
        if (face == kDraftFacePressed && !seen->draft_pressed) {
          seen->draft_pressed = true;
          Capture("01c-board-draft-pressed");
        } else {
          EXPECT_EQ(face, kDraftFaceIdle) << "frame " << now - seen->card_at;
        }
      }
      // The draft button put the card away.
      if (now == seen->card_at + 19) {
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->CardPage(), 0);
      }
    }
    // Round 1 half made: the results, round 7 (wrapped back), round 1, a club.
    if (pick == 12 && !seen->results && page == draft::Page::kBoard) {
      seen->results = true;
      seen->results_at = now;
      ClickSoon(1, 10, 150);      // the left edge
      ClickSoon(8, 158, 105);     // round back: from round 1 to round 7
    }
    if (seen->results && page == draft::Page::kResults) {
      const uint64_t t = now - seen->results_at;
      if (t == 7) {
        Capture("02-results-round-1");
        // The view by round is the current tab; the clubs' views are not.
        EXPECT_EQ(TabBarAt(host_.LastFrame(), 2), TabBar(2, true));
        EXPECT_EQ(TabBarAt(host_.LastFrame(), 0), TabBar(0, false));
        EXPECT_EQ(TabBarAt(host_.LastFrame(), 1), TabBar(1, false));
        EXPECT_EQ(host_.LastFrame().At(374, 80), 134);
      }
      if (t == 14) {
        seen->round_seven_rows = b.row_count;
        Capture("03-results-round-7");
      }
      if (t == 15) ClickSoon(1, 442, 105);  // round forward: back to round 1
      if (t == 22) ClickSoon(1, 200, 137 + 5, 3);  // the first pick's card
      if (t == 27) {
        Capture("03a-results-card");
        const DraftResultsPanel* results = PageOf<DraftResultsPanel>();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->Selection(), 0);
        EXPECT_EQ(results->CardPage(), 1);
      }
      if (t == 28) ClickSoon(1, 180, 81);   // the first conference's clubs
      if (t == 35) {
        Capture("04-results-by-club");
        EXPECT_EQ(TabBarAt(host_.LastFrame(), 0), TabBar(0, true));
        EXPECT_EQ(TabBarAt(host_.LastFrame(), 2), TabBar(2, false));
        ClickSoon(1, 620, 150);  // back to the board
      }
    }
    // Later, the pick page until a computer club's choice is announced.
    if (pick == 40 && !seen->pick_page && page == draft::Page::kBoard) {
      seen->pick_page = true;
      ClickSoon(1, 620, 150);
    }
    if (page == draft::Page::kPickPage && !seen->announced && (b.clock & 0xFF) < 50 &&
        b.club_choice != kNoProspect) {
      seen->announced = true;
      // The announcement names the prospect the club on the clock took.
      EXPECT_EQ(b.club_choice, screen.PickedProspects()[size_t(pick - 1)]);
      EXPECT_EQ(record_.drafted_by[b.club_choice], screen.ClubOnClock());
      ClickSoon(3, 10, 150);
    }
    if (page == draft::Page::kPickPage && seen->announced && !seen->pick_page_at) {
      seen->pick_page_at = now;
    }
    if (seen->pick_page_at != 0 && now == seen->pick_page_at + 1) Capture("05-pick-announced");
  };
  Run();

  ASSERT_EQ(record_.office_visits.size(), 2u);
  ASSERT_NE(seen->first_choice, kNoProspect);
  EXPECT_EQ(record_.drafted_by[seen->first_choice], kDraftClub);
  EXPECT_EQ(record_.prospects[seen->first_choice].draft_pick.Get(), kUserPick);
  EXPECT_EQ(DraftedBy(kDraftClub), 7);
  EXPECT_TRUE(seen->announced);
  EXPECT_TRUE(seen->draft_pressed);
  EXPECT_EQ(seen->round_seven_rows, 0);
  // The rookie is on his roster in the written team file.
  auto teams = std::make_unique<TeamFile>();
  ASSERT_EQ(record_.office_visits[1][0].size(), sizeof(TeamFile));
  std::memcpy(teams.get(), record_.office_visits[1][0].data(), sizeof(TeamFile));
  const PlayerRecord& rookie = record_.prospects[seen->first_choice];
  const TeamRecord& user = (*teams)[kDraftClub];
  EXPECT_TRUE(std::any_of(std::begin(user.players), std::end(user.players), [&](const PlayerRecord& p) {
    return !p.IsEmpty() && p.name.Str() == rookie.name.Str();
  }));
}

TEST_F(DraftFlow, AUserWhoLetsTheClockRunOutLosesHisPick) {
  CreateLeague(/*computer_drafts=*/false);
  record_.user = [](DraftScreen& screen, DraftBlock& b) {
    if (screen.Position().pick == kUserPick + 3) b.command = draft::kLeave;
  };
  Run();

  const auto on_clock = FramesOf(kUserPick);
  ASSERT_FALSE(on_clock.empty());
  EXPECT_EQ(on_clock.front().club, kDraftClub);
  // His clock was set when the club before him chose, and has run for the
  // three frames (three seconds here) of that choice and its pick clock; it
  // runs out a frame after 0:00.
  EXPECT_EQ(on_clock.front().clock, "14:57");
  EXPECT_EQ(on_clock.size(), 15u * 60u - 2u);
  EXPECT_EQ(on_clock.back().clock, " 0:00");
  const auto next = FramesOf(kUserPick + 1);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front().club, kFirstDraftOrder[kUserPick]);
  EXPECT_EQ(next.front().clock, "15:00");
  EXPECT_EQ(DraftedBy(kDraftClub), 0);
  EXPECT_EQ(DraftedBy(kFirstDraftOrder[kUserPick]), 1);
  EXPECT_EQ(record_.office_visits.size(), 2u);
}

TEST_F(DraftFlow, AWholeDraftRunByTheComputerPutsSevenRookiesOnEveryClub) {
  CreateLeague(/*computer_drafts=*/true);
  Run();

  ASSERT_EQ(record_.office_visits.size(), 2u);
  const Files& before = record_.office_visits[0];
  const Files& after = record_.office_visits[1];
  ASSERT_EQ(after[0].size(), sizeof(TeamFile));
  auto old_teams = std::make_unique<TeamFile>();
  auto new_teams = std::make_unique<TeamFile>();
  std::memcpy(old_teams.get(), before[0].data(), sizeof(TeamFile));
  std::memcpy(new_teams.get(), after[0].data(), sizeof(TeamFile));
  for (int c = 0; c < kClubCount; ++c) {
    const TeamRecord& t = (*new_teams)[size_t(c)];
    EXPECT_EQ(PlayerCount(t), PlayerCount((*old_teams)[size_t(c)]) + 7) << "club " << c;
    EXPECT_EQ(DraftedBy(c), 7) << "club " << c;
    std::set<int> numbers;
    for (const PlayerRecord& p : t.players) {
      if (p.IsEmpty()) continue;
      EXPECT_TRUE(numbers.insert(p.num).second) << "club " << c << " wears " << int(p.num) << " twice";
      EXPECT_GE(p.num, 1);
      EXPECT_LE(p.num, 99);
    }
    // Each of his picks is on the roster, active and healthy.
    for (int i = 0; i < kPoolPlayers; ++i) {
      if (record_.drafted_by[size_t(i)] != c) continue;
      const PlayerRecord& prospect = record_.prospects[size_t(i)];
      const auto it = std::find_if(std::begin(t.players), std::end(t.players), [&](const PlayerRecord& p) {
        return !p.IsEmpty() && p.name.Str() == prospect.name.Str() &&
               p.draft_pick.Get() == prospect.draft_pick.Get();
      });
      ASSERT_NE(it, std::end(t.players)) << prospect.name.Str();
      EXPECT_EQ(it->status.Get(), 0u);
    }
  }
  // The other 40 went to the pool by its rules, in pool order.
  auto pool = std::make_unique<PlayerPoolFile>();
  std::memcpy(pool.get(), before[1].data(), sizeof(PlayerPoolFile));
  int undrafted = 0;
  for (int i = 0; i < kPoolPlayers; ++i) {
    if (record_.drafted_by[size_t(i)] != kNoClub) continue;
    ++undrafted;
    PlayerRecord p = record_.prospects[size_t(i)];
    ReleaseIntoPool(*pool, p);
  }
  EXPECT_EQ(undrafted, 40);
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(pool.get()),
                                 reinterpret_cast<uint8_t*>(pool.get()) + sizeof(PlayerPoolFile)),
            after[1]);
  EXPECT_EQ(after[2], before[2]);  // the pool of prospects itself stays
  // The user's depth chart is the computer's for his new roster.
  auto side = std::make_unique<TeamPlaybook>();
  ASSERT_EQ(before[3].size(), sizeof(TeamPlaybook));
  std::memcpy(side.get(), before[3].data(), sizeof(TeamPlaybook));
  BuildComputerDepthChart(*side, (*new_teams)[kDraftClub]);
  EXPECT_NE(after[3], before[3]);
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(side.get()),
                                 reinterpret_cast<uint8_t*>(side.get()) + sizeof(TeamPlaybook)),
            after[3]);
}

}  // namespace
}  // namespace hm
