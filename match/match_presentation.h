// What a shown game puts on the screen and through the speakers over its
// game core: the panels by id, the 33 field actors and the camera in the
// field view, the crowd loop, the announcer's reports, controller 0 with
// the camera keys, the replay and the kick meter.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/field_actor.h"
#include "framework/sound_channel.h"
#include "match/field_presentation.h"
#include "match/game_core.h"
#include "match/game_options_panel.h"
#include "match/match_camera.h"

namespace hm {

class MatchScreen;
class Panel;

class MatchPresentation : public GameCoreHooks {
 public:
  static constexpr SoundId kCrowdLoop = 14;
  static constexpr int kPanels = 6;

  explicit MatchPresentation(MatchScreen& screen);
  ~MatchPresentation() override;
  MatchPresentation(const MatchPresentation&) = delete;
  MatchPresentation& operator=(const MatchPresentation&) = delete;

  // The panels (attached to the core's command blocks), the camera in the
  // field view and the screen's actors, the field actors, the crowd loop.
  void Build(GameCore& core);
  // Everything Build made, gone again: the crowd stopped, the camera out of
  // the actors, the actors and panels deleted.
  void TearDown();

  // Once a frame: the goal posts and the options panel's command before the
  // frame, the camera actor after it.
  void BeforeFrame();
  void AfterFrame();

  Panel* PanelOf(MatchPanel panel) const { return panels_[static_cast<size_t>(panel)]; }
  Panel* FieldView() const { return PanelOf(MatchPanel::kFieldView); }
  const FieldActorSet& Actors() const { return actors_; }
  MatchCamera& CameraActor() { return camera_; }

  // GameCoreHooks.
  void ShowPanel(MatchPanel panel, bool shown) override;
  void SetCrowdVolume(int volume) override;
  void RefreshCrowdLoop() override;
  void ClearPaletteShown() override;
  void ToggleLowResolution() override;
  void CameraSetUp() override;
  void ReadControllers() override;
  void StartReplay() override;
  void StepReplay() override;
  void StepCamera() override;
  void StartKickMeter() override;
  void StepKickMeter() override;
  void PresentFrame() override;
  void RecordReplayFrame() override;
  void SayDown() override;
  void SayTwoMinuteWarning() override;
  void SayQuarterEnd(int quarterEnded) override;
  void SayTimeOut(int side, bool last) override;

 private:
  MatchScreen& screen_;
  GameCore* core_ = nullptr;
  // The options panel keeps its own block; its command goes on to the core.
  GameOptionsBlock optionsBlock_;
  std::array<Panel*, kPanels> panels_{};
  MatchCamera camera_;
  bool cameraInStage_ = false;
  std::vector<std::unique_ptr<FieldActor>> fieldActors_;
  FieldActorSet actors_{};
  SoundChannel crowd_;
};

}  // namespace hm
