#include "engine/SarnSound.h"

std::unique_ptr<TsoundForm> SoundForm;
std::string CurrentMusicName;

TsoundForm::TsoundForm(const std::string& Archive1, const std::string& Archive2,
                       const std::string& Archive3, const std::string& Archive4,
                       const std::string& Archive5, const std::string& Archive6,
                       const std::string& Archive7)
    : FArchiveNames{Archive1, Archive2, Archive3, Archive4, Archive5, Archive6, Archive7} {}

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
