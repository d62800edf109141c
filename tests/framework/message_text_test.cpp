#include "framework/message_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"

namespace hm {
namespace {

class MessageTextTest : public testing::Test {
 protected:
  ~MessageTextTest() override { SetGameRoot(old_root_); }
  std::filesystem::path old_root_ = GameRoot();
};

// Every path in the game's tree is shown from the game's folder, wherever it
// stands; the system's reason and every other word stay.
TEST_F(MessageTextTest, PathsAreShownFromTheGamesFolder) {
  struct Case {
    const char* root;
    const char* why;
    const char* shown;
  };
  const Case cases[] = {
      {"/home/u/hm/stage", "/home/u/hm/stage/game/data/A.TMS: unable to write: No space left on device",
       "game/data/A.TMS: unable to write: No space left on device"},
      // Several paths, one at the end of the line.
      {"/home/u/hm/stage",
       "/home/u/hm/stage/game/data/A.LGE: Read-only file system; unable to remove /home/u/hm/stage/game/data/A.TMS",
       "game/data/A.LGE: Read-only file system; unable to remove game/data/A.TMS"},
      // A path after other words, in brackets, and a root given with a slash.
      {"/srv/hm/", "the league is not made (/srv/hm/game/data/.tmp-1-A.TMS: unable to sync: Input/output error)",
       "the league is not made (game/data/.tmp-1-A.TMS: unable to sync: Input/output error)"},
      // The folder itself, and a root given in a roundabout way.
      {"/srv/x/../hm", "/srv/hm/game/data", "game/data"},
      // The working folder as the root.
      {".", "./game/data/fbstart.lge: unable to open file", "game/data/fbstart.lge: unable to open file"},
      // A path outside the tree, a word that only contains the root, and a
      // root that is only the start of another folder's name stay as they are.
      {"/srv/hm", "/tmp/x.log: full; abc/srv/hm/game/y; /srv/hmm/game/z", "/tmp/x.log: full; abc/srv/hm/game/y; /srv/hmm/game/z"},
      {"/srv/hm", "no path here: Permission denied", "no path here: Permission denied"},
  };
  for (const Case& c : cases) {
    SetGameRoot(c.root);
    EXPECT_EQ(PageReason(c.why), c.shown) << c.root << " " << c.why;
  }
}

// Lines break between words and at each '\n'; a word too long for a line is
// cut, after a '/' where it can be; nothing but the breaking spaces is lost.
TEST_F(MessageTextTest, TextIsWrappedWhole) {
  struct Case {
    const char* text;
    size_t width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"one two three four", 9, {"one two", "three", "four"}},
      {"exactly10c next", 10, {"exactly10c", "next"}},
      {"first\nsecond line here\n", 11, {"first", "second line", "here", ""}},
      {"see game/data/LONGNAME.TMS now", 12, {"see", "game/data/", "LONGNAME.TMS", "now"}},
      {"abcdefghijk", 4, {"abcd", "efgh", "ijk"}},
      {"a  b", 10, {"a b"}},
      // A place narrower than any character still ends, a character a line.
      {"ab", 0, {"a", "b"}},
  };
  for (const Case& c : cases) {
    const size_t width = c.width;
    const auto fits = [width](std::string_view line) { return line.size() <= width; };
    EXPECT_EQ(WrapText(c.text, fits), c.lines) << c.text << " in " << c.width;
  }
}

// A box's text: the path from the game's folder, short lines, every word of
// the reason.
TEST_F(MessageTextTest, ABoxHasShortLinesAndTheWholeReason) {
  SetGameRoot("/home/someone/games/hollowmark/build/stage");
  const std::string text = BoxText(
      "The playbook /home/someone/games/hollowmark/build/stage/game/data/TMP_LGE.PBK is damaged (its play count "
      "is 300, more than the 250 a playbook holds): it was kept as "
      "/home/someone/games/hollowmark/build/stage/game/data/TMP_LGE.PBK.damaged and made anew");
  std::string joined;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), kBoxLineWidth) << line;
    joined += (start > 0 ? " " : "") + line;
    start = end + 1;
  }
  EXPECT_EQ(joined,
            "The playbook game/data/TMP_LGE.PBK is damaged (its play count is 300, more than the 250 a playbook "
            "holds): it was kept as game/data/TMP_LGE.PBK.damaged and made anew");
}

}  // namespace
}  // namespace hm
