// Whole-file rewrites that never leave a half-written file behind.
//
// The new contents go to a temporary file in the target's folder, which is
// flushed and synced, then renamed over the target. When anything fails the
// old file is untouched, the temporary file is removed, and the error names
// the file and the step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace hm {

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     std::string* error = nullptr);

// Reads a whole file. False (with a message naming the file) when it is
// missing or unreadable.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   std::string* error = nullptr);

// Tests inject failures here: called before each step ("open", "write",
// "sync", "rename") of every atomic write; returning false fails that step.
using AtomicWriteHook = std::function<bool(const std::filesystem::path& target, const char* step)>;
void SetAtomicWriteHook(AtomicWriteHook hook);

}  // namespace hm
