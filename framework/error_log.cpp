/*
 * Keeps kind-and-pointer entries in a fixed array and prints them in order as a report.
 */
#include "framework/error_log.h"

#include <cstdio>
#include <new>

namespace hm {

ErrorLog::ErrorLog(uint16_t capacity)
    : capacity_(capacity), entries_(new (std::nothrow) Entry[capacity]) {}

void ErrorLog::Add(const char* message, int16_t kind) {
  // With no array, even a fatal message leaves the fatal flag unset.
  if (!entries_) return;
  if (kind == kFatal) fatal_ = true;
  if (count_ < capacity_) entries_[count_++] = Entry{kind, message};
}

void ErrorLog::Dump(const char* file_name) const {
  if (!entries_ || count_ == 0) return;
  std::FILE* out = file_name != nullptr ? std::fopen(file_name, "w") : stdout;
  if (out == nullptr) return;
  std::fprintf(out, "** %d error(s) logged:\n", count_);
  for (uint16_t i = 0; i < count_; ++i) {
    const Entry& e = entries_[i];
    // Any kind other than warning or log line is printed as a fatal error.
    const char* prefix = e.kind == kWarning   ? " * Warning    "
                         : e.kind == kLogLine ? "   Log        "
                                              : "** Fatal Error";
    std::fprintf(out, "%s: %s\n", prefix, e.message != nullptr ? e.message : "");
  }
  // Only a file this call opened is closed; standard output is just flushed.
  if (file_name != nullptr) {
    std::fclose(out);
  } else {
    std::fflush(out);
  }
}

}  // namespace hm
