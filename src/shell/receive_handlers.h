#pragma once
// Where the receive handlers come together: each subsystem folder fills the
// receive table with the handlers of its own codes, and RegisterAllHandlers
// calls them all, the shell first (it splits the sub-coded messages whose
// ranges other subsystems fill).
class ReceiveTable;
class SubcodeTable;

// Fills Table with every subsystem's receive handlers.
void RegisterAllHandlers(ReceiveTable& Table);

namespace Shell { void RegisterHandlers(ReceiveTable& Table); }     // src/shell
namespace Chat { void RegisterHandlers(ReceiveTable& Table); }      // src/chat
namespace Skills { void RegisterHandlers(ReceiveTable& Table); }    // src/skills
namespace Social { void RegisterHandlers(ReceiveTable& Table); }    // src/social
namespace Trade { void RegisterHandlers(ReceiveTable& Table); }     // src/trade
namespace Travel { void RegisterHandlers(ReceiveTable& Table); }    // src/travel
namespace Housing { void RegisterHandlers(ReceiveTable& Table); }   // src/housing
namespace Pets { void RegisterHandlers(ReceiveTable& Table); }      // src/pets
namespace Events { void RegisterHandlers(ReceiveTable& Table); }    // src/events
namespace Contests { void RegisterHandlers(ReceiveTable& Table); }  // src/contests
namespace Games { void RegisterHandlers(ReceiveTable& Table); }     // src/games/luck
namespace Tools { void RegisterHandlers(ReceiveTable& Table); }     // src/tools
namespace Roles { void RegisterHandlers(ReceiveTable& Table); }     // src/role
namespace Battle { void RegisterHandlers(ReceiveTable& Table); }    // src/battle
namespace Items { void RegisterHandlers(ReceiveTable& Table); }     // src/items
namespace GameTables { void RegisterHandlers(ReceiveTable& Table); }  // src/games/tables

// The sub-codes of message family 190 that a folder's RegisterHandlers
// registers through its family190.cpp (items registers its own directly).
namespace Skills { void RegisterFamily190(SubcodeTable& Message190); }
namespace Events { void RegisterFamily190(SubcodeTable& Message190); }
namespace Chat { void RegisterFamily190(SubcodeTable& Message190); }
namespace Social { void RegisterFamily190(SubcodeTable& Message190); }
namespace Games { void RegisterFamily190(SubcodeTable& Message190); }
namespace Roles { void RegisterFamily190(SubcodeTable& Message190); }

// The rows of message 50's events (from sub-code 12 on) of the folders
// other than events, registered after the events' own rows over the
// placeholder those leave (msg50_rows.h of each folder).
namespace Contests { void RegisterMsg50Rows(ReceiveTable& Table); }  // src/contests
namespace Games { void RegisterMsg50Rows(ReceiveTable& Table); }     // src/games/luck
