/*
 * Turns plot records from message bodies into the plot list of the home handle and into the
 * element values that draw houses, doors and signboards on village and town maps. ApplyPlotList
 * and BuildPlotElements take a whole list and rebuild, the one FPlots, the other the stage's
 * FPlotElements; ApplyPlotRecord and UpdatePlotElement patch the same two stores from a single
 * record. ParseRecord is the shared reader, and PlotElementValues maps a record to slots and
 * values. UpdatePlotElement relies on an array already built by BuildPlotElements and changes no
 * element while that array is too short.
 */
#include "housing/plot_lists.h"

#include <algorithm>
#include <vector>

#include "housing/KDraw.h"
#include "housing/home_handle.h"
#include "platform/errors.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/TVW_Scene.h"
#include "scene/effect_services.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

constexpr size_t RecordsAt = 3;  // after the sub-code and the map
constexpr size_t MaxListRecords = 255;
// UpdatePlotElement clears an element whose value is Hidden, while OwnPicture matches neither of
// its branches and leaves the element as it is.
constexpr int32_t Hidden = 5, OwnPicture = 2;
// The values the element pass of one record shows as a picture.
constexpr int32_t FirstPicture = 21002, LastPicture = 2200806;

// House, door and signboard slots of plots 1-23 of a village map and 1-22
// of a town map.
constexpr int32_t VillageSlots[VillagePlots][3] = {
    {0, 3, 8},    {1, 4, 6},    {7, 11, 12},  {13, 14, 19}, {20, 21, 27}, {33, 34, 37},
    {25, 26, 22}, {32, 35, 31}, {50, 51, 49}, {57, 58, 56}, {64, 66, 62}, {67, 69, 65},
    {72, 73, 71}, {77, 78, 75}, {84, 87, 81}, {89, 94, 88}, {85, 86, 83}, {91, 92, 90},
    {17, 18, 15}, {29, 30, 28}, {38, 40, 36}, {45, 48, 46}, {54, 55, 52}};
// The row is the plot number less one, the columns are house, door and signboard: plot 3 has its
// house in slot 12, its door in 18 and its signboard in 20.
constexpr int32_t TownSlots[TownPlots][3] = {
    {0, 3, 6},    {7, 10, 13},  {12, 18, 20}, {22, 24, 26}, {27, 29, 32}, {35, 36, 38},
    {41, 43, 47}, {31, 37, 34}, {39, 42, 40}, {48, 51, 46}, {71, 76, 79}, {77, 82, 84},
    {1, 4, 2},    {8, 11, 9},   {15, 17, 16}, {45, 49, 50}, {52, 54, 53}, {57, 59, 58},
    {61, 64, 62}, {67, 70, 69}, {65, 68, 66}, {73, 75, 74}};
// Elements that always show their own picture.
constexpr int32_t VillageFixed[] = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                    61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};
constexpr int32_t TownFixed[] = {5,  14, 19, 21, 23, 25, 28, 30, 33, 44, 55,
                                 56, 60, 63, 72, 78, 80, 81, 83, 85, 86};

// One received plot record.
struct TPlotInfo {
  // Owner 0 marks a plot without an owner, which ApplyPlotRecord takes out of the list.
  uint32_t Owner = 0, Tenant = 0;
  // Style 0 means no house stands there. Door1 decides whether the door element shows on the map,
  // Door2 becomes the door state of the layout of the house the player is in.
  uint8_t Plot = 0, Style = 0, Door1 = 0, Door2 = 0, SignKind = 0;
  std::string Sign;
};

// Fixed offsets: two 4-byte ids, five single bytes from 8 to 12, the text length at 13 and the
// text from 14. A length byte of 20 is cut to 16, one of 5 takes 5 bytes.
TPlotInfo ParseRecord(const std::string& Record) {
  TPlotInfo info;
  info.Owner = uint32_t(BodyInt32(Record, 0));
  info.Tenant = uint32_t(BodyInt32(Record, 4));
  info.Plot = BodyByte(Record, 8);
  info.Style = BodyByte(Record, 9);
  info.Door1 = BodyByte(Record, 10);
  info.Door2 = BodyByte(Record, 11);
  info.SignKind = BodyByte(Record, 12);
  // The text field holds 16 bytes whatever its length byte says.
  info.Sign = BodyBytes(Record, 14, std::min<size_t>(BodyByte(Record, 13), 16));
  return info;
}

// Overwrites each field a record carries, so it serves both fresh and existing plots. The second
// floor's map number is the first one's plus 1.
void FillPlot(Rpelk_EmptySpace& Plot, uint16_t Map, const TPlotInfo& Info) {
  Plot.TownMap = Map;
  Plot.OwnerId = Info.Owner;
  Plot.TenantId = Info.Tenant;
  Plot.PlotNo = Info.Plot;
  Plot.Style = Info.Style;
  Plot.FloorMap[0] = Tpelk_homeHandle::HouseMapOf(Map, Info.Plot);
  Plot.FloorMap[1] = uint16_t(Plot.FloorMap[0] + 1);
  Plot.DoorState1 = Info.Door1;
  Plot.DoorState2 = Info.Door2;
  Plot.State3 = Info.SignKind;
  Plot.Signboard = Info.Sign;
}

// A new record's signboard arrives behind one extra character.
void DropFirstCharacter(std::string& Text) {
  if (Text.empty()) return;
  // In GB text a byte from 0x81 up leads a two-byte character, so both bytes must go or half a
  // character would remain. The cast matters because plain char may be signed. A lone lead byte is
  // dropped by itself.
  const size_t width = uint8_t(Text[0]) >= 0x81 && Text.size() >= 2 ? 2 : 1;
  Text.erase(0, width);
}

void Completion(Tpelk_homeHandle& Home) {
  Home.PlaceNameLabels();
  Home.PlaceSignboardLabels();
}

// The plot whose house floor the own character stands on: the fourth and
// fifth digits of its map number h give plot (h + 1) div 2.
int32_t PlotOfOwnHouse() {
  const Twb_Man* own = OwnMan();
  const int32_t map = own ? own->NowMap : (SceneCtrl ? SceneCtrl->FMapNo : 0);
  // The two floors of a house have consecutive numbers, odd then even: 23045 gives 46 / 2 = 23 and
  // 23046 gives 47 / 2 = 23.
  return ((map % 100) + 1) / 2;
}

void SetHouseDoor(const TPlotInfo& Info) {
  if (Info.Plot == PlotOfOwnHouse() && HomeLayout) HomeLayout->DoorState = Info.Door2;
}

bool InTownScene() { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Town; }

}  // namespace

// Returns false with Values untouched when the map is neither village nor town or the plot is out
// of range; that check must come before the slot table is indexed with p - 1.
bool PlotElementValues(int32_t Map, const std::string& Record, TPlotElementValues& Values) {
  const TPlotInfo info = ParseRecord(Record);
  const int32_t p = info.Plot, s = info.Style;
  const bool village = IsVillageMap(Map), town = IsTownMap(Map);
  if ((!village && !town) || p < 1 || p > (village ? VillagePlots : TownPlots)) return false;
  const int32_t* slots = village ? VillageSlots[p - 1] : TownSlots[p - 1];
  Values.HouseSlot = slots[0], Values.DoorSlot = slots[1], Values.SignSlot = slots[2];
  const bool door = info.Door1 == 2;
  if (village) {
    // Plots 1, 2, 3 and 23 draw from picture rows of their own: style 4 gives 2100204 on plot 1,
    // 2100304 on plot 3 and 2100004 on plot 5.
    int32_t base = 2100000;
    if (p == 1 || p == 2) base = 2100200;
    if (p == 3 || p == 23) base = 2100300;
    Values.House = base + s;
    Values.Door = door ? 2100600 + s : Hidden;
  } else if (p == 13) {
    // Town plot 13 has one house picture and one door picture whatever its style. On the other
    // town plots style 12 gives house 2200701 on plot 1, 2200001 on plot 2, and door 2200601 on
    // both.
    Values.House = s != 0 ? 2200806 : Hidden;
    Values.Door = door ? 2200606 : Hidden;
  } else {
    Values.House = (p == 1 || p == 15 || p == 20) ? 2200689 + s : 2200000 + s - 11;
    Values.Door = door ? 2200600 + s - 11 : Hidden;
  }
  // Without a house the value lies past every picture and so hides.
  if (s == 0 && !(town && p == 13)) Values.House += 3000000;
  // Kinds 1 to 6 give pictures 21031 to 21036; kind 0 or anything above 6 shows no signboard.
  Values.Sign = info.SignKind >= 1 && info.SignKind <= 6 ? 21030 + info.SignKind : Hidden;
  return true;
}

void ApplyPlotList(const std::string& Body) {
  const uint16_t map = BodyWord(Body, 1);
  const size_t n = BodyRecords(Body, RecordsAt, PlotInfoBytes);
  // Thrown before the home handle is touched, so a refused list leaves the old plots standing.
  if (n > MaxListRecords) throw ERangeError("too many plot records");
  Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
  home.FRawPlots.assign(n, std::string());
  home.FPlots.assign(n, Rpelk_EmptySpace());
  // An empty list has already cleared both vectors and ends here, without placing labels.
  if (n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    home.FRawPlots[i] = BodyBytes(Body, RecordsAt + PlotInfoBytes * i, PlotInfoBytes);
    FillPlot(home.FPlots[i], map, ParseRecord(home.FRawPlots[i]));
  }
  Completion(home);
}

void BuildPlotElements(Twb_StageCtrl& Stage, const std::string& Body) {
  const uint16_t map = BodyWord(Body, 1);
  const size_t n = BodyRecords(Body, RecordsAt, PlotInfoBytes);
  if (n > MaxListRecords) throw ERangeError("too many plot records");
  Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
  home.FRawPlotsScene.assign(n, std::string());
  // Outside the town scene the raw records stay as n empty strings, and the stage's elements are
  // not touched.
  if (!InTownScene()) return;
  std::vector<int32_t>& elements = Stage.FPlotElements;
  if (IsVillageMap(map) || IsTownMap(map)) {
    const bool village = IsVillageMap(map);
    // Everything starts hidden, then the fixed elements are switched on, then the records fill
    // their slots, so a plot missing from the list stays hidden.
    elements.assign(size_t(village ? VillageElements : TownElements), Hidden);
    if (village)
      for (const int32_t e : VillageFixed) elements[size_t(e)] = OwnPicture;
    else
      for (const int32_t e : TownFixed) elements[size_t(e)] = OwnPicture;
  }
  if (elements.empty()) return;
  for (size_t i = 0; i < n; ++i) {
    const std::string record = BodyBytes(Body, RecordsAt + PlotInfoBytes * i, PlotInfoBytes);
    home.FRawPlotsScene[i] = record;
    TPlotElementValues v{};
    if (PlotElementValues(map, record, v)) {
      for (const auto& [slot, value] : {std::pair{v.HouseSlot, v.House}, {v.DoorSlot, v.Door}, {v.SignSlot, v.Sign}})
        if (size_t(slot) < elements.size()) elements[size_t(slot)] = value;
    }
    // Runs even for a record that yielded no element values.
    SetHouseDoor(ParseRecord(record));
  }
  // The second argument is the last index, not the count; the empty check above keeps it from
  // becoming -1.
  if (SceneHandle) SceneHandle->ApplyElementStates(elements, int32_t(elements.size()) - 1);
}

void ApplyPlotRecord(const std::string& Body) {
  const uint16_t map = BodyWord(Body, 1);
  const std::string record = BodyBytes(Body, RecordsAt, PlotInfoBytes);
  Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
  // Holds just this record from now on, so FRawPlots no longer runs parallel to FPlots as it does
  // after ApplyPlotList.
  home.FRawPlots.assign(1, record);
  const TPlotInfo info = ParseRecord(record);
  std::vector<Rpelk_EmptySpace>& plots = home.FPlots;
  const auto samePlot = [&](const Rpelk_EmptySpace& p) { return p.PlotNo == info.Plot; };
  const bool found = std::any_of(plots.begin(), plots.end(), samePlot);
  // Three cases follow: an owned plot not yet listed is appended, an owned one already listed is
  // overwritten in place, and a listed one without an owner is removed. An unlisted plot without
  // an owner changes nothing.
  if (info.Owner != 0 && !found) {
    Rpelk_EmptySpace plot;
    FillPlot(plot, map, info);
    DropFirstCharacter(plot.Signboard);
    plots.push_back(plot);
  } else if (info.Owner != 0) {
    for (Rpelk_EmptySpace& plot : plots)
      if (samePlot(plot)) FillPlot(plot, map, info);
  } else if (found) {
    // A plot without an owner leaves the list, the rest keeping their order.
    plots.erase(std::find_if(plots.begin(), plots.end(), samePlot));
  }
  Completion(home);
}

void UpdatePlotElement(Twb_StageCtrl& Stage, const std::string& Body) {
  const uint16_t map = BodyWord(Body, 1);
  const std::string record = BodyBytes(Body, RecordsAt, PlotInfoBytes);
  // In this mode only the house door can change, and the map elements are left alone.
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::HomeGrounds) return SetHouseDoor(ParseRecord(record));
  if (!InTownScene() || !(IsVillageMap(map) || IsTownMap(map))) return;
  std::vector<int32_t>& elements = Stage.FPlotElements;
  TPlotElementValues v{};
  if (!PlotElementValues(map, record, v)) return;
  // An array built for the other map kind may not reach the plot's slots.
  if (size_t(std::max({v.HouseSlot, v.DoorSlot, v.SignSlot})) >= elements.size()) return;
  elements[size_t(v.HouseSlot)] = v.House;
  elements[size_t(v.DoorSlot)] = v.Door;
  elements[size_t(v.SignSlot)] = v.Sign;
  if (!SceneHandle) return;
  // Bounded by the array as well as by the map kind, so a shorter array is not read past its end.
  const int32_t count = std::min<int32_t>(IsVillageMap(map) ? VillageElements : TownElements, int32_t(elements.size()));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t value = elements[size_t(i)];
    // The loop reapplies the whole array, not just the three slots changed above; 0 means nothing
    // to set.
    if (value == 0) continue;
    TElmHandle& e = SceneHandle->Element(3, i);
    if (value >= FirstPicture && value <= LastPicture) {
      e.FName = std::to_string(value);
      e.FVisibility = 1;
      e.LoadPicture(e.FName);
    } else if (value == Hidden || value > LastPicture + 1) {
      // Also reached by houses of style 0: on village plot 5 the value is 2100000 + 3000000 =
      // 5100000, beyond the last picture.
      e.FVisibility = 5;
      e.ClearPicture();
    }
  }
}
