/*
 * Fills the draft list page's lines from the draft order file and the draft pool file. Enter loads
 * both and works out how many prospects the college scouts cover; Tick turns commands 1-7 into
 * exit codes and rebuilds the lines while the page sets its rebuild flag; Leave maps the exit to
 * the next screen. Every line goes through AddLine, which caps the count and records which
 * prospect a line shows.
 */
#include "frontoffice/draft_list_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "frontoffice/screen_family.h"
#include "league/club_identities.h"
#include "league/front_office_staff_data.h"
#include "league/league_tables.h"
#include "league/record_file.h"

namespace hm {

namespace dl = draft_list;

namespace {

constexpr std::array<const char*, kDraftRounds> kRoundHeaders = {
    "\t--FIRST ROUND--", "\t--SECOND ROUND--", "\t--THIRD ROUND--", "\t--FOURTH ROUND--",
    "\t--FIFTH ROUND--", "\t--SIXTH ROUND--",  "\t--SEVENTH ROUND--"};

// The months without a new list: May (2) to January (10).
constexpr int kFirstClosedMonth = 2;
constexpr int kLastClosedMonth = 10;

struct ListExit {
  uint16_t exit;
  ScreenId next;
  bool walk;
};
// Exit 8, the scouting office's left view, is the only one taken without the walking sound.
constexpr std::array<ListExit, 6> kExits = {{
    {5, screen_id::kGMOffice, true},
    {6, screen_id::kCoachOffice, true},
    {7, screen_id::kContractOffice, true},
    {8, screen_id::kScoutingOfficeLeft, false},
    {9, screen_id::kFrontOffice, true},
    {10, screen_id::kMedicalRoom, true},
}};

std::string ProspectLine(int index, const PlayerRecord& p) {
  char text[dl::kLineLength];
  // The group is clamped to the last label so it never indexes past the table; the number is
  // 1-based and snprintf cuts the line to kLineLength.
  std::snprintf(text, sizeof text, "%3d  %s%s", index + 1,
                kPositionLabels[size_t(std::min(p.Group(), kPositionGroups - 1))], p.name.Str().c_str());
  return text;
}

}  // namespace

DraftListScreen::DraftListScreen() = default;
DraftListScreen::~DraftListScreen() = default;

void DraftListScreen::Enter() {
  LoadDraftData();
  ComputeScoutingAccuracy();
  page_ = ShowScreenPage(panel_id::kDraftList, &block_);
}

void DraftListScreen::AddLine(const std::string& text, int prospect) {
  // Lines past kLines are dropped; each text is cut short enough to keep a terminating zero.
  if (line_count_ >= dl::kLines) return;
  auto& line = block_.lines[size_t(line_count_)];
  line.fill('\0');
  std::memcpy(line.data(), text.data(), std::min(text.size(), line.size() - 1));
  // Header and notice lines pass -1 and leave that slot's prospect index as it was.
  if (prospect >= 0) block_.line_prospect[size_t(line_count_)] = uint8_t(prospect);
  ++line_count_;
}

void DraftListScreen::LoadDraftData() {
  std::string why;
  if (!ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), order_, &why)) {
    // Every pick becomes kNoClub, which BuildList shows as an empty name.
    for (auto& round : order_.picks) std::fill(std::begin(round), std::end(round), uint8_t(kNoClub));
    LogWarning("draft list: the draft order is not read: " + why);
  }
  pool_.reset(new (std::nothrow) PlayerPoolFile());
  // A failed allocation and a failed read both leave pool_loaded_ false and the block without
  // prospects.
  pool_loaded_ = pool_ != nullptr && ReadLeagueFile(g_league.block.Path(LeaguePath::kDp0), *pool_, &why);
  if (pool_ == nullptr) why = "no memory for the pool";
  block_.prospects = pool_loaded_ ? pool_.get() : nullptr;
  line_count_ = 0;
  for (auto& line : block_.lines) line.fill('\0');
  block_.line_prospect.fill(0);
  if (!pool_loaded_) {
    // The page stays with nothing to list but the notice.
    LogWarning("draft list: the draft pool is not read: " + why);
    for (const char* line : dl::kNoticeLines) AddLine(line);
    block_.available = 0;
    return;
  }
  // The first list is the whole pool in order, not yet cut to the scouted count.
  for (int i = 0; i < kPoolPlayers; ++i) AddLine(ProspectLine(i, (*pool_)[size_t(i)]), i);
}

void DraftListScreen::ComputeScoutingAccuracy() {
  FrontOfficeStaffData staff;
  std::string why;
  int sum = 0;
  if (staff.LoadScouts(&why)) {
    // Group 1 is read as the college scouts; the count is clamped to the array size.
    const ScoutGroup& college = staff.scouts.groups[1];
    const int count = std::min<int>(college.count.Get(), kMaxScoutsPerGroup);
    for (int s = 0; s < count; ++s) {
      const ScoutRecord& scout = college.scouts[s];
      const int regions = int(std::count_if(std::begin(scout.regions), std::end(scout.regions),
                                            [](uint8_t r) { return r != 0; }));
      // A scout covering 4 regions adds 25; one with no regions adds nothing.
      if (regions > 0) sum += 100 / regions;
    }
  } else {
    LogWarning("draft list: the scouts are not read: " + why);
  }
  // A sum of 100 covers a fifth of the pool; 500 or more covers all of it.
  scouted_ = std::min(kPoolPlayers, sum * kPoolPlayers / 500);
  if (scouted_ == 0) block_.available = 0;
}

void DraftListScreen::BuildList(int mode) {
  line_count_ = 0;
  for (auto& line : block_.lines) line.fill('\0');
  if (mode == dl::kDraftOrder) {
    // Pick k is slot k % kClubCount of round k / kClubCount; a round header comes before each
    // round's first pick.
    for (int k = 0; k < kDraftRounds * kClubCount; ++k) {
      if (k % kClubCount == 0) AddLine(kRoundHeaders[size_t(k / kClubCount)]);
      const uint8_t club = order_.picks[k / kClubCount][k % kClubCount];
      char text[dl::kLineLength];
      std::snprintf(text, sizeof text, "%2d:  %s", k + 1, club < kClubCount ? ClubNicknameUpper(club).c_str() : "");
      AddLine(text);
    }
  } else {
    const int month = g_league.block.header.month;
    // The prospect lists show the notice when the pool is missing or in the closed months.
    if (!pool_loaded_ || (month >= kFirstClosedMonth && month <= kLastClosedMonth)) {
      for (const char* line : dl::kNoticeLines) AddLine(line);
      block_.available = 0;
    } else {
      for (int p = 0; p < scouted_; ++p) {
        const PlayerRecord& prospect = (*pool_)[size_t(p)];
        // Only the first scouted_ prospects are listed; a group mode keeps those whose group
        // equals mode - kFirstGroup.
        if (mode == dl::kAllPositions || (mode >= dl::kFirstGroup && mode <= dl::kLastMode &&
                                          prospect.Group() == mode - dl::kFirstGroup)) {
          AddLine(ProspectLine(p, prospect), p);
        }
      }
    }
  }
  // The field that chose the mode now holds the last line's index, 0 when no line was added.
  block_.list = uint8_t(line_count_ > 0 ? line_count_ - 1 : 0);
}

void DraftListScreen::Tick() {
  const uint16_t command = block_.command;
  if (command >= 1 && command <= 7) {
    block_.command = 0;
    SetExitCode(uint16_t(dl::kFirstExit + command - 1));
  }
  // The list is built again on every tick while the page holds rebuild at 1.
  if (block_.rebuild == 1) BuildList(block_.list);
  Screen::Tick();
}

ScreenId DraftListScreen::Leave() {
  LeaveScreenPage(page_);
  for (const ListExit& e : kExits) {
    if (e.exit != ExitCode()) continue;
    if (e.walk) PlaySoundEffect(0);
    return e.next;
  }
  // An unknown exit goes back to the GM office with the walking sound.
  PlaySoundEffect(0);
  return screen_id::kGMOffice;
}

}  // namespace hm
