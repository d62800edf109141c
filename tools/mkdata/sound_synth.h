// The generated sound effects and music: small synthesizers that build every
// sound from a recipe or a style, a length and a seed, the same samples on
// every run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hm {

// Effects and music come out at this rate.
inline constexpr int kEffectRate = 22050;

// The sample count of `seconds` at `rate`.
size_t SampleCount(double seconds, int rate);

// An effect of the recipe (one of EffectRecipes()), exactly `seconds` long.
// Loops (the crowd, the boos' loop, the footsteps) repeat without a seam and
// start and end at rest.
std::vector<int16_t> SynthesizeEffect(std::string_view recipe, double seconds, uint32_t seed);

// Music of the style (one of MusicStyles()): seeded patterns over a chord
// progression at `tempo` beats a minute, exactly `seconds` long, which loop
// without a click.
std::vector<int16_t> SynthesizeMusic(std::string_view style, int tempo, double seconds,
                                     uint32_t seed);

// A short music sting for a video: a chord that swells and dies away, in
// one of three moods (0 a fanfare, 1 a night game, 2 a calm evening).
std::vector<int16_t> SynthesizeSting(int mood, double seconds, uint32_t seed);

// Exact silence.
std::vector<int16_t> Silence(double seconds, int rate);

}  // namespace hm
