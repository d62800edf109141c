// What the office pages load and where they click, held against the art
// manifest and the packs the generator makes from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "framework/atomic_file.h"
#include "office/calendar_panel.h"
#include "office/draft_list_panel.h"
#include "office/draft_pages.h"
#include "office/exhibition_setup.h"
#include "office/gm_side_panels.h"
#include "office/injury_report_panel.h"
#include "office/game_menu_panel.h"
#include "office/front_office_panels.h"
#include "office/gm_office_panels.h"
#include "office/legal_notice_panel.h"
#include "office/office_art_check.h"
#include "office/room_strip.h"
#include "office/staff_meeting_panel.h"
#include "office/start_menu_panel.h"
#include "office/team_levels_panel.h"
#include "office/team_select_panel.h"
#include "office/trade_panel.h"
#include "roster/gm_contract_panel.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_text.h"
#include "tools/mkdata/game_tree.h"
#include "tools/mkdata/sound_files.h"
#include "tools/writers/art_writers.h"
#include "tools/writers/pack_writer.h"

namespace hm {
namespace {

constexpr std::string_view kArtFolder = "game/win95/art/";

class OfficeArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest_, &error)) << error;
  }

  // The manifest entry of a reference, or null.
  const ArtEntry* EntryOf(const ResourceRef& ref) const {
    std::string_view file = ref.FileName();
    if (file.substr(0, kArtFolder.size()) != kArtFolder) return nullptr;
    return manifest_.Find(file.substr(kArtFolder.size()), ref.chunk_index);
  }

  ArtManifest manifest_;
};

std::vector<office_art::ArtUse> AllUses() {
  std::vector<office_art::ArtUse> uses;
  for (const auto* page : OfficeArtUses()) uses.insert(uses.end(), page->begin(), page->end());
  const auto& contract = GMContractPanel::ArtUses();
  uses.insert(uses.end(), contract.begin(), contract.end());
  // Every room's lit button, those of rooms whose pages are still to come
  // included.
  for (int room = 1; room <= 6; ++room) {
    const auto& strip = RoomStrip::ArtUses(room);
    uses.insert(uses.end(), strip.begin(), strip.end());
  }
  return uses;
}

std::string Name(const ResourceRef& ref) {
  return std::string(ref.FileName()) + " chunk " + std::to_string(ref.chunk_index);
}

TEST_F(OfficeArtTest, EveryPieceOfArtThePagesLoadIsInTheManifestAsWhatTheyLoadItAs) {
  for (const office_art::ArtUse& use : AllUses()) {
    SCOPED_TRACE(Name(*use.ref));
    const ArtEntry* entry = EntryOf(*use.ref);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(ArtKindName(entry->kind), use.kind);
    if (use.has_place) {
      EXPECT_EQ(entry->x, use.x);
      EXPECT_EQ(entry->y, use.y);
    }
  }
}

TEST_F(OfficeArtTest, TheGeneratedPacksHoldIt) { test::ExpectArtLoads(AllUses()); }

// Start-up refuses a pack that lacks what the pages load, by chunk.
TEST_F(OfficeArtTest, StartUpFindsAPackWithoutThePagesArt) {
  std::filesystem::path art;
  std::string error;
  ASSERT_TRUE(test::FindGeneratedArt(art, &error)) << error;
  std::vector<uint8_t> league;
  ASSERT_TRUE(ReadWholeFile(art / "game/win95/art/league.pak", league));
  const std::vector<office_art::ArtUse>& uses = StartMenuPanel::ArtUses();
  std::vector<office_art::ArtUse> league_uses;
  for (const office_art::ArtUse& use : uses) {
    if (std::string_view(use.ref->FileName()).ends_with("league.pak")) league_uses.push_back(use);
  }
  EXPECT_EQ(CheckArtPack(league, league_uses), "");

  // The pack as the game expects it, with one thing wrong each time.
  auto pack = [](int last, uint32_t tag_of_3) {
    PackWriter writer;
    for (int i = 0; i <= last; ++i) {
      const uint32_t tag = i == 0 ? kTagCMAP : i == 10 || i == 16 ? kTagDFNT : kTagPMAP;
      writer.SetChunk(uint32_t(i), i == 3 ? tag_of_3 : tag, std::vector<uint8_t>(12, 1), i == 1);
    }
    return writer.Bytes();
  };
  EXPECT_EQ(CheckArtPack(pack(16, kTagPMAP), league_uses), "");
  EXPECT_EQ(CheckArtPack(pack(12, kTagPMAP), league_uses),
            "no chunk 13 (the picture the pages need)");
  EXPECT_EQ(CheckArtPack(pack(16, kTagDFNT), league_uses),
            "chunk 3 is \"DFNT\", not the picture the pages need");
  std::vector<uint8_t> cut = pack(16, kTagPMAP);
  cut.resize(cut.size() - 3);
  EXPECT_EQ(CheckArtPack(cut, league_uses), "chunk 16 runs past the end of the file");
  std::vector<uint8_t> damaged = pack(16, kTagPMAP);
  damaged[kChunkHeaderSize + 12 + kChunkHeaderSize + 4] ^= 0xFF;  // chunk 1's packed stream
  EXPECT_EQ(CheckArtPack(damaged, league_uses).substr(0, 7), "chunk 1");
}

// A page's hit areas and the picture it shows them on.
struct PageAreas {
  const char* name;
  std::vector<HotArea> areas;
  int chunk;
  const char* pack = "league.pak";
  size_t first = 1;  // areas before it are not drawn as elements
};

template <typename Table>
std::vector<HotArea> AreasOf(const Table& table, size_t count = SIZE_MAX) {
  std::vector<HotArea> areas;
  for (const auto& a : table) {
    if (areas.size() == count) break;
    if constexpr (std::is_same_v<std::decay_t<decltype(a)>, office_view::Area>) {
      areas.push_back(a.rect);
    } else {
      areas.push_back(a);
    }
  }
  return areas;
}

// The pages whose hit areas are drawn as elements of their pictures.
std::vector<PageAreas> DrawnPages() {
  const auto& staff = staff_page::Areas();
  auto staff_from = [&](size_t from, size_t count) {
    return std::vector<HotArea>(staff.begin() + long(from), staff.begin() + long(from + count));
  };
  const size_t medical = office_view::MedicalRoomView().areas.size();
  const size_t coaches = office_view::CoachOfficeView().areas.size();
  const size_t front_office = office_view::FrontOfficeView().areas.size();
  return {
      {"main", AreasOf(StartMenuPanel::MainAreas()), 1},
      {"list", AreasOf(StartMenuPanel::ListAreas()), 3},
      {"names", AreasOf(StartMenuPanel::NameEntryAreas()), 2},
      {"question", AreasOf(StartMenuPanel::QuestionAreas()), 12},
      {"club choice", AreasOf(TeamSelectPanel::Buttons()), 8, "teamsel.pak"},
      {"club levels", AreasOf(TeamLevelsPanel::Areas()), 1, "teamsel.pak", 7},
      {"contract", AreasOf(GMContractPanel::Areas(), 5), 1, "contract.pak", 2},
      {"game menu", AreasOf(GameMenuPanel::MenuAreas()), 1, "usropt.pak"},
      {"saved leagues", AreasOf(GameMenuPanel::ListAreas()), 2, "usropt.pak"},
      {"gm options", AreasOf(GameMenuPanel::OptionAreas()), 8, "usropt.pak"},
      {"calendar arrows", AreasOf(CalendarPanel::Areas(), 3), 1, "calendar.pak"},
      {"medical room", AreasOf(office_view::MedicalRoomView().areas), 1, "xray.pak", medical - 2},
      {"coaches' office", AreasOf(office_view::CoachOfficeView().areas), 1, "coachoff.pak", coaches - 3},
      {"front office", AreasOf(office_view::FrontOfficeView().areas), 8, "foffice.pak", front_office - 3},
      {"club history", AreasOf(front_office::HistoryAreas()), 18, "foffice.pak",
       size_t(front_office::kPreviousClub)},
      // The staff meetings: the rows and the resign key of both rooms, the
      // call's dialog, the resignation's, the yes and no box.
      {"office meeting rows", staff_from(0, 12), 14, "firecoch.pak", 7},
      {"office meeting resign", staff_from(staff_page::kResignKey, 1), 14, "firecoch.pak", 0},
      {"coaches' meeting rows", staff_from(0, 12), 12, "fireadmn.pak", 7},
      {"coaches' meeting resign", staff_from(staff_page::kResignKey, 1), 12, "fireadmn.pak", 0},
      {"call", staff_from(0, 16), 15, "firecoch.pak", 13},
      {"resignation", staff_from(0, 15), 0, "fireadmn.pak", 13},
      {"yes and no", staff_from(0, 19), 5, "fireadmn.pak", 17},
  };
}

// Each page's hit areas are drawn as buttons, fields or choices of its
// picture, at the same place and with the same caption.
TEST_F(OfficeArtTest, TheHitAreasAreWhereThePicturesDrawThem) {
  for (const PageAreas& page : DrawnPages()) {
    const ArtEntry* picture = manifest_.Find(page.pack, page.chunk);
    ASSERT_NE(picture, nullptr);
    for (size_t i = page.first; i < page.areas.size(); ++i) {
      const HotArea& a = page.areas[i];
      SCOPED_TRACE(std::string(page.name) + " area " + std::to_string(i));
      const ArtRect rect{a.x, a.y, a.width, a.height};
      const ArtElement* drawn = nullptr;
      for (const ArtElement& e : picture->elements) {
        if (e.kind != "text-zone" && e.kind != "helmet" && e.rect == rect) drawn = &e;
      }
      ASSERT_NE(drawn, nullptr);
      EXPECT_TRUE(*a.caption == '\0' || drawn->text == a.caption) << drawn->text;
    }
  }
}

// The words a page's picture writes, measured in their face and size, never
// cross the edge of an area the page clicks on: they are either what the
// area shows (a club's name in its list) or stand clear of it, so that a
// hint is never read through a button nor clicked by mistake, and a caption
// beside a box (an option's words between its off and on boxes) is read as
// apart from it.
TEST_F(OfficeArtTest, ThePicturesWordsStandClearOfTheHitAreas) {
  std::vector<PageAreas> pages = DrawnPages();
  const std::pair<const char*, const office_view::ViewDef*> views[] = {
      {"office", &office_view::MainView()},
      {"office turned left", &office_view::LeftView()},
      {"office turned right", &office_view::RightView()},
      {"scouting office", &office_view::ScoutingView()},
      {"scouting office turned left", &office_view::ScoutingLeftView()},
      {"contract office", &office_view::ContractOfficeView()},
  };
  std::deque<std::string> packs;  // the views' packs, named by their pictures
  for (const auto& [name, view] : views) {
    packs.push_back(std::string(view->background.FileName()).substr(kArtFolder.size()));
    pages.push_back({name, AreasOf(view->areas), view->background.chunk_index, packs.back().c_str()});
  }
  pages.push_back({"calendar", AreasOf(CalendarPanel::Areas()), 1, "calendar.pak"});
  pages.push_back({"exhibition", AreasOf(exhibition::kHotAreas), 1, "exhib.pak"});
  pages.push_back({"rankings", AreasOf(GMRankingsPanel::Areas()), 34, "gmoffice.pak"});
  pages.push_back({"stereo", AreasOf(StereoPanel::Areas()), 16, "gmoffice.pak"});
  pages.push_back({"injury report", AreasOf(InjuryReportPanel::Areas()), 3, "xray.pak"});
  pages.push_back({"trade", AreasOf(TradePanel::Areas()), 11, "scout.pak"});
  pages.push_back({"draft list board", AreasOf(DraftListPanel::BoardAreas()), 5, "scout.pak"});
  pages.push_back({"draft list", AreasOf(DraftListPanel::ListAreas()), 8, "scout.pak"});
  pages.push_back({"draft board", AreasOf(DraftBoardPanel::Areas()), 1, "draft.pak"});
  pages.push_back({"draft results", AreasOf(DraftResultsPanel::Areas()), 3, "draft.pak"});

  ArtFonts fonts;
  std::string error;
  for (const PageAreas& page : pages) {
    const ArtEntry* picture = manifest_.Find(page.pack, page.chunk);
    ASSERT_NE(picture, nullptr) << page.name;
    for (const ArtElement& e : picture->elements) {
      if (e.kind != "label" && e.kind != "hint" && e.kind != "line" && e.kind != "ink" && e.kind != "print") {
        continue;
      }
      ArtRect box;
      ASSERT_TRUE(PaintedBox(e, fonts, box, &error)) << error;
      for (const HotArea& a : page.areas) {
        if (a.width >= 640 && a.height >= 480) continue;  // the whole screen
        const ArtRect area{a.x, a.y, a.width, a.height};
        EXPECT_TRUE(test::BlankBetween(box, area) >= test::kWordClearance || area.Contains(box))
            << page.name << ": \"" << e.text << "\" at " << box.x << "," << box.y << " " << box.w << "x"
            << box.h << " is not " << test::kWordClearance << " pixels clear of the area " << a.x << "," << a.y
            << " " << a.width << "x" << a.height << " " << a.caption;
      }
    }
  }
}

// The call's dialog offers the general manager's two talk choices in the
// words the staff answer to.
TEST_F(OfficeArtTest, TheCallOffersTheTalkChoicesTheStaffAnswer) {
  SoundTable sounds;
  std::string error;
  ASSERT_TRUE(ReadSoundTable(DefaultContentFolder(), sounds, &error)) << error;
  const ArtEntry* dialog = manifest_.Find("firecoch.pak", 15);
  ASSERT_NE(dialog, nullptr);
  const auto& areas = staff_page::Areas();
  for (int k = 0; k < 2; ++k) {
    const HotArea& a = areas[size_t(staff_page::kChoiceOne + k)];
    std::string said = sounds.choices[size_t(k)];
    for (char& c : said) c = char(std::toupper(static_cast<unsigned char>(c)));
    bool offered = false;
    for (const ArtElement& e : dialog->elements) {
      offered = offered || (e.rect == ArtRect{a.x, a.y, a.width, a.height} && e.text == said);
    }
    EXPECT_TRUE(offered) << said;
  }
}

}  // namespace
}  // namespace hm
