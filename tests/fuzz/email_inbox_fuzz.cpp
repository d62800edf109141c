// Arbitrary bytes as an e-mail inbox file. Beyond the sanitizers' checks: an
// inbox the reader accepts holds 0 to 10 messages and writes back to the
// bytes it was read from, and a refused one leaves the inbox as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "league/email_inbox.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  hm::EmailInbox inbox;
  inbox.count = 7;
  std::string error;
  if (inbox.Parse(bytes, &error)) {
    Check(inbox.count >= 0 && inbox.count <= hm::kMaxEmailMessages);
    Check(size == sizeof inbox && std::memcmp(&inbox, data, size) == 0);
    for (int i = 0; i < inbox.count; ++i) {
      const hm::EmailMessage& m = inbox.messages[i];
      Check(m.sender.Str().size() <= 10 && m.subject_line1.Str().size() <= 20 &&
            m.subject_line2.Str().size() <= 20 && m.date.Str().size() <= 10);
    }
  } else {
    Check(!error.empty() && inbox.count == 7);
  }
  return 0;
}
