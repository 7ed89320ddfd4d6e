#pragma once
// Where the hot keys and cursor tools come together: each owner's folder
// registers its own keys and tools, and RegisterAllKeysAndTools calls them
// all once at start (InstallGameSeams). A key or tool of a subsystem not
// built yet is registered by nothing (src/README.md lists them).
class THotKeyTable;
class TCursorTools;

void RegisterAllKeysAndTools(THotKeyTable& Keys, TCursorTools& Tools);

namespace Shell { void RegisterHotKeys(THotKeyTable& Keys); }    // src/shell
namespace Scene { void RegisterHotKeys(THotKeyTable& Keys); }    // src/scene
namespace World { void RegisterHotKeys(THotKeyTable& Keys); }    // src/world
namespace Frame {                                                // src/frame
void RegisterHotKeys(THotKeyTable& Keys);
void RegisterCursorTools(TCursorTools& Tools);
}  // namespace Frame
namespace Character { void RegisterCursorTools(TCursorTools& Tools); }  // src/role
namespace Skills { void RegisterCursorTools(TCursorTools& Tools); }  // src/skills
namespace Items {                                                // src/items
void RegisterHotKeys(THotKeyTable& Keys);
void RegisterCursorTools(TCursorTools& Tools);
}  // namespace Items
namespace Travel { void RegisterCursorTools(TCursorTools& Tools); }  // src/travel
namespace Battle { void RegisterHotKeys(THotKeyTable& Keys); }   // src/battle
namespace Chat { void RegisterHotKeys(THotKeyTable& Keys); }     // src/chat
namespace Tools { void RegisterHotKeys(THotKeyTable& Keys); }    // src/tools
namespace Events { void RegisterHotKeys(THotKeyTable& Keys); }   // src/events
namespace Contests { void RegisterHotKeys(THotKeyTable& Keys); }  // src/contests
