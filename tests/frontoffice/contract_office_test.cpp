/*
 * Checks when unsigned players close the contract office's rooms. Months count from March and days
 * from 0, so month 5, day 27 is August 28, the first closed date; later dates stay closed, and a
 * fully signed roster keeps them open.
 */
#include <gtest/gtest.h>

#include "frontoffice/contract_office_screen.h"

namespace hm {
namespace {

TEST(ContractOfficeTest, UnsignedPlayersCloseTheRoomsFromAugust28) {
  struct Case {
    const char* name;
    bool unsigned_players;
    int month;  // from March
    int day;    // 0-based
    bool closed;
  };
  const Case cases[] = {
      {"August 27", true, 5, 26, false},
      {"August 28", true, 5, 27, true},
      {"August 31", true, 5, 30, true},
      {"September 3", true, 6, 2, true},
      {"July 30", true, 4, 29, false},
      {"August 28, everybody signed", false, 5, 27, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(contract_office::RoomsClose(c.unsigned_players, c.month, c.day), c.closed) << c.name;
  }
}

}  // namespace
}  // namespace hm
