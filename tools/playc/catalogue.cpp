/*
 * Compiles the play catalogue's text files into the game's play tables. ReadStatements tokenizes
 * each file, following include lines, into statements made of a head line plus its indented
 * continuation lines. Compiler::Run dispatches each statement by its first word into the
 * compiler's state: script bands and definitions, zones, formation rows, receiver orders, set
 * names, offensive plays written directly or generated by series, and defensive lists. It then
 * resolves mirrored plays and gives every script a table id. Assemble lays out the byte tables,
 * the play fits and the route targets, then runs CheckPlayTables. Errors are gathered with file
 * and line, and each stage runs only when the earlier ones left none.
 */
#include "tools/playc/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "playbook/play_table_check.h"
#include "playbook/receiver_routes.h"
#include "playbook/script_code.h"
#include "playbook/setup_tables.h"
#include "playbook/team_playbook.h"

namespace playc {

using hm::SlotRow;

// Rebuilds the pointer lists on every call. The c_str pointers point into setNames, extraSetNames,
// playNames and playFamilies, so the view is usable only while those strings stay unchanged.
// playFamilies must be at least as long as playNames.
hm::PlayTableSet CompiledTables::View() const {
  hm::PlayTableSet v;
  v.offensePlayTable = offensePlayTable;
  v.offenseScriptTable = offenseScriptTable;
  v.defenseAssignmentTable = defenseAssignmentTable;
  v.defenseScriptTable = defenseScriptTable;
  v.formationRowTable = formationRowTable;
  for (int i = 0; i < 2; ++i) v.permutation[i] = permutation[i];
  for (int i = 0; i < 3; ++i) v.receiverOrder[i] = receiverOrder[i];
  v.screenReceiverOrder = screenReceiverOrder;
  setNamePtrs_.clear();
  for (const std::string& s : setNames) setNamePtrs_.push_back(s.c_str());
  extraNamePtrs_.clear();
  for (const std::string& s : extraSetNames) extraNamePtrs_.push_back(s.c_str());
  v.setNames = setNamePtrs_;
  v.extraSetNames = extraNamePtrs_;
  info_.clear();
  for (size_t i = 0; i < playNames.size(); ++i) {
    info_.push_back({playNames[i].c_str(), playFamilies[i].c_str()});
  }
  v.offensePlayInfo = info_;
  v.offensePlayFits = fits;
  v.routeTargets = routeTargets;
  return v;
}

namespace {

// ---------------------------------------------------------------------------
// Reading: lines of tokens, with the file and line they came from.

struct Pos {
  std::string file;
  int line = 0;
  // Gives "file:line", the prefix of every message.
  std::string Str() const { return file + ":" + std::to_string(line); }
};

struct Token {
  std::string text;
  // Quoted tokens are never treated as separators or keywords, so a quoted ":" or ";" stays text.
  bool quoted = false;
};

struct Line {
  Pos pos;
  bool indented = false;
  std::vector<Token> tokens;
};

// A statement: its first line and the indented lines that follow it.
struct Statement {
  Pos pos;
  // A "\n" token marks where one line ended and the next began; see ReadStatements.
  std::vector<Token> tokens;  // all lines joined
};

// "a/b/c.txt" gives "a/b", and a bare name gives ".".
std::string DirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Quoted text runs to the next quote with no escapes. A "#" outside quotes ends the line, and
// separators become one-character tokens.
bool Tokenize(const std::string& text, const Pos& pos, std::vector<Token>* out,
              std::vector<std::string>* errors) {
  size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (ch == '#') break;
    if (std::isspace(static_cast<unsigned char>(ch))) {
      ++i;
      continue;
    }
    if (ch == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) {
        errors->push_back(pos.Str() + ": unterminated text");
        return false;
      }
      out->push_back({text.substr(i + 1, end - i - 1), true});
      i = end + 1;
      continue;
    }
    // A colon ends a head only when a space or the line's end follows it;
    // inside a word it names a script's left-hand copy ("dive:L").
    auto separator = [&](size_t k) {
      char c = text[k];
      // "dive:L" stays one word, while "script run:" yields "run" and ":".
      if (c == ':') return k + 1 >= text.size() || std::isspace(static_cast<unsigned char>(text[k + 1]));
      return c == ';' || c == '[' || c == ']' || c == ',';
    };
    if (separator(i)) {
      out->push_back({std::string(1, ch), false});
      ++i;
      continue;
    }
    size_t start = i;
    // A word ends at whitespace, a separator or a comment mark.
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && !separator(i) &&
           text[i] != '#') {
      ++i;
    }
    out->push_back({text.substr(start, i - start), false});
  }
  return true;
}

bool ReadStatements(const std::string& path, std::vector<Statement>* out, std::vector<std::string>* errors,
                    int depth = 0) {
  // Includes deeper than 8 levels stop, which also ends an include cycle.
  if (depth > 8) {
    errors->push_back(path + ": includes nest too deep");
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    errors->push_back(path + ": cannot open");
    return false;
  }
  std::string text;
  int number = 0;
  bool ok = true;
  while (std::getline(in, text)) {
    ++number;
    Pos pos{path, number};
    std::vector<Token> tokens;
    // Keeps reading after a bad line so later lines report their errors too.
    if (!Tokenize(text, pos, &tokens, errors)) {
      ok = false;
      continue;
    }
    if (tokens.empty()) continue;
    bool indented = !text.empty() && std::isspace(static_cast<unsigned char>(text[0]));
    // An include must be unindented with exactly one path, resolved against the including file's
    // directory. Its statements go in at this point in order.
    if (!indented && tokens[0].text == "include" && tokens.size() == 2) {
      ok = ReadStatements(DirOf(path) + "/" + tokens[1].text, out, errors, depth + 1) && ok;
      continue;
    }
    if (indented) {
      if (out->empty()) {
        errors->push_back(pos.Str() + ": indented line without a statement");
        ok = false;
        continue;
      }
      // A continuation line starts a new clause of its statement.
      Statement& s = out->back();
      // A line break acts as a clause separator, except after ";" or ":", where it would only add
      // an empty clause or split a head from its body.
      if (!s.tokens.empty() && s.tokens.back().text != ";" && s.tokens.back().text != ":") {
        s.tokens.push_back({"\n", false});
      }
      for (Token& t : tokens) s.tokens.push_back(t);
      continue;
    }
    out->push_back({pos, tokens});
  }
  return ok;
}

// ---------------------------------------------------------------------------
// Numbers and expressions.

bool ParseNumber(const std::string& s, double* v) {
  // "0x1F" gives 31 through strtol. "0x" alone is too short for the hex branch, and strtod then
  // stops at the x, so it fails. Either way the whole string must be consumed.
  if (s.empty()) return false;
  char* end = nullptr;
  if (s.size() > 2 && (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)) {
    long x = std::strtol(s.c_str() + 2, &end, 16);
    if (*end != 0) return false;
    *v = static_cast<double>(x);
    return true;
  }
  double x = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != 0) return false;
  *v = x;
  return true;
}

bool ParseInt(const std::string& s, int* v) {
  double d;
  // Whole values only: "4.0" gives 4, "2.5" fails.
  if (!ParseNumber(s, &d) || d != std::floor(d)) return false;
  *v = static_cast<int>(d);
  return true;
}

// "A-B" or "A".
bool ParseRange(const std::string& s, int* a, int* b) {
  // The search starts at 1 so a leading minus is a sign: "-3" is one value, and "-3-2" is the
  // range -3 to 2. A range must not run backwards.
  size_t dash = s.find('-', 1);
  if (dash == std::string::npos) {
    if (!ParseInt(s, a)) return false;
    *b = *a;
    return true;
  }
  return ParseInt(s.substr(0, dash), a) && ParseInt(s.substr(dash + 1), b) && *a <= *b;
}

// A tiny evaluator for the {...} parts of family templates: numbers, d,
// + - * / and parentheses.
class Expr {
 public:
  // A Sum is Products joined by + and -. A Product is Unary terms joined by * and /. A Unary term
  // is a negation, a parenthesised Sum, d or a number. d is the depth passed in.
  Expr(const std::string& s, double d) : s_(s), d_(d) {}
  bool Eval(double* out) {
    pos_ = 0;
    double v;
    if (!Sum(&v)) return false;
    Skip();
    // Trailing text after a complete expression makes the whole evaluation fail.
    if (pos_ != s_.size()) return false;
    *out = v;
    return true;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  bool Sum(double* v) {
    if (!Product(v)) return false;
    for (;;) {
      Skip();
      if (pos_ >= s_.size() || (s_[pos_] != '+' && s_[pos_] != '-')) return true;
      char op = s_[pos_++];
      double r;
      if (!Product(&r)) return false;
      *v = op == '+' ? *v + r : *v - r;
    }
  }
  bool Product(double* v) {
    if (!Unary(v)) return false;
    for (;;) {
      Skip();
      if (pos_ >= s_.size() || (s_[pos_] != '*' && s_[pos_] != '/')) return true;
      char op = s_[pos_++];
      double r;
      if (!Unary(&r)) return false;
      // Division by zero fails rather than producing an infinity in a script byte.
      if (op == '/' && r == 0) return false;
      *v = op == '*' ? *v * r : *v / r;
    }
  }
  bool Unary(double* v) {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == '-') {
      ++pos_;
      if (!Unary(v)) return false;
      *v = -*v;
      return true;
    }
    if (pos_ < s_.size() && s_[pos_] == '(') {
      ++pos_;
      if (!Sum(v)) return false;
      Skip();
      if (pos_ >= s_.size() || s_[pos_] != ')') return false;
      ++pos_;
      return true;
    }
    if (pos_ < s_.size() && s_[pos_] == 'd') {
      ++pos_;
      *v = d_;
      return true;
    }
    size_t start = pos_;
    // Takes a run of digits and dots; ParseNumber then rejects malformed runs such as "1.2.3".
    while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.'))
      ++pos_;
    return start != pos_ && ParseNumber(s_.substr(start, pos_ - start), v);
  }
  std::string s_;
  double d_;
  size_t pos_ = 0;
};

// Replaces every {expr} in a token with its value for depth d.
bool Substitute(const std::string& text, double d, std::string* out) {
  std::string r;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '{') {
      r += text[i++];
      continue;
    }
    size_t end = text.find('}', i);
    if (end == std::string::npos) return false;
    double v;
    if (!Expr(text.substr(i + 1, end - i - 1), d).Eval(&v)) return false;
    std::ostringstream os;
    os << v;
    r += os.str();
    i = end + 1;
  }
  *out = r;
  return true;
}

// ---------------------------------------------------------------------------
// The catalogue's parts.

enum class Side { kOffence, kDefence };

// Slot indices of a play's eleven scripts: 0-4 the linemen, 5 the passer, 6-10 the skill slots Y X
// Z F H.
const std::map<std::string, int> kOwnSlots = {{"C", 0}, {"RG", 1}, {"LG", 2}, {"RT", 3}, {"LT", 4}, {"QB", 5},
                                              {"Y", 6}, {"X", 7},  {"Z", 8},  {"F", 9},  {"H", 10}};
const char* const kSlotNames[11] = {"C", "RG", "LG", "RT", "LT", "QB", "Y", "X", "Z", "F", "H"};

const std::map<std::string, int> kCompass = {{"left", 0},     {"up-left", 1},   {"up", 2},
                                             {"up-right", 3}, {"right", 4},     {"down-right", 5},
                                             {"down", 6},     {"down-left", 7}, {"none", 8}};
const std::map<std::string, int> kKickKinds = {{"deep", 0},  {"deep-right", 1},   {"deep-left", 2},
                                               {"squib", 3}, {"onside-right", 4}, {"onside-left", 5}};
const std::map<std::string, int> kHandOffKinds = {{"straight", 0}, {"spin", 1}, {"toss", -128}, {"flip", -1}};

// Codes 0-9 are the left-hand spots and 10-19 their right-hand counterparts; 20 has no name here.
const std::map<std::string, int> kSpotNames = {
    {"wideL", 0},     {"flankL", 1},     {"splitL", 2},  {"slotwideL", 3}, {"slotL", 4},     {"wingL", 5},
    {"tightL", 6},    {"endL", 7},       {"flexL", 8},   {"offendL", 9},   {"wideR", 10},    {"flankR", 11},
    {"splitR", 12},   {"slotwideR", 13}, {"slotR", 14},  {"wingR", 15},    {"tightR", 16},   {"endR", 17},
    {"flexR", 18},    {"offendR", 19},   {"upback", 21}, {"halfL", 22},    {"fullback", 23}, {"halfR", 24},
    {"tailback", 25}, {"spreadL", 26},   {"spreadR", 27}};
// The spot across the field from each spot code (12 is the nearest to 2).
const int kMirrorSpot[28] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0,  1,  2,  3,
                             4,  5,  6,  7,  8,  9,  20, 21, 24, 23, 22, 25, 27, 26};

// Role bytes stored in formation rows and tested by the te, wr and rb needs.
const std::map<std::string, int> kRoles = {{"TE", 6}, {"WR", 7}, {"RB", 8}};
const std::map<std::string, int> kFormations = {
    {"REGULAR", 0}, {"TITE", 1},  {"EAGLE", 2},    {"OPEN", 3},       {"JUMBO", 4},
    {"DOT", 5},     {"HIPPO", 6}, {"RHINO", 7},    {"HEAVYJUMBO", 8}, {"FLEET", 9},
    {"QUADS", 10},  {"PUNT", 11}, {"KICKOFF", 12}, {"FIELDGOAL", 13}};

// Board-slot labels: H1 F1 X1 X2 Z1 Z2 T1 T2 T3 T4 G1.
constexpr uint8_t kBoardH1 = 0, kBoardF1 = 1, kBoardX1 = 2, kBoardX2 = 3, kBoardZ1 = 4, kBoardZ2 = 5,
                  kBoardT1 = 6, kBoardG1 = 10;

struct ZoneDef {
  // The box's two depths and two widths in quarter yards, then the mask and code built by
  // ZoneDefine.
  int8_t bytes[6];
};

// Where a script may be used: each atom must hold for the slot's spot and
// role; an atom "a|b" holds when either does.
struct Needs {
  // Every inner list must have at least one alternative that holds.
  std::vector<std::vector<std::string>> atoms;
};

struct ScriptDef {
  std::string name;
  Side side = Side::kOffence;
  // A pair takes two ids: the right-hand copy at an even id and, at the next id, the copy
  // MirrorScript makes from it.
  bool pair = false;
  // -1 means the id comes from the band; otherwise the script takes exactly this id.
  int pinned = -1;
  // The band is the last ids range declared on the script's side before it.
  int band = -1;  // index into the side's bands
  Needs needs;
  // The end byte is added later by BytesOf.
  std::vector<uint8_t> bytes;  // the right-hand copy for a pair, without the end byte
  int id = -1;                 // the right-hand copy's id for a pair
  Pos pos;
};

struct Band {
  // Both ends are inclusive.
  int first, last;
};

struct FormationRow {
  int set, formation;
  // The five rows are the skill slots Y X Z F H, in that order.
  std::array<std::array<uint8_t, 4>, 5> slots;  // spot, role, board slot, spare
};

struct ScriptRef {
  std::string name;
  bool left = false;  // the left-hand copy of a pair
};

struct OffPlay {
  int id = -1;
  std::string name, family;
  // Indexed by the slot numbers of kOwnSlots.
  std::array<ScriptRef, 11> slots;
  bool kick = false;
  // Limited to 0-3 and stored in the high bits of slot 0's table word.
  int options = 0;
  int qb = 0;                   // 0 under the center, 1 shotgun, 2 either
  std::vector<int> formations;  // limit; empty = every formation
  std::vector<int> sets;        // limit; empty = every set (kicks: their sets)
  // Set for plays that name a kick formation; they skip the row matching in Assemble.
  int kickFormation = -1;
  // The id of the written play this one mirrors; its slots are filled in ResolveMirrors.
  int mirrorOf = -1;
  bool flipped = false;  // written as a run to the right, run to the left
  bool defined = false;
  Pos pos;
};

struct Concept {
  std::string title;
  std::map<std::string, std::string> routes;  // X Y Z R4 R5 -> script
  std::vector<int> formations;
  Pos pos;
};
struct Backs {
  std::string suffix;
  // Script names for F and H. "R4" or "R5" takes the concept's route of that name instead.
  std::string f, h;
  Pos pos;
};
struct Protection {
  std::string suffix;
  // Scripts for C, RG, LG, RT and LT, in that order.
  std::array<std::string, 5> line;
  Pos pos;
};

struct DefEntry {
  std::vector<std::string> names;  // 1 (any set), 2 (normal / side-flag set) or 26 (by set / 2)
};
struct DefPlay {
  bool defined = false;
  // An empty list has no entries and writes only its end mark.
  bool empty = true;
  std::string name;
  std::array<DefEntry, 11> entries;
  Pos pos;
};

class Compiler {
 public:
  // Sized to the full tables so that ids index directly and unwritten ids can be reported.
  Compiler() : plays_(hm::kOffensePlayCount), defPlays_(hm::kDefenseListCount) {}

  // Each stage needs the one before it to be clean: ids are allocated only after every statement
  // parsed, and tables are assembled only once every script has an id.
  bool Run(const std::string& top, const std::vector<std::string>& extras, CompiledTables* out) {
    std::vector<Statement> statements;
    bool ok = ReadStatements(top, &statements, &errors_);
    for (const std::string& f : extras) ok = ReadStatements(f, &statements, &errors_) && ok;
    if (!ok) return false;
    for (const Statement& s : statements) Dispatch(s);
    if (!errors_.empty()) return false;
    // Runs before AllocateIds because it can add mirrored "~" scripts that also need ids.
    ResolveMirrors();
    if (!errors_.empty()) return false;
    AllocateIds(Side::kOffence, hm::kOffenseScriptCount);
    AllocateIds(Side::kDefence, hm::kDefenseScriptCount);
    if (!errors_.empty()) return false;
    Assemble(out);
    return errors_.empty();
  }

  // Read by CompileCatalogue after Run.
  std::vector<std::string> errors_;

 private:
  // --- helpers -----------------------------------------------------------
  void Error(const Pos& pos, const std::string& message) { errors_.push_back(pos.Str() + ": " + message); }

  // Splits a statement's tokens at ":" into the head and the rest.
  static void SplitHead(const std::vector<Token>& t, std::vector<Token>* head, std::vector<Token>* rest) {
    // "\n" tokens are left out of the head, so a head can span lines. If there is no unquoted ":",
    // rest stays empty.
    size_t i = 0;
    for (; i < t.size(); ++i) {
      if (!t[i].quoted && t[i].text == ":") break;
      if (t[i].text != "\n") head->push_back(t[i]);
    }
    for (++i; i < t.size(); ++i) rest->push_back(t[i]);
  }

  // Splits tokens into clauses at ";" and line breaks.
  static std::vector<std::vector<Token>> Clauses(const std::vector<Token>& t) {
    // Brackets protect ";" and "\n" inside choose alternatives and by-set entries. Repeated
    // separators make no empty clauses: "a b ; c \n d" gives [a b], [c], [d].
    std::vector<std::vector<Token>> out(1);
    int depth = 0;
    for (const Token& tok : t) {
      if (!tok.quoted && tok.text == "[") ++depth;
      if (!tok.quoted && tok.text == "]") --depth;
      if (!tok.quoted && depth == 0 && (tok.text == ";" || tok.text == "\n")) {
        if (!out.back().empty()) out.emplace_back();
        continue;
      }
      out.back().push_back(tok);
    }
    if (out.back().empty()) out.pop_back();
    return out;
  }

  // --- statements ----------------------------------------------------------
  void Dispatch(const Statement& s) {
    // Never empty: ReadStatements drops lines with no tokens. An unknown word records an error and
    // parsing goes on.
    const std::string& kw = s.tokens[0].text;
    if (kw == "section") return Section(s);
    if (kw == "ids") return Ids(s);
    if (kw == "zonedef") return ZoneDefine(s);
    if (kw == "script") return Script(s);
    if (kw == "family") return Family(s);
    if (kw == "setname") return SetName(s, false);
    if (kw == "extraset") return SetName(s, true);
    if (kw == "formation") return Formation(s);
    if (kw == "order") return Order(s);
    if (kw == "screen-order") return ScreenOrder(s);
    if (kw == "protection") return ProtectionDef(s);
    if (kw == "backs") return BacksDef(s);
    if (kw == "concept") return ConceptDef(s);
    if (kw == "series") return Series(s);
    if (kw == "play") return Play(s);
    if (kw == "defense") return Defense(s);
    Error(s.pos, "unknown statement \"" + kw + "\"");
  }

  void Section(const Statement& s) {
    // The side applies to every ids, script, family and zone use that follows, until the next
    // section line.
    if (s.tokens.size() == 2 && s.tokens[1].text == "offence") {
      side_ = Side::kOffence;
    } else if (s.tokens.size() == 2 && s.tokens[1].text == "defence") {
      side_ = Side::kDefence;
    } else {
      Error(s.pos, "section must be offence or defence");
    }
  }

  std::vector<Band>& BandsOf(Side side) { return side == Side::kOffence ? offBands_ : defBands_; }

  // Scripts defined after this draw their ids from this range, until the side's next ids
  // statement.
  void Ids(const Statement& s) {
    int a, b;
    if (s.tokens.size() != 2 || !ParseRange(s.tokens[1].text, &a, &b)) {
      Error(s.pos, "ids wants a range A-B");
      return;
    }
    BandsOf(side_).push_back({a, b});
  }

  // zonedef NAME box D1 D2|deep W1 W2 takes ATOM...
  void ZoneDefine(const Statement& s) {
    const auto& t = s.tokens;
    // Fixed positions: t[1] is the name, t[3] and t[4] the depths (or "deep"), t[5] and t[6] the
    // widths, and t[8] onward the atoms.
    if (t.size() < 8 || t[2].text != "box" || t[7].text != "takes") {
      Error(s.pos, "zonedef NAME box DEPTH DEPTH|deep WIDTH WIDTH takes ...");
      return;
    }
    ZoneDef z{};
    double d1, d2 = 0, w1, w2;
    bool deep = t[4].text == "deep";
    if (!ParseNumber(t[3].text, &d1) || (!deep && !ParseNumber(t[4].text, &d2)) ||
        !ParseNumber(t[5].text, &w1) || !ParseNumber(t[6].text, &w2)) {
      Error(s.pos, "zone box wants numbers in yards");
      return;
    }
    // Quarter-yard units: 2.5 yards becomes 10.
    z.bytes[0] = static_cast<int8_t>(std::lround(d1 * 4));
    // "deep" writes 120, which is 30 yards in these units.
    z.bytes[1] = deep ? 120 : static_cast<int8_t>(std::lround(d2 * 4));
    z.bytes[2] = static_cast<int8_t>(std::lround(w1 * 4));
    z.bytes[3] = static_cast<int8_t>(std::lround(w2 * 4));
    // Receivers' zone codes: 0x80 right of the ball, 0x40 beyond 8 yards
    // across, 0x20 beyond 9, 0x10 beyond 13, 0x08 beyond 16, 0x02 more than
    // 2 yards downfield, 0x01 more than 16.
    const std::map<std::string, std::pair<int, bool>> atoms = {
        {"right", {0x80, true}},     {"left", {0x80, false}},     {"outside8", {0x40, true}},
        {"inside8", {0x40, false}},  {"outside9", {0x20, true}},  {"inside9", {0x20, false}},
        {"outside13", {0x10, true}}, {"inside13", {0x10, false}}, {"outside16", {0x08, true}},
        {"inside16", {0x08, false}}, {"past2", {0x02, true}},     {"under2", {0x02, false}},
        {"deep", {0x01, true}},      {"short", {0x01, false}}};
    // mask holds the bits the zone tests, and code the value those bits must have. "right past2"
    // gives mask 0x82 and code 0x82; "left short" gives mask 0x81 and code 0.
    int mask = 0, code = 0;
    for (size_t i = 8; i < t.size(); ++i) {
      auto it = atoms.find(t[i].text);
      if (it == atoms.end()) {
        Error(s.pos, "unknown zone word \"" + t[i].text + "\"");
        return;
      }
      mask |= it->second.first;
      if (it->second.second) code |= it->second.first;
    }
    z.bytes[4] = static_cast<int8_t>(mask);
    z.bytes[5] = static_cast<int8_t>(code);
    // A later zonedef with the same name replaces this one without an error.
    zones_[t[1].text] = z;
  }

  // Reads "[pair] [@N] [replace] [needs ATOM...]" from head tokens [from, end).
  bool ScriptOptions(const std::vector<Token>& head, size_t from, ScriptDef* def, bool* replace,
                     std::vector<double>* depths) {
    // For a plain script, "depths" is passed as null, so the word falls through to the
    // unknown-word error.
    for (size_t i = from; i < head.size(); ++i) {
      const std::string& w = head[i].text;
      if (w == "pair") {
        def->pair = true;
      } else if (w == "replace") {
        *replace = true;
      } else if (w[0] == '@') {
        if (!ParseInt(w.substr(1), &def->pinned)) {
          Error(def->pos, "bad id " + w);
          return false;
        }
      } else if (w == "needs") {
        // Reads need atoms until "depths" or the head's end. "right|slot" becomes one alternative
        // list.
        for (++i; i < head.size() && head[i].text != "depths"; ++i) {
          std::vector<std::string> alts;
          std::stringstream ss(head[i].text);
          std::string a;
          while (std::getline(ss, a, '|')) alts.push_back(a);
          def->needs.atoms.push_back(alts);
        }
        // Steps back so the outer loop's increment lands on "depths".
        --i;
      } else if (w == "depths" && depths != nullptr) {
        for (++i; i < head.size(); ++i) {
          double d;
          if (!ParseNumber(head[i].text, &d)) {
            Error(def->pos, "bad depth " + head[i].text);
            return false;
          }
          depths->push_back(d);
        }
      } else {
        Error(def->pos, "unknown word \"" + w + "\"");
        return false;
      }
    }
    static const std::set<std::string> kAtoms = {"back", "receiver", "line", "off",   "tight",
                                                 "wide", "slot",     "left", "right", "middle",
                                                 "te",   "wr",       "rb",   "inline"};
    // Need words are checked only after the whole head is read.
    for (const auto& alts : def->needs.atoms) {
      for (const std::string& a : alts) {
        if (!kAtoms.count(a)) {
          Error(def->pos, "unknown need \"" + a + "\"");
          return false;
        }
      }
    }
    return true;
  }

  // A replacement keeps the old script's band, pinned id and pair flag, and its place in scripts_,
  // so ids and references are allocated as before.
  void AddScript(ScriptDef def, bool replace) {
    if (BandsOf(def.side).empty()) {
      Error(def.pos, "script before any ids range");
      return;
    }
    def.band = static_cast<int>(BandsOf(def.side).size()) - 1;
    std::string key = Key(def.side, def.name);
    auto it = scriptIndex_.find(key);
    if (it != scriptIndex_.end()) {
      if (!replace) {
        Error(def.pos, "script " + def.name + " is defined twice");
        return;
      }
      ScriptDef& old = scripts_[it->second];
      def.band = old.band;
      def.pinned = old.pinned;
      def.pair = old.pair;
      old = def;
      return;
    }
    if (replace) {
      Error(def.pos, "replace names no earlier script " + def.name);
      return;
    }
    scriptIndex_[key] = scripts_.size();
    scripts_.push_back(std::move(def));
  }

  // The side prefix keeps an offensive and a defensive script of the same name apart.
  static std::string Key(Side side, const std::string& name) {
    return (side == Side::kOffence ? "o:" : "d:") + name;
  }

  void Script(const Statement& s) {
    std::vector<Token> head, rest;
    SplitHead(s.tokens, &head, &rest);
    if (head.size() < 2) {
      Error(s.pos, "script wants a name");
      return;
    }
    ScriptDef def;
    def.name = head[1].text;
    def.side = side_;
    def.pos = s.pos;
    bool replace = false;
    if (!ScriptOptions(head, 2, &def, &replace, nullptr)) return;
    // A script whose ops fail to assemble is not added; the error is already recorded.
    if (!AssembleOps(rest, def.side, def.pos, &def.bytes)) return;
    AddScript(std::move(def), replace);
  }

  // family NAME [pair] [needs ...] depths D... : ops with {d}
  void Family(const Statement& s) {
    std::vector<Token> head, rest;
    SplitHead(s.tokens, &head, &rest);
    if (head.size() < 2) {
      Error(s.pos, "family wants a name");
      return;
    }
    ScriptDef proto;
    proto.side = side_;
    proto.pos = s.pos;
    bool replace = false;
    std::vector<double> depths;
    if (!ScriptOptions(head, 2, &proto, &replace, &depths)) return;
    if (depths.empty()) {
      Error(s.pos, "family wants depths");
      return;
    }
    for (double d : depths) {
      ScriptDef def = proto;
      std::ostringstream name;
      name << head[1].text << d;
      def.name = name.str();
      std::vector<Token> ops;
      for (const Token& t : rest) {
        Token u = t;
        // Quoted tokens pass through without substitution.
        if (!t.quoted && !Substitute(t.text, d, &u.text)) {
          Error(s.pos, "bad expression in " + t.text);
          return;
        }
        ops.push_back(u);
      }
      if (!AssembleOps(ops, def.side, def.pos, &def.bytes)) return;
      // With replace, every generated script must already exist.
      AddScript(std::move(def), replace);
    }
  }

  // --- assembling ops --------------------------------------------------------
  bool Operand(char letter, const std::string& text, const Pos& pos, std::vector<uint8_t>* out) {
    auto put = [&](long v) -> bool {
      // Values are stored as signed bytes: -3 becomes 0xFD.
      if (v < -128 || v > 127) {
        Error(pos, "operand " + text + " does not fit a byte");
        return false;
      }
      out->push_back(static_cast<uint8_t>(static_cast<int8_t>(v)));
      return true;
    };
    auto scaled = [&](double factor) -> bool {
      double v;
      if (!ParseNumber(text, &v)) {
        Error(pos, "operand " + text + " is no number");
        return false;
      }
      double r = v * factor;
      // A distance must land on a whole unit: 2.25 yards for an 'x' operand gives 9, while 2.3
      // gives 9.2 and is rejected.
      if (std::fabs(r - std::round(r)) > 1e-9) {
        Error(pos, "distance " + text + " is not a whole number of the operand's units");
        return false;
      }
      return put(std::lround(r));
    };
    // A known name maps to its code; any plain whole number is taken as the byte itself.
    auto named = [&](const std::map<std::string, int>& names) -> bool {
      auto it = names.find(text);
      if (it != names.end()) return put(it->second);
      int v;
      if (!ParseInt(text, &v)) {
        Error(pos, "unknown value \"" + text + "\"");
        return false;
      }
      return put(v);
    };
    switch (letter) {
      case 'x':
      case 'y':
      case 'd':
      case 'w':
        return scaled(4);
      case 'X':
      case 'Y':
        return scaled(1);
      case 'H':
        return scaled(2);
      case 'L':
        // Units of 1.25 yards: 5 becomes 4, and 2 would be 1.6 and fails.
        return scaled(0.8);
      case 'c':
        return named(kCompass);
      case 't':
        return named({{"anyone", 99}});
      case 's':
        return named(kOwnSlots);
      case 'k':
        return named(kKickKinds);
      case 'h':
        return named(kHandOffKinds);
      default: {
        int v;
        if (!ParseInt(text, &v)) {
          Error(pos, "operand " + text + " is no whole number");
          return false;
        }
        return put(v);
      }
    }
  }

  bool AssembleClause(const std::vector<Token>& c, Side side, const Pos& pos, std::vector<uint8_t>* out) {
    const std::string& m = c[0].text;
    // zone writes its opcode and all six zone bytes. match-zone writes its opcode, the four box
    // bytes, two slots, two zero bytes, then the mask and code.
    if (m == "zone" || m == "match-zone") {
      auto z = zones_.find(c.size() > 1 ? c[1].text : "");
      if (z == zones_.end()) {
        Error(pos, m + " names no zone");
        return false;
      }
      const int8_t* b = z->second.bytes;
      if (m == "zone") {
        if (c.size() != 2) {
          Error(pos, "zone NAME");
          return false;
        }
        out->push_back(hm::kOpZone);
        for (int i = 0; i < 6; ++i) out->push_back(static_cast<uint8_t>(b[i]));
        return true;
      }
      if (c.size() != 4) {
        Error(pos, "match-zone NAME SLOT SLOT");
        return false;
      }
      out->push_back(hm::kOpMatchZone);
      for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(b[i]));
      if (!Operand('s', c[2].text, pos, out) || !Operand('s', c[3].text, pos, out)) return false;
      out->push_back(0);
      out->push_back(0);
      out->push_back(static_cast<uint8_t>(b[4]));
      out->push_back(static_cast<uint8_t>(b[5]));
      return true;
    }
    if (m == "choose") {
      out->push_back(hm::kOpChoose);
      // choose [ ops , ops ] [ ... ] x6; each alternative padded with nop to 7 bytes.
      size_t i = 1;
      int alternatives = 0;
      while (i < c.size()) {
        if (c[i].text != "[") {
          Error(pos, "choose wants alternatives in brackets");
          return false;
        }
        std::vector<Token> inner;
        for (++i; i < c.size() && c[i].text != "]"; ++i) {
          // Commas become clause breaks, so "[ a 1 , b ]" is two ops.
          inner.push_back(c[i].text == "," ? Token{";", false} : c[i]);
        }
        ++i;
        std::vector<uint8_t> alt;
        if (!AssembleOps(inner, side, pos, &alt)) return false;
        if (alt.size() > 7) {
          Error(pos, "an alternative of choose is longer than 7 bytes");
          return false;
        }
        while (alt.size() < 7) alt.push_back(35);
        out->insert(out->end(), alt.begin(), alt.end());
        ++alternatives;
      }
      // The count must be exactly kChooseAlternatives.
      if (alternatives != hm::kChooseAlternatives) {
        Error(pos, "choose wants six alternatives");
        return false;
      }
      return true;
    }
    const hm::OpcodeInfo* info = hm::FindMnemonic(m);
    // The end byte cannot be written by name, because BytesOf adds it to every script.
    if (info == nullptr || info->code == hm::kScriptEndByte) {
      Error(pos, "unknown opcode \"" + m + "\"");
      return false;
    }
    out->push_back(info->code);
    size_t given = 1;
    for (char letter : info->operands) {
      // '_' operands write a zero byte without using a token.
      if (letter == '_') {
        out->push_back(0);
        continue;
      }
      if (given >= c.size()) {
        Error(pos, m + " wants more operands");
        return false;
      }
      if (!Operand(letter, c[given++].text, pos, out)) return false;
    }
    // Leftover tokens are an error rather than being dropped.
    if (given != c.size()) {
      Error(pos, m + " has too many operands");
      return false;
    }
    return true;
  }

  bool AssembleOps(const std::vector<Token>& tokens, Side side, const Pos& pos, std::vector<uint8_t>* out) {
    for (const auto& clause : Clauses(tokens)) {
      // A clause reading "end" stops assembly; later clauses are ignored.
      if (clause.size() == 1 && clause[0].text == "end") break;
      if (!AssembleClause(clause, side, pos, out)) return false;
    }
    return true;
  }

  // --- names ---------------------------------------------------------------
  void SetName(const Statement& s, bool extra) {
    int index;
    if (s.tokens.size() != 3 || !ParseInt(s.tokens[1].text, &index) || !s.tokens[2].quoted) {
      Error(s.pos, "setname INDEX \"TEXT\"");
      return;
    }
    // setname takes indices 0-126, and extraset takes 100-135, stored at index - 100.
    int base = extra ? 100 : 0;
    int limit = extra ? 36 : 127;
    if (index - base < 0 || index - base >= limit) {
      Error(s.pos, "set name index out of range");
      return;
    }
    (extra ? extraSetNames_.data() : setNames_.data())[index - base] = s.tokens[2].text;
  }

  // --- formations ------------------------------------------------------------
  // formation N NAME  Y ROLE X ROLE Z ROLE F ROLE H ROLE
  //   sets A[/B]  Y SPOT X SPOT Z SPOT F SPOT H SPOT
  void Formation(const Statement& s) {
    auto clauses = Clauses(std::vector<Token>(s.tokens.begin(), s.tokens.end()));
    // The head clause has 13 tokens: "formation", the number, a name that is not used further, and
    // five slot-role pairs.
    const auto& head = clauses[0];
    int f;
    if (head.size() != 13 || !ParseInt(head[1].text, &f) || f < 0 || f > 10) {
      Error(s.pos, "formation N NAME Y ROLE X ROLE Z ROLE F ROLE H ROLE");
      return;
    }
    std::array<int, 5> roles{};
    const char* order[5] = {"Y", "X", "Z", "F", "H"};
    for (int j = 0; j < 5; ++j) {
      auto r = kRoles.find(head[4 + 2 * j].text);
      if (head[3 + 2 * j].text != order[j] || r == kRoles.end()) {
        Error(s.pos, "personnel is Y, X, Z, F, H with TE, WR or RB");
        return;
      }
      roles[j] = r->second;
    }
    for (size_t k = 1; k < clauses.size(); ++k) {
      const auto& c = clauses[k];
      // Each sets clause has 12 tokens: "sets", the set, and five slot-spot pairs in the head's
      // slot order.
      if (c.size() != 12 || c[0].text != "sets") {
        Error(s.pos, "sets A[/B] Y SPOT X SPOT Z SPOT F SPOT H SPOT");
        return;
      }
      int set = -1, mirror = -1;
      std::string st = c[1].text;
      // "4/5" writes set 4 as given and set 5 as its mirror.
      size_t slash = st.find('/');
      if (!ParseInt(st.substr(0, slash), &set) ||
          (slash != std::string::npos && !ParseInt(st.substr(slash + 1), &mirror))) {
        Error(s.pos, "bad set " + st);
        return;
      }
      FormationRow row{set, f, {}};
      for (int j = 0; j < 5; ++j) {
        auto sp = kSpotNames.find(c[3 + 2 * j].text);
        if (c[2 + 2 * j].text != order[j] || sp == kSpotNames.end()) {
          Error(s.pos, "unknown spot \"" + c[3 + 2 * j].text + "\" or slots out of order");
          return;
        }
        // The board label is left 0 here and filled in by AddRow.
        row.slots[j] = {static_cast<uint8_t>(sp->second), static_cast<uint8_t>(roles[j]), 0,
                        static_cast<uint8_t>(j + 1)};
      }
      AddRow(row, s.pos);
      if (mirror >= 0) {
        FormationRow m = row;
        m.set = mirror;
        // Mirrors each spot across the field: wideL (0) becomes wideR (10).
        for (auto& slot : m.slots) slot[0] = static_cast<uint8_t>(kMirrorSpot[slot[0]]);
        AddRow(m, s.pos);
      }
    }
  }

  // Each set may appear only once per formation.
  void AddRow(FormationRow row, const Pos& pos) {
    for (const FormationRow& r : rows_) {
      if (r.set == row.set && r.formation == row.formation) {
        Error(pos, "formation " + std::to_string(row.formation) + " has set " + std::to_string(row.set) +
                       " twice");
        return;
      }
    }
    // Board labels: slot 7 X1 and slot 8 Z1 when receivers, other receivers
    // X2 or Z2 by their side, tight ends T1.., slot 9's back H1, slot 10's F1,
    // another back G1.
    int tightEnds = 0;
    for (int j = 0; j < 5; ++j) {
      auto& slot = row.slots[j];
      // The spot's y: below 0 is the left side, the same test the left need uses.
      int y = hm::kSkillSpots[slot[0]].y;
      if (slot[1] == 6) {
        // Tight ends are numbered in slot order: the second gets kBoardT1 + 1.
        slot[2] = static_cast<uint8_t>(kBoardT1 + tightEnds++);
      } else if (slot[1] == 7) {
        if (j == 1)
          slot[2] = kBoardX1;
        else if (j == 2)
          slot[2] = kBoardZ1;
        else
          slot[2] = y < 0 ? kBoardX2 : kBoardZ2;
      } else {
        slot[2] = j == 3 ? kBoardH1 : (j == 4 ? kBoardF1 : kBoardG1);
      }
    }
    // The set-up swaps the routes of slots 7 and 8 in these rows; the
    // players swap places with them so each route still goes to the
    // receiver it was written for.
    if (hm::TradesSplitEndAndFlankerRoutes(row.formation, row.set)) {
      // The swap comes after the labels, so each label goes with its player.
      std::swap(row.slots[1], row.slots[2]);
    }
    rows_.push_back(row);
  }

  // --- receiver orders -----------------------------------------------------
  // order TABLE SETS : S S S S S
  void Order(const Statement& s) {
    std::vector<Token> head, rest;
    SplitHead(s.tokens, &head, &rest);
    static const std::map<std::string, int> kTables = {{"default", 0}, {"three-deep", 1}, {"quarters", 2}};
    auto table = head.size() >= 3 ? kTables.find(head[1].text) : kTables.end();
    SlotRow row{};
    if (table == kTables.end() || !SlotList(rest, s.pos, &row)) {
      Error(s.pos, "order default|three-deep|quarters SETS : five slots");
      return;
    }
    for (size_t i = 2; i < head.size(); ++i) {
      int a, b;
      if (!ParseRange(head[i].text, &a, &b)) {
        Error(s.pos, "bad set range " + head[i].text);
        return;
      }
      for (int set = a; set <= b; ++set) {
        int r = (set & 63) / 2;
        auto& rows = orders_[table->second];
        // Growing the list leaves unset rows in between; Assemble reports any row still missing.
        if (rows.size() <= static_cast<size_t>(r)) rows.resize(r + 1);
        if (rows[r] && *rows[r] != row) {
          Error(s.pos, "set " + std::to_string(set) +
                           " shares its receiver-order row with another set"
                           " that reads it differently");
          return;
        }
        rows[r] = row;
      }
    }
  }

  // Takes exactly five receiver slots. A wrong count returns false without a message of its own,
  // and the caller reports it.
  bool SlotList(const std::vector<Token>& t, const Pos& pos, SlotRow* row) {
    if (t.size() != 5) return false;
    for (int i = 0; i < 5; ++i) {
      auto it = kOwnSlots.find(t[i].text);
      if (it == kOwnSlots.end() || it->second < 6) {
        Error(pos, "receiver slots are Y X Z F H");
        return false;
      }
      (*row)[i] = static_cast<uint8_t>(it->second);
    }
    return true;
  }

  void ScreenOrder(const Statement& s) {
    std::vector<Token> head, rest;
    SplitHead(s.tokens, &head, &rest);
    int r;
    SlotRow row{};
    if (head.size() != 2 || !ParseInt(head[1].text, &r) || r < 0 || r > 4 || !SlotList(rest, s.pos, &row)) {
      Error(s.pos, "screen-order ROW : five slots");
      return;
    }
    // A later screen-order for the same row replaces this one.
    screen_[r] = row;
  }

  // --- offensive plays ---------------------------------------------------------
  bool SlotAssignments(const std::vector<Token>& t, const Pos& pos, OffPlay* p) {
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
      if (t[i].text == "\n" || t[i].text == ";") {
        --i;
        continue;
      }
      auto it = kOwnSlots.find(t[i].text);
      if (it == kOwnSlots.end()) {
        Error(pos, "unknown slot " + t[i].text);
        return false;
      }
      p->slots[it->second] = Ref(t[i + 1].text);
    }
    return true;
  }

  // "dive:L" gives the left copy of dive. ":L" alone is too short to count and stays a plain name.
  static ScriptRef Ref(const std::string& text) {
    if (text.size() > 2 && text.substr(text.size() - 2) == ":L")
      return {text.substr(0, text.size() - 2), true};
    return {text, false};
  }

  // A bad options value or an unknown kick formation returns false without a message of its own;
  // unknown words report themselves.
  bool PlayOptions(const std::vector<Token>& head, size_t from, OffPlay* p, bool* replace) {
    for (size_t i = from; i < head.size(); ++i) {
      const std::string& w = head[i].text;
      if (w == "replace") {
        *replace = true;
      } else if (w == "family" && i + 1 < head.size()) {
        p->family = head[++i].text;
      } else if (w == "left") {
        p->flipped = true;
      } else if (w == "gun") {
        p->qb = 1;
      } else if (w == "both") {
        p->qb = 2;
      } else if (w == "options" && i + 1 < head.size()) {
        if (!ParseInt(head[++i].text, &p->options) || p->options < 0 || p->options > 3) return false;
      } else if (w == "formation" && i + 1 < head.size()) {
        auto f = kFormations.find(head[++i].text);
        if (f == kFormations.end()) return false;
        p->kick = true;
        p->kickFormation = f->second;
      } else if (w == "formations") {
        // Takes formation names until the first word that is not one.
        for (++i; i < head.size() && kFormations.count(head[i].text); ++i) {
          p->formations.push_back(kFormations.at(head[i].text));
        }
        --i;
      } else if (w == "sets") {
        for (++i; i < head.size(); ++i) {
          int a, b;
          if (head[i].text == "even" || head[i].text == "odd") {
            // Every set of one parity: the sets as written, or their mirrors.
            int parity = head[i].text == "odd" ? 1 : 0;
            // Sets 0-49 and 100-135 of that parity.
            for (int v = 0; v <= 135; ++v) {
              if (v % 2 == parity && (v <= 49 || v >= 100)) p->sets.push_back(v);
            }
            continue;
          }
          // A word that is no range ends the list, and --i lets the outer loop read it as an
          // option.
          if (!ParseRange(head[i].text, &a, &b)) break;
          for (int v = a; v <= b; ++v) p->sets.push_back(v);
        }
        --i;
      } else {
        Error(p->pos, "unknown play word \"" + w + "\"");
        return false;
      }
    }
    return true;
  }

  // Ids must be in the table. replace must name a play already defined, and a play without replace
  // must not be.
  void StorePlay(OffPlay p, bool replace) {
    if (p.id < 0 || p.id >= hm::kOffensePlayCount) {
      Error(p.pos, "play id " + std::to_string(p.id) + " out of range");
      return;
    }
    if (plays_[p.id].defined && !replace) {
      Error(p.pos,
            "play " + std::to_string(p.id) + " is defined twice (first at " + plays_[p.id].pos.Str() + ")");
      return;
    }
    if (!plays_[p.id].defined && replace) {
      Error(p.pos, "replace names no earlier play " + std::to_string(p.id));
      return;
    }
    p.defined = true;
    plays_[p.id] = std::move(p);
  }

  // play N "NAME" [options] (body: slot script pairs) | play N "NAME" mirror M
  void Play(const Statement& s) {
    auto clauses = Clauses(s.tokens);
    const auto& head = clauses[0];
    OffPlay p;
    p.pos = s.pos;
    if (head.size() < 3 || !ParseInt(head[1].text, &p.id) || !head[2].quoted) {
      Error(s.pos, "play N \"NAME\" ...");
      return;
    }
    p.name = head[2].text;
    bool replace = false;
    // A mirror play takes its slots, and its kick, formation and options data, from the source in
    // ResolveMirrors. Its own family, passer choice, formations and sets win when given.
    if (head.size() >= 5 && head[3].text == "mirror") {
      if (!ParseInt(head[4].text, &p.mirrorOf)) {
        Error(s.pos, "mirror wants a play id");
        return;
      }
      if (!PlayOptions(head, 5, &p, &replace)) return;
      StorePlay(std::move(p), replace);
      return;
    }
    if (!PlayOptions(head, 3, &p, &replace)) {
      Error(s.pos, "bad play options");
      return;
    }
    for (size_t k = 1; k < clauses.size(); ++k) {
      if (!SlotAssignments(clauses[k], s.pos, &p)) return;
    }
    // A skill player a play names no script for takes the base script: a
    // tight end or a close receiver blocks, a wide receiver clears out.
    if (!p.kick) {
      for (int slot = 6; slot <= 10; ++slot) {
        if (p.slots[slot].name.empty()) p.slots[slot] = {"te-base", false};
      }
    }
    StorePlay(std::move(p), replace);
  }

  void ProtectionDef(const Statement& s) {
    std::vector<Token> head, rest;
    SplitHead(s.tokens, &head, &rest);
    // A scratch play reuses SlotAssignments. Only slots 0-4 are kept; other slots named are
    // dropped.
    OffPlay tmp;
    bool named = head.size() == 3 && head[2].quoted;
    if ((head.size() != 2 && !named) || !SlotAssignments(rest, s.pos, &tmp)) {
      Error(s.pos, "protection NAME [\"SUFFIX\"] : C s RG s LG s RT s LT s");
      return;
    }
    Protection p;
    p.pos = s.pos;
    if (named) p.suffix = head[2].text;
    for (int i = 0; i < 5; ++i) {
      if (tmp.slots[i].name.empty()) {
        Error(s.pos, "a protection names all five linemen");
        return;
      }
      p.line[i] = tmp.slots[i].name;
    }
    // A later protection with the same name replaces this one.
    protections_[head[1].text] = p;
  }

  void BacksDef(const Statement& s) {
    std::vector<Token> head, rest;
    SplitHead(s.tokens, &head, &rest);
    if (head.size() != 3 || !head[2].quoted || rest.size() != 4 || rest[0].text != "F" ||
        rest[2].text != "H") {
      Error(s.pos, "backs NAME \"SUFFIX\" : F script H script");
      return;
    }
    // The body must be exactly "F script H script"; the suffix is quoted.
    backs_[head[1].text] = {head[2].text, rest[1].text, rest[3].text, s.pos};
  }

  void ConceptDef(const Statement& s) {
    std::vector<Token> head, rest;
    SplitHead(s.tokens, &head, &rest);
    if (head.size() < 3 || !head[2].quoted) {
      Error(s.pos, "concept NAME \"TITLE\" [formations ...] : X r Y r Z r [R4 r] [R5 r]");
      return;
    }
    Concept c;
    c.title = head[2].text;
    c.pos = s.pos;
    for (size_t i = 3; i < head.size(); ++i) {
      // The word "formations" is optional; every other word after the title must be a formation
      // name.
      if (head[i].text == "formations") continue;
      auto f = kFormations.find(head[i].text);
      if (f == kFormations.end()) {
        Error(s.pos, "unknown formation " + head[i].text);
        return;
      }
      c.formations.push_back(f->second);
    }
    // Pairs are walked as in SlotAssignments, with a line break skipping one token.
    for (size_t i = 0; i + 1 < rest.size(); i += 2) {
      if (rest[i].text == "\n") {
        --i;
        continue;
      }
      static const std::set<std::string> kKeys = {"X", "Y", "Z", "R4", "R5"};
      if (!kKeys.count(rest[i].text)) {
        Error(s.pos, "concept routes are X, Y, Z, R4 and R5");
        return;
      }
      c.routes[rest[i].text] = rest[i + 1].text;
    }
    if (!c.routes.count("X") || !c.routes.count("Y") || !c.routes.count("Z")) {
      Error(s.pos, "a concept names routes for X, Y and Z");
      return;
    }
    concepts_[head[1].text] = c;
  }

  // series FIRST "FAMILY" [gun|both] [options N]
  //   qb SCRIPT
  //   protections P ...
  //   backs B ...
  //   concepts C ...
  // Plays are numbered from FIRST: for each concept, each protection, each
  // backs package the concept can use.
  void Series(const Statement& s) {
    // Ids are given in the order concept, then protection, then backs. For example, 2 concepts, 2
    // protections and 3 backs use up to 12 ids from FIRST. The name joins the title, the backs
    // suffix and the protection suffix with spaces.
    auto clauses = Clauses(s.tokens);
    const auto& head = clauses[0];
    int first;
    if (head.size() < 3 || !ParseInt(head[1].text, &first) || !head[2].quoted) {
      Error(s.pos, "series FIRST \"FAMILY\" ...");
      return;
    }
    OffPlay proto;
    proto.pos = s.pos;
    proto.family = head[2].text;
    bool replace = false;
    if (!PlayOptions(head, 3, &proto, &replace)) return;
    std::string qb;
    std::vector<std::string> prots, backs, concepts;
    for (size_t k = 1; k < clauses.size(); ++k) {
      const auto& c = clauses[k];
      std::vector<std::string>* list = nullptr;
      if (c[0].text == "qb" && c.size() == 2) {
        qb = c[1].text;
        continue;
      }
      if (c[0].text == "protections") list = &prots;
      if (c[0].text == "backs") list = &backs;
      if (c[0].text == "concepts") list = &concepts;
      if (list == nullptr) {
        Error(s.pos, "series clauses are qb, protections, backs and concepts");
        return;
      }
      for (size_t i = 1; i < c.size(); ++i) list->push_back(c[i].text);
    }
    if (qb.empty() || prots.empty() || backs.empty() || concepts.empty()) {
      Error(s.pos, "a series names its qb, protections, backs and concepts");
      return;
    }
    int id = first;
    for (const std::string& cn : concepts) {
      auto ci = concepts_.find(cn);
      if (ci == concepts_.end()) {
        Error(s.pos, "unknown concept " + cn);
        return;
      }
      for (const std::string& pn : prots) {
        auto pi = protections_.find(pn);
        if (pi == protections_.end()) {
          Error(s.pos, "unknown protection " + pn);
          return;
        }
        for (const std::string& bn : backs) {
          auto bi = backs_.find(bn);
          if (bi == backs_.end()) {
            Error(s.pos, "unknown backs " + bn);
            return;
          }
          const Concept& c = ci->second;
          const Backs& b = bi->second;
          // R4 and R5 look up the concept's route, or give an empty name if it has none. Any other
          // key is itself a script name.
          auto route = [&](const std::string& key) -> std::string {
            if (key == "R4" || key == "R5") {
              auto r = c.routes.find(key);
              return r == c.routes.end() ? std::string() : r->second;
            }
            return key;
          };
          std::string f = route(b.f), h = route(b.h);
          // A skipped combination takes no id, so the next play gets the next number.
          if (f.empty() || h.empty()) continue;  // the concept has no route for that receiver
          OffPlay p = proto;
          p.id = id++;
          p.name = c.title + (b.suffix.empty() ? "" : " " + b.suffix) +
                   (pi->second.suffix.empty() ? "" : " " + pi->second.suffix);
          for (int i = 0; i < 5; ++i) p.slots[i] = Ref(pi->second.line[i]);
          p.slots[5] = Ref(qb);
          p.slots[6] = Ref(c.routes.at("Y"));
          p.slots[7] = Ref(c.routes.at("X"));
          p.slots[8] = Ref(c.routes.at("Z"));
          p.slots[9] = Ref(f);
          p.slots[10] = Ref(h);
          // Formations from the series options take precedence over the concept's own.
          if (p.formations.empty()) p.formations = c.formations;
          // Generated plays never replace, so a series cannot reuse ids defined elsewhere.
          StorePlay(std::move(p), false);
        }
      }
    }
  }

  // --- defensive lists -------------------------------------------------------
  // defense N "NAME" (body: SLOT ENTRY ...; ENTRY is a script, A/B, or [26 scripts])
  // defense N empty
  void Defense(const Statement& s) {
    const auto& t = s.tokens;
    int id;
    if (t.size() < 3 || !ParseInt(t[1].text, &id) || id < 0 || id >= hm::kDefenseListCount) {
      Error(s.pos, "defense N \"NAME\" | defense N empty");
      return;
    }
    DefPlay d;
    d.pos = s.pos;
    d.defined = true;
    bool replace = false;
    size_t i = 2;
    // Only an unquoted "empty" means an empty list; a quoted one is a name.
    if (t[2].text == "empty" && !t[2].quoted) {
      d.empty = true;
      i = 3;
    } else {
      d.empty = false;
      if (!t[2].quoted) {
        Error(s.pos, "defense N \"NAME\"");
        return;
      }
      d.name = t[2].text;
      i = 3;
    }
    if (i < t.size() && t[i].text == "replace") {
      replace = true;
      ++i;
    }
    int filled = 0;
    while (i < t.size()) {
      if (t[i].text == "\n" || t[i].text == ";") {
        ++i;
        continue;
      }
      int slot;
      // Each entry is a slot number 0-10 followed by its scripts.
      if (!ParseInt(t[i].text, &slot) || slot < 0 || slot > 10 || i + 1 >= t.size()) {
        Error(s.pos, "entries are SLOT SCRIPT");
        return;
      }
      ++i;
      DefEntry e;
      if (t[i].text == "[") {
        // Line breaks inside the brackets are skipped.
        for (++i; i < t.size() && t[i].text != "]"; ++i) {
          if (t[i].text != "\n") e.names.push_back(t[i].text);
        }
        ++i;
        if (e.names.size() != 26) {
          Error(s.pos, "a by-set entry lists 26 scripts");
          return;
        }
      } else {
        std::string w = t[i++].text;
        size_t slash = w.find('/');
        e.names.push_back(w.substr(0, slash));
        if (slash != std::string::npos) e.names.push_back(w.substr(slash + 1));
      }
      d.entries[slot] = e;
      ++filled;
    }
    // The count of entries read must be 11 unless the list is empty.
    if (!d.empty && filled != 11) {
      Error(s.pos, "a defense gives all 11 defenders an entry");
      return;
    }
    if (defPlays_[id].defined && !replace) {
      Error(s.pos, "defense " + std::to_string(id) + " is defined twice");
      return;
    }
    if (!defPlays_[id].defined && replace) {
      Error(s.pos, "replace names no earlier defense " + std::to_string(id));
      return;
    }
    defPlays_[id] = d;
  }

  // --- mirrors -------------------------------------------------------------
  // The left-hand version of a play: guards and tackles trade sides and
  // every script is mirrored (the other copy of a pair; a mirrored single
  // script, made once).
  ScriptRef MirrorRef(const ScriptRef& r, const Pos& pos) {
    auto it = scriptIndex_.find(Key(Side::kOffence, r.name));
    if (it == scriptIndex_.end()) {
      Error(pos, "unknown script " + r.name);
      // After an unknown name the reference is kept as it is; the error stops Run before ids are
      // given.
      return r;
    }
    const ScriptDef& def = scripts_[it->second];
    std::vector<uint8_t> m = hm::MirrorScript(def.bytes);
    if (m == def.bytes) return r;  // the same either way
    if (def.pair) return {r.name, !r.left};
    if (r.name.back() == '~') return {r.name.substr(0, r.name.size() - 1), false};
    std::string name = r.name + "~";
    if (!scriptIndex_.count(Key(Side::kOffence, name))) {
      ScriptDef copy = def;
      copy.name = name;
      copy.bytes = m;
      copy.pinned = -1;
      for (auto& alts : copy.needs.atoms) {
        for (auto& a : alts) a = a == "left" ? "right" : (a == "right" ? "left" : a);
      }
      scriptIndex_[Key(Side::kOffence, name)] = scripts_.size();
      scripts_.push_back(copy);
    }
    return {name, false};
  }

  void ResolveMirrors() {
    // The guards swap, the tackles swap, and the rest stay.
    static const int kSwap[11] = {0, 2, 1, 4, 3, 5, 6, 7, 8, 9, 10};
    for (OffPlay& p : plays_) {
      // The first pass turns plays written to the right but marked left.
      if (!p.defined || !p.flipped || p.mirrorOf >= 0) continue;
      // Copies the slots first, since they are rewritten while being read.
      std::array<ScriptRef, 11> own = p.slots;
      for (int i = 0; i < 11; ++i) p.slots[kSwap[i]] = MirrorRef(own[i], p.pos);
    }
    for (OffPlay& p : plays_) {
      if (!p.defined || p.mirrorOf < 0) continue;
      // The source must be a written play, not a mirror itself. A source marked left has already
      // been turned in the first pass, so it is mirrored as resolved.
      if (p.mirrorOf >= hm::kOffensePlayCount || !plays_[p.mirrorOf].defined ||
          plays_[p.mirrorOf].mirrorOf >= 0) {
        Error(p.pos, "mirror names no written play");
        continue;
      }
      const OffPlay& src = plays_[p.mirrorOf];
      for (int i = 0; i < 11; ++i) p.slots[kSwap[i]] = MirrorRef(src.slots[i], p.pos);
      if (p.family.empty()) p.family = src.family;
      p.kick = src.kick;
      p.kickFormation = src.kickFormation;
      p.options = src.options;
      if (p.qb == 0) p.qb = src.qb;
      if (p.formations.empty()) p.formations = src.formations;
      if (p.sets.empty()) p.sets = src.sets;
    }
  }

  // --- ids -------------------------------------------------------------------
  void AllocateIds(Side side, int count) {
    // Pinned scripts take their ids first. The others then fill their bands in definition order,
    // each from a cursor that skips taken ids. Every id in the table must end up with an owner.
    std::vector<std::string> owner(count);
    std::vector<Band>& bands = BandsOf(side);
    auto take = [&](int id, const ScriptDef& d) -> bool {
      if (id < 0 || id >= count) {
        Error(d.pos, "id " + std::to_string(id) + " of " + d.name + " is outside the table");
        return false;
      }
      if (!owner[id].empty()) {
        Error(d.pos, "id " + std::to_string(id) + " of " + d.name + " is taken by " + owner[id]);
        return false;
      }
      owner[id] = d.name;
      return true;
    };
    for (ScriptDef& d : scripts_) {
      if (d.side != side || d.pinned < 0) continue;
      // A pinned pair must start on an even id.
      if (d.pair && d.pinned % 2 != 0) {
        Error(d.pos, "a pair takes an even id");
        continue;
      }
      // The second id is claimed only when the first succeeds.
      if (take(d.pinned, d) && (!d.pair || take(d.pinned + 1, d))) d.id = d.pinned;
    }
    std::vector<int> cursor(bands.size());
    for (size_t b = 0; b < bands.size(); ++b) cursor[b] = bands[b].first;
    for (ScriptDef& d : scripts_) {
      if (d.side != side || d.pinned >= 0) continue;
      const Band& band = bands[d.band];
      int& c = cursor[d.band];
      for (;;) {
        // A pair starts on an even id: a cursor at 7 moves to 8.
        if (d.pair && c % 2 != 0) ++c;
        // For a band 10-19 with the cursor at 19, a pair would need 20, so the band is full. The
        // return stops allocation for the rest of this side.
        if (c + (d.pair ? 1 : 0) > band.last) {
          Error(d.pos, "ids " + std::to_string(band.first) + "-" + std::to_string(band.last) +
                           " are full at script " + d.name);
          return;
        }
        // Skips ids that pinned scripts hold.
        if (owner[c].empty() && (!d.pair || owner[c + 1].empty())) break;
        ++c;
      }
      take(c, d);
      if (d.pair) take(c + 1, d);
      d.id = c;
      c += d.pair ? 2 : 1;
    }
    int missing = 0;
    std::string ranges;
    for (int i = 0; i < count; ++i) {
      if (!owner[i].empty()) continue;
      int j = i;
      while (j + 1 < count && owner[j + 1].empty()) ++j;
      missing += j - i + 1;
      if (!ranges.empty()) ranges += ", ";
      ranges += j == i ? std::to_string(i) : std::to_string(i) + "-" + std::to_string(j);
      i = j;
    }
    if (missing > 0) {
      errors_.push_back(std::string(side == Side::kOffence ? "offensive" : "defensive") +
                        " script ids: " + std::to_string(missing) + " left without a script: " + ranges);
    }
  }

  // --- assembling the tables -------------------------------------------------
  const ScriptDef* Find(Side side, const std::string& name) {
    auto it = scriptIndex_.find(Key(side, name));
    return it == scriptIndex_.end() ? nullptr : &scripts_[it->second];
  }

  // The left copy is at id + 1. An unknown name gives 0 after recording the error.
  int ResolveRef(const ScriptRef& r, const Pos& pos) {
    const ScriptDef* d = Find(Side::kOffence, r.name);
    if (d == nullptr) {
      Error(pos, "unknown script " + r.name);
      return 0;
    }
    if (r.left && !d->pair) {
      Error(pos, r.name + " is no pair; it has no left copy");
      return 0;
    }
    return d->id + (r.left ? 1 : 0);
  }

  // The left copy is mirrored from the stored right-hand bytes, and every script ends with the end
  // byte.
  std::vector<uint8_t> BytesOf(const ScriptDef& d, bool left) const {
    std::vector<uint8_t> b = left ? hm::MirrorScript(d.bytes) : d.bytes;
    b.push_back(hm::kScriptEndByte);
    return b;
  }

  bool NeedsHold(const ScriptDef& d, bool left, int spot, int role) const {
    const hm::Spot& sp = hm::kSkillSpots[spot];
    // Spots 21-25 are the backfield; every other spot counts as a receiver's.
    bool back = spot >= 21 && spot <= 25;
    for (const auto& alts : d.needs.atoms) {
      bool any = false;
      for (std::string a : alts) {
        // For a left copy, left and right are swapped so the written needs apply to the mirrored
        // script.
        if (left) a = a == "left" ? "right" : (a == "right" ? "left" : a);
        bool v = false;
        if (a == "back")
          v = back;
        else if (a == "receiver")
          v = !back;
        else if (a == "line")
          v = !back && sp.x == -4;
        else if (a == "off")
          v = !back && sp.x != -4;
        else if (a == "tight")
          v = hm::IsTightSpot(spot);
        else if (a == "wide")
          v = hm::IsWideSpot(spot);
        else if (a == "slot")
          v = spot == 3 || spot == 4 || spot == 13 || spot == 14;
        else if (a == "inline")
          v = spot == 6 || spot == 16;
        else if (a == "left")
          v = sp.y < 0;
        else if (a == "right")
          v = sp.y > 0;
        else if (a == "middle")
          v = sp.y == 0;
        else if (a == "te")
          v = role == 6;
        else if (a == "wr")
          v = role == 7;
        else if (a == "rb")
          v = role == 8;
        any = any || v;
      }
      if (!any) return false;
    }
    return true;
  }

  // Looks up the table built in Assemble; *left is set only when the id is found.
  const ScriptDef* DefOfId(int id, bool* left) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return nullptr;
    *left = it->second.second;
    return it->second.first;
  }

  // Decides whether a play can be drawn up in one formation row. It checks the play's formation
  // and set limits, then gets the scripts the game would give the skill slots there from
  // AdjustedSlotScripts. Runs must hand off unchanged; each adjusted script's needs must hold at
  // its spot and role; and a pass needs at least one route script.
  bool RowFits(const OffPlay& p, const FormationRow& row, const std::array<int, 11>& ids) {
    if (!p.formations.empty() &&
        std::find(p.formations.begin(), p.formations.end(), row.formation) == p.formations.end()) {
      return false;
    }
    if (!p.sets.empty() && std::find(p.sets.begin(), p.sets.end(), row.set) == p.sets.end()) return false;
    hm::SkillAlignment al;
    for (int k = 0; k < 5; ++k) {
      al.spot[k] = row.slots[k][0];
      al.role[k] = row.slots[k][1];
    }
    // Views of permutation_, which Assemble fills before it matches any row.
    std::array<std::span<const SlotRow>, 2> perm = {permutation_[0], permutation_[1]};
    auto h = hm::AdjustedSlotScripts(p.id, row.formation, row.set, p.options, ids, al, perm);
    // The split end and the flanker trade places in these rows for the sake
    // of the passes, whose routes trade with them; a run's scripts stay with
    // their slots. A run whose two receivers do different things would give
    // each the other's job, so it is not drawn up there.
    if (p.id < hm::kFirstPassPlay && hm::TradesSplitEndAndFlankerRoutes(row.formation, row.set)) {
      hm::SkillAlignment written = al;
      std::swap(written.spot[1], written.spot[2]);
      std::swap(written.role[1], written.role[2]);
      auto w = hm::AdjustedSlotScripts(p.id, row.formation, row.set, p.options, ids, written, perm);
      // The run's receivers must end up with each other's scripts, which happens only when they do
      // the same thing.
      if (h[7] != w[8] || h[8] != w[7]) return false;
    }
    // A run's ball carrier must keep his script: a wide receiver's is
    // replaced by the clear-out route.
    for (int slot = 6; slot <= 10; ++slot) {
      bool left = false;
      const ScriptDef* d = DefOfId(ids[slot], &left);
      if (p.id < hm::kFirstPassPlay && d != nullptr && !d->bytes.empty() && d->bytes[0] == hm::kOpCarry &&
          h[slot] != ids[slot]) {
        return false;
      }
    }
    bool route = false;
    for (int k = 0; k < 5; ++k) {
      int id = h[6 + k];
      bool left = false;
      const ScriptDef* d = DefOfId(id, &left);
      // An adjusted id with no offensive script behind it fails the row.
      if (d == nullptr) return false;
      if (!NeedsHold(*d, left, row.slots[k][0], row.slots[k][1])) return false;
      if (id >= hm::kFirstRouteScript && id <= hm::kLastRouteScript) route = true;
    }
    // A pass whose receivers all lost their routes in this row is not listed there.
    if (p.id >= hm::kFirstPassPlay && !route) return false;
    return true;
  }

  // Order matters here: byId_ and permutation_ must be filled before RowFits runs. Route targets
  // and the table check run only on tables with no errors.
  void Assemble(CompiledTables* out) {
    // Scripts by id.
    std::vector<std::vector<uint8_t>> off(hm::kOffenseScriptCount), def(hm::kDefenseScriptCount);
    out->offenseScriptNames.assign(hm::kOffenseScriptCount, "");
    out->defenseScriptNames.assign(hm::kDefenseScriptCount, "");
    for (const ScriptDef& d : scripts_) {
      auto& table = d.side == Side::kOffence ? off : def;
      auto& names = d.side == Side::kOffence ? out->offenseScriptNames : out->defenseScriptNames;
      if (d.id < 0) continue;
      table[d.id] = BytesOf(d, false);
      names[d.id] = d.name;
      if (d.side == Side::kOffence) byId_[d.id] = {&d, false};
      if (d.pair) {
        table[d.id + 1] = BytesOf(d, true);
        names[d.id + 1] = d.name + ":L";
        if (d.side == Side::kOffence) byId_[d.id + 1] = {&d, true};
      }
    }
    // Concatenated in id order, each script ending with its end byte, and the table closed by
    // kScriptTableEnd.
    for (const auto& s : off)
      out->offenseScriptTable.insert(out->offenseScriptTable.end(), s.begin(), s.end());
    out->offenseScriptTable.push_back(hm::kScriptTableEnd);
    for (const auto& s : def)
      out->defenseScriptTable.insert(out->defenseScriptTable.end(), s.begin(), s.end());
    out->defenseScriptTable.push_back(hm::kScriptTableEnd);

    // Formation rows, then the end row (the table check counts them).
    for (const FormationRow& r : rows_) {
      // Each row is the set, the formation, then four bytes for each of the five slots.
      out->formationRowTable.push_back(static_cast<uint8_t>(r.set));
      out->formationRowTable.push_back(static_cast<uint8_t>(r.formation));
      for (const auto& s : r.slots)
        out->formationRowTable.insert(out->formationRowTable.end(), s.begin(), s.end());
    }
    // The end row is 255 in every one of its kFormationRowBytes bytes.
    out->formationRowTable.push_back(255);
    out->formationRowTable.push_back(255);
    out->formationRowTable.insert(out->formationRowTable.end(), hm::kFormationRowBytes - 2, 255);

    // Receiver permutations: rows carry each receiver's routes to the slot
    // of the same letter, for every set /2 up to the last set the rows use.
    int lastSet = 0;
    for (const FormationRow& r : rows_) lastSet = std::max(lastSet, r.set);
    // The last set used fixes the number of rows: 49 gives 25.
    int permRows = lastSet / 2 + 1;
    permutation_[0].assign(permRows, SlotRow{8, 6, 10, 9, 7});  // routes listed Z, Y, H, F, X
    permutation_[1].assign(permRows, SlotRow{7, 6, 8, 9, 10});  // routes listed X, Y, Z, F, H
    out->permutation = permutation_;

    // Receiver orders.
    for (int t = 0; t < 3; ++t) {
      for (size_t r = 0; r < orders_[t].size(); ++r) {
        // A row that no order statement covered is reported but left out of the table.
        if (!orders_[t][r]) {
          errors_.push_back("receiver-order table " + std::to_string(t) + " has no row " + std::to_string(r));
          continue;
        }
        out->receiverOrder[t].push_back(*orders_[t][r]);
      }
    }
    for (int r = 0; r < 5; ++r) {
      if (!screen_[r]) errors_.push_back("screen receiver order row " + std::to_string(r) + " is missing");
      // A missing screen row is reported and written as zeros.
      out->screenReceiverOrder.push_back(screen_[r].value_or(SlotRow{}));
    }

    // Set names.
    for (int i = 0; i < 127; ++i) out->setNames.push_back(setNames_[i]);
    for (int i = 0; i < 36; ++i) out->extraSetNames.push_back(extraSetNames_[i]);

    // Offensive rows and fits.
    for (int id = 0; id < hm::kOffensePlayCount; ++id) {
      OffPlay& p = plays_[id];
      if (!p.defined) {
        errors_.push_back("play " + std::to_string(id) + " is not in the catalogue");
        // An undefined play still takes 11 zero words, so later plays keep their offsets.
        out->offensePlayTable.insert(out->offensePlayTable.end(), 11, 0);
        out->playNames.push_back("");
        out->playFamilies.push_back("");
        continue;
      }
      std::array<int, 11> ids{};
      for (int slot = 0; slot < 11; ++slot) {
        if (p.slots[slot].name.empty()) {
          Error(p.pos, "play " + std::to_string(id) + " gives no script to slot " + kSlotNames[slot]);
          continue;
        }
        ids[slot] = ResolveRef(p.slots[slot], p.pos);
      }
      for (int slot = 0; slot < 11; ++slot) {
        int16_t w = static_cast<int16_t>(ids[slot]);
        // Options sit from bit 10 up: id 37 with options 2 gives 37 | 2048 = 2085.
        if (slot == 0) w = static_cast<int16_t>(w | (p.options << 10));
        out->offensePlayTable.push_back(w);
      }
      out->playNames.push_back(p.name);
      out->playFamilies.push_back(p.family);
      size_t before = out->fits.size();
      if (p.kick) {
        // Kick plays fit their kick formation for each listed set without row matching.
        for (int set : p.sets)
          out->fits.push_back(
              {static_cast<int16_t>(p.kickFormation), static_cast<int16_t>(set), static_cast<int16_t>(id)});
      } else {
        for (const FormationRow& row : rows_) {
          if (!RowFits(p, row, ids)) continue;
          // A fullback stands where the shotgun passer would; an up-back
          // stands where the passer under the center would.
          bool hasFullback = false, hasUpback = false;
          for (const auto& s : row.slots) {
            hasFullback = hasFullback || s[0] == 23;
            hasUpback = hasUpback || s[0] == 21;
          }
          // qb 0 lists only the under-centre form, 1 only the shotgun form, marked by set | 0x800,
          // and 2 both. The under-centre form is left out where the row has an up-back (spot 21),
          // and the shotgun form where it has a fullback (spot 23).
          if (p.qb != 1 && !hasUpback) {
            out->fits.push_back({static_cast<int16_t>(row.formation), static_cast<int16_t>(row.set),
                                 static_cast<int16_t>(id)});
          }
          if (p.qb != 0 && !hasFullback) {
            out->fits.push_back({static_cast<int16_t>(row.formation), static_cast<int16_t>(row.set | 0x800),
                                 static_cast<int16_t>(id)});
          }
        }
      }
      // Every play must fit at least one formation and set.
      if (out->fits.size() == before)
        Error(p.pos, "play " + std::to_string(id) + " fits no formation and set");
    }
    out->offensePlayTable.push_back(hm::kOffenseTableEnd);

    // Defensive lists.
    int empty = 0;
    for (int id = 0; id < hm::kDefenseListCount; ++id) {
      const DefPlay& d = defPlays_[id];
      out->defensePlayNames.push_back(d.name);
      if (!d.defined) {
        errors_.push_back("defense " + std::to_string(id) + " is not in the catalogue");
      } else if (!d.empty) {
        for (const DefEntry& e : d.entries) {
          for (const std::string& n : e.names) {
            const ScriptDef* s = Find(Side::kDefence, n);
            if (s == nullptr) {
              Error(d.pos, "unknown defensive script " + n);
              continue;
            }
            out->defenseAssignmentTable.push_back(static_cast<int16_t>(s->id));
          }
          // A single or paired entry ends with 255; a 26-name by-set entry has no end mark.
          if (e.names.size() < 26) out->defenseAssignmentTable.push_back(255);
        }
      } else {
        ++empty;
      }
      out->defenseAssignmentTable.push_back(hm::kAssignmentEnd);
    }
    out->defenseAssignmentTable.push_back(hm::kPlayListEnd);
    (void)empty;

    if (!errors_.empty()) return;
    // Where each route ends, for the statistical game's throws. An id the
    // catalogue leaves unused ends where it starts.
    {
      auto scripts = hm::SplitScriptTable(out->offenseScriptTable);
      for (int k = 0; k < hm::kRouteTargetCount; ++k) {
        const size_t id = static_cast<size_t>(hm::kRouteTargetFirst + k);
        // Ids past the end of the script table keep this default target.
        hm::RouteTarget t{1, 0, 0};
        std::string why;
        if (id < scripts.size() && !hm::RouteTargetOf(scripts[id], &t, &why)) {
          errors_.push_back("offensive script " + std::to_string(id) + " (" +
                            (id < out->offenseScriptNames.size() ? out->offenseScriptNames[id] : "") +
                            "): " + why);
        }
        out->routeTargets.push_back(t);
      }
    }
    // Name the script a finding is about, for the author.
    for (std::string problem : hm::CheckPlayTables(out->View())) {
      for (auto [prefix, names] : {std::pair{std::string("offensive script "), &out->offenseScriptNames},
                                   std::pair{std::string("defensive script "), &out->defenseScriptNames}}) {
        if (problem.rfind(prefix, 0) != 0) continue;
        // Takes the script id from a finding such as "offensive script 12: ...", and adds the name
        // before the colon: "offensive script 12 (name): ...".
        int id = std::atoi(problem.c_str() + prefix.size());
        if (id >= 0 && static_cast<size_t>(id) < names->size() && problem.find(':') != std::string::npos) {
          problem.insert(problem.find(':'), " (" + (*names)[id] + ")");
        }
      }
      errors_.push_back(problem);
    }
  }

  Side side_ = Side::kOffence;
  std::vector<Band> offBands_, defBands_;
  std::vector<ScriptDef> scripts_;
  std::map<std::string, size_t> scriptIndex_;
  std::map<std::string, ZoneDef> zones_;
  // Points into scripts_, which does not grow once Assemble runs.
  std::map<int, std::pair<const ScriptDef*, bool>> byId_;
  std::vector<FormationRow> rows_;
  // One list per order table (default, three-deep, quarters), indexed by set row.
  std::array<std::vector<std::optional<SlotRow>>, 3> orders_;
  std::array<std::optional<SlotRow>, 5> screen_;
  std::array<std::vector<SlotRow>, 2> permutation_;
  std::array<std::string, 127> setNames_;
  std::array<std::string, 36> extraSetNames_;
  std::vector<OffPlay> plays_;
  std::map<std::string, Protection> protections_;
  std::map<std::string, Backs> backs_;
  std::map<std::string, Concept> concepts_;
  std::vector<DefPlay> defPlays_;
};

}  // namespace

// Always starts from empty tables. The errors are copied out even on failure, and the result is
// true only when there are none.
bool CompileCatalogue(const std::string& topFile, const std::vector<std::string>& extraFiles,
                      CompiledTables* out, std::vector<std::string>* errors) {
  Compiler c;
  *out = CompiledTables{};
  bool ok = c.Run(topFile, extraFiles, out);
  *errors = c.errors_;
  return ok && errors->empty();
}

}  // namespace playc
