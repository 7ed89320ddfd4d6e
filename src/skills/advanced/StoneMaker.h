#pragma once
// Crystal refining (item 45032): two crystals and an optional third item
// dragged from the bags into three slots; the refine button plays five
// seconds of fire and smoke, then sends the three codes and empties the
// slots. The outcome is the server's.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Surface;
class TDorv_Grid;
class Twb_Mem8bit;
class Twb_MemSur;

class Tpelk_StoneMaker : public Twb_Form {
public:
  // 140, 100, 516 x 326: the grids and buttons, the fire and smoke of
  // "pic\ItemNpc5.mrg".
  Tpelk_StoneMaker();
  ~Tpelk_StoneMaker() override;

  static constexpr uint32_t RefineMs = 5000, FrameMs = 60;
  static constexpr int32_t FireW = 120, FireH = 92, FireFrames = 10;
  static constexpr int32_t SmokeW = 320, SmokeH = 240, SmokeFrames = 14;
  static constexpr int32_t FireX = 460, FireY = 310, SmokeX = 380, SmokeY = 70;

  Twb_Button* FRefineButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  TDorv_Grid* FBagGrid = nullptr;
  TDorv_Grid* FSlots[3] = {};
  uint16_t FSlotCodes[3] = {};
  uint8_t FFireFrame = 0, FSmokeFrame = 0;
  std::unique_ptr<Twb_Mem8bit> FFire, FSmoke;
  TRect FFireRect, FSmokeRect;
  uint32_t FLastFrame = 0;
  uint32_t FRefineStart = 0;  // 0: not refining

  // The item codes slot 1-3 takes.
  static bool SlotAccepts(int32_t Slot, uint16_t Code);

  void Show();
  void CloseForm();
  void StartRefine();
  // Drops on slot 1-3 (From: the caption of the grid the item came from);
  // true accepts.
  bool AcceptSlot(int32_t Slot, uint16_t Code, uint16_t Key, uint8_t Charges,
                  const std::string& From);
  bool AcceptSlot1(uint16_t Code, uint16_t Key, uint8_t Charges) {
    return AcceptSlot(1, Code, Key, Charges, std::string());
  }
  bool AcceptSlot2(uint16_t Code, uint16_t Key, uint8_t Charges) {
    return AcceptSlot(2, Code, Key, Charges, std::string());
  }
  bool AcceptSlot3(uint16_t Code, uint16_t Key, uint8_t Charges) {
    return AcceptSlot(3, Code, Key, Charges, std::string());
  }
  // A right-click on slot 1-3 takes its item back to the bag grid.
  void ReturnSlot(int32_t Slot, uint16_t Code, uint16_t Key, uint8_t Charges);
  void ReturnSlot1(uint16_t Code, uint16_t Key, uint8_t Charges) { ReturnSlot(1, Code, Key, Charges); }
  void ReturnSlot2(uint16_t Code, uint16_t Key, uint8_t Charges) { ReturnSlot(2, Code, Key, Charges); }
  void ReturnSlot3(uint16_t Code, uint16_t Key, uint8_t Charges) { ReturnSlot(3, Code, Key, Charges); }
  void Animate();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  // The item a drop pushed out of an occupied slot (it goes where the
  // dropped one came from).
  uint16_t FDisplacedCode = 0;
};
extern std::unique_ptr<Tpelk_StoneMaker> StoneMaker;

// The item use of 45032: the window is made and registered when there is
// none, then shown.
void OpenStoneMaker();

// One animation frame of a refining picture onto Target with the frame's
// top-left at (X, Y): the keyed, clipped copy (pixels 0 skipped, converted
// for a 5-5-5 display).
void DrawRefineFrame(const Twb_MemSur& Picture, const TRect& Frame, Surface& Target, int32_t X,
                     int32_t Y);
