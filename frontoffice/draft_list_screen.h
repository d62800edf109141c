// The draft list: the scouting office's draft board up close. It lists the
// draft order of the coming draft, or the prospects the club's college
// scouts have seen (all of them, or one position group), on the page the
// user chooses from the board's boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/screen.h"
#include "league/league_records.h"
#include "office/room_blocks.h"

namespace hm {

class Panel;

namespace draft_list {
// The notice the prospect lists show from May to January, and when the
// league's pool cannot be read.
inline constexpr const char* kNoticeLines[2] = {"NO NEW LIST", "UNTIL FEBRUARY"};
// The exits of commands 1-7 are 5-11.
inline constexpr uint16_t kFirstExit = 5;
}  // namespace draft_list

class DraftListScreen : public Screen {
 public:
  DraftListScreen();
  ~DraftListScreen() override;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  // The draft order and the pool; every prospect's line in pool order. A
  // file that cannot be read is logged and leaves its lines empty: the
  // prospect lists then show the notice.
  void LoadDraftData();
  // How many prospects from the top of the pool the college scouts cover:
  // each scout with regions adds 100 / regions, and the sum is per cent of
  // half the pool.
  void ComputeScoutingAccuracy();
  // The lines of list `mode`; the index of the last into the block.
  void BuildList(int mode);

  DraftListBlock& Block() { return block_; }
  int Scouted() const { return scouted_; }

 private:
  void AddLine(const std::string& text, int prospect = -1);

  DraftListBlock block_;
  DraftOrder order_{};
  std::unique_ptr<PlayerPoolFile> pool_;
  bool pool_loaded_ = false;
  int scouted_ = 0;
  int line_count_ = 0;
  Panel* page_ = nullptr;
};

}  // namespace hm
