#include "office/office_art_check.h"

#include <map>
#include <optional>
#include <string_view>

#include "framework/bytes.h"
#include "framework/data_check.h"
#include "framework/lzss.h"
#include "framework/pack_file.h"
#include "framework/resource_types.h"
#include "office/calendar_panel.h"
#include "office/computer_pages.h"
#include "office/game_menu_panel.h"
#include "office/game_results_panel.h"
#include "office/draft_list_panel.h"
#include "office/draft_pages.h"
#include "office/exhibition_setup.h"
#include "office/front_office_panels.h"
#include "office/gm_office_panels.h"
#include "office/gm_side_panels.h"
#include "office/injury_report_panel.h"
#include "office/legal_notice_panel.h"
#include "office/schedule_panel.h"
#include "office/scouting_report_panel.h"
#include "office/stadium_panel.h"
#include "office/staff_meeting_panel.h"
#include "office/start_menu_panel.h"
#include "office/team_levels_panel.h"
#include "office/team_select_panel.h"
#include "office/trade_panel.h"

namespace hm {

namespace {

constexpr size_t kMaxPackBytes = 64u << 20;

uint32_t TagOfKind(std::string_view kind) {
  if (kind == "palette") return kTagCMAP;
  if (kind == "font") return kTagDFNT;
  if (kind == "model") return ChunkTag("GM3D");
  if (kind == "sprites") return ChunkTag("SPR3");
  return kTagPMAP;  // pictures and cursors
}

// The tag of every chunk of the pack by index, a "PACK" chunk by the tag of
// the chunk it holds; false with the reason when the pack is damaged. Only
// the chunk headers are read: of a packed chunk, what its size promises and
// the header it unpacks to, never the rest of its data.
bool ChunkTags(std::span<const uint8_t> bytes, std::vector<uint32_t>& tags, std::string& why) {
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < kChunkHeaderSize) {
      why = "chunk " + std::to_string(tags.size()) + " is cut short";
      return false;
    }
    uint32_t tag = LoadBe32(&bytes[at]);
    const uint32_t length = LoadBe32(&bytes[at + 4]);
    if (bytes.size() - at - kChunkHeaderSize < length) {
      why = "chunk " + std::to_string(tags.size()) + " runs past the end of the file";
      return false;
    }
    const std::span<const uint8_t> data = bytes.subspan(at + kChunkHeaderSize, length);
    if (tag == kPackTag) {
      // The chunk it unpacks to must fit its size exactly, and the stream
      // must be able to make that much.
      const std::optional<uint32_t> size = LzssBlockLength(data);
      uint8_t header[kChunkHeaderSize];
      const bool sound = size && *size >= kChunkHeaderSize && *size <= kMaxUnpackedChunkSize &&
                         *size <= LzssMaxOutput(data.size() - 4) &&
                         LzssDecodeBlockPrefix(data, header) == LzssError::kNone &&
                         uint64_t{LoadBe32(header + 4)} + kChunkHeaderSize == *size;
      if (!sound) {
        why = "chunk " + std::to_string(tags.size()) + " does not unpack";
        return false;
      }
      tag = LoadBe32(header);
    }
    tags.push_back(tag);
    at += kChunkHeaderSize + length;
  }
  return true;
}

}  // namespace

std::string CheckArtPack(std::span<const uint8_t> bytes,
                         const std::vector<office_art::ArtUse>& uses) {
  std::vector<uint32_t> tags;
  std::string why;
  if (!ChunkTags(bytes, tags, why)) return why;
  for (const office_art::ArtUse& use : uses) {
    const uint16_t chunk = use.ref->chunk_index;
    const uint32_t wanted = TagOfKind(use.kind);
    if (chunk >= tags.size()) {
      return "no chunk " + std::to_string(chunk) + " (the " + use.kind + " the pages need)";
    }
    if (tags[chunk] != wanted) {
      return "chunk " + std::to_string(chunk) + " is \"" + ChunkTagText(tags[chunk]) +
             "\", not the " + use.kind + " the pages need";
    }
  }
  return {};
}

std::vector<const std::vector<office_art::ArtUse>*> OfficeArtUses() {
  return {&StartMenuPanel::ArtUses(), &LegalNoticePanel::ArtUses(), &TeamSelectPanel::ArtUses(),
          &TeamLevelsPanel::ArtUses(), &GMOfficeViewPanel::ArtUses(), &GMRankingsPanel::ArtUses(),
          &TrophyPanel::ArtUses(), &StereoPanel::ArtUses(), &GameMenuPanel::ArtUses(),
          &CalendarPanel::ArtUses(), &GMOfficeViewPanel::MedicalArtUses(),
          &InjuryReportPanel::ArtUses(), &TradePanel::ArtUses(),
          &DraftBoardPanel::ArtUses(), &DraftResultsPanel::ArtUses(), &DraftPickPanel::ArtUses(),
          &DraftListPanel::ArtUses(), &StaffFiringPanel::ArtUses(), &ComputerMenuPanel::ArtUses(),
          &BudgetPanel::ArtUses(), &EmailPanel::ArtUses(), &ExhibitionSetupPanel::ArtUses(),
          &FrontOfficePanel::ArtUses(), &FrontOfficePicturePanel::ArtUses(), &TeamHistoryPanel::ArtUses(),
          &SchedulePanel::ArtUses(), &ScoutingReportPanel::ArtUses(), &StadiumPanel::ArtUses(),
          &GameResultsPanel::ArtUses()};
}

void RegisterOfficeArtFiles(const std::vector<const std::vector<office_art::ArtUse>*>& more) {
  // The uses of each pack, by the pack's name.
  std::map<std::string, std::vector<office_art::ArtUse>> packs;
  std::vector<const std::vector<office_art::ArtUse>*> all = OfficeArtUses();
  all.insert(all.end(), more.begin(), more.end());
  for (const auto* uses : all) {
    for (const office_art::ArtUse& use : *uses) packs[use.ref->FileName()].push_back(use);
  }
  for (const auto& pack : packs) {
    // A plain reference: clang 14 refuses a lambda that captures a structured binding.
    const std::vector<office_art::ArtUse>& uses = pack.second;
    RegisterDataFile({pack.first, kMaxPackBytes, [uses](std::span<const uint8_t> bytes) {
                        return CheckArtPack(bytes, uses);
                      }});
  }
}

}  // namespace hm
