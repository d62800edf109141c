// The overlays the match draws over the field: where the HUD puts the
// markers of receivers out of sight, what its scoreboard writes, the kick
// meter's sock and wind arrow, the replay buttons' effect on the replay; and
// the three drawn over the generated art on a headless display, saved as
// pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "field/on_field.h"
#include "framework/display.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/random.h"
#include "framework/resource_types.h"
#include "host/headless/headless_host.h"
#include "match/coin_toss_screen.h"
#include "match/field_view_panel.h"
#include "match/kick_meter_panel.h"
#include "match/match_hud_panel.h"
#include "match/match_state.h"
#include "match/replay_control_panel.h"
#include "match/replay_recorder.h"
#include "playbook/play_setup.h"
#include "q3d/q3d_panel.h"
#include "tests/framework/back_buffer_png.h"
#include "tests/framework/generated_art.h"
#include "tests/playbook/page_fixture.h"
#include "tests/match/page_art_check.h"

namespace hm {
namespace {

namespace hud = match_hud;
namespace km = kick_meter;
namespace rc = replay_controls;

// Viewport values are in kQ3DOne units. ScreenColumn maps -kQ3DOne..kQ3DOne onto 0..w-20, so 0
// gives 320 at width 640. ScreenRow runs from kQ3DOne at the top (0) down to h-20. EdgeMarkerPlace
// then says whether the point is off screen and where its marker goes. Worked cases: a point 800
// units away in both axes lands at (w-20, 8). A point left of the view sits at x 8 and keeps its
// row (240). A point below the view on the left edge lands at (0, 460).
TEST(MatchOverlaysTest, ReceiverMarkersOnTheViewsEdges) {
  struct Case {
    const char* what;
    int32_t vx, vy;
    int w, h;
    bool onEdge;
    int x, y;
  };
  const std::vector<Case> cases = {
      {"behind the eye: the top right corner", 800 * kQ3DOne, 800 * kQ3DOne, 640, 480, true, 620, 8},
      {"behind the eye at 320 X 200", 800 * kQ3DOne, 800 * kQ3DOne, 320, 200, true, 300, 8},
      {"not drawn this frame: the reset value is in view", 1, 1, 640, 480, false, 0, 0},
      {"in view", kQ3DOne / 2, -kQ3DOne / 2, 640, 480, false, 0, 0},
      {"left of the view, in its height", -2 * kQ3DOne, 0, 640, 480, true, 8, 240},
      {"below the view, on the left edge", -kQ3DOne, -3 * kQ3DOne, 640, 480, true, 0, 460},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int x = -99, y = -99;
    const bool edge = hud::EdgeMarkerPlace(hud::ScreenColumn(c.vx, c.w), hud::ScreenRow(c.vy, c.h), c.w, c.h, x, y);
    EXPECT_EQ(edge, c.onEdge);
    if (edge) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
  // The column rounds toward minus infinity; the row runs down from the top.
  EXPECT_EQ(hud::ScreenColumn(-kQ3DOne, 640), 0);
  EXPECT_EQ(hud::ScreenColumn(-kQ3DOne + 1, 640), 0);
  EXPECT_EQ(hud::ScreenColumn(0, 640), 320);
  EXPECT_EQ(hud::ScreenColumn(kQ3DOne, 640), 620) << "at most w - 20";
  EXPECT_EQ(hud::ScreenRow(kQ3DOne, 480), 0);
  EXPECT_EQ(hud::ScreenRow(0, 480), 240);
  EXPECT_EQ(hud::ScreenRow(-kQ3DOne, 480), 460);
}

// Match, playbooks, field and replay are shared singletons, so tests reset all four before and
// after.
void ResetGame() {
  Match().Reset();
  Playbooks().Reset();
  Field().Reset();
  Replay().Reset();
}

class OverlayState : public ::testing::Test {
 protected:
  void SetUp() override { ResetGame(); }
  void TearDown() override { ResetGame(); }
};

TEST_F(OverlayState, TheScoreboardsTexts) {
  Playbooks().sides[0].clubIndex = 3;
  Playbooks().sides[1].clubIndex = 17;
  Playbooks().sides[0].score = 7;
  Playbooks().sides[1].score = 24;
  Match().state.minutesLeft = 0;
  Match().state.secondsLeft = 5;
  Match().state.yardsToGo = 10;
  Match().state.playClock = 9;
  Play().down = 3;
  // A text matches only when its string, position and colour all agree.
  auto find = [](const std::string& text, int x, int y, uint8_t colour) {
    for (const hud::ScoreboardText& t : hud::ScoreboardTexts()) {
      if (t.text == text && t.x == x && t.y == y && t.colour == colour) return true;
    }
    return false;
  };
  // Scores are right-aligned in three characters at x 41, side 0 on row 18 and side 1 on row 30.
  // The down reads "3RD AND" with the yards to go after it. Minutes take two characters, seconds
  // are zero-padded, and the play clock has its own colour.
  EXPECT_TRUE(find("  7", 41, 18, hud::kTextColour));
  EXPECT_TRUE(find(" 24", 41, 30, hud::kTextColour));
  EXPECT_TRUE(find("3RD AND", 106, 18, hud::kTextColour));
  EXPECT_TRUE(find("10", 155, 18, hud::kTextColour));
  EXPECT_TRUE(find(" 0", 109, 30, hud::kTextColour)) << "five seconds left: the minutes as \" 0\"";
  EXPECT_TRUE(find("05", 131, 30, hud::kTextColour));
  EXPECT_TRUE(find(" 9", 152, 30, hud::kPlayClockColour));
  const auto texts = hud::ScoreboardTexts();
  EXPECT_EQ(texts[0].text.size(), 3u) << "three letters of the club";
  Play().down = 0;
  // With the down at 0, no text carries " AND".
  for (const hud::ScoreboardText& t : hud::ScoreboardTexts()) EXPECT_EQ(t.text.find(" AND"), std::string::npos);
}

// The sock by the wind's strength class, frame after frame.
TEST(MatchOverlaysTest, SockFramesByWindClass) {
  // Each list is the frame returned on successive calls from fresh counters. Class 0 stays on
  // frame 3. Class 1 moves every second call through 0 to 4, then wraps to 0. Class 2 moves one
  // frame a call through 0 to 5. Class 3 moves two frames a call, modulo 6.
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {0, {3, 3, 3, 3, 3, 3, 3}},
      {1, {0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 1}},
      {2, {1, 2, 3, 4, 5, 0, 1}},
      {3, {2, 4, 0, 2, 4, 0, 2}},
  };
  for (const auto& [windClass, frames] : cases) {
    SCOPED_TRACE(windClass);
    km::SockCounters c;
    std::vector<int> got;
    for (size_t k = 0; k < frames.size(); ++k) got.push_back(km::NextSockFrame(windClass, c));
    EXPECT_EQ(got, frames);
  }
}

TEST(MatchOverlaysTest, WindArrowAndLayout) {
  // The two headings are added as a 16-bit turn and cut into eighths of 0x2000. For example,
  // 0xE000 + 0x4000 wraps to 0x2000 and gives index 1, while 0x1FFF is still index 0.
  EXPECT_EQ(km::WindDirectionIndex(0, 0), 0);
  EXPECT_EQ(km::WindDirectionIndex(0x4000, 0), 2);
  EXPECT_EQ(km::WindDirectionIndex(0xE000, 0x4000), 1) << "the sum is a 16-bit turn";
  EXPECT_EQ(km::WindDirectionIndex(0x1FFF, 0), 0);
  // The coin toss's pictures by index: chunks 15, 11, 18, 12, 16, 17, 14, 13.
  for (int i = 0; i < 8; ++i) {
    static constexpr uint16_t kChunks[8] = {15, 11, 18, 12, 16, 17, 14, 13};
    EXPECT_EQ(WindDirectionPicture(km::kDirectionPictures[size_t(i)]).chunk_index, kChunks[i]);
  }
  // LayoutFor(1) gives the small-screen layout, with the meter at the top; LayoutFor(0) gives the
  // full-size one.
  const km::Layout low = km::LayoutFor(1), high = km::LayoutFor(0);
  EXPECT_EQ(low.meterX, 204);
  EXPECT_EQ(low.meterTop, 1);
  EXPECT_EQ(high.barX, 60);
  EXPECT_EQ(high.windBoxY, 340);
}

// Rewind goes to frame 0, runs forward, pauses and clears single stepping. Backward and Forward
// set the direction and unpause. Step single-steps without changing direction. Button 0 changes
// nothing. End, during a replay, clears the replay flag and sets the play phase to 8.
TEST_F(OverlayState, ReplayButtons) {
  ReplayTables& r = Replay();
  r.frame = 40;
  r.forward = 0;
  r.singleStep = 1;
  rc::ActOnReplayButton(rc::kRewind);
  EXPECT_EQ(r.frame, 0);
  EXPECT_EQ(r.forward, 1);
  EXPECT_EQ(r.paused, 1);
  EXPECT_EQ(r.singleStep, 0);
  rc::ActOnReplayButton(rc::kBackward);
  EXPECT_EQ(r.forward, 0);
  EXPECT_EQ(r.paused, 0);
  rc::ActOnReplayButton(rc::kStep);
  EXPECT_EQ(r.singleStep, 1);
  EXPECT_EQ(r.paused, 0);
  EXPECT_EQ(r.forward, 0) << "a step keeps the direction last chosen";
  rc::ActOnReplayButton(rc::kPause);
  EXPECT_EQ(r.paused, 1);
  rc::ActOnReplayButton(rc::kForward);
  EXPECT_EQ(r.forward, 1);
  EXPECT_EQ(r.paused, 0);
  const ReplayTables before = r;
  rc::ActOnReplayButton(0);
  EXPECT_EQ(r.frame, before.frame);
  EXPECT_EQ(r.paused, before.paused);
  Match().state.replayActive = 1;
  rc::ActOnReplayButton(rc::kEnd);
  EXPECT_EQ(Play().playPhase, 8);
  EXPECT_EQ(Match().state.replayActive, 0);
}

// Collects the art used by all three overlay panels and checks it against the manifest and the
// packs.
TEST(MatchOverlaysTest, TheirArtIsInTheManifestAndThePacks) {
  std::vector<ArtUse> uses = MatchHudPanel::ArtUses();
  for (const auto* more : {&KickMeterPanel::ArtUses(), &ReplayControlPanel::ArtUses()}) {
    uses.insert(uses.end(), more->begin(), more->end());
  }
  ExpectPageArtMade(uses, hud::kScoreboard, {});
}

// The overlays drawn over a plain field on a headless display.
class OverlayPages : public test::PlayPageTest<Panel> {
 protected:
  void SetUp() override {
    // The base page fixture is set up first, then the game state is reset and the two clubs are
    // set so the scoreboard has names to show.
    test::PlayPageTest<Panel>::SetUp();
    ResetGame();
    Playbooks().sides[0].clubIndex = 3;
    Playbooks().sides[1].clubIndex = 17;
  }
  void TearDown() override {
    test::PlayPageTest<Panel>::TearDown();
    ResetGame();
  }
  // The grass of the match palette under the overlay, then the overlay.
  void Frame() {
    // Every pixel starts as entry 150, so any other value was drawn by the overlay.
    std::fill(display_->BackBuffer(), display_->BackBuffer() + display_->Width() * display_->Height(), uint8_t(150));
    test::PlayPageTest<Panel>::Frame();
  }
  // The back buffer holds one palette index per pixel, in rows.
  uint8_t Pixel(int x, int y) const { return display_->BackBuffer()[y * display_->Width() + x]; }
  void Save(const std::string& name) {
    test::SaveBackBuffer(*display_, display_->GamePalette().Target(),
                         std::filesystem::path(HM_CAPTURE_DIR) / "match_overlays", name);
  }
};

// Rain draws from the presentation's stream and leaves the game's alone;
// the scoreboard shows before the snap and goes after it.
TEST_F(OverlayPages, TheHudInRainSnowAndWithASignal) {
  Match().options[kOptionWeather] = 1;
  Match().state.minutesLeft = 12;
  Match().state.secondsLeft = 5;
  Match().state.yardsToGo = 7;
  Match().state.playClock = 31;
  Play().down = 2;
  page_ = std::make_unique<MatchHudPanel>();
  // Both random streams are recorded before the frame, so the test can tell which of them the rain
  // drew from.
  const uint32_t game = GameRand().State(), shown = PresentationRand().State();
  Frame();
  EXPECT_EQ(GameRand().State(), game) << "drawing the rain never moves the game";
  EXPECT_NE(PresentationRand().State(), shown);
  EXPECT_NE(Pixel(20, 20), 150) << "the scoreboard before the snap";
  Save("hud_rain");
  Play().ballSnapped = 1;
  Match().options[kOptionWeather] = 2;
  Frame();
  EXPECT_EQ(Pixel(170, 40), 150) << "no scoreboard after the snap";
  Save("hud_snow");
  // The kick meter's flag alone hides the snow. Every third pixel in each axis is sampled.
  Match().kickMeter.shown = 1;
  Frame();
  bool allGrass = true;
  for (int y = 0; y < 480; y += 3) {
    for (int x = 0; x < 640; x += 3) allGrass = allGrass && Pixel(x, y) == 150;
  }
  EXPECT_TRUE(allGrass) << "no snow while the kick meter shows";
  Match().kickMeter.shown = 0;
  Match().options[kOptionWeather] = 0;
  // The referee's entries as the field view lays them into the match
  // palette.
  const ResourceRef refs{ResourceRef::kOneChunk, 0, hud::kRefsPak};
  ASSERT_TRUE(display_->LoadPalette(&refs));
  uint32_t referee[32];
  for (int i = 0; i < 32; ++i) referee[i] = display_->GamePalette().Target().GetEntry(i);
  ASSERT_TRUE(display_->LoadPalette(&hud::kPalette));
  for (int i = 0; i < 32; ++i) display_->GamePalette().Target().SetEntry(i, referee[i]);
  Match().state.refereeSignalShown = 1;
  Match().state.refereeSignal = 8;  // touchdown
  Play().side0HumanMask = 1;
  // The marker array is static and shared, so it is set back to the in-view value {1, 1} after the
  // frame.
  Q3DPanel::receiver_marker_screen[2] = {800 * kQ3DOne, 800 * kQ3DOne};
  Play().receiverCursor = 2;
  Frame();
  EXPECT_NE(Pixel(320, 240), 150) << "the signal's frame";
  EXPECT_NE(Pixel(626, 14), 150) << "receiver 3 behind the eye: top right";
  Save("hud_signal");
  Q3DPanel::receiver_marker_screen[2] = {1, 1};
}

// The weather is drawn in the shared entries, which the field view's base
// palette holds too: over it the drops and the flakes stay light.
TEST_F(OverlayPages, TheWeatherStaysLightOverTheFieldsBasePalette) {
  page_ = std::make_unique<MatchHudPanel>();
  Play().ballSnapped = 1;  // no scoreboard
  const ResourceRef base{ResourceRef::kOneChunk, 0, kStadiumArtPack};
  for (int weather : {1, 2}) {
    Match().options[kOptionWeather] = uint8_t(weather);
    Frame();
    ASSERT_TRUE(display_->LoadPalette(&base));
    const Palette& palette = display_->GamePalette().Target();
    int drawn = 0, dark = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint8_t e = Pixel(x, y);
        if (e == 150) continue;
        ++drawn;
        const uint32_t c = palette.GetEntry(e);
        // Brightness is a 3:4:2 weighting of the entry's top three bytes. Any drawn pixel below
        // 128 counts as dark.
        const int light = (int(c >> 24 & 0xFF) * 3 + int(c >> 16 & 0xFF) * 4 + int(c >> 8 & 0xFF) * 2) / 9;
        dark += light < 128;
      }
    }
    EXPECT_GT(drawn, 0) << "weather " << weather;
    EXPECT_EQ(dark, 0) << "weather " << weather << ": dark pixels over the field";
  }
}

// The kick meter (with the coin toss's wind sock and arrow) and the replay
// buttons are drawn over the field in the shared entries: the field view's
// base palette holds the same colours there, so they look as they do in
// their own palettes.
TEST_F(OverlayPages, TheKickMeterAndReplayButtonsKeepTheirColoursOverTheField) {
  const ResourceRef base{ResourceRef::kOneChunk, 0, kStadiumArtPack};
  Match().kickMeter.active = 1;
  Match().options[kOptionWind] = 3;
  Play().windSpeed = 20;
  struct Overlay {
    const char* name;
    std::function<std::unique_ptr<Panel>()> make;
    const ResourceRef* palette;
  };
  const Overlay overlays[] = {
      {"kick meter", [] { return std::make_unique<KickMeterPanel>(); }, &kick_meter::kPalette},
      {"replay buttons", [] { return std::make_unique<ReplayControlPanel>(); }, &rc::kPalette},
  };
  // For each overlay, the entries it drew are compared in its own palette and in the stadium base
  // palette, ignoring the low byte of each entry. Equal values mean the overlay keeps its colours
  // over the field.
  for (const Overlay& o : overlays) {
    SCOPED_TRACE(o.name);
    page_ = o.make();
    Frame();
    std::set<uint8_t> used;
    for (int i = 0; i < display_->Width() * display_->Height(); ++i) {
      if (display_->BackBuffer()[i] != 150) used.insert(display_->BackBuffer()[i]);
    }
    ASSERT_GT(used.size(), 3u);
    ASSERT_TRUE(display_->LoadPalette(o.palette));
    std::map<uint8_t, uint32_t> own;
    for (uint8_t e : used) own[e] = display_->GamePalette().Target().GetEntry(e) & 0xFFFFFF00u;
    ASSERT_TRUE(display_->LoadPalette(&base));
    for (uint8_t e : used) {
      EXPECT_EQ(display_->GamePalette().Target().GetEntry(e) & 0xFFFFFF00u, own[e]) << "entry " << int(e);
    }
  }
}

TEST_F(OverlayPages, TheKickMeterAtBothResolutions) {
  Match().kickMeter.active = 1;
  Match().kickMeter.aim = 20;
  Match().kickMeter.power = -90;
  Match().kickMeter.locked = 1;
  Match().kickMeter.lockedAim = -10;
  Match().kickMeter.lockedPower = -60;
  Match().options[kOptionWind] = 3;
  Play().windSpeed = 20;
  page_ = std::make_unique<KickMeterPanel>();
  Frame();
  EXPECT_NE(Pixel(15, 470), 150) << "the meter box at the bottom left";
  Save("kick_meter_640");
  // At low resolution the display is 200 rows high and the meter moves to the top, at y 0.
  display_->ToggleLowResolution();
  Match().options[kOptionFieldResolution] = 1;
  Frame();
  EXPECT_EQ(display_->Height(), 200);
  EXPECT_NE(Pixel(210, 0), 150) << "the meter box at y 0";
  Save("kick_meter_320");
  // An inactive meter draws nothing, so the pixel stays grass.
  Match().kickMeter.active = 0;
  Frame();
  EXPECT_EQ(Pixel(210, 5), 150) << "a stopped meter draws nothing";
}

TEST_F(OverlayPages, TheReplayButtonsAct) {
  page_ = std::make_unique<ReplayControlPanel>();
  Replay().paused = 0;
  // The pointer sits 5 pixels inside the pause button's hot area.
  const HotArea& pause = rc::kHotAreas[rc::kPause];
  input_->x = pause.x + 5;
  input_->y = pause.y + 5;
  input_->held = InputState::kRight;
  Frame();
  EXPECT_EQ(Replay().paused, 0) << "the right button does nothing";
  // A frame with no button held comes between the right-button frame and the left press.
  input_->held = 0;
  Frame();
  input_->held = InputState::kLeft;
  Frame();
  EXPECT_EQ(Replay().paused, 1);
  EXPECT_EQ(static_cast<ReplayControlPanel*>(page_.get())->LastArea(), rc::kPause);
  Save("replay_controls");
}

}  // namespace
}  // namespace hm
