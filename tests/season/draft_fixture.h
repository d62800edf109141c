// The draft's working league under a fresh game root for each test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/league/game_root_fixture.h"
#include "tests/season/draft_league_fixture.h"

namespace hm {

class DraftFilesTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    prospects_ = Prospects();
    teams_ = WriteDraftLeague(*prospects_);
  }

  std::vector<char> FileBytes(const std::string& ext) const {
    std::ifstream in(Data() / ("TMP_LGE." + ext), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::unique_ptr<TeamFile> teams_;
  std::unique_ptr<PlayerPoolFile> prospects_;
};

}  // namespace hm
