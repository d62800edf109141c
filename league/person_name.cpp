/*
 * Turns a stored surname index and initial byte into a person's printed name, reading the surname
 * list from the game data as zero-ended texts. SurnameList reads the file once and then serves
 * many names. BuildPersonName reads the file again for each single name.
 */
#include "league/person_name.h"

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/shipped_data.h"

namespace hm {

char PersonInitial(uint8_t initial_byte) {
  // Example: 0x83 has bit 7 set, so the letter is 'A' + 3 = 'D', and PersonSurnameIndex adds 100
  // to the index.
  int code = (initial_byte & 0x80) ? (initial_byte & 31) : initial_byte;
  return static_cast<char>('A' + code);
}

int PersonSurnameIndex(uint8_t surname_index, uint8_t initial_byte) {
  return surname_index + ((initial_byte & 0x80) ? 100 : 0);
}

bool SurnameList::Load(std::string* error) {
  surnames_.clear();
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(ResolveGamePath(kSurnameFile), bytes, error, kShippedTextLimit)) return false;
  std::string current;
  for (uint8_t b : bytes) {
    if (b == 0) {
      // Two zeros in a row store an empty text, so every text keeps its place and index n is
      // always the (n + 1)-th text.
      surnames_.push_back(std::move(current));
      current.clear();
    } else {
      current += static_cast<char>(b);
    }
  }
  // A last text without its zero still counts; it ends at the end of the file.
  if (!current.empty()) surnames_.push_back(std::move(current));
  return true;
}

std::string SurnameList::Surname(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= surnames_.size()) return {};
  return surnames_[static_cast<size_t>(index)];
}

std::string SurnameList::PersonName(uint8_t surname_index, uint8_t initial_byte) const {
  return std::string(1, PersonInitial(initial_byte)) + ". " +
         Surname(PersonSurnameIndex(surname_index, initial_byte));
}

std::string BuildPersonName(uint8_t surname_index, uint8_t initial_byte) {
  SurnameList list;
  std::string why;
  // A failed read is only logged: the name still comes back, as the initial, ". " and an empty
  // surname.
  if (!list.Load(&why)) LogWarning("surnames: " + why);
  return list.PersonName(surname_index, initial_byte);
}

}  // namespace hm
