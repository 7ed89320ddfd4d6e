#include "engine/SarnSound.h"

std::unique_ptr<TsoundForm> SoundForm;
std::string CurrentMusicName;

bool TsoundForm::ToggleEffects() {
  FEffectsOn = !FEffectsOn;
  return FEffectsOn;
}

bool TsoundForm::ToggleMusic() {
  FMusicOn = !FMusicOn;
  return FMusicOn;
}

void PlayMusic(const std::string& Name) {
  if (!SoundForm || !SoundForm->MusicOn()) {
    CurrentMusicName.clear();
    return;
  }
  const std::string name = Name.substr(0, 15);
  if (name == CurrentMusicName) return;
  CurrentMusicName = name;
}

void StopMusic(const std::string&) {}
