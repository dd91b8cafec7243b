#pragma once

namespace store {
class ProfileStore;
}

// The valid range of every stored whole number the game keeps, from the game's content (levels,
// characters, weapons), given to the profile once at start: a value outside its key's range (a damaged or
// hand-edited profile) reads as its range says, with a log line, instead of reaching the game (99 energy
// bars, a level that does not exist, -5 coins).
void RegisterKeyRanges(store::ProfileStore& profile);
