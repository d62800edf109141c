// The play catalogue compiler: reads the text source of the play tables
// (formations and sets, scripts written with the byte code's mnemonics,
// offensive plays, route concepts and their series, defensive scripts and
// lists) and builds the tables in the game's shapes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "playbook/play_tables.h"

namespace playc {

// The compiled tables, owning their storage.
struct CompiledTables {
  std::vector<int16_t> offensePlayTable;
  std::vector<uint8_t> offenseScriptTable;
  std::vector<int16_t> defenseAssignmentTable;
  std::vector<uint8_t> defenseScriptTable;
  std::vector<uint8_t> formationRowTable;
  std::array<std::vector<hm::SlotRow>, 2> permutation;
  std::array<std::vector<hm::SlotRow>, 3> receiverOrder;
  std::vector<hm::SlotRow> screenReceiverOrder;
  std::vector<std::string> setNames;
  std::vector<std::string> extraSetNames;
  std::vector<std::string> playNames;
  std::vector<std::string> playFamilies;
  std::vector<hm::PlayFit> fits;
  std::vector<hm::RouteTarget> routeTargets;  // route scripts 200-511
  // Names of the scripts by id, for the generated source's comments.
  std::vector<std::string> offenseScriptNames;
  std::vector<std::string> defenseScriptNames;
  std::vector<std::string> defensePlayNames;

  // A view for the table check. Valid while this object lives unchanged.
  hm::PlayTableSet View() const;

 private:
  mutable std::vector<const char*> setNamePtrs_, extraNamePtrs_;
  mutable std::vector<hm::OffensePlayInfo> info_;
};

// Compiles the catalogue whose top file is `topFile` (it names the others
// with "include"), then the extra files in order (a later file may replace
// a definition with "replace"). Messages name the file and line. The table
// check runs on the result; its findings are errors too.
bool CompileCatalogue(const std::string& topFile, const std::vector<std::string>& extraFiles,
                      CompiledTables* out, std::vector<std::string>* errors);

}  // namespace playc
