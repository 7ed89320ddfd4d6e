#pragma once
// A test of the martial-art effects: a data folder with the effect and
// picture archives the test fills, the martial-art manager over them, the
// effect picture cache, the back buffer, the sound player on a fake device
// and the test clock. Start writes the archives and makes the manager.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/sound_device.h"
#include "testkit/data_folder.h"
#include "testkit/kf_effect_writer.h"
#include "testkit/mrg_writer.h"

class TVW_KFHandle;
class Twb_PlainPic;

// An effect entry of Frames frames, each showing one 20 x 20 disc picture
// (frame i shows frame i mod 4 of the 4-frame strip Picture).
KFEffectEntryFields KFTestEffect(uint8_t PathKind, uint8_t Opening, int Frames,
                                 const std::string& Picture = "501");

class KFEffectFixture : public ::testing::Test {
protected:
  KFEffectFixture();
  ~KFEffectFixture() override;

  void Start();
  // Effect archive K (1 dat\KKF.dat .. 10), picture archive K (1
  // pic\KongFu.mrg .. 9).
  void AddEffect(int K, const std::string& Name, const KFEffectEntryFields& F);
  // A strip of Frames square frames of Size pixels (discs of Colour).
  void AddPicture(int K, const std::string& Name, int32_t Size = 20, uint16_t Colour = 0x0841,
                  int32_t Frames = 4);
  int32_t Load(int32_t Art, int32_t Owner = 0);
  int32_t KindOf(int32_t Art, int32_t Owner = 0);
  TVW_KFHandle& H(int32_t Slot);
  // The back buffer all black again.
  void Clear();
  // The centre of what was drawn since the last Clear; (-1, -1) for nothing.
  std::pair<int32_t, int32_t> DrawnCentre() const;
  // Writes the back buffer as the PNG file BuildDir + Name.
  void WriteFrame(const std::string& BuildDir, const std::string& Name) const;

  ScopedDataFolder Data;
  ScopedTestClock Clock;
  SoundDeviceOpener FPreviousOpener;
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;  // the program's frame picture, back at the end
  std::map<int, MrgWriter> Effects, Pictures;
};
