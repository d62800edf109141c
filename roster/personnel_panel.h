// The personnel page of the general manager's computer (panel 49): ten
// tabs (salaries, the two coaches, pro and college scouts, the four
// administrator posts, the trainers), on which the user hires and fires
// administrators, trainers and scouts and sets the regions each scout covers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/art_use.h"
#include "framework/text_writer.h"
#include "league/front_office_staff_data.h"
#include "office/computer_page_panel.h"
#include "roster/card_view.h"

namespace hm {

namespace personnel_page {
inline constexpr uint16_t kSalaries = 88;
inline constexpr uint16_t kOffenseCoach = 89;
inline constexpr uint16_t kDefenseCoach = 90;
inline constexpr uint16_t kProScouts = 91;
inline constexpr uint16_t kCollegeScouts = 92;
inline constexpr uint16_t kFirstAdminTab = 93;
inline constexpr uint16_t kTrainers = 97;
inline constexpr uint16_t kFirstPoolRow = 109;
inline constexpr uint16_t kAdminHire = 116;
inline constexpr uint16_t kAdminFire = 117;
inline constexpr uint16_t kPoolUp = 118;
inline constexpr uint16_t kPoolDown = 119;
inline constexpr uint16_t kTrainerHire = 120;
inline constexpr uint16_t kTrainerFire = 121;
inline constexpr uint16_t kFirstTrainerRow = 122;
inline constexpr uint16_t kFirstProRegion = 127;
inline constexpr uint16_t kFirstCollegeRegion = 132;
inline constexpr uint16_t kProHire = 137;
inline constexpr uint16_t kProFire = 138;
inline constexpr uint16_t kCollegeHire = 139;
inline constexpr uint16_t kCollegeFire = 140;
inline constexpr uint16_t kFirstProSlot = 141;
inline constexpr uint16_t kFirstCollegeSlot = 146;
inline constexpr int kTabFrames = 5;
inline constexpr int kActionFrames = 5;
inline constexpr int kNone = 254;
inline constexpr int kPoolRows = 7;
inline constexpr int kFirstRegionButton = 19;

// The names of the scouting regions, in the order of a scout's flags.
const char* RegionName(int region);
// A scout's share of his regions' work as the page writes it ("%3.0f%%").
std::string CoverageText(const ScoutRecord& scout);
}  // namespace personnel_page

class PersonnelPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();
  // The page's staff object, kept for the whole run.
  static FrontOfficeStaffData& Data();

  PersonnelPanel();
  ~PersonnelPanel() override;
  void Render() override;
  void ShowTab();

  int SelectedTab() const { return selected_tab_; }
  int ShownTab() const { return shown_tab_; }
  int SelectedItem() const { return selected_item_; }
  int PoolOffset() const { return pool_offset_; }
  int AdminPost() const { return admin_post_; }

 private:
  void RedrawBackground();
  void DrawOwnButtons();
  void Write(const std::string& text, int x, int y);
  void DrawSalaryTab();
  void DrawTeamCoach(int side);
  void DrawAdminTab(int post);
  void DrawAdminHolder();
  void DrawAdminPool();
  void DrawTrainerTab();
  void RedrawTrainers();
  void DrawScoutTab(int group);
  void DrawScoutRegions(int group, int selected);
  void DrawScoutNames(int group);
  void StepAction(uint16_t command);
  void CarryOut(uint16_t command);
  void ScrollPool(uint16_t command);
  int FindButton(int command) const;
  int ShownGroup() const;
  const std::unique_ptr<ResourceImage>& Chunk(int chunk) { return pictures_[size_t(chunk)]; }

  std::unique_ptr<CardView> card_;
  std::array<std::unique_ptr<ResourceImage>, 86> pictures_;
  std::array<uint8_t, kScoutRegions> region_flags_{};
  int selected_tab_ = 0;
  int shown_tab_ = personnel_page::kNone;
  int tab_frames_ = 0;
  int action_frames_ = 0;
  int selected_item_ = personnel_page::kNone;
  int admin_post_ = personnel_page::kNone;
  int list_kind_ = personnel_page::kNone;
  int pool_offset_ = 0;
  bool regions_set_ = false;
  bool palette_restore_ = false;
};

}  // namespace hm
