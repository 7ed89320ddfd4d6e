#pragma once
// The sea-zone base: the editor that takes over the map view in scene mode
// 12 to lay out an organisation's defence facilities around its sea
// headquarters, the build window that is its palette, the land shape of the
// sluice gates in the ground's land bitmap, the facilities on the map with
// their jumping numbers, and the battle messages around them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/map_object.h"
#include "ui/wb_menu.h"

class TDorv_AmmuFire;
class TDorv_AmmuManager;
class Twb_Button;
class Twb_Mem8bit;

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
void SetSluiceGateAt(uint8_t State, int32_t X, int32_t Y);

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
  // At its place by rectangle bottom, then right: before the facilities of
  // an equal key, or after them with AfterEqual.
  void InsertOrdered(const TLMT_SZ_Element& Element, bool AfterEqual);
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

// One digit of a jumping number: raised by the jump table's height at its
// frame, resting after frame 21.
class TLMT_SingleNumJump {
public:
  static constexpr int32_t LastFrame = 21;
  // The digit strip: entry "613" of pic\FlashPic02.mrg, decoded once and
  // shared by every digit (an empty picture without the archive).
  static std::shared_ptr<const Twb_Mem8bit> DigitStrip();
  int32_t X = 0, Y = 0;
  std::shared_ptr<const Twb_Mem8bit> FStrip;
  TRect FSource{};
  int32_t FFrame = 0;
  uint8_t FDigit = 0;
  void Place(uint8_t Digit, int32_t AtX, int32_t Frame, int32_t AtY);
  void SetDigit(uint8_t Digit);
  // The digit at its height (a picture, or text by the player's setting),
  // then the next frame.
  void Draw();
};

// A number of up to six digits shown for two seconds, its digits jumping
// one after another from the units.
class TLMT_HitNumJump {
public:
  static constexpr int32_t MaxValue = 999999;
  static constexpr uint32_t ShowTime = 2000;
  TLMT_HitNumJump();
  int32_t FValue = 0;
  uint8_t FFinished = 0;
  uint32_t FStartTick = 0;  // 0 until the first tick
  uint8_t FDigitCount = 1;
  std::array<TLMT_SingleNumJump, 6> FDigits;  // 0 the units
  // Shows Value (kept to 0..999,999) with its units digit's top left at
  // (X + 60, Y); restarts a number already showing.
  void Start(int32_t Value, int32_t X, int32_t Y);
  void Layout(int32_t X, int32_t Y);
  // The digits of the value, units first.
  std::array<uint8_t, 6> GetDigits() const;
  // Once a frame while the owner draws.
  void Tick();
};

// A facility of the sea headquarters on map 9857, from the facility list:
// the headquarters' sign (kind 10), a sluice gate (20), a fort (30), a
// battery (40), a big or small mine (50, 60).
class Tpelk_SeaZoneEqu : public TMapObject {
public:
  static constexpr uint32_t FrameInterval = 250;
  Tpelk_SeaZoneEqu();
  ~Tpelk_SeaZoneEqu() override;
  uint16_t FNumber = 0;  // 1-based place in the list
  std::string FName;     // GB
  int32_t FPicture = 0;  // 0 nothing drawn
  int32_t FBaseValue = 0;
  std::unique_ptr<TDorv_AmmuManager> FAmmuManager;  // a battery's shells
  std::array<std::unique_ptr<TDorv_AmmuFire>, 2> FEffects;
  uint8_t FFrame = 0;
  uint32_t FFrameTime = 0;
  // A sluice gate's corners (set 1 or 2), empty for the others.
  std::vector<std::array<int32_t, 2>> FCorners;
  // The record as received.
  uint8_t FKind = 0;
  uint16_t FX = 0, FY = 0;
  int32_t FValue = 0;
  uint16_t FTargetX = 0, FTargetY = 0;  // the last shot's target
  std::unique_ptr<TLMT_HitNumJump> FJump;  // kinds 20, 30 and 40

  // The kind's name, base value and picture; the number jump where it has
  // one.
  void SetKind(uint8_t Kind);
  // Corner set 1 or 2 of the sluice gates.
  void SetCorners(uint8_t Set);
  // Whether (X, Y) lies in the gate's corner region.
  bool InGateRegion(int32_t PX, int32_t PY) const;
  // The picture for a value.
  void UpdateLook(uint8_t Kind, int32_t Value);
  // The sprite's drawing mode: 1 for the mines, 3 for the rest; -1 when it
  // is not drawn (out of the map's normal mode, no picture, or mines the
  // own ship's side does not see).
  int32_t SpriteMode() const;
  void Draw(int32_t ViewLeft, int32_t ViewTop);
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  // The own ship asks to enter the fort.
  void Click();
  void MapPress(int32_t, int32_t) override { Click(); }
  // The next frame every 250 ms.
  void Animate();
  // A battery's shot at (X, Y).
  void Fire(uint16_t Number, int32_t X, int32_t Y);
  // An effect of a kind in slot 0 or 1 at (X, Y).
  void AddEffect(uint16_t Number, uint8_t Kind, uint8_t Slot, int32_t X, int32_t Y);
};

// The headquarters' area: a hexagon around the headquarters and its number.
class Tpelk_SeaZoneMark {
public:
  static constexpr int32_t Corners[6][2] = {{7344, 3600}, {7824, 3840}, {7824, 4032},
                                            {7392, 4272}, {6912, 3984}, {6912, 3792}};
  TLMT_HitNumJump FJump;
  bool Contains(int32_t X, int32_t Y) const;
};

// The headquarters' point, number 10000 of the battle messages.
constexpr uint16_t SeaHeadquartersNumber = 10000;
constexpr int32_t SeaHeadquartersX = 7368, SeaHeadquartersY = 3912;

// Builds the facilities and a new mark from a facility list (a 16-bit count
// and 9-byte records); at most the complete records, up to 1000. A count of
// 0 or no boat manager changes nothing.
void LoadSeaZoneFacilities(const std::string& List);

// The battle around the headquarters (message 188, sub-codes 82-90); the
// body is the part after the sub-code.
void SeaBatteriesFire(const std::string& Body);
void SeaShellsLand(const std::string& Body);
void SeaFacilityValues(const std::string& Body);
void SeaFacilityDestroyed(const std::string& Body);
void SeaShipSides(const std::string& Body);
void SeaFortRefused(const std::string& Body);
void SeaShipsInForts(const std::string& Body);
void SeaExplosion(const std::string& Body);
void SeaMarkNumber(const std::string& Body);

// The sea-zone messages (receive code 194); the body starts with the
// sub-code.
void HandleSeaZoneMessage(const std::string& Body);
