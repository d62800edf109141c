// Arbitrary bytes as a schedule file and as a schedule template. Beyond the
// sanitizers' checks: whatever the reader accepts is indexed inside the body
// it kept, and a template's image is itself a schedule the reader accepts.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "league/schedule_file.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  hm::ScheduleHeader header;
  std::vector<uint8_t> body;
  hm::ScheduleIndex index;
  if (hm::ParseScheduleFile(bytes, "fuzz.sch", header, body, index)) {
    Check(!body.empty() && body.size() <= hm::kScheduleBodyCapacity);
    Check(body.back() == hm::kScheduleEnd);
    Check(index.weeks.size() >= size_t(header.preseason_weeks + header.regular_weeks + hm::kPlayoffWeeks));
    for (const hm::ScheduleIndex::Week& w : index.weeks) {
      Check(w.first_game + size_t(w.games) * sizeof(hm::ScheduleGame) <= index.list_end);
    }
    Check(body[index.list_end] == hm::kGameListEnd);
    Check(index.seed_list + hm::kClubCount < body.size() - 1);
  }

  hm::ScheduleTemplate parsed;
  if (hm::ParseScheduleTemplate(bytes, parsed)) {
    Check(!parsed.rows.empty());
    std::string error;
    Check(hm::ParseScheduleFile(parsed.image, "image", header, body, index, &error));
    Check(parsed.image.size() == sizeof header + body.size());
  }
  return 0;
}
