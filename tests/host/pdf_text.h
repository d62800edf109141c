// Reads a PDF back as text with pdftotext, one string per page.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace host {

inline std::vector<std::string> PdfPages(const std::string& path) {
  std::vector<std::string> pages;
  const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return pages;
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  pclose(pipe);
  // Every page ends with a form feed.
  size_t start = 0;
  for (size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', start)) {
    pages.push_back(text.substr(start, ff - start));
    start = ff + 1;
  }
  return pages;
}

}  // namespace host
