// The draft list page: the scouting office's draft board up close. Its
// seventeen boxes open a list (the draft order, every scouted prospect, or
// one position group), which the draft list screen builds and the page
// shows 22 lines at a time.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_card.h"
#include "office/page_cursors.h"
#include "office/room_strip.h"

namespace hm {

struct DraftListBlock;

class DraftListPanel : public PicturePanel {
 public:
  static constexpr int kShownLines = 22;

  DraftListPanel();
  ~DraftListPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();

  // The board: 1-17 the boxes, 18-23 the rooms.
  static const std::array<HotArea, 24>& BoardAreas();
  // While a list shows: 1 its lines, 2 up, 3 down, 4 the right half (close).
  static const std::array<HotArea, 5>& ListAreas();
  static const std::array<const char*, 17>& Titles();
  static const std::vector<office_art::ArtUse>& ArtUses();

  bool ListShown() const { return list_shown_; }
  int Mode() const { return mode_; }
  int Scroll() const { return scroll_; }
  int Selected() const { return selected_; }
  int CardLine() const { return card_line_; }
  int CardPage() const { return card_page_; }

 private:
  void DrawStatic();
  void CloseList();
  void DrawCard();
  void RightClick(int list_area, int x, int y);

  DraftListBlock* block_ = nullptr;
  TextWriter writer_;
  PageCursors cursors_;
  RoomStrip strip_{4};
  std::unique_ptr<ResourceImage> frame_;
  bool list_shown_ = false;
  int mode_ = 0;
  int scroll_ = 0;
  int max_scroll_ = 0;
  int selected_ = 255;
  int flash_ = 0;  // a scroll arrow clicked: 1 up, 2 down, carried out next frame
  std::unique_ptr<PageCard> card_;
  int card_line_ = 255;
  int card_page_ = 0;  // 0 none, 1 ratings, 2 contract and background
  bool card_drawn_ = false;
};

}  // namespace hm
