// The information card of one player or coach, drawn into the back buffer
// by the pages that show people (negotiation, draft, trade, draft list,
// personnel, depth charts). A card is a member object of its page, drawn
// when the page decides it changed; it keeps no state between draws.
//
// Three layouts: the player card with two pages (ratings; contract and
// background), the same card in the depth-chart page's layout, and the
// coach card. Each draws a face composed from the 16-bit face code out of
// part sheets: a head and four sheets of eight strips each (sheet 1 the
// widest), of the skin set the code names.
//
// Every picture, line and fill is cut to the target: a face near the edge
// of the screen and a rating taken below 0 draw inside it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/image.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "league/league_records.h"

namespace hm {

namespace card {

// The card colours written into display entries 160-191 before a card is
// drawn, as (red, green, blue).
inline constexpr int kFirstCardEntry = 160;
inline constexpr int kCardEntries = 32;
extern const std::array<std::array<uint8_t, 3>, kCardEntries> kCardColourTable;

inline constexpr uint8_t kTextColour = 189;
inline constexpr uint8_t kDepthTextColour = 208;
inline constexpr uint8_t kMissingColour = 182;   // a gauge's missing part, an injury's cut
inline constexpr uint8_t kNegativeColour = 187;  // a negative modifier
inline constexpr uint8_t kPatchColour = 175;
inline constexpr uint8_t kDepthPatchColour = 101;
inline constexpr int kBarSteps = 100;  // a full bar: 100 segments, 2 pixels each

// Face code fields.
inline constexpr uint16_t kStockFaceBit = 0x8000;
inline int PlayerSkinSet(uint16_t code) { return (code >> 12) & 5; }
inline int CoachSkinSet(uint16_t code) { return (code >> 12) & 3; }
// Strip widths of sheets 1-4.
inline constexpr int kStripWidth[4] = {51, 40, 24, 24};

enum class RowKind : uint8_t { kGauge, kPlain, kInvertedGauge, kRated };

// One row of a ratings page: what it shows, where its bar and number go.
struct RowDef {
  RowKind kind;
  Rating rating;   // plain and rated rows
  int slot;        // the modifier and penalty slot of a rated row
  int bar_offset;  // below the bar origin
  int number_offset;
  int depth_offset;  // both offsets in the depth-chart layout
};
const std::vector<RowDef>& PageOneRows();

// What a rated row shows: segments of the bar, modifier segments, the
// negative line and the penalty line (x spans in bar steps, -1 none), the
// number. Spans are cut to 0..100.
struct RatedRow {
  int segments = 0;
  int modifier_from = 0;
  int modifier_to = 0;  // segments [from, to)
  int negative_from = -1, negative_to = -1;
  int penalty_from = -1, penalty_to = -1;
  int number = 0;
};
RatedRow LayRatedRow(int rating, int modifier, int penalty);

}  // namespace card

// The pictures a card draws with; null where a picture is missing (that part
// is then not drawn).
struct CardArt {
  std::array<const Image*, 30> player_faces{};  // heads, sheets 2, 1, 3, 4 by six skin sets
  std::array<const Image*, 20> coach_faces{};   // heads, sheets 2, 1, 3, 4 by four skin sets
  const Image* stock_face = nullptr;
  const Image* depth_stock_face = nullptr;
  const Image* bar = nullptr;
  const Image* modifier = nullptr;
  const Image* page_frames[2] = {nullptr, nullptr};
  const Image* depth_bar = nullptr;
  const Image* depth_modifier = nullptr;
  const Image* depth_frames[2] = {nullptr, nullptr};
  const Image* coach_frame = nullptr;
  const BitmapFont* font = nullptr;
  // The card palette's entries 160-166, the stock face's colours.
  std::array<uint32_t, 7> stock_colours{};
};

// The card's pictures, each loaded by `load` from its pack and chunk (the
// card's packs: manprof, roster, contract, plyrpics, coachpic).
CardArt LoadCardArt(const std::function<const Image*(const char* pack, int chunk)>& load);

class CardView {
 public:
  // Loads the card's art through the display's cache and draws into its
  // back buffer.
  CardView();
  // Over given pictures and target (tests, tools).
  CardView(const CardArt& art, Image* target);
  ~CardView();
  CardView(const CardView&) = delete;
  CardView& operator=(const CardView&) = delete;

  // page 1 ratings, 2 contract and background; side 0 the right half of the
  // screen, 1 the left.
  void DrawPlayer(int page, const PlayerRecord& player, int side);
  void DrawPlayerDepthChart(int page, const PlayerRecord& player, int side);
  // side 2 the right half, any other the left.
  void DrawCoach(int side, const CoachRecord& coach);

  // The face with its top-left corner at (x - 22, y - 90).
  void ComposePlayerFace(const PlayerRecord& player, int x, int y);
  // The face with its top-left corner at (x, y), the depth-chart stock face.
  void ComposePlayerFaceDepthChart(const PlayerRecord& player, int x, int y);
  void ComposeCoachFace(const CoachRecord& coach, int x, int y);

  // Strip `strip` (the columns strip x width ...) of the sheet to
  // (x + dx, y + dy) of the target, pixels of value 1 see-through.
  static void BlitFaceStrip(const Image* sheet, int width, int dx, int dy, int strip, Image& target,
                            int x, int y);
  // Commas between the groups of three digits: "1234567" -> "1,234,567".
  static std::string FormatThousands(const std::string& digits);

 private:
  struct Layout;
  void ComposeFace(const std::array<const Image*, 30>* player, const std::array<const Image*, 20>* coach,
                   uint16_t code, int set, int x, int y);
  void DrawPlayerCard(int page, const PlayerRecord& player, const Layout& layout);
  void DrawBars(const Image* segment, int x, int y, int from, int to);
  void Text(const std::string& text, int x, int y, uint8_t colour);
  void Centred(const std::string& text, int x, int y, uint8_t colour);
  Image& Target();

  std::vector<std::unique_ptr<ResourceImage>> owned_;
  CardArt art_;
  Image* target_ = nullptr;  // null: the display's back buffer
  Image screen_;
  TextWriter writer_;
};

// A face from its part tables (heads, then sheets 2, 1, 3, 4, each group
// `sets` pictures long, one per skin set) with its top-left corner at
// (x, y): the head of skin set `set`, then the four strips the code names.
void ComposeFaceParts(const Image* const* parts, int sets, uint16_t code, int set, Image& target, int x,
                      int y);

// Takes the words off one line of a card and leaves its ruling: each row of
// the rectangle (x1, y1)-(x2, y2), corners included, that shows more than
// one colour holds words and is filled with `colour`; a row of one colour
// from end to end (a rule, which the cards draw right across such a cover,
// or bare paper) stays as the card drew it. Cut to the target.
void CoverLineWords(Image& target, int x1, int y1, int x2, int y2, uint8_t colour);

// The card colours into display entries 160-191, in both palettes (a fade
// in progress jumps to its end).
void WriteCardColours();

}  // namespace hm
