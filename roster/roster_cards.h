// The two cards the roster page shows beside its list for the player on a
// row: the ratings card (bars of units two pixels apart) and the contract
// card (background, contract, the four personal ratings). Both read the
// player from his roster line, not from the team file, and share a header
// with his face. The face is composed here at the point given, from the
// players' part sheets, with the colours of entries 128-134 taken from the
// page's face palette first.
//
// A card is drawn once into its target when it is asked for; nothing is
// kept between draws. Every picture and line is cut to the target.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/image.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "league/roster.h"

namespace hm {

// Rewrites the digits of a non-negative number with a comma before every
// further group of three counted from the right: "1234567" -> "1,234,567",
// "123" stays.
void InsertThousandsCommas(std::string& digits);

namespace roster_card {

inline constexpr int kFaceX = 521;
inline constexpr int kFaceY = 75;
inline constexpr int kBarX = 380;
inline constexpr int kUnits = 100;
// Text on the card's paper: the card's dark grey.
inline constexpr uint8_t kTextColour = 189;
inline constexpr uint8_t kLossLineColour = 115;
inline constexpr uint8_t kPickCoverColour = 101;
// The face colours copied before a face: 128-133, and 134 with the stock face.
inline constexpr int kFirstFaceEntry = 128;
inline constexpr int kLastFaceEntry = 133;
inline constexpr int kLastStockFaceEntry = 134;

std::string HeightText(int height);               // "7 FT  5 IN"
std::string WeightText(int weight);               // "230 IBS"
std::string YearsLeftText(int years, int served);  // "NONE", "1 YEAR", "3 YRS"
std::string SalaryText(int thousands);            // "$1,250,000"
// A number of a bar row is written at x 350, or at 346 when it is exactly 100.
int NumberX(int value);

// The units of one rated row: the bar [0, bar), the gain [gain_from,
// gain_to), the loss line from x loss_from_x to loss_to_x (-1 none), the
// shade of a penalty [shade_from, shade_to) (empty none), the number.
struct RatedUnits {
  int bar = 0;
  int gain_from = 0, gain_to = 0;
  int loss_from_x = -1, loss_to_x = -1;
  int shade_from = 0, shade_to = 0;
  int number = 0;
};
RatedUnits LayRatedUnits(int rating, int modifier, int penalty);

// The modifier (signed) and the penalty of a roster line's rated row k
// (0 = STR ... 14 = KICKACC, the order of the line's ratings).
int Modifier(const RosterListEntry& e, int k);
int Penalty(const RosterListEntry& e, int k);

// The places of the ratings card's 15 rated rows (bar y, number y).
struct RowPlace {
  int bar_y;
  int number_y;
};
extern const std::array<RowPlace, 15> kRatedRows;

}  // namespace roster_card

// The pictures of the cards; null where one is missing (that part is then
// not drawn).
struct RosterCardArt {
  const Image* bar = nullptr;       // roster.pak 37
  const Image* gain = nullptr;      // roster.pak 15
  const Image* shade = nullptr;     // roster.pak 14
  const Image* stock_face = nullptr;  // roster.pak 40
  std::array<const Image*, 30> faces{};  // plyrpics.pak 0-29: heads, sheets 2, 1, 3, 4 by six skin sets
  const BitmapFont* font = nullptr;
};

class RosterCardPainter {
 public:
  // `face_colours(first, last)` copies the face palette's entries into the
  // shown palette before a face is drawn (none in tests without a display).
  RosterCardPainter(const RosterCardArt& art, Image& target,
                    std::function<void(int first, int last)> face_colours = {});

  void DrawPlayerCard(const RosterListEntry& e);
  void DrawContractCard(const RosterListEntry& e);
  // The face with its top-left corner at (x, y).
  void ComposeFace(uint16_t code, int x, int y);

 private:
  void Header(const RosterListEntry& e);
  void Units(const Image* unit, int y, int from, int to);
  void Number(int value, int y);
  void Text(const std::string& text, int x, int y);
  void ValueRow(int value, int bar_y, int number_y);

  RosterCardArt art_;
  Image& target_;
  std::function<void(int, int)> face_colours_;
  TextWriter writer_;
};

}  // namespace hm
