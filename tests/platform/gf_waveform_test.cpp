/*
 * Builds small WAV files byte by byte in a temporary folder and checks what GFWaveform makes of
 * them: which chunk layouts it accepts, where it finds the sample data, and how it refuses a
 * broken file. SetUp routes the log into log_, so each case can check that a refusal is logged
 * exactly once and names the file. Accepted files are then read with ReadData, and the buffer is
 * compared with the file's own bytes at the reported offset. A missing file is a logged miss too,
 * and a copied waveform shares its buffer with the original.
 */
#include "platform/gf_waveform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/log.h"
#include "tests/platform/wav_files.h"

namespace hm {
namespace {

using test::Bytes;
using test::Chunk;
using test::FormatBody;
using test::Riff;

class WaveformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own for every run: each file's problems are logged once.
    static int runs = 0;
    // The process id, the test's name and a counter give every run a folder no earlier run used.
    // remove_all still clears anything left under that name before the files are written.
    dir_ = std::filesystem::temp_directory_path() /
           ("hm-wav-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(++runs));
    std::filesystem::remove_all(dir_);
    // The previous sink is kept so that TearDown can put it back. Until then, every message is
    // only appended to log_ and goes nowhere else.
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { log_.push_back(m); });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
    std::filesystem::path path = dir_ / name;
    test::WriteBytes(path, bytes);
    return path;
  }

  std::filesystem::path dir_;
  LogSink old_sink_;
  std::vector<std::string> log_;
};

TEST_F(WaveformTest, ReadsTheLayoutsItCanPlayAndRefusesTheRestNamingTheFile) {
  const Bytes pcm = {1, 2, 3, 4, 5, 6, 7, 8};
  // The accepted cases all expect 2 channels, 11025 samples a second and 16 bits, so bytes per
  // second come to 11025 x 2 x 2 = 44100, and a frame is 4 bytes.
  const Bytes fmt = Chunk("fmt ", FormatBody(2, 11025, 16));
  struct Case {
    const char* name;
    Bytes file;
    uint32_t data_size;     // accepted files
    uint32_t data_offset;
    const char* problem;    // refused files: part of the message
  };
  // Offset 44 is the 12-byte RIFF header, plus an 8-byte header and 16-byte body for "fmt ", plus
  // the 8-byte "data" header.
  const std::vector<Case> cases = {
      {"good.wav", Riff({fmt, Chunk("data", pcm)}), 8, 44, nullptr},
      {"tagged.wav", Riff({Chunk("fmt ", FormatBody(2, 11025, 16, 3)), Chunk("data", pcm)}), 8, 44,
       nullptr},  // the tag is not looked at: PCM
      {"extra_chunks.wav",
       Riff({Chunk("LIST", Bytes(5, 'x')), Chunk("fmt ", [] {
               Bytes b = FormatBody(2, 11025, 16);
               // The 18-byte body makes the "fmt " chunk 26 bytes with its header. The 5-byte LIST
               // chunk is padded to an even 6, which makes 14. So the data begins at 12 + 14 + 26
               // + 12 + 8 = 72.
               b.insert(b.end(), {0, 0});  // the 18-byte form
               return b;
             }()),
             Chunk("fact", Bytes(4, 0)), Chunk("data", pcm)}),
       8, 12 + 14 + 26 + 12 + 8, nullptr},
      {"part_frame.wav", Riff({fmt, Chunk("data", Bytes(10, 0))}), 8, 44, nullptr},
      {"riff_size_lies.wav",
       [&] {
         Bytes b = Riff({fmt, Chunk("data", pcm)});
         b[4] = 0xFF;  // RIFF size far beyond the file: the file's size counts
         return b;
       }(),
       8, 44, nullptr},
      {"empty.wav", {}, 0, 0, "too short"},
      {"short.wav", Bytes{'R', 'I', 'F', 'F', 0, 0}, 0, 0, "too short"},
      {"not_riff.wav", Bytes(64, 'x'), 0, 0, "not a WAV file"},
      {"cut_in_data.wav", [&] {
         Bytes b = Riff({fmt, Chunk("data", pcm)});
         // Cutting 3 bytes leaves 5 of the 8 bytes that the data chunk announces, as the expected
         // message says.
         b.resize(b.size() - 3);
         return b;
       }(), 0, 0, "\"data\" chunk claims 8 bytes but only 5 follow"},
      {"data_size_lies.wav", Riff({fmt, Chunk("data", pcm, 0x7FFFFFF0)}), 0, 0,
       "\"data\" chunk claims 2147483632 bytes"},
      {"fmt_size_lies.wav", Riff({Chunk("fmt ", FormatBody(2, 11025, 16), 4000), Chunk("data", pcm)}),
       0, 0, "\"fmt \" chunk claims 4000 bytes"},
      {"short_fmt.wav", Riff({Chunk("fmt ", Bytes(12, 0)), Chunk("data", pcm)}), 0, 0,
       "format chunk holds 12 bytes"},
      {"no_data.wav", Riff({fmt, Chunk("LIST", Bytes(4, 0))}), 0, 0, "no data chunk"},
      {"no_fmt.wav", Riff({Chunk("LIST", Bytes(4, 0))}), 0, 0, "no format chunk"},
      {"data_first.wav", Riff({Chunk("data", pcm), fmt}), 0, 0, "before the format chunk"},
      {"24_bit.wav", Riff({Chunk("fmt ", FormatBody(1, 11025, 24)), Chunk("data", pcm)}), 0, 0,
       "cannot be played (1 channels, 24 bits"},
      {"bad_align.wav",
       [&] {
         Bytes body = FormatBody(2, 11025, 16);
         // In the WAVE format body, block align is the 16-bit field at offset 12. Two channels of
         // 16 bits need 4 there.
         body[12] = 3;  // block align 3 for 2 x 16 bits
         return Riff({Chunk("fmt ", body), Chunk("data", pcm)});
       }(),
       0, 0, "3-byte frames"},
      {"zero_rate.wav", Riff({Chunk("fmt ", FormatBody(1, 0, 8)), Chunk("data", pcm)}), 0, 0,
       "0 samples a second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is cleared for each case, so the once-only check below counts only this file's
    // messages.
    log_.clear();
    GFWaveform wave(Write(c.name, c.file));
    if (c.problem == nullptr) {
      ASSERT_NE(wave.GetFormat(), nullptr) << wave.Problem();
      EXPECT_EQ(wave.DataSize(), c.data_size);
      EXPECT_EQ(wave.DataOffset(), c.data_offset);
      EXPECT_EQ(wave.Channels(), 2u);
      EXPECT_EQ(wave.SamplesPerSecond(), 11025u);
      EXPECT_EQ(wave.BytesPerSecond(), 44100u);
      EXPECT_EQ(wave.BitsPerSample(), 16u);
      ASSERT_TRUE(wave.ReadData());
      EXPECT_EQ(*wave.Buffer(), Bytes(c.file.begin() + c.data_offset,
                                      c.file.begin() + c.data_offset + c.data_size));
      EXPECT_TRUE(log_.empty());
    } else {
      EXPECT_EQ(wave.GetFormat(), nullptr);
      EXPECT_FALSE(wave.ReadData());
      EXPECT_NE(wave.Problem().find(c.problem), std::string::npos) << wave.Problem();
      // GetFormat and ReadData have both been called on this file by this point, yet one log line
      // is expected.
      ASSERT_EQ(log_.size(), 1u);  // once, however often the file is tried
      EXPECT_NE(log_[0].find(c.name), std::string::npos) << log_[0];
    }
  }
}

TEST_F(WaveformTest, AMissingFileIsALoggedMissAndCopiesShareTheData) {
  GFWaveform missing(dir_ / "game/sounds/nothere.wav");
  EXPECT_EQ(missing.GetFormat(), nullptr);
  EXPECT_FALSE(missing.ReadData());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("nothere.wav: the sound file cannot be opened"), std::string::npos);

  GFWaveform wave(Write("tone.wav", test::Silence8k(250)));
  ASSERT_TRUE(wave.ReadData());
  // The 250-millisecond silence is 2000 data bytes, which gives 250000 microseconds.
  EXPECT_EQ(wave.LengthMicros(), 250000u);
  GFWaveform copy(wave);
  // Comparing the Buffer pointers, not their contents, shows that the copy holds the same data and
  // did not duplicate it.
  EXPECT_EQ(copy.Buffer(), wave.Buffer());  // one copy of the data
  EXPECT_EQ(copy.DataSize(), 2000u);
}

}  // namespace
}  // namespace hm
