/*
 * Plays short sound effects and one piece of music out of up to seven archives. An effect goes
 * through LoadEffect, which puts its wave into a slot, and then PlayEffect, which finds it again
 * by upper-case name. Music goes through LoadMusic, which opens a Twb_WaveStream on the archive
 * entry and binds it to the audio stream, and then PlayMusicStream. FWaveList owns the effect
 * objects and FSlots only points into it, so both must change together. Without a sound device
 * FAvailable stays false and the player's loading, playing and stopping calls do nothing.
 */
#include "engine/SarnSound.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "platform/tick_clock.h"

std::unique_ptr<TsoundForm> SoundForm;
std::string LastEffectName;
uint32_t LastEffectTime = 0;
// Empty means that no piece counts as current, so the next PlayMusic with a name loads it.
std::string CurrentMusicName;
// May stay null; a failed effect is then passed over without a message.
TSoundErrorLog SoundErrorLog = nullptr;

namespace {
// Sound names are entry names, matched without regard to (ASCII) case.
std::string UpperName(const std::string& Name) {
  std::string upper = Name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

constexpr uint32_t EffectRepeatMs = 720;
constexpr uint32_t MusicBufferMs = 2000;
}  // namespace

// --- The music piece's wave stream ------------------------------------------

Twb_WaveStream::Twb_WaveStream(Twb_MrgFile& Archive, int32_t EntryIndex)
    : FEntrySize(std::max(Archive.GetSize(EntryIndex), 0)),
      FArchive(&Archive),
      FEntryIndex(EntryIndex) {}

// Works once per object: the flag is set before the walk, so a second call throws even when the
// first one failed. LoadMusic therefore makes a new stream for each piece.
void Twb_WaveStream::Open() {
  if (FOpened) throw EWaveStreamError("Stream has already been opened");
  FOpened = true;
  const RiffWaveLayout layout =
      WalkRiffWave(FEntrySize, [this](int64_t Offset, void* Buffer, uint32_t Count) {
        // The walk asks for offsets within the entry, so the wave headers are read straight from
        // the archive without loading the whole piece into memory.
        FArchive->ReadAt(FEntryIndex, Buffer, static_cast<int32_t>(Count),
                         static_cast<int32_t>(Offset));
      });
  if (!layout.HasFormat) throw EWaveStreamError("Wave is invalid");
  Format = layout.Format;
  FormatSize = layout.FormatSize;
  // The walk keeps both within the entry, so they fit its 32-bit size.
  FDataStart = static_cast<int32_t>(layout.DataStart);
  FDataSize = static_cast<int32_t>(layout.DataSize);
}

int64_t Twb_WaveStream::GetSize() { return FOpened ? FDataSize : 0; }

// Position counts from the start of the sample data, so FDataStart is added to get the offset in
// the entry. Position itself is not moved here.
int64_t Twb_WaveStream::ReadWave(void* Buffer, int64_t Count) {
  if (!FOpened) throw EWaveStreamError("Stream not opend");
  return FArchive->ReadAt(FEntryIndex, Buffer, static_cast<int32_t>(Count),
                          static_cast<int32_t>(FDataStart + Position));
}

// --- The player --------------------------------------------------------------

TsoundForm::TsoundForm() = default;

TsoundForm::TsoundForm(const std::string& Archive1, const std::string& Archive2,
                       const std::string& Archive3, const std::string& Archive4,
                       const std::string& Archive5, const std::string& Archive6,
                       const std::string& Archive7) {
  // The order is the search order: FindEntry takes the first archive that has the name, so an
  // earlier archive hides an equal name in a later one.
  const std::string* names[7] = {&Archive1, &Archive2, &Archive3, &Archive4,
                                 &Archive5, &Archive6, &Archive7};
  // A sound archive that cannot be read plays nothing, as a missing one.
  for (size_t i = 0; i < FArchives.size(); ++i)
    FArchives[i] = Twb_MrgFile::OpenOptional(*names[i]);
  try {
    FDevice = OpenSoundDevice();
  } catch (const std::exception&) {
    // The slots and the audio stream stay null from here on, which is why the methods that use
    // them test FAvailable first.
    return;  // no sound for the rest of the run
  }
  FAvailable = true;
  // Slots count from 1, while positions in FWaveList count from 0. The list holds unique_ptr, so
  // an effect keeps its address, and its slot pointer stays valid, when the list grows or shifts.
  for (int32_t slot = 1; slot <= SoundSlotCount; ++slot) {
    FWaveList.push_back(std::make_unique<SoundEffect>(*FDevice));
    FSlots[slot] = FWaveList.back().get();
  }
  FAudioStream = std::make_unique<SoundStream>(*FDevice);
  FAudioStream->BufferLength = MusicBufferMs;
}

TsoundForm::~TsoundForm() {
  if (!FAvailable) return;
  StopAll();
  // The stream goes before the wave it is bound to, and the device goes last because the stream
  // and the effects were built on it.
  FAudioStream.reset();
  FMusicWave.reset();
  for (int32_t slot = SoundSlotCount; slot >= 1; --slot)
    std::erase_if(FWaveList, [&](const auto& item) { return item.get() == FSlots[slot]; });
  FWaveList.clear();
  FDevice.reset();
}

bool TsoundForm::ToggleEffects() {
  const bool wasOn = FEffectsOn;
  FEffectsOn = !FEffectsOn;
  // The flag is already off here; StopAllEffects turns it on for its own lookups.
  if (wasOn) StopAllEffects();
  return FEffectsOn;
}

bool TsoundForm::ToggleMusic() {
  const bool wasOn = FMusicOn;
  FMusicOn = !FMusicOn;
  if (wasOn) StopMusicStream();
  return FMusicOn;
}

// Entry is an index within the returned archive only, and is -1 when the result is null. Archives
// that could not be opened are null and skipped.
Twb_MrgFile* TsoundForm::FindEntry(const std::string& Name, int32_t& Entry) const {
  for (const auto& archive : FArchives) {
    if (!archive) continue;
    Entry = archive->IndexOf(Name);
    if (Entry >= 0) return archive.get();
  }
  Entry = -1;
  return nullptr;
}

void TsoundForm::LoadItemWave(SoundEffect& Item, Twb_MrgFile& Archive, int32_t Entry,
                              int32_t Volume, int32_t Frequency) {
  // A negative size is raised to 0; cast to size_t it would ask for an enormous buffer.
  std::string bytes(static_cast<size_t>(std::max(Archive.GetSize(Entry), 0)), '\0');
  Archive.ReadEntry(Entry, bytes.data());
  Item.LoadWave(bytes);
  Item.SetVolume(Volume);
  Item.SetFrequency(Frequency);
}

// Returns the position in FWaveList, not the slot number, or -1 when the name is not loaded. That
// position is good only until the next replacement in LoadEffect.
int32_t TsoundForm::SetUpLoaded(const std::string& Name, bool Looped, int32_t Volume,
                                int32_t Frequency) {
  const int32_t index = IndexOfName(Name);
  if (index >= 0) {
    SoundEffect& item = *FWaveList[index];
    item.SetVolume(Volume);
    item.SetFrequency(Frequency);
    item.SetLooped(Looped);
  }
  return index;
}

int32_t TsoundForm::LoadEffect(const std::string& Name, bool Looped, int32_t Volume,
                               int32_t Frequency) {
  if (!FAvailable || !FEffectsOn) return -1;
  const std::string name = UpperName(Name);
  int32_t entry;
  Twb_MrgFile* archive = FindEntry(name, entry);
  // An unknown name leaves before a slot is touched, so it cannot push out a loaded effect.
  if (!archive) return -1;

  // Slots are filled from the front, so an empty one means that no later slot holds the name. A
  // name already loaded is only set up again, without reading the archive. Slots up to
  // ReservedSoundSlots are never used here.
  for (int32_t slot = ReservedSoundSlots + 1; slot <= SoundSlotCount; ++slot) {
    SoundEffect& item = *FSlots[slot];
    if (item.Name.empty()) {
      // Named first: a wave that fails to load leaves a silent slot.
      item.Name = name;
      LoadItemWave(item, *archive, entry, Volume, Frequency);
      return SetUpLoaded(name, Looped, Volume, Frequency);
    }
    if (item.Name == name) return SetUpLoaded(name, Looped, Volume, Frequency);
  }

  // Every effect slot holds another effect: replace the next one in turn.
  // Its item leaves the wave list (later indexes shift down) and the new
  // item goes to the end.
  std::erase_if(FWaveList, [&](const auto& item) { return item.get() == FSlots[FNextSlot]; });
  FWaveList.push_back(std::make_unique<SoundEffect>(*FDevice));
  SoundEffect& item = *FWaveList.back();
  // The old effect was destroyed with its list entry, so the slot must point to the new one before
  // anything looks at it again.
  FSlots[FNextSlot] = &item;
  item.Name = name;
  LoadItemWave(item, *archive, entry, Volume, Frequency);
  const int32_t index = SetUpLoaded(name, Looped, Volume, Frequency);
  // Moves on only after a successful load: if LoadItemWave throws, the turn stays on this slot and
  // the next new effect replaces the failed one. After the last slot it returns to the first one
  // behind the reserved slots.
  FNextSlot = FNextSlot == SoundSlotCount ? ReservedSoundSlots + 1 : FNextSlot + 1;
  return index;
}

int32_t TsoundForm::IndexOfName(const std::string& Name) const {
  const std::string name = UpperName(Name);
  // Unused effects have an empty name, so an empty search would otherwise match one of them.
  if (name.empty()) return -1;
  // While effects are off, the names in the effect slots are reported as not loaded, which keeps
  // PlayEffect silent; names in reserved slots are still found.
  if (!FEffectsOn)
    for (int32_t slot = ReservedSoundSlots + 1; slot <= SoundSlotCount; ++slot)
      if (FSlots[slot] && FSlots[slot]->Name == name) return -1;
  const size_t count = std::min<size_t>(FWaveList.size(), SoundSlotCount);
  for (size_t i = 0; i < count; ++i)
    if (FWaveList[i]->Name == name) return static_cast<int32_t>(i);
  return -1;
}

void TsoundForm::PlayEffect(const std::string& Name) {
  if (!FAvailable) return;
  // Looked up by name on each call, because replacing an effect shifts the positions in the list.
  const int32_t index = IndexOfName(Name);
  if (index >= 0) FWaveList[index]->Play();
}

void TsoundForm::StopEffectAt(int32_t Index) {
  if (!FAvailable || Index < 0 || Index >= static_cast<int32_t>(FWaveList.size())) return;
  FWaveList[Index]->Stop();
}

void TsoundForm::StopEffect(const std::string& Name) {
  if (FAvailable) StopEffectAt(IndexOfName(Name));
}

void TsoundForm::StopAllEffects() {
  if (!FAvailable) return;
  const bool saved = FEffectsOn;
  // IndexOfName hides the effect slots while effects are off, so the flag is forced on for the
  // loop and then restored. An empty slot gives -1, which StopEffectAt ignores.
  FEffectsOn = true;
  for (int32_t slot = ReservedSoundSlots + 1; slot <= SoundSlotCount; ++slot)
    StopEffectAt(IndexOfName(FSlots[slot]->Name));
  FEffectsOn = saved;
}

void TsoundForm::StopAll() {
  if (!FAvailable) return;
  FAudioStream->Stop();
  const bool effects = FEffectsOn, music = FMusicOn;
  FEffectsOn = FMusicOn = true;
  // Walks the list itself, so the reserved slots are stopped too, unlike in StopAllEffects.
  for (const auto& item : FWaveList)
    if (!item->Name.empty()) item->Stop();
  FEffectsOn = effects;
  FMusicOn = music;
}

int32_t TsoundForm::LoadMusic(const std::string& Name, bool Looped, int32_t Volume,
                              int32_t Frequency) {
  if (!FAvailable || !FMusicOn) return -1;
  const std::string name = UpperName(Name);
  int32_t entry;
  Twb_MrgFile* archive = FindEntry(name, entry);
  if (!archive) return -1;  // the current piece stays bound
  if (FMusicWave) {
    // Unbound before the wave is destroyed, so that the stream does not keep a pointer to a dead
    // object.
    FAudioStream->SetWaveStream(nullptr);
    FMusicWave.reset();
  }
  auto wave = std::make_unique<Twb_WaveStream>(*archive, entry);
  // Opened before it is stored or bound: if this throws, the stream is left without a wave and
  // FMusicWave stays null.
  wave->Open();
  FMusicWave = std::move(wave);
  FAudioStream->SetWaveStream(FMusicWave.get());
  FAudioStream->SetLooped(Looped);
  FAudioStream->SetVolume(Volume);
  FAudioStream->SetFrequency(Frequency);
  FAudioStream->RecreateBuf();
  return entry;
}

void TsoundForm::PlayMusicStream() {
  if (FAvailable) FAudioStream->Play();
}

void TsoundForm::StopMusicStream() {
  if (FAvailable) FAudioStream->Stop();
}

void TsoundForm::UpdateMusic() {
  if (FAvailable) FAudioStream->Update();
}

// --- What the rest of the program calls ---------------------------------------

void PlaySoundEffect(const std::string& Name, bool Throttle) {
  if (!SoundForm || !SoundForm->EffectsOn()) return;
  const std::string name = UpperName(Name);
  // A repeat 720 ms after the last one is still dropped, and one after 721 ms plays. Dropped calls
  // do not renew the time, so a steady stream of requests still sounds at intervals.
  if (Throttle && name == LastEffectName && TickClock - LastEffectTime <= EffectRepeatMs) return;
  // Effects are played from dozens of message and input handlers: an entry
  // that is not a playable wave must not end any of them.
  try {
    SoundForm->LoadEffect(name, false, 0, 0);
    SoundForm->PlayEffect(name);
  } catch (const Exception& e) {
    if (SoundErrorLog) SoundErrorLog("Sound effect " + name + ": " + e.what());
  }
  // Recorded after a failure too, so a throttled entry that cannot be played is not read and
  // logged again on every request.
  LastEffectName = name.substr(0, 100);
  LastEffectTime = TickClock;
}

void StopSoundEffect(const std::string& Name) {
  if (SoundForm) SoundForm->StopEffect(Name);
}

void PlayMusic(const std::string& Name) {
  if (!SoundForm || !SoundForm->MusicOn()) {
    // Forgetting the name lets the same piece be loaded again once music is back on; otherwise the
    // check below would take it as still playing.
    CurrentMusicName.clear();
    return;
  }
  if (Name == CurrentMusicName) return;  // the piece plays on
  if (!CurrentMusicName.empty()) SoundForm->StopMusicStream();
  CurrentMusicName = Name.substr(0, 15);
  SoundForm->LoadMusic(CurrentMusicName, true, 0, 0);
  SoundForm->PlayMusicStream();
}

void StopMusic(const std::string&) {
  // The name passed in is ignored: whatever piece is bound stops.
  if (SoundForm) SoundForm->StopMusicStream();
}
