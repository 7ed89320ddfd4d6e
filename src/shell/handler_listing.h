#pragma once
// What `hoxclient --list-handlers` prints: the receive table, the sub-code
// tables below it and the two service tables, as composed by every folder's
// registration, one line per number (or run of numbers with one handler):
// the table, the number, the name, the owning folder, built or placeholder.
// Each table ends with its count of built numbers and of placeholders.
// Then the command menu's registered commands in the same shape and the
// feature windows its refusals ask about (key, name, owning folder).
// Then the scene modes ("scene mode <mode> <name> <owner>") and the input
// owners in the order they are asked ("input owner <n> <name> <owner>").
// Then the hot keys in their routing order (row number, name) and the
// cursor tools by shape (shape, name), each with its count, the panels
// that stand in for the control panel in their asking order, the battle
// kinds a feature owns and the battle-start hooks in their running order,
// the world's and the program's objects in make order with their make and
// free order, the item-use rows (owner, name, codes, inventory stage, bar
// stage), and last the map object kinds in calling order (name, owning
// folder) and their count, the windows a character press opens ("npc
// opener <key> <name> <owner>") and the windows the list kinds' rows open
// ("list kind <kind>/<row> <name> <owner>").
#include <string>

class ReceiveTable;
struct ServiceTables;
class THotKeyTable;
class TCursorTools;
class TItemUseTable;
class TCommandTable;
class TSceneModeTable;
class TPanelOwners;
class TBattleModes;
struct TWorldStageHooks;
class TMapObjectKinds;
class TNpcOpeners;
class TListKindTable;

// The listing of the given tables.
std::string ListHandlers(const ReceiveTable& Receive, const ServiceTables& Services);
// The listing of the command menu's commands and feature windows.
std::string ListCommands(const TCommandTable& Table);
// The listing of the scene modes and the input owners.
std::string ListSceneModes(const TSceneModeTable& Modes);
// The listing of the hot keys and cursor tools.
std::string ListKeysAndTools(const THotKeyTable& Keys, const TCursorTools& Tools);
// The listing of the panel owners.
std::string ListPanelOwners(const TPanelOwners& Owners);
// The listing of the battle modes.
std::string ListBattleModes(const TBattleModes& Modes);
// The listing of the world's and the program's stage tables.
std::string ListWorldStageHooks(const TWorldStageHooks& Hooks);
// The listing of the item-use rows.
std::string ListItemUses(const TItemUseTable& Uses);
// The listing of the map object kinds.
std::string ListMapObjects(const TMapObjectKinds& Kinds);
// The listing of the character press's windows.
std::string ListNpcOpeners(const TNpcOpeners& Openers);
// The listing of the list kinds' windows.
std::string ListListKinds(const TListKindTable& Table);
// The listing of the tables the running client composes.
std::string ListAllHandlers();
