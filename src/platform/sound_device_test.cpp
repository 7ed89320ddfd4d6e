/*
 * Tests the RIFF chunk walk, effect playback, the music stream's ring and the choice of output
 * device. Playback tests mostly pull frames from a FakeSoundDevice by hand, so time moves in exact
 * frames, and compare the last output with computed samples. Effects use a constant level, which
 * makes gain and overlap easy to predict; streams use counting samples, so a heard value tells
 * which frame was played. The last test runs against SDL in real time instead.
 */
#include "platform/sound_device.h"

#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "testkit/wave_writer.h"

namespace {

RiffWaveLayout Walk(const std::string& File) {
  return WalkRiffWave(static_cast<int64_t>(File.size()),
                      [&](int64_t Offset, void* Buffer, uint32_t Count) {
                        // Checks the walk's promise that no read passes the end of the file. A
                        // failed ASSERT returns from this lambda, before the copy.
                        ASSERT_LE(Offset + Count, static_cast<int64_t>(File.size()));
                        std::memcpy(Buffer, File.data() + Offset, Count);
                      });
}

TEST(RiffWave, WalksChunksByTheirStatedSizes) {
  struct Case {
    const char* Name;
    WaveWriter Wave;
    bool HasFormat;
    int64_t DataStart, DataSize;
  };
  WaveWriter plain;
  plain.Samples = "abcdef";
  WaveWriter oddExtra = plain;  // a 3-byte chunk: no pad byte before "data"
  oddExtra.ExtraChunk = "xyz";
  WaveWriter longFormat = plain;  // a format chunk of 16 + 6 bytes
  // The length is given because the text holds a zero byte. The first two bytes land in ExtraSize
  // as 2, low byte first; the rest lies past the 18-byte record.
  longFormat.FormatTail = std::string("\x02\x00zzzz", 6);
  WaveWriter noData = plain;
  noData.WithData = false;
  WaveWriter noFormat = plain;
  noFormat.WithFormat = false;
  WaveWriter overstated = plain;  // the data chunk claims more than the file holds
  overstated.StatedDataSize = 0xFFFFFFF0;
  // The data start adds the 12-byte file header, the format chunk (8 + 16) and the data chunk's
  // own 8-byte header: 44 for the plain file. The odd chunk adds 8 + 3, giving 55.
  const Case cases[] = {
      {"plain", plain, true, 12 + 24 + 8, 6},
      {"odd extra chunk", oddExtra, true, 12 + 24 + 8 + 3 + 8, 6},
      {"long format chunk", longFormat, true, 12 + 30 + 8, 6},
      {"no data", noData, true, 0, 0},
      {"no format", noFormat, false, 12 + 8, 6},
      {"overstated data", overstated, true, 12 + 24 + 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const RiffWaveLayout l = Walk(c.Wave.Build());
    EXPECT_EQ(l.HasFormat, c.HasFormat);
    EXPECT_EQ(l.DataStart, c.DataStart);
    EXPECT_EQ(l.DataSize, c.DataSize);
    if (c.HasFormat) {
      EXPECT_EQ(l.Format.Channels, 1);
      EXPECT_EQ(l.Format.SamplesPerSec, 22050u);
      EXPECT_EQ(l.Format.BitsPerSample, 16);
    }
  }
  // The record takes at most its own 18 bytes of a longer chunk.
  EXPECT_EQ(Walk(longFormat.Build()).FormatSize, WaveFormatRecordSize);
  EXPECT_EQ(Walk(longFormat.Build()).Format.ExtraSize, 2);
  // A 16-byte chunk ends before ExtraSize, so the size reported is what was really copied.
  EXPECT_EQ(Walk(plain.Build()).FormatSize, 16u);
}

TEST(RiffWave, RefusesAFileWithoutItsMagic) {
  WaveWriter bad;
  bad.Samples = "ab";
  bad.Magic = "RIFX";
  EXPECT_THROW(Walk(bad.Build()), EWaveStreamError);
  // Right magic, but the file ends before the "WAVE" mark.
  EXPECT_THROW(Walk("RIFF"), EWaveStreamError);
  std::string notWave = WaveWriter{}.Build();
  // Offset 8 follows "RIFF" and the 4-byte size, so this spoils the "WAVE" mark alone.
  notWave[8] = 'X';
  EXPECT_THROW(Walk(notWave), EWaveStreamError);
}

TEST(RiffWave, AHugeChunkSizeEndsTheWalkInsteadOfWrapping) {
  WaveWriter w;
  w.Samples = "abcd";
  w.ExtraChunk = "q";
  std::string file = w.Build();
  // The extra chunk's size becomes 0xFFFFFFFF: in 32 bits the walk would
  // wrap back to the start of the file.
  const size_t at = file.find("LIST") + 4;
  file.replace(at, 4, "\xFF\xFF\xFF\xFF", 4);
  const RiffWaveLayout l = Walk(file);
  // The format chunk comes before the damaged one and is still found; the data chunk behind it is
  // not reached.
  EXPECT_TRUE(l.HasFormat);
  EXPECT_EQ(l.DataSize, 0);
}

std::string ToneFile(uint32_t Rate, uint32_t Frames, int16_t Amplitude = 1000) {
  WaveWriter w;
  w.Rate = Rate;
  w.Samples = SquareWave16(Rate, Frames, 0, Amplitude);  // a constant level
  return w.Build();
}

TEST(SoundEffectPlay, CopiesOverlapAndEachEndsByItself) {
  FakeSoundDevice device;
  SoundEffect e(device);
  e.LoadWave(ToneFile(44100, 4410));  // 100 ms
  e.Play();
  // 50 ms are 2205 of the wave's 4410 frames, so the second copy starts when the first is halfway.
  device.PlayMs(50);
  e.Play();
  EXPECT_EQ(e.PlayingCount(), 2);
  device.PlayFrames(1);
  // Two copies at level 1000 add up; the mono wave gives the same on both sides.
  EXPECT_EQ(device.LastOutput()[0], 2000);
  EXPECT_EQ(device.LastOutput()[1], 2000);
  // 60 ms are 2646 frames: the first copy would be at 4852 of 4410, the second is at 2647.
  device.PlayMs(60);  // the first copy has ended
  EXPECT_EQ(e.PlayingCount(), 1);
  device.PlayMs(60);
  EXPECT_EQ(e.PlayingCount(), 0);
  device.PlayFrames(1);
  EXPECT_EQ(device.LastOutput()[0], 0);
}

TEST(SoundEffectPlay, ALoopedEffectRestartsItsOneCopy) {
  FakeSoundDevice device;
  SoundEffect e(device);
  e.LoadWave(ToneFile(44100, 441));
  e.SetLooped(true);
  e.Play();
  e.Play();
  EXPECT_EQ(e.PlayingCount(), 1);
  // The wave lasts 10 ms, so this goes round it 100 times.
  device.PlayMs(1000);
  EXPECT_EQ(e.PlayingCount(), 1);
  // The last sample is still at full level, so the loop leaves no silence at its end.
  EXPECT_EQ(device.LastOutput().back(), 1000);
  e.SetLooped(false);  // changing it stops the effect
  EXPECT_EQ(e.PlayingCount(), 0);
  e.Play();
  e.Stop();
  EXPECT_EQ(e.PlayingCount(), 0);
}

TEST(SoundEffectPlay, VolumeAndFrequency) {
  FakeSoundDevice device;
  SoundEffect e(device);
  e.LoadWave(ToneFile(22050, 2205, 10000));  // 100 ms at its own rate
  e.SetVolume(-600);                          // -6 dB: about half
  e.Play();
  device.PlayFrames(1);
  // 10000 times 10^-0.3 is about 5012; the tolerance allows for the fixed-point rounding down.
  EXPECT_NEAR(device.LastOutput()[0], 5012, 2);
  // Set while the copy plays, so this also shows that a volume change reaches a running voice.
  e.SetVolume(-10000);
  device.PlayFrames(1);
  EXPECT_EQ(device.LastOutput()[0], 0);
  e.Stop();
  e.SetVolume(0);
  e.SetFrequency(44100);  // twice its rate: over in 50 ms
  e.Play();
  // 49 ms are 2160 output frames, short of the wave's 2205; the 2 ms below add 88 and pass its
  // end.
  device.PlayMs(49);
  EXPECT_EQ(e.PlayingCount(), 1);
  device.PlayMs(2);
  EXPECT_EQ(e.PlayingCount(), 0);
}

TEST(SoundEffectPlay, AWaveThatCannotPlayIsRefusedAndStaysSilent) {
  FakeSoundDevice device;
  SoundEffect e(device);
  WaveWriter noFormat;
  noFormat.WithFormat = false;
  noFormat.Samples = "abcd";
  WaveWriter adpcm;
  adpcm.FormatTag = 2;
  adpcm.Samples = "abcd";
  WaveWriter badMagic;
  badMagic.Magic = "JUNK";
  // One writer lacks the format chunk, one has a format tag other than PCM and one has the wrong
  // magic. A refused load leaves no wave, so Play adds no voice.
  for (const WaveWriter& w : {noFormat, adpcm, badMagic}) {
    EXPECT_THROW(e.LoadWave(w.Build()), EWaveStreamError);
    EXPECT_FALSE(e.HasWave());
    e.Play();
    EXPECT_EQ(e.PlayingCount(), 0);
  }
  WaveWriter noData;
  noData.WithData = false;
  e.LoadWave(noData.Build());  // a wave of no samples plays nothing
  e.Play();
  EXPECT_EQ(e.PlayingCount(), 0);
}

// A wave stream over bytes in memory.
class MemoryWave : public WaveStream {
public:
  // There is no file header to parse, so the format is filled in by hand: 16-bit mono PCM, 2 bytes
  // a frame.
  explicit MemoryWave(std::string Data, uint32_t Rate = 44100) : FData(std::move(Data)) {
    Format.FormatTag = 1;
    Format.Channels = 1;
    Format.SamplesPerSec = Rate;
    Format.BitsPerSample = 16;
    Format.BlockAlign = 2;
    Format.AvgBytesPerSec = Rate * 2;
  }
  int64_t GetSize() override { return static_cast<int64_t>(FData.size()); }
  int64_t Reads = 0;

protected:
  int64_t ReadWave(void* Buffer, int64_t Count) override {
    ++Reads;
    // Needs no bounds check of its own, because Read cuts Count to the data left before calling
    // this.
    std::memcpy(Buffer, FData.data() + Position, static_cast<size_t>(Count));
    return Count;
  }

private:
  std::string FData;
};

TEST(SoundStreamPlay, KeepsTwoSecondsAheadAndRefillsWhatWasPlayed) {
  FakeSoundDevice device;
  SoundStream stream(device);
  MemoryWave wave(CountingSamples16(44100 * 5));  // 5 s
  stream.SetWaveStream(&wave);
  // Two seconds of 44100 frames at 2 bytes each: 176400 bytes.
  EXPECT_EQ(stream.BufferBytes(), 2u * 44100 * 2);
  stream.Play();
  EXPECT_TRUE(stream.Playing());
  EXPECT_EQ(wave.Position, 2 * 44100 * 2);
  device.PlayMs(100);
  EXPECT_EQ(wave.Position, 2 * 44100 * 2);  // nothing refills by itself
  stream.Update();
  // The 100 ms played are refilled, so the source is 2100 ms in, at byte 185220.
  EXPECT_EQ(wave.Position, (2000 + 100) * 44100 / 1000 * 2);
  stream.Update();  // nothing played since
  EXPECT_EQ(wave.Position, (2000 + 100) * 44100 / 1000 * 2);
  // The ring plays the wave in order: frame 4410 comes next.
  device.PlayFrames(1);
  EXPECT_EQ(device.LastOutput()[0], 4410);
}

TEST(SoundStreamPlay, StopDropsTheRingAndPlayGoesOnFromTheFillPosition) {
  FakeSoundDevice device;
  SoundStream stream(device);
  MemoryWave wave(CountingSamples16(44100 * 5));
  stream.SetWaveStream(&wave);
  stream.Play();
  device.PlayMs(100);
  stream.Update();
  stream.Stop();
  EXPECT_FALSE(stream.Playing());
  // The source is at byte 185220 here, frame 92610, although only 4410 frames have been heard.
  const int64_t filled = wave.Position;
  // Nothing is consumed while stopped, and Update returns at once, so the source must not move.
  device.PlayMs(100);
  stream.Update();
  EXPECT_EQ(wave.Position, filled);
  stream.Play();
  device.PlayFrames(1);
  // Playback resumes at the fill position, not where listening stopped. The frame number wraps to
  // 16 bits: 92610 becomes 27074.
  EXPECT_EQ(device.LastOutput()[0], static_cast<int16_t>(filled / 2));
}

TEST(SoundStreamPlay, ALoopedWaveWrapsToItsStart) {
  FakeSoundDevice device;
  SoundStream stream(device);
  stream.BufferLength = 100;                    // 4410 frames
  MemoryWave wave(CountingSamples16(3000));   // shorter than the ring
  stream.SetWaveStream(&wave);
  stream.SetLooped(true);
  stream.Play();
  // The 4410-frame ring takes the whole wave and then 1410 frames from its start.
  EXPECT_EQ(wave.Position, (4410 - 3000) * 2);
  device.PlayFrames(3000);
  device.PlayFrames(2);
  EXPECT_EQ(device.LastOutput()[0], 0);  // the wave's first frame again
  // Output is interleaved stereo, so index 2 is the left sample of the second frame.
  EXPECT_EQ(device.LastOutput()[2], 1);
  // One step plays and refills 882 frames. The ring is not a multiple of the wave's length, so the
  // loop point falls at changing places in it.
  for (int i = 0; i < 100; ++i) {  // many rounds of refilling
    device.PlayMs(20);
    stream.Update();
  }
  EXPECT_TRUE(stream.Playing());
  const int64_t heard = 3002 + 100 * 882;
  device.PlayFrames(1);
  // 3002 + 88200 frames were heard before this one: 91202, which is frame 1202 of the wave. A lost
  // or repeated byte in the refills would shift it.
  EXPECT_EQ(device.LastOutput()[0], heard % 3000);
}

TEST(SoundStreamPlay, AWaveThatIsNotLoopedStopsAfterItsLastByte) {
  FakeSoundDevice device;
  SoundStream stream(device);
  MemoryWave wave(CountingSamples16(1000));
  stream.SetWaveStream(&wave);
  stream.Play();
  // One frame of wave data is left, and the rest of the ring is silence, so the stream must still
  // be playing.
  device.PlayFrames(999);
  EXPECT_TRUE(stream.Playing());
  // The first frame plays the last sample and stops the stream; the second is silent.
  device.PlayFrames(2);
  EXPECT_FALSE(stream.Playing());
  EXPECT_EQ(device.LastOutput()[2], 0);
}

TEST(SoundStreamPlay, NothingToPlayIsHarmless) {
  FakeSoundDevice device;
  SoundStream stream(device);
  stream.Play();  // no source
  stream.Update();
  EXPECT_FALSE(stream.Playing());
  // The format is playable, so a ring is made; Play refuses because the source has no data.
  MemoryWave empty("");
  stream.SetWaveStream(&empty);
  stream.Play();
  EXPECT_FALSE(stream.Playing());
  MemoryWave odd("abcd");
  odd.Format.BitsPerSample = 12;  // no ring for a format the mixer cannot play
  stream.SetWaveStream(&odd);
  EXPECT_EQ(stream.BufferBytes(), 0u);
  stream.Play();
  EXPECT_FALSE(stream.Playing());
  stream.SetWaveStream(nullptr);
  stream.Play();
  EXPECT_FALSE(stream.Playing());
}

TEST(SoundDeviceChoice, AnInstalledOpenerReplacesTheSystemOutput) {
  // The previous opener is kept and put back at the end, so other tests see the same choice of
  // device.
  SoundDeviceOpener previous =
      SetSoundDeviceOpener([] { return std::make_unique<FakeSoundDevice>(); });
  std::unique_ptr<SoundDevice> device = OpenSoundDevice();
  EXPECT_NE(dynamic_cast<FakeSoundDevice*>(device.get()), nullptr);
  SetSoundDeviceOpener(std::move(previous));
}

bool SdlHasDummyAudio() {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::strcmp(SDL_GetAudioDriver(i), "dummy") == 0) return true;
  return false;
}

// The SDL output really pulls the mixer: a looped effect keeps playing and
// the music stream's ring is consumed, through SDL's silent dummy driver.
TEST(SdlSoundDevice, PlaysThroughTheDummyDriver) {
  if (!SdlHasDummyAudio()) GTEST_SKIP() << "SDL2 has no dummy audio driver";
  // SDL reads this variable when its audio starts, so it must be set before the device is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Declared before the effect and the stream so that it is destroyed after them: their
  // destructors still lock the device.
  std::unique_ptr<SoundDevice> device = OpenSdlSoundDevice();
  SoundEffect e(*device);
  e.LoadWave(ToneFile(22050, 2205));
  e.SetLooped(true);
  e.Play();
  SoundStream stream(*device);
  stream.BufferLength = 100;
  MemoryWave wave(CountingSamples16(44100));
  stream.SetWaveStream(&wave);
  stream.SetLooped(true);
  stream.Play();
  const int64_t filled = wave.Position;
  // A hang guard only: the dummy driver plays in real time.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  // Update moves the source only after the mixer has consumed part of the ring, so a changed
  // position shows that SDL's callback is pulling sound.
  while (wave.Position == filled && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stream.Update();
  }
  EXPECT_NE(wave.Position, filled);
  EXPECT_EQ(e.PlayingCount(), 1);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
