// The kick meter over the field (panel 62): the meter box with the aim
// pointer, the power mark and, once the kick is locked, the locked mark;
// beside it the wind box with a sock that flaps with the wind's strength and
// an arrow for the wind's direction as the camera sees it. The field step
// runs the meter's values; this panel only draws them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/art_use.h"
#include "framework/resource_ref.h"
#include "match/overlay_panel.h"

namespace hm {

namespace kick_meter {

inline constexpr char kKickboxPak[] = "game/win95/art/kickbox.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kKickboxPak};
inline constexpr ResourceRef kWindBox{ResourceRef::kOneChunk, 1, kKickboxPak};
inline constexpr ResourceRef kMeterBox{ResourceRef::kOneChunk, 2, kKickboxPak};
inline constexpr ResourceRef kPowerMark{ResourceRef::kOneChunk, 3, kKickboxPak};
inline constexpr ResourceRef kAimPointer{ResourceRef::kOneChunk, 4, kKickboxPak};
inline constexpr ResourceRef kLockedMark{ResourceRef::kOneChunk, 5, kKickboxPak};

// Where the meter and the wind box stand at a FIELD RESOLUTION.
struct Layout {
  int meterX;
  int meterTop;
  int barX;
  int windBoxX;
  int windBoxY;
};
Layout LayoutFor(int fieldResolution);

// The sock's two counters; the frame shown for a wind strength class (0 calm,
// 1 light, 2 medium, 3 strong), each call one frame on.
struct SockCounters {
  uint16_t frame = 0;  // 0-5
  uint16_t slow = 0;   // 0-9
};
int NextSockFrame(int windClass, SockCounters& counters);

// The direction picture's index 0-7 for the wind's heading seen from the
// camera's yaw (both 16-bit turns).
int WindDirectionIndex(uint16_t windHeading, uint16_t cameraYaw);

// The coin toss's direction picture for each index.
inline constexpr std::array<int, 8> kDirectionPictures = {4, 0, 7, 1, 5, 6, 3, 2};

}  // namespace kick_meter

class KickMeterPanel : public OverlayPanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  KickMeterPanel();
  void Render() override;

  const kick_meter::SockCounters& Sock() const { return sock_; }

 private:
  std::unique_ptr<ResourceImage> windBox_, meterBox_, power_, aim_, locked_;
  std::array<std::unique_ptr<ResourceImage>, 6> sockFrames_;
  std::array<std::unique_ptr<ResourceImage>, 8> directions_;
  kick_meter::SockCounters sock_;
};

}  // namespace hm
