// The game's tables of texts held against the generated fonts: every
// character of a text has a glyph of its own in each font that may draw it.
// The flows watch every text they show (flow_test.h); these are the tables
// whose texts a flow need not reach: the names the shipped data gives
// (clubs, plays, formations, sets), the newspaper's firing stories, and the
// start menu's captions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "league/club_identities.h"
#include "newspaper/fired_stories.h"
#include "office/start_menu_panel.h"
#include "playbook/play_editor_panel.h"
#include "playbook/play_selection_panel.h"
#include "playbook/play_tables.h"
#include "playbook/team_playbook.h"
#include "tests/e2e/generated_tree.h"
#include "tests/e2e/glyph_watch.h"

namespace hm {
namespace {

class TextGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest_, &error)) << error;
    root_ = std::filesystem::temp_directory_path() / ("hm-text-glyphs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(test::LayGeneratedTree(root_, &error)) << error;
    old_root_ = GameRoot();
    SetGameRoot(root_);
    ClearResourceTypes();
    RegisterFrameworkResourceTypes();
  }
  void TearDown() override {
    cache_.FreeAll();
    ClearResourceTypes();
    SetGameRoot(old_root_);
    std::filesystem::remove_all(root_);
  }

  const BitmapFont* Font(const std::string& pack, int chunk) {
    names_.push_back("game/win95/art/" + pack);
    refs_.push_back({ResourceRef::kOneChunk, uint16_t(chunk), names_.back().c_str()});
    return FontOf(cache_.Get(&refs_.back()));
  }
  // Each text in the font, and in every font when `pack` is empty (names
  // of the data are written by many pages).
  void Expect(const std::vector<std::string>& texts, const std::string& what, const std::string& pack = {},
              int chunk = 0) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(texts.empty());
    for (const ArtPackSpec& p : manifest_.packs) {
      for (const ArtEntry& e : p.entries) {
        if (e.kind != ArtKind::kFont) continue;
        if (!pack.empty() && (p.file != pack || e.chunk != chunk)) continue;
        const BitmapFont* font = Font(p.file, e.chunk);
        ASSERT_NE(font, nullptr) << p.file << " chunk " << e.chunk;
        for (const std::string& text : texts) {
          const std::string fault = test::GlyphFault(text, *font, &e);
          EXPECT_EQ(fault, "") << p.file << " chunk " << e.chunk;
        }
      }
    }
  }

  ArtManifest manifest_;
  GameResources cache_;
  std::deque<std::string> names_;
  std::deque<ResourceRef> refs_;
  std::filesystem::path root_;
  std::filesystem::path old_root_;
};

TEST_F(TextGlyphs, TheShippedNamesAndStoriesHaveAGlyphInEveryFont) {
  std::vector<std::string> clubs;
  for (const ClubIdentity& c : ShippedClubs()) {
    for (const std::string& text : {c.city, c.nickname, c.abbreviation, c.code, c.NicknameUpper(), c.FullName()}) {
      clubs.push_back(text);
    }
  }
  Expect(clubs, "the clubs' names");

  std::vector<std::string> plays;
  auto add = [&plays](const char* name) {
    if (name != nullptr && *name != '\0') plays.push_back(name);
  };
  const PlayTableSet& tables = BuiltInPlayTables();
  for (const char* name : tables.setNames) add(name);
  for (const char* name : tables.extraSetNames) add(name);
  for (const char* name : tables.defensePlayNames) add(name);
  for (const OffensePlayInfo& info : tables.offensePlayInfo) add(info.name);
  for (int f = 0; f < 32; ++f) {
    add(play_page::OffenseFormationName(f));
    add(play_editor::DefenseFormationName(f));
  }
  for (int s = 0; s < 256; ++s) add(play_editor::DefenseSetName(s));
  for (const char* name : kOffenseDepthFormationNames) add(name);
  for (const char* name : kDefenseDepthFormationNames) add(name);
  Expect(plays, "the plays', formations' and sets' names");

  std::vector<std::string> stories;
  for (int reason = 0; reason < kFiredStoryReasons; ++reason) {
    for (int variant = 0; variant < kFiredStoryVariants; ++variant) {
      for (const std::string& line : FiredStoryLines(reason, variant, "JOHN DOE", "Tritons")) {
        stories.push_back(line);
      }
    }
  }
  Expect(stories, "the firing stories", "gmnews.pak", 23);
}

TEST_F(TextGlyphs, TheStartMenuCaptionsHaveAGlyphInItsFont) {
  std::vector<std::string> captions;
  for (const HotArea& a : StartMenuPanel::MainAreas()) captions.push_back(a.caption);
  for (const HotArea& a : StartMenuPanel::ListAreas()) captions.push_back(a.caption);
  for (const HotArea& a : StartMenuPanel::NameEntryAreas()) captions.push_back(a.caption);
  for (const HotArea& a : StartMenuPanel::QuestionAreas()) captions.push_back(a.caption);
  std::erase(captions, std::string());
  Expect(captions, "the start menu's captions", "league.pak", 10);
}

// The check itself: a code without a glyph, and a character whose glyph
// means something else outside the one place it is drawn for.
TEST(GlyphFaultTest, FindsWhatAFontCannotDrawAsItself) {
  BitmapFont font;
  for (int c = 32; c <= 126; ++c) font.widths[size_t(c)] = 5;
  ArtEntry entry;
  entry.kind = ArtKind::kFont;
  entry.caret = ';';
  entry.left_arrow = '[';
  entry.right_arrow = ']';
  struct Case {
    std::string text;
    bool fault;
  };
  const Case cases[] = {
      {"BALL ON 30]", false},  {"2ND AND 7  BALL ON 35[", false}, {";", false},
      {"DMG.TMS is missing; its other 30 files are kept", true},
      {"[NONE]", true},       {"30] ", true},   {"ON ]", true},   {";;", true},
      {"TAB\there", true},    {"caf\xc3\xa9", true},              {"plain text, 1-2.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!test::GlyphFault(c.text, font, &entry).empty(), c.fault) << c.text;
  // Without the manifest's line only the missing glyphs count.
  EXPECT_EQ(test::GlyphFault("a;b", font, nullptr), "");
  EXPECT_NE(test::GlyphFault("\x7f", font, nullptr), "");
}

}  // namespace
}  // namespace hm
