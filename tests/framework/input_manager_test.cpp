// The input manager's key-code tables: the codes of keys without a
// character, and the key whose state tells whether a key code is still held.
#include "framework/input_manager.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

TEST(KeyCodeTablesTest, KeysWithoutACharacterHaveTheirOwnCodes) {
  struct Case {
    int scan;
    uint8_t code;
  };
  // Scan codes of keys that give a character map to 0 here, as does any scan code outside the
  // table, whether 0, 128 or -1.
  const Case cases[] = {
      {1, key::kEscape},  {14, key::kBackspace}, {15, key::kTab},       {28, key::kEnter},
      {29, key::kCtrl},   {42, key::kLeftShift}, {54, key::kRightShift}, {56, key::kAlt},
      {57, key::kSpace},  {59, key::kF1},        {68, key::kF10},       {71, key::kHome},
      {72, key::kUp},     {73, key::kPageUp},    {75, key::kLeft},      {77, key::kRight},
      {78, key::kKeypadPlus}, {79, key::kEnd},   {80, key::kDown},      {81, key::kPageDown},
      {82, key::kInsert}, {83, key::kDelete},    {87, key::kF11},       {88, key::kF12},
      {30, 0},            {58, 0},               {0, 0},                {128, 0},
      {-1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PCInputManager::KeyCodeForScanCode(c.scan), c.code) << "scan " << c.scan;
  }
}

TEST(KeyCodeTablesTest, EveryKeyCodeNamesTheKeyThatGivesIt) {
  struct Case {
    uint8_t code;
    uint8_t scan;
  };
  // Shifted and unshifted characters share a scan code, so 'a' and 'A' both give 30, and '!' gives
  // 2 like '1'. The control codes 27, 8, 9 and 13 give the scan codes that the test above maps to
  // escape, backspace, tab and enter. Codes with no key give 0.
  const Case cases[] = {
      {'a', 30},  {'A', 30},  {'z', 44},  {'Q', 16},  {'1', 2},   {'!', 2},   {'@', 3},
      {':', 39},  {';', 39},  {'"', 40},  {'~', 41},  {'|', 43},  {'?', 53},
      // On two keys: the main keyboard's.
      {'*', 9},   {'+', 13},  {'-', 12},
      {27, 1},    {8, 14},    {9, 15},    {13, 28},   {' ', 57},  {127, 83},
      {129, 71},  {144, 88},  {155, 78},  {163, 42},  {164, 54},  {166, 29},  {28, 77},
      {0, 0},     {128, 0},   {200, 0},   {255, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PCInputManager::ScanCodeForKeyCode(c.code), c.scan) << "key code " << int(c.code);
  }
}

}  // namespace
}  // namespace hm
