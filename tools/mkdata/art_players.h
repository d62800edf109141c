// The players' sprite sets (anims.out and xanims.out): a figure of a few
// solids (helmet and mask, torso and pads, arms, legs, shoes, the ball when
// carried) posed by keyframes for every set, drawn here with a light baked
// into the match palette's ramps from eight view directions and up to eight
// frames, and packed so that every set's bitmaps stand before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/writers/art_writers.h"
#include "tools/writers/pack_writer.h"

namespace hm::player_art {

inline constexpr int kRows = 8;                  // view directions, 45 degrees apart
inline constexpr int kMaxFrames = 8;
inline constexpr uint16_t kSetFlags = 0x42;      // rows follow the yaw; feet at the hot spot
inline constexpr int32_t kScale = 0x0A3D;        // 0.04 yards a texel, 16.16
inline constexpr int kKitFirst = 48;             // the first side's kit: jersey, trim, helmet
inline constexpr int kKitLast = 95;
inline constexpr int kSecondKitShift = 48;       // the second side's kit: 96-143

// One sprite set: where it stands, what it shows and how many poses it
// draws. A still set has one cell a row; any other has eight, one for each
// frame of the animation player (thresholds 0x2000 to 0xE000, then 0xFFFF),
// its poses spread over them.
struct PlayerSet {
  const char* name;
  uint16_t chunk;
  int poses;

  int Cells() const { return poses == 1 ? 1 : kMaxFrames; }
};
// The 30 sets, in chunk order.
const std::vector<PlayerSet>& PlayerSets();

// Places the bitmaps of sets standing at fixed chunks: each bitmap in the
// lowest chunk that is free, which must lie before the set that first
// needs it (a pack loaded whole builds each set from the chunks before it).
// Sets taken in rising chunk order fit whenever any placement does.
class ChunkPacker {
 public:
  explicit ChunkPacker(const std::vector<uint16_t>& set_chunks);
  // A chunk for a new bitmap of the set at set_chunk (named `name`), or
  // false with a message naming the set when none is left before it.
  bool Place(uint16_t set_chunk, const std::string& name, uint16_t& chunk, std::string& why);

 private:
  std::vector<bool> taken_;
  size_t next_ = 0;
};

// Every bitmap and set of the pack, its chunks placed.
struct PlayerSprites {
  std::vector<std::pair<uint16_t, BitmapArt>> bitmaps;    // chunk, bitmap
  std::vector<std::pair<uint16_t, SpriteSetArt>> sets;   // chunk, set
};

// Draws and packs the sets (the first side's kit). False with a message
// naming the set whose bitmaps do not fit before it.
bool MakePlayerSprites(PlayerSprites& out, std::string& why);

// The second side's pack: the same with the kit's entries moved up.
PlayerSprites SecondKit(const PlayerSprites& first);

// Puts them into a pack.
bool WritePlayerSprites(const PlayerSprites& sprites, PackWriter& writer, std::string& why);

}  // namespace hm::player_art
