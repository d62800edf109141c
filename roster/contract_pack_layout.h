// The contract room's desk (contract.pak) as both of its pages lay it out:
// the player and coach negotiation and the general manager's own contract.
// Each page keeps its own background, palette and sheet pictures; what they
// share is here.
#pragma once

#include <cstdint>

#include "framework/hot_area.h"
#include "framework/resource_ref.h"

namespace hm::contract_pack {

inline constexpr char kPak[] = "game/win95/art/contract.pak";

// The sheets' writing and the signatures on them.
inline constexpr ResourceRef kFont{ResourceRef::kOneChunk, 22, kPak};
inline constexpr ResourceRef kSignatureFont{ResourceRef::kOneChunk, 23, kPak};

// The three talk buttons at the top of the desk, their pressed pictures
// drawn at the top-left corner of their areas.
inline constexpr int kOffer = 0;
inline constexpr int kAccept = 1;
inline constexpr int kEndTalks = 2;
inline constexpr int kButtonCount = 3;
inline constexpr ResourceRef kButtons[kButtonCount] = {{ResourceRef::kOneChunk, 4, kPak},
                                                       {ResourceRef::kOneChunk, 3, kPak},
                                                       {ResourceRef::kOneChunk, 5, kPak}};
inline constexpr HotArea kButtonAreas[kButtonCount] = {{222, 3, 78, 16, 0, "OFFER"},
                                                       {222, 24, 78, 16, 0, "ACCEPT"},
                                                       {222, 45, 78, 16, 0, "END TALKS"}};

// The contract sheet slides onto the desk at (kSheetX, kSheetY) in frames
// 0 to kLastSheetFrame; a refused contract's stamp lies over it.
inline constexpr int kSheetX = 64;
inline constexpr int kSheetY = 116;
inline constexpr int kLastSheetFrame = 26;
inline constexpr int kStampX = 114;
inline constexpr int kStampY = 166;

// The ink of the sheet's writing, the width of one of its digits, and the
// blink of the typing caret after the figure being typed: a frame count
// that wraps at kBlinkPeriod, the caret shown while it is below kBlinkOn.
inline constexpr uint8_t kInk = 192;
inline constexpr int kDigitWidth = 6;
inline constexpr int kBlinkPeriod = 20;
inline constexpr int kBlinkOn = 10;

}  // namespace hm::contract_pack
