#pragma once
// Characters on the map: the character record and the manager that holds
// every character of the current map, the own man among them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "scene/FlashPic.h"
#include "ui/map_object.h"

class Twb_Man : public TMapObject {
public:
  explicit Twb_Man(int32_t Id) : FId(Id) {}
  // The three flash-picture players, drawn in order after the figure.
  std::array<TSingleFlashPicDraw, 3> FFlashPics;

  int32_t GetX() const { return FPosX; }
  int32_t GetY() const { return FPosY; }

  // The own character's 50-byte basic record of the world entry: name and
  // nickname (name fields of a length byte and up to 16 bytes at 4 and 21),
  // map at 38, X at 42, Y at 46. A shorter record is a range error.
  void ApplyBasicRecord(const std::string& Record);

  int32_t FId;          // the character's id (= player id)
  std::string FName, FNickname;  // GB
  uint16_t NowMap = 0;  // map the character is on
  int32_t FPosX = 0;    // map position in pixels
  int32_t FPosY = 0;
  uint8_t FAboard = 0;  // 1 while the character is aboard a ship
  int32_t FShipId = 0;  // the ship he is aboard, while FAboard is set
  uint16_t FOrgId = 0;  // the character's organisation, 0 none

  // --- What the receive handlers read and call ------------------------------
  // At their least these keep what the messages give; drawing, walking
  // steps and timed displays come with the characters' own work.

  // Reads and removes a 90-byte appearance record (TManAppearance) from the
  // front of Body; a shorter body is a range error and takes nothing.
  void ReadAppearance(std::string& Body);
  // Reads and removes the entry record of message 97 (the 48-byte short
  // appearance) from the front of Body.
  void ReadEntryRecord(std::string& Body);
  // Puts the man at X, Y facing Direction, idle.
  void PlaceAt(int32_t X, int32_t Y, uint8_t Direction);
  // Starts a walk from a reported start point (the position becomes the
  // midpoint of the current position and the start) to a target.
  void MoveFromTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  void DoEmote(uint8_t Emote, int32_t TargetId) {
    FEmote = Emote;
    FEmoteTarget = TargetId;
  }
  // The shown equipment of role slots 1, 3 and 6 (shown places 1..3).
  void SetEquipment(uint8_t Slot, uint16_t Item, uint16_t Durability, uint8_t Charges);
  void ClearEquipment(uint8_t Slot);
  void ClearAllEquipment();
  void SetFollower(uint16_t Kind) { FFollowerKind = Kind; }
  void RemoveFollower() { FFollowerKind = 0; }
  // The shown mark: level with its start time and duration; level 0 clears.
  void SetMarkLevel(uint8_t Level, uint32_t Start, uint32_t Duration);
  // An item effect shown from Start for Duration milliseconds.
  void ShowItemEffect(int32_t Effect, uint32_t Start, uint32_t Duration) {
    FItemEffect = Effect;
    FItemEffectStart = Start;
    FItemEffectDuration = Duration;
  }
  void SetLook(uint8_t Look) { FLook = Look; }
  void SetFigure(uint8_t Figure) { FFigure = Figure; }
  // A speech bubble over the man.
  void Say(const std::string& Text) { FSayText = Text; }
  // The walk clock brought up to date, and the walk speed by level.
  void UpdateMoveClock(uint32_t Now) { FMoveClock = Now; }
  void SetSpeedLevel(uint8_t Level) { FSpeedLevel = Level; }
  // Not in action state 2 or 3, and in no team or its leader.
  bool CanStartFight() const;

  uint8_t FDirection = 0;
  uint8_t FFigure = 0;
  int16_t FSectId = 0;
  int16_t FPartyId = 0;
  uint16_t FEquipShown[3] = {};  // shown items of role slots 1, 3 and 6
  uint8_t FKindFlags = 0, FStateFlags = 0;
  uint8_t FSide = 0, FCraftBadge = 0;
  uint16_t FFollowerKind = 0;    // first follower, 0 none
  uint8_t FSpeedLevel = 0;
  uint32_t FMoveClock = 0;
  uint8_t FSpecialPic = 0;       // a picture of its own replaces the figure
  int32_t FSpecialPicId = 0;
  uint8_t FArrivalEffect = 0;    // the arrival effect of an escort follower
  uint32_t FArrivalTime = 0;
  uint8_t FFlashPic = 0;         // the picture "FGT002" shown from FFlashTime
  uint32_t FFlashTime = 0;
  uint8_t FMarkLevel = 0;
  uint32_t FMarkStart = 0, FMarkDuration = 0;
  int32_t FItemEffect = 0;
  uint32_t FItemEffectStart = 0, FItemEffectDuration = 0;
  uint8_t FEmote = 0;
  int32_t FEmoteTarget = 0;
  std::string FSayText;          // GB
  uint16_t FItemGlow = 0;        // the item of kind 27 the man shows
  uint8_t FHeartMark = 0;        // the heart over one of a couple
  int32_t FEmbracePartner = 0;   // the man embraced, 0 none

  // --- What the input routing reads and calls ------------------------------
  uint8_t FState = 0;      // action state
  // The battle-entry animation: running, the Y where it started, and the
  // flag that cuts it short.
  uint8_t FFightAnim = 0;
  int32_t FFightAnimY = 0;
  uint8_t FAnimDone = 0;
  void SetY(int32_t Y) { FPosY = Y; }
  uint8_t FBusyState = 0;  // the own man is busy with an action
  int32_t FLook = 0;       // look code
  int32_t FHorseId = 0;    // the man's horse, 0 none
  // Loads and starts the three-layer aura animation; the caller also sets
  // the aura flag.
  void LoadAuraEffect() { ++FAuraLoads; }
  uint8_t FAura = 0;
  int32_t FAuraLoads = 0;
  uint8_t FRiding = 0;     // riding it
  // Where a started walk goes; -1 when no walk is pending.
  int32_t FMoveTargetX = -1, FMoveTargetY = -1;
  int32_t GetLook() const { return FLook; }
  // Stops the man where he is: the pending walk is forgotten.
  void StopMove() { FMoveTargetX = FMoveTargetY = -1; }
  // Walks toward (X, Y) (the pending walk's target).
  void SetDestination(int32_t X, int32_t Y) {
    FMoveTargetX = X;
    FMoveTargetY = Y;
  }
  // Another character becomes the private-chat target when the
  // click-to-whisper setting is on; the own man riding his horse on the open
  // map asks to dismount.
  void MapPress(int32_t X, int32_t Y) override;

  // --- Drawing on the map (wb_man_draw.cpp) ----------------------------------
  // The figure through the sprite composer with its foot at the man's
  // screen point, or a marker where the data holds no such figure; the man
  // becomes the hovered object when the mouse lies on what was drawn.
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override;
  // The name label over the hovered man (also the one every man shows while
  // all names are shown), and the label of the cart-ride scene.
  virtual void PaintNameLabel();
  virtual void PaintCartLabel();
  // The overlay operations of the map control's passes; nothing of them is
  // shown until the characters' own effects are built.
  virtual void PaintUnderEffects(int32_t ViewLeft, int32_t ViewTop) {
    (void)ViewLeft;
    (void)ViewTop;
  }
  virtual void PaintSpeech() {}
  virtual void PaintStatusMarks() {}
  virtual void PaintTeamMark() {}
  virtual void PaintTimedEffect() {}
  uint16_t FCartId = 0;  // the cart the man rides, 0 none
  // The screen point of the foot and the box drawn of the last PaintOnMap,
  // where the labels go.
  int32_t FScreenX = 0, FScreenY = 0;
  TRect FDrawnRect;
};

class Twb_ManManager {
public:
  // Most characters one map holds.
  static constexpr int kCapacity = 2800;

  // Index of the character with this id, created in the first free slot
  // when absent; a full table is a range error.
  int AddMan(int32_t Id);
  // Index of the character with this id, -1 when absent.
  int IndexOf(int32_t Id) const;
  // The character at an index, nullptr outside the table or for a free slot.
  Twb_Man* GetMan(int Index) const;
  // Removes the character with this id; nothing when absent.
  void RemoveMan(int32_t Id);
  // Removes every character but the own man.
  void RemoveOthers();
  // Number of characters held.
  int Count() const;
  // The per-tick work of all men. Until the characters walk by their own
  // paths, the own man steps straight toward his walk target a few pixels a
  // tick, facing his way, and stands when he gets there.
  void Tick();
  int32_t FTicks = 0;
  static constexpr int32_t StandInStep = 4;
  // Adds every man of the own man's map standing near the view to the map
  // control's draw list, keyed by his foot point.
  void CollectDrawList(int32_t ViewLeft, int32_t ViewTop) const;
  // Slots of the table, for walking it with GetMan.
  int SlotCount() const { return static_cast<int>(FMen.size()); }
  // The ids of the held characters standing in Rect (map pixels, right and
  // bottom edges outside), at most MaxCount, in table order.
  std::vector<int32_t> CollectIdsInView(const TRect& Rect, int MaxCount) const;

  // The own man: one of the held characters, or nullptr.
  Twb_Man* MyRole = nullptr;

  // The own man's walks to a map point: on foot, a leap, indoors, on the
  // building grid of headquarters and home maps, and a boat following
  // another. At their least each starts the walk by setting the own man's
  // walk target; the paths and requests come with the characters' work.
  void Walk(int32_t X, int32_t Y) { StartWalk(X, Y); }
  void Leap(int32_t X, int32_t Y) { StartWalk(X, Y); }
  void WalkIndoor(int32_t X, int32_t Y) { StartWalk(X, Y); }
  void WalkBuildingGrid(int32_t X, int32_t Y) { StartWalk(X, Y); }
  void BoatMove(int32_t X, int32_t Y) { StartWalk(X, Y); }
  // Armed by the leap key: the next walk is a leap.
  uint8_t FLeapArmed = 0;

  // The walks that make a team member follow the leader: by map cells
  // (scene mode 0), the second path finder (1), the third (6 and 8). At
  // their least they start the own man's walk.
  void FollowWalkCells(int32_t X, int32_t Y) { StartWalk(X, Y); }
  void FollowWalkSecond(int32_t X, int32_t Y) { StartWalk(X, Y); }
  void FollowWalkThird(int32_t X, int32_t Y) { StartWalk(X, Y); }
  // The 15-second marker over the man with this id; nothing when absent.
  void MarkMan(int32_t Id, uint32_t Now);
  int32_t FMarkedId = 0;
  uint32_t FMarkedTime = 0;
  // Refreshes the shown organisation names of all men.
  void RefreshOrgNames() { ++FOrgNameRefreshes; }
  int32_t FOrgNameRefreshes = 0;
  // The couple's displays: the heart over a man; the embrace of two men
  // begins and ends.
  void ShowHeartMark(int32_t Id);
  void StartEmbrace(int32_t A, int32_t B);
  void EndEmbrace(int32_t A, int32_t B);
  // The ridden horse parked while the own man is on map 8119: riding flag,
  // kind, name (at most 10 bytes) and the rider's state byte.
  struct THorseKeep {
    uint8_t Riding = 0;
    int32_t Kind = 0;
    std::string Name;
    uint8_t RiderState = 0;
  };
  THorseKeep FHorseKeep;
  // The horse kept across a relayed scene change: flag, kind, name (at most
  // 10 characters), its two stored values, the role's horse byte and the
  // riding flag.
  struct TKeptHorse {
    uint8_t Flag = 0;
    uint8_t Kind = 0;
    std::string Name;
    int32_t Values[2] = {};
    uint8_t RoleHorse = 0;
    uint8_t Riding = 0;
  };
  TKeptHorse FKeptHorse;
  // The own man's target entry (-1 none).
  int32_t FTargetEntry = -1;
  // The man with this id, nullptr when absent.
  Twb_Man* FindMan(int32_t Id) const { return GetMan(IndexOf(Id)); }

private:
  void StartWalk(int32_t X, int32_t Y) {
    if (!MyRole) return;
    MyRole->FMoveTargetX = X;
    MyRole->FMoveTargetY = Y;
  }
  std::vector<std::unique_ptr<Twb_Man>> FMen;
};

// A walkable point at Distance around X, Y: false when there is none. At
// its least (no walkable map yet) none is found.
bool FindFreeSpotAround(int32_t X, int32_t Y, int32_t Distance, int32_t& FoundX, int32_t& FoundY);

// True for one of the 60 double-byte characters that names may not hold
// (the pair of bytes First, Second).
bool IsForbiddenPair(uint8_t First, uint8_t Second);

// The one character manager; empty until the game world stage creates it.
extern std::unique_ptr<Twb_ManManager> wb_Mans;
