#include "match/match_presentation.h"

#include <string>

#include "field/match_state.h"
#include "field/play_phases.h"
#include "framework/application.h"
#include "framework/display.h"
#include "framework/game_display.h"
#include "framework/log.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/panel_manager.h"
#include "framework/screen_catalogue.h"
#include "host/host.h"
#include "match/match_input.h"
#include "match/match_screen.h"
#include "match/replay_recorder.h"

namespace hm {

namespace {

// Where the options panel opens over the field.
constexpr uint16_t kOptionsX = 183;
constexpr uint16_t kOptionsY = 134;
constexpr uint16_t kOptionsFlags = 1;
// The actors start far off the field until the first frame places them.
constexpr float kOffField = 8192.0f;
// How long Leave lets a sentence finish.
constexpr uint64_t kSentenceWaitMicros = 5'000'000;
constexpr uint64_t kSentencePollMicros = 10'000;

Panel* CreateMatchPanel(MatchPanel panel) {
  switch (panel) {
    case MatchPanel::kFieldView: return ApplicationBase::CreatePanel(panel_id::kFieldView);
    case MatchPanel::kPlayCalling: return ApplicationBase::CreatePanel(panel_id::kPlayCalling);
    case MatchPanel::kOptions:
      return g_game_display != nullptr
                 ? g_game_display->CreatePanelWithArgs(panel_id::kGameOptions, kOptionsX, kOptionsY, kOptionsFlags)
                 : nullptr;
    case MatchPanel::kKickMeter: return ApplicationBase::CreatePanel(panel_id::kKickMeter);
    case MatchPanel::kHud: return ApplicationBase::CreatePanel(panel_id::kMatchHud);
    case MatchPanel::kReplayControls: return ApplicationBase::CreatePanel(panel_id::kReplayControl);
  }
  return nullptr;
}

}  // namespace

MatchPresentation::MatchPresentation(MatchScreen& screen) : screen_(screen) {}

MatchPresentation::~MatchPresentation() { TearDown(); }

void MatchPresentation::Build(GameCore& core) {
  core_ = &core;
  optionsBlock_.radio = &screen_.radioChannel;
  // The field view first: every actor made after it joins it as a child.
  constexpr MatchPanel kOrder[] = {MatchPanel::kFieldView, MatchPanel::kPlayCalling, MatchPanel::kOptions,
                                   MatchPanel::kKickMeter, MatchPanel::kHud,         MatchPanel::kReplayControls};
  for (MatchPanel p : kOrder) {
    Panel* panel = CreateMatchPanel(p);
    panels_[static_cast<size_t>(p)] = panel;
    if (panel == nullptr) {
      LogWarning("match: panel " + std::to_string(static_cast<int>(p)) + " is not built");
      continue;
    }
    if (p == MatchPanel::kPlayCalling) panel->Attach(&core.playCalling);
    if (p == MatchPanel::kOptions) panel->Attach(&optionsBlock_);
    if (p != MatchPanel::kFieldView && p != MatchPanel::kPlayCalling) panel->Show(0);
  }

  camera_.TakeCameraValues();
  if (FieldView() != nullptr) FieldView()->Attach(&camera_);
  screen_.Stage::AddActor(&camera_);
  cameraInStage_ = true;

  // Ids 0-32: the ball and the players in object order, the shadow, the two
  // cursors, the five receiver markers and the goal posts.
  fieldActors_.clear();
  for (int type = 0; type < kFieldActorCount; ++type) {
    fieldActors_.push_back(std::make_unique<FieldActor>(kOffField, kOffField, 0, type));
    actors_[static_cast<size_t>(type)] = fieldActors_.back().get();
  }

  RefreshCrowdLoop();
  SetCrowdVolume(kCrowdBetweenPlays);
}

void MatchPresentation::TearDown() {
  // A sentence still being said may finish, for a while.
  if (!screen_.radioChannel.SequenceFinished()) {
    host::Host* h = host::Current();
    for (uint64_t waited = 0; h != nullptr && waited < kSentenceWaitMicros && !screen_.radioChannel.SequenceFinished();
         waited += kSentencePollMicros) {
      h->SleepMicros(kSentencePollMicros);
    }
    screen_.radioChannel.StopSequence();
  }
  crowd_.StopEffect();
  if (cameraInStage_) {
    if (FieldView() != nullptr) FieldView()->Attach(nullptr);
    screen_.Stage::RemoveActor(&camera_);
    cameraInStage_ = false;
  }
  // Out of the field view and the stage before they go, so nothing keeps a
  // stale pointer whether or not this screen is still the current one.
  for (const std::unique_ptr<FieldActor>& a : fieldActors_) {
    if (FieldView() != nullptr) FieldView()->RemoveChild(a.get());
    screen_.Stage::RemoveActor(a.get());
  }
  fieldActors_.clear();
  actors_.fill(nullptr);
  for (Panel*& panel : panels_) {
    if (panel != nullptr) ApplicationBase::DeletePanel(panel);
    panel = nullptr;
  }
  // A game decided (or a half run out) while the field is shown at 320x200
  // would leave the display there, and the pre-game screen and the week
  // after it are drawn and clicked at 640x480.
  if (g_display != nullptr && (g_display->DisplayMode() & Display::kLowResolution) != 0) {
    g_display->ToggleLowResolution();
  }
  core_ = nullptr;
}

void MatchPresentation::BeforeFrame() {
  if (actors_[kNearPostActor] != nullptr) PlaceGoalPosts(actors_);
  if (core_ != nullptr && optionsBlock_.command != 0) {
    core_->options.command = optionsBlock_.command;
    optionsBlock_.command = 0;
  }
}

void MatchPresentation::AfterFrame() {
  camera_.TakeCameraValues();
  ++Camera().frameCount;
}

// --- hooks ------------------------------------------------------------------

void MatchPresentation::ShowPanel(MatchPanel panel, bool shown) {
  if (Panel* p = PanelOf(panel)) p->Show(shown ? 1 : 0);
}

void MatchPresentation::SetCrowdVolume(int volume) {
  if (SoundEffectPort* e = crowd_.Effect()) e->Volume(volume);
}

void MatchPresentation::RefreshCrowdLoop() {
  if (Match().options[kOptionSounds] == 0) {
    crowd_.StopEffect();
  } else if (crowd_.Effect() == nullptr || crowd_.Effect()->Finished()) {
    crowd_.PlayEffect(kCrowdLoop, 1);
  }
}

void MatchPresentation::ClearPaletteShown() {
  if (g_display != nullptr) g_display->GamePalette().ClearShown();
}

void MatchPresentation::ToggleLowResolution() {
  if (g_display != nullptr) g_display->ToggleLowResolution();
}

void MatchPresentation::CameraSetUp() {
  hm::CameraSetUp();
  // Each snap records its play from the start; a replay keeps what it shows.
  if (Match().state.replayActive == 0) Replay().frame = 0;
}

void MatchPresentation::ReadControllers() {
  ApplyControllerReading(0, ReadControllerDevices(0));
  const Panel* calling = PanelOf(MatchPanel::kPlayCalling);
  if (calling == nullptr || !calling->IsVisible()) CameraKeys(Play().controllers[0]);
}

void MatchPresentation::StartReplay() { hm::StartReplay(); }

void MatchPresentation::StepReplay() {
  hm::StepReplay(actors_[kBallActor] != nullptr ? &actors_[kBallActor]->pose : nullptr);
}

void MatchPresentation::StepCamera() {
  ZoomDrift();
  if (Match().state.freeCamera != 0) return;
  const Panel* calling = PanelOf(MatchPanel::kPlayCalling);
  if (calling != nullptr && calling->IsVisible()) {
    CameraSnap();
  } else if (Play().playPhase != kPhaseWhistle) {
    CameraFollow();
  }
}

void MatchPresentation::StartKickMeter() { hm::StartKickMeter(); }

void MatchPresentation::StepKickMeter() {
  hm::StepKickMeter(Play().controllers[0]);
  if (Match().kickMeter.active == 0) StopKickMeter();
}

void MatchPresentation::PresentFrame() {
  if (actors_[kBallActor] != nullptr) PresentFieldActors(actors_);
}

void MatchPresentation::RecordReplayFrame() {
  if (actors_[kBallActor] != nullptr) hm::RecordReplayFrame(actors_[kBallActor]->pose);
}

void MatchPresentation::SayDown() { screen_.ReportDown(); }
void MatchPresentation::SayTwoMinuteWarning() { screen_.ReportTwoMinuteWarning(); }
void MatchPresentation::SayQuarterEnd(int quarterEnded) { screen_.ReportQuarterEnd(quarterEnded); }
void MatchPresentation::SayTimeOut(int side, bool last) { screen_.ReportTimeout(side, last); }

// --- the screen's slots -----------------------------------------------------

MatchScreen::MatchScreen() = default;
MatchScreen::~MatchScreen() {
  presentation_.reset();
  core_.reset();
}

void MatchScreen::Enter() {
  presentation_ = std::make_unique<MatchPresentation>(*this);
  core_ = std::make_unique<GameCore>(*this, presentation_.get());
  presentation_->Build(*core_);
  SetFrameRate(30);
  core_->BeginVisit();
  ApplicationBase::PaletteEffect(kPaletteShow);
  ApplicationBase::PaletteEffect(kPaletteFadeIn);
  ApplicationBase::PaletteEffect(kPaletteShow);
  host::Host* h = host::Current();
  lastFrameHundredths_ = h != nullptr ? h->NowHundredths() : 0;
}

void MatchScreen::Tick() {
  if (core_ == nullptr || presentation_ == nullptr) {
    Screen::Tick();
    return;
  }
  host::Host* h = host::Current();
  const uint32_t now = h != nullptr ? h->NowHundredths() : lastFrameHundredths_;
  const int elapsed = static_cast<int>(now - lastFrameHundredths_);
  lastFrameHundredths_ = now;
  presentation_->BeforeFrame();
  core_->Frame(elapsed);
  presentation_->AfterFrame();
  ++frameCounter;
  Screen::Tick();
}

ScreenId MatchScreen::Leave() {
  if (presentation_ != nullptr) presentation_->TearDown();
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  if (core_ != nullptr) {
    std::string why;
    if (!core_->EndVisit(&why)) LogWarning("match: " + why);
  }
  presentation_.reset();
  core_.reset();
  // What Enter loaded goes with the screen: the panels' and the field's art.
  ApplicationBase::FreeResources();
  return screen_id::kPreGame;
}

// Only a shown game keeps actors; the screens built on this one (the
// simulated game, the pre-game screen) ignore them as every screen does.
void MatchScreen::AddActor(Actor* actor) {
  if (presentation_ == nullptr) return;
  Stage::AddActor(actor);
  if (presentation_->FieldView() != nullptr) presentation_->FieldView()->AddChild(actor);
}

void MatchScreen::RemoveActor(Actor* actor) {
  if (presentation_ == nullptr) return;
  if (presentation_->FieldView() != nullptr) presentation_->FieldView()->RemoveChild(actor);
  Stage::RemoveActor(actor);
}

}  // namespace hm
