#pragma once
// The shortcut-bar item-use dispatcher: a right press on a shortcut cell
// uses the item of that bar entry. The entry runs its checks in order, then
// a routing table hands the code to its family (pills and timed effects;
// tools, work and composition items; cursor and placement items; windows
// and requests; the plain-use items), and every code no family takes goes
// to the rules by item kind. The families are split over
// shortcut_use_<family>.cpp files; the steps on the bar entry that they
// share are the functions below.
#include <cstdint>
#include <string>

#include "items/item_use.h"

struct TItemRecord;

// One press as the families see it: entry index, item code, key, charges.
struct TShortcutUse {
  int32_t Entry = 0;
  uint16_t Code = 0;
  int16_t Key = 0;
  uint8_t Charges = 0;
  const TItemRecord* Row = nullptr;  // the code's row (row 0 when it has none)
};

// What a family did with the press.
enum class TShortcutEnd : uint8_t {
  Done,        // the press ends here
  KindBranch,  // go on with the rules by item kind, as an unlisted code
};

// The dispatcher: entry Entry (0-7) of the own character's shortcut bar.
void UseShortcutEntry(int32_t Entry);

// --- The steps on the bar entry ----------------------------------------------
// The command menu's memory of the item in use: code, key, charges.
void Remember(const TShortcutUse& U);
// The bag (1-4) and slot of the piece standing on the bar for this entry.
bool FindShortcutPiece(const TShortcutUse& U, int& Bag, int& Place);
// Empties the entry and releases its piece.
void ClearShortcutEntry(const TShortcutUse& U);
// Zeroes code, key, charges and the set flag; the link fields stay.
void BlankShortcutEntry(const TShortcutUse& U);
// Zeroes every field without touching any piece.
void WipeShortcutEntry(const TShortcutUse& U);
// Found: clear the entry and use the piece; not found: blank the entry.
bool UseShortcutPiece(const TShortcutUse& U);
// Found: clear the entry and use the piece; not found: wipe the entry.
bool UseShortcutPieceOrWipe(const TShortcutUse& U);
// Found: clear the entry and use the bag-3 piece; not found: wipe the entry.
bool UseShortcutPieceFromBag3(const TShortcutUse& U);
// Found: clear the entry; not found: blank it.
bool ClearOrBlankShortcutEntry(const TShortcutUse& U);
// The cursor's pending use belongs to this entry.
void MarkShortcutEntry(const TShortcutUse& U);
// Loads a cursor file of the data folder as Shape and selects it.
void LoadItemCursor(int32_t Shape, const char* FileName);

// A fireworks show on the map view; AtMouse also starts a burst at the mouse.
void StartItemFireworks(bool AtMouse);
// The invitation item 40386 from the bag or the bar: one request in 5000 ms,
// timed on the command window. False when the request was held back.
bool SendInvitationItem(uint16_t Code, uint16_t Key, uint8_t Charges);

// --- The families (shortcut_use_<family>.cpp) ---------------------------------
TShortcutEnd UseShortcutPill(const TShortcutUse& U);
TShortcutEnd UseShortcutTool(const TShortcutUse& U);
TShortcutEnd UseShortcutCursorItem(const TShortcutUse& U);
TShortcutEnd UseShortcutWindowItem(const TShortcutUse& U);
// The rules by item kind, ending with the use class.
void UseShortcutByKind(const TShortcutUse& U);

// The restoring doll's question (tag: the bar entry): on OK the piece 37114
// (key 0, charges 200) is used from the entry, or the entry blanked when the
// piece is gone.
void RestoreDollShortcutConfirm(bool OK, int32_t Entry);
