// The new-league set-up screen (screen 5): where a general manager's tenure
// opens. From the start menu it makes a new league: the user picks his club,
// sets every club's strength in a custom league, and agrees his salary with
// the club's owner; then the league is created. At a change of season the
// calendar sends the user here to agree next season's salary, or to walk
// away to another club.
//
// The pages (club choice, club levels, salary sheet) show the blocks below
// and leave commands in them; the screen's Tick acts on them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/panel.h"
#include "framework/screen.h"
#include "framework/screen_catalogue.h"
#include "league/league_generator.h"
#include "league/league_records.h"
#include "league/person_name.h"
#include "league/staff_finance_generator.h"

namespace hm {

namespace league_setup {

// What the screen is entered for (the league set-up mode).
inline constexpr uint8_t kCustomLeague = '7';
inline constexpr uint8_t kDefaultLeague = 'B';
inline constexpr uint8_t kSeasonChange = 'M';

// The screen's states.
inline constexpr uint8_t kChoosingClub = 0;
inline constexpr uint8_t kSettingLevels = 1;  // custom leagues only
inline constexpr uint8_t kSalaryTalk = 2;

// Commands of the club and level pages.
inline constexpr uint16_t kClubChosen = 6;
inline constexpr uint16_t kRandomLevels = 7;
inline constexpr uint16_t kDefaultLevels = 8;
inline constexpr uint16_t kLevelsDone = 9;

// Commands of the salary page.
inline constexpr uint16_t kContinue = 1;  // after an agreement
inline constexpr uint16_t kWalkAway = 2;
inline constexpr uint16_t kLeave = 3;  // a new league could not be made: give up

// The owner's answer.
inline constexpr uint8_t kNoAnswer = 0;
inline constexpr uint8_t kAgreed = 1;
inline constexpr uint8_t kCounterOffer = 2;
inline constexpr uint8_t kRefused = 3;  // set by the page when the user refuses

// Exit requests: to the office hub, and back to the start menu (when this
// program has no pages to show the set-up with, or when the user gives up a
// new league that could not be made).
inline constexpr uint16_t kExitOffice = 6;
inline constexpr uint16_t kExitStartMenu = 2;

inline constexpr uint8_t kNoClub = 255;

// Raise of a general manager's salary (thousands), by start rank / 5 and
// current rank / 5 (rank 0 the best).
inline constexpr std::array<std::array<int16_t, 6>, 6> kGMSalaryRaiseTable = {{
    {40, 10, 0, 0, 0, 0},
    {50, 15, 5, 0, 0, 0},
    {80, 30, 20, 0, 0, 0},
    {100, 60, 30, 5, 0, 0},
    {140, 100, 40, 10, 0, 0},
    {200, 140, 90, 30, 5, 0},
}};

// A salary in thousands drawn as base + rand() mod span.
struct SalaryRange {
  int base;
  int span;
};
// The owner's opening ceiling for a general manager who has no salary yet,
// by club level 1 to 5.
inline constexpr std::array<SalaryRange, 5> kOpeningCeilings = {
    {{750, 501}, {500, 501}, {400, 401}, {200, 351}, {200, 251}}};
// The salary of another club's newly hired general manager, by start rank / 6.
inline constexpr std::array<SalaryRange, 5> kNewGMSalaries = {
    {{750, 501}, {500, 401}, {400, 301}, {300, 251}, {200, 201}}};

// The staff and finance files a club taken over at a change of season gets
// anew.
inline constexpr std::array<std::string_view, 12> kNewClubFiles = {
    "BUD", "LAD", "LGA", "TGA", "EMA", "LMO", "TMO", "TAD", "MYA", "MYT", "LBO", "TBO"};

}  // namespace league_setup

// Shared with the club page (panel 7) and the level page (panel 6).
struct TeamSelectBlock : CommandBlock {
  // The command holds the mode letter while the club page opens; the pages
  // then write league_setup::kClubChosen ... kLevelsDone.
  uint8_t flag = 0;  // cleared with the command
  std::array<uint8_t, kClubCount> levels{};  // 1 (strongest) to 5
  uint8_t selected_club = 0;
};

// Shared with the salary page (panel 27). Money in whole units.
struct OfferBlock : CommandBlock {
  int32_t figure = 0;      // the user's demand; the owner's answer replaces it
  int32_t last_offer = 0;  // the owner's last offer
  int32_t ceiling = 0;     // the owner's ceiling
  uint8_t round = 0;
  uint8_t pending = 1;  // 1: a figure waits for the owner's answer
  std::array<uint8_t, 2> spare{};
  uint8_t result = league_setup::kNoAnswer;
  // Why the last step after an agreement failed; empty when none. The page
  // shows it, and the user may confirm again.
  std::string message;
  // Set when that step was the making of a new league: the user may also
  // give it up (league_setup::kLeave) and go back to the start menu.
  bool may_leave = false;

  void Reset();
};

class LeagueSetupScreen : public Screen {
 public:
  LeagueSetupScreen();
  ~LeagueSetupScreen() override;

  // Takes the mode from the league set-up mode and opens the first page:
  // the salary sheet at a change of season, else the club page and the
  // set-up video.
  void Enter() override;
  // Fades out and deletes the page; exit request 6 leads to the office hub.
  ScreenId Leave() override;
  void Tick() override;

  // 1: the general managers for the set-up (made anew for a new league,
  // read from the league's file at a change of season), the chosen club's
  // record named after the user; 2: writes them back; 3: reads them at the
  // season's end. A new league's are kept here until it is created, so a
  // saved league of the same name is untouched until then.
  bool ExchangeGMFile(int mode, std::string* error = nullptr);
  void DefaultLevels();
  // Each club's level rand() mod 5 + 1.
  void RandomLevels();
  // The owner answers the figure on the sheet.
  void Negotiate();
  // The owner's next offer from (x, y) in the later rounds; the round-one
  // forms set the ceiling and give it.
  int32_t OwnerOffer(int32_t x, int32_t y);
  // At a change of season: every other general manager's raise, ranks made
  // levels, and three to seven draws of clubs whose managers are replaced,
  // and the last-ranked club's at the start of the season.
  void RehireOtherGMs();

  TeamSelectBlock& TeamSelect() { return team_select_; }
  OfferBlock& Offer() { return offer_; }
  GMFile& Managers() { return managers_; }
  LeagueGenerator& Generator() { return generator_; }
  uint8_t State() const { return state_; }
  uint8_t Mode() const { return mode_; }
  uint8_t ChosenClub() const { return chosen_club_; }
  bool ClubChanged() const { return club_changed_ != 0; }

 private:
  void ShowPage(PanelId id, Actor* block);
  void ChooseClub();
  void SetLevels(uint16_t command);
  void TalkSalary();
  void Agree(int32_t demand);
  void WalkAway();
  // After an agreement: the new league, or the league carried into the new
  // season. False, with the reason on the sheet, when it failed.
  bool Conclude();
  bool CreateNewLeague(std::string* error);
  bool TakeOverNewClub(std::string* error);
  std::string RandomPersonName();
  GMRecord& UserRecord();

  GMFile managers_{};
  bool managers_made_ = false;  // a new league's, once made
  uint8_t state_ = league_setup::kChoosingClub;
  uint8_t chosen_club_ = league_setup::kNoClub;
  uint8_t mode_ = 0;
  Panel* page_ = nullptr;
  uint8_t club_changed_ = 0;
  // The user's club when the change of season began: the one he leaves
  // when he walks away.
  uint8_t season_club_ = league_setup::kNoClub;
  LeagueGenerator generator_;
  TeamSelectBlock team_select_;
  OfferBlock offer_;
  StaffFinanceGenerator staff_;
  SurnameList surnames_;
  bool surnames_loaded_ = false;
};

}  // namespace hm
