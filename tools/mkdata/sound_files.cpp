/*
 * Turns the sound table into WAV files under the game folder. ReadSoundTable parses clubs.txt
 * first because the sound table parser needs the club table. BuildSounds then fills one
 * GeneratedSound per table line, in table order: synthesized sounds are made on a second thread
 * while speech is made on the calling thread, each writing different entries of the same vector.
 * WriteSoundFiles encodes every sound to WAV in memory and checks the total against
 * kSoundBytesLimit before it writes anything. Only then does it create the folders and write each
 * file atomically.
 */
#include "tools/mkdata/sound_files.h"

#include <cstdio>
#include <thread>

#include "framework/atomic_file.h"
#include "framework/bytes.h"
#include "tools/mkdata/sound_synth.h"
#include "tools/mkdata/speech.h"

namespace hm {

namespace {

// Each effect and tune draws from its own seed, so a change to one line
// changes no other sound.
uint32_t SeedOf(const SoundLine& s, size_t index) {
  // A nonzero id is the seed. Otherwise the seed is the line's index plus one, so an id-less line
  // at index 4 gets seed 5.
  return static_cast<uint32_t>(s.id != 0 ? s.id : index + 1);
}

// Runs on the synth thread and writes only the samples of non-speech entries. The speech loop
// writes only speech entries, so the two threads never touch the same element. out must already
// hold one entry per table line, which BuildSounds sees to before it starts the thread.
void BuildSynthesized(const SoundTable& table, std::vector<GeneratedSound>& out) {
  for (size_t i = 0; i < table.sounds.size(); ++i) {
    const SoundLine& s = table.sounds[i];
    GeneratedSound& g = out[i];
    switch (s.kind) {
      case SoundKind::kEffect:
        g.samples = SynthesizeEffect(s.recipe, s.seconds, SeedOf(s, i));
        break;
      case SoundKind::kMusic:
        g.samples = SynthesizeMusic(s.recipe, s.tempo, s.seconds, SeedOf(s, i));
        break;
      case SoundKind::kSilence:
        g.samples = Silence(s.seconds, kEffectRate);
        break;
      case SoundKind::kSpeech:
        break;
    }
  }
}

}  // namespace

// The result is a 44-byte header followed by two bytes per sample. The RIFF size is the file
// length minus its first 8 bytes: 1000 samples give data_size 2000, a 2044-byte file and 2036 in
// the RIFF field.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int rate) {
  const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + data_size);
  uint8_t* p = out.data();
  auto tag = [&](size_t at, const char* t) { std::copy(t, t + 4, p + at); };
  tag(0, "RIFF");
  StoreLe32(p + 4, 36 + data_size);
  tag(8, "WAVE");
  tag(12, "fmt ");
  StoreLe32(p + 16, 16);
  StoreLe16(p + 20, 1);  // PCM
  StoreLe16(p + 22, 1);  // mono
  StoreLe32(p + 24, static_cast<uint32_t>(rate));
  // Byte rate is rate times one channel times two bytes.
  StoreLe32(p + 28, static_cast<uint32_t>(rate * 2));  // bytes a second
  StoreLe16(p + 32, 2);                                 // bytes a frame
  StoreLe16(p + 34, 16);                                // bits a sample
  tag(36, "data");
  StoreLe32(p + 40, data_size);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Negative samples go out as their two's-complement bit pattern through the unsigned cast.
    StoreLe16(p + 44 + i * 2, static_cast<uint16_t>(samples[i]));
  }
  return out;
}

// A failure to read either file returns the error set by ReadWholeFile. A clubs.txt parse error is
// prefixed with the file name, and sound table errors come straight from ParseSoundTable.
bool ReadSoundTable(const std::filesystem::path& content_folder, SoundTable& out,
                    std::string* error) {
  std::vector<uint8_t> clubs_text, sounds_text;
  if (!ReadWholeFile(content_folder / "clubs" / "clubs.txt", clubs_text, error) ||
      !ReadWholeFile(content_folder / "sounds" / "sounds.txt", sounds_text, error)) {
    return false;
  }
  ClubTable clubs;
  std::string why;
  if (!ParseClubTable({reinterpret_cast<const char*>(clubs_text.data()), clubs_text.size()}, clubs,
                      &why)) {
    if (error) *error = "clubs.txt: " + why;
    return false;
  }
  return ParseSoundTable({reinterpret_cast<const char*>(sounds_text.data()), sounds_text.size()},
                         clubs, out, error);
}

bool BuildSounds(const SoundTable& table, std::vector<GeneratedSound>& out, std::string* error) {
  out.assign(table.sounds.size(), {});
  for (size_t i = 0; i < table.sounds.size(); ++i) {
    out[i].file = table.sounds[i].file;
    // Speech lines use the speech rate. Every other kind uses kEffectRate, the rate the
    // synthesizers and Silence produce.
    out[i].rate = table.sounds[i].kind == SoundKind::kSpeech ? kSpeechRate : kEffectRate;
  }
  // The synthesizers run beside the speech, which has one state a process.
  std::thread synth([&] { BuildSynthesized(table, out); });
  Speech speech;
  bool ok = true;
  // The loop stops at the first speech failure, but the synth thread still runs to the end before
  // the join.
  for (size_t i = 0; i < table.sounds.size() && ok; ++i) {
    const SoundLine& s = table.sounds[i];
    if (s.kind != SoundKind::kSpeech) continue;
    std::string why;
    if (!speech.Say(table.voices[s.voice], s.words, out[i].samples, &why)) {
      if (error) *error = "sounds.txt line " + std::to_string(s.line) + ": " + why;
      ok = false;
    }
  }
  synth.join();
  return ok;
}

bool WriteSoundFiles(const std::filesystem::path& root,
                     const std::filesystem::path& content_folder, std::string* error) {
  SoundTable table;
  std::vector<GeneratedSound> sounds;
  if (!ReadSoundTable(content_folder, table, error) || !BuildSounds(table, sounds, error)) {
    return false;
  }
  std::vector<std::vector<uint8_t>> files;
  files.reserve(sounds.size());
  // Counts whole WAV files, headers included, in 64 bits.
  uint64_t total = 0;
  for (const GeneratedSound& g : sounds) {
    files.push_back(WavBytes(g.samples, g.rate));
    total += files.back().size();
  }
  // Checked before any file is written, so an oversized set leaves the disk untouched. The limit
  // prints as 40 MiB.
  if (total > kSoundBytesLimit) {
    char text[128];
    std::snprintf(text, sizeof text, "the sounds come to %.1f MiB, over the %llu MiB limit",
                  total / 1048576.0, static_cast<unsigned long long>(kSoundBytesLimit >> 20));
    if (error) *error = text;
    return false;
  }
  // Files are written one at a time, so a failure part way leaves the earlier files in place.
  for (size_t i = 0; i < sounds.size(); ++i) {
    const std::filesystem::path path = root / sounds[i].file;
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      if (error) *error = path.parent_path().string() + ": " + ec.message();
      return false;
    }
    if (!WriteFileAtomic(path, files[i], error)) return false;
  }
  return true;
}

}  // namespace hm
