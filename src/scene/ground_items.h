#pragma once
// Items lying on the ground of the current map and the relics of fallen
// characters: the client's copy of what the server says lies where, kept
// consistent while the own pick-ups and claims wait for their answers.
//
// Both managers keep fixed tables with a count and a high-water mark: a new
// object fills the first hole below the mark, else goes to the mark; freeing
// the highest object lowers the mark past trailing holes. Each manager owns
// its objects.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/map_object.h"

// One item on the ground, identified like a bag item (item id, durability,
// charges) plus its position.
class Twb_GroundItem : public TMapObject {
public:
  // States of FState.
  static constexpr uint8_t Lying = 0;
  static constexpr uint8_t PickRequested = 1;  // own pick-up asked for; not drawn
  static constexpr uint8_t Placeholder = 16;   // own drop shown until the server confirms
  // Above it: the goods of a stall, in state 20 + the goods' slot.
  static constexpr uint8_t StallGoodsState = 20;
  static constexpr uint8_t FirstStallState = 21;  // stall slot = FState - 20

  Twb_GroundItem() = default;

  uint16_t FX = 0, FY = 0;  // map pixel of the item's centre
  uint8_t FCharges = 0;
  uint8_t FState = Lying;
  uint8_t FCarried = 0;     // 1 while the mouse carries it
  int32_t FOwnerId = 0;     // the stall owner's id for stall items
  uint16_t FItemId = 0;
  uint16_t FDurability = 0;

  // The own character's handling of a ground item (role/): a press starts
  // dragging it (a stall item is first asked for), the release picks it up
  // on the own man, drawing tests the mouse, the label names it.
  void BeginDrag();
  void EndDrag();
  // The release over Target: on the own man the load is checked and the
  // pick-up sent; true when it was sent.
  bool PickUp(const TMapObject* Target);
  // Carried, the item is not drawn at its place (nor hovered there) but
  // left to the map control, which draws it last with PaintCarried.
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override;
  // The ground picture centred on the mouse point; no hit test, so the
  // release finds what lies under the item.
  void PaintCarried(int32_t MouseX, int32_t MouseY) const;
  void PaintLabel() override;

  // Pressed, unless the own character is unconscious outside a battle.
  void MapPress(int32_t X, int32_t Y) override;
  bool MapDrop(uint8_t Shift, int32_t X, int32_t Y) override;
};

class Twb_GdItemManager {
public:
  static constexpr int32_t Capacity = 10000;

  Twb_GdItemManager();
  ~Twb_GdItemManager();
  Twb_GdItemManager(const Twb_GdItemManager&) = delete;
  Twb_GdItemManager& operator=(const Twb_GdItemManager&) = delete;

  // Each Add answers the item added, nullptr when the table is full.
  Twb_GroundItem* AddItem(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y,
                          uint8_t Charges);
  // OwnerId -1 makes the own drop's placeholder (state 16, no owner).
  Twb_GroundItem* AddOwnedItem(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y,
                               uint8_t Charges, int32_t OwnerId, uint8_t State);
  // An item appeared: the own placeholder of that identity becomes a normal
  // item, else a new one is added.
  Twb_GroundItem* AddDroppedItem(int32_t OwnerId, uint16_t ItemId, uint16_t Durability,
                                 uint16_t X, uint16_t Y, uint8_t Charges);
  // Before a new item list: stall items stay while the placed objects'
  // stall flag is set; pending pick-ups and drops are settled as not done.
  void ClearAll();
  void RemovePlaceholder(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  // Frees one item; when the mouse carries it the cursor lets go with a
  // notice.
  void RemoveAt(int32_t Index);
  // Slot -1: every item of the owner; else that owner's stall slot.
  void RemoveOwnerItems(int32_t OwnerId, int32_t Slot);
  // An item left the ground: lying, else the own pending pick-up, else one
  // still flying out of a gush.
  void RemoveGroundItem(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y,
                        uint8_t Charges);
  void RemoveTakenItem(int32_t OwnerId, uint16_t ItemId, uint16_t Durability, uint16_t X,
                       uint16_t Y, uint8_t Charges);
  void ConfirmPickUp(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y,
                     uint8_t Charges);
  void RefusePickUp(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y,
                    uint8_t Charges);
  // After the pick-up request: a lying item waits for the answer and a
  // pending copy goes into the own bags.
  void MarkPickRequested(Twb_GroundItem* Item);
  // Asks the server for another player's stall item.
  void BuyFromStall(int32_t OwnerId, uint8_t Slot);
  // Adds the visible items to the map control's draw list.
  void CollectInView(int32_t ViewLeft, int32_t ViewTop);

  int32_t FindItem(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y, uint8_t Charges,
                   uint8_t State) const;
  int32_t FindStallItem(int32_t OwnerId, int32_t Slot) const;
  int32_t IndexOf(const Twb_GroundItem* Item) const;
  Twb_GroundItem* GetItem(int32_t Index) const;

  std::array<std::unique_ptr<Twb_GroundItem>, Capacity> FItems;
  int32_t FCount = 0;
  int32_t FHighWater = 0;

private:
  Twb_GroundItem* Place(std::unique_ptr<Twb_GroundItem> Item);
  void FreeAt(int32_t Index);
  void LowerHighWater();
};
extern std::unique_ptr<Twb_GdItemManager> GdItemManager;

// A relic: the bundle a character left on the map.
class Twb_Body : public TMapObject {
public:
  static constexpr uint16_t PictureItem = 40937;  // every relic shows this item

  Twb_Body() = default;

  int32_t FOwnerId = 0;
  std::string FName;  // GB label
  uint16_t FX = 0, FY = 0;
  uint16_t FRelicId = 0;
  uint16_t FValue = 0;
  uint8_t FState = 0;    // 1: the own claim waits for its answer; not drawn
  uint8_t FCarried = 0;

  void StartCarry();
  // Ends the carry; dropped on the own man the claim is sent.
  void DropCarried();
  void PrePaint(int32_t, int32_t) {}
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override;
  void PaintLabel() override;

  void MapPress(int32_t X, int32_t Y) override;
  bool MapDrop(uint8_t Shift, int32_t X, int32_t Y) override;
};

class Twb_BodyManager {
public:
  static constexpr int32_t Capacity = 2800;

  Twb_BodyManager();
  ~Twb_BodyManager();
  Twb_BodyManager(const Twb_BodyManager&) = delete;
  Twb_BodyManager& operator=(const Twb_BodyManager&) = delete;

  // Nullptr when the table is full.
  Twb_Body* AddRelic(int32_t OwnerId, uint16_t RelicId, uint16_t Value, uint16_t X, uint16_t Y);
  void ClearAll();
  void RemoveAt(int32_t Index);
  void RemoveRelic(uint16_t RelicId, uint16_t Value, uint16_t X, uint16_t Y);
  void RefuseClaim(uint16_t RelicId, uint16_t Value);
  void MarkClaimRequested(Twb_Body* Relic);
  void CollectInView(int32_t ViewLeft, int32_t ViewTop);
  int32_t FindRelic(uint16_t RelicId, uint16_t Value, uint16_t X, uint16_t Y, uint8_t State) const;
  int32_t IndexOf(const Twb_Body* Relic) const;

  // The label of a relic of this owner.
  static std::string RelicLabel(int32_t OwnerId);

  int32_t FCount = 0;
  std::array<std::unique_ptr<Twb_Body>, Capacity> FRelics;
  int32_t FHighWater = 0;

private:
  void FreeAt(int32_t Index);
};
extern std::unique_ptr<Twb_BodyManager> BodyManager;
