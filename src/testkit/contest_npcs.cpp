/*
 * Adds scripted NPCs to a data folder's object and event archives by rebuilding both files. The
 * current entries are read into memory, those of the given maps are left out, new ones are
 * appended and each archive is written back whole. A map's two entries are built together because
 * an object points to its event, and the event to its effect, by position in that map's own
 * tables. The same map number therefore has to name the entry in both archives.
 */
#include "testkit/contest_npcs.h"

#include <memory>
#include <utility>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/event_archive_writer.h"
#include "testkit/map_objects_writer.h"
#include "testkit/mrg_writer.h"

namespace {

// A map-script command (type 27) with its argument.
TMirt_Effect ScriptCommand(int32_t Command, int32_t Argument) {
  TMirt_Effect e;
  e.FType = 27;
  e.NumB = Command;
  e.NumA = Argument;
  return e;
}

// Fills only the type and NumB, so NpcServiceEffect(52) is a type 19 effect with NumB 52; the
// other fields stay as TMirt_Effect constructs them.
TMirt_Effect NpcServiceEffect(int32_t Service) {
  TMirt_Effect e;
  e.FType = 19;
  e.NumB = Service;
  return e;
}

// The map's two entries: its objects and its events.
std::pair<std::string, std::string> MapEntries(const ContestMap& Map) {
  std::vector<MapObjectFields> objects;
  std::vector<EventFields> events;
  std::vector<TMirt_Effect> effects;
  for (size_t k = 0; k < Map.Npcs.size(); ++k) {
    const ScriptedNpc& npc = Map.Npcs[k];
    // An NPC without an effect has no event (his press is not scripted).
    const bool scripted = npc.Effect.FType != 0;
    MapObjectFields o;
    o.Slot = uint16_t(k);
    o.ObjType = 2;
    o.Id = npc.Id;
    o.Name = GB(npc.Name);
    o.X = npc.X;
    o.Y = npc.Y;
    o.Direction = 4;
    o.Width = o.Height = 40;
    if (scripted) {
      // Both indexes are taken before the push, so they name the rows about to be added. On map
      // 1000 the third NPC gets event 2, which holds effect 2. An NPC without an effect adds to
      // neither list, so slots and event numbers may drift apart.
      o.Events = {int32_t(events.size())};
      events.push_back({1, {}, {int32_t(effects.size())}});
      effects.push_back(npc.Effect);
    }
    objects.push_back(o);
  }
  return {PackMapObjects(BuildMapObjects(std::string("map") + Map.Map, objects)),
          PackMapObjects(BuildEventTables(events, {}, effects))};
}

// The archive's entries as they stand (none when it is missing) but those
// named in Skip: map entries are named by their numbers, no case to ignore.
MrgWriter EntriesBut(const std::string& Path, const std::vector<ContestMap>& Skip) {
  MrgWriter archive;
  // A missing archive gives an empty writer, so the later Write creates the file with the new maps
  // alone.
  if (!Files::FileExists(Path)) return archive;
  Twb_MrgFile file(Path);
  for (int32_t i = 0; i < file.Count; ++i) {
    const std::string& name = file.Names[size_t(i)];
    bool skipped = false;
    for (const ContestMap& map : Skip) skipped = skipped || name == map.Map;
    if (skipped) continue;
    // The string must have the entry's full size first, because ReadEntry writes straight into its
    // buffer.
    std::string data(size_t(file.GetSize(i)), '\0');
    file.ReadEntry(i, data.data());
    archive.Add(name, data);
  }
  return archive;
}

}  // namespace

std::vector<ContestMap> ContestNpcMaps() {
  return {{"1000",
           {{SectTournamentHerald, "门派擂台使者", 10, 6, ScriptCommand(9, 12)},
            {TicketSeller, "售票伙计", 23, 18, ScriptCommand(5, 1)},
            {TimetableKeeper, "时刻表", 26, 18, ScriptCommand(6, 2)}}},
          {"2807",
           {{CampHerald, "名门传令", 24, 16, ScriptCommand(38, 2)},
            {SpoilsMerchant, "战利商人", 12, 18, ScriptCommand(37, 2)},
            {TournamentEnvoy, "比武使者", 30, 20, NpcServiceEffect(52)}}},
          {"15044", {{MatchGameListNpc, "跨服战役使者", 10, 6, TMirt_Effect()}}},
          {"9857", {{SeaHeadquartersSteward, "总坛管事", 146, 87, NpcServiceEffect(132)}}}};
}

void AddScriptedNpcMaps(const std::string& Folder, const std::vector<ContestMap>& Maps) {
  const std::string objectsPath = Folder + "pic\\NpcMrg3.mrg", eventsPath = Folder + "pic\\EvtMrg3.mrg";
  // Both archives are in memory, and their readers out of scope, before either path is written
  // again.
  MrgWriter objects = EntriesBut(objectsPath, Maps), events = EntriesBut(eventsPath, Maps);
  for (const ContestMap& map : Maps) {
    const auto entries = MapEntries(map);
    objects.Add(map.Map, entries.first);
    events.Add(map.Map, entries.second);
  }
  objects.Write(objectsPath);
  events.Write(eventsPath);
}
