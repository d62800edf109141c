#include "framework/fatal_error.h"

#include <cstdio>
#include <cstdlib>

#include "framework/message_text.h"
#include "host/host.h"

namespace hm {

namespace {
FatalMessageBox g_box = nullptr;
}

void SetFatalMessageBox(FatalMessageBox box) { g_box = box; }

void FatalError(const std::string& message) {
  std::fprintf(stderr, "Hollowmark: %s\n", message.c_str());
  std::fflush(stderr);
  // Standard error has the whole path; the box names the game's folder and
  // keeps to lines that fit the smallest screen.
  const std::string boxed = BoxText(message);
  if (g_box != nullptr) {
    g_box(boxed);
  } else if (host::Host* h = host::Current()) {
    h->ShowMessageBox("Hollowmark", boxed, host::MessageButtons::kOk);
  }
  std::exit(kFatalExitStatus);
}

}  // namespace hm
