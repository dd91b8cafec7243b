#pragma once

#include <vector>

namespace app::desktop {

// The game's two pieces of music, written out in code and played by the synthesiser's instruments: the
// menu's calm piece in A minor and the mission's driving one in E minor. Each is a couple of minutes of
// sections (intro, theme, varied theme, a contrasting part, a break, the theme again, an outro) with a
// melody over a chord progression, bass, pads, arpeggios and drums.
enum class MusicPiece { Menu, Mission };

// The piece as mono samples in -1..1, one seamless loop: what still rings at the end sounds again at the
// start, and the outro leads back into the intro.
std::vector<float> RenderMusic(MusicPiece piece, int sample_rate);

// The piece's length in seconds.
double MusicSeconds(MusicPiece piece);

}  // namespace app::desktop
