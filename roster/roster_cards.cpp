/*
 * Paints the roster page's two player cards, the ratings card and the contract card, into a target
 * image from one roster list entry. The free functions turn raw entry values into card text and
 * into the unit ranges of a rated row, and RosterCardPainter draws them with the art and font it
 * is given. Both cards begin with the same header: face, name, position, jersey and size. The
 * ratings card is drawn in three passes, so gains, loss lines and shades land over the bars and
 * numbers of the first pass.
 */
#include "roster/roster_cards.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "league/money_text.h"
#include "roster/card_tables.h"
#include "roster/card_view.h"

namespace hm {

namespace rc = roster_card;

// Forwards to AddThousandsCommas; SalaryText here and the roster page's cap room both call it.
void InsertThousandsCommas(std::string& digits) { AddThousandsCommas(digits); }

namespace {

using roster_card::RowPlace;

// The header's places.
constexpr int kHeaderX = 354;
// Name, position and jersey each take a row at x 354; height and weight share the kSizeY row, with
// weight further right at kWeightX.
constexpr int kNameY = 74;
constexpr int kPositionY = 87;
constexpr int kJerseyY = 99;
constexpr int kSizeY = 110;
constexpr int kWeightX = 443;

// The ratings card's first three rows: health, durability, fatigue.
constexpr RowPlace kHealthRow{161, 153};
// Each of these rows writes its number 8 pixels above its bar.
constexpr RowPlace kDurabilityRow{181, 173};
constexpr RowPlace kFatigueRow{197, 189};

// The contract card's four personal rows: IQ, then traits 3, 2, 1.
constexpr std::array<RowPlace, 4> kPersonalRows = {{{263, 255}, {281, 273}, {299, 291}, {317, 309}}};

// A rated row's gain and shade lie 2 pixels below its bar, the loss line 3.
constexpr int kStepDy = 2;
// kStepDy places both the gain and the shade pictures, so changing it moves both.
constexpr int kLineDy = 3;

// The roster line's copy of the record's adjustment bytes, then of its
// reduction bytes, each in record order.
constexpr int kReductionBytes = kRatingCount;

}  // namespace

namespace roster_card {

// Row k matches e.ratings[k] and kRosterListRatings[k]; in every row the number sits 9 pixels
// above the bar, and the rows lie 16 or 18 pixels apart.
const std::array<RowPlace, 15> kRatedRows = {{
    {215, 206}, {231, 222}, {247, 238}, {263, 254}, {281, 272}, {299, 290}, {317, 308}, {335, 326},
    {353, 344}, {371, 362}, {387, 378}, {405, 396}, {421, 412}, {439, 430}, {455, 446},
}};

// The stored height counts feet above 5 in its eighths and inches in its remainder, so inches run
// only 0-7: 21 gives 21/8 + 5 = 7 feet and 21 % 8 = 5 inches, "7 FT  5 IN", with %2d padding a
// single digit.
std::string HeightText(int height) {
  char text[24];
  std::snprintf(text, sizeof text, "%d FT %2d IN", height / 8 + 5, height % 8);
  return text;
}

// The stored weight is an offset from 150, so 80 gives "230 IBS".
std::string WeightText(int weight) { return std::to_string(weight + 150) + " IBS"; }

// A served count equal to years is the last year; otherwise the years left include the current
// one, so years 4 with served 2 gives 4 - 2 + 1 = "3 YRS".
std::string YearsLeftText(int years, int served) {
  if (years == 0) return "NONE";
  if (served == years) return "1 YEAR";
  return std::to_string(years - served + 1) + " YRS";
}

// Salary is stored in thousands; widening to 64 bits before multiplying keeps large values from
// overflowing int. 1250 becomes "1250000", then "$1,250,000".
std::string SalaryText(int thousands) {
  std::string digits = std::to_string(int64_t(thousands) * 1000);
  InsertThousandsCommas(digits);
  return "$" + digits;
}

// A three-digit 100 starts 4 pixels further left than one- and two-digit numbers.
int NumberX(int value) { return value == 100 ? 346 : 350; }

// Bar, gain and shade are in units, the loss line in pixels (kBarX plus 2 per unit). With rating
// 70, modifier +5 and penalty 10 this gives bar 0-70, gain 70-75, shade 65-75 and number 65. With
// modifier -10 and no penalty, the loss line runs from x 380+2*60=500 to 520 and the number is 60.
// A rating above kUnits leaves gain_from past gain_to, so no gain units are drawn.
RatedUnits LayRatedUnits(int rating, int modifier, int penalty) {
  RatedUnits u;
  u.bar = std::min(rating, kUnits);
  const int top = std::min(rating + modifier, kUnits);
  if (modifier > 0) {
    u.gain_from = rating;
    u.gain_to = top;
  } else if (modifier < 0) {
    const int level = std::min(rating, kUnits);
    u.loss_from_x = kBarX + 2 * (level + modifier);
    u.loss_to_x = kBarX + 2 * level;
  }
  if (penalty != 0) {
    // The lower end is clamped, so a penalty larger than the raised rating shades from unit 0.
    u.shade_from = std::clamp(rating + modifier - penalty, 0, kUnits);
    u.shade_to = rating + modifier;  // the upper end is not held to the bar
  }
  // Only the written number is floored at 0; it is not capped at kUnits.
  u.number = std::max(rating + modifier - penalty, 0);
  return u;
}

// kRosterListRatings maps row k to a rating, and AdjustmentIndex gives that rating's byte index; a
// negative index means the rating has no adjustment, which reads as 0. The byte is reinterpreted
// as int8_t, so 0xFB reads -5.
int Modifier(const RosterListEntry& e, int k) {
  const int index = AdjustmentIndex(kRosterListRatings[size_t(k)]);
  return index < 0 ? 0 : int(int8_t(e.adjustments[size_t(index)]));
}

// The reduction bytes follow the adjustment bytes kReductionBytes further on, in the same order,
// and are read without the signed reinterpretation.
int Penalty(const RosterListEntry& e, int k) {
  const int index = AdjustmentIndex(kRosterListRatings[size_t(k)]);
  return index < 0 ? 0 : int(e.adjustments[size_t(kReductionBytes + index)]);
}

}  // namespace roster_card

// art_ is a copy of the art struct, but its pictures and font are only pointed to; target_ is held
// by reference and must outlive the painter.
RosterCardPainter::RosterCardPainter(const RosterCardArt& art, Image& target,
                                     std::function<void(int, int)> face_colours)
    : art_(art), target_(target), face_colours_(std::move(face_colours)) {
  writer_.SetFont(art_.font);
  writer_.SetTarget(&target_);
}

// Unit j is blitted at kBarX + 2*j, so [from, to) is a half-open unit range; a negative from
// starts at 0, and an empty or reversed range draws nothing.
void RosterCardPainter::Units(const Image* unit, int y, int from, int to) {
  if (unit == nullptr) return;
  for (int j = std::max(from, 0); j < to; ++j) unit->BlitTransparent(target_, rc::kBarX + 2 * j, y);
}

void RosterCardPainter::Text(const std::string& text, int x, int y) {
  writer_.DrawColorText(text, x, y, rc::kTextColour);
}

void RosterCardPainter::Number(int value, int y) { Text(std::to_string(value), rc::NumberX(value), y); }

// Used for durability and the personal rows: the bar is capped at kUnits, while the number is
// written as it is.
void RosterCardPainter::ValueRow(int value, int bar_y, int number_y) {
  Units(art_.bar, bar_y, 0, std::min(value, rc::kUnits));
  Number(value, number_y);
}

// Face palette entries are copied before blitting so the face's pixels show its own colours; the
// stock face also takes entry 134.
void RosterCardPainter::ComposeFace(uint16_t code, int x, int y) {
  if ((code & card::kStockFaceBit) != 0) {
    if (face_colours_) face_colours_(rc::kFirstFaceEntry, rc::kLastStockFaceEntry);
    if (art_.stock_face != nullptr) art_.stock_face->BlitTransparent(target_, x, y);
    return;
  }
  if (face_colours_) face_colours_(rc::kFirstFaceEntry, rc::kLastFaceEntry);
  ComposeFaceParts(art_.faces.data(), 6, code, card::PlayerSkinSet(code), target_, x, y);
}

void RosterCardPainter::Header(const RosterListEntry& e) {
  ComposeFace(e.face.Get(), rc::kFaceX, rc::kFaceY);
  Text(e.Name(), kHeaderX, kNameY);
  // The tens digit of pos selects the position group, so 23 gives group 2.
  Text(PositionGroupShortTitles(e.pos / 10), kHeaderX, kPositionY);
  Text(e.Jersey(), kHeaderX, kJerseyY);
  Text(rc::HeightText(e.height), kHeaderX, kSizeY);
  Text(rc::WeightText(e.weight), kWeightX, kSizeY);
}

// The health and fatigue bars are always full, and what those values take away is shaded in the
// third pass; fatigue 30 writes 70 and shades units 70-99.
void RosterCardPainter::DrawPlayerCard(const RosterListEntry& e) {
  Header(e);
  // First pass: every row's bar and number.
  Units(art_.bar, kHealthRow.bar_y, 0, rc::kUnits);
  Number(e.health, kHealthRow.number_y);
  ValueRow(e.dur, kDurabilityRow.bar_y, kDurabilityRow.number_y);
  Units(art_.bar, kFatigueRow.bar_y, 0, rc::kUnits);
  Number(100 - e.fatigue, kFatigueRow.number_y);
  // Each row's units are worked out once here and reused by all three passes.
  std::array<rc::RatedUnits, 15> rows;
  for (size_t k = 0; k < rows.size(); ++k) {
    rows[k] = rc::LayRatedUnits(e.ratings[k], rc::Modifier(e, int(k)), rc::Penalty(e, int(k)));
    Units(art_.bar, rc::kRatedRows[k].bar_y, 0, rows[k].bar);
    Number(rows[k].number, rc::kRatedRows[k].number_y);
  }
  // Second pass: the gains over the bars, the losses as a line under them.
  for (size_t k = 0; k < rows.size(); ++k) {
    const int y = rc::kRatedRows[k].bar_y;
    Units(art_.gain, y + kStepDy, rows[k].gain_from, rows[k].gain_to);
    // Both ends stay -1 unless the modifier was negative; the start is held at kBarX when level
    // plus modifier falls below 0.
    if (rows[k].loss_from_x >= 0 || rows[k].loss_to_x >= 0) {
      target_.FillRect(std::max(rows[k].loss_from_x, rc::kBarX), y + kLineDy, rows[k].loss_to_x, y + kLineDy,
                       rc::kLossLineColour);
    }
  }
  // Third pass: what health, fatigue and penalties take away, shaded.
  Units(art_.shade, kHealthRow.bar_y + kStepDy, std::min<int>(e.health, rc::kUnits), rc::kUnits);
  // Health 80 shades units 80-99, and a health of 100 or more gives an empty range; fatigue 0 is
  // skipped outright.
  if (e.fatigue != 0) {
    Units(art_.shade, kFatigueRow.bar_y + kStepDy, rc::kUnits - std::min<int>(e.fatigue, rc::kUnits), rc::kUnits);
  }
  for (size_t k = 0; k < rows.size(); ++k) {
    Units(art_.shade, rc::kRatedRows[k].bar_y + kStepDy, rows[k].shade_from, rows[k].shade_to);
  }
}

void RosterCardPainter::DrawContractCard(const RosterListEntry& e) {
  Header(e);
  Text(CollegeNameTable(e.college), 424, 154);
  Text(std::to_string(e.age), 388, 166);
  // Players with a stock face have their draft pick covered instead of written.
  if ((e.face.Get() & card::kStockFaceBit) != 0) {
    CoverLineWords(target_, 351, 178, 427, 189, rc::kPickCoverColour);
  } else {
    Text(std::to_string(e.draftPick.Get()), 433, 178);
  }
  Text(std::to_string(e.pro) + " YRS", 460, 190);
  Text(rc::YearsLeftText(e.contractYears, e.contractCounted), 442, 217);
  Text(rc::SalaryText(e.salary.Get()), 425, 229);
  // The order matches kPersonalRows: IQ, then traits 3, 2, 1.
  const int personal[4] = {e.iq, e.personal3, e.personal2, e.personal1};
  for (size_t i = 0; i < kPersonalRows.size(); ++i) {
    ValueRow(personal[i], kPersonalRows[i].bar_y, kPersonalRows[i].number_y);
  }
}

}  // namespace hm
