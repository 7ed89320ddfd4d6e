#pragma once
// The sea-zone base: the editor that takes over the map view in scene mode
// 12 to lay out an organisation's defence facilities around its sea
// headquarters, the build window that is its palette, the land shape of the
// sluice gates in the ground's land bitmap, and the facilities on the map
// (at their least).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/map_object.h"
#include "ui/wb_menu.h"

class Twb_Button;

// The 9-byte facility record of the wire: kind code, X, Y (16 bits each),
// durability (32 bits, signed).
constexpr size_t SeaZoneRecordSize = 9;
// The 7-byte device record: item code, 0, 200, count.
constexpr size_t SeaZoneDeviceSize = 7;
// The five device rows of the build window and the depot.
constexpr int32_t SeaZoneDeviceRows = 5;
// Item codes of device rows 0..4.
constexpr uint16_t SeaZoneFirstDevice = 49053;
// The device row's name, in GB ("炮塔碉堡" ... "小水雷").
std::string SeaZoneDeviceName(int32_t Row);
// The device row of a facility kind code (30, 40, 20, 50, 60), -1 for others.
int32_t SeaZoneDeviceRowOfKind(uint8_t KindCode);

// One placed facility.
struct TLMT_SZ_Element {
  uint8_t FKindCode = 0;
  uint16_t FX = 0, FY = 0;
  int32_t FDurability = 0;
  uint16_t FSprite = 0;
  uint8_t FType = 0;  // 2..6; 0 for a kind the editor does not know
  TRect FRect;
};

// Draws one placed facility at its place in the map view.
void DrawSeaZoneElement(const TLMT_SZ_Element& Element);

// Writes the land shape of a sluice gate (State 0 remains, 1 closed, 2
// open) into the ground's land bitmap at the site of (X, Y).
void ApplySluiceGateLand(uint8_t State, int32_t X, int32_t Y);

class TLMT_SeaZoneEdit {
public:
  static constexpr int32_t MaxElements = 1000;
  static constexpr int32_t GridColumns = 801, GridRows = 594;  // 16-pixel cells
  // The sluice-gate sites A and B.
  static constexpr int32_t SiteAX = 5344, SiteAY = 5584, SiteBX = 4816, SiteBY = 5966;

  TLMT_SeaZoneEdit();

  bool FChanged = false;
  uint8_t FFailReason = 0;  // 2 sea only, 3 land only, 4 or 5 no room
  bool FPlacing = false;
  uint8_t FTool = 0;  // the facility type in hand, 0 none
  // Ordered by rectangle bottom, then right, ascending.
  std::vector<TLMT_SZ_Element> FItems;
  std::vector<uint8_t> FGrid;  // column-major, 1 occupied
  bool FMapPressed = false;
  int32_t FMouseX = 0, FMouseY = 0;
  int32_t FPlaceX = 0, FPlaceY = 0;
  TRect FPlaceRect;
  uint8_t FMode = 0;  // 0 add, 1 demolish
  int32_t FHover = -1;

  // Reads a facility list (count, then records) into the editor.
  void LoadElements(const std::string& List);
  void MapMouseDown(int32_t X, int32_t Y);
  void SetMousePos(int32_t X, int32_t Y);
  void ScrollUp();
  void ScrollDown();
  void ScrollLeft();
  void ScrollRight();
  void DrawCursor();
  // Sends the layout with the build window's device list, or that nothing
  // changed.
  void Submit(const std::string& DeviceList);
  void SluiceGateAnswer(bool OK);
  // Leaves the editor: back to scene mode 1, and SeaZoneEdit lets go of it.
  void Close();

  // True when the tool in hand fits at the screen point.
  bool CanPlace(int32_t X, int32_t Y);
  void PlaceAt(int32_t X, int32_t Y);
  void AddElement();
  void DemolishHovered();
  // The index of the gate of Site (0 A, 1 B), -1 none.
  int32_t FindSluiceGate(int32_t Site) const;
  void PlaceSluiceGate(int32_t X, int32_t Y);
  // The facility list of the layout: the count and the records in list order.
  std::string LayoutList() const;
  bool Occupied(int32_t Column, int32_t Row) const;

private:
  void InsertOrdered(const TLMT_SZ_Element& Element);
  void MarkFootprint(const TLMT_SZ_Element& Element, uint8_t Value);
  // Demolishes facility Index: its device back at full durability, its
  // cells cleared, the list closed up.
  void RemoveAt(int32_t Index);
  static void UseDevice(uint8_t Type);
  static void RefundDevice(uint8_t Type);
};
extern std::unique_ptr<TLMT_SeaZoneEdit> SeaZoneEdit;

// The build window: five device rows with their counts, the tool choice,
// the add and demolish modes, the mouse's map position, OK and Cancel.
class TSea_Build : public Twb_Form {
public:
  TSea_Build();

  std::array<std::string, 20> FNames;  // GB
  std::array<std::string, 10> FLines;
  int32_t FPage = 0;
  int32_t FSelected = -1;
  std::array<int32_t, 20> FDeviceCount{};
  Twb_Button* FPageUp = nullptr;
  Twb_Button* FPageDown = nullptr;

  // Reads a run of device records into the counts of rows 0..4.
  void SetDevices(const std::string& List);
  std::string GetDeviceList() const;
  void Show();
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void ChooseTool(int32_t Row);
  void AddModeClick();
  void DemolishModeClick();
  void PageUp();
  void PageDown();
  void OKClick();
  void CancelClick();
  // The line of the page under the screen point, -1 none.
  int32_t LineAt(int32_t X, int32_t Y) const;

private:
  void CopyPage();
  void Hide();
  bool DemolishMode() const;
};
extern std::unique_ptr<TSea_Build> SeaBuild;

class Tpelk_SeaZoneEqu : public TMapObject {
public:
  Tpelk_SeaZoneEqu() = default;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};

// The sea-zone messages (receive code 194); the body starts with the
// sub-code.
void HandleSeaZoneMessage(const std::string& Body);
