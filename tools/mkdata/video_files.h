// The game's three videos under game/avis/: the title card, a stadium under
// lights and a lake at dusk, painted in the art's style, encoded as MPEG-4
// with a PCM music sting in AVI.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hm {

inline constexpr int kVideoWidth = 640;
inline constexpr int kVideoHeight = 480;
inline constexpr int kVideoFps = 15;
inline constexpr int kVideoSoundRate = 22050;

// The length of video index 0-2, in frames (0 for any other index).
inline constexpr int kVideoFrameCounts[] = {7 * kVideoFps, 8 * kVideoFps, 8 * kVideoFps};
constexpr int VideoFrameCount(int index) {
  return index >= 0 && index < 3 ? kVideoFrameCounts[index] : 0;
}

// The AVI file of video index 0-2, in memory. Encoded on one thread with the
// encoder's and the container's bit-exact flags, so it comes out the same
// on every run. False with the reason.
bool BuildVideo(int index, std::vector<uint8_t>& out, std::string* error);

// Writes the three videos under root/game/avis/ by the names the video
// player opens.
bool WriteVideoFiles(const std::filesystem::path& root, std::string* error);

}  // namespace hm
