// Feeds the fuzz bytes to the readers of the map-event data: the first byte
// picks the reader, the rest is its input. 0: an unpacked event archive
// entry, whose tables never count more than their capacities and whose
// numbers are only used through the tables; 1: a text archive entry, whose
// records all lie inside the unpacked texts; 2: an unpacked map-object
// entry, whose objects stay in their slots and lists in their bounds; 3: the
// server's confirmation (125) and a pushed object (185/41) after an event
// sent for confirmation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "platform/tick_clock.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Tables(TMirt_EventPack& Pack, const std::string& Bytes) {
  Pack.ReadTables(Bytes);
  Check(Pack.Events.Count <= 2048 && Pack.Conditions.Count <= 2048 && Pack.Effects.Count <= 3200);
  Pack.BuildLists();
  for (int32_t e = 0; e < Pack.Events.Count; ++e) {
    Pack.FHasConditions = 0;
    Pack.CheckConditions(e);
    Pack.Events.FirstSceneMap(e, Pack.Effects);
  }
}

void Texts(TMirt_EventPack& Pack, const std::string& Bytes) {
  TMirt_EventPack::ReadTextArchive(Bytes, Pack.FText1);
  for (const TTextRecord& t : Pack.FText1.Index) {
    Check(t.Offset >= 0 && size_t(t.Offset) + t.Length <= Pack.FText1.Stream.size());
    std::string text;
    Check(Pack.GetText(t.Number, text) && text.size() <= 65535);
  }
}

void Objects(TMirt_EventPack& Pack, const std::string& Bytes) {
  MirtObjArray->ReadObjects(Bytes);
  Check(MirtObjArray->Count >= 0 && MirtObjArray->Count <= TMirt_objArray::kCapacity);
  Pack.BuildLists();
  Check(Pack.FNpcPlacements.size() <= 801 && Pack.FHunterPlacements.size() <= 501);
  std::vector<int32_t> list;
  Pack.FindObjectsAt(100, 100, 100, 100, list);
}

void Replies(TMirt_EventPack& Pack, const std::string& Bytes) {
  Pack.FObjEvents = {0, 1, 2, 3000};
  Pack.FObjEventIndex = 0;
  Pack.FWaitCheck = 1;
  Pack.HandleConfirmation(Bytes);
  Pack.ParsePushedObject(41, Bytes);
  Check(Pack.FNpcPlacements.size() <= 801);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  TickClock = 100000;
  MirtObjArray = std::make_unique<TMirt_objArray>();
  TMirt_EventPack& pack = *EventPack;
  switch (Data[0] % 4) {
    case 0: Tables(pack, rest); break;
    case 1: Texts(pack, rest); break;
    case 2: Objects(pack, rest); break;
    default:
      Tables(pack, rest);
      Replies(pack, rest);
      break;
  }
  MirtObjArray.reset();
  return 0;
}
