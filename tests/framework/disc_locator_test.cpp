/*
 * Tests DiscLocator over a temporary tree: an install folder set as the game root, plus folders
 * standing for mounted media, handed to the locator through SetPlaces. Each test lays out files,
 * constructs a locator, and checks which place holds the probe file game/sounds/frontoff.wav in
 * any letter case. It also checks how names resolve through the locator and the global DiscPath,
 * and that the host shows one message when no disc is found. The fixture saves the game root and
 * log sink and puts them back, with the host, in TearDown.
 */
#include "framework/disc_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/application.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/pack_file.h"
#include "host/headless/headless_host.h"
#include "tests/framework/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A tree with an installation folder and folders standing for mounted media;
// the locator probes exactly these.
class DiscLocatorTest : public testing::Test {
 protected:
  void SetUp() override {
    old_root_ = GameRoot();
    SetGameRoot(Install());
    host::SetCurrent(&host_);
    // Messages are swallowed during the test; the previous sink is kept so TearDown can restore
    // it.
    old_sink_ = SetLogSink([](LogLevel, const std::string&) {});
    // The lambda captures this, so TearDown clears it before the fixture goes away.
    DiscLocator::SetPlaces([this] { return Places(); });
  }
  void TearDown() override {
    DiscLocator::SetPlaces(nullptr);
    // Resets the fallback so a setting made in one test cannot reach the next.
    SetDiscFallback(nullptr);
    SetLogSink(old_sink_);
    host::SetCurrent(nullptr);
    SetGameRoot(old_root_);
  }

  fs::path Install() const { return tree_ / "install"; }
  std::vector<fs::path> Places() const {
    // The order is the probe order: the install folder first, then OTHER before DISC, then mnt/cd;
    // the first place holding the probe file wins.
    return {Install(), tree_ / "media/user/OTHER", tree_ / "media/user/DISC", tree_ / "mnt/cd"};
  }
  // Creates a file (or, with a trailing slash, a folder) under the tree.
  void Put(const std::string& relative, const std::string& text = "x") {
    const fs::path path = tree_ / relative;
    // A trailing slash makes a folder, which lets a case put a folder where the probe file would
    // be.
    if (relative.back() == '/') {
      fs::create_directories(path);
      return;
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void ClearTree() {
    // Only the contents are removed, so the TempFolder's own path stays valid; the install folder
    // is rebuilt because it is the game root.
    for (const fs::directory_entry& e : fs::directory_iterator(tree_.path())) fs::remove_all(e);
    fs::create_directories(Install());
  }

  TempFolder tree_{"hm-disc"};
  host::HeadlessHost host_;
  fs::path old_root_;
  LogSink old_sink_;
};

TEST_F(DiscLocatorTest, TheFirstPlaceHoldingTheProbeFileIsTheDisc) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string root;  // relative to the tree; empty: no disc
  };
  const Case cases[] = {
      {"the working directory comes first",
       {"install/game/sounds/frontoff.wav", "media/user/DISC/game/sounds/frontoff.wav"},
       "install"},
      {"a mounted disc behind another medium",
       {"media/user/OTHER/game/data/notes.txt", "media/user/DISC/GAME/SOUNDS/FRONTOFF.WAV"},
       "media/user/DISC"},
      {"a folder named like the probe file is no disc",
       {"media/user/OTHER/game/sounds/frontoff.wav/", "mnt/cd/game/sounds/frontoff.wav"},
       "mnt/cd"},
      {"no disc anywhere", {"install/game/data/notes.txt", "media/user/DISC/readme.txt"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTree();
    for (const std::string& f : c.files) Put(f);
    // Counting messages beforehand isolates the one this locator may add from those of earlier
    // cases.
    const size_t messages_before = host_.Messages().size();
    DiscLocator locator;
    // Constructing a locator registers it as g_disc_locator; destroying it at the end of the loop
    // body clears the pointer, as checked after the loop.
    EXPECT_EQ(g_disc_locator, &locator);
    EXPECT_EQ(locator.Found(), !c.root.empty());
    if (c.root.empty()) {
      EXPECT_EQ(locator.Root(), fs::path());
      ASSERT_EQ(host_.Messages().size(), messages_before + 1);
      EXPECT_EQ(host_.Messages().back(), std::string("Hollowmark: ") + kNoDiscMessage);
      // Disc names fall back to the local names.
      EXPECT_EQ(locator.Path("game/avis/lake.avi"), Install() / "game/avis/lake.avi");
    } else {
      EXPECT_EQ(locator.Root(), tree_ / c.root);
      EXPECT_EQ(host_.Messages().size(), messages_before);
      // Compared without case, because in one case the disc spells the folders in upper case, and
      // DiscPath follows the disc's spelling.
      EXPECT_TRUE(EqualsNoCase(DiscPath("game/avis/lake.avi").string(),
                               (tree_ / c.root / "game/avis/lake.avi").string()))
          << DiscPath("game/avis/lake.avi");
    }
  }
  // With no locator alive, DiscPath falls back to the name under the install folder.
  EXPECT_EQ(g_disc_locator, nullptr);
  EXPECT_EQ(DiscPath("game/avis/lake.avi"), Install() / "game/avis/lake.avi");
}

TEST_F(DiscLocatorTest, DiscNamesMatchTheDiscsSpellingAndPacksMissingLocallyAreReadFromIt) {
  Put("media/user/DISC/GAME/SOUNDS/FRONTOFF.WAV");
  // One chunk, "TEST" with the data "hi", only on the disc.
  Put("media/user/DISC/GAME/WIN95/ART/EXTRA.PAK", std::string("TEST\0\0\0\2hi", 10));
  // The pack exists only on the disc and under an upper-case spelling, so the lower-case name must
  // be matched against it.
  const char* kPack = "game/win95/art/extra.pak";
  PackReader reader;
  {
    DiscLocator locator;
    EXPECT_EQ(locator.Path(kPack), tree_ / "media/user/DISC/GAME/WIN95/ART/EXTRA.PAK");
    // The reader finds the chunk through the locator because no local copy of the pack exists.
    ChunkBuffer chunk = reader.LoadChunk(kPack, 0);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(std::string(chunk.data() + 8, chunk.data() + 10), "hi");
  }
  // The locator is gone, and with it the disc.
  EXPECT_FALSE(reader.LoadChunk(kPack, 0));
}

TEST_F(DiscLocatorTest, NamesAreBuiltForEachCallerSoThreadsCanAskAtOnce) {
  Put("mnt/cd/game/sounds/frontoff.wav");
  DiscLocator locator;
  // Each thread asks 500 times for its own name and only counts mismatches, so a shared name
  // buffer would show up as a wrong answer.
  auto ask = [&](const std::string& name, int* wrong) {
    for (int i = 0; i < 500; ++i) {
      if (DiscPath(name) != tree_ / "mnt/cd" / name) ++*wrong;
    }
  };
  int wrong_a = 0, wrong_b = 0;
  std::thread a(ask, "game/sounds/song1.wav", &wrong_a);
  std::thread b(ask, "game/avis/home250.avi", &wrong_b);
  a.join();
  b.join();
  EXPECT_EQ(wrong_a + wrong_b, 0);
}

TEST_F(DiscLocatorTest, StandardPlacesAreTheGameRootThenMountedMediaInNameOrder) {
  // The tree mixes folders with plain files and an empty media/cdrom0; only folders two levels
  // under media or run/media and one level under mnt are expected.
  for (const char* f : {"sys/media/bob/X/", "sys/media/alice/USB/", "sys/media/alice/DISC/",
                        "sys/media/alice/file.txt", "sys/media/cdrom0/", "sys/media/stray.txt",
                        "sys/run/media/carol/Y/", "sys/mnt/b/", "sys/mnt/a/", "sys/mnt/file"}) {
    Put(f);
  }
  const fs::path sys = tree_ / "sys";
  const std::vector<fs::path> expected = {
      Install(),           sys / "media/alice/DISC", sys / "media/alice/USB",
      sys / "media/bob/X", sys / "run/media/carol/Y", sys / "mnt/a",
      sys / "mnt/b"};
  // Within each area the results come in name order, so alice's DISC precedes USB and mnt/a
  // precedes mnt/b, whatever order they were created in.
  EXPECT_EQ(DiscLocator::StandardPlaces(sys), expected);
  // Folders that do not exist add nothing.
  EXPECT_EQ(DiscLocator::StandardPlaces(tree_ / "nothing"), std::vector<fs::path>{Install()});
}

TEST_F(DiscLocatorTest, WithoutADiscTheUserIsToldOnceAndTheProgramGoesOn) {
  Put("install/game/data/notes.txt");
  // CreateManagers builds the locator as one of the managers and registers it; no disc is present
  // in the tree.
  ASSERT_TRUE(CreateManagers());
  ASSERT_NE(Managers().disc_locator, nullptr);
  EXPECT_EQ(g_disc_locator, Managers().disc_locator.get());
  {
    Application app;
    app.EnterFirstScreen();
    // Five ticks with no disc must leave the application running.
    for (int i = 0; i < 5; ++i) app.Tick();
    EXPECT_TRUE(app.IsRunning());
  }
  DestroyManagers();
  EXPECT_EQ(g_disc_locator, nullptr);
  // Across creation, running and destruction the no-disc message appears exactly once.
  EXPECT_EQ(host_.Messages(), std::vector<std::string>{std::string("Hollowmark: ") + kNoDiscMessage});
}

}  // namespace
}  // namespace hm
