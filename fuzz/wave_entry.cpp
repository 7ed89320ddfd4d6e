// Reads the fuzz bytes as a sound entry of an archive, both ways the sound
// player reads one: whole, as an effect, and as a music stream read from
// the archive a part at a time, played and refilled on a fake output.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "testkit/mrg_writer.h"
#include "testkit/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  const std::string entry(reinterpret_cast<const char*>(data), size);
  MrgWriter writer;
  writer.Add("wave", entry);
  writer.Add("zz", std::string(64, '\x07'));  // bytes after the entry that must never be used
  const std::string archive = writer.Build();
  std::ofstream(folder.Native() + "/fuzz.mrg", std::ios::binary | std::ios::trunc)
      .write(archive.data(), std::streamsize(archive.size()));
  Twb_MrgFile mrg(folder.Path() + "fuzz.mrg");
  const int32_t index = mrg.IndexOf("wave");

  FakeSoundDevice device;
  SoundEffect effect(device);
  try {
    effect.LoadWave(entry);
    effect.Play();
  } catch (const EWaveStreamError&) {
  }
  device.PlayFrames(256);

  Twb_WaveStream wave(mrg, index);
  try {
    wave.Open();
  } catch (const EWaveStreamError&) {
    return 0;
  }
  if (wave.FDataStart < 0 || wave.FDataSize < 0 ||
      int64_t{wave.FDataStart} + wave.FDataSize > mrg.GetSize(index))
    __builtin_trap();
  SoundStream stream(device);
  stream.BufferLength = 50;
  stream.SetWaveStream(&wave);
  stream.SetLooped(true);
  stream.Play();
  for (int i = 0; i < 4; ++i) {
    device.PlayFrames(441);
    stream.Update();
  }
  stream.SetWaveStream(nullptr);
  return 0;
}
