// What the general manager's computer pages built on the navigation bar
// share: the user's club as backdrop, the command word of the screen's
// block, buttons drawn by their state, and the e-mail button kept on the bar.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/art_use.h"

#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "playbook/nav_bar_panel.h"

namespace hm {

namespace computer_art {
inline constexpr char kGmcompPak[] = "game/win95/art/gmcomp.pak";
inline constexpr char kBudgetPak[] = "game/win95/art/budget.pak";
inline constexpr char kEmailPak[] = "game/win95/art/email.pak";
inline constexpr char kPersonnelPak[] = "game/win95/art/personl.pak";
// The computer menu's palette: the shared entries, with the club's colours
// laid in by the backdrop.
inline constexpr ResourceRef kMenuPalette{ResourceRef::kOneChunk, 0, kGmcompPak};
}  // namespace computer_art

// The user's club (the league header's), the backdrop of every computer page.
int UserClubBackdrop();

// The bar's nine buttons, with the page's own picture in one place.
std::vector<NavBarButtonDef> BarWith(int own, const ResourceRef* picture);
// The art of the bar (both pictures of every place) and the arrow cursor.
void AddBarUses(std::vector<ArtUse>& uses);
// Both pictures of every button of a list, at the button's place.
void AddListUses(std::vector<ArtUse>& uses, const std::vector<NavBarButtonDef>& list);

class ComputerPagePanel : public NavBarPanel {
 public:
  // The cursor shown, and the e-mail button kept (with the page's own
  // pictures for it when given).
  ComputerPagePanel(const NavBarButtonDef* list, const ResourceRef* palette,
                    const ResourceRef* mail_normal = nullptr, const ResourceRef* mail_highlighted = nullptr);

  // A frame's start: the input read, the writer on the back buffer, and on
  // the first frame the backdrop with the command word cleared. False, with
  // the child panels rendered, when no command is pending.
  bool BeginFrame();
  // The club's backdrop over the whole page.
  void DrawBackdrop();

  // The block's command word; 170 (nothing pending) without a block.
  uint16_t Command() const;
  void SetCommand(uint16_t command);

  // Every button from `first` on with its highlighted picture when its
  // state is set, else its normal one (buttons without one are skipped);
  // nothing while no command is pending.
  void DrawButtonsFrom(int first);
  void DrawButton(int index);

  // The bar drops its e-mail button (index 7) from every list of nine or
  // more, which would leave the e-mail page out of reach: the computer's
  // pages put it back (with their own pictures, or the bar's), except
  // where the bar has given its place to another page.
  void KeepMailButton();

  // Replaces the buttons as NavBarPanel::SetButtons does, keeping the e-mail
  // button.
  void SetPageButtons(const NavBarButtonDef* first, const NavBarButtonDef* second);

  void DrawPicture(const std::unique_ptr<ResourceImage>& picture, int x, int y);

 private:
  const ResourceRef* mail_normal_ = nullptr;
  const ResourceRef* mail_highlighted_ = nullptr;
};

}  // namespace hm
