/*
 * Keeps the inbox only in its league-set .EMA file. Load resolves the path, reads at most one
 * inbox's worth of bytes, and lets Parse check the size and the count. DeleteMessage and
 * AddMessage first load the file and edit a local copy. They assign that copy to *this only after
 * Save succeeds, so a failed save leaves the object as it was loaded. EmailDateText and
 * ClubSenderName supply the date and sender fields of each new message.
 */
#include "league/email_inbox.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "framework/fail.h"
#include "framework/game_path.h"
#include "league/club_identities.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/record_file.h"

namespace hm {

namespace {

// Matches the width of each Bytes<20> subject field.
constexpr size_t kSubjectLine = 20;

// A text in a field it may fill to the last byte.
template <size_t N>
void SetField(Bytes<N>& field, std::string_view text) {
  // Zeroing first ends a shorter text with a zero and wipes bytes left over from a reused slot. A
  // text of N bytes or more is cut at N and has no terminator.
  std::memset(field.data(), 0, N);
  if (!text.empty()) std::memcpy(field.data(), text.data(), std::min(text.size(), N));
}

}  // namespace

std::string EmailDateText(const LeagueHeader& header) {
  // The season year runs from March; its first season is the one that
  // starts in March 1996.
  int month = std::min<int>(header.month, 11);
  // The header day is 0-based; clamping it to 30 and adding 1 gives 1 to 31.
  int day = std::min<int>(header.day, 30) + 1;
  // Season month 0 is March: (0+2)%12+1 = 3. Month 10 gives (12)%12+1 = 1, January, and month 11
  // gives February.
  int calendar_month = (month + 2) % 12 + 1;
  // January and February belong to the next calendar year. For example, season 2, month 10, day 4
  // gives 1999, and the date text "01/05/99".
  int year = (1996 + header.season + (month >= 10 ? 1 : 0)) % 100;
  auto two_digits = [](int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  return two_digits(calendar_month) + "/" + two_digits(day) + "/" + two_digits(year);
}

std::string ClubSenderName(int club) { return ClubNicknameUpper(club); }

bool EmailInbox::Parse(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() != sizeof(EmailInbox)) {
    return Fail(error, "is " + std::to_string(bytes.size()) + " bytes, expected " +
                           std::to_string(sizeof(EmailInbox)));
  }
  // Parsing into a copy leaves *this untouched when the count is refused.
  EmailInbox parsed;
  ReadRecord(bytes, 0, parsed);
  int n = parsed.count;
  if (n < 0 || n > kMaxEmailMessages) {
    return Fail(error, "holds a message count of " + std::to_string(n) + ", outside 0 to " +
                           std::to_string(kMaxEmailMessages));
  }
  *this = parsed;
  return true;
}

bool EmailInbox::Load(std::string* error) {
  std::string path = LeagueSetFilePath(kEmailFile, error);
  if (path.empty()) return false;
  std::vector<uint8_t> bytes;
  if (!ReadFileUpTo(path, sizeof(EmailInbox), bytes, error)) return false;
  std::string why;
  if (!Parse(bytes, &why)) return Fail(error, ResolveGamePath(path).string() + ": " + why);
  return true;
}

bool EmailInbox::Save(std::string* error) const {
  return WriteLeagueSetRecord(kEmailFile, *this, error);
}

bool EmailInbox::DeleteMessage(int index, std::string* error) {
  EmailInbox inbox;
  // *this takes the file's contents even when the index is then ignored.
  if (!inbox.Load(error)) return false;
  *this = inbox;
  int n = inbox.count;
  // These cases leave the inbox unchanged and do not save it.
  if (index == kNoEmailSelected || n == 0 || index < 0 || index >= n) return true;
  // Later messages move up one place. The freed last slot is cleared so that the slots at and
  // after the count stay empty.
  for (int i = index; i + 1 < n; ++i) inbox.messages[i] = inbox.messages[i + 1];
  inbox.messages[n - 1] = EmailMessage{};
  inbox.count = static_cast<int16_t>(n - 1);
  if (!inbox.Save(error)) return false;
  *this = inbox;
  return true;
}

bool EmailInbox::AddMessage(int club, std::string_view subject, std::string* error) {
  if (club < 0 || club >= kClubCount) {
    return Fail(error, "no club " + std::to_string(club) + " to send a message");
  }
  std::string path = LeagueSetFilePath(kEmailFile, error);
  if (path.empty()) return false;

  EmailInbox inbox;
  std::error_code ec;
  // If the existence check itself fails, the error goes into ec and the file is treated as
  // missing. An existing file must load, or nothing is added.
  if (std::filesystem::exists(ResolveGamePath(path), ec) && !inbox.Load(error)) return false;

  int n = inbox.count;
  if (n == kMaxEmailMessages) {
    std::copy(inbox.messages + 1, inbox.messages + kMaxEmailMessages, inbox.messages);
    n = kMaxEmailMessages - 1;
  }
  EmailMessage& message = inbox.messages[n];
  message = EmailMessage{};
  SetField(message.sender, ClubSenderName(club));
  SetField(message.date, EmailDateText(g_league.block.header));

  std::string_view first = subject;
  std::string_view second;
  if (subject.size() > kSubjectLine) {
    size_t blank = subject.substr(0, kSubjectLine).rfind(' ');
    size_t cut = blank == std::string_view::npos ? kSubjectLine : blank + 1;
    first = subject.substr(0, cut);
    second = subject.substr(cut, kSubjectLine);
  }
  SetField(message.subject_line1, first);
  SetField(message.subject_line2, second);

  inbox.count = static_cast<int16_t>(n + 1);
  if (!inbox.Save(error)) return false;
  *this = inbox;
  return true;
}

}  // namespace hm
