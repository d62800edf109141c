// The generated game tree laid under a temporary root of its own for the
// life of a benchmark program (the tree the build generated, so its data
// and art are copied and its sounds and videos linked).
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/generated_tree.h"

namespace hm::bench {

class TreeRoot {
 public:
  explicit TreeRoot(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("hm-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    ok_ = hm::test::LayGeneratedTree(root_, &error_);
  }
  ~TreeRoot() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TreeRoot(const TreeRoot&) = delete;
  TreeRoot& operator=(const TreeRoot&) = delete;
  const std::filesystem::path& Path() const { return root_; }
  // False, with the benchmark skipped and the reason given, when the tree
  // could not be laid.
  bool Ok(benchmark::State& state) const {
    if (!ok_) state.SkipWithError(error_.c_str());
    return ok_;
  }

 private:
  std::filesystem::path root_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace hm::bench
