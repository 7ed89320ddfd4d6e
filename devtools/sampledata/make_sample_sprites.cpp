// Builds the sample sprites of a data folder: the role palettes, every man
// figure (1-9, 20-25, 128-135, 146-151) with its shadow and default clothes
// in actions 1 to 9 (1 walking, 7 standing, 8 and 9 riding, the riders on
// the horse archive; only the riding looks bring their horse), the merchant figures and figure 250 as the people of
// their creature pictures, the NPC pictures of the sample tables (a monk, a
// wildcat, a doctor) with the standard ground shadow, the horse kinds'
// mounts with their shadows, the child card's children (10590-10596), the wish lanterns
// (42004-42006) with their ground effects (66002-66004), the mercenary
// kinds' figures (10020-10386), the sea-zone facilities (41193-41203),
// the sacred beast of each level and the first territory's young one
// (41051), the guardian gods (10785-10793), and the
// carriages (42104, 42106) and the ferry (20605) with their shadows.
//
// Usage: make_sample_sprites <data folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "testkit/mrg_writer.h"
#include "testkit/sprite_writer.h"
#include "engine/groleuse.h"
#include "figure_drawing.h"
#include "sample_pet_pictures.h"

using namespace sample_figures;

namespace {

// Where the readers look for a man figure's pictures: its archive, the
// body, shadow and layer names before the action, and its palette tag.
struct FigureNames {
  std::string Archive, Body, Shadow, Layer, Tag;
};

FigureNames NamesOf(int32_t Figure) {
  auto two = [](int32_t N) { return (N < 10 ? "0" : "") + std::to_string(N); };
  if (Figure <= 9) {
    const std::string n = std::to_string(Figure);
    return {"role\\boy" + two(Figure) + ".mrg", "role\\m" + n + "0000.cp", "role\\b" + n + "0s.cp",
            "role\\m" + n, "M" + n};
  }
  if (Figure <= 25) {
    const std::string n = std::to_string(Figure - 19);
    return {"role\\boy" + two(Figure - 10) + ".mrg", "role\\b" + n + "0000.cp", "role\\b100s.cp",
            "role\\B" + n, "B" + n};
  }
  if (Figure <= 135) {
    const std::string n = std::to_string(Figure - 127);
    const std::string archive = Figure == 128 ? "role\\girl.mrg" : "role\\girl" + two(Figure - 127) + ".mrg";
    return {archive, "role\\g" + n + "0000.cp", "role\\g" + n + "0s.cp", "role\\g" + n, "G" + n};
  }
  // Figure 151 carries the number 7 in its names.
  const std::string n = std::to_string(Figure == 151 ? 7 : Figure - 145);
  return {"role\\girl" + two(Figure - 137) + ".mrg", "role\\f" + n + "0000.cp", "role\\b100s.cp",
          "role\\F" + n, "F" + n};
}

// The figures that ride on the horse archive's pictures in actions 8 and 9.
bool Rides(int32_t Figure) { return (Figure >= 1 && Figure <= 5) || (Figure >= 128 && Figure <= 131); }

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

// A sea-zone facility: a picture over its footprint rectangle (offsets from
// the anchor at the placement point), in every direction: Shape 0 a mine
// (a ball with spikes), 1 a tower on its base, 2 a gate's wall across the
// channel. Damage darkens it and breaks its top.
std::string SeaFacilityEntry(int Shape, int16_t Left, int16_t Top, uint16_t Width, uint16_t Height, uint16_t Body,
                             int Damage) {
  const std::vector<uint16_t> palette = {0, Body, Rgb(40, 36, 32), Rgb(200, 196, 180), Rgb(220, 90, 30)};
  CpFrameFixture frame;
  frame.Width = Width, frame.Height = Height;
  frame.OffsetX = Left, frame.OffsetY = Top;
  frame.Pixels.assign(size_t(Width) * Height, 0);
  const int cx = Width / 2, cy = Height / 2;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      uint8_t c = 0;
      if (Shape == 0) {
        const int r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy), r = std::min<int>(Width, Height) / 3;
        if (r2 < r * r) c = r2 < (r - 2) * (r - 2) ? 1 : 2;
        else if ((x == cx || y == cy) && r2 < (r + 5) * (r + 5)) c = 2;
      } else if (Shape == 1) {
        const bool base = y > Height * 3 / 4 && x > Width / 8 && x < Width * 7 / 8;
        const bool tower = x > Width / 3 && x < Width * 2 / 3 && y > Height / 6 + Damage * Height / 6;
        if (base || tower) c = (x % 12 == 0 || y % 10 == 0) ? 2 : 1;
        if (tower && y < Height / 6 + Damage * Height / 6 + 6) c = 3;
      } else {
        const int band = Height / 2 + (x - cx) * Height / (2 * Width);
        if (std::abs(y - band) < Height / 8 && (Damage < 2 || std::abs(x - cx) > Width / 6)) c = x % 24 < 2 ? 2 : 1;
      }
      if (c == 1 && Damage > 0 && (x * 7 + y * 13) % 17 == 0) c = 4;
      frame.Pixels[size_t(y) * Width + x] = c;
    }
  return BuildCpEntry(palette, std::vector<CpFrameFixture>(8, frame));
}

// The sacred beast of a level: a coiled dragon of ten frames in each
// direction, its head bobbing; Size grows with the level.
std::string SeaBeastEntry(uint16_t Scale, uint16_t Size) {
  const std::vector<uint16_t> palette = {0, Scale, Rgb(250, 220, 80), Rgb(30, 30, 30)};
  std::vector<CpFrameFixture> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 10; ++f) {
      CpFrameFixture frame;
      frame.Width = uint16_t(Size * 2), frame.Height = Size;
      frame.OffsetX = int16_t(-Size), frame.OffsetY = int16_t(-Size);
      frame.Pixels.assign(size_t(frame.Width) * Size, 0);
      for (int x = 0; x < frame.Width; ++x) {
        const double t = x * 6.2831853 / frame.Width + f * 0.63;
        const int y0 = int(Size / 2 + Size / 4 * std::sin(t));
        for (int y = y0 - Size / 8; y <= y0 + Size / 8; ++y)
          if (y >= 0 && y < Size) frame.Pixels[size_t(y) * frame.Width + x] = (x + y) % 9 == 0 ? 2 : 1;
      }
      const int hx = frame.Width - Size / 4, hy = Size / 3 + (f % 5);
      for (int y = hy - 4; y < hy + 4; ++y)
        for (int x = hx - 6; x < hx + 6; ++x)
          if (x >= 0 && x < frame.Width && y >= 0 && y < Size) frame.Pixels[size_t(y) * frame.Width + x] = 3;
      frames.push_back(frame);
    }
  return BuildCpEntry(palette, frames);
}

// A vehicle seen from above at an angle, facing direction d (0 up, turning
// counter-clockwise by 45 degrees): a body of Length x Width in Body with a
// roof of Roof (a carriage, its four wheels turning with the frame) or a
// hull with a deck and a mast (a ferry). Shadow: the same outline in one
// dark colour, drawn under the body.
std::string VehicleEntry(uint16_t Body, uint16_t Roof, bool Ferry, bool Shadow) {
  const std::vector<uint16_t> palette = {0, Body, Roof, Rgb(40, 30, 20), Rgb(230, 220, 190), Rgb(20, 20, 24)};
  const int32_t length = Ferry ? 150 : 96, width = Ferry ? 56 : 44, size = length + 16;
  std::vector<CpFrameFixture> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 8; ++f) {
      CpFrameFixture frame;
      frame.Width = uint16_t(size), frame.Height = uint16_t(size * 2 / 3);
      frame.OffsetX = int16_t(-size / 2), frame.OffsetY = int16_t(-frame.Height / 2 + 22);
      frame.Pixels.assign(size_t(frame.Width) * frame.Height, 0);
      // The heading on the screen: 0 up, 2 left, 4 down, 6 right.
      const double a = d * 3.14159265 / 4, ux = -std::sin(a), uy = -std::cos(a) * 0.6;
      for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
          const double px = x - size / 2.0, py = (y - frame.Height / 2.0) / 0.6;
          const double along = px * ux + py * uy / 0.6, across = -px * uy / 0.6 + py * ux;
          const double half = Ferry ? width / 2.0 * (1 - std::pow(std::max(0.0, along / (length / 2.0)), 2)) : width / 2.0;
          if (std::abs(along) > length / 2.0 || std::abs(across) > half) continue;
          uint8_t c = 1;
          if (Shadow) {
            c = 5;
          } else if (Ferry) {
            if (std::abs(across) < 3 && std::abs(along) < 6) c = 3;                       // the mast
            else if (std::abs(along) < length / 4.0 && std::abs(across) < half - 6) c = 4;  // the deck
          } else {
            const bool wheel = std::abs(std::abs(along) - length / 3.0) < 6 && std::abs(across) > half - 6;
            if (wheel) c = uint8_t((int(along + across) + f) % 3 ? 3 : 4);
            else if (std::abs(along) < length / 2.0 - 8 && std::abs(across) < half - 8) c = 2;
          }
          frame.Pixels[size_t(y) * frame.Width + size_t(x)] = c;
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

  // Every man figure: its body, shadow and default clothes ("MA01") in
  // actions 1 to 9; the riders' actions 8 and 9 in the horse archive.
  std::map<std::string, MrgWriter> archives;
  std::vector<RolePaletteFixture> male, female;
  const std::string shadow = FigureShadowEntry(false), riderShadow = FigureShadowEntry(true);
  std::vector<int32_t> figures;
  for (int32_t f = 1; f <= 9; ++f) figures.push_back(f);
  for (int32_t f = 20; f <= 25; ++f) figures.push_back(f);
  for (int32_t f = 128; f <= 135; ++f) figures.push_back(f);
  for (int32_t f = 146; f <= 151; ++f) figures.push_back(f);
  for (int32_t figure : figures) {
    const FigureNames n = NamesOf(figure);
    const FigureLook look = LookOfFigure(figure);
    for (int action = 1; action <= 9; ++action) {
      const bool riding = action >= 8;
      MrgWriter& archive = archives[riding && Rides(figure) ? "role\\Horse.mrg" : n.Archive];
      const std::string a = std::to_string(action);
      archive.Add(n.Body + a, FigureBodyEntry(look, action, FigureFrames(figure, action)));
      archive.Add(n.Shadow + a, riding ? riderShadow : shadow);
      archive.Add(n.Layer + "MA01.cp" + a, FigureClothesEntry(look, action, FigureFrames(figure, action)));
    }
    (figure < 128 ? male : female).push_back(FigureClothesPalette(n.Tag + "MA01", int32_t(figures.size()) + figure));
  }
  for (auto& [name, archive] : archives) archive.Write(data + name);
  Write(data, "role\\boy01.pal", RolePaletteFileBytes(male));
  Write(data, "role\\boy02.pal", "");
  Write(data, "role\\girl.pal", RolePaletteFileBytes(female));

  MrgWriter npc;
  // The NPC pictures the sample tables name: 10001 a monk, shaven, in a
  // saffron robe; 10002 a striped wildcat; 10003 the wandering doctor, grey
  // bearded under a wide hat, in a long blue-grey coat. Motions 1 to 3 (w,
  // s, a) of 8 frames.
  FigureLook monk = LookOfFigure(3);
  monk.HairStyle = 4, monk.Robe = true, monk.Height = 62, monk.Build = 1.15;
  monk.Cloth = Rgb(232, 140, 32), monk.Under = Rgb(150, 64, 16), monk.Outline = Rgb(96, 40, 0);
  FigureLook doctor = LookOfFigure(6);
  doctor.HairStyle = 5, doctor.Robe = true, doctor.Height = 58, doctor.Build = 0.9;
  doctor.Hair = Rgb(214, 214, 204), doctor.Cloth = Rgb(72, 120, 136), doctor.Under = Rgb(48, 56, 72);
  doctor.Outline = Rgb(24, 32, 48);
  // The town's people of the tables (101-105): the waiter in a white
  // apron, the broad smith in leather, the apothecary in green, the
  // storyteller in a purple robe under his hat (also the shipwright's
  // figure), the guard in red.
  struct TownPerson {
    int32_t Picture, Figure, HairStyle, Height;
    double Build;
    bool Robe;
    uint16_t Cloth, Under;
  };
  const TownPerson townPeople[] = {
      {101, 2, 2, 56, 0.95, false, Rgb(232, 232, 220), Rgb(60, 60, 72)},
      {102, 4, 0, 62, 1.35, false, Rgb(112, 72, 40), Rgb(52, 40, 30)},
      {103, 5, 0, 58, 1.0, true, Rgb(40, 112, 64), Rgb(30, 60, 40)},
      {104, 8, 5, 60, 1.05, true, Rgb(124, 60, 144), Rgb(60, 30, 70)},
      {105, 1, 0, 64, 1.2, false, Rgb(184, 40, 32), Rgb(40, 36, 36)}};
  for (int motion = 1; motion <= 3; ++motion) {
    const std::string suffix = std::string(1, "wsa"[motion - 1]) + ".cp";
    for (const TownPerson& p : townPeople) {
      FigureLook look = LookOfFigure(p.Figure);
      look.HairStyle = p.HairStyle, look.Height = p.Height, look.Build = p.Build, look.Robe = p.Robe;
      look.Cloth = p.Cloth, look.Under = p.Under;
      if (p.HairStyle == 5) look.Hair = Rgb(200, 200, 196);
      npc.Add("role\\" + FormatPictureId(p.Picture) + suffix, PersonCreatureEntry(look, motion, 8));
    }
    npc.Add("role\\10001" + suffix, PersonCreatureEntry(monk, motion, 8));
    npc.Add("role\\10002" + suffix, CatCreatureEntry(Rgb(188, 128, 60), Rgb(96, 58, 24), motion, 8));
    npc.Add("role\\10003" + suffix, PersonCreatureEntry(doctor, motion, 8));
  }
  // The horse kinds' mounts (20581-20586, and 20587-20592 under the
  // figures 6-8 and 132-134), running (w) and standing (s) with their own
  // shadows (w-s, s-s), each coat and mane its own.
  const uint16_t coats[6][2] = {{Rgb(150, 40, 24), Rgb(60, 16, 8)},     {Rgb(226, 226, 232), Rgb(160, 168, 184)},
                                {Rgb(36, 32, 36), Rgb(10, 8, 10)},      {Rgb(170, 100, 40), Rgb(240, 210, 90)},
                                {Rgb(84, 96, 120), Rgb(30, 36, 52)},    {Rgb(210, 170, 90), Rgb(120, 80, 40)}};
  for (int32_t set = 0; set < 2; ++set)
    for (int32_t k = 0; k < 6; ++k)
      for (int motion : {1, 2, 5, 6}) {
        static const char* const suffixes[7] = {"", "w", "s", "", "", "w-s", "s-s"};
        npc.Add("role\\" + std::to_string(20581 + 6 * set + k) + suffixes[motion] + ".cp",
                MountEntry(coats[k][0], coats[k][1], motion, 8));
      }
  // The Q-pets' pictures (20500-20518), walking (w) and standing (s): each
  // species its own beast (sample_pet_pictures.h).
  for (int32_t k = 0; k <= 18; ++k)
    for (int motion = 1; motion <= 2; ++motion)
      npc.Add("role\\" + std::to_string(20500 + k) + "ws"[motion - 1] + ".cp", sample_games::QPetEntry(20500 + k, motion, 8));
  // The little ghost's three growth stages (10550-10552), drawn in motion 0.
  for (int32_t k = 0; k < 3; ++k)
    npc.Add("role\\" + std::to_string(10550 + k) + ".cp",
            CatCreatureEntry(Rgb(uint8_t(150 + 40 * k), 200, uint8_t(220 - 50 * k)), Rgb(40, 30, 60), 2, 8));
  npc.Add("role\\65005.cp", SampleCreatureShadowEntry());
  // The sea-zone facilities (motion 1, "w") over their footprints:
  // big and small mines, the gate whole, damaged and broken, the turret and
  // the turret fortress whole, damaged and broken.
  npc.Add("role\\41193w.cp", SeaFacilityEntry(0, -16, -32, 48, 48, Rgb(60, 60, 70), 0));
  npc.Add("role\\41194w.cp", SeaFacilityEntry(0, -16, -16, 48, 48, Rgb(90, 80, 60), 0));
  for (int k = 0; k < 5; ++k)
    npc.Add("role\\" + std::to_string(41195 + k) + "w.cp",
            SeaFacilityEntry(2, -288, -320, 576, 528, Rgb(120, 110, 96), k / 2));
  npc.Add("role\\41200w.cp", SeaFacilityEntry(1, -64, -208, 144, 240, Rgb(150, 130, 100), 0));
  for (int k = 0; k < 3; ++k)
    npc.Add("role\\" + std::to_string(41201 + k) + "w.cp",
            SeaFacilityEntry(1, -144, -192, 288, 288, Rgb(130, 120, 110), k));
  // The sacred beast by level, in its motion 3 ("a").
  const int32_t beasts[6] = {44091, 44086, 44082, 44088, 44079, 44090};
  for (int k = 0; k < 6; ++k)
    npc.Add("role\\" + std::to_string(beasts[k]) + "a.cp",
            SeaBeastEntry(Rgb(uint8_t(40 + 30 * k), 140, uint8_t(200 - 25 * k)), uint16_t(60 + 12 * k)));
  // The first territory's young sacred beast (41051), its guardian's figure
  // on the headquarters grounds, in motion 3 too.
  npc.Add("role\\41051a.cp", SeaBeastEntry(Rgb(200, 90, 40), 40));
  // The lanterns and their ground effects are drawn in motion 1 ("w").
  npc.Add("role\\42004w.cp", LanternEntry(Rgb(230, 60, 40), 30));
  npc.Add("role\\42005w.cp", LanternEntry(Rgb(240, 120, 200), 42));
  npc.Add("role\\42006w.cp", LanternEntry(Rgb(240, 80, 40), 36));
  for (int32_t id = 66002; id <= 66004; ++id)
    npc.Add("role\\" + std::to_string(id) + "w.cp", GroundEffectEntry(uint16_t(12 + 8 * (id - 66002))));
  // The merchant figures (11-18, 138-145) and figure 250 are drawn as the
  // creature pictures they map to: people in the creature motions.
  std::vector<int32_t> creatureFigures = {250};
  for (int32_t f = 11; f <= 18; ++f) creatureFigures.push_back(f), creatureFigures.push_back(f + 127);
  for (int32_t figure : creatureFigures) {
    int32_t id = figure;
    Tmainrole::FigureToSpriteId(id);
    // Dressed as the man figure ten below (the woman's, for 138-145).
    FigureLook look = LookOfFigure(figure == 250 ? 7 : figure - 10);
    look.Height += 2;
    for (int motion = 1; motion <= 3; ++motion)
      npc.Add("role\\" + std::to_string(id) + "wsa"[motion - 1] + ".cp", PersonCreatureEntry(look, motion, 8));
  }
  // The ten mercenary kinds' figures, drawn by the mercenary window in
  // motion 1 only: people dressed as a man figure each.
  const int32_t mercenaryFigures[10] = {10136, 10020, 10215, 10317, 10320, 10238, 10291, 10078, 10386, 10058};
  for (int32_t k = 0; k < 10; ++k) {
    FigureLook look = LookOfFigure(k < 9 ? k + 1 : 20);
    look.Height += 2;
    npc.Add("role\\" + std::to_string(mercenaryFigures[k]) + "w.cp", PersonCreatureEntry(look, 1, 8));
  }
  // The first kind's figure also stands (motion 2): the mercenary behind
  // his owner on the map.
  npc.Add("role\\10136s.cp", PersonCreatureEntry(LookOfFigure(1), 2, 8));
  // The child card's children (10590-10593 boys by stage, 10594-10596
  // girls), small people in the creature motions, growing with the stage.
  for (int32_t id = 10590; id <= 10596; ++id) {
    const bool girl = id >= 10594;
    FigureLook look = LookOfFigure(girl ? 128 : 1);
    look.Height = 28 + 6 * (girl ? id - 10593 : id - 10589);
    look.Build = 0.8;
    for (int motion = 1; motion <= 3; ++motion)
      npc.Add("role\\" + std::to_string(id) + "wsa"[motion - 1] + ".cp", PersonCreatureEntry(look, motion, 8));
  }
  // The carriages of routes 1-2 and 3-4 and the ferry, moving (w) and
  // standing (s), with their own shadows.
  const struct {
    int32_t Id;
    uint16_t Body, Roof;
    bool Ferry;
  } vehicles[] = {{42104, Rgb(150, 90, 40), Rgb(180, 40, 30), false},
                  {42106, Rgb(90, 90, 110), Rgb(40, 100, 60), false},
                  {20605, Rgb(120, 80, 50), Rgb(0, 0, 0), true},
                  // The escort cart and the large escort cart behind their owners.
                  {42101, Rgb(140, 100, 60), Rgb(200, 160, 40), false},
                  {42102, Rgb(110, 70, 40), Rgb(160, 40, 40), false}};
  for (const auto& v : vehicles)
    for (const char* motion : {"w", "s"}) {
      const std::string id = std::to_string(v.Id) + motion;
      npc.Add("role\\" + id + ".cp", VehicleEntry(v.Body, v.Roof, v.Ferry, false));
      npc.Add("role\\" + id + "-s.cp", VehicleEntry(v.Body, v.Roof, v.Ferry, true));
    }
  // The guardian gods' figures (10785-10793, the six the god window
  // draws), tall people in the creature walk.
  for (int32_t id : {10785, 10786, 10787, 10789, 10792, 10793}) {
    FigureLook look = LookOfFigure(id % 2 ? 1 : 128);
    look.Height = 70 + (id - 10785) * 2;
    npc.Add("role\\" + std::to_string(id) + "w.cp", PersonCreatureEntry(look, 1, 8));
  }
  npc.Write(data + "role\\NPC.mrg");
  return 0;
}
