/*
 * Stores each palette entry as four bytes and converts to and from the packed 32-bit value the
 * interface uses. PaletteFader moves its current palette toward its target once per Tick and sends
 * palettes through the hooks. Tick runs a fade step first and sends only when something is dirty;
 * the first send after ClearShown is black.
 */
#include "framework/palette.h"

#include <algorithm>
#include <new>

namespace hm {

namespace {

// The lowest byte goes to flags. MakePaletteEntry(0x10, 0x20, 0x30, 0) is 0x10203000, which gives
// flags 0, blue 0x30, green 0x20 and red 0x10.
PaletteEntry ToEntry(uint32_t value) {
  return PaletteEntry{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                      uint8_t(value >> 24)};
}

uint32_t FromEntry(const PaletteEntry& e) {
  return MakePaletteEntry(e.red, e.green, e.blue, e.flags);
}

}  // namespace

Palette::Palette(uint16_t count) {
  if (count == 0) return;
  // The trailing () zero-fills the entries, which is black with no flags. If allocation fails,
  // count_ stays 0, so every index check fails before the null array is touched.
  entries_.reset(new (std::nothrow) PaletteEntry[count]());
  if (entries_) count_ = count;
}

uint32_t Palette::GetEntry(int i) const {
  // An index out of range reads as 0, which looks the same as a black entry.
  if (i < 0 || i >= count_) return 0;
  return FromEntry(entries_[i]);
}

void Palette::SetEntry(int i, uint32_t value) {
  if (i < 0 || i >= count_) return;
  entries_[i] = ToEntry(value);
}

void Palette::SetRGB(int i, uint8_t red, uint8_t green, uint8_t blue, uint8_t flags) {
  SetEntry(i, MakePaletteEntry(red, green, blue, flags));
}

void Palette::Fill(int start, int n, uint32_t value) {
  if (start < 0 || start >= count_ || n <= 0) return;
  // The end is clamped to the count: with 256 entries, Fill(250, 10) sets 250 to 255.
  int end = std::min(start + n, int(count_));
  std::fill(entries_.get() + start, entries_.get() + end, ToEntry(value));
}

void Palette::CopyFrom(const Palette& other) {
  // Entries past the shorter count keep their values.
  int n = std::min(count_, other.count_);
  std::copy(other.entries_.get(), other.entries_.get() + n, entries_.get());
}

int Palette::FindNearest(uint32_t colour) const {
  const int red = uint8_t(colour >> 24);
  const int green = uint8_t(colour >> 16);
  const int blue = uint8_t(colour >> 8);
  int best = 0;
  // The largest possible distance is 3 * 255^2 = 195075. A colour with nothing within 100000, such
  // as white against a palette of only black, leaves best at 0.
  int smallest = 100000;
  for (int i = 0; i < count_; ++i) {
    const PaletteEntry& e = entries_[i];
    int dr = red - e.red, dg = green - e.green, db = blue - e.blue;
    int d = dr * dr + dg * dg + db * db;
    if (d == 0) return i;
    if (d < smallest) {
      smallest = d;
      best = i;
    }
  }
  return best;
}

void PaletteFader::StartFade(uint32_t step, uint16_t counter) {
  step_ = step;
  counter_ = counter;
  // Nothing is marked dirty here; the first FadeStep that moves an entry does that.
  other_counter_ = 0;
  SetFading();
}

void PaletteFader::FadeFromColor(uint32_t colour, uint32_t step) {
  current_.FillAll(colour);
  StartFade(step, DefaultFadeCounter);
}

int PaletteFader::StepChannel(int value, int target, int step) {
  // Clamps at the target: value 250, target 255 and step 8 give 255, not 258.
  if (value > target) return value - step >= target ? value - step : target;
  if (value < target) return value + step <= target ? value + step : target;
  return value;
}

// Steps all four bytes, flags included. A step byte of 0 holds that channel still.
uint32_t PaletteFader::StepColor(uint32_t colour, uint32_t target, uint32_t step) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int c = StepChannel(int(colour >> shift & 0xFF), int(target >> shift & 0xFF),
                        int(step >> shift & 0xFF));
    result |= uint32_t(c) << shift;
  }
  return result;
}

int PaletteFader::StepToward(const Palette& target) {
  int n = std::min(current_.Count(), target.Count());
  int changed = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t from = current_.GetEntry(i);
    uint32_t to = StepColor(from, target.GetEntry(i), step_);
    if (to != from) {
      current_.SetEntry(i, to);
      ++changed;
    }
  }
  return changed;
}

void PaletteFader::FadeStep() {
  if (!IsFading()) return;
  // Fading stops on the first frame in which nothing moved, which is one frame after the target is
  // reached; that frame marks nothing dirty.
  if (StepToward(target_) > 0) {
    MarkDirty();
  } else {
    StopFading();
  }
}

void PaletteFader::Tick() {
  FadeStep();
  if (!IsDirty()) return;
  if (IsShown()) {
    ApplyCurrentHook();
    ClearDirty();
  } else {
    // The first palette after a screen change goes out black; dirty stays set
    // so the next present sends the current palette. Replacing the target by
    // the current palette halts a fade where it stands.
    target_.FillAll(BlackEntry);
    ApplyTargetHook();
    // Copying current into target leaves StepToward nothing to change, so the next FadeStep stops
    // the fade. Dirty stays set, and SetShown makes the next Tick send the current palette.
    target_.CopyFrom(current_);
  }
  SetShown();
}

}  // namespace hm
