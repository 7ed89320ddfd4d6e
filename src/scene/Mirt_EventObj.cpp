// The event objects of the current map, read from the map-object archives on
// every map entry, their hit tests and the entry requirements of creatures.
#include "scene/Mirt_EventObj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/decode.h"
#include "engine/wb_file.h"
#include "scene/Mirt_EventClass.h"
#include "platform/message_box.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/tables/staff_ids.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_npc.h"

std::unique_ptr<TMirt_objArray> MirtObjArray;

bool NoHouseMap(int32_t) {
  return true;
}
// HitTest calls this without a null check, so whatever replaces the default must be callable.
THouseMapQuery HouseMapQuery = &NoHouseMap;

namespace {

constexpr size_t TitleSize = 30;
// The bytes ReadObjects takes from the slot through the event count. A field added or resized
// there must change this too, or the check for a short record no longer fits.
constexpr size_t FixedRecordSize = 73;  // up to the event numbers
constexpr size_t CreatureRequirementsSize = 12;
constexpr size_t NameBytes = 19;

// The own character wears a cloak that hides him from encounters.
bool WearsHidingCloak() {
  if (!OwnRole) return false;
  const int16_t item = OwnRole->FEquipment[8].ItemId;
  return item == 23045 || item == 23046;
}

bool OwnManEntersBattle() {
  const Twb_Man* own = OwnMan();
  return own && own->FFightAnim != 0;
}

}  // namespace

std::string MapEntryName(int32_t Map) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", Map);
  return name;
}

// Returns whatever could be decoded, even on a mismatch. A stated size of 500 with 480 bytes
// decoded gives those 480 and sets Mismatch; a stated size of 0 decodes up to the bound and is no
// mismatch; a negative one always is.
std::string UnpackMapEntry(const std::string& Packed, bool& Mismatch) {
  Mismatch = false;
  const auto* data = reinterpret_cast<const uint8_t*>(Packed.data());
  const int64_t size = GetLzssSizeChecked(data, Packed.size());
  // The unpacked data is bounded by what the packed data can hold.
  const size_t bound = LzssMaxUnpackedSize(Packed.size());
  const size_t capacity = size > 0 ? std::min(size_t(size), bound) : bound;
  std::string out(capacity, '\0');
  out.resize(LzssDecode(Packed.size(), data, reinterpret_cast<uint8_t*>(out.data()), capacity));
  Mismatch = size < 0 || (size > 0 && out.size() != size_t(size));
  return out;
}

// The unit turns an object's map position into pixels. It follows SceneFlag, which ReadObjects
// sets from the map's title.
TMirt_Object::THitContext TMirt_Object::THitContext::Now() {
  return {EventPack && EventPack->SceneFlag == 0 ? 48 : 20, WearsHidingCloak() || OwnManEntersBattle()};
}

// An object of type 0 has its corner at its position; the others are centred on it. At X 5 with
// unit 20 and Width 40, type 0 is hit from 100 to 139, the others from 81 to 119.
bool TMirt_Object::HitTest(int32_t PX, int32_t PY, const THitContext& Context) const {
  if (X == -1) return false;
  const int32_t unit = Context.Unit;
  // Widened to 64 bits because X and Y come from the archive as full 32-bit values, and the
  // product could overflow.
  const int64_t dx = int64_t(PX) - int64_t(X) * unit;
  const int64_t dy = int64_t(PY) - int64_t(Y) * unit;
  if (ObjType == 0) {
    if (!(dx >= 0 && dx < Width && dy >= 0 && dy < Height)) return false;
    const int32_t map = OwnMapNo();
    // On maps 21000 to 22999 an object of type 0 is hit only if HouseMapQuery accepts the scene
    // map found through its first event.
    if (unit == 20 && (map / 1000 == 21 || map / 1000 == 22) && EventPack && !Events.empty()) {
      const int32_t m = EventPack->Events.FirstSceneMap(Events[0], EventPack->Effects);
      if (!HouseMapQuery(m)) return false;
    }
    return true;
  }
  // Comes after the type 0 branch, so those objects stay reachable under the cloak or in battle.
  if (Context.OutOfReach) return false;
  return std::llabs(dx) < Width / 2 && std::llabs(dy) < Height / 2;
}

// A key of 0 means no requirement, and both requirements must hold when both are set. Without an
// own role they are not tested.
bool TMirt_Object::CheckEntry() const {
  const Twb_Man* own = OwnMan();
  if (own && ObserverIdRange.Contains(own->FId)) return false;
  if (WearsHidingCloak() || OwnManEntersBattle()) return false;
  if (!OwnRole) return true;
  if (Key1 != 0 && !OwnRole->CompareAttribute(Key1, Op1, Value1)) return false;
  if (Key2 != 0 && !OwnRole->CompareAttribute(Key2, Op2, Value2)) return false;
  return true;
}

// X2, Y2, Rate, SpareInt, Extra1 and Extra2 are not copied: the target keeps its own.
void TMirt_Object::CopyFrom(const TMirt_Object& Source) {
  X = Source.X;
  Y = Source.Y;
  Direction = Source.Direction;
  Id = Source.Id;
  ObjType = Source.ObjType;
  Slot = Source.Slot;
  Tag = Source.Tag;
  Width = Source.Width;
  Height = Source.Height;
  ByteA = Source.ByteA;
  Flag = Source.Flag;
  Name = Source.Name;
  Events = Source.Events;
  Key1 = Source.Key1;
  Op1 = Source.Op1;
  Value1 = Source.Value1;
  Key2 = Source.Key2;
  Op2 = Source.Op2;
  Value2 = Source.Value2;
}

// An Id of -1 is what marks a slot as free for FindFreeSlot and the walks over the table. The box
// size is left as it was.
void TMirt_Object::Reset() {
  Id = -1;
  Name.clear();
  X = Y = 0;
  Direction = 0;
  ObjType = 0;
  Slot = 0;
  Key1 = Op1 = Key2 = Op2 = 0;
  Value1 = Value2 = 0;
  Events.clear();
}

// The event pack lives and dies with this array: it is created here if there is none, and the
// destructor frees it even if it existed before.
TMirt_objArray::TMirt_objArray() {
  if (!EventPack) EventPack = std::make_unique<TMirt_EventPack>();
  FArchive3 = Twb_MrgFile::OpenOptional(DataFolder + "pic\\NpcMrg3.mrg");
  FArchive2 = Twb_MrgFile::OpenOptional(DataFolder + "pic\\NpcMrg2.mrg");
}

TMirt_objArray::~TMirt_objArray() { EventPack.reset(); }

void TMirt_objArray::ClearAll() {
  for (TMirt_Object& o : Objects) o.Reset();
  Count = 0;
}

int32_t TMirt_objArray::FindFreeSlot() const {
  for (int32_t i = 0; i < kCapacity; ++i)
    if (Objects[size_t(i)].Id == -1) return i;
  return -1;
}

std::string TMirt_objArray::GetName(int32_t No) const {
  if (No < 0 || No >= kCapacity) return std::string();
  return Objects[size_t(No)].Name;
}

uint8_t TMirt_objArray::GetType(int32_t No) const {
  if (No < 0 || No >= kCapacity) return 0;
  return Objects[size_t(No)].ObjType;
}

void TMirt_objArray::ReadObjects(const std::string& Bytes) {
  if (Bytes.size() < TitleSize + 4) return;
  // The title ("...Map" on a ground map) decides the map unit.
  const size_t titleLength = std::min<size_t>(uint8_t(Bytes[0]), TitleSize - 1);
  const std::string title = Bytes.substr(1, titleLength);
  const std::string end = title.size() >= 3 ? title.substr(title.size() - 3) : std::string();
  if (EventPack) EventPack->SceneFlag = end == "Map" || end == "map" ? 0 : 1;
  RecordReader r(Bytes, TitleSize);
  const int32_t count = r.I32();
  Count = 0;
  for (int32_t n = 0; n < count && n < kCapacity && r.Remaining() >= FixedRecordSize; ++n) {
    TMirt_Object o;
    const uint16_t slot = r.U16();
    o.X = r.I32();
    o.Y = r.I32();
    o.Direction = r.U8();
    o.Id = r.U16();
    const uint8_t nameLength = r.U8();
    // The name field takes its full width whatever the length byte says, so the next fields stay
    // aligned.
    const std::string name = r.Text(NameBytes);
    o.Name = name.substr(0, std::min<size_t>(nameLength, NameBytes));
    o.Tag = r.U16();
    o.ObjType = r.U8();
    o.Width = r.I32();
    o.Height = r.I32();
    o.ByteA = r.U8();
    o.X2 = r.I32();
    o.Y2 = r.I32();
    o.Rate = r.U8();
    o.SpareInt = r.I32();
    r.Bytes(o.Extra1, 5);
    r.Bytes(o.Extra2, 5);
    o.Flag = r.U8() == 1;
    const int32_t events = r.I32();
    // The tail is set aside before the event count is checked, and the division avoids an
    // overflowing product. With 40 bytes left, a record of type 3 can hold (40 - 12) / 4 = 7
    // events.
    const size_t tail = o.ObjType == 3 ? CreatureRequirementsSize : 0;
    // A record cut short, or one for a slot beyond the table, ends the load.
    if (slot >= kCapacity || events < 0 || r.Remaining() < tail ||
        size_t(events) > (r.Remaining() - tail) / 4)
      return;
    o.Events.resize(size_t(events));
    for (int32_t& e : o.Events) e = r.I32();
    if (o.ObjType == 3) {
      o.Key1 = r.U8();
      o.Op1 = r.U8();
      o.Value1 = r.I32();
      o.Key2 = r.U8();
      o.Op2 = r.U8();
      o.Value2 = r.I32();
    }
    o.Slot = slot;
    Objects[slot] = std::move(o);
    // Counts records read, not the highest slot: records for slots 0, 5 and 9 give 3.
    Count = n + 1;
  }
}

// Everything of the previous map is cleared before the lookup, so a map without an entry ends up
// with no objects.
void TMirt_objArray::LoadMap(int32_t Map) {
  FLoadedMap = Map;
  const std::string name = MapEntryName(Map);
  ClearAll();
  if (!EventPack) return;
  EventPack->ResetTables();
  EventPack->FNpcPlacements.clear();
  EventPack->FHunterPlacements.clear();
  Twb_MrgFile* archive = FArchive3.get();
  int32_t entry = archive ? archive->IndexOf(name) : -1;
  // The second archive is asked only when the first lacks the entry; an empty entry in the first
  // does not lead here.
  if (entry < 0) {
    archive = FArchive2.get();
    entry = archive ? archive->IndexOf(name) : -1;
  }
  if (entry < 0 || archive->GetSize(entry) <= 0) return;
  std::string packed(size_t(archive->GetSize(entry)), '\0');
  archive->ReadEntry(entry, packed.data());
  bool mismatch = false;
  const std::string bytes = UnpackMapEntry(packed, mismatch);
  // A mismatch only warns. The decoded part is still read, and ReadObjects stops at the first
  // record that is cut short.
  if (mismatch) ShowMessage("NpC express error");
  ReadObjects(bytes);
  EventPack->LoadEvents(name);
}
