// A club's playbook file damaged while its league runs, for the flows that
// meet it: the working copy cut short, as a crash of another program might
// leave it, and what the user is then told.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/message_text.h"
#include "league/league_tables.h"

namespace hm::test {

inline constexpr size_t kCutPlaybookBytes = 40000;

// Cuts the league's working playbook file short; `cut` gets the bytes left.
inline void CutThePlaybookShort(std::vector<uint8_t>& cut) {
  const auto pbk = ResolveGamePath(g_league.block.Path(LeaguePath::kPbk));
  std::string why;
  ASSERT_TRUE(ReadWholeFile(pbk, cut, &why)) << why;
  cut.resize(kCutPlaybookBytes);
  ASSERT_TRUE(WriteFileAtomic(pbk, cut, &why)) << why;
}

// One message was shown, in a box that fits the smallest screen (short
// lines, files named from the game's folder), naming the league's playbook
// file, what was wrong with it, where it was kept and the fresh one made; the
// kept file holds the cut bytes.
inline void ExpectToldOfTheCutPlaybook(const std::vector<std::string>& messages, const std::filesystem::path& data,
                                       const std::string& league, const std::vector<uint8_t>& cut) {
  ASSERT_EQ(messages.size(), 1u);
  std::string message = messages[0];
  const std::string title = std::string(kWindowTitle) + ": ";
  ASSERT_EQ(message.rfind(title, 0), 0u) << message;
  message.erase(0, title.size());
  for (size_t start = 0, end = 0; start < message.size(); start = end + 1) {
    end = std::min(message.find('\n', start), message.size());
    EXPECT_LE(end - start, kBoxLineWidth) << message.substr(start, end - start);
  }
  EXPECT_EQ(message.find(data.lexically_normal().parent_path().string()), std::string::npos) << message;
  std::replace(message.begin(), message.end(), '\n', ' ');
  const std::string pbk = league + ".PBK";
  for (const std::string& part : {pbk, std::to_string(kCutPlaybookBytes) + " bytes", "kept as " + pbk + ".damaged",
                                  std::string("fresh playbook")}) {
    EXPECT_NE(message.find(part), std::string::npos) << message;
  }
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadWholeFile(data / (pbk + ".damaged"), kept));
  EXPECT_EQ(kept, cut);
}

}  // namespace hm::test
