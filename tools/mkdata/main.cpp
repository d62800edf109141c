// mkdata <out-folder>: writes the game's default data set into
// <out-folder>/game/.
#include <cstdio>
#include <string>

#include "tools/mkdata/game_tree.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkdata <out-folder>\n");
    return 2;
  }
  std::string error;
  if (!hm::WriteGameTree(argv[1], &error)) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
