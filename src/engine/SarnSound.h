#pragma once
// The sound player: sound effects and one streamed background music piece,
// each behind an on/off switch. Held in the global SoundForm; the rest of the
// program reaches it through PlayMusic and StopMusic.
//
// This is the player's least form until the sound device is built: it keeps
// the two switches and the name of the current music piece, and plays
// nothing (it behaves as a player whose sound device is not available).
#include <array>
#include <memory>
#include <string>

class TsoundForm {
public:
  TsoundForm() = default;
  // The program start makes the one player with its seven archives.
  TsoundForm(const std::string& Archive1, const std::string& Archive2,
             const std::string& Archive3, const std::string& Archive4,
             const std::string& Archive5, const std::string& Archive6,
             const std::string& Archive7);

  bool EffectsOn() const { return FEffectsOn; }
  bool MusicOn() const { return FMusicOn; }
  // Flip a switch and answer its new value; turning one off stops what it
  // plays.
  bool ToggleEffects();
  bool ToggleMusic();

  std::array<std::string, 7> FArchiveNames;

private:
  bool FEffectsOn = false;
  bool FMusicOn = false;
};

extern std::unique_ptr<TsoundForm> SoundForm;

// The piece PlayMusic started last (at most 15 characters); empty after
// PlayMusic ran with music off.
extern std::string CurrentMusicName;
// Makes Name the looping background piece unless it already is; with music
// off (or no player) it only forgets the current name.
void PlayMusic(const std::string& Name);
// Stops the music stream; Name is not used and the current name stays.
void StopMusic(const std::string& Name);
