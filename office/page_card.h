// The player card the office pages show (trade, draft board and results,
// draft list). The card itself is drawn by the roster pages' card module,
// which sits above this one and installs its maker when it registers its
// pages; without a maker the pages keep their card state and draw no card.
#pragma once

#include <memory>

#include "league/league_records.h"

namespace hm {

class PageCard {
 public:
  virtual ~PageCard() = default;
  // page 1 ratings, 2 contract and background; side 0 the right half of the
  // screen, 1 the left.
  virtual void DrawPlayer(int page, const PlayerRecord& player, int side) = 0;
};

using PageCardMaker = std::unique_ptr<PageCard> (*)();
void SetPageCardMaker(PageCardMaker maker);
// A card over the display's back buffer; null without a maker.
std::unique_ptr<PageCard> MakePageCard();

namespace page_card {

inline constexpr int kRightSide = 0;
inline constexpr int kLeftSide = 1;
// The page-tab strip of a card on the right half, both bounds outside it.
inline constexpr int kRightStripLeft = 601;
inline constexpr int kRightStripRight = 622;

// The page a right click at (x, y) turns the card to: in the page-tab strip
// (strictly between strip_left and strip_right) page 1's lower tab shows
// page 2 and page 2's upper tab shows page 1. Anywhere else, or with no
// card, the page stays.
int Turned(int page, int x, int y, int strip_left = kRightStripLeft, int strip_right = kRightStripRight);

}  // namespace page_card

}  // namespace hm
