// What the user's club's money items come to: the tables of shared revenue,
// advance ticket sales, gate prices and attendance, and the sums over a
// budget or a team record that the postings book and the budget pages show.
//
// Amounts are int32 units of money; a player's salary and signing bonus are
// kept in thousands in his record. Divisions truncate toward zero, and so
// does every conversion of a fraction to a whole amount. Sums that could pass
// the int32 range on a damaged record are held at its ends instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "league/budget_records.h"
#include "league/league_records.h"

namespace hm {

inline constexpr int32_t kFixedTravelCost = 10000;        // every game, in the travel summary
inline constexpr int32_t kLuxuryBoxRevenue = 10000;       // per box and home game
inline constexpr int kPayPeriodsPerYear = 24;             // the 15th and the last of each month
inline constexpr int32_t kPreseasonGamePay = 200;         // per veteran and pre-season game
inline constexpr int32_t kTrainingCampVeteranCost = 800;  // per player and week
inline constexpr int32_t kTrainingCampRookieCost = 600;
inline constexpr int kLastPreseasonWeek = 3;      // weeks 0-3 are the pre-season
inline constexpr int kLastAdvanceSalesMonth = 4;  // season tickets sell March to July
inline constexpr int kTrainingCampMonth = 5;      // August; camp opens late in July
inline constexpr int kMaxFlaggedPlayers = 5;
// Advance sales are booked for ten home games.
inline constexpr int32_t kSeasonTicketGames = 10;
// Status-word bit of a player who draws a crowd.
inline constexpr uint32_t kCrowdDrawFlag = 2;

// Shared revenue of each season month, in thousands: the mean, and the range
// a draw is held to (deviation 100).
struct SharedRevenueRow {
  int16_t mean;
  int16_t minimum;
  int16_t maximum;
};
inline constexpr double kSharedRevenueDeviation = 100.0;
extern const std::array<SharedRevenueRow, 12> kSharedRevenueTable;

// Season tickets sold in one week, by the club's rank (0-29) and the
// personnel director's grade / 10 (0-10).
inline constexpr int kRanks = 30;
inline constexpr int kSalesGrades = 11;
extern const std::array<std::array<uint16_t, kSalesGrades>, kRanks> kAdvanceSalesTable;

// The gate price a crowd expects, by the home club's rank.
extern const std::array<uint16_t, kRanks> kReferenceGatePriceTable;

// Base attendance by the clubs' mean rank and the crowd-drawing players of
// both sides (0-5).
extern const std::array<std::array<int32_t, kMaxFlaggedPlayers + 1>, kRanks> kAttendanceTable;

// The int32 amount nearest to `amount`.
int32_t SaturateToInt32(int64_t amount);

// One pay period of the staff: each post's yearly pay / 24, truncated on its
// own (a vacant post earns 0).
int32_t PayPeriodCost(const BudgetRecord& budget);
// The nine amounts that make up a pay period, in statement order: defensive
// coach, offensive coach, orthopedist, personnel director, travel
// coordinator, equipment manager, trainers, pro scouts, college scouts.
std::array<int32_t, 9> PayPeriodItems(const BudgetRecord& budget);

// Player pay of one regular-season game: each signed player's salary / 16.
int32_t GamePlayerSalaries(const TeamRecord& team);
// Player pay of one pre-season game: 200 for each player who is not a rookie.
int32_t PreseasonPlayerPay(const TeamRecord& team);
// One week of training camp: 800 a player, 600 a rookie.
int32_t TrainingCampCost(const TeamRecord& team);
// A game's travel, or accommodation, by its class 0-3; other classes cost 0.
int32_t TravelCost(int travel_class);
int32_t AccommodationCost(int accommodation_class);

// The payroll: each signed player's salary and his yearly share of his
// signing bonus.
int32_t TeamPayroll(const TeamRecord& team);
// The payroll after releasing `player`: his salary leaves it and the shares
// of his bonus still to come are charged at once. An unsigned player (no
// contract years) changes nothing.
int32_t PayrollAfterRelease(int32_t payroll, const PlayerRecord& player);

// Players of the team with the crowd-drawing flag.
int CrowdDrawingPlayers(const TeamRecord& team);

// True when a rank and a personnel director's grade name a cell of the
// season-ticket table.
bool InSeasonTicketTable(int rank, int grade);
// Season tickets one week of advance sales sells, held to the seats still
// unsold (0 when none are left); the rank and grade lie in the table.
int32_t WeeklySeasonTickets(int rank, int grade, int32_t seats, int32_t sold);
// What those tickets bring in: each one pays the season-ticket price for
// ten home games.
int32_t AdvanceSalesAmount(int32_t tickets, int season_ticket_price);

// What the gate of a home game depends on.
struct GateFigures {
  int price = 0;      // the gate ticket price
  int32_t seats = 0;  // stadium capacity
  int32_t season_tickets_sold = 0;
  int visitor_rank = 0;           // 0-29
  int home_rank = 0;              // 0-29
  int crowd_drawing_players = 0;  // of both clubs
};

// The gate receipts of a home game. A price above the one the crowd expects
// empties seats; one below it draws more people than the table. Seats at the
// gate are the crowd, held to the stadium's capacity, less the season
// tickets already sold, and never fewer than none. A price of 0 or less
// takes nothing.
int32_t GateReceipts(const GateFigures& figures);

// One draw of a season month's shared revenue on the league's generator
// (RandomNormal), in units; 0 for a month outside 0-11.
int32_t DrawSharedRevenue(int month);

// The club's game in schedule week `week` as the schedule's finders see it
// (the match sides hold its clubs afterwards): away, at home, or neither
// when the club has no game that week. False, with a message, when the
// schedule cannot be read.
bool LookUpClubGame(int club, int week, bool& away, bool& home, std::string* error = nullptr);

// The personnel director's grade, which sells the season tickets: the third
// administrator of the .MYA file (a vacant post keeps its last holder's).
bool ReadPersonnelDirectorGrade(int& grade, std::string* error = nullptr);
// The same grade, refused with a message when it lies outside the
// season-ticket table for `rank`.
bool ReadTicketSalesGrade(int rank, int& grade, std::string* error = nullptr);

}  // namespace hm
