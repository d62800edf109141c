/*
 * Draws the replay buttons over the field and turns left clicks on them into changes of the shared
 * ReplayTables flags, which StepReplay reads on each replay frame. The constructor loads the
 * button and cursor art, draws the buttons and shows the cursor. Render redraws both every frame;
 * when input record 2 reports a left press, it finds the hot area under the cursor, keeps it in
 * lastArea_ and acts on it.
 */
#include "match/replay_control_panel.h"

#include "field/on_field.h"
#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "match/match_state.h"
#include "match/replay_recorder.h"

namespace hm {

namespace replay_controls {

// Entry 0 spans 640 by 480 from the origin. The six buttons share one 15 by 17 size, with their
// first coordinate running from 21 to 146 in steps of 25, all at 19.
const std::array<HotArea, kAreaCount> kHotAreas = {{
    {0, 0, 640, 480, 0, ""},
    {21, 19, 15, 17, 0, ""},
    {46, 19, 15, 17, 0, ""},
    {71, 19, 15, 17, 0, ""},
    {96, 19, 15, 17, 0, ""},
    {121, 19, 15, 17, 0, ""},
    {146, 19, 15, 17, 0, ""},
}};

void ActOnReplayButton(int area) {
  ReplayTables& r = Replay();
  switch (area) {
    case kPause: r.paused = 1; break;
    case kRewind:
      r.forward = 1;
      r.singleStep = 0;
      r.paused = 1;
      r.frame = 0;
      break;
    case kBackward:
      r.forward = 0;
      r.paused = 0;
      r.singleStep = 0;
      break;
    case kForward:
      r.forward = 1;
      r.paused = 0;
      r.singleStep = 0;
      break;
    // Step unpauses with singleStep set; StepReplay then shows the frame, moves one frame and
    // pauses again by itself.
    case kStep:
      r.paused = 0;
      r.singleStep = 1;
      break;
    case kEnd:
      Play().playPhase = 8;  // on to the next play
      Match().state.replayActive = 0;
      break;
    default: break;
  }
}

}  // namespace replay_controls

namespace rc = replay_controls;

const std::vector<ArtUse>& ReplayControlPanel::ArtUses() {
  static const std::vector<ArtUse> uses = {
      {&rc::kPalette, "palette"},
      {&rc::kButtons, "picture", true, rc::kButtonsX, rc::kButtonsY},
      {&rc::kCursor, "cursor"},
  };
  return uses;
}

ReplayControlPanel::ReplayControlPanel() : OverlayPanel(&rc::kPalette) {
  areas_ = rc::kHotAreas;
  buttons_ = Load(rc::kButtons);
  // Without a display no cursor art is loaded, and ShowCursor then returns early.
  if (g_display != nullptr) cursor_ = g_display->LoadImage(&rc::kCursor);
  Draw(buttons_, rc::kButtonsX, rc::kButtonsY, false);
  ShowCursor();
}

void ReplayControlPanel::ShowCursor() {
  const Image* picture = cursor_ ? cursor_->Get() : nullptr;
  if (g_display == nullptr || picture == nullptr) return;
  g_display->SetCursorImage(picture->Pixels(), picture->Width(), picture->Height());
  g_display->SetCursorVisible(true);
}

void ReplayControlPanel::Render() {
  Draw(buttons_, rc::kButtonsX, rc::kButtonsY, false);
  ShowCursor();
  if (g_display != nullptr && ApplicationBase::InputRecord(2).Pressed(InputState::kLeft)) {
    lastArea_ = FindHotArea(areas_.data(), static_cast<int>(areas_.size()),
                            static_cast<int16_t>(g_display->GetCursorX()), static_cast<int16_t>(g_display->GetCursorY()));
    rc::ActOnReplayButton(lastArea_);
  }
  RenderChildren();
}

}  // namespace hm
