// The one way the program stops on an error it cannot go on from: the
// message goes to standard error and into a message box, and the process
// ends with a non-zero status.
#pragma once

#include <string>

namespace hm {

inline constexpr int kFatalExitStatus = 1;

[[noreturn]] void FatalError(const std::string& message);

// How the message box is shown: the host's box by default. The platform
// routes it through its own, which first gets a full-screen window out of
// the way. Null restores the default.
using FatalMessageBox = void (*)(const std::string& message);
void SetFatalMessageBox(FatalMessageBox box);

}  // namespace hm
