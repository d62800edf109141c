// The panel factory: a table from PanelId to the function that builds that
// panel. Each subsystem registers the panels it supplies by calling its own
// registration function at start-up, so the framework knows none of them.
// The game's panel manager builds a plain Panel for an id nobody registered
// and for any id above 71.
//
// Most panels are built from their id alone; three take arguments and are
// built through the second table: the trophy page (15: the trophy kind),
// the front-office picture (35: the variant in the low byte of the first
// argument) and the game options (67: x, y and a flag).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/panel.h"

namespace hm {

inline constexpr PanelId kLastPanelId = 71;

// The ids of the panel classes, and the subsystem that registers each.
// Ids not listed (1, 14, 30, 31, 39, 41, 48, 65) are plain panels.
namespace panel_id {
// Office, calendar and general-manager computer.
inline constexpr PanelId kStartMenu = 0;
inline constexpr PanelId kGameMenu = 2;
inline constexpr PanelId kTeamLevels = 6;
inline constexpr PanelId kTeamSelect = 7;
inline constexpr PanelId kExhibitionSetup = 8;
inline constexpr PanelId kGMOffice = 9;
inline constexpr PanelId kGMOfficeLeft = 10;
inline constexpr PanelId kGMOfficeRight = 11;
inline constexpr PanelId kCalendar = 12;
inline constexpr PanelId kStaffFiring = 13;
inline constexpr PanelId kTrophy = 15;  // with arguments
inline constexpr PanelId kStereo = 16;
inline constexpr PanelId kGMRankings = 17;
inline constexpr PanelId kCoachOffice = 21;
inline constexpr PanelId kCoachOfficeFiring = 24;
inline constexpr PanelId kScoutingOffice = 28;
inline constexpr PanelId kTrade = 29;
inline constexpr PanelId kScoutingOfficeLeft = 32;
inline constexpr PanelId kDraftList = 33;
inline constexpr PanelId kFrontOffice = 34;
inline constexpr PanelId kFrontOfficePicture = 35;  // with arguments
inline constexpr PanelId kTeamHistory = 36;
inline constexpr PanelId kPrintMenu = 37;
inline constexpr PanelId kMedicalRoom = 38;
inline constexpr PanelId kInjuryReport = 40;
inline constexpr PanelId kComputerMenu = 43;
inline constexpr PanelId kBudget = 44;
inline constexpr PanelId kPersonnel = 49;
inline constexpr PanelId kEmail = 50;
inline constexpr PanelId kLegalNotice = 71;
// Roster, contracts, cards and draft.
inline constexpr PanelId kDraftBoard = 3;
inline constexpr PanelId kDraftResults = 4;
inline constexpr PanelId kDraftPick = 5;
inline constexpr PanelId kContractOffice = 26;
inline constexpr PanelId kGMContract = 27;
inline constexpr PanelId kRoster = 45;
inline constexpr PanelId kContractNegotiation = 57;
// Tab screens, newspaper, statistics and printing.
inline constexpr PanelId kSchedule = 46;
inline constexpr PanelId kScoutingReport = 47;
inline constexpr PanelId kNewsFiredStory = 51;
inline constexpr PanelId kNewsLeaders = 52;
inline constexpr PanelId kNewsStandings = 53;
inline constexpr PanelId kNewsBoxScores = 54;
inline constexpr PanelId kNewsRecordBook = 55;
inline constexpr PanelId kNewsSeasonStats = 56;
inline constexpr PanelId kStadium = 68;
inline constexpr PanelId kNewsFiredStoryAgain = 69;  // the same class as 51
inline constexpr PanelId kGameResults = 70;
// Match flow and presentation.
inline constexpr PanelId kSkybox = 18;
inline constexpr PanelId kPlayCalling = 19;
inline constexpr PanelId kSkyboxView = 20;
inline constexpr PanelId kBoxScore = 61;
inline constexpr PanelId kKickMeter = 62;
inline constexpr PanelId kReplayControl = 63;
inline constexpr PanelId kMatchHud = 64;
inline constexpr PanelId kCoinToss = 66;
inline constexpr PanelId kGameOptions = 67;  // with arguments
// Playbooks and play set-up.
inline constexpr PanelId kDepthChart = 22;
inline constexpr PanelId kComputerDepthChart = 23;
inline constexpr PanelId kPlaySelection = 25;
inline constexpr PanelId kPlayEditor = 42;
// The 3D view of the field (the match screens use the first).
inline constexpr PanelId kFieldView = 58;
inline constexpr PanelId kFieldView2 = 59;
inline constexpr PanelId kFieldView3 = 60;
}  // namespace panel_id

// Builds one panel; returns null when it cannot be allocated.
using PanelMaker = std::function<std::unique_ptr<Panel>()>;
using PanelWithArgsMaker = std::function<std::unique_ptr<Panel>(uint16_t, uint16_t, uint16_t)>;

// False (and nothing registered) for an id above 71. A second registration
// of an id replaces the first; an empty maker removes it.
bool RegisterPanel(PanelId id, PanelMaker maker);
bool RegisterPanelWithArgs(PanelId id, PanelWithArgsMaker maker);
// Forgets every registration in both tables.
void ClearPanelRegistry();

// The maker registered for the id; empty when there is none.
PanelMaker RegisteredPanelMaker(PanelId id);
PanelWithArgsMaker RegisteredPanelWithArgsMaker(PanelId id);

// What an id without a class gives; null when it cannot be allocated.
std::unique_ptr<Panel> NewPlainPanel();

}  // namespace hm
