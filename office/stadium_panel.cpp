/*
 * Runs the stadium page. A StadiumPlan built from the front office budget holds the two ticket
 * prices and the seats and luxury boxes to add, with their cost. The stepper buttons change the
 * plan through Step, and nothing reaches the budget until the user leaves and answers yes. Render
 * redraws the whole page whenever the drawn flag is cleared, which StepButton does after each
 * accepted step. A leaving command while the plan differs from the budget swaps the page's buttons
 * for a yes/no box and holds the command in pending_. A construction step outside week 0 swaps
 * them for a refusal box, whose close button restores the page's own buttons.
 */
#include "office/stadium_panel.h"

#include <algorithm>
#include <string>

#include "framework/display.h"
#include "framework/log.h"
#include "league/league_tables.h"
#include "league/money_text.h"
#include "office/page_art.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace {

namespace st = stadium_page;

// The art comes from three packs: the page's own pack, the roster page's pack for the steppers,
// the yes/no buttons and the boxes, and the office pack for the price font.
constexpr char kStadPak[] = "game/win95/art/stad.pak";
constexpr char kRosterPak[] = "game/win95/art/roster.pak";
constexpr char kGMOfficePak[] = "game/win95/art/gmoffice.pak";
const std::array<ResourceRef, 4> kStadRefs = page::ChunkRefs<4>(kStadPak);
const std::array<ResourceRef, 36> kRosterRefs = page::ChunkRefs<36>(kRosterPak);
constexpr ResourceRef kPriceFont{ResourceRef::kOneChunk, 3, kGMOfficePak};

constexpr uint16_t kNoCommand = nav_bar::kNoCommand;
// kFrame, kPalette and kOwnBar index kStadRefs, and kOwnPlace is a button place in the bar; the
// remaining constants index kRosterRefs.
constexpr int kFrame = 0;
constexpr int kPalette = 1;
constexpr int kOwnBar = 3;
constexpr int kOwnPlace = 4;
constexpr int kPlusNormal = 30, kPlusPressed = 29;
constexpr int kMinusNormal = 17, kMinusPressed = 18;
constexpr int kYesNormal = 31, kYesPressed = 32;
constexpr int kNoNormal = 23, kNoPressed = 24;
constexpr int kConfirmBox = 22;
constexpr int kRefusalBox = 34;
constexpr int kClose = 35;

constexpr int kFrameX = 28, kFrameY = 77;
constexpr int kBoxX = 176, kBoxY = 197;
constexpr int kLineX = 216;
constexpr uint8_t kPriceColour = 192;

// The pictures the page keeps.
enum PictureSlot { kFramePicture, kOwnPicture, kConfirmPicture, kRefusalPicture };

// Plus steppers use the plus pictures and minus steppers the minus ones, each with its own pressed
// picture.
NavBarButtonDef Stepper(uint16_t command, int16_t x, int16_t y, bool plus) {
  return {0, int16_t(command), x, y, 0, &kRosterRefs[plus ? kPlusNormal : kMinusNormal],
          &kRosterRefs[plus ? kPlusPressed : kMinusPressed]};
}

const std::vector<NavBarButtonDef>& PageList() {
  // Built once: the bar with the stadium's own bar picture at place 4, given the stadium command.
  // Then come four up/down pairs, for seats, the two prices and boxes, then the closing empty
  // entry.
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l = BarWith(kOwnPlace, &kStadRefs[kOwnBar]);
    l[kOwnPlace].command = nav_bar::kStadium;
    l.push_back(Stepper(st::kSeatsUp, 338, 154, true));
    l.push_back(Stepper(st::kSeatsDown, 338, 175, false));
    l.push_back(Stepper(st::kFirstPriceUp, 179, 213, true));
    l.push_back(Stepper(st::kFirstPriceDown, 179, 234, false));
    l.push_back(Stepper(st::kSecondPriceUp, 362, 213, true));
    l.push_back(Stepper(st::kSecondPriceDown, 362, 234, false));
    l.push_back(Stepper(st::kBoxesUp, 338, 300, true));
    l.push_back(Stepper(st::kBoxesDown, 338, 321, false));
    l.push_back({});
    return l;
  }();
  return list;
}

// The no button second: a list whose second button is the no button keeps
// the bar's office adjustment off it, as one whose first is the close
// button does.
const std::vector<NavBarButtonDef>& ConfirmList() {
  static const std::vector<NavBarButtonDef> list = {
      {0, int16_t(st::kYes), 185, 309, 0, &kRosterRefs[kYesNormal], &kRosterRefs[kYesPressed]},
      {0, int16_t(st::kNo), 366, 309, 0, &kRosterRefs[kNoNormal], &kRosterRefs[kNoPressed]},
      {}};
  return list;
}
const std::vector<NavBarButtonDef>& RefusalList() {
  // A single close button, with the same picture plain and pressed.
  static const std::vector<NavBarButtonDef> list = {
      {0, int16_t(st::kCloseRefusal), 273, 309, 0, &kRosterRefs[kClose], &kRosterRefs[kClose]}, {}};
  return list;
}

// The bar's commands from budget to e-mail, and leaving the computer, count as leaving the page.
// These are the commands Render stops to confirm when the plan holds changes.
bool LeavingCommand(uint16_t command) {
  return (command >= nav_bar::kBudget && command <= nav_bar::kEmail) || command == nav_bar::kLeaveComputer;
}

}  // namespace

// --- the plan -------------------------------------------------------------------

st::StadiumPlan st::StadiumPlan::From(const BudgetRecord& budget) {
  // Prices start at the budget's values. The room is what the most seats or boxes allow above the
  // current counts.
  StadiumPlan p;
  p.first_price = budget.season_ticket_price;
  p.second_price = budget.gate_price;
  p.seat_room = kMostSeats - budget.seats;
  p.box_room = kMostBoxes - budget.luxury_boxes;
  return p;
}

bool st::StadiumPlan::Step(uint16_t command, int week) {
  const bool construction = command == kSeatsUp || command == kBoxesUp;
  // Construction up-steps are refused outside week 0. Every other command, including taking back
  // planned construction, is accepted in any week.
  if (construction && week != 0) return false;
  switch (command) {
    case kSeatsUp:
      // Added while below the room; a capacity that is no multiple of a
      // step ends with a shorter last step, so the stadium never passes the
      // most seats. A step is priced as a step, the short one too.
      if (seats_to_add < seat_room) {
        // With a step of 1000 and 2500 seats of room, three presses plan 1000, 2000 and 2500, and
        // the cost counts three steps.
        seats_to_add += std::min(kSeatStep, seat_room - seats_to_add);
        seat_cost += kSeatStepCost;
      }
      break;
    case kSeatsDown:
      // Only the last step planned can be a short one.
      if (seats_to_add > 0) {
        // The remainder goes first, so 2500 goes back to 2000, and after that whole steps. The
        // cost falls by one step each time, matching what the up-steps added.
        seats_to_add -= seats_to_add % kSeatStep != 0 ? seats_to_add % kSeatStep : kSeatStep;
        seat_cost -= kSeatStepCost;
      }
      break;
    // Prices move by one within kLowestPrice to kHighestPrice; a press at a bound leaves the price
    // as it is.
    case kFirstPriceUp: if (first_price < kHighestPrice) ++first_price; break;
    case kFirstPriceDown: if (first_price > kLowestPrice) --first_price; break;
    case kSecondPriceUp: if (second_price < kHighestPrice) ++second_price; break;
    case kSecondPriceDown: if (second_price > kLowestPrice) --second_price; break;
    case kBoxesUp:
      // Boxes are added one at a time up to box_room, each adding kBoxCost.
      if (boxes_to_add < box_room) {
        ++boxes_to_add;
        box_cost += kBoxCost;
      }
      break;
    case kBoxesDown:
      if (boxes_to_add > 0) {
        --boxes_to_add;
        box_cost -= kBoxCost;
      }
      break;
    default: break;
  }
  // Returns true even when nothing changed, so only a construction step outside week 0 is refused.
  return true;
}

bool st::StadiumPlan::Changes(const BudgetRecord& budget) const {
  return first_price != budget.season_ticket_price || second_price != budget.gate_price || seats_to_add > 0 ||
         boxes_to_add > 0;
}

void st::StadiumPlan::ApplyTo(BudgetRecord& budget) const {
  // Only changed prices are written. Seats and boxes are added together with taking their planned
  // cost from cash, so a plan that adds nothing leaves cash alone.
  if (first_price != budget.season_ticket_price) budget.season_ticket_price = int16_t(first_price);
  if (second_price != budget.gate_price) budget.gate_price = int16_t(second_price);
  if (seats_to_add > 0) {
    budget.seats += seats_to_add;
    budget.cash -= seat_cost;
  }
  if (boxes_to_add > 0) {
    budget.luxury_boxes = uint8_t(budget.luxury_boxes + boxes_to_add);
    budget.cash -= box_cost;
  }
}

// --- the page -------------------------------------------------------------------

const std::vector<ArtUse>& StadiumPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&kStadRefs[kPalette], "palette"},
                             {&playbook_art::kNormalFont, "font"},
                             {&kPriceFont, "font"},
                             {&kStadRefs[kOwnBar], "picture", true, 218, nav_bar::kBarY},
                             {&kStadRefs[kFrame], "picture", true, kFrameX, kFrameY}};
    AddBarUses(u);
    // The buttons and boxes lent by the roster page's pack stand where that
    // page has them, so only what they are is held here.
    for (int c : {kPlusNormal, kPlusPressed, kMinusNormal, kMinusPressed, kYesNormal, kYesPressed, kNoNormal,
                  kNoPressed, kConfirmBox, kRefusalBox, kClose}) {
      u.push_back({&kRosterRefs[size_t(c)], "picture"});
    }
    return u;
  }();
  return uses;
}

FrontOfficeData& StadiumPanel::Data() {
  // One FrontOfficeData serves every stadium page and lasts between pages; each constructor
  // reloads its budget.
  static FrontOfficeData data;
  return data;
}

StadiumPanel::StadiumPanel() : ComputerPagePanel(PageList().data(), &kStadRefs[kPalette]) {
  RestoreButtons();
  std::string why;
  // A failed load is logged, and the plan is still built from whatever the shared budget holds.
  if (!Data().LoadBudget(&why)) LogWarning("stadium: " + why);
  plan_ = st::StadiumPlan::From(Data().budget);
  pictures_[kFramePicture] = LoadImage(&kStadRefs[kFrame]);
  pictures_[kOwnPicture] = LoadImage(&kStadRefs[kOwnBar]);
  pictures_[kConfirmPicture] = LoadImage(&kRosterRefs[kConfirmBox]);
  pictures_[kRefusalPicture] = LoadImage(&kRosterRefs[kRefusalBox]);
  if (g_display != nullptr) {
    font_ = FontOf(g_display->AcquireResource(&playbook_art::kNormalFont));
    price_font_ = FontOf(g_display->AcquireResource(&kPriceFont));
  }
}

void StadiumPanel::RestoreButtons() {
  SetPageButtons(PageList().data(), nullptr);
  // The bar of the office rooms puts its own stadium button in this place;
  // on the page itself the place shows the page's.
  if (ButtonCount() <= kOwnPlace) return;
  NavBarButton& own = Button(kOwnPlace);
  own.command = nav_bar::kStadium;
  // Both states get the same picture, so the place does not change when lit.
  own.normal_ref = own.highlighted_ref = &kStadRefs[kOwnBar];
  own.normal = LoadImage(&kStadRefs[kOwnBar]);
  own.highlighted = LoadImage(&kStadRefs[kOwnBar]);
}

// Returns -1 when no button carries the command, for example while the confirm or refusal box is
// up.
int StadiumPanel::ButtonOf(uint16_t command) {
  for (int i = 0; i < ButtonCount(); ++i) {
    if (Button(i).command == int16_t(command)) return i;
  }
  return -1;
}

void StadiumPanel::DrawFigures() {
  const BudgetRecord& b = Data().budget;
  Writer().SetFont(price_font_);
  // The prices use the price font and colour; the other figures use the normal font. The seat
  // count is the budget's, without the planned seats.
  Writer().DrawColorText(std::to_string(plan_.first_price), 133, 224, kPriceColour);
  Writer().DrawColorText(std::to_string(plan_.second_price), 316, 224, kPriceColour);
  Writer().SetFont(font_);
  std::string seats = std::to_string(int32_t(b.seats));
  AddThousandsCommas(seats);
  Writer().Print(seats, 213, 135);
  Writer().Print(std::to_string(plan_.seats_to_add), 213, 160);
  Writer().Print(MoneyText(plan_.seat_cost), 213, 177);
  Writer().Print(std::to_string(int(b.luxury_boxes)), 302, 280);
  Writer().Print(std::to_string(plan_.boxes_to_add), 213, 306);
  Writer().Print(MoneyText(plan_.box_cost), 213, 323);
}

void StadiumPanel::Render() {
  HandleInput();
  Writer().SetTarget(&Target());
  // A cleared drawn flag brings a full redraw of backdrop, own bar, frame and figures.
  if (!IsDrawn()) {
    DrawBackdrop();
    DrawPicture(pictures_[kOwnPicture], PageList()[kOwnPlace].x, nav_bar::kBarY);
    DrawPicture(pictures_[kFramePicture], kFrameX, kFrameY);
    SetCommand(0);
    DrawFigures();
    SetDrawn();
  }
  // With no command, only the children render, and the page itself draws nothing.
  if (Command() == kNoCommand) {
    RenderChildren();
    return;
  }
  DrawButtonsFrom(0);
  // After a step the command is dropped before it is read below, so one press makes one step.
  if (step_made_) {
    SetCommand(kNoCommand);
    step_made_ = false;
  }
  const uint16_t command = Command();
  if (LeavingCommand(command)) {
    // Leaving without changes lets the command through with no question; with changes, Confirm
    // holds it.
    if (plan_.Changes(Data().budget)) Confirm(command);
  } else if (command == st::kNo) {
    // No hands the held command back with nothing saved.
    SetCommand(pending_);
  } else if (command == st::kYes) {
    std::string why;
    // The budget change applies a copy of the plan through a callback. A failed save is logged,
    // and the held command is still handed back.
    const st::StadiumPlan plan = plan_;
    if (!Data().ChangeBudget([&plan](BudgetRecord& b) { plan.ApplyTo(b); }, &why)) {
      LogWarning("stadium: the changes could not be saved: " + why);
    }
    SetCommand(pending_);
  } else if (command == st::kCloseRefusal) {
    // Close restores the page's buttons and clears the drawn flag, so the next frame redraws the
    // page over the box.
    RestoreButtons();
    SetCommand(0);
    ClearDrawn();
  } else if (command >= st::kSeatsUp && command <= st::kBoxesDown) {
    StepButton(command);
  }
  RenderChildren();
}

void StadiumPanel::StepButton(uint16_t command) {
  const int index = ButtonOf(command);
  // The first frame of a press only clears the button's state. The step is taken on a later frame,
  // when the state is found to be 0.
  if (index >= 0 && Button(index).state != 0) {
    Button(index).state = 0;  // shown pressed this frame
    return;
  }
  // The week is the league's current one; a refused step draws the refusal box instead.
  if (!plan_.Step(command, g_league.block.header.week)) {
    Refuse();
    return;
  }
  step_made_ = true;
  // The page is redrawn on the next frame so the figures show the new plan.
  ClearDrawn();
}

void StadiumPanel::Confirm(uint16_t command) {
  // The yes/no list replaces the page's buttons while the box is up.
  SetPageButtons(ConfirmList().data(), nullptr);
  DrawPicture(pictures_[kConfirmPicture], kBoxX, kBoxY);
  DrawButtonsFrom(0);
  Writer().SetFont(font_);
  Writer().Print("ARE YOU SURE YOU", kLineX, 217);
  Writer().Print("WANT TO MAKE", kLineX, 232);
  Writer().Print("THESE CHANGES ?", kLineX, 247);
  // pending_ is the leaving command that yes or no later hands back.
  pending_ = command;
  SetCommand(kNoCommand);
}

void StadiumPanel::Refuse() {
  // Only the close button remains until kCloseRefusal restores the page's buttons.
  SetPageButtons(RefusalList().data(), nullptr);
  DrawPicture(pictures_[kRefusalPicture], kBoxX, kBoxY);
  DrawButtonsFrom(0);
  Writer().SetFont(font_);
  Writer().Print("YOU CAN NOT", kLineX, 217);
  Writer().Print("PERFORM STADIUM", kLineX, 232);
  Writer().Print("CONSTRUCTION DURING", kLineX, 248);
  Writer().Print("THIS TIME.", kLineX, 264);
  SetCommand(kNoCommand);
}

}  // namespace hm
