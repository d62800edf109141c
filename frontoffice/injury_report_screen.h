// The injury report (screen 37), opened in the medical room: the injured
// players of the user's club, read from the working team file. The clock
// does not run here.
#pragma once

#include <cstdint>

#include "framework/panel.h"
#include "framework/screen.h"
#include "office/room_blocks.h"

namespace hm {

class InjuryReportScreen : public Screen {
 public:
  // Exits 5-10: the office, the coach, contract and scouting offices, the
  // front office (walking), the medical room.
  static constexpr uint16_t kFirstExit = 5;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  // The user's team record from the working team file; an empty roster
  // when it cannot be read.
  void ReadTeam();
  // The roster slots of the injured players, in roster order, at most 25.
  void ListInjured();

  InjuryReportBlock& Block() { return block_; }

 private:
  InjuryReportBlock block_;
  Panel* page_ = nullptr;
};

}  // namespace hm
