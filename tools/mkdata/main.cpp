// mkdata <out-folder> [<content-folder>]: writes the game's default data set
// into <out-folder>/game/ from the source tables of <content-folder> (the
// checkout's content/ when not given).
#include <cstdio>
#include <string>

#include "tools/mkdata/game_tree.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: mkdata <out-folder> [<content-folder>]\n");
    return 2;
  }
  std::string error;
  const bool ok = argc == 3 ? hm::WriteGameTree(argv[1], argv[2], &error)
                            : hm::WriteGameTree(argv[1], &error);
  if (!ok) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
