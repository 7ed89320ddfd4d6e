// The sea-zone editor: placing and demolishing facilities on the grid of
// 16-pixel cells, the checks against the ground, the occupied cells and the
// protected areas, the cursor, the sluice gates and the layout sent back;
// and the land shape of the sluice gates.
#include "travel/seazone.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "travel/ships.h"
#include "ui/wb_dialogs.h"

// Keeps the defence layout of the sea headquarters while a player edits it. A list ordered by each
// rectangle's bottom, then right, holds the facilities, and a grid of flags holds the cells they
// cover, so adding or removing one must change both. A press goes through the limits, then the
// ground and occupancy check, which leaves the placing point and rectangle in fields that the
// insertion reads. Sluice gates skip those checks and go to two fixed sites. Submitting sends the
// whole layout only if something was added or removed.
std::unique_ptr<TLMT_SeaZoneEdit> SeaZoneEdit;

namespace {

// A run of occupied cells: rows First..Last, columns Left..Right.
struct TMaskSpan {
  // All four bounds are inclusive and count from the shape's top left corner. Facility masks count
  // 16-pixel cells, the gate shapes at the end of the file 48-pixel tiles.
  int32_t First, Last, Left, Right;
};

// Rows and Columns must agree with Offsets divided by 16. Type 5 spans -64 to 80, which is 144
// pixels or 9 columns, and -208 to 32, which is 240 pixels or 15 rows.
struct TFacilityType {
  uint8_t KindCode;
  int32_t FullDurability;
  uint16_t NewSprite;
  int32_t Rows, Columns;
  TRect Offsets;  // from the anchor
  bool Sea;       // needs water; else land
  // Index into SeaBuild->FDeviceCount, which has an order of its own: type 2 uses row 3, type 4
  // row 0.
  int32_t DeviceRow;
  std::vector<TMaskSpan> Mask;
};

// Types 2..6; index 0 and 1 unused.
const std::array<TFacilityType, 7>& Types() {
  // The position in this array is the type number, so entries can't be reordered without changing
  // KnownType, TypeOfKind and the special handling of type 6.
  static const std::array<TFacilityType, 7> types = {{
      {},
      {},
      {50, 100, 41193, 3, 3, {-16, -32, 32, 16}, true, 3, {{0, 2, 0, 2}}},
      {60, 100, 41194, 3, 3, {-16, -16, 32, 32}, true, 4, {{0, 2, 0, 2}}},
      {30, 5000, 41201, 18, 18, {-144, -192, 144, 96}, false, 0,
       {{7, 9, 2, 15}, {10, 12, 1, 16}, {13, 13, 1, 15}, {14, 14, 4, 15}, {15, 15, 4, 14}, {16, 16, 5, 12},
        {17, 17, 11, 12}}},
      {40, 2000, 41200, 15, 9, {-64, -208, 80, 32}, false, 1, {{10, 10, 1, 7}, {11, 13, 0, 8}, {14, 14, 1, 7}}},
      {20, 10000, 41195, 33, 36, {-288, -320, 288, 208}, true, 2,
       {{2, 2, 16, 17},  {3, 3, 14, 17},  {4, 4, 13, 17},  {5, 5, 4, 6},    {5, 5, 11, 17},  {6, 6, 3, 17},
        {7, 7, 2, 17},   {8, 10, 0, 17},  {11, 11, 0, 18}, {11, 11, 33, 35}, {12, 12, 0, 20}, {12, 12, 32, 35},
        {13, 13, 0, 22}, {13, 13, 30, 35}, {14, 14, 0, 23}, {14, 14, 28, 35}, {15, 15, 2, 25}, {15, 15, 27, 35},
        {16, 16, 3, 35}, {17, 17, 5, 35}, {18, 18, 7, 35}, {19, 19, 11, 35}, {20, 20, 12, 35}, {21, 21, 14, 35},
        {22, 22, 16, 35}, {23, 23, 18, 35}, {24, 24, 19, 35}, {25, 25, 21, 35}, {26, 26, 23, 35},
        {27, 28, 25, 35}, {29, 29, 26, 35}, {30, 30, 28, 35}, {31, 31, 30, 35}, {32, 32, 31, 35}}},
  }};
  return types;
}

// The occupied cells of a type, rows first, then columns: (row, column).
const std::vector<TPoint>& MaskCells(uint8_t Type) {
  static const std::array<std::vector<TPoint>, 7> cells = [] {
    std::array<std::vector<TPoint>, 7> all;
    for (size_t t = 2; t < all.size(); ++t) {
      const TFacilityType& type = Types()[t];
      for (int32_t i = 0; i < type.Rows; ++i)
        for (int32_t j = 0; j < type.Columns; ++j)
          for (const TMaskSpan& s : type.Mask)
            if (i >= s.First && i <= s.Last && j >= s.Left && j <= s.Right) {
              // X carries the column and Y the row, which is how MarkFootprint and CanPlace add
              // them to the corner cell.
              all[t].push_back({j, i});
              // A cell covered by two spans is still listed once.
              break;
            }
    }
    return all;
  }();
  // Types out of range share the empty list of index 0, so they cover no cells.
  return cells[Type < cells.size() ? Type : 0];
}

bool KnownType(uint8_t Type) { return Type >= 2 && Type <= 6; }

// Must mirror the KindCode column of Types(). An unknown kind becomes type 0, which has a point
// for a rectangle and no footprint.
uint8_t TypeOfKind(uint8_t KindCode) {
  switch (KindCode) {
    case 20: return 6;
    case 30: return 4;
    case 40: return 5;
    case 50: return 2;
    case 60: return 3;
    default: return 0;
  }
}

// The sprite of a facility by its kind and durability.
uint16_t SpriteOf(uint8_t KindCode, int32_t Durability) {
  switch (KindCode) {
    // The limits are exclusive: a gate at exactly 5000 already shows 41197, and one at exactly
    // 1000 shows 41199.
    case 20: return Durability > 5000 ? 41195 : Durability > 1000 ? 41197 : 41199;
    case 30: return Durability > 2500 ? 41201 : Durability > 500 ? 41202 : 41203;
    case 40: return 41200;
    case 50: return 41193;
    case 60: return 41194;
    default: return 0;
  }
}

// The rectangle of a type at a map point; a point for a type not known.
TRect RectAt(uint8_t Type, int32_t X, int32_t Y) {
  // The anchor snaps down to a cell corner, so X = 1000 gives 992, and type 2 then reaches from
  // 976 to 1024.
  const int32_t ax = X / 16 * 16, ay = Y / 16 * 16;
  if (!KnownType(Type)) return {ax, ay, ax, ay};
  const TRect& o = Types()[Type].Offsets;
  return {ax + o.Left, ay + o.Top, ax + o.Right, ay + o.Bottom};
}

// Cell of a pixel coordinate, rounding down also below 0.
int32_t CellOf(int32_t Pixel) { return Pixel >= 0 ? Pixel / 16 : -((15 - Pixel) / 16); }

// Takes map pixels, not screen points. PlaceAt is the caller, so the fixed gate sites are not
// tested against these areas.
bool InProtectedArea(int32_t X, int32_t Y) {
  static const int32_t Region1[5][2] = {{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}};
  static const int32_t Region2[5][2] = {{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}};
  return TRect{6200, 4400, 6400, 4600}.Contains(X, Y) || TRect{7300, 4400, 7400, 4500}.Contains(X, Y) ||
         InsidePolygon(Region1, X, Y) || InsidePolygon(Region2, X, Y);
}

// Reasons 2 and 3 come from the ground test in CanPlace, 4 and 5 from its occupancy test.
void ShowFailNotice(uint8_t Reason) {
  switch (Reason) {
    case 2: return Notice("该设施只能建设于海洋");
    case 3: return Notice("该设施只能建设于陆地");
    case 4: return Notice("这个地方太小了");
    case 5: return Notice("别逆天! 尺寸不合啦!");
    default: return Notice("未开放");
  }
}

std::string Word(int32_t Value) { return Twb_MsgSender::WordToLEBytes2(Value); }

// Without a map the view offset is 0, so screen and map points coincide.
int32_t ViewLeft() { return MapCtrl ? MapCtrl->FViewLeft : 0; }
int32_t ViewTop() { return MapCtrl ? MapCtrl->FViewTop : 0; }

void DrawSpriteAt(uint16_t Sprite, int32_t X, int32_t Y, int32_t Effect) {
  if (MainRole && BackBuffer)
    MainRole->DrawSprite(X, Y, nullptr, Sprite, 1, 0, 0, *BackBuffer, Effect, false, 1, 0, 0, 0);
}

}  // namespace

void DrawSeaZoneElement(const TLMT_SZ_Element& Element) {
  DrawSpriteAt(Element.FSprite, Element.FX - ViewLeft(), Element.FY - ViewTop(), 0);
}

// One byte per cell, stored column by column: the index is Column * GridRows + Row, and each
// access must use the same formula.
TLMT_SeaZoneEdit::TLMT_SeaZoneEdit() : FGrid(size_t(GridColumns) * GridRows, 0) {}

bool TLMT_SeaZoneEdit::Occupied(int32_t Column, int32_t Row) const {
  // Off the grid counts as occupied, so CanPlace refuses a footprint that crosses the edge.
  if (Column < 0 || Row < 0 || Column >= GridColumns || Row >= GridRows) return true;
  return FGrid[size_t(Column) * GridRows + size_t(Row)] != 0;
}

void TLMT_SeaZoneEdit::MarkFootprint(const TLMT_SZ_Element& Element, uint8_t Value) {
  // The corner may lie below 0. A type 6 element at X = 100 snaps to 96 and starts at -192, which
  // is cell -12; its cells left of column 0 are then skipped.
  const int32_t c0 = CellOf(Element.FRect.Left), r0 = CellOf(Element.FRect.Top);
  for (const TPoint& cell : MaskCells(Element.FType)) {
    const int32_t c = c0 + cell.X, r = r0 + cell.Y;
    // A footprint the server placed off the grid is clipped to it.
    if (c < 0 || r < 0 || c >= GridColumns || r >= GridRows) continue;
    FGrid[size_t(c) * GridRows + size_t(r)] = Value;
  }
}

void TLMT_SeaZoneEdit::InsertOrdered(const TLMT_SZ_Element& Element, bool AfterEqual) {
  // FindSluiceGate does a binary search with this same order, so the two comparisons must change
  // together.
  const auto before = [](const TLMT_SZ_Element& a, const TLMT_SZ_Element& b) {
    return a.FRect.Bottom != b.FRect.Bottom ? a.FRect.Bottom < b.FRect.Bottom : a.FRect.Right < b.FRect.Right;
  };
  // Among equal corners, AfterEqual keeps the order of arrival, while a newly placed element goes
  // in front.
  auto at = AfterEqual ? std::upper_bound(FItems.begin(), FItems.end(), Element, before)
                       : std::lower_bound(FItems.begin(), FItems.end(), Element, before);
  FItems.insert(at, Element);
}

// Adds to the elements already held without clearing them, and leaves FChanged alone, so loading
// by itself does not count as an edit.
void TLMT_SeaZoneEdit::LoadElements(const std::string& List) {
  if (List.size() < 2) return;
  RecordReader r(List);
  // Takes no more than the room left. The inner minimum keeps the unsigned subtraction from
  // wrapping if the list is already over the limit.
  const size_t count = std::min<size_t>(r.U16(), MaxElements - std::min<size_t>(FItems.size(), MaxElements));
  // A list cut short ends the loop at the last complete record.
  for (size_t n = 0; n < count && r.Remaining() >= SeaZoneRecordSize; ++n) {
    TLMT_SZ_Element e;
    e.FKindCode = r.U8();
    e.FX = r.U16();
    e.FY = r.U16();
    e.FDurability = r.I32();
    // Type, sprite and rectangle are not in the record but are worked out here from kind,
    // durability and point.
    e.FType = TypeOfKind(e.FKindCode);
    e.FSprite = SpriteOf(e.FKindCode, e.FDurability);
    e.FRect = RectAt(e.FType, e.FX, e.FY);
    MarkFootprint(e, 1);
    // The server's list comes in the editor's order (bottom, then right),
    // which the gate search relies on: a list in order is appended as it
    // comes, one out of order still ends up ordered.
    InsertOrdered(e, true);
  }
}

void TLMT_SeaZoneEdit::SetMousePos(int32_t X, int32_t Y) {
  FMouseX = std::max(X, 0);
  FMouseY = std::max(Y, 0);
}

void TLMT_SeaZoneEdit::ScrollUp() {
  if (MapCtrl) MapCtrl->FViewTop = std::max(MapCtrl->FViewTop - 32, 0);
}
void TLMT_SeaZoneEdit::ScrollDown() {
  if (!MapCtrl) return;
  MapCtrl->FViewTop += 32;
  // Anything past 8990 becomes 8991: from 8970 a step gives 9002, which is pulled back to 8991.
  if (MapCtrl->FViewTop > 8990) MapCtrl->FViewTop = 8991;
}
void TLMT_SeaZoneEdit::ScrollLeft() {
  if (MapCtrl) MapCtrl->FViewLeft = std::max(MapCtrl->FViewLeft - 96, 0);
}
void TLMT_SeaZoneEdit::ScrollRight() {
  if (!MapCtrl) return;
  MapCtrl->FViewLeft += 96;
  if (MapCtrl->FViewLeft > 12015) MapCtrl->FViewLeft = 12016;
}

// X and Y are screen points. The placing fields are written even when the answer is no, and
// AddElement later uses them as they stand. The first cell that fails decides the reason.
bool TLMT_SeaZoneEdit::CanPlace(int32_t X, int32_t Y) {
  FPlaceX = ViewLeft() + X;
  FPlaceY = ViewTop() + Y;
  FPlaceRect = RectAt(FTool, FPlaceX, FPlaceY);
  if (!KnownType(FTool)) return false;
  const bool sea = Types()[FTool].Sea;
  const int32_t c0 = CellOf(FPlaceRect.Left), r0 = CellOf(FPlaceRect.Top);
  for (const TPoint& cell : MaskCells(FTool)) {
    const int32_t c = c0 + cell.X, r = r0 + cell.Y;
    // With no map ground loaded each cell counts as blocked. Land types then fail at once, and sea
    // types fail because the test below also needs MirtDraw.
    const bool blocked = !MirtDraw || MirtDraw->IsCellBlocked(c, r);
    // Water is a blocked cell that is not a land tile; land is simply an unblocked cell.
    // IsCellBlocked takes cell numbers, IsLandTile map pixels.
    const bool ground = sea ? blocked && MirtDraw &&
                                  !MirtDraw->IsLandTile(FPlaceRect.Left + 16 * cell.X, FPlaceRect.Top + 16 * cell.Y)
                            : !blocked;
    if (!ground) {
      FFailReason = sea ? 2 : 3;
      return false;
    }
    if (Occupied(c, r)) {
      // Chooses between the two wordings for a taken spot, reasons 4 and 5.
      FFailReason = uint8_t(4 + Random(2));
      return false;
    }
  }
  return true;
}

void TLMT_SeaZoneEdit::PlaceAt(int32_t X, int32_t Y) {
  if (FItems.size() >= size_t(MaxElements)) return Notice("防守设施已达上限");
  const int32_t mx = ViewLeft() + X, my = ViewTop() + Y;
  // The edges themselves are allowed: 400 and 11280 pass, 399 and 11281 do not.
  if (mx < 400 || mx > 11280 || my < 200 || my > 7200 || InProtectedArea(mx, my)) return Notice("安全区域无法布置");
  // This call also stores the point and rectangle that AddElement needs, so it must come first.
  if (!CanPlace(X, Y)) {
    ShowFailNotice(FFailReason);
    FFailReason = 0;
    return;
  }
  AddElement();
}

void TLMT_SeaZoneEdit::UseDevice(uint8_t Type) {
  if (SeaBuild && KnownType(Type)) --SeaBuild->FDeviceCount[size_t(Types()[Type].DeviceRow)];
}

void TLMT_SeaZoneEdit::RefundDevice(uint8_t Type) {
  if (SeaBuild && KnownType(Type)) ++SeaBuild->FDeviceCount[size_t(Types()[Type].DeviceRow)];
}

void TLMT_SeaZoneEdit::AddElement() {
  // Tested again because PlaceSluiceGate arrives here without passing through PlaceAt.
  if (!KnownType(FTool) || FItems.size() >= size_t(MaxElements)) return;
  const TFacilityType& type = Types()[FTool];
  TLMT_SZ_Element e;
  e.FKindCode = type.KindCode;
  // The point is kept unsnapped, while FRect is snapped to cells. SluiceGateAnswer relies on this
  // when it compares FX with a site's coordinate.
  e.FX = uint16_t(FPlaceX);
  e.FY = uint16_t(FPlaceY);
  e.FDurability = type.FullDurability;
  e.FSprite = type.NewSprite;
  e.FType = FTool;
  e.FRect = FPlaceRect;
  InsertOrdered(e, false);
  MarkFootprint(e, 1);
  // Must run before FTool is cleared below. Clearing the tool means each selection places one
  // facility.
  UseDevice(FTool);
  FTool = 0;
  FPlacing = false;
  FChanged = true;
  if (SeaBuild) SeaBuild->Show();
  FPlaceX = FPlaceY = 0;
  FPlaceRect = {};
}

void TLMT_SeaZoneEdit::RemoveAt(int32_t Index) {
  const TLMT_SZ_Element e = FItems[size_t(Index)];
  // Only an undamaged facility gives its device back: type 4 at 5000 is refunded, at 4999 it is
  // not.
  if (KnownType(e.FType) && e.FDurability == Types()[e.FType].FullDurability) RefundDevice(e.FType);
  MarkFootprint(e, 0);
  FItems.erase(FItems.begin() + Index);
  FChanged = true;
}

void TLMT_SeaZoneEdit::DemolishHovered() {
  // FHover was set by the last DrawCursor, and the list may have changed since, so the index is
  // checked again.
  if (FItems.empty() || FHover < 0 || size_t(FHover) >= FItems.size()) return;
  if (FMapPressed && FItems[size_t(FHover)].FType == 6) {
    if (MessageForm) MessageForm->ShowText(GB("水闸门仅能新增与修复"));
    return;
  }
  RemoveAt(FHover);
  // The index would now point at the following element, so it is dropped until the next DrawCursor
  // finds one.
  FHover = -1;
}

void TLMT_SeaZoneEdit::MapMouseDown(int32_t X, int32_t Y) {
  if (FMode == 0 && FPlacing)
    PlaceAt(X, Y);
  else if (FMode == 1)
    DemolishHovered();
}

int32_t TLMT_SeaZoneEdit::FindSluiceGate(int32_t Site) const {
  // Rebuilds the rectangle a gate at this site would have, since the list is ordered by rectangle
  // and not by point.
  const TRect r = RectAt(6, Site == 0 ? SiteAX : SiteBX, Site == 0 ? SiteAY : SiteBY);
  auto at = std::lower_bound(FItems.begin(), FItems.end(), r, [](const TLMT_SZ_Element& a, const TRect& key) {
    return a.FRect.Bottom != key.Bottom ? a.FRect.Bottom < key.Bottom : a.FRect.Right < key.Right;
  });
  // Other facilities can share the same bottom right corner, so the equal entries are walked until
  // one of type 6 turns up.
  for (; at != FItems.end() && at->FRect.Bottom == r.Bottom && at->FRect.Right == r.Right; ++at)
    if (at->FType == 6) return int32_t(at - FItems.begin());
  return -1;
}

// Sets the placing fields itself in place of CanPlace, so neither ground nor occupancy is tested.
void TLMT_SeaZoneEdit::PlaceSluiceGate(int32_t X, int32_t Y) {
  FTool = 6;
  FPlaceX = X;
  FPlaceY = Y;
  FPlaceRect = RectAt(6, X, Y);
  AddElement();
}

// Does at most one thing per confirmation: a missing gate is added first, site B before A if both
// are missing; then a damaged one is replaced, again B before A. Whatever the answer, the tool and
// mode are reset and the build window returns.
void TLMT_SeaZoneEdit::SluiceGateAnswer(bool OK) {
  if (OK) {
    const int32_t a = FindSluiceGate(0), b = FindSluiceGate(1);
    const int32_t full = Types()[6].FullDurability;
    if (a < 0 && b < 0) {
      PlaceSluiceGate(SiteBX, SiteBY);
    } else if (a < 0 || b < 0) {
      if (FItems[size_t(a >= 0 ? a : b)].FX == SiteAX)
        PlaceSluiceGate(SiteBX, SiteBY);
      else
        PlaceSluiceGate(SiteAX, SiteAY);
    } else if (FItems[size_t(b)].FDurability < full) {
      // Repair means removal and a new gate at full durability. A damaged gate is not refunded, so
      // the repair uses up one device. The removal shifts later indexes, so a must not be used
      // after it.
      RemoveAt(b);
      PlaceSluiceGate(SiteBX, SiteBY);
    } else if (FItems[size_t(a)].FDurability < full) {
      RemoveAt(a);
      PlaceSluiceGate(SiteAX, SiteAY);
    } else {
      Notice("不需新增或修复水闸门");
    }
  }
  FTool = 0;
  FPlacing = false;
  FMode = 0;
  if (SeaBuild) {
    SeaBuild->FSelected = -1;
    SeaBuild->Show();
  }
}

void TLMT_SeaZoneEdit::DrawCursor() {
  const int32_t mx = ViewLeft() + FMouseX, my = ViewTop() + FMouseY;
  if (FMode == 0) {
    // Type 6 has no cursor because its sites are fixed and chosen in SluiceGateAnswer.
    if (!FPlacing || !KnownType(FTool) || FTool == 6) return;
    if (mx < 400 || mx > 12416 || my < 200 || my > 9191) return;
    // Runs on each draw and overwrites the placing fields, which is harmless to a press because
    // PlaceAt computes them again from its own point.
    const bool fits = CanPlace(FMouseX, FMouseY);
    DrawSpriteAt(Types()[FTool].NewSprite, FMouseX, FMouseY, fits ? 10 : 1);
    return;
  }
  FHover = -1;
  // Searched from the end, so where rectangles overlap the facility with the lowest bottom edge on
  // the map is picked.
  for (int32_t i = int32_t(FItems.size()) - 1; i >= 0; --i)
    if (FItems[size_t(i)].FRect.Contains(mx, my)) {
      FHover = i;
      break;
    }
  if (FHover < 0) return;
  const TLMT_SZ_Element& e = FItems[size_t(FHover)];
  DrawSpriteAt(e.FSprite, e.FX - ViewLeft(), e.FY - ViewTop(), 1);
}

std::string TLMT_SeaZoneEdit::LayoutList() const {
  // Same layout as LoadElements reads: a two-byte count, then kind, X, Y and durability for each
  // element, 9 bytes in all.
  std::string out = Word(int32_t(FItems.size()));
  for (const TLMT_SZ_Element& e : FItems)
    out += char(e.FKindCode) + Word(e.FX) + Word(e.FY) + Twb_MsgSender::IntToLEBytes4(e.FDurability);
  return out;
}

void TLMT_SeaZoneEdit::Submit(const std::string& DeviceList) {
  if (!MsgSender) return;
  // FChanged records that an edit happened, not that the result differs, so placing a facility and
  // removing it again still sends the full layout. With no edit, DeviceList is not sent.
  if (!FChanged)
    MsgSender->SendSeaZoneCommand(3, std::string());
  else
    MsgSender->SendSeaZoneCommand(1, LayoutList() + DeviceList);
}

void TLMT_SeaZoneEdit::Close() {
  // The editor works on the sea headquarters' ground, which stays loaded:
  // the map shows it again.
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  // This destroys the object itself, so nothing may touch a member afterwards. The comparison
  // spares the global when another editor is stored there.
  if (SeaZoneEdit.get() == this) SeaZoneEdit.reset();
}

// --- Land shape of the sluice gates -------------------------------------------------

void SetSluiceGateAt(uint8_t State, int32_t X, int32_t Y) {
  if (!MirtDraw) return;
  // 12 columns x 11 rows of 48-pixel tiles from the site's origin.
  const bool siteA = X == TLMT_SeaZoneEdit::SiteAX && Y == TLMT_SeaZoneEdit::SiteAY;
  const bool siteB = X == TLMT_SeaZoneEdit::SiteBX && Y == TLMT_SeaZoneEdit::SiteBY;
  // Only the two gates have land to change.
  if (!siteA && !siteB) return;
  // Tile numbers of the site's top left corner; in pixels, site A starts at 105 * 48 = 5040 and
  // 109 * 48 = 5232.
  const int32_t col0 = siteA ? 105 : 94, row0 = siteA ? 109 : 117;
  // Indexed by State. At site A, tile (105, 109) is land in states 1 and 2 but not in state 0,
  // whose spans begin at row 1.
  static const std::array<std::vector<TMaskSpan>, 3> shapes = {{
      {{1, 1, 1, 1}, {2, 4, 0, 2}, {5, 5, 1, 2}, {7, 9, 9, 11}},
      {{0, 0, 0, 1}, {1, 2, 0, 3}, {3, 3, 0, 4}, {4, 4, 0, 6}, {5, 5, 2, 10}, {6, 6, 4, 11}, {7, 7, 6, 11},
       {8, 8, 7, 11}, {9, 9, 9, 11}},
      {{0, 0, 0, 2}, {1, 3, 0, 4}, {4, 4, 0, 4}, {4, 4, 10, 11}, {5, 5, 1, 3}, {5, 5, 10, 11}, {6, 6, 10, 11},
       {7, 9, 9, 11}},
  }};
  // The whole block is cleared first, otherwise land from the previous state would remain where
  // the new shape has none.
  for (int32_t c = 0; c < 12; ++c)
    for (int32_t r = 0; r < 11; ++r) MirtDraw->SetLandTileBit(col0 + c, row0 + r, false);
  // A state above 2 has no shape and leaves the block without land.
  if (State >= shapes.size()) return;
  for (const TMaskSpan& s : shapes[State])
    for (int32_t r = s.First; r <= s.Last; ++r)
      for (int32_t c = s.Left; c <= s.Right; ++c) MirtDraw->SetLandTileBit(col0 + c, row0 + r, true);
}
