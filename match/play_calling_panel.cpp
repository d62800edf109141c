/*
 * Runs the play-calling chalkboard between plays. It draws the clocks, the situation, the scores,
 * time-outs and logos, and diagrams of the user's current call and three calls from the list, and
 * it turns keys, joystick and mouse into changes on the block it is attached to. Render is the
 * per-frame entry: a new round or an expired play clock forces a full redraw, the clocks are
 * redrawn every frame, the page only while pageDrawn_ is clear, and input is read last. The
 * handlers talk to the block through playCallState and selectedCall and clear pageDrawn_ so that
 * the next frame redraws. List paging, stepping and calling work only when the play-calling option
 * is 1; the options and replay keys, the top strip and time-outs work always.
 */
#include "match/play_calling_panel.h"

#include <cstdio>

#include "field/on_field.h"
#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "framework/sound_channel.h"
#include "league/club_identities.h"
#include "league/shipped_data.h"
#include "match/game_options_panel.h"
#include "match/match_input.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/defense_setup.h"
#include "playbook/offense_setup.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_editor_panel.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace play_calling {

// The control table's picture numbers 2-7 index these chunks; 0 means no picture.
const std::array<ResourceRef, 8> kGpedit = playbook_art::ChunkRefs<8>(playbook_art::kGpeditPak);

namespace {

// The controls' hit rectangles (bounds included) and where their pictures
// stand: the list buttons, the six stepping areas, the three small
// drawings, the large drawing and the top strip.
struct ControlDef {
  int16_t x, y, left, top, right, bottom;
  uint16_t normal, pressed;  // gpedit.pak chunks, 0 for none
};
// The left column of stepping areas steps back through formation, set and play, and the right
// column steps forward, in the order HandleBoardRelease switches on.
constexpr std::array<ControlDef, kTopStrip + 1> kControls = {{
    {17, 177, 17, 177, 38, 206, 0, 3},
    {17, 217, 17, 217, 38, 246, 0, 2},
    {370, 216, 365, 212, 489, 228, 4, 5},
    {370, 234, 365, 230, 489, 246, 4, 5},
    {370, 253, 365, 248, 489, 276, 4, 5},
    {603, 216, 490, 212, 612, 228, 6, 7},
    {603, 234, 490, 230, 612, 246, 6, 7},
    {603, 253, 490, 248, 612, 276, 6, 7},
    {0, 0, 46, 210, 306, 290, 0, 0},
    {0, 0, 46, 298, 306, 378, 0, 0},
    {0, 0, 46, 386, 306, 466, 0, 0},
    {0, 0, 358, 285, 601, 447, 0, 0},
    {0, 0, 0, 0, 640, 133, 0, 0},
}};
// A pressed flag for each control: set when the mouse is pressed over it, all cleared on release;
// while a flag is set the page draws that control's pressed picture.
std::array<uint8_t, kTopStrip + 1> g_states{};

// The bounds count as inside: x = 38 still hits the list buttons.
bool Inside(const ControlDef& c, int x, int y) { return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom; }

// Any number but 2-4 takes "ST", so the 1st down and the 1st quarter read correctly.
const char* Ordinal(int n) {
  switch (n) {
    case 2: return "ND";
    case 3: return "RD";
    case 4: return "TH";
    default: return "ST";
  }
}

// Paging goes up by 3 while firstShown is below this, so a kick-off shows pages 0 and 3 (calls
// 0-5) and other plays show pages 0 to 9 (calls 0-11).
int LastPage() { return Match().state.kickoffPending ? 3 : 9; }

// The block acts on the selection once it sees the call-made state.
void Call(const BoardContext& c, int selection) {
  c.block->selectedCall = uint8_t(selection);
  c.block->playCallState = kCallMade;
}

}  // namespace

std::string SituationLine(int down, int yardsToGo, int yardLine, bool kickoffPending) {
  const int ball = yardLine > 50 ? 100 - yardLine : yardLine;
  char text[48];
  if (kickoffPending) {
    std::snprintf(text, sizeof text, "BALL ON %d", ball);
  } else if (yardLine + yardsToGo < 100) {
    std::snprintf(text, sizeof text, "%d%s AND %d  BALL ON %d", down, Ordinal(down), yardsToGo, ball);
  } else {
    std::snprintf(text, sizeof text, "%d%s AND GOAL  BALL ON %d", down, Ordinal(down), ball);
  }
  std::string line = text;
  if (yardLine > 50) line += "[";
  if (yardLine < 50) line += "]";
  return line;
}

std::string QuarterText(int quarter) {
  // Any quarter past 4, such as overtime's 5, reads "O.T. QTR".
  if (quarter < 1 || quarter > 4) return "O.T. QTR";
  return std::to_string(quarter) + Ordinal(quarter) + " QTR";
}

// Returns true only when the recommendation moved, which is the only change here that needs the
// page redrawn; the other keys hand a new state to the block.
bool HandleBoardKey(int key, const BoardContext& c) {
  uint8_t& recommended = c.block->recommended;
  PlayMenuState& menu = PlayMenu();
  const MatchState& m = Match().state;
  switch (key) {
    case key::kEnter:
      if (c.approval) c.block->CallRecommended();
      return false;
    case key::kUp:
      if (recommended > 0) --recommended;
      // The list jumps to the page that holds the recommendation: recommendation 7 shows calls
      // 6-8.
      menu.firstShown = int16_t(recommended / 3 * 3);
      return true;
    case key::kDown:
      // A kick-off list has six calls (0-5) and others have twelve (0-11).
      if (recommended < (m.kickoffPending ? 5 : 11)) ++recommended;
      menu.firstShown = int16_t(recommended / 3 * 3);
      return true;
    case 'O':
    case 'o': c.block->playCallState = kCallOptions; return false;
    case 'R':
    case 'r':
      // Nothing has been played in the half yet: nothing to replay.
      if ((m.quarter == 1 || m.quarter == 3) && m.minutesLeft == m.quarterLength) return false;
      c.block->playCallState = kCallReplay;
      if (g_input_manager != nullptr) g_input_manager->ClearPressed();
      return false;
    default: return false;
  }
}

// Acts on the position where the mouse was released. Only the first stepping area hit is used, and
// the pressed flags of all controls are cleared at the end, so the normal pictures return on the
// next page draw.
void HandleBoardRelease(int x, int y, const BoardContext& c) {
  PlayMenuState& menu = PlayMenu();
  const int user = Match().state.userSide & 1;
  if (c.approval) {
    if (Inside(kControls[kListUp], x, y) && menu.firstShown > 0) menu.firstShown = int16_t(menu.firstShown - 3);
    if (Inside(kControls[kListDown], x, y) && menu.firstShown < LastPage()) menu.firstShown = int16_t(menu.firstShown + 3);
    for (int i = kStepFirst; i < kSmallFirst; ++i) {
      if (!Inside(kControls[size_t(i)], x, y)) continue;
      TeamPlaybook& side = Playbooks().sides[size_t(user)];
      switch (i - kStepFirst) {
        case 0: PreviousFormation(user); break;
        case 1: PreviousSet(user); break;
        // The formation and set steps change the side's call themselves; the play steps return the
        // new play, which is stored as the current play.
        case 2: side.currentPlay = int16_t(PreviousPlay(user)); break;
        case 3: NextFormation(user); break;
        case 4: NextSet(user); break;
        default: side.currentPlay = int16_t(NextPlay(user)); break;
      }
      break;
    }
  }
  for (int s = 0; s < 3; ++s) {
    // A small drawing calls its visible slot 0-2.
    if (Inside(kControls[size_t(kSmallFirst + s)], x, y) && c.approval) Call(c, s);
  }
  if (Inside(kControls[kLarge], x, y) && c.approval) Call(c, kSelectCurrentCall);
  // The top strip opens the options even without approval.
  if (Inside(kControls[kTopStrip], x, y)) c.block->playCallState = kCallOptions;
  g_states.fill(0);
}

}  // namespace play_calling

namespace pc = play_calling;

namespace {

// The logo pak holds two chunks per club: 2 x club is its palette and 2 x club + 1 its picture. An
// index out of range falls back to chunk 0.
const ResourceRef& LogoChunk(int chunk) {
  static constexpr auto refs = playbook_art::ChunkRefs<2 * kClubCount>(pc::kLogoPak);
  return refs[size_t(chunk >= 0 && chunk < 2 * kClubCount ? chunk : 0)];
}

bool Approval() { return Match().options[kOptionPlayCalling] == 1; }

}  // namespace

const std::vector<ArtUse>& PlayCallingPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {
        {&pc::kPalette, "palette"},
        {&pc::kChalkboard, "picture", true, 0, 0},
        {&pc::kRecommendMark, "picture"},
        {&pc::kBallMark, "picture"},
        {&pc::kCursor, "cursor"},
        {&playbook_art::kNormalFont, "font"},
        {&playbook_art::kNarrowFont, "font"},
    };
    // That adds 60 chunks, alternating palette (even) and picture (odd).
    for (int k = 0; k < 2 * kClubCount; ++k) u.push_back({&LogoChunk(k), k % 2 ? "picture" : "palette"});
    return u;
  }();
  return uses;
}

// The play menu's situation and chosen slot are reset, and each side's logo picture is taken from
// its club index.
PlayCallingPanel::PlayCallingPanel() : PlaySelectionPanel(-1, nullptr, &pc::kPalette) {
  DiagramWriter().SetFont(NormalFont());
  DiagramWriter().SetTarget(&Target());
  PlayMenuState& menu = PlayMenu();
  menu.situation = 0;
  menu.chosenSlot = PlayMenuState::kNoSlot;
  menu.spare = {};
  SetPressed(false);
  chalkboard_ = LoadImage(&pc::kChalkboard);
  recommendMark_ = LoadImage(&pc::kRecommendMark);
  ballMark_ = LoadImage(&pc::kBallMark);
  for (int side = 0; side < 2; ++side) {
    const int club = Playbooks().sides[size_t(side)].clubIndex;
    logos_[size_t(side)] = LoadImage(&LogoChunk(2 * club + 1));
  }
  if (g_display != nullptr) {
    cursor_ = g_display->LoadImage(&pc::kCursor);
    if (const Image* c = cursor_ ? cursor_->Get() : nullptr) g_display->SetCursorImage(c->Pixels(), c->Width(), c->Height());
    g_display->SetCursorVisible(true);
  }
  pc::g_states.fill(0);
}

PlayCallingPanel::~PlayCallingPanel() = default;

// The actor given is taken as the PlayCallingBlock that the board reads and writes.
void PlayCallingPanel::Attach(Actor* client) { block_ = static_cast<PlayCallingBlock*>(client); }

void PlayCallingPanel::Show(int on) {
  Panel::Show(on);
  // When the panel is shown, the palette and cursor are set again and pageDrawn_ is cleared, so
  // the next Render draws the whole page.
  if (!on || g_display == nullptr) return;
  ShowPalette();
  if (const Image* c = cursor_ ? cursor_->Get() : nullptr) g_display->SetCursorImage(c->Pixels(), c->Width(), c->Height());
  g_display->SetCursorVisible(true);
  pageDrawn_ = false;
}

void PlayCallingPanel::ShowPalette() {
  if (g_display == nullptr) return;
  g_display->LoadPalette(&pc::kPalette);
  DisplayPalette& palette = g_display->GamePalette();
  // Makes the current colours equal to the loaded target colours.
  palette.Current().CopyFrom(palette.Target());
}

pc::BoardContext PlayCallingPanel::Context() { return {block_, Approval()}; }

void PlayCallingPanel::Render() {
  // Both states are consumed here, reset to none, and cause a full redraw.
  if (block_ != nullptr && (block_->playCallState == kCallNewRound || block_->playCallState == kCallPlayClockOut)) {
    block_->playCallState = kCallNone;
    pageDrawn_ = false;
  }
  DrawClocks();
  if (!pageDrawn_) DrawPage();
  RenderChildren();
  HandleInput();
}

void PlayCallingPanel::DrawClocks() {
  if (g_display == nullptr) return;
  Image& target = Target();
  // Restores the 50 x 52 area of the chalkboard under both clock lines, so old digits are erased
  // before the new ones print.
  if (const Image* board = chalkboard_ ? chalkboard_->Get() : nullptr) board->BlitRect(295, 45, 50, 52, target, 295, 45);
  const MatchState& m = Match().state;
  TextWriter& w = DiagramWriter();
  w.SetFont(NormalFont());
  w.SetTarget(&target);
  char text[16];
  // Two digits with a leading zero: 5 minutes 7 seconds reads "05:07".
  std::snprintf(text, sizeof text, "%2.2d:%2.2d", m.minutesLeft, m.secondsLeft);
  w.DrawColorTextCentered(text, 320, 45, pc::kTextColour);
  std::snprintf(text, sizeof text, "%2.2d", int(m.playClock));
  w.DrawColorTextCentered(text, 320, 65, pc::kPlayClockColour);
}

void PlayCallingPanel::DrawPage() {
  // The page is marked drawn before the display check, so without a display it is not retried
  // every frame.
  pageDrawn_ = true;
  SetDrawn();
  if (g_display == nullptr) return;
  Image& target = Target();
  if (const Image* board = chalkboard_ ? chalkboard_->Get() : nullptr) board->Blit(target, 0, 0);
  // The clocks are drawn again because the full chalkboard blit just covered them.
  DrawClocks();
  const MatchState& m = Match().state;
  const PlaybookState& books = Playbooks();
  TextWriter& w = DiagramWriter();
  w.DrawColorTextCentered(pc::SituationLine(m.down, m.yardsToGo, m.yardLine, m.kickoffPending != 0), 319, 106,
                          pc::kTextColour);
  w.DrawColorTextCentered(pc::QuarterText(m.quarter), 319, 32, pc::kTextColour);
  const auto& clubs = ShippedClubs();
  static constexpr int kTimeoutX[2] = {250, 385}, kClubX[2] = {242, 397};
  for (int side = 0; side < 2; ++side) {
    const TeamPlaybook& b = books.sides[size_t(side)];
    w.DrawColorTextCentered(std::to_string(b.timeOutsLeft.Get()), kTimeoutX[side], 81, pc::kTextColour);
    if (b.clubIndex < kClubCount) w.DrawColorTextCentered(clubs[b.clubIndex].abbreviation, kClubX[side], 32, pc::kTextColour);
    w.DrawColorTextCentered(std::to_string(b.score.Get()), kClubX[side], 44, pc::kTextColour);
  }
  if (const Image* ball = ballMark_ ? ballMark_->Get() : nullptr) {
    ball->BlitTransparent(target, m.possessionSide == 0 ? 247 : 380, 65);
  }
  for (int i = pc::kListUp; i < pc::kSmallFirst; ++i) {
    const pc::ControlDef& c = pc::kControls[size_t(i)];
    const uint16_t chunk = pc::g_states[size_t(i)] ? c.pressed : c.normal;
    if (chunk == 0) continue;
    // Pictures are loaded on every page draw and released at the end of each pass.
    const std::unique_ptr<ResourceImage> picture = LoadImage(&pc::kGpedit[chunk]);
    if (const Image* image = picture ? picture->Get() : nullptr) image->BlitTransparent(target, c.x, c.y);
  }
  DrawLogos();
  const PlayMenuState& menu = PlayMenu();
  // The mark is drawn only when the recommendation is on the visible page: recommendation 4 with
  // firstShown 3 is slot 1, drawn at y 348.
  const int shown = block_ != nullptr ? block_->recommended - menu.firstShown : -1;
  if (shown >= 0 && shown <= 2) {
    if (const Image* mark = recommendMark_ ? recommendMark_->Get() : nullptr) mark->Blit(target, 12, 260 + 88 * shown);
  }
  const int user = m.userSide & 1;
  const bool offence = m.possessionSide == user;
  const TeamPlaybook& defending = books.sides[size_t(1 - m.possessionSide)];
  DiagramGeometry large{364, 285, 122, 111, 55};
  if (m.kickoffPending) {
    if (!offence) large.offsetY = 184;
    else large.offsetY = 136, large.scale = 65;
  }
  // A defending formation 15 draws the large diagram at scale 75.
  if (defending.currentFormation == 15 && !offence) large.scale = 75;
  Diagram().Geometry() = large;
  if (offence) DrawPlayDiagram(user);
  else DrawDefensePlayDiagram();
  static constexpr int16_t kSmallY[3] = {216, 304, 392}, kSmallOrigin[3] = {213, 301, 389};
  for (int s = 0; s < 3; ++s) {
    DiagramGeometry small{49, kSmallOrigin[s], 60, 49, 120};
    if (m.kickoffPending) {
      if (!offence) small.offsetY = 87;
      else small.offsetY = 64, small.scale = 130;
    }
    const int e = menu.firstShown + s;
    // A defensive list slot in formation 15 uses its own scale and offset, and only slots inside
    // the list are checked.
    if (!offence && e >= 0 && e < kCallsPerSituation && defending.defenseCallList[e].formation == 15) {
      small.scale = 135, small.offsetY = 59;
    }
    Diagram().Geometry() = small;
    if (offence) DrawCallDiagram(kSmallY[s], s, user);
    else DrawDefenseCallDiagram(kSmallY[s], s);
  }
  SetContentDrawn(true);
}

// Called only from DrawPage after its display check, since it uses g_display directly. Entries
// 16-47 of each club's logo palette are copied into that side's palette range, and target is then
// set equal to current so the copied colours hold.
void PlayCallingPanel::DrawLogos() {
  Image& target = Target();
  DisplayPalette& palette = g_display->GamePalette();
  palette.Current().CopyFrom(palette.Target());
  static constexpr int kLogoX[2] = {105, 539};
  for (int side = 0; side < 2; ++side) {
    const Image* logo = logos_[size_t(side)] ? logos_[size_t(side)]->Get() : nullptr;
    if (logo == nullptr) continue;
    Image::BlitRangeRemapped(*logo, target, kLogoX[side] - logo->HotSpotX(), 73 - logo->HotSpotY(), 1, 49,
                             uint8_t(pc::kLogoOffset[side]));
    const int club = Playbooks().sides[size_t(side)].clubIndex;
    Palette colours(256);
    if (CopyPaletteResource(g_display->GetResource(&LogoChunk(2 * club)), colours)) {
      for (int i = 16; i <= 47; ++i) palette.Current().SetEntry(pc::kLogoEntries[side] + i - 16, colours.GetEntry(i));
    }
  }
  palette.Target().CopyFrom(palette.Current());
  palette.MarkDirty();
}

void PlayCallingPanel::DrawDefensePlayDiagram() {
  const MatchState& m = Match().state;
  const TeamPlaybook& o = Playbooks().sides[m.possessionSide & 1];
  const TeamPlaybook& d = Playbooks().sides[m.userSide & 1];
  const int f = d.currentFormation, s = d.currentSet, p = d.currentPlay;
  // Right after the ball changes hands the user's current call is still the
  // offensive one he ran, until the round gives him a defensive call; there
  // is no defence to draw from it.
  if (!IsDefenseSet(s)) return;
  ClearPlayAssignments();
  PlaceOffense(o.currentFormation, o.currentSet);
  SetupDefenseForSnap(f, s, p, o.currentFormation, o.currentSet);
  PickDefenseAssignments(p, o.currentSet, o.currentFormation);
  Diagram().DrawDefenseRoutes(o.currentSet, p, 11, o.currentFormation);
  Diagram().DrawDefenseMarks(f, s, p, o.currentFormation, o.currentSet);
  PrintSplitName(play_editor::DefensePlayName(p), 489, 252, 230, 11, false);
  DiagramWriter().PrintCentered(play_editor::DefenseFormationName(f), 489, 216);
  // Formations above 13 name the set by the set number; the others name it by play / 20, so play
  // 45 names set 2.
  DiagramWriter().PrintCentered(play_editor::DefenseSetName(f > 13 ? s : p / 20), 489, 234);
}

void PlayCallingPanel::DrawDefenseCallDiagram(int y, int slot) {
  const MatchState& m = Match().state;
  const TeamPlaybook& o = Playbooks().sides[m.possessionSide & 1];
  const TeamPlaybook& d = Playbooks().sides[m.userSide & 1];
  const int e = PlayMenu().firstShown + slot;
  // An empty slot or a slot outside the list draws nothing.
  if (e < 0 || e >= kCallsPerSituation || d.defenseCallList[e].IsEmpty()) return;
  const PlayCall& call = d.defenseCallList[e];
  const int f = call.formation, s = call.set, p = call.play;
  ClearPlayAssignments();
  PlaceOffense(o.currentFormation, o.currentSet);
  SetupDefenseForSnap(f, s, p, o.currentFormation, o.currentSet);
  PickDefenseAssignments(p, o.currentSet, o.currentFormation);
  Diagram().DrawDefenseRoutes(o.currentSet, p, 11, o.currentFormation);
  Diagram().DrawDefenseMarks(f, s, p, o.currentFormation, o.currentSet);
  TextWriter& w = DiagramWriter();
  w.PrintCentered(play_editor::DefenseFormationName(f), 242, y);
  const std::string set = play_editor::DefenseSetName(f > 13 ? s : p / 20);
  // A set name wider than 116 pixels prints in the narrow font, and the normal font is then
  // restored for the play name.
  if (w.TextWidth(set) > 116) w.SetFont(NarrowFont());
  w.PrintCentered(set, 242, y + 18);
  w.SetFont(NormalFont());
  PrintSplitName(play_editor::DefensePlayName(p), 242, y + 36, 116, 11, true);
  char number[8];
  // Slots are numbered from 1 on the board.
  std::snprintf(number, sizeof number, "%d", e + 1);
  w.PrintCentered(number, 26, y + 61);
}

void PlayCallingPanel::HandleInput() {
  if (block_ == nullptr) return;
  const pc::BoardContext c = Context();
  // The joystick's button calls the recommendation.
  const ControllerReading pad = ReadControllerDevices(0);
  if (pad.joystick && pad.button0 && c.approval) block_->CallRecommended();
  if (g_input_manager != nullptr && g_input_manager->TypedCount() > 0 && g_input_manager->TypedText() != nullptr) {
    // Only the first typed character is read each frame.
    const int key = static_cast<uint8_t>(g_input_manager->TypedText()[0]);
    if (key == 'T' || key == 't') {
      CallTimeout();
    } else if (pc::HandleBoardKey(key, c)) {
      pageDrawn_ = false;
    }
  }
  int x = 0, y = 0;
  const MouseStep step = NextMouseStep(x, y);
  // A press only marks the list buttons and the first stepping area under the cursor, so they draw
  // pressed; the action itself comes on release.
  if (step == MouseStep::kPress) {
    pageDrawn_ = false;
    if (c.approval) {
      for (int i : {int(pc::kListUp), int(pc::kListDown)}) {
        if (pc::Inside(pc::kControls[size_t(i)], x, y)) pc::g_states[size_t(i)] = 1;
      }
      for (int i = pc::kStepFirst; i < pc::kSmallFirst; ++i) {
        if (!pc::Inside(pc::kControls[size_t(i)], x, y)) continue;
        pc::g_states[size_t(i)] = 1;
        break;
      }
    }
  } else if (step == MouseStep::kRelease) {
    pageDrawn_ = false;
    pc::HandleBoardRelease(x, y, c);
  }
  // The time-out is spoken only after the radio's current sequence finishes, and the flag waits
  // across frames until then.
  if (timeoutToSay_ && block_->radio != nullptr && block_->radio->SequenceFinished()) {
    timeoutToSay_ = false;
    SayUserTimeout(*block_->radio);
  }
}

void PlayCallingPanel::CallTimeout() {
  TeamPlaybook& b = Playbooks().sides[Match().state.userSide & 1];
  // With no time-outs left nothing changes; otherwise 3 left becomes 2, the on-field clock stops
  // and the play clock restarts at 40.
  if (b.timeOutsLeft.Get() <= 0) return;
  pageDrawn_ = false;
  b.timeOutsLeft = int16_t(b.timeOutsLeft.Get() - 1);
  Play().clockStopFlag = 1;
  Match().state.playClock = 40;
  timeoutToSay_ = true;
}

}  // namespace hm
