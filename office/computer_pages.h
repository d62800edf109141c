// The general manager's computer: its menu (panel 43), the budget page
// (panel 44) and the e-mail page (panel 50), all on the navigation bar.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/art_use.h"
#include "framework/text_writer.h"
#include "league/email_inbox.h"
#include "league/front_office_data.h"
#include "office/computer_page_panel.h"

namespace hm {

// The computer's main page: the club's backdrop and the bar alone.
class ComputerMenuPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();
  ComputerMenuPanel();
};

namespace email_page {
inline constexpr uint16_t kDelete = 20;
inline constexpr uint16_t kFirstRow = 10;
inline constexpr int kDeleteButton = 9;
inline constexpr int kDeleteFrames = 10;
inline constexpr int kNoSelection = 254;
inline constexpr int kRowX = 103;
inline constexpr int kRowY = 157;
inline constexpr int kRowStep = 27;
}  // namespace email_page

// The inbox: up to ten messages, one chosen and deleted ten frames after
// the delete button is pressed.
class EmailPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();
  // The page's inbox, read from the league's file.
  static EmailInbox& Inbox();

  EmailPanel();
  void Render() override;
  void DrawMessages();

  // The chosen message's row command (10-19), 254 for none.
  int Selected() const { return selected_; }
  int DeleteFrames() const { return delete_frames_; }

 private:
  void LoadInbox();

  std::unique_ptr<ResourceImage> frame_;
  int selected_ = email_page::kNoSelection;
  int delete_frames_ = 0;
};

namespace budget_page {
inline constexpr uint16_t kProjection = 21;
inline constexpr uint16_t kLedger = 22;
inline constexpr uint16_t kRevenue = 23;
inline constexpr uint16_t kExpenses = 24;
inline constexpr uint16_t kTravel = 29;
inline constexpr uint16_t kAmounts = 30;
inline constexpr uint16_t kShares = 31;
inline constexpr uint16_t kLedgerUp = 188;
inline constexpr uint16_t kLedgerDown = 189;
inline constexpr int kPageFrames = 5;
inline constexpr int kNoPage = 254;
inline constexpr int kLedgerRows = 26;
inline constexpr int kBarCells = 100;
inline constexpr int kBarX = 95;
inline constexpr int kBarY = 164;
inline constexpr int kRowStep = 51;
inline constexpr int kCellStep = 3;

// The filled cells of a bar and its value text, in amounts (view 0) or
// shares of the list's total (view 1).
int BarCells(int view, int32_t amount, const std::vector<int32_t>& list);
std::string BarValue(int view, int32_t amount, const std::vector<int32_t>& list);
}  // namespace budget_page

// The money pages: projection, last month's ledger, revenue, expenses and
// the five expense details, each drawn five frames after its button.
class BudgetPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();
  // The page's money object, kept for the whole run.
  static FrontOfficeData& Data();

  BudgetPanel();
  void Render() override;
  void ShowPage();

  int SelectedPage() const { return selected_; }
  int ShownPage() const { return shown_; }
  int ScrollOffset() const { return scroll_; }
  const std::vector<int32_t>& SavedList() const { return saved_; }

 private:
  void DrawProjectionPage();
  void DrawLedgerPage();
  // The header of pages 23-29: its picture, tab and summary.
  void DrawSummaryHeader(int page);
  void DrawBarGraph(int view, const std::vector<int32_t>& list);
  void DrawBarValues(int view, const std::vector<int32_t>& list);
  void SwitchView(int view);
  void ScrollLedger(int button, int step);
  const std::unique_ptr<ResourceImage>& Chunk(int chunk) { return pictures_[size_t(chunk)]; }

  TextWriter text_;
  const BitmapFont* normal_font_ = nullptr;
  const BitmapFont* narrow_font_ = nullptr;
  std::array<std::unique_ptr<ResourceImage>, 49> pictures_;
  std::vector<int32_t> saved_;
  int frames_ = 0;
  int selected_ = 0;
  int shown_ = budget_page::kNoPage;
  int scroll_ = 0;
};

}  // namespace hm
