#pragma once
// Roaming creatures of the current map: placed from the map's event pack,
// they stroll round their home, notice the own man (0x82), chase a man on
// the server's order (receive 161, 162), start their map event when they
// catch the own man and give him up (0x83) when he gets away.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/tables/npc_table.h"
#include "ui/map_object.h"

class Twb_Man;

class Twb_Hunter : public TMapObject {
public:
  // Think interval 900 + random(300) ms; the quiet tick 3000 ms back (now
  // itself early in the clock).
  Twb_Hunter();

  // The man chased, by id (0 none): looked up on every use, so a man who
  // leaves the map ends the chase instead of leaving a stale reference.
  int32_t FTargetManId = 0;
  uint16_t FHunterId = 0;  // the index of its placement: the key of the orders
  uint16_t FNpcId = 0;
  TNpcRecord FRecord;      // its NPC table row; Figure is the picture id
  std::string FName;       // GB
  int32_t FPosX = 0, FPosY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  static constexpr int32_t WanderSpeed = 200, ChaseSpeed = 330;  // pixels per 2000 ms
  uint32_t FWalkStart = 0, FFrameTick = 0;
  uint32_t FStateTick = 0;
  int32_t FThinkInterval = 0;
  uint32_t FNoticeCheckTick = 0;
  uint32_t FQuietTick = 0;
  uint32_t FBusyFrameTick = 0;
  int32_t FBusyFrame = 0;
  int32_t FStartX = 0, FStartY = 0;
  int32_t FManX = 0, FManY = 0;  // where the chased man was at the last path
  uint8_t FState = 0;
  uint8_t FDirection = 4;
  uint8_t FFrame = 0;
  uint16_t FFrameInterval = 120;
  uint8_t FVisible = 0;
  int32_t FHomeX = 0, FHomeY = 0;
  uint8_t FWindowStart[5] = {}, FWindowEnd[5] = {};  // byte 3: S and E; S 255 no window
  uint16_t FEventObject = 0;
  int32_t FBasePictureId = 0;

  uint16_t PictureId() const { return FRecord.Figure; }
  uint8_t Sect() const { return FRecord.Bytes79[3]; }
  int16_t GoodEvil() const { return int16_t(FRecord.Word83); }
  bool IsWaterCreature() const { return FNpcId == 50012 || (FNpcId >= 50016 && FNpcId <= 50020); }

  void ApplyTimeWindow();
  void Tick();
  void StepFrame();
  void PickWalkTarget();
  // The walk back along a straight line of free cells toward the target.
  void FindGroundPath();
  void FindScenePath();
  void UpdateChaseTarget();
  void ApplyOrder(uint8_t Order, int32_t ManId);
  void Reset();
  void StopWalk();
  void Release();
  void Catch();
  bool CanNotice();
  void Notice();
  void DoAttack();

  void DrawBody(int32_t ViewX, int32_t ViewY);
  void DrawBusy(int32_t ViewX, int32_t ViewY);
  void DrawName(int32_t ViewX, int32_t ViewY);
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override;
  void PaintLabel() override;
  // Its effects under the figure, for the view; none.
  virtual void PaintUnderEffects(int32_t ViewLeft, int32_t ViewTop) {
    (void)ViewLeft;
    (void)ViewTop;
  }

private:
  void StepWander(uint32_t Now);
  void StepChase(uint32_t Now);
  void NoticeCheck();
  Twb_Man* TargetMan() const;
};

class Twb_HunterManager {
public:
  static constexpr int32_t Capacity = 3200;
  int32_t FLiveCount = 0;
  int32_t FUsedCount = 0;
  std::array<std::unique_ptr<Twb_Hunter>, Capacity> FItems;
  // The creature of the last encounter started: the battle requests of a
  // creature's event carry it.
  int32_t FCaughtId = 0;

  void LoadMapHunters();
  void Clear();
  int32_t AddHunter(uint16_t HunterId, uint16_t EventObject, uint16_t NpcId);
  int32_t IndexOf(int32_t HunterId) const;
  Twb_Hunter* GetHunter(int32_t Index) const;
  void Tick();
  void CollectInView(int32_t ViewX, int32_t ViewY);
  void ApplyOrder(int32_t HunterId, uint8_t Order, int32_t ManId);
  void ResetAll();
  void ReleaseOtherChasers(int32_t HunterId);
  // The first step of a path from the creature to (X, Y) on the local
  // grid: ground cells (16 pixels) or scene cells (20 pixels); false when
  // none was found (the target is then left).
  bool FindGroundPath(const Twb_Hunter& Hunter, int32_t X, int32_t Y, int32_t& TargetX,
                      int32_t& TargetY);
  bool FindScenePath(const Twb_Hunter& Hunter, int32_t X, int32_t Y, int32_t& TargetX,
                     int32_t& TargetY);
};
extern std::unique_ptr<Twb_HunterManager> HunterManager;
