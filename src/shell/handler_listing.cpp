/*
 * Turns the program's registration tables into plain text that shows which numbers and names have
 * a handler, who owns it and whether it is still a placeholder. ListAllHandlers fills fresh tables
 * through the registration functions and joins the texts of the single listings in a fixed order.
 * Numbered tables go through Listing, which folds equal neighbours into one line; tables that
 * already supply finished lines get a row word in front and mostly a count behind. Nothing here
 * calls a handler.
 */
#include "shell/handler_listing.h"

#include <functional>
#include <string>
#include <vector>

#include "frame/command_table.h"
#include "frame/panel_owner.h"
#include "battle/battle_modes.h"
#include "items/item_use_table.h"
#include "scene/scene_modes.h"
#include "scene/map_object_kinds.h"
#include "scene/map_object_owners.h"
#include "scene/service_table.h"
#include "shell/battle_mode_owners.h"
#include "shell/key_owners.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/world_stage_hooks.h"
#include "ui/cursor_tools.h"
#include "ui/hot_keys.h"
#include "ui/server_lists.h"
#include "world/npc_openers.h"

namespace {

// One table's lines and counts. Consecutive numbers with the same name,
// owner and kind share a line ("210-251").
class Listing {
public:
  // Keeps a reference to Out, which has to outlive the listing. Two listings may share one text as
  // long as the first has ended before the second adds anything.
  Listing(std::string& Out, std::string Table) : FOut(Out), FTable(std::move(Table)) {}

  // Takes one entry and holds it back until a different one arrives or End is called. Numbers
  // should come in ascending order: 210, 211, 212 with equal details give "210-212", while a
  // following 214 starts a new line because of the gap. The counts are of entries, so that run
  // adds 3, not 1.
  void Add(int Number, bool Placeholder, const std::string& Name, const std::string& Owner) {
    (Placeholder ? FPlaceholders : FBuilt) += 1;
    // Every part that is printed has to match, or the shared line would give a wrong name, owner
    // or kind for some of its numbers.
    if (FOpen && Number == FLast + 1 && Placeholder == FPlaceholder && Name == FName &&
        Owner == FOwner) {
      FLast = Number;
      return;
    }
    // The run before has to be written out while its fields still hold; the lines below overwrite
    // them.
    Flush();
    FOpen = true;
    FFirst = FLast = Number;
    FPlaceholder = Placeholder;
    FName = Name;
    FOwner = Owner;
  }

  // Writes the last run and the counts.
  void End() {
    // The last run is still held back at this point. No destructor writes it, so a listing without
    // End loses that run and its counts.
    Flush();
    FOut += FTable + ": " + std::to_string(FBuilt) + " built, " + std::to_string(FPlaceholders) +
            " placeholders\n";
  }

private:
  void Flush() {
    // An empty table never opened a run, so its End writes the count line alone.
    if (!FOpen) return;
    std::string numbers = std::to_string(FFirst);
    // A run of one number is written without a dash: "93", not "93-93".
    if (FLast != FFirst) numbers += "-" + std::to_string(FLast);
    FOut += FTable + " " + numbers + " " + FName + " " + (FOwner.empty() ? "-" : FOwner) + " " +
            (FPlaceholder ? "placeholder" : "built") + "\n";
    FOpen = false;
  }

  std::string& FOut;
  std::string FTable;
  bool FOpen = false;
  // Both ends of the run are inclusive, and they mean something only while FOpen is set.
  int FFirst = 0, FLast = 0;
  bool FPlaceholder = false;
  std::string FName, FOwner;
  int FBuilt = 0, FPlaceholders = 0;
};

// Empty entries are passed over and not counted; the gap they leave in the numbers also ends a
// run. Any other kind that is not a placeholder counts as built.
void ListEntry(Listing& List, int Number, const ReceiveEntry& Entry) {
  if (Entry.Kind != ReceiveEntryKind::Empty)
    List.Add(Number, Entry.Kind == ReceiveEntryKind::Placeholder, Entry.Name, Entry.Owner);
}

// A sub-code table named by its path ("sub-code 93", "sub-code 93/2"),
// then the tables below it.
void ListSubcodes(std::string& Out, const std::string& Path, const SubcodeTable& Table) {
  Listing list(Out, "sub-code " + Path);
  for (int sub = 0; sub < 256; ++sub) ListEntry(list, sub, Table.Entry(uint8_t(sub)));
  list.End();
  // A second pass, after End, keeps the lines of the lower tables from mixing with this table's
  // runs. Each level adds its sub-code to the path, so table 2 below "93" is listed as "93/2". The
  // recursion stops where a table has none below it.
  for (int sub = 0; sub < 256; ++sub)
    if (const SubcodeTable* below = Table.Below(uint8_t(sub)))
      ListSubcodes(Out, Path + "/" + std::to_string(sub), *below);
}

void ListServices(std::string& Out, const ServiceTable& Table) {
  Listing list(Out, Table.Title());
  // Last is itself a valid number, so the loop includes it.
  for (int32_t number = Table.First(); number <= Table.Last(); ++number) {
    const ServiceEntry& entry = Table.Entry(number);
    if (entry.Kind != ServiceEntryKind::Empty)
      list.Add(number, entry.Kind == ServiceEntryKind::Placeholder, entry.Name, entry.Owner);
  }
  list.End();
}

}  // namespace

// Lists the receive codes first, then the sub-code tables in the order of their codes, then the
// NPC and event services. The feature and handover services are not included; ListAllHandlers adds
// those.
std::string ListHandlers(const ReceiveTable& Receive, const ServiceTables& Services) {
  std::string out;
  Listing codes(out, "receive");
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int code = 0; code < 256; ++code) ListEntry(codes, code, Receive.Entry(uint8_t(code)));
  codes.End();
  for (int code = 0; code < 256; ++code)
    if (const SubcodeTable* table = Receive.Below(uint8_t(code)))
      ListSubcodes(out, std::to_string(code), *table);
  ListServices(out, Services.Npc);
  ListServices(out, Services.Event);
  return out;
}

std::string ListCommands(const TCommandTable& Table) {
  std::string out;
  Listing commands(out, "command");
  // Neighbouring commands share a line only if Entries yields them in ascending order.
  for (const auto& [number, entry] : Table.Entries())
    commands.Add(number, entry.Kind == CommandEntryKind::Placeholder, entry.Name, entry.Owner);
  commands.End();
  // Feature windows carry no kind, so they are written one by one without Listing, with a dash for
  // a missing owner as there.
  for (const auto& [key, entry] : Table.Windows())
    out += "feature window " + std::to_string(int(key)) + " " + entry.Name + " " +
           (entry.Owner.empty() ? "-" : entry.Owner) + "\n";
  out += "feature windows: " + std::to_string(Table.Windows().size()) + " registered\n";
  return out;
}

std::string ListSceneModes(const TSceneModeTable& Modes) {
  std::string out;
  for (const std::string& line : Modes.List()) out += line + "\n";
  return out;
}

namespace {

// A table's rows, one line each under its row word, then their count: "<row>
// <line>" for each line and "<row>s: <count> <counted>".
void AddRows(std::string& Out, const std::string& Row, const std::vector<std::string>& Lines,
             const char* Counted) {
  // With the row word "hot key" and two lines this gives two lines starting "hot key " and then
  // "hot keys: 2 registered". The plural is a plain "s", so a row word has to suit that.
  for (const std::string& line : Lines) Out += Row + " " + line + "\n";
  Out += Row + "s: " + std::to_string(Lines.size()) + " " + Counted + "\n";
}

}  // namespace

std::string ListKeysAndTools(const THotKeyTable& Keys, const TCursorTools& Tools) {
  std::string out;
  const std::vector<std::string> keys = Keys.List(), tools = Tools.List();
  AddRows(out, "hot key", keys, "registered");
  AddRows(out, "cursor tool", tools, "shapes");
  return out;
}

std::string ListPanelOwners(const TPanelOwners& Owners) {
  std::string out;
  const std::vector<std::string> names = Owners.List();
  // The number is the position in the list, counted from 1, not an id held by the table.
  for (size_t i = 0; i < names.size(); ++i) out += "panel owner " + std::to_string(i + 1) + " " + names[i] + "\n";
  out += "panel owners: " + std::to_string(names.size()) + " registered\n";
  return out;
}

std::string ListBattleModes(const TBattleModes& Modes) {
  std::string out;
  const std::vector<std::string> lines = Modes.List();
  AddRows(out, "battle mode", lines, "registered");
  // The buildings' owner is not a battle mode, so it stands after the count and is left out when
  // none is registered.
  if (!Modes.BuildingsName().empty()) out += "battle buildings " + Modes.BuildingsName() + "\n";
  return out;
}

namespace {

void ListWorldObjects(std::string& Out, const TWorldObjects& Objects) {
  AddRows(Out, Objects.Title(), Objects.List(), "rows");
}

// A template because the events pass different arguments to their steps; the listing needs just
// the title and the rows. The title is used as it is in the count line, without a plural "s".
template <class... Args>
void ListStageEvent(std::string& Out, const TStageEvent<Args...>& Event) {
  const std::vector<std::string> rows = Event.List();
  for (const std::string& line : rows) Out += Event.Title() + " " + line + "\n";
  Out += Event.Title() + ": " + std::to_string(rows.size()) + " steps\n";
}

}  // namespace

std::string ListWorldStageHooks(const TWorldStageHooks& Hooks) {
  std::string out;
  // The groups and events are named one by one, so a new one stays out of the listing until it is
  // added here.
  ListWorldObjects(out, Hooks.SceneObjects);
  ListWorldObjects(out, Hooks.WorldWindows);
  ListWorldObjects(out, Hooks.GameObjects);
  ListWorldObjects(out, Hooks.ProgramObjects);
  ListStageEvent(out, Hooks.Events.MapChange);
  ListStageEvent(out, Hooks.Events.OldMapReset);
  ListStageEvent(out, Hooks.Events.WarFrameShown);
  ListStageEvent(out, Hooks.Events.WarFrameLeft);
  ListStageEvent(out, Hooks.Events.Login);
  ListStageEvent(out, Hooks.Events.SessionEnded);
  ListStageEvent(out, Hooks.Events.MoneyButton);
  ListStageEvent(out, Hooks.Events.BusyWindowAsked);
  ListStageEvent(out, Hooks.Events.AreaMapMarked);
  ListStageEvent(out, Hooks.Events.SceneLoading);
  ListStageEvent(out, Hooks.Events.MapExitTaken);
  ListStageEvent(out, Hooks.Ticks.MainTimer);
  ListStageEvent(out, Hooks.Ticks.WorldTick);
  return out;
}

std::string ListItemUses(const TItemUseTable& Uses) {
  std::string out;
  const std::vector<std::string> rows = Uses.List();
  AddRows(out, "item use", rows, "rows");
  return out;
}

std::string ListMapObjects(const TMapObjectKinds& Kinds) {
  std::string out;
  const std::vector<std::string> kinds = Kinds.List();
  AddRows(out, "map object", kinds, "kinds");
  return out;
}

std::string ListNpcOpeners(const TNpcOpeners& Openers) {
  std::string out;
  const std::vector<std::string> lines = Openers.List();
  AddRows(out, "npc opener", lines, "registered");
  return out;
}

std::string ListListKinds(const TListKindTable& Table) {
  std::string out;
  const std::vector<std::string> lines = Table.List();
  AddRows(out, "list kind", lines, "registered");
  return out;
}

// The tables are local and filled anew on each call, so the listing shows what the registration
// functions enter and leaves the running game's tables alone.
std::string ListAllHandlers() {
  ReceiveTable receive;
  RegisterAllHandlers(receive);
  ServiceTables services;
  RegisterAllServices(services);
  THotKeyTable keys;
  TCursorTools tools;
  RegisterAllKeysAndTools(keys, tools);
  // Built apart from ListHandlers so that these two service tables stand directly before the
  // commands in the final text.
  std::string featureCommands;
  ListServices(featureCommands, services.Feature);
  ListServices(featureCommands, services.Handover);
  TCommandTable commands;
  RegisterAllCommands(commands);
  TSceneModeTable sceneModes;
  RegisterAllSceneModes(sceneModes);
  TItemUseTable uses;
  RegisterAllItemUses(uses);
  TPanelOwners panels;
  RegisterAllPanelOwners(panels);
  TBattleModes modes;
  RegisterAllBattleModes(modes);
  TWorldStageHooks stages;
  RegisterAllWorldStageHooks(stages);
  TMapObjectKinds kinds;
  RegisterAllMapObjects(kinds);
  TNpcOpeners openers;
  RegisterAllNpcOpeners(openers);
  TListKindTable listKinds;
  RegisterAllListKinds(listKinds);
  // Each call returns a text of its own and reads its table without changing it, so the order of
  // the output depends on this expression alone and not on which call runs first. A new table
  // needs both its registration above and its listing here.
  return ListHandlers(receive, services) + featureCommands + ListCommands(commands) + ListSceneModes(sceneModes) +
         ListKeysAndTools(keys, tools) + ListPanelOwners(panels) + ListBattleModes(modes) +
         ListWorldStageHooks(stages) + ListItemUses(uses) + ListMapObjects(kinds) +
         ListNpcOpeners(openers) + ListListKinds(listKinds);
}
