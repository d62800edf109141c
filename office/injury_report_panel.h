// The injury report (panel 40): the user's injured players in a list of
// twelve rows, the selected player's x-ray, health, injury and weeks to
// recovery, arrows through the list and through his injuries, and the
// room bar. The screen builds the list of injured roster slots.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_cursors.h"
#include "office/room_strip.h"

namespace hm {

struct InjuryReportBlock;
struct PlayerRecord;

namespace injury_report {

inline constexpr int kListRows = 12;
inline constexpr int kInjuryKinds = 22;

struct InjuryLook {
  const char* name;
  uint16_t xray;  // xray.pak chunk
};
// The name and x-ray of an injury kind (0-21); null outside the table.
const InjuryLook* LookOf(int kind);

// The injuries a player has (0-3): an injury slot holds one while its weeks
// are not 0.
int InjuryCount(const PlayerRecord& player);

// The position groups' short names, "QB" to "P".
const char* GroupAbbreviation(int group);

inline constexpr uint8_t kListColour = 112;
inline constexpr uint8_t kSelectedColour = 115;
inline constexpr uint8_t kDetailColour = 116;
inline constexpr int kFirstListArrow = 124;
inline constexpr int kFirstInjuryArrow = 126;

}  // namespace injury_report

class InjuryReportPanel : public PicturePanel {
 public:
  static const std::array<HotArea, 12>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();

  InjuryReportPanel();
  ~InjuryReportPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();
  void DrawList();
  void DrawDetails();

  int ScrollOffset() const { return scroll_; }
  int SelectedEntry() const { return selected_; }
  int ShownInjury() const { return shown_; }
  int InjuryCount() const { return count_; }

 private:
  const PlayerRecord* SelectedPlayer() const;
  int Injured() const;

  InjuryReportBlock* block_ = nullptr;
  RoomStrip strip_{6};
  PageCursors cursors_;
  TextWriter text_;
  std::array<std::unique_ptr<ResourceImage>, 14> xrays_;  // chunks 4-17
  int scroll_ = 0;
  int selected_ = 0;
  int count_ = 0;  // the selected player's injuries; 0 until counted
  int shown_ = 0;
  int area_ = 0;
};

}  // namespace hm
