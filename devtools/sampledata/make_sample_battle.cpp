// Builds the battle data of a sample data folder: the battle picture
// archives FightPic\FightPic.mrg and FightPic\FightP2.mrg with the pictures
// the battle painters use (strips of coloured frames) and the scripted map
// 5601 in the rol\ archives (two placed fighters, two talk lines, scene "1234" slot 5, a
// behaviour block and the limit records), and the grid file of the
// headquarters battle ground 999915, dat\Bomb5.dat (a tower, the white
// tiger's guardian and a trap), with the shapes of those building kinds in
// pic\mirt_Kcbs.pkb (the tower 2 x 2) and their pictures' table
// pic\mirt_Kbjs.pkb.
//
// Usage: make_sample_battle <data folder>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "testkit/battle_files.h"
#include "testkit/battle_pictures.h"
#include "testkit/battle_resources.h"
#include "testkit/ground_writer.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"

namespace {

std::string Strip(int32_t Frames, int32_t Width, int32_t Height, const std::vector<uint16_t>& Colours) {
  return BuildPic8FromPixels(Frames * Width, Height, FrameStripPixels(Frames, Width, Height, Colours));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_battle <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  Files::ForceDirectories(data + "FightPic");
  Files::ForceDirectories(data + "rol");

  // The picture with the gauges' frames at (799, 11) and (799, 15) lies in
  // FightP2, searched first; the others in FightPic, searched last.
  std::vector<uint16_t> chip(size_t(840) * 20, 0x0000);
  for (int32_t x = 799; x < 834; ++x) {
    for (int32_t y = 11; y < 14; ++y) chip[size_t(y) * 840 + x] = 0xF800;
    for (int32_t y = 15; y < 18; ++y) chip[size_t(y) * 840 + x] = 0x001F;
  }
  MrgWriter first, last;
  first.Add("Chip2", BuildPic8FromPixels(840, 20, chip));
  last.Add("Bar1", Strip(1, 46, 19, {0x07E0}));
  last.Add("Table2", Strip(4, 40, 40, {0x8410, 0x4208, 0xC618, 0x2104}));
  last.Add("TalkWin2", Strip(1, 300, 80, {0x2945}));
  last.Add("Status9", Strip(12, 32, 32, {0xFFE0, 0xFC00, 0xF800}));
  last.Add("t00923", Strip(6, 48, 48, {0x07FF, 0x001F}));
  first.Write(data + "FightPic\\FightP2.mrg");
  last.Write(data + "FightPic\\FightPic.mrg");

  const auto write = [&](const std::string& Name, const std::string& Entry) {
    MrgWriter w;
    w.Add("5601", Entry);
    w.Write(data + "rol\\" + Name + ".mrg");
  };
  write("Rol", MapRoleRecord(10, 12, 201, 2) + MapRoleRecord(12, 10, 201, 2) + MapRoleRecord(0, 0, 0, 0));
  write("Tlk", TalkLineRecord(201, 50475) + TalkLineRecord(38520, 50476) + TalkLineRecord(0, 0));
  write("Sce", SceneRecordBytes("1234", 5));
  write("Beh", std::string(32, '\0'));
  write("Lim", std::string(52, '\0'));

  // Building kinds 103 (the tower 45023), 95 (the guardian 44005) and 79
  // (the trap 46001) at their anchor cells.
  Files::ForceDirectories(data + "dat");
  WriteFixtureFile(data + "dat\\Bomb5.dat", BattleGridBytes({{103, 26, 28}, {95, 30, 38}, {79, 30, 28}}));
  std::vector<THqKindLayout> kinds(104);
  kinds[103] = {.Class = 1, .Width = 2, .Depth = 2, .Parts = {{303, 0, 0}}};
  kinds[95] = {.Class = 0, .Width = 3, .Depth = 2, .Parts = {{1003, 0, 0}}};
  kinds[79] = {.Class = 0, .Width = 1, .Depth = 1, .Parts = {{79, 0, 0}}};
  Files::ForceDirectories(data + "pic");
  WriteFixtureFile(data + "pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(kinds));
  WriteFixtureFile(data + "pic\\mirt_Kbjs.pkb", HqPictureTableBytes({79, 303, 1003}));
  return 0;
}
