// Every club's strength level in a custom league (panel 6): six division
// boxes of five clubs with their levels 1-5. A click marks a club, a digit
// typed then gives it that level; random, default and continue are the
// set-up screen's.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_cursors.h"

namespace hm {

struct TeamSelectBlock;

class TeamLevelsPanel : public PicturePanel {
 public:
  // Rows of a division box, for drawing and for hits alike.
  static constexpr int kRowHeight = 14;
  // The colour offset of level 0-5.
  static constexpr std::array<uint8_t, 6> kLevelColour = {0, 2, 4, 6, 8, 10};

  // Entry 0 the screen; 1-3 the upper boxes (columns 0-2), 4-6 the lower
  // (columns 3-5); 7 random, 8 default, 9 continue.
  static const std::array<HotArea, 10>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();
  // Where column 0-5's level numbers are centred (x, the first row's y).
  static int NumberX(int column);
  static int NumberY(int column, int row);

  TeamLevelsPanel();
  ~TeamLevelsPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();

  bool Marked() const { return marked_; }
  int MarkedColumn() const { return column_; }
  int MarkedRow() const { return row_; }
  int Pending() const { return pending_; }

 private:
  void DrawPage();

  TeamSelectBlock* block_ = nullptr;
  TextWriter writer_;
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> marker_;
  std::unique_ptr<ResourceImage> pressed_[3];

  bool marked_ = false;
  int column_ = 0;
  int conference_ = 15;
  int division_ = 0;
  int row_ = 0;
  uint8_t key_ = '0';
  int pending_ = 0;
  int area_ = 0;
};

}  // namespace hm
