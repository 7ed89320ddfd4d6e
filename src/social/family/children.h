#pragma once
// Children on the map, at the least the window toolkit and the shell need:
// the press on a child and the child manager with the own child's bag (the
// child menu the press opens is in child_windows.h). Weddings, children and
// apprentices are otherwise the family subsystem's own work.
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/map_object.h"

// A child on the map. Its id is its parent's id + 30,000,000.
class TDorv_ChildMan : public TMapObject {
public:
  static constexpr int32_t IdOffset = 30000000;
  // The id of the child of man ManId; 0, the id of no child, for a man id
  // (the server's) whose child id would not fit 32 bits.
  static constexpr int32_t ChildIdOf(int32_t ManId) {
    return ManId >= 0 && ManId <= INT32_MAX - IdOffset ? ManId + IdOffset : 0;
  }
  explicit TDorv_ChildMan(int32_t Id) : FId(Id) {}
  int32_t FId;
  uint8_t FState = 0;  // 7: busy with a skill
  int32_t FSpeed = 0;  // walk speed, pixels per 2000 ms
  int32_t FPosX = 0, FPosY = 0;  // map pixels

  // A press on the child: ignored while a window is modal; for the own
  // child only, and only while the child menu is not open, the menu is made,
  // registered and shown, with a notice when the child is busy with a skill.
  void Press();
  void MapRightPress() override { Press(); }
  virtual void PaintUnderEffects(int32_t ViewLeft, int32_t ViewTop) {
    (void)ViewLeft;
    (void)ViewTop;
  }
  virtual void PaintNameLabel() {}
  virtual void PaintCartLabel() {}
  // Set: the child shows its name label, not the cart-ride label, in the
  // cart-ride scene.
  uint8_t FLabelFlag = 0;
};

// One slot of the own child's bag.
struct TChildBagSlot {
  int16_t Code = 0;  // item code, 0 empty
  int16_t Count = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
};

// The child that follows the own man, and its bag.
class TDorv_ChildManager {
public:
  static constexpr int BagSections = 4;
  static constexpr int BagSlots = 310;  // per section

  // Places the own child beside the own man on Map, walking at Speed.
  void PlaceOwnChild(uint16_t Map, int32_t Speed);
  // At a map change: the child is no longer placed.
  void Reset();
  void Tick() {}
  // Adds the children near the view to the map control's draw list.
  void CollectDrawList(int32_t, int32_t) {}

  // The child actors on the map, by slot. At their least no message places
  // one yet, so the look-ups find none.
  int IndexOfChild(int32_t Id) const;
  TDorv_ChildMan* GetChild(int Slot) const;
  void RemoveChild(int32_t Id);
  // A man's walk, leap and speed passed on to his child (id + 30,000,000).
  void ChildFollow(int32_t ChildId, int32_t X, uint8_t Direction, int32_t Y);
  void ChildLeap(int32_t ParentId, int32_t X, int32_t Y);
  void OwnChildFollow(int32_t X, int32_t Y, uint8_t Direction);
  void SetChildSpeed(int32_t ParentId, int32_t Speed);
  // Adds the child of a man to the draw list when it is there and idle.
  void RegisterChildOf(int32_t ManId);

  uint8_t FChildNumber = 0;  // the own child being sent to a work spot
  // The own child is present; at or below this neili the role asks it to
  // help in a battle with its automatic item use.
  uint8_t FOwnChild = 0;
  int32_t FNeiliThreshold = 0;
  void HelpOwner(uint8_t, int32_t, int32_t) {}
  uint8_t FPlaced = 0;
  uint16_t FMap = 0;
  int32_t FSpeed = 0;
  TChildBagSlot FBag[BagSections][BagSlots];
  std::vector<std::unique_ptr<TDorv_ChildMan>> FChildren;
};
extern std::unique_ptr<TDorv_ChildManager> ChildManager;

// The routes the children on the map walk, at their least.
class TChild_Route {};
extern std::unique_ptr<TChild_Route> ChildRoute;
