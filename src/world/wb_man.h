#pragma once
// Characters on the map: the character record and the manager that holds
// every character of the current map, the own man among them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/map_object.h"

class Twb_Man : public TMapObject {
public:
  explicit Twb_Man(int32_t Id) : FId(Id) {}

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
  uint16_t FOrgId = 0;  // the character's organisation, 0 none

  // --- What the input routing reads and calls ------------------------------
  uint8_t FState = 0;      // action state
  uint8_t FBusyState = 0;  // the own man is busy with an action
  int32_t FLook = 0;       // look code
  int32_t FHorseId = 0;    // the man's horse, 0 none
  uint8_t FRiding = 0;     // riding it
  // Where a started walk goes; -1 when no walk is pending.
  int32_t FMoveTargetX = -1, FMoveTargetY = -1;
  int32_t GetLook() const { return FLook; }
  // Stops the man where he is: the pending walk is forgotten.
  void StopMove() { FMoveTargetX = FMoveTargetY = -1; }
  // Another character becomes the private-chat target when the
  // click-to-whisper setting is on; the own man riding his horse on the open
  // map asks to dismount.
  void MapPress(int32_t X, int32_t Y) override;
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
  // Number of characters held.
  int Count() const;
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

private:
  void StartWalk(int32_t X, int32_t Y) {
    if (!MyRole) return;
    MyRole->FMoveTargetX = X;
    MyRole->FMoveTargetY = Y;
  }
  std::vector<std::unique_ptr<Twb_Man>> FMen;
};

// True for one of the 60 double-byte characters that names may not hold
// (the pair of bytes First, Second).
bool IsForbiddenPair(uint8_t First, uint8_t Second);

// The one character manager; empty until the game world stage creates it.
extern std::unique_ptr<Twb_ManManager> wb_Mans;
