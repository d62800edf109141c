// The positioned stream operations the two stdio file classes share. `who`
// names the class in the messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace hm::stream_ops {

// Opens the game path `name` with `mode` ("rb", "r+b", ...); null when it
// cannot. A mode that can write refuses a link in the file's place.
std::FILE* OpenGamePath(const std::string& name, const char* mode);
int32_t ReadAt(std::FILE* f, const char* who, void* buffer, int32_t position, int32_t size);
int32_t WriteAt(std::FILE* f, const char* who, const void* buffer, int32_t position, int32_t size);
int32_t Size(std::FILE* f);
int32_t Tell(std::FILE* f);
int32_t Seek(std::FILE* f, const char* who, int32_t offset, int origin, int32_t expected);
void Close(std::FILE*& f);

}  // namespace hm::stream_ops
