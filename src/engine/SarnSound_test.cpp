#include "engine/SarnSound.h"

#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/wave_writer.h"

namespace {

std::string Tone(int16_t Level, uint32_t Frames = 22050) {
  WaveWriter w;
  w.Rate = 44100;
  w.Samples = SquareWave16(44100, Frames, 0, Level);
  return w.Build();
}

std::string Counting(uint32_t Frames, const std::string& Extra = "") {
  WaveWriter w;
  w.Rate = 44100;
  w.Samples = CountingSamples16(Frames);
  w.ExtraChunk = Extra;
  return w.Build();
}

class SoundPlayer : public ::testing::Test {
protected:
  SoundPlayer() {
    FPrevious = SetSoundDeviceOpener([this] {
      auto device = std::make_unique<FakeSoundDevice>();
      Device = device.get();
      return device;
    });
    Files::ForceDirectories(DataFolder + "Sound");
  }
  ~SoundPlayer() override {
    SoundForm.reset();
    SetSoundDeviceOpener(std::move(FPrevious));
    LastEffectName.clear();
    LastEffectTime = 0;
    CurrentMusicName.clear();
    TickClock = 0;
  }

  // Archives 1 and 2 as written; the other five are made empty by the player.
  void Start(bool EffectsOn = true, bool MusicOn = true) {
    First.Write(DataFolder + "Sound\\a1.mrg");
    Second.Write(DataFolder + "Sound\\a2.mrg");
    SoundForm = std::make_unique<TsoundForm>("Sound\\a1.mrg", "Sound\\a2.mrg", "Sound\\a3.mrg",
                                             "Sound\\a4.mrg", "Sound\\a5.mrg", "Sound\\a6.mrg",
                                             "Sound\\a7.mrg");
    if (EffectsOn) SoundForm->ToggleEffects();
    if (MusicOn) SoundForm->ToggleMusic();
  }

  int32_t Copies(const std::string& Name) const {
    const int32_t index = SoundForm->IndexOfName(Name);
    return index < 0 ? 0 : SoundForm->FWaveList[index]->PlayingCount();
  }
  int16_t NextLeftSample() {
    Device->PlayFrames(1);
    return Device->LastOutput()[0];
  }

  ScopedDataFolder FData;
  SoundDeviceOpener FPrevious;
  FakeSoundDevice* Device = nullptr;
  MrgWriter First, Second;
};

std::string EffectName(int n) { return (n < 10 ? "sg0" : "sg") + std::to_string(n); }

TEST_F(SoundPlayer, EffectSlotsAreReplacedInTurn) {
  for (int n = 1; n <= 40; ++n) First.Add(EffectName(n), Tone(100));
  Start();
  for (int n = 1; n <= 17; ++n) PlaySoundEffect(EffectName(n), true);
  for (int slot = 4; slot <= 20; ++slot)
    EXPECT_EQ(SoundForm->FSlots[slot]->Name, "SG" + EffectName(slot - 3).substr(2));
  // The 18th takes slot 4, whose item leaves the wave list: the later items
  // move down one index and the new one is the last.
  EXPECT_EQ(SoundForm->IndexOfName("sg02"), 4);
  EXPECT_EQ(SoundForm->LoadEffect("sg18", false, 0, 0), 19);
  EXPECT_EQ(SoundForm->FSlots[4]->Name, "SG18");
  EXPECT_EQ(SoundForm->IndexOfName("sg02"), 3);
  EXPECT_EQ(SoundForm->IndexOfName("sg01"), -1);
  PlaySoundEffect("sg19", true);
  EXPECT_EQ(SoundForm->FSlots[5]->Name, "SG19");
  // A loaded effect is found again, never loaded twice.
  EXPECT_EQ(SoundForm->LoadEffect("SG19", false, 0, 0), 19);
  EXPECT_EQ(SoundForm->FNextSlot, 6);
  for (int n = 20; n <= 34; ++n) PlaySoundEffect(EffectName(n), true);
  EXPECT_EQ(SoundForm->FSlots[20]->Name, "SG34");
  // After slot 20 the turn goes back to slot 4, though it was played lately.
  PlaySoundEffect("sg18", true);
  PlaySoundEffect("sg35", true);
  EXPECT_EQ(SoundForm->FSlots[4]->Name, "SG35");
  EXPECT_EQ(SoundForm->FWaveList.size(), 20u);
}

TEST_F(SoundPlayer, TheSameEffectIsNotRepeatedWithin720Ms) {
  First.Add("sg01", Tone(100, 441000));  // 10 s: every play stays audible
  First.Add("sg02", Tone(100, 441000));
  Start();
  TickClock = 5000;
  PlaySoundEffect("sg01", true);
  struct Step {
    uint32_t At;
    const char* Name;
    bool Throttle;
    int32_t CopiesAfter;
  };
  const Step steps[] = {
      {5700, "SG01", true, 1},   // 700 ms: skipped
      {5720, "sg01", true, 1},   // 720 ms: skipped, the bound included
      {5721, "sg01", true, 2},   // 721 ms: played
      {5722, "sg01", false, 3},  // unthrottled: always
      {5723, "sg02", true, 3},   // another effect in between...
      {5724, "sg01", true, 4},   // ...so the first plays again at once
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.At);
    TickClock = s.At;
    PlaySoundEffect(s.Name, s.Throttle);
    EXPECT_EQ(Copies("sg01"), s.CopiesAfter);
  }
  EXPECT_EQ(LastEffectName, "SG01");
  EXPECT_EQ(LastEffectTime, 5724u);
}

TEST_F(SoundPlayer, EffectsOffPlayAndRememberNothing) {
  First.Add("sg01", Tone(100));
  Start(false, false);
  PlaySoundEffect("sg01", true);
  EXPECT_EQ(LastEffectName, "");
  EXPECT_EQ(SoundForm->LoadEffect("sg01", false, 0, 0), -1);
  EXPECT_EQ(SoundForm->FSlots[4]->Name, "");
  // Turning effects off stops what plays and hides the loaded effects.
  SoundForm->ToggleEffects();
  SoundForm->LoadEffect("sg01", true, 0, 0);
  SoundForm->PlayEffect("sg01");
  EXPECT_EQ(Copies("sg01"), 1);
  EXPECT_FALSE(SoundForm->ToggleEffects());
  EXPECT_EQ(SoundForm->IndexOfName("sg01"), -1);
  EXPECT_EQ(SoundForm->FWaveList[3]->PlayingCount(), 0);
}

TEST_F(SoundPlayer, TheEarlierArchiveWinsAndVolumeIsFull) {
  Second.Add("sg01", Tone(3000));
  First.Add("SG01", Tone(1000));
  Start();
  PlaySoundEffect("Sg01", true);
  EXPECT_EQ(NextLeftSample(), 1000);
}

TEST_F(SoundPlayer, ABadEffectWaveIsCaughtAndItsSlotStaysSilent) {
  WaveWriter noFormat;
  noFormat.WithFormat = false;
  noFormat.Samples = "abcd";
  First.Add("bad", noFormat.Build());
  First.Add("sg01", Tone(1000));
  Start();
  static std::vector<std::string> reports;
  reports.clear();
  SoundErrorLog = [](const std::string& Text) { reports.push_back(Text); };
  TickClock = 100;
  EXPECT_NO_THROW(PlaySoundEffect("bad", true));
  SoundErrorLog = nullptr;
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Sound effect BAD: Wave is invalid");
  EXPECT_EQ(LastEffectName, "BAD");
  EXPECT_EQ(SoundForm->FSlots[4]->Name, "BAD");
  EXPECT_FALSE(SoundForm->FSlots[4]->HasWave());
  PlaySoundEffect("sg01", true);
  EXPECT_EQ(SoundForm->FSlots[5]->Name, "SG01");
  EXPECT_EQ(NextLeftSample(), 1000);
}

TEST_F(SoundPlayer, MusicNamesCountCaseButTheArchiveDoesNot) {
  First.Add("SCENE1", Counting(441000));
  Start();
  PlayMusic("SCENE1");
  ASSERT_NE(SoundForm->FMusicWave, nullptr);
  EXPECT_TRUE(SoundForm->FAudioStream->Playing());
  // The wave in play is marked in a field only its opening writes (the
  // format record's size, which playback never reads): a wave made anew
  // carries the size its opening found, whatever address it is given.
  constexpr uint32_t Marked = 0xFFFFFFFF;
  SoundForm->FMusicWave->FormatSize = Marked;
  Device->PlayMs(500);
  PlayMusic("SCENE1");  // plays on
  ASSERT_NE(SoundForm->FMusicWave, nullptr);
  EXPECT_EQ(SoundForm->FMusicWave->FormatSize, Marked);
  EXPECT_EQ(NextLeftSample(), 22050);
  PlayMusic("scene1");  // another name: the same entry from its start
  EXPECT_EQ(CurrentMusicName, "scene1");
  ASSERT_NE(SoundForm->FMusicWave, nullptr);
  EXPECT_NE(SoundForm->FMusicWave->FormatSize, Marked);
  EXPECT_EQ(NextLeftSample(), 0);
}

TEST_F(SoundPlayer, StoppedMusicStaysStoppedForTheSameName) {
  First.Add("SCENE1", Counting(441000));
  Start();
  PlayMusic("SCENE1");
  StopMusic("ignored");
  EXPECT_EQ(CurrentMusicName, "SCENE1");
  PlayMusic("SCENE1");
  EXPECT_FALSE(SoundForm->FAudioStream->Playing());
  EXPECT_EQ(NextLeftSample(), 0);
}

TEST_F(SoundPlayer, MusicOffForgetsTheName) {
  First.Add("SCENE1", Counting(441000));
  Start(true, false);
  PlayMusic("SCENE1");
  EXPECT_EQ(CurrentMusicName, "");
  EXPECT_EQ(SoundForm->FMusicWave, nullptr);
  SoundForm->ToggleMusic();
  PlayMusic("SCENE1");
  EXPECT_TRUE(SoundForm->FAudioStream->Playing());
  // Turning music off stops the piece and the next PlayMusic forgets it.
  EXPECT_FALSE(SoundForm->ToggleMusic());
  EXPECT_FALSE(SoundForm->FAudioStream->Playing());
  PlayMusic("SCENE1");
  EXPECT_EQ(CurrentMusicName, "");
}

TEST_F(SoundPlayer, LoopedMusicIsRefilledFromTheEntryAndWraps) {
  // An odd-sized chunk before the samples: the walk takes no pad byte.
  First.Add("sea", Counting(30000, "odd"));
  Start();
  PlayMusic("sea");
  ASSERT_NE(SoundForm->FMusicWave, nullptr);
  EXPECT_EQ(SoundForm->FMusicWave->FDataStart, 12 + 24 + 8 + 3 + 8);
  EXPECT_EQ(SoundForm->FMusicWave->FDataSize, 60000);
  uint64_t heard = 0;
  for (int tick = 0; tick < 300; ++tick) {  // 6 s of 20 ms ticks
    Device->PlayMs(20);
    heard += 882;
    SoundForm->UpdateMusic();
  }
  EXPECT_EQ(NextLeftSample(), static_cast<int16_t>(heard % 30000));
  EXPECT_LT(SoundForm->FMusicWave->Position, 60000);
}

TEST_F(SoundPlayer, MusicThatCannotBeBoundIsHarmless) {
  WaveWriter noFormat;
  noFormat.WithFormat = false;
  noFormat.Samples = CountingSamples16(100);
  WaveWriter noData;
  noData.WithData = false;
  First.Add("nofmt", noFormat.Build());
  First.Add("nodata", noData.Build());
  First.Add("SCENE1", Counting(44100));
  Start();
  // Nothing ever bound and a name no archive holds: returns normally.
  EXPECT_NO_THROW(PlayMusic("missing"));
  EXPECT_FALSE(SoundForm->FAudioStream->Playing());
  PlayMusic("SCENE1");
  // A missing name leaves the bound piece, which starts again.
  StopMusic("");
  PlayMusic("other");
  EXPECT_TRUE(SoundForm->FAudioStream->Playing());
  // An entry without a format is refused after the previous piece went.
  EXPECT_THROW(PlayMusic("nofmt"), EWaveStreamError);
  EXPECT_EQ(SoundForm->FMusicWave, nullptr);
  EXPECT_FALSE(SoundForm->FAudioStream->Playing());
  PlayMusic("nodata");  // no samples: plays nothing
  EXPECT_FALSE(SoundForm->FAudioStream->Playing());
}

TEST_F(SoundPlayer, WithoutSoundOutputEveryCallDoesNothing) {
  First.Add("sg01", Tone(1000));
  First.Add("SCENE1", Counting(44100));
  SetSoundDeviceOpener([]() -> std::unique_ptr<SoundDevice> { throw Exception("no audio"); });
  Start();
  EXPECT_FALSE(SoundForm->FAvailable);
  EXPECT_TRUE(SoundForm->EffectsOn());  // the switches still flip
  EXPECT_TRUE(SoundForm->MusicOn());
  EXPECT_EQ(SoundForm->LoadEffect("sg01", false, 0, 0), -1);
  EXPECT_EQ(SoundForm->LoadMusic("SCENE1", true, 0, 0), -1);
  EXPECT_EQ(SoundForm->IndexOfName("sg01"), -1);
  PlaySoundEffect("sg01", true);
  StopSoundEffect("sg01");
  PlayMusic("SCENE1");
  StopMusic("");
  SoundForm->UpdateMusic();
  SoundForm->StopEffectAt(3);
  SoundForm->StopAll();
  SoundForm->ToggleEffects();
  SoundForm->ToggleMusic();
  EXPECT_TRUE(SoundForm->FWaveList.empty());
  EXPECT_EQ(SoundForm->FMusicWave, nullptr);
  SoundForm.reset();  // and goes quietly
}

TEST(WaveStreamEntry, OpensOnceAndReadsOnlyWhenOpen) {
  ScopedDataFolder data;
  MrgWriter w;
  w.Add("m", Counting(10));
  WaveWriter bad;
  bad.Magic = "RIFX";
  w.Add("bad", bad.Build());
  w.Write(DataFolder + "m.mrg");
  Twb_MrgFile archive("m.mrg");
  Twb_WaveStream stream(archive, archive.IndexOf("m"));
  EXPECT_EQ(stream.GetSize(), 0);
  uint8_t bytes[32];
  EXPECT_EQ(stream.Read(bytes, 4), 0);  // nothing before Open
  stream.Open();
  EXPECT_EQ(stream.GetSize(), 20);
  EXPECT_THROW(stream.Open(), EWaveStreamError);
  stream.Position = 6;
  EXPECT_EQ(stream.Read(bytes, 4), 4);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(stream.Read(bytes, 100), 10);  // cut to the data left
  Twb_WaveStream invalid(archive, archive.IndexOf("bad"));
  EXPECT_THROW(invalid.Open(), EWaveStreamError);
}

}  // namespace
