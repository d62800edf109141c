// Chalkboard drawings of plays: the mapping of field spots (quarter-yards)
// onto back-buffer pixels, the solid and dashed strokes, the marks that end
// a route (block bar, arrowhead, motion zigzags), the players' marks placed
// from the formation tables, and the two walkers that read a player's play
// script and draw what it makes him do.
//
// A route is not stored as a drawing: the walkers trace the same byte code
// the on-field interpreter runs, over the PlayAssignment records of
// Playbooks() that the snap set-up filled. They write into those records
// (current point, route and action words, targets); the records are set up
// afresh before every drawing and every snap, so nothing leaks into play.
//
// Every pixel is clipped to the target image, whatever the coordinates.
#pragma once

#include <cstdint>

#include "framework/image.h"

namespace hm {

class TextWriter;

// Where a diagram lies on the screen and how large it is drawn: lateral 0
// and depth 0 (the ball) land on (originX + offsetX, originY + offsetY).
struct DiagramGeometry {
  int16_t originX = 0;
  int16_t originY = 0;
  int16_t offsetX = 0;
  int16_t offsetY = 0;
  int16_t scale = 55;  // the divisor: 55 large, 110 small, 32 on the play editor's board
};

namespace diagram_colour {
inline constexpr uint8_t kMatchedReceiver = 242;  // zone reads, a receiver covered man to man
inline constexpr uint8_t kZoneRoute = 243;        // a defender's strokes after his zone
inline constexpr uint8_t kRunner = 244;           // a ball carrier, a rush, kick coverage
inline constexpr uint8_t kRoute = 245;            // an offensive route
inline constexpr uint8_t kZoneBox = 246;
inline constexpr uint8_t kDefender = 250;         // a defender's first strokes
inline constexpr uint8_t kContain = 252;          // the short bar of a contain
}  // namespace diagram_colour

// Scales at and above this draw the small player mark.
inline constexpr int kSmallDiagramScale = 110;
// The offensive walker's slot argument that draws every slot.
inline constexpr int kAllSlots = 11;

class PlayDiagram {
 public:
  // What the diagram draws into (the back buffer in the game); nothing is
  // drawn without one.
  void SetTarget(Image* target) { target_ = target; }
  Image* Target() const { return target_; }
  // The player-mark pictures: large below scale 110, small from it.
  void SetMarks(const Image* large, const Image* small) {
    large_mark_ = large;
    small_mark_ = small;
  }
  // The writer DrawAssignmentName prints with.
  void SetTextWriter(TextWriter* writer) { writer_ = writer; }
  DiagramGeometry& Geometry() { return geometry_; }
  const DiagramGeometry& Geometry() const { return geometry_; }
  // The colour the walk in progress (or the last one) strokes with.
  uint8_t StrokeColour() const { return colour_; }
  // The match's kick-off-pending word as DrawOffenseMarks reads it.
  void SetKickoffPending(bool pending) { kickoff_pending_ = pending; }

  // --- geometry -----------------------------------------------------------
  int16_t FieldToScreenX(int lateral) const;
  // Depths beyond 200 (50 yards) are drawn at 200.
  int16_t FieldToScreenY(int depth) const;

  // --- strokes (screen pixels) --------------------------------------------
  // From (x0, y0) toward (x1, y1) in 16.16 steps along the longer axis: the
  // start pixel is drawn, the end pixel is not.
  void DrawSolidLine(int x0, int y0, int x1, int y1, uint8_t colour);
  // The same line five pixels on, six off.
  void DrawDashedLine(int x0, int y0, int x1, int y1, uint8_t colour);
  // Two short strokes back from the tip (x, y) against the direction
  // (dx, dy). A wing whose slope would divide by zero is left out.
  void DrawArrowHead(int x, int y, int dx, int dy, uint8_t colour);

  // --- marks (field points) -----------------------------------------------
  // The bar that ends a block, direction 0-7; any other value draws nothing.
  void DrawBlockMark(int depth, int lateral, int direction, uint8_t colour);
  // Eight strokes back from (depth, lateral): a man in motion.
  void DrawMotionZigzag(int depth, int lateral, uint8_t colour);
  // Eight strokes from depth `from` to depth `to`: a shift before a block.
  void DrawShiftZigzag(int from, int lateral, int to, uint8_t colour);
  // The colour of an offensive slot's route by its routeStyle.
  static uint8_t RouteColour(int slot);

  // --- player marks ---------------------------------------------------------
  // Places skill slot 6 + slot on the spot of the spot code and draws him.
  void DrawPlayerMark(int spot_code, int slot);
  // The offence's eleven marks for a formation and set word (bits 8-9 the
  // side variant, bit 11 the deep quarterback).
  void DrawOffenseMarks(int formation, int set_word);
  // Lines the defence up for its call against the offence and draws it.
  void DrawDefenseMarks(int formation, int set, int play, int offense_formation,
                        int offense_set);
  // A mark at a field point.
  void DrawMarkAt(int depth, int lateral);

  // --- the walkers ------------------------------------------------------------
  // Slot 11 draws offensive slots 0-10 in order, any other value that slot.
  // `variant` picks the alternative an opcode 2 walks (the defence's set;
  // 0 for sets of 6 and above).
  void DrawOffenseRoutes(int set, int slot, int variant);
  // Loads the slot's script from the adjusted header and walks it.
  void DrawOffenderRoute(int set, int slot, int variant);
  // Slot 11 draws defensive slots 0-10, any other value that slot.
  void DrawDefenseRoutes(int offense_set, int defense_play, int slot, int offense_formation);
  // Re-picks the defence's assignments, loads the slot's script and walks it.
  void DrawDefenderRoute(int offense_set, int defense_play, int slot, int offense_formation);
  // Prints the position name of a defender (or "ALL" for slot 11) centred
  // at (573, 270).
  void DrawAssignmentName(int formation, int set, int slot);

  // Walks the script already in a record (tests and the editor's previews).
  void WalkOffense(int slot, int variant);
  void WalkDefense(int slot);

  // The position name DrawAssignmentName prints; empty for a slot without one.
  static const char* AssignmentName(int formation, int set, int slot);

 private:
  struct FieldPoint {
    int depth;
    int lateral;
  };
  void PutPixel(int x, int y, uint8_t colour);
  void DrawLine(int x0, int y0, int x1, int y1, uint8_t colour, bool dashed);
  // Strokes between two field points.
  void Line(FieldPoint a, FieldPoint b, uint8_t colour);
  void Dash(FieldPoint a, FieldPoint b, uint8_t colour);
  // A rush from the defender's point toward `distance` pixels below the ball.
  void DrawRush(FieldPoint from, int distance);
  void DrawZoneBox(int top, int bottom, int left, int right);

  Image* target_ = nullptr;
  const Image* large_mark_ = nullptr;
  const Image* small_mark_ = nullptr;
  TextWriter* writer_ = nullptr;
  DiagramGeometry geometry_;
  uint8_t colour_ = diagram_colour::kRoute;
  bool kickoff_pending_ = false;
};

}  // namespace hm
