/*
 * Tests the league's e-mail inbox file: the date text stamped on messages, deleting and adding
 * with the file rewritten, splitting a subject over two lines, and refusing damaged or missing
 * files. The fixture sets the clock to season 2, month 7, day 4, which stamps 10/05/98. Each test
 * lays out the inbox file byte by byte and runs one EmailInbox operation. It then reloads with a
 * fresh EmailInbox to see what reached disk.
 */
#include "league/email_inbox.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tests/league/file_bytes.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

// Month 0 is March and day 0 is the 1st. Months 10 and 11 fall in the next year, so the two-digit
// year is 96 + season, plus one from January on. Season 13 in January gives 96 + 13 + 1 = 110,
// printed as 10, and season 3 in February allows the leap day 02/29/00.
TEST(EmailDateTextTest, TheLeagueClockAsMonthDayYear) {
  struct Case {
    int season, month, day;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, "03/01/96"},   {0, 9, 30, "12/31/96"}, {0, 10, 0, "01/01/97"},
      {3, 11, 28, "02/29/00"}, {4, 5, 30, "08/31/00"}, {13, 10, 14, "01/15/10"},
  };
  for (const Case& c : cases) {
    LeagueHeader header;
    header.season = static_cast<uint8_t>(c.season);
    header.month = static_cast<uint8_t>(c.month);
    header.day = static_cast<uint8_t>(c.day);
    EXPECT_EQ(EmailDateText(header), c.text) << c.season << " " << c.month << " " << c.day;
  }
}

// A loaded league whose clock stands at October 5 of its third season.
class EmailInboxTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
    g_league.block.header.season = 2;
    g_league.block.header.month = 7;
    g_league.block.header.day = 4;
  }

  fs::path File() const { return Data() / "TMP_LGE.EMA"; }

  // An inbox of `count` messages "M0", "M1"... whose unused slots hold
  // leftovers, so that any rewrite shows.
  void PutInbox(int count) {
    // The count is a little-endian 16-bit word at offset 0, and message i sits at the messages
    // offset plus i times the message size.
    ByteVector bytes(sizeof(EmailInbox), 'x');
    StoreLe16(bytes.data(), static_cast<uint16_t>(count));
    for (int i = 0; i < count; ++i) {
      EmailMessage message;
      message.subject_line1.SetStr("M" + std::to_string(i));
      WriteRecord(std::span<uint8_t>(bytes), offsetof(EmailInbox, messages) + i * sizeof message,
                  message);
    }
    PutBytes(bytes);
  }
  void PutBytes(const ByteVector& bytes) { WriteFileBytes(File(), bytes); }
  ByteVector FileBytes() const { return ReadFileBytes(File()); }
  // Reads through a second EmailInbox, so the result reflects the file rather than the object
  // under test.
  std::vector<std::string> Subjects() {
    EmailInbox inbox;
    std::string error;
    EXPECT_TRUE(inbox.Load(&error)) << error;
    std::vector<std::string> subjects;
    for (int i = 0; i < inbox.count; ++i) subjects.push_back(inbox.messages[i].subject_line1.Str());
    return subjects;
  }
};

TEST_F(EmailInboxTest, DeletingMovesTheLaterMessagesUp) {
  struct Case {
    int count;
    int index;
    bool changes;
    std::vector<std::string> left;
  };
  // Refused indexes (kNoEmailSelected, any index in an empty inbox, an index equal to count, a
  // negative one) still return true and must leave the file byte for byte as it was.
  const Case cases[] = {
      {3, 0, true, {"M1", "M2"}},
      {3, 1, true, {"M0", "M2"}},
      {3, 2, true, {"M0", "M1"}},
      {1, 0, true, {}},
      {3, kNoEmailSelected, false, {}},
      {0, 0, false, {}},
      {3, 3, false, {}},
      {3, -1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " messages, delete " + std::to_string(c.index));
    PutInbox(c.count);
    const ByteVector before = FileBytes();
    EmailInbox inbox;
    std::string error;
    ASSERT_TRUE(inbox.DeleteMessage(c.index, &error)) << error;
    if (!c.changes) {
      EXPECT_EQ(FileBytes(), before);
      continue;
    }
    EXPECT_EQ(Subjects(), c.left);
    EXPECT_EQ(inbox.count, static_cast<int>(c.left.size()));
  }
}

TEST_F(EmailInboxTest, AddingToAFullInboxDropsTheOldest) {
  struct Case {
    int count;
    std::vector<std::string> subjects;
  };
  // Ten messages fill the inbox. Adding to a full one drops M0 and appends at the end, so the new
  // message always lands at the last listed index.
  const Case cases[] = {
      {0, {"NEW"}},
      {3, {"M0", "M1", "M2", "NEW"}},
      {9, {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "NEW"}},
      {10, {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "NEW"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " messages");
    PutInbox(c.count);
    EmailInbox inbox;
    std::string error;
    ASSERT_TRUE(inbox.AddMessage(12, "NEW", &error)) << error;
    EXPECT_EQ(Subjects(), c.subjects);
    const EmailMessage& added = inbox.messages[c.subjects.size() - 1];
    EXPECT_EQ(added.sender.Str(), ClubSenderName(12));
    EXPECT_EQ(added.date.Str(), "10/05/98");
    EXPECT_EQ(added.subject_line2.Str(), "");
  }
  // A league without its inbox file gets one.
  fs::remove(File());
  EmailInbox inbox;
  std::string error;
  ASSERT_TRUE(inbox.AddMessage(0, "FIRST", &error)) << error;
  EXPECT_EQ(Subjects(), std::vector<std::string>{"FIRST"});
  // 602 bytes is the whole inbox record, the size Load accepts.
  EXPECT_EQ(fs::file_size(File()), 602u);
}

TEST_F(EmailInboxTest, LongSubjectsBreakAtABlank) {
  struct Case {
    const char* subject;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {"SHORT", "SHORT", ""},
      {"TWENTY CHARS SUBJECT", "TWENTY CHARS SUBJECT", ""},
      {"WE WANT TO TRADE FOR YOUR QB", "WE WANT TO TRADE ", "FOR YOUR QB"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST", "UVWXYZ"},
      {"A BIG OFFER FOR YOUR STARTING QUARTERBACK TODAY", "A BIG OFFER FOR ",
       "YOUR STARTING QUARTE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    PutInbox(0);
    EmailInbox inbox;
    std::string error;
    ASSERT_TRUE(inbox.AddMessage(3, c.subject, &error)) << error;
    ASSERT_TRUE(inbox.Load(&error)) << error;
    EXPECT_EQ(inbox.messages[0].subject_line1.Str(), c.line1);
    EXPECT_EQ(inbox.messages[0].subject_line2.Str(), c.line2);
  }
}

// A record of the right size is built from a default EmailInbox with count 2, then spoiled by its
// size or its count. Load must name the file and the reason. AddMessage and DeleteMessage must
// fail too and leave the bytes as they were.
TEST_F(EmailInboxTest, DamagedFilesAreRefusedAndKept) {
  EmailInbox good;
  good.count = 2;
  const ByteVector good_bytes(reinterpret_cast<const uint8_t*>(&good),
                         reinterpret_cast<const uint8_t*>(&good) + sizeof good);
  // Writes the count little-endian into the first two bytes.
  auto with_count = [&](int16_t count) {
    ByteVector b = good_bytes;
    b[0] = static_cast<uint8_t>(count);
    b[1] = static_cast<uint8_t>(static_cast<uint16_t>(count) >> 8);
    return b;
  };
  struct Case {
    const char* what;
    ByteVector bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"short", ByteVector(good_bytes.begin(), good_bytes.end() - 1), "601 bytes"},
      {"long",
       [&] {
         ByteVector b = good_bytes;
         b.push_back(0);
         return b;
       }(),
       "602"},
      {"count 11", with_count(11), "count of 11"},
      {"negative count", with_count(-1), "count of -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutBytes(c.bytes);
    EmailInbox inbox;
    std::string error;
    EXPECT_FALSE(inbox.Load(&error));
    EXPECT_NE(error.find("TMP_LGE.EMA"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(inbox.AddMessage(1, "HELLO", &error));
    EXPECT_FALSE(inbox.DeleteMessage(0, &error));
    EXPECT_EQ(FileBytes(), c.bytes);
  }
  // With no file, Load and DeleteMessage fail. AddMessage for club 30 fails without creating the
  // file, whereas AddMessage for club 0 earlier created one.
  fs::remove(File());
  EmailInbox inbox;
  std::string error;
  EXPECT_FALSE(inbox.Load(&error));
  EXPECT_FALSE(inbox.DeleteMessage(0, &error));
  EXPECT_FALSE(inbox.AddMessage(30, "NO SUCH CLUB", &error));
  EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
}  // namespace hm
