/*
 * Draws play diagrams onto an indexed-colour image: the offence's and defence's player marks, then
 * each player's route, made by walking the bytes of its script and drawing lines, dashes, zigzags
 * and block marks as each opcode directs. Field points (depth, lateral) reach the screen through
 * FieldToScreenX/Y and geometry_, and every stroke ends in PutPixel on target_. The walkers also
 * write back into the Playbooks() records: the spot moves along as the route is drawn, and fields
 * such as action, routeStyle and manTarget are set from operands. Marks come before routes,
 * because each walker starts from its record's spot and reads the other side's spots for its
 * targets.
 */
#include "playbook/play_diagram.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/application.h"
#include "framework/text_writer.h"
#include "playbook/defense_setup.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/setup_tables.h"

namespace hm {

namespace {

// One pixel in DrawLine's 16.16 fixed point: coordinates are scaled by 65536 and shifted right 16
// to get the pixel.
constexpr int64_t kOne = 65536;
constexpr int kDepthLimit = 200;     // 50 yards: deeper spots are drawn there
constexpr int kDashOn = 5;           // pixels of a dash
constexpr int kDashPeriodEnd = 9;    // the counter starts again after 10
constexpr int kZoneLimit = 128;      // the deepest a zone is drawn
constexpr int kDeepZoneCode = 120;   // a zone's bottom byte: 100 below its top
constexpr int kDeepZoneSpan = 100;
constexpr int kOpenClamp = 36;       // an open receiver's moves are kept short
constexpr int kOpenClampTo = 20;
constexpr int kRushShort = 1280;     // rush distances below the ball, over the scale
constexpr int kRushLong = 3072;
constexpr int kRushAfterWalk = 1536;

// Opcodes only the play editor writes: the interpreter has no entry for
// them, the offensive walker takes seven bytes.
constexpr uint8_t kOpEditorDrop = 81;
constexpr uint8_t kOpEditorSlide = 83;
constexpr int kEditorOpBytes = 7;

// Zero counts as positive, so a zero delta still steps by +1.
int Sign(int v) { return v < 0 ? -1 : 1; }

// Integer division that gives up on a zero divisor.
bool Div(int a, int b, int* out) {
  // Callers skip their stroke when this returns false.
  if (b == 0) return false;
  *out = a / b;
  return true;
}

// Indexed by the codes in kDefenseLineupTable; AssignmentName returns an empty string for a code
// at or past the end.
const char* const kPositionNames[] = {
    "N",  "RE", "LE", "E",  "R",  "M",  "S",  "W",  "FS", "SS", "RC", "LC", "NB", "DB", "BB", "$B",
    "T",  "OE", "RT", "LT", "LB", "DB", "WR", "PR", "DL", "OL", "TE", "RB", "KR", "ALL", "NONE"};
// Taken from the array itself, so the bound follows any added name.
constexpr int kPositionNameCount = int(sizeof(kPositionNames) / sizeof(kPositionNames[0]));

// Guards every index into the offense and defense record arrays.
bool ValidSlot(int slot) { return slot >= 0 && slot < kPlayerSlots; }

}  // namespace

// --- geometry --------------------------------------------------------------

int16_t PlayDiagram::FieldToScreenX(int lateral) const {
  // A zero scale is treated as 1 so the division cannot fault. Lateral grows to the right: lateral
  // 10 at scale 32 lands 10*64/32 = 20 pixels right of origin plus offset.
  const int scale = geometry_.scale == 0 ? 1 : geometry_.scale;
  return int16_t(lateral * 64 / scale + geometry_.originX + geometry_.offsetX);
}

int16_t PlayDiagram::FieldToScreenY(int depth) const {
  const int scale = geometry_.scale == 0 ? 1 : geometry_.scale;
  // Depth grows up the screen and is capped only from above: depth 240 at scale 48 is drawn
  // 200*48/48 = 200 pixels above the origin, and a negative depth lands below it.
  return int16_t(geometry_.originY + geometry_.offsetY - std::min(depth, kDepthLimit) * 48 / scale);
}

// --- strokes ---------------------------------------------------------------

void PlayDiagram::PutPixel(int x, int y, uint8_t colour) {
  // Pixels with no target or off the image are dropped, so strokes need no clipping of their own;
  // the buffer is row-major, one byte per pixel.
  if (target_ == nullptr || target_->Pixels() == nullptr) return;
  if (x < 0 || y < 0 || x >= target_->Width() || y >= target_->Height()) return;
  target_->Pixels()[size_t(y) * target_->Width() + size_t(x)] = colour;
}

// Steps one pixel at a time along the longer axis and by a fractional 16.16 step along the other.
// For (0,0) to (10,4): count 10, step_y 26214 (0.4 pixel), pixels plotted at x 0..9, so the end
// point itself is not drawn.
void PlayDiagram::DrawLine(int x0, int y0, int x1, int y1, uint8_t colour, bool dashed) {
  const int64_t dx = int64_t(x1 - x0) * kOne;
  const int64_t dy = int64_t(y1 - y0) * kOne;
  int64_t step_x = 0, step_y = 0, count = 0;
  if (std::llabs(dx) > std::llabs(dy)) {
    step_x = dx < 0 ? -kOne : kOne;
    step_y = dy * kOne / std::llabs(dx);
    count = std::llabs(dx) / kOne;
  } else {
    // Both deltas zero: nothing is drawn. In the other branch dx is non-zero, so its division is
    // safe.
    if (dy == 0) return;
    step_y = dy < 0 ? -kOne : kOne;
    step_x = dx * kOne / std::llabs(dy);
    count = std::llabs(dy) / kOne;
  }
  int64_t x = int64_t(x0) * kOne, y = int64_t(y0) * kOne;
  int dash = 0;
  for (int64_t i = 0; i < count; ++i) {
    // The dash counter runs 0..10, an 11-pixel period in which the first 5 pixels are drawn and 6
    // are skipped.
    if (!dashed || dash < kDashOn) PutPixel(int(x >> 16), int(y >> 16), colour);
    x += step_x;
    y += step_y;
    dash = dash > kDashPeriodEnd ? 0 : dash + 1;
  }
}

void PlayDiagram::DrawSolidLine(int x0, int y0, int x1, int y1, uint8_t colour) {
  DrawLine(x0, y0, x1, y1, colour, false);
}

void PlayDiagram::DrawDashedLine(int x0, int y0, int x1, int y1, uint8_t colour) {
  DrawLine(x0, y0, x1, y1, colour, true);
}

// Draws two wings from the tip (x, y) for a direction (dx, dy): a base point is found 4 pixels
// from the tip along the direction's longer axis, and each wing ends 3 pixels either side of that
// base.
void PlayDiagram::DrawArrowHead(int x, int y, int dx, int dy, uint8_t colour) {
  if (dx > dy && std::abs(dx) > std::abs(dy)) {
    dx = -dx;
    dy = -dy;
  } else if (std::abs(dx) > std::abs(dy) && dx <= 0) {
    dx = -dx;
  }
  int bx = 0, by = 0, q = 0;
  if (std::abs(dx) > std::abs(dy)) {
    // q is the integer 4/dx, which is 0 once |dx| exceeds 4, so for long directions the base has
    // no offset on the shorter axis.
    if (!Div(4, dx, &q)) return;
    bx = x + Sign(dx) * 4;
    by = y - q * dy;
  } else {
    // A tip on its own start point has no direction to go back along.
    if (!Div(4, dy, &q)) return;
    by = y - Sign(dy) * 4;
    bx = x - q * dx;
  }
  // The direction is turned a quarter (dx, dy) to (dy, -dx), so the wings spread across the shaft.
  const int turned_x = dy, turned_y = -dx;
  dx = turned_x;
  dy = turned_y;
  if (std::abs(dx) > std::abs(dy) && dx > dy) {
    // As above, 3/dx is 0 for |dx| over 3, so the wing ends differ from the base only along the
    // turned major axis.
    if (!Div(3, dx, &q)) return;
    DrawSolidLine(x, y, bx - Sign(dx) * 3, by - q * dy, colour);
    DrawSolidLine(x, y, bx + Sign(dx) * 3, by + q * dy, colour);
  } else {
    // Straight up the screen the turned direction has no y: no wing here.
    if (!Div(3, dy, &q)) return;
    DrawSolidLine(x, y, bx - q * dx, by - Sign(dy) * 3, colour);
    DrawSolidLine(x, y, bx + q * dx, by + Sign(dy) * 3, colour);
  }
}

// FieldPoint holds depth first, then lateral; both ends go through the same screen mapping.
void PlayDiagram::Line(FieldPoint a, FieldPoint b, uint8_t colour) {
  DrawSolidLine(FieldToScreenX(a.lateral), FieldToScreenY(a.depth), FieldToScreenX(b.lateral),
                FieldToScreenY(b.depth), colour);
}

void PlayDiagram::Dash(FieldPoint a, FieldPoint b, uint8_t colour) {
  DrawDashedLine(FieldToScreenX(a.lateral), FieldToScreenY(a.depth), FieldToScreenX(b.lateral),
                 FieldToScreenY(b.depth), colour);
}

// --- marks -----------------------------------------------------------------

void PlayDiagram::DrawBlockMark(int depth, int lateral, int direction, uint8_t colour) {
  const int x = FieldToScreenX(lateral), y = FieldToScreenY(depth);
  // Codes 0 and 4 draw a stub one lateral unit left or right, capped by a 9-pixel vertical bar.
  // Codes 2 and 6 draw a stub one depth unit up or down, capped by a horizontal bar. Codes 3/7 and
  // 1/5 draw a single diagonal slash, and any other code draws nothing.
  switch (direction) {
    case 0:
    case 4: {
      const int px = FieldToScreenX(direction == 0 ? lateral - 1 : lateral + 1);
      const int py = FieldToScreenY(depth);
      DrawSolidLine(x, y, px, py, colour);
      DrawSolidLine(px, py - 4, px, py + 4, colour);
      break;
    }
    case 2:
    case 6: {
      const int px = FieldToScreenX(lateral);
      const int py = FieldToScreenY(direction == 2 ? depth + 1 : depth - 1);
      DrawSolidLine(x, y, px, py, colour);
      DrawSolidLine(px - 4, py, px + 4, py, colour);
      break;
    }
    case 3:
    case 7:
      DrawSolidLine(x - 3, y - 3, x + 3, y + 3, colour);
      break;
    case 1:
    case 5:
      DrawSolidLine(x - 3, y + 3, x + 3, y - 3, colour);
      break;
    default:
      break;
  }
}

void PlayDiagram::DrawMotionZigzag(int depth, int lateral, uint8_t colour) {
  FieldPoint at{depth, lateral};
  // Eight one-unit steps down in depth, alternating one lateral unit right and left. From (10, 0)
  // it runs (9, 1), (8, -1) … (2, -1). The record's spot is not moved.
  for (int k = 1; k <= 8; ++k) {
    const FieldPoint next{depth - k, (k & 1) ? lateral + 1 : lateral - 1};
    Line(at, next, colour);
    at = next;
  }
}

void PlayDiagram::DrawShiftZigzag(int from, int lateral, int to, uint8_t colour) {
  // The step is the integer eighth of the distance: from 0 to -12 it is 1, so the zigzag stops at
  // depth -8. The callers then set the spot to `to` themselves. A distance under 8 gives step 0,
  // and the zigzag stays at one depth.
  const int step = (from - to) / 8;
  FieldPoint at{from, lateral};
  for (int k = 1; k <= 8; ++k) {
    const FieldPoint next{from - k * step, (k & 1) ? lateral + 1 : lateral - 1};
    Line(at, next, colour);
    at = next;
  }
}

uint8_t PlayDiagram::RouteColour(int slot) {
  if (!ValidSlot(slot)) return diagram_colour::kRoute;
  // Uses the routeStyle already set by earlier opcodes in the same walk, so the colour depends on
  // which opcodes came before the move.
  switch (Playbooks().offense[size_t(slot)].routeStyle.Get()) {
    case 41:
    case 42:
      return diagram_colour::kRunner;
    case 43:
      return diagram_colour::kZoneRoute;
    case 44:
      return diagram_colour::kMatchedReceiver;
    default:
      return diagram_colour::kRoute;
  }
}

// --- player marks ----------------------------------------------------------

void PlayDiagram::DrawMarkAt(int depth, int lateral) {
  if (target_ == nullptr) return;
  // A smaller scale draws the field larger, so the large mark is used below kSmallDiagramScale. It
  // is shifted left by 3 or 1 pixels.
  const bool large = geometry_.scale < kSmallDiagramScale;
  const Image* mark = large ? large_mark_ : small_mark_;
  if (mark == nullptr) return;
  // Callers pass (spotX, spotY), and spotX holds the depth and spotY the lateral, the same order
  // the walkers write them in.
  mark->BlitTransparent(*target_, FieldToScreenX(lateral) - (large ? 3 : 1), FieldToScreenY(depth));
}

void PlayDiagram::DrawPlayerMark(int spot_code, int slot) {
  // Skill slots 0-4 are offense records 6-10. An out-of-range code or slot leaves the record and
  // the image untouched.
  if (spot_code < 0 || spot_code >= kSkillSpotCount || slot < 0 || slot > 4) return;
  PlayAssignment& r = Playbooks().offense[size_t(6 + slot)];
  const Spot& spot = kSkillSpots[size_t(spot_code)];
  r.spotX = spot.x;
  r.spotY = spot.y;
  DrawMarkAt(spot.x, spot.y);
}

void PlayDiagram::DrawOffenseMarks(int formation, int set_word) {
  PlaybookState& st = Playbooks();
  // Set word example: 0x0A05 gives set 5, variant (0xA05 >> 8) & 3 = 2, and the deep-quarterback
  // bit set.
  const int variant = (set_word >> kSetVariantShift) & 3;
  const bool deep_qb = (set_word & kSetDeepQbBit) != 0;
  const int set = set_word & 0xFF;
  // With a kickoff pending, all eleven records keep their spots and are drawn as they are.
  // Otherwise slots 0-5 take kFixedSpots, and slot 5 uses entry 6 when the deep-quarterback bit is
  // set.
  if (!kickoff_pending_) {
    for (int slot = 0; slot <= 5; ++slot) {
      const Spot& spot = kFixedSpots[size_t(slot == 5 && deep_qb ? 6 : slot)];
      st.offense[size_t(slot)].spotX = spot.x;
      st.offense[size_t(slot)].spotY = spot.y;
      DrawMarkAt(spot.x, spot.y);
    }
  } else {
    for (const PlayAssignment& r : st.offense) DrawMarkAt(r.spotX.Get(), r.spotY.Get());
  }
  // Each row holds a set byte, a formation byte, then four bytes per skill player, of which spot
  // code, role and board slot are read. The scan stops at a 255,255 terminator, and the first
  // matching row wins. With no match, the skill records are unchanged and no skill marks are
  // drawn.
  const auto rows = FormationRowTable();
  for (size_t at = 0; at + kFormationRowBytes <= rows.size(); at += kFormationRowBytes) {
    if (rows[at] == 255 && rows[at + 1] == 255) return;
    if (rows[at] != set || rows[at + 1] != formation) continue;
    for (int k = 0; k < 5; ++k) {
      PlayAssignment& r = st.offense[size_t(6 + k)];
      int code = rows[at + 2 + size_t(4 * k)];
      // The set word's variant replaces the fifth skill player's spot code.
      if (k == 4 && variant == 1) code = 24;
      if (k == 4 && variant == 2) code = 22;
      r.spotCode = uint8_t(code);
      r.role = rows[at + 3 + size_t(4 * k)];
      r.boardSlot = rows[at + 4 + size_t(4 * k)];
      DrawPlayerMark(code, k);
    }
    return;
  }
}

void PlayDiagram::DrawDefenseMarks(int formation, int set, int play, int offense_formation,
                                   int offense_set) {
  // Only the set's low byte is passed. The defence lines up against the offence's records, so
  // DrawOffenseMarks must run first.
  SetupDefenseForSnap(formation, set, play, offense_formation, offense_set & 0xFF);
  for (const PlayAssignment& r : Playbooks().defense) DrawMarkAt(r.spotX.Get(), r.spotY.Get());
}

// --- the walkers -----------------------------------------------------------

void PlayDiagram::DrawOffenseRoutes(int set, int slot, int variant) {
  // kAllSlots walks every slot in turn, each from its own freshly loaded script.
  if (slot == kAllSlots) {
    for (int s = 0; s < kPlayerSlots; ++s) DrawOffenderRoute(set, s, variant);
  } else {
    DrawOffenderRoute(set, slot, variant);
  }
}

void PlayDiagram::DrawOffenderRoute(int set, int slot, int variant) {
  if (!ValidSlot(slot)) return;
  // The script comes from the adjusted header copy; the walk then starts at whatever scriptPos the
  // load left.
  FetchOffenseScript(kHeaderAdjusted, set, slot);
  LoadScriptFromBuffer(Playbooks().offense[size_t(slot)]);
  WalkOffense(slot, variant);
}

void PlayDiagram::DrawDefenseRoutes(int offense_set, int defense_play, int slot,
                                    int offense_formation) {
  const int set = offense_set & 0xFF;
  if (slot == kAllSlots) {
    for (int s = 0; s < kPlayerSlots; ++s) DrawDefenderRoute(set, defense_play, s, offense_formation);
  } else {
    DrawDefenderRoute(set, defense_play, slot, offense_formation);
  }
}

void PlayDiagram::DrawDefenderRoute(int offense_set, int defense_play, int slot,
                                    int offense_formation) {
  if (!ValidSlot(slot)) return;
  LoadDefenderScript(defense_play, offense_set, slot, offense_formation);
  PlayAssignment& r = Playbooks().defense[size_t(slot)];
  // The action left by LoadDefenderScript is kept across LoadScriptFromBuffer.
  const int16_t action = r.action.Get();
  LoadScriptFromBuffer(r);
  r.action = action;  // the defence's walk keeps the action word
  WalkDefense(slot);
}

// Steps through r.script from r.scriptPos. Each opcode advances by its offenseWalk length from
// FindOpcode, and the editor opcodes by seven. The walk ends at the end byte, at the script area's
// end, or at an opcode whose operands would overrun. The colour carries over from one opcode to
// the next.
void PlayDiagram::WalkOffense(int slot, int variant) {
  if (!ValidSlot(slot)) return;
  PlaybookState& st = Playbooks();
  PlayAssignment& r = st.offense[size_t(slot)];
  // An opcode's operands, and the defenders' and receivers' spots they name.
  auto& s = r.script;
  // Reads a defender's spot. For an invalid slot it returns false, and the caller skips that part
  // of the drawing.
  auto defender = [&](int t, FieldPoint* p) {
    if (!ValidSlot(t)) return false;
    *p = {st.defense[size_t(t)].spotX.Get(), st.defense[size_t(t)].spotY.Get()};
    return true;
  };
  colour_ = diagram_colour::kRoute;
  int pos = r.scriptPos;
  while (pos < kScriptBytes) {
    const uint8_t op = s[size_t(pos)];
    if (op == kScriptEndByte) break;
    const OpcodeInfo* info = FindOpcode(op);
    int bytes = info != nullptr ? info->offenseWalk : 0;
    if (op == kOpEditorDrop || op == kOpEditorSlide) bytes = kEditorOpBytes;
    // The variant picks one of kChooseAlternatives blocks after the opcode; an out-of-range
    // variant uses 0. An end byte is written into the script right after the chosen block, so the
    // walk stops there. If that byte would fall at or past the area's end, the walk stops at once.
    if (op == kOpChoose) {
      // One of six seven-byte alternatives runs, then the script ends.
      r.routeStyle = 45;
      const int v = variant >= 0 && variant < kChooseAlternatives ? variant : 0;
      const int first = pos + 1 + kChooseAlternativeBytes * v;
      const int end = first + kChooseAlternativeBytes;
      if (end >= kScriptBytes) break;
      s[size_t(end)] = kScriptEndByte;
      pos = first;
      continue;
    }
    // An unknown opcode, with zero length, is reported and stepped over by one byte.
    if (bytes == 0) {
      char message[96];
      std::snprintf(message, sizeof message, "Not defined  %d playerID = %d scriptptr = %d\n", op,
                    slot, pos);
      DebugMessage(message);
      ++pos;
      continue;
    }
    // An opcode whose operands would run past the script area ends the walk.
    if (pos + bytes > kScriptBytes) break;
    // Operand k is read as a signed byte, so 0xFF is -1.
    auto b = [&](int k) { return int(int8_t(s[size_t(pos + k)])); };
    const FieldPoint at{r.spotX.Get(), r.spotY.Get()};
    const int d = at.depth, l = at.lateral;
    // move_to draws from the record's current spot and moves it there, while at, d and l stay at
    // the spot the opcode started from.
    auto move_to = [&](FieldPoint p) {
      const FieldPoint from{r.spotX.Get(), r.spotY.Get()};
      Line(from, p, colour_);
      r.spotX = int16_t(p.depth);
      r.spotY = int16_t(p.lateral);
    };
    auto mark = [&](FieldPoint p, int k) { DrawBlockMark(p.depth, p.lateral, k, colour_); };
    // After the open marker each relative move is shortened: an operand of 50 becomes 20, -40
    // becomes -20, and 30 stays 30.
    const bool after_open = pos > 0 && s[size_t(pos - 1)] == kOpOpenMark;
    auto clamp_open = [](int v) { return std::abs(v) <= kOpenClamp ? v : Sign(v) * kOpenClampTo; };
    switch (op) {
      case 5:
        r.action = 5;
        break;
      case 20:
        r.action = 20;
        r.walkerWord = int16_t(b(1));
        break;
      case 29:
        r.routeStyle = 29;
        r.walkerWord = int16_t(b(1));
        break;
      case 41:
      case 42:
        r.routeStyle = 41;
        r.runInvolved = 1;
        break;
      case 43:
      case 44:
      case 45:
      case 46:
      case 47:
        r.routeStyle = op;
        break;
      case 49:
        colour_ = diagram_colour::kRunner;
        r.routeStyle = 49;
        move_to({d + b(1), l});
        break;
      case 21:
      case 22:
      case 23:
      case 24:
      case 25:
      case 26:
      case 27:
      case 84: {
        colour_ = RouteColour(slot);
        FieldPoint p;
        if (after_open) {
          p = {d + clamp_open(b(1)), l + clamp_open(b(2))};
        } else if (op == 21 || op == 25) {
          p = {b(1), b(2)};
        } else if (op == 23 || op == 27) {
          p = {b(1), l + b(2)};
        } else {
          p = {d + b(1), l + b(2)};
        }
        if (op == 84) {
          Dash(at, p, colour_);
          r.spotX = int16_t(p.depth);
          r.spotY = int16_t(p.lateral);
        } else {
          move_to(p);
        }
        break;
      }
      // Dashed only: the spot stays where it was.
      case 85:
        colour_ = RouteColour(slot);
        Dash(at, {d + b(1), l + b(2)}, colour_);
        break;
      case 63:
      case 64: {
        r.action = op;
        r.manTarget = int16_t(b(1));
        r.walkerByte = uint8_t(b(2));
        r.blockMarkDirection = uint8_t(b(4));
        // Lateral operands count five units each: b(3) = -2 gives l - 10. Opcode 63 goes 6 deeper,
        // and 64 goes to depth 8.
        const FieldPoint p = op == 63 ? FieldPoint{d + 6, l + 5 * b(3)} : FieldPoint{8, l + 5 * b(3)};
        move_to(p);
        mark(p, b(4));
        break;
      }
      case 65: {
        r.action = 65;
        if (b(6) != 0) DrawMotionZigzag(d, l, colour_);
        r.manTarget = int16_t(b(1));
        r.secondTarget = int16_t(b(2));
        r.blockMarkDirection = uint8_t(b(3));
        const int x = l + 5 * b(4);
        FieldPoint first, second;
        // The record fields are always set, but the legs and marks appear only when both defender
        // slots are valid. The spot does not move.
        if (defender(b(1), &first) && defender(b(2), &second)) {
          const FieldPoint p1{first.depth, x}, p2{second.depth, x};
          Line(at, p1, colour_);
          mark(p1, b(5));
          Line(p1, p2, colour_);
          mark(p2, b(5));
        }
        break;
      }
      case 66: {
        r.action = 66;
        r.manTarget = int16_t(b(1));
        r.secondTarget = int16_t(b(2));
        r.blockMarkDirection = uint8_t(b(3));
        const FieldPoint p{d + 6, l + 5 * b(4)};
        Line(at, p, colour_);
        mark(p, b(3));
        break;
      }
      case 67: {
        r.action = 67;
        r.manTarget = int16_t(b(1));
        r.blockMarkDirection = uint8_t(b(4));
        const FieldPoint p{b(2), b(3)};
        move_to(p);
        mark(p, b(4));
        break;
      }
      case 68: {
        r.action = 68;
        if (b(6) != 0) DrawMotionZigzag(d, l, colour_);
        r.manTarget = int16_t(b(1));
        r.secondTarget = int16_t(b(2));
        r.blockMarkDirection = uint8_t(b(3));
        FieldPoint first, second;
        if (defender(b(1), &first) && defender(b(2), &second)) {
          // The first point sits 4 shallower when b(4) is 0. The second sits 4 in front of the
          // second defender and is nudged 4 lateral units toward the first point when their depths
          // differ by under 1200.
          const FieldPoint p1{first.depth - (b(4) == 0 ? 4 : 0), l + 5 * b(4)};
          FieldPoint p2{second.depth - 4, second.lateral};
          if (std::abs(p1.depth - p2.depth) < 1200) p2.lateral += p2.lateral < p1.lateral ? 4 : -4;
          Line(at, p1, colour_);
          mark(p1, b(3));
          Line(p1, p2, colour_);
          mark(p2, b(5));
        }
        break;
      }
      case 69:
      case 70: {
        // Both opcodes record action 69. Depth operands count four units each, and 70 adds a leg
        // to depth 8 before the mark.
        r.action = 69;
        if (b(6) != 0) DrawMotionZigzag(d, l, colour_);
        r.manTarget = int16_t(b(1));
        const FieldPoint start{d + 4 * b(2), l};
        move_to(start);
        const FieldPoint p{4 * b(3), b(4)};
        Line(start, p, colour_);
        if (op == 69) {
          mark(p, b(5));
        } else {
          const FieldPoint q{8, b(4)};
          Line(p, q, colour_);
          mark(q, b(5));
        }
        break;
      }
      case 71: {
        r.routeStyle = 46;
        r.action = 71;
        move_to({d + 4 * b(1), l});
        const FieldPoint via{b(2), b(3)};
        move_to(via);
        const FieldPoint p{b(4), b(5)};
        Line(via, p, colour_);
        mark(p, 2);
        break;
      }
      case 72: {
        r.action = 72;
        // The zigzag may stop short of d2, and spotX is then set to d2 so the next move starts
        // there.
        const int d2 = d + 4 * b(1);
        DrawShiftZigzag(d, l, d2, colour_);
        r.spotX = int16_t(d2);
        const FieldPoint p{d2 + 4 * b(2), l + 4 * b(3)};
        move_to(p);
        mark(p, b(4));
        r.routeStyle = int16_t(b(5) == 0 ? 47 : 48);
        break;
      }
      case 73: {
        r.action = 73;
        r.routeStyle = 47;
        // Example: at lateral 0 with the second defender at 30, k = 20, clamped to 16. The gap
        // left is 14, so the mark is 3; within 6 it would be 2, and to the left 1.
        const int d2 = d - 12;
        DrawShiftZigzag(d, l, d2, colour_);
        r.spotX = int16_t(d2);
        r.manTarget = int16_t(b(1));
        r.secondTarget = int16_t(b(2));
        const FieldPoint base{d2, l};
        const FieldPoint up{d2 + 4, l};
        Line(base, up, colour_);
        mark(up, 2);
        FieldPoint second;
        if (defender(b(2), &second)) {
          const int k = std::clamp((second.lateral - l) * 2 / 3, -16, 16);
          const FieldPoint side{d2, l + k};
          Line(base, side, colour_);
          const int diff = second.lateral - (l + k);
          mark(side, std::abs(diff) < 6 ? 2 : (diff > 0 ? 3 : 1));
        }
        break;
      }
      case 75:
      case 76: {
        const FieldPoint p{d + 4, l};
        move_to(p);
        mark(p, 2);
        break;
      }
      case 77:
      case 78: {
        // At depth -16 or deeper, the target is the fixed point (-16, ∓20); otherwise it is 8
        // deeper.
        const FieldPoint p = d <= -16 ? FieldPoint{-16, op == 77 ? -20 : 20} : FieldPoint{d + 8, l};
        move_to(p);
        mark(p, 2);
        break;
      }
      case 79:
      case 80: {
        const FieldPoint p{8, op == 79 ? -10 : 10};
        move_to(p);
        mark(p, op == 79 ? 1 : 3);
        break;
      }
      case kOpEditorDrop: {
        r.action = 81;
        r.manTarget = int16_t(b(1));
        move_to({b(2), b(3)});
        FieldPoint target;
        if (defender(b(1), &target)) {
          // The mark goes at a sixth of the defender's coordinates, with integer division toward
          // zero: (30, -12) gives (5, -2).
          const FieldPoint p{target.depth / 6, target.lateral / 6};
          move_to(p);
          mark(p, 2);
          Dash(p, target, colour_);
        }
        // A non-zero b(4) adds a leg to (16, 0) and a line back to (12, 0) without moving there.
        if (b(4) != 0) {
          const FieldPoint deep{16, 0};
          move_to(deep);
          Line(deep, {12, 0}, colour_);
          r.routeStyle = 44;
        }
        break;
      }
      case 82: {
        r.action = 82;
        r.manTarget = int16_t(b(1));
        r.secondTarget = int16_t(b(2));
        const FieldPoint p{b(3), b(4)};
        move_to(p);
        FieldPoint first, second;
        if (defender(b(1), &first)) {
          mark(first, 2);
          Dash(p, first, colour_);
        }
        if (defender(b(2), &second)) Dash(p, second, colour_);
        break;
      }
      case kOpEditorSlide: {
        r.action = 83;
        r.manTarget = int16_t(b(1));
        // Four back, then a lateral shift of five units per operand step.
        move_to({d - 4, l});
        const FieldPoint p{d - 4, l + 5 * b(2)};
        move_to(p);
        mark(p, 2);
        FieldPoint target;
        if (defender(b(1), &target)) Dash(p, target, colour_);
        break;
      }
      default:
        break;  // stepped over: nothing drawn
    }
    pos += bytes;
  }
  // Keeps where the walk stopped, capped at the script area's size.
  r.scriptPos = uint8_t(std::min(pos, kScriptBytes));
}

// Draws from the player halfway toward a screen point `distance` pixels below the origin, with the
// arrowhead at the midpoint. Player at (100, 50), origin (100, 90), distance 40: the target is
// (100, 130), and the line ends at (100, 90).
void PlayDiagram::DrawRush(FieldPoint from, int distance) {
  const int sx = FieldToScreenX(from.lateral), sy = FieldToScreenY(from.depth);
  const int tx = geometry_.originX + geometry_.offsetX;
  const int ty = geometry_.originY + geometry_.offsetY + distance;
  const int mx = sx + (tx - sx) / 2, my = sy + (ty - sy) / 2;
  DrawSolidLine(sx, sy, mx, my, colour_);
  DrawArrowHead(mx, my, mx - sx, my - sy, colour_);
}

// Top and bottom are depths, left and right laterals, all in field units.
void PlayDiagram::DrawZoneBox(int top, int bottom, int left, int right) {
  const FieldPoint a{top, left}, b{top, right}, c{bottom, right}, e{bottom, left};
  Line(a, b, diagram_colour::kZoneBox);
  Line(b, c, diagram_colour::kZoneBox);
  Line(c, e, diagram_colour::kZoneBox);
  Line(e, a, diagram_colour::kZoneBox);
}

// An opcode with no table entry, or a zero defenseWalk, steps one byte. Unlike the offensive
// walker, move_to always draws from the spot the opcode started at.
void PlayDiagram::WalkDefense(int slot) {
  if (!ValidSlot(slot)) return;
  PlaybookState& st = Playbooks();
  PlayAssignment& r = st.defense[size_t(slot)];
  auto& s = r.script;
  const int scale = geometry_.scale == 0 ? 1 : geometry_.scale;
  auto receiver = [&](int t, FieldPoint* p) {
    if (!ValidSlot(t)) return false;
    *p = {st.offense[size_t(t)].spotX.Get(), st.offense[size_t(t)].spotY.Get()};
    return true;
  };
  colour_ = diagram_colour::kDefender;
  int pos = r.scriptPos;
  while (pos < kScriptBytes) {
    const uint8_t op = s[size_t(pos)];
    if (op == kScriptEndByte) break;
    const OpcodeInfo* info = FindOpcode(op);
    const int bytes = info != nullptr && info->defenseWalk != 0 ? info->defenseWalk : 1;
    if (pos + bytes > kScriptBytes) break;
    auto b = [&](int k) { return int(int8_t(s[size_t(pos + k)])); };
    const FieldPoint at{r.spotX.Get(), r.spotY.Get()};
    auto move_to = [&](FieldPoint p) {
      Line(at, p, colour_);
      r.spotX = int16_t(p.depth);
      r.spotY = int16_t(p.lateral);
    };
    switch (op) {
      case 21:
      case 25:
        move_to({b(1), b(2)});
        break;
      case 22:
      case 24:
      case 26:
        move_to({at.depth + b(1), at.lateral + b(2)});
        break;
      case 51: {
        // Depths are capped at 128. A bottom byte of 120 means top + 100: with top 40 that is 140,
        // then capped to 128.
        const int top = std::min(b(1), kZoneLimit);
        const int bottom = std::min(b(2) == kDeepZoneCode ? top + kDeepZoneSpan : b(2), kZoneLimit);
        // The bytes keep 128 as its bit pattern.
        r.zoneBox[0] = int8_t(uint8_t(top));
        r.zoneBox[1] = int8_t(uint8_t(bottom));
        r.zoneBox[2] = int8_t(b(3));
        r.zoneBox[3] = int8_t(b(4));
        DrawZoneBox(top, bottom, b(3), b(4));
        colour_ = diagram_colour::kZoneRoute;
        break;
      }
      case 52:
        r.routeStyle = 52;
        colour_ = diagram_colour::kContain;
        break;
      case 53:
        r.routeStyle = 53;
        colour_ = diagram_colour::kRunner;
        break;
      case 54: {
        // Same box drawing as 51 without storing zoneBox. Up to two receivers are dashed to the
        // defender.
        DrawZoneBox(std::min(b(1), kZoneLimit), std::min(b(2), kZoneLimit), b(3), b(4));
        FieldPoint from;
        if (receiver(b(5), &from)) Dash(from, at, diagram_colour::kMatchedReceiver);
        if (receiver(b(6), &from)) Dash(from, at, diagram_colour::kMatchedReceiver);
        colour_ = diagram_colour::kZoneRoute;
        break;
      }
      case 55: {
        r.routeStyle = 55;
        r.manTarget = int16_t(b(1));
        FieldPoint from;
        if (receiver(b(1), &from)) Dash(from, at, diagram_colour::kMatchedReceiver);
        break;
      }
      case 59:
        r.routeStyle = 59;
        colour_ = diagram_colour::kRunner;
        // Divided by the scale: at scale 32 the rush target lies 1280/32 = 40 pixels below the
        // origin.
        DrawRush(at, kRushShort / scale);
        break;
      case 60:
        colour_ = diagram_colour::kRunner;
        DrawRush(at, kRushLong / scale);
        break;
      case 61:
      case 62: {
        // 61 goes to an absolute point, 62 to one relative to the spot.
        r.routeStyle = 45;
        r.manTarget = int16_t(b(1));
        r.blockMarkDirection = uint8_t(b(4));
        const FieldPoint p =
            op == 61 ? FieldPoint{b(2), b(3)} : FieldPoint{at.depth + b(2), at.lateral + b(3)};
        move_to(p);
        DrawBlockMark(p.depth, p.lateral, b(4), colour_);
        break;
      }
      default:
        break;
    }
    pos += bytes;
  }
  r.scriptPos = uint8_t(std::min(pos, kScriptBytes));
  // After the walk, style 53 adds a rush from the final spot, and 52 draws a 9-pixel bar across
  // it.
  const FieldPoint at{r.spotX.Get(), r.spotY.Get()};
  if (r.routeStyle.Get() == 53) {
    DrawRush(at, kRushAfterWalk / scale);
  } else if (r.routeStyle.Get() == 52) {
    const int x = FieldToScreenX(at.lateral), y = FieldToScreenY(at.depth);
    DrawSolidLine(x - 4, y, x + 4, y, colour_);
  }
}

// Returns "ALL" for kAllSlots, and an empty string for an invalid slot, a missing lineup row or a
// code with no name.
const char* PlayDiagram::AssignmentName(int formation, int set, int slot) {
  if (slot == kAllSlots) return "ALL";
  if (!ValidSlot(slot)) return "";
  const int row = DefenseLineupRow(formation, set);
  if (row < 0 || row >= int(kDefenseLineupTable.size())) return "";
  const int code = kDefenseLineupTable[size_t(row)][size_t(slot)];
  return code < kPositionNameCount ? kPositionNames[code] : "";
}

void PlayDiagram::DrawAssignmentName(int formation, int set, int slot) {
  if (writer_ == nullptr) return;
  // Drawn centred on a fixed screen point, and only when a writer is attached.
  writer_->DrawTextCentered(AssignmentName(formation, set, slot), 573, 270);
}

}  // namespace hm
