/*
 * Checks RouteTargetOf, which reduces a byte route script to one end point given as a relative
 * flag, a depth and a width. Hand-built scripts cover offsets, spots, choices and scripts that
 * must be refused. Then every route script in the built-in table is decoded and compared with the
 * compiled routeTargets table.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "playbook/play_table_check.h"
#include "playbook/play_tables.h"
#include "playbook/receiver_routes.h"

namespace hm {
namespace {

// Scripts as bytes: moves are in quarter-yards.
TEST(RouteTargetTest, EndPointOfAScript) {
  // relative, depth and width are the end point each script must produce.
  struct Case {
    const char* what;
    std::vector<uint8_t> script;
    int relative, depth, width;
  };
  const std::vector<Case> cases = {
      {"offsets add up", {44, 26, 20, 0, 5, 22, 252, 252, 126}, 1, 4, -1},
      {"a spot from the ball, then an offset", {44, 21, 252, 20, 5, 26, 8, 2, 126}, 0, 1, 5},
      {"the last move to a spot", {44, 26, 8, 8, 5, 25, 24, 8, 126}, 0, 6, 2},
      {"no move at all", {72, 0, 0, 1, 2, 0, 0, 126}, 1, 0, 0},
      {"half yards truncate toward zero", {44, 26, 6, 254, 126}, 1, 1, 0},
      {"a choice ends where its first alternative does",
       {44, 5, 2, 26, 20, 0, 22, 252, 252, 35, 26, 20, 0, 26, 0, 20, 35, 26, 24, 0, 22, 252, 252, 35,
        26, 20, 0, 22, 252, 252, 35, 26, 12, 4, 26, 36, 4, 35, 26, 20, 0, 22, 252, 252, 35, 126},
       1, 4, -1},
  };
  for (const Case& c : cases) {
    // Starting at 9 rather than zero means a field RouteTargetOf never writes shows up as a
    // mismatch instead of passing by chance.
    RouteTarget t{9, 9, 9};
    std::string error;
    ASSERT_TRUE(RouteTargetOf(c.script, &t, &error)) << c.what << ": " << error;
    EXPECT_EQ(t.relative, c.relative) << c.what;
    EXPECT_EQ(t.depth, c.depth) << c.what;
    EXPECT_EQ(t.width, c.width) << c.what;
  }
  // A move to a depth from the line has no single target; a script that
  // does not decode has none either.
  for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{44, 23, 40, 4, 126}, std::vector<uint8_t>{44, 200, 126}}) {
    // For refused scripts only the false result and a non-empty message are checked; what is left
    // in t is not.
    RouteTarget t{};
    std::string error;
    EXPECT_FALSE(RouteTargetOf(bad, &t, &error));
    EXPECT_FALSE(error.empty());
  }
}

// The compiled table is each route script's end point.
TEST(RouteTargetTest, CompiledTableMatchesTheScripts) {
  const PlayTableSet& tables = BuiltInPlayTables();
  // Entry k of routeTargets belongs to script kRouteTargetFirst + k of the split offence script
  // table.
  const auto scripts = SplitScriptTable(tables.offenseScriptTable);
  // The size is checked first so the loop below never indexes past the compiled table.
  ASSERT_EQ(tables.routeTargets.size(), static_cast<size_t>(kRouteTargetCount));
  for (int k = 0; k < kRouteTargetCount; ++k) {
    RouteTarget t{};
    std::string error;
    ASSERT_TRUE(RouteTargetOf(scripts[static_cast<size_t>(kRouteTargetFirst + k)], &t, &error)) << error;
    const RouteTarget& c = tables.routeTargets[static_cast<size_t>(k)];
    // Comparing tuples shows all three fields of a mismatch at once, labelled with the script
    // number.
    EXPECT_EQ(std::make_tuple(c.relative, c.depth, c.width), std::make_tuple(t.relative, t.depth, t.width))
        << "route " << kRouteTargetFirst + k;
  }
}

}  // namespace
}  // namespace hm
