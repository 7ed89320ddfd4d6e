#pragma once
// A gush: a heap of items bursts out of one point of the map and each item
// flies in an arc to its own landing point, where it becomes a ground item.
// One shared manager, made by the gush message and freed when nothing is
// left in the air or the map changes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"

struct TDrawEntry;

class TGorp_GushItem : public TMapObject {
public:
  static constexpr uint32_t StepInterval = 50;  // ms between movement steps
  static constexpr int32_t ShortestFlight = 5;   // shorter flights land at once

  TGorp_GushItem() = default;

  // Begins the flight from (FX, FY) to (FToX, FToY).
  void StartFlight();
  // Moves the item to where its flight puts it at the tick clock's time.
  void Step();
  // Outside a battle A, B are the view's top-left map point; in a battle the
  // offsets added to the item's point.
  void Draw(int32_t A, int32_t B);
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }

  int32_t FX = 0, FY = 0;
  int32_t FHeight = 0;  // above the ground, negative upwards
  int32_t FToX = 0, FToY = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FLanded = 0;
  int32_t FDistance = 0;
  int32_t FSpeed = 0;  // ground pixels per second
  int32_t FHalfDistance = 0;
  int32_t FApex = 0;   // -50 to -149
  double FArcFactor = 0;
  double FSignX = 0, FSignY = 0;
  double FSlope = 0;
  double FHeading = 0;  // radians
  double FCosHeading = 1;  // cos(FHeading), for every step of the flight
  uint32_t FLastStep = 0;
  uint32_t FStartTime = 0;
  uint16_t FCode = 0, FItemCount = 0;
  uint8_t FKind = 0;
  uint8_t FActive = 0;
};

class TGorp_GushItemMrg {
public:
  static constexpr int32_t MaxSlots = 1999;
  static constexpr uint16_t GushNpc = 38708;  // stands at the burst point in mode 1
  static constexpr size_t RecordSize = 9;

  TGorp_GushItemMrg();
  ~TGorp_GushItemMrg();
  TGorp_GushItemMrg(const TGorp_GushItemMrg&) = delete;
  TGorp_GushItemMrg& operator=(const TGorp_GushItemMrg&) = delete;

  // Body: the message after its code and sub-code.
  void AddFromMessage(const std::string& Body);
  // Advances the items in the air and hands landed ones to the ground
  // items. When none is left the show ends: the manager is freed at the
  // next FreeEndedShow, since this frame's draw list may still hold items.
  void StepAll();
  void CollectDrawList(int32_t ViewLeft, int32_t ViewTop);
  int32_t FindItem(uint16_t Code, uint16_t Count, uint16_t X, uint16_t Y, uint8_t Kind) const;
  void ReleaseMatching(uint16_t Code, uint16_t Count, uint16_t X, uint16_t Y, uint8_t Kind);
  void Release(int32_t Index);
  void ClearAll();
  // Frees the shared instance.
  static void FreeManager();
  // Frees the shared instance when its show ended at an earlier StepAll;
  // called before a frame's collection.
  static void FreeEndedShow();

  int32_t FCount = 0;
  uint8_t FMode = 0;
  std::array<std::unique_ptr<TGorp_GushItem>, MaxSlots> FItems;
  uint8_t FEnded = 0;  // the last item landed; freed before the next collection

private:
  // A frame's items in view, handed to the draw list at once; its room is
  // made with the manager.
  std::vector<TDrawEntry> FInView;
};
extern std::unique_ptr<TGorp_GushItemMrg> GushItemMrg;
