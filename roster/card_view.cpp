/*
 * Draws the player and coach cards into an 8-bit image. Art is either loaded by the view itself or
 * handed in, and each face is assembled from a head picture plus four strips cut from sheets by
 * three-bit fields of a face code. Bars, lines and texts are placed relative to a layout's anchor,
 * frame and bar points. The card's colours are written into fixed entries of the display palette
 * before drawing, and the stock face instead brings seven colours of its own. Page 1 shows the
 * rating rows; any other page shows college, age, draft, contract and personal bars. Both pages
 * then add name, title, number, height and weight.
 */
#include "roster/card_view.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "framework/display.h"
#include "framework/picture_panel.h"
#include "league/money_text.h"
#include "league/person_name.h"
#include "roster/card_tables.h"
#include "roster/contract_pack_layout.h"

namespace hm {

namespace {

constexpr char kManprofPak[] = "game/win95/art/manprof.pak";
constexpr char kRosterPak[] = "game/win95/art/roster.pak";
constexpr char kPlayerFacesPak[] = "game/win95/art/plyrpics.pak";
constexpr char kCoachFacesPak[] = "game/win95/art/coachpic.pak";
constexpr ResourceRef kFont{ResourceRef::kWholeFile, 22, "game/win95/art/gpedit.pak"};
constexpr ResourceRef kCardPalette{ResourceRef::kWholeFile, 5, kManprofPak};

// A face: the head, then sheet 1 at (3, 0), sheet 2 at (8, 19), sheet 3 at
// (16, 23), sheet 4 at (16, 35), each strip chosen by three bits of the code.
struct StripPlace {
  int sheet;  // 1-4
  int shift;  // of the strip's bits in the code
  int dx;
  int dy;
};
// Each strip is chosen by three bits of the code. For example, code 0x0A00 has bits 9-11 equal to
// 5, so strip 5 of sheet 1 is drawn 3 pixels right of the face point.
constexpr StripPlace kStrips[4] = {{1, 9, 3, 0}, {2, 6, 8, 19}, {3, 0, 16, 23}, {4, 3, 16, 35}};
// The face tables hold heads, then sheets 2, 1, 3, 4: the group of a sheet.
constexpr int kGroupOfSheet[5] = {0, 2, 1, 3, 4};
constexpr int kFaceDx = -22;
constexpr int kFaceDy = -90;

struct CardPoint {
  int x;
  int y;
};

}  // namespace

namespace card {

// 182 is a deep red rather than the brightest: the card leaves its colours in
// the page's palette, and the draft list writes its chosen line in 182, which
// must read on the list's paper (4.5:1) while the card shows.
const std::array<std::array<uint8_t, 3>, kCardEntries> kCardColourTable = {{
    {0, 0, 0},       {19, 19, 19},    {27, 27, 27},    {43, 43, 43},    {59, 59, 59},
    {75, 75, 75},    {91, 91, 91},    {99, 99, 99},    {115, 115, 115}, {131, 131, 131},
    {147, 147, 147}, {163, 163, 163}, {179, 179, 179}, {187, 187, 187}, {203, 203, 203},
    {227, 227, 227}, {251, 235, 187}, {227, 211, 171}, {195, 187, 155}, {171, 155, 131},
    {139, 131, 115}, {115, 107, 99},  {192, 0, 0},     {155, 0, 0},     {67, 0, 0},
    {0, 107, 107},   {107, 179, 179}, {251, 211, 0},   {187, 171, 0},   {123, 123, 0},
    {67, 67, 67},    {147, 147, 147},
}};

// The rows are drawn in this order, each at the bar point's y plus an offset chosen by whether the
// layout is the card or the depth chart.
const std::vector<RowDef>& PageOneRows() {
  static const std::vector<RowDef> rows = {
      {RowKind::kGauge, Rating::kIq, -1, 0, 0, 0},
      {RowKind::kPlain, Rating::kDur, -1, 20, 20, 20},
      {RowKind::kInvertedGauge, Rating::kIq, -1, 36, 36, 36},
      {RowKind::kRated, Rating::kStr, 7, 54, 53, 54},
      {RowKind::kRated, Rating::kSpd, 0, 70, 69, 70},
      {RowKind::kRated, Rating::kAgil, 1, 86, 86, 86},
      {RowKind::kRated, Rating::kQu, 2, 102, 102, 102},
      {RowKind::kRated, Rating::kRush, 8, 120, 120, 120},
      {RowKind::kRated, Rating::kTkling, 12, 138, 138, 138},
      {RowKind::kRated, Rating::kHands, 9, 156, 156, 156},
      {RowKind::kRated, Rating::kPassCover, 15, 174, 174, 174},
      {RowKind::kRated, Rating::kPassRush, 16, 192, 192, 192},
      {RowKind::kRated, Rating::kArmStr, 5, 212, 212, 210},
      {RowKind::kRated, Rating::kPassAcc, 13, 228, 227, 226},
      {RowKind::kRated, Rating::kRBlock, 10, 248, 248, 244},
      {RowKind::kRated, Rating::kPBlock, 11, 264, 264, 260},
      {RowKind::kRated, Rating::kLegStr, 6, 284, 284, 278},
      {RowKind::kRated, Rating::kKickAcc, 14, 300, 300, 294},
  };
  return rows;
}

// Worked example, with a bar of at least 10 steps: rating 10, modifier -3 and penalty 2 give 10
// segments, a negative line over 7..10, a penalty line over 5..7 and the number 5. In a second
// case, rating 3, modifier 0 and penalty 5 start the penalty below 0, so the line runs 0..3 and
// the number is 0.
RatedRow LayRatedRow(int rating, int modifier, int penalty) {
  RatedRow row;
  const int shown = std::min(rating, kBarSteps);
  row.segments = std::max(shown, 0);
  if (modifier > 0) {
    // The modifier segments continue from the end of the base bar, capped at the full bar.
    row.modifier_from = row.segments;
    row.modifier_to = std::min(shown + modifier, kBarSteps);
  }
  // The bar with the modifier taken away can reach below 0: the lines are
  // held to the bar.
  const int with_modifier = std::clamp(shown + modifier, 0, kBarSteps);
  if (modifier < 0) {
    row.negative_from = with_modifier;
    row.negative_to = row.segments;
  }
  int number = rating + modifier - penalty;
  if (penalty > 0) {
    int start = shown + modifier - penalty;
    if (start < 0) {
      start = 0;
      number = 0;
    }
    row.penalty_from = std::min(start, with_modifier);
    row.penalty_to = with_modifier;
  }
  // The number as the byte it is kept in; below 0 it shows 0.
  row.number = number < 0 ? 0 : uint8_t(number);
  return row;
}

}  // namespace card

// Where the parts of a player card go.
struct CardView::Layout {
  CardPoint anchor;  // texts and numbers
  CardPoint frame;
  CardPoint bar;
  // Selects the depth-chart art, offsets, colours and short titles in DrawPlayerCard.
  bool depth_chart;
};

// Current is first refreshed from target, the card entries are set in it, and the result is copied
// back. This keeps both palettes in agreement on those entries. The function does nothing when
// there is no display.
void WriteCardColours() {
  if (g_display == nullptr) return;
  DisplayPalette& shown = g_display->GamePalette();
  shown.Current().CopyFrom(shown.Target());
  for (int i = 0; i < card::kCardEntries; ++i) {
    const auto& c = card::kCardColourTable[size_t(i)];
    shown.Current().SetRGB(card::kFirstCardEntry + i, c[0], c[1], c[2], 0);
  }
  shown.Target().CopyFrom(shown.Current());
  shown.MarkDirty();
}

namespace {

// The stock face's colours into display entries first..first + 6.
void WriteStockColours(const std::array<uint32_t, 7>& colours, int first) {
  if (g_display == nullptr) return;
  DisplayPalette& shown = g_display->GamePalette();
  shown.Current().CopyFrom(shown.Target());
  for (size_t i = 0; i < colours.size(); ++i) shown.Current().SetEntry(first + int(i), colours[i]);
  shown.Target().CopyFrom(shown.Current());
  shown.MarkDirty();
}

// The card's references, made once: the whole pack is loaded with the
// first of its chunks.
const ResourceRef& CardRef(const char* pack, int chunk) {
  // Keyed by the pack pointer, not its text; the pack names are single constants, so equal packs
  // share a key. Map nodes never move, so the returned reference stays valid.
  static std::map<std::pair<const char*, int>, ResourceRef> refs;
  auto [it, added] = refs.try_emplace({pack, chunk});
  if (added) it->second = ResourceRef{ResourceRef::kWholeFile, uint16_t(chunk), pack};
  return it->second;
}

void DrawPicture(const Image* picture, Image& target, int x, int y) {
  if (picture != nullptr) picture->BlitTransparent(target, x, y);
}

}  // namespace

// Player faces sit in the pack group-major, six skin sets per group, and are stored in that same
// order.
CardArt LoadCardArt(const std::function<const Image*(const char* pack, int chunk)>& load) {
  CardArt art;
  for (int set = 0; set < 6; ++set) {
    for (int group = 0; group < 5; ++group) {
      art.player_faces[size_t(group * 6 + set)] = load(kPlayerFacesPak, group * 6 + set);
    }
  }
  // The coach sheets lie by skin set: head, sheet 1, sheet 4, sheet 3, sheet 2.
  constexpr int kCoachChunkOfGroup[5] = {0, 4, 1, 3, 2};
  for (int set = 0; set < 4; ++set) {
    for (int group = 0; group < 5; ++group) {
      // The coach chunk is 5 * set plus the position of the group's sheet within the set. For
      // example, set 2, group 1 (sheet 2) loads chunk 10 + 4 = 14, and it is stored at index 1 * 4
      // + 2 = 6.
      art.coach_faces[size_t(group * 4 + set)] = load(kCoachFacesPak, 5 * set + kCoachChunkOfGroup[group]);
    }
  }
  art.stock_face = load(kManprofPak, 4);
  art.bar = load(kManprofPak, 2);
  art.modifier = load(kManprofPak, 3);
  art.page_frames[0] = load(kManprofPak, 0);
  art.page_frames[1] = load(kManprofPak, 1);
  art.depth_bar = load(kRosterPak, 37);
  art.depth_modifier = load(kRosterPak, 15);
  art.depth_frames[0] = load(kRosterPak, 12);
  art.depth_frames[1] = load(kRosterPak, 13);
  art.depth_stock_face = load(kRosterPak, 40);
  art.coach_frame = load(contract_pack::kPak, 9);
  return art;
}

CardView::CardView() {
  // Every loaded image is kept in owned_, so the pointers in art_ live as long as the view. A
  // failed load leaves a null pointer, which the picture, strip and bar drawing all skip.
  art_ = LoadCardArt([this](const char* pack, int chunk) -> const Image* {
    owned_.push_back(PicturePanel::LoadImage(&CardRef(pack, chunk)));
    return owned_.back() ? owned_.back()->Get() : nullptr;
  });
  if (g_display != nullptr) {
    Palette palette(256);
    // The stock face's colours are the resource's entries from kFirstCardEntry on. If the resource
    // can't be copied, they keep their default values.
    if (CopyPaletteResource(g_display->GetResource(&kCardPalette), palette)) {
      for (size_t i = 0; i < art_.stock_colours.size(); ++i) {
        art_.stock_colours[i] = palette.GetEntry(card::kFirstCardEntry + int(i));
      }
    }
    art_.font = FontOf(g_display->AcquireResource(&kFont));
  }
  writer_.SetFont(art_.font);
}

// Loads nothing. The art's pictures and the target belong to the caller, and the target must
// outlive the view.
CardView::CardView(const CardArt& art, Image* target) : art_(art), target_(target) {
  writer_.SetFont(art_.font);
}

CardView::~CardView() = default;

// Without an explicit target, the display's back buffer is wrapped afresh on every call, at the
// display's current size. With no display at all, the result is a 0 x 0 image.
Image& CardView::Target() {
  if (target_ != nullptr) return *target_;
  if (g_display != nullptr) {
    screen_.Set(uint16_t(g_display->Width()), uint16_t(g_display->Height()), g_display->BackBuffer());
  } else {
    screen_.Set(0, 0, nullptr);
  }
  return screen_;
}

void CardView::Text(const std::string& text, int x, int y, uint8_t colour) {
  writer_.SetTarget(&Target());
  writer_.DrawColorText(text, x, y, colour);
}

void CardView::Centred(const std::string& text, int x, int y, uint8_t colour) {
  writer_.SetTarget(&Target());
  writer_.DrawColorTextCentered(text, x, y, colour);
}

// Strip k is the column of `width` pixels starting at k * width on the sheet, so strip 5 of width
// 10 starts at x 50. It is drawn at the face point moved by (dx, dy).
void CardView::BlitFaceStrip(const Image* sheet, int width, int dx, int dy, int strip, Image& target,
                             int x, int y) {
  if (sheet == nullptr) return;
  // Cut to the sheet and to the target; pixels of value 1 are see-through.
  sheet->BlitRectKeyedOffset(strip * width, 0, width, sheet->Height(), target, x + dx, y + dy, 1, 0);
}

void ComposeFaceParts(const Image* const* parts, int sets, uint16_t code, int set, Image& target, int x,
                      int y) {
  // The parts are group-major: `sets` entries for the head, then `sets` for each sheet group.
  auto sheet = [&](int group) { return parts[group * sets + set]; };
  DrawPicture(sheet(0), target, x, y);
  for (const StripPlace& s : kStrips) {
    CardView::BlitFaceStrip(sheet(kGroupOfSheet[s.sheet]), card::kStripWidth[s.sheet - 1], s.dx, s.dy,
                            (code >> s.shift) & 7, target, x, y);
  }
}

// Each row of the clipped rectangle is filled only if it holds more than one pixel value. Rows
// that are a single colour throughout are left untouched, while rows crossing printed words are
// painted over.
void CoverLineWords(Image& target, int x1, int y1, int x2, int y2, uint8_t colour) {
  const int left = std::max(x1, 0), right = std::min(x2, int(target.Width()) - 1);
  const int top = std::max(y1, 0), bottom = std::min(y2, int(target.Height()) - 1);
  for (int y = top; y <= bottom; ++y) {
    const uint8_t first = target.GetPixel(left, y);
    bool words = false;
    for (int x = left + 1; x <= right && !words; ++x) words = target.GetPixel(x, y) != first;
    if (words) target.FillRect(left, y, right, y, colour);
  }
}

void CardView::ComposeFace(const std::array<const Image*, 30>* player,
                           const std::array<const Image*, 20>* coach, uint16_t code, int set, int x,
                           int y) {
  // A non-null player array is used first; otherwise the coach array must be given.
  if (player != nullptr) {
    ComposeFaceParts(player->data(), 6, code, set, Target(), x, y);
  } else {
    ComposeFaceParts(coach->data(), 4, code, set, Target(), x, y);
  }
}

void CardView::ComposePlayerFace(const PlayerRecord& player, int x, int y) {
  const uint16_t code = player.face.Get();
  // A stock face is one whole picture, not composed from strips. Its colours go into the card
  // entries just before it is drawn, so they replace the card's own colours there.
  if ((code & card::kStockFaceBit) != 0) {
    WriteStockColours(art_.stock_colours, card::kFirstCardEntry);
    DrawPicture(art_.stock_face, Target(), x + kFaceDx, y + kFaceDy);
    return;
  }
  ComposeFace(&art_.player_faces, nullptr, code, card::PlayerSkinSet(code), x + kFaceDx, y + kFaceDy);
}

void CardView::ComposePlayerFaceDepthChart(const PlayerRecord& player, int x, int y) {
  const uint16_t code = player.face.Get();
  if ((code & card::kStockFaceBit) != 0) {
    // The depth chart takes the stock colours at entry 128 and draws the face at the point itself,
    // without the card's face offset.
    constexpr int kDepthStockEntry = 128;
    WriteStockColours(art_.stock_colours, kDepthStockEntry);
    DrawPicture(art_.depth_stock_face, Target(), x, y);
    return;
  }
  ComposeFace(&art_.player_faces, nullptr, code, card::PlayerSkinSet(code), x, y);
}

void CardView::ComposeCoachFace(const CoachRecord& coach, int x, int y) {
  WriteCardColours();
  const uint16_t code = coach.face.Get();
  ComposeFace(nullptr, &art_.coach_faces, code, card::CoachSkinSet(code), x + kFaceDx, y + kFaceDy);
}

void CardView::DrawBars(const Image* segment, int x, int y, int from, int to) {
  if (segment == nullptr) return;
  // Segment i is drawn 2 pixels right of segment i - 1. The range is clipped to 0..kBarSteps, so
  // from >= to draws nothing.
  for (int i = std::max(from, 0); i < std::min(to, card::kBarSteps); ++i) {
    segment->BlitTransparent(Target(), x + 2 * i, y);
  }
}

std::string CardView::FormatThousands(const std::string& digits) {
  std::string out = digits;
  AddThousandsCommas(out);
  return out;
}

void CardView::DrawPlayer(int page, const PlayerRecord& player, int side) {
  const Layout right{{358, 145}, {317, 43}, {375, 153}, false};
  const Layout left{{58, 135}, {17, 33}, {75, 143}, false};
  WriteCardColours();
  // Side 0 uses the right-hand layout, and every other side uses the left.
  ComposePlayerFace(player, side == 0 ? right.anchor.x : left.anchor.x,
                    side == 0 ? right.anchor.y : left.anchor.y);
  DrawPlayerCard(page, player, side == 0 ? right : left);
}

void CardView::DrawPlayerDepthChart(int page, const PlayerRecord& player, int side) {
  const Layout right{{362, 153}, {335, 61}, {380, 161}, true};
  const Layout left{{65, 153}, {43, 61}, {88, 161}, true};
  // The depth-chart face goes at a fixed point (x 521 or 229, y 75), not at the layout's anchor.
  ComposePlayerFaceDepthChart(player, side == 0 ? 521 : 229, 75);
  DrawPlayerCard(page, player, side == 0 ? right : left);
}

void CardView::DrawPlayerCard(int page, const PlayerRecord& p, const Layout& at) {
  Image& target = Target();
  const bool dc = at.depth_chart;
  const uint8_t colour = dc ? card::kDepthTextColour : card::kTextColour;
  const Image* bar = dc ? art_.depth_bar : art_.bar;
  const Image* modifier = dc ? art_.depth_modifier : art_.modifier;
  const CardPoint a = at.anchor;
  const CardPoint b = at.bar;
  auto number = [&](long value, int offset) { Centred(std::to_string(value), a.x, a.y + offset, colour); };
  auto line = [&](int from, int to, int y, uint8_t c) {
    target.DrawLine(int16_t(b.x + 2 * from), int16_t(y + 1), int16_t(b.x + 2 * to), int16_t(y + 1), c);
  };
  // Years left counts the current one, so a 3-year contract with 1 year counted shows 3. A
  // contract of 0 years shows NONE and no salary.
  const int years_left = p.contract_years == 0 ? 0 : uint8_t(p.contract_years - p.contract_counted + 1);
  // The salary is kept in thousands and is multiplied out before MoneyText formats it.
  const long salary = years_left != 0 ? long(p.salary.Get()) * 1000 : 0;
  const std::string salary_text = MoneyText(salary);

  if (page == 1) {
    DrawPicture(dc ? art_.depth_frames[0] : art_.page_frames[0], target, at.frame.x, at.frame.y);
    for (const card::RowDef& row : card::PageOneRows()) {
      const int bar_offset = dc ? row.depth_offset : row.bar_offset;
      const int number_offset = dc ? row.depth_offset : row.number_offset;
      const int y = b.y + bar_offset;
      switch (row.kind) {
        case card::RowKind::kGauge: {
          const int v = p.health;
          DrawBars(bar, b.x, y, 0, card::kBarSteps);
          // The full bar is drawn, and the part past the health value is then lined over in the
          // missing colour, one pixel below the bar's top.
          line(std::min(v, card::kBarSteps), 99, y, card::kMissingColour);
          number(v, number_offset);
          break;
        }
        case card::RowKind::kPlain: {
          const int v = p.RatingByte(row.rating);
          DrawBars(bar, b.x, y, 0, v);
          number(v, number_offset);
          break;
        }
        case card::RowKind::kInvertedGauge: {
          // Fatigue above the bar's length counts as 0. The bar then shows what remains, kBarSteps
          // - fatigue.
          const int v = p.fatigue > card::kBarSteps ? 0 : int(p.fatigue);
          DrawBars(bar, b.x, y, 0, card::kBarSteps);
          line(card::kBarSteps - v, 99, y, card::kMissingColour);
          number(card::kBarSteps - v, number_offset);
          break;
        }
        case card::RowKind::kRated: {
          const card::RatedRow r =
              card::LayRatedRow(p.RatingByte(row.rating), p.adjustment[row.slot], p.reduction[row.slot]);
          DrawBars(bar, b.x, y, 0, r.segments);
          DrawBars(modifier, b.x, y, r.modifier_from, r.modifier_to);
          if (r.negative_from >= 0) line(r.negative_from, r.negative_to, y, card::kNegativeColour);
          if (r.penalty_from >= 0) line(r.penalty_from, r.penalty_to, y, card::kMissingColour);
          number(r.number, number_offset);
          break;
        }
      }
    }
  } else {
    DrawPicture(dc ? art_.depth_frames[1] : art_.page_frames[1], target, at.frame.x, at.frame.y);
    const int d = dc ? 11 : 0;  // the depth-chart page's texts lie 11 right and 3 up
    const int u = dc ? 3 : 0;
    Text(CollegeNameTable(p.college), a.x + 63 + d, a.y + 4 - u, colour);
    Text(std::to_string(p.age), a.x + 27 + d, a.y + 16 - u, colour);
    Text(std::to_string(p.draft_pick.Get() & 0xFF), a.x + 72 + d, a.y + 28 - u, colour);
    Text(std::to_string(p.pro), a.x + 98 + (dc ? 12 : 0), a.y + 40 - u, colour);
    Text(years_left == 0 ? std::string("NONE") : std::to_string(years_left), a.x + 81 + d, a.y + 67 - u, colour);
    Text(salary_text, a.x + 64 + d, a.y + 79 - u, colour);
    const int first = dc ? 102 : 112;
    // IQ comes first, then the personal values in reverse order, each row 18 pixels below the
    // previous one.
    const int values[4] = {p.RatingByte(Rating::kIq), p.personal[2], p.personal[1], p.personal[0]};
    for (int i = 0; i < 4; ++i) {
      const int offset = first + 18 * i;
      DrawBars(bar, b.x, b.y + offset, 0, values[i]);
      number(values[i], offset);
    }
    // Covering runs after the frame and texts are drawn, so it paints over words already on the
    // page.
    if ((p.face.Get() & card::kStockFaceBit) != 0) {
      // The stock face's player has no draft record: his line's words are covered.
      const CardPoint f = at.frame;
      if (dc) {
        CoverLineWords(target, f.x + 17, f.y + 117, f.x + 197, f.y + 127, card::kDepthPatchColour);
      } else {
        CoverLineWords(target, f.x + 30, f.y + 128, f.x + 250, f.y + 140, card::kPatchColour);
      }
    }
  }
  char height[32];
  // The height byte holds feet above 5 in its high bits and inches in its low three, so 17 prints
  // "7 ft  1 in". The weight is kept as pounds above 150.
  std::snprintf(height, sizeof height, "%1d ft %2d in", p.height / 8 + 5, p.height & 7);
  char weight[32];
  std::snprintf(weight, sizeof weight, "%3d lbs", p.weight + 150);
  const std::string& title = dc ? PositionGroupShortTitles(p.Group()) : PositionGroupTitles(p.Group());
  // Depth-chart texts sit left of and above the anchor; card texts sit to its right.
  const int tx = dc ? a.x - 9 : a.x + 55;
  Text(p.name.Str(), tx, dc ? a.y - 79 : a.y - 62, colour);
  Text(title, tx, dc ? a.y - 66 : a.y - 74, colour);
  Text("#" + std::to_string(p.num), tx, dc ? a.y - 54 : a.y - 46, colour);
  Text(height, tx, dc ? a.y - 43 : a.y - 34, colour);
  Text(weight, dc ? a.x + 76 : a.x + 142, dc ? a.y - 43 : a.y - 34, colour);
}

void CardView::DrawCoach(int side, const CoachRecord& coach) {
  // Side 2 draws the coach card 300 pixels to the right, and every other side draws it at the
  // left.
  const int shift = side == 2 ? 300 : 0;
  ComposeCoachFace(coach, 58 + shift, 135);
  DrawPicture(art_.coach_frame, Target(), 17 + shift, 33);
  const uint8_t c = card::kTextColour;
  auto at = [&](const std::string& text, int x, int y) { Text(text, x + shift, y, c); };
  const float w1 = coach.wins1.Get(), l1 = coach.losses1.Get();
  const float w2 = coach.wins2.Get(), l2 = coach.losses2.Get();
  // The rate is wins per thousand decisions, truncated, with ties left out; 7 wins and 3 losses
  // give 700. A record with no games gives 0, which prints as "000".
  auto rate = [](float wins, float games) { return games >= 1 ? long(wins / games * 1000.0f) : 0L; };
  const long first = rate(w1, w1 + l1);
  const long second = rate(w2, w2 + l2);
  const long combined = rate(w1 + w2, w1 + l1 + w2 + l2);
  auto rate_text = [](long r) { return r == 0 ? std::string("000") : std::to_string(r); };
  // A positive run share marks an offensive coach, who gets the offensive philosophy and the
  // run/pass split. Any other coach gets the defensive philosophy and an aggression level.
  if (coach.run_share > 0) {
    at(CoachPhilosophyNames(true, coach.philosophy), 119, 103);
    char shares[48];
    std::snprintf(shares, sizeof shares, " %d%% RUN / %d%% PASS", int(coach.run_share), int(coach.pass_share));
    at(shares, 114, 114);
  } else {
    at(CoachPhilosophyNames(false, coach.philosophy), 119, 103);
    at(std::to_string(coach.aggression) + " AGRESSION LEVEL", 119, 114);
  }
  at(BuildPersonName(coach.surname, coach.initial), 119, 74);
  at(FormatThousands(std::to_string(coach.salary.Get())), 128, 158);
  at(std::to_string(coach.pay_grade), 119, 187);
  at(std::to_string(coach.rating.Get()), 119, 216);
  // The games shown count wins and losses only, without ties.
  at(std::to_string(coach.wins1.Get() + coach.losses1.Get()), 119, 245);
  at(std::to_string(coach.wins1.Get()), 57, 331);
  at(std::to_string(coach.losses1.Get()), 114, 331);
  at(std::to_string(coach.ties1.Get()), 174, 331);
  // The second record is written above the first (y 291 against 331), and the combined rate sits
  // below both at y 359.
  at(std::to_string(coach.wins2.Get()), 57, 291);
  at(std::to_string(coach.losses2.Get()), 114, 291);
  at(std::to_string(coach.ties2.Get()), 174, 291);
  at(rate_text(first), 205, 331);
  at(rate_text(second), 205, 291);
  at(rate_text(combined), 90, 359);
}

}  // namespace hm
