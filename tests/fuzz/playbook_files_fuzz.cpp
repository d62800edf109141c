// Arbitrary bytes as an offensive book, the defensive book, the two
// game-plan sources, and as a patch over a sound side block (the first two
// bytes place the rest). Beyond the sanitizers' checks: a side block the
// check accepts serves the menus and the call lists without reaching
// outside its areas.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_data_check.h"
#include "playbook/playbook_files.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

namespace {

// An empty but sound block: lists ended, plans empty, depth charts empty.
void SoundBlock(hm::TeamPlaybook& b) {
  std::memset(static_cast<void*>(&b), 0, sizeof(b));
  b.offensePlayList[0] = hm::kPlayListEnd;
  b.defenseBook[0] = hm::kPlayListEnd;
  for (auto& s : b.offenseGamePlan) {
    for (hm::PlayCall& c : s) c.Clear();
  }
  for (auto& row : b.offenseDepth) std::fill(std::begin(row), std::end(row), hm::le16s(hm::kEmptyDepthSlot));
  for (auto& row : b.defenseDepth) std::fill(std::begin(row), std::end(row), hm::le16s(hm::kEmptyDepthSlot));
  for (auto& row : b.specialDepth) std::fill(std::begin(row), std::end(row), hm::le16s(hm::kEmptyDepthSlot));
  for (auto& row : b.groupDepth) std::fill(std::begin(row), std::end(row), hm::kEmptyDepthSlot);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  hm::OffenseBook book;
  std::string why;
  if (hm::ParseOffenseBook(bytes, book, &why)) {
    Check(book.playList.size() * 3 < sizeof(hm::TeamPlaybook::offensePlayList) / 2);
  }
  hm::CheckOffenseBookFile(bytes);
  hm::CheckDefenseBookFile(bytes);
  hm::CheckOffenseGamePlanFile(bytes);
  hm::CheckDefenseGamePlanFile(bytes);

  if (size < 2) return 0;
  auto block = std::make_unique<hm::TeamPlaybook>();
  SoundBlock(*block);
  const size_t at = (data[0] | (data[1] << 8)) % sizeof(hm::TeamPlaybook);
  const size_t n = std::min(size - 2, sizeof(hm::TeamPlaybook) - at);
  std::memcpy(reinterpret_cast<uint8_t*>(block.get()) + at, data + 2, n);
  if (!hm::CheckTeamPlaybook(*block).empty()) return 0;

  hm::PlaybookState& st = hm::Playbooks();
  std::memcpy(static_cast<void*>(&st.sides[0]), block.get(), sizeof(hm::TeamPlaybook));
  std::memcpy(static_cast<void*>(&st.sides[1]), block.get(), sizeof(hm::TeamPlaybook));
  st.setup.playbooksLoaded = 1;
  hm::PreparePlayLists(0);
  for (int step = 0; step < 20; ++step) {
    hm::NextFormation(step % 2);
    hm::PreviousSet(step % 2);
    hm::NextPlay(step % 2);
  }
  for (int s = 0; s < hm::kOffensiveSituations; ++s) {
    hm::SnapSituation snap;
    snap.down = 1 + s % 4;
    hm::FillOffenseCallList(0, s, snap);
  }
  for (int s = 0; s < hm::kDefensiveSituations; ++s) hm::PickCpuDefensePlay(1, s, false);
  return 0;
}
