// Every sound of the game is named by a SoundId: an index 1 to 751 into one
// table of WAV files under game/sounds/ (effects, the announcer's clips by
// category, the staff's voices, music). 0 names no sound.
#pragma once

#include <cstdint>

namespace hm {

using SoundId = uint16_t;
inline constexpr SoundId kSoundCount = 751;

// The sound's file relative to the game folder ("game/sounds/fax.wav"); the
// empty text for 0 or an id above 751.
const char* SoundFileName(SoundId id);

namespace sound_id {
// Office and telephone.
inline constexpr SoundId kDialTone = 1;
inline constexpr SoundId kPhoneDial = 2;
inline constexpr SoundId kPhoneBusy = 3;
inline constexpr SoundId kPhoneRing = 4;
inline constexpr SoundId kPhoneLoud = 5;
inline constexpr SoundId kNewspaper = 6;
inline constexpr SoundId kNewsTurn = 7;
inline constexpr SoundId kNewsDown = 8;
inline constexpr SoundId kFax = 9;
inline constexpr SoundId kLine1 = 10;  // line1 to line4: 10 to 13
inline constexpr SoundId kCrowdOffice = 14;
// The announcer's first set, by category: the clip number is id - 14 up to
// id 223 and id - 13 from 224 on (there is no clip 210).
inline constexpr SoundId kFirstCity = 15;       // 68 cities
inline constexpr SoundId kFirstClub = 83;       // 34 clubs
inline constexpr SoundId kFirstStadium = 117;   // 34 stadiums
inline constexpr SoundId kFirstDown = 151;      // 13 downs
inline constexpr SoundId kFirstNumber = 164;    // 60 numbers
inline constexpr SoundId kFirstPhrase = 224;    // 151 play phrases
// Music, crowd and stadium.
inline constexpr SoundId kFrontOfficeMusic = 375;
inline constexpr SoundId kFirstCrowd = 376;     // dabirds to goodplay: 376 to 393
// The announcer's second set: clips 1 to 149 without 6.
inline constexpr SoundId kFirstSecondSet = 394;
inline constexpr SoundId kPhrase363 = 542;
inline constexpr SoundId kFirstHit = 543;       // hit01 to hit10
inline constexpr SoundId kNumberO3 = 553;
inline constexpr SoundId kNoGain4 = 554;
inline constexpr SoundId kFirstSilence = 555;   // silence0 to silence3
// Staff voices: pers/v101 to pers/v719 (147 clips).
inline constexpr SoundId kFirstStaffVoice = 559;
// Music, the quarterback's calls and the field.
inline constexpr SoundId kCountryMusic = 706;
inline constexpr SoundId kRapMusic = 707;
inline constexpr SoundId kFirstQuarterbackCall = 708;  // 22qb to 99qb: 708 to 720
inline constexpr SoundId kFirstColourCall = 721;       // blue, brown, green, red, yellow
inline constexpr SoundId kHut1 = 726;                  // hut1, hut2, huthut1, huthut2
inline constexpr SoundId kClassicMusic = 730;
inline constexpr SoundId kFirstFieldHit = 731;         // hit0 to hit9
inline constexpr SoundId kFirstWhistle = 741;          // whistle1 to whistle3
inline constexpr SoundId kFirstQuiet = 744;            // quiet01, quiet02, quiet05, quiet10
inline constexpr SoundId kBallKick = 748;
inline constexpr SoundId kStadium = 749;
inline constexpr SoundId kJazzMusic = 750;
inline constexpr SoundId kOldieMusic = 751;
}  // namespace sound_id

}  // namespace hm
