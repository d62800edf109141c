// The blocks the office rooms share with their pages: the date box's clock
// fields and texts of every room, the general manager's office with its
// trophy shelf and the ranking of the managers, the stereo.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "league/league_records.h"
#include "season/season_calendar_screen.h"

namespace hm {

// The block of a room: the date box's clock fields and texts, which the
// room writes every frame, and the command its page leaves.
struct RoomCommandBlock : CommandBlock {
  // The clock's hour; in the frame of a speed click the page writes the
  // direction here instead (1 slower, 2 faster).
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t repaint = 0;       // changes whenever the texts change at this speed
  uint8_t trade_status = 0;  // the scouting office's trade gate
  // The contract office's gate of the other rooms: 0 open, 1 closed, 2
  // closed and a room was asked for (its notice shows).
  uint8_t rooms_refused = 0;
  ClockTexts texts;
};

struct GMRankingEntry {
  uint32_t club = 0;
  uint32_t rank = 0;    // the club's current team rank
  uint32_t salary = 0;  // the manager's, in money units
  uint32_t score = 0;   // the manager's score
};

namespace gm_office {

// Trophy shelf slot values; slots 0-5 the awards, 6-11 the championships.
inline constexpr uint8_t kAward = 4;
inline constexpr uint8_t kChampionship = 5;
inline constexpr int kShelfSlots = 6;

// Ranking orders.
inline constexpr uint8_t kByTeamRank = 0;
inline constexpr uint8_t kBySalary = 1;
inline constexpr uint8_t kByScore = 2;

// Commands of the office pages handled in place.
inline constexpr uint16_t kTrophyCloseUp = 9;
inline constexpr uint16_t kShowRankings = 15;
inline constexpr uint16_t kPreviousOrder = 16;
inline constexpr uint16_t kNextOrder = 17;
inline constexpr uint16_t kRankingsBack = 20;

}  // namespace gm_office

// The block of the office's main and left views: the room's block, the
// trophy shelf and the ranking table with the managers' records.
struct GMOfficeBlock : RoomCommandBlock {
  std::array<uint8_t, 12> trophies{};
  uint8_t user_club = 0;
  uint16_t trophy_kind = 0;
  uint8_t mode = gm_office::kByTeamRank;
  std::array<GMRankingEntry, kClubCount> entries{};
  std::string gm_name;
  // Their names travel with the entries as the table is sorted.
  GMFile records{};
};

// The wall calendar's block: the command and the month on show (0 March to
// 11 February) of the season year on show.
struct CalendarBlock : CommandBlock {
  uint8_t shown_month = 0;
  uint8_t shown_year = 0;
};

// The injury report's block: the command, the user's club, the injured
// players' roster slots (255 the free entries) and the club's team record
// they are read from.
struct InjuryReportBlock : CommandBlock {
  static constexpr int kListSize = 25;
  static constexpr uint8_t kFree = 255;
  uint8_t club = 0;
  uint8_t injured_count = 0;
  std::array<uint8_t, kListSize> injured{};
  TeamRecord team{};
};

// The draft list's block: the list the page asks for, the lines the screen
// builds for it.
namespace draft_list {
inline constexpr int kLines = 250;
inline constexpr int kLineLength = 50;
inline constexpr uint8_t kDraftOrder = 1;
inline constexpr uint8_t kAllPositions = 2;
inline constexpr uint8_t kFirstGroup = 3;  // 3-17 one position group each
inline constexpr uint8_t kLastMode = 17;
}  // namespace draft_list

struct DraftListBlock : CommandBlock {
  uint8_t rebuild = 0;    // 1 while the page shows a list: rebuilt every tick
  uint8_t list = 0;       // in: the list mode; out: the index of the last line
  uint8_t available = 1;  // 0 when no line names a prospect
  std::array<std::array<char, draft_list::kLineLength>, draft_list::kLines> lines{};
  std::array<uint8_t, draft_list::kLines> line_prospect{};
  const PlayerPoolFile* prospects = nullptr;
};

// The stereo's block: the command, the music switch shown, the volume shown.
struct StereoBlock : CommandBlock {
  uint8_t music = 0;
  uint8_t volume = 0;
};

// The staff meeting: the five staff posts by the rows of the page's
// telephone list. The page's rows, its requests 8-12 and the screen's work
// on them all read this one table, so a row always calls, voices and acts
// on the same person.
namespace staff_meeting {

enum class Staff : uint8_t { kCoach, kAdministrator };

struct Post {
  Staff staff;
  uint8_t index;  // coach side 0-1, or administrator post 0-2
};

inline constexpr int kRows = 5;
inline constexpr std::array<Post, kRows> kPosts = {{
    {Staff::kCoach, 0},          // row 1: the offensive coach
    {Staff::kCoach, 1},          // row 2: the defensive coach
    {Staff::kAdministrator, 2},  // row 3: the personnel director
    {Staff::kAdministrator, 0},  // row 4: the equipment manager
    {Staff::kAdministrator, 1},  // row 5: the travel coordinator
}};

// The page's requests: 1-6 a room, 7 resign, 8-12 the person of rows 1-5.
inline constexpr uint16_t kResign = 7;
inline constexpr uint16_t kFirstRowRequest = 8;

// The dialog word.
inline constexpr uint16_t kChoiceOne = 1;
inline constexpr uint16_t kChoiceTwo = 2;
inline constexpr uint16_t kYes = 3;
inline constexpr uint16_t kNo = 4;
inline constexpr uint16_t kWithdrawn = 5;

// The voice kind of an empty post.
inline constexpr uint8_t kNoVoice = 99;

}  // namespace staff_meeting

struct StaffPostEntry {
  uint8_t filled = 0;
  uint8_t voice = staff_meeting::kNoVoice;
};

// The block of the staff meeting screens: the page's request and dialog
// words, the posts in row order, the channel the calls and replies play on.
struct StaffMeetingBlock : CommandBlock {
  uint16_t dialog = 0;
  std::array<StaffPostEntry, staff_meeting::kRows> posts{};
  SoundChannel* channel = nullptr;
  // The host clock by which the page's call has been heard out, a second
  // to spare: nobody waits for it longer.
  uint64_t call_deadline = 0;
};

}  // namespace hm
