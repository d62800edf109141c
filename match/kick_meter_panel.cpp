/*
 * Draws the kick meter and the wind box from the match's kick meter values. The constructor loads
 * every picture that ArtUses lists and draws the two boxes once. While the meter is active, each
 * Render draws the boxes, the aim pointer, the locked mark (only once locked), the power mark, a
 * sock frame and a direction arrow. Only active frames advance the sock counters, which belong to
 * the panel. An inactive meter only asks the display to clear and renders the children.
 */
#include "match/kick_meter_panel.h"

#include "field/play_phases.h"
#include "framework/display.h"
#include "match/coin_toss_screen.h"
#include "match/match_camera.h"
#include "match/match_state.h"

namespace hm {

namespace kick_meter {

Layout LayoutFor(int fieldResolution) {
  // A field resolution of 1 gets the small layout; any other value gets the large one.
  if (fieldResolution == 1) return {204, 1, 254, 10, 80};  // 320 X 200
  return {10, 280, 60, 520, 340};
}

int NextSockFrame(int windClass, SockCounters& c) {
  // The six-step frame counter moves on every call, whatever the class, so the medium and strong
  // classes share its phase.
  c.frame = uint16_t(c.frame >= 5 ? 0 : c.frame + 1);
  switch (windClass) {
    case 0: return coin_toss::kCalmSockFrame;
    case 1:
      // The light class counts 0-9 on its own counter and halves it, so each of frames 0-4 shows
      // for two calls (slow 7 gives frame 3).
      c.slow = uint16_t(c.slow >= 9 ? 0 : c.slow + 1);
      return c.slow / 2;
    case 2: return c.frame;
    // Doubles the frame and wraps past 5, so frames 0-5 give 0, 2, 4, 0, 2, 4: only even pictures,
    // at twice the speed.
    default: return c.frame * 2 > 5 ? c.frame * 2 - 6 : c.frame * 2;
  }
}

int WindDirectionIndex(uint16_t windHeading, uint16_t cameraYaw) {
  // The sum wraps modulo 65536, and each 8192 is an eighth of a turn: heading 0x6000 plus yaw
  // 0x3000 gives 0x9000, which is index 4.
  const uint16_t turn = uint16_t(windHeading + cameraYaw);
  return (turn / 8192) % 8;
}

}  // namespace kick_meter

namespace km = kick_meter;

const std::vector<ArtUse>& KickMeterPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {
        {&km::kPalette, "palette"},  {&km::kWindBox, "picture"},    {&km::kMeterBox, "picture"},
        {&km::kPowerMark, "picture"}, {&km::kAimPointer, "picture"}, {&km::kLockedMark, "picture"},
    };
    // The sock and direction pictures follow the six fixed chunks, in the order the constructor
    // loads them.
    for (int k = 0; k < 6; ++k) u.push_back({&WindSockPicture(k), "picture"});
    for (int k = 0; k < 8; ++k) u.push_back({&WindDirectionPicture(k), "picture"});
    return u;
  }();
  return uses;
}

KickMeterPanel::KickMeterPanel() : OverlayPanel(&km::kPalette) {
  windBox_ = Load(km::kWindBox);
  meterBox_ = Load(km::kMeterBox);
  power_ = Load(km::kPowerMark);
  aim_ = Load(km::kAimPointer);
  locked_ = Load(km::kLockedMark);
  for (int k = 0; k < 6; ++k) sockFrames_[size_t(k)] = Load(WindSockPicture(k));
  for (int k = 0; k < 8; ++k) directions_[size_t(k)] = Load(WindDirectionPicture(k));
  const km::Layout l = km::LayoutFor(Match().options[kOptionFieldResolution]);
  Draw(meterBox_, l.meterX, Height() - 200, false);
  Draw(windBox_, l.windBoxX, l.windBoxY, false);
}

void KickMeterPanel::Render() {
  const km::Layout l = km::LayoutFor(Match().options[kOptionFieldResolution]);
  const KickMeterValues& meter = Match().kickMeter;
  if (!meter.active) {
    // With no display, the clear request is skipped, but the children still render.
    if (g_display != nullptr) g_display->RequestClear(0);
    RenderChildren();
    return;
  }
  Draw(meterBox_, l.meterX, Height() - 200, false);
  Draw(windBox_, l.windBoxX, l.windBoxY, false);
  Draw(aim_, l.barX + meter.aim, l.meterTop + 8, true);
  // The locked mark sits at the locked aim and power, with the same 4-pixel shift left as the
  // power mark.
  if (meter.locked) Draw(locked_, l.barX - 4 + meter.lockedAim, l.meterTop + 170 + meter.lockedPower, true);
  Draw(power_, l.barX - 4 + meter.aim, l.meterTop + 170 + meter.power, true);
  const int frame = km::NextSockFrame(WindStrengthClass(), sock_);
  Draw(sockFrames_[size_t(frame)], l.windBoxX + 8, l.windBoxY + 24, true);
  const int index = km::WindDirectionIndex(uint16_t(Play().windHeading), Camera().yaw);
  // The index goes through kDirectionPictures to pick which loaded direction picture is drawn.
  Draw(directions_[size_t(km::kDirectionPictures[size_t(index)])], l.windBoxX + 16, l.windBoxY + 14, true);
  RenderChildren();
}

}  // namespace hm
