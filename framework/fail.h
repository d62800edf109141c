// The failure of a call that reports its errors as text: the message goes to
// `error` when the caller asked for one, and the call returns false.
#pragma once

#include <string>

namespace hm {

inline bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace hm
