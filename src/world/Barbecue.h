#pragma once
// The grill window of a campfire: the campfire's live fire and grill, ten
// slots around the grill with the items lying on it, and a scrolling grid of
// the grillable items of bag 4. Dragging a grid item onto a slot or the grill
// puts it on (request 0x98 20), clicking a slot takes its item off (21),
// closing sends 19. Modal while open; it never moves from (110, 50), which
// its fixed screen positions rely on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu_controls.h"

class Twb_CloseButton;
class Twb_ScrollBar;
class TDorv_Barbecue;

// One cell of the item grid (5 columns x 4 rows).
class TDorv_BarbeImage : public Twb_Image {
public:
  TDorv_BarbeImage(TDorv_Barbecue* Owner, int32_t Column, int32_t Row);
  uint8_t Hovering = 0;
  uint32_t HoverTick = 0;
  int32_t Column = 0, Row = 0;
  // The cell's index into the window's grillable records.
  int32_t Index() const;

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TDorv_Barbecue* FOwner;
};

class TDorv_Barbecue : public Twb_Form {
public:
  static constexpr int32_t Left0 = 110, Top0 = 50;
  static constexpr int32_t MaxGrillables = 310;
  // The grill holds what its ten slots show: the own put is refused with ten
  // on it, and the server's added items (27) keep the newest ten, the oldest
  // going first, however many it sends while the window is open.
  static constexpr int32_t GrillSlots = 10;
  struct TGrillable {
    int16_t ItemCode = 0;
    int16_t Durability = 0;
    uint8_t Charges = 0;
    uint8_t BagState = 0;
    uint8_t Availability = 0;  // 1 free, 2 requested, 3 busy
  };
  struct TSlotPos {
    int32_t X, Y;
  };
  // Slot positions 1-10 relative to the window ([0] unused).
  static constexpr TSlotPos SlotPos[GrillSlots + 1] = {
      {0, 0},     {132, 92},  {192, 92},  {237, 136}, {253, 186}, {237, 235},
      {192, 280}, {132, 280}, {87, 235},  {70, 186},  {87, 136}};

  TDorv_Barbecue();
  ~TDorv_Barbecue() override;

  int32_t SelectedSlot = -1;
  Twb_CloseButton* CloseButton = nullptr;
  // The items on the grill and their names, side by side, at most
  // GrillSlots: a whole list (26) keeps its first ones, an added item (27)
  // drops the oldest.
  std::vector<std::string> GrillNames;
  std::vector<uint16_t> GrillItems;
  int32_t HoveredSlot = -1;
  int32_t CampfireId = 0;
  TDorv_BarbeImage* Cells[20] = {};
  TGrillable Grillables[MaxGrillables];
  int16_t GrillableCount = 0;
  Twb_ScrollBar* ScrollBar = nullptr;
  int32_t MaxRow = 0, FirstRow = 0;
  int32_t PanelPic = -1, ScrollPic = -1, CellPic = -1;
  int32_t CampfireSlot = -1;

  // The first opening: the list, the remembered campfire, the grid, modal.
  // Without the campfire the window closes at once.
  void Open(const std::string& Body);
  // Body: uint16 item codes.
  void SetGrillList(const std::string& Body);
  void AddGrillItem(uint16_t ItemCode);
  void RemoveGrillItem(uint16_t ItemCode);
  // Sends 0x98 19, releases the modal state and lets go of the window.
  void Close();
  void CollectGrillables();
  void UpdateScroll();
  void ScrollChanged();
  // The slot 1-10 whose 44 x 44 square holds the screen point; -1 none.
  int32_t SlotAt(int32_t X, int32_t Y) const;
  void PutOnGrill(int32_t Index);
  void DrawGrill();
  static bool IsGrillable(uint16_t ItemCode);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
// Null while closed.
extern std::unique_ptr<TDorv_Barbecue> Barbecue;
