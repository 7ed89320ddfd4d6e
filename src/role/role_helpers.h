#pragma once
// The small questions the own character's code asks in many places: whether
// a bag slot or a shortcut entry holds one given piece, whether a battle runs
// and a value in a list; and the action cursor shapes and text colour its
// windows share; the names of the status values.
#include <cstdint>
#include <string>

struct TBagSlot;
struct TShortcutSlot;

// The action cursor shapes of a work tool in hand and of a target to pick.
constexpr int32_t kWorkCursor = 20;
constexpr int32_t kTargetCursor = 6;
// The near-black of the windows' texts (5-6-5).
constexpr uint16_t kNearBlack = 2113;

// The bag slot (the shortcut entry) holds the piece of this code,
// durability and charges; an empty one none.
bool SamePiece(const TBagSlot& Slot, uint16_t Code, uint16_t Durability, uint8_t Charges);
bool SameEntry(const TShortcutSlot& Entry, uint16_t Code, uint16_t Durability, uint8_t Charges);
// A battle runs.
bool InBattle();
// The name of status value Number, 1 to 27 (GB); empty for other numbers.
const std::string& StatusName(int32_t Number);
