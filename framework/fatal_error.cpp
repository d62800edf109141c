#include "framework/fatal_error.h"

#include <cstdio>
#include <cstdlib>

#include "host/host.h"

namespace hm {

void FatalError(const std::string& message) {
  std::fprintf(stderr, "Hollowmark: %s\n", message.c_str());
  std::fflush(stderr);
  if (host::Host* h = host::Current()) h->ShowMessageBox("Hollowmark", message);
  std::exit(kFatalExitStatus);
}

}  // namespace hm
