// The general manager's e-mail inbox: at most ten short messages, oldest
// first, kept in the league's .EMA file (game/data/TMP_LGE.EMA while a
// league is played).
//
// The inbox is only a view of its file: every operation starts from the
// file and every change ends in it. A file of the wrong size or with a count
// outside 0-10 is refused with a message and left as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/bytes.h"
#include "league/league_records.h"

namespace hm {

inline constexpr int kMaxEmailMessages = 10;
inline constexpr std::string_view kEmailFile = "EMA";
// The index the e-mail page passes when no message is selected.
inline constexpr int kNoEmailSelected = 254;

// Texts fill their fields and end with a zero only when shorter.
struct EmailMessage {
  Bytes<10> sender;  // a club nickname in upper case
  Bytes<10> date;    // "MM/DD/YY"
  Bytes<20> subject_line1;
  Bytes<20> subject_line2;  // empty when the subject fits in one line
};
static_assert(sizeof(EmailMessage) == 60 && alignof(EmailMessage) == 1);

// The date of a message sent today: the league clock's date as "MM/DD/YY".
std::string EmailDateText(const LeagueHeader& header);

// The sender name of club `club` (0-29).
std::string ClubSenderName(int club);

struct EmailInbox {
  le16s count;  // messages held; slots at and after it are empty
  EmailMessage messages[kMaxEmailMessages];

  // Takes the bytes of an .EMA file; refused, with a message and the inbox
  // unchanged, unless they are 602 bytes with a count of 0 to 10.
  bool Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);

  // The league's .EMA file read into the inbox, or the inbox written as it.
  bool Load(std::string* error = nullptr);
  bool Save(std::string* error = nullptr) const;

  // Loads the inbox, removes message `index` (later ones move up one place)
  // and saves it. An index of 254, an empty inbox or an index past the
  // messages leave the file as it is; that is no failure.
  bool DeleteMessage(int index, std::string* error = nullptr);

  // Loads the inbox and appends a message from club `club` dated today,
  // dropping the oldest when ten are held, and saves it. A subject longer
  // than one line is broken at its last blank within the first 20
  // characters (or after 20 characters when it has none there); the second
  // line holds at most 20. A missing file counts as an empty inbox; a
  // damaged one is refused and left as it is.
  bool AddMessage(int club, std::string_view subject, std::string* error = nullptr);
};
static_assert(sizeof(EmailInbox) == 602 && alignof(EmailInbox) == 1);
static_assert(offsetof(EmailInbox, messages) == 2);

}  // namespace hm
