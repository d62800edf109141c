/*
 * Names an offensive set word by looking its low byte and side variant up in the set-name tables;
 * a set or variant without a name gives an empty text.
 */
#include "playbook/play_tables.h"

namespace hm {

std::string OffenseSetName(const PlayTableSet& tables, int setWord) {
  int k = setWord & 0xFF;
  int variant = (setWord >> 8) & 3;
  if (k >= 100 && k <= 135) {
    size_t i = static_cast<size_t>(k - 100);
    if (i >= tables.extraSetNames.size() || tables.extraSetNames[i] == nullptr) return {};
    std::string name = tables.extraSetNames[i];
    if (name.empty()) return {};
    if (variant == 1) name += " KING";
    if (variant == 2) name += " QUEEN";
    return name;
  }
  // Name indexes 60 and up sit 60 further on, and each side variant adds 26 or 52. For example,
  // word 0x105 gives index 5 + 26 = 31.
  if (k >= 60) k += 60;
  if (variant == 1) k += 26;
  if (variant == 2) k += 52;
  if (static_cast<size_t>(k) >= tables.setNames.size() || tables.setNames[k] == nullptr) return {};
  return tables.setNames[k];
}

}  // namespace hm
