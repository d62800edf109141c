// The three pages of the draft screen, each shown alone and built anew when
// the user moves between them: the board (panel 3) with the club on the
// clock and the prospects still available, the results (panel 4) with the
// picks made so far by club or by round, and the pick page (panel 5) with
// the club on the clock, its logo and the prospect it took. They read the
// draft screen's DraftBlock and leave their commands in it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_card.h"
#include "office/page_cursors.h"

namespace hm {

struct DraftBlock;

namespace draft_pages {

// A hot area given by its edges, all four included.
struct Edges {
  int16_t left, top, right, bottom;
};
// The table of hot areas from edges: converted once, here.
template <size_t N>
std::array<HotArea, N> FromEdges(const std::array<Edges, N>& edges) {
  std::array<HotArea, N> out{};
  for (size_t i = 0; i < N; ++i) {
    const Edges& e = edges[i];
    out[i] = {e.left, e.top, int16_t(e.right - e.left), int16_t(e.bottom - e.top), 0, ""};
  }
  return out;
}

// The board's filter titles, by filter (0 all positions, group + 1).
extern const std::array<const char*, 16> kFilterTitles;

// The rows a list of `last_index` + 1 rows scrolls to at most, with `rows`
// shown at a time: the last row in the bottom place, and no scrolling at
// all for a list that fits.
int ScrollLimit(int last_index, int rows);
// The results page's limit: the last index less 14 for a longer list, the
// last index itself for a list of 15 entries or fewer. The page scrolls on
// while its top row is not past the limit, so a long list stops with its
// last entry on the bottom row and a short one can be scrolled until its
// rows are all empty.
int ResultsScrollLimit(int last_index);

}  // namespace draft_pages

// What the three pages share: the block, the cursors, the hovered area.
class DraftPage : public PicturePanel {
 public:
  void Attach(Actor* client) override;
  void Show(int on) override;

 protected:
  DraftPage(const ResourceRef* picture, const ResourceRef* palette);
  // Finds the area under the pointer; the hover flag follows it when it
  // changes.
  void Hover(const HotArea* table, int count, int x, int y);
  // The page's art and the cursors every page loads.
  static std::vector<office_art::ArtUse> WithCursors(std::vector<office_art::ArtUse> uses);

  // The card of the list row `index` on the right half, once after it is
  // asked for (page 1 or 2, not drawn yet); a row without a prospect shows
  // none.
  void DrawCard(int index);
  // Turns the card's page by a right click on its tabs; the card is drawn
  // again.
  void TurnCard(int x, int y);
  void PutCardAway() {
    card_page_ = 0;
    card_drawn_ = false;
  }

  DraftBlock* block_ = nullptr;
  std::unique_ptr<PageCard> card_;
  int card_page_ = 0;  // 0 no card, 1 ratings, 2 contract and background
  bool card_drawn_ = false;
  PageCursors cursors_{true};
  int area_ = 0;
  int previous_area_ = 0;
  bool hovering_ = false;
};

class DraftBoardPanel : public DraftPage {
 public:
  DraftBoardPanel();
  ~DraftBoardPanel() override;

  void Render() override;
  void HandleInput();

  static const std::array<HotArea, 10>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();

  int Filter() const { return filter_; }
  int Top() const { return top_; }
  int Selection() const { return selection_; }
  int Button() const { return button_; }
  int CardRow() const { return card_row_; }
  int CardPage() const { return card_page_; }

 private:
  void DrawStatic();
  void ShowLamps();

  TextWriter writer_;
  int shown_club_ = 255;
  int filter_ = 0;
  int selection_ = 255;
  int card_row_ = 255;
  int top_ = 0;
  int round_ = 0;
  int pick_ = 0;
  int button_ = 0;
};

class DraftResultsPanel : public DraftPage {
 public:
  DraftResultsPanel();
  ~DraftResultsPanel() override;

  void Render() override;
  void HandleInput();

  static const std::array<HotArea, 10>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();

  int View() const { return view_; }
  int Selector() const { return selector_; }
  int Top() const { return top_; }
  int ScrollLimit() const { return scroll_limit_; }
  int Selection() const { return selection_; }
  int CardPage() const { return card_page_; }

 private:
  void DrawStatic();

  TextWriter title_;
  TextWriter header_;
  int lit_tab_ = 0;
  int previous_tab_ = 0;
  int button_ = 0;
  int selection_ = 255;
  int scroll_limit_ = 0;
  int view_ = 2;
  int top_ = 0;
  int selector_ = 0;
};

class DraftPickPanel : public DraftPage {
 public:
  DraftPickPanel();
  ~DraftPickPanel() override;

  void Render() override;
  void HandleInput();

  static const std::vector<office_art::ArtUse>& ArtUses();

 private:
  void DrawStatic(int club);

  TextWriter list_;
  TextWriter numbers_;
  std::unique_ptr<ResourceImage> overlay_;
  std::unique_ptr<ResourceImage> logo_;
  int logo_club_ = -1;
};

}  // namespace hm
