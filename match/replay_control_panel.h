// The replay controls over the field (panel 63): six buttons that pause the
// replay, rewind it to its first frame, play it backward or forward, step
// one frame or end it. The panel only sets the replay's flags; the replay
// player steps its frames.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/art_use.h"
#include "framework/hot_area.h"
#include "framework/resource_ref.h"
#include "match/overlay_panel.h"

namespace hm {

namespace replay_controls {

inline constexpr char kVcrPak[] = "game/win95/art/vcr.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kVcrPak};
inline constexpr ResourceRef kButtons{ResourceRef::kOneChunk, 1, kVcrPak};
inline constexpr ResourceRef kCursor{ResourceRef::kOneChunk, 2, "game/win95/art/coachoff.pak"};
inline constexpr int kButtonsX = 10, kButtonsY = 10;

// Hot areas: 0 the rest of the screen; 1 pause, 2 back to the first frame,
// 3 play backward, 4 play forward, 5 one frame, 6 end the replay.
enum Area : int { kPause = 1, kRewind = 2, kBackward = 3, kForward = 4, kStep = 5, kEnd = 6 };
inline constexpr int kAreaCount = 7;
extern const std::array<HotArea, kAreaCount> kHotAreas;

// A left click on `area`: the replay's flags (and, for the end, the play's
// phase and the match's replay flag) as the button asks. Nothing for 0.
void ActOnReplayButton(int area);

}  // namespace replay_controls

class ReplayControlPanel : public OverlayPanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  ReplayControlPanel();
  void Render() override;

  int LastArea() const { return lastArea_; }

 private:
  void ShowCursor();

  std::unique_ptr<ResourceImage> buttons_;
  std::unique_ptr<ResourceImage> cursor_;
  std::array<HotArea, replay_controls::kAreaCount> areas_;
  int lastArea_ = 0;
};

}  // namespace hm
