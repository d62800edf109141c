// The front-office screens as tables: each screen owns one page, hands it
// a command block, turns the page's commands into exit codes and its exit
// codes into the next screen. The general manager's computer pages share
// one code plan; the rooms on the season calendar have their own tables
// (office_rooms.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/screen.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_ids.h"
#include "office/room_blocks.h"
#include "office/screen_page.h"

namespace hm {

namespace computer_page {

// The navigation commands of the computer pages and the exits they set.
inline constexpr uint16_t kBack = 204;
inline constexpr uint16_t kGamePlan = 171;
inline constexpr uint16_t kStadium = 199;
inline constexpr uint16_t kFired = 200;
inline constexpr uint16_t kDepthChart = 201;
inline constexpr uint16_t kResults = 203;
inline constexpr uint16_t kBackExit = 18;
inline constexpr uint16_t kFiredExit = 16;

// The exit of a navigation command under the shared plan: 1-7 -> 6-12,
// 171 -> 13, 199 -> 14, 201 -> 15, 200 -> 16, 203 -> 17, 204 -> 18; 0 for
// any other value.
uint16_t ExitOfCommand(uint16_t command);
// The screen of an exit of the plan; ReturnScreen for 18 and every code
// the plan does not know.
ScreenId ScreenOfExit(uint16_t exit);

// One computer page: its screen, its page, the commands it takes.
struct PageDef {
  ScreenId id;
  PanelId panel;
  std::vector<uint16_t> commands;
  bool black_out = true;  // on leaving
};
// The pages of the shared plan (not the play editor, game plan and the
// computer's depth chart, which have their own screens).
const std::vector<PageDef>& Pages();
const PageDef* FindPage(ScreenId id);

}  // namespace computer_page

// A page of the general manager's computer: the shared code plan over a
// PageCommandBlock (no command: 170).
class ComputerPageScreen : public Screen {
 public:
  explicit ComputerPageScreen(const computer_page::PageDef& def);
  ~ComputerPageScreen() override;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  PageCommandBlock& Block() { return block_; }
  Panel* Page() const { return page_; }
  ScreenId Id() const { return def_.id; }

 private:
  const computer_page::PageDef& def_;
  PageCommandBlock block_;
  Panel* page_ = nullptr;
};

// The print menu (screen 34): back goes to the front office, as does every
// other way out.
class PrintMenuScreen : public Screen {
 public:
  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;
  PageCommandBlock& Block() { return block_; }

 private:
  PageCommandBlock block_;
  Panel* page_ = nullptr;
};

// The office stereo (screen 14): the music on or off, its volume 0-8.
class StereoScreen : public Screen {
 public:
  static constexpr uint8_t kMaxVolume = 8;
  static constexpr SoundId kOfficeSong = 750;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  // Starts the office song when the sounds are on and nothing plays (or
  // the song ended), stops the music when they are off; sets the song's
  // volume and keeps the level.
  static void ApplyMusic(uint8_t level);

  StereoBlock& Block() { return block_; }

 private:
  StereoBlock block_;
  Panel* page_ = nullptr;
};

// The story of the general manager's firing (screen 53), then the video.
class GMFiredScreen : public Screen {
 public:
  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;
  CommandBlock& Block() { return block_; }

 private:
  CommandBlock block_;
  Panel* page_ = nullptr;
};

// Registers the screens of the family that exist so far.
void RegisterScreenFamily();

}  // namespace hm
