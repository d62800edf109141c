// The general manager's own contract (panel 27): a sheet that slides onto
// the desk, on which he types the yearly salary he asks for and offers it
// to the club's owner; the owner's answer comes back on the sheet, as a
// counter-offer to accept or answer, as the signed contract, or as the
// stamp of talks that ended. The owner's side is the set-up screen's.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_cursors.h"
#include "roster/contract_pack_layout.h"

namespace hm {

struct OfferBlock;

class GMContractPanel : public PicturePanel {
 public:
  static constexpr int kLastFrame = contract_pack::kLastSheetFrame;
  static constexpr int kStill = 0;
  static constexpr int kSlidingIn = 1;
  static constexpr int kSlidingOut = 2;
  static constexpr int kMaxDigits = 8;
  static constexpr int32_t kLowestOffer = 10000;  // an offer must be above it

  // Where the page writes on the sheet in place: the amount from its left
  // end, the name and the two signatures centred on x, each with its
  // glyphs' top row at y; the club's logo with its hot spot (the picture's
  // top-left corner) at kLogoX, kLogoY. The name is cut to kNameChars.
  static constexpr int kAmountX = 100;
  static constexpr int kAmountY = 254;
  static constexpr int kNameX = 225;
  static constexpr int kNameY = 207;
  static constexpr size_t kNameChars = 30;
  static constexpr int kLogoX = 180;
  static constexpr int kLogoY = 175;
  static constexpr int kOwnerX = 180;
  static constexpr int kOwnerY = 310;
  static constexpr int kManagerX = 180;
  static constexpr int kManagerY = 345;

  // Entry 0 the screen (empty space); 1 nothing; 2 OFFER, 3 ACCEPT, 4 END
  // TALKS; 5 the amount (nothing).
  static const std::array<HotArea, 6>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();

  // The name as the owner's sheet writes it: a-z to A-Z, other bytes kept.
  static char ToUpper(char c);
  static std::string SheetName(const std::string& name);
  // The signatures: the general manager's first letter and each after a
  // blank within the first ten characters in capitals; the owner's first
  // letter in capitals and the fourth to thirtieth characters in lower case.
  static std::string ManagerSignature(const std::string& name);
  static std::string OwnerSignature(const std::string& name);

  GMContractPanel();
  ~GMContractPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();
  void HandleKeys();

  int Frame() const { return frame_; }
  int Direction() const { return direction_; }
  int Digits() const { return digits_; }
  bool Waiting() const { return waiting_; }

 private:
  // The sheet in place and its writing.
  void DrawSheet();
  void Submit(int button);  // OFFER or ACCEPT: the figure goes to the owner
  void Finish(uint16_t request);
  void UseClubLogo();
  void CountDigits();
  int32_t Amount() const;
  void SetAmount(int32_t amount);

  OfferBlock* block_ = nullptr;
  TextWriter writer_;     // the figures and the name
  TextWriter signature_;  // the signatures
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> sheet_[kLastFrame + 1];
  std::unique_ptr<ResourceImage> buttons_[contract_pack::kButtonCount];  // OFFER, ACCEPT, END TALKS pressed
  std::unique_ptr<ResourceImage> stamp_;
  std::unique_ptr<ResourceImage> logo_;
  int logo_club_ = -1;

  int area_ = 0;
  int blink_ = 0;
  int frame_ = 0;
  int direction_ = kSlidingIn;
  int button_shown_ = -1;  // a pressed button to draw once, 0-2
  int digits_ = 0;
  bool waiting_ = false;
  std::string shown_message_;
};

}  // namespace hm
