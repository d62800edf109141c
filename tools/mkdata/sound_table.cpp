/*
 * Reads sounds.txt into a SoundTable and checks it as it goes. Run cuts the text into trimmed
 * lines, skips blank lines and lines starting with '#', splits each line on '|' and passes the
 * fields to Line, which sends voice and choice lines to their own readers and checks every other
 * line by its kind in Body. VoiceIndex only searches voices already read, so a voice must be
 * declared above any speech that uses it. The footsteps are held aside and appended last, once the
 * whole-file checks pass. The first failure stops the parse, and Fail records the current line
 * number in the message.
 */
#include "tools/mkdata/sound_table.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "framework/sound_channel.h"

namespace hm {

namespace {

// The footsteps' line is keyed by the file's own name.
constexpr std::string_view kFootstepsKey = "walkx4";

// Bounds in seconds that Length enforces, inclusive at both ends.
constexpr double kMinMusicSeconds = 20;
constexpr double kMaxMusicSeconds = 40;
constexpr double kMaxEffectSeconds = 30;
constexpr double kMaxSilenceSeconds = 10;

// The first SoundId of each staff voice set, and the end of the last.
constexpr SoundId kStaffSetStarts[] = {559, 591, 616, 644, 656, 668, 687};
// The last staff clip, inclusive. Ids 687 to 705 still need a staff voice, but they fall in no
// set, so any staff voice fits them.
constexpr SoundId kLastStaffClip = 705;

// Stripping '\r' as well means lines ending in "\r\n" compare the same as lines ending in "\n".
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Always returns at least one field: an empty line gives one empty field and "a||b" gives three.
// This is why Line can read f[0] without a size check.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = s.find('|');
    parts.push_back(Trim(s.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// Fails unless the whole text is the number, so "12x", "" and "+3" all fail. A leading '-' is
// accepted, which leaves the range checks to the callers.
bool ParseInt(std::string_view s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A plain decimal ("2", "0.25"), without signs or exponents.
bool ParseSeconds(std::string_view s, double& out) {
  // Only digits and at most one inner dot get through, so "1.", ".5" and "1e3" fail. The
  // 12-character cap keeps strtod to plain short values.
  if (s.empty() || s.size() > 12) return false;
  int dots = 0;
  for (char c : s) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  if (dots > 1 || s.front() == '.' || s.back() == '.') return false;
  out = std::strtod(std::string(s).c_str(), nullptr);
  return true;
}

bool Known(const std::vector<std::string_view>& names, std::string_view name) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// Holds references to the clubs and the output. out_ is filled line by line, so the checks can
// look at what has been read so far.
class Parser {
 public:
  Parser(const ClubTable& clubs, SoundTable& out, std::string* error)
      : clubs_(clubs), out_(out), error_(error) {}

  bool Run(std::string_view text) {
    // The output is cleared first, so a failed parse never leaves stale sounds from an earlier
    // call.
    out_ = SoundTable{};
    int number = 0;
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string_view line = Trim(text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      line_ = ++number;
      if (line.empty() || line.front() == '#') continue;
      if (!Line(Split(line))) return false;
    }
    line_ = number;
    // Only a shortfall can happen here, because Line rejects any id above kSoundCount.
    if (out_.sounds.size() < kSoundCount) {
      return Fail("sound " + std::to_string(out_.sounds.size() + 1) + " is missing");
    }
    if (!footsteps_) return Fail("the footsteps (walkx4) are missing");
    if (out_.choices[0].empty() || out_.choices[1].empty()) {
      return Fail("both talk choices (choice | 1 | ... and choice | 2 | ...) are needed");
    }
    // The footsteps go at index kSoundCount, after ids 1 to 751, which is the layout SoundTable
    // documents.
    out_.sounds.push_back(*footsteps_);
    return true;
  }

 private:
  bool Fail(const std::string& message) {
    if (error_) *error_ = "sounds.txt line " + std::to_string(line_) + ": " + message;
    return false;
  }

  bool Line(const std::vector<std::string_view>& f) {
    if (f[0] == "voice") return Voice(f);
    if (f[0] == "choice") return Choice(f);
    SoundLine s;
    s.line = line_;
    // The footsteps keep id 0, and Line uses that id after Body to tell them apart from numbered
    // sounds.
    if (f[0] == kFootstepsKey) {
      if (footsteps_) return Fail("the footsteps come twice");
      s.file = CueFileName(0);
    } else {
      int id = 0;
      if (!ParseInt(f[0], id) || id < 1 || id > kSoundCount) {
        return Fail("\"" + std::string(f[0]) + "\" is not a sound id (1-751), voice, choice or " +
                    std::string(kFootstepsKey));
      }
      // Ids must be consecutive. With three sounds read, expected is 4: id 3 fails as a duplicate
      // and id 5 fails as a gap before 4.
      const int expected = static_cast<int>(out_.sounds.size()) + 1;
      if (id < expected) return Fail("sound " + std::to_string(id) + " comes twice");
      if (id > expected) {
        return Fail("sound " + std::to_string(expected) + " is missing before " +
                    std::to_string(id));
      }
      s.id = static_cast<SoundId>(id);
      s.file = SoundFileName(s.id);
    }
    if (!Body(f, s)) return false;
    if (s.id == 0) {
      footsteps_ = std::move(s);
    } else {
      out_.sounds.push_back(std::move(s));
    }
    return true;
  }

  bool Body(const std::vector<std::string_view>& f, SoundLine& s) {
    // A line with only a key has an empty kind, which falls through to the unknown-kind failure.
    const std::string_view kind = f.size() > 1 ? f[1] : "";
    // n counts the key and the kind as well, so fields(4) means two fields after the kind.
    auto fields = [&](size_t n) {
      return f.size() == n ? true
                           : Fail(std::string(kind) + " takes " + std::to_string(n - 2) +
                                  " fields after the kind");
    };
    if (kind == "speech") {
      if (!fields(4)) return false;
      s.kind = SoundKind::kSpeech;
      s.voice = VoiceIndex(f[2]);
      if (s.voice < 0) return Fail("unknown voice \"" + std::string(f[2]) + "\"");
      // The voice index must be set before this call, because StaffVoiceFits looks up the voice's
      // name through it.
      if (!StaffVoiceFits(s)) return false;
      return Words(f[3], s.words);
    }
    if (kind == "effect") {
      if (!fields(4)) return false;
      s.kind = SoundKind::kEffect;
      s.recipe = f[2];
      if (!Known(EffectRecipes(), s.recipe)) return Fail("unknown effect recipe \"" + s.recipe + "\"");
      return Length(f[3], 0.05, kMaxEffectSeconds, s.seconds);
    }
    if (kind == "music") {
      if (!fields(5)) return false;
      s.kind = SoundKind::kMusic;
      s.recipe = f[2];
      if (!Known(MusicStyles(), s.recipe)) return Fail("unknown music style \"" + s.recipe + "\"");
      // Checked here because ParseInt accepts negative values.
      if (!ParseInt(f[3], s.tempo) || s.tempo < 40 || s.tempo > 240) {
        return Fail("the tempo must be 40 to 240 beats a minute");
      }
      if (!Length(f[4], kMinMusicSeconds, kMaxMusicSeconds, s.seconds)) return false;
      // The loop must end on a bar line or its beat stumbles where it repeats.
      const double bars = s.seconds * s.tempo / 60.0 / 4.0;
      if (std::fabs(bars - std::round(bars)) > 1e-6) {
        return Fail("the music's length is not a whole number of four-beat bars");
      }
      return true;
    }
    if (kind == "silence") {
      if (!fields(3)) return false;
      s.kind = SoundKind::kSilence;
      return Length(f[2], 0.01, kMaxSilenceSeconds, s.seconds);
    }
    return Fail("unknown kind \"" + std::string(kind) + "\" (speech, effect, music, silence)");
  }

  // %g prints the bounds without trailing zeros, for example "0.05 to 30".
  bool Length(std::string_view text, double low, double high, double& out) {
    if (!ParseSeconds(text, out) || out < low || out > high) {
      char range[64];
      std::snprintf(range, sizeof range, "%g to %g", low, high);
      return Fail("the length \"" + std::string(text) + "\" is not " + range + " seconds");
    }
    return true;
  }

  bool StaffVoiceFits(const SoundLine& s) {
    const std::string& voice = out_.voices[s.voice].name;
    // A staff voice is any voice whose name begins with "staff"; rfind at position 0 tests that
    // prefix.
    const bool staff_voice = voice.rfind("staff", 0) == 0;
    const bool staff_clip = s.id >= kStaffSetStarts[0] && s.id <= kLastStaffClip;
    if (staff_clip != staff_voice) {
      return Fail(staff_clip ? "a staff clip needs a staff voice"
                             : "only the staff clips 559-705 take a staff voice");
    }
    // For example, id 600 lies in [591, 616), so it is set 1 and needs exactly the voice "staff1".
    const int set = StaffVoiceSetOf(s.id);
    if (set >= 0 && voice != "staff" + std::to_string(set)) {
      return Fail("sound " + std::to_string(s.id) + " belongs to voice set " +
                  std::to_string(set) + " (staff" + std::to_string(set) + ")");
    }
    return true;
  }

  // Fills in "{city N}" and "{nickname N}".
  bool Words(std::string_view text, std::string& out) {
    // Text outside braces is copied as it stands, including any stray '}'. Each "{what N}" is
    // split at its first space and replaced by club N's city or nickname.
    out.clear();
    while (!text.empty()) {
      const size_t open = text.find('{');
      out += text.substr(0, open);
      if (open == std::string_view::npos) break;
      const size_t close = text.find('}', open);
      if (close == std::string_view::npos) return Fail("an unclosed \"{\"");
      const std::string_view field = text.substr(open + 1, close - open - 1);
      const size_t space = field.find(' ');
      int club = -1;
      // "{city}", which has no space, "{city x}" and an out-of-range club number all fail here.
      if (space == std::string_view::npos || !ParseInt(field.substr(space + 1), club) ||
          club < 0 || club >= kClubCount) {
        return Fail("\"{" + std::string(field) + "}\" names no club (0-29)");
      }
      const std::string_view what = field.substr(0, space);
      if (what == "city") {
        out += clubs_[club].city;
      } else if (what == "nickname") {
        out += clubs_[club].nickname;
      } else {
        return Fail("\"{" + std::string(field) + "}\": only city and nickname are filled in");
      }
      text.remove_prefix(close + 1);
    }
    // A line made only of spaces, or of placeholders that filled in blank names, counts as having
    // no words.
    if (Trim(out).empty()) return Fail("speech without words");
    return true;
  }

  int VoiceIndex(std::string_view name) const {
    for (size_t i = 0; i < out_.voices.size(); ++i) {
      if (out_.voices[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // A voice line must have exactly five fields. The name must be new, and the variant may hold
  // only letters, digits and '_'.
  bool Voice(const std::vector<std::string_view>& f) {
    SoundVoice v;
    if (f.size() != 5 || f[1].empty() || f[2].empty() || !ParseInt(f[3], v.pitch) ||
        !ParseInt(f[4], v.speed)) {
      return Fail("a voice is: voice | name | variant | pitch | words a minute");
    }
    if (v.pitch < 0 || v.pitch > 99 || v.speed < 80 || v.speed > 450) {
      return Fail("a voice's pitch is 0-99 and its speed 80-450 words a minute");
    }
    if (VoiceIndex(f[1]) >= 0) return Fail("voice \"" + std::string(f[1]) + "\" comes twice");
    for (char c : f[2]) {
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
        return Fail("a voice variant is letters and digits");
      }
    }
    v.name = f[1];
    v.variant = f[2];
    out_.voices.push_back(std::move(v));
    return true;
  }

  bool Choice(const std::vector<std::string_view>& f) {
    int n = 0;
    // n is 1 or 2 and is stored at index n - 1.
    if (f.size() != 3 || !ParseInt(f[1], n) || n < 1 || n > 2 || f[2].empty()) {
      return Fail("a talk choice is: choice | 1 or 2 | words");
    }
    if (!out_.choices[n - 1].empty()) return Fail("talk choice " + std::to_string(n) + " comes twice");
    out_.choices[n - 1] = f[2];
    return true;
  }

  const ClubTable& clubs_;
  SoundTable& out_;
  std::string* error_;
  int line_ = 0;
  std::optional<SoundLine> footsteps_;
};

}  // namespace

const std::vector<std::string_view>& EffectRecipes() {
  static const std::vector<std::string_view> recipes = {
      "dialtone", "dialing", "busy",  "ring", "ringloud", "paper", "fax",
      "hit",      "whistle", "kick",  "crowd", "swell",   "groan", "boo",
      "booloop",  "clap",    "chant", "charge", "firework", "footsteps"};
  return recipes;
}

const std::vector<std::string_view>& MusicStyles() {
  static const std::vector<std::string_view> styles = {
      "office", "title", "country", "rap", "classical", "stadium", "jazz", "oldie"};
  return styles;
}

// Each set covers the half-open range from its start to the next set's start, so 559 to 590 is set
// 0. Ids from 687 upward return -1.
int StaffVoiceSetOf(SoundId id) {
  for (int set = 0; set < 6; ++set) {
    if (id >= kStaffSetStarts[set] && id < kStaffSetStarts[set + 1]) return set;
  }
  return -1;
}

bool ParseSoundTable(std::string_view text, const ClubTable& clubs, SoundTable& out,
                     std::string* error) {
  // A new Parser is built for each call, so no line count or footsteps carry over between parses.
  return Parser(clubs, out, error).Run(text);
}

}  // namespace hm
