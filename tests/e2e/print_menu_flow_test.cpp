// The print menu through the real application: a saved league is loaded,
// the user walks to the front office and opens the print menu, chooses the
// roster and prints it. The machine has no print queue, so the report is
// kept as a PDF in game/prints, and the menu says where.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/screen_catalogue.h"
#include "frontoffice/print_menu_panel.h"
#include "league/club_identities.h"
#include "tests/e2e/saved_league.h"
#include "tests/host/pdf_text.h"

namespace hm {
namespace {

namespace pm = print_menu;

constexpr int kPrintClub = 17;

class PrintMenuFlow : public test::SavedLeagueFlow {
 protected:
  PrintMenuFlow() : SavedLeagueFlow("print_menu", "PRINTS", kPrintClub, 41) {}
};

TEST_F(PrintMenuFlow, TheRosterPrintedFromTheFrontOfficeIsKeptAsAPdf) {
  LoadTheLeague();
  Click(138, 442);  // the office
  Wait(5);
  Click(451, 442);  // the front office
  Wait(5);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kFrontOffice); });
  Click(574, 220);  // the print menu
  Wait(10);
  Capture("01-print-menu");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kPrintMenu);
    ASSERT_NE(PageOf<PrintMenuPanel>(), nullptr);
  });
  Click(200, pm::kRowY + 5);  // ROSTER
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<PrintMenuPanel>()->Chosen(), 1); });
  Click(280, 325);  // print
  Check([] { EXPECT_TRUE(PageOf<PrintMenuPanel>()->OutcomeLine().empty()); });
  Wait(8);
  Capture("02-printed");
  const std::filesystem::path pdf = root_ / "game" / "prints" / "roster-1.pdf";
  Check([this, pdf] {
    EXPECT_EQ(PageOf<PrintMenuPanel>()->OutcomeLine(), "SAVED AS game/prints/roster-1.pdf");
    ASSERT_EQ(host_.Prints().Printed().size(), 1u);
    EXPECT_EQ(host_.Prints().Printed()[0].name, "ROSTER");
    const std::vector<std::string> pages = host::PdfPages(pdf.string());
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find(ClubNicknameUpper(kPrintClub) + " ROSTER"), std::string::npos);
    EXPECT_NE(pages.back().find("PB=PassBlock,DU=Durability"), std::string::npos);
  });
  Click(560, 36);  // back to the front office
  Wait(10);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kFrontOffice); });
  Run();
}

}  // namespace
}  // namespace hm
