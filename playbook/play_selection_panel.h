// The chalkboard panel on which plays are chosen and shown, in its general
// form: a navigation-bar page with a text writer for the diagrams, the two
// fonts and the two player-mark pictures, and the play-diagram drawing
// (play_diagram.h) set up over the back buffer. The play editor and the
// in-game play-calling panel derive from it; each sets its own fonts,
// geometry and state.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/bitmap_font.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "playbook/nav_bar_panel.h"
#include "playbook/play_diagram.h"

namespace hm {

class PlaySelectionPanel : public NavBarPanel {
 public:
  PlaySelectionPanel(int backdrop, const NavBarButtonDef* list, const ResourceRef* palette);
  ~PlaySelectionPanel() override;

  TextWriter& DiagramWriter() { return diagram_writer_; }
  // Null when the font could not be loaded.
  const BitmapFont* NormalFont() const { return normal_font_; }
  const BitmapFont* NarrowFont() const { return narrow_font_; }
  // The drawing layer, drawing into the back buffer with this panel's
  // marks and diagram writer.
  PlayDiagram& Diagram();

  bool Pressed() const { return pressed_ != 0; }
  void SetPressed(bool pressed) { pressed_ = pressed ? 1 : 0; }
  bool ContentDrawn() const { return content_drawn_ != 0; }
  void SetContentDrawn(bool drawn) { content_drawn_ = drawn ? 1 : 0; }

 private:
  TextWriter diagram_writer_;
  uint8_t pressed_ = 0;
  const BitmapFont* normal_font_ = nullptr;
  const BitmapFont* narrow_font_ = nullptr;
  std::unique_ptr<ResourceImage> large_mark_;
  std::unique_ptr<ResourceImage> small_mark_;
  uint8_t content_drawn_ = 0;
  PlayDiagram diagram_;
};

}  // namespace hm
