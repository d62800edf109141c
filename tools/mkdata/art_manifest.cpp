/*
 * Reads the art manifest, which is the *.art files of a folder. Each file is a run of lines that
 * pick a pack and then open entries (palette, picture, font, cursor, or the field kinds colours,
 * texture, model and sprites), each closed by "end". ReadArtManifest lists and sorts the files,
 * feeds each to ParseArtManifest, and only after the last one runs CheckArtManifest. All files
 * append into one shared ArtManifest, so packs, chunks and references may cross file boundaries.
 * The Parser carries the current pack and the open entry from line to line, and the first failure
 * stops everything with a message naming the file and line.
 */
#include "tools/mkdata/art_manifest.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/game_path.h"

namespace hm {

namespace {

// Largest chunk index accepted for an entry's own chunk, a picture's palette chunk and a palette's
// "same" chunk; the low end is 0.
constexpr int kMaxChunk = 65535;
// Upper limit on each side of a "picture" size; sides must also be at least 1.
constexpr int kMaxPictureSide = 2048;

// The manifest's vocabulary.
constexpr std::string_view kBackdrops[] = {"none", "title", "dialog", "bar"};
// Icon names a "choice" element may end with after the word "icon".
constexpr std::string_view kIcons[] = {"list", "exit", "field"};
constexpr std::string_view kEmblems[] = {"goalpost"};
// Small drawings of the match's pages, each in numbered forms (a frame of an
// animation, a direction, a pose).
constexpr std::string_view kFigures[] = {"coin", "sock", "wind", "drop", "flake", "signal", "edge", "meter", "vcr"};
// Fixed cursor shapes; a shape may instead be "page:" followed by at least one character.
constexpr std::string_view kShapes[] = {"arrow", "hand", "wait", "turn-left", "turn-right"};
// Directions of the "arrow" and "pressed-arrow" elements.
constexpr std::string_view kDirections[] = {"up", "down"};

// "<first>-<last>" within [low, high].
bool ParseRange(std::string_view s, int low, int high, int& first, int& last);

// Linear search of a fixed word list; comparison is exact and case-sensitive.
template <size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// One word of a line; quoted keeps a "CAPTION" apart from a bare word, and end lets Rest take the
// raw remainder of the line after this token.
struct Token {
  std::string text;
  bool quoted = false;
  size_t end = 0;  // offset in the line just past the token
};

// Splits a line into words and "quoted texts".
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& why) {
  // Spaces and tabs separate tokens; a quote opens a text only at a token's start, so a quote
  // inside a bare word stays part of that word.
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    Token t;
    if (line[i] == '"') {
      // The text runs to the next quote with no escapes, so a quoted text cannot hold a quote; an
      // empty pair "" gives an empty quoted token.
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        why = "a quoted text is not closed";
        return false;
      }
      t.text = std::string(line.substr(i + 1, close - i - 1));
      t.quoted = true;
      // Scanning resumes right after the closing quote, so "ab"cd yields a quoted "ab" and then a
      // bare word cd.
      i = close + 1;
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      t.text = std::string(line.substr(start, i - start));
    }
    t.end = i;
    out.push_back(std::move(t));
  }
  return true;
}

// Whole-string decimal parse: an empty string, trailing characters such as "3x", or a value out of
// int range all fail; a leading '-' is accepted.
bool ParseInt(std::string_view s, int& v) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// "a,b,c,d" into n numbers.
bool ParseNumbers(std::string_view s, int* v, int n) {
  // Each number but the last ends at the next comma, and the last takes everything left, so with n
  // = 2 the text "1,2,3" fails because "2,3" is not a whole integer.
  for (int k = 0; k < n; ++k) {
    size_t comma = k + 1 < n ? s.find(',') : s.size();
    if (comma == std::string_view::npos || !ParseInt(s.substr(0, comma), v[k])) return false;
    s = k + 1 < n ? s.substr(comma + 1) : std::string_view{};
  }
  return true;
}

// "10,20,30,40" gives x 10, y 20, width 30, height 40; a zero or negative width or height is
// refused, so only points (from ParsePoint) have width 0.
bool ParseRect(std::string_view s, ArtRect& r) {
  int v[4];
  if (!ParseNumbers(s, v, 4) || v[2] <= 0 || v[3] <= 0) return false;
  r = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ParsePoint(std::string_view s, int& x, int& y) {
  int v[2];
  if (!ParseNumbers(s, v, 2)) return false;
  x = v[0];
  y = v[1];
  return true;
}

// Only the exact form #rrggbb of seven characters; "#1a2b3c" parses to 0x1a2b3c, which the shifts
// split into red 0x1a, green 0x2b and blue 0x3c.
bool ParseColour(std::string_view s, ArtColour& c) {
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned v = 0;
  auto [p, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
  if (ec != std::errc() || p != s.data() + 7) return false;
  c = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  return true;
}

// Splits at the first dash, so "3-7" gives 3 and 7 while "-3-7" fails on an empty first part; both
// ends must lie in [low, high] and first may equal last.
bool ParseRange(std::string_view s, int low, int high, int& first, int& last) {
  const size_t dash = s.find('-');
  return dash != std::string_view::npos && ParseInt(s.substr(0, dash), first) &&
         ParseInt(s.substr(dash + 1), last) && first >= low && last <= high && first <= last;
}

// Returns an empty string for an empty or all-blank input.
std::string Trimmed(std::string_view s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

// Reads one manifest file's text into the shared manifest; a Parser lives for one file, and
// source_ must outlive it because it is held by reference.
class Parser {
 public:
  Parser(const std::string& source, ArtManifest& into) : source_(source), into_(into) {}

  bool Run(std::string_view text, std::string* error) {
    size_t start = 0;
    while (start <= text.size()) {
      size_t nl = text.find('\n', start);
      std::string_view line =
          text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
      // Strips a carriage return so CRLF files parse the same as LF files.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++line_no_;
      if (!Line(line)) {
        // Line-level failures leave their message in why_, reported as "<source>:<line>: <why>".
        if (error) *error = source_ + ":" + std::to_string(line_no_) + ": " + why_;
        return false;
      }
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
    // Reaching the end of the text with an entry still open is an error naming that entry's header
    // line.
    if (entry_) {
      if (error) *error = source_ + ": the entry of line " + std::to_string(entry_->line) +
                          " has no \"end\"";
      return false;
    }
    return true;
  }

 private:
  // Stores the message for Run to report and returns false, so callers can write return Fail(...).
  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // The text after token k, trimmed.
  std::string Rest(std::string_view line, const std::vector<Token>& t, size_t k) const {
    // Takes the raw line after token k, quotes included, so a purpose keeps its spacing and
    // quotes; past the last token it is empty.
    return k < t.size() ? Trimmed(line.substr(t[k].end)) : std::string{};
  }

  bool Line(std::string_view line) {
    std::string trimmed = Trimmed(line);
    // Blank lines and lines starting with '#' are skipped before the open-entry check, so comments
    // are allowed inside entries too.
    if (trimmed.empty() || trimmed[0] == '#') return true;
    std::vector<Token> t;
    if (!Tokenize(line, t, why_)) return false;
    // Safe to index: a non-blank, non-comment line always yields at least one token.
    const std::string& word = t[0].text;
    // While an entry is open, every line is routed to InEntry, so a header word there is read as
    // an entry line, not a new entry.
    if (entry_) return InEntry(line, t);
    if (word == "pack") return Pack(t);
    // Every entry belongs to the current pack, so at least one "pack" line must come first in the
    // file.
    if (pack_ == nullptr) return Fail("\"" + word + "\" before any \"pack\" line");
    if (word == "palette") return Palette(t);
    if (word == "picture") return Picture(t);
    if (word == "font") return Font(t);
    if (word == "cursor") return Cursor(t);
    // Field kinds are recognised by their ArtKindName text, which is why FieldKind compares
    // against those names.
    if (const int kind = FieldKind(word); kind >= 0) return FieldHeader(ArtKind(kind), t);
    return Fail("unknown entry \"" + word + "\"");
  }

  // Switches the current pack; a name matching an existing pack case-insensitively reuses it, even
  // one first named in an earlier file, so later entries append to it.
  bool Pack(const std::vector<Token>& t) {
    if (t.size() != 2) return Fail("expected: pack <file>");
    const std::string& file = t[1].text;
    const bool plain = !file.empty() && std::all_of(file.begin(), file.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
             c == '_' || c == '.';
    });
    // Only letters, digits, '_' and '.' are allowed; the name needs a dot and must not start with
    // one, so "data.pak" passes while ".pak" and "data" fail.
    if (!plain || file.find('.') == std::string::npos || file.front() == '.') {
      return Fail("\"" + file + "\" is not a plain pack file name");
    }
    for (ArtPackSpec& p : into_.packs) {
      if (EqualsNoCase(p.file, file)) {
        pack_ = &p;
        return true;
      }
    }
    into_.packs.push_back(ArtPackSpec{file, {}});
    pack_ = &into_.packs.back();
    return true;
  }

  // Opens a new entry in the current pack. Callers validate their whole header first, so a
  // malformed header never leaves an entry open.
  bool Begin(ArtKind kind, const std::string& chunk_text) {
    int chunk = 0;
    if (!ParseInt(chunk_text, chunk) || chunk < 0 || chunk > kMaxChunk) {
      return Fail("\"" + chunk_text + "\" is not a chunk index");
    }
    // Chunks are unique within a pack across every file read, because the pack's entry list is
    // shared.
    if (pack_->Find(chunk)) {
      return Fail(pack_->file + " chunk " + chunk_text + " is already in the manifest");
    }
    pack_->entries.push_back(ArtEntry{});
    entry_ = &pack_->entries.back();
    entry_->kind = kind;
    entry_->chunk = chunk;
    // The header line is kept for the unclosed-entry message in Run.
    entry_->line = line_no_;
    return true;
  }

  bool Palette(const std::vector<Token>& t) {
    if (t.size() != 2) return Fail("expected: palette <chunk>");
    return Begin(ArtKind::kPalette, t[1].text);
  }

  // picture <chunk> <w>x<h> at <x>,<y> palette <chunk> opaque|transparent
  bool Picture(const std::vector<Token>& t) {
    const char* usage =
        "expected: picture <chunk> <width>x<height> at <x>,<y> palette <chunk> opaque|transparent";
    // Eight tokens exactly: picture, chunk, size, "at", position, "palette", palette chunk, and
    // opaque or transparent.
    if (t.size() != 8 || t[3].text != "at" || t[5].text != "palette") return Fail(usage);
    const std::string& size = t[2].text;
    size_t x = size.find('x');
    int w = 0, h = 0, px = 0, py = 0, palette = 0;
    // The size is "<w>x<h>", split at the first 'x'; "320x200" gives width 320 and height 200,
    // each in 1 to kMaxPictureSide.
    if (x == std::string::npos || !ParseInt(std::string_view(size).substr(0, x), w) ||
        !ParseInt(std::string_view(size).substr(x + 1), h) || w <= 0 || h <= 0 ||
        w > kMaxPictureSide || h > kMaxPictureSide) {
      return Fail("\"" + size + "\" is not a picture size");
    }
    if (!ParsePoint(t[4].text, px, py)) return Fail("\"" + t[4].text + "\" is not a position");
    std::string palette_pack;
    std::string_view palette_text = t[6].text;
    // A palette written as "file:chunk" names a palette in another pack; with no colon
    // palette_pack stays empty, which CheckArtManifest reads as the picture's own pack.
    if (size_t colon = palette_text.find(':'); colon != std::string_view::npos) {
      palette_pack = std::string(palette_text.substr(0, colon));
      palette_text = palette_text.substr(colon + 1);
    }
    if (!ParseInt(palette_text, palette) || palette < 0 || palette > kMaxChunk) {
      return Fail("\"" + t[6].text + "\" is not a chunk index");
    }
    if (t[7].text != "opaque" && t[7].text != "transparent") return Fail(usage);
    if (!Begin(ArtKind::kPicture, t[1].text)) return false;
    entry_->width = w;
    entry_->height = h;
    entry_->x = px;
    entry_->y = py;
    entry_->palette_chunk = palette;
    entry_->palette_pack = palette_pack;
    entry_->transparent = t[7].text == "transparent";
    return true;
  }

  // font <chunk> <face file> <pixel size>
  bool Font(const std::vector<Token>& t) {
    int size = 0;
    if (t.size() != 4) return Fail("expected: font <chunk> <face file> <pixel size>");
    const std::string& face = t[2].text;
    // The face must be a bare file name ending ".ttf" with at least one character before it and no
    // '/'.
    if (face.size() < 5 || face.substr(face.size() - 4) != ".ttf" ||
        face.find('/') != std::string::npos) {
      return Fail("\"" + face + "\" is not a font file name");
    }
    if (!ParseInt(t[3].text, size) || size < 6 || size > 72) {
      return Fail("\"" + t[3].text + "\" is not a pixel size (6 to 72)");
    }
    if (!Begin(ArtKind::kFont, t[1].text)) return false;
    entry_->face = face;
    entry_->pixel_size = size;
    return true;
  }

  // cursor <chunk> <shape> hot <x>,<y>
  bool Cursor(const std::vector<Token>& t) {
    int x = 0, y = 0;
    if (t.size() != 5 || t[3].text != "hot") return Fail("expected: cursor <chunk> <shape> hot <x>,<y>");
    // page:WORDS, hyphens for spaces: the arrow with a tag naming a page.
    const bool page = t[2].text.rfind("page:", 0) == 0 && t[2].text.size() > 5;
    if (!page && !OneOf(t[2].text, kShapes)) return Fail("unknown cursor shape \"" + t[2].text + "\"");
    if (!ParsePoint(t[4].text, x, y)) return Fail("\"" + t[4].text + "\" is not a hot spot");
    if (!Begin(ArtKind::kCursor, t[1].text)) return false;
    entry_->shape = t[2].text;
    entry_->hot_x = x;
    entry_->hot_y = y;
    return true;
  }

  // Returns the kind as an int, or -1 for any word that is not a field kind, so Line can test it
  // with kind >= 0.
  static int FieldKind(const std::string& word) {
    for (ArtKind k : {ArtKind::kColours, ArtKind::kTexture, ArtKind::kModel, ArtKind::kSprites}) {
      if (word == ArtKindName(k)) return int(k);
    }
    return -1;
  }

  // Copies token texts from index from onward, dropping the quoted flags.
  static std::vector<std::string> Words(const std::vector<Token>& t, size_t from) {
    std::vector<std::string> words;
    for (size_t i = from; i < t.size(); ++i) words.push_back(t[i].text);
    return words;
  }

  // colours|texture|model|sprites <chunk> ...
  bool FieldHeader(ArtKind kind, const std::vector<Token>& t) {
    if (t.size() < 3) return Fail(std::string("expected: ") + ArtKindName(kind) + " <chunk> ...");
    ArtFieldLines lines;
    // The words after the chunk are parsed into lines before Begin, so a bad header opens no
    // entry.
    if (!ParseFieldArtHeader(t[0].text, Words(t, 2), lines, why_)) return false;
    if (!Begin(kind, t[1].text)) return false;
    entry_->field = std::move(lines);
    return true;
  }

  bool InEntry(std::string_view line, const std::vector<Token>& t) {
    const std::string& word = t[0].text;
    // "end" must stand alone; it closes the entry but leaves the current pack in place for the
    // next entry.
    if (word == "end") {
      if (t.size() != 1) return Fail("\"end\" takes nothing after it");
      entry_ = nullptr;
      return true;
    }
    if (word == "purpose") {
      // Purpose is allowed for every kind; a later purpose line replaces an earlier one.
      entry_->purpose = Rest(line, t, 0);
      if (entry_->purpose.empty()) return Fail("an empty purpose");
      return true;
    }
    switch (entry_->kind) {
      case ArtKind::kPalette:
        return PaletteLine(line, t);
      case ArtKind::kPicture:
        return PictureLine(line, t);
      case ArtKind::kFont:
        // Caret and arrow take exactly one character; a quoted single character is also accepted
        // because only the text is checked.
        if (word == "caret" && t.size() == 2 && t[1].text.size() == 1) {
          entry_->caret = t[1].text[0];
          return true;
        }
        if (word == "arrow" && t.size() == 3 && t[1].text.size() == 1 &&
            (t[2].text == "left" || t[2].text == "right")) {
          (t[2].text == "left" ? entry_->left_arrow : entry_->right_arrow) = t[1].text[0];
          return true;
        }
        // ParseInt writes lead before the 0 to 16 range test, so an out-of-range value is stored,
        // but the Fail that follows stops the parse.
        if (word == "lead" && t.size() == 2 && ParseInt(t[1].text, entry_->lead) && entry_->lead >= 0 &&
            entry_->lead <= 16) {
          return true;
        }
        return Fail("a font takes \"purpose\", \"caret <character>\", \"arrow <character> left|right\" and "
                    "\"lead <rows>\"");
      case ArtKind::kCursor:
        return Fail("a cursor takes only \"purpose\"");
      case ArtKind::kColours:
      case ArtKind::kTexture:
      case ArtKind::kModel:
      case ArtKind::kSprites:
        // Field lines are handed on whole, first word included, together with the entry's kind.
        return ParseFieldArtLine(Words(t, 0), int(entry_->kind), entry_->field, why_);
    }
    return Fail("unknown line");
  }

  // The colour is checked first, then the index (16 to 254), then duplicates within this palette;
  // overlap with reserved ranges is checked later by CheckArtManifest.
  bool AddFixed(int index, const std::string& colour, std::string purpose, bool text) {
    ArtFixedEntry e;
    if (!ParseColour(colour, e.colour)) return Fail("\"" + colour + "\" is not a #rrggbb colour");
    if (index < 16 || index > 254) {
      return Fail("entry " + std::to_string(index) + " is not free to set (16 to 254)");
    }
    for (const ArtFixedEntry& f : entry_->fixed) {
      if (f.index == index) return Fail("entry " + std::to_string(index) + " is set twice");
    }
    e.index = index;
    e.text = text;
    e.purpose = std::move(purpose);
    entry_->fixed.push_back(std::move(e));
    return true;
  }

  bool PaletteLine(std::string_view line, const std::vector<Token>& t) {
    const std::string& word = t[0].text;
    int n = 0;
    if ((word == "text" || word == "entry") && t.size() >= 3 && ParseInt(t[1].text, n)) {
      // "text c" stores at index c + 1, the same offset TextColour uses; "text 3 #ffffff" sets
      // entry 4, so text colours run from 15 to 253.
      return AddFixed(word == "text" ? n + 1 : n, t[2].text, Rest(line, t, 2), word == "text");
    }
    if (word == "reserve" && t.size() >= 2) {
      ArtReservedRange r;
      size_t dash = t[1].text.find('-');
      // The same rules as ParseRange with bounds 16 and 254, parsed inline because the result goes
      // into an ArtReservedRange.
      if (dash == std::string::npos || !ParseInt(t[1].text.substr(0, dash), r.first) ||
          !ParseInt(t[1].text.substr(dash + 1), r.last) || r.first < 16 || r.last > 254 ||
          r.first > r.last) {
        return Fail("\"" + t[1].text + "\" is not a range of entries 16 to 254");
      }
      r.purpose = Rest(line, t, 1);
      entry_->reserved.push_back(std::move(r));
      return true;
    }
    if (word == "same" && t.size() == 2) {
      // Optional "file:" prefix as for a picture's palette. An unparsable or out-of-range chunk
      // falls through to the final usage message.
      std::string_view chunk = t[1].text;
      if (size_t colon = chunk.find(':'); colon != std::string_view::npos) {
        entry_->same_pack = std::string(chunk.substr(0, colon));
        chunk = chunk.substr(colon + 1);
      }
      if (ParseInt(chunk, n) && n >= 0 && n <= kMaxChunk) {
        entry_->same_as = n;
        return true;
      }
    }
    // A failed range parse falls through to the usage message rather than a specific one.
    if (word == "lend" && t.size() >= 2 &&
        ParseRange(t[1].text, 2, 15, entry_->lend_first, entry_->lend_last)) {
      return true;
    }
    if (word == "shared" && t.size() == 1) {
      entry_->shared_only = true;
      return true;
    }
    // match-base implies shared.
    if (word == "match-base" && t.size() == 1) {
      entry_->shared_only = true;
      entry_->match_base = true;
      return true;
    }
    if (word == "only" && t.size() >= 2 &&
        ParseRange(t[1].text, 2, 254, entry_->only_first, entry_->only_last)) {
      return true;
    }
    return Fail("a palette takes \"text <colour> #rrggbb ...\", \"entry <index> #rrggbb ...\", "
                "\"reserve <first>-<last> ...\", \"same <chunk>\", \"only <first>-<last>\", "
                "\"shared\" and \"lend <first>-<last>\"");
  }

  // Each line of a picture is either a backdrop setting or one drawing element, checked here for
  // shape and ranges only; placement against the picture is checked in CheckArtManifest.
  bool PictureLine(std::string_view line, const std::vector<Token>& t) {
    const std::string& word = t[0].text;
    if (word == "backdrop") {
      if (t.size() != 2 || !OneOf(t[1].text, kBackdrops)) {
        return Fail("expected: backdrop none|title|dialog|bar");
      }
      entry_->backdrop = t[1].text;
      return true;
    }
    ArtElement e;
    // The element word is kept as its kind; e.line lets CheckArtManifest name the line of a
    // misplaced element.
    e.kind = word;
    e.line = line_no_;
    auto rect = [&](size_t k) {
      // Rectangles and points must be bare words, and a quoted argument must be a non-empty quoted
      // text, so a caption cannot stand in for a rectangle.
      return k < t.size() && !t[k].quoted && ParseRect(t[k].text, e.rect);
    };
    auto point = [&](size_t k) {
      // A point fills only x and y and leaves the width 0, which CheckArtManifest treats as a
      // one-pixel point.
      return k < t.size() && !t[k].quoted && ParsePoint(t[k].text, e.rect.x, e.rect.y);
    };
    auto quoted = [&](size_t k, std::string& into) {
      if (k >= t.size() || !t[k].quoted || t[k].text.empty()) return false;
      into = t[k].text;
      return true;
    };
    bool ok = false;
    if (word == "choice") {
      // choice rect "TEXT" alone, or followed by icon and a name from kIcons.
      ok = rect(1) && quoted(2, e.text) &&
           (t.size() == 3 || (t.size() == 5 && t[3].text == "icon" && OneOf(t[4].text, kIcons)));
      if (ok && t.size() == 5) e.word = t[4].text;
    } else if (word == "button" || word == "pressed") {
      // button|pressed rect "CAPTION" [pixel size]: the buttons of one row share a size
      ok = rect(1) && quoted(2, e.text) &&
           (t.size() == 3 || (t.size() == 4 && ParseInt(t[3].text, e.number) && e.number >= 7 && e.number <= 13));
    } else if (word == "arrow" || word == "pressed-arrow") {
      ok = rect(1) && t.size() == 3 && OneOf(t[2].text, kDirections);
      if (ok) e.word = t[2].text;
    } else if (word == "field") {
      ok = rect(1) && (t.size() == 2 ||
                       (t.size() == 4 && t[2].text == "box" && ParseRect(t[3].text, e.box)));
      // has_box is set from the token count even when the line fails, but a failed line is never
      // stored.
      e.has_box = t.size() == 4;
    } else if (word == "rows") {
      ok = rect(1) && t.size() == 3 && ParseInt(t[2].text, e.number) && e.number > 0;
    } else if (word == "text-zone") {
      // The number is a text colour, which CheckArtManifest requires the picture's palette to
      // define with a "text" line.
      ok = rect(1) && t.size() >= 3 && ParseInt(t[2].text, e.number) && e.number >= 0 &&
           e.number <= 254;
      e.purpose = Rest(line, t, 2);
    } else if (word == "label" || word == "hint" || word == "line" || word == "ink" || word == "print") {
      ok = point(1) && quoted(2, e.text) && t.size() == 3;
    } else if (word == "title") {
      // A title has no rectangle, so CheckArtManifest skips its placement; the optional size must
      // be at least 12.
      ok = quoted(1, e.text) &&
           (t.size() == 2 || (t.size() == 3 && ParseInt(t[2].text, e.number) && e.number >= 12));
    } else if (word == "band") {
      ok = rect(1) && t.size() == 2;
    } else if (word == "logo") {
      ok = rect(1) && quoted(2, e.text) && (t.size() == 3 || (t.size() == 4 && quoted(3, e.word)));
    } else if (word == "club-backdrop") {
      // club-backdrop rect #main #trim "NAME" ["LETTERS"]
      ok = rect(1) && (t.size() == 5 || (t.size() == 6 && quoted(5, e.word))) && quoted(4, e.text);
      // Tokens 2 and 3 are the main and trim colours; the loop stops at the first one that fails
      // to parse.
      for (size_t k = 2; ok && k < 4; ++k) {
        ArtColour c;
        ok = ParseColour(t[k].text, c);
        e.colours.push_back(c);
      }
    } else if (word == "chalkboard" || word == "mark") {
      ok = rect(1) && t.size() == 2;
    } else if (word == "helmet" || word == "crest") {
      // helmet rect #main #trim [lit]; crest rect #main #trim "LETTERS"
      ok = rect(1) && t.size() >= 4;
      for (size_t k = 2; ok && k < 4; ++k) {
        ArtColour c;
        ok = ParseColour(t[k].text, c);
        e.colours.push_back(c);
      }
      if (ok && word == "helmet") {
        ok = t.size() == 4 || (t.size() == 5 && t[4].text == "lit");
        e.lit = t.size() == 5;
      } else if (ok) {
        ok = t.size() == 5 && quoted(4, e.text);
      }
    } else if (word == "paper") {
      // paper rect [plain]: plain paper is not ruled, for a form that rules
      // its own blanks where the code writes
      ok = rect(1) && (t.size() == 2 || (t.size() == 3 && t[2].text == "plain"));
      if (ok && t.size() == 3) e.word = t[2].text;
    } else if (word == "panel" || word == "lamp" || word == "frame") {
      ok = rect(1) && t.size() == 2;
    } else if (word == "lit-arrow") {
      // lit-arrow rect left|right|up|down <entry>: drawn in that palette entry
      ok = rect(1) && t.size() == 4 &&
           (t[2].text == "left" || t[2].text == "right" || t[2].text == "up" || t[2].text == "down") &&
           ParseInt(t[3].text, e.number) && e.number >= 16 && e.number <= 254;
      // The direction is recorded even on failure; only successful lines are stored.
      e.word = t.size() > 2 ? t[2].text : "";
    } else if (word == "lit-frame" || word == "lit-fill") {
      // lit-frame|lit-fill rect <entry>: an outline or a rectangle in that
      // palette entry, which the code lights
      ok = rect(1) && t.size() == 3 && ParseInt(t[2].text, e.number) && e.number >= 16 && e.number <= 254;
    } else if (word == "fill") {
      // fill rect #rrggbb
      ArtColour c;
      ok = rect(1) && t.size() == 3 && ParseColour(t[2].text, c);
      // The colour is pushed even when parsing fails; a failed element is discarded by the Fail
      // below.
      e.colours.push_back(c);
    } else if (word == "silhouette") {
      ok = rect(1) && t.size() == 2;
    } else if (word == "head" || word == "strips") {
      // head rect <skin set 0-5>; strips rect <sheet 1-4><skin set 0-5> (two digits)
      ok = rect(1) && t.size() == 3 && ParseInt(t[2].text, e.number) && e.number >= 0 && e.number <= 45;
    } else if (word == "shelf" || word == "trophy" || word == "cup" || word == "dial" || word == "knob") {
      ok = rect(1) && t.size() == 2;
    } else if (word == "newsprint" || word == "rule") {
      ok = rect(1) && t.size() == 2;
    } else if (word == "headline" || word == "tab" || word == "lit-tab") {
      ok = rect(1) && t.size() == 3 && quoted(2, e.text);
    } else if (word == "stamp") {
      ok = rect(1) && t.size() == 3 && quoted(2, e.text);
    } else if (word == "sign" || word == "lit-sign") {
      // sign|lit-sign rect "CAPTION" [pixel size]: signs of one row share a size
      ok = rect(1) && quoted(2, e.text) &&
           (t.size() == 3 || (t.size() == 4 && ParseInt(t[3].text, e.number) && e.number >= 7 && e.number <= 13));
    } else if (word == "emblem") {
      ok = rect(1) && t.size() == 3 && OneOf(t[2].text, kEmblems);
      if (ok) e.word = t[2].text;
    } else if (word == "figure") {
      // figure rect <name> <form>
      ok = rect(1) && t.size() == 4 && OneOf(t[2].text, kFigures) && ParseInt(t[3].text, e.number) &&
           e.number >= 0 && e.number <= 15;
      if (ok) e.word = t[2].text;
    } else {
      return Fail("unknown picture element \"" + word + "\"");
    }
    // Any element whose shape or ranges did not match fails here with its word named.
    if (!ok) return Fail("malformed \"" + word + "\" element (see content/art/README.md)");
    entry_->elements.push_back(std::move(e));
    return true;
  }

  const std::string& source_;
  ArtManifest& into_;
  // The pack most recently named by a "pack" line; it stays current across entries until another
  // "pack" line.
  ArtPackSpec* pack_ = nullptr;
  // The open entry, set by Begin and cleared by "end"; while it is non-null every line belongs to
  // it.
  ArtEntry* entry_ = nullptr;
  // Counts every line including blank ones, so messages match the file's own numbering.
  int line_no_ = 0;
  std::string why_;
};

// Prefix of CheckArtManifest messages, as "<pack file> chunk <n>".
std::string Where(const ArtPackSpec& pack, const ArtEntry& entry) {
  return pack.file + " chunk " + std::to_string(entry.chunk);
}

}  // namespace

// These names are the header words of the manifest; FieldKind relies on them for the four field
// kinds.
const char* ArtKindName(ArtKind kind) {
  switch (kind) {
    case ArtKind::kPalette: return "palette";
    case ArtKind::kPicture: return "picture";
    case ArtKind::kFont: return "font";
    case ArtKind::kCursor: return "cursor";
    case ArtKind::kColours: return "colours";
    case ArtKind::kTexture: return "texture";
    case ArtKind::kModel: return "model";
    case ArtKind::kSprites: return "sprites";
  }
  return "?";
}

// Looks up text colour c at index c + 1, matching how PaletteLine stores "text" lines; entries set
// with "entry" are never returned.
const ArtFixedEntry* ArtEntry::TextColour(int c) const {
  for (const ArtFixedEntry& f : fixed) {
    if (f.text && f.index == c + 1) return &f;
  }
  return nullptr;
}

// Returns the first entry with that chunk; Begin keeps chunks unique within a pack, so there is at
// most one.
const ArtEntry* ArtPackSpec::Find(int chunk) const {
  for (const ArtEntry& e : entries) {
    if (e.chunk == chunk) return &e;
  }
  return nullptr;
}

// Case-insensitive, like the pack reuse in Parser::Pack.
const ArtPackSpec* ArtManifest::FindPack(std::string_view file) const {
  for (const ArtPackSpec& p : packs) {
    if (EqualsNoCase(p.file, file)) return &p;
  }
  return nullptr;
}

const ArtEntry* ArtManifest::Find(std::string_view file, int chunk) const {
  const ArtPackSpec* pack = FindPack(file);
  return pack ? pack->Find(chunk) : nullptr;
}

// Appends into an existing manifest, so calling it once per file builds one manifest; source names
// the file in messages.
bool ParseArtManifest(std::string_view text, const std::string& source, ArtManifest& into,
                      std::string* error) {
  Parser parser(source, into);
  return parser.Run(text, error);
}

// Checks the manifest as a whole after parsing, when references may point into any pack from any
// file; the first problem found is reported.
bool CheckArtManifest(const ArtManifest& manifest, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (const ArtPackSpec& pack : manifest.packs) {
    for (const ArtEntry& entry : pack.entries) {
      // Every entry goes through CheckFieldArt first, whatever its kind.
      if (std::string why; !CheckFieldArt(pack, entry, why)) return fail(why);
      if (entry.kind == ArtKind::kPalette) {
        if (entry.same_as >= 0) {
          const ArtPackSpec* other_pack =
              entry.same_pack.empty() ? &pack : manifest.FindPack(entry.same_pack);
          const ArtEntry* other = other_pack ? other_pack->Find(entry.same_as) : nullptr;
          // A repeated palette must name a real palette that is not itself a repeat, so "same"
          // never chains.
          if (other == nullptr || other->kind != ArtKind::kPalette || other->same_as >= 0) {
            return fail(Where(pack, entry) + ": chunk " + std::to_string(entry.same_as) +
                        " is not a palette of the pack to repeat");
          }
        }
        // A fixed entry may not fall inside any reserved range of the same palette.
        for (const ArtReservedRange& r : entry.reserved) {
          for (const ArtFixedEntry& f : entry.fixed) {
            if (f.index >= r.first && f.index <= r.last) {
              return fail(Where(pack, entry) + ": entry " + std::to_string(f.index) +
                          " is both fixed and reserved");
            }
          }
        }
        continue;
      }
      if (entry.kind != ArtKind::kPicture) continue;
      const ArtPackSpec* palette_pack =
          entry.palette_pack.empty() ? &pack : manifest.FindPack(entry.palette_pack);
      const ArtEntry* palette = palette_pack ? palette_pack->Find(entry.palette_chunk) : nullptr;
      // A picture's palette must be a real palette that is not a repeat; when its pack is not
      // found, the message shows the pack name as written.
      if (palette == nullptr || palette->kind != ArtKind::kPalette || palette->same_as >= 0) {
        return fail(Where(pack, entry) + ": chunk " + std::to_string(entry.palette_chunk) + " of " +
                    (palette_pack ? palette_pack->file : entry.palette_pack) +
                    " is not a palette pictures are made for");
      }
      const ArtRect screen = entry.Screen();
      for (const ArtElement& e : entry.elements) {
        ArtRect r = e.rect;
        // Points parsed by ParsePoint have width 0 and are tested as 1 by 1 rectangles.
        if (r.w == 0) r.w = r.h = 1;  // a point
        const bool placed = e.kind != "title";
        // A board larger than the picture is the ground of a mark drawn
        // opaque over it: the picture holds the part it covers.
        const bool ground = e.kind == "chalkboard" && r.Contains(screen);
        // Titles have no position and are never tested; every other element and its optional box
        // must lie within the rectangle entry.Screen() returns.
        if (placed && !ground && !screen.Contains(r)) {
          return fail(Where(pack, entry) + ": the \"" + e.kind + "\" of line " +
                      std::to_string(e.line) + " lies outside the picture");
        }
        if (e.has_box && !screen.Contains(e.box)) {
          return fail(Where(pack, entry) + ": the box of line " + std::to_string(e.line) +
                      " lies outside the picture");
        }
        // A text zone's colour must have been declared by a "text" line of the picture's palette,
        // looked up through TextColour.
        if (e.kind == "text-zone" && palette->TextColour(e.number) == nullptr) {
          return fail(Where(pack, entry) + ": text colour " + std::to_string(e.number) +
                      " of line " + std::to_string(e.line) + " is not a text colour of palette " +
                      std::to_string(palette->chunk));
        }
      }
    }
  }
  return true;
}

bool ReadArtManifest(const std::filesystem::path& folder, ArtManifest& out, std::string* error) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code form reports a missing or unreadable folder through ec instead of throwing; the
  // listing does not descend into subfolders.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() == ".art") files.push_back(it->path());
  }
  if (ec) {
    if (error) *error = folder.string() + ": " + ec.message();
    return false;
  }
  if (files.empty()) {
    if (error) *error = folder.string() + ": no *.art manifest files";
    return false;
  }
  // Sorting fixes the order in which files append to the shared manifest, so duplicate-chunk
  // errors always name the same later file.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    // Binary mode keeps carriage returns, which Parser::Run strips.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that failed to open leaves in in a failed state and is reported as unreadable.
    if (!in) {
      if (error) *error = file.string() + ": unable to read";
      return false;
    }
    // Messages name only the file name, not the folder, as "<name>.art:<line>: ...".
    if (!ParseArtManifest(text.str(), file.filename().string(), out, error)) return false;
  }
  // The whole-manifest checks run once, after every file has been parsed.
  return CheckArtManifest(out, error);
}

}  // namespace hm
