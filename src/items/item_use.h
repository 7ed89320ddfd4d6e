#pragma once
// The inventory item-use dispatcher: a right press on a grid cell of the
// inventory window uses the item it shows. The entry runs the common
// refusals in order, then the classification stages hand the item to the
// rules of its family; each stage handles the code (and ends the press) or
// passes it on. The stages are split over item_use_<stage>.cpp files.
#include <cstdint>
#include <string>

#include "skills/kungfu/art_name.h"

class Twb_ItemForm;
class Twb_ItemImage;
struct TItemRecord;

// One press as the stages see it.
struct TInventoryUse {
  Twb_ItemForm* Window = nullptr;
  int32_t Bag = 0;   // the current tab, 1-4
  int32_t Slot = 0;  // the bag slot the cell shows
  uint16_t Code = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
  const TItemRecord* Row = nullptr;  // the code's row (row 0 when it has none)
  bool HasRow = false;

  // The bag-3 use request of the slot.
  void Use() const;
  // Queues the inventory window for hiding.
  void Hide() const;
  // The command menu's memory of the item in use: code, durability, charges.
  void Remember() const;
};

// What the families of both item-use dispatchers share: the kind of the
// running battle is battle_ids.h's BattleKind, an art's name comes from
// art_name.h.

// The entry of a right press on a grid cell.
void UseInventoryItem(Twb_ItemImage& Cell);

// Stages (true: the press ends here).
// S3: items of a timed effect (use class 6).
bool UseTimedEffectItem(const TInventoryUse& Press);
// The equipment path of a bag-1 or bag-2 piece: the contest, special-scene
// and match-server rules, then the piece is put on in its place.
void UseEquipmentPiece(const TInventoryUse& Press);
// S9 rows of the equipment and weapon items (item_use_equipment.cpp).
bool UseEquipmentItem(const TInventoryUse& Press);
// S1: the graduation items of the sects (33719, 63589).
bool UseGraduationItem(const TInventoryUse& Press);
// S9 rows of the manuals, martial arts and sect items; PassOn is set when a
// row asked its question and the press goes on with S10.
bool UseManualItem(const TInventoryUse& Press, bool& PassOn);
// S6: the companion's guardian items 63026 and 63027 show the panel's
// fight and action modes; the press goes on (false). The companion's food
// (40788-40797) with a companion and outside a battle asks how many to
// feed (true, the inventory stays).
bool UseCompanionItem(const TInventoryUse& Press);
// The first shrine (1 or 2) holding God (any god for 0); 0 none.
int32_t ShrineOf(uint8_t God);
// S9 rows of the feature windows, list pop-ups, treasure chests, guardian
// gods and activity requests; false passes the press on.
bool UseWindowItem(const TInventoryUse& Press);
// S9 rows of the consumables: pills of the timed-effect slots, the stores of
// evil aura and learning points, the battle-state items.
bool UseConsumableItem(const TInventoryUse& Press);
// S9 rows of the tools, work and crafting items: tools taken in hand,
// exploring, restoring and invitation tools, seeds, the composition
// windows, the poison pairing box, the imp and the profession list; false
// passes the press on (restoring and invitation tools after acting).
bool UseCraftItem(const TInventoryUse& Press);
// S9 rows of the cursor, placement and travel items: the cursor is armed or
// the input opened; false passes the press on (the travel items after
// acting).
bool UseCursorItem(const TInventoryUse& Press);
// The first rules of a consumable outside battle, which both item-use
// dispatchers share: the satiety item, the battle-only pills, the fast
// point-spending and proficiency-doubling modes, the two day flags and the
// fireworks show of 58258.
// False (after the refusal) when the item is not used.
bool StartConsumableModes(uint16_t Code);
// S10: the rules by item kind; false when the press goes on to the use class.
bool UseItemByKind(const TInventoryUse& Press, bool& Used);
