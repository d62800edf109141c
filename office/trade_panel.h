// The trade room's page: the league by division, a club's roster, the
// user's players and picks, and the trade sheet that slides in from the
// left with up to three items a side. The propose button sends the sheet to
// the room, which answers through the TradeBlock; the page shows the answer
// with a stamp until the next click clears the sheet.
//
// The page keeps no trade rules beyond the limits of an offer: three items
// a side, one at least on each side to propose, no item twice, no trade
// with the user's own club.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_card.h"
#include "office/page_cursors.h"

namespace hm {

struct TradeBlock;

namespace trade_page {

// Hot areas by number; 0 is the whole screen.
inline constexpr int kFirstRoom = 1;        // 1-6 the room bar
inline constexpr int kFirstDivision = 7;    // 7-12
inline constexpr int kFirstMode = 13;       // 13-15
inline constexpr int kPropose = 16;
inline constexpr int kWithdraw = 17;
inline constexpr int kWithdrawShown = 18;   // never acts
inline constexpr int kPartnerBack = 19;
inline constexpr int kPartnerDown = 20;
inline constexpr int kPartnerUp = 21;
inline constexpr int kUserBack = 22;
inline constexpr int kUserDown = 23;
inline constexpr int kUserUp = 24;
inline constexpr int kPartnerColumn = 25;
inline constexpr int kUserColumn = 26;
inline constexpr int kFirstPartnerRemove = 27;  // 27-29
inline constexpr int kFirstUserRemove = 30;     // 30-32
inline constexpr int kAreaCount = 33;

// The rows drawn: the partner's items on the sheet from kPartnerItemY,
// the user's from kUserItemY, kItemStep apart.
inline constexpr int kItemX = 117;
inline constexpr int kPartnerItemY = 200;
inline constexpr int kUserItemY = 322;
inline constexpr int kItemStep = 17;

// The trade sheet slides in to (kSheetX, kSheetY).
inline constexpr int kSheetX = 64;
inline constexpr int kSheetY = 116;
// The accepted or rejected stamp over the sheet, its top-left corner here
// (scout.pak: kAcceptedStamp, kRejectedStamp).
inline constexpr int kStampX = 100;
inline constexpr int kStampY = 170;
inline constexpr int kAcceptedStamp = 13;
inline constexpr int kRejectedStamp = 17;
// The clubs' logos on the sheet, each centred on kLogoX: the partner's on
// kPartnerLogoY over its items, the user's on kUserLogoY over his.
inline constexpr int kLogoX = 180;
inline constexpr int kPartnerLogoY = 155;
inline constexpr int kUserLogoY = 275;

inline constexpr int kPartnerRows = 8;  // the roster window
inline constexpr int kUserRows = 7;     // the user's list window
inline constexpr int kLastSheetFrame = 26;

struct Division {
  const char* name;
  std::array<uint8_t, 5> clubs;
};
const std::array<Division, 6>& Divisions();

}  // namespace trade_page

class TradePanel : public PicturePanel {
 public:
  TradePanel();
  ~TradePanel() override;

  void Render() override;
  // Keeps the room's TradeBlock.
  void Attach(Actor* client) override;
  void Show(int on) override;

  void HandleMouse();
  void HandleKeys();
  // One list of the kind (1-6 a division's clubs, 7 the partner's roster,
  // 8 and 9 the items on the sheet, 10 the answer, 11-13 the user's
  // offensive players, defensive players, picks) from `start`.
  void DrawList(int kind, int start);
  // Empties the sheet and slides it out.
  void ClearOffer();

  static const std::array<HotArea, trade_page::kAreaCount>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();

  int PartnerLevel() const { return partner_level_; }
  int ListMode() const { return mode_; }
  int PartnerScroll() const { return partner_scroll_; }
  int PartnerItems() const { return partner_count_; }
  int UserItems() const { return user_count_; }
  bool SheetShown() const { return sheet_shown_; }
  int Slide() const { return slide_; }
  // The card: its page (0 none), whether it is on the screen, the side of
  // its player (1 partner, 2 user) and his slot in that side's team.
  int CardPage() const { return card_page_; }
  bool CardShown() const { return card_shown_; }
  int CardSide() const { return card_side_; }
  int CardSlot() const { return card_side_ == 1 ? partner_card_slot_ : user_card_slot_; }

 private:
  enum SlideState : uint8_t { kStill, kSlidingIn, kSlidingOut };

  void DrawStatic();
  void DrawSheet();
  void DrawLogos();
  void SlideStep();
  void LeftClick(int area, int x, int y);
  void RightClick(int area, int x, int y);
  void DrawCard();
  void HideCard();
  // Draws the row of the side's card player again in the highlight.
  void HighlightCardRow(bool partner, int slot, int y);
  void Propose();
  // The partner slots filled, in slot order: the rows of the roster window
  // scroll over these, so a gap in the roster never hides a player.
  std::vector<uint8_t> PartnerPlayers() const;
  const std::array<uint8_t, 45>* UserList() const;
  // The item of a row of the partner window or of the user's list: a slot,
  // 100 + k for a pick, -1 for a row without one.
  int PartnerRowItem(int row) const;
  int UserRowItem(int row) const;
  void AddItem(bool partner, int item);
  void RemoveItem(bool partner, int index);
  std::string UserItemLabel(int index) const;
  bool ResultUp() const;
  void Redraw() { ClearDrawn(); }

  TradeBlock* block_ = nullptr;
  TextWriter writer_;
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> room_bar_;
  std::unique_ptr<ResourceImage> room_marker_;
  std::unique_ptr<ResourceImage> accepted_;
  std::unique_ptr<ResourceImage> rejected_;
  std::unique_ptr<ResourceImage> propose_pressed_;
  std::unique_ptr<ResourceImage> withdraw_pressed_;
  std::array<std::unique_ptr<ResourceImage>, trade_page::kLastSheetFrame + 1> sheet_;
  std::unique_ptr<ResourceImage> partner_logo_;
  std::unique_ptr<ResourceImage> user_logo_;
  int partner_logo_club_ = -1;
  int user_logo_club_ = -1;

  int area_ = 0;
  int previous_area_ = 0;
  bool hand_ = false;
  int partner_level_ = 0;
  int division_ = 0;
  int partner_scroll_ = 0;
  int mode_ = 0;
  int user_scroll_ = 0;
  int partner_count_ = 0;
  int user_count_ = 0;
  // The round of each pick the user put on the sheet, fixed when it was
  // put there: the answer names it after the pick list has changed.
  std::array<int, 3> user_item_rounds_{};
  SlideState slide_ = kStill;
  int slide_position_ = 0;
  bool sheet_shown_ = false;
  bool sheet_has_items_ = false;
  bool reopen_ = false;
  bool propose_pressed_flag_ = false;
  bool armed_ = false;
  bool withdraw_pressed_flag_ = false;
  bool back_flash_ = false;

  std::unique_ptr<PageCard> card_;
  int card_page_ = 0;
  int card_side_ = 0;  // the side whose card is asked for: 1 partner, 2 user
  int partner_card_slot_ = -1;
  int user_card_slot_ = -1;
  bool card_shown_ = false;
  bool partner_highlight_ = false;
  bool user_highlight_ = false;
};

}  // namespace hm
