#pragma once
// Children on the map: the actors (TDorv_ChildMan) that follow their
// parents, walk their routes and fade in and out, and the manager that
// makes, ticks, moves and draws them. The records they are made from are in
// child_records.h, their routes in child_routes.h, the child menu a press
// opens in child_windows.h.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

#include "platform/record_bytes.h"
#include "social/family/child_id_index.h"
#include "social/family/child_records.h"
#include "social/family/child_routes.h"
#include "ui/map_object.h"

class Twb_Mem8bit;

// What drawing a child comes to for one frame (worked out apart from the
// drawing itself, so the choices can be checked without pictures).
struct TChildFigureCall {
  enum TKind : uint8_t { None, Role, Sprite };
  TKind Kind = None;
  bool Small = false;
  bool Fade = false;     // the fade frame follows the figure
  int32_t X = 0, Y = 0;  // screen point
  int32_t Picture = 0;   // the body (a character) or the creature picture
  uint8_t Pose = 7;
  int32_t Tint = 0;
};

// A child on the map. Its id is its parent's id + 30,000,000.
class TDorv_ChildMan : public TMapObject {
public:
  static constexpr int32_t IdOffset = 30000000;
  // The id of the child of man ManId; 0, the id of no child, for a man id
  // (the server's) whose child id would not fit 32 bits.
  static constexpr int32_t ChildIdOf(int32_t ManId) {
    return ManId >= 0 && ManId <= INT32_MAX - IdOffset ? ManId + IdOffset : 0;
  }
  enum TAction : uint8_t { Stand = 0, Walk = 1, Jump = 4 };
  static constexpr uint8_t FadeRunning = 2;  // EffectFlags value
  static constexpr int32_t FadeSteps = 24;
  static constexpr uint32_t ReportIntervalMs = 300000;

  explicit TDorv_ChildMan(int32_t ChildId);

  static constexpr int32_t WalkFrameInterval = 100;  // ms a frame while walking
  uint8_t Visible = 1;
  uint32_t IconTime = 0;
  int32_t IconFrame = 0;
  int32_t X = 0, Y = 0;
  int32_t Id = 0;
  uint16_t Map = 0;
  int32_t DestX = 0, DestY = 0;
  int32_t Speed = 260;  // pixels per 2000 ms
  uint32_t MoveTime = 0;
  uint32_t FrameTime = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Action = Stand;
  uint8_t Direction = 0;
  uint8_t Frame = 0, FrameCount = 8;
  uint16_t FrameInterval = 100;
  TShortString<16> Name;
  uint8_t Look = 0, Body = 0;
  int32_t DeckX = 0, DeckY = 0;
  float JumpX0 = 0, JumpY0 = 0, JumpZ0 = 0, JumpVX = 0, JumpVY = 0, JumpVZ = 0;
  int32_t JumpPoseTime = 0;
  uint8_t Gesture = 0;
  struct TShownPiece {
    uint16_t Code = 0;
    uint16_t Durability = 0;
    uint8_t Charges = 0;
  };
  TShownPiece Shown[3];  // equipment slots 1, 3 and 6
  uint8_t Mode = 0;
  TChildRouteRecord Route;
  int8_t RoutePos = 0;   // the point last reached; -1 before the first
  uint8_t CityPath = 255;  // 255: none
  uint32_t ReportTime = 0;
  int32_t CartId = 0;
  int32_t BoatId = 0;
  uint32_t WorkTime = 0;
  uint8_t WorkStep = 0, Working = 0, WorkPlace = 0;
  uint16_t WorkItem = 0;
  uint8_t EffectFlags = 0;
  uint8_t EffectStep = 0, Fade = 0, EffectInterval = 100, EffectKind = 0;
  uint32_t SpinTime = 0, EffectTime = 0;
  uint8_t Disguised = 0;
  uint16_t Figure = 0;

  void SetX(int32_t Value) { X = Value; }
  void SetY(int32_t Value) { Y = Value; }
  void SetMap(uint16_t Value) { Map = Value; }
  // Ignored when Value is the current action.
  void SetAction(uint8_t Value, uint8_t FirstFrame, uint16_t Interval, uint8_t Frames);
  // Name, looks, mode and shown pieces from a record; placed on a free spot
  // within 60 px of the record's point on the current map.
  void Assign(const TChildListRecord& Record);
  void PlaceAt(int32_t ToX, int32_t ToY, uint8_t Facing);
  void WalkTo(int32_t ToX, int32_t ToY);
  void WalkOnBoatTo(int32_t ToX, int32_t ToY);
  void JumpTo(int32_t ToX, int32_t ToY);
  // The work animation of a child in mode 4 (child_bag.cpp).
  void StartWork();
  void TickWork();
  void StartRouteOnMap(uint16_t OnMap);
  void StartRouteAt(int32_t Index);
  void StartCityPathAt();
  void WalkToCityPoint();
  void RestartRoute();
  // A walk of a travelling child ended: on to the next point, the next
  // leg, off the map or standing.
  void OnArrive();
  void Tick();
  void TickOnBoat();
  void TickFade();
  bool IsFading() const { return EffectFlags == FadeRunning; }

  // Drawing (children_draw.cpp).
  TChildFigureCall PlanFigure(int32_t ViewX, int32_t ViewY) const;
  void Draw(int32_t ViewX, int32_t ViewY);
  // Virtual so the map's overlay passes can be followed without pictures.
  virtual void DrawModeIcon(int32_t ViewX, int32_t ViewY);
  virtual void DrawName();
  virtual void DrawNameOnScreen();
  void DrawFade(int32_t ViewX, int32_t ViewY);
  // The fade frame of EffectStep: which picture (0 "207", 1 "wind"), its
  // source rows and the screen point.
  void FadeFrame(int32_t ViewX, int32_t ViewY, int32_t& Picture, int32_t& Top, int32_t& Bottom,
                 int32_t& Width, int32_t& AtX, int32_t& AtY) const;
  // A press on the own child opens the kids menu (not while a window is
  // modal, nor twice); a child busy with a skill adds a notice.
  void OpenMenuOnClick();

  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  void PaintLabel() override { DrawName(); }
  void MapPress(int32_t, int32_t) override { OpenMenuOnClick(); }
  void MapRightPress() override { OpenMenuOnClick(); }

private:
  void StartWalk(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // One step of a walk from Start to Dest into (OutX, OutY); true on arrival.
  bool StepWalk(uint32_t Now, int32_t& OutX, int32_t& OutY) const;
  void StepFrame(uint32_t Now, bool Deck);
  void ArriveOwnLeg();
  TChildFigureCall DisguiseCall(TChildFigureCall Call) const;
};

// One slot of the own child's bag.
struct TChildBagSlot {
  static constexpr uint8_t ForSale = 16, ToPutOn = 18;  // states the child menu marks
  uint16_t Code = 0;  // item code, 0 empty
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
};

// A worn piece of the own child (code 0: empty).
struct TChildPiece {
  uint16_t Code = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
};

// A work skill of the own child.
struct TChildWorkSkill {
  uint8_t Kind = 0;
  uint8_t Level = 0;
  int32_t Proficiency = 0;
};

// The fields of the own child's record kept as received.
struct TOwnChildRecord {
  static constexpr size_t Size = 1777;
  uint16_t Value0 = 0;
  int32_t Value3 = 0, Value7 = 0;
  int32_t ChildId = 0, MotherId = 0, FatherId = 0, GuardianId = 0;
  uint8_t Value27 = 0;
  uint8_t Body = 0, Look = 0, Grade = 0;
  uint8_t Values31[7] = {};
  uint16_t X = 0, Y = 0, Map = 0;
  TShortString<16> Name, FatherName, MotherName;
};

// The child actors of the current map, the own child among them, and the
// own child's bag.
class TDorv_ChildManager {
public:
  static constexpr int32_t Capacity = 2800;
  static constexpr int BagSections = 4;
  static constexpr int BagSlots = 310;  // per section

  TDorv_ChildManager();
  ~TDorv_ChildManager();

  // The actor table.
  int32_t IndexOfChild(int32_t Id) const;
  TDorv_ChildMan* GetChild(int32_t Slot) const;
  // The first empty slot; Capacity when the table is full.
  int32_t FreeSlot();
  // Makes an actor; -1 when one with this id exists or no slot is free.
  int32_t AddChild(int32_t Id);
  void RemoveChild(int32_t Id);
  // Entering a map: every actor but the own child goes.
  void ClearOthers();
  // Makes the actor of a record, or refreshes its mode and looks.
  int32_t UpdateChild(const TChildListRecord& Record);
  // Message 191/82: child records to the end (a short rest is ignored).
  void LoadChildList(const std::string& Data);
  void SetChildName(int32_t Id, const std::string& NewName);
  void Tick();

  // Following the parent (children in mode 0 only).
  void FollowTo(int32_t ChildId, int32_t X, int32_t Y, uint8_t Direction);
  // The own child (mode 0) follows the player's walk to a free spot near
  // its end, along a searched path on the ground and on a headquarters grid
  // (child_paths.cpp).
  void FollowOwnMan(int32_t X, int32_t Y, uint8_t Direction);
  // The player's own deck walk: the own child follows on the deck.
  void FollowOwnManOnBlocks(int32_t X, int32_t Y, uint8_t Direction);
  // A man's walk on his ship's deck: the player's moves his own child along
  // a path, another man's his child straight.
  void DeckWalkOfMan(int32_t ManId, int32_t X, int32_t Y, uint8_t Direction);
  void WalkOwnChildOnGround(int32_t X, int32_t Y);
  void WalkOwnChildOnBlocks(int32_t X, int32_t Y);
  void WalkOwnChildOnGrid(int32_t X, int32_t Y);
  // A placed object covers the 16-px ground cell: the per-cell reference of
  // the ground search, which takes a search window's cells from one mask
  // (bench/child_paths.cpp compares the two).
  static bool IsBlockedByObject(int32_t Col, int32_t Row);
  // The next leg of the own child's path once it stands (end of Tick).
  void StepOwnPath();
  void JumpChildOfMan(int32_t ManId, int32_t X, int32_t Y);
  void SetChildSpeed(int32_t ManId, int32_t NewSpeed);
  int32_t PlaceChildOfMan(int32_t ChildId, int32_t Slot);
  void BoardCart(int32_t ManIndex, int32_t Cart);
  void SetOnBoat(int32_t ManId, int32_t Boat);
  void SetBoatPosition(int32_t ManId, int32_t X, int32_t Y);
  void MoveChildOnBoat(int32_t Kind, int32_t ManId, uint8_t Direction, int32_t X, int32_t Y);
  // The scene's route map from the current map.
  void SetRouteMap();
  // Starts a 24-step fade on the actor of Slot: 1 departure, 3 leaving,
  // another kind a return.
  void StartEffect(int32_t Slot, uint8_t Kind);
  // Entering a map: the own child in mode 0 is put beside the own man.
  void PlaceOwnChildAt(int32_t X, int32_t Y, uint16_t OnMap, int32_t WalkSpeed);

  // Drawing (children_draw.cpp).
  void AddToDrawList(int32_t ViewX, int32_t ViewY);
  int32_t AddBoatChildToDrawList(int32_t ManId);
  Twb_Mem8bit* FadePicture(int32_t Which) const { return FFadePics[Which].get(); }

  int32_t OwnPathStep = 0;
  int32_t OwnTargetX = 0, OwnTargetY = 0;
  // The own path's points in map pixels: the turns' cell centres (ground,
  // deck) or the waypoints (grid); copied from the shared finder, which the
  // next search overwrites.
  static constexpr int32_t OwnPathCapacity = 360;
  std::vector<TPoint> OwnPath = std::vector<TPoint>(OwnPathCapacity);
  int32_t OwnPathCount = 0;
  TDorv_ChildMan* FOwnChild = nullptr;
  int32_t FUsed = 0;
  uint16_t FRouteCodes[3] = {0, 0, 0};
  uint8_t FRouteStep = 0;

  // The own child's record, bag and work (child_bag.cpp).
  static constexpr int32_t BagEntries = 308;  // in the record
  void LoadOwnChild(const std::string& Data);
  // Entries: 5 bytes each (code, durability, charges); 0 to High are added.
  void LoadBag(const std::string& Entries, int32_t High);
  void ClearBag();
  // Puts a piece into the first free slot of its section; false when the
  // section is full or the code has none.
  bool AddBagItem(uint16_t Code, uint16_t Durability, uint8_t Charges);
  // Empties one matching slot of the item's section: mode 1 the same piece,
  // 2 one marked for sale, 3 one marked to be put on; a special tool is the
  // one with the fewest charges whatever the mode.
  void FindBagItem(int32_t Mode, uint16_t Code, uint8_t Charges, uint16_t Durability);
  // Section 1-4: the slot of Code with the fewest charges (the lower at a
  // tie), -1 when none holds it.
  int32_t FindSlotOfCode(int32_t Section, uint16_t Code) const;
  void RemoveBagItems(const std::string& Data);
  void AddBagItemCounts(const std::string& Data);
  int32_t CountBagItems(uint16_t Code, uint8_t Charges) const;
  int32_t CountItem(int32_t Type, uint16_t Code, uint8_t Charges, uint16_t Durability) const;
  int32_t GetBagWeight() const;
  int32_t CountUsedSlots() const;
  void CompactBag();
  void SetBagItemState(uint16_t Code, uint16_t Durability, uint8_t State, uint8_t Charges);
  void SetBagItemCharges(uint16_t Code, uint16_t Durability, uint8_t NewCharges, uint8_t OldCharges);
  void ShowEquipment(int32_t ChildId, uint16_t Code, int32_t Slot, uint8_t Charges, uint16_t Durability);
  void EquipOwnChild(int32_t ChildId, uint16_t Code, int32_t Slot, uint8_t Charges, uint16_t Durability);
  void UnequipOwnChild(int32_t ChildId, uint16_t Code, int32_t Slot, uint8_t Charges, uint16_t Durability);
  void SetSkills(const std::string& Data);
  // The tool (kinds 1-3) or seed (kind 4) of FWorkKind the bag holds; -1
  // none, -2 no tool for the seeds.
  int32_t FindWorkTool() const;
  bool IsInReach(int32_t ScreenX, int32_t ScreenY, int32_t Code) const;
  // The player's click with the child's work cursor.
  void WorkAtCursor();
  // In battle: restoring items of bag section 3 for Attribute while Value
  // stays within Limit; true when any was handed over.
  bool SupplyFromBag(int32_t Attribute, int32_t Value, int32_t Limit);

  uint8_t FWorkKind = 0;  // 1-4 the work chosen for the own child, 0 none
  TOwnChildRecord FRecord;
  int32_t FBirthday = 0;  // in ke
  TChildPiece FEquipment[10];  // slots 1-9
  TChildWorkSkill FWorkSkills[4];
  uint16_t FKeepCodes[10] = {};
  uint16_t FPickupCodes[10] = {};
  uint8_t FKeepAll = 0, FPickupAll = 0;
  int32_t FQiThreshold = 0;
  // At or below this neili the role asks the own child to hand over
  // restoring items in a battle.
  int32_t FNeiliThreshold = 0;
  TChildBagSlot FBag[BagSections][BagSlots];

private:
  void LoadFadePictures();
  // A direct move of the own child (on the ground the ship sails along
  // while the player is at sea).
  void MoveOwnChildDirect(int32_t X, int32_t Y);
  void EndEarlierPath();
  // The ground or deck search; false when it fails (the caller walks
  // straight).
  bool SearchOnCells(bool Deck, int32_t X, int32_t Y);
  std::vector<uint8_t> FTakenCells;  // the placed objects' cells of a search window
  std::unique_ptr<TDorv_ChildMan> FSlots[Capacity];
  TChildIdIndex<Capacity> FIndex;
  std::unique_ptr<Twb_Mem8bit> FFadePics[2];
  bool FFadeLoaded = false;
};
extern std::unique_ptr<TDorv_ChildManager> ChildManager;
