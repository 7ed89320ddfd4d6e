// Builds the sample sprites of a data folder: the role palettes, a few drawn
// figures (male bodies 1 to 4, female bodies 128 to 130) with their shadows
// and default clothes in poses 1 to 9 (1 walking, 7 standing, 8 and 9
// riding), a few creatures with the standard ground shadow, and the wish
// lanterns (42004-42006) with their ground effects (66002-66004).
//
// Usage: make_sample_sprites <data folder>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "testkit/mrg_writer.h"
#include "testkit/sprite_writer.h"

namespace {

uint16_t Rgb(int R, int G, int B) { return uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3)); }

// Frames per direction of every action: the creation preview counts up to 14.
constexpr int32_t Frames = 15;

struct SampleFigure {
  const char* Archive;
  const char* Body;    // body entry name before the action
  const char* Shadow;  // shadow entry name before the action
  const char* Layer;   // layer entry prefix
  const char* Tag;     // palette tag
  uint16_t Hair;
};

const SampleFigure Figures[] = {
    {"role\\boy01.mrg", "role\\m10000.cp", "role\\b10s.cp", "role\\m1", "M1", Rgb(72, 48, 24)},
    {"role\\boy02.mrg", "role\\m20000.cp", "role\\b20s.cp", "role\\m2", "M2", Rgb(24, 20, 20)},
    {"role\\boy03.mrg", "role\\m30000.cp", "role\\b30s.cp", "role\\m3", "M3", Rgb(160, 112, 48)},
    {"role\\boy04.mrg", "role\\m40000.cp", "role\\b40s.cp", "role\\m4", "M4", Rgb(120, 120, 128)},
    {"role\\girl.mrg", "role\\g10000.cp", "role\\g10s.cp", "role\\g1", "G1", Rgb(40, 24, 16)},
    {"role\\girl02.mrg", "role\\g20000.cp", "role\\g20s.cp", "role\\g2", "G2", Rgb(136, 56, 32)},
    {"role\\girl03.mrg", "role\\g30000.cp", "role\\g30s.cp", "role\\g3", "G3", Rgb(200, 176, 96)},
};

void Write(const std::string& Data, const std::string& Name, const std::string& Bytes) {
  const std::string path = Data + Name;
  Files::ForceDirectories(path.substr(0, path.find_last_of('\\')));
  Files::WriteAllAtomic(path, Bytes);
}

// A wish lantern of 7 flickering frames in each of the 8 directions, drawn
// up from its bottom centre: a paper body of Paper on a dark frame with a
// flame inside; Height sets its size.
std::string LanternEntry(uint16_t Paper, uint16_t Height) {
  const std::vector<uint16_t> palette = {0, Paper, Rgb(80, 40, 16), Rgb(255, 230, 120), Rgb(255, 170, 60)};
  const uint16_t w = uint16_t(Height * 2 / 3);
  std::vector<CpFrameFixture> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 7; ++f) {
      CpFrameFixture frame;
      frame.Width = w, frame.Height = Height;
      frame.OffsetX = int16_t(-w / 2), frame.OffsetY = int16_t(-Height);
      frame.Pixels.assign(size_t(w) * Height, 0);
      for (int y = 0; y < Height; ++y)
        for (int x = 0; x < w; ++x) {
          // Narrower at the top; a frame line top and bottom.
          const int half = w / 2 - (Height - y) * w / (5 * Height);
          if (std::abs(x - w / 2) > half) continue;
          uint8_t c = (y < 2 || y >= Height - 3) ? 2 : 1;
          const int fx = x - w / 2, fy = y - Height * 2 / 3;
          if (fx * fx + fy * fy < (f % 3 == 0 ? 10 : 16)) c = f % 2 ? 3 : 4;
          frame.Pixels[size_t(y) * w + x] = c;
        }
      frames.push_back(frame);
    }
  return BuildCpEntry(palette, frames);
}

// The glittering ring on the ground under a rising lantern: Radius wide, its
// dots turning with the frame.
std::string GroundEffectEntry(uint16_t Radius) {
  const std::vector<uint16_t> palette = {0, Rgb(255, 240, 160), Rgb(255, 190, 80)};
  const uint16_t w = uint16_t(Radius * 2 + 2), h = uint16_t(Radius / 2 + 2);
  std::vector<CpFrameFixture> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 7; ++f) {
      CpFrameFixture frame;
      frame.Width = w, frame.Height = h;
      frame.OffsetX = int16_t(-w / 2), frame.OffsetY = int16_t(-h / 2);
      frame.Pixels.assign(size_t(w) * h, 0);
      for (int k = 0; k < 16; ++k) {
        const double a = (k + f / 7.0) * 3.14159265 / 8;
        const int x = int(w / 2 + Radius * std::cos(a)), y = int(h / 2 + Radius / 4 * std::sin(a));
        if (x >= 0 && x < w && y >= 0 && y < h) frame.Pixels[size_t(y) * w + x] = uint8_t(1 + k % 2);
      }
      frames.push_back(frame);
    }
  return BuildCpEntry(palette, frames);
}


}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_sprites <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  Files::ForceDirectories(data + "role");

  const std::string clothes = SampleClothesEntry(Frames);
  const std::string shadow = SampleShadowEntry();
  std::vector<RolePaletteFixture> male, female;
  for (const SampleFigure& f : Figures) {
    MrgWriter archive;
    const std::string body = SampleBodyEntry(Frames, f.Hair);
    for (int action = 1; action <= 9; ++action) {
      const std::string a = std::to_string(action);
      archive.Add(f.Body + a, body);
      archive.Add(f.Shadow + a, shadow);
      archive.Add(std::string(f.Layer) + "MA01.cp" + a, clothes);
    }
    archive.Write(data + f.Archive);
    (f.Tag[0] == 'M' ? male : female).push_back(SampleClothesPalette(std::string(f.Tag) + "MA01"));
  }
  Write(data, "role\\boy01.pal", RolePaletteFileBytes(male));
  Write(data, "role\\boy02.pal", "");
  Write(data, "role\\girl.pal", RolePaletteFileBytes(female));

  MrgWriter npc;
  const uint16_t furs[3] = {Rgb(140, 136, 136), Rgb(168, 112, 56), Rgb(232, 228, 220)};
  for (int i = 0; i < 3; ++i) {
    const std::string id = std::to_string(10001 + i);
    const std::string creature = SampleCreatureEntry(8, furs[i]);
    for (const char* motion : {"w", "s", "a"}) npc.Add("role\\" + id + motion + ".cp", creature);
  }
  npc.Add("role\\65005.cp", SampleCreatureShadowEntry());
  // The lanterns and their ground effects are drawn in motion 1 ("w").
  npc.Add("role\\42004w.cp", LanternEntry(Rgb(230, 60, 40), 30));
  npc.Add("role\\42005w.cp", LanternEntry(Rgb(240, 120, 200), 42));
  npc.Add("role\\42006w.cp", LanternEntry(Rgb(240, 80, 40), 36));
  for (int32_t id = 66002; id <= 66004; ++id)
    npc.Add("role\\" + std::to_string(id) + "w.cp", GroundEffectEntry(uint16_t(12 + 8 * (id - 66002))));
  npc.Write(data + "role\\NPC.mrg");
  return 0;
}
