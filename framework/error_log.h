// A bounded log of diagnostic messages that can be printed as a report.
//
// The log keeps pointers to the callers' texts, not copies: a message must
// outlive the log (string literals, as a rule). Entries past the capacity are
// dropped silently, but a dropped fatal entry still marks the log fatal.
#pragma once

#include <cstdint>
#include <memory>

namespace hm {

class ErrorLog {
 public:
  enum Kind : int16_t { kFatal = 0, kWarning = 1, kLogLine = 2 };

  struct Entry {
    int16_t kind = kFatal;
    const char* message = nullptr;
  };

  explicit ErrorLog(uint16_t capacity);
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  void Add(const char* message, int16_t kind);
  // The report, to the named file (replaced) or, with no name, to standard
  // output. Nothing when the log is empty or the file cannot be opened.
  void Dump(const char* file_name) const;

  uint16_t Count() const { return count_; }
  uint16_t Capacity() const { return capacity_; }
  bool Fatal() const { return fatal_; }
  const Entry& At(uint16_t i) const { return entries_[i]; }

 private:
  uint16_t count_ = 0;
  uint16_t capacity_ = 0;
  std::unique_ptr<Entry[]> entries_;
  bool fatal_ = false;
};

}  // namespace hm
