/*
 * Reads the stored character number under the key of the current campaign and checks it against
 * the number of models. With no controller the ordinary key is used.
 */
#include "level/selected_character.h"

#include <string>

#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

std::size_t SelectedCharacter(const engine::Engine& engine, std::size_t count, std::string_view who) {
  const bool halloween = Gameplay_Script_Handler::gsh && Gameplay_Script_Handler::gsh->HalloweenMode;
  const int chosen = engine.profile().GetInt(
      halloween ? MyGameConstants::characterPrefsHalloween : MyGameConstants::characterPrefs, 0);
  // With 4 models, 0 to 3 pass, while -1 and 4 fall through to 0. A count of zero also returns 0,
  // so the caller must not index an empty list with it.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < count) return static_cast<std::size_t>(chosen);
  engine.log().Write(std::string(who) + ": there is no character " + std::to_string(chosen) +
                     "; showing character 0");
  return 0;
}
