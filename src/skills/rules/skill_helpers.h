#pragma once
// Small helpers many features ask: the restricted practice map and its arts,
// the saved shortcut pages, the recyclable items, a random order of 1..n,
// the attribute texts of attribute weapons, the third-rebirth art levels and
// the abort of the player's running activities before a scene change or a
// battle. Texts are GB bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/wb_range.h"

// A closed range of ids (arts, items) of this folder's range tables, both ends
// included; the tables' .def files list them as RANGE(First, Last).
struct TIdSpan {
  int32_t First, Last;
};

// Whether Id lies in one of Spans.
template <size_t N>
constexpr bool InIdSpans(const TIdSpan (&Spans)[N], int32_t Id) {
  for (const TIdSpan& span : Spans)
    if (InRange(Id, span.First, span.Last)) return true;
  return false;
}

// The short names of the eleven life skills (UTF-8; GB() turns them into
// game text): logging, craftsman, weaving, tailoring, hunting, mining,
// smithing, sword casting, farming, fishing, cooking.
extern const char* const LifeSkillNames[11];

// Map 10718, where only some arts at level 200 or more may be practised.
bool IsRestrictedPracticeMap(int32_t Map);
bool IsRestrictedPracticeArt(int32_t Art);

// Every saved shortcut entry that holds an item is emptied through the
// role, page 1 entry 1 first; the bar itself is not reloaded.
void ClearShortcutPages();
// The first free saved entry takes the item (its other fields are kept),
// then the bar is reloaded; nothing when every entry is taken.
void AddToShortcutBar(int16_t ItemId, int16_t Durability, uint8_t Charges);
// The first saved entry holding the item is emptied whole, then the bar
// reloads its page (which stays the shown one); nothing without such an entry.
void RemoveShortcutEntry(int16_t ItemId);

// The short name of life skill Index (0 伐木 .. 10 厨师), GB; the advanced
// and third-tier skills of an index share it. Empty outside 0-10.
std::string LifeSkillName(int32_t Index);
// The same names as the game's craft names (GB): the pets' life skills, the
// profession list and the craft masters' answers write smithing (index 6)
// as 炼铁 where the skill and attribute windows write 打铁; the rest is the
// life-skill table. Empty outside 0-10.
std::string CraftName(int32_t Index);

// Whether an item may be handed in for recycling; on the match server the
// first pieces of some series are not.
bool IsRecyclableSpecialItem(uint16_t Code);

// The numbers 1..N in a random order of the program's generator: style 0
// joined as they are, style 1 each right-aligned to two characters; any
// other style, and N 0, give the empty text.
void RandomPermutationText(uint8_t N, uint8_t Style, std::string& Text);

// "属性:" with the kind's name and value of attribute 1 or 2 of an attribute
// weapon record (own records 1-4, all records 1-40); "尚未设定武器属性" for a
// kind without a name and for a record or attribute out of range.
void GetOwnAttrWeaponText(int32_t Record, int32_t Attribute, std::string& Text);
void GetAttrWeaponText(int32_t Record, int32_t Attribute, std::string& Text);

// The learned arts hold one art of each of the three third-rebirth groups at
// its level.
bool MeetsThirdRebirthArts();

// Before a scene change or a battle: cuts the battle-entry animation short,
// ends practice, placements, pending commands and automatic work, closes the
// stove, stall and auction windows, hides the flower, jail, face, mercenary
// and lantern windows, and always tells the server to pack the own stall up.
void AbortPlayerActivities();
// The trade's windows the abort closes, each at its place in the abort: the
// stall windows (after the stall is packed up), then the auction house,
// whose close the server hears of as forced. The trade sets them; unset,
// there is no such window to close.
extern void (*AbortCloseStallWindows)();
extern void (*AbortCloseAuction)();
