#pragma once
// The sound player: short sound effects and one looping background music
// piece, both RIFF WAVE entries of the sound archives, each kind behind an
// on/off switch that starts off. Held in the global SoundForm for the whole
// run; the rest of the program reaches it through PlaySoundEffect,
// StopSoundEffect, PlayMusic and StopMusic, the settings through the switch
// operations and the in-game stage tick through UpdateMusic.
//
// Effects are loaded on first use into a wave list of 20 items: slots 1 to 3
// are reserved, slots 4 to 20 hold effects and are replaced in strict turn
// (4, 5, ..., 20, 4, ...) once all hold one. Freeing an item shifts the wave
// list's later indexes down and a new item goes to its end, so wave-list
// indexes are not slot numbers. Music is never held whole: it is streamed
// from its archive entry through a 2,000 ms ring that UpdateMusic refills.
//
// When no sound output can be opened the player is unavailable for the rest
// of the run: every operation does nothing and the loads answer -1; the
// switches can still be flipped and read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound_device.h"

class Twb_MrgFile;

constexpr int32_t SoundSlotCount = 20;
constexpr int32_t ReservedSoundSlots = 3;

// The music piece's samples, read from its archive entry on demand.
class Twb_WaveStream : public WaveStream {
public:
  // Archive is not owned: it is one of the player's archives.
  Twb_WaveStream(Twb_MrgFile& Archive, int32_t EntryIndex);

  // Walks the entry's chunks for the format and the sample data. Raises
  // EWaveStreamError "Stream has already been opened" when run twice, and
  // "Wave is invalid" for an entry that is not a RIFF WAVE file or has no
  // format (without one no stream can be made for it).
  void Open();
  // The sample data's size once opened, else 0.
  int64_t GetSize() override;

  int32_t FDataStart = 0;   // offset within the entry of the first sample byte
  bool FOpened = false;
  int32_t FEntrySize = 0;
  int32_t FDataSize = 0;    // cut to what the entry holds
  Twb_MrgFile* FArchive;
  int32_t FEntryIndex;

protected:
  // Raises EWaveStreamError "Stream not opend" before Open.
  int64_t ReadWave(void* Buffer, int64_t Count) override;
};

class TsoundForm {
public:
  // A player without archives or sound output: unavailable.
  TsoundForm();
  // Opens the seven archives (in search order) and the sound output.
  TsoundForm(const std::string& Archive1, const std::string& Archive2,
             const std::string& Archive3, const std::string& Archive4,
             const std::string& Archive5, const std::string& Archive6,
             const std::string& Archive7);
  ~TsoundForm();
  TsoundForm(const TsoundForm&) = delete;
  TsoundForm& operator=(const TsoundForm&) = delete;

  bool EffectsOn() const { return FEffectsOn; }
  bool MusicOn() const { return FMusicOn; }
  // Flip a switch and answer its new value; turning one off stops what it
  // plays.
  bool ToggleEffects();
  bool ToggleMusic();

  // Volume in hundredths of a decibel (0 full), Frequency in Hz (0 the
  // wave's own rate). LoadEffect answers the effect's wave-list index,
  // LoadMusic the piece's entry index in its archive; -1 when unavailable,
  // switched off or no archive holds the name.
  int32_t LoadEffect(const std::string& Name, bool Looped, int32_t Volume, int32_t Frequency);
  int32_t LoadMusic(const std::string& Name, bool Looped, int32_t Volume, int32_t Frequency);
  // The wave-list index of a loaded effect, or -1 (always -1 for an effect
  // while effects are off).
  int32_t IndexOfName(const std::string& Name) const;
  void PlayEffect(const std::string& Name);
  void StopEffectAt(int32_t Index);
  void StopEffect(const std::string& Name);
  void StopAllEffects();
  // Stops the music and every named wave-list item.
  void StopAll();
  // Stopping keeps the stream's position (the point it was filled up to),
  // so starting again goes on from there.
  void PlayMusicStream();
  void StopMusicStream();
  // Refills the music ring with what was played since the previous call;
  // once a tick.
  void UpdateMusic();

  std::array<std::unique_ptr<Twb_MrgFile>, 7> FArchives;
  int32_t FNextSlot = ReservedSoundSlots + 1;
  bool FEffectsOn = false;
  bool FMusicOn = false;
  // Slots 1 to 20 (0 unused): items of FWaveList.
  std::array<SoundEffect*, SoundSlotCount + 1> FSlots{};
  bool FAvailable = false;
  // The sound output; absent while unavailable.
  std::unique_ptr<SoundDevice> FDevice;
  std::vector<std::unique_ptr<SoundEffect>> FWaveList;
  std::unique_ptr<Twb_WaveStream> FMusicWave;
  std::unique_ptr<SoundStream> FAudioStream;

private:
  // The first archive (in search order) holding Name; nullptr when none.
  Twb_MrgFile* FindEntry(const std::string& Name, int32_t& Entry) const;
  // Gives Item the wave of Entry.
  void LoadItemWave(SoundEffect& Item, Twb_MrgFile& Archive, int32_t Entry, int32_t Volume,
                    int32_t Frequency);
  int32_t SetUpLoaded(const std::string& Name, bool Looped, int32_t Volume, int32_t Frequency);
};

extern std::unique_ptr<TsoundForm> SoundForm;

// The upper-cased name (at most 100 characters) of the effect PlaySoundEffect
// played last, and the tick clock then.
extern std::string LastEffectName;
extern uint32_t LastEffectTime;
// The piece PlayMusic started last (at most 15 characters); empty after
// PlayMusic ran with music off.
extern std::string CurrentMusicName;

// Where PlaySoundEffect reports an effect entry it could not play: the shell
// points it at its error log. Unset, the report is dropped.
using TSoundErrorLog = void (*)(const std::string& Text);
extern TSoundErrorLog SoundErrorLog;

// Plays an effect once. With Throttle the effect PlaySoundEffect played last
// is not played again within 720 ms (720 included). An entry that is not a
// playable wave is reported (SoundErrorLog) and plays nothing.
void PlaySoundEffect(const std::string& Name, bool Throttle);
void StopSoundEffect(const std::string& Name);
// Makes Name the looping background piece unless it already is (the name
// compared with case, the archives searched without); with music off it only
// forgets the current name.
void PlayMusic(const std::string& Name);
// Stops the music stream; Name is not used and the current name stays, so a
// PlayMusic of the same name leaves it stopped.
void StopMusic(const std::string& Name);
