// The catalogue of screens: every ScreenId the game uses, by name, and the
// command blocks through which a screen and its pages talk.
//
// Screens are registered by the subsystems that supply them; this header is
// the one place their ids are written, so a screen that leaves for another
// names it here rather than by number.
#pragma once

#include <array>
#include <cstdint>

#include "framework/actor.h"
#include "framework/screen.h"

namespace hm {

namespace screen_id {
inline constexpr ScreenId kStartMenu = 2;
inline constexpr ScreenId kGameMenu = 3;
inline constexpr ScreenId kDraft = 4;
inline constexpr ScreenId kLeagueSetup = 5;
inline constexpr ScreenId kExhibitionSetup = 6;
inline constexpr ScreenId kGMOffice = 7;  // the office hub
inline constexpr ScreenId kGMOfficeLeft = 8;
inline constexpr ScreenId kGMOfficeRight = 9;
inline constexpr ScreenId kCalendar = 10;
inline constexpr ScreenId kStaffFiring = 11;
inline constexpr ScreenId kNewspaper = 12;
inline constexpr ScreenId kStereo = 14;
inline constexpr ScreenId kPreGame = 15;
inline constexpr ScreenId kSkyboxView = 17;
inline constexpr ScreenId kCoachOffice = 18;
inline constexpr ScreenId kDepthChart = 19;
inline constexpr ScreenId kComputerDepthChart = 20;
inline constexpr ScreenId kCoachOfficeFiring = 21;
inline constexpr ScreenId kGamePlan = 22;
inline constexpr ScreenId kContractOffice = 23;
inline constexpr ScreenId kContractNegotiation = 25;
inline constexpr ScreenId kScoutingOffice = 27;
inline constexpr ScreenId kTrade = 28;
inline constexpr ScreenId kScoutingOfficeLeft = 31;
inline constexpr ScreenId kDraftList = 32;
inline constexpr ScreenId kFrontOffice = 33;
inline constexpr ScreenId kPrintMenu = 34;
inline constexpr ScreenId kMedicalRoom = 35;
inline constexpr ScreenId kInjuryReport = 37;
inline constexpr ScreenId kComputerMenu = 39;
inline constexpr ScreenId kBudget = 40;
inline constexpr ScreenId kRoster = 41;
inline constexpr ScreenId kSchedule = 42;
inline constexpr ScreenId kScoutingReport = 43;
inline constexpr ScreenId kPlayEditor = 44;
inline constexpr ScreenId kPersonnel = 45;
inline constexpr ScreenId kEmail = 46;
// Three ids of the one match screen class.
inline constexpr ScreenId kMatch = 47;
inline constexpr ScreenId kMatch2 = 48;
inline constexpr ScreenId kMatch3 = 49;
inline constexpr ScreenId kSimulatedGame = 50;
inline constexpr ScreenId kCoinToss = 51;
inline constexpr ScreenId kStadium = 52;
inline constexpr ScreenId kGMFired = 53;
inline constexpr ScreenId kGameResults = 54;

inline constexpr ScreenId kFirst = 2;
inline constexpr ScreenId kLast = 54;
// Ids inside the range that name no screen: nothing may be registered for
// them.
inline constexpr std::array<ScreenId, 8> kUnused = {13, 16, 24, 26, 29, 30, 36, 38};
}  // namespace screen_id

// True for an id of the catalogue: 2 to 54 except the unused ones.
constexpr bool IsCatalogueScreenId(ScreenId id) {
  if (id < screen_id::kFirst || id > screen_id::kLast) return false;
  for (ScreenId unused : screen_id::kUnused) {
    if (id == unused) return false;
  }
  return true;
}

// What a screen shares with a page: the page stores the code of the button
// the user chose in the command word (0 = nothing pending), and the screen's
// Tick reads it, clears it and acts. A second press before the Tick
// overwrites the first. Blocks hold data only; they are members of their
// screen, never put in its stage.
struct CommandBlock : Actor {
  uint16_t command = 0;
};

// The block of the general manager's computer pages and the print menu: the
// pages' navigation bar writes a button's code into the command word, and
// the screen writes kNoCommand back once it has acted on it (the word starts
// at 0 all the same).
struct PageCommandBlock : CommandBlock {
  static constexpr uint16_t kNoCommand = 170;
  std::array<uint16_t, 7> words{};
  std::array<uint8_t, 2> page_state{};
};

}  // namespace hm
