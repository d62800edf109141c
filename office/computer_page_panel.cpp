/*
 * Gives the general manager's computer pages their shared frame on the navigation bar. The
 * constructor builds the bar panel over the user's club backdrop and puts the e-mail button back
 * at index 7, and SetPageButtons does the same after every button swap. BeginFrame reads input,
 * draws the backdrop and clears the command word on the first frame only, and reports whether a
 * command is pending. The free helpers build button lists from the standard bar without its last
 * entry, and list the art the pages use.
 */
#include "office/computer_page_panel.h"

#include "framework/display.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "league/league_tables.h"
#include "office/office_art.h"
#include "office/page_art.h"

namespace hm {

namespace {
// The return-screen word of the pre-game screen.
constexpr uint16_t kPreGameWord = 15;
}  // namespace

int UserClubBackdrop() { return g_league.block.header.user_club; }

std::vector<NavBarButtonDef> BarWith(int own, const ResourceRef* picture) {
  // The standard bar's last entry is dropped, so callers can append their own buttons and then a
  // closing empty entry. For example, BarWith(7, &kEmailRefs[0]) shows the e-mail picture in both
  // states of place 7. A negative `own` leaves the bar as it is.
  std::vector<NavBarButtonDef> list(nav_bar::StandardBar().begin(), nav_bar::StandardBar().end() - 1);
  if (own >= 0) {
    list[size_t(own)].normal = picture;
    list[size_t(own)].highlighted = picture;
  }
  return list;
}

void AddBarUses(std::vector<ArtUse>& uses) {
  for (int i = 0; i < nav_bar::kBarButtons; ++i) {
    uses.push_back({nav_bar::BarPicture(i, false), "picture", true, nav_bar::StandardBar()[size_t(i)].x,
                    nav_bar::kBarY});
    uses.push_back({nav_bar::BarPicture(i, true), "picture", true, nav_bar::StandardBar()[size_t(i)].x,
                    nav_bar::kBarY});
  }
  uses.push_back({&office_art::kArrowCursor, "cursor"});
}

void AddListUses(std::vector<ArtUse>& uses, const std::vector<NavBarButtonDef>& list) {
  for (const NavBarButtonDef& b : list) {
    // Null pictures, such as those of a closing empty entry, are skipped.
    for (const ResourceRef* ref : {b.normal, b.highlighted}) {
      if (ref != nullptr) uses.push_back({ref, "picture", true, b.x, b.y});
    }
  }
}

ComputerPagePanel::ComputerPagePanel(const NavBarButtonDef* list, const ResourceRef* palette,
                                     const ResourceRef* mail_normal, const ResourceRef* mail_highlighted)
    : NavBarPanel(UserClubBackdrop(), list, palette),
      mail_normal_(mail_normal),
      mail_highlighted_(mail_highlighted) {
  // The panel has already built its buttons from `list` at this point, so the button at index 7
  // can be inspected and replaced.
  KeepMailButton();
  if (g_display != nullptr) g_display->SetCursorVisible(true);
}

void ComputerPagePanel::DrawBackdrop() {
  // Without a picture, or with one that did not load, nothing is drawn and the back buffer keeps
  // its contents.
  const Image* backdrop = Picture() != nullptr ? Picture()->Get() : nullptr;
  if (backdrop != nullptr) backdrop->BlitTransparent(Target(), 0, 0);
}

bool ComputerPagePanel::BeginFrame() {
  HandleInput();
  Writer().SetTarget(&Target());
  if (!IsDrawn()) {
    DrawBackdrop();
    SetCommand(0);
    SetDrawn();
  }
  // The first frame sets the command to 0, which is not kNoCommand, so that frame returns true and
  // the page draws itself. Children are rendered only while nothing is pending.
  if (Command() != nav_bar::kNoCommand) return true;
  RenderChildren();
  return false;
}

uint16_t ComputerPagePanel::Command() const {
  return Block() != nullptr ? Block()->command : nav_bar::kNoCommand;
}

void ComputerPagePanel::SetCommand(uint16_t command) {
  if (Block() != nullptr) Block()->command = command;
}

void ComputerPagePanel::DrawButton(int index) {
  // Indices out of range are ignored. Buttons with command 0 are empty places and are never drawn.
  if (index < 0 || index >= ButtonCount()) return;
  const NavBarButton& b = Button(index);
  if (b.command == 0) return;
  page::Draw(b.state != 0 ? b.highlighted : b.normal, Target(), b.x, b.y);
}

void ComputerPagePanel::DrawButtonsFrom(int first) {
  if (Command() == nav_bar::kNoCommand) return;
  for (int i = first; i < ButtonCount(); ++i) DrawButton(i);
}

void ComputerPagePanel::KeepMailButton() {
  // A list shorter than the full bar has no index 7 to fill.
  if (ButtonCount() < nav_bar::kBarButtons) return;
  NavBarButton& b = Button(7);
  // Before a game the bar offers only the game's own pages (and may give
  // the place to the depth chart).
  if (b.command != 0 || GameSoundOptions().return_screen_word == kPreGameWord) return;
  // Each missing picture of the page's own falls back to the bar's e-mail picture, one state at a
  // time.
  const ResourceRef* n = mail_normal_ != nullptr ? mail_normal_ : nav_bar::BarPicture(7, false);
  const ResourceRef* h = mail_highlighted_ != nullptr ? mail_highlighted_ : nav_bar::BarPicture(7, true);
  b.kind = 1;
  b.command = nav_bar::kEmail;
  // The button always stands at x 410, whatever the list gave place 7.
  b.x = 410;
  b.y = nav_bar::kBarY;
  b.state = 0;
  b.normal_ref = n;
  b.highlighted_ref = h;
  b.normal = LoadImage(n);
  b.highlighted = LoadImage(h);
}

void ComputerPagePanel::SetPageButtons(const NavBarButtonDef* first, const NavBarButtonDef* second) {
  SetButtons(first, second);
  // SetButtons rebuilds every button, so without this call the e-mail button would disappear after
  // each swap.
  KeepMailButton();
}

void ComputerPagePanel::DrawPicture(const std::unique_ptr<ResourceImage>& picture, int x, int y) {
  page::Draw(picture, Target(), x, y);
}

}  // namespace hm
