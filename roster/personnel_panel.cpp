/*
 * Builds the personnel page's button lists and draws and runs its ten tabs over one shared staff
 * object returned by Data(). Render reads the pending command each frame and acts on it. Tab
 * commands count frames and then call ShowTab. Row, slot and region commands change selected_item_
 * and redraw at once. Hire and fire commands go through StepAction, which shows the pressed button
 * for a few frames before CarryOut changes the staff data and redraws the same tab. The lists in
 * place are swapped with SetPageButtons: the main list of 19 entries comes first and each tab's
 * own buttons follow it, so state such as list_kind_, regions_set_ and selected_item_ must be
 * reset whenever a tab is shown.
 */
#include "roster/personnel_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/display.h"
#include "office/office_art.h"
#include "office/page_art.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace pp = personnel_page;

namespace {

using computer_art::kPersonnelPak;

// Chunks 0 to 84 are the page's pictures and chunk 85 is its palette; pictures_ keeps the same
// indices.
const std::array<ResourceRef, 86> kRefs = page::ChunkRefs<86>(kPersonnelPak);
constexpr int kPalette = 85;
constexpr uint16_t kNoCommand = nav_bar::kNoCommand;
// The standard bar without its end marker plus the ten tabs; a tab's own buttons start at this
// index, so tab t's button sits at 9 + t.
constexpr int kMainButtons = 19;
// The palette range that ShowTab copies back from the page palette once a coach tab has been left.
constexpr int kFaceFirst = 160;
constexpr int kFaceLast = 191;

// The tab buttons in list order (index 9 + tab): command 88 + tab, the
// picture of the tab on show, the normal and pressed pictures, the row.
struct Tab {
  // Chunk indices into kRefs for the tab as shown, unpressed and pressed; y is the row shared by
  // all three.
  uint16_t shown, normal, pressed;
  int16_t y;
};
constexpr std::array<Tab, 10> kTabs = {{
    {17, 19, 18, 81},  {11, 13, 12, 110}, {5, 7, 6, 139},    {23, 25, 24, 168}, {2, 4, 3, 197},
    {8, 10, 9, 226},   {29, 31, 30, 255}, {20, 22, 21, 284}, {14, 16, 15, 342}, {26, 28, 27, 313},
}};
constexpr int16_t kTabX = 433;

// The five regions' buttons of each group, in region order.
struct RegionButton {
  int16_t command, x, y;
  uint16_t normal, covered;
};
// Entry k stands for region k of kRegionNames, so the command is not first command + k: pro region
// 0 has command 128 and region 1 has 127.
constexpr std::array<std::array<RegionButton, kScoutRegions>, 2> kRegionButtons = {{
    {{{128, 219, 154, 58, 59}, {127, 128, 158, 54, 55}, {129, 127, 205, 62, 63}, {130, 213, 201, 66, 67},
      {131, 49, 146, 70, 71}}},
    {{{133, 201, 154, 60, 61}, {132, 79, 151, 56, 57}, {134, 79, 191, 64, 65}, {135, 178, 212, 68, 69},
      {136, 49, 146, 72, 73}}},
}};

// Same order as a ScoutRecord's region flags.
constexpr const char* kRegionNames[kScoutRegions] = {"NORTHEAST", "NORTH", "SOUTH", "SOUTHEAST", "WEST"};
constexpr const char* kNoAdmin[kAdminPosts] = {"NO EQUIPMENT MANAGER", "NO TRAVEL COORDINATOR",
                                               "NO PERSONNEL DIRECTOR", "NO ORTHOPEDIC SPECIALIST"};
constexpr const char* kNoScouts[2] = {"NO PRO SCOUTS", "NO COLLEGE SCOUTS"};

// Places of the texts.
constexpr int kSalaryX = 257;
constexpr int kCoachX = 178;
constexpr int kHolderY = 136;
constexpr int kPoolY = 179;
// Row spacing of both the administrator pool and the trainer list.
constexpr int kRowStep = 15;
constexpr int kNameX = 52;
constexpr int kGradeX = 197;
constexpr int kHolderSalaryX = 262;
constexpr int kPoolSalaryX = 257;
constexpr int kTrainerX = 41;
constexpr int kTrainerY = 169;
constexpr int kScoutX = 85;
constexpr int kScoutY = 325;
constexpr int kScoutStep = 16;
constexpr int kShareX = 320;
constexpr int kRegionTextX = 314;
constexpr int kRegionTextY = 170;
constexpr int kRegionTextStep = 23;

// normal and highlighted are chunk indices; the stored pointers stay valid because kRefs is a
// namespace-scope static.
NavBarButtonDef Def(int16_t kind, uint16_t command, int x, int y, int normal, int highlighted) {
  return {kind, int16_t(command), int16_t(x), int16_t(y), 0, &kRefs[size_t(normal)], &kRefs[size_t(highlighted)]};
}

// The lists are handed on as bare .data() pointers with no size, so a default-built entry is
// appended to mark their end.
std::vector<NavBarButtonDef> Ended(std::vector<NavBarButtonDef> list) {
  list.push_back({});
  return list;
}

const std::vector<NavBarButtonDef>& MainList() {
  static const std::vector<NavBarButtonDef> list = [] {
    // The standard bar is copied without its end marker; entry 6 gets the blank chunk 0 for both
    // pictures, and the ten tab buttons (commands 88 to 97) follow at indices 9 to 18.
    std::vector<NavBarButtonDef> l(nav_bar::StandardBar().begin(), nav_bar::StandardBar().end() - 1);
    l[6].normal = &kRefs[0];
    l[6].highlighted = &kRefs[0];
    for (int t = 0; t < 10; ++t) {
      l.push_back(Def(0, uint16_t(pp::kSalaries + t), kTabX, kTabs[size_t(t)].y, kTabs[size_t(t)].normal,
                      kTabs[size_t(t)].pressed));
    }
    return Ended(l);
  }();
  return list;
}

const std::vector<NavBarButtonDef>& AdminList() {
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l;
    // Seven selectable rows, commands 109 to 115, spaced 15 pixels from y 177; then hire, fire and
    // the two scroll arrows.
    for (int k = 0; k < pp::kPoolRows; ++k) l.push_back(Def(1, uint16_t(pp::kFirstPoolRow + k), 40, 177 + 15 * k, 45, 80));
    l.push_back(Def(0, pp::kAdminHire, 38, 287, 38, 36));
    l.push_back(Def(0, pp::kAdminFire, 93, 287, 37, 35));
    l.push_back(Def(0, pp::kPoolUp, 277, 287, 79, 77));
    l.push_back(Def(0, pp::kPoolDown, 311, 286, 78, 76));
    return Ended(l);
  }();
  return list;
}

const std::vector<NavBarButtonDef>& TrainerList() {
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l;
    for (int k = 0; k < kMaxTrainers; ++k) l.push_back(Def(1, uint16_t(pp::kFirstTrainerRow + k), 36, 167 + 15 * k, 47, 48));
    l.push_back(Def(0, pp::kTrainerHire, 35, 247, 38, 36));
    l.push_back(Def(0, pp::kTrainerFire, 90, 247, 37, 35));
    return Ended(l);
  }();
  return list;
}

std::vector<NavBarButtonDef> HireFire(int group) {
  // The fire command is always hire + 1: 138 for pro scouts, 140 for college scouts.
  const uint16_t hire = group == 0 ? pp::kProHire : pp::kCollegeHire;
  return {Def(0, hire, 77, 297, 53, 52), Def(0, uint16_t(hire + 1), 183, 297, 37, 35)};
}

std::vector<NavBarButtonDef> Slots(int group) {
  std::vector<NavBarButtonDef> l;
  const uint16_t first = group == 0 ? pp::kFirstProSlot : pp::kFirstCollegeSlot;
  for (int k = 0; k < kMaxScoutsPerGroup; ++k) l.push_back(Def(1, uint16_t(first + k), 78, 322 + 16 * k, 49, 50));
  return l;
}

// Per group: hire and fire alone; the slots; the region buttons and slots.
const std::vector<NavBarButtonDef>& ScoutList(int group, int kind) {
  // For each group: [0] hire and fire only, used when the group has no scouts; [1] the slots, then
  // hire and fire; [2] the five region buttons first, then the slots, hire and fire. Putting the
  // regions first places them at indices 19 to 23 after the main list, which is where
  // kFirstRegionButton points.
  static const std::array<std::array<std::vector<NavBarButtonDef>, 3>, 2> lists = [] {
    std::array<std::array<std::vector<NavBarButtonDef>, 3>, 2> all;
    for (int g = 0; g < 2; ++g) {
      all[size_t(g)][0] = Ended(HireFire(g));
      std::vector<NavBarButtonDef> slots = Slots(g);
      const std::vector<NavBarButtonDef> hf = HireFire(g);
      slots.insert(slots.end(), hf.begin(), hf.end());
      all[size_t(g)][1] = Ended(slots);
      std::vector<NavBarButtonDef> regions;
      for (const RegionButton& r : kRegionButtons[size_t(g)]) {
        regions.push_back(Def(0, uint16_t(r.command), r.x, r.y, r.normal, r.covered));
      }
      regions.insert(regions.end(), slots.begin(), slots.end());
      all[size_t(g)][2] = Ended(regions);
    }
    return all;
  }();
  return lists[size_t(group)][size_t(kind)];
}

// Both ends inclusive.
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

const char* pp::RegionName(int region) {
  // An index outside 0 to kScoutRegions-1 gives an empty string.
  return region >= 0 && region < kScoutRegions ? kRegionNames[region] : "";
}

std::string pp::CoverageText(const ScoutRecord& scout) {
  int covered = 0;
  // Only flags equal to 1 count. With three regions the share is 33.33, written as " 33%"; with
  // none it is "  0%"; with one it is "100%".
  for (uint8_t flag : scout.regions) covered += flag == 1 ? 1 : 0;
  const double share = covered == 0 ? 0.0 : 100.0 / covered;
  char text[16];
  std::snprintf(text, sizeof text, "%3.0f%%", share);
  return text;
}

const std::vector<ArtUse>& PersonnelPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&kRefs[kPalette], "palette"}, {&playbook_art::kNormalFont, "font"},
                             {&office_art::kArrowCursor, "cursor"}};
    for (int c = 0; c < kPalette; ++c) {
      // These five chunks are neither listed here nor loaded by the constructor, so their
      // pictures_ slots stay empty.
      if (c == 39 || c == 40 || c == 41 || c == 43 || c == 46) continue;  // not used by the page
      u.push_back({&kRefs[size_t(c)], "picture"});
    }
    return u;
  }();
  return uses;
}

FrontOfficeStaffData& PersonnelPanel::Data() {
  // A function-local static: one object for the whole run, so loads and changes made on one visit
  // to the page are still there on the next.
  static FrontOfficeStaffData data;
  return data;
}

PersonnelPanel::PersonnelPanel() : ComputerPagePanel(MainList().data(), &kRefs[kPalette]) {
  // Without a display, neither the font nor card_ is set, and DrawTeamCoach then skips the face.
  if (g_display != nullptr) {
    Writer().SetFont(FontOf(g_display->AcquireResource(&playbook_art::kNormalFont)));
    card_ = std::make_unique<CardView>();
  }
  for (int c = 0; c < kPalette; ++c) {
    if (c == 39 || c == 40 || c == 41 || c == 43 || c == 46) continue;
    pictures_[size_t(c)] = LoadImage(&kRefs[size_t(c)]);
  }
}

PersonnelPanel::~PersonnelPanel() = default;

int PersonnelPanel::FindButton(int command) const {
  // A linear search of the list in place. It returns -1 when that list lacks the command, for
  // example region buttons before a scout has been chosen.
  auto* self = const_cast<PersonnelPanel*>(this);
  for (int i = 0; i < ButtonCount(); ++i) {
    if (self->Button(i).command == command) return i;
  }
  return -1;
}

// Tab 3 gives group 0 (pro), tab 4 gives group 1 (college), and any other tab gives -1.
int PersonnelPanel::ShownGroup() const { return shown_tab_ == 3 ? 0 : shown_tab_ == 4 ? 1 : -1; }

void PersonnelPanel::Render() {
  if (!BeginFrame()) return;
  const uint16_t command = Command();
  FrontOfficeStaffData& data = Data();
  // Commands 88 to 97, one per tab.
  const bool tab_button = Between(command, pp::kSalaries, pp::kTrainers);
  if (tab_button) {
    // This marks the face palette range to be copied back once a non-coach tab is shown.
    if (command == pp::kOffenseCoach || command == pp::kDefenseCoach) palette_restore_ = true;
    if (selected_tab_ != shown_tab_) {
      SetPageButtons(MainList().data(), nullptr);
      // Command 88 + t maps to button 9 + t, so command 91 presses button 12. Only the main list
      // is in place until the new tab draws its own buttons.
      Button(command - 79).state = 1;
    }
  }
  // A click on a row or slot that holds nobody chooses nobody.
  const bool empty_row =
      (list_kind_ == 3 && Between(command, pp::kFirstProSlot, pp::kFirstProSlot + 4) &&
       command - pp::kFirstProSlot + 1 > data.scouts.groups[0].count) ||
      (list_kind_ == 4 && Between(command, pp::kFirstCollegeSlot, pp::kFirstCollegeSlot + 4) &&
       command - pp::kFirstCollegeSlot + 1 > data.scouts.groups[1].count) ||
      (list_kind_ == 8 && Between(command, pp::kFirstTrainerRow, pp::kFirstTrainerRow + 4) &&
       command - pp::kFirstTrainerRow + 1 > data.trainers.count);
  // list_kind_ says which rows are on show. With two pro scouts, a click on slot 144 gives 144 -
  // 141 + 1 = 4 > 2, so every button after the bar is released and nothing is chosen.
  if (empty_row) {
    for (int i = nav_bar::kBarButtons; i < ButtonCount(); ++i) Button(i).state = 0;
    selected_item_ = pp::kNone;
  }
  // 98 to 150 spans all the page's own commands, so any state change they made is drawn.
  if (selected_tab_ != shown_tab_ || Between(command, 98, 150)) DrawButtonsFrom(0);

  if (tab_button) {
    selected_tab_ = command - pp::kSalaries;
    // Frames are counted only while the clicked tab differs from the one shown; after kTabFrames
    // (5) frames the new tab is drawn.
    if (selected_tab_ != shown_tab_) ++tab_frames_;
  } else if (Between(command, pp::kFirstPoolRow, pp::kFirstPoolRow + pp::kPoolRows - 1)) {
    // The pool row plus the scroll offset: with offset 3, command 111 picks item 5.
    const int item = command - pp::kFirstPoolRow + pool_offset_;
    if (item < data.staff_pool.count) {
      selected_item_ = item;
    } else if (const int row = FindButton(command); row >= 0) {
      Button(row).state = 0;  // a blank row cannot be chosen
    }
    DrawAdminPool();
    // Clearing the command keeps the next frame from handling the same click again.
    SetCommand(kNoCommand);
  } else if (Between(command, pp::kAdminHire, pp::kAdminFire) || Between(command, pp::kTrainerHire, pp::kTrainerFire) ||
             Between(command, pp::kProHire, pp::kCollegeFire)) {
    // The command is left set, so StepAction runs again on each frame until its button has been
    // shown for long enough.
    StepAction(command);
  } else if (command == pp::kPoolUp || command == pp::kPoolDown) {
    ScrollPool(command);
  } else if (Between(command, pp::kFirstTrainerRow, pp::kFirstTrainerRow + 4)) {
    // A click on an empty row keeps the old selection index, but RedrawTrainers shows no row
    // pressed beyond the trainer count.
    if (!empty_row) selected_item_ = command - pp::kFirstTrainerRow;
    RedrawTrainers();
    SetCommand(kNoCommand);
  } else if (Between(command, pp::kFirstProSlot, pp::kFirstCollegeSlot + 4)) {
    // Slots 141 to 145 are pro and 146 to 150 are college.
    const int group = command >= pp::kFirstCollegeSlot ? 1 : 0;
    const int slot = command - (group == 0 ? pp::kFirstProSlot : pp::kFirstCollegeSlot);
    if (slot < data.scouts.groups[group].count) {
      selected_item_ = slot;
      DrawScoutRegions(group, slot);
    } else {
      DrawScoutRegions(group, pp::kNone);
    }
    SetCommand(kNoCommand);
  } else if (Between(command, pp::kFirstProRegion, pp::kFirstCollegeRegion + 4)) {
    const int group = command >= pp::kFirstCollegeRegion ? 1 : 0;
    // This applies only once a scout is chosen and the region list is in place. The five region
    // buttons' states are read into region_flags_ and saved for that scout with code 4 + group,
    // then the regions are redrawn from the stored data.
    if (selected_item_ != pp::kNone && regions_set_) {
      for (int k = 0; k < kScoutRegions; ++k) {
        region_flags_[size_t(k)] = Button(pp::kFirstRegionButton + k).state == 1 ? 1 : 0;
      }
      data.ChangeScouts(4 + group, selected_item_, region_flags_, group);
      DrawScoutRegions(group, selected_item_);
    }
    SetCommand(kNoCommand);
  }
  if (tab_frames_ == pp::kTabFrames) {
    tab_frames_ = 0;
    ShowTab();
  }
  RenderChildren();
}

// A hire or fire shows its button pressed for five frames, then is made.
void PersonnelPanel::StepAction(uint16_t command) {
  // Each hire or fire pair only counts on its own tab: administrators on tabs 5 to 8, trainers on
  // 9, pro scouts on 3, college scouts on 4. Anything else is dropped.
  const bool fits = (Between(command, pp::kAdminHire, pp::kAdminFire) && Between(shown_tab_, 5, 8)) ||
                    (Between(command, pp::kTrainerHire, pp::kTrainerFire) && shown_tab_ == 9) ||
                    (Between(command, pp::kProHire, pp::kProFire) && shown_tab_ == 3) ||
                    (Between(command, pp::kCollegeHire, pp::kCollegeFire) && shown_tab_ == 4);
  const int index = FindButton(command);
  if (!fits || index < 0) {
    SetCommand(kNoCommand);
    return;
  }
  NavBarButton& b = Button(index);
  page::Draw(b.highlighted, Target(), b.x, b.y);
  // Calls 1 to 4 return after drawing the pressed picture. On the fifth call the normal picture
  // goes back, the button is released and the action is made.
  if (++action_frames_ < pp::kActionFrames) return;
  action_frames_ = 0;
  page::Draw(b.normal, Target(), b.x, b.y);
  b.state = 0;
  CarryOut(command);
  SetCommand(kNoCommand);
}

void PersonnelPanel::CarryOut(uint16_t command) {
  FrontOfficeStaffData& data = Data();
  // Every action uses up the selection, whether it needed one or not.
  const int selected = selected_item_;
  selected_item_ = pp::kNone;
  switch (command) {
    case pp::kAdminHire:
      // Hiring needs a chosen pool item and is passed as the post + kAdminPosts.
      if (selected != pp::kNone) data.ChangeAdminStaff(admin_post_ + kAdminPosts, selected);
      break;
    case pp::kAdminFire:
      // The holders are reloaded so the employed flag is current, and only a post that is held is
      // emptied.
      data.LoadAdministrators();
      if (data.administrators.posts[admin_post_].employed == 1) data.ChangeAdminStaff(admin_post_, 0);
      break;
    // Hiring a trainer needs no selection; firing one does.
    case pp::kTrainerHire: data.ChangeTrainers(1, 0); break;
    case pp::kTrainerFire:
      if (selected != pp::kNone) data.ChangeTrainers(0, selected);
      break;
    case pp::kProHire:
    // A new scout is hired with code 2 (pro) or 3 (college) and the current region_flags_.
    case pp::kCollegeHire: data.ChangeScouts(command == pp::kProHire ? 2 : 3, 0, region_flags_, command == pp::kProHire ? 0 : 1); break;
    default:
      // Only kProFire and kCollegeFire get here, because StepAction admits nothing else.
      if (selected != pp::kNone) {
        const int group = command == pp::kProFire ? 0 : 1;
        data.ChangeScouts(group, selected, region_flags_, group);
      }
      break;
  }
  // The tab is drawn anew over what the change left.
  selected_tab_ = shown_tab_;
  ShowTab();
}

void PersonnelPanel::ScrollPool(uint16_t command) {
  const int index = FindButton(command);
  if (index < 0) {
    SetCommand(kNoCommand);
    return;
  }
  NavBarButton& b = Button(index);
  // A pressed arrow is only released on this frame. The command stays set, so the scroll happens
  // on the next frame and each click moves the list one row.
  if (b.state == 1) {
    b.state = 0;
    DrawAdminPool();
    return;
  }
  // With 12 people the offset runs from 0 to 5, and each offset shows items offset to offset + 6.
  const int last = std::max(0, int(Data().staff_pool.count) - pp::kPoolRows);
  if (command == pp::kPoolUp && pool_offset_ > 0) --pool_offset_;
  if (command == pp::kPoolDown && pool_offset_ < last) ++pool_offset_;
  SetCommand(kNoCommand);
  DrawAdminPool();
}

void PersonnelPanel::RedrawBackground() {
  DrawBackdrop();
  for (int i = 0; i < ButtonCount(); ++i) DrawButton(i);
}

// Every text of the page, in the font's own white.
void PersonnelPanel::Write(const std::string& text, int x, int y) { Writer().DrawColorText(text, x, y, 0); }

// The tab's own buttons over its frame.
void PersonnelPanel::DrawOwnButtons() {
  for (int i = kMainButtons; i < ButtonCount(); ++i) DrawButton(i);
}

void PersonnelPanel::ShowTab() {
  shown_tab_ = selected_tab_;
  // Whatever was chosen belongs to the tab it was chosen on.
  selected_item_ = pp::kNone;
  // list_kind_ and regions_set_ are set again by the scout and trainer tabs; every other tab
  // leaves them cleared.
  list_kind_ = pp::kNone;
  regions_set_ = false;
  DrawBackdrop();
  const int tab = shown_tab_;
  // The copy-back is done only once a tab other than the coaches' is shown.
  if (tab != 1 && tab != 2 && palette_restore_) {
    palette_restore_ = false;
    page::CopyPaletteEntries(&kRefs[kPalette], kFaceFirst, kFaceLast);
  }
  if (tab == 0) {
    DrawSalaryTab();
  } else if (tab == 1 || tab == 2) {
    SetPageButtons(MainList().data(), nullptr);
    // Index 9 + tab, the same mapping Render uses.
    Button(kMainButtons - 10 + tab).state = 1;
    RedrawBackground();
    pool_offset_ = 0;
    DrawPicture(Chunk(kTabs[size_t(tab)].shown), kTabX, kTabs[size_t(tab)].y);
    DrawPicture(Chunk(32), 26, 81);
    if (tab == 1) DrawPicture(Chunk(42), 39, 96);
    // Tab 1 is side 0 (offense) and tab 2 is side 1 (defense); only the offense tab gets chunk 42.
    DrawTeamCoach(tab - 1);
  } else if (tab == 3 || tab == 4) {
    DrawScoutTab(tab - 3);
  } else if (tab >= 5 && tab <= 8) {
    DrawAdminTab(tab - 5);
  } else {
    DrawTrainerTab();
  }
  SetCommand(kNoCommand);
}

void PersonnelPanel::DrawSalaryTab() {
  SetPageButtons(MainList().data(), nullptr);
  RedrawBackground();
  DrawPicture(Chunk(kTabs[0].shown), kTabX, kTabs[0].y);
  DrawPicture(Chunk(1), 26, 81);
  FrontOfficeStaffData& data = Data();
  // If the summary fails, only the frame is drawn. Nine lines run from y 140 in steps of 12,
  // ending at 236, and the total goes at 261.
  if (!data.SummarizeStaffSalaries()) return;
  const BudgetPageTexts& t = data.page_texts;
  const std::array<const std::string*, 9> lines = {
      &t.offense_coach_salary,      &t.defense_coach_salary,      &t.pro_scouts_cost,
      &t.college_scouts_cost,       &t.equipment_manager_salary,  &t.travel_coordinator_salary,
      &t.personnel_director_salary, &t.trainers_cost,             &t.orthopedist_salary};
  for (size_t i = 0; i < lines.size(); ++i) Write(*lines[i], kSalaryX, 140 + 12 * int(i));
  Write(t.staff_total, kSalaryX, 261);
}

void PersonnelPanel::DrawTeamCoach(int side) {
  FrontOfficeStaffData& data = Data();
  if (!data.LoadTeamCoaches() || data.team_coaches[size_t(side)].employed == 0) {
    Write(side == 0 ? "NO OFFENSE COACH" : "NO DEFENSE COACH", kCoachX, 139);
    return;
  }
  const CoachListLine& line = data.coach_lines[size_t(kTeamCoachLine + side)];
  Write(line.name, kCoachX, 139);
  Write(line.philosophy, kCoachX, 158);
  Write(line.style, kCoachX, 173);
  Write(line.salary, 187, 192);
  Write(line.rating, 240, 211);
  Write(line.pay_grade, 240, 230);
  const std::array<std::array<const std::string*, 4>, 2> records = {{
      {&line.wins1, &line.losses1, &line.ties1, &line.percent1},
      {&line.wins2, &line.losses2, &line.ties2, &line.percent2},
  }};
  // The first record row is written at y 264 and the second at 293.
  constexpr std::array<int, 4> kColumns = {129, 179, 224, 268};
  for (size_t r = 0; r < records.size(); ++r) {
    for (size_t c = 0; c < kColumns.size(); ++c) Write(*records[r][c], kColumns[c], r == 0 ? 264 : 293);
  }
  if (card_) card_->ComposeCoachFace(data.team_coaches[size_t(side)], 66, 231);
}

void PersonnelPanel::DrawAdminTab(int post) {
  SetPageButtons(MainList().data(), AdminList().data());
  // Index 14 + post, the button of administrator tab 5 + post.
  Button(kMainButtons - 10 + 5 + post).state = 1;
  RedrawBackground();
  pool_offset_ = 0;
  admin_post_ = post;
  DrawPicture(Chunk(81), 27, 81);
  DrawOwnButtons();
  // The pool for this post is loaded before the pool and the holder are drawn from it.
  Data().LoadStaffPool(post);
  DrawAdminPool();
  DrawAdminHolder();
}

void PersonnelPanel::DrawAdminHolder() {
  FrontOfficeStaffData& data = Data();
  // admin_post_ starts at kNone (254), so nothing is drawn until DrawAdminTab has set a post.
  if (admin_post_ < 0 || admin_post_ >= kAdminPosts) return;
  if (!data.LoadAdministrators() || data.administrators.posts[admin_post_].employed != 1) {
    Write(kNoAdmin[admin_post_], kNameX, kHolderY);
    return;
  }
  const StaffListLine& line = data.staff_lines[size_t(kAdministratorLine + admin_post_)];
  Write(line.name, kNameX, kHolderY);
  Write(line.grade, kGradeX, kHolderY);
  Write(line.salary, kHolderSalaryX, kHolderY);
}

void PersonnelPanel::DrawAdminPool() {
  if (admin_post_ < 0 || admin_post_ >= kAdminPosts) return;
  // Post 0 has no heading picture (0 means none); posts 1 to 3 use chunks 82 to 84.
  static constexpr std::array<int, kAdminPosts> kHeadings = {0, 82, 83, 84};
  const Tab& tab = kTabs[size_t(5 + admin_post_)];
  DrawPicture(Chunk(tab.shown), kTabX, tab.y);
  if (kHeadings[size_t(admin_post_)] != 0) DrawPicture(Chunk(kHeadings[size_t(admin_post_)]), 39, 90);
  FrontOfficeStaffData& data = Data();
  for (int r = 0; r < pp::kPoolRows; ++r) {
    const int row = FindButton(pp::kFirstPoolRow + r);
    if (row >= 0) {
      NavBarButton& b = Button(row);
      // A selection scrolled out of view stays chosen, but no row shows it pressed.
      b.state = selected_item_ == r + pool_offset_ ? 1 : 0;
      DrawButton(row);
    }
    const int item = r + pool_offset_;
    // Rows beyond the pool keep their button but get no text.
    if (item >= data.staff_pool.count) continue;
    const StaffListLine& line = data.staff_lines[size_t(item)];
    const int y = kPoolY + kRowStep * r;
    Write(line.name, kNameX, y);
    Write(line.grade, kGradeX, y);
    Write(line.salary, kPoolSalaryX, y);
  }
}

void PersonnelPanel::DrawTrainerTab() {
  // Makes Render's empty-row check look at the trainer rows.
  list_kind_ = 8;
  SetPageButtons(MainList().data(), TrainerList().data());
  // Index 18, the trainers tab button.
  Button(kMainButtons - 1).state = 1;
  const int count = Data().LoadTrainers();
  // The tab opens with the first trainer chosen.
  if (count > 0) {
    selected_item_ = 0;
    Button(FindButton(pp::kFirstTrainerRow)).state = 1;
  }
  RedrawBackground();
  DrawPicture(Chunk(44), 24, 81);
  DrawOwnButtons();
  RedrawTrainers();
}

void PersonnelPanel::RedrawTrainers() {
  FrontOfficeStaffData& data = Data();
  DrawPicture(Chunk(kTabs[9].shown), kTabX, kTabs[9].y);
  DrawPicture(Chunk(51), 35, 152);
  // The count is clamped to 0 to kMaxTrainers, so the rows and lines drawn never run past the
  // list.
  const int count = std::clamp<int>(data.trainers.count, 0, kMaxTrainers);
  for (int i = 0; i < kMaxTrainers; ++i) {
    const int row = FindButton(pp::kFirstTrainerRow + i);
    if (row < 0) continue;
    Button(row).state = i == selected_item_ && i < count ? 1 : 0;
    DrawButton(row);
  }
  if (count == 0) {
    Write("NO TRAINER", kTrainerX, kTrainerY);
    return;
  }
  for (int i = 0; i < count; ++i) Write(data.trainer_lines[size_t(i)], kTrainerX, kTrainerY + kRowStep * i);
  // 20 * count - 1 cells of chunk 75, 2 pixels apart from x 36. With 2 trainers that is 39 cells,
  // from x 36 to x 112.
  const int cells = 20 * count - 1;
  for (int i = 0; i < cells; ++i) DrawPicture(Chunk(75), 36 + 2 * i, 153);
}

void PersonnelPanel::DrawScoutTab(int group) {
  FrontOfficeStaffData& data = Data();
  // Makes Render's empty-row check look at this group's slots.
  list_kind_ = group == 0 ? 3 : 4;
  data.LoadScouts();
  const bool none = data.scouts.groups[group].count == 0;
  // With no scouts only hire and fire are offered. The region buttons come later, when
  // DrawScoutRegions sees a scout chosen.
  SetPageButtons(MainList().data(), ScoutList(group, none ? 0 : 1).data());
  Button(kMainButtons - 10 + 3 + group).state = 1;
  RedrawBackground();
  pool_offset_ = 0;
  DrawPicture(Chunk(group == 0 ? 33 : 34), 6, 81);
  DrawOwnButtons();
  DrawScoutRegions(group, pp::kNone);
}

void PersonnelPanel::DrawScoutNames(int group) {
  FrontOfficeStaffData& data = Data();
  const ScoutGroup& g = data.scouts.groups[group];
  const int count = std::clamp<int>(g.count, 0, kMaxScoutsPerGroup);
  const uint16_t first = group == 0 ? pp::kFirstProSlot : pp::kFirstCollegeSlot;
  for (int i = 0; i < kMaxScoutsPerGroup; ++i) {
    const int slot = FindButton(first + i);
    if (slot < 0) continue;
    // A selection index beyond the count shows no slot pressed.
    Button(slot).state = i == selected_item_ && i < count ? 1 : 0;
    DrawButton(slot);
  }
  for (int i = 0; i < count; ++i) {
    const int y = kScoutY + kScoutStep * i;
    Write(data.scout_lines[size_t(group)][size_t(i)], kScoutX, y);
    Write(pp::CoverageText(g.scouts[i]), kShareX, y);
  }
}

void PersonnelPanel::DrawScoutRegions(int group, int selected) {
  FrontOfficeStaffData& data = Data();
  const Tab& tab = kTabs[size_t(3 + group)];
  DrawPicture(Chunk(tab.shown), kTabX, tab.y);
  // Scouts are reloaded on every redraw so counts and regions reflect the last hire, fire or
  // region change.
  data.LoadScouts();
  const ScoutGroup& g = data.scouts.groups[group];
  if (g.count == 0) {
    Write(kNoScouts[group], kScoutX, kScoutY);
    return;
  }
  // The first scout chosen swaps in list 2, which puts the region buttons at 19 to 23.
  // regions_set_ stops this from repeating until ShowTab clears it.
  if (selected != pp::kNone && !regions_set_) {
    regions_set_ = true;
    SetPageButtons(MainList().data(), ScoutList(group, 2).data());
    Button(kMainButtons - 10 + 3 + group).state = 1;
  }
  DrawScoutNames(group);
  DrawPicture(Chunk(74), 303, 158);
  // With no valid choice only the names are drawn and the region buttons are left as they are.
  if (selected == pp::kNone || selected >= g.count) return;
  const ScoutRecord& scout = g.scouts[selected];
  for (int k = 0; k < kScoutRegions; ++k) {
    const int index = pp::kFirstRegionButton + k;
    // This stops at the end of the list in place, in case the region buttons are missing.
    if (index >= ButtonCount()) break;
    Button(index).state = scout.regions[k] == 1 ? 1 : 0;
    DrawButton(index);
    // Each covered region's name is listed at y 170 + 23k.
    if (scout.regions[k] == 1) Write(kRegionNames[k], kRegionTextX, kRegionTextY + kRegionTextStep * k);
  }
}

}  // namespace hm
