#pragma once

#include <string_view>
#include <vector>

namespace app::desktop {

// There are no sound files: each named clip gets a short synthesised sound that suits its name.
enum class SoundKind {
  Click,     // "click", "button": a short tick
  Music,     // names with "music": the menu's piece, or the mission's for "gameplay" and "mission"
  Complete,  // "complete": a brass fanfare ending on a held major chord
  Fail,      // "fail": a reed sliding down and sinking on its last note
  Reward,    // "chanchan", "reward": bright coin rings climbing a chord
  Purchase,  // "purchase": a till's knock and ring
  Gunshot,   // "_shot", "_swing": a sharp crack of noise over a low thump (a knife's swing: a soft whoosh)
  Blast,     // "explosion": a long rumble of low noise
  Reload,    // "_reload": two mechanical clacks
  Blip,      // anything else: a short tone whose pitch follows the name
};

SoundKind KindOfClip(std::string_view clip_name);

// The clip's sound as mono samples in -1..1 at `sample_rate`. Music is one seamless loop of about two
// minutes (see music_score.h).
std::vector<float> Synthesize(std::string_view clip_name, int sample_rate);

}  // namespace app::desktop
