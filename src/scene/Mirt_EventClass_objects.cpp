// The event pack's side of the map's objects: which objects lie under a
// point, the NPC and creature lists built from them, and an NPC object the
// server pushes.
#include <algorithm>

#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "world/wb_npc.h"

namespace {

// Only this many bytes of a pushed name are kept. ParsePushedObject still reads the rest, so that
// the event count after the name is found.
constexpr size_t PushedNameBytes = 20;

// Reads a pushed body's fields as far as it holds them; past its end every
// field is 0.
class PushedReader {
public:
  explicit PushedReader(const std::string& Body) : FBody(Body) {}
  // The position moves on even past the end, which is how Ended tells a short body from one read
  // exactly to its last byte.
  uint8_t U8() { return FAt < FBody.size() ? uint8_t(FBody[FAt++]) : (FAt++, 0); }
  // Low byte first: the bytes 34 12 give 0x1234. The low byte has its own statement because the
  // two operands of | have no fixed order.
  uint16_t U16() {
    const uint16_t low = U8();
    return uint16_t(low | (U8() << 8));
  }
  bool Ended() const { return FAt > FBody.size(); }
  size_t Left() const { return FAt < FBody.size() ? FBody.size() - FAt : 0; }

private:
  // Held by reference, so the body must outlive the reader.
  const std::string& FBody;
  size_t FAt = 1;  // after the sub-code character
};

}  // namespace

// Makes two separate tests: the result is 1 when the mouse is over an object of type 0 and -1
// otherwise, while List gets the slots of the objects hit at X, Y, whatever their type, in
// ascending order.
int32_t TMirt_EventPack::FindObjectsAt(int32_t X, int32_t Y, int32_t MouseX, int32_t MouseY,
                                       std::vector<int32_t>& List) {
  int32_t hover = -1;
  List.clear();
  if (!MirtObjArray) return hover;
  bool testMouse = false;
  if (SceneFlag == 0) {
    // On maps 9800 to 9899 a role with a boat may hover over a tile that is not land without the
    // blocked-cell test.
    const bool atSea = OwnMapNo() / 100 == 98 && OwnRole && OwnRole->FBoatId != 0 && MirtDraw &&
                       !MirtDraw->IsLandTile(MouseX, MouseY);
    testMouse = atSea || (MirtDraw && !MirtDraw->IsCellBlocked(MouseX / 16, MouseY / 16));
  } else {
    // Here the row goes first and a cell is 20 wide; the ground map's check takes the column
    // first, with cells of 16.
    testMouse = SceneHandle && !SceneHandle->IsCellBlocked(MouseY / 20, MouseX / 20);
  }
  const std::vector<TMirt_Object>& objects = MirtObjArray->Objects;
  const TMirt_Object::THitContext context = TMirt_Object::THitContext::Now();
  if (testMouse)
    for (const TMirt_Object& o : objects)
      if (o.Id != -1 && o.ObjType == 0 && o.HitTest(MouseX, MouseY, context)) {
        hover = 1;
        break;
      }
  for (int32_t slot = 0; slot < TMirt_objArray::kCapacity; ++slot) {
    const TMirt_Object& o = objects[size_t(slot)];
    if (o.Id != -1 && o.HitTest(X, Y, context)) List.push_back(slot);
  }
  return hover;
}

// Rebuilds both lists from the object table. The events and effects must be loaded before this
// runs, since an NPC's service numbers are looked up in them.
void TMirt_EventPack::BuildLists() {
  FNpcPlacements.clear();
  FHunterPlacements.clear();
  if (!MirtObjArray) return;
  for (const TMirt_Object& o : MirtObjArray->Objects) {
    if (o.Id == -1) continue;
    if (o.ObjType == 2) {
      TNpcPlacement p;
      p.Number = int16_t(o.Slot);
      p.NpcId = uint16_t(o.Id);
      p.Name = o.Name;
      p.CellX = o.X;
      p.CellY = o.Y;
      p.Direction = o.Direction;
      p.WalkKind = o.X == -1 ? 0 : o.ByteA;
      p.SecondCellX = o.X2;
      p.SecondCellY = o.Y2;
      std::copy(std::begin(o.Extra1), std::end(o.Extra1), p.WindowStart);
      std::copy(std::begin(o.Extra2), std::end(o.Extra2), p.WindowEnd);
      // The service numbers: the list of a first event that is switched
      // off, has no conditions and one effect of type 1.
      const TMirt_Event* first = o.Events.empty() ? nullptr : Events.At(o.Events[0]);
      if (first && first->Status == 0 && first->Conditions.empty() && first->Effects.size() == 1) {
        const TMirt_Effect* e = Effects.At(first->Effects[0]);
        if (e && e->FType == 1)
          for (size_t i = 0; i < 9 && i < e->Numbers1.size(); ++i)
            if (e->Numbers1[i] >= 0) p.Services[i] = e->Numbers1[i];
      }
      FNpcPlacements.push_back(p);
      // Reaching the limit of either list ends the walk for both.
      if (FNpcPlacements.size() >= MaxNpcPlacements) break;
    } else if (o.ObjType == 3) {
      THunterPlacement p;
      p.EventObject = uint16_t(o.Slot);
      p.NpcId = uint16_t(o.Id);
      p.Name = o.Name;
      p.CellX = o.X;
      p.CellY = o.Y;
      p.Direction = o.Direction;
      std::copy(std::begin(o.Extra1), std::end(o.Extra1), p.WindowStart);
      std::copy(std::begin(o.Extra2), std::end(o.Extra2), p.WindowEnd);
      FHunterPlacements.push_back(p);
      if (FHunterPlacements.size() >= MaxHunterPlacements) break;
    }
  }
}

void TMirt_EventPack::ParsePushedObject(uint8_t SubCode, const std::string& Body) {
  if (SubCode != 41 || !MirtObjArray) return;
  TMirt_Object& o = MirtObjArray->Spare;
  // Cleared first so that nothing of an earlier push stays in the spare object.
  o = TMirt_Object();
  o.ObjType = 2;
  PushedReader r(Body);
  r.U16();
  o.Id = r.U16();
  o.X = r.U16();
  o.Y = r.U16();
  o.Direction = r.U8();
  // Read to keep the position right; AddPushedObject replaces it with the free slot it finds.
  o.Slot = r.U16();
  const uint8_t nameLength = r.U8();
  for (size_t i = 0; i < nameLength && r.Left() > 0; ++i) {
    const char c = char(r.U8());
    if (o.Name.size() < PushedNameBytes) o.Name += c;
  }
  const uint8_t events = r.U8();
  // A count larger than the body only shortens the list: a count of 3 with four bytes left gives
  // two events, and the object is still added.
  for (size_t i = 0; i < events && r.Left() >= 2; ++i) o.Events.push_back(r.U16());
  // A body cut short before its fields adds nothing.
  if (r.Ended()) return;
  AddPushedObject();
}

void TMirt_EventPack::AddPushedObject() {
  if (!MirtObjArray) return;
  TMirt_objArray& objects = *MirtObjArray;
  const int32_t slot = objects.FindFreeSlot();
  // The pushed NPC's record lies at its slot in the NPC list: a slot beyond
  // the list has none.
  if (slot < 0 || slot >= int32_t(MaxNpcPlacements) || objects.Count + 1 > TMirt_objArray::kCapacity)
    return;
  // Set before the copy, since CopyFrom takes Slot along.
  objects.Spare.Slot = slot;
  objects.Objects[size_t(slot)].CopyFrom(objects.Spare);
  const TMirt_Object& o = objects.Objects[size_t(slot)];
  TNpcPlacement p;
  p.Number = int16_t(slot);
  p.NpcId = uint16_t(o.Id);
  p.Name = o.Name;
  p.CellX = o.X;
  p.CellY = o.Y;
  p.Direction = o.Direction;
  p.WalkKind = o.ByteA;
  p.SecondCellX = o.X2;
  p.SecondCellY = o.Y2;
  std::copy(std::begin(o.Extra1), std::end(o.Extra1), p.WindowStart);
  std::copy(std::begin(o.Extra2), std::end(o.Extra2), p.WindowEnd);
  // Grows the list with default placements until the slot is a valid index: with 3 entries, slot 7
  // makes it 8 long.
  if (FNpcPlacements.size() <= size_t(slot)) FNpcPlacements.resize(size_t(slot) + 1);
  FNpcPlacements[size_t(slot)] = p;
  objects.Count = slot + 1;
  if (NPCManager) NPCManager->AddPlaced(slot);
}

bool TMirt_EventPack::CheckObjectEntry(int32_t Slot) const {
  if (!MirtObjArray) return false;
  const TMirt_Object* o = MirtObjArray->At(Slot);
  return o && o->CheckEntry();
}
