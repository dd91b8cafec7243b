#pragma once

namespace engine {
class Engine;
}
class SoundManager_Script;

// A root object carrying the sound manager, its audio listener and its channels (children 0 music,
// 1 spare, 2 click, 3 jingles, 4 effects), with the game's clips. The volume sliders are the scene's own.
SoundManager_Script& BuildSoundManager(engine::Engine& engine);
