// The sample sounds play: the tone once, the music piece looped past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/test_paths.h"

namespace {

// One sample beyond 1000 in either direction is enough; an empty or quiet block gives false.
bool Audible(const std::vector<int16_t>& Samples) {
  return std::any_of(Samples.begin(), Samples.end(), [](int16_t s) { return std::abs(s) > 1000; });
}

TEST(SampleSounds, TheToneAndTheLoopedPiecePlay) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "Sound");
  ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "Sound/Sounds.mrg"),
                              DataFolder + "Sound\\Sounds.mrg"));
  FakeSoundDevice* device = nullptr;
  // The opener must be in place before the player is constructed, since the constructor opens the
  // output. The player owns the device, so the raw pointer is good only until SoundForm is reset.
  SoundDeviceOpener previous = SetSoundDeviceOpener([&device] {
    auto made = std::make_unique<FakeSoundDevice>();
    device = made.get();
    return made;
  });
  SoundForm = std::make_unique<TsoundForm>("Sound\\Sounds.mrg", "Sound\\f.mrg", "Sound\\a.mrg",
                                           "Sound\\b.mrg", "Sound\\c.mrg", "Sound\\d.mrg",
                                           "Sound\\e.mrg");
  ASSERT_TRUE(SoundForm->FAvailable);
  // Both switches start off, and while they are off the loads answer -1 and nothing would sound.
  SoundForm->ToggleEffects();
  SoundForm->ToggleMusic();

  PlaySoundEffect("sg01", true);
  device->PlayMs(100);
  EXPECT_TRUE(Audible(device->LastOutput()));
  // With the first 100 ms this reaches 300 ms, past the tone's 250, so the next block must be
  // silent.
  device->PlayMs(200);  // the tone is a quarter of a second
  device->PlayMs(100);
  EXPECT_FALSE(Audible(device->LastOutput()));

  PlayMusic("BAK001");
  for (int tick = 0; tick < 600; ++tick) {  // 12 s of 20 ms ticks: past the piece's 8 s
    device->PlayMs(20);
    SoundForm->UpdateMusic();
    // Checks once a second, at ticks 49, 99 and so on up to 599; the later ones fall after the
    // wrap.
    if (tick % 50 == 49) { EXPECT_TRUE(Audible(device->LastOutput())) << tick; }
  }
  EXPECT_TRUE(SoundForm->FAudioStream->Playing());

  // The current name outlives the player; left set, it would make a later PlayMusic of that name
  // do nothing.
  SoundForm.reset();
  SetSoundDeviceOpener(std::move(previous));
  LastEffectName.clear();
  CurrentMusicName.clear();
}

}  // namespace
