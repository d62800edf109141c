/*
 * Draws and runs the print menu page. The backdrop, frame and list end are painted once; the
 * buttons, labels and outcome line are redrawn over them every frame. The panel's command, kept in
 * its block, drives the flow. A row's command picks a report number. The print command counts wait
 * frames and then asks the single ReportPrinter for that report. Any other command except leaving
 * is cleared after one frame. The printer's outcome becomes one line, trimmed to its box, and it
 * stays until the next print.
 */
#include "frontoffice/print_menu_panel.h"

#include <array>

#include "framework/screen_catalogue.h"
#include "framework/display.h"
#include "office/computer_page_panel.h"
#include "office/office_art.h"
#include "office/page_art.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace {

namespace pm = print_menu;

constexpr char kFrontOfficePak[] = "game/win95/art/foffice.pak";
// Of the fourteen chunk references, only entries 9 to 13 are used by this page.
const std::array<ResourceRef, 14> kRefs = page::ChunkRefs<14>(kFrontOfficePak);
const ResourceRef& kFrame = kRefs[9];
const ResourceRef& kPrintNormal = kRefs[10];
const ResourceRef& kPrintPressed = kRefs[11];
const ResourceRef& kRowLit = kRefs[12];
const ResourceRef& kRow = kRefs[13];
constexpr int kFrameX = 150;
constexpr int kFrameY = 150;
constexpr int kPrintX = 247;
constexpr int kPrintY = 313;
// The box of the outcome's line in the frame.
constexpr int kOutcomeBoxX = 160;
constexpr int kOutcomeBoxY = 344;
constexpr int kOutcomeBoxW = 320;
constexpr int kOutcomeBoxH = 18;
// The last row's picture once more below the rows closes the list.
constexpr int kListEndY = pm::kRowY + pm::kRowStep * pm::kReports;

constexpr std::array<const char*, pm::kReports> kLabels = {
    "ROSTER",     "SCHEDULE",           "STANDINGS",           "FREE AGENT LIST",
    "DRAFT LIST", "TEAM LEAGUE LEADERS", "INDV LEAGUE LEADERS", "RECORD BOOK"};

// Leave, print, eight placeholders that keep the rows from index 10 on
// (the bar takes button 7 off every long list), the rows.
const std::vector<NavBarButtonDef>& Buttons() {
  // Built once, on the first call. The empty entry pushed last ends the list. The rows take
  // indices 10 to 17, with commands 173 to 180, at y 192, 204, up to 276.
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l;
    l.push_back({1, nav_bar::kLeaveComputer, 538, nav_bar::kBarY, 0, nav_bar::BarPicture(0, false),
                 nav_bar::BarPicture(0, true)});
    l.push_back({0, int16_t(pm::kPrint), kPrintX, kPrintY, 0, &kPrintNormal, &kPrintPressed});
    for (int i = 2; i < pm::kFirstRowButton; ++i) {
      l.push_back({0, int16_t(nav_bar::kNoCommand), 0, 0, 0, nullptr, nullptr});
    }
    for (int r = 0; r < pm::kReports; ++r) {
      l.push_back({1, int16_t(pm::kFirstReport + r), pm::kRowX, int16_t(pm::kRowY + pm::kRowStep * r), 0, &kRow,
                   &kRowLit});
    }
    l.push_back({});
    return l;
  }();
  return list;
}

}  // namespace

const std::vector<ArtUse>& PrintMenuPanel::ArtUses() {
  static const std::vector<ArtUse> uses = {
      {&computer_art::kMenuPalette, "palette"},
      {&kFrame, "picture", true, kFrameX, kFrameY},
      {&kPrintNormal, "picture", true, kPrintX, kPrintY},
      {&kPrintPressed, "picture", true, kPrintX, kPrintY},
      {&kRow, "picture", true, pm::kRowX, pm::kRowY},
      {&kRowLit, "picture", true, pm::kRowX, pm::kRowY},
      {nav_bar::BarPicture(0, false), "picture", true, 538, nav_bar::kBarY},
      {nav_bar::BarPicture(0, true), "picture", true, 538, nav_bar::kBarY},
      {&playbook_art::kNormalFont, "font"},
      {&office_art::kArrowCursor, "cursor"},
      {&office_art::kWaitCursor, "cursor"},
  };
  return uses;
}

ReportPrinter& PrintMenuPanel::Printer() {
  static ReportPrinter printer;
  return printer;
}

// Rows outside 0 to 7 give an empty label instead of indexing past the table.
const char* PrintMenuPanel::Label(int row) { return row >= 0 && row < pm::kReports ? kLabels[size_t(row)] : ""; }

// The frame and row pictures are loaded here. The font and cursor are only set when a display
// exists, so the panel can be built without one.
PrintMenuPanel::PrintMenuPanel()
    : NavBarPanel(UserClubBackdrop(), Buttons().data(), &computer_art::kMenuPalette) {
  frame_ = LoadImage(&kFrame);
  row_ = LoadImage(&kRow);
  if (g_display != nullptr) {
    Writer().SetFont(FontOf(g_display->AcquireResource(&playbook_art::kNormalFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kArrow);
}

PrintMenuPanel::~PrintMenuPanel() = default;

// With no block, the command reads as no command, and SetCommand does nothing.
uint16_t PrintMenuPanel::Command() const { return Block() != nullptr ? Block()->command : nav_bar::kNoCommand; }

void PrintMenuPanel::SetCommand(uint16_t command) {
  if (Block() != nullptr) Block()->command = command;
}

void PrintMenuPanel::DrawButton(int index) {
  const NavBarButton& b = Button(index);
  // A button whose command is 0 is not drawn, which includes the list's closing entry.
  if (b.command == 0) return;
  page::Draw(b.state != 0 ? b.highlighted : b.normal, Target(), b.x, b.y);
}

void PrintMenuPanel::Render() {
  Writer().SetTarget(&Target());
  HandleInput();
  // The still parts are painted only while the panel is not marked drawn. The row picture at
  // kListEndY (192 + 12 * 8 = 288) sits just under the last row at 276.
  if (!IsDrawn()) {
    const Image* backdrop = Picture() != nullptr ? Picture()->Get() : nullptr;
    if (backdrop != nullptr) backdrop->Blit(Target(), 0, 0);
    page::Draw(frame_, Target(), kFrameX, kFrameY);
    page::Draw(row_, Target(), pm::kRowX, kListEndY);
    SetDrawn();
  }
  const uint16_t command = Command();
  if (command != nav_bar::kNoCommand) {
    for (int i = 0; i < ButtonCount(); ++i) DrawButton(i);
  }
  if (command >= pm::kFirstReport && command < pm::kFirstReport + pm::kReports) {
    // Row commands 173 to 180 become report numbers 1 to 8 by subtracting the print command 172.
    // That is the numbering ReportPrinter::PrintReport switches on.
    chosen_ = command - pm::kPrint;
  } else if (command == pm::kPrint) {
    NavBarButton& print = Button(pm::kPrintButton);
    if (chosen_ == pm::kNoReport) {
      // Nothing to print: the press leaves the page as it was.
      print.state = 0;
      DrawButton(pm::kPrintButton);
      SetCommand(nav_bar::kNoCommand);
    } else if (frames_ < pm::kWaitFrames) {
      ++frames_;
      cursors_.Use(PageCursors::kWait);
    } else {
      frames_ = 0;
      print.state = 0;
      DrawButton(pm::kPrintButton);
      SetCommand(nav_bar::kNoCommand);
      // The new outcome replaces the old line. The text starts at x 163 in a box that starts at x
      // 160 and is 320 wide, so the room is 320 - 2 * 3 = 314 pixels. Characters are dropped from
      // the end until the line fits, keeping at least one.
      outcome_ = PrintOutcomeLine(Printer().PrintReport(chosen_));
      // A long reason is cut to the box.
      constexpr int kRoom = kOutcomeBoxW - 2 * (pm::kOutcomeX - kOutcomeBoxX);
      while (outcome_.size() > 1 && Writer().TextWidth(outcome_) > kRoom) outcome_.pop_back();
      cursors_.Use(PageCursors::kArrow);
    }
  } else if (command != nav_bar::kLeaveComputer) {
    // The leave command is kept standing; any other command not handled above is consumed here.
    SetCommand(nav_bar::kNoCommand);
  }
  // Labels are printed every frame, 12 apart from y 193, one pixel below their row pictures.
  for (int r = 0; r < pm::kReports; ++r) {
    Writer().Print(kLabels[size_t(r)], pm::kLabelX, pm::kLabelY + pm::kRowStep * r);
  }
  // The outcome's line is repainted under its text each frame: a shorter
  // line must not show the end of a longer one.
  const Image* frame = frame_ ? frame_->Get() : nullptr;
  if (frame != nullptr && !outcome_.empty()) {
    // The source rectangle is the box's place relative to the frame drawn at (150, 150), that is
    // (10, 194) inside the frame picture.
    frame->BlitRect(kOutcomeBoxX - kFrameX, kOutcomeBoxY - kFrameY, kOutcomeBoxW, kOutcomeBoxH, Target(),
                    kOutcomeBoxX, kOutcomeBoxY);
    Writer().Print(outcome_, pm::kOutcomeX, pm::kOutcomeY);
  }
  RenderChildren();
}

}  // namespace hm
