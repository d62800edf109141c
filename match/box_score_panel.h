// The box score page of the simulated week (panel 61): the quarter by
// quarter score and nine team figures of one game, with Next (the week's
// following game, once it is played) and Done (back to the office, once the
// week is over).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/resource_ref.h"
#include "framework/text_writer.h"
#include "match/game_stats_records.h"
#include "match/hot_area_press.h"

namespace hm {

struct BoxScoreBlock;

namespace box_score {

inline constexpr char kSimPak[] = "game/win95/art/sim.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kSimPak};
inline constexpr ResourceRef kPage{ResourceRef::kOneChunk, 1, kSimPak};
inline constexpr ResourceRef kDoneInactive{ResourceRef::kOneChunk, 2, kSimPak};
inline constexpr ResourceRef kDoneActive{ResourceRef::kOneChunk, 3, kSimPak};
inline constexpr ResourceRef kNextInactive{ResourceRef::kOneChunk, 4, kSimPak};
inline constexpr ResourceRef kNextActive{ResourceRef::kOneChunk, 5, kSimPak};
inline constexpr ResourceRef kFont{ResourceRef::kOneChunk, 6, kSimPak};
inline constexpr ResourceRef kCursor{ResourceRef::kOneChunk, 2, "game/win95/art/coachoff.pak"};

// Hot areas: 0 the whole screen, 1 Next, 2 Done.
inline constexpr int kNextArea = 1;
inline constexpr int kDoneArea = 2;
extern const std::array<HotArea, 3> kHotAreas;

// The colour the page writes its texts in (a text entry of the palette).
inline constexpr uint8_t kTextColour = 191;

// One line of the page: a text and where its pen starts.
struct BoxScoreText {
  std::string text;
  int x = 0;
  int y = 0;
};

// One row of the nine team figures: its label and each club's value.
struct FigureRow {
  const char* label;
  std::string first;
  std::string second;
};

// The nine team figures of two clubs' records of one game, as the box score
// and the computer's game results page show them. A club's times sacked are
// the sacks the other club's defence made (its record holds those).
std::vector<FigureRow> FigureRows(const TeamGameStats& a, const TeamGameStats& b);

// Every text of the page for a game between clubs[0] (visitors) and
// clubs[1] (home) with their records of the week; nothing for a club
// outside 0-29.
std::vector<BoxScoreText> BoxScoreTexts(const uint8_t clubs[2], const TeamGameStats records[2]);

}  // namespace box_score

class BoxScorePanel : public PicturePanel {
 public:
  // Every picture, palette, font and cursor the page loads.
  static const std::vector<ArtUse>& ArtUses();

  BoxScorePanel();
  ~BoxScorePanel() override;

  void Attach(Actor* client) override;
  // Input, then the page when it is not drawn or has changed.
  void Render() override;

 private:
  void HandleInput();
  void Draw();

  BoxScoreBlock* block_ = nullptr;
  TextWriter writer_;
  const BitmapFont* font_ = nullptr;
  std::unique_ptr<ResourceImage> cursor_;
  std::array<std::unique_ptr<ResourceImage>, 4> buttons_;  // Next off, on; Done off, on
  std::array<HotArea, 3> areas_;
  HotAreaPress press_;
};

}  // namespace hm
