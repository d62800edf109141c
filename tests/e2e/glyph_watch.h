// Every text the program draws, held against the font that draws it: each
// character needs a glyph of its own there. A code the font has no glyph for
// draws nothing, and a character whose glyph the art manifest gives another
// meaning (a text cursor, an arrow) draws that instead; either way the
// player reads something else than the text says.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "framework/display.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "framework/text_writer.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/game_tree.h"

namespace hm::test {

// The fault of one text drawn in `font`, or empty. `entry` is the font's
// line of the art manifest (null when unknown): its caret may stand alone
// (the cursor drawn after a typed text), its arrows only as the last
// character after a digit (the mark after a yard number).
inline std::string GlyphFault(std::string_view text, const BitmapFont& font, const ArtEntry* entry) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t code = uint8_t(text[i]);
    if (font.GlyphWidth(code) == 0) {
      return "\"" + std::string(text) + "\": code " + std::to_string(code) + " has no glyph";
    }
    if (entry == nullptr || entry->OwnGlyph(text[i])) continue;
    const bool caret = text[i] == entry->caret && text.size() == 1;
    const bool mark = text[i] != entry->caret && i + 1 == text.size() && i > 0 &&
                      std::isdigit(uint8_t(text[i - 1]));
    if (!caret && !mark) {
      return "\"" + std::string(text) + "\": '" + std::string(1, text[i]) + "' is drawn as " +
             (text[i] == entry->caret ? "the text cursor" : "an arrow");
    }
  }
  return {};
}

// Watches the writers while it lives; Faults() are the texts that failed,
// each with the font's pack and chunk.
class GlyphWatch {
 public:
  GlyphWatch() {
    std::string error;
    manifest_ok_ = ReadArtManifest(DefaultContentFolder() / "art", manifest_, &error);
    manifest_error_ = error;
    for (const ArtPackSpec& pack : manifest_.packs) {
      for (const ArtEntry& e : pack.entries) {
        for (char c : {e.caret, e.left_arrow, e.right_arrow}) {
          if (c != 0) marked_.insert(c);
        }
      }
    }
    old_ = TextWriter::SetObserver([this](const TextDraw& draw) { See(draw.text, *draw.font); });
  }
  ~GlyphWatch() { TextWriter::SetObserver(std::move(old_)); }
  GlyphWatch(const GlyphWatch&) = delete;
  GlyphWatch& operator=(const GlyphWatch&) = delete;

  bool ManifestRead() const { return manifest_ok_; }
  const std::string& ManifestError() const { return manifest_error_; }
  const std::set<std::string>& Faults() const { return faults_; }

 private:
  void See(std::string_view text, const BitmapFont& font) {
    const ArtEntry* entry = nullptr;
    std::string where;
    // Only a text with a marked character needs the font's manifest line.
    if (text.find_first_of(std::string(marked_.begin(), marked_.end())) != std::string_view::npos) {
      entry = EntryOf(font, where);
    }
    const std::string fault = GlyphFault(text, font, entry);
    if (!fault.empty()) faults_.insert(fault + (where.empty() ? "" : " (" + where + ")"));
  }

  // The manifest line of the cached font resource whose font this is.
  const ArtEntry* EntryOf(const BitmapFont& font, std::string& where) const {
    if (g_display == nullptr || g_display->ResourceCache() == nullptr) return nullptr;
    ResourceList::Iterator it(g_display->ResourceCache()->List());
    while (Resource* r = it.Next()) {
      if (FontOf(r) != &font || !r->Descriptor().NamesFile()) continue;
      const std::string file = std::filesystem::path(r->Descriptor().FileName()).filename().string();
      where = file + " chunk " + std::to_string(r->Descriptor().chunk_index);
      return manifest_.Find(file, r->Descriptor().chunk_index);
    }
    return nullptr;
  }

  ArtManifest manifest_;
  bool manifest_ok_ = false;
  std::string manifest_error_;
  std::set<char> marked_;
  std::set<std::string> faults_;
  TextObserver old_;
};

}  // namespace hm::test
