// The first screens a player sees, clicked through on the headless host with
// the generated art: the legal notice, the start menu, naming a new league,
// the question for a name already saved, the list of saved leagues with
// scrolling, loading and deleting, and the way out. Frames of every page are
// saved under the build folder (captures/start_menu/) for people to look at.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/data_check.h"
#include "framework/fatal_error.h"
#include "framework/folder_lock.h"
#include "framework/game_path.h"
#include "framework/message_text.h"
#include "framework/sound_channel.h"
#include "league/league_file_set.h"
#include "league/schedule.h"
#include "match/match_registry.h"
#include "match/match_state.h"
#include "office/office_art_check.h"
#include "office/start_menu_panel.h"
#include "office/start_menu_screen.h"
#include "tests/e2e/flow_test.h"
#include "tests/league/league_set_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace sm = start_menu;

StartMenuScreen* Menu() {
  return g_application ? dynamic_cast<StartMenuScreen*>(g_application->CurrentScreen()) : nullptr;
}

// The page the start menu shows, 255 when it is not the current screen.
int Page() { return Menu() ? Menu()->Block().page : 255; }

std::string ListEntry(int i) {
  return Menu() ? std::string(Menu()->Block().league_list[i].data()) : std::string("?");
}

class StartMenuFlow : public FlowTest {
 protected:
  StartMenuFlow() : FlowTest("start_menu") {}

  // A saved league: its 32 files, the .LGE holding a header with the general
  // manager's name "<NAME> GM", the .SCH a new league's schedule.
  void SaveFixtureLeague(const std::string& name) {
    ScheduleTemplate schedule;
    ASSERT_TRUE(ReadScheduleTemplate(schedule));
    const uint8_t seed = uint8_t(name[0] % kClubCount);
    for (const LeagueFileKind& kind : kLeagueFileSet) {
      std::vector<uint8_t> bytes = test::SoundLeagueFile(kind.extension, seed);
      if (kind.extension == "SCH") bytes = schedule.image;
      if (kind.extension == "LGE") {
        LeagueHeader header = test::SoundHeader(seed);
        header.gm_name.SetStr(name + " GM");
        bytes = test::SetBytes(header);
      }
      std::ofstream(Data(name + "." + std::string(kind.extension)), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
  }
};

TEST_F(StartMenuFlow, ANewLeagueOverASavedOneAsksFirstAndTakesBothTypedNames) {
  SaveFixtureLeague("ALPHA");
  Wait(3);
  Capture("01-legal-notice");
  Check([] {
    EXPECT_EQ(Page(), sm::kMainPage);
    EXPECT_EQ(Menu()->NoticeBlock().command, 0);
  });
  Click(100, 120);  // anywhere ends the notice
  Wait(2);
  Capture("02-start-menu-over-load-league");
  MoveTo(500, 25);
  Capture("03-start-menu-over-custom-league");
  Click(500, 25);
  Capture("04-name-entry");
  Check([] { EXPECT_EQ(Page(), sm::kNameEntryPage); });
  // Digits and a ninth letter are not taken; Enter moves to the second name.
  Type("Alpha1.");
  Key(host::scan::kReturn);
  Type("Pat O Doe 7");
  // The text cursor blinks: on for 10 frames of 21.
  Capture("05-names-typed");
  Wait(9);
  Capture("05-names-typed-blink");
  Check([] {
    EXPECT_STREQ(Menu()->Block().league_name.data(), "Alpha");
    EXPECT_STREQ(Menu()->Block().gm_name.data(), "Pat O Doe ");
  });
  Key(host::scan::kBackspace);
  Key(host::scan::kReturn);
  Wait(1);
  Capture("06-overwrite-question");
  Check([] { EXPECT_EQ(Page(), sm::kOverwritePage); });
  // No: back to the names, nothing made.
  MoveTo(350, 209);
  host_.ScriptClick(frame_, 350, 209);
  host_.At(frame_ + 1, [](const host::CapturedFrame& frame) {
    std::string error;
    const fs::path folder = fs::path(HM_CAPTURE_DIR) / "start_menu";
    fs::create_directories(folder);
    EXPECT_TRUE(host::SavePng(frame, (folder / "07-no-pressed.png").string(), &error));
  });
  Wait(4);
  Check([] {
    EXPECT_EQ(Page(), sm::kNameEntryPage);
    EXPECT_EQ(g_league.league_setup_mode, sm::kCustomLeague);
  });
  // Enter again, and yes this time.
  Key(host::scan::kReturn);
  Wait(2);
  Check([] { EXPECT_EQ(Page(), sm::kOverwritePage); });
  Click(300, 209);
  Wait(4);
  Run();

  // The league set-up screen takes the league from here; this flow
  // registers none (the one warning is for its id), the set-up's own flow
  // goes on from there.
  EXPECT_EQ(g_league.block.Path(LeaguePath::kBase), "game/data/Alpha");
  EXPECT_EQ(g_league.block.Path(LeaguePath::kLge), "Alpha");
  EXPECT_EQ(g_league.block.header.gm_name.Str(), "Pat O Doe");
  EXPECT_EQ(g_league.league_setup_mode, sm::kCustomLeague);
  EXPECT_EQ(FilesOf("ALPHA"), 32);  // overwriting is the set-up screen's business
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("id 5"), std::string::npos);
}

TEST_F(StartMenuFlow, TheDefaultLeagueWithAFreshNameGoesStraightToTheSetUp) {
  Click(10, 10);
  MoveTo(300, 25);
  Check([] {
    // The start menu resets the options and the words the screens share.
    EXPECT_EQ(Match().options[kOptionSounds], 1);
    EXPECT_EQ(Match().options[kOptionControls], 1);
    EXPECT_EQ(Match().options[kOptionWeather], 0);
    EXPECT_EQ(g_league.block.music_volume, 8);
    EXPECT_EQ(MusicVolumeOption(), 8);
  });
  Click(300, 25);
  // Enter with an empty league name only moves on; with an empty second
  // name it does nothing.
  Key(host::scan::kReturn);
  Key(host::scan::kReturn);
  Wait(2);
  Check([] { EXPECT_EQ(Page(), sm::kNameEntryPage); });
  Click(300, 192);  // back to the league name
  Type("Newco");
  Click(300, 237);
  Type("Lee");
  Key(host::scan::kReturn);
  Wait(3);
  Run();
  EXPECT_EQ(g_league.block.Path(LeaguePath::kBase), "game/data/Newco");
  EXPECT_EQ(g_league.block.header.gm_name.Str(), "Lee");
  EXPECT_EQ(g_league.league_setup_mode, sm::kDefaultLeague);
}

TEST_F(StartMenuFlow, TheLeagueListScrollsDeletesAndLoads) {
  const std::vector<std::string> names = {"ALPHA", "BRAVO", "CHARLIE", "DELTA",
                                          "ECHO",  "FOXTROT", "GOLF"};
  for (const std::string& name : names) SaveFixtureLeague(name);
  // No click: the notice gives way once 11 seconds have passed, 660 frames.
  auto notice_shows = [](const host::CapturedFrame& frame) {
    int text = 0;
    for (int y = 350; y < 360; ++y) {
      for (int x = 15; x < 200; ++x) text += frame.At(x, y) == 178;
    }
    return text > 0;
  };
  const uint64_t start = frame_;
  host_.At(start + 655, [&](const host::CapturedFrame& frame) { EXPECT_TRUE(notice_shows(frame)); });
  host_.At(start + 665, [&](const host::CapturedFrame& frame) { EXPECT_FALSE(notice_shows(frame)); });
  frame_ = start + 666;
  Click(100, 150);  // LOAD LEAGUE
  Wait(1);
  Capture("08-league-list");
  Check([&names] {
    ASSERT_EQ(Page(), sm::kLeagueListPage);
    EXPECT_EQ(Menu()->Block().league_count, 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ListEntry(i), names[size_t(i)]);
  });
  // Down moves the bar to the last row, then scrolls.
  for (int i = 0; i < 5; ++i) Click(419, 291);
  Capture("09-list-scrolled");
  // FOXTROT is in the last row now: delete it. The question names it, and
  // no keeps it.
  Click(300, 291);
  Wait(2);
  Capture("10-delete-question");
  Check([this] {
    EXPECT_EQ(Page(), sm::kDeletePage);
    EXPECT_EQ(FilesOf("FOXTROT"), 32);
  });
  Click(350, 209);  // no
  Wait(2);
  Check([this] {
    EXPECT_EQ(Page(), sm::kLeagueListPage);
    EXPECT_EQ(Menu()->Block().league_count, 7);
    EXPECT_EQ(FilesOf("FOXTROT"), 32);
  });
  Click(300, 291);
  Wait(2);
  Click(300, 209);  // yes
  Wait(2);
  Capture("10-list-after-delete");
  Check([] {
    EXPECT_EQ(Menu()->Block().league_count, 6);
    EXPECT_EQ(ListEntry(5), "GOLF");
  });
  // BRAVO, in the second row, is loaded.
  Click(300, 215);
  Click(220, 291);
  Wait(2);
  Check([this] { EXPECT_EQ(FilesOf("TMP_LGE"), 31); });
  Run();

  for (const std::string& name : names) {
    EXPECT_EQ(FilesOf(name), name == "FOXTROT" ? 0 : 32) << name;
  }
  std::vector<uint8_t> pointer;
  ASSERT_TRUE(ReadWholeFile(Data("fbstart.lge"), pointer));
  EXPECT_EQ(ParseStartLeagueFile(pointer), "BRAVO");
  EXPECT_EQ(g_league.block.header.gm_name.Str(), "BRAVO GM");
  // The working copies are made, and go again when the program ends.
  EXPECT_EQ(FilesOf("TMP_LGE"), 0);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("id 7"), std::string::npos);
}

TEST_F(StartMenuFlow, AFailedLoadOrDeleteIsReportedOnTheList) {
  SaveFixtureLeague("ALPHA");
  SaveFixtureLeague("BROKEN");
  SaveFixtureLeague("DELTA");
  std::ofstream(Data("BROKEN.TMS"), std::ios::trunc) << "short";
  // Folders where two files of the set should be cannot be removed.
  for (const char* file : {"DELTA.DOR", "DELTA.DP0"}) {
    fs::remove(Data(file));
    fs::create_directories(Data(file) / "inside");
  }
  Click(10, 10);
  Click(100, 150);
  Click(300, 215);  // BROKEN
  Click(220, 291);  // load
  Wait(3);
  Capture("11-load-failed");
  Check([] {
    EXPECT_EQ(Page(), sm::kLeagueListPage);
    EXPECT_NE(Menu()->Block().message.find("Could not load BROKEN: game/data/BROKEN.TMS"),
              std::string::npos)
        << Menu()->Block().message;
  });
  Click(300, 233);  // DELTA
  Click(300, 291);  // delete
  Wait(2);
  Click(300, 209);  // yes
  Wait(2);
  Capture("12-delete-failed");
  Check([] {
    // Both files, each from the game's folder and with the system's reason.
    const std::string& message = Menu()->Block().message;
    const std::string reason = ": unable to remove: " + std::error_code(ENOTEMPTY, std::generic_category()).message();
    EXPECT_EQ(message, "Could not delete DELTA: game/data/DELTA.DOR" + reason + "; game/data/DELTA.DP0" + reason);
    EXPECT_EQ(Menu()->Block().league_count, 2);  // its .TMS went
  });
  Click(370, 291);  // cancel: the main page, the report gone
  Wait(2);
  Check([] {
    EXPECT_EQ(Page(), sm::kMainPage);
    EXPECT_TRUE(Menu()->Block().message.empty());
  });
  Run();
  EXPECT_TRUE(fs::exists(Data("ALPHA.LGE")));
  EXPECT_TRUE(fs::exists(Data("DELTA.DOR")));
  EXPECT_FALSE(fs::exists(Data("DELTA.LGE")));
}

// A refusal longer than a line of the page is shown whole, over as many
// lines as it takes: the file from the game's folder and every word of why.
TEST_F(StartMenuFlow, ALongRefusalIsShownWhole) {
  SaveFixtureLeague("ECHO");
  {
    // Club 0's third player holds a position code that names no position.
    std::fstream tms(Data("ECHO.TMS"), std::ios::binary | std::ios::in | std::ios::out);
    tms.seekp(94 + 2 * 118 + 31);
    tms.put(char(176));
  }
  Click(10, 10);
  Click(100, 150);
  Click(300, 197);  // ECHO
  Click(220, 291);  // load
  Wait(3);
  Capture("13-long-refusal-whole");
  Check([] {
    EXPECT_EQ(Page(), sm::kLeagueListPage);
    EXPECT_EQ(Menu()->Block().message,
              "Could not load ECHO: game/data/ECHO.TMS: club 0, slot 2: position code 176 names no position group");
  });
  Run();
}

TEST_F(StartMenuFlow, ExhibitionLeavesForItsSetUp) {
  RegisterMatchScreens();  // the options box beside the clubs
  Click(10, 10, 3);  // a right click ends the notice too
  Click(320, 380);
  Wait(4);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kExhibitionSetup); });
  // Escape there goes back to the start menu and its video; Escape on the
  // menu ends the run.
  Key(host::scan::kEscape);
  WaitOutVideo(0);
  Wait(10);
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

TEST_F(StartMenuFlow, ExitEndsTheProgram) {
  Click(10, 10);
  Click(356, 220);
  // No Escape: the program ends by itself.
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_LE(host_.PresentCount(), frame_);
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}


// DEFAULT LEAGUE tapped with the pointer last resting on EXHIBITION: the
// press counts where it happened, not where the pointer was a frame before.
TEST_F(StartMenuFlow, ATapCountsWhereItHappenedNotWhereThePointerRested) {
  Click(10, 10);
  MoveTo(320, 380);  // over EXHIBITION
  Wait(3);
  Tap(300, 25);  // DEFAULT LEAGUE
  Wait(2);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kStartMenu);
    EXPECT_EQ(Page(), sm::kNameEntryPage);
    EXPECT_EQ(Menu()->Block().league_mode, sm::kDefaultLeague);
  });
  Run();
}

// What comes while the introduction plays is not lost: closing the window
// stops it and ends the program; F12 switches the display once it is over;
// the window losing the focus leaves it inactive, so nothing more is drawn.
TEST_F(StartMenuFlow, AQuitDuringTheIntroductionEndsTheProgram) {
  host_.ScriptQuit(5);
  constexpr uint64_t kAstray = 2000;
  host_.ScriptKey(kAstray, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_LT(host_.VideoFrameCount(), uint64_t(VideoFrameCount(0)));
  EXPECT_LE(host_.PresentCount(), 10u) << "the program ran on after the window was closed";
}

TEST_F(StartMenuFlow, F12DuringTheIntroductionSwitchesTheDisplay) {
  ASSERT_GT(VideoFrameCount(0), 10);
  host_.ScriptKey(5, host::scan::kF12);
  Wait(3);
  Check([this] { EXPECT_FALSE(host_.IsFullScreen()); });
  Wait(3);
  Run();
}

TEST_F(StartMenuFlow, TheFocusLostDuringTheIntroductionIsKept) {
  host::Event focus;
  focus.type = host::EventType::kFocusLost;
  host_.Script(5, focus);
  host_.KeepAllFrames(true);
  Wait(10);
  const uint64_t regained = frame_;
  focus.type = host::EventType::kFocusGained;
  host_.Script(regained, focus);
  Wait(5);
  Run();
  // The menu's first frame comes before the window takes what came during
  // the video; after it nothing is drawn until the focus comes back.
  size_t drawn = 0;
  for (const host::CapturedFrame& f : host_.Frames()) drawn += f.present_index < regained;
  EXPECT_LE(drawn, 1u) << "the start menu drew on into a window without the focus";
  EXPECT_GT(host_.Frames().size(), drawn);
}

// What a copy of the game started in a process of its own showed, and how
// it ended.
struct CopyRun {
  int status = -1;  // the exit status, or minus the signal that ended it
  std::vector<std::string> boxes;
};

// The exit status of a copy that could not be made to run as another user.
constexpr int kNoOtherUser = 77;

// A copy of the game in a process of its own. Whatever becomes of the test,
// the copy ends with it: an assertion that returns early must not leave it
// running, holding the folder.
class GameCopy {
 public:
  GameCopy() = default;
  ~GameCopy() {
    Close(go_);
    Close(said_);
    Close(ready_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;

  // For a held copy: waits until its first screen is up. False when it
  // ended before.
  bool WaitUntilRunning() {
    char c;
    const bool running = ready_ >= 0 && ::read(ready_, &c, 1) == 1;
    Close(ready_);
    return running;
  }
  // Lets the copy go on (it quits at the start menu) and waits for its end.
  CopyRun Finish() {
    Close(go_);
    std::string said;
    char buffer[512];
    for (ssize_t n; said_ >= 0 && (n = ::read(said_, buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    Close(said_);
    CopyRun run;
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    pid_ = -1;
    for (size_t at = 0, end; (end = said.find('\0', at)) != std::string::npos; at = end + 1) {
      run.boxes.push_back(said.substr(at, end - at));
    }
    return run;
  }

 private:
  friend class LeagueFolderLockFlow;
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  pid_t pid_ = -1;
  int said_ = -1;   // the texts of the boxes it showed, each ended by a zero
  int ready_ = -1;  // a byte once a held copy's first screen is up
  int go_ = -1;     // closing it lets a held copy go on
};

// The league folder's lock as the user meets it: copies of the game started
// through WinMain, each in a process of its own, while a first copy runs.
class LeagueFolderLockFlow : public StartMenuFlow {
 protected:
  // What stands in the league folder, with what a copy shows at its start.
  struct Case {
    const char* name;
    std::function<void()> arrange;    // before the first copy starts
    std::function<void()> meanwhile;  // while the first copy runs
    fs::path root;                    // the second copy's game folder
    std::string box;                  // what every copy says at its start ("": nothing)
    bool refused;                     // the second copy is refused, else it runs as the first
  };

  void SetUp() override {
    StartMenuFlow::SetUp();
    data_ = root_ / "game" / "data";
    old_lock_file_ = data_ / "hollowmark.lock";
    SaveFixtureLeague("FIRST");
    ASSERT_TRUE(WriteStartLeagueFile("FIRST"));
  }

  // Every entry of game/data as it stands: a file by its bytes, a link by
  // where it points, anything else by its kind. A folder this user may not
  // read is read all the same, its mode put back after.
  std::map<std::string, std::string> Folder() const {
    const fs::perms mode = fs::status(data_).permissions();
    fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::add);
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(data_)) {
      const std::string name = entry.path().filename().string();
      const fs::file_status status = entry.symlink_status();
      if (fs::is_symlink(status)) {
        entries[name] = "link to " + fs::read_symlink(entry.path()).string();
      } else if (fs::is_regular_file(status)) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadWholeFile(entry.path(), bytes)) << name;
        entries[name] = std::string(bytes.begin(), bytes.end());
      } else {
        entries[name] = fs::is_directory(status) ? "folder" : "other";
      }
    }
    fs::permissions(data_, mode);
    return entries;
  }
  // The same without the working copies of a loaded league.
  static std::map<std::string, std::string> WithoutWorkingCopies(std::map<std::string, std::string> entries) {
    std::erase_if(entries, [](const auto& entry) { return entry.first.rfind("TMP_LGE.", 0) == 0; });
    return entries;
  }

  // Starts a copy of the game on `root` in `copy`'s process, as a user
  // starts one; should it reach the start menu, it quits from there at once.
  // A held copy first stops with its first screen up, its league loaded
  // when `load`, until it is let go. With `other_user` it runs as a user
  // without root's powers, whom a file's mode bits stop (when the test runs
  // as root).
  void StartCopy(GameCopy& copy, const fs::path& root, bool other_user, bool hold, bool load) {
    int said[2];
    int ready[2];
    int go[2];
    if (::pipe(said) != 0) return;
    if (::pipe(ready) != 0 || ::pipe(go) != 0) {
      ::close(said[0]);
      ::close(said[1]);
      return;
    }
    std::fflush(nullptr);
    copy.pid_ = ::fork();
    if (copy.pid_ == 0) {
      ::close(said[0]);
      ::close(ready[0]);
      ::close(go[1]);
      ::alarm(120);  // a start that hangs fails the row instead of the whole run
      if (other_user && ::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
          ::_exit(kNoOtherUser);
        }
      }
      SetGameRoot(root);
      const int to_parent = said[1];
      host_.AnswerMessageBoxes([to_parent](host::MessageButtons, const std::string& text) {
        const std::string record = text + '\0';
        if (::write(to_parent, record.data(), record.size()) != ssize_t(record.size())) ::_exit(3);
        return false;
      });
      if (hold) {
        const int running = ready[1];
        const int until = go[0];
        SetStartupPhaseHook([running, until, load](StartupPhase phase) {
          if (phase != StartupPhase::kFirstScreenEntered) return;
          if (load && !LoadLeague()) ::_exit(4);
          char c = 1;
          if (::write(running, &c, 1) != 1) ::_exit(3);
          while (::read(until, &c, 1) > 0) {
          }
        });
      }
      host_.ScriptKey(frame_ + 2, host::scan::kEscape);
      host::Event close;
      close.type = host::EventType::kQuit;
      host_.Script(frame_ + 20000, close);
      ::_exit(WinMain(nullptr));
    }
    ::close(said[1]);
    ::close(ready[1]);
    ::close(go[0]);
    copy.said_ = said[0];
    copy.ready_ = ready[0];
    copy.go_ = go[1];
  }

  // Each row: a first copy starts and runs with its league loaded (where its
  // user may write); then whatever the row does to the folder; then a second
  // copy starts, on this game folder or another that shares its game/data,
  // and is refused before it touches any file (where the folder cannot be
  // locked, it runs and says so as the first did); and once the first copy
  // has ended, a copy starts and runs. No copy changes anything in the folder
  // but the working copies of the league it loads, and whatever stands at
  // the place of a lock file an earlier version made is left as it was.
  void RunRows(const std::vector<Case>& cases, bool other_user) {
    const std::string in_use = BoxText(std::string(kGameFolderInUseText));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The row's folder is put back however the row ends.
      struct PutBack {
        fs::path data;
        fs::path old_lock_file;
        fs::perms mode;
        ~PutBack() {
          std::error_code ec;
          fs::permissions(data, mode, ec);
          fs::remove(old_lock_file, ec);
        }
      } put_back{data_, old_lock_file_, fs::status(data_).permissions()};
      const std::vector<std::string> alone =
          c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box};
      c.arrange();
      const auto before = Folder();

      const bool load = !other_user;  // another user may not write here
      GameCopy first;
      StartCopy(first, root_, other_user, true, load);
      if (!first.WaitUntilRunning()) {
        const CopyRun run = first.Finish();
        if (run.status == kNoOtherUser) GTEST_SKIP() << "no copy can run as a user other than root here";
        FAIL() << "the first copy ended at its start with status " << run.status;
      }
      if (load) {
        EXPECT_EQ(FilesOf("TMP_LGE"), 31);
      }
      EXPECT_TRUE(WithoutWorkingCopies(Folder()) == before) << "the first copy changed the folder";
      c.meanwhile();
      const auto during = Folder();

      GameCopy second;
      StartCopy(second, c.root, other_user, false, false);
      const CopyRun second_run = second.Finish();
      EXPECT_EQ(second_run.status, c.refused ? kFatalExitStatus : 0);
      EXPECT_EQ(second_run.boxes, c.refused ? std::vector<std::string>{in_use} : alone);
      EXPECT_TRUE(Folder() == during) << "the second copy changed the folder";

      const CopyRun first_run = first.Finish();
      EXPECT_EQ(first_run.status, 0);
      EXPECT_EQ(first_run.boxes, alone);
      GameCopy next;
      StartCopy(next, root_, other_user, false, false);
      const CopyRun next_run = next.Finish();
      EXPECT_EQ(next_run.status, 0);
      EXPECT_EQ(next_run.boxes, alone);
      EXPECT_TRUE(Folder() == WithoutWorkingCopies(during)) << "the folder changed";
    }
  }

  fs::path data_;
  fs::path old_lock_file_;
};

// A second copy is refused by every road to the league folder: from the
// same game folder, or from another whose game/data is a link to it; and
// whatever is taken from the folder or put in it, or stands in it from an
// earlier version of the game (a lock file, or a folder, a link or a pipe
// in its place), changes nothing.
TEST_F(LeagueFolderLockFlow, TheLeagueFolderIsLockedByEveryRoadWhateverIsInIt) {
  // A second game folder whose league folder is the first one's, removed
  // however the test ends.
  struct LinkedGameFolder {
    fs::path root;
    ~LinkedGameFolder() {
      std::error_code ec;
      fs::remove_all(root, ec);
    }
  } linked{root_.string() + "-linked"};
  fs::remove_all(linked.root);
  fs::create_directories(linked.root / "game");
  for (const char* folder : {"data", "win95", "sounds", "avis"}) {
    fs::create_directory_symlink(root_ / "game" / folder, linked.root / "game" / folder);
  }

  auto nothing = [] {};
  auto old_lock_file = [this] { std::ofstream(old_lock_file_).put('\0'); };
  const std::vector<Case> cases = {
      {"a second copy on the same game folder", nothing, nothing, root_, "", true},
      {"a second game folder whose game/data is a link to the first's", nothing, nothing, linked.root, "", true},
      {"an old lock file removed while the first copy runs", old_lock_file, [this] { fs::remove(old_lock_file_); },
       root_, "", true},
      {"an old lock file replaced by a new file while the first copy runs", old_lock_file,
       [this] {
         fs::remove(old_lock_file_);
         std::ofstream(old_lock_file_) << "new";
       },
       root_, "", true},
      {"a folder at an old lock file's place", [this] { fs::create_directory(old_lock_file_); }, nothing, root_, "",
       true},
      {"a link to a league file at an old lock file's place",
       [this] { fs::create_symlink("FIRST.TMS", old_lock_file_); }, nothing, root_, "", true},
      {"a pipe at an old lock file's place", [this] { ASSERT_EQ(::mkfifo(old_lock_file_.c_str(), 0666), 0); },
       nothing, root_, "", true},
  };
  RunRows(cases, false);
}

// The same for a user whom the folder's mode bits stop. The lock needs
// nothing written, so a folder that cannot be written is locked; only one
// that cannot be read is not, and then every copy says so in a box, and
// what that risks and how to mend it, and runs on.
TEST_F(LeagueFolderLockFlow, TheLeagueFolderIsLockedForAUserWithoutRootsPowersOrHeIsTold) {
  auto nothing = [] {};
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::perms read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const std::vector<Case> cases = {
      {"an old lock file of another user that nobody may read",
       [this] {
         std::ofstream(old_lock_file_).put('\0');
         fs::permissions(old_lock_file_, fs::perms::none);
       },
       nothing, root_, "", true},
      {"a game folder that cannot be written", [&] { fs::permissions(data_, write, fs::perm_options::remove); },
       nothing, root_, "", true},
      {"a game folder that cannot be read", [&] { fs::permissions(data_, read, fs::perm_options::remove); }, nothing,
       root_,
       BoxText("This game folder cannot be locked against a second copy of the game: game/data cannot be opened: "
               "Permission denied.\nThe game runs on, but start no other copy on this game folder, or on another "
               "that shares its game/data, until this is mended: two copies at once would save their leagues over "
               "each other's.\nTo mend it, end the game, let your user read the folder game/data, and start again."),
       false},
  };
  RunRows(cases, true);
}

// A pack cut short, then a pack gone: start-up ends with the box naming it.
TEST_F(StartMenuFlow, ADamagedOrMissingPackEndsTheStartUpNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ClearRegisteredDataFiles();
  RegisterOfficeArtFiles();
  const fs::path pack = root_ / "game" / "win95" / "art" / "league.pak";
  fs::resize_file(pack, fs::file_size(pack) - 3);
  EXPECT_EXIT(WinMain(nullptr), ::testing::ExitedWithCode(kFatalExitStatus),
              "league.pak: chunk [0-9]+ runs past the end of the file");
  fs::remove(pack);
  EXPECT_EXIT(WinMain(nullptr), ::testing::ExitedWithCode(kFatalExitStatus), "league.pak not found");
  ClearRegisteredDataFiles();
}

// A save that stops dead after any number of its renames (a crash, a power
// cut), then a restart: start-up puts the saved league back together before
// the start menu lists it, and it loads, all of it old or all of it new.
TEST_F(StartMenuFlow, ASaveStoppedAfterAnyRenameIsWholeAfterARestart) {
  static constexpr int kStopped = 42;
  static constexpr int kSavedFiles = 31;
  // What follows the new schedule's end, and the seed of the other files'
  // new contents.
  static constexpr uint8_t kNewByte = 0x77;
  static constexpr uint8_t kNewSeed = 11;
  static constexpr size_t kScheduleTail = 16;
  auto saved_set = [this] {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(root_ / "game" / "data")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("SAVED.", 0) == 0) {
        EXPECT_TRUE(ReadWholeFile(entry.path(), files[name]));
      }
    }
    return files;
  };
  auto hidden_files = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "game" / "data")) {
      const std::string name = entry.path().filename().string();
      if (name[0] == '.') names.push_back(name);
    }
    return names;
  };

  for (int k = 0; k <= kSavedFiles; ++k) {
    SCOPED_TRACE("stopped after rename " + std::to_string(k));
    // Each run starts on a machine just switched on.
    host_.~FlowHost();
    new (&host_) FlowHost();
    host_.Watch(legibility_.get());
    SaveFixtureLeague("SAVED");
    const auto old_set = saved_set();

    // The first run, in a process of its own: the league is loaded, every
    // working copy changes, and the save stops after k renames.
    auto first_run = [&] {
      if (!WriteStartLeagueFile("SAVED") || !LoadLeague()) ::_exit(1);
      for (const LeagueFileKind& kind : kLeagueFileSet) {
        if (kind.extension == "GPF" || kind.extension == "LGE") continue;
        const fs::path working = ResolveGamePath("game/data/TMP_LGE." + std::string(kind.extension));
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(working, bytes)) ::_exit(1);
        if (kind.extension == "SCH") {
          // What follows a schedule's end marker is not read: the schedule
          // changes and stays one.
          bytes.insert(bytes.end(), kScheduleTail, kNewByte);
        } else {
          // Another league's file, which a load takes as well.
          bytes = test::SoundLeagueFile(kind.extension, kNewSeed);
        }
        if (!WriteFileAtomic(working, bytes)) ::_exit(1);
      }
      int replaced = 0;
      SetAtomicWriteHook([k, &replaced](const fs::path&, const char* step) {
        if (std::string(step) == "finish" || (std::string(step) == "replace" && replaced++ == k)) {
          ::_exit(kStopped);
        }
        return true;
      });
      SaveLeague([] { g_league.block.header.hour = 13; });
      ::_exit(2);  // the save was never stopped
    };
    EXPECT_EXIT(first_run(), ::testing::ExitedWithCode(kStopped), "");

    // The restart: the league is listed, alone, and loads.
    messages_.clear();
    frame_ = uint64_t(VideoFrameCount(0)) + 1;  // past the introduction video
    Click(10, 10);
    Click(100, 150);
    Wait(1);
    Check([] {
      ASSERT_EQ(Page(), sm::kLeagueListPage);
      EXPECT_EQ(Menu()->Block().league_count, 1);
      EXPECT_EQ(ListEntry(0), "SAVED");
    });
    Click(300, 197);
    Click(220, 291);
    Wait(2);
    Check([this] {
      EXPECT_EQ(FilesOf("TMP_LGE"), kSavedFiles);
      EXPECT_EQ(g_league.block.header.gm_name.Str(), "SAVED GM");
    });
    Run();

    // Before any rename the journal holds every new file: the save is
    // finished. After one, it is undone.
    const auto set = saved_set();
    if (k == 0) {
      ASSERT_EQ(set.size(), old_set.size());
      for (const auto& [name, bytes] : set) {
        if (name == "SAVED.GPF") {
          EXPECT_EQ(bytes, old_set.at(name));
        } else if (name == "SAVED.LGE") {
          ASSERT_EQ(bytes.size(), kLeagueBlockFileSize);
          EXPECT_EQ(bytes[96], 13);
        } else if (name == "SAVED.SCH") {
          std::vector<uint8_t> changed = old_set.at(name);
          changed.insert(changed.end(), kScheduleTail, kNewByte);
          EXPECT_EQ(bytes, changed);
        } else {
          EXPECT_EQ(bytes, test::SoundLeagueFile(name.substr(name.find('.') + 1), kNewSeed)) << name;
        }
      }
    } else {
      EXPECT_TRUE(set == old_set);
    }
    EXPECT_TRUE(hidden_files().empty()) << hidden_files()[0];
    const std::vector<std::string> warnings = Warnings();
    const std::string recovered = std::string(k == 0 ? "finished" : "undid") + " an interrupted save of 31 files";
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find(ResolveGamePath("game/data").string()) != std::string::npos &&
             w.find(recovered) != std::string::npos;
    })) << (warnings.empty() ? "no warnings" : warnings[0]);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace hm
