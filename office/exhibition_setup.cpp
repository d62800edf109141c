/*
 * Runs the exhibition set-up screen, where the user picks the two clubs for an exhibition game and
 * sets its options. The screen's Enter creates the club panel and the options panel and attaches
 * each to a block the screen owns. The club panel writes its two club indexes into its block
 * whenever they change. Each Tick copies those indexes into the playbook sides and watches the
 * options block for its close command. Leave frees the panels and then either returns to the start
 * menu or sets up a new game and goes on to the pre-game screen.
 */
#include "office/exhibition_setup.h"

#include "framework/application.h"
#include "framework/display.h"
#include "framework/game_display.h"
#include "framework/input_manager.h"
#include "framework/panel_factory.h"
#include "framework/screen_catalogue.h"
#include "league/club_identities.h"
#include "match/match_state.h"
#include "match/new_game.h"
#include "office/page_art.h"
#include "playbook/play_setup.h"

namespace hm {

namespace exhibition {

// Area 0 covers the whole screen, so a click off the arrows still finds an area, and HandleInput's
// switch ignores it. The order of entries 1-4 must match kLeftBack, kLeftForward, kRightBack and
// kRightForward.
const std::array<HotArea, 5> kHotAreas = {{
    {0, 0, 640, 480, 0, ""},
    {88, 219, 13, 18, 0, "<"},
    {237, 219, 13, 18, 0, ">"},
    {388, 219, 13, 18, 0, "<"},
    {538, 219, 13, 18, 0, ">"},
}};

// Steps one place through the clubs 0 to kClubCount - 1 and wraps at both ends.
uint8_t StepClub(uint8_t club, bool forward) {
  const int last = kClubCount - 1;
  // Going forward, the last club wraps to 0, and a value beyond the last club also goes to 0.
  if (forward) return static_cast<uint8_t>(club >= last ? 0 : club + 1);
  // Going back, club 0 wraps to the last club, and a value beyond the last club is pulled back to
  // the last club.
  return static_cast<uint8_t>(club == 0 || club > last ? last : club - 1);
}

}  // namespace exhibition

namespace {

namespace ex = exhibition;

// The frame pictures, chunks 2-7: where each is drawn, opaque or not.
struct FramePicture {
  int chunk;
  int x;
  int y;
  bool opaque;
};
// Chunk numbers index both FrameRefs() and frames_. Both hold 8 entries, so a chunk here must stay
// below 8.
constexpr std::array<FramePicture, 6> kFrames = {{
    {2, 448, 59, false},
    {6, 197, 15, false},
    {7, 143, 59, false},
    {3, 87, 219, true},
    {4, 387, 219, true},
    {5, 323, 249, true},
}};
constexpr int kPictureX = 327, kPictureY = 253;

// Built once and kept static because ArtUses and the loaded images keep pointers into this array.
const std::array<ResourceRef, 8>& FrameRefs() {
  static const auto refs = page::ChunkRefs<8>(ex::kExhibPak);
  return refs;
}
// telogos.pak: palette 2t, logo 2t + 1.
const std::array<ResourceRef, 2 * kClubCount>& LogoRefs() {
  static const auto refs = page::ChunkRefs<2 * kClubCount>(ex::kLogoPak);
  return refs;
}
// thlogos.pak: picture 30 + t, palette 60 + t.
constexpr int kFirstPicture = 30, kFirstPicturePalette = 60;
// Sized to reach the last palette index, 60 + (kClubCount - 1); the entries below 30 are never
// used here.
const std::array<ResourceRef, kFirstPicturePalette + kClubCount>& PictureRefs() {
  static const auto refs = page::ChunkRefs<kFirstPicturePalette + kClubCount>(ex::kPicturePak);
  return refs;
}

// The image drawn with its centre at (x, y).
void DrawCentred(const Image& image, Image& target, int x, int y, bool shifted) {
  // Half the size is taken from the centre point. For example, an image 64 wide centred at x 167
  // starts at left 135.
  const int left = x - image.Width() / 2, top = y - image.Height() / 2;
  if (shifted) {
    // The right club's logo in the entries 32 further on; anything outside
    // the logo's own range is left out.
    Image::BlitRangeRemapped(image, target, left, top, ex::kLeftLogoFirst, ex::kLogoLast + 1,
                             ex::kRightLogoShift);
  } else {
    image.BlitTransparent(target, left, top);
  }
}

}  // namespace

// --- the club panel -------------------------------------------------------------

const std::vector<ArtUse>& ExhibitionSetupPanel::ArtUses() {
  // Lists every resource the panel can show, with the place where each picture is drawn. It is
  // built once, and every entry points into the static reference arrays above.
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&ex::kPalette, "palette"}, {&ex::kPage, "picture", true, 0, 0}, {&ex::kFont, "font"}};
    for (const FramePicture& f : kFrames) u.push_back({&FrameRefs()[size_t(f.chunk)], "picture", true, f.x, f.y});
    for (int t = 0; t < kClubCount; ++t) {
      u.push_back({&LogoRefs()[size_t(2 * t)], "palette"});
      u.push_back({&LogoRefs()[size_t(2 * t + 1)], "picture"});
      u.push_back({&PictureRefs()[size_t(kFirstPicture + t)], "picture", true, kPictureX, kPictureY});
      u.push_back({&PictureRefs()[size_t(kFirstPicturePalette + t)], "palette"});
    }
    return u;
  }();
  return uses;
}

ExhibitionSetupPanel::ExhibitionSetupPanel() : PicturePanel(&ex::kPage, &ex::kPalette) {
  // Without a display, frames_ stays empty and font_ stays null, so the writer is given a null
  // font.
  if (g_display != nullptr) {
    for (const FramePicture& f : kFrames) frames_[size_t(f.chunk)] = g_display->LoadImage(&FrameRefs()[size_t(f.chunk)]);
    font_ = FontOf(g_display->AcquireResource(&ex::kFont));
  }
  writer_.SetFont(font_);
}

ExhibitionSetupPanel::~ExhibitionSetupPanel() = default;

void ExhibitionSetupPanel::Attach(Actor* client) {
  block_ = static_cast<ExhibitionBlock*>(client);
  // Pushes the current pair into the block straight away, so the screen reads a valid choice even
  // before any arrow is clicked.
  if (block_ != nullptr) block_->clubs = clubs_;
}

void ExhibitionSetupPanel::Render() {
  if (!IsDrawn()) Draw();
  // Input is handled after drawing. A click clears the drawn flag, so the new clubs appear on the
  // next frame's Render.
  HandleInput();
  RenderChildren();
}

void ExhibitionSetupPanel::Draw() {
  PicturePanel::Render();  // the background, marked drawn
  if (g_display == nullptr) return;
  // Resets the whole palette before the club entries are laid in again, so colours left over from
  // the clubs shown before are cleared.
  page::ShowPalette(&ex::kPalette);  // the clubs' entries of the last draw go
  Image& target = Target();
  for (const FramePicture& f : kFrames) page::Draw(frames_[size_t(f.chunk)], target, f.x, f.y, f.opaque);

  // Only the right (home) club gets the large picture. Its palette fills entries
  // kPictureFirst-kPictureLast, and the picture and logos are loaded again on each redraw.
  const int right = clubs_[1];
  if (auto picture = g_display->LoadImage(&PictureRefs()[size_t(kFirstPicture + right)])) {
    if (const Image* image = picture->Get()) image->Blit(target, kPictureX, kPictureY);
  }
  page::CopyPaletteEntries(&PictureRefs()[size_t(kFirstPicturePalette + right)], ex::kPictureFirst, ex::kPictureLast);

  writer_.SetTarget(&target);
  const std::array<int, 2> centres = {ex::kLeftX, ex::kRightX};
  for (size_t side = 0; side < 2; ++side) {
    const int club = clubs_[side];
    const bool right = side == 1;
    // Both logos use the palette range 16-47. The right club's colours are copied 32 entries
    // further on, to match the remapped blit in DrawCentred, so both logos keep their own colours
    // on screen together.
    page::CopyPaletteEntries(&LogoRefs()[size_t(2 * club)], ex::kLeftLogoFirst, ex::kLogoLast,
                             right ? ex::kRightLogoShift : 0);
    if (auto logo = g_display->LoadImage(&LogoRefs()[size_t(2 * club + 1)])) {
      if (const Image* image = logo->Get()) DrawCentred(*image, target, centres[side], ex::kLogoY, right);
    }
    writer_.DrawColorTextCentered(ClubNicknameUpper(club), centres[side], ex::kNameY, ex::kNameColour);
  }
}

void ExhibitionSetupPanel::HandleInput() {
  if (!page::Clicked(InputState::kLeft | InputState::kRight)) return;
  const int area = FindHotArea(ex::kHotAreas.data(), static_cast<int>(ex::kHotAreas.size()),
                               static_cast<int16_t>(page::PointerX()), static_cast<int16_t>(page::PointerY()));
  // Any click forces a redraw, even one that lands off the arrows.
  ClearDrawn();
  switch (area) {
    case ex::kLeftBack: clubs_[0] = ex::StepClub(clubs_[0], false); break;
    case ex::kLeftForward: clubs_[0] = ex::StepClub(clubs_[0], true); break;
    case ex::kRightBack: clubs_[1] = ex::StepClub(clubs_[1], false); break;
    case ex::kRightForward: clubs_[1] = ex::StepClub(clubs_[1], true); break;
    default: break;
  }
  // The block is updated after every click, whether or not the clubs changed.
  if (block_ != nullptr) block_->clubs = clubs_;
}

// --- the screen -----------------------------------------------------------------

void ExhibitionSetupScreen::Enter() {
  clubsPanel_ = ApplicationBase::CreatePanel(panel_id::kExhibitionSetup);
  if (g_game_display != nullptr) {
    // The options panel is created only when a game display exists. Each panel is attached only if
    // it was created.
    optionsPanel_ = g_game_display->CreatePanelWithArgs(panel_id::kGameOptions, game_options::kExhibitionX,
                                                        game_options::kExhibitionY, game_options::kFlagExit);
  }
  if (clubsPanel_ != nullptr) clubsPanel_->Attach(&clubsBlock);
  if (optionsPanel_ != nullptr) optionsPanel_->Attach(&optionsBlock);
  ApplicationBase::PaletteEffect(kPaletteShow);
}

void ExhibitionSetupScreen::Tick() {
  // The options box's close command starts the game.
  if (optionsBlock.command == game_options::kCommandClose) SetExitCode(kExitPlay);
  // The command is cleared on every tick, so each command from the options panel is acted on only
  // once.
  optionsBlock.command = 0;
  PlaybookState& books = Playbooks();
  // The chosen clubs reach the playbook state before Screen::Tick runs. Index 0 is the left
  // (visiting) club and index 1 the right (home) club.
  for (size_t side = 0; side < 2; ++side) books.sides[side].clubIndex = clubsBlock.clubs[side];
  Screen::Tick();
  // Escape, just polled, goes back to the start menu; taken here, before
  // the application would end the program on it.
  if (g_input_manager != nullptr && g_input_manager->WasKeyPressed(key::kEscape)) {
    g_input_manager->ClearPressed();
    SetExitCode(kExitStartMenu);
  }
}

// Frees the panels and resources on both exits. The pointers are nulled so the deleted panels are
// not used again.
ScreenId ExhibitionSetupScreen::Leave() {
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(clubsPanel_);
  ApplicationBase::DeletePanel(optionsPanel_);
  clubsPanel_ = optionsPanel_ = nullptr;
  ApplicationBase::FreeResources();
  if (ExitCode() == kExitStartMenu) return screen_id::kStartMenu;
  // Only the play exit reaches this point. Escape returns above without setting up a game.
  InitNewGame(true);
  Match().state.fieldViewPanelId = panel_id::kFieldView;
  return screen_id::kPreGame;
}

}  // namespace hm
