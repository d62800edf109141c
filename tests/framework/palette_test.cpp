#include "framework/palette.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace hm {
namespace {

TEST(PaletteTest, EntriesAreFlagsBlueGreenRedInMemory) {
  Palette p(4);
  p.SetRGB(1, 0x11, 0x22, 0x33, 0x44);
  EXPECT_EQ(p.GetEntry(1), 0x11223344u);
  uint8_t bytes[4];
  std::memcpy(bytes, &p.Entries()[1], 4);
  EXPECT_EQ(bytes[0], 0x44);  // flags
  EXPECT_EQ(bytes[1], 0x33);  // blue
  EXPECT_EQ(bytes[2], 0x22);  // green
  EXPECT_EQ(bytes[3], 0x11);  // red
  // Out-of-range indexes touch nothing.
  p.SetEntry(4, 0xFFFFFFFF);
  p.SetEntry(-1, 0xFFFFFFFF);
  EXPECT_EQ(p.GetEntry(4), 0u);
  EXPECT_EQ(p.GetEntry(3), 0u);
}

TEST(PaletteTest, FillIsCutAtTheLastEntry) {
  struct Case {
    int start, n;
    int first, last;  // entries expected set, first > last for none
  };
  const Case cases[] = {
      {250, 10, 250, 255},
      {256, 1, 1, 0},
      {0, 3, 0, 2},
      {10, 0, 1, 0},
      {0, 1000, 0, 255},
  };
  for (const Case& c : cases) {
    Palette p;
    p.Fill(c.start, c.n, 0xABCDEF00);
    for (int i = 0; i < p.Count(); ++i) {
      bool set = i >= c.first && i <= c.last;
      ASSERT_EQ(p.GetEntry(i), set ? 0xABCDEF00u : 0u)
          << "Fill(" << c.start << ", " << c.n << ") entry " << i;
    }
  }
}

TEST(PaletteTest, CopyFromSmallerPaletteChangesOnlyItsEntries) {
  Palette small(16), big;
  small.FillAll(MakePaletteEntry(1, 2, 3));
  big.FillAll(MakePaletteEntry(9, 9, 9));
  big.CopyFrom(small);
  for (int i = 0; i < big.Count(); ++i) {
    EXPECT_EQ(big.GetEntry(i), i < 16 ? MakePaletteEntry(1, 2, 3) : MakePaletteEntry(9, 9, 9));
  }
  // And the other way round, only the smaller palette's entries are copied.
  small.CopyFrom(big);
  EXPECT_EQ(small.GetEntry(15), MakePaletteEntry(1, 2, 3));
}

TEST(PaletteTest, FindNearest) {
  Palette p(16);
  p.FillAll(MakePaletteEntry(255, 255, 255));
  p.SetEntry(7, MakePaletteEntry(10, 20, 30, 0x00));
  p.SetEntry(9, MakePaletteEntry(10, 20, 30, 0x55));
  p.SetEntry(2, MakePaletteEntry(100, 100, 102));  // distance 4 from (100, 100, 100)
  p.SetEntry(5, MakePaletteEntry(98, 100, 100));   // distance 4 as well
  p.SetEntry(12, MakePaletteEntry(0, 0, 0));

  struct Case {
    uint32_t colour;
    int expected;
  };
  const Case cases[] = {
      {MakePaletteEntry(10, 20, 30, 0xFF), 7},  // equal to 7 and 9, flags ignored
      {MakePaletteEntry(100, 100, 100), 2},     // tie at distance 4 keeps the lower
      {MakePaletteEntry(1, 1, 0), 12},
      {MakePaletteEntry(250, 255, 255), 0},  // nearest white is the first of many
  };
  for (const Case& c : cases) EXPECT_EQ(p.FindNearest(c.colour), c.expected) << std::hex << c.colour;

  // Nothing within 100000: the answer is 0 even when a later entry is nearer.
  Palette far(3);
  far.SetEntry(0, MakePaletteEntry(255, 255, 255));
  far.SetEntry(1, MakePaletteEntry(255, 255, 200));
  far.SetEntry(2, MakePaletteEntry(255, 255, 180));
  EXPECT_EQ(far.FindNearest(MakePaletteEntry(0, 0, 0)), 0);
  EXPECT_EQ(Palette(0).FindNearest(MakePaletteEntry(1, 2, 3)), 0);
}

TEST(PaletteFaderTest, StepChannelNeverPassesItsTarget) {
  struct Case {
    int value, target, step, expected;
  };
  const Case cases[] = {
      {250, 255, 8, 255}, {3, 0, 8, 0},     {100, 100, 8, 100}, {0, 255, 8, 8},
      {255, 0, 8, 247},   {10, 2, 8, 2},    {10, 1, 8, 2},      {0, 200, 255, 200},
      {7, 9, 0, 7},       {240, 255, 16, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaletteFader::StepChannel(c.value, c.target, c.step), c.expected)
        << c.value << " -> " << c.target << " by " << c.step;
  }
  // Each byte steps by the step byte in the same place, the flags byte too.
  EXPECT_EQ(PaletteFader::StepColor(0x00FF0010, 0x10000000, 0x01020304), 0x01FD000C);
}

// Records what reaches the hardware at each present.
class RecordingFader : public PaletteFader {
 public:
  std::vector<std::string> sent;

 protected:
  void ApplyCurrentHook() override { sent.push_back("current " + Hex(Current().GetEntry(0))); }
  void ApplyTargetHook() override { sent.push_back("target " + Hex(Target().GetEntry(0))); }

 private:
  static std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
  }
};

TEST(PaletteFaderTest, FadeFromBlackReachesTheTargetAndStops) {
  RecordingFader f;
  f.SetShown();
  const uint32_t goal = MakePaletteEntry(37, 0, 200);
  f.Target().FillAll(goal);
  f.FadeFromColor(BlackEntry, DefaultFadeStep);
  ASSERT_TRUE(f.IsFading());

  int red_arrived = 0, reached = 0;
  for (int present = 1; present <= 40; ++present) {
    f.Tick();
    uint32_t e = f.Current().GetEntry(0);
    if (!red_arrived && (e >> 24) == 37) red_arrived = present;
    if (!reached && e == goal) reached = present;
  }
  EXPECT_EQ(reached, 25);
  EXPECT_EQ(red_arrived, 5);
  // The 25 moving presents each sent the current palette; the 26th found
  // nothing to move and ended the fade without sending anything.
  EXPECT_FALSE(f.IsFading());
  EXPECT_EQ(f.sent.size(), 25u);
  EXPECT_EQ(f.Current().GetEntry(255), goal);
  EXPECT_FALSE(f.IsDirty());
}

TEST(PaletteFaderTest, FirstPresentAfterClearShownSendsBlackThenCurrent) {
  RecordingFader f;
  f.Target().FillAll(MakePaletteEntry(200, 200, 200));
  f.FadeFromColor(BlackEntry, DefaultFadeStep);
  f.Tick();  // moves the fade one step; nothing shown yet: black goes out
  f.Tick();  // the fade was halted where it stood: the current palette goes out
  f.Tick();  // nothing left to send
  ASSERT_EQ(f.sent.size(), 2u);
  EXPECT_EQ(f.sent[0], "target 00000000");
  EXPECT_EQ(f.sent[1], "current 08080800");
  EXPECT_EQ(f.Target().GetEntry(0), MakePaletteEntry(8, 8, 8));
  EXPECT_FALSE(f.IsFading());
  EXPECT_TRUE(f.IsShown());

  // Without a change nothing is sent; a marked change is sent once.
  f.Tick();
  EXPECT_EQ(f.sent.size(), 2u);
  f.Current().SetEntry(0, MakePaletteEntry(1, 2, 3));
  f.MarkDirty();
  f.Tick();
  f.Tick();
  ASSERT_EQ(f.sent.size(), 3u);
  EXPECT_EQ(f.sent[2], "current 01020300");
}

}  // namespace
}  // namespace hm
