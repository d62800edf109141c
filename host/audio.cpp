/*
 * Holds the parts of Audio that every backend shares: the format check and the last error text,
 * which a mutex guards because any thread may set or read it.
 */
#include "host/audio.h"

#include <utility>

namespace host {

bool IsMixable(const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) &&
         (format.bits_per_sample == 8 || format.bits_per_sample == 16) &&
         format.samples_per_second >= 1000 && format.samples_per_second <= 192000;
}

std::string Audio::LastError() const {
  std::lock_guard lock(error_mutex_);
  return last_error_;
}

void Audio::SetLastError(std::string error) {
  std::lock_guard lock(error_mutex_);
  last_error_ = std::move(error);
}

}  // namespace host
