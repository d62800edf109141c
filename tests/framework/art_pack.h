// A test's own game root in the temporary folder, an art pack laid out there
// with the writers, and a resource cache that loads it with the art types
// registered. The folder is named after the process and the test, so that
// two checkouts running their tests at once never share it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "tools/writers/pack_writer.h"

namespace hm {

class ArtPackTest : public ::testing::Test {
 protected:
  static constexpr char kPack[] = "game/win95/art/test.pak";

  static std::filesystem::path TempRoot(const std::string& prefix) {
    return std::filesystem::temp_directory_path() /
           (prefix + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  void SetUp() override {
    root_ = TempRoot("hm-art-");
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "game" / "win95" / "art");
    SetGameRoot(root_);
    SetLogSink([this](LogLevel, const std::string& m) { messages_ += m + "\n"; });
    ClearResourceTypes();
    RegisterFrameworkResourceTypes();
  }
  void TearDown() override {
    cache_.FreeAll();
    ClearResourceTypes();
    SetLogSink(nullptr);
    SetGameRoot(".");
    std::filesystem::remove_all(root_);
  }

  // Sets a chunk of the pack and writes the whole pack again.
  void Put(uint32_t index, uint32_t tag, const std::vector<uint8_t>& data, bool compress = false) {
    ASSERT_TRUE(pack_.SetChunk(index, tag, data, compress));
    std::string error;
    ASSERT_TRUE(pack_.Write(root_ / kPack, &error)) << error;
  }

  static ResourceRef Whole(uint16_t index) { return {ResourceRef::kWholeFile, index, kPack}; }
  static ResourceRef One(uint16_t index) { return {ResourceRef::kOneChunk, index, kPack}; }

  Resource* Load(const ResourceRef& ref) { return cache_.Get(&ref); }

  // What was logged since the last call.
  std::string Messages() { return std::exchange(messages_, ""); }

  std::filesystem::path root_;
  PackWriter pack_;
  GameResources cache_;
  std::string messages_;
};

}  // namespace hm
