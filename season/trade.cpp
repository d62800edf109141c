// The trade itself: what the items are worth, the partner's answer, and the
// moving of players, picks and statistics records once a trade is agreed.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/log.h"
#include "framework/random.h"
#include "league/front_office_data.h"
#include "league/jersey_numbers.h"
#include "league/player_ratings.h"
#include "season/player_salary.h"
#include "season/trade_screen.h"

namespace hm {

namespace {

using R = Rating;

// The answer to a proposal of a items for b: accepted when the score lies
// in [low, high], refused otherwise. Rows not here (fewer than two items
// in all) get no answer.
struct AnswerRow {
  int a;
  int b;
  int low;
  int high;  // below low: never accepted
};
constexpr int kNever = -1;
constexpr int kAlways = 9;
constexpr AnswerRow kAnswers[] = {
    {1, 1, 1, 1}, {2, 0, 1, kNever}, {0, 2, 1, kNever}, {1, 2, 2, 2},
    {2, 1, 0, 0}, {3, 0, 0, kAlways}, {0, 3, 1, kNever}, {1, 3, 1, kNever},
    {3, 1, 1, kAlways}, {2, 2, 3, 4}, {2, 3, 5, 6}, {3, 2, 0, 1},
    {3, 3, 7, 9},
};

bool IsPickSelection(uint16_t u) {
  return u >= trade::kPickSelection && u < trade::kPickSelectionEnd;
}
bool IsPlayerSelection(uint16_t u) { return u < trade::kPickSelection; }

// Removes slot `slot` of a roster: the slots behind it move up one place
// and the last becomes empty; the selections behind it follow.
void RemoveSlot(TeamRecord& team, uint16_t slot, std::array<uint16_t, trade::kItems>& selections) {
  std::copy(team.players + slot + 1, team.players + kRosterSlots, team.players + slot);
  team.players[kRosterSlots - 1] = trade::NoPlayer();
  for (uint16_t& s : selections) {
    if (s > slot && IsPlayerSelection(s)) --s;
  }
}

// The copies of players to the front in selection order, the rest all 255.
void PackCopies(std::array<PlayerRecord, trade::kItems>& copies,
                const std::array<uint16_t, trade::kItems>& selections) {
  std::array<PlayerRecord, trade::kItems> packed;
  packed.fill(trade::NoPlayer());
  size_t n = 0;
  for (size_t i = 0; i < copies.size(); ++i) {
    if (IsPlayerSelection(selections[i])) packed[n++] = copies[i];
  }
  copies = packed;
}

// The first `count` copies into the roster's empty slots, in slot order.
void PlaceCopies(TeamRecord& team, const std::array<PlayerRecord, trade::kItems>& copies, int count) {
  int placed = 0;
  for (PlayerRecord& slot : team.players) {
    if (placed == count) break;
    if (slot.IsEmpty()) slot = copies[size_t(placed++)];
  }
}

using StatsBlock = TradeStatsRecord*;

// Takes the marked records out of a club's block: the records behind one
// move up a place and the last record keeps its bytes. A marked last
// record is moving itself: it becomes a free record first, so its copies
// never count as marked.
void RemoveMovingRecords(StatsBlock block) {
  if (block[kRosterSlots - 1].jersey == trade::kMovingRecord) {
    block[kRosterSlots - 1] = TradeStatsRecord{};
    block[kRosterSlots - 1].jersey = trade::kFreeRecord;
  }
  for (int r = 0; r < kRosterSlots - 1;) {
    if (block[r].jersey != trade::kMovingRecord) {
      ++r;
      continue;
    }
    std::copy(block + r + 1, block + kRosterSlots, block + r);
    r = 0;
  }
}

void PlaceRecord(StatsBlock block, const TradeStatsRecord& record) {
  for (int r = 0; r < kRosterSlots - 1; ++r) {
    if (block[r].jersey == trade::kFreeRecord) {
      block[r] = record;
      return;
    }
  }
}

// Brings each named record to the slot of the player it names; records
// without a name stay where they are.
void AlignRecords(StatsBlock block, const TeamRecord& team) {
  for (int k = 0; k < kRosterSlots; ++k) {
    const PlayerRecord& slot = team.players[k];
    if (slot.IsEmpty() || slot.num == block[k].jersey) continue;
    const std::string name = slot.name.Str();
    if (name.empty()) continue;
    for (int m = 0; m < kRosterSlots; ++m) {
      if (block[m].name.Str() == name) std::swap(block[m], block[k]);
    }
  }
}

}  // namespace

int16_t TradeValue(const PlayerRecord& p) {
  int value = SalaryRatingSum(p.Group(), p);
  value += p.health + p.fatigue + p.pot + p.personal[0] - p.personal[1] + p.personal[2];
  for (Rating r : {R::kSpd, R::kAgil, R::kQu, R::kIq, R::kDur, R::kStr}) value += p.RatingByte(r);
  return int16_t(value);
}

int TradeScreen::OutgoingCount(const std::array<uint16_t, trade::kItems>& selections) const {
  return int(std::count_if(selections.begin(), selections.end(), IsPlayerSelection));
}

void TradeScreen::CheckSelections() {
  auto check = [](std::array<uint16_t, trade::kItems>& selections, auto valid) {
    for (size_t i = 0; i < selections.size(); ++i) {
      uint16_t& s = selections[i];
      if (s == trade::kNoSelection) continue;
      const bool repeated = std::find(selections.begin(), selections.begin() + long(i), s) !=
                            selections.begin() + long(i);
      if (repeated || !valid(s)) {
        LogDebug("trade: selection " + std::to_string(s) + " names nothing to trade; dropped");
        s = trade::kNoSelection;
      }
    }
  };
  check(block_.user_selections, [this](uint16_t u) {
    if (!user_loaded_) return false;
    if (IsPickSelection(u)) return u - trade::kPickSelection < block_.pick_count;
    return u < kRosterSlots && !block_.user_team.players[u].IsEmpty();
  });
  const bool partner = block_.partner_loaded == 1 && block_.partner_club < kClubCount &&
                       block_.partner_club != block_.user_club;
  check(block_.partner_selections, [this, partner](uint16_t p) {
    return partner && p < kRosterSlots && !block_.partner_team.players[p].IsEmpty();
  });
}

void TradeScreen::EvaluateProposal() {
  // An answer still up from the last proposal must not carry this one out.
  block_.accepted = 0;
  block_.refused = 0;
  block_.user_values.fill(0);
  block_.partner_values.fill(0);
  CheckSelections();
  int a = 0;
  int b = 0;
  for (size_t i = 0; i < trade::kItems; ++i) {
    const uint16_t u = block_.user_selections[i];
    if (IsPickSelection(u)) {
      const int e = block_.pick_list[u - trade::kPickSelection];
      block_.user_values[size_t(a++)] = int16_t(trade::kFirstPickValue - trade::kPickValueStep * e);
    } else if (IsPlayerSelection(u)) {
      block_.user_outgoing[i] = block_.user_team.players[u];
      block_.user_values[size_t(a++)] = TradeValue(block_.user_outgoing[i]);
    }
    const uint16_t p = block_.partner_selections[i];
    if (IsPlayerSelection(p)) {
      block_.partner_outgoing[i] = block_.partner_team.players[p];
      block_.partner_values[size_t(b++)] = TradeValue(block_.partner_outgoing[i]);
    }
  }
  DecideProposal(a, b);
  if (block_.accepted != 1) return;
  std::string why;
  if (!ExecuteTrade(&why)) LogWarning("trade: refused, as it cannot be carried out: " + why);
}

void TradeScreen::DecideProposal(int a, int b) {
  int score = 0;
  for (int i = 0; i < a; ++i) {
    for (int j = 0; j < b; ++j) {
      const int mine = block_.user_values[size_t(i)];
      const int theirs = block_.partner_values[size_t(j)];
      if (theirs <= 0) {
        // The quotient has no finite value: the dearer item wins the pair.
        score += mine > theirs ? 1 : 0;
        continue;
      }
      const float d = float(1.0 - double(mine) / double(theirs));
      if (d < trade::kSurePoint) {
        ++score;
      } else if (d < trade::kCoinPoint) {
        score += GameRand().Below(2);
      }
    }
  }
  for (const AnswerRow& row : kAnswers) {
    if (row.a != a || row.b != b) continue;
    if (score >= row.low && score <= row.high) {
      block_.accepted = 1;
    } else {
      RefuseProposal();
    }
    return;
  }
}

bool TradeScreen::ExecuteTrade(std::string* error) {
  auto refuse = [this, error](const std::string& why) {
    if (error) *error = why;
    block_.accepted = 0;
    RefuseProposal();
    return false;
  };
  const uint8_t user = block_.user_club;
  const uint8_t partner = block_.partner_club;
  if (!user_loaded_ || user >= kClubCount || partner >= kClubCount || partner == user) {
    return refuse("no other club is loaded as the partner");
  }
  const int user_out = OutgoingCount(block_.user_selections);
  const int partner_out = OutgoingCount(block_.partner_selections);
  if (PlayerCount(block_.user_team) - user_out + partner_out > kRosterSlots ||
      PlayerCount(block_.partner_team) - partner_out + user_out > kRosterSlots) {
    return refuse("a club would have more than " + std::to_string(kRosterSlots) + " players");
  }
  // The partner is a club the computer runs: it keeps the players a game
  // needs. The user may thin his own roster (he answers for it on a game
  // day), so only the partner is held to it, and only by a trade that
  // takes players from it.
  const int partner_before = PlayerCount(block_.partner_team);
  const int partner_after = partner_before - partner_out + user_out;
  if (partner_after < kMinimumGamePlayers && partner_after < partner_before) {
    return refuse("the partner would have fewer than " + std::to_string(kMinimumGamePlayers) +
                  " players, the least a game needs");
  }

  block_.saved_partner_selections = block_.partner_selections;
  block_.saved_user_selections = block_.user_selections;

  // New numbers: each incoming player is tested against his new club as it
  // stands and against the numbers this trade has given there already.
  auto renumber = [this](PlayerRecord& copy, TeamRecord& from, uint8_t from_club, uint16_t slot,
                         const TeamRecord& to, std::vector<uint8_t>& given) {
    const int n = FreeJerseyNumber(to, copy, given);
    if (n < 100) {
      copy.num = uint8_t(n);
      from.players[slot].num = uint8_t(n);
      block_.stats[size_t(from_club) * kRosterSlots + slot].jersey = uint8_t(n);
    }
    given.push_back(copy.num);
  };
  std::vector<uint8_t> given_to_user;
  std::vector<uint8_t> given_to_partner;
  for (size_t i = 0; i < trade::kItems; ++i) {
    const uint16_t p = block_.partner_selections[i];
    if (IsPlayerSelection(p)) {
      renumber(block_.partner_outgoing[i], block_.partner_team, partner, p, block_.user_team,
               given_to_user);
    }
    const uint16_t u = block_.user_selections[i];
    if (IsPlayerSelection(u)) {
      renumber(block_.user_outgoing[i], block_.user_team, user, u, block_.partner_team,
               given_to_partner);
    }
  }

  for (size_t i = 0; i < trade::kItems; ++i) {
    const uint16_t p = block_.partner_selections[i];
    if (IsPlayerSelection(p)) RemoveSlot(block_.partner_team, p, block_.partner_selections);
    const uint16_t u = block_.user_selections[i];
    if (IsPlayerSelection(u)) {
      RemoveSlot(block_.user_team, u, block_.user_selections);
    } else if (IsPickSelection(u)) {
      const int e = block_.pick_list[u - trade::kPickSelection];
      block_.draft_order.picks[e / kClubCount][e % kClubCount] = partner;
    }
  }
  PackCopies(block_.user_outgoing, block_.saved_user_selections);
  PackCopies(block_.partner_outgoing, block_.saved_partner_selections);
  PlaceCopies(block_.partner_team, block_.user_outgoing, user_out);
  PlaceCopies(block_.user_team, block_.partner_outgoing, partner_out);

  FillPartnerList();
  FillPickList();
  RankPlayersByPosition(block_.partner_team.players);
  RankPlayersByPosition(block_.user_team.players);
  MoveTradeStatistics();
  FillUserLists();

  std::string why;
  if (WriteTradeFiles(&why)) {
    RefreshUserPayroll();
    return true;
  }
  // Nothing was replaced: the block goes back to what the files hold.
  LoadSide(1);
  block_.partner_chosen = partner;
  LoadSide(2);
  block_.partner_chosen = trade::kNothingNew;
  return refuse("the league files were not written: " + why);
}

void TradeScreen::MoveTradeStatistics() {
  block_.user_selections = block_.saved_user_selections;
  block_.partner_selections = block_.saved_partner_selections;
  StatsBlock user = &block_.stats[size_t(block_.user_club) * kRosterSlots];
  StatsBlock partner = &block_.stats[size_t(block_.partner_club) * kRosterSlots];
  std::array<TradeStatsRecord, trade::kItems> from_user{};
  std::array<TradeStatsRecord, trade::kItems> from_partner{};
  for (size_t i = 0; i < trade::kItems; ++i) {
    const uint16_t u = block_.user_selections[i];
    if (u < kRosterSlots) {
      from_user[i] = user[u];
      user[u].jersey = trade::kMovingRecord;
    }
    const uint16_t p = block_.partner_selections[i];
    if (p < kRosterSlots) {
      from_partner[i] = partner[p];
      partner[p].jersey = trade::kMovingRecord;
    }
  }
  RemoveMovingRecords(user);
  RemoveMovingRecords(partner);
  for (size_t i = 0; i < trade::kItems; ++i) {
    if (block_.partner_selections[i] < kRosterSlots) PlaceRecord(user, from_partner[i]);
  }
  for (size_t i = 0; i < trade::kItems; ++i) {
    if (block_.user_selections[i] < kRosterSlots) PlaceRecord(partner, from_user[i]);
  }
  AlignRecords(user, block_.user_team);
  AlignRecords(partner, block_.partner_team);
}

}  // namespace hm
