// The mixer: effect voices and the music stream's ring, mixed into 44,100 Hz
// stereo; the fake device and the choice of device.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sound_device.h"

// Playing voices share this block with the effect through a shared_ptr, so a wave replaced by
// LoadWave lives on until its last voice ends. Data holds whole frames.
struct SoundEffect::Samples {
  WaveFormat Format;
  std::vector<uint8_t> Data;
};

namespace {
// Gain in 16.16 fixed point for an attenuation in hundredths of a decibel.
int32_t GainOf(int32_t Volume) {
  // Positive values count as 0, so the gain stays at or below 65536, which is 1.0.
  Volume = std::clamp(Volume, -10000, 0);
  if (Volume <= -10000) return 0;
  // 2000 hundredths of a decibel are a factor of ten in amplitude: -600 gives 10^-0.3, about
  // 0.501, so 32846.
  return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, Volume / 2000.0)));
}

// How far one output frame moves through a wave of Rate frames a second,
// 32.32 fixed point.
uint64_t StepOf(uint32_t Rate) {
  // The rate is widened before the shift, which would otherwise lose its bits. A wave of 22050 Hz
  // gives 0x80000000, half a frame for each output frame.
  return (static_cast<uint64_t>(Rate) << 32) / SoundDevice::OutputRate;
}

uint32_t RateOf(int32_t Frequency, const WaveFormat& Format) {
  return Frequency > 0 ? static_cast<uint32_t>(Frequency) : Format.SamplesPerSec;
}

int32_t SampleAt(const uint8_t* P, uint16_t Bits) {
  // 8-bit samples are unsigned around 128 and are scaled to the 16-bit range: 0 becomes -32768,
  // 255 becomes 32512.
  if (Bits == 8) return (static_cast<int32_t>(P[0]) - 128) << 8;
  // The low byte comes first; the cast to int16_t restores the sign, so FF FF reads as -1.
  return static_cast<int16_t>(static_cast<uint16_t>(P[0] | (P[1] << 8)));
}

// Adds the frame at P, scaled by Gain, to Sum[0..1].
void AddFrame(int32_t* Sum, const uint8_t* P, const WaveFormat& Format, int32_t Gain) {
  const int32_t left = SampleAt(P, Format.BitsPerSample);
  // A mono wave goes to both sides at the same level.
  const int32_t right =
      Format.Channels == 2 ? SampleAt(P + Format.BitsPerSample / 8, Format.BitsPerSample) : left;
  // The shift drops the gain's 16 fraction bits. The sum itself is not limited here; Mix clamps it
  // once everything is added.
  Sum[0] += static_cast<int32_t>((static_cast<int64_t>(left) * Gain) >> 16);
  Sum[1] += static_cast<int32_t>((static_cast<int64_t>(right) * Gain) >> 16);
}

uint8_t SilenceOf(const WaveFormat& Format) { return Format.BitsPerSample == 8 ? 0x80 : 0; }
}  // namespace

// --- Effects ----------------------------------------------------------------

SoundEffect::SoundEffect(SoundDevice& Device) : FDevice(Device) {}

// Voices point back to this object and the mixer reads volume and frequency through that pointer,
// so they must be gone before it is destroyed.
SoundEffect::~SoundEffect() { Stop(); }

void SoundEffect::LoadWave(const std::string& FileBytes) {
  {
    std::lock_guard<std::mutex> hold(FDevice.FLock);
    // Dropping the old wave first leaves the effect without one if the parsing below raises. The
    // lock is released meanwhile, so the mixer need not wait for the parsing.
    FSamples.reset();
  }
  const RiffWaveLayout layout =
      WalkRiffWave(static_cast<int64_t>(FileBytes.size()),
                   [&](int64_t Offset, void* Buffer, uint32_t Count) {
                     std::memcpy(Buffer, FileBytes.data() + Offset, Count);
                   });
  if (!layout.HasFormat || !WaveFormatPlayable(layout.Format))
    throw EWaveStreamError("Wave is invalid");
  auto samples = std::make_shared<Samples>();
  samples->Format = layout.Format;
  const int64_t frameBytes = WaveFrameBytes(layout.Format);
  // A partial last frame is cut off, since the mixer reads whole frames: 7 bytes of 16-bit mono
  // keep 6.
  const int64_t size = layout.DataSize - layout.DataSize % frameBytes;
  const uint8_t* start = reinterpret_cast<const uint8_t*>(FileBytes.data()) + layout.DataStart;
  samples->Data.assign(start, start + size);
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  FSamples = std::move(samples);
}

// Needs no lock against the mixer, which reads the pointers held by the voices and not FSamples.
bool SoundEffect::HasWave() const { return FSamples != nullptr; }

void SoundEffect::SetVolume(int32_t Volume) {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  FVolume = Volume;
}

void SoundEffect::SetFrequency(int32_t Frequency) {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  FFrequency = Frequency;
}

void SoundEffect::SetLooped(bool Looped) {
  if (Looped == FLooped) return;
  // A voice copies the looped flag when it starts, so running copies would keep the old mode. Stop
  // takes the lock itself and must be called without it.
  Stop();
  FLooped = Looped;
}

void SoundEffect::Play() {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  // A voice with no frames must not reach MixEffects: when looped, it would take a remainder by
  // zero there.
  if (!FSamples || FSamples->Data.empty()) return;
  auto& voices = FDevice.FVoices;
  if (FLooped)
    std::erase_if(voices, [this](const SoundDevice::Voice& v) { return v.Owner == this; });
  // Volume and frequency are not copied into the voice; the mixer reads them from the owner, so
  // later changes reach copies already playing.
  voices.push_back({this, FSamples, 0, FLooped});
}

void SoundEffect::Stop() {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  std::erase_if(FDevice.FVoices, [this](const SoundDevice::Voice& v) { return v.Owner == this; });
}

int32_t SoundEffect::PlayingCount() const {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  return static_cast<int32_t>(std::count_if(FDevice.FVoices.begin(), FDevice.FVoices.end(),
                                            [this](const SoundDevice::Voice& v) { return v.Owner == this; }));
}

// --- The music stream -------------------------------------------------------

SoundStream::SoundStream(SoundDevice& Device) : FDevice(Device) {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  // The device has one stream slot, and the stream constructed last holds it.
  FDevice.FStream = this;
}

SoundStream::~SoundStream() {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  // A stream constructed later may have taken the slot; it must stay connected.
  if (FDevice.FStream == this) FDevice.FStream = nullptr;
}

void SoundStream::SetWaveStream(WaveStream* Source) {
  // MixStream looks at the format only while playing, so stopping first lets FFormat change
  // outside the lock.
  Stop();
  FSource = Source;
  FFormat = Source ? Source->Format : WaveFormat{};
  RecreateBuf();
}

void SoundStream::SetVolume(int32_t Volume) {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  FVolume = Volume;
}

void SoundStream::SetFrequency(int32_t Frequency) {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  FFrequency = Frequency;
}

void SoundStream::RecreateBuf() {
  uint32_t bytes = 0;
  if (FSource && WaveFormatPlayable(FFormat)) {
    const uint32_t frameBytes = WaveFrameBytes(FFormat);
    // Multiplied in 64 bits before dividing: 44100 Hz and 2000 ms give 88200 frames, 176400 bytes
    // in 16-bit mono. Whole frames keep the play position aligned when it wraps.
    const uint64_t frames = static_cast<uint64_t>(FFormat.SamplesPerSec) * BufferLength / 1000;
    bytes = static_cast<uint32_t>(std::max<uint64_t>(frames, 1) * frameBytes);
  }
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  FPlaying = false;
  FRing.assign(bytes, SilenceOf(FFormat));
  FWriteAt = FPlayAt = 0;
  FPhase = 0;
  FPlayedSinceFill = FUnplayed = 0;
}

uint32_t SoundStream::BufferBytes() const { return static_cast<uint32_t>(FRing.size()); }

bool SoundStream::Playing() const {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  return FPlaying;
}

// Reads without holding the lock, so a slow source does not hold up the mixer. Once the wave has
// ended, later calls write silence alone until Play clears FSourceEnded.
void SoundStream::ReadFromSource(uint8_t* Target, uint32_t Count) {
  // Wave bytes read; the rest of Count is silence after a wave's end.
  uint32_t done = 0;
  bool ended = FSourceEnded;
  bool wrapped = false;
  while (done < Count && !ended) {
    const int64_t got = FSource->Read(Target + done, Count - done);
    done += static_cast<uint32_t>(got);
    // A read that fills Count is not taken for an end, even at the wave's last byte; the next call
    // finds the end by reading nothing.
    if (done == Count) break;
    // The wave ended: a looped one goes on from its start, unless it gave
    // nothing right after wrapping (no data to loop).
    if (!FLooped || (got == 0 && wrapped)) {
      ended = true;
      break;
    }
    FSource->Position = 0;
    wrapped = got == 0;
  }
  std::memset(Target + done, SilenceOf(FFormat), Count - done);
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  // Silence is left out of the count, so MixStream can stop right after the last wave byte.
  FUnplayed += done;
  FSourceEnded = ended;
}

// Count must not exceed the ring, which must not be empty. Play passes the ring's size, and Update
// passes a count that MixStream caps to it.
void SoundStream::FillRing(uint32_t Count) {
  std::vector<uint8_t> part(Count);
  ReadFromSource(part.data(), Count);
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  // The copy splits at the ring's end: with 8820 bytes, FWriteAt 8000 and Count 1000, 820 go to
  // the end and 180 to the start.
  const uint32_t first = std::min<uint32_t>(Count, static_cast<uint32_t>(FRing.size()) - FWriteAt);
  std::memcpy(FRing.data() + FWriteAt, part.data(), first);
  std::memcpy(FRing.data(), part.data() + first, Count - first);
  FWriteAt = static_cast<uint32_t>((FWriteAt + Count) % FRing.size());
}

void SoundStream::Play() {
  // The ring is empty for a format the mixer cannot play, so this check covers that case too.
  if (Playing() || !FSource || FRing.empty() || FSource->GetSize() <= 0) return;
  {
    std::lock_guard<std::mutex> hold(FDevice.FLock);
    FWriteAt = FPlayAt = 0;
    FPhase = 0;
    FPlayedSinceFill = FUnplayed = 0;
    FSourceEnded = false;
  }
  // FillRing takes the lock, which is not recursive, so the block above had to release it.
  // FPlaying is still false, which keeps the mixer off the half-filled ring.
  FillRing(static_cast<uint32_t>(FRing.size()));
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  FPlaying = true;
}

void SoundStream::Stop() {
  std::lock_guard<std::mutex> hold(FDevice.FLock);
  // The ring keeps its memory, but Play resets both positions and fills it anew, so what was
  // written ahead is not heard.
  FPlaying = false;
}

void SoundStream::Update() {
  uint32_t played;
  {
    std::lock_guard<std::mutex> hold(FDevice.FLock);
    if (!FPlaying) return;
    played = FPlayedSinceFill;
    // Taken and cleared under one lock; bytes played while FillRing reads the source count towards
    // the next Update.
    FPlayedSinceFill = 0;
  }
  if (played > 0) FillRing(played);
}

// --- The mixer --------------------------------------------------------------

SoundDevice::~SoundDevice() = default;

// The caller holds FLock. Position is carried between calls, so a wave continues smoothly from one
// output block to the next.
void SoundDevice::MixEffects(int32_t* Sum, size_t Frames) {
  for (Voice& v : FVoices) {
    const SoundEffect::Samples& wave = *v.Wave;
    const uint32_t frameBytes = WaveFrameBytes(wave.Format);
    const uint64_t frames = wave.Data.size() / frameBytes;
    const uint64_t step = StepOf(RateOf(v.Owner->FFrequency, wave.Format));
    const int32_t gain = GainOf(v.Owner->FVolume);
    for (size_t i = 0; i < Frames; ++i) {
      uint64_t at = v.Position >> 32;
      if (at >= frames) {
        if (!v.Looped) break;
        // The remainder keeps the fraction of a frame, so a loop does not drift: in a wave of 441
        // frames, 441.5 becomes 0.5.
        v.Position %= frames << 32;
        at = v.Position >> 32;
      }
      AddFrame(Sum + 2 * i, wave.Data.data() + at * frameBytes, wave.Format, gain);
      v.Position += step;
    }
  }
  // Ended voices are removed after the loop, as erasing inside it would invalidate the iteration.
  std::erase_if(FVoices, [](const Voice& v) {
    return !v.Looped && (v.Position >> 32) >= v.Wave->Data.size() / WaveFrameBytes(v.Wave->Format);
  });
}

void SoundDevice::MixStream(int32_t* Sum, size_t Frames) {
  SoundStream* s = FStream;
  if (!s || !s->FPlaying || s->FRing.empty()) return;
  const uint32_t frameBytes = WaveFrameBytes(s->FFormat);
  const uint32_t ringBytes = static_cast<uint32_t>(s->FRing.size());
  const uint64_t step = StepOf(RateOf(s->FFrequency, s->FFormat));
  const int32_t gain = GainOf(s->FVolume);
  for (size_t i = 0; i < Frames; ++i) {
    AddFrame(Sum + 2 * i, s->FRing.data() + s->FPlayAt, s->FFormat, gain);
    s->FPhase += step;
    // Only whole frames move the play position; the fraction waits in FPhase. At 22050 Hz that is
    // one frame for every second output frame.
    const uint64_t bytes = (s->FPhase >> 32) * frameBytes;
    s->FPhase &= 0xFFFFFFFFu;
    if (bytes == 0) continue;
    s->FPlayAt = static_cast<uint32_t>((s->FPlayAt + bytes) % ringBytes);
    // If Update comes late, the mixer may go round more than once; the cap keeps the next fill
    // within one ring.
    s->FPlayedSinceFill = static_cast<uint32_t>(std::min<uint64_t>(ringBytes, s->FPlayedSinceFill + bytes));
    // The count is unsigned and leaves out silence, so it is held at 0 instead of wrapping.
    s->FUnplayed -= static_cast<uint32_t>(std::min<uint64_t>(s->FUnplayed, bytes));
    // A wave that is not looped stops once its last written byte was heard.
    if (s->FSourceEnded && s->FUnplayed == 0) {
      s->FPlaying = false;
      return;
    }
  }
}

void SoundDevice::Mix(int16_t* Out, size_t Frames) {
  // Sums are kept in 32 bits and clamped at the end, so 30000 + 10000 - 15000 gives 25000 instead
  // of being cut midway.
  std::vector<int32_t> sum(2 * Frames, 0);
  {
    std::lock_guard<std::mutex> hold(FLock);
    MixEffects(sum.data(), Frames);
    MixStream(sum.data(), Frames);
  }
  for (size_t i = 0; i < sum.size(); ++i)
    Out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
}

// --- The fake device and the choice of device -------------------------------

void FakeSoundDevice::PlayMs(uint32_t Ms) {
  // In 32 bits the product would overflow beyond about 97 seconds. One millisecond gives 44
  // frames.
  PlayFrames(static_cast<size_t>(static_cast<uint64_t>(OutputRate) * Ms / 1000));
}

void FakeSoundDevice::PlayFrames(size_t Frames) {
  FOutput.assign(2 * Frames, 0);
  Mix(FOutput.data(), Frames);
  FPlayed += Frames * OutputFrameBytes;
}

namespace {
// A static inside a function is built on first use, so an opener can be installed even during
// static initialisation.
SoundDeviceOpener& InstalledOpener() {
  static SoundDeviceOpener opener;
  return opener;
}
}  // namespace

std::unique_ptr<SoundDevice> OpenSoundDevice() {
  if (InstalledOpener()) return InstalledOpener()();
  return OpenSdlSoundDevice();
}

SoundDeviceOpener SetSoundDeviceOpener(SoundDeviceOpener Opener) {
  SoundDeviceOpener previous = std::move(InstalledOpener());
  InstalledOpener() = std::move(Opener);
  return previous;
}
