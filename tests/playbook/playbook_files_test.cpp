/*
 * Tests the playbook file layer over game data the fixture writes. The areas covered are offensive
 * books chosen by plan index, the read-only book, read-write .PBK blocks and what they refuse,
 * rebuilding a user playbook whose file is missing or unusable, retargeting plans when coaches
 * change, exhibition defaults, and the .GPF game-plan file. Side 0 usually writes the file and
 * side 1 reads it back, so a byte compare of the two blocks shows a full round trip. Failed loads
 * must leave the target block untouched, and a score value set beforehand serves as the witness.
 */
#include "playbook/playbook_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/atomic_file.h"
#include "playbook/depth_chart.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "tests/playbook/playbook_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Raw bytes of a whole block, for byte-exact compares between sides or against a file.
std::vector<uint8_t> BlockBytes(const TeamPlaybook& b) {
  const auto* p = reinterpret_cast<const uint8_t*>(&b);
  return {p, p + sizeof(b)};
}

// True when every call in the offensive game plan is empty; a failed load must leave the plan this
// way.
bool PlanIsEmpty(const TeamPlaybook& b) {
  for (const auto& s : b.offenseGamePlan) {
    for (const PlayCall& c : s) {
      if (!c.IsEmpty()) return false;
    }
  }
  return true;
}

class PlaybookFilesTest : public PlaybookTest {
 protected:
  fs::path Pbk() const { return Data() / "TMP_LGE.PBK"; }
};

TEST_F(PlaybookFilesTest, BooksLoadIntoTheSideOrLeaveItEmpty) {
  WriteGameData();
  TeamPlaybook& b = Playbooks().sides[0];
  b.offensePlanIndex = 5;
  b.offenseStyle = 8;
  ASSERT_TRUE(LoadOffensePlaybook(0));
  // Plan 5 reads the sixth book: its play list, ended by 10101.
  std::vector<uint8_t> book = DataBytes("game/data/plybook6.gpk");
  // Book words are little-endian 16-bit, so byte 2i is the low half and byte 2i+1 is shifted left
  // by 8.
  auto word = [&](size_t i) { return static_cast<int16_t>(book[2 * i] | (book[2 * i + 1] << 8)); };
  size_t n = 0;
  // The book ends with kMenuEnd and the side's list with kPlayListEnd, so the loop compares up to
  // the book's marker and then checks the side's own end.
  for (; word(n) != kMenuEnd; ++n) ASSERT_EQ(b.offensePlayList[n], word(n)) << n;
  EXPECT_EQ(b.offensePlayList[n], kPlayListEnd);
  EXPECT_FALSE(PlanIsEmpty(b));

  // A failed load never leaves the last game's book behind.
  enum class Break { kNothing, kRemove, kGarbage };
  struct Case {
    const char* what;
    int plan;
    Break brk;
    const char* message;
  };
  const Case cases[] = {
      {"a plan with no book", 6, Break::kNothing, "offensive plan 6 has no book"},
      {"the book missing", 2, Break::kRemove, "could not be read"},
      {"a damaged book", 2, Break::kGarbage, "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rewrites the game data and makes one good load first, so the failing load must
    // clear a book that was really there.
    WriteGameData();
    b.offensePlanIndex = 0;
    ASSERT_TRUE(LoadOffensePlaybook(0));
    // Plan 2 reads plybook3.gpk, so removing or overwriting that file breaks only the case's load.
    if (c.brk == Break::kRemove) fs::remove(Data() / "plybook3.gpk");
    // A book of the right size filled with 1s is still refused as damaged, so the check looks past
    // the size.
    if (c.brk == Break::kGarbage) WriteBytes("game/data/plybook3.gpk", std::vector<uint8_t>(kOffenseBookBytes, 1));
    b.offensePlanIndex = static_cast<uint8_t>(c.plan);
    log_.clear();
    EXPECT_FALSE(LoadOffensePlaybook(0));
    EXPECT_EQ(b.offensePlayList[0], kPlayListEnd);
    EXPECT_TRUE(PlanIsEmpty(b));
    EXPECT_NE(log_.find(c.message), std::string::npos) << log_;
  }

  // The defensive book: read whole, or empty.
  ASSERT_TRUE(LoadDefensePlaybook(1));
  EXPECT_EQ(std::memcmp(Playbooks().sides[1].defenseBook, DataBytes("game/data/dplbook.gpk").data(),
                        kDefenseBookBytes),
            0);
  // A 100-byte book is refused, and the first word becomes the end marker.
  WriteBytes("game/data/dplbook.gpk", std::vector<uint8_t>(100, 0));
  EXPECT_FALSE(LoadDefensePlaybook(1));
  EXPECT_EQ(Playbooks().sides[1].defenseBook[0], kPlayListEnd);
}

TEST_F(PlaybookFilesTest, ReadOnlyBookLoadsOnce) {
  WriteGameData();
  ROPlaybook book;
  // Index 0 cannot be opened either. A second Load on an already loaded book gives
  // kPlaybookWrongState instead of reloading.
  EXPECT_EQ(book.Load(7), kPlaybookCannotOpen) << "the defensive book is not an offensive book";
  EXPECT_EQ(book.Load(0), kPlaybookCannotOpen);
  EXPECT_EQ(book.Load(1), kPlaybookOk);
  EXPECT_EQ(book.Area().size(), static_cast<size_t>(kOffenseBookBytes));
  EXPECT_EQ(book.Load(2), kPlaybookWrongState);
}

TEST_F(PlaybookFilesTest, PlaybookFileSavesAndLoadsWholeBlocks) {
  WriteGameData();
  MakeLeague(4, 1, 6, 3, 5);
  // Side 0 sets up the league's playbook and writes the .PBK, whose size must be exactly one
  // block.
  ASSERT_TRUE(SetupTeamPlaybook(0, 1, 6, 3, 5));
  ASSERT_EQ(fs::file_size(Pbk()), sizeof(TeamPlaybook));
  const std::vector<uint8_t> saved = BlockBytes(Playbooks().sides[0]);

  RWPlaybook file;
  EXPECT_EQ(file.Save(), kPlaybookWrongState) << "nothing attached";
  // Open attaches side 1 to the file and Load fills it, so it must match side 0's saved block.
  ASSERT_EQ(file.Open(1), kPlaybookOk);
  ASSERT_EQ(file.Load(), kPlaybookOk);
  EXPECT_EQ(BlockBytes(Playbooks().sides[1]), saved);
  log_.clear();
  EXPECT_EQ(file.Save(), kPlaybookOk);
  // A save detaches the block, so a second save has nothing to write. The empty log shows the
  // first save reported nothing.
  EXPECT_EQ(file.Save(), kPlaybookWrongState) << "a save lets go of the block";
  EXPECT_TRUE(log_.empty()) << log_;

  // A short file: refused, the block as it was.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(Pbk(), bytes));
  // The file is cut to 40000 of 40192 bytes.
  bytes.resize(40000);
  WriteBytes(kTestPbk, bytes);
  // If the refused load touched side 1, this score would change.
  Playbooks().sides[1].score = 21;
  RWPlaybook again;
  again.Open(1);
  EXPECT_EQ(again.Load(), kPlaybookShortTransfer);
  EXPECT_FALSE(again.IsReady());
  EXPECT_NE(log_.find("RWPlaybook::Load(): read only 40000 of 40192 bytes."), std::string::npos) << log_;
  EXPECT_EQ(Playbooks().sides[1].score, 21);

  // A missing file is not made by loading it, only by opening it: a block
  // of zeros, which a load refuses until a save fills it.
  fs::remove(Pbk());
  RWPlaybook missing;
  // Attach binds the side without touching the disk, so the load finds no file and creates none.
  missing.Attach(1);
  EXPECT_EQ(missing.Load(), kPlaybookCannotOpen);
  EXPECT_FALSE(fs::exists(Pbk()));
  RWPlaybook opened;
  // Open creates a missing file as 40192 zero bytes. The next Load refuses those as bad contents,
  // and side 1 keeps its score.
  EXPECT_EQ(opened.Open(1), kPlaybookOk);
  ASSERT_TRUE(fs::exists(Pbk()));
  EXPECT_EQ(fs::file_size(Pbk()), sizeof(TeamPlaybook));
  EXPECT_EQ(opened.Load(), kPlaybookBadContents);
  EXPECT_EQ(Playbooks().sides[1].score, 21);
  // Opening an existing file leaves it as it is.
  WriteBytes(kTestPbk, bytes);
  RWPlaybook kept;
  kept.Open(1);
  // Open leaves an existing 40000-byte file at that size, neither padding nor replacing it.
  EXPECT_EQ(fs::file_size(Pbk()), 40000u);
}

// What a .PBK may hold: one broken field at a time, each refused.
TEST_F(PlaybookFilesTest, DamagedBlocksAreRefused) {
  WriteGameData();
  MakeLeague(4, 1, 6, 3, 5);
  ASSERT_TRUE(SetupTeamPlaybook(0, 1, 6, 3, 5));
  const TeamPlaybook good = Playbooks().sides[0];
  // An empty message from the check means the block has no problems.
  EXPECT_EQ(CheckTeamPlaybook(good), "");
  struct Case {
    const char* what;
    void (*breakIt)(TeamPlaybook&);
  };
  const Case cases[] = {
      {"zero-filled", [](TeamPlaybook& b) { std::memset(static_cast<void*>(&b), 0, sizeof(b)); }},
      {"club index", [](TeamPlaybook& b) { b.clubIndex = 30; }},
      {"offensive plan", [](TeamPlaybook& b) { b.offensePlanIndex = 6; }},
      {"defensive plan", [](TeamPlaybook& b) { b.defensePlanIndex = 5; }},
      {"offensive style", [](TeamPlaybook& b) { b.offenseStyle = 22; }},
      {"play list unended", [](TeamPlaybook& b) {
         for (le16s& w : b.offensePlayList) w = 0;
       }},
      {"play id", [](TeamPlaybook& b) { b.offensePlayList[2] = 499; }},
      {"defensive book unended", [](TeamPlaybook& b) {
         for (le16s& w : b.defenseBook) w = 1;
       }},
      {"game-plan call", [](TeamPlaybook& b) { b.offenseGamePlan[9][3].formation = 14; }},
      {"defensive plan play", [](TeamPlaybook& b) { b.defenseGamePlan[2][0] = 138; }},
      {"defensive plan formation", [](TeamPlaybook& b) { b.defensePlanSource[2][4] = 17; }},
      {"depth slot", [](TeamPlaybook& b) { b.offenseDepth[3][2] = 80; }},
      {"group depth", [](TeamPlaybook& b) { b.groupDepth[14][9] = 90; }},
  };
  for (const Case& c : cases) {
    // Each case breaks its own copy of the good block, kept on the heap because a block is 40192
    // bytes.
    auto block = std::make_unique<TeamPlaybook>(good);
    c.breakIt(*block);
    EXPECT_NE(CheckTeamPlaybook(*block), "") << c.what;
    std::string error;
    // The broken block is written straight to the league file, so only Load's own checks can catch
    // it.
    ASSERT_TRUE(WriteLeagueFile(kTestPbk, *block, &error)) << error;
    Playbooks().sides[1].score = 3;
    RWPlaybook file;
    file.Open(1);
    EXPECT_EQ(file.Load(), kPlaybookBadContents) << c.what;
    EXPECT_EQ(Playbooks().sides[1].score, 3) << c.what;
  }
}

// A missing or damaged playbook file is made anew from the coaches'
// plans, saved, and the rebuild reported; a damaged one is first kept
// whole beside it under a name of its own. A sound one is read as it is.
TEST_F(PlaybookFilesTest, UserPlaybookIsRebuiltWhenMissingOrDamaged) {
  WriteGameData();
  MakeLeague(9, 4, 7, 0, 6);
  // The depth chart the computer builds for the club's roster.
  auto team = std::make_unique<TeamRecord>();
  // Club 9's roster gives the depth chart the rebuild should reproduce. MakeLeague above set club
  // 9 with plans 4 and 0 and styles 7 and 6.
  ASSERT_TRUE(ReadTeamRecord(9, *team));
  auto expected = std::make_unique<TeamPlaybook>();
  BuildComputerDepthChart(*expected, *team);
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& pbk);
    const char* report;
    bool kept = true;  // when the file was there
  };
  const Case cases[] = {
      {"missing", [](const fs::path& pbk) { fs::remove(pbk); }, "was missing"},
      {"short", [](const fs::path& pbk) { fs::resize_file(pbk, 100); }, "holds 100 bytes instead of 40192"},
      {"zero-filled", [](const fs::path& pbk) {
         std::vector<char> zeros(sizeof(TeamPlaybook));
         std::ofstream(pbk, std::ios::binary).write(zeros.data(), zeros.size());
       }, "is damaged ("},
      // Larger than any playbook: refused unread, so nothing is kept.
      {"oversized", [](const fs::path& pbk) { fs::resize_file(pbk, sizeof(TeamPlaybook) + 1); },
       "could not be used (game/data/TMP_LGE.PBK: is 40,193 bytes, at most 40,192); it could not be kept aside",
       false},
      // Another league's playbook is neither read nor written through.
      {"a link", [](const fs::path& pbk) {
         fs::remove(pbk);
         std::ofstream(pbk.parent_path() / "OTHER.PBK") << "another league's";
         fs::create_symlink("OTHER.PBK", pbk);
       }, "could not be used (game/data/TMP_LGE.PBK: is a link, not a file); it could not be kept aside", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a one-byte file, so the previous case's rebuilt file does not carry
    // over before prepare breaks it.
    std::ofstream(Pbk()) << "x";
    c.prepare(Pbk());
    std::vector<uint8_t> damaged;
    // These bytes, read before the load, are what any kept-aside copy must match.
    const bool existed = fs::exists(Pbk());
    if (existed) {
      ASSERT_TRUE(ReadWholeFile(Pbk(), damaged));
    }
    Playbooks().sides[1].clubIndex = 9;
    std::string report;
    ASSERT_TRUE(LoadUserPlaybook(1, &report));
    EXPECT_NE(report.find(c.report), std::string::npos) << report;
    EXPECT_NE(report.find("a fresh playbook was made"), std::string::npos) << report;
    const size_t kept_at = report.find("kept as ");
    // A copy is kept aside only when a file existed and the case allows it. Oversized files and
    // links are refused unread.
    EXPECT_EQ(kept_at != std::string::npos, existed && c.kept) << report;
    if (kept_at != std::string::npos) {
      // The kept name runs from just after "kept as " (8 characters) up to the next comma.
      const std::string kept = report.substr(kept_at + 8, report.find(',', kept_at) - kept_at - 8);
      std::vector<uint8_t> kept_bytes;
      ASSERT_TRUE(ReadWholeFile(Pbk().parent_path() / kept, kept_bytes)) << kept;
      EXPECT_EQ(kept_bytes, damaged);
    }
    const TeamPlaybook& b = Playbooks().sides[1];
    EXPECT_EQ(b.clubIndex, 9);
    EXPECT_EQ(b.offensePlanIndex, 4);
    EXPECT_EQ(b.offenseStyle, 7);
    EXPECT_EQ(b.defensePlanIndex, 0);
    EXPECT_EQ(b.defenseStyle, 6);
    EXPECT_NE(b.offenseDepth[0][5], kEmptyDepthSlot) << "a passer in the regular formation";
    EXPECT_EQ(std::memcmp(b.offenseDepth, expected->offenseDepth, sizeof(b.offenseDepth)), 0);
    EXPECT_EQ(std::memcmp(b.groupDepth, expected->groupDepth, sizeof(b.groupDepth)), 0);
    EXPECT_FALSE(PlanIsEmpty(b));
    EXPECT_EQ(CheckTeamPlaybook(b), "");
    EXPECT_EQ(fs::file_size(Pbk()), sizeof(TeamPlaybook));
    // The rebuild replaces a link with a regular file of one block.
    EXPECT_FALSE(fs::is_symlink(Pbk()));
  }
  // The link's target must come through the rebuild unchanged.
  std::vector<uint8_t> other;
  ASSERT_TRUE(ReadWholeFile(Data() / "OTHER.PBK", other));
  EXPECT_EQ(std::string(other.begin(), other.end()), "another league's");
  // The file the rebuild saved now loads as it is, with no report.
  const std::vector<uint8_t> saved = BlockBytes(Playbooks().sides[1]);
  // Side 0 is cleared, so the block compared below can only have come from the saved file.
  Playbooks().sides[0] = TeamPlaybook{};
  std::string report;
  ASSERT_TRUE(LoadUserPlaybook(0, &report));
  EXPECT_EQ(report, "");
  EXPECT_EQ(BlockBytes(Playbooks().sides[0]), saved);
}

TEST_F(PlaybookFilesTest, NewCoachesRetargetThePlaybook) {
  WriteGameData();
  MakeLeague(2, 5, 6, 4, 4);
  ASSERT_TRUE(SetupTeamPlaybook(0, 5, 6, 4, 4));
  const TeamPlaybook first = Playbooks().sides[0];

  // In this mode the zero defensive arguments are not applied; the defensive plan stays at 4 with
  // its game plan unchanged.
  ASSERT_TRUE(SetupTeamPlaybook(1, 3, 18, 0, 0));  // a new offensive coach
  RWPlaybook file;
  file.Open(1);
  ASSERT_EQ(file.Load(), kPlaybookOk);
  const TeamPlaybook& b = Playbooks().sides[1];
  EXPECT_EQ(b.offensePlanIndex, 3);
  EXPECT_EQ(b.offenseStyle, 18);
  EXPECT_EQ(b.defensePlanIndex, 4) << "the defence stays";
  EXPECT_EQ(std::memcmp(b.defenseGamePlan, first.defenseGamePlan, sizeof(b.defenseGamePlan)), 0);
  // The new offensive plan brings a different play list.
  EXPECT_NE(std::memcmp(b.offensePlayList, first.offensePlayList, sizeof(b.offensePlayList)), 0);

  ASSERT_TRUE(SetupTeamPlaybook(2, 0, 0, 1, 7));  // a new defensive coach
  file.Open(1);
  ASSERT_EQ(file.Load(), kPlaybookOk);
  EXPECT_EQ(b.offensePlanIndex, 3);
  EXPECT_EQ(b.defensePlanIndex, 1);
  EXPECT_EQ(b.defenseStyle, 7);

  // Plan bytes no file has: the club's defaults, with a message.
  log_.clear();
  ASSERT_TRUE(SetupTeamPlaybook(1, 9, 3, 0, 0));
  file.Open(1);
  ASSERT_EQ(file.Load(), kPlaybookOk);
  // Club 2 is the league club MakeLeague set up, so its row in the defaults table supplies the
  // fallback plan and style.
  EXPECT_EQ(b.offensePlanIndex, kClubDefaultStyles[2].offensePlan);
  EXPECT_EQ(b.offenseStyle, kClubDefaultStyles[2].offenseStyle);
  EXPECT_NE(log_.find("offensive plan 9 style 3 has no book"), std::string::npos) << log_;
}

TEST_F(PlaybookFilesTest, ExhibitionSidesGetTheirClubsDefaultBooks) {
  WriteGameData();
  Playbooks().sides[0].clubIndex = 21;
  Playbooks().sides[1].clubIndex = 2;
  // With no playbooks loaded, preparing the lists loads each side's books from its club's defaults
  // and marks them loaded.
  PreparePlayLists(0);
  EXPECT_EQ(Playbooks().setup.playbooksLoaded, 1);
  const TeamPlaybook& a = Playbooks().sides[0];
  const TeamPlaybook& h = Playbooks().sides[1];
  // Side 0 takes club 21's row in the defaults table: offensive plan 0, offensive style 15,
  // defensive style 6.
  EXPECT_EQ(a.offensePlanIndex, 0);
  EXPECT_EQ(a.offenseStyle, 15);
  EXPECT_EQ(a.defenseStyle, 6);
  EXPECT_EQ(h.offensePlanIndex, 5);
  EXPECT_FALSE(PlanIsEmpty(a));
  EXPECT_FALSE(PlanIsEmpty(h));
  EXPECT_NE(h.defenseGamePlan[0][0], 255);
  // The side with the ball walks its plays, the other its defensive book.
  EXPECT_TRUE(Playbooks().sideState[0].onOffense);
  EXPECT_FALSE(Playbooks().sideState[1].onOffense);
  // The defending side's active list is the defensive book itself, since its data pointer equals
  // the book's address.
  EXPECT_EQ(Playbooks().sideState[1].activePlayList.data(), h.defenseBook);
  EXPECT_NE(a.setMenu[0], kMenuEnd);
  EXPECT_NE(h.playMenu[0], kMenuEnd);
}

// The .GPF file: both areas out and back.
TEST_F(PlaybookFilesTest, GamePlanFileRoundTrip) {
  ASSERT_TRUE(g_league.block.SetPath(LeaguePath::kGamePlan, "game/data/TMP_LGE.GPF"));
  TeamPlaybook& b = Playbooks().sides[0];
  b.offenseGamePlan[3][4].play = 77;
  b.defenseGamePlan[34][11] = 99;
  RWGameplan file;
  // With no side attached there is no area to load.
  EXPECT_EQ(file.Load(), kPlaybookNoArea);
  file.Attach(0);
  EXPECT_EQ(file.Load(), kPlaybookCannotOpen) << "no file is made by loading";
  file.Attach(0);
  // Save writes side 0's game-plan areas as one file of kGamePlanFileBytes.
  ASSERT_EQ(file.Save(), kPlaybookOk);
  EXPECT_EQ(fs::file_size(Data() / "TMP_LGE.GPF"), static_cast<uintmax_t>(kGamePlanFileBytes));
  // Reset clears every side, so 77 and 99 on side 1 can only come from the file.
  Playbooks().Reset();
  file.Attach(1);
  ASSERT_EQ(file.Load(), kPlaybookOk);
  EXPECT_EQ(Playbooks().sides[1].offenseGamePlan[3][4].play, 77);
  EXPECT_EQ(Playbooks().sides[1].defenseGamePlan[34][11], 99);
}

}  // namespace
}  // namespace hm
