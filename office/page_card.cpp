/*
 * Keeps the one installed card maker in a file-level pointer: MakePageCard gives null until
 * SetPageCardMaker sets it. Turned decides from a click's position which card page shows next.
 */
#include "office/page_card.h"

namespace hm {

namespace {

PageCardMaker g_maker = nullptr;

// The tabs, both bounds outside them.
constexpr int kUpperTabTop = 66, kUpperTabBottom = 232;
constexpr int kLowerTabTop = 260, kLowerTabBottom = 426;

}  // namespace

void SetPageCardMaker(PageCardMaker maker) { g_maker = maker; }

std::unique_ptr<PageCard> MakePageCard() { return g_maker != nullptr ? g_maker() : nullptr; }

int page_card::Turned(int page, int x, int y, int strip_left, int strip_right) {
  // For example, page 1 with a click at x 610, y 300 turns to 2. At y 100 it stays 1.
  if (x <= strip_left || x >= strip_right) return page;
  if (page == 1 && y > kLowerTabTop && y < kLowerTabBottom) return 2;
  if (page == 2 && y > kUpperTabTop && y < kUpperTabBottom) return 1;
  return page;
}

}  // namespace hm
