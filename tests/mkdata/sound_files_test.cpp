// The sound table and the sounds the generator makes from it, read back
// through the game's own waveform reader.
#include "tools/mkdata/sound_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "framework/atomic_file.h"
#include "platform/gf_waveform.h"
#include "tests/framework/temp_folder.h"
#include "tools/mkdata/game_tree.h"
#include "tools/mkdata/sound_synth.h"
#include "tools/mkdata/speech.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

std::string ShippedText() {
  // Reads sounds.txt whole; a file that cannot be opened gives an empty string.
  std::ifstream in(DefaultContentFolder() / "sounds" / "sounds.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped table with the line that starts with `key` replaced (or, with
// an empty replacement, removed).
std::string WithLine(const std::string& key, const std::string& replacement) {
  std::istringstream in(ShippedText());
  std::string out, line;
  bool found = false;
  while (std::getline(in, line)) {
    // A prefix test, and only the first match is replaced; the keys end in a space so that "17 "
    // does not also hit a line starting "175".
    if (!found && line.rfind(key, 0) == 0) {
      found = true;
      if (!replacement.empty()) out += replacement + "\n";
      continue;
    }
    out += line + "\n";
  }
  // A key that matches no line fails the test, so no case quietly runs against the unchanged
  // table.
  EXPECT_TRUE(found) << key;
  return out;
}

// The announcer's clips for each club, as the radio's sentences pick them:
// its city, its name (club 4 is called by its city) and its stadium (clubs
// 26, 27 and 29 play in a stadium named after the city). Club 19 has a city
// and a stadium clip of its own.
constexpr int kCityClip[30] = {16, 18, 20, 21, 17, 23, 24, 25, 26, 28, 30, 27, 38, 41, 32,
                               33, 36, 35, 37, 46, 39, 15, 40, 42, 44, 43, 45, 47, 29, 19};
constexpr int kNameClip[30] = {84, 86, 88, 90, 17, 92, 93, 94, 95, 98, 99, 96, 106, 109, 101,
                               102, 104, 103, 105, 100, 107, 83, 108, 110, 113, 111, 114, 115, 97, 87};
constexpr int kStadiumClip[30] = {118, 119, 122, 123, 136, 126, 127, 128, 129, 131,
                                  134, 130, 144, 145, 137, 138, 140, 139, 141, 149,
                                  142, 117, 143, 146, 148, 147, 45,  47,  133, 19};

TEST(SoundTableTest, EveryClubIsAnnouncedByItsOwnCityNameAndStadium) {
  SoundTable table;
  std::string error;
  ASSERT_TRUE(ReadSoundTable(DefaultContentFolder(), table, &error)) << error;
  // kSoundCount numbered clips, then the footsteps line last.
  ASSERT_EQ(table.sounds.size(), kSoundCount + 1u);
  EXPECT_EQ(table.sounds.back().file, "game/sounds/walkx4.wav");
  const ClubTable& clubs = ShippedClubs();
  std::set<std::string> stadiums;
  for (int c = 0; c < 30; ++c) {
    // Clip ids start at 1, so id 1 is sounds[0].
    auto words = [&](int id) { return table.sounds[id - 1].words; };
    EXPECT_EQ(words(kCityClip[c]), clubs[c].city) << "club " << c;
    EXPECT_EQ(words(kNameClip[c]), c == 4 ? clubs[c].city : clubs[c].nickname) << "club " << c;
    // insert(...).second is false for words already seen, so no two clubs may share stadium words;
    // clubs 26, 27 and 29 reuse their own city clip.
    EXPECT_TRUE(stadiums.insert(words(kStadiumClip[c])).second)
        << "club " << c << " shares its stadium clip's words: " << words(kStadiumClip[c]);
  }
  // The two talk choices must both be present.
  EXPECT_FALSE(table.choices[0].empty());
  EXPECT_FALSE(table.choices[1].empty());
}

TEST(SoundTableTest, RefusesABrokenTableNamingTheLine) {
  const ClubTable& clubs = ShippedClubs();
  struct Case {
    std::string key, replacement, message;
  } cases[] = {
      {"17 ", "", "sound 17 is missing before 18"},
      {"18 ", "17 | speech | announcer | Again", "sound 17 comes twice"},
      {"751 ", "", "sound 751 is missing"},
      {"walkx4 ", "", "the footsteps (walkx4) are missing"},
      {"15 ", "15 | speech | anouncer | Coral Point", "unknown voice \"anouncer\""},
      {"560 ", "560 | speech | staff1 | Hello?", "belongs to voice set 0 (staff0)"},
      {"560 ", "560 | speech | announcer | Hello?", "a staff clip needs a staff voice"},
      {"15 ", "15 | speech | announcer | {city 30}", "names no club"},
      {"9 ", "9 | effect | telex | 3.0", "unknown effect recipe \"telex\""},
      {"9 ", "9 | effect | fax | -3", "is not 0.05 to 30 seconds"},
      {"375 ", "375 | music | office | 96 | 31", "not a whole number of four-beat bars"},
      {"375 ", "375 | music | polka | 96 | 30", "unknown music style"},
      {"555 ", "555 | quiet | 0.1", "unknown kind \"quiet\""},
      {"choice | 2", "", "both talk choices"},
  };
  // Each case alters one line of the shipped table. Parsing must fail with the case's message and
  // cite the sounds.txt line.
  for (const Case& c : cases) {
    SoundTable table;
    std::string error;
    // The clubs are passed in so club placeholders can be checked; {city 30} names no club, as
    // clubs run from 0 to 29.
    EXPECT_FALSE(ParseSoundTable(WithLine(c.key, c.replacement), clubs, table, &error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("sounds.txt line "), std::string::npos) << error;
  }
}

// The generated sounds, written once for the whole suite.
class SoundFilesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Made once for the suite, in a temporary folder named by process id so separate runs do not
    // share it; anything left there is removed first. The members are static pointers because the
    // suite hooks are static.
    root_ = new fs::path(fs::temp_directory_path() / ("hm-sounds-" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    table_ = new SoundTable;
    std::string error;
    ASSERT_TRUE(ReadSoundTable(DefaultContentFolder(), *table_, &error)) << error;
    // The table is read from the same content folder the files are written from, so the tests can
    // walk it beside the output.
    ASSERT_TRUE(WriteSoundFiles(*root_, DefaultContentFolder(), &error)) << error;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
    delete table_;
  }

  // The file's samples through the game's reader.
  static std::vector<int16_t> Samples(GFWaveform& w) {
    // DataSize bytes of 16-bit samples give DataSize / 2 samples; with no buffer the vector stays
    // zero-filled.
    std::vector<int16_t> s(w.DataSize() / 2);
    if (w.Buffer()) std::memcpy(s.data(), w.Buffer()->data(), s.size() * 2);
    return s;
  }

  static fs::path* root_;
  static SoundTable* table_;
};

fs::path* SoundFilesTest::root_ = nullptr;
SoundTable* SoundFilesTest::table_ = nullptr;

TEST_F(SoundFilesTest, EveryFileReadsBackWithTheLengthItsLineGives) {
  uint64_t total = 0;
  for (const SoundLine& line : table_->sounds) {
    GFWaveform w(*root_ / line.file);
    ASSERT_TRUE(w.ReadData()) << line.file << ": " << w.Problem();
    // The sum of the written file sizes, headers included, must stay within the generator's limit.
    total += fs::file_size(*root_ / line.file);
    EXPECT_EQ(w.Channels(), 1u) << line.file;
    EXPECT_EQ(w.BitsPerSample(), 16u) << line.file;
    if (line.kind == SoundKind::kSpeech) {
      // Speech is checked by rate and a length range, since the table fixes no length for it.
      EXPECT_EQ(w.SamplesPerSecond(), uint32_t(kSpeechRate)) << line.file;
      // Said whole, and short enough to keep a sentence moving.
      EXPECT_GT(w.LengthMicros(), 150'000u) << line.file << ": " << line.words;
      EXPECT_LT(w.LengthMicros(), 5'000'000u) << line.file << ": " << line.words;
    } else {
      EXPECT_EQ(w.SamplesPerSecond(), uint32_t(kEffectRate)) << line.file;
      // Other sounds must be exactly their line's seconds at the effect rate, two bytes per
      // sample.
      EXPECT_EQ(w.DataSize(), SampleCount(line.seconds, kEffectRate) * 2) << line.file;
    }
  }
  EXPECT_LE(total, kSoundBytesLimit);
}

TEST_F(SoundFilesTest, QuietClipsAreExactSilenceAndLoopsEndNearZero) {
  const std::map<SoundId, double> quiet = {{555, 0.1}, {556, 0.2}, {557, 0.5}, {558, 1.0},
                                           {744, 0.1}, {745, 0.2}, {746, 0.5}, {747, 1.0}};
  for (const auto& [id, seconds] : quiet) {
    GFWaveform w(*root_ / SoundFileName(id));
    ASSERT_TRUE(w.ReadData()) << id;
    // 0.1 seconds must read back as exactly 100000 microseconds.
    EXPECT_EQ(w.LengthMicros(), uint64_t(seconds * 1e6)) << id;
    for (int16_t s : Samples(w)) ASSERT_EQ(s, 0) << id;
  }
  // Music, the crowd loop, the boos' loops and the footsteps repeat: their
  // ends meet at rest, so the seam does not click.
  std::vector<const SoundLine*> loops;
  for (const SoundLine& line : table_->sounds) {
    if (line.kind == SoundKind::kMusic || line.recipe == "crowd" || line.recipe == "booloop" ||
        line.recipe == "footsteps") {
      loops.push_back(&line);
    }
  }
  // Fourteen looping lines in all.
  EXPECT_EQ(loops.size(), 8u + 6u);
  for (const SoundLine* line : loops) {
    GFWaveform w(*root_ / line->file);
    ASSERT_TRUE(w.ReadData()) << line->file;
    const std::vector<int16_t> s = Samples(w);
    ASSERT_GT(s.size(), 1000u);
    // Both ends must lie within 100 of zero.
    EXPECT_LE(std::abs(s.front()), 100) << line->file;
    EXPECT_LE(std::abs(s.back()), 100) << line->file;
    // And they are not silent.
    int16_t peak = 0;
    for (int16_t v : s) peak = std::max<int16_t>(peak, int16_t(std::abs(v)));
    EXPECT_GT(peak, 8000) << line->file;
  }
}

TEST(SoundFilesLimitTest, TheGeneratorStopsPastTheLimitNamingTheTotal) {
  // A table of silences, a hundred of them ten seconds long: 42.4 MiB.
  TempFolder folder("hm-sound-limit");
  const fs::path content = folder / "content";
  fs::create_directories(content / "clubs");
  fs::create_directories(content / "sounds");
  fs::copy_file(DefaultContentFolder() / "clubs" / "clubs.txt", content / "clubs" / "clubs.txt");
  std::string text = "choice | 1 | Yes\nchoice | 2 | No\nwalkx4 | silence | 1\n";
  for (int id = 1; id <= kSoundCount; ++id) {
    // The first hundred ids last ten seconds and the rest a hundredth, so the first hundred make
    // up nearly the whole total.
    text += std::to_string(id) + " | silence | " + (id <= 100 ? "10" : "0.01") + "\n";
  }
  std::ofstream(content / "sounds" / "sounds.txt") << text;
  std::string error;
  // The message must give the total and the limit.
  EXPECT_FALSE(WriteSoundFiles(folder / "out", content, &error));
  EXPECT_NE(error.find("the sounds come to 42.4 MiB, over the 40 MiB limit"), std::string::npos)
      << error;
  // No game folder appears in the output, so nothing is written once the total is over the limit.
  EXPECT_FALSE(fs::exists(folder / "out" / "game"));
}

}  // namespace
}  // namespace hm
