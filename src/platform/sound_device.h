#pragma once
// Sound output: our own mixer in place of the system's sound buffers.
//
// A SoundDevice mixes two kinds of sound into one 44,100 Hz stereo output:
// effects (SoundEffect), each a RIFF WAVE held whole in memory and played
// any number of times at once, and one music stream (SoundStream), fed from a
// WaveStream a part at a time through a ring buffer that the game refills
// once a tick. Who pulls the mixed output differs: the SDL device's audio
// callback, or a test that moves the FakeSoundDevice's clock of played bytes
// by hand. Every call of the game happens on the main thread; the device's
// lock keeps the SDL callback out while the game changes what plays.
//
// Wave data must be PCM, 8 or 16 bits, mono or stereo; another format loads
// (for effects: raises) but plays silence.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/errors.h"

// A wave file or stream that cannot be read ("Wave is invalid", ...).
class EWaveStreamError : public Exception {
public:
  using Exception::Exception;
};

// The wave format record of a "fmt " chunk (the first 18 bytes of it).
struct WaveFormat {
  uint16_t FormatTag = 0;  // 1 = PCM
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
  uint16_t ExtraSize = 0;
};
// Bytes of the record that a "fmt " chunk may fill; the rest of a longer
// chunk is skipped.
constexpr uint32_t WaveFormatRecordSize = 18;

// True when the mixer can play samples of Format.
bool WaveFormatPlayable(const WaveFormat& Format);
// Bytes of one sample frame (all channels) of a playable format.
uint32_t WaveFrameBytes(const WaveFormat& Format);

// Where the parts of a RIFF WAVE file lie. The chunk walk follows each
// chunk's stated size exactly (no pad byte after an odd size), stops at a
// chunk named with four zero bytes or at the end of the file; the data size
// is cut to the bytes the file holds.
struct RiffWaveLayout {
  WaveFormat Format;
  uint32_t FormatSize = 0;  // bytes copied into Format
  bool HasFormat = false;
  int64_t DataStart = 0;
  int64_t DataSize = 0;
};
// Reads Count bytes at Offset of the file into Buffer; Offset + Count never
// passes the file size given to WalkRiffWave.
using RiffReadAt = std::function<void(int64_t Offset, void* Buffer, uint32_t Count)>;
// Walks a file of FileSize bytes. Raises EWaveStreamError "Wave is invalid"
// unless it begins with "RIFF", any 4 bytes, "WAVE".
RiffWaveLayout WalkRiffWave(int64_t FileSize, const RiffReadAt& ReadAt);

// A source of wave data for the music stream: a position within the sample
// data, the format record and a read of the data.
class WaveStream {
public:
  virtual ~WaveStream() = default;

  WaveFormat Format;
  uint32_t FormatSize = 0;
  // Position within the sample data, in bytes.
  int64_t Position = 0;

  // Bytes of sample data.
  virtual int64_t GetSize() = 0;
  // Reads up to Count bytes at Position, cut to what is left of the data,
  // and moves Position on by what was read; returns that count.
  int64_t Read(void* Buffer, int64_t Count);

protected:
  // Reads Count bytes (already cut to the data left) at Position.
  virtual int64_t ReadWave(void* Buffer, int64_t Count) = 0;
};

class SoundDevice;

// One sound effect: a wave held in memory, played from the start each time;
// copies overlap without limit, except that a looped effect restarts its one
// playing copy.
class SoundEffect {
public:
  explicit SoundEffect(SoundDevice& Device);
  // Stops every copy.
  ~SoundEffect();
  SoundEffect(const SoundEffect&) = delete;
  SoundEffect& operator=(const SoundEffect&) = delete;

  // The name its owner knows it by.
  std::string Name;

  // Takes the wave from a whole RIFF WAVE file. Raises EWaveStreamError
  // "Wave is invalid" for a file that is not one, has no format or has a
  // format the mixer cannot play; the effect is then silent.
  void LoadWave(const std::string& FileBytes);
  bool HasWave() const;

  // Attenuation in hundredths of a decibel: 0 full volume, -10,000 silence.
  void SetVolume(int32_t Volume);
  // Playback rate in Hz; 0 plays at the wave's own rate.
  void SetFrequency(int32_t Frequency);
  // Changing it stops every copy.
  void SetLooped(bool Looped);
  int32_t Volume() const { return FVolume; }
  int32_t Frequency() const { return FFrequency; }
  bool Looped() const { return FLooped; }

  void Play();
  void Stop();
  // Copies playing now.
  int32_t PlayingCount() const;

private:
  friend class SoundDevice;
  struct Samples;
  SoundDevice& FDevice;
  std::shared_ptr<const Samples> FSamples;
  int32_t FVolume = 0;
  int32_t FFrequency = 0;
  bool FLooped = false;
};

// The music stream: a ring buffer of BufferLength milliseconds of the bound
// wave's format. Play fills the whole ring ahead; the mixer plays the ring
// round and round; Update writes into it as many bytes as have been played
// since the previous fill, read from the wave (from its start again when
// looped). Nothing refills the ring by itself.
class SoundStream {
public:
  explicit SoundStream(SoundDevice& Device);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  uint32_t BufferLength = 2000;  // milliseconds

  // Binds Source (not owned; nullptr unbinds); stops the stream and makes
  // the ring for the source's format.
  void SetWaveStream(WaveStream* Source);
  WaveStream* GetWaveStream() const { return FSource; }
  void SetLooped(bool Looped) { FLooped = Looped; }
  bool Looped() const { return FLooped; }
  void SetVolume(int32_t Volume);
  void SetFrequency(int32_t Frequency);
  // Makes the ring anew, empty.
  void RecreateBuf();
  // Fills the ring from the source's position and starts playing; does
  // nothing while playing, without a source, or when the source is empty
  // or of a format the mixer cannot play.
  void Play();
  // Stops playing and drops the ring; the source's position stays where the
  // filling left it, so Play goes on from there.
  void Stop();
  // Refills what was played since the previous fill.
  void Update();
  bool Playing() const;
  // Bytes of the ring (0 without a playable source).
  uint32_t BufferBytes() const;

private:
  friend class SoundDevice;
  void FillRing(uint32_t Count);
  void ReadFromSource(uint8_t* Target, uint32_t Count);

  SoundDevice& FDevice;
  WaveStream* FSource = nullptr;
  WaveFormat FFormat;
  bool FLooped = false;
  bool FSourceEnded = false;
  // The ring; the parts below are shared with the mixer, under the lock.
  std::vector<uint8_t> FRing;
  uint32_t FWriteAt = 0;       // next byte Update writes
  uint32_t FPlayAt = 0;        // next byte the mixer plays
  uint64_t FPhase = 0;         // fraction of a frame played (32.32)
  uint32_t FPlayedSinceFill = 0;
  uint32_t FUnplayed = 0;      // bytes of wave data written and not yet played
  bool FPlaying = false;
  int32_t FVolume = 0;
  int32_t FFrequency = 0;
};

// The mixer and its output. Open one with OpenSoundDevice.
class SoundDevice {
public:
  virtual ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // The output: 44,100 stereo frames of signed 16-bit samples a second.
  static constexpr uint32_t OutputRate = 44100;
  static constexpr uint32_t OutputFrameBytes = 4;

  // Mixes Frames frames of every playing sound into Out (2 x Frames
  // samples) and moves them all on.
  void Mix(int16_t* Out, size_t Frames);

protected:
  SoundDevice() = default;
  // Held while the game changes what plays and while the output mixes.
  std::mutex FLock;

private:
  friend class SoundEffect;
  friend class SoundStream;
  // One playing copy of an effect.
  struct Voice {
    const SoundEffect* Owner;
    std::shared_ptr<const SoundEffect::Samples> Wave;
    uint64_t Position;  // in frames of the wave, 32.32 fixed point
    bool Looped;
  };
  void MixEffects(int32_t* Sum, size_t Frames);
  void MixStream(int32_t* Sum, size_t Frames);

  std::vector<Voice> FVoices;
  SoundStream* FStream = nullptr;
};

// A device whose output is pulled by hand: its clock counts the output bytes
// played so far.
class FakeSoundDevice : public SoundDevice {
public:
  // Plays Ms milliseconds of output (rounded down to whole frames).
  void PlayMs(uint32_t Ms);
  void PlayFrames(size_t Frames);
  uint64_t PlayedBytes() const { return FPlayed; }
  // The output of the last PlayMs or PlayFrames (2 samples a frame).
  const std::vector<int16_t>& LastOutput() const { return FOutput; }

private:
  uint64_t FPlayed = 0;
  std::vector<int16_t> FOutput;
};

// Opens the system's sound output (SDL2 audio), or what a test installed in
// its place. Raises Exception when no output can be opened.
std::unique_ptr<SoundDevice> OpenSoundDevice();
using SoundDeviceOpener = std::function<std::unique_ptr<SoundDevice>()>;
// Installs the opener OpenSoundDevice uses (empty: the system's output) and
// returns the one installed before.
SoundDeviceOpener SetSoundDeviceOpener(SoundDeviceOpener Opener);
// Opens the SDL2 audio output whatever is installed.
std::unique_ptr<SoundDevice> OpenSdlSoundDevice();
