// Names of coaches and staff: an initial letter and a surname from the
// league's surname list, game/data/playrnam.gpk (NUL-terminated texts).
//
// A person is stored as a surname index byte and an initial byte. When bit 7
// of the initial byte is set, the letter is 'A' plus its low five bits and
// the surname index is raised by 100; otherwise the letter is 'A' plus the
// byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

inline constexpr std::string_view kSurnameFile = "game/data/playrnam.gpk";

char PersonInitial(uint8_t initial_byte);
int PersonSurnameIndex(uint8_t surname_index, uint8_t initial_byte);

// The surname list read once, for formatting many names.
class SurnameList {
 public:
  // False, with a message, when the file cannot be read; the list is then
  // empty and every surname is the empty text.
  bool Load(std::string* error = nullptr);
  // How many texts the file holds.
  size_t size() const { return surnames_.size(); }
  // The (index + 1)-th text of the file; empty beyond its end.
  std::string Surname(int index) const;
  // "D. SURNAME".
  std::string PersonName(uint8_t surname_index, uint8_t initial_byte) const;

 private:
  std::vector<std::string> surnames_;
};

// One name, reading the surname list for it.
std::string BuildPersonName(uint8_t surname_index, uint8_t initial_byte);

}  // namespace hm
