/*
 * Checks three negotiation page helpers without drawing the page. AppendDigit builds a typed
 * figure one digit at a time within a digit count and a largest value. ContractRows lists the
 * unsigned-list places a page of rows shows from a starting place. CandidateSignature turns a
 * stored name into the candidate's signature.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/contract_negotiation_panel.h"
#include "season/contract_negotiation_screen.h"

namespace hm {
namespace {

namespace np = negotiation_page;

TEST(NegotiationPageTest, TypedFiguresKeepToEightDigitsAndWhatARecordHolds) {
  struct Case {
    const char* name;
    std::string typed;
    uint32_t largest;
    uint32_t figure;
    int digits;
  };
  // 65535999 is at the largest and is kept, but appending 0 to 6553600 would give 65536000, which
  // is past it. So that digit is dropped, the count stays at 7, and any later digit is refused
  // too.
  const Case cases[] = {
      {"a leading 0 is no digit", "0012", kLargestPlayerFigure, 12, 2},
      {"eight digits, a ninth ignored", "123456789", 99999999, 12345678, 8},
      {"the largest a record holds", "65535999", kLargestPlayerFigure, 65535999, 8},
      {"a digit past it is refused", "65536000", kLargestPlayerFigure, 6553600, 7},
      {"as is every digit after", "655360001", kLargestPlayerFigure, 6553600, 7},
  };
  for (const Case& c : cases) {
    uint32_t figure = 0;
    int digits = 0;
    for (char ch : c.typed) np::AppendDigit(figure, digits, ch - '0', c.largest);
    EXPECT_EQ(figure, c.figure) << c.name;
    EXPECT_EQ(digits, c.digits) << c.name;
  }
}

TEST(NegotiationPageTest, ARowOfPlayerContractsNamesTheEntryDrawnOnIt) {
  // Empty places between the players take no row.
  ContractNegotiationScreen room;
  auto& list = room.state.unsigned_list;
  const std::vector<uint8_t> entries = {4, kNoCandidate, kNoCandidate, 9, 11, kNoCandidate, 2, 3, 5,
                                        6, 7, 8, 12};
  for (size_t i = 0; i < entries.size(); ++i) list[i] = entries[i];
  // Places holding kNoCandidate are skipped and at most eight rows are listed, so from 0 the last
  // two filled places, 11 and 12, fall off.
  EXPECT_EQ(np::ContractRows(room.state, 0), (std::vector<int>{0, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(np::ContractRows(room.state, 1), (std::vector<int>{3, 4, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(np::ContractRows(room.state, 9), (std::vector<int>{9, 10, 11, 12}));
  EXPECT_TRUE(np::ContractRows(room.state, 13).empty());
}

TEST(NegotiationPageTest, TheCandidateSignsInLowerCaseFromTheFourthCharacter) {
  EXPECT_EQ(np::CandidateSignature("K.VAUGHN"), "K.Vaughn");
  EXPECT_EQ(np::CandidateSignature("J.O'NEIL-2"), "J.O'neil-2");
  EXPECT_EQ(np::CandidateSignature("AB"), "AB");
}

}  // namespace
}  // namespace hm
