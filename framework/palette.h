// 256-colour palettes and the fader that moves the shown palette toward a
// target one step per presented frame.
//
// An entry is four bytes in memory, lowest address first: flags, blue, green,
// red. As a 32-bit value it reads red << 24 | green << 16 | blue << 8 | flags,
// and that value is what GetEntry / SetEntry / Fill and the fader work with.
#pragma once

#include <cstdint>
#include <memory>

namespace hm {

struct PaletteEntry {
  uint8_t flags;
  uint8_t blue;
  uint8_t green;
  uint8_t red;
};
static_assert(sizeof(PaletteEntry) == 4 && alignof(PaletteEntry) == 1);

// Flags of entries built from a palette chunk.
inline constexpr uint8_t DefaultEntryFlags = 0;
// Black with no flags: the colour a screen fades in from.
inline constexpr uint32_t BlackEntry = 0;
// The largest change per present: 8 in every byte, so a fade from black to
// white takes 32 presents.
inline constexpr uint32_t DefaultFadeStep = 0x08080808;
inline constexpr uint16_t DefaultFadeCounter = 0;

constexpr uint32_t MakePaletteEntry(uint8_t red, uint8_t green, uint8_t blue,
                                    uint8_t flags = DefaultEntryFlags) {
  return uint32_t(red) << 24 | uint32_t(green) << 16 | uint32_t(blue) << 8 | flags;
}

class Palette {
 public:
  static constexpr uint16_t DefaultSize = 256;

  // Count 0 when the entries could not be allocated. Entries start black.
  explicit Palette(uint16_t count = DefaultSize);
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;

  uint16_t Count() const { return count_; }
  PaletteEntry* Entries() { return entries_.get(); }
  const PaletteEntry* Entries() const { return entries_.get(); }

  // Entry i as a 32-bit value; 0 (and nothing stored) for an index past the end.
  uint32_t GetEntry(int i) const;
  void SetEntry(int i, uint32_t value);
  void SetRGB(int i, uint8_t red, uint8_t green, uint8_t blue, uint8_t flags);

  // Sets entries start .. start + n - 1, cut at the last entry; nothing when
  // start is past the end.
  void Fill(int start, int n, uint32_t value);
  void FillAll(uint32_t value) { Fill(0, count_, value); }
  // Copies the first min(Count(), other.Count()) entries of other.
  void CopyFrom(const Palette& other);

  // Index of the entry nearest to colour by squared distance in red, green
  // and blue (flags ignored). An exact match wins at once; ties keep the
  // lowest index; when nothing lies within 100000 (or the palette is empty)
  // the answer is 0.
  int FindNearest(uint32_t colour) const;

 private:
  uint16_t count_ = 0;
  std::unique_ptr<PaletteEntry[]> entries_;
};

// A current palette (what is shown) and a target palette (what a fade moves
// toward). The display calls Tick once per presented frame and sends palettes
// to the hardware through the two hooks.
class PaletteFader {
 public:
  enum Flags : uint16_t {
    kDirty = 1,   // the current palette must be sent at the next present
    kFading = 2,  // the current palette is moving toward the target
    kShown = 4,   // a palette has been sent since the last ClearShown
  };

  PaletteFader() = default;
  virtual ~PaletteFader() = default;
  PaletteFader(const PaletteFader&) = delete;
  PaletteFader& operator=(const PaletteFader&) = delete;

  Palette& Current() { return current_; }
  const Palette& Current() const { return current_; }
  Palette& Target() { return target_; }
  const Palette& Target() const { return target_; }
  uint32_t Step() const { return step_; }

  // Stores the step (one byte per channel, in entry byte order) and the
  // counter, and starts fading.
  void StartFade(uint32_t step, uint16_t counter);
  // Fills the current palette with colour and fades from it toward the target.
  void FadeFromColor(uint32_t colour, uint32_t step);

  // Moves value toward target by at most step, never past it.
  static int StepChannel(int value, int target, int step);
  // StepChannel on each of the four bytes with the step byte in the same place.
  static uint32_t StepColor(uint32_t colour, uint32_t target, uint32_t step);
  // Steps every current entry toward target's; returns how many changed.
  int StepToward(const Palette& target);
  // One fade step: marks dirty when something moved, stops fading otherwise.
  void FadeStep();
  // Once per presented frame. The first present with something to send
  // after ClearShown sends an all-black palette (through ApplyTargetHook) and
  // halts any running fade; the next sends the current palette.
  void Tick();

  void MarkDirty() { flags_ |= kDirty; }
  void ClearDirty() { flags_ &= ~kDirty; }
  bool IsDirty() const { return flags_ & kDirty; }
  void SetFading() { flags_ |= kFading; }
  void StopFading() { flags_ &= ~kFading; }
  bool IsFading() const { return flags_ & kFading; }
  void SetShown() { flags_ |= kShown; }
  void ClearShown() { flags_ &= ~kShown; }
  bool IsShown() const { return flags_ & kShown; }

 protected:
  // Send the current palette to the hardware.
  virtual void ApplyCurrentHook() {}
  // Send the target palette to the hardware.
  virtual void ApplyTargetHook() {}

 private:
  Palette current_{Palette::DefaultSize};
  Palette target_{Palette::DefaultSize};
  uint16_t flags_ = 0;
  uint16_t counter_ = 0;
  uint16_t other_counter_ = 0;
  uint32_t step_ = 0;
};

}  // namespace hm
