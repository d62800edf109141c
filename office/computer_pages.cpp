/*
 * Implements the computer's three pages on top of ComputerPagePanel. The menu is the bar alone.
 * The e-mail page reads a run-wide inbox; clicking a row selects its message, and holding the
 * delete command while a message is selected deletes it after a count of frames and then reloads
 * the inbox. On the budget page a page button sets selected_, and after kPageFrames frames
 * ShowPage swaps the second button list and draws that page. The amounts/shares toggles redraw a
 * summary from saved_, and the ledger scrolls one line per click. Each ArtUses list is built once
 * by a static lambda.
 */
#include "office/computer_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/display.h"
#include "league/money_text.h"
#include "league/record_file.h"
#include "office/office_art.h"
#include "office/page_art.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace {

using computer_art::kBudgetPak;
using computer_art::kEmailPak;

constexpr uint16_t kNone = nav_bar::kNoCommand;

// One reference per chunk of budget.pak, indexed by the chunk numbers defined below.
const std::array<ResourceRef, 50> kBudgetRefs = page::ChunkRefs<50>(kBudgetPak);
const std::array<ResourceRef, 7> kEmailRefs = page::ChunkRefs<7>(kEmailPak);

}  // namespace

// --- the computer menu ----------------------------------------------------------

const std::vector<ArtUse>& ComputerMenuPanel::ArtUses() {
  // The lambda runs on the first call only; later calls return the same list.
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&computer_art::kMenuPalette, "palette"}};
    AddBarUses(u);
    return u;
  }();
  return uses;
}

ComputerMenuPanel::ComputerMenuPanel()
    : ComputerPagePanel(nav_bar::StandardBar().data(), &computer_art::kMenuPalette) {}

// --- the e-mail page ------------------------------------------------------------

namespace {

namespace ep = email_page;

constexpr int kFrameX = 90;
constexpr int kFrameY = 88;
constexpr int kMessageY = 160;
// Message lines are 26 pixels apart from y 160, so message 3 is drawn at 238. Each subject's
// second line sits 10 pixels below its first.
constexpr int kMessageStep = 26;
constexpr int kSenderX = 106;
constexpr int kDateX = 198;
constexpr int kSubjectX = 287;
constexpr int kSecondLine = 10;

const std::vector<NavBarButtonDef>& EmailButtons() {
  static const std::vector<NavBarButtonDef> list = [] {
    // After the nine bar entries the delete button lands at index 9 and row r at index 10 + r,
    // which equals its command. Render relies on this when it compares button indices with
    // selected_.
    std::vector<NavBarButtonDef> l = BarWith(7, &kEmailRefs[0]);
    l.push_back({0, int16_t(ep::kDelete), 406, 88, 0, &kEmailRefs[1], &kEmailRefs[2]});
    for (int row = 0; row < kMaxEmailMessages; ++row) {
      // Row buttons start at y 157 and are 27 apart, so row 2 sits at 211.
      l.push_back({1, int16_t(ep::kFirstRow + row), int16_t(ep::kRowX), int16_t(ep::kRowY + ep::kRowStep * row),
                   0, &kEmailRefs[3], &kEmailRefs[4]});
    }
    // The empty entry closes the list.
    l.push_back({});
    return l;
  }();
  return list;
}

}  // namespace

const std::vector<ArtUse>& EmailPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&kEmailRefs[6], "palette"}, {&kEmailRefs[5], "picture", true, kFrameX, kFrameY}};
    AddBarUses(u);
    // Skips the bar entries and the closing entry, leaving the delete button followed by the row
    // buttons.
    std::vector<NavBarButtonDef> own(EmailButtons().begin() + nav_bar::kBarButtons, EmailButtons().end() - 1);
    own.resize(2);  // the delete button and the first row, where the pictures stand
    AddListUses(u, own);
    // The e-mail picture is listed at x 410, where KeepMailButton places the button.
    u.push_back({&kEmailRefs[0], "picture", true, 410, nav_bar::kBarY});
    u.push_back({&playbook_art::kNarrowFont, "font"});
    return u;
  }();
  return uses;
}

EmailInbox& EmailPanel::Inbox() {
  // One inbox for the whole run, shared by every EmailPanel.
  static EmailInbox inbox{};
  return inbox;
}

// Both mail states use chunk 0, so the kept e-mail button looks the same whether lit or not.
EmailPanel::EmailPanel() : ComputerPagePanel(EmailButtons().data(), &kEmailRefs[6], &kEmailRefs[0], &kEmailRefs[0]) {
  frame_ = LoadImage(&kEmailRefs[5]);
  if (g_display != nullptr) Writer().SetFont(FontOf(g_display->AcquireResource(&playbook_art::kNarrowFont)));
  LoadInbox();
}

void EmailPanel::LoadInbox() {
  EmailInbox& inbox = Inbox();
  if (!inbox.Load()) inbox.count = 0;  // the page shows an empty inbox; the file is left as it is
}

void EmailPanel::Render() {
  const bool first = !IsDrawn();
  HandleInput();
  Writer().SetTarget(&Target());
  if (first) {
    DrawBackdrop();
    DrawPicture(frame_, kFrameX, kFrameY);
    SetCommand(0);
    SetDrawn();
  }
  const int count = Inbox().count;
  const uint16_t command = Command();
  // While delete is pending with no selection, the delete button is simply shown unlit. With a
  // selection, frames are counted; on the tenth, the delete and row buttons are all unlit, the
  // message is deleted, the selection is cleared and the inbox is read again.
  if (command == ep::kDelete) {
    if (selected_ == ep::kNoSelection) {
      Button(ep::kDeleteButton).state = 0;
    } else if (++delete_frames_ >= ep::kDeleteFrames) {
      delete_frames_ = 0;
      for (int i = ep::kDeleteButton; i < ButtonCount(); ++i) Button(i).state = 0;
      // selected_ holds a row command, so subtracting 10 gives the message index; command 13
      // deletes message 3.
      Inbox().DeleteMessage(selected_ - ep::kFirstRow);
      selected_ = ep::kNoSelection;
      LoadInbox();
    }
  }
  // Row commands run from 10 to 10 + kMaxEmailMessages - 1.
  const bool row = command >= ep::kFirstRow && command < ep::kFirstRow + kMaxEmailMessages;
  if (row && command - ep::kFirstRow >= count) {
    // A row without a message: the chosen row stays lit, nothing else.
    for (int i = ep::kDeleteButton; i < ButtonCount(); ++i) Button(i).state = i == selected_ ? 1 : 0;
  }
  // Buttons are drawn before a new selection is taken, and DrawButtonsFrom draws nothing once the
  // command is kNone.
  DrawButtonsFrom(0);
  // A row that holds a message becomes the selection. The command is cleared so the click acts
  // only once.
  if (row && command - ep::kFirstRow < count) {
    selected_ = command;
    SetCommand(kNone);
  }
  DrawMessages();
  RenderChildren();
}

void EmailPanel::DrawMessages() {
  const EmailInbox& inbox = Inbox();
  // Clamping keeps a bad count from reading past the message array, and a negative count draws
  // nothing.
  const int count = std::clamp<int>(inbox.count, 0, kMaxEmailMessages);
  for (int i = 0; i < count; ++i) {
    const EmailMessage& m = inbox.messages[i];
    const int y = kMessageY + kMessageStep * i;
    Writer().Print(m.sender.Str(), kSenderX, y);
    Writer().Print(m.date.Str(), kDateX, y);
    Writer().Print(m.subject_line1.Str(), kSubjectX, y);
    Writer().Print(m.subject_line2.Str(), kSubjectX, y + kSecondLine);
  }
}

// --- the budget page -------------------------------------------------------------

namespace {

namespace bp = budget_page;

// The nine bar buttons plus four page buttons make 13. The second list starts at index 13, so
// index 13 is the amounts toggle or the scroll-up button, and index 14 is the shares toggle or the
// scroll-down button.
constexpr int kMainButtons = 13;
constexpr int kToggleAmounts = 13;  // the first button after the main list
constexpr int kToggleShares = 14;
constexpr int kToggleY = 112;
constexpr int kAmountsX = 335;
constexpr int kSharesX = 370;
constexpr int kValueX = 310;
constexpr int kValueY = 148;
constexpr uint8_t kValueColour = 17;
constexpr uint8_t kIncomeColour = 18;
constexpr uint8_t kExpenseColour = 19;

// Chunks of budget.pak.
constexpr int kOwnBar = 0;
// Chunk 32 + page gives the page's header picture: 32 for the projection and 34 to 40 for pages 2
// to 8.
constexpr int kFirstPagePicture = 32;
constexpr int kAmountsNormal = 41;
constexpr int kAmountsLit = 42;
constexpr int kSharesNormal = 43;
constexpr int kSharesLit = 44;
constexpr int kFilledCell = 45;
constexpr int kEmptyCell = 46;
constexpr int kOddStripe = 47;
constexpr int kEvenStripe = 48;
constexpr int kPalette = 49;

// The page buttons (pages 21-29): normal and pressed pictures, the tab
// picture of the page on show, and where they stand.
struct PageButton {
  int16_t x, y;
  uint16_t tab, normal, pressed;
};
// tab, normal and pressed are chunk numbers 1 to 27 of budget.pak; chunks 28 to 31 hold the scroll
// buttons.
constexpr std::array<PageButton, 9> kPages = {{
    {433, 81, 1, 2, 3},   {433, 110, 4, 5, 6},   {433, 139, 7, 8, 9},
    {433, 168, 10, 11, 12}, {500, 197, 13, 14, 15}, {500, 239, 16, 17, 18},
    {500, 282, 19, 20, 21}, {500, 324, 22, 23, 24}, {500, 367, 25, 26, 27},
}};

constexpr int kProjectionX = 75;
constexpr int kProjectionY = 90;
constexpr int kMonthX = 311;
constexpr int kMonthY = 114;
constexpr int kFigureX = 313;
constexpr int kLedgerX = 7;
constexpr int kLedgerY = 69;
constexpr int kStripeX = 12;
constexpr int kStripeY = 118;
constexpr int kLineStep = 12;
constexpr int kHeaderX = 79;
constexpr int kHeaderY = 91;

// Page 0 gets command 21 (kProjection) and page 8 gets command 29 (kTravel).
NavBarButtonDef PageDef(int page, int16_t kind, uint8_t state = 0) {
  const PageButton& b = kPages[size_t(page)];
  return {kind, int16_t(bp::kProjection + page), b.x, b.y, state, &kBudgetRefs[b.normal], &kBudgetRefs[b.pressed]};
}

const std::vector<NavBarButtonDef>& MainList() {
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l = BarWith(1, &kBudgetRefs[kOwnBar]);
    // Pages 0 to 3 sit on the main list; pages 4 to 8 come with the expense list.
    for (int page = 0; page < 4; ++page) l.push_back(PageDef(page, 1));
    l.push_back({});
    return l;
  }();
  return list;
}

std::vector<NavBarButtonDef> Toggles() {
  // The amounts toggle starts lit, matching the amounts view each summary opens in.
  return {{0, int16_t(bp::kAmounts), kAmountsX, kToggleY, 1, &kBudgetRefs[kAmountsNormal], &kBudgetRefs[kAmountsLit]},
          {0, int16_t(bp::kShares), kSharesX, kToggleY, 0, &kBudgetRefs[kSharesNormal], &kBudgetRefs[kSharesLit]}};
}

const std::vector<NavBarButtonDef>& ToggleList() {
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l = Toggles();
    l.push_back({});
    return l;
  }();
  return list;
}

const std::vector<NavBarButtonDef>& ExpenseList() {
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l = Toggles();
    for (int page = 4; page < 9; ++page) l.push_back(PageDef(page, 1));
    l.push_back({});
    return l;
  }();
  return list;
}

const std::vector<NavBarButtonDef>& ScrollList() {
  static const std::vector<NavBarButtonDef> list = {
      {0, int16_t(bp::kLedgerUp), 376, 443, 0, &kBudgetRefs[28], &kBudgetRefs[29]},
      {0, int16_t(bp::kLedgerDown), 399, 443, 0, &kBudgetRefs[30], &kBudgetRefs[31]},
      {}};
  return list;
}

// The sum is taken in 64 bits and then divided, truncating toward zero, to whole thousands.
int64_t TotalThousands(const std::vector<int32_t>& list) {
  int64_t sum = 0;
  for (int32_t v : list) sum += v;
  return sum / 1000;
}

// The amount in thousands is divided by the total in thousands. For example, 250,000 of a
// 1,000,000 total gives 250 / 1000 = 0.25. A zero total or a zero amount gives 0.
double Share(int32_t amount, const std::vector<int32_t>& list) {
  const int64_t total = TotalThousands(list);
  if (total == 0 || amount == 0) return 0.0;
  return double(amount) * 0.001 / double(total);
}

}  // namespace

int bp::BarCells(int view, int32_t amount, const std::vector<int32_t>& list) {
  // In the amounts view each thousand fills one cell, capped at 100: 45,600 fills 45 cells, and a
  // negative amount fills none.
  if (view == 0) return amount < 0 ? 0 : int(std::min<int32_t>(amount / 1000, kBarCells));
  // In the shares view one cell stands for one percent: a share of 0.25 fills 25 cells.
  const double cells = Share(amount, list) * 100.0;
  return cells <= 0.0 ? 0 : std::min(int(cells), kBarCells);
}

std::string bp::BarValue(int view, int32_t amount, const std::vector<int32_t>& list) {
  if (view == 0) return MoneyText(amount);
  char text[32];
  // A share of 0.25 prints as " 25 %".
  std::snprintf(text, sizeof text, "%3.0f %%", Share(amount, list) * 100.0);
  return text;
}

const std::vector<ArtUse>& BudgetPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&kBudgetRefs[kPalette], "palette"},
                             {&playbook_art::kNormalFont, "font"},
                             {&playbook_art::kNarrowFont, "font"},
                             {&kBudgetRefs[kOwnBar], "picture", true, 26, nav_bar::kBarY},
                             {&kBudgetRefs[32], "picture", true, kProjectionX, kProjectionY},
                             {&kBudgetRefs[33], "picture", true, kLedgerX, kLedgerY},
                             {&kBudgetRefs[kFilledCell], "picture", true, bp::kBarX, bp::kBarY},
                             {&kBudgetRefs[kEmptyCell], "picture", true, bp::kBarX, bp::kBarY},
                             {&kBudgetRefs[kOddStripe], "picture", true, kStripeX, kStripeY},
                             {&kBudgetRefs[kEvenStripe], "picture", true, kStripeX, kStripeY}};
    AddBarUses(u);
    for (int c = 34; c <= 40; ++c) u.push_back({&kBudgetRefs[size_t(c)], "picture", true, kHeaderX, kHeaderY});
    for (const PageButton& b : kPages) u.push_back({&kBudgetRefs[b.tab], "picture", true, b.x, b.y});
    // These are the page's own buttons: the four page buttons, the toggles with the expense page
    // buttons, and the two scroll buttons, each list without its closing entry.
    std::vector<NavBarButtonDef> own(MainList().begin() + nav_bar::kBarButtons, MainList().end() - 1);
    own.insert(own.end(), ExpenseList().begin(), ExpenseList().end() - 1);
    own.insert(own.end(), ScrollList().begin(), ScrollList().end() - 1);
    AddListUses(u, own);
    return u;
  }();
  return uses;
}

FrontOfficeData& BudgetPanel::Data() {
  static FrontOfficeData data;
  return data;
}

BudgetPanel::BudgetPanel() : ComputerPagePanel(MainList().data(), &kBudgetRefs[kPalette]) {
  if (g_display != nullptr) {
    normal_font_ = FontOf(g_display->AcquireResource(&playbook_art::kNormalFont));
    narrow_font_ = FontOf(g_display->AcquireResource(&playbook_art::kNarrowFont));
  }
  for (size_t i = 0; i < pictures_.size(); ++i) {
    // Only chunk 0 and chunks 28 to 48 are loaded here, followed by the nine tabs. The page
    // buttons' own pictures come through the button lists instead.
    if (i >= 28 || i == kOwnBar) pictures_[i] = LoadImage(&kBudgetRefs[i]);
  }
  for (const PageButton& b : kPages) pictures_[b.tab] = LoadImage(&kBudgetRefs[b.tab]);
}

void BudgetPanel::Render() {
  text_.SetTarget(&Target());
  // While no command is pending, BeginFrame has already rendered the children and the page stays
  // as drawn.
  if (!BeginFrame()) return;
  const uint16_t command = Command();
  // During a page change (selected page not yet shown) the buttons are redrawn each frame, but not
  // for a toggle click.
  if (selected_ != shown_ && command != bp::kAmounts && command != bp::kShares) DrawButtonsFrom(0);
  // Each frame that a page command stays pending counts toward kPageFrames. ShowPage then runs and
  // clears the command.
  if (command >= bp::kProjection && command <= bp::kTravel) {
    selected_ = command - bp::kProjection;
    ++frames_;
  } else if (command == bp::kAmounts) {
    SwitchView(0);
  } else if (command == bp::kShares) {
    SwitchView(1);
  } else if (command == bp::kLedgerUp) {
    ScrollLedger(kToggleAmounts, -1);
  } else if (command == bp::kLedgerDown) {
    ScrollLedger(kToggleShares, 1);
  }
  // After five frames of a page command, the page is drawn and the count starts again.
  if (frames_ == bp::kPageFrames) {
    frames_ = 0;
    ShowPage();
  }
  RenderChildren();
}

void BudgetPanel::SwitchView(int view) {
  // Only summary pages 2 to 8 have a view to switch. shown_ starts at 254, so nothing is drawn
  // before any page has been shown.
  if (shown_ >= 2 && shown_ < 9) {
    DrawSummaryHeader(shown_);
    DrawPicture(Chunk(view == 0 ? kAmountsLit : kAmountsNormal), kAmountsX, kToggleY);
    DrawPicture(Chunk(view == 0 ? kSharesNormal : kSharesLit), kSharesX, kToggleY);
    DrawBarGraph(view, saved_);
    DrawBarValues(view, saved_);
  }
  // The toggles exist only when a second list has been added beyond the 13 main buttons.
  if (ButtonCount() > kToggleShares) {
    Button(kToggleAmounts).state = view == 0 ? 1 : 0;
    Button(kToggleShares).state = view == 1 ? 1 : 0;
  }
  // Clearing the command makes a toggle click act once.
  SetCommand(kNone);
}

// One click moves the ledger one line: the step is made in the frame after
// the click, the button then shown pressed for a frame and released.
void BudgetPanel::ScrollLedger(int button, int step) {
  if (ButtonCount() <= button) return;
  NavBarButton& b = Button(button);
  if (b.state == 0) {
    page::Draw(b.normal, Target(), b.x, b.y);
    return;
  }
  // The last top line is the line count minus 26: 40 lines allow offsets 0 to 14, and 26 or fewer
  // allow only 0.
  const int last = std::max(0, Data().statement_line_count - bp::kLedgerRows);
  scroll_ = std::clamp(scroll_ + step, 0, last);
  DrawLedgerPage();
  // The pressed state is cleared after one step, so one click moves the ledger exactly one line.
  b.state = 0;
  page::Draw(b.highlighted, Target(), b.x, b.y);
}

void BudgetPanel::ShowPage() {
  // shown_ is updated first, so a later view switch applies to this page.
  shown_ = selected_;
  DrawBackdrop();
  const int page = selected_;
  // Pages 0 and 1 carry only the main list (the ledger may add its scroll list), page 2 adds the
  // toggles, and pages 3 and up add the expense list.
  if (page <= 1) {
    SetPageButtons(MainList().data(), nullptr);
  } else if (page == 2) {
    SetPageButtons(MainList().data(), ToggleList().data());
  } else if (page >= 3) {
    SetPageButtons(MainList().data(), ExpenseList().data());
  }
  // The button of the page on show is the one lit in its group.
  for (int i = nav_bar::kBarButtons; i < ButtonCount(); ++i) {
    NavBarButton& b = Button(i);
    // Only page buttons are changed. For page 5, the button with command 26 is lit and every other
    // page button is unlit.
    if (b.command >= bp::kProjection && b.command <= bp::kTravel) b.state = b.command == bp::kProjection + page;
  }
  DrawButtonsFrom(0);
  if (page == 0) {
    DrawProjectionPage();
  } else if (page == 1) {
    DrawLedgerPage();
  } else {
    DrawSummaryHeader(page);
    const PageAmounts& amounts = Data().page_amounts;
    // Up to kMax amounts are kept so a toggle can redraw the bars without rereading them; a
    // negative count keeps none.
    saved_.assign(amounts.amounts.begin(), amounts.amounts.begin() + std::clamp(amounts.count, 0, PageAmounts::kMax));
    DrawBarGraph(0, saved_);
    DrawBarValues(0, saved_);
  }
  SetCommand(kNone);
}

void BudgetPanel::DrawProjectionPage() {
  DrawPicture(Chunk(kFirstPagePicture), kProjectionX, kProjectionY);
  DrawPicture(Chunk(kPages[0].tab), kPages[0].x, kPages[0].y);
  GMFile managers{};
  FrontOfficeData& data = Data();
  const int club = UserClubBackdrop();
  // If the GMD record cannot be read, or the club is out of range, the page shows its picture and
  // tab only.
  if (!ReadLeagueSetRecord("GMD", managers) || club >= kClubCount) return;
  const int rank = managers[size_t(club)].rank;
  // Both projections must succeed before any figure is printed.
  if (!data.ProjectMonth(rank) || !data.ProjectSeason(rank)) return;
  const BudgetPageTexts& t = data.page_texts;
  text_.SetFont(normal_font_);
  text_.Print(t.month_name, kMonthX, kMonthY);
  text_.SetFont(narrow_font_);
  const std::array<const std::string*, 7> lines = {&t.cash,    &t.costs,             &t.pay_periods,
                                                   &t.month_expense, &t.revenue, &t.month_end_balance,
                                                   &t.season_end_balance};
  // Figures are printed 17 pixels apart from y 145, so the seventh lands at 247.
  for (size_t i = 0; i < lines.size(); ++i) text_.Print(*lines[i], kFigureX, 145 + 17 * int(i));
}

void BudgetPanel::DrawLedgerPage() {
  FrontOfficeData& data = Data();
  if (!data.FormatLastMonthLedger()) return;
  const int count = std::clamp(data.statement_line_count, 0, kStatementLines);
  const int visible = std::min(count, bp::kLedgerRows);
  // The offset outlives the page; a shorter ledger since then pulls it back.
  scroll_ = std::clamp(scroll_, 0, std::max(0, count - bp::kLedgerRows));
  const uint16_t command = Command();
  // A scroll click redraws only the rows and keeps the frame and button list. Any other command
  // repaints both.
  if (command != bp::kLedgerUp && command != bp::kLedgerDown) {
    DrawPicture(Chunk(33), kLedgerX, kLedgerY);
    SetPageButtons(MainList().data(), count > bp::kLedgerRows ? ScrollList().data() : nullptr);
    // The scroll buttons are shown as soon as the ledger has them.
    for (int i = kMainButtons; i < ButtonCount(); ++i) DrawButton(i);
  }
  DrawPicture(Chunk(kPages[1].tab), kPages[1].x, kPages[1].y);
  text_.SetFont(narrow_font_);
  for (int r = 0; r < visible; ++r) {
    // r + scroll_ stays below count, since scroll_ is at most count - 26 when count is above 26,
    // and is 0 otherwise.
    const LedgerLine& l = data.statement_lines[size_t(r + scroll_)];
    const int y = kStripeY + kLineStep * r;
    // Rows alternate between the two stripe pictures.
    DrawPicture(Chunk(r % 2 == 1 ? kOddStripe : kEvenStripe), kStripeX, y);
    text_.DrawColorText(l.date, 15, y + 1, 0);
    text_.DrawColorText(l.label, 60, y + 1, 0);
    text_.DrawColorText(l.amount_out, 172, y + 1, kExpenseColour);
    text_.DrawColorText(l.amount_in, 254, y + 1, kIncomeColour);
    text_.DrawColorText(l.balance, 332, y + 1, kExpenseColour);
  }
}

void BudgetPanel::DrawSummaryHeader(int page) {
  DrawPicture(Chunk(kFirstPagePicture + page), kHeaderX, kHeaderY);
  const PageButton& b = kPages[size_t(page)];
  DrawPicture(Chunk(b.tab), b.x, b.y);
  FrontOfficeData& data = Data();
  bool ok = false;
  switch (page) {
    case 2: ok = data.SummarizeLastMonthRevenue(); break;
    case 3: ok = data.SummarizeExpenses(); break;
    case 4: ok = data.SummarizeCoachSalaries(); break;
    case 5: ok = data.SummarizeAdminSalaries(); break;
    case 6: ok = data.SummarizeScoutSalaries(); break;
    case 7: ok = data.SummarizeMedicalSalaries(); break;
    // Page 8, or any other page number, shows the travel costs.
    default: ok = data.SummarizeTravelCosts(); break;
  }
  // A summary that cannot be made shows no bars rather than old ones.
  if (!ok) data.page_amounts.count = 0;
  // The toggles are reset to amounts lit; SwitchView redraws them for its own view after this
  // call.
  DrawPicture(Chunk(kAmountsLit), kAmountsX, kToggleY);
  DrawPicture(Chunk(kSharesNormal), kSharesX, kToggleY);
}

void BudgetPanel::DrawBarGraph(int view, const std::vector<int32_t>& list) {
  for (size_t r = 0; r < list.size(); ++r) {
    const int y = bp::kBarY + bp::kRowStep * int(r);
    // All 100 empty cells are drawn first, then the filled ones over them. Cells are 3 pixels
    // apart, and rows are 51 apart from y 164.
    for (int k = 0; k < bp::kBarCells; ++k) DrawPicture(Chunk(kEmptyCell), bp::kBarX + bp::kCellStep * k, y);
    const int cells = bp::BarCells(view, list[r], list);
    for (int k = 0; k < cells; ++k) DrawPicture(Chunk(kFilledCell), bp::kBarX + bp::kCellStep * k, y);
  }
}

void BudgetPanel::DrawBarValues(int view, const std::vector<int32_t>& list) {
  text_.SetFont(narrow_font_);
  for (size_t r = 0; r < list.size(); ++r) {
    // Each value is printed on its bar's row, starting at y 148.
    text_.DrawColorText(bp::BarValue(view, list[r], list), kValueX, kValueY + bp::kRowStep * int(r), kValueColour);
  }
}

}  // namespace hm
