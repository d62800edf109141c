/*
 * Runs the options panel over the match tables. kHotAreas lays the lines out in panel coordinates,
 * and the panel shifts them by its position. GameOptionsTexts builds the drawn texts from
 * Match().options. ActOnGameOptionsArea turns a released area into option changes, a time-out, or
 * a command in the shared GameOptionsBlock. Render redraws only when marked undrawn, then reads
 * input, then says a pending time-out on the block's radio.
 */
#include "match/game_options_panel.h"

#include "framework/display.h"
#include "framework/sound_channel.h"
#include "field/on_field.h"
#include "league/league_tables.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "framework/input_manager.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"

namespace hm {

namespace game_options {

namespace {

constexpr int kLineHeight = 10;
constexpr int kFirstLineY = 37;
constexpr int kLineStep = 12;
constexpr int kLineWidth = 265;
constexpr int kTitleY = 17;

constexpr HotArea Line(int i, const char* caption) {
  return {kLabelX, int16_t(kFirstLineY + kLineStep * (i - 1)), kLineWidth, kLineHeight, 0, caption};
}

}  // namespace

// Entries 1 to 11 match the OptionLine values, so an option line's area number is passed straight
// to ClickOptionLine; entry 0 covers the whole 640 by 480 screen.
const std::array<HotArea, kAreaCount> kHotAreas = {{
    {0, 0, 640, 480, 0, ""},
    Line(1, "CPU CONTROL"),
    Line(2, "PLAY CALLING"),
    Line(3, "QUARTER LENGTH"),
    Line(4, "SOUNDS"),
    Line(5, "FIELD RESOLUTION"),
    Line(6, "WEATHER"),
    Line(7, "WIND"),
    Line(8, "CONTROLS"),
    Line(9, "REFEREES"),
    Line(10, "VOICE"),
    Line(11, "PENALTIES"),
    {114, kTitleY, 165, kLineHeight, 0, "EXIT"},
    Line(12, "TIMEOUT"),
    Line(13, "REPLAY"),
}};

}  // namespace game_options

namespace {

namespace go = game_options;

// The option shown on each line, by hot area.
constexpr std::array<GameOption, 12> kLineOption = {
    kOptionSpare,         kOptionCpuControl, kOptionPlayCalling, kOptionQuarterLength,
    kOptionSounds,        kOptionFieldResolution, kOptionWeather, kOptionWind,
    kOptionControls,      kOptionReferees,   kOptionVoice,       kOptionPenalties,
};

constexpr SoundId kTimeoutClip = 281;
constexpr SoundId kLastTimeoutClip = 283;
constexpr uint8_t kPlayClockAfterTimeout = 40;

bool OverMatch() { return Match().state.matchStarted != 0; }
int HomeClub() { return Playbooks().sides[1].clubIndex; }

// The user side's time-outs left; 0 outside a match.
int TimeoutsLeft() {
  if (!OverMatch()) return 0;
  const uint8_t side = Match().state.userSide;
  // A userSide outside 0 to 1 counts as no time-outs left.
  return side < 2 ? Playbooks().sides[side].timeOutsLeft.Get() : 0;
}

// Nothing of either half has been played: no replay to show.
bool HalfNotStarted() {
  const MatchState& m = Match().state;
  // For example, quarter 3 with minutesLeft equal to quarterLength means the second half is
  // unplayed, so replay is greyed and refused.
  return (m.quarter == 1 || m.quarter == 3) && m.minutesLeft == m.quarterLength;
}


}  // namespace

std::vector<GameOptionsText> GameOptionsTexts(const GameOptions& shownOptions, uint16_t flags) {
  // A copy is brought in line with the stadium, so the panel shows the weather the stadium allows
  // while the stored options stay as they are.
  GameOptions options = shownOptions;
  KeepWeatherToStadium(options, HomeClub());
  const bool overMatch = OverMatch();
  std::vector<GameOptionsText> out;
  out.push_back({"OPTIONS", go::kLabelX, go::kHotAreas[go::kExitArea].y, go::kTitleColour, false});
  if (flags & go::kFlagExit) {
    out.push_back({"EXIT", go::kValueX, go::kHotAreas[go::kExitArea].y, go::kTitleColour, true});
  }
  for (int line = kLineCpuControl; line <= kLinePenalties; ++line) {
    const GameOption option = kLineOption[static_cast<size_t>(line)];
    // These are the lines ClickOptionLine refuses over a match, so they are shown grey.
    const bool frozen = overMatch && (line == kLineQuarterLength || line == kLineWeather || line == kLineWind ||
                                      line == kLinePenalties);
    const uint8_t colour = frozen ? go::kGreyColour : go::kLineColour;
    const GameOptionText& text = kGameOptionTexts[static_cast<size_t>(option)];
    const int y = go::kHotAreas[static_cast<size_t>(line)].y;
    out.push_back({text.label, go::kLabelX, y, colour, false});
    const int value = options[option];
    // A value past the option's list of texts is shown as empty.
    const char* shown = value < text.valueCount ? text.values[static_cast<size_t>(value)] : "";
    out.push_back({shown, go::kValueX, y, colour, true});
  }
  const uint8_t timeout = TimeoutsLeft() > 0 ? go::kLineColour : go::kGreyColour;
  const uint8_t replay = overMatch && !HalfNotStarted() ? go::kLineColour : go::kGreyColour;
  out.push_back({"TIMEOUT", go::kLabelX, go::kHotAreas[go::kTimeoutArea].y, timeout, false});
  out.push_back({"REPLAY", go::kLabelX, go::kHotAreas[go::kReplayArea].y, replay, false});
  return out;
}

std::vector<SoundId> TimeoutClips(int club, bool lastOne) {
  // The last time-out is announced with the club's city clip, any other with its name clip.
  if (lastOne) return {ClubClip(kClubCityClips, club), kLastTimeoutClip, SoundId{0}};
  return {ClubClip(kClubNameClips, club), kTimeoutClip, SoundId{0}};
}

bool ActOnGameOptionsArea(int area, bool rightButton, uint16_t flags, GameOptionsBlock& block) {
  MatchTables& match = Match();
  switch (area) {
    case go::kExitArea:
      if ((flags & go::kFlagExit) == 0) return false;
      block.command = go::kCommandClose;
      return true;
    case go::kTimeoutArea: {
      if (TimeoutsLeft() <= 0) return false;
      TeamPlaybook& side = Playbooks().sides[match.state.userSide];
      // A time-out costs one, stops the clock through Play().clockStopFlag, sets the play clock to
      // 40 and closes the panel.
      side.timeOutsLeft = static_cast<int16_t>(side.timeOutsLeft.Get() - 1);
      Play().clockStopFlag = 1;
      match.state.playClock = kPlayClockAfterTimeout;
      block.command = go::kCommandClose;
      return true;
    }
    case go::kReplayArea:
      if (!OverMatch() || HalfNotStarted()) return false;
      block.command = go::kCommandReplay;
      return true;
    default: {
      OptionContext context;
      context.overMatch = OverMatch();
      context.league = LeagueLoaded();
      context.homeClub = HomeClub();
      // SOUNDS, VOICE and CONTROLS are the bytes the sound and the input
      // manager obey: a change holds at once.
      return ClickOptionLine(match.options, area, rightButton, context, match.state.userSide);
    }
  }
}

// --- the panel ----------------------------------------------------------------

const std::vector<ArtUse>& GameOptionsPanel::ArtUses() {
  static const std::vector<ArtUse> uses = {
      {&go::kBox, "picture", true, go::kPreGameX, go::kPreGameY},
      {&go::kFont, "font"},
      {&go::kCursor, "cursor"},
  };
  return uses;
}

GameOptionsPanel::GameOptionsPanel(uint16_t x, uint16_t y, uint16_t flags) : x_(x), y_(y), flags_(flags) {
  areas_ = go::kHotAreas;
  // The loop starts at 1, so area 0 keeps covering the whole screen while the lines move with the
  // panel.
  for (size_t i = 1; i < areas_.size(); ++i) {
    areas_[i].x = static_cast<int16_t>(areas_[i].x + x_);
    areas_[i].y = static_cast<int16_t>(areas_[i].y + y_);
  }
  // Without a display nothing is loaded, and the panel still takes clicks and acts on them.
  if (g_display != nullptr) {
    box_ = g_display->LoadImage(&go::kBox);
    cursor_ = g_display->LoadImage(&go::kCursor);
    font_ = FontOf(g_display->AcquireResource(&go::kFont));
  }
  writer_.SetFont(font_);
  ShowArrow();
}

GameOptionsPanel::~GameOptionsPanel() {
  // The cursor is cleared only when this panel loaded one and may have set it.
  if (g_display != nullptr && cursor_) g_display->SetCursorImage(nullptr, 0, 0);
}

void GameOptionsPanel::ShowArrow() {
  const Image* cursor = cursor_ ? cursor_->Get() : nullptr;
  if (g_display == nullptr || cursor == nullptr) return;
  g_display->SetCursorImage(cursor->Pixels(), cursor->Width(), cursor->Height());
  g_display->SetCursorVisible(true);
}

void GameOptionsPanel::Attach(Actor* client) { block_ = static_cast<GameOptionsBlock*>(client); }

void GameOptionsPanel::Show(int on) {
  Panel::Show(on);
  if (!IsVisible()) return;
  // Shown again: drawn afresh over whatever the screen left, with the arrow.
  ClearDrawn();
  ShowArrow();
}

void GameOptionsPanel::Render() {
  // Drawing comes before input, so a click that changes an option clears the mark and shows on the
  // next frame.
  if (!IsDrawn()) Draw();
  HandleInput();
  SayTimeout();
  RenderChildren();
}

void GameOptionsPanel::Draw() {
  SetDrawn();
  if (g_display == nullptr) return;
  target_.Set(uint16_t(g_display->Width()), uint16_t(g_display->Height()), g_display->BackBuffer());
  if (const Image* box = box_ ? box_->Get() : nullptr) box->Blit(target_, x_, y_);
  writer_.SetTarget(&target_);
  for (const GameOptionsText& t : GameOptionsTexts(Match().options, flags_)) {
    if (t.centred) {
      writer_.DrawColorTextCentered(t.text, x_ + t.x, y_ + t.y, t.colour);
    } else {
      writer_.DrawColorText(t.text, x_ + t.x, y_ + t.y, t.colour);
    }
  }
}

void GameOptionsPanel::HandleInput() {
  const bool wasPressed = press_.pressed;
  const int released = press_.Update(areas_.data(), static_cast<int>(areas_.size()));
  if (press_.pressed != wasPressed) ClearDrawn();  // the press and the release redraw
  if (released == HotAreaPress::kNone || block_ == nullptr) return;
  // A step counts as forward only with the right button alone; both buttons together step back.
  const bool right = (press_.buttons & InputState::kRight) != 0 && (press_.buttons & InputState::kLeft) == 0;
  // The check runs before ActOnGameOptionsArea spends the time-out. For example, with one left it
  // is flagged, drops to 0, and is then said as the last one.
  if (released == go::kTimeoutArea && TimeoutsLeft() > 0) timeoutToSay_ = true;
  if (ActOnGameOptionsArea(released, right, flags_, *block_)) ClearDrawn();
}

void GameOptionsPanel::SayTimeout() {
  if (!timeoutToSay_ || block_ == nullptr || block_->radio == nullptr) return;
  // The announcement waits until the radio's current sequence ends, so the time-out does not cut
  // into it.
  if (!block_->radio->SequenceFinished()) return;
  timeoutToSay_ = false;
  SayUserTimeout(*block_->radio);
}

void SayUserTimeout(SoundChannel& radio) {
  // The mask keeps the index at 0 or 1 for the sides table.
  const uint8_t side = Match().state.userSide & 1;
  const std::vector<SoundId> clips =
      TimeoutClips(Playbooks().sides[side].clubIndex, Playbooks().sides[side].timeOutsLeft.Get() == 0);
  // The clips are copied into a zeroed array of kMaxSequenceClips, any beyond that are dropped,
  // and every clip's flags are zero.
  std::array<SoundId, kMaxSequenceClips> ids{};
  std::array<uint32_t, kMaxSequenceClips> zeroFlags{};
  for (size_t i = 0; i < clips.size() && i < ids.size(); ++i) ids[i] = clips[i];
  radio.PlayConcatenatedSounds(ids.data(), zeroFlags.data());
}

}  // namespace hm
