// The front office's reading of the club's achievements from the league
// block in memory, and the championship picture they choose.
#include <gtest/gtest.h>

#include "framework/screen_catalogue.h"
#include "frontoffice/front_office_screen.h"
#include "league/league_tables.h"

namespace hm {
namespace {

namespace fo = front_office;

TEST(FrontOffice, TitleBitsGiveTheTitleCount) {
  const struct {
    uint8_t bits;
    uint8_t count;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {4, 1}, {8, 1}, {3, 2}, {5, 2}, {6, 2}, {9, 2}, {10, 2}, {12, 2},
               {7, 3}, {15, 3}, {16, 3}, {17, 3}, {63, 3}, {255, 3}};
  for (const auto& c : cases) EXPECT_EQ(fo::TitleCount(c.bits), c.count) << int(c.bits);
}

TEST(FrontOffice, AchievementsComeFromTheLeagueBlockInMemory) {
  const struct {
    int club;
    uint32_t trophies;
    uint8_t titles;
    uint8_t finals;
    int variant;
  } cases[] = {
      {9, 0, 0, 0, -1},                         // never in a final: no picture
      {9, 1u << 16, 0, 1, 0},                   // a final in the first conference, no title
      {26, 1u << 16, 0, 2, 4},                  // the same in the second
      {26, 0x01u << 8 | 0x01u << 16, 1, 2, 1},  // one title
      {0, 0x03u << 8 | 0x07u << 16, 2, 2, 2},
      {19, 0x3Fu << 8 | 0x3Fu << 16 | 0x3F, 3, 1, 3},  // awards do not count
  };
  const rooms::RoomDef* def = rooms::FindRoom(screen_id::kFrontOffice);
  ASSERT_NE(def, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.club);
    g_league.Reset();
    // No working file exists: the block in memory is what counts.
    g_league.block.header.user_club = uint8_t(c.club);
    g_league.block.header.trophies = c.trophies;
    FrontOfficeScreen screen(*def);
    screen.ReadAchievements();
    EXPECT_EQ(screen.Block().user_club, c.club);
    EXPECT_EQ(screen.Block().titles, c.titles);
    EXPECT_EQ(screen.Block().finals, c.finals);
    if (c.variant >= 0) {
      EXPECT_EQ(fo::PictureVariant(c.titles, c.finals), c.variant);
    }
  }
  g_league.Reset();
}

}  // namespace
}  // namespace hm
