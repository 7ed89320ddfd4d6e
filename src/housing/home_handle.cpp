/*
 * Ties the plots of the village and town maps to the house windows, menus and map labels. A
 * constant table, built on first use, gives each plot its area, address and prices, while FPlots
 * holds the sold plots with owner and style. A press goes from HitTestPlot through OnPlotClicked,
 * which looks the plot up in FPlots and opens the dialog that fits. The house windows take their
 * mode from shared fields, so a mode is set before its window is opened. Labels need FPlots filled
 * and the Place methods run before the Draw methods, which subtract the view origin from map
 * pixels.
 */
#include "housing/home_handle.h"

#include <string>

#include "chat/wb_noteform.h"
#include "housing/KDraw.h"
#include "shell/tables/home_styles.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/services/mercenary_form.h"
#include "text/wb_tpu_chin.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

std::unique_ptr<Tpelk_homeHandle> HomeHandle;
// Null until installed, so a caller must test either pointer before calling through it.
void (*ClearTaxItemFlag)() = nullptr;
bool (*TaxItemFlagSet)() = nullptr;

namespace {

// HitTestPlot counts Left and Top as inside and Right and Bottom as outside: with 2900..3060, x
// 3059 hits and x 3060 misses.
struct TArea {
  int32_t Left, Top, Right, Bottom;
};
struct TDoor {
  int32_t X, Y;
};

// The clickable areas of the plots, the same on every village map and on
// every town map, and the door points of their houses.
constexpr TArea VillageAreas[VillagePlots] = {
    {2900, 120, 3060, 180},   {870, 120, 1030, 180},    {1300, 260, 1460, 320},
    {1740, 400, 1900, 460},   {2180, 545, 2340, 605},   {2905, 793, 3065, 853},
    {440, 640, 600, 700},     {890, 783, 1050, 843},    {2190, 1210, 2350, 1290},
    {2595, 1355, 2755, 1415}, {3020, 1500, 3180, 1560}, {1110, 1570, 1290, 1630},
    {1545, 1705, 1705, 1785}, {1980, 1855, 2140, 1920}, {2400, 2000, 2565, 2060},
    {2840, 2140, 3020, 2205}, {530, 2010, 710, 2070},   {985, 2165, 1170, 2230},
    {2565, 440, 2725, 520},   {1560, 770, 1780, 825},   {1150, 885, 1330, 970},
    {560, 1090, 760, 1170},   {140, 1250, 340, 1310}};
// Row order is plot order: entry PlotNo - 1 here belongs to the same entry of VillageAreas, so the
// two arrays must be reordered together. The town pair follows the same rule.
constexpr TDoor VillageDoorPoints[VillagePlots] = {
    {3058, 311},  {960, 311},   {1436, 443},  {1876, 585},  {2280, 731},  {3056, 985},
    {214, 689},   {656, 843},   {1974, 1269}, {2374, 1409}, {2806, 1561}, {910, 1619},
    {1336, 1765}, {1776, 1905}, {2202, 2061}, {2624, 2207}, {316, 2085},  {756, 2225},
    {2894, 521},  {1960, 813},  {1540, 965},  {936, 1185},  {496, 1325}};
constexpr TArea TownAreas[TownPlots] = {
    {2115, 199, 2315, 259},   {2565, 327, 2743, 407},   {2993, 481, 3170, 560},
    {1570, 717, 1732, 777},   {2000, 860, 2180, 920},   {2448, 990, 2608, 1070},
    {2867, 1144, 3030, 1205}, {300, 1000, 480, 1060},   {747, 1148, 947, 1208},
    {1172, 1280, 1332, 1355}, {1330, 1995, 1510, 2067}, {1750, 2135, 1930, 2210},
    {898, 212, 1078, 280},    {460, 350, 640, 430},     {20, 500, 220, 580},
    {1960, 1252, 2140, 1333}, {1515, 1405, 1710, 1485}, {860, 1640, 1040, 1700},
    {440, 1780, 600, 1858},   {20, 1928, 180, 2007},    {2488, 1852, 2668, 1933},
    {2065, 2000, 2245, 2080}};
constexpr TDoor TownDoorPoints[TownPlots] = {
    {2274, 385},  {2716, 525},  {3156, 645},  {1736, 885},  {2176, 1025}, {2596, 1165},
    {3036, 1325}, {116, 1047},  {536, 1185},  {934, 1325},  {1516, 2185}, {1936, 2320},
    {1256, 287},  {836, 447},   {396, 567},   {2356, 1347}, {1896, 1485}, {1256, 1705},
    {856, 1827},  {396, 1985},  {2876, 1925}, {2456, 2069}};

// GENERATED FILLER: the place names of the ten village and seven town maps
// are game content not available here; these stand in, numbered by map, and
// keep every address within its 30 bytes.
const char* const VillageNames[10] = {"村庄一", "村庄二", "村庄三", "村庄四", "村庄五",
                                      "村庄六", "村庄七", "村庄八", "村庄九", "村庄十"};
const char* const TownNames[7] = {"城镇一", "城镇二", "城镇三", "城镇四",
                                  "城镇五", "城镇六", "城镇七"};

// The table's maps in row order.
constexpr uint16_t TableMaps[17] = {21000, 21001, 21002, 21003, 21004, 21005, 21006, 21007, 22000,
                                    22001, 22002, 22003, 21008, 21009, 22004, 22005, 22006};

// Rows run from 1 and row 0 stays empty as the answer for a bad index. Ten villages of 23 plots
// and seven towns of 22 give 230 + 154 = 384 rows, which must equal PlotTableRows or the writes
// leave the vector. Row numbers follow TableMaps, not map numbers: 21000 to 21007 fill rows 1 to
// 184, 22000 starts at 185 and 21008 at 273.
std::vector<Rpelk_EmptySpace> BuildPlotTable() {
  std::vector<Rpelk_EmptySpace> rows(PlotTableRows + 1);
  int32_t index = 1;
  for (const uint16_t map : TableMaps) {
    const bool village = IsVillageMap(map);
    const int32_t plots = village ? VillagePlots : TownPlots;
    std::string name;
    GetVillageTownName(map, name);
    for (int32_t p = 1; p <= plots; ++p, ++index) {
      Rpelk_EmptySpace& row = rows[size_t(index)];
      const TArea& a = village ? VillageAreas[p - 1] : TownAreas[p - 1];
      row.TownMap = map;
      row.PlotNo = uint8_t(p);
      row.Address = (name + std::to_string(p) + GB("号")).substr(0, 30);
      row.LandPrice = village ? 1000000 : 3000000;
      row.LandTax = village ? 800000 : 1600000;
      row.Left = a.Left, row.Top = a.Top, row.Right = a.Right, row.Bottom = a.Bottom;
    }
  }
  return rows;
}

// Built once on the first call and not changed afterwards, so references to its rows stay valid
// while the program runs.
const std::vector<Rpelk_EmptySpace>& PlotTable() {
  static const std::vector<Rpelk_EmptySpace> table = BuildPlotTable();
  return table;
}

// Takes UTF-8 and converts it to GB for the note window; without that window the notice is
// dropped.
void PlotNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

// Gives 0 without a scene, a number that no plot row carries.
uint16_t MapInView() { return SceneCtrl ? SceneCtrl->FMapNo : 0; }

// The village or town map and plot of a house map, as SetHouseFromMap
// derives them; Map stays when the number is no house map.
void PlotOfHouseMap(uint16_t HouseMap, uint16_t& Map, uint8_t& Plot) {
  // The thousands digit picks village or town, the hundreds digit the map, and the last two digits
  // the plot, two floors to each. 23309 gives r = 3309, map 21000 + 3 = 21003 and plot (9 + 1) / 2
  // = 5; 23310, its second floor, gives plot 5 too.
  const int32_t r = HouseMap % 20000, k = r / 1000;
  if (k == 3) Map = 21000;
  if (k == 4) Map = 22000;
  Map = uint16_t(Map + (r % 1000) / 100);
  Plot = uint8_t(((r % 100) + 1) / 2);
}

void ViewOrigin(int32_t& X, int32_t& Y) {
  X = MapCtrl ? MapCtrl->FViewLeft : 0;
  Y = MapCtrl ? MapCtrl->FViewTop : 0;
}

}  // namespace

const Rpelk_EmptySpace& PlotTableRow(int32_t Index) {
  const std::vector<Rpelk_EmptySpace>& table = PlotTable();
  return Index >= 1 && Index <= PlotTableRows ? table[size_t(Index)] : table[0];
}

// Linear search by map and plot. The 0 for "none" lets callers test the result directly as a
// condition.
int32_t PlotTableIndex(int32_t TownMap, int32_t PlotNo) {
  for (int32_t i = 1; i <= PlotTableRows; ++i) {
    const Rpelk_EmptySpace& row = PlotTable()[size_t(i)];
    if (row.TownMap == TownMap && row.PlotNo == PlotNo) return i;
  }
  return 0;
}

bool IsVillageMap(int32_t Map) { return Map >= 21000 && Map <= 21009; }
bool IsTownMap(int32_t Map) { return Map >= 22000 && Map <= 22006; }

// Only tells towns from villages by the number; it does not check that the map exists. Plot 23
// passes on a village map and fails on a town map. On false, X and Y keep what the caller put
// there.
bool PlotDoorPoint(int32_t TownMap, int32_t PlotNo, int32_t& X, int32_t& Y) {
  const bool town = TownMap > 21999;
  const int32_t plots = town ? TownPlots : VillagePlots;
  if (PlotNo < 1 || PlotNo > plots) return false;
  const TDoor& door = town ? TownDoorPoints[PlotNo - 1] : VillageDoorPoints[PlotNo - 1];
  X = door.X, Y = door.Y;
  return true;
}

void GetVillageTownName(int32_t Map, std::string& Name) {
  if (IsVillageMap(Map)) Name = GB(VillageNames[Map - 21000]);
  if (IsTownMap(Map)) Name = GB(TownNames[Map - 22000]);
}

Tpelk_homeHandle::Tpelk_homeHandle() {
  InstallHousingLayouts();
  Reset();
}

void Tpelk_homeHandle::Reset() {
  FClickedIndex = 0;
  FClickedPlot = 0;
  FClickedOwnerId = 0;
  FClickedBuilt = 0;
}

// Clears the last press first, so a miss leaves plot 0 and opens nothing. The first matching row
// wins.
void Tpelk_homeHandle::HitTestPlot(int32_t X, int32_t Y) {
  FClickedPlot = 0, FClickedMap = 0, FClickedIndex = 0;
  const uint16_t map = MapInView();
  for (int32_t i = 1; i <= PlotTableRows; ++i) {
    const Rpelk_EmptySpace& row = PlotTable()[size_t(i)];
    if (row.TownMap != map || X < row.Left || X >= row.Right || Y < row.Top || Y >= row.Bottom) continue;
    FClickedIndex = i;
    FClickedPlot = row.PlotNo;
    // Table maps end at 22006, so the signed 16-bit field holds them without loss.
    FClickedMap = int16_t(row.TownMap);
    // Set before OnPlotClicked, so the hit is already on record when a window opens. A miss does
    // not clear it.
    FPlotHit = 1;
    break;
  }
  if (FClickedPlot != 0) OnPlotClicked();
}

// True means the plot is sold, as FPlots lists owned plots. The owner id is written on a match
// alone, so use FClickedOwnerId only after true.
bool Tpelk_homeHandle::FindClickedPlot() {
  FClickedBuilt = 0;
  for (const Rpelk_EmptySpace& plot : FPlots)
    if (plot.PlotNo == FClickedPlot && int16_t(plot.TownMap) == FClickedMap) {
      FClickedOwnerId = plot.OwnerId;
      FClickedBuilt = plot.Style != 0 ? 1 : 0;
      return true;
    }
  return false;
}

// Four outcomes, in this order: an unsold plot offers the purchase, a built plot does nothing
// here, another's empty land gives a notice, and the player's own empty land opens menu 5.
void Tpelk_homeHandle::OnPlotClicked() {
  if (!FindClickedPlot()) return OpenBuyLandDialog();
  if (FClickedBuilt) return;
  if (!IsOwnCharacter(FClickedOwnerId)) return PlotNotice("此空地不属于你的");
  FMenuKind = 5;
  OpenHouseMenu();
}

void Tpelk_homeHandle::OpenBuyLandDialog() {
  if (MsgSender) MsgSender->RequestHouseInfo();
  FConfirmMode = 0;
  OpenHouseConfirm();
}

void Tpelk_homeHandle::OpenBuildHouseWindow() {
  // The window is made on first use and then kept. MercenaryForm owns it; the menu handler gets a
  // plain pointer.
  if (!MercenaryForm) {
    MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
    if (MenuHandler) MenuHandler->AddForm(MercenaryForm.get());
  }
  int32_t first = 0, last = 0;
  // When no style range is found for the clicked plot, the picker starts on style 1.
  if (!Ttul_MercenaryForm::PlotStyles(FClickedIndex, first, last)) first = 1;
  MercenaryForm->FCurrent = first;
  MercenaryForm->FHouseCell = Ttul_MercenaryForm::HouseCellOf(first);
  MercenaryForm->Open(6);
  if (SceneCtrl) SceneCtrl->EndEffect();
}

// Id 0 is refused first, so a record without an owner cannot match while the own role id is 0.
bool Tpelk_homeHandle::IsOwnCharacter(uint32_t Id) { return Id != 0 && int32_t(Id) == OwnRoleId(); }

// The limit is three plots although FOwnPlots has six rows; empty rows may lie between used ones,
// so every row is looked at.
bool Tpelk_homeHandle::HasMaxPlots() const {
  int32_t count = 0;
  for (const Rpelk_EmptySpace& plot : FOwnPlots)
    if (plot.PlotNo != 0) ++count;
  return count >= 3;
}

// Gives the first-floor map, the reverse of PlotOfHouseMap: 21003 with plot 5 gives 2100300 -
// 2077000 = 23300, plus 9 = 23309. The second floor is one higher. A plot number of 0 or above 23
// is taken as plot 1.
uint16_t Tpelk_homeHandle::HouseMapOf(uint16_t TownMap, uint8_t PlotNo) {
  if (PlotNo == 0 || PlotNo > 23) PlotNo = 1;
  const int32_t k = (TownMap % 20000) / 1000;
  int32_t base = 0;
  if (k == 1) base = int32_t(TownMap) * 100 - 2077000;
  if (k == 2) base = int32_t(TownMap) * 100 - 2176000;
  return uint16_t(base + 2 * PlotNo - 1);
}

void Tpelk_homeHandle::SetHouseFromMap(uint16_t HouseMap) { PlotOfHouseMap(HouseMap, FTownMap, FPlotNo); }

void Tpelk_homeHandle::PrepareLeaveHouse(uint16_t HouseMap) {
  // Even numbers are second floors, which do not lead out to the street.
  if (HouseMap % 2 == 0) return;
  uint16_t map = FTownMap;
  uint8_t plot = 0;
  PlotOfHouseMap(HouseMap, map, plot);
  for (const Rpelk_EmptySpace& record : FPlots)
    if (record.TownMap == map && record.PlotNo == plot) {
      const uint8_t s = record.Style;
      if ((s >= 1 && s <= 6) || (s >= 12 && s <= 16)) FLeaveDirection = 1;
      if ((s >= 7 && s <= 11) || (s >= 17 && s <= 20)) FLeaveDirection = 2;
      break;
    }
  // The door point comes from the constant tables, so it is found even when FPlots has no record
  // of the house.
  PlotDoorPoint(map, plot, FDoorX, FDoorY);
}

// Matches either floor, so it works upstairs as well. FPlots must still hold the plots of the
// surrounding village or town when the house scene loads; with no match the fields keep the
// previous house.
void Tpelk_homeHandle::LoadHouseForScene() {
  const uint16_t map = MapInView();
  for (size_t i = 0; i < FPlots.size(); ++i) {
    const Rpelk_EmptySpace& record = FPlots[i];
    if (record.FloorMap[0] != map && record.FloorMap[1] != map) continue;
    FCurrentIndex = uint8_t(i);
    FTownMap = record.TownMap;
    FPlotNo = record.PlotNo;
    FOwnerId = record.OwnerId;
    FTenantId = record.TenantId;
    FStyle = record.Style;
    FDoorState2 = record.DoorState2;
    break;
  }
  // Style numbers index the table directly; the range test keeps empty land (0) and unknown styles
  // from reading it.
  if (FStyle >= 1 && FStyle <= HomeStyleCount) {
    const THomeStyle& style = Rpelk_HomeStyle[FStyle];
    FStyleName = GB(style.Name);
    FTotalPrice = uint32_t(style.TotalPrice);
    FHouseTax = uint32_t(style.HouseTax);
    FLoanInstalment = uint32_t(style.LoanInstalment);
  }
  if (const int32_t index = PlotTableIndex(FTownMap, FPlotNo)) FAddress = PlotTableRow(index).Address;
}

// Compares first-floor maps alone, so a second-floor number gives false, as does sold land without
// a house.
bool Tpelk_homeHandle::HasHouseMap(int32_t HouseMap) const {
  for (const Rpelk_EmptySpace& record : FPlots)
    if (record.FloorMap[0] == HouseMap && record.Style != 0) return true;
  return false;
}

bool HouseDoorHit(int32_t HouseMap) {
  if (!HomeHandle) return true;
  // Noted before the answer is worked out, so a door that does not hit, such as that of empty
  // land, can still show its hover label.
  HomeHandle->FHoverShown = 1;
  HomeHandle->FHoverHouseMap = int16_t(HouseMap);
  const bool houseMap = HouseMap % 100 != 0 && HouseMap >= 23000 && HouseMap <= 24999;
  return !houseMap || HomeHandle->HasHouseMap(HouseMap);
}

// Returns 0 when no record has this first floor, distinct from 1 open and 2 closed.
uint8_t Tpelk_homeHandle::FloorTwoDoorState(int32_t FirstFloorMap) const {
  for (const Rpelk_EmptySpace& record : FPlots)
    if (record.FloorMap[0] == FirstFloorMap) return record.DoorState2;
  return 0;
}

void Tpelk_homeHandle::OpenFurnitureMenu(int32_t Slot) {
  if (Slot < 0 || Slot >= 120 || !HomeLayout) return;
  const int32_t kind = HomeLayout->FurnitureKind(Slot);
  if (kind > 255) return;
  // Stored from 1 to 120, one above the layout slot.
  FFurnitureSlot = uint8_t(Slot + 1);
  // Kinds 1 to 72 come four to a category: kind 25 gives 24 / 4 + 1 = 7. Kinds 73 and 74 share 19,
  // and 75 to 77 get 20 to 22 each on its own.
  if (kind >= 1 && kind <= 72) FFurnitureCategory = (kind - 1) / 4 + 1;
  if (kind == 73 || kind == 74) FFurnitureCategory = 19;
  if (kind >= 75 && kind <= 77) FFurnitureCategory = kind - 55;
  const int32_t c = FFurnitureCategory;
  // Kinds 1 to 16 open the menu, kinds 25 to 32 and 77 the input window; other categories open
  // nothing.
  if (c >= 1 && c <= 4) {
    FMenuKind = 3;
    OpenHouseMenu();
  } else if (c == 7 || c == 8 || c == 22) {
    FInputMode = 6;
    OpenHouseInput();
  }
}

// Run it again whenever FPlots is refilled, since new records start with their labels at 0, 0.
void Tpelk_homeHandle::PlaceNameLabels() {
  for (Rpelk_EmptySpace& record : FPlots)
    if (const int32_t index = PlotTableIndex(record.TownMap, record.PlotNo)) {
      record.NameX = PlotTableRow(index).Left;
      record.NameY = PlotTableRow(index).Top;
    }
}

void Tpelk_homeHandle::PlaceSignboardLabels() {
  // A plot outside its map's table has no door and so no signboard label.
  for (Rpelk_EmptySpace& record : FPlots) {
    int32_t x = 0, y = 0;
    if (!PlotDoorPoint(record.TownMap, record.PlotNo, x, y)) continue;
    // Map pixels relative to the door: village plot 1 with door (3058, 311) gets its sign at
    // (3083, 93).
    record.SignX = x + 25;
    record.SignY = y - 218;
  }
}

void Tpelk_homeHandle::DrawSoldLands() {
  if (!ChineseRenderer || !BackSurface) return;
  int32_t vx = 0, vy = 0;
  ViewOrigin(vx, vy);
  for (const Rpelk_EmptySpace& record : FPlots)
    if (record.Style == 0)
      ChineseRenderer->DrawText(record.NameX + 30 - vx, record.NameY + 20 - vy, 0, 0xFFFF, 0, 168, 18,
                                GB("此空地已售出"), *BackSurface, true);
}

void Tpelk_homeHandle::DrawSignboards() {
  if (!ChineseRenderer || !BackSurface) return;
  int32_t vx = 0, vy = 0;
  ViewOrigin(vx, vy);
  for (const Rpelk_EmptySpace& record : FPlots)
    if (!record.Signboard.empty())
      ChineseRenderer->DrawText(record.SignX - vx, record.SignY - vy, 0, 0xFFE0, 0, 16, 20, record.Signboard,
                                *BackSurface, true);
}

// Draws for the first record whose first-floor map is the hovered one, then stops. The owner line
// stands 30 pixels above the address, and a game master sees the owner id another 30 above.
void Tpelk_homeHandle::DrawHoverLabel() {
  for (Rpelk_EmptySpace& record : FPlots) {
    if (record.FloorMap[0] != uint16_t(FHoverHouseMap)) continue;
    const Twb_Player* owner =
        PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(int32_t(record.OwnerId))) : nullptr;
    std::string line;
    if (owner) {
      // The name is looked up anew on each draw, so the label changes when the owner's player
      // entry comes or goes.
      record.OwnerName = owner->GetName();
      line = record.OwnerName + GB(record.Style != 0 ? "的家" : "的空地");
    } else {
      record.OwnerName = record.Style != 0 ? GB("主人不在家") : std::string();
      line = record.OwnerName;
    }
    if (!ChineseRenderer || !BackSurface) return;
    int32_t vx = 0, vy = 0;
    ViewOrigin(vx, vy);
    const int32_t x = record.NameX + 30 - vx, y = record.NameY - vy;
    // An index of 0 leads to the empty row, so a plot outside the table draws an empty address.
    const int32_t index = PlotTableIndex(record.TownMap, record.PlotNo);
    ChineseRenderer->DrawTextLarge(x, y - 30, 0, 0xFFE0, 0, 220, 18, line, *BackSurface, true);
    ChineseRenderer->DrawTextLarge(x, y, 0, 0xFFE0, 0, 220, 18, PlotTableRow(index).Address, *BackSurface, true);
    if (OwnRoleGameMaster())
      ChineseRenderer->DrawTextLarge(x, y - 60, 0, 0xFFE0, 0, 220, 18, std::to_string(record.OwnerId),
                                     *BackSurface, true);
    return;
  }
}
