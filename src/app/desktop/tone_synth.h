#pragma once

#include <string_view>
#include <vector>

namespace app::desktop {

// There are no sound files: each named clip gets a short synthesised sound that suits its name.
enum class SoundKind {
  Click,     // "click", "button": a short tick
  Music,     // names with "music": a soft chord loop
  Complete,  // "complete": a rising jingle
  Fail,      // "fail": a falling jingle
  Chanchan,  // "chanchan": the two bright rings of coins paid out
  Gunshot,   // "_shot", "_swing": a sharp crack of noise over a low thump (a knife's swing: a soft whoosh)
  Blast,     // "explosion": a long rumble of low noise
  Reload,    // "_reload": two mechanical clacks
  Blip,      // anything else: a short tone whose pitch follows the name
};

SoundKind KindOfClip(std::string_view clip_name);

// The clip's sound as mono samples in -1..1 at `sample_rate`. Music is one seamless loop of a few seconds.
std::vector<float> Synthesize(std::string_view clip_name, int sample_rate);

}  // namespace app::desktop
