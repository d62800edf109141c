#include "tools/mkdata/game_tree.h"

namespace hm {

// Apart from the tree's writer, so that a program that only reads the
// content tables does not link the writers of the sounds and videos (and
// the libraries they need).
std::filesystem::path DefaultContentFolder() { return HM_CONTENT_DIR; }

}  // namespace hm
