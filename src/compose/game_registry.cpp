// The one place that names every folder's registrations: the receive
// handlers, the NPC and event services, the scene modes and input owners,
// the hot keys and cursor tools, the command menu's commands, and the game's
// seams. The core declares these functions where its callers include them;
// they are defined here, above every folder, so that no core file names a
// feature.
#include "frame/command_table.h"
#include "frame/panel_owner.h"
#include "battle/battle_modes.h"
#include "frame/wb_commandform.h"
#include "housing/KDraw.h"
#include "housing/home_handle.h"
#include "items/item_use_table.h"
#include "scene/scene_modes.h"
#include "scene/map_object_kinds.h"
#include "scene/map_shows_api.h"
#include "scene/map_object_owners.h"
#include "scene/service_table.h"
#include "shell/battle_mode_owners.h"
#include "shell/game_seams.h"
#include "shell/key_owners.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/service_windows_api.h"
#include "shell/world_stage_hooks.h"
#include "social/org/territory_menu.h"
#include "ui/cursor_tools.h"
#include "ui/server_lists.h"
#include "world/npc_openers.h"
#include "ui/hot_keys.h"

void RegisterAllHandlers(ReceiveTable& Table) {
  // Each folder's entries are recorded with its name, for --list-handlers.
  const struct {
    const char* Folder;
    void (*Register)(ReceiveTable&);
  } Folders[] = {
      {"shell", Shell::RegisterHandlers},  // first: it splits the sub-coded messages
      {"chat", Chat::RegisterHandlers},       {"skills", Skills::RegisterHandlers},
      {"social", Social::RegisterHandlers},
      {"travel", Travel::RegisterHandlers},   {"housing", Housing::RegisterHandlers},
      {"pets", Pets::RegisterHandlers},       {"contests", Contests::RegisterHandlers},
      // After the contests, which split 169: the socket window's result is
      // the events', the card market's rows the trade's, the slot machine's
      // result the luck games'.
      {"events", Events::RegisterHandlers},   {"trade", Trade::RegisterHandlers},
      {"games/luck", Games::RegisterHandlers},
      {"tools", Tools::RegisterHandlers},     {"role", Roles::RegisterHandlers},
      {"battle", Battle::RegisterHandlers},   {"items", Items::RegisterHandlers},
      {"games/tables", GameTables::RegisterHandlers},
      // after events: their rows of message 50 take the events' placeholder's places
      {"contests", Contests::RegisterMsg50Rows}, {"games/luck", Games::RegisterMsg50Rows},
  };
  for (const auto& folder : Folders) {
    Table.SetOwner(folder.Folder);
    folder.Register(Table);
  }
  Table.SetOwner("");
}

void RegisterAllServices(ServiceTables& Tables) {
  const struct {
    const char* Folder;
    void (*Register)(ServiceTables&);
  } Folders[] = {
      {"scene", Scene::RegisterServices},       {"trade", Trade::RegisterServices},
      {"chat", Chat::RegisterServices},         {"social", Social::RegisterServices},
      {"skills", Skills::RegisterServices},     {"games/luck", Games::RegisterServices},
      {"events", Events::RegisterServices},     {"pets", Pets::RegisterServices},
      {"items", Items::RegisterServices},       {"contests", Contests::RegisterServices},
      {"housing", Housing::RegisterServices},   {"travel", Travel::RegisterServices},
      {"tools", Tools::RegisterServices},
  };
  for (const auto& folder : Folders) {
    Tables.Npc.SetOwner(folder.Folder);
    Tables.Event.SetOwner(folder.Folder);
    Tables.Feature.SetOwner(folder.Folder);
    Tables.Handover.SetOwner(folder.Folder);
    folder.Register(Tables);
  }
  Tables.Npc.SetOwner("");
  Tables.Event.SetOwner("");
  Tables.Feature.SetOwner("");
  Tables.Handover.SetOwner("");
}

void RegisterAllSceneModes(TSceneModeTable& Table) {
  const struct {
    const char* Folder;
    void (*Register)(TSceneModeTable&);
  } Folders[] = {
      {"games/action", Games::RegisterSceneModes}, {"games/tables", GameTables::RegisterSceneModes},
      {"contests", Contests::RegisterSceneModes},  {"trade", Trade::RegisterSceneModes},
      {"travel", Travel::RegisterSceneModes},      {"events", Events::RegisterSceneModes},
  };
  for (const auto& folder : Folders) {
    Table.SetOwner(folder.Folder);
    folder.Register(Table);
  }
  Table.SetOwner("");
}

void InstallAllMapShows(TMapShowsApi& Api) { Events::InstallMapShows(Api); }

void InstallAllServiceWindows(TServiceWindowsApi& Api) { Events::InstallServiceWindows(Api); }

void RegisterAllKeysAndTools(THotKeyTable& Keys, TCursorTools& Tools) {
  RegisterToolkitHotKeys(Keys);
  Shell::RegisterHotKeys(Keys);
  Scene::RegisterHotKeys(Keys);
  World::RegisterHotKeys(Keys);
  // Ahead of the frame's fold: Escape in battle kind 19 closes the war
  // display's ability menu, then the interface folds.
  Contests::RegisterHotKeys(Keys);
  Frame::RegisterHotKeys(Keys);
  Items::RegisterHotKeys(Keys);
  Battle::RegisterHotKeys(Keys);
  Chat::RegisterHotKeys(Keys);
  Tools::RegisterHotKeys(Keys);
  Events::RegisterHotKeys(Keys);
  Frame::RegisterCursorTools(Tools);
  Items::RegisterCursorTools(Tools);
  Character::RegisterCursorTools(Tools);
  Skills::RegisterCursorTools(Tools);
  Travel::RegisterCursorTools(Tools);
}

// The feature windows the list kinds' rows open; each row is owned once.
void RegisterAllListKinds(TListKindTable& Table) {
  Table.SetOwner("pets");
  Pets::RegisterListKinds(Table);
  Table.SetOwner("trade");
  Trade::RegisterListKinds(Table);
  Table.SetOwner("");
}

// The windows a character press opens; each key is owned once.
void RegisterAllNpcOpeners(TNpcOpeners& Openers) {
  Openers.SetOwner("contests");
  Contests::RegisterNpcOpeners(Openers);
  Openers.SetOwner("events");
  Events::RegisterNpcOpeners(Openers);
  Openers.SetOwner("trade");
  Trade::RegisterNpcOpeners(Openers);
  Openers.SetOwner("");
}

// The command menu's commands and feature windows; their numbers and keys
// are each owned once, so the order only sets the listing's owners.
void RegisterAllCommands(TCommandTable& Table) {
  const struct {
    const char* Folder;
    void (*Register)(TCommandTable&);
  } Folders[] = {
      {"contests", Contests::RegisterCommands}, {"events", Events::RegisterCommands},
      {"games/tables", GameTables::RegisterCommands}, {"housing", Housing::RegisterCommands},
      {"pets", Pets::RegisterCommands},         {"tools", Tools::RegisterCommands},
      {"trade", Trade::RegisterCommands},       {"travel", Travel::RegisterCommands},
  };
  for (const auto& folder : Folders) {
    Table.SetOwner(folder.Folder);
    folder.Register(Table);
  }
  Table.SetOwner("");
}

// The panels in the order the chat window and the control panel asked them.
void RegisterAllPanelOwners(TPanelOwners& Owners) {
  Travel::RegisterPanelOwners(Owners);
  Contests::RegisterPanelOwners(Owners);
  GameTables::RegisterPanelOwners(Owners);
  Pets::RegisterPanelOwners(Owners);
}

void RegisterAllBattleModes(TBattleModes& Modes) {
  // In the order a battle's start ran them: the contest windows before the
  // trade ones where both close at one point.
  Contests::RegisterBattleModes(Modes);
  Trade::RegisterBattleModes(Modes);
  Travel::RegisterBattleModes(Modes);
  Housing::RegisterBattleModes(Modes);
}

void InstallBattleModes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterAllBattleModes(BattleModes());
}

void RegisterAllWorldStageHooks(TWorldStageHooks& Hooks) {
  Scene::RegisterWorldStageHooks(Hooks);
  Shell::RegisterWorldStageHooks(Hooks);
  Travel::RegisterWorldStageHooks(Hooks);
  Contests::RegisterWorldStageHooks(Hooks);
  Events::RegisterWorldStageHooks(Hooks);
  Games::RegisterWorldStageHooks(Hooks);
  Trade::RegisterWorldStageHooks(Hooks);
  Tools::RegisterWorldStageHooks(Hooks);
  Housing::RegisterWorldStageHooks(Hooks);
  Games::RegisterStageEvents(Hooks.Events);
  Contests::RegisterStageEvents(Hooks.Events);
  Events::RegisterStageEvents(Hooks.Events);
  Travel::RegisterStageEvents(Hooks.Events);
  Trade::RegisterStageEvents(Hooks.Events);
  Tools::RegisterStageEvents(Hooks.Events);
  Housing::RegisterStageEvents(Hooks.Events);
}

// The features' item-use rows and hooks; the rows never share a code at a
// stage, so the order only sets the listing's.
void RegisterAllItemUses(TItemUseTable& Table) {
  Trade::RegisterItemUses(Table);
  Pets::RegisterItemUses(Table);
  Games::RegisterItemUses(Table);
  Events::RegisterItemUses(Table);
  Housing::RegisterItemUses(Table);
}

void RegisterAllMapObjects(TMapObjectKinds& Kinds) {
  Travel::RegisterMapObjects(Kinds);
  Events::RegisterMapObjects(Kinds);
}

void InstallMapObjectKinds() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  RegisterAllMapObjects(MapObjectKinds());
}

void InstallGameSeams() {
  Shell::InstallSeams();
  // The picture cache's providers, in this order.
  Tools::InstallSeams();
  Events::InstallSeams();
  Housing::InstallSeams();
  Trade::InstallSeams();
  Pets::InstallSeams();
  Travel::InstallSeams();
  // The housing's hooks the core answers: the territory menu of a clicked
  // headquarters building and the command window's tax-by-item flag.
  HeadquartersBuildingClick = &OpenTerritoryMenu;
  ClearTaxItemFlag = [] {
    if (CommandForm) CommandForm->FTaxByItem = 0;
  };
  TaxItemFlagSet = [] { return CommandForm && CommandForm->FTaxByItem != 0; };
  // The keys, tools and panels go in once; a test's own registrations stay.
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterAllKeysAndTools(HotKeys(), CursorTools());
    RegisterAllPanelOwners(PanelOwners());
  }
  InstallBattleModes();
  InstallMapObjectKinds();
}
