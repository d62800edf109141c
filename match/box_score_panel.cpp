/*
 * Builds and draws the box score page of one game. FigureRows turns two clubs' game records into
 * nine labelled rows of text. BoxScoreTexts places every text at a fixed pixel position: the
 * quarter headings, the names, the quarter points, an O.T. column when needed, the final score and
 * the figure rows. BoxScorePanel loads the page's art and turns releases on Next and Done into
 * commands on the attached BoxScoreBlock. It redraws the whole page only when the page is not
 * drawn or the block flags a change.
 */
#include "match/box_score_panel.h"

#include <cstdio>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/club_identities.h"
#include "match/simulated_game_screen.h"

namespace hm {

namespace box_score {

// The order must match kNextArea and kDoneArea. The Next and Done rectangles also place the button
// pictures, so what the user sees and where they click stay aligned.
const std::array<HotArea, 3> kHotAreas = {{
    {0, 0, 640, 480, 0, ""},
    {128, 425, 104, 21, 0, "NEXT"},
    {440, 425, 73, 21, 0, "DONE"},
}};

namespace {

constexpr int kHeadY = 101;
constexpr std::array<int, 4> kQuarterX = {307, 348, 390, 431};
constexpr int kOvertimeX = 472;
constexpr int kFinalX = 530;
// Without an O.T. column, the final score moves left toward the place that column would take.
constexpr int kFinalAloneX = 489;
constexpr int kNameX = 148;
constexpr std::array<int, 2> kNameY = {122, 145};
constexpr int kLabelX = 123;
constexpr std::array<int, 2> kValueX = {312, 421};
constexpr int kCategoryY = 210;
constexpr int kFirstRowY = 234;
constexpr int kRowStep = 12;

// Texts longer than 47 characters are cut by snprintf. Formats with fewer conversions than
// arguments simply ignore the extra zeros.
std::string Format(const char* format, int a, int b = 0, int c = 0) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

std::vector<FigureRow> FigureRows(const TeamGameStats& a, const TeamGameStats& b) {
  // One club's values; `other` is the opponent's record.
  auto values = [](const TeamGameStats& r, const TeamGameStats& other) {
    // When there are no punts the average is not computed, which avoids dividing by zero. For
    // example, 4 punts for 170 yards show as "4/42", because integer division drops the half.
    const int punts = r.punts.Get();
    return std::array<std::string, 9>{
        Format("%d", r.rushingFirstDowns.Get() + r.passingFirstDowns.Get()),
        Format("%d", r.passingYards.Get() + r.rushingYards.Get()),
        Format("%d", r.rushingYards.Get()),
        Format("%d", r.rushes.Get()),
        Format("%d", r.passingYards.Get()),
        Format("%d/%d/%d", r.passAttempts.Get(), r.completions.Get(), r.interceptionsThrown.Get()),
        Format("%d/%d", other.sacks.Get(), other.sackYards.Get()),
        punts > 0 ? Format("%d/%d", punts, r.puntYards.Get() / punts) : std::string("0/0"),
        Format("%d", r.fumbles.Get()),
    };
  };
  // The labels must stay in the same order as the nine values built above.
  static constexpr std::array<const char*, 9> kLabels = {
      "FIRST DOWNS",       "NET YARDS GAINED",   "NET YARDS RUSHING", "RUSHES",   "NET YARDS PASSING",
      "PASSES/COMP./INT.", "TIMES SACKED/YARDS", "PUNTS/AVG.",        "FUMBLES"};
  const std::array<std::string, 9> first = values(a, b);
  // The arguments are swapped for the second club, so each club's sacked figures come from the
  // other club's record.
  const std::array<std::string, 9> second = values(b, a);
  std::vector<FigureRow> rows;
  for (size_t i = 0; i < kLabels.size(); ++i) rows.push_back({kLabels[i], first[i], second[i]});
  return rows;
}

std::vector<BoxScoreText> BoxScoreTexts(const uint8_t clubs[2], const TeamGameStats records[2]) {
  std::vector<BoxScoreText> out;
  // The club indices go into ShippedClubs below, so they are checked first.
  if (clubs[0] >= kClubCount || clubs[1] >= kClubCount) return out;
  const char* heads[4] = {"1ST", "2ND", "3RD", "4TH"};
  for (int q = 0; q < 4; ++q) out.push_back({heads[q], kQuarterX[q], kHeadY});
  // The O.T. column also appears on a tie. For example, a 17-17 game with no overtime points still
  // shows the column with two zeros.
  const bool overtime = records[0].overtimePoints != 0 || records[1].overtimePoints != 0 ||
                        records[0].finalScore == records[1].finalScore;
  const int finalX = overtime ? kFinalX : kFinalAloneX;
  if (overtime) out.push_back({"O.T.", kOvertimeX, kHeadY});
  out.push_back({"FINAL", finalX, kHeadY});
  for (int side = 0; side < 2; ++side) {
    const TeamGameStats& r = records[side];
    const ClubIdentity& club = ShippedClubs()[clubs[side]];
    const int y = kNameY[static_cast<size_t>(side)];
    out.push_back({club.NicknameUpper(), kNameX, y});
    for (int q = 0; q < 4; ++q) out.push_back({Format("%d", r.quarterPoints[q]), kQuarterX[q], y});
    if (overtime) out.push_back({Format("%d", r.overtimePoints), kOvertimeX, y});
    out.push_back({Format("%d", r.finalScore), finalX, y});
  }
  out.push_back({"CATEGORY", kLabelX, kCategoryY});
  for (int side = 0; side < 2; ++side) {
    out.push_back({ShippedClubs()[clubs[side]].abbreviation, kValueX[static_cast<size_t>(side)], kCategoryY});
  }
  const std::vector<FigureRow> rows = FigureRows(records[0], records[1]);
  for (size_t row = 0; row < rows.size(); ++row) {
    // Rows are 12 pixels apart. For example, row 3 (RUSHES) sits at 234 + 36 = 270.
    const int y = kFirstRowY + kRowStep * static_cast<int>(row);
    out.push_back({rows[row].label, kLabelX, y});
    out.push_back({rows[row].first, kValueX[0], y});
    out.push_back({rows[row].second, kValueX[1], y});
  }
  return out;
}

}  // namespace box_score

const std::vector<ArtUse>& BoxScorePanel::ArtUses() {
  namespace b = box_score;
  // The list is built once. The button pictures take their positions from the hot areas.
  static const std::vector<ArtUse> uses = {
      {&b::kPalette, "palette"},
      {&b::kPage, "picture", true, 0, 0},
      {&b::kNextInactive, "picture", true, b::kHotAreas[b::kNextArea].x, b::kHotAreas[b::kNextArea].y},
      {&b::kNextActive, "picture", true, b::kHotAreas[b::kNextArea].x, b::kHotAreas[b::kNextArea].y},
      {&b::kDoneInactive, "picture", true, b::kHotAreas[b::kDoneArea].x, b::kHotAreas[b::kDoneArea].y},
      {&b::kDoneActive, "picture", true, b::kHotAreas[b::kDoneArea].x, b::kHotAreas[b::kDoneArea].y},
      {&b::kFont, "font"},
      {&b::kCursor, "cursor"},
  };
  return uses;
}

BoxScorePanel::BoxScorePanel() : PicturePanel(&box_score::kPage, &box_score::kPalette) {
  areas_ = box_score::kHotAreas;
  // With no display, nothing is loaded and font_ stays null, so the writer is given a null font.
  if (g_display != nullptr) {
    font_ = FontOf(g_display->AcquireResource(&box_score::kFont));
    buttons_[0] = g_display->LoadImage(&box_score::kNextInactive);
    buttons_[1] = g_display->LoadImage(&box_score::kNextActive);
    buttons_[2] = g_display->LoadImage(&box_score::kDoneInactive);
    buttons_[3] = g_display->LoadImage(&box_score::kDoneActive);
    cursor_ = g_display->LoadImage(&box_score::kCursor);
    // The cursor image is set only if the picture loaded, but the cursor is made visible either
    // way.
    const Image* picture = cursor_ ? cursor_->Get() : nullptr;
    if (picture != nullptr) g_display->SetCursorImage(picture->Pixels(), picture->Width(), picture->Height());
    g_display->SetCursorVisible(true);
  }
  writer_.SetFont(font_);
}

BoxScorePanel::~BoxScorePanel() {
  // The cursor picture goes with the page's art.
  if (g_display != nullptr && cursor_) g_display->SetCursorImage(nullptr, 0, 0);
}

void BoxScorePanel::Attach(Actor* client) { block_ = static_cast<BoxScoreBlock*>(client); }

void BoxScorePanel::Render() {
  HandleInput();
  // On frames without a change, only the children are rendered again and the page's pixels are
  // left as they were.
  if (!IsDrawn() || (block_ != nullptr && block_->boxScoreChanged)) {
    Draw();
    // The flag is cleared after drawing, so the following frames skip the full redraw until the
    // block sets it again.
    if (block_ != nullptr) block_->boxScoreChanged = 0;
  } else {
    RenderChildren();
  }
}

void BoxScorePanel::HandleInput() {
  // Update returns the area a press was released on, or kNone.
  const int released = press_.Update(areas_.data(), static_cast<int>(areas_.size()));
  if (released == HotAreaPress::kNone || block_ == nullptr) return;
  // A release on Next or Done only leaves a command on the block, and only when that button is
  // enabled. Releases anywhere else do nothing.
  if (released == box_score::kNextArea && block_->nextEnabled) block_->boxScoreCommand = BoxScoreBlock::kNext;
  if (released == box_score::kDoneArea && block_->weekDone) block_->boxScoreCommand = BoxScoreBlock::kDone;
}

void BoxScorePanel::Draw() {
  // ClearDrawn forces the base render to repaint the page before the buttons and texts are written
  // over it.
  ClearDrawn();
  PicturePanel::Render();  // the page, and the children over it
  Image& target = Target();
  writer_.SetTarget(&target);
  const bool next = block_ != nullptr && block_->nextEnabled;
  const bool done = block_ != nullptr && block_->weekDone;
  auto blit = [&](const std::unique_ptr<ResourceImage>& picture, const HotArea& at) {
    const Image* image = picture ? picture->Get() : nullptr;
    if (image != nullptr) image->Blit(target, at.x, at.y);
  };
  // Each button shows its active picture when its action is allowed.
  blit(buttons_[next ? 1 : 0], areas_[box_score::kNextArea]);
  blit(buttons_[done ? 3 : 2], areas_[box_score::kDoneArea]);
  // With no block, both buttons are drawn inactive and no text is written.
  if (block_ == nullptr) return;
  for (const box_score::BoxScoreText& t : box_score::BoxScoreTexts(block_->clubs, block_->records)) {
    writer_.DrawColorText(t.text, t.x, t.y, box_score::kTextColour);
  }
}

}  // namespace hm
