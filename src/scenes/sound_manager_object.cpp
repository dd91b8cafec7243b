/*
 * Builds the sound manager's object: audio channels as children, then the listener, then the
 * script with its clips.
 */
#include "scenes/sound_manager_object.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "profile/sound_manager_script.h"
#include "scenes/sound_content.h"

SoundManager_Script& BuildSoundManager(engine::Engine& engine) {
  auto& object = engine.CreateObject("SoundManager");
  // The order of the names fixes the child indices, so a new channel belongs at the end.
  for (const char* channel : {"Music", "Spare", "Click", "Jingles", "Effects"})
    object.CreateChild(channel).AddComponent<engine::AudioSource>();
  // Child 0 is the music channel, the one set to loop.
  object.GetChild(0)->GetComponent<engine::AudioSource>()->loop = true;
  object.AddComponent<engine::AudioListener>();

  auto& manager = object.AddComponent<SoundManager_Script>();
  manager.mmSound = sound_content::kMenuMusic;
  manager.gpSound = sound_content::kGameplayMusic;
  manager.buttonClick = sound_content::kButtonClick;
  manager.enemyDeath = sound_content::kEnemyDeath;
  manager.levelFail = sound_content::kLevelFail;
  manager.levelComplete = sound_content::kLevelComplete;
  manager.chanchan = sound_content::kChanChan;
  return manager;
}
