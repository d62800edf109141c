// The trade room: the general manager offers up to three of his players or
// draft picks to one computer club for up to three of its players. The
// partner club values both sides item by item and answers at once; an
// accepted trade moves the players (with new jersey numbers where needed)
// and their season statistics between the clubs, hands the user's traded
// picks to the partner, re-ranks both rosters and replaces the team, draft
// order and statistics files of the working league as one group.
//
// The room's page talks to it through the TradeBlock alone: the page writes
// the partner it wants, the selections and the proposal; each tick the room
// loads the partner, answers the proposal and carries an accepted trade out,
// and the page shows the lists and the answer from the same block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/actor.h"
#include "framework/bytes.h"
#include "framework/screen.h"
#include "framework/screen_catalogue.h"
#include "league/league_records.h"

namespace hm {

class Panel;

namespace trade {

inline constexpr ScreenId kTradeScreenId = screen_id::kTrade;

// A list entry or selection that names nothing.
inline constexpr uint8_t kNoEntry = 255;
inline constexpr uint16_t kNoSelection = 65535;
// "Nothing new" in the partner-chosen and proposal bytes.
inline constexpr uint8_t kNothingNew = 255;
// A user's selection of 100 + i names entry i of the pick list.
inline constexpr uint16_t kPickSelection = 100;
inline constexpr uint16_t kPickSelectionEnd = 110;

inline constexpr int kItems = 3;  // items a side may put on the table
inline constexpr int kListEntries = 45;
inline constexpr int kPickListEntries = 7;
inline constexpr int kDraftPicks = kDraftRounds * kClubCount;

// A pick's value: kFirstPickValue for the first pick of the draft, less
// kPickValueStep for each pick after it (273 for the last).
inline constexpr int kFirstPickValue = 900;
inline constexpr int kPickValueStep = 3;

// The quotient of a pair scores a point below kSurePoint and a coin flip
// below kCoinPoint.
inline constexpr double kSurePoint = 0.02;
inline constexpr double kCoinPoint = 0.07;

// A statistics record on the move during a trade is marked in its jersey byte.
inline constexpr uint8_t kMovingRecord = 250;
inline constexpr uint8_t kFreeRecord = 255;

// The exit requests of the room commands 1-6 are 5-10.
inline constexpr uint16_t kFirstRoomExit = 5;

// Where each exit request leads, and whether the user walks there.
struct TradeExit {
  uint16_t exit;
  ScreenId next;
  bool footsteps;
};
inline constexpr std::array<TradeExit, 6> kTradeExits = {{
    {5, screen_id::kGMOffice, true},
    {6, screen_id::kCoachOffice, true},
    {7, screen_id::kContractOffice, true},
    {8, screen_id::kScoutingOffice, false},
    {9, screen_id::kFrontOffice, true},
    {10, screen_id::kMedicalRoom, true},
}};

// A record of all bytes 255: an emptied slot, a copy that holds nobody.
inline PlayerRecord NoPlayer() {
  PlayerRecord p;
  std::memset(static_cast<void*>(&p), 0xFF, sizeof p);
  return p;
}

}  // namespace trade

// One roster slot's season statistics as the trade moves it: the jersey
// number of the slot's player (255 none), the counters it carries along
// untouched, the player's name.
struct TradeStatsRecord {
  u8 jersey{};
  Bytes<73> counters;
  Bytes<30> name;
};
static_assert(sizeof(TradeStatsRecord) == kPlayerSeasonStatsSize && alignof(TradeStatsRecord) == 1);
static_assert(offsetof(TradeStatsRecord, name) == 74);

// The whole statistics file: club c, slot s at record c x 80 + s.
using TradeStatsImage = std::array<TradeStatsRecord, kClubCount * kRosterSlots>;
static_assert(sizeof(TradeStatsImage) == kPlayerStatsFileSize);

// Shared with the trade page; its fields in the page's order.
struct TradeBlock : Actor {
  // Slot numbers of the user's offensive players (QB, HB, FB, TE, WR, OL, K)
  // and of the others, in slot order, then 255.
  std::array<uint8_t, trade::kListEntries> offence_list{};
  std::array<uint8_t, trade::kListEntries> defence_list{};
  // The user's picks: indices into the draft order (round x 30 + place).
  std::array<uint8_t, trade::kPickListEntries> pick_list{};
  // For each partner slot its number, or 255 when it is empty.
  std::array<uint8_t, kRosterSlots> partner_list{};
  DraftOrder draft_order{};
  uint8_t partner_loaded = 0;
  uint8_t partner_chosen = trade::kNothingNew;  // written by the page
  uint8_t proposal = trade::kNothingNew;        // written 1 by the page
  uint8_t pick_count = 0;
  uint8_t partner_club = kNoClub;
  uint8_t user_club = kNoClub;
  uint8_t refused = 0;
  uint8_t accepted = 0;
  // The values of the valued items, packed in selection order.
  std::array<int16_t, trade::kItems> user_values{};
  std::array<int16_t, trade::kItems> partner_values{};
  // Partner slots; user slots or 100 + a pick list index; 65535 none.
  std::array<uint16_t, trade::kItems> partner_selections{};
  std::array<uint16_t, trade::kItems> user_selections{};
  std::array<uint16_t, trade::kItems> saved_partner_selections{};
  std::array<uint16_t, trade::kItems> saved_user_selections{};
  uint16_t command = 0;  // 1-6: the room to go to
  // Copies of the selected players; all bytes 255 for none.
  std::array<PlayerRecord, trade::kItems> user_outgoing{};
  std::array<PlayerRecord, trade::kItems> partner_outgoing{};
  TeamRecord user_team{};
  TeamRecord partner_team{};
  TradeStatsImage stats{};
};

// What a player is worth in a trade: the five salary ratings of his group,
// health, fatigue, potential, the three personal values (the second counts
// against him) and six general ratings, all raw bytes, as a signed 16-bit
// number.
int16_t TradeValue(const PlayerRecord& player);

class TradeScreen : public Screen {
 public:
  TradeScreen();
  ~TradeScreen() override;

  // Clears the selections and copies, shows the page and loads the user's
  // side.
  void Enter() override;
  // A new partner, a proposal, a room command; then the base tick.
  void Tick() override;
  // Removes the page; the next room by the exit request, with the footsteps
  // to every room but the scouting office.
  ScreenId Leave() override;

  // Side 1 the user's club (its record, the statistics, the draft order and
  // the lists built from them), side 2 the partner club chosen. False, with
  // the reason logged and that side left empty, when a file cannot be read.
  bool LoadSide(int side);
  // Values the selected items and answers; carries an accepted trade out.
  void EvaluateProposal();
  // The answer to `a` user's items against `b` partner's items.
  void DecideProposal(int a, int b);
  void RefuseProposal();
  // Moves the players, picks and statistics and writes the files. False,
  // with the block reloaded from the unchanged files, when the trade cannot
  // be carried out: a club would pass 80 players, the partner would fall
  // below the 40 a game needs, or a file is not written. The page shows it
  // refused.
  bool ExecuteTrade(std::string* error = nullptr);
  void MoveTradeStatistics();
  // Replaces the two club records, the draft order and the statistics as
  // one group, then rebuilds the user's depth chart.
  bool WriteTradeFiles(std::string* error = nullptr);

  TradeBlock& Block() { return block_; }
  const TradeBlock& Block() const { return block_; }
  Panel* Page() const { return page_; }

 private:
  // Drops the selections that name nothing to trade.
  void CheckSelections();
  void FillUserLists();
  void FillPartnerList();
  void FillPickList();
  // The players of the user's selections (below 100) and of the partner's.
  int OutgoingCount(const std::array<uint16_t, trade::kItems>& selections) const;

  TradeBlock block_;
  Panel* page_ = nullptr;
  bool user_loaded_ = false;
};

}  // namespace hm
