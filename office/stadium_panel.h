// The stadium page of the general manager's computer (panel 68): the club's
// seats, luxury boxes and two ticket prices, an expansion planned in steps
// (only in the first week of the season) and prices changed, all of it
// written to the club's budget when the user leaves the page and confirms.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/art_use.h"
#include "league/budget_records.h"
#include "league/front_office_data.h"
#include "office/computer_page_panel.h"

namespace hm {

namespace stadium_page {
inline constexpr uint16_t kNo = 186;
inline constexpr uint16_t kYes = 187;
inline constexpr uint16_t kCloseRefusal = 190;
inline constexpr uint16_t kSeatsUp = 191;
inline constexpr uint16_t kSeatsDown = 192;
inline constexpr uint16_t kFirstPriceUp = 193;
inline constexpr uint16_t kFirstPriceDown = 194;
inline constexpr uint16_t kSecondPriceUp = 195;
inline constexpr uint16_t kSecondPriceDown = 196;
inline constexpr uint16_t kBoxesUp = 197;
inline constexpr uint16_t kBoxesDown = 198;
inline constexpr int32_t kSeatStep = 5000;
inline constexpr int32_t kSeatStepCost = 15000000;
inline constexpr int32_t kBoxCost = 500000;
// The budget record's own ranges, which the load checks.
inline constexpr int32_t kMostSeats = kMostStadiumSeats;
inline constexpr int kMostBoxes = kMaxLuxuryBoxes;
inline constexpr int kLowestPrice = 25;
inline constexpr int kHighestPrice = kHighestTicketPrice;

// What the user plans while the page is shown.
struct StadiumPlan {
  int first_price = 0;
  int second_price = 0;
  int32_t seats_to_add = 0;
  int32_t seat_cost = 0;
  int32_t seat_room = 0;  // at entry
  int32_t boxes_to_add = 0;
  int32_t box_cost = 0;
  int box_room = 0;       // at entry

  static StadiumPlan From(const BudgetRecord& budget);
  // One plus or minus step. False when it is a construction step outside
  // the season's first week: the page refuses it, the plan unchanged.
  bool Step(uint16_t command, int week);
  // A price other than the stored one, or seats or boxes planned.
  bool Changes(const BudgetRecord& budget) const;
  // The prices stored, the seats and boxes added and their costs paid (the
  // cash may go below zero).
  void ApplyTo(BudgetRecord& budget) const;
};
}  // namespace stadium_page

class StadiumPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();
  // The page's money object, kept for the whole run.
  static FrontOfficeData& Data();

  StadiumPanel();
  void Render() override;

  const stadium_page::StadiumPlan& Plan() const { return plan_; }
  uint16_t PendingCommand() const { return pending_; }

 private:
  void DrawFigures();
  // The page's own bar and buttons, as at the start.
  void RestoreButtons();
  void Confirm(uint16_t command);
  void Refuse();
  // A plus or minus button: the frame after its click only shows it
  // pressed; the frame after that makes the step.
  void StepButton(uint16_t command);
  int ButtonOf(uint16_t command);

  std::array<std::unique_ptr<ResourceImage>, 4> pictures_;
  const BitmapFont* price_font_ = nullptr;
  const BitmapFont* font_ = nullptr;
  stadium_page::StadiumPlan plan_;
  uint16_t pending_ = 0;
  bool step_made_ = false;
};

}  // namespace hm
