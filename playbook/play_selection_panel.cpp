/*
 * Implements the chalkboard play-selection panel and, when built from a bar list alone, the game
 * plan page that edits side 0's offensive game plan. The constructor loads the fonts, marks,
 * controls and chalkboard, then selects situation 0. Selecting lights that situation's grid row,
 * marker and column band through palette entries and fills the call list. Each Render runs
 * HandleInput first, and only a new press or release clears content_drawn_. So the board,
 * controls, large drawing of the current play and the three small drawings are redrawn only after
 * a mouse change. Menu state lives in the shared PlayMenu object; palette edits go to the current
 * palette and SendChange copies them to the target.
 */
#include "playbook/play_selection_panel.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "framework/screen_catalogue.h"
#include "league/league_tables.h"
#include "playbook/defense_setup.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace pp = play_page;

namespace {

using playbook_art::kGpeditPak;

constexpr int kSide = 0;  // the game plan page edits side 0's plan

// The chunks of the game plan page's pictures.
constexpr std::array<ResourceRef, 19> kChunks = playbook_art::ChunkRefs<19>(kGpeditPak);
// The page's own bar button picture, chunk 20 of another pak; GamePlanBar uses it, and ArtUses
// lists it at x 474 on the bar row.
constexpr ResourceRef kOwnBarButton{ResourceRef::kOneChunk, 20, playbook_art::kGmcompPak};

// Top edge at which the chalkboard picture is blitted; ArtUses lists the same placement.
constexpr int kChalkboardY = 62;
// Passed to SetFrames to mean no small drawing is chosen: no s in 0-2 equals it, so all three
// frames take the unchosen colours 6-10.
constexpr int kNoSituation = -1;

// Picture chunks (normal, pressed) of the situation buttons by grid column.
constexpr std::array<std::pair<uint16_t, uint16_t>, pp::kSituationColumns> kColumnPictures = {{
    {13, 14}, {13, 14}, {11, 12}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}}};

// One stepping area: (x, y) where its pictures are drawn, the inclusive hit rectangle, and the
// chunk indices of its normal and pressed pictures.
struct StepDef {
  int16_t x, y, left, top, right, bottom;
  uint16_t normal, pressed;
};
// Order matters: HandleInput maps indices 0-2 to previous formation, set and play and 3-5 to next.
// The left three share chunks 4/5 and the right three 6/7, and the two columns' rectangles meet at
// x 489/490.
constexpr std::array<StepDef, 6> kSteps = {{
    {370, 216, 365, 212, 489, 228, 4, 5},  // previous formation
    {370, 234, 365, 230, 489, 246, 4, 5},  // previous set
    {370, 253, 365, 248, 489, 276, 4, 5},  // previous play
    {603, 216, 490, 212, 612, 228, 6, 7},  // next formation
    {603, 234, 490, 230, 612, 246, 6, 7},  // next set
    {603, 253, 490, 248, 612, 276, 6, 7},  // next play
}};
// Inclusive hit rectangles of the three small drawings, top to bottom, 88 pixels apart; slot s
// shows list entry firstShown + s.
constexpr std::array<std::array<int16_t, 4>, 3> kSmallRects = {{
    {46, 210, 306, 290}, {46, 298, 306, 378}, {46, 386, 306, 466}}};
// Per small drawing, the diagram origin's y and the y of its first text line, both 88 apart like
// the rectangles.
constexpr std::array<int16_t, 3> kSmallOriginY = {213, 301, 389};
constexpr std::array<int16_t, 3> kSmallTextY = {216, 304, 392};

// The large drawing's texts.
constexpr int kLargeTextX = 489;
// Width beyond which the large play name is split over two lines.
constexpr int kLargeNameWidth = 230;
// Centre x of a small drawing's texts. A set name wider than kSmallNameWidth switches to the
// narrow font, and a play name that wide is split.
constexpr int kSmallTextX = 242;
constexpr int kSmallNameWidth = 116;
// Centre x of the 1-based entry number printed under each small drawing.
constexpr int kEntryNumberX = 26;
// A name is cut at the last space at or before this index.
constexpr int kSplitIndex = 12;

// Names of the three formations after the depth-chart ones, indexed by formation -
// kOffenseDepthFormations.
constexpr std::array<const char*, 3> kKickingFormationNames = {"PUNT", "KICKOFF", "FG/PAT"};

// Writes a kHighlight-style word into an entry of the current palette: the top three bytes are
// red, green and blue, and the low byte is dropped. Nothing happens without a display, and the
// edit reaches the target palette only through SendChange.
void SetEntry(int index, uint32_t word) {
  if (g_display == nullptr) return;
  g_display->GamePalette().Current().SetRGB(index, uint8_t(word >> 24), uint8_t(word >> 16),
                                            uint8_t(word >> 8), 0);
}

// The user club index modulo kChalkboardBackdrop, so the clubs cycle through the available
// backdrops.
int UserClubBackdrop() { return g_league.block.header.user_club % kChalkboardBackdrop; }

SnapSituation ClearedSituation() {
  // The page calls no kicks: no down, no yard line, nothing pending.
  SnapSituation snap;
  snap.down = 0;
  snap.yardLine = 0;
  snap.yardsToGo = 0;
  return snap;
}

}  // namespace

// Stores the position and both references, starts the button up (state 0) and loads both images;
// the list buttons pass nullptr as the normal reference.
void LoadPickButton(PickButton& button, int x, int y, const ResourceRef* normal, const ResourceRef* pressed) {
  button.x = int16_t(x);
  button.y = int16_t(y);
  button.state = 0;
  button.normal = normal;
  button.pressed = pressed;
  button.normal_image = PicturePanel::LoadImage(normal);
  button.pressed_image = PicturePanel::LoadImage(pressed);
}

// An index outside 0..kBarButtons-1 leaves the standard bar unchanged; the array holds one entry
// more than the bar has buttons.
std::array<NavBarButtonDef, nav_bar::kBarButtons + 1> pp::BarWithOwnButton(int index, const ResourceRef* picture) {
  auto bar = nav_bar::StandardBar();
  if (index >= 0 && index < nav_bar::kBarButtons) {
    bar[size_t(index)].normal = picture;
    bar[size_t(index)].highlighted = picture;
  }
  return bar;
}

// Function-local static: every play page shares one menu state, created on first use; the game
// plan constructor resets it.
PlayMenuState& PlayMenu() {
  static PlayMenuState state;
  return state;
}

// Six grid places have no button; e.g. 15 is row 1, column 7. Any value outside 0-55 also returns
// false.
bool pp::HasSituationButton(int situation) {
  switch (situation) {
    case 15: case 22: case 23: case 30: case 31: case 39: return false;
    default: return situation >= 0 && situation < kSituations;
  }
}

// Inclusive range of the band entries lit for a column, and neighbouring columns overlap; e.g.
// column 1 is 172-177 and column 2 starts at 176. An out-of-range column yields {0, -1}, which
// makes SelectSituation's loop empty.
std::pair<int, int> pp::ColumnBand(int column) {
  static constexpr std::array<std::pair<int, int>, kSituationColumns> kBands = {{
      {170, 173}, {172, 177}, {176, 181}, {180, 185}, {184, 189}, {188, 193}, {192, 195}, {194, 195}}};
  return column >= 0 && column < kSituationColumns ? kBands[size_t(column)] : std::pair{0, -1};
}

// Searches backwards from min(last_index, size - 1) for a space and drops that space. E.g. "DRAW
// SWEEP RIGHT" with index 12 finds the space at 10 and gives "DRAW SWEEP" and "RIGHT". An empty
// name starts at -1 and comes back whole.
std::pair<std::string, std::string> pp::SplitName(const std::string& name, int last_index) {
  const int from = std::min<int>(last_index, int(name.size()) - 1);
  for (int i = from; i >= 0; --i) {
    if (name[size_t(i)] == ' ') return {name.substr(0, size_t(i)), name.substr(size_t(i) + 1)};
  }
  return {name, ""};
}

// Depth formation 8 gets its own name in place of the table's, and the three after the depth
// formations get the kicking names. Anything else returns an empty string.
const char* pp::OffenseFormationName(int formation) {
  if (formation >= 0 && formation < kOffenseDepthFormations) {
    return formation == 8 ? "HEAVY JUMBO" : kOffenseDepthFormationNames[size_t(formation)];
  }
  if (formation >= kOffenseDepthFormations && formation < kOffenseDepthFormations + 3) {
    return kKickingFormationNames[size_t(formation - kOffenseDepthFormations)];
  }
  return "";
}

// Looks the id up in the built-in play info. A negative or too-large id, or an entry without a
// name, yields "", so callers can print the result without checks.
const char* pp::OffensePlayName(int play) {
  const auto info = BuiltInPlayTables().offensePlayInfo;
  return play >= 0 && size_t(play) < info.size() && info[size_t(play)].name != nullptr
             ? info[size_t(play)].name
             : "";
}

// Without a display the fonts stay null; the two mark images are loaded either way.
PlaySelectionPanel::PlaySelectionPanel(int backdrop, const NavBarButtonDef* list,
                                       const ResourceRef* palette)
    : NavBarPanel(backdrop, list, palette) {
  if (g_display != nullptr) {
    normal_font_ = FontOf(g_display->AcquireResource(&playbook_art::kNormalFont));
    narrow_font_ = FontOf(g_display->AcquireResource(&playbook_art::kNarrowFont));
  }
  large_mark_ = LoadImage(&playbook_art::kLargeMark);
  small_mark_ = LoadImage(&playbook_art::kSmallMark);
}

// Built once on first call, with bar index 8 given the page's own picture.
const std::array<NavBarButtonDef, nav_bar::kBarButtons + 1>& PlaySelectionPanel::GamePlanBar() {
  static const std::array<NavBarButtonDef, nav_bar::kBarButtons + 1> bar = pp::BarWithOwnButton(8, &kOwnBarButton);
  return bar;
}

// Built once: the palette chunk, the placed pictures with their positions, both fonts, then chunks
// 4-7 and 9-18 as unplaced pictures. Together these list each of chunks 0-18 once.
const std::vector<ArtUse>& PlaySelectionPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {
        {&kChunks[0], "palette"},
        {&kChunks[1], "picture", true, 0, kChalkboardY},
        {&kChunks[2], "picture", true, 17, 227},
        {&kChunks[3], "picture", true, 17, 187},
        {&kChunks[8], "picture", true, 363, 452},
        {&kOwnBarButton, "picture", true, 474, nav_bar::kBarY},
        {&playbook_art::kNormalFont, "font"},
        {&playbook_art::kNarrowFont, "font"},
    };
    for (uint16_t c = 4; c <= 7; ++c) u.push_back({&kChunks[c], "picture"});
    for (uint16_t c = 9; c <= 18; ++c) u.push_back({&kChunks[c], "picture"});
    return u;
  }();
  return uses;
}

// Delegates for the fonts and marks, then sets the page flag, points the writer at the back
// buffer, resets the shared menu state, and loads the controls and the board.
PlaySelectionPanel::PlaySelectionPanel(const NavBarButtonDef* list)
    : PlaySelectionPanel(UserClubBackdrop(), list, &kChunks[0]) {
  game_plan_page_ = true;
  diagram_writer_.SetFont(normal_font_);
  diagram_writer_.SetTarget(&Target());
  PlayMenuState& menu = PlayMenu();
  // Drops whatever another play page left in the shared state.
  menu = PlayMenuState{};
  LoadControls();
  chalkboard_ = LoadImage(&kChunks[1]);
  if (g_display != nullptr) {
    g_display->SetCursorVisible(true);
    // The art leaves the grid's rows, markers and bands and the drawings'
    // frames to the page: it opens lit as a click on situation 0 lights it
    // (which also selects its button and fills its call list).
    DisplayPalette& palette = g_display->GamePalette();
    palette.Current().CopyFrom(palette.Target());
  }
  SelectSituation(0);
  // Forces the first Render to draw the whole page.
  content_drawn_ = 0;
}

PlaySelectionPanel::~PlaySelectionPanel() = default;

// The list buttons have only pressed pictures, and the step areas take their places and chunks
// from kSteps. The small areas are bare hit rectangles. Every grid place gets a position from its
// column and row, but only places with a button get pictures.
void PlaySelectionPanel::LoadControls() {
  const auto button = LoadPickButton;
  button(list_buttons_[kListUp], 17, 187, nullptr, &kChunks[3]);
  button(list_buttons_[kListDown], 17, 227, nullptr, &kChunks[2]);
  button(list_buttons_[kStore], 363, 452, nullptr, &kChunks[8]);
  for (size_t i = 0; i < kSteps.size(); ++i) {
    const StepDef& d = kSteps[i];
    PickArea& a = step_areas_[i];
    a = PickArea{};
    a.x = d.x;
    a.y = d.y;
    a.left = d.left;
    a.top = d.top;
    a.right = d.right;
    a.bottom = d.bottom;
    a.normal = &kChunks[d.normal];
    a.pressed = &kChunks[d.pressed];
    a.normal_image = LoadImage(a.normal);
    a.pressed_image = LoadImage(a.pressed);
  }
  for (size_t i = 0; i < kSmallRects.size(); ++i) {
    PickArea& a = small_areas_[i];
    a = PickArea{};
    a.left = kSmallRects[i][0];
    a.top = kSmallRects[i][1];
    a.right = kSmallRects[i][2];
    a.bottom = kSmallRects[i][3];
  }
  for (int i = 0; i < pp::kSituations; ++i) {
    PickButton& b = situations_[size_t(i)];
    const int column = i % pp::kSituationColumns;
    // Placeholders keep their coordinates but hold no images, so PointInButton never hits them and
    // Render draws nothing there.
    if (!pp::HasSituationButton(i)) {
      b = PickButton{};
      b.x = pp::kColumnX[size_t(column)];
      b.y = pp::kRowY[size_t(i / pp::kSituationColumns)];
      continue;
    }
    // Picture pair by column; e.g. situation 19 is column 3, row 2, so it uses chunks 9 and 10 at
    // (342, 98).
    const auto [normal, pressed] = kColumnPictures[size_t(column)];
    button(b, pp::kColumnX[size_t(column)], pp::kRowY[size_t(i / pp::kSituationColumns)], &kChunks[normal],
           &kChunks[pressed]);
  }
}

PlayDiagram& PlaySelectionPanel::Diagram() {
  // The marks and the back buffer are looked up at each use: the cache may
  // have let the pictures go, and the buffer follows the display's size.
  diagram_.SetTarget(&Target());
  diagram_.SetMarks(large_mark_ ? large_mark_->Get() : nullptr,
                    small_mark_ ? small_mark_->Get() : nullptr);
  diagram_.SetTextWriter(&diagram_writer_);
  return diagram_;
}

// The hit box is the pressed picture's size from (x, y), edges included. A button whose pressed
// picture is absent or not loaded is never hit.
bool PlaySelectionPanel::PointInButton(const PickButton& button, int x, int y) {
  const Image* image = button.pressed_image ? button.pressed_image->Get() : nullptr;
  if (image == nullptr) return false;
  return x >= button.x && x <= button.x + image->Width() && y >= button.y &&
         y <= button.y + image->Height();
}

bool PlaySelectionPanel::PointInRect(const PickArea& area, int x, int y) {
  return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

// Uses side 0, the shown situation and a cleared snap; called before the small drawings are drawn
// and at each situation change.
void PlaySelectionPanel::FillCallList() { FillOffenseCallList(kSide, PlayMenu().situation, ClearedSituation()); }

// Copies the edited current palette to the target and marks the palette dirty.
void PlaySelectionPanel::SendChange() {
  if (g_display == nullptr) return;
  DisplayPalette& palette = g_display->GamePalette();
  palette.Target().CopyFrom(palette.Current());
  palette.MarkDirty();
}

// Each small drawing owns five consecutive entries from kFirstFrameEntry. The chosen one takes
// highlights 11-15 and the others take 6-10; e.g. chosen 1 writes entries 21-25 from
// kHighlight[11..15].
void PlaySelectionPanel::SetFrames(int chosen) {
  for (int s = 0; s < 3; ++s) {
    const int first_colour = s == chosen ? 11 : 6;
    for (int k = 0; k < 5; ++k) SetEntry(pp::kFirstFrameEntry + 5 * s + k, pp::kHighlight[size_t(first_colour + k)]);
  }
}

// Copies side 0's current formation, set and play into entry firstShown + chosenSlot of the
// situation's plan. Nothing is stored for a non-offensive situation or an entry outside the list;
// HandleInput calls this only while chosenSlot is below kNoSlot.
void PlaySelectionPanel::StoreCall() {
  PlayMenuState& menu = PlayMenu();
  TeamPlaybook& side = Playbooks().sides[kSide];
  const int entry = menu.firstShown + menu.chosenSlot;
  if (menu.situation < 0 || menu.situation >= kOffensiveSituations || entry < 0 ||
      entry >= kCallsPerSituation) {
    return;
  }
  PlayCall& call = side.offenseGamePlan[menu.situation][entry];
  call.formation = side.currentFormation;
  call.set = side.currentSet;
  call.play = side.currentPlay;
}

// Resets the frames, the chosen slot and the list scroll, and dims every row and marker. It then
// lights the chosen row's two entries, its marker and its column's band over a dimmed band.
// situation must be 0-55, since it indexes situations_ directly.
void PlaySelectionPanel::SelectSituation(int situation) {
  PlayMenuState& menu = PlayMenu();
  SetFrames(kNoSituation);
  menu.chosenSlot = PlayMenuState::kNoSlot;
  menu.firstShown = 0;
  for (int r = 0; r < pp::kSituationRows; ++r) {
    SetEntry(pp::kFirstRowEntry + 2 * r, pp::kHighlight[2]);
    SetEntry(pp::kFirstRowEntry + 2 * r + 1, pp::kHighlight[3]);
    SetEntry(pp::kFirstMarkerEntry + r, pp::kHighlight[5]);
  }
  // Only the selected situation button has state 1, and HandleInput ignores clicks on a button
  // already in that state.
  for (PickButton& b : situations_) b.state = 0;
  situations_[size_t(situation)].state = 1;
  menu.situation = int16_t(situation);
  // menu.situation is set just before, because FillCallList reads it.
  FillCallList();
  // E.g. situation 19: row 2 lights entries 158-159 and marker 198, and column 3 lights band
  // entries 180-185.
  const int row = situation / pp::kSituationColumns;
  SetEntry(pp::kFirstRowEntry + 2 * row, pp::kHighlight[0]);
  SetEntry(pp::kFirstRowEntry + 2 * row + 1, pp::kHighlight[1]);
  SetEntry(pp::kFirstMarkerEntry + row, pp::kHighlight[4]);
  for (int e = pp::kFirstBandEntry; e <= pp::kLastBandEntry; ++e) SetEntry(e, pp::kHighlight[2]);
  const int column = situation % pp::kSituationColumns;
  const auto [first, last] = pp::ColumnBand(column);
  for (int e = first; e <= last; ++e) SetEntry(e, pp::kHighlight[0]);
  // Column 7's band ends at 195, the last band entry, so it also lights 168-169 at the start of
  // the band.
  if (column == pp::kSituationColumns - 1) {
    SetEntry(pp::kFirstBandEntry, pp::kHighlight[0]);
    SetEntry(pp::kFirstBandEntry + 1, pp::kHighlight[0]);
  }
  SendChange();
}

// Reads input record 2 and the cursor. pressed_ holds the last seen button state, so only a change
// (up to down or down to up) is reported, and a button held down gives kNone on later frames.
PlaySelectionPanel::MouseStep PlaySelectionPanel::NextMouseStep(int& x, int& y) {
  const InputState& mouse = ApplicationBase::InputRecord(2);
  const bool held = mouse.Held(InputState::kLeft | InputState::kRight) != 0;
  x = g_display != nullptr ? g_display->GetCursorX() : 0;
  y = g_display != nullptr ? g_display->GetCursorY() : 0;
  if (held == (pressed_ != 0)) return MouseStep::kNone;
  pressed_ = held ? 1 : 0;
  // Any change marks the page undrawn, and Render redraws it on the same frame.
  content_drawn_ = 0;
  ClearDrawn();
  return held ? MouseStep::kPress : MouseStep::kRelease;
}

void PlaySelectionPanel::HandleInput() {
  int x = 0;
  int y = 0;
  const MouseStep step = NextMouseStep(x, y);
  if (step == MouseStep::kPress) {
    // Discards unsent palette edits by restoring the current palette from the target before the
    // hit tests edit it again.
    if (g_display != nullptr) {
      DisplayPalette& palette = g_display->GamePalette();
      palette.Current().CopyFrom(palette.Target());
    }
    PlayMenuState& menu = PlayMenu();
    TeamPlaybook& side = Playbooks().sides[kSide];
    // The list's buttons.
    PickButton& store = list_buttons_[kStore];
    // Store acts only while a small drawing is chosen, i.e. chosenSlot 0-2.
    if (PointInButton(store, x, y) && menu.chosenSlot < PlayMenuState::kNoSlot) {
      store.state = 1;
      StoreCall();
    }
    // Up and down scroll by three entries within 0-9. Either one also clears the chosen slot and
    // its frame, even when the list cannot move.
    for (int i : {int(kListUp), int(kListDown)}) {
      PickButton& b = list_buttons_[size_t(i)];
      if (!PointInButton(b, x, y)) continue;
      b.state = 1;
      if (i == kListUp && menu.firstShown > 0) menu.firstShown = int16_t(menu.firstShown - 3);
      if (i == kListDown && menu.firstShown < 9) menu.firstShown = int16_t(menu.firstShown + 3);
      menu.chosenSlot = PlayMenuState::kNoSlot;
      SetFrames(kNoSituation);
      SendChange();
    }
    // The small drawings: an entry can be chosen when it or the one before
    // it holds a call, and the list's first entry always.
    for (int s = 0; s < 3; ++s) {
      if (!PointInRect(small_areas_[size_t(s)], x, y)) continue;
      const int e = menu.firstShown + s;
      // The situation is clamped only for indexing. E.g. with firstShown 3, slot 1 is entry 4 and
      // can be chosen when entry 4 or entry 3 holds a call.
      const auto& plan = side.offenseGamePlan[std::clamp<int>(menu.situation, 0, kOffensiveSituations - 1)];
      const bool holds = e < kCallsPerSituation && !plan[e].IsEmpty();
      const bool before = e >= 1 && e - 1 < kCallsPerSituation && !plan[e - 1].IsEmpty();
      if (holds || before || e == 0) {
        menu.chosenSlot = int16_t(s);
        SetFrames(s);
      }
      SendChange();
    }
    // The stepping areas: the first hit only.
    for (size_t i = 0; i < step_areas_.size(); ++i) {
      PickArea& a = step_areas_[i];
      if (!PointInRect(a, x, y)) continue;
      // The formation and set steps change the side's current values themselves; the play steps
      // return the new play, which is stored here.
      switch (i) {
        case 0: PreviousFormation(kSide); break;
        case 1: PreviousSet(kSide); break;
        case 2: side.currentPlay = int16_t(PreviousPlay(kSide)); break;
        case 3: NextFormation(kSide); break;
        case 4: NextSet(kSide); break;
        default: side.currentPlay = int16_t(NextPlay(kSide)); break;
      }
      a.state = 1;
      break;
    }
    // The situation buttons.
    for (int i = 0; i < pp::kSituations; ++i) {
      PickButton& b = situations_[size_t(i)];
      // A click on the situation already selected does nothing, and at most one situation is
      // selected per press.
      if (!pp::HasSituationButton(i) || b.state != 0 || !PointInButton(b, x, y)) continue;
      SelectSituation(i);
      break;
    }
  } else if (step == MouseStep::kRelease) {
    // A release lifts the list buttons and the step areas; the selected situation and the chosen
    // frame stay as they are.
    for (PickButton& b : list_buttons_) b.state = 0;
    for (PickArea& a : step_areas_) a.state = 0;
  }
}

// Other pages built on this class only draw the bar panel. The game plan page handles input first,
// so a press is drawn on the same frame. It then redraws its content only while content_drawn_ is
// 0, and marks it drawn afterwards.
void PlaySelectionPanel::Render() {
  if (!game_plan_page_) {
    NavBarPanel::Render();
    return;
  }
  HandleInput();
  NavBarPanel::Render();
  if (content_drawn_ != 0) return;
  Image& target = Target();
  diagram_writer_.SetTarget(&target);
  diagram_writer_.SetFont(normal_font_);
  if (const Image* board = chalkboard_ ? chalkboard_->Get() : nullptr) {
    board->BlitTransparent(target, 0, kChalkboardY);
  }
  // Keeps the call list current for the small drawings below.
  FillCallList();
  // Draws the pressed picture when state is nonzero and the normal one otherwise; a missing
  // picture draws nothing.
  auto draw = [&target](uint8_t state, const std::unique_ptr<ResourceImage>& normal,
                        const std::unique_ptr<ResourceImage>& pressed, int x, int y) {
    const auto& picture = state != 0 ? pressed : normal;
    if (const Image* image = picture ? picture->Get() : nullptr) image->BlitTransparent(target, x, y);
  };
  for (const PickButton& b : list_buttons_) draw(b.state, b.normal_image, b.pressed_image, b.x, b.y);
  for (const PickArea& a : step_areas_) draw(a.state, a.normal_image, a.pressed_image, a.x, a.y);
  for (const PickButton& b : situations_) draw(b.state, b.normal_image, b.pressed_image, b.x, b.y);
  // The geometry is set through Diagram(), which also refreshes the target and the marks before
  // each drawing.
  Diagram().Geometry() = DiagramGeometry{364, 285, 122, 111, 55};
  DrawPlayDiagram();
  for (int s = 0; s < 3; ++s) {
    // The small drawings share one geometry except the origin y, which comes from kSmallOriginY.
    Diagram().Geometry() = DiagramGeometry{49, kSmallOriginY[size_t(s)], 60, 49, 110};
    DrawCallDiagram(kSmallTextY[size_t(s)], s);
  }
  content_drawn_ = 1;
  SetDrawn();
}

// With third set, a rest that is still too wide is split once more at kSplitIndex and printed at y
// + line_step and y + 2 * line_step. A name with no space up to the split index is printed whole
// on one line.
void PlaySelectionPanel::PrintSplitName(const std::string& name, int x, int y, int width, int line_step,
                                        bool third) {
  if (diagram_writer_.TextWidth(name) <= width) {
    diagram_writer_.PrintCentered(name, x, y);
    return;
  }
  auto [first, rest] = pp::SplitName(name, kSplitIndex);
  diagram_writer_.PrintCentered(first, x, y);
  if (rest.empty()) return;
  if (third && diagram_writer_.TextWidth(rest) > width) {
    auto [second, last] = pp::SplitName(rest, kSplitIndex);
    diagram_writer_.PrintCentered(second, x, y + line_step);
    if (!last.empty()) diagram_writer_.PrintCentered(last, x, y + 2 * line_step);
    return;
  }
  diagram_writer_.PrintCentered(rest, x, y + line_step);
}

void PlaySelectionPanel::DrawPlayDiagram(int side) {
  PlaybookState& books = Playbooks();
  // side & 1 picks the calling side and the other side is its opponent, so any int maps to 0 or 1.
  const TeamPlaybook& s = books.sides[size_t(side & 1)];
  const TeamPlaybook& d = books.sides[size_t(1 - (side & 1))];
  const int formation = s.currentFormation;
  const int set = s.currentSet;
  const int play = s.currentPlay;
  // The steps run in order: clear the assignments, place the offence, set up the defence against
  // the offence's formation and set, then load the play's routes before the marks and names are
  // drawn.
  ClearPlayAssignments();
  PlaceOffense(formation, set);
  // Between plays in a match the defending side may not have called yet:
  // its current call is still the offensive one it last ran, and its
  // defenders are drawn in the first defensive set.
  const int defenseSet = IsDefenseSet(d.currentSet) ? int(d.currentSet) : 0;
  SetupDefenseForSnap(d.currentFormation, defenseSet, d.currentPlay, formation, set);
  // Routes are drawn only when the play's header loads; the marks and names are drawn either way.
  if (LoadPlayHeader(play, 0)) {
    AdjustReceiverRoutes(0, formation, set, play);
    Diagram().DrawOffenseRoutes(set, kAllSlots, 0);
  }
  Diagram().DrawOffenseMarks(formation, set);
  // The large play name takes at most two lines, 11 apart. The formation and set names sit at y
  // 216 and 234, the rows of the matching step areas.
  PrintSplitName(pp::OffensePlayName(play), kLargeTextX, 252, kLargeNameWidth, 11, false);
  diagram_writer_.PrintCentered(pp::OffenseFormationName(formation), kLargeTextX, 216);
  diagram_writer_.PrintCentered(OffenseSetName(BuiltInPlayTables(), set), kLargeTextX, 234);
}

// Draws list entry firstShown + slot; an entry outside the list or an empty one leaves the slot
// blank. Only the offence is placed here, with no defence set up.
void PlaySelectionPanel::DrawCallDiagram(int y, int slot, int side) {
  const PlayMenuState& menu = PlayMenu();
  const int e = menu.firstShown + slot;
  if (e < 0 || e >= kCallsPerSituation) return;
  const PlayCall& call = Playbooks().sides[size_t(side & 1)].offenseCallList[e];
  if (call.IsEmpty()) return;
  const int formation = call.formation;
  const int set = call.set;
  const int play = call.play;
  ClearPlayAssignments();
  PlaceOffense(formation, set);
  if (LoadPlayHeader(play, 0)) {
    AdjustReceiverRoutes(0, formation, set, play);
    Diagram().DrawOffenseRoutes(set, kAllSlots, 0);
  }
  Diagram().DrawOffenseMarks(formation, set);
  diagram_writer_.PrintCentered(pp::OffenseFormationName(formation), kSmallTextX, y);
  const std::string set_name = OffenseSetName(BuiltInPlayTables(), set);
  // A set name wider than the slot is printed in the narrow font, and the normal font is restored
  // for the play name.
  if (diagram_writer_.TextWidth(set_name) > kSmallNameWidth) diagram_writer_.SetFont(narrow_font_);
  diagram_writer_.PrintCentered(set_name, kSmallTextX, y + 18);
  diagram_writer_.SetFont(normal_font_);
  PrintSplitName(pp::OffensePlayName(play), kSmallTextX, y + 36, kSmallNameWidth, 11, true);
  // The entry number is shown 1-based, so entry 4 prints 5.
  diagram_writer_.PrintCentered(std::to_string(e + 1), kEntryNumberX, y + 61);
}

}  // namespace hm
