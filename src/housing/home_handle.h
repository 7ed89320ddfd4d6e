#pragma once
// The house plots of the ten village maps (21000-21009, 23 plots each) and
// the seven town maps (22000-22006, 22 plots each): the constant plot table,
// the owned plots of the map in view as the server sends them, the player's
// own plots, the house whose floor map is in view, and the shared state
// through which the house and stall windows talk to each other.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A plot: a row of the plot table or a received plot record.
struct Rpelk_EmptySpace {
  uint16_t TownMap = 0;
  uint32_t OwnerId = 0, TenantId = 0;
  uint8_t PlotNo = 0;
  std::string Address;  // GB, at most 30 bytes
  uint32_t LandPrice = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the clickable area, map pixels
  uint8_t Style = 0;                                 // 1-20, 0 empty land
  uint16_t FloorMap[2] = {};
  uint8_t DoorState1 = 0, DoorState2 = 0, State3 = 0;  // 1 open, 2 closed
  std::string Signboard;                               // GB, at most 16 bytes
  uint32_t LandTax = 0;
  int32_t NameX = 0, NameY = 0;
  std::string OwnerName;
  int32_t SignX = 0, SignY = 0;
};

constexpr int32_t PlotTableRows = 384;
constexpr int32_t VillagePlots = 23, TownPlots = 22;
// Row Index (1..384) of the plot table; rows outside give an empty row.
const Rpelk_EmptySpace& PlotTableRow(int32_t Index);
// The row index of plot PlotNo of map TownMap, 0 when the table has none.
int32_t PlotTableIndex(int32_t TownMap, int32_t PlotNo);

bool IsVillageMap(int32_t Map);
bool IsTownMap(int32_t Map);
// The door point of the house on plot PlotNo of a village or town map;
// false for a plot outside the map's table.
bool PlotDoorPoint(int32_t TownMap, int32_t PlotNo, int32_t& X, int32_t& Y);
// The place name of a village or town map into Name; other maps leave Name.
void GetVillageTownName(int32_t Map, std::string& Name);

// The 30-byte plot record of the plot lists (188/16, 188/34).
constexpr size_t PlotInfoBytes = 30;

class Tpelk_homeHandle {
public:
  // Installs the housing's layouts and scene answers (KDraw.h).
  Tpelk_homeHandle();
  void Reset();

  // --- The plot press (map pixels) ---------------------------------------
  // Finds the plot of the map in view under (X, Y); a hit sets FPlotHit,
  // which the window manager consumes, and runs OnPlotClicked.
  void HitTestPlot(int32_t X, int32_t Y);
  void OnPlotClicked();
  bool FindClickedPlot();
  void OpenBuyLandDialog();
  // The style picker of the mercenary window for the clicked plot, on the
  // first style of its build group.
  void OpenBuildHouseWindow();
  static bool IsOwnCharacter(uint32_t Id);
  bool HasMaxPlots() const;

  // --- House maps ---------------------------------------------------------
  static uint16_t HouseMapOf(uint16_t TownMap, uint8_t PlotNo);
  void SetHouseFromMap(uint16_t HouseMap);
  void PrepareLeaveHouse(uint16_t HouseMap);
  void LoadHouseForScene();
  bool HasHouseMap(int32_t HouseMap) const;
  uint8_t FloorTwoDoorState(int32_t FirstFloorMap) const;
  // The furniture menu of slot Slot (0-119) of the house's layout.
  void OpenFurnitureMenu(int32_t Slot);

  // --- Labels ---------------------------------------------------------------
  void PlaceNameLabels();
  void PlaceSignboardLabels();
  void DrawSoldLands();
  void DrawSignboards();
  void DrawHoverLabel();

  // The plot last pressed (0 when none), its owner and house; FPlotHit is 1
  // after a press that hit a plot.
  int32_t FClickedIndex = 0;
  int16_t FClickedPlot = 0, FClickedMap = 0;
  uint32_t FClickedOwnerId = 0;
  uint8_t FClickedBuilt = 0, FPlotHit = 0;
  // The house whose floor map is in view.
  uint16_t FTownMap = 0;
  uint8_t FPlotNo = 0;
  uint32_t FOwnerId = 0, FTenantId = 0;
  uint8_t FStyle = 0, FDoorState2 = 0;
  std::string FStyleName, FAddress;
  uint32_t FTotalPrice = 0, FHouseTax = 0, FLoanInstalment = 0;
  uint8_t FLoanLeft = 0, FCurrentIndex = 0;
  // Where, and facing which way, a character leaving a house stands.
  uint8_t FLeaveDirection = 0;
  int32_t FDoorX = 0, FDoorY = 0;
  // The owned plots of the village or town map in view and their raw
  // records.
  std::vector<Rpelk_EmptySpace> FPlots;
  std::vector<std::string> FRawPlots, FRawPlotsScene;
  // The player's own plots; PlotNo 0 marks an empty row.
  std::array<Rpelk_EmptySpace, 6> FOwnPlots;
  // The modes the house windows open in.
  uint8_t FInputMode = 0, FConfirmMode = 0, FMenuKind = 0, FGrantMode = 1, FOfferKind = 0;
  // The window the item slots serve: 1 the house attributes, 2 the buying
  // stall, 3 a visitor's selling stall.
  uint8_t FItemWindow = 1;
  // 1 while the slots show goods.
  uint8_t FItemsShown = 0;
  // The first step of the two-step inputs: the tenant and rent of a house
  // let, the buyer and price of land sold to a player.
  uint32_t FRentTenantId = 0, FRentPrice = 0, FBuyerId = 0, FLandSalePrice = 0;
  // The furniture an owner opened the menu of.
  uint8_t FFurnitureSlot = 0;
  int32_t FFurnitureCategory = 0;
  // The stall goods a confirmation names: the buying-stall slot picked and
  // the selling-stall goods being withdrawn.
  uint8_t FWantedSlot = 0;
  int16_t FWantedItem = 0;
  int32_t FWantedQty = 0, FWantedTotal = 0;
  std::string FWantedName;
  int16_t FSaleItem = 0;
  uint16_t FSaleDurability = 0;
  uint8_t FSaleCount = 0, FSaleCharges = 0;
  uint8_t FSaleSlot = 0;
  std::string FSaleName;
  uint8_t FOnTownMap = 0, FTaxMenuPending = 0, FBoardGame = 0, FHoverShown = 0;
  // 1 while the keeper's selling stall window is shown.
  uint8_t FSellerWindowOpen = 0;
  // The first-floor map of the house whose door the pointer rests on,
  // written by the door's hit test.
  int16_t FHoverHouseMap = 0;
};
extern std::unique_ptr<Tpelk_homeHandle> HomeHandle;
// The house handler's answer to the hit test of a village or town map's door
// whose event leads to HouseMap (the scene's HouseMapQuery, installed with the
// game's seams): the door's house map noted for the hover label; a house map
// (23000-24999, not a whole hundred) of no house on the map in view does not
// hit. With no house handler, nothing is noted and the door hits.
bool HouseDoorHit(int32_t HouseMap);

// Clears the command menu's house tax item flag when the own houses turn out
// to be none (the menu lies above this folder); installed with the game's
// seams.
extern void (*ClearTaxItemFlag)();
// Whether the house tax is being paid with the tax item (the command menu's
// flag); false while none is installed.
extern bool (*TaxItemFlagSet)();
