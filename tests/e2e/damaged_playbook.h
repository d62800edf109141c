// A club's playbook file damaged while its league runs, for the flows that
// meet it: the working copy cut short, as a crash of another program might
// leave it, and what the user is then told.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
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

// One message was shown, naming the league's playbook file, what was wrong
// with it, where it was kept and the fresh one made; the kept file holds the
// cut bytes.
inline void ExpectToldOfTheCutPlaybook(const std::vector<std::string>& messages, const std::filesystem::path& data,
                                       const std::string& league, const std::vector<uint8_t>& cut) {
  ASSERT_EQ(messages.size(), 1u);
  const std::string& message = messages[0];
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
