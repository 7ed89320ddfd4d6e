// Builds the sample map objects of a data folder: the entry of the sample
// scene 1201 in pic\NpcMrg3.mrg with a crafting NPC (41262), a talking NPC
// (30001), a wandering NPC (30002, walk kind 2), an NPC of sect 12 (10001)
// and a creature (10002), placed round the point (300, 320) where the
// npcs_creatures scenario enters: the crafting NPC within reach of it, the
// creature near enough to notice a man standing there.
//
// Usage: make_sample_events <data folder>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/map_objects_writer.h"
#include "testkit/mrg_writer.h"

namespace {

// A scene map: 20-pixel units.
MapObjectFields Placed(uint16_t Slot, uint8_t Type, uint16_t Id, const char* Name, int32_t X,
                       int32_t Y) {
  MapObjectFields o;
  o.Slot = Slot;
  o.ObjType = Type;
  o.Id = Id;
  o.Name = GB(Name);
  o.X = X;
  o.Y = Y;
  o.Direction = 4;
  o.Width = o.Height = 40;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_events <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  Files::ForceDirectories(data + "pic");
  MapObjectFields wanderer = Placed(2, 2, 30002, "游方郎中", 26, 20);
  wanderer.ByteA = 2;
  MrgWriter archive;
  archive.Add("1201", PackMapObjects(BuildMapObjects(
                          "scene1201", {Placed(0, 2, 41262, "铸造师傅", 18, 17),
                                        Placed(1, 2, 30001, "说书人", 10, 12), wanderer,
                                        Placed(3, 2, 10001, "少林武僧", 8, 20),
                                        Placed(4, 3, 10002, "山猫", 22, 6)})));
  archive.Write(data + "pic\\NpcMrg3.mrg");
  return 0;
}
