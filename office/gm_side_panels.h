// The pages shown in the general manager's office besides its views: the
// ranking of the league's general managers (panel 17), a trophy's close-up
// (panel 15) and the stereo (panel 16).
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

struct GMOfficeBlock;
struct StereoBlock;

class GMRankingsPanel : public PicturePanel {
 public:
  static constexpr uint8_t kTextColour = 176;
  static constexpr int kLeftArrowEntry = 205;
  static constexpr int kRightArrowEntry = 207;
  // 1 the left arrow (previous order), 2 the right arrow, 3 back.
  static const std::array<HotArea, 4>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();
  static const char* Title(uint8_t mode);

  GMRankingsPanel();
  ~GMRankingsPanel() override;
  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();

 private:
  void DrawTable();
  GMOfficeBlock* block_ = nullptr;
  TextWriter list_;
  PageCursors cursors_;
  int area_ = 0;
  int pressed_ = 0;  // 1 left, 2 right: shown white this frame, acted on the next
};

class TrophyPanel : public PicturePanel {
 public:
  static constexpr uint8_t kNameColour = 191;
  static const std::array<HotArea, 7>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();
  explicit TrophyPanel(uint16_t kind);
  ~TrophyPanel() override;
  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  uint16_t Kind() const { return kind_; }

 private:
  uint16_t kind_;
  GMOfficeBlock* block_ = nullptr;
  RoomStrip strip_{0};
  TextWriter name_;
  PageCursors cursors_;
};

class StereoPanel : public PicturePanel {
 public:
  // The dial pointer's place by volume 0-8.
  static constexpr std::array<std::array<int, 2>, 9> kPointer = {
      {{448, 200}, {448, 182}, {453, 167}, {466, 158}, {483, 156}, {499, 162}, {511, 174}, {516, 194}, {512, 215}}};
  static const std::array<HotArea, 11>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();
  StereoPanel();
  ~StereoPanel() override;
  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;

 private:
  StereoBlock* block_ = nullptr;
  RoomStrip strip_{1};
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> light_;
  std::unique_ptr<ResourceImage> pointer_;
  bool redraw_ = false;
};

}  // namespace hm
