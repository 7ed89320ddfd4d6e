// Builds the sample sounds: "Sound\Sounds.mrg" with a short tone (the effects
// "sg01" and "sg16", the travel animation's "120402b", "391801a" and
// "391308b", the duels' "sg04", "sg13", "sg17", "sg19", "390903b" and
// "800901", the action games' "sg02", "sg05", "sg07", "sg09", "sg11", "sg12"
// and "sg18"), a music piece ("BAK001", the piece of the default scene music
// kind) and the two battle pieces "Fight" and "Fight3", and the settings of
// the sample character 1001 (the character of the test gateway's scenarios)
// with music and sound effects switched on, so that entering the world plays
// the piece.
//
// Usage: make_sample_sounds <data folder>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "testkit/mrg_writer.h"
#include "testkit/wave_writer.h"

namespace {

constexpr uint32_t Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// Appends Ms milliseconds of a sine tone of Hz, faded in and out over 10 ms
// so that the notes do not click.
void AddNote(std::string& Samples, double Hz, uint32_t Ms, double Level) {
  const uint32_t frames = Rate * Ms / 1000;
  const uint32_t fade = Rate / 100;
  RecordWriter w(Samples);
  for (uint32_t i = 0; i < frames; ++i) {
    double envelope = 1.0;
    if (i < fade) envelope = double(i) / fade;
    if (frames - i < fade) envelope = double(frames - i) / fade;
    const double v = Level * envelope * std::sin(2 * Pi * Hz * i / Rate);
    w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
  }
}

std::string Wave(const std::string& Samples) {
  WaveWriter w;
  w.Rate = Rate;
  w.Samples = Samples;
  return w.Build();
}

std::string Tone() {
  std::string samples;
  AddNote(samples, 880, 250, 0.4);
  return Wave(samples);
}

// A slow pentatonic tune of eight seconds that loops without a seam.
std::string Tune() {
  static const double notes[] = {293.66, 329.63, 392.00, 440.00, 392.00, 329.63, 293.66, 246.94,
                                 220.00, 246.94, 293.66, 329.63, 293.66, 246.94, 220.00, 196.00};
  std::string samples;
  for (double hz : notes) AddNote(samples, hz, 500, 0.25);
  return Wave(samples);
}

// A brisk battle piece of four seconds; the second battle piece a fourth
// higher.
std::string BattleTune(bool Higher) {
  static const double notes[] = {220.00, 261.63, 293.66, 329.63, 293.66, 261.63, 220.00, 196.00};
  std::string samples;
  for (double hz : notes) AddNote(samples, Higher ? hz * 4 / 3 : hz, 250, 0.3);
  for (double hz : notes) AddNote(samples, Higher ? hz * 4 / 3 : hz, 250, 0.3);
  return Wave(samples);
}

void WriteSettings(const std::string& Folder) {
  DataFolder = Folder;
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->SetDefaults();
  GameSet->FMusic = 1;
  GameSet->FSound = 1;
  SaveCharacterSettings();
  GameSet.reset();
  OwnRole.reset();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_sounds <data folder>\n");
    return 2;
  }
  std::string folder = Files::FromNativePath(argv[1]);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  try {
    Files::ForceDirectories(folder + "Sound");
    MrgWriter sounds;
    sounds.Add("sg01", Tone());
    sounds.Add("sg16", Tone());  // a sand castle of the own player finished
    // The travel animation: the lift and the small and large arrivals.
    for (const char* name : {"120402b", "391801a", "391308b"}) sounds.Add(name, Tone());
    // The cues of the drinking and magic-ball duels.
    for (const char* name : {"sg04", "sg13", "sg17", "sg19", "390903b", "800901"}) sounds.Add(name, Tone());
    // The cues of the acupoint, dodging, jumping, bird, poison, eagle and
    // paper-cutting games.
    for (const char* name : {"sg02", "sg03", "sg05", "sg06", "sg07", "sg08", "sg09", "sg10", "sg11", "sg14", "sg15",
                             "sg18", "sg20"})
      sounds.Add(name, Tone());
    sounds.Add("BAK001", Tune());
    sounds.Add("Fight", BattleTune(false));
    sounds.Add("Fight3", BattleTune(true));
    // The needle tattoo's cues (off the pattern, a creature, lost, time over)
    // and its piece, which the action games also play as a cue (one entry:
    // a name stored twice spoils the archive's index).
    for (const char* name : {"102216b", "100701b", "230305b", "110507b"}) sounds.Add(name, Tone());
    sounds.Add("sg12", Tune());
    sounds.Write(folder + "Sound\\Sounds.mrg");
    WriteSettings(folder);
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_sample_sounds: %s\n", e.what());
    return 1;
  }
  std::printf("sample sounds written to %s\n", argv[1]);
  return 0;
}
