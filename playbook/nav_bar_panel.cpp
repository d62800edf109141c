/*
 * Builds the computer's navigation bar and runs its pages' picture buttons. The constructor or
 * SetButtons copies a static definition list into live buttons and loads their pictures.
 * SelectLocationButtons then reshapes buttons 0-8 to suit the return-screen word. Each frame
 * Render calls HandleInput first. Holding a mouse button sets a latch shared by all pages, and the
 * first frame without a held button counts as the release: the first button under the cursor sends
 * its command to the attached command block. With no press, hovering over a bar button picks one
 * of twelve shared cursor pictures.
 */
#include "playbook/nav_bar_panel.h"

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace nav_bar {

namespace {

using playbook_art::kGmcompPak;

// One bar button's command, its x position, and the chunk numbers of its normal and highlighted
// pictures in kGmcompPak.
struct BarEntry {
  int16_t command;
  int16_t x;
  uint16_t normal_chunk;
  uint16_t highlighted_chunk;
};
// Indexed in bar order, with the leave button first at x 538. The other eight run from x 26 to x
// 474 in steps of 64.
constexpr std::array<BarEntry, kBarButtons> kBar = {{
    {kLeaveComputer, 538, 17, 18},
    {kBudget, 26, 2, 3},
    {kRoster, 90, 4, 5},
    {kSchedule, 154, 6, 7},
    {kScouting, 218, 8, 9},
    {kPlayEditor, 282, 10, 12},
    {kPersonnel, 346, 13, 14},
    {kEmail, 410, 15, 16},
    {kGamePlan, 474, 19, 21},
}};

// Evaluated at compile time into the static kNormal and kHighlighted arrays. The picture pointers
// that the standard bar and BarPicture hand out therefore stay valid for the whole program.
constexpr std::array<ResourceRef, kBarButtons> MakeBarRefs(bool highlighted) {
  std::array<ResourceRef, kBarButtons> refs{};
  for (int i = 0; i < kBarButtons; ++i) {
    refs[size_t(i)] = {ResourceRef::kWholeFile,
                       highlighted ? kBar[size_t(i)].highlighted_chunk : kBar[size_t(i)].normal_chunk,
                       kGmcompPak};
  }
  return refs;
}
constexpr std::array<ResourceRef, kBarButtons> kNormal = MakeBarRefs(false);
constexpr std::array<ResourceRef, kBarButtons> kHighlighted = MakeBarRefs(true);

// The pictures the location adjustment gives the bar.
constexpr ResourceRef kStadiumNormal{ResourceRef::kWholeFile, 2, playbook_art::kStadPak};
constexpr ResourceRef kStadiumHighlighted{ResourceRef::kWholeFile, 4, playbook_art::kStadPak};
constexpr ResourceRef kResultsNormal{ResourceRef::kWholeFile, 22, kGmcompPak};
constexpr ResourceRef kResultsHighlighted{ResourceRef::kWholeFile, 24, kGmcompPak};
// Chunk 23 of kGmcompPak. A game-results button already showing this picture is not given the
// results pair in SelectLocationButtons.
constexpr uint16_t kResultsOwnChunk = 23;
constexpr ResourceRef kDepthNormal{ResourceRef::kWholeFile, 6, playbook_art::kSkylinupPak};
constexpr ResourceRef kDepthHighlighted{ResourceRef::kWholeFile, 8, playbook_art::kSkylinupPak};

// Slot 0 comes from kCoachOfficePak and the rest from kCursorPak. HandleInput shows these slots by
// bar index, for example slot 4 over button 2.
constexpr std::array<ResourceRef, kCursorSlots> kCursors = {{
    {ResourceRef::kWholeFile, 2, playbook_art::kCoachOfficePak},
    {ResourceRef::kWholeFile, 5, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 6, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 8, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 9, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 10, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 11, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 12, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 13, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 7, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 15, playbook_art::kCursorPak},
    {ResourceRef::kWholeFile, 16, playbook_art::kCursorPak},
}};

// Every bar entry is a radio button (kind 1) at height kBarY in state 0. The tenth entry stays
// value-initialised, and its command 0 ends the list for CopyList.
std::array<NavBarButtonDef, kBarButtons + 1> MakeStandardBar() {
  std::array<NavBarButtonDef, kBarButtons + 1> bar{};
  for (int i = 0; i < kBarButtons; ++i) {
    bar[size_t(i)] = {1, kBar[size_t(i)].command, kBar[size_t(i)].x, kBarY, 0, &kNormal[size_t(i)],
                      &kHighlighted[size_t(i)]};
  }
  return bar;
}

// While this is null, MatchQuarter returns 0, so the bar never takes its after-the-match layout or
// cursor.
int (*g_quarter_source)() = nullptr;

// Shared by every bar page: the cursor pictures, the latch of a press
// that has not been released yet, and how many pages hold the pictures.
struct Shared {
  std::array<std::unique_ptr<ResourceImage>, kCursorSlots> cursors;
  // Set while a mouse button is held. It is cleared by the release handling and by each new page.
  uint8_t click_latch = 0;
  // The number of live NavBarPanel objects. The last destructor frees the cursor pictures.
  int pages = 0;
  int hover_slot = -1;
};
// A function-local static, so every page and both static accessors see one instance.
Shared& Bars() {
  static Shared shared;
  return shared;
}

// Return-screen words of the offices the computer is opened from.
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// Built on the first call and kept for the program's lifetime.
const std::array<NavBarButtonDef, kBarButtons + 1>& StandardBar() {
  static const std::array<NavBarButtonDef, kBarButtons + 1> bar = MakeStandardBar();
  return bar;
}

const ResourceRef* BarPicture(int index, bool highlighted) {
  if (index < 0 || index >= kBarButtons) return nullptr;
  return highlighted ? &kHighlighted[size_t(index)] : &kNormal[size_t(index)];
}

const ResourceRef* CursorPicture(int slot) {
  return slot >= 0 && slot < kCursorSlots ? &kCursors[size_t(slot)] : nullptr;
}

void SetQuarterSource(int (*source)()) { g_quarter_source = source; }
int MatchQuarter() { return g_quarter_source != nullptr ? g_quarter_source() : 0; }

}  // namespace nav_bar

using namespace nav_bar;

// Button 7 is removed before the location adjustment runs. Remove keeps its references, so the
// pre-game layout can still give that slot the depth-chart pictures. Each new page loads all
// twelve cursor slots afresh, replacing the shared pictures an earlier page loaded.
NavBarPanel::NavBarPanel(int backdrop, const NavBarButtonDef* list, const ResourceRef* palette)
    : TeamBackdropPanel(backdrop, palette) {
  if (list != nullptr) {
    buttons_ = std::make_unique<std::array<NavBarButton, kMaxButtons>>();
    count_ = int16_t(CopyList(list, 0));
    if (count_ >= kBarButtons) TakeButtonSevenOff();
    SelectLocationButtons();
  }
  Shared& shared = Bars();
  ++shared.pages;
  for (int i = 0; i < kCursorSlots; ++i) {
    shared.cursors[size_t(i)] = LoadImage(CursorPicture(i));
  }
  shared.click_latch = 0;
}

// Only the last page frees the shared cursors and resets the hover slot. The display's cursor is
// dropped first, and only when a hover has set one.
NavBarPanel::~NavBarPanel() {
  Shared& shared = Bars();
  if (--shared.pages == 0) {
    // The display shows cursor pictures without copying them.
    if (g_display != nullptr && shared.hover_slot >= 0) g_display->SetCursorImage(nullptr, 0, 0);
    for (auto& cursor : shared.cursors) cursor.reset();
    shared.hover_slot = -1;
  }
}

int NavBarPanel::HoverSlot() { return Bars().hover_slot; }
bool NavBarPanel::ClickLatched() { return Bars().click_latch != 0; }

void NavBarPanel::Attach(Actor* client) { block_ = static_cast<CommandBlock*>(client); }

// Stops at a null list, at the entry with command 0, or at kMaxButtons. The returned index lets
// SetButtons append a second list after the first.
int NavBarPanel::CopyList(const NavBarButtonDef* list, int at) {
  for (const NavBarButtonDef* def = list; def != nullptr && def->command != 0 && at < kMaxButtons;
       ++def, ++at) {
    NavBarButton& b = (*buttons_)[size_t(at)];
    b.kind = def->kind;
    b.command = def->command;
    b.x = def->x;
    b.y = def->y;
    b.state = def->state;
    b.normal_ref = def->normal;
    b.highlighted_ref = def->highlighted;
    b.normal = LoadImage(def->normal);
    b.highlighted = LoadImage(def->highlighted);
    b.spare = 0;
  }
  return at;
}

// Slots past the first list are reset, which frees any pictures left from an earlier list. The
// location adjustment runs before the second list is copied, so bar slots that the second list
// supplies overwrite whatever the adjustment wrote there.
void NavBarPanel::SetButtons(const NavBarButtonDef* first, const NavBarButtonDef* second) {
  if (!buttons_) buttons_ = std::make_unique<std::array<NavBarButton, kMaxButtons>>();
  int n = CopyList(first, 0);
  for (int i = n; i < kMaxButtons; ++i) (*buttons_)[size_t(i)] = NavBarButton{};
  count_ = int16_t(n);
  SelectLocationButtons();
  count_ = int16_t(CopyList(second, n));
  if (count_ >= kBarButtons) TakeButtonSevenOff();
}

// A removed button keeps its references: the location adjustment may give
// it pictures again (the pre-game's depth chart in button 7's place).
void NavBarPanel::Remove(int index) {
  // count_ is unchanged. With its pictures gone the button draws nothing, and PointInButton never
  // hits it.
  NavBarButton& b = Button(index);
  b.command = 0;
  b.normal.reset();
  b.highlighted.reset();
}

void NavBarPanel::TakeButtonSevenOff() { Remove(7); }

// Button 1 holding kKeepBarSecond leaves the bar as it is for most words, and for words 7-14 so
// does button 0 holding kKeepBarFirst. replace reloads a picture only where the button already had
// a reference, so a button listed without pictures stays without. Words 7-14 swap button 4 for the
// stadium and drop buttons 5 and 8. Words 23-25 drop buttons 4, 5 and 8 even on keep-bar pages.
void NavBarPanel::SelectLocationButtons() {
  if (!buttons_) return;
  uint16_t& word = GameSoundOptions().return_screen_word;
  const int w = word;
  const bool keep_second = Button(1).command == kKeepBarSecond;
  auto replace = [&](int index, int16_t command, const ResourceRef* normal,
                     const ResourceRef* highlighted) {
    NavBarButton& b = Button(index);
    b.command = command;
    if (b.normal_ref != nullptr) {
      b.normal_ref = normal;
      b.normal = LoadImage(normal);
    }
    if (b.highlighted_ref != nullptr) {
      b.highlighted_ref = highlighted;
      b.highlighted = LoadImage(highlighted);
    }
  };
  auto office_rooms = [&] {
    if (Button(0).command == kKeepBarFirst || keep_second) return;
    replace(4, kStadium, &kStadiumNormal, &kStadiumHighlighted);
    Remove(5);
    Remove(8);
  };
  if (Between(w, 7, 14)) {
    office_rooms();
  } else if (w == 15) {
    if (keep_second) return;
    // Example with word 15 and quarter 5: buttons 1-5, 7 and 8 go, leaving leave and game results.
    // With quarter 4 or less, buttons 1-6 go, button 7 becomes the computer depth chart, and the
    // game plan stays.
    if (MatchQuarter() > 4) {
      for (int i = 1; i <= 5; ++i) Remove(i);
      NavBarButton& b = Button(6);
      b.command = kGameResults;
      // The results page's own button keeps its one picture.
      if (b.normal_ref == nullptr || b.normal_ref->chunk_index != kResultsOwnChunk) {
        replace(6, kGameResults, &kResultsNormal, &kResultsHighlighted);
      }
      Remove(7);
      Remove(8);
    } else {
      for (int i = 1; i <= 6; ++i) Remove(i);
      replace(7, kComputerDepthChart, &kDepthNormal, &kDepthHighlighted);
    }
  } else if (w == 18 || w == 19 || w == 21) {
    if (keep_second) return;
    Remove(1);
    Remove(6);
  } else if (Between(w, 23, 25)) {
    Remove(4);
    Remove(5);
    Remove(8);
  } else if (Between(w, 27, 32) || w == 35) {
    if (keep_second) return;
    Remove(1);
    Remove(4);
    Remove(5);
    Remove(8);
  } else {
    // An unknown word is written back as 7, so later reads, including the hover cursors, treat the
    // page as an office.
    word = 7;
    office_rooms();
  }
}

// HandleInput passes kBarButtons as `first`, so bar buttons 0-8 are never cleared, only the page's
// own radio buttons. Example: a click on index 12 with command 22 skips index 12, sets the rest to
// 0, then toggles index 12 itself.
void NavBarPanel::ClearButtonGroup(int first, int command) {
  if (!buttons_) return;
  for (int i = first < 0 ? 0 : first; i < count_; ++i) {
    if (Button(i).kind == 1 && i != command - 10) Button(i).state = 0;
  }
}

// Both the right and the bottom edges count as inside. The size is taken from the normal picture,
// so a button without one cannot be hit.
bool NavBarPanel::PointInButton(const NavBarButton& button, int x, int y) const {
  if (!button.normal) return false;
  const Image& shape = button.normal->Shape();
  return x >= button.x && x <= button.x + shape.Width() && y >= button.y &&
         y <= button.y + shape.Height();
}

// The slot is recorded even without a display. A slot whose picture failed to load clears the
// display's cursor.
void NavBarPanel::ShowCursor(int slot) {
  Shared& shared = Bars();
  shared.hover_slot = slot;
  if (g_display == nullptr) return;
  const auto& picture = shared.cursors[size_t(slot)];
  const Image* image = picture ? picture->Get() : nullptr;
  if (image == nullptr) {
    g_display->SetCursorImage(nullptr, 0, 0);
  } else {
    g_display->SetCursorImage(image->Pixels(), image->Width(), image->Height());
  }
}

// Reads the mouse record (index 2) and the display's cursor position, which falls back to 0,0
// without a display.
void NavBarPanel::HandleInput() {
  Shared& shared = Bars();
  const InputState& mouse = ApplicationBase::InputRecord(2);
  const int x = g_display != nullptr ? g_display->GetCursorX() : 0;
  const int y = g_display != nullptr ? g_display->GetCursorY() : 0;
  // right_button_ records a right press during the hold and keeps it until DisarmRightButton.
  if (mouse.Held(InputState::kLeft | InputState::kRight) != 0) {
    if (right_button_ == 0) right_button_ = mouse.Pressed(InputState::kRight) != 0 ? 1 : 0;
    shared.click_latch = 1;
    return;
  }
  // The release is handled at the cursor's position on that frame. The first button in list order
  // that is hit wins, and a state other than 0 or 1 is left unchanged.
  if (shared.click_latch != 0) {
    shared.click_latch = 0;
    if (!buttons_) return;
    for (int i = 0; i < count_; ++i) {
      NavBarButton& b = Button(i);
      if (b.normal_ref == nullptr || !PointInButton(b, x, y)) continue;
      if (b.kind == 1) ClearButtonGroup(kBarButtons, b.command);
      if (block_ != nullptr) block_->command = uint16_t(b.command);
      if (b.state == 0) {
        b.state = 1;
      } else if (b.state == 1) {
        b.state = 0;
      }
      return;
    }
    return;
  }
  // Pages without a full bar always show cursor slot 0.
  if (count_ < kBarButtons || !buttons_) {
    ShowCursor(0);
    return;
  }
  const int word = GameSoundOptions().return_screen_word;
  for (int i = 0; i < kBarButtons; ++i) {
    const NavBarButton& b = Button(i);
    if (b.normal_ref == nullptr || !PointInButton(b, x, y)) continue;
    switch (i) {
      case 1:
        // With word 7 the button shows no new cursor and the previous one stays.
        if (word != 7) ShowCursor(5);
        return;
      case 2: ShowCursor(4); return;
      case 3: ShowCursor(1); return;
      case 4: ShowCursor(word == 9 ? 8 : 6); return;
      case 5: ShowCursor(10); return;
      case 6: ShowCursor(MatchQuarter() > 4 && word == 15 ? 11 : 3); return;
      case 7: ShowCursor(9); return;
      case 8: ShowCursor(2); return;
      default: ShowCursor(0); return;
    }
  }
  ShowCursor(0);
}

// Input is handled before drawing, so a state toggled by a click shows in the same frame. Buttons
// are drawn in list order, so a later button covers an earlier one where they overlap.
void NavBarPanel::Render() {
  HandleInput();
  Image& target = Target();
  if (!IsDrawn()) {
    const Image* backdrop = Picture() != nullptr ? Picture()->Get() : nullptr;
    if (backdrop != nullptr) backdrop->BlitTransparent(target, 0, 0);
    SetDrawn();
  }
  if (buttons_) {
    for (int i = 0; i < count_; ++i) {
      const NavBarButton& b = Button(i);
      const auto& picture = b.state == 0 ? b.normal : b.highlighted;
      const Image* image = picture ? picture->Get() : nullptr;
      if (image != nullptr) image->BlitTransparent(target, b.x, b.y);
    }
  }
  RenderChildren();
}

}  // namespace hm
