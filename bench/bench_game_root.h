// A temporary game root for the length of one benchmark: a folder of its
// own, laid out by the benchmark's set-up with the log kept quiet; on the
// way out the log, the game root, the league, the match, its statistics and
// the playbooks are as a fresh program has them and the folder is gone.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "framework/log.h"
#include "tools/temporary_league.h"

namespace hm::bench {

class BenchGameRoot {
 public:
  // Lays out the folder: `set_up` gets its path and returns false with a
  // reason when the files cannot be written.
  using SetUp = std::function<bool(const std::filesystem::path& root, std::string* error)>;

  BenchGameRoot(const std::string& name, const SetUp& set_up)
      : root_(std::filesystem::temp_directory_path() /
              ("hm-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    old_ = SetLogSink([](LogLevel, const std::string&) {});
    ok_ = set_up(root_, &error_);
  }
  ~BenchGameRoot() {
    SetLogSink(old_);
    ForgetTemporaryLeague(root_);
  }
  BenchGameRoot(const BenchGameRoot&) = delete;
  BenchGameRoot& operator=(const BenchGameRoot&) = delete;

  const std::filesystem::path& Path() const { return root_; }
  // False, with the benchmark skipped for the set-up's reason, when the set-up failed.
  bool Ok(benchmark::State& state) const {
    if (!ok_) state.SkipWithError(error_.c_str());
    return ok_;
  }

 private:
  std::filesystem::path root_;
  LogSink old_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace hm::bench
