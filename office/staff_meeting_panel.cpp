/*
 * Builds the staff meeting page that both offices share. It has a fixed table of twenty hot areas,
 * a table of art for each room, and a panel that turns clicks into its own selection and
 * confirmation flags and into requests written to the attached StaffMeetingBlock. Each Render runs
 * HandleInput first. It paints the backdrop and room strip only while the drawn flag is clear,
 * then layers the lit key, the dialog, its title, the question and the block's last answer over
 * them every frame. The selection goes from 0 to a row 1-5 or to the resignation (6). Fire and the
 * talk choices act only with a selection; yes and no act only while a question is up. Sounds play
 * on the block's channel: a row click plays the dial-ring-greeting sequence and stores when it
 * should end, and the fire reaction waits for that time.
 */
#include "office/staff_meeting_panel.h"

#include "framework/display.h"
#include "framework/input_manager.h"
#include "office/page_art.h"
#include "office/room_blocks.h"
#include "office/room_strip.h"

namespace hm {

namespace sp = staff_page;
namespace sm = staff_meeting;
namespace sv = staff_voice;

namespace {

// The two packs holding the meeting's art: each room's backdrop, palette and lit keys come from
// one of them, and the shared dialogs from both.
constexpr char kFireCoach[] = "game/win95/art/firecoch.pak";
constexpr char kFireAdmin[] = "game/win95/art/fireadmn.pak";

// Names one chunk of a pack. Being constexpr at namespace scope, the references below have static
// storage, so ArtUses and LoadImage can take their addresses.
constexpr ResourceRef Chunk(const char* pack, uint16_t chunk) { return {ResourceRef::kOneChunk, chunk, pack}; }

// The dialogs and their pictures, the same in both rooms.
constexpr ResourceRef kDialog = Chunk(kFireCoach, 15);
constexpr ResourceRef kChoseOne = Chunk(kFireCoach, 1);
constexpr ResourceRef kChoseTwo = Chunk(kFireCoach, 0);
constexpr ResourceRef kFireQuestion = Chunk(kFireCoach, 2);
// The titles of rows 1-4; row 5 has none.
constexpr std::array<ResourceRef, 4> kTitles = {
    {Chunk(kFireCoach, 5), Chunk(kFireCoach, 4), Chunk(kFireCoach, 7), Chunk(kFireCoach, 6)}};
constexpr ResourceRef kResignDialog = Chunk(kFireAdmin, 0);
constexpr ResourceRef kResignQuestion = Chunk(kFireAdmin, 1);
constexpr ResourceRef kWithdrawn = Chunk(kFireAdmin, 2);
constexpr ResourceRef kNoPressed = Chunk(kFireAdmin, 3);
constexpr ResourceRef kYesPressed = Chunk(kFireAdmin, 4);
constexpr ResourceRef kYesNo = Chunk(kFireAdmin, 5);

struct Place {
  int x, y;
};
// Pixel positions on the 640x480 page. The dialog, yes/no box, yes and no pictures sit at the same
// corners as hot areas 12, 16, 17 and 18.
constexpr Place kDialogAt{200, 100};
constexpr Place kTitleAt{200, 118};
constexpr Place kResignDialogAt{200, 128};
constexpr Place kFireQuestionAt{228, 198};
constexpr Place kResignQuestionAt{228, 151};
constexpr Place kYesNoAt{200, 240};
constexpr Place kChoseOneAt{228, 151};
constexpr Place kChoseTwoAt{228, 174};
constexpr Place kYesAt{213, 277};
constexpr Place kNoAt{331, 277};
constexpr Place kWithdrawnAt{228, 175};
// The x of the column of lit keys; each room supplies the y of each key in row_y.
constexpr int kRowX = 472;
constexpr int kStripY = room_strip::kStripY;

// Room areas 1-6 by their requests: the strip's rooms in the order of the
// page's table.
constexpr std::array<uint16_t, 6> kRoomRequests = {1, 3, 4, 5, 6, 2};

// The first play flag of a sequence: replace the one still running.
constexpr uint32_t kReplaceRunningCall = 1;

}  // namespace

// Indexes match the header's constants: 0 the whole screen, 1-6 the room bar, 7-11 the five rows,
// 12-18 the dialog and its controls, and 19 the resign key, whose caption is QUIT.
const std::array<HotArea, sp::kAreaCount>& sp::Areas() {
  static const std::array<HotArea, kAreaCount> areas = {{
      {0, 0, 640, 480, 0, ""},
      {100, 416, 76, 53, 0, "OFFICE"},
      {257, 416, 76, 53, 0, "CONTRACTS"},
      {335, 416, 76, 53, 0, "SCOUTING"},
      {413, 416, 76, 53, 0, "FRONT"},
      {491, 416, 76, 53, 0, "MEDICAL"},
      {179, 416, 76, 53, 0, "COACHES"},
      {482, 144, 53, 22, 0, "OFF"},
      {482, 177, 53, 24, 0, "DEF"},
      {482, 208, 53, 25, 0, "PERS"},
      {482, 239, 53, 26, 0, "EQUIP"},
      {482, 270, 53, 28, 0, "TRAVEL"},
      {200, 100, 190, 140, 0, ""},
      {227, 150, 135, 24, 0, ""},
      {227, 173, 135, 24, 0, ""},
      {227, 197, 135, 24, 0, "FIRE"},
      {200, 240, 190, 80, 0, ""},
      {213, 277, 50, 13, 0, "YES"},
      {331, 277, 50, 13, 0, "NO"},
      {482, 111, 53, 21, 0, "QUIT"},
  }};
  return areas;
}

// Any area outside the room bar gives 0. For example, area 6 gives kRoomRequests[5], which is 2,
// and area 7 gives 0.
uint16_t sp::RoomRequest(int area) {
  if (area < kFirstRoom || area >= kFirstRow) return 0;
  return kRoomRequests[size_t(area - kFirstRoom)];
}

namespace {

// A room's meeting: its backdrop and palette, and its lit keys in a run of
// chunks from the resign key on.
sp::RoomArt MeetingArt(const char* pack, uint16_t backdrop, uint16_t palette, uint16_t first_key,
                       const std::array<int, 6>& key_y) {
  // rows[0] is the resign key and rows[1-5] the five staff rows, taken from consecutive chunks.
  // For the office meeting, first_key 8 gives chunks 8 through 13.
  sp::RoomArt art{Chunk(pack, backdrop), Chunk(pack, palette), {}, key_y};
  for (size_t i = 0; i < art.rows.size(); ++i) art.rows[i] = Chunk(pack, uint16_t(first_key + i));
  return art;
}

}  // namespace

const sp::RoomArt& sp::OfficeMeeting() {
  // A function-local static is built on the first call and kept for the run, so the panel's art_
  // reference to it never dangles.
  static const RoomArt art = MeetingArt(kFireCoach, 14, 16, 8, {104, 140, 171, 201, 233, 273});
  return art;
}

const sp::RoomArt& sp::CoachesMeeting() {
  static const RoomArt art = MeetingArt(kFireAdmin, 12, 13, 6, {104, 140, 172, 201, 233, 273});
  return art;
}

// Lists every resource the page can use with its placement: both rooms' backdrop, palette and six
// keys, then the shared dialogs, the room strip, the four titles and the two cursors.
const std::vector<ArtUse>& StaffFiringPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u;
    for (const sp::RoomArt* room : {&sp::OfficeMeeting(), &sp::CoachesMeeting()}) {
      u.push_back({&room->backdrop, "picture", true, 0, 0});
      u.push_back({&room->palette, "palette"});
      for (size_t i = 0; i < room->rows.size(); ++i) {
        u.push_back({&room->rows[i], "picture", true, kRowX, room->row_y[i]});
      }
    }
    const std::pair<const ResourceRef*, Place> placed[] = {
        {&kDialog, kDialogAt},           {&kChoseOne, kChoseOneAt},
        {&kChoseTwo, kChoseTwoAt},       {&kFireQuestion, kFireQuestionAt},
        {&kResignDialog, kResignDialogAt}, {&kResignQuestion, kResignQuestionAt},
        {&kWithdrawn, kWithdrawnAt},     {&kNoPressed, kNoAt},
        {&kYesPressed, kYesAt},          {&kYesNo, kYesNoAt},
        {&office_art::kRoomStrip, {0, kStripY}}};
    for (const auto& [ref, at] : placed) u.push_back({ref, "picture", true, at.x, at.y});
    for (const ResourceRef& title : kTitles) u.push_back({&title, "picture", true, kTitleAt.x, kTitleAt.y});
    u.push_back({&office_art::kArrowCursor, "cursor"});
    u.push_back({&office_art::kHandCursor, "cursor"});
    return u;
  }();
  return uses;
}

StaffFiringPanel::StaffFiringPanel(const sp::RoomArt& art)
    : PicturePanel(&art.backdrop, &art.palette), art_(art) {
  // Loaded in the order of art_.rows and kTitles, so rows_[0] is the resign key and titles_[i]
  // belongs to row i + 1.
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i] = LoadImage(&art_.rows[i]);
  for (size_t i = 0; i < titles_.size(); ++i) titles_[i] = LoadImage(&kTitles[i]);
  dialog_ = LoadImage(&kDialog);
  resign_dialog_ = LoadImage(&kResignDialog);
  fire_question_ = LoadImage(&kFireQuestion);
  resign_question_ = LoadImage(&kResignQuestion);
  yes_no_ = LoadImage(&kYesNo);
  yes_ = LoadImage(&kYesPressed);
  no_ = LoadImage(&kNoPressed);
  chose_one_ = LoadImage(&kChoseOne);
  chose_two_ = LoadImage(&kChoseTwo);
  withdrawn_ = LoadImage(&kWithdrawn);
  strip_ = LoadImage(&office_art::kRoomStrip);
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  cursors_.Use(PageCursors::kArrow);
}

StaffFiringPanel::~StaffFiringPanel() = default;

// The panel does not own the block. Until Attach gives a non-null one, Render returns at once.
void StaffFiringPanel::Attach(Actor* client) { block_ = static_cast<StaffMeetingBlock*>(client); }

// Gives kNoVoice with no selection or with the resignation (6); otherwise the voice of the
// selected post, since posts are indexed from 0 for rows 1-5.
int StaffFiringPanel::SelectedVoice() const {
  if (block_ == nullptr || selected_ < 1 || selected_ > sm::kRows) return sm::kNoVoice;
  return block_->posts[size_t(selected_ - 1)].voice;
}

// Clearing the drawn flag makes the next Render repaint the backdrop, which wipes the dialog
// pictures layered over it.
void StaffFiringPanel::CloseDialog() {
  selected_ = 0;
  confirming_ = false;
  ClearDrawn();
}

void StaffFiringPanel::Render() {
  // Input is handled before drawing, so a click's effect shows in the same frame.
  if (block_ == nullptr) return;
  HandleInput();
  Image& target = Target();
  // Only this part depends on the drawn flag; everything below is drawn over it again every frame.
  if (!IsDrawn()) {
    PicturePanel::Render();
    page::Draw(strip_, target, 0, kStripY, true);
    SetDrawn();
  }
  // The resignation lights rows_[0] and shows its own dialog. A row 1-5 lights rows_[selected_]
  // and shows the staff dialog, with a title only for rows 1-4 because titles_ has four entries.
  if (selected_ == sp::kResignation) {
    page::Draw(rows_[0], target, kRowX, art_.row_y[0]);
    page::Draw(resign_dialog_, target, kResignDialogAt.x, kResignDialogAt.y);
  } else if (selected_ >= 1) {
    page::Draw(rows_[selected_], target, kRowX, art_.row_y[selected_]);
    page::Draw(dialog_, target, kDialogAt.x, kDialogAt.y);
    if (selected_ <= titles_.size()) page::Draw(titles_[selected_ - 1u], target, kTitleAt.x, kTitleAt.y);
  }
  if (confirming_) {
    if (selected_ == sp::kResignation) {
      page::Draw(resign_question_, target, kResignQuestionAt.x, kResignQuestionAt.y);
    } else {
      page::Draw(fire_question_, target, kFireQuestionAt.x, kFireQuestionAt.y);
    }
    page::Draw(yes_no_, target, kYesNoAt.x, kYesNoAt.y);
  }
  // block_->dialog carries the last answer between frames. No and Withdrawn are shown for one
  // frame, then reset to 0 and the page repainted without them.
  switch (block_->dialog) {
    case sm::kChoiceOne:
    case sm::kChoiceTwo:
      if (selected_ >= 1 && selected_ <= sm::kRows) {
        if (block_->dialog == sm::kChoiceOne) {
          page::Draw(chose_one_, target, kChoseOneAt.x, kChoseOneAt.y);
        } else {
          page::Draw(chose_two_, target, kChoseTwoAt.x, kChoseTwoAt.y);
        }
      }
      break;
    case sm::kYes:
      page::Draw(yes_, target, kYesAt.x, kYesAt.y);
      // A confirmed resignation blanks the whole target right after the pressed yes is drawn.
      if (selected_ == sp::kResignation) target.Fill(0);
      break;
    case sm::kNo:
      page::Draw(no_, target, kNoAt.x, kNoAt.y);
      block_->dialog = 0;
      ClearDrawn();
      break;
    case sm::kWithdrawn:
      page::Draw(withdrawn_, target, kWithdrawnAt.x, kWithdrawnAt.y);
      block_->dialog = 0;
      ClearDrawn();
      break;
    default: break;
  }
  cursors_.Use(hovering_ ? PageCursors::kHand : PageCursors::kArrow);
  RenderChildren();
}

void StaffFiringPanel::HandleInput() {
  // Rebuilt every frame as dial, ring, the greeting kept by the last PickGreeting, and a 0 that
  // ends the sequence. The play flags are zeroed so that a replace is sent only when set below.
  call_ = {sound_id::kPhoneDial, sound_id::kPhoneRing, call_[2], 0};
  play_flags_.fill(0);
  const auto& areas = sp::Areas();
  area_ = FindHotArea(areas.data(), int(areas.size()), int16_t(page::PointerX()), int16_t(page::PointerY()));
  if (area_ != previous_area_) {
    previous_area_ = area_;
    // The hand cursor shows only over the room bar, areas 1-6.
    hovering_ = area_ >= sp::kFirstRoom && area_ < sp::kFirstRow;
  }
  // Either mouse button counts as a click; without one, nothing below runs.
  if (!page::Clicked(InputState::kLeft | InputState::kRight)) return;
  const bool staff_row = selected_ >= 1 && selected_ <= sm::kRows;
  // Computed even with no row selected, but stored only where staff_row holds. For example, row 3
  // gives kFirstRowRequest + 2.
  const uint16_t row_request = uint16_t(sm::kFirstRowRequest + selected_ - 1);
  switch (area_) {
    case 0:
      // A click on bare screen closes an open dialog, but not while a yes/no question is up.
      if (!confirming_) CloseDialog();
      break;
    case sp::kDialog:
    case sp::kConfirmBox:
      break;
    case sp::kChoiceOne:
    case sp::kChoiceTwo:
      // For a staff row, the choice goes to the screen with that row's request. For the
      // resignation, choice one raises the question and choice two withdraws it and drops the
      // selection.
      if (selected_ == 0 || confirming_) break;
      if (staff_row) {
        block_->dialog = area_ == sp::kChoiceOne ? sm::kChoiceOne : sm::kChoiceTwo;
        block_->command = row_request;
      } else if (area_ == sp::kChoiceOne) {
        confirming_ = true;
        block_->dialog = 0;
      } else {
        block_->dialog = sm::kWithdrawn;
        selected_ = 0;
        confirming_ = false;
      }
      break;
    case sp::kFire:
      // Only for a staff row: raises the question and plays the person's reaction once the call
      // has been heard out.
      if (!staff_row) break;
      confirming_ = true;
      PlayFireReaction(SelectedVoice());
      break;
    case sp::kYes:
      if (!confirming_) break;
      block_->dialog = sm::kYes;
      if (staff_row) {
        block_->command = row_request;
        PlayFiredReply(SelectedVoice());
      } else {
        // The resignation sends kResign instead of a row request, and no reply plays.
        block_->command = sm::kResign;
      }
      break;
    case sp::kNo:
      if (!confirming_) break;
      block_->dialog = sm::kNo;
      // No drops the selection; Render then shows the pressed No for one frame.
      selected_ = 0;
      confirming_ = false;
      break;
    case sp::kResignKey:
      // The resign key opens the resignation only when nothing is selected.
      if (selected_ == 0) selected_ = sp::kResignation;
      break;
    default:
      if (area_ >= sp::kFirstRoom && area_ < sp::kFirstRow) {
        block_->command = sp::RoomRequest(area_);
      } else if (area_ >= sp::kFirstRow && area_ < sp::kFirstRow + sm::kRows) {
        const int row = area_ - sp::kFirstRow + 1;
        // A row opens only when no dialog is open and its post has filled == 1; a click on any
        // other post is ignored.
        if (selected_ != 0 || block_->posts[size_t(row - 1)].filled != 1) break;
        selected_ = uint8_t(row);
        // The greeting is picked before the sequence plays, so call_[2] belongs to this person.
        PickGreeting(block_->posts[size_t(row - 1)].voice);
        if (block_->channel != nullptr) {
          // A call still ringing for the person called before is cut off:
          // this one answers in his own voice.
          play_flags_[0] = kReplaceRunningCall;
          block_->channel->PlayConcatenatedSounds(call_.data(), play_flags_.data());
          // The deadline is now plus the three clips' length plus the grace second. For example,
          // clips of 2, 3 and 1.5 seconds give now + 7.5 seconds; PlayFireReaction waits on it.
          block_->call_deadline = sv::Now() + sv::ClipsMicros(call_.data(), 3) + sv::kGraceMicros;
        }
      }
      break;
  }
}

void StaffFiringPanel::PickGreeting(int voice) {
  const sv::ClipRange greeting = sv::Greeting(voice);
  // A voice without a greeting (count 0 outside sets 0-5) keeps the greeting already in call_[2].
  if (greeting.count > 0) call_[2] = sv::Pick(greeting);
}

void StaffFiringPanel::PlayFireReaction(int voice) {
  if (block_->channel == nullptr) return;
  // Sleeps until the call sequence ends or its deadline passes, so the reaction does not cut
  // across the greeting.
  sv::WaitForSequence(*block_->channel, block_->call_deadline);
  block_->channel->PlayEffect(sv::Pick(sv::FireReaction(voice)), 0);
}

void StaffFiringPanel::PlayFiredReply(int voice) {
  if (block_->channel == nullptr) return;
  // Waits out any effect still playing, plays the parting line, then waits for that too, so
  // HandleInput returns only after the reply has been heard.
  sv::WaitForEffect(*block_->channel);
  block_->channel->PlayEffect(sv::Pick(sv::PartingLine(voice)), 0);
  sv::WaitForEffect(*block_->channel);
}

}  // namespace hm
