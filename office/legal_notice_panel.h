// The legal notice (panel 71): twelve lines written over the title picture,
// shown before the start menu. It ends itself after about eleven seconds or
// at the first click of either mouse button, by leaving command 4 in the
// start menu screen's notice block.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_cursors.h"

namespace hm {

struct LegalNoticeCommandBlock;

class LegalNoticePanel : public PicturePanel {
 public:
  static constexpr int kLines = 12;
  // The notice, line by line; lines 3, 7, 9 and 11 are blank.
  static const std::array<const char*, kLines>& Lines();
  // Every picture, palette, font and cursor the notice loads.
  static const std::vector<office_art::ArtUse>& ArtUses();

  // The title picture and its palette, the small font, the arrow cursor.
  LegalNoticePanel();
  ~LegalNoticePanel() override;

  // Writes the lines once (and notes the time), then ends the notice when
  // more than ten whole seconds have passed or a mouse button went down.
  void Render() override;
  void Attach(Actor* client) override;

  void HandleInput();

 private:
  TextWriter writer_;
  const BitmapFont* font_ = nullptr;
  PageCursors cursors_;
  uint32_t start_ = 0;  // hundredths of a second, when the text was written
  uint16_t buttons_ = 0;
  LegalNoticeCommandBlock* block_ = nullptr;
};

}  // namespace hm
