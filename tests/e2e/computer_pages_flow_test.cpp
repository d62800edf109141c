// The general manager's computer through the real application: a saved
// league is loaded, the office turned to its computer, and the menu leads
// to the budget pages (a ledger of 27 lines scrolled, the bars in amounts
// and shares), the inbox (a message chosen and deleted, no choice left over
// from a visit before) and the personnel tabs (an administrator fired and
// hired, a scout's regions set, trainers hired up to the limit). Each page
// is saved as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/display.h"
#include "framework/palette.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "league/budget_records.h"
#include "league/email_inbox.h"
#include "league/front_office_data.h"
#include "office/computer_pages.h"
#include "roster/personnel_panel.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace pp = personnel_page;

constexpr int kComputerPagesClub = 12;

// The travel coordinator before a hire with nobody chosen.
StaffRecord g_holder{};
// The texts a page wrote while recorded.
std::vector<TextRecord> g_texts;

// Last month's ledger: pay periods of nine lines each, then entries of the
// shared revenue, a line each.
void WriteLedger(int pay_periods, int single_lines) {
  std::vector<uint8_t> bytes(kLedgerHeaderSize, 0);
  for (int i = 0; i < pay_periods; ++i) bytes.insert(bytes.end(), {uint8_t(LedgerCode::kPayPeriod), uint8_t(14 + 7 * i), 0});
  for (int i = 0; i < single_lines; ++i) bytes.insert(bytes.end(), {uint8_t(LedgerCode::kSharedRevenue), 0, 0});
  bytes.push_back(kListEnd);
  std::string why;
  ASSERT_TRUE(WriteWholeFile(LeagueSetFilePath("LMO"), bytes, &why)) << why;
}

void WriteThreeMessages() {
  EmailInbox inbox{};
  std::string why;
  ASSERT_TRUE(WriteLeagueSetRecord("EMA", inbox, &why)) << why;
  ASSERT_TRUE(inbox.AddMessage(3, "FIRST MESSAGE", &why)) << why;
  ASSERT_TRUE(inbox.AddMessage(4, "SECOND MESSAGE", &why)) << why;
  ASSERT_TRUE(inbox.AddMessage(5, "THIRD MESSAGE", &why)) << why;
}

// Entries 160-191 shown, and those of the personnel page's palette.
std::vector<uint32_t> FaceEntries() {
  std::vector<uint32_t> entries;
  for (int i = 160; i <= 191; ++i) entries.push_back(g_display->GamePalette().Current().GetEntry(i));
  return entries;
}
std::vector<uint32_t> PageEntries() {
  static constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 85, computer_art::kPersonnelPak};
  Palette palette(256);
  EXPECT_TRUE(CopyPaletteResource(g_display->GetResource(&kPalette), palette));
  std::vector<uint32_t> entries;
  for (int i = 160; i <= 191; ++i) entries.push_back(palette.GetEntry(i));
  return entries;
}

class ComputerPagesFlow : public test::SavedLeagueFlow {
 protected:
  ComputerPagesFlow() : SavedLeagueFlow("computer_pages", "COMPUTER", kComputerPagesClub, 31) {}

  void ToTheComputer() {
    LoadTheLeague();
    Check([] {
      WriteLedger(3, 0);  // 27 lines
      WriteThreeMessages();
    });
    OpenTheComputer();
  }
  // A tab or page button, drawn five frames later.
  void Page(int x, int y) {
    Click(x, y);
    Wait(6);
  }
};

TEST_F(ComputerPagesFlow, TheBudgetPagesFromTheComputerMenu) {
  ToTheComputer();
  Capture("01-computer-menu");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kComputerMenu);
    auto* menu = PageOf<ComputerMenuPanel>();
    ASSERT_NE(menu, nullptr);
    // Opened from the office: the stadium in the scouting report's place,
    // and the e-mail button on the bar.
    EXPECT_EQ(menu->Button(4).command, nav_bar::kStadium);
    EXPECT_EQ(menu->Button(7).command, nav_bar::kEmail);
  });
  Bar(56);
  Capture("02-budget");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kBudget);
    ASSERT_NE(PageOf<BudgetPanel>(), nullptr);
    EXPECT_EQ(PageOf<BudgetPanel>()->ShownPage(), budget_page::kNoPage);
  });
  Click(530, 94);  // the projection: not yet drawn
  Check([] { EXPECT_EQ(PageOf<BudgetPanel>()->ShownPage(), budget_page::kNoPage); });
  Wait(5);
  Capture("03-projection");
  Check([] { EXPECT_EQ(PageOf<BudgetPanel>()->ShownPage(), 0); });
  Page(530, 123);  // last month's ledger: 27 lines
  Capture("04-ledger");
  Check([] {
    auto* page = PageOf<BudgetPanel>();
    EXPECT_EQ(page->ShownPage(), 1);
    EXPECT_EQ(BudgetPanel::Data().statement_line_count, 27);
    EXPECT_EQ(page->ButtonCount(), 15);  // the scroll buttons
    EXPECT_EQ(page->ScrollOffset(), 0);
  });
  Click(409, 453);  // down
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<BudgetPanel>()->ScrollOffset(), 1); });
  Click(409, 453);  // no further
  Wait(2);
  Capture("05-ledger-scrolled");
  Check([] { EXPECT_EQ(PageOf<BudgetPanel>()->ScrollOffset(), 1); });
  Click(386, 453);  // up
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<BudgetPanel>()->ScrollOffset(), 0); });
  // A ledger of 26 lines fits the page: no scroll buttons.
  Check([] { WriteLedger(2, 8); });
  Page(530, 94);
  Page(530, 123);
  Check([] {
    EXPECT_EQ(BudgetPanel::Data().statement_line_count, 26);
    EXPECT_EQ(PageOf<BudgetPanel>()->ButtonCount(), 13);
  });
  Page(530, 152);  // revenue
  Capture("06-revenue");
  // Revenue, then expenses pressed before the revenue page is drawn: the
  // expenses are shown, five frames after their press.
  MoveTo(530, 152);
  host_.ScriptClick(frame_, 530, 152, 1);
  Wait(3);
  host_.ScriptClick(frame_, 530, 181, 1);
  Wait(4);
  Check([] { EXPECT_EQ(PageOf<BudgetPanel>()->SelectedPage(), 3); });
  Wait(2);
  Capture("07-expenses");
  Check([] {
    auto* page = PageOf<BudgetPanel>();
    EXPECT_EQ(page->ShownPage(), 3);
    EXPECT_EQ(page->SavedList().size(), 6u);
    EXPECT_EQ(page->Button(13).state, 1);  // amounts
  });
  Click(385, 122);  // shares
  Wait(2);
  Capture("08-expenses-shares");
  Check([] {
    auto* page = PageOf<BudgetPanel>();
    EXPECT_EQ(page->ShownPage(), 3);
    EXPECT_EQ(page->Button(13).state, 0);
    EXPECT_EQ(page->Button(14).state, 1);
  });
  Page(564, 216);  // the coaches' salaries, again in amounts
  Capture("09-coach-salaries");
  Check([] {
    auto* page = PageOf<BudgetPanel>();
    EXPECT_EQ(page->ShownPage(), 4);
    EXPECT_EQ(page->SavedList().size(), 2u);
    EXPECT_EQ(page->Button(13).state, 1);
  });
  Bar(580);  // leave: back to the office's right view
  Wait(3);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOfficeRight); });
  Run();
}

// The bar's buttons act when they are let go: tapped, pressed and let go
// between two frames with the move that brought the pointer there, one
// still acts.
TEST_F(ComputerPagesFlow, ATappedBarButtonActs) {
  ToTheComputer();
  Tap(56, 36);
  Wait(5);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kBudget); });
  Run();
}

TEST_F(ComputerPagesFlow, TheInboxDeletesTheChosenMessageOnly) {
  ToTheComputer();
  Bar(440);
  Capture("11-inbox");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kEmail);
    ASSERT_NE(PageOf<EmailPanel>(), nullptr);
    EXPECT_EQ(EmailPanel::Inbox().count, 3);
    EXPECT_EQ(PageOf<EmailPanel>()->Selected(), email_page::kNoSelection);
  });
  Click(200, 272);  // the fifth row holds nothing
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<EmailPanel>()->Selected(), email_page::kNoSelection); });
  Click(200, 168);  // the first message
  Wait(2);
  Capture("12-first-chosen");
  Check([] { EXPECT_EQ(PageOf<EmailPanel>()->Selected(), email_page::kFirstRow); });
  Click(438, 103);  // delete: ten frames later
  Check([] { EXPECT_EQ(EmailPanel::Inbox().count, 3); });
  Wait(10);
  Capture("13-first-deleted");
  Check([] {
    EmailInbox inbox{};
    ASSERT_TRUE(inbox.Load());
    ASSERT_EQ(inbox.count, 2);
    EXPECT_EQ(inbox.messages[0].subject_line1.Str(), "SECOND MESSAGE");
    EXPECT_EQ(PageOf<EmailPanel>()->Selected(), email_page::kNoSelection);
  });
  // A deletion is called off by choosing another message before its ten
  // frames are over, and the next delete finishes the frames still missing.
  Click(200, 195);  // the third message, now second
  Click(438, 103);
  Click(200, 168);  // the second message, now first
  Wait(12);
  Check([] {
    EXPECT_EQ(EmailPanel::Inbox().count, 2);
    EXPECT_EQ(PageOf<EmailPanel>()->Selected(), email_page::kFirstRow);
    EXPECT_EQ(PageOf<EmailPanel>()->DeleteFrames(), 5);
  });
  Click(438, 103);
  Wait(3);
  Check([] {
    EmailInbox inbox{};
    ASSERT_TRUE(inbox.Load());
    ASSERT_EQ(inbox.count, 1);
    EXPECT_EQ(inbox.messages[0].subject_line1.Str(), "THIRD MESSAGE");
  });
  Click(200, 168);  // chosen, then the page left
  Wait(2);
  Bar(56);
  Bar(440);
  Click(438, 103);  // delete with nothing chosen on this visit
  Wait(12);
  Capture("14-nothing-left-chosen");
  Check([] {
    EXPECT_EQ(PageOf<EmailPanel>()->Selected(), email_page::kNoSelection);
    EXPECT_EQ(EmailPanel::Inbox().count, 1);
  });
  Run();
}

TEST_F(ComputerPagesFlow, PersonnelHiresFiresAndSetsTheScoutsRegions) {
  ToTheComputer();
  Bar(376);
  Capture("21-personnel");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kPersonnel);
    ASSERT_NE(PageOf<PersonnelPanel>(), nullptr);
  });
  Page(530, 94);  // salaries
  Capture("22-salaries");
  Page(530, 123);  // the offensive coach
  Capture("23-offensive-coach");
  Check([] { EXPECT_NE(FaceEntries(), PageEntries()); });  // the coach's face has its colours
  Page(530, 239);  // the equipment manager
  Capture("24-equipment-manager");
  Check([] {
    EXPECT_EQ(PageOf<PersonnelPanel>()->AdminPost(), 0);
    EXPECT_EQ(FaceEntries(), PageEntries());  // and gives them back
  });
  Click(100, 184);  // the first candidate
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<PersonnelPanel>()->SelectedItem(), 0); });
  // A candidate chosen here is not taken by a hire on another tab.
  Page(530, 268);  // the travel coordinator
  Check([] { EXPECT_EQ(PageOf<PersonnelPanel>()->SelectedItem(), pp::kNone); });
  Check([] {
    FrontOfficeStaffData& data = PersonnelPanel::Data();
    ASSERT_TRUE(data.LoadAdministrators());
    g_holder = data.administrators.posts[1];
  });
  Click(64, 299);  // hire with nobody chosen: nothing
  Wait(7);
  Check([] {
    FrontOfficeStaffData& data = PersonnelPanel::Data();
    ASSERT_TRUE(data.LoadAdministrators());
    EXPECT_EQ(data.administrators.posts[1].surname, g_holder.surname);
    EXPECT_EQ(data.administrators.posts[1].employed, g_holder.employed);
  });
  Page(530, 239);
  Click(100, 184);
  Wait(2);
  Click(64, 299);  // hire
  Wait(7);
  Capture("25-equipment-manager-hired");
  Check([] {
    FrontOfficeStaffData& data = PersonnelPanel::Data();
    ASSERT_TRUE(data.LoadAdministrators());
    EXPECT_EQ(data.administrators.posts[0].employed, 1);
    EXPECT_EQ(PageOf<PersonnelPanel>()->SelectedItem(), pp::kNone);
  });
  Click(119, 299);  // fire
  Wait(7);
  Capture("26-equipment-manager-fired");
  Check([] {
    FrontOfficeStaffData& data = PersonnelPanel::Data();
    ASSERT_TRUE(data.LoadAdministrators());
    EXPECT_EQ(data.administrators.posts[0].employed, 0);
    EXPECT_GT(data.staff_pool.count, pp::kPoolRows);
  });
  // The pool scrolls a row a click, down to its last seven and up to its top.
  for (int i = 0; i < 40; ++i) Click(326, 298);
  Wait(2);
  Capture("26a-pool-scrolled");
  Check([] {
    EXPECT_EQ(PageOf<PersonnelPanel>()->PoolOffset(),
              std::min(40, int(PersonnelPanel::Data().staff_pool.count) - pp::kPoolRows));
  });
  for (int i = 0; i < 41; ++i) Click(292, 299);
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<PersonnelPanel>()->PoolOffset(), 0); });

  Page(530, 181);  // the pro scouts
  Check([] {
    // The first scout covers the north alone.
    FrontOfficeStaffData& data = PersonnelPanel::Data();
    ASSERT_TRUE(data.LoadScouts());
    if (data.scouts.groups[0].count == 0) data.ChangeScouts(2, 0, {}, 0);
    const std::array<uint8_t, kScoutRegions> north = {0, 1, 0, 0, 0};
    EXPECT_EQ(data.ChangeScouts(4, 0, north, 0), StaffChange::kDone);
  });
  Page(530, 152);  // the defensive coach, then the pro scouts drawn anew
  Capture("27-defensive-coach");
  Page(530, 181);
  Capture("28-pro-scouts");
  Click(150, 330);  // the first scout: his regions
  Wait(2);
  Check([] { TextWriter::SetRecord(&g_texts); });
  Click(64, 156);  // and the west as well
  Wait(2);
  Check([] {
    TextWriter::SetRecord(nullptr);
    auto written = [](const std::string& text, int x, int y) {
      return std::any_of(g_texts.begin(), g_texts.end(),
                         [&](const TextRecord& r) { return r.text == text && r.x == x && r.y == y; });
    };
    EXPECT_TRUE(written("NORTH", 314, 193));
    EXPECT_TRUE(written("WEST", 314, 262));
    EXPECT_TRUE(written(" 50%", 320, 325));
  });
  Capture("29-scout-north-and-west");
  Check([] {
    FrontOfficeStaffData& data = PersonnelPanel::Data();
    ASSERT_TRUE(data.LoadScouts());
    const ScoutRecord& scout = data.scouts.groups[0].scouts[0];
    EXPECT_EQ(std::vector<uint8_t>(scout.regions, scout.regions + kScoutRegions),
              (std::vector<uint8_t>{0, 1, 0, 0, 1}));
    EXPECT_EQ(pp::CoverageText(scout), " 50%");
  });

  Page(530, 326);  // the trainers
  Capture("30-trainers");
  for (int i = 0; i < 6; ++i) {
    Click(60, 259);  // hire, a sixth time too
    Wait(7);
  }
  Capture("31-five-trainers");
  Check([] {
    FrontOfficeStaffData& data = PersonnelPanel::Data();
    EXPECT_EQ(data.ReadTrainerCount(), kMaxTrainers);
  });
  Click(115, 259);  // fire: the first trainer, chosen when the tab opened
  Wait(7);
  Check([] { EXPECT_EQ(PersonnelPanel::Data().ReadTrainerCount(), kMaxTrainers - 1); });
  Run();
}

}  // namespace
}  // namespace hm
