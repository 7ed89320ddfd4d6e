// The event objects of the current map, read from the map-object archives on
// every map entry, and the NPC and creature lists built from them. Events,
// conditions and the objects' areas come with the event pack's own work.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/decode.h"
#include "engine/wb_file.h"
#include "events/Mirt_EventClass.h"
#include "events/Mirt_EventObj.h"
#include "platform/record_bytes.h"

namespace {

constexpr int32_t ObjectSlots = TMirt_objArray::kCapacity;
constexpr size_t TitleSize = 30;
constexpr size_t FixedRecordSize = 73;  // up to the event numbers
constexpr size_t CreatureRequirementsSize = 12;

// One object record as the lists need it.
struct TPackObject {
  int32_t X = 0, Y = 0;
  uint8_t Direction = 0;
  uint16_t Id = 0;
  std::string Name;
  uint8_t ObjType = 0;
  uint8_t ByteA = 0;
  int32_t X2 = 0, Y2 = 0;
  uint8_t Extra1[5] = {}, Extra2[5] = {};
  uint8_t Flag = 0;
};

// The entry's bytes unpacked; empty when the unpacked size is damaged.
std::string Unpack(const std::string& Packed) {
  const auto* data = reinterpret_cast<const uint8_t*>(Packed.data());
  const int64_t size = GetLzssSizeChecked(data, Packed.size());
  if (size < 0) return std::string();
  const size_t capacity = size > 0 ? size_t(size) : LzssMaxUnpackedSize(Packed.size());
  std::string out(capacity, '\0');
  out.resize(LzssDecode(Packed.size(), data, reinterpret_cast<uint8_t*>(out.data()), capacity));
  return out;
}

// Reads the records into their slots; a record cut short ends the reading,
// a slot beyond the table skips its record.
void ReadObjects(const std::string& Bytes, std::vector<std::pair<bool, TPackObject>>& Slots) {
  if (Bytes.size() < TitleSize + 4) return;
  RecordReader r(Bytes, TitleSize);
  const int32_t count = r.I32();
  for (int32_t n = 0; n < count && r.Remaining() >= FixedRecordSize; ++n) {
    TPackObject o;
    const uint16_t slot = r.U16();
    o.X = r.I32();
    o.Y = r.I32();
    o.Direction = r.U8();
    o.Id = r.U16();
    const uint8_t nameLength = r.U8();
    const std::string name = r.Text(19);
    o.Name = name.substr(0, std::min<size_t>(nameLength, 19));
    r.U16();  // tag
    o.ObjType = r.U8();
    r.I32();  // width
    r.I32();  // height
    o.ByteA = r.U8();
    o.X2 = r.I32();
    o.Y2 = r.I32();
    r.U8();   // rate
    r.I32();  // spare
    r.Bytes(o.Extra1, 5);
    r.Bytes(o.Extra2, 5);
    o.Flag = r.U8() == 1;
    const int32_t events = r.I32();
    const size_t tail = o.ObjType == 3 ? CreatureRequirementsSize : 0;
    if (events < 0 || r.Remaining() < tail || size_t(events) > (r.Remaining() - tail) / 4) return;
    r.Skip(size_t(events) * 4 + tail);
    if (slot < ObjectSlots) Slots[slot] = {true, o};
  }
}

// The NPC list (object type 2, at most 801) and the creature list (type 3,
// at most 501) in slot order. The service numbers come from the objects'
// events, which are not read yet: the NPCs have no speech.
void BuildLists(const std::vector<std::pair<bool, TPackObject>>& Slots, TMirt_EventPack& Pack) {
  for (size_t slot = 0; slot < Slots.size(); ++slot) {
    if (!Slots[slot].first) continue;
    const TPackObject& o = Slots[slot].second;
    if (o.ObjType == 2 && Pack.FNpcPlacements.size() < TMirt_EventPack::MaxNpcPlacements) {
      TNpcPlacement p;
      p.Number = int16_t(slot);
      p.NpcId = o.Id;
      p.Name = o.Name;
      p.CellX = o.X;
      p.CellY = o.Y;
      p.Direction = o.Direction;
      p.Flag = o.X == -1 ? 0 : o.Flag;
      p.WalkKind = o.X == -1 ? 0 : o.ByteA;
      p.SecondCellX = o.X2;
      p.SecondCellY = o.Y2;
      std::copy(std::begin(o.Extra1), std::end(o.Extra1), p.WindowStart);
      std::copy(std::begin(o.Extra2), std::end(o.Extra2), p.WindowEnd);
      Pack.FNpcPlacements.push_back(p);
    } else if (o.ObjType == 3 && Pack.FHunterPlacements.size() < TMirt_EventPack::MaxHunterPlacements) {
      THunterPlacement p;
      p.EventObject = uint16_t(slot);
      p.NpcId = o.Id;
      p.Name = o.Name;
      p.CellX = o.X;
      p.CellY = o.Y;
      p.Direction = o.Direction;
      std::copy(std::begin(o.Extra1), std::end(o.Extra1), p.WindowStart);
      std::copy(std::begin(o.Extra2), std::end(o.Extra2), p.WindowEnd);
      Pack.FHunterPlacements.push_back(p);
    }
  }
}

}  // namespace

TMirt_objArray::TMirt_objArray() {
  if (!EventPack) EventPack = std::make_unique<TMirt_EventPack>();
  FArchive3 = Twb_MrgFile::OpenOptional(DataFolder + "pic\\NpcMrg3.mrg");
  FArchive2 = Twb_MrgFile::OpenOptional(DataFolder + "pic\\NpcMrg2.mrg");
}

TMirt_objArray::~TMirt_objArray() { EventPack.reset(); }

void TMirt_objArray::LoadMap(int32_t Map) {
  FLoadedMap = Map;
  FNames.clear();
  FTypes.clear();
  if (!EventPack) return;
  EventPack->FNpcPlacements.clear();
  EventPack->FHunterPlacements.clear();
  char name[16];
  std::snprintf(name, sizeof name, "%04d", Map);
  Twb_MrgFile* archive = FArchive3.get();
  int32_t entry = archive ? archive->IndexOf(name) : -1;
  if (entry < 0 && FArchive2) {
    archive = FArchive2.get();
    entry = archive->IndexOf(name);
  }
  if (entry < 0 || archive->GetSize(entry) <= 0) return;
  std::string packed(size_t(archive->GetSize(entry)), '\0');
  archive->ReadEntry(entry, packed.data());
  std::vector<std::pair<bool, TPackObject>> slots(ObjectSlots);
  ReadObjects(Unpack(packed), slots);
  FNames.assign(size_t(ObjectSlots), std::string());
  FTypes.assign(size_t(ObjectSlots), 0);
  for (size_t slot = 0; slot < slots.size(); ++slot)
    if (slots[slot].first) {
      FNames[slot] = slots[slot].second.Name;
      FTypes[slot] = slots[slot].second.ObjType;
    }
  BuildLists(slots, *EventPack);
}
