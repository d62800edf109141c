// The page of the negotiation room (panel 57). Above, the candidate lists:
// the club's players whose contract ran out, the free agents by position,
// the coach candidates by philosophy; below, the club's own players and
// coaches. A right click shows anyone's card; a left click on a candidate
// slides the contract sheet onto the desk, on which the general manager
// types years, salary and (for a player) a signing bonus and makes his
// offer. The room runs the round; the page shows the answer: a
// counter-offer to accept or answer, the signed contract, or the stamp of
// talks that ended.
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
#include "office/room_strip.h"
#include "roster/contract_pack_layout.h"
#include "roster/card_view.h"

namespace hm {

struct NegotiationState;

namespace negotiation_page {

// Hot areas (entry 0 the whole screen).
inline constexpr int kFirstRoom = 1;          // 1-6 the room buttons
inline constexpr int kFirstUpperCaption = 7;  // 7-10
inline constexpr int kUpperBack = 11;
inline constexpr int kUpperDown = 12;
inline constexpr int kUpperUp = 13;
inline constexpr int kUpperRows = 14;
inline constexpr int kOffer = 15;
inline constexpr int kAccept = 16;
inline constexpr int kEndTalks = 17;
inline constexpr int kFirstLowerCaption = 18;  // 18-20
inline constexpr int kLowerBack = 21;
inline constexpr int kLowerDown = 22;
inline constexpr int kLowerUp = 23;
inline constexpr int kLowerRows = 24;
inline constexpr int kYearsField = 25;
inline constexpr int kSalaryField = 26;
inline constexpr int kBonusField = 27;
inline constexpr int kAreaCount = 28;

// Upper categories; 1, 5, 6 and 7 are also the candidate kinds.
inline constexpr int kCaptions = 0;
inline constexpr int kContracts = 1;
inline constexpr int kPositions = 2;
inline constexpr int kOffensePhilosophies = 3;
inline constexpr int kDefensePhilosophies = 4;
inline constexpr int kFreeAgents = 5;
inline constexpr int kOffenseCoaches = 6;
inline constexpr int kDefenseCoaches = 7;

// Lower categories.
inline constexpr int kOffensePlayers = 5;
inline constexpr int kDefensePlayers = 6;
inline constexpr int kOwnCoaches = 7;

// Where the page writes on the sheet in place: the name centred on kNameX
// and the two signatures on kSignatureX, the figures from their left ends,
// each with its glyphs' top row at its y; the caret before a bonus's first
// digit at kBonusCaretX. The club's logo is centred on kLogoX, kLogoY.
inline constexpr int kNameX = 225;
inline constexpr int kNameY = 184;
inline constexpr int kYearsX = 185;
inline constexpr int kFiguresY = 207;
inline constexpr int kSalaryX = 100;
inline constexpr int kSalaryY = 230;
inline constexpr int kBonusX = 231;
inline constexpr int kBonusY = 273;
inline constexpr int kBonusCaretX = 228;
inline constexpr int kSignatureX = 180;
inline constexpr int kCandidateSignatureY = 345;
inline constexpr int kManagerSignatureY = 310;
inline constexpr int kLogoX = 180;
inline constexpr int kLogoY = 155;

inline constexpr int kUpperRowCount = 8;
inline constexpr int kLowerRowCount = 7;
inline constexpr int kMaxDigits = 8;

const std::array<HotArea, kAreaCount>& Areas();
// The captions 1-33: lists, positions, philosophies.
const std::string& Caption(int n);

// The list positions of the contract list shown from `scroll`: empty
// places take no row, so the k-th row names the k-th entry drawn.
std::vector<int> ContractRows(const NegotiationState& block, int scroll);

// The signature a candidate writes: every character from the fourth on in
// lower case.
std::string CandidateSignature(const std::string& name);

// A figure being typed: `digit` appended, or the figure as it was when a
// ninth digit or a figure past `largest` would come of it.
bool AppendDigit(uint32_t& figure, int& digits, int digit, uint32_t largest);

}  // namespace negotiation_page

class ContractNegotiationPanel : public PicturePanel {
 public:
  ContractNegotiationPanel();
  ~ContractNegotiationPanel() override;

  void Render() override;
  void Attach(Actor* client) override;

  static const std::vector<office_art::ArtUse>& ArtUses();
  static char ToLower(char c);
  static char ToUpper(char c);

  // What tests and flows look at.
  int UpperCategory() const { return upper_category_; }
  int LowerCategory() const { return lower_category_; }
  int Frame() const { return frame_; }
  bool SheetStill() const { return direction_ == kStill; }
  int TalkState() const { return talk_state_; }
  bool TalksClosed() const { return talks_closed_; }
  bool Negotiating() const { return negotiating_; }
  int Notice() const { return notice_; }
  bool RefusalShown() const { return refusal_shown_; }
  uint32_t SalaryEntry() const { return salary_; }
  uint32_t BonusEntry() const { return bonus_; }
  int YearsEntry() const { return years_; }

 private:
  static constexpr int kStill = 0;
  static constexpr int kSlidingIn = 1;
  static constexpr int kSlidingOut = 2;
  // What the sheet in place shows.
  enum class Sheet { kNone, kEditing, kEnded, kSigned };

  void DrawPage();
  void DrawUpper();
  void DrawLower();
  void DrawRow(int y, int group, const std::string& name, bool lit, int abbreviation_x);
  void DrawSheet();
  void DrawCard();
  void StepSheet();
  void ServeEvents();
  void EnterOffer();
  void HandleInput();
  void LeftClick(int area, int y);
  void RightClick(int area, int x, int y);
  void OpenTalks(int kind, int position, int row);
  void MakeOffer();
  void ResetNegotiation();
  void SlideOut(int follow_up);
  void SlideIn(int follow_up);
  void LoadEntries();
  void CountDigits();
  void UseClubLogo();
  bool SheetOpen() const;
  bool PlayerTalks() const { return open_kind_ == 1 || open_kind_ == 2; }
  bool PlayerSheet() const { return sheet_kind_ == 1 || sheet_kind_ == 5; }
  std::string CandidateName() const;
  // The entries of the upper lists, of the shown category unless another is
  // named; null for a place that holds nobody.
  const PlayerRecord* UpperPlayer(int position, int category = -1) const;
  const PlayerRecord* LowerPlayer(int position) const;
  const CoachRecord* UpperCoach(int position, int category = -1) const;

  NegotiationState* block_ = nullptr;
  TextWriter writer_;
  TextWriter signature_;
  CardView card_;
  RoomStrip strip_;
  PageCursors cursors_;
  std::array<std::unique_ptr<ResourceImage>, contract_pack::kLastSheetFrame + 1> player_sheet_;
  std::array<std::unique_ptr<ResourceImage>, contract_pack::kLastSheetFrame + 1> coach_sheet_;
  std::array<std::unique_ptr<ResourceImage>, contract_pack::kButtonCount> buttons_;
  std::array<std::unique_ptr<ResourceImage>, 3> notices_;
  std::unique_ptr<ResourceImage> refusal_;
  std::unique_ptr<ResourceImage> stamp_;
  std::unique_ptr<ResourceImage> logo_;
  int logo_club_ = -1;

  int area_ = 0;
  int upper_category_ = 0;
  int lower_category_ = 0;
  int position_page_ = 0;  // the first group of the positions list, then the chosen group
  int clicked_row_ = -1;   // the candidate's row while the sheet is open
  int candidate_ = -1;     // the candidate's list position
  int sheet_kind_ = 0;     // the candidate kind of the sheet
  int selected_upper_ = -1;
  int selected_lower_ = -1;
  int selection_list_ = 0;  // 1 upper, 2 lower, 0 none
  int card_mode_ = 0;       // 1, 2 player pages; 3, 4 coach candidates; 5 own coach
  int card_page_ = 1;
  bool card_coloured_ = false;  // the card's colours are in the palette
  bool negotiating_ = false;
  bool talks_closed_ = false;
  int open_kind_ = 0;
  int talk_state_ = 0;
  int years_ = 0;
  uint32_t salary_ = 0;
  uint32_t bonus_ = 0;
  int field_ = 0;  // 0 years, 1 salary, 2 bonus
  int digits_ = 0;
  int direction_ = kStill;
  int frame_ = 0;
  int follow_up_ = 0;
  Sheet sheet_ = Sheet::kNone;
  // Events of this frame's input, served by the next frame.
  bool offer_event_ = false;
  bool accept_event_ = false;
  bool end_event_ = false;
  bool outcome_event_ = false;
  bool signed_event_ = false;
  int button_shown_ = -1;
  int notice_ = 0;  // 15, 16, 17 the notice shown
  bool refusal_shown_ = false;
  // The signed contract as the sheet keeps showing it.
  std::string signed_name_;
  int signed_years_ = 0;
  uint32_t signed_salary_ = 0;
  uint32_t signed_bonus_ = 0;
};

}  // namespace hm
