// playc: compiles the play catalogue into C++ tables.
//   playc CATALOGUE.txt OUTPUT.cpp
// The output is written only when the catalogue compiles and passes the
// table check; every problem is printed with its file and line.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/playc/catalogue.h"
#include "tools/playc/emit.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: playc CATALOGUE.txt OUTPUT.cpp\n");
    return 2;
  }
  playc::CompiledTables tables;
  std::vector<std::string> errors;
  if (!playc::CompileCatalogue(argv[1], {}, &tables, &errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "playc: %s\n", e.c_str());
    return 1;
  }
  std::ostringstream text;
  playc::EmitTables(tables, text);
  // Write beside the target, then rename, so a failed run leaves no half file.
  std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text.str();
    if (!out) {
      std::fprintf(stderr, "playc: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "playc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
