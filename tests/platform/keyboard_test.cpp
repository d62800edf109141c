// The keyboard's held-key list and character table, and the host key table
// that feeds it.
#include "platform/gf_keyboard.h"

#include <gtest/gtest.h>

#include "platform/gf_window.h"

namespace hm {
namespace {

// Set-one scan codes as the table below checks them: A is 30, the digit 2 is 3, the right arrow 77
// and the keypad star 55.
constexpr uint8_t kA = 0x1E;
constexpr uint8_t kTwo = 0x03;
constexpr uint8_t kRightArrow = 77;
constexpr uint8_t kKeypadStar = 55;
// Flag the keyboard ORs into a key or character read at its first report; later reads of the same
// held key come back without it.
constexpr uint16_t kNew = KeyboardDevice::kNewBit;

void Press(GFKeyboard& k, uint8_t scan) { k.OnKeyMessage(scan); }
// A release is the same scan code with the kReleased flag ORed in, passed through the one message
// entry point.
void Release(GFKeyboard& k, uint8_t scan) { k.OnKeyMessage(scan | GFKeyboard::kReleased); }

// Several host keys share one code: both Ctrl keys give 29, both Alt keys 56, and keypad Enter 28
// like Return. The codes 227, 0, -1 and kCount all give 0.
TEST(SetOneScanCodeTest, HostKeysMapToTheKeysTheGameKnows) {
  namespace s = host::scan;
  struct Case {
    int host;
    uint8_t set_one;
  };
  const Case cases[] = {
      {s::kEscape, 1},    {s::k1, 2},           {s::k0, 11},          {45, 12},  // -
      {46, 13},           {s::kBackspace, 14},  {s::kTab, 15},        {s::kA + 16, 16},  // Q
      {48, 27},           {s::kReturn, 28},     {s::kLeftCtrl, 29},   {s::kRightCtrl, 29},
      {s::kA, 30},        {51, 39},             {53, 41},             {s::kLeftShift, 42},
      {49, 43},           {s::kA + 25, 44},     {s::kA + 12, 50},     {56, 53},   // Z, M, /
      {s::kRightShift, 54}, {85, 55},           {s::kLeftAlt, 56},    {s::kRightAlt, 56},
      {s::kSpace, 57},    {57, 58},             {s::kF1, 59},         {s::kF1 + 9, 68},
      {83, 69},           {s::kHome, 71},       {95, 71},             {s::kUp, 72},
      {s::kPageUp, 73},   {86, 74},             {s::kLeft, 75},       {93, 76},
      {s::kRight, 77},    {87, 78},             {s::kEnd, 79},        {s::kDown, 80},
      {s::kPageDown, 81}, {s::kInsert, 82},     {98, 82},             {s::kDelete, 83},
      {s::kF1 + 10, 87},  {s::kF12, 88},        {88, 28},             {84, 53},   // keypad Enter, /
      {227, 0},           {0, 0},               {-1, 0},              {s::kCount, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetOneScanCode(c.host), c.set_one) << "host key " << c.host;
  }
}

TEST(GFKeyboardTest, ModifiersAreReportedOnceThenSkipped) {
  GFKeyboard k;
  // Holding A, then pressing Shift: Shift's first report, then A.
  Press(k, kA);
  Press(k, GFKeyboard::kLeftShift);
  EXPECT_EQ(k.ReadKey(), GFKeyboard::kLeftShift | kNew);
  EXPECT_EQ(k.ReadKey(), kA);  // A lost its new bit when Shift went down
  EXPECT_EQ(k.ReadKey(), kA);

  // Only modifiers held: the oldest once all were reported.
  k.Clear();
  Press(k, GFKeyboard::kLeftShift);
  EXPECT_EQ(k.ReadKey(), GFKeyboard::kLeftShift | kNew);
  EXPECT_EQ(k.ReadKey(), GFKeyboard::kLeftShift);
  Press(k, GFKeyboard::kCtrl);
  EXPECT_EQ(k.ReadKey(), GFKeyboard::kCtrl | kNew);
  // With Shift and Ctrl both held and both reported, the read falls back to Shift, the one that
  // went down first, not to the newer Ctrl.
  EXPECT_EQ(k.ReadKey(), GFKeyboard::kLeftShift);

  Release(k, GFKeyboard::kLeftShift);
  Release(k, GFKeyboard::kCtrl);
  // Once every key is up, ReadKey gives kNoKey and ReadChar gives 0 with no new bit.
  EXPECT_EQ(k.ReadKey(), KeyboardDevice::kNoKey);
  EXPECT_EQ(k.ReadChar(), 0);
}

TEST(GFKeyboardTest, AutoRepeatAndReleases) {
  GFKeyboard k;
  Press(k, kRightArrow);
  Press(k, kA);
  Press(k, kRightArrow);  // auto-repeat: no new bit, the order stays
  // A is the newest real press, so it is read first; the arrow's repeat did not move it ahead.
  EXPECT_EQ(k.ReadKey(), kA | kNew);
  EXPECT_TRUE(k.IsKeyDown(kRightArrow));
  EXPECT_TRUE(k.IsCharDown('a'));
  Release(k, kA);
  EXPECT_FALSE(k.IsCharDown('a'));
  // With A gone, the still-held arrow is read, without the new bit.
  EXPECT_EQ(k.ReadKey(), kRightArrow);

  // A key pressed before a Clear and released after it changes nothing.
  k.Clear();
  EXPECT_FALSE(k.IsKeyDown(kRightArrow));
  Release(k, kRightArrow);
  EXPECT_EQ(k.ReadKey(), KeyboardDevice::kNoKey);
  Press(k, kA);
  EXPECT_EQ(k.ReadKey(), kA | kNew);
  // Out-of-range queries, key 256 or character -1, report not down.
  EXPECT_FALSE(k.IsKeyDown(256));
  EXPECT_FALSE(k.IsCharDown(-1));
}

TEST(GFKeyboardTest, CharactersFollowShift) {
  struct Case {
    uint8_t scan;
    bool shift;
    uint16_t character;
  };
  // Keys without a character for the shift state, such as the arrow or the shifted keypad star,
  // read as 0; Escape reads as 27.
  const Case cases[] = {
      {kTwo, false, '2'},       {kTwo, true, '@'},       {kA, false, 'a'},
      {kA, true, 'A'},          {41, true, '~'},          {43, false, '\\'},
      {40, true, '"'},          {1, true, 27},            {57, true, ' '},
      {kKeypadStar, false, '*'}, {kKeypadStar, true, 0},  {78, true, 0},
      {kRightArrow, false, 0},
  };
  for (const Case& c : cases) {
    GFKeyboard k;
    if (c.shift) Press(k, GFKeyboard::kRightShift);
    if (c.shift) k.ReadKey();  // Shift's own first report
    Press(k, c.scan);
    // The new bit is expected even when the character is 0, so a key with no character still reads
    // as the new bit alone.
    EXPECT_EQ(k.ReadChar(), c.character | kNew) << "scan " << int(c.scan) << " shift " << c.shift;
  }
}

}  // namespace
}  // namespace hm
