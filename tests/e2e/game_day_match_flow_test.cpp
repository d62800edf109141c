// A league game day the user's club plays, through the real application on
// the headless host: the league loaded from the start menu, its game day
// on the pre-game screen, PLAY, the user's call of the coin (HEADS) and
// choice, and the match's play-calling board: calls by Enter and by a
// click, the kick-off on the kick meter, a time-out from the options panel
// over the match and a replay driven by its control panel's buttons; and
// the whole game day on to half time and its report, the end and its report,
// and the rest of the week on the simulated-game screen; and a damaged
// playbook file met on the game day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/screen_factory.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "field/on_field.h"
#include "field/field_random.h"
#include "field/play_phases.h"
#include "match/coin_toss_screen.h"
#include "match/game_options_panel.h"
#include "match/game_statistics.h"
#include "match/match_presentation.h"
#include "match/match_screen.h"
#include "match/pre_game_screen.h"
#include "match/replay_control_panel.h"
#include "match/replay_recorder.h"
#include "match/simulated_game_screen.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/damaged_playbook.h"
#include "tests/e2e/flow_league.h"
#include "tests/e2e/game_day_flow.h"

namespace hm {
namespace {

namespace ct = coin_toss;

constexpr int kMatchClub = 9;
int g_hub_entries = 0;
// Run on the hub's first entry, with the league loaded, before the game day.
std::function<void()> g_before_game_day;

// The calendar room: its first entry is a game day, the next ends the run.
class GameDayHub : public SeasonCalendarScreen {
 public:
  void Enter() override {
    if (g_hub_entries == 0 && g_before_game_day) g_before_game_day();
    SetExitCode(g_hub_entries++ == 0 ? calendar::kExitPreGame : 99);
  }
  void Tick() override { Screen::Tick(); }
};

class GameDayMatchFlow : public GameDayFlow {
 protected:
  GameDayMatchFlow() : GameDayFlow("game_day_match") {}
  static inline int16_t ballOn = 0;  // the yard line the board showed first
  // The board drawn whole again on the next frame, as at a new round.
  static void Redraw() { ScreenOf<MatchScreen>()->Core()->playCalling.playCallState = kCallNewRound; }
  static Panel* Board() {
    MatchScreen* s = ScreenOf<MatchScreen>();
    return s != nullptr && s->Presentation() != nullptr ? s->Presentation()->PanelOf(MatchPanel::kPlayCalling)
                                                        : nullptr;
  }
  void SaveFrame(const std::string& name, const host::CapturedFrame& frame) {
    const std::filesystem::path folder = std::filesystem::path(HM_CAPTURE_DIR) / capture_folder_;
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(host::SavePng(frame, (folder / (name + ".png")).string(), &error)) << error;
  }
  void SpaceAt(uint64_t frame) {
    host::Event e;
    e.type = host::EventType::kKeyDown;
    e.scancode = host::scan::kSpace;
    host_.Script(frame, e);
    e.type = host::EventType::kKeyUp;
    host_.Script(frame + 2, e);
  }
  // The pointer moved to (x, y), then a click there, from `frame` on.
  void ClickAt(uint64_t frame, int x, int y, int button = 1) {
    host::Event move;
    move.type = host::EventType::kMouseMove;
    move.x = x;
    move.y = y;
    host_.Script(frame, move);
    host_.ScriptClick(frame + 2, x, y, button);
  }
  // A line of the options panel over the pre-game skybox.
  void ClickOptionAt(uint64_t frame, int area, int button = 1) {
    const HotArea& a = game_options::kHotAreas[size_t(area)];
    ClickAt(frame, game_options::kPreGameX + a.x + a.width / 2, game_options::kPreGameY + a.y + a.height / 2, button);
  }
  // The user's hand on the first button: with a kick to make, Space sets
  // the meter running and locks it on its way up (`locking` is told of the
  // frame then shown); with the user's offence set, it snaps the ball. False
  // when nothing waits for the button.
  bool PressTheButton(uint64_t f, const host::CapturedFrame& shown,
                      const std::function<void(const host::CapturedFrame&)>& locking) {
    const KickMeterValues& meter = Match().kickMeter;
    const MatchState& m = Match().state;
    const bool snap = Play().playPhase == kPhaseAwaitSnap && m.possessionSide == m.userSide && !m.replayActive &&
                      (!meter.active || meter.locked);
    if (!meter.active && !snap) return false;
    if (f < keyFree_) return true;
    if (meter.active && !meter.running) {
      SpaceAt(f + 1);
      keyFree_ = f + 6;
    } else if (meter.active && !meter.locked && meter.power < -80) {
      locking(shown);
      SpaceAt(f + 1);
      keyFree_ = f + 6;
    } else if (snap) {
      SpaceAt(f + 1);
      keyFree_ = f + 6;
    }
    return true;
  }
  // The start menu's LOAD LEAGUE, the league, and its game day on the
  // pre-game screen.
  void LoadTheLeague() {
    Click(100, 120);  // the notice ends
    Wait(8);
    Click(100, 150);  // LOAD LEAGUE
    Wait(8);
    Click(220, 291);  // the league
    Wait(20);
  }
  // PLAY, the toss called (HEADS) and the top left choice, into the match.
  void TossIntoTheMatch(const std::string& prefix) {
    ClickArea(skybox::kHotAreas[skybox::kPlayArea]);
    Wait(10);
    CallHeadsAndWatchTheSpin(prefix);
    ClickArea(ct::kHotAreas[1]);
    Wait(10);
    Check([] { ASSERT_EQ(CurrentId(), screen_id::kMatch); });
  }
  uint64_t keyFree_ = 0;
  void SetUp() override {
    GameDayFlow::SetUp();
    g_hub_entries = 0;
    g_before_game_day = nullptr;
    g_calendar.Reset();
    SetClubNicknameSource(ClubNicknameUpper);
    RegisterSeasonScreens();
    RegisterScreen(screen_id::kGMOffice, [] { return std::make_unique<GameDayHub>(); });
    CreateLeague();
  }
  void TearDown() override {
    g_before_game_day = nullptr;
    g_calendar.Reset();
    SetClubNicknameSource(nullptr);
    GameDayFlow::TearDown();
  }
  // A league whose current week is a regular-season one in which the user's
  // club visits, so the user calls the coin.
  void CreateLeague() {
    std::string error;
    ASSERT_TRUE(CreateFlowLeague("G.AMEDAY", kMatchClub, "GAMEDAY", 57, &error)) << error;
    Schedule schedule;
    ASSERT_TRUE(schedule.Load(&error)) << error;
    const std::vector<uint8_t> games = schedule.ListUserTeamGames();
    int week = -1;
    for (int w = schedule.Header().preseason_weeks; 2 * w + 1 < int(games.size()) && games[size_t(2 * w)] != 254; ++w) {
      if (games[size_t(2 * w)] == kMatchClub && games[size_t(2 * w + 1)] != 255) {
        week = w;
        break;
      }
    }
    ASSERT_GE(week, 0) << "no week in which the user's club visits";
    g_league.block.header.week = uint8_t(week);
    g_league.block.header.simulate_games = 0;
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    g_league.Reset();
  }
};

TEST_F(GameDayMatchFlow, TheUserCallsTheTossAndReachesThePlayCallingBoard) {
  LoadTheLeague();
  Check([] {
    const PreGameScreen* s = ScreenOf<PreGameScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->userGameOpen);
    EXPECT_EQ(Match().state.userSide, 0) << "the user's club visits";
  });
  Capture("pre_game");
  TossIntoTheMatch("toss_");
  Check([] {
    const MatchScreen* s = ScreenOf<MatchScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Presentation()->PanelOf(MatchPanel::kPlayCalling)->IsVisible());
  });
  Capture("play_calling_kickoff");
  // Enter takes the recommended call: the board leaves for the kick-off.
  Key(host::scan::kReturn);
  Wait(4);
  Check([] { EXPECT_FALSE(Board()->IsVisible()) << "Enter called the kick-off"; });
  // When the board is back, a click on its first drawing calls that play;
  // the next time, its top strip opens the options panel over the match,
  // whose TIMEOUT spends one of the user's time-outs.
  auto stage = std::make_shared<int>(0);
  auto timeOuts = std::make_shared<int>(0);
  auto until = std::make_shared<uint64_t>(0);
  auto kicked = std::make_shared<bool>(false);
  const uint64_t last = frame_ + 20000;
  Every([this, stage, timeOuts, until, last, kicked](uint64_t f, const host::CapturedFrame& shown) {
    if (f > last) {
      ADD_FAILURE() << "the game day stopped at stage " << *stage;
      return true;
    }
    if (f < *until || CurrentId() != screen_id::kMatch || Board() == nullptr) return false;
    if (PressTheButton(f, shown, [this, kicked](const host::CapturedFrame& frame) {
          SaveFrame("kick_meter", frame);
          *kicked = true;
        })) {
      return false;
    }
    const bool offence = Match().state.possessionSide == Match().state.userSide;
    switch (*stage) {
      case 0:
        if (!Board()->IsVisible()) return false;
        // The board fades in before it is saved.
        host_.At(f + 30, [this, offence](const host::CapturedFrame& frame) {
          SaveFrame(offence ? "play_calling_offence" : "play_calling_defence", frame);
        });
        // The situation line with the ball past the 50 and short of it (an
        // arrow after the yard number each way), then as it was.
        host_.At(f + 31, [](const host::CapturedFrame&) {
          EXPECT_EQ(Match().state.kickoffPending, 0);
          ballOn = Match().state.yardLine;
          Match().state.yardLine = 65;
          Redraw();
        });
        host_.At(f + 32, [this](const host::CapturedFrame& frame) {
          SaveFrame("play_calling_ball_past_50", frame);
          Match().state.yardLine = 35;
          Redraw();
        });
        host_.At(f + 33, [this](const host::CapturedFrame& frame) {
          SaveFrame("play_calling_ball_short_of_50", frame);
          Match().state.yardLine = ballOn;
          Redraw();
        });
        ClickAt(f + 35, 176, 250);  // the first small drawing
        *until = f + 42;
        *stage = 1;
        return false;
      case 1:
        EXPECT_FALSE(Board()->IsVisible()) << "the click called the play";
        *stage = 2;
        return false;
      case 2: {
        if (!Board()->IsVisible()) return false;
        *timeOuts = Playbooks().sides[Match().state.userSide & 1].timeOutsLeft;
        ClickAt(f + 1, 320, 60);  // the top strip
        const HotArea& timeout = game_options::kHotAreas[game_options::kTimeoutArea];
        ClickAt(f + 10, game_options::kPreGameX + timeout.x + timeout.width / 2,
                game_options::kPreGameY + timeout.y + timeout.height / 2);
        host_.At(f + 8, [this](const host::CapturedFrame& frame) {
          EXPECT_TRUE(ScreenOf<MatchScreen>()->Presentation()->PanelOf(MatchPanel::kOptions)->IsVisible());
          SaveFrame("options_over_match", frame);
        });
        host_.At(f + 20, [this, timeOuts](const host::CapturedFrame& frame) {
          EXPECT_EQ(Playbooks().sides[Match().state.userSide & 1].timeOutsLeft, *timeOuts - 1);
          SaveFrame("time_out", frame);
        });
        *until = f + 22;
        *stage = 3;
        return false;
      }
      case 3: {
        // The last play again, by the replay control panel's buttons: "r"
        // on the board, back through the play, then its end button.
        if (!Board()->IsVisible()) return false;
        host::Event e;
        e.type = host::EventType::kKeyDown;
        e.scancode = host::scan::kA + ('r' - 'a');
        host_.Script(f + 1, e);
        e.type = host::EventType::kKeyUp;
        host_.Script(f + 3, e);
        const HotArea& backward = replay_controls::kHotAreas[replay_controls::kBackward];
        const HotArea& end = replay_controls::kHotAreas[replay_controls::kEnd];
        ClickAt(f + 20, backward.x + backward.width / 2, backward.y + backward.height / 2);
        host_.At(f + 50, [this](const host::CapturedFrame& frame) {
          EXPECT_EQ(Match().state.replayActive, 1);
          EXPECT_EQ(Replay().forward, 0) << "the backward button plays the replay backward";
          SaveFrame("replay_controls", frame);
        });
        ClickAt(f + 52, end.x + end.width / 2, end.y + end.height / 2);
        *until = f + 64;
        *stage = 4;
        return false;
      }
      case 4:
        EXPECT_EQ(Match().state.replayActive, 0) << "the end button ends the replay";
        *stage = 5;
        return true;
      default: return true;
    }
  });
  Wait(20000);
  Check([stage, kicked] {
    EXPECT_EQ(*stage, 5) << "the game day's script did not finish";
    EXPECT_TRUE(*kicked) << "the user's kick-off was kicked on the meter";
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// The club's playbook file, damaged while the league runs (cut short, as a
// crash of another program might leave it), is met when the game day sets
// up the books: the user is told once, over the pre-game page, which file it
// was, what was wrong and where it was kept; the game goes on with a fresh
// book and nothing more is said.
TEST_F(GameDayMatchFlow, ADamagedPlaybookMetOnTheGameDayIsToldOnceOverThePreGamePage) {
  static std::vector<uint8_t> cut;
  g_before_game_day = [] { test::CutThePlaybookShort(cut); };
  LoadTheLeague();
  Capture("damaged_playbook_pre_game");
  Check([this] {
    ASSERT_EQ(CurrentId(), screen_id::kPreGame);
    test::ExpectToldOfTheCutPlaybook(host_.Messages(), Data(""), "GAMEDAY", cut);
    EXPECT_EQ(Playbooks().sides[0].clubIndex, kMatchClub);
  });
  TossIntoTheMatch("damaged_playbook_");
  Wait(30);
  Check([this] { EXPECT_EQ(host_.Messages().size(), 1u) << "the user is told once"; });
  Run();
}

// What the whole game day went through, for the checks after the run.
struct WholeDay {
  int visits = 0;  // entries into the match
  bool onMatch = false;
  bool halfTime = false;
  bool over = false;
  bool week = false;
  std::set<std::string> saved;
  std::array<int, 2> finalScore{};
  std::array<std::string, 2> statsBefore;
  std::array<std::string, 2> statsAfter;
  int decidedBefore = -1;  // the user's club's wins and losses
  size_t audioMark = 0;    // the audio log's length when the match was last shown
};

std::string FileBytes(const std::string& gamePath) {
  std::ifstream in(ResolveGamePath(gamePath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Decided(int club) {
  Schedule schedule;
  std::string error;
  if (!schedule.Load(&error)) return -1;
  const TeamStanding s = schedule.Standing(club);
  return s.wins + s.losses;
}

// The whole game day through the real screens: the quarters set to 3:00 on
// the pre-game options, the user's calls by Enter whenever the board asks,
// the user's kicks on the meter, to half time (the match leaves to the
// pre-game screen, whose announcer gives the score), PLAY straight back to
// the match with the field at 320x200, on to the end (the final report),
// and PLAY on to the rest of the week. Once a half has shown what is looked
// for, its quarters are wound on to their last seconds, so the game stays
// short; the clock's own rules end them.
TEST_F(GameDayMatchFlow, TheGameDayGoesOnThroughHalfTimeAndTheEndToTheWeek) {
  namespace go = game_options;
  constexpr int kRight = 3;
  auto day = std::make_shared<WholeDay>();
  LoadTheLeague();
  // The random streams are set so that this game is decided in four
  // quarters: a tied game plays overtime periods until someone scores, which
  // can take a great many (other seeds were still 0-0 after 200,000 frames).
  Check([] {
    GameRand().Seed(1);
    PresentationRand().Seed(1);
    SetFieldSeed(9);
    SetRandomSeed(1);
  });
  Check([day] {
    ASSERT_EQ(CurrentId(), screen_id::kPreGame);
    day->statsBefore = {FileBytes(TeamStatsPath()), FileBytes(PlayerStatsPath())};
    day->decidedBefore = Decided(kMatchClub);
  });
  // The options strip opens the game options: 3:00 quarters, then EXIT.
  Click(320, 60);
  Wait(4);
  for (int i = 0; i < 3; ++i) {
    const HotArea& a = go::kHotAreas[kLineQuarterLength];
    Click(go::kPreGameX + a.x + a.width / 2, go::kPreGameY + a.y + a.height / 2, kRight);
    Wait(2);
  }
  const HotArea& exit = go::kHotAreas[go::kExitArea];
  Click(go::kPreGameX + exit.x + exit.width / 2, go::kPreGameY + exit.y + exit.height / 2);
  Wait(4);
  Check([] { EXPECT_EQ(Match().options[kOptionQuarterLength], 3); });
  TossIntoTheMatch("day_toss_");
  Check([] { EXPECT_EQ(Match().state.quarterLength, 3); });

  auto until = std::make_shared<uint64_t>(0);
  const uint64_t last = frame_ + 60000;
  Every([this, day, until, last](uint64_t f, const host::CapturedFrame& shown) {
    if (f > last) {
      const MatchState& m = Match().state;
      ADD_FAILURE() << "the game day stopped in quarter " << m.quarter << " on screen " << CurrentId() << " at "
                    << m.minutesLeft << ":" << m.secondsLeft << ", " << Playbooks().sides[0].score << "-"
                    << Playbooks().sides[1].score;
      return true;
    }
    const bool match = CurrentId() == screen_id::kMatch;
    if (match && !day->onMatch) ++day->visits;
    day->onMatch = match;
    if (match) day->audioMark = host_.Sound().Log().size();
    if (f < *until) return false;
    MatchState& m = Match().state;
    auto save = [this, day](const std::string& name, const host::CapturedFrame& frame) {
      if (day->saved.insert(name).second) SaveFrame(name, frame);
    };
    if (match && Board() != nullptr) {
      if (m.replayActive) return false;
      if (PressTheButton(f, shown, [save](const host::CapturedFrame& frame) {
            save(frame.width == 640 ? "kick_meter_640x480" : "kick_meter_320x200", frame);
          })) {
        return false;
      }
      MatchScreen* s = ScreenOf<MatchScreen>();
      const Panel* field = s->Presentation()->FieldView();
      if (field != nullptr && field->IsVisible()) {
        if (m.refereeSignalShown != 0) save("hud_signal", shown);
        if (shown.width == 320 && Play().ballSnapped == 0 && !Match().kickMeter.shown) save("hud_320x200", shown);
      }
      if (!Board()->IsVisible()) return false;
      // The board fades in; then the user takes the recommended call (the
      // calls of a snap from scrimmage saved, on offence and on defence).
      if (!m.kickoffPending && !m.extraPointPending) {
        const std::string name = m.possessionSide == m.userSide ? "play_calling_offence" : "play_calling_defence";
        host_.At(f + 30, [save, name](const host::CapturedFrame& frame) { save(name, frame); });
      }
      const bool firstHalfShown = day->saved.count("kick_meter_640x480") && day->saved.count("play_calling_offence") &&
                                  day->saved.count("play_calling_defence");
      const bool secondHalfShown = day->saved.count("kick_meter_320x200") != 0;
      if (m.minutesLeft > 0 && ((m.quarter <= 2 && firstHalfShown) || (m.quarter >= 3 && secondHalfShown))) {
        m.minutesLeft = 0;
        m.secondsLeft = std::min<int16_t>(m.secondsLeft, 15);
      }
      host_.ScriptKey(f + 31, host::scan::kReturn);
      *until = f + 36;
      return false;
    }
    if (CurrentId() == screen_id::kPreGame) {
      const HotArea& play = skybox::kHotAreas[skybox::kPlayArea];
      const size_t mark = day->audioMark;
      auto spoken = [this, mark](std::initializer_list<SoundId> ids) {
        const auto& log = host_.Sound().Log();
        for (size_t i = mark; i < log.size(); ++i) {
          for (SoundId id : ids) {
            if (log[i].kind == host::AudioLogEntry::Kind::kStart && log[i].name.find(SoundFileName(id)) != std::string::npos) {
              return true;
            }
          }
        }
        return false;
      };
      if (m.gameOver) {
        // The end: the final report is listened to, then PLAY.
        if (day->over || !ScreenOf<PreGameScreen>()->radioChannel.SequenceFinished()) return false;
        day->over = true;
        const auto& sides = Playbooks().sides;
        day->finalScore = {sides[0].score, sides[1].score};
        EXPECT_EQ(CurrentAnnouncerStage(), kStageFinal);
        EXPECT_EQ(shown.width, 640) << "the game ended with the field at 320x200; the pre-game screen is not";
        EXPECT_TRUE(spoken({299, 301})) << "the final report";
        save("final", shown);
        ClickAt(f + 30, play.x + play.width / 2, play.y + play.height / 2);
        *until = f + 40;
        return false;
      }
      if (day->halfTime) return false;
      // Half time: the report is listened to, the second half's field set to
      // 320x200 on the options over the skybox, and PLAY.
      const PreGameScreen* pre = ScreenOf<PreGameScreen>();
      if (!pre->radioChannel.SequenceFinished()) return false;
      day->halfTime = true;
      EXPECT_EQ(m.quarter, 3);
      EXPECT_EQ(CurrentAnnouncerStage(), kStageHalfTime);
      EXPECT_EQ(pre->canPlay, 1);
      EXPECT_TRUE(spoken({284})) << "the half-time report";
      EXPECT_TRUE(spoken({295, 277})) << "the half-time report names the leading club";
      save("half_time", shown);
      ClickAt(f + 2, 320, 60);
      ClickOptionAt(f + 10, kLineFieldResolution, kRight);
      ClickOptionAt(f + 18, go::kExitArea);
      host_.At(f + 24, [](const host::CapturedFrame&) { EXPECT_EQ(Match().options[kOptionFieldResolution], 1); });
      ClickAt(f + 26, play.x + play.width / 2, play.y + play.height / 2);
      *until = f + 40;
      return false;
    }
    if (CurrentId() == screen_id::kCoinToss) {
      ADD_FAILURE() << "the second half starts without a toss";
      return true;
    }
    const SimulatedGameScreen* week = ScreenOf<SimulatedGameScreen>();
    if (CurrentId() == screen_id::kSimulatedGame && week != nullptr && week->box.weekDone) {
      day->week = true;
      day->statsAfter = {FileBytes(TeamStatsPath()), FileBytes(PlayerStatsPath())};
      // The user's game is stored with its score, and counts in the standings.
      Schedule schedule;
      std::string error;
      EXPECT_TRUE(schedule.Load(&error)) << error;
      const int w = g_league.block.header.week;
      int found = 0;
      for (int i = 0; i < schedule.GameCount(w); ++i) {
        const ScheduleGame g = schedule.Game(w, i);
        if (!g.Involves(kMatchClub)) continue;
        ++found;
        EXPECT_TRUE(g.Played());
        EXPECT_EQ(int(g.visitor), kMatchClub);
        EXPECT_EQ(int(g.visitor_score), day->finalScore[0]);
        EXPECT_EQ(int(g.home_score), day->finalScore[1]);
      }
      EXPECT_EQ(found, 1) << "the user's game of the week";
      const bool decided = day->finalScore[0] != day->finalScore[1];
      EXPECT_EQ(Decided(kMatchClub), day->decidedBefore + (decided ? 1 : 0));
      save("week", shown);
      host_.ScriptKey(f + 2, host::scan::kEscape);  // the run ends here
      return true;
    }
    return false;
  });
  Wait(60000);
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;

  EXPECT_TRUE(day->halfTime);
  EXPECT_TRUE(day->over) << "the game never reached its end";
  EXPECT_TRUE(day->week) << "PLAY after the end leads to the rest of the week";
  EXPECT_EQ(day->visits, 2) << "the match is entered for each half";
  for (const char* name : {"play_calling_offence", "play_calling_defence", "kick_meter_640x480", "kick_meter_320x200",
                           "hud_signal", "hud_320x200", "half_time", "final", "week"}) {
    EXPECT_EQ(day->saved.count(name), 1u) << name << " was never shown";
  }
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(day->statsAfter[i].empty()) << "statistics file " << i;
    EXPECT_NE(day->statsAfter[i], day->statsBefore[i]) << "statistics file " << i << " was not written";
  }
}

}  // namespace
}  // namespace hm
