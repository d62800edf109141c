/*
 * Runs the trade room for the screen loop. Enter clears the shared TradeBlock, shows the trade
 * page and loads the user's side. Each Tick acts on the bytes the page has written: it loads a
 * newly chosen partner, evaluates a proposal and turns a room command into an exit request. It
 * then resets each byte so the action runs once. LoadSide builds the slot and pick lists from the
 * club record, statistics and draft order. WriteTradeFiles replaces the team, draft order and
 * statistics files together.
 */
#include "season/trade_screen.h"

#include <algorithm>
#include <memory>

#include "framework/application.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/panel_manager.h"
#include "framework/sound_channel.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"
#include "playbook/depth_chart.h"

namespace hm {

namespace {

// The groups of the offence list: QB, HB, FB, TE, WR, OL and K.
bool OnOffenceList(const PlayerRecord& p) {
  const int g = p.Group();
  // Only groups numbered up to kOL, plus K, count as offence; every other group goes to the
  // defence list.
  return g <= static_cast<int>(PositionGroup::kOL) || g == static_cast<int>(PositionGroup::kK);
}

void EmptyRoster(TeamRecord& team) {
  // Marks every slot empty so that a side that failed to load offers no player.
  for (PlayerRecord& p : team.players) p.pos = kEmptySlot;
}

}  // namespace

TradeScreen::TradeScreen() = default;
TradeScreen::~TradeScreen() = default;

void TradeScreen::Enter() {
  block_.user_club = g_league.block.header.user_club;
  // All-255 copies stand for no player selected.
  block_.user_outgoing.fill(trade::NoPlayer());
  block_.partner_outgoing.fill(trade::NoPlayer());
  block_.user_selections.fill(trade::kNoSelection);
  block_.partner_selections.fill(trade::kNoSelection);
  page_ = ApplicationBase::CreatePanel(panel_id::kTrade);
  if (page_ != nullptr) {
    // With no page created, nothing is attached or shown, but the user's side still loads.
    page_->Attach(&block_);
    page_->Show(1);
  }
  ApplicationBase::PaletteEffect(kPaletteShow);
  LoadSide(1);
}

void TradeScreen::Tick() {
  // LoadSide(2) reads partner_chosen, so the reset has to wait until it returns.
  if (block_.partner_chosen != trade::kNothingNew) {
    LoadSide(2);
    block_.partner_chosen = trade::kNothingNew;
  }
  if (block_.proposal != trade::kNothingNew) {
    EvaluateProposal();
    block_.proposal = trade::kNothingNew;
  }
  // Commands 1 to 6 map to exits 5 to 10; command 3 gives 5 + 3 - 1 = 7, the contract office. Zero
  // and larger values are ignored.
  if (block_.command >= 1 && block_.command <= trade::kTradeExits.size()) {
    SetExitCode(uint16_t(trade::kFirstRoomExit + block_.command - 1));
    block_.command = 0;
  }
  Screen::Tick();
}

ScreenId TradeScreen::Leave() {
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(page_);
  page_ = nullptr;
  ApplicationBase::FreeResources();
  // Footsteps play for every listed exit but 8; an exit not in the table leads to the GM office.
  for (const trade::TradeExit& e : trade::kTradeExits) {
    if (e.exit != ExitCode()) continue;
    if (e.footsteps) PlaySoundEffect(0);
    return e.next;
  }
  return screen_id::kGMOffice;
}

bool TradeScreen::LoadSide(int side) {
  std::string why;
  if (side == 1) {
    user_loaded_ = false;
    block_.offence_list.fill(trade::kNoEntry);
    block_.defence_list.fill(trade::kNoEntry);
    block_.pick_list.fill(trade::kNoEntry);
    block_.pick_count = 0;
    block_.user_club = g_league.block.header.user_club;
    const int club = block_.user_club;
    if (club >= kClubCount) {
      LogWarning("trade: the user's club " + std::to_string(club) + " is none of the league's");
      return false;
    }
    // The reads short-circuit, so why holds the reason of the first one that failed.
    if (!ReadTeamRecord(club, block_.user_team, &why) ||
        !ReadLeagueFile(g_league.block.Path(LeaguePath::kInd), block_.stats, &why) ||
        !ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), block_.draft_order, &why)) {
      // Nothing of the user's side is offered: no player, no pick.
      EmptyRoster(block_.user_team);
      LogWarning("trade: the user's club is not loaded: " + why);
      return false;
    }
    FillUserLists();
    FillPickList();
    user_loaded_ = true;
    return true;
  }
  const uint8_t club = block_.partner_chosen;
  if (club >= kClubCount) {
    LogWarning("trade: no club " + std::to_string(club) + " to trade with");
    return false;
  }
  block_.partner_club = club;
  // partner_loaded stays 0 unless the partner list gets filled, so the page can tell a failed load
  // apart.
  block_.partner_loaded = 0;
  block_.partner_list.fill(trade::kNoEntry);
  if (!ReadTeamRecord(club, block_.partner_team, &why)) {
    EmptyRoster(block_.partner_team);
    LogWarning("trade: club " + std::to_string(club) + " is not loaded: " + why);
    return false;
  }
  FillPartnerList();
  block_.partner_loaded = 1;
  return true;
}

void TradeScreen::FillUserLists() {
  block_.offence_list.fill(trade::kNoEntry);
  block_.defence_list.fill(trade::kNoEntry);
  size_t offence = 0;
  size_t defence = 0;
  for (int s = 0; s < kRosterSlots; ++s) {
    const PlayerRecord& p = block_.user_team.players[s];
    if (p.IsEmpty()) continue;
    auto& list = OnOffenceList(p) ? block_.offence_list : block_.defence_list;
    size_t& n = OnOffenceList(p) ? offence : defence;
    // A list keeps its last entry for the end mark.
    if (n + 1 < list.size()) list[n++] = uint8_t(s);
  }
}

void TradeScreen::FillPickList() {
  block_.pick_list.fill(trade::kNoEntry);
  block_.pick_count = 0;
  for (int e = 0; e < trade::kDraftPicks; ++e) {
    // Index e is round e / kClubCount and place e % kClubCount; with 30 clubs, e = 31 is round 1,
    // place 1.
    if (block_.draft_order.picks[e / kClubCount][e % kClubCount] != block_.user_club) continue;
    // Only the first 7 picks found are kept, and pick_count counts just those.
    if (block_.pick_count < block_.pick_list.size()) block_.pick_list[block_.pick_count++] = uint8_t(e);
  }
}

void TradeScreen::FillPartnerList() {
  for (int s = 0; s < kRosterSlots; ++s) {
    // Indexed by slot with no packing, unlike the user lists, so an empty slot leaves a 255 gap.
    block_.partner_list[size_t(s)] =
        block_.partner_team.players[s].IsEmpty() ? trade::kNoEntry : uint8_t(s);
  }
}

// Only sets the flag the page reads to show a refusal.
void TradeScreen::RefuseProposal() { block_.refused = 1; }

bool TradeScreen::WriteTradeFiles(std::string* error) {
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  auto teams = std::make_unique<TeamFile>();
  // The whole team file is read, so every other club's record is written back unchanged.
  if (!ReadLeagueFile(tms, *teams, error)) return false;
  (*teams)[block_.partner_club] = block_.partner_team;
  (*teams)[block_.user_club] = block_.user_team;
  // Nothing is replaced until Commit, so a failed Stage returns with error set and the old files
  // in place.
  StagedFileSet staged;
  if (!staged.Stage(ResolveGamePath(tms), RecordBytes(*teams), error) ||
      !staged.Stage(ResolveGamePath(g_league.block.Path(LeaguePath::kDor)),
                    RecordBytes(block_.draft_order), error) ||
      !staged.Stage(ResolveGamePath(g_league.block.Path(LeaguePath::kInd)),
                    RecordBytes(block_.stats), error) ||
      !staged.Commit(error)) {
    return false;
  }
  // The trade stands once its files are replaced: a depth chart that
  // cannot be rebuilt is reported, not a reason to undo it.
  std::string why;
  // Only the user's depth chart is rebuilt.
  if (!RebuildDepthChart(block_.user_club, &why)) {
    LogWarning("trade: the depth chart was not rebuilt: " + why);
  }
  return true;
}

}  // namespace hm
