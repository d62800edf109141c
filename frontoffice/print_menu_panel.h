// The print menu (panel 37), opened from the front office: eight report
// rows over the club's backdrop, a print button and the leave button. The
// chosen report prints six frames after the press, the stopwatch showing
// meanwhile; the outcome (the printer it went to, the PDF kept, or why it
// failed) then stands on one line below the rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "framework/resource_types.h"
#include "frontoffice/report_printer.h"
#include "office/page_cursors.h"
#include "playbook/nav_bar_panel.h"

namespace hm {

namespace print_menu {
inline constexpr uint16_t kPrint = 172;
inline constexpr uint16_t kFirstReport = 173;  // rows' commands 173-180
inline constexpr int kReports = 8;
inline constexpr int kNoReport = 254;
// Frames the stopwatch shows before the report prints: the counter grows
// to this, and the next frame prints.
inline constexpr int kWaitFrames = 5;
inline constexpr int kPrintButton = 1;
inline constexpr int kFirstRowButton = 10;
inline constexpr int kRowX = 163;
inline constexpr int kRowY = 192;
inline constexpr int kRowStep = 12;
inline constexpr int kLabelX = 179;
inline constexpr int kLabelY = 193;
inline constexpr int kOutcomeX = 163;
inline constexpr int kOutcomeY = 347;
}  // namespace print_menu

class PrintMenuPanel : public NavBarPanel {
 public:
  static const std::vector<ArtUse>& ArtUses();
  // The one report printer of the program.
  static ReportPrinter& Printer();

  PrintMenuPanel();
  ~PrintMenuPanel() override;
  void Render() override;

  int Chosen() const { return chosen_; }
  int PrintFrames() const { return frames_; }
  // The last print's outcome line; empty before the first.
  const std::string& OutcomeLine() const { return outcome_; }
  static const char* Label(int row);

 private:
  uint16_t Command() const;
  void SetCommand(uint16_t command);
  void DrawButton(int index);

  std::unique_ptr<ResourceImage> frame_;
  std::unique_ptr<ResourceImage> row_;
  PageCursors cursors_;
  int chosen_ = print_menu::kNoReport;
  int frames_ = 0;
  std::string outcome_;
};

}  // namespace hm
