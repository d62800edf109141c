/*
 * Runs the draft as a screen whose state the attached panel shares through block_. Enter loads the
 * pool, the clubs' needs and the pick order. Each Tick reads the panel's command, lets computer
 * clubs pick as the pick clock drains, and moves on when the clock runs out. It then rebuilds the
 * current page's rows and publishes the round, pick and clock. Between ticks the panel writes the
 * selected row into the round word and list arguments into the pick and last-index words; Tick
 * reads them before overwriting them. After the last round the results are written and the screen
 * exits.
 */
#include "season/draft_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/application.h"
#include "framework/clock_ticks.h"
#include "framework/log.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/panel_manager.h"
#include "framework/sound_channel.h"
#include "league/club_identities.h"
#include "league/college_names.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule_file.h"
#include "playbook/depth_chart.h"
#include "season/roster_cuts.h"

namespace hm {

namespace draft {

// Built once: a club whose division is below kFirstConferenceDivisions goes in list 0 and any
// other in list 1, in club order. Any view other than kFirstConferenceView gives list 1. A side
// with more than 15 clubs loses the rest, and one with fewer keeps zeros in the unfilled entries.
const std::array<uint8_t, 15>& ConferenceClubs(int view) {
  static const auto lists = [] {
    std::array<std::array<uint8_t, 15>, 2> out{};
    std::array<size_t, 2> filled{};
    for (int c = 0; c < kClubCount; ++c) {
      const size_t v = kClubDivisionTable[size_t(c)] < kFirstConferenceDivisions ? 0 : 1;
      if (filled[v] < out[v].size()) out[v][filled[v]++] = uint8_t(c);
    }
    return out;
  }();
  return lists[view == kFirstConferenceView ? 0 : 1];
}

}  // namespace draft

namespace {

using draft::Page;

// Four spaces for a group outside the table keep the columns aligned.
const char* PositionLabel(const PlayerRecord& p) {
  const int g = p.Group();
  return g >= 0 && g < kPositionGroups ? kPositionLabels[size_t(g)] : "    ";
}

// Copies at most N-1 characters and always terminates: N of 4 and "ABCDE" give "ABC".
template <size_t N>
void Put(std::array<char, N>& into, const std::string& text) {
  const size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), n, into.begin());
  into[n] = '\0';
}

PanelId PanelOf(Page page) {
  switch (page) {
    case Page::kResults: return panel_id::kDraftResults;
    case Page::kPickPage: return panel_id::kDraftPick;
    default: return panel_id::kDraftBoard;
  }
}

}  // namespace

// Sentinels so that no prospect counts as drafted and no pick as made.
DraftScreen::DraftScreen() {
  drafted_by_.fill(kNoClub);
  picked_.fill(kNoProspect);
  block_.row_map.fill(kNoProspect);
}

DraftScreen::~DraftScreen() = default;

void DraftScreen::Enter() {
  UpdateLocationMusic();
  StopMusic();
  std::string why;
  // The loads stop at the first failure; with loaded_ false, the first Tick sets the exit code.
  loaded_ = LoadDraftPool(&why) && ComputeClubNeeds(&why) && ReadDraftOrder(&why);
  if (!loaded_) LogWarning("draft: no draft is held: " + why);
  block_.user_club = g_league.block.header.user_club;
  // With this option set, the computer also picks for the user's club.
  draft_option_ = g_league.block.header.computer_drafts != 0;
  block_.computer_drafts_user = draft_option_ ? 1 : 0;
  // The displayed timer counts from this reading.
  last_clock_reading_ = GetClockTicks();
  ResetPickTimer();
  current_panel_ = ApplicationBase::CreatePanel(panel_id::kDraftBoard);
  if (current_panel_ != nullptr) {
    current_panel_->Attach(&block_);
    current_panel_->Show(1);
  }
  ApplicationBase::PaletteEffect(kPaletteShow);
}

ScreenId DraftScreen::Leave() {
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(current_panel_);
  current_panel_ = nullptr;
  ApplicationBase::FreeResources();
  return draft::kOfficeScreenId;
}

bool DraftScreen::LoadDraftPool(std::string* error) {
  if (!ReadLeagueFile(g_league.block.Path(LeaguePath::kDp0), block_.prospects, error)) {
    return false;
  }
  // Both words start at 255; TakeProspect later puts the pick and the round into them.
  for (PlayerRecord& p : block_.prospects) {
    p.draft_pick = kUndrafted;
    p.status = kUndrafted;
  }
  drafted_by_.fill(kNoClub);
  block_.row_map.fill(kNoProspect);
  return true;
}

bool DraftScreen::ReadDraftOrder(std::string* error) {
  const std::string path = g_league.block.Path(LeaguePath::kDor);
  if (!ReadLeagueFile(path, block_.order, error)) return false;
  // A single club byte outside the league rejects the whole order.
  for (const auto& round : block_.order.picks) {
    for (uint8_t club : round) {
      if (club >= kClubCount) {
        if (error) *error = path + ": pick for club " + std::to_string(club) + ", which is none";
        return false;
      }
    }
  }
  return true;
}

bool DraftScreen::ComputeClubNeeds(std::string* error) {
  DraftBenchmarks benchmarks{};
  auto teams = std::make_unique<TeamFile>();
  if (!ComputeDraftBenchmarks(benchmarks, error) ||
      !ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), *teams, error)) {
    return false;
  }
  for (int c = 0; c < kClubCount; ++c) {
    needs_[size_t(c)] = ComputeClubNeed((*teams)[size_t(c)], benchmarks);
    // Counted from the rosters; TakeProspect adds each pick to these counts.
    group_counts_[size_t(c)] = RosterGroupCounts((*teams)[size_t(c)]);
  }
  return true;
}

uint8_t DraftScreen::ClubOnClock() const {
  // Example: pick 31 gives k 30, which is row 1 of the order, entry 0.
  if (at_.round == kDraftOver || at_.pick < 1 || at_.pick > kDraftPicks) return kNoClub;
  const int k = at_.pick - 1;
  return block_.order.picks[k / kClubCount][k % kClubCount];
}

void DraftScreen::ResetPickTimer() {
  displayed_minutes_ = at_.round == 1 ? 15 : at_.round == 2 ? 10 : 5;
  displayed_seconds_ = 0;
  FormatPickTimer();
}

void DraftScreen::FormatPickTimer() {
  const int minutes = std::clamp<int>(displayed_minutes_, 0, 99);
  const int seconds = std::clamp<int>(displayed_seconds_, 0, 59);
  // "%2d:%02d", written out: the clamps above keep every digit single.
  std::array<char, 8>& text = block_.clock_text;
  // Example: 5 minutes and 0 seconds give " 5:00".
  text[0] = minutes >= 10 ? char('0' + minutes / 10) : ' ';
  text[1] = char('0' + minutes % 10);
  text[2] = ':';
  text[3] = char('0' + seconds / 10);
  text[4] = char('0' + seconds % 10);
  text[5] = '\0';
}

void DraftScreen::TickPickDisplay() {
  const uint32_t now = GetClockTicks();
  // The unsigned difference stays correct across a wrap of the tick counter.
  if (loaded_ && at_.round != kDraftOver && now - last_clock_reading_ > draft::kDisplaySecondHundredths) {
    last_clock_reading_ = now;
    // From 0:00, one more interval wraps the seconds to 59 and takes the minutes below zero, which
    // ends the pick.
    if (--displayed_seconds_ < 0) {
      displayed_seconds_ = 59;
      if (--displayed_minutes_ < 0) {
        // Time is up: the club on the clock loses its pick.
        at_ = AdvancePick(at_);
        ResetPickTimer();
      }
    }
  }
  FormatPickTimer();
}

uint8_t DraftScreen::ProspectOfRow(uint16_t row) const {
  // kNoProspect for a row past the end of the list, an unmapped row, or a prospect taken since the
  // list was built.
  if (row >= block_.row_count) return kNoProspect;
  const uint8_t prospect = block_.row_map[row];
  if (prospect == kNoProspect || block_.prospects[prospect].draft_pick != kUndrafted) {
    return kNoProspect;
  }
  return prospect;
}

void DraftScreen::TakeProspect(uint8_t prospect, uint8_t club) {
  PlayerRecord& p = block_.prospects[prospect];
  p.draft_pick = at_.pick;
  p.status = at_.round;
  drafted_by_[prospect] = club;
  // picked_ is indexed by the pick minus one, and the group counts grow only for a real club.
  picked_[size_t(at_.pick - 1)] = prospect;
  if (club < kClubCount && p.Group() < kPositionGroups) ++group_counts_[club][size_t(p.Group())];
}

void DraftScreen::ComputerPick(uint8_t club) {
  const DraftCandidates candidates = ChooseDraftCandidates(needs_[club]);
  // A group below its minimum is filled before the coaches' needs; such a
  // pick fills no starter place's need.
  ComputerChoice choice{ProspectForLackingGroup(group_counts_[club], at_.round, block_.prospects)};
  if (choice.prospect == kNoProspect) choice = ChooseProspect(candidates, at_.round, block_.prospects);
  if (choice.prospect != kNoProspect) {
    TakeProspect(choice.prospect, club);
    // computer_pick is cleared at the start of every Tick, so the panel sees it only on the tick
    // of the pick. club_choice stays until the clock moves the pick on.
    block_.computer_pick = choice.prospect;
    block_.club_choice = choice.prospect;
    // The place the prospect fills is no longer needed. A candidate without
    // a need fills no place.
    if (choice.candidate >= 0 && candidates[size_t(choice.candidate)].group != kNoNeed) {
      ClubNeed& need = needs_[club].needs[candidates[size_t(choice.candidate)].place];
      need.group = kNoNeed;
      need.gap = 0;
    }
  }
  // The pick itself is not advanced here; Tick moves on when the pick clock runs out. Clearing the
  // command also drops any user command pending at that moment.
  block_.command = 0;
  pending_choice_ = kNoProspect;
  ResetPickTimer();
}

void DraftScreen::HandleCommand(uint8_t club, uint8_t selected) {
  const uint16_t command = block_.command;
  bool handled = true;
  switch (page_) {
    case Page::kBoard:
      // Without the option, the board drains the pick clock here; with it, Tick drains the clock
      // instead.
      if (!draft_option_) pick_clock_ = std::max(0, pick_clock_ - draft::kBoardTickStep);
      switch (command) {
        case draft::kLeave:
          SetExitCode(draft::kExitDraft);
          break;
        case draft::kToResults:
          page_ = Page::kResults;
          page_changed_ = true;
          break;
        case draft::kToPickPage:
          page_ = Page::kPickPage;
          page_changed_ = true;
          break;
        case draft::kDraftSelected:
          // The row is read when the command comes; the word that carried
          // it shows the round again from the next tick on.
          if (pending_choice_ == kNoProspect) pending_choice_ = selected;
          if (pending_choice_ == kNoProspect) break;  // a row with nobody to take
          if (club != block_.user_club || draft_option_) {
            handled = false;  // waits for the user's turn
            break;
          }
          // If the prospect was taken in the meantime, the command ends without a pick.
          if (block_.prospects[pending_choice_].draft_pick == kUndrafted) {
            ResetPickTimer();
            TakeProspect(pending_choice_, club);
            // The user's pick moves on at once, without waiting for the clock.
            at_ = AdvancePick(at_);
          }
          break;
        default:
          break;
      }
      break;
    case Page::kResults:
    case Page::kPickPage:
      // The results page drains two units a tick, the pick page one.
      pick_clock_ = std::max(0, pick_clock_ - (page_ == Page::kResults ? 2 : 1));
      if (command == draft::kToBoard) {
        page_ = Page::kBoard;
        page_changed_ = true;
      }
      break;
  }
  // An unhandled command and its prospect stay for later ticks.
  if (handled) {
    block_.command = 0;
    pending_choice_ = kNoProspect;
  }
}

void DraftScreen::FinishDraft() {
  // Runs only once, even though Tick keeps calling it after the last pick.
  if (finished_) return;
  finished_ = true;
  std::string why;
  if (!WriteDraftResults(block_.prospects, drafted_by_, &why)) {
    LogError("draft: the results are not written, the league stays as it was: " + why);
  } else if (draft_option_ && block_.user_club < kClubCount &&
             !RebuildDepthChart(block_.user_club, &why)) {
    LogWarning("draft: the user's depth chart is not rebuilt: " + why);
  }
  // The screen exits whether or not the write succeeded.
  SetExitCode(draft::kExitDraft);
}

void DraftScreen::Tick() {
  block_.computer_pick = kNoProspect;
  // Read before HandleCommand, while the round word still holds the panel's row.
  const uint8_t selected =
      block_.command == draft::kDraftSelected && page_ == Page::kBoard ? ProspectOfRow(block_.round)
                                                                      : kNoProspect;
  if (!loaded_) {
    if (!finished_) SetExitCode(draft::kExitDraft);
    finished_ = true;
  } else if (at_.round == kDraftOver) {
    FinishDraft();
  } else {
    const uint8_t club = ClubOnClock();
    HandleCommand(club, selected);
    if (draft_option_ && page_ == Page::kBoard) {
      // A clock already at zero or below refills; otherwise it drops by one step per board tick.
      pick_clock_ = pick_clock_ > 0 ? pick_clock_ - draft::kBoardTickStep : draft::kPickClockFull;
    }
    // Phase 0 waits, 1 asks for a computer pick, and 2 means it has been made. The phase returns
    // to 0 when the pick moves on, so each pick gets at most one computer choice.
    if (pick_clock_ < draft::kPickChoiceBelow && computer_pick_phase_ == 0) computer_pick_phase_ = 1;
    // On the user's own turn without the option, the clock never advances the pick; only the
    // user's pick or the displayed timer does.
    if (club != block_.user_club || draft_option_) {
      if (computer_pick_phase_ == 1) {
        ComputerPick(club);
        computer_pick_phase_ = 2;
      }
      if (pick_clock_ <= 0) {
        at_ = AdvancePick(at_);
        pick_clock_ = draft::kPickClockFull;
        computer_pick_phase_ = 0;
        block_.club_choice = kNoProspect;
      }
    }
  }
  // The page changes before the lists are built, so the rows belong to the new page.
  if (page_changed_) ShowPage();
  BuildDraftLists(block_.pick, block_.last_index);
  block_.round = at_.round;
  block_.pick = at_.pick;
  // 0 when the list is empty.
  block_.last_index = uint16_t(block_.row_count > 0 ? block_.row_count - 1 : 0);
  block_.clock = uint16_t(std::clamp(pick_clock_, 0, draft::kPickClockFull));
  Screen::Tick();
}

void DraftScreen::ShowPage() {
  page_changed_ = false;
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(current_panel_);
  current_panel_ = ApplicationBase::CreatePanel(PanelOf(page_));
  if (current_panel_ != nullptr) {
    current_panel_->Attach(&block_);
    current_panel_->Show(1);
  }
  ApplicationBase::PaletteEffect(kPaletteShow);
  // A new page starts from its first list: the whole board, or the picks
  // of round 1.
  block_.pick = page_ == Page::kResults ? draft::kRoundView : draft::kAllPositions;
  block_.last_index = 0;
}

void DraftScreen::BuildDraftLists(uint16_t list_argument, uint16_t second_argument) {
  block_.row_count = 0;
  switch (page_) {
    case Page::kBoard: BuildBoardRows(list_argument); break;
    case Page::kResults: BuildResultRows(list_argument, second_argument); break;
    case Page::kPickPage: BuildPickPageRows(); break;
  }
  // Entries past the end of the list are cleared, so a stale row maps to nobody.
  std::fill(block_.row_map.begin() + block_.row_count, block_.row_map.end(), kNoProspect);
  // The displayed timer is stepped here, so it runs once each Tick.
  TickPickDisplay();
}

// The row's text must already be in place at index row_count.
void DraftScreen::AddRow(uint8_t prospect) {
  block_.row_map[size_t(block_.row_count)] = prospect;
  ++block_.row_count;
}

void DraftScreen::BuildBoardRows(uint16_t filter) {
  // A word no board has written yet (it still shows the pick) lists all.
  const int group = filter >= 1 && filter <= kPositionGroups ? filter - 1 : -1;
  for (int i = 0; i < kPoolPlayers; ++i) {
    const PlayerRecord& p = block_.prospects[size_t(i)];
    if (p.draft_pick != kUndrafted || (group >= 0 && p.Group() != group)) continue;
    DraftRow& row = block_.rows[size_t(block_.row_count)];
    // The row number is the prospect's place in the best-first pool.
    std::snprintf(row.first.data(), row.first.size(), "%3d  %s", i + 1, PositionLabel(p));
    Put(row.name, p.name.Str());
    Put(row.last, CollegeName(p.college));
    AddRow(uint8_t(i));
  }
}

void DraftScreen::BuildResultRows(uint16_t view, uint16_t selector) {
  // The selector is a round counted from 0: 1 lists picks 31 to 60, and lost picks are skipped.
  if (view == draft::kRoundView) {
    if (selector >= kDraftRounds) return;
    for (int k = 0; k < kClubCount; ++k) {
      const int pick = selector * kClubCount + k + 1;
      const uint8_t prospect = picked_[size_t(pick - 1)];
      if (prospect == kNoProspect) continue;
      const PlayerRecord& p = block_.prospects[prospect];
      DraftRow& row = block_.rows[size_t(block_.row_count)];
      std::snprintf(row.first.data(), row.first.size(), "%3d    %s", pick, PositionLabel(p));
      Put(row.name, p.name.Str());
      Put(row.last, ClubNicknameUpper(drafted_by_[prospect]));
      AddRow(prospect);
    }
    return;
  }
  // Other views choose a club by conference list and an index from 0 to 14, then list its picks in
  // order, with the first column showing the round.
  if (view > draft::kSecondConferenceView || selector >= 15) return;
  const uint8_t club = draft::ConferenceClubs(view)[selector];
  for (int pick = 1; pick <= kDraftPicks; ++pick) {
    const uint8_t prospect = picked_[size_t(pick - 1)];
    if (prospect == kNoProspect || drafted_by_[prospect] != club) continue;
    const PlayerRecord& p = block_.prospects[prospect];
    DraftRow& row = block_.rows[size_t(block_.row_count)];
    std::snprintf(row.first.data(), row.first.size(), "%1d %3d %s", int(p.status.Get()), pick,
                  PositionLabel(p));
    Put(row.name, p.name.Str());
    Put(row.last, CollegeName(p.college));
    AddRow(prospect);
  }
}

void DraftScreen::BuildPickPageRows() {
  for (int i = 0; i < kPoolPlayers; ++i) {
    const PlayerRecord& p = block_.prospects[size_t(i)];
    if (p.draft_pick != kUndrafted) continue;
    DraftRow& row = block_.rows[size_t(block_.row_count)];
    // The pick page puts the whole line into the name column.
    row.first[0] = '\0';
    row.last[0] = '\0';
    std::snprintf(row.name.data(), row.name.size(), "%3d  %s%s", i + 1, PositionLabel(p),
                  p.name.Str().c_str());
    AddRow(uint8_t(i));
  }
}

}  // namespace hm
