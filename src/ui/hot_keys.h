#pragma once
// The global hot keys. Each owner (a window, a feature) registers its keys
// here at start; the key-down event tests them before the focused control,
// row by row in the fixed order below, and the first one that stops the key
// ends the search. A handler is global: it answers for its window whether
// the window is open or closed (a key that needs an open window tests it).
// Adding a key is one registration in its owner's folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The places in the order of the key-down; an owner may put several keys in
// one row, kept in the order registered. Later is for keys of features that
// come after the fixed rows and before the generic path.
enum class THotKeyRow : uint8_t {
  MapShown,       // any key closes the world map that Ctrl+M opened
  MazeMapShown,   // any key closes the maze map
  AssistantHook,  // the assistant window's key hook
  Escape,         // the interface folds or unfolds
  AltSpace,
  CtrlM,
  AltP,
  AltJ,
  AltT,
  AltZ,
  CtrlKey,        // the Ctrl key itself
  AltFunction,    // Alt+F1 ... Alt+F12
  CtrlFunction,   // Ctrl+F1 ... Ctrl+F12
  F1ToF8,
  F9,
  F10,
  F11,
  F12,
  Alt1To8,
  Ctrl1To5,
  End,
  Home,
  Later,
};

// What a handler did with a key: Pass (not its case: the next rows are
// tested), Stop (the key goes no further), Continue (used, and the next rows
// are still tested).
enum class THotKeyResult : uint8_t { Pass, Stop, Continue };

struct THotKey {
  std::string Name;  // unique; listed by --list-handlers
  THotKeyRow Row = THotKeyRow::Later;
  // The virtual keys it answers (First to Last); 0 and 0 answer every key.
  uint16_t First = 0, Last = 0;
  // The shift bits (ssAlt, ssCtrl) that must be held; others may be too.
  uint8_t Shift = 0;
  std::function<THotKeyResult(uint16_t Key, uint8_t Shift)> Handler;
};

class THotKeyTable {
public:
  // A second key of the same name, or one without a handler, is an error.
  void Register(THotKey Key);
  // Tests Key against the rows; true when one stopped it.
  bool Route(uint16_t Key, uint8_t Shift) const;
  bool Registered(const std::string& Name) const;
  // "row name" lines in routing order.
  std::vector<std::string> List() const;
  void Clear() { FKeys.clear(); }

private:
  std::vector<THotKey> FKeys;  // in routing order; filled by code, never by data
};

// The one table of the program.
THotKeyTable& HotKeys();

// The toolkit's own keys (the Ctrl key over the PK cursor).
void RegisterToolkitHotKeys(THotKeyTable& Keys);
