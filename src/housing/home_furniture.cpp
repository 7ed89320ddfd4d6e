/*
 * Keeps, shows and edits the furniture of a house floor, together with the windows that go with
 * it. A piece is a kind, an anchor cell and its extents in one of 120 slots, and kind 0 marks a
 * free slot. TZOV_KBuildingNPC holds the stored layouts and one working list, TZOV_KDraw turns
 * them into draw entries and a walk grid, and the work window tracks how many pieces are left to
 * place. Entering a floor re-places its stored pieces and loads its scene, while arranging passes
 * them through the same checks as a mouse click. Selecting a kind fills the footprint and parts
 * shared in TZOV_KDraw, so it must come before a piece is placed or drawn. A confirmed arrangement
 * is sent as bytes; CommitLayout is the separate step that copies the working list into the stored
 * layout.
 */
#include "housing/home_furniture.h"

#include <algorithm>
#include <functional>
#include <random>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "chat/wb_noteform_type.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "housing/home_handle.h"
#include "housing/home_storage.h"
#include "housing/home_work_form.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/TVW_Scene.h"
#include "text/ChineseCharactersConvert.h"
#include "items/trade_state.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<TZOV_KBuildingNPC> HomeBuildings;
std::unique_ptr<ZOV_PlayerBoxHandle> PlayerBoxHandle;
std::unique_ptr<ZOV_PlayerBookHandle> PlayerBookHandle;
std::unique_ptr<TZOV_HomeWorkForm> HomeWorkForm;
std::unique_ptr<TZOV_HomeStoreForm> HomeStoreForm;

namespace {

// A row covers the kinds FirstKind to FirstKind + Variants - 1, and a row's position is also its
// index in TZOV_KDraw::Categories and its line in the work window. Rows must stay in step with the
// kind ranges tested below.
struct TCategoryRow {
  const char* Name;
  uint16_t FirstKind, Variants;
};
constexpr TCategoryRow kCategories[TZOV_KDraw::CategoryCount] = {
    {"大型置物柜", 1, 4}, {"小型木柜", 5, 4},   {"大型书柜", 9, 4},   {"书架", 13, 4},
    {"收购摊", 17, 4},   {"贩卖摊", 21, 4},     {"雕花木纹床", 25, 4}, {"木板床", 29, 4},
    {"桧木装饰柜", 33, 4}, {"武器装饰柜", 37, 4}, {"锦缎屏风", 41, 4},   {"木制屏风", 45, 4},
    {"红桧木桌", 49, 4},   {"杉松木桌", 53, 4},   {"红桧木椅", 57, 4},   {"杉松木椅", 61, 4},
    {"镜子", 65, 4},       {"熊皮地毯", 69, 4},   {"格纹地毯", 73, 2},   {"翠绿瓷器", 75, 1},
    {"柳树春秋", 76, 1},   {"围棋盘", 77, 1}};

// Covers two category rows, 69 to 72 and 73 to 74. Carpets lie on layer 0, so they neither block
// walking nor take clicks.
bool IsCarpet(int32_t Kind) { return Kind >= 69 && Kind <= 74; }
bool IsBuyingStall(int32_t Kind) { return Kind >= 17 && Kind <= 20; }
bool IsSellingStall(int32_t Kind) { return Kind >= 21 && Kind <= 24; }

// Without an own man the map is 0, which LayoutIndexOf turns into -1, so OnHouseFloor is false
// then.
int32_t OwnMap() {
  const Twb_Man* own = OwnMan();
  return own ? own->NowMap : 0;
}

bool OnHouseFloor() { return TZOV_KDraw::LayoutIndexOf(OwnMap()) >= 0; }

// All four bounds are inclusive: 1..2 and 2..3 share cell 2 and intersect, while 1..2 and 3..4 do
// not. The argument order is left, top, right, bottom.
bool Intersects(int32_t L1, int32_t T1, int32_t R1, int32_t B1, int32_t L2, int32_t T2, int32_t R2, int32_t B2) {
  return L1 <= R2 && L2 <= R1 && T1 <= B2 && T2 <= B1;
}

void SetSceneMode(TSceneMode Mode) {
  if (SceneCtrl) SceneCtrl->FSceneMode = Mode;
}

}  // namespace

// --- Floors -----------------------------------------------------------------

// The block grid starts all blocked: no one walks a floor before it loads.
TZOV_KDraw::TZOV_KDraw() {
  InstallHousingLayouts();
  FillWalkGrid(true);
  std::minstd_rand random(std::random_device{}());
  for (uint8_t& b : AnimBytes) b = uint8_t(random() % 100);
  Hits.fill(-1);
  // Without the picture table neither shape file is loaded. The placing code raises a zero extent
  // to one cell.
  if (Files::FileExists(DataFolder + "pic\\Zov_Kbjs.pkb")) LoadLayoutFiles();
  Cache = std::make_unique<TKZOV_CachePic>();
  MarkPicture = LoadKeyedPicture(Cache->Archive.get(), "Mark12");
  const std::unique_ptr<Twb_MrgFile> doors = Twb_MrgFile::OpenOptional(DataFolder + "pic\\Scene6.mrg");
  const char* doorNames[] = {"210902", "210906", "210904", "210903"};
  for (size_t i = 0; i < DoorPictures.size(); ++i) DoorPictures[i] = LoadKeyedPicture(doors.get(), doorNames[i]);
  // The new registry is built before the assignment frees an older one, so the two never share an
  // address, and the older drawer's destructor can tell that the registry is no longer its own.
  HomeBuildings = std::make_unique<TZOV_KBuildingNPC>();
  FRegistry = HomeBuildings.get();
  InitCategories();
}

// The registry goes with the drawer that made it; a drawer replaced by a new
// one leaves the new one's registry alone.
TZOV_KDraw::~TZOV_KDraw() {
  if (HomeBuildings.get() == FRegistry) HomeBuildings.reset();
}

// Floors of the 23 and 24 thousands alternate: map 23009 gives 9 * 2 = 18 and map 24009 gives 19.
// Other maps give -1, which callers take to mean "not a house floor".
int32_t TZOV_KDraw::LayoutIndexOf(int32_t Map) {
  const int32_t thousands = Map / 1000;
  if (thousands != 23 && thousands != 24) return -1;
  const int32_t index = Map % 100 * 2 + (thousands == 24 ? 1 : 0);
  // Past the registry's 120 layouts no floor is kept.
  return index < MaxObjects ? index : -1;
}

// Returns 0 for a style outside 1 to 20; LoadHomeScene then keeps the room kind it had.
uint8_t TZOV_KDraw::RoomKindOfStyle(int32_t Style) {
  switch (Style) {
    case 1: case 2: case 7: case 8: return 1;
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 4;
    case 12: case 13: case 17: case 18: return 5;
    case 14: case 15: case 16: case 19: case 20: return 7;
    default: return 0;
  }
}

// Sets the room kind and door state first, because the choice of scene and the fixed cells both
// depend on them. The room rectangle and scene name follow, and the stored furniture is shown
// last.
void TZOV_KDraw::LoadHomeScene(uint16_t Map) {
  if (HomeHandle) {
    const uint8_t kind = RoomKindOfStyle(HomeHandle->FStyle);
    if (kind != 0) RoomKind = kind;
    // Stays 0 when an odd map matches no plot, so a door is not left open from the floor shown
    // before.
    DoorState = 0;
    // An even map takes its state from the handle under the number just below it; an odd one is
    // looked up among the plots by its first floor map.
    if (Map % 2 == 0) {
      DoorState = HomeHandle->FloorTwoDoorState(Map - 1);
    } else {
      for (const Rpelk_EmptySpace& record : HomeHandle->FPlots)
        if (record.FloorMap[0] == Map) {
          DoorState = record.DoorState1;
          break;
        }
    }
  }
  FloorMap = Map;
  const int32_t r = HouseNumber();
  const bool first = FirstFloor();
  // Takes both horizontal bounds and then both vertical ones, and reorders them for the rectangle:
  // room(17, 24, 19, 25) covers columns 17 to 24 and rows 19 to 25, all inclusive.
  auto room = [&](int32_t L, int32_t R, int32_t T, int32_t B, const char* Scene) {
    RoomRect = {L, T, R, B};
    SceneName = Scene;
  };
  if (!TownFloor()) {
    if (r > 36) {
      if (RoomKind == 4) room(17, 24, 19, 25, first ? "24004" : "24002");
      else room(16, 23, 18, 24, first ? "24001" : "24002");
    } else {
      room(17, 23, 18, 25, first ? (RoomKind == 4 ? "23004" : "23001") : "23002");
    }
  } else if (r > 24) {
    if (first) room(17, 27, 19, 28, RoomKind == 7 ? "24007" : "24005");
    else room(18, 28, 21, 28, "24006");
  } else {
    if (first) room(18, 27, 19, 29, RoomKind == 7 ? "23007" : "23005");
    else room(19, 26, 19, 29, "23006");
  }
  if (SceneHandle) {
    SceneHandle->LoadScene(SceneName);
    // The grid is cut down to whole steps of 96 by 32, the same steps the view scrolls by: a scene
    // 1000 wide gives 960. A scene smaller than one step leaves the former grid size.
    if (SceneHandle->FSceneWidth >= 96 && SceneHandle->FSceneHeight >= 32) {
      GridWidth = SceneHandle->FSceneWidth / 96 * 96;
      GridHeight = SceneHandle->FSceneHeight / 32 * 32;
    }
  }
  // Has to follow the choice of RoomRect, since showing the stored pieces rebuilds the walk grid
  // from that rectangle.
  if (HomeBuildings) HomeBuildings->ShowStored();
}

// --- Categories and the selection -------------------------------------------

void TZOV_KDraw::InitCategories() {
  for (int32_t i = 0; i < CategoryCount; ++i)
    Categories[size_t(i)] = {kCategories[i].FirstKind, kCategories[i].Variants, 0};
}

// Finds the row whose range holds the kind: kind 7 lies in 5 to 8 and gives entry 1. Kind 0 and
// kinds above 77 give -1.
int32_t TZOV_KDraw::CategoryEntryOf(int32_t Kind) {
  for (int32_t i = 0; i < CategoryCount; ++i)
    if (Kind >= kCategories[i].FirstKind && Kind < kCategories[i].FirstKind + kCategories[i].Variants) return i;
  return -1;
}

// Maps a variant to its category's first kind, so 7 gives 5. No category starts at 0, so 0 can
// stand for "none".
int32_t TZOV_KDraw::CategoryBase(int32_t Kind) {
  const int32_t entry = CategoryEntryOf(Kind);
  return entry < 0 ? 0 : kCategories[entry].FirstKind;
}

std::string TZOV_KDraw::CategoryName(int32_t Kind) {
  const int32_t entry = CategoryEntryOf(Kind);
  return entry < 0 ? std::string() : GB(kCategories[entry].Name);
}

int32_t TZOV_KDraw::CategoryBaseAtHome(int32_t Kind) const { return OnHouseFloor() ? CategoryBase(Kind) : 0; }

// Matches first kinds alone: 5 gives 4, but 6 gives 0. RotateSelection relies on that 0 to stop
// when no category is selected.
int32_t TZOV_KDraw::VariantCount(int32_t FirstKind) const {
  for (const FurnitureCategory& c : Categories)
    if (c.FirstKind == FirstKind) return c.Variants;
  return 0;
}

// Leaves the selected category as it was when the kind belongs to none; SelectBuildingKind
// therefore clears it beforehand.
void TZOV_KDraw::SetCategoryOf(int32_t Kind) {
  const int32_t base = CategoryBase(Kind);
  if (base != 0) SelectedCategory = uint16_t(base);
}

// Makes the kind current and overwrites the shared class, footprint and parts with its shape. Kind
// 0 clears the selection. Variant is left alone, so a caller that jumps to another category has to
// reset it.
void TZOV_KDraw::SelectBuildingKind(int32_t Kind) {
  SelectedKind = int16_t(Kind);
  SelectedCategory = 0;
  SetCategoryOf(Kind);
  ReadLayout(Kind);
}

// Steps through the variants in a circle: in category 73, which has two, Variant 0 becomes 1 and
// selects kind 74, and the next call returns to 73.
void TZOV_KDraw::RotateSelection() {
  const int32_t n = VariantCount(SelectedCategory);
  if (n == 0) return;
  Variant = uint8_t((Variant + 1) % n);
  SelectBuildingKind(SelectedCategory + Variant);
}

// --- The layout files --------------------------------------------------------

void TZOV_KDraw::LoadLayoutFiles() {
  // The table has to be loaded before the heights are raised, as the change is made in the loaded
  // records. The sum is capped at 255 because the height is a byte: 250 + 16 would otherwise wrap.
  Shapes.Load(DataFolder + "pic\\Zov_Kbjs.pkb", DataFolder + "pic\\Zov_Kcbs.pkb");
  // These pictures stand higher than their files say.
  for (TKindShapeFiles::TPictureRecord& p : Shapes.PictureTable)
    if (p.Number == 113 || p.Number == 114 || p.Number == 201 || p.Number == 207 || p.Number == 212 ||
        p.Number == 213 || p.Number == 219)
      p.BaseHeight = uint8_t(std::min(p.BaseHeight + 16, 255));
}

// Copies the shape into the drawer's own fields, which CanPlace, PlaceAt and AddObjectParts then
// read instead of taking a shape as an argument.
void TZOV_KDraw::ReadLayout(int32_t Kind) {
  TKindShapeFiles::TKindLayout layout;
  Shapes.Read(Kind, layout);
  LayoutClass = layout.Class;
  FootprintX = layout.Width;
  FootprintY = layout.Depth;
  PartCount = layout.PartCount;
  Parts = layout.Parts;
  // Pictures 443 and 444 stand in each other's place.
  for (uint8_t i = 0; i < PartCount; ++i) {
    // The two tests must stay exclusive, or a picture 443 just turned into 444 would be turned
    // straight back.
    if (Parts[i].Picture == 443)
      Parts[i].Picture = 444;
    else if (Parts[i].Picture == 444)
      Parts[i].Picture = 443;
  }
}

// --- Placing ------------------------------------------------------------------

bool TZOV_KDraw::CanPlace(int32_t CellX, int32_t CellY) {
  // A kind without extents still takes one cell, so it can be tested and later be hit by a click.
  const int32_t width = std::max<int32_t>(FootprintX, 1), depth = std::max<int32_t>(FootprintY, 1);
  // The given cell is the footprint's last column and row, and the piece runs back from it: 2 by 1
  // on cell (21, 21) covers columns 20 to 21 of row 21.
  const int32_t l = CellX - width + 1, t = CellY - depth + 1;
  // A kind of class 2 or 3 is not placed as it stands. The selection turns to the next variant
  // once, and the cell is refused if that one has class 2 or 3 as well.
  if (LayoutClass == 2 || LayoutClass == 3) {
    RotateSelection();
    if (LayoutClass == 2 || LayoutClass == 3) return false;
  }
  if (l < RoomRect.Left || CellX > RoomRect.Right || t < RoomRect.Top || CellY > RoomRect.Bottom) return false;
  // Tests the working list and not the walk grid, so the result does not depend on whether the
  // grid was rebuilt lately.
  if (OverlapsObject(CellX, CellY, width, depth, LayoutClass)) return false;
  if (!FirstFloor()) return true;
  struct TStairs {
    int32_t FromStyle, ToStyle, L, R, T, B;
  };
  // Areas that must stay free on a first floor, by house style, with columns before rows. They
  // equal the first-floor rectangles that ApplyFixedCellsEditing closes in the grid, so a change
  // to one belongs in the other too.
  static constexpr TStairs kStairs[] = {
      {1, 2, 17, 18, 24, 25}, {7, 8, 22, 23, 18, 19}, {12, 13, 18, 20, 26, 29}, {17, 18, 24, 27, 19, 21}};
  const int32_t style = HomeHandle ? HomeHandle->FStyle : 0;
  for (const TStairs& s : kStairs)
    if (style >= s.FromStyle && style <= s.ToStyle && Intersects(l, t, CellX, CellY, s.L, s.T, s.R, s.B))
      return false;
  return true;
}

bool TZOV_KDraw::OverlapsObject(int32_t CellX, int32_t CellY, int32_t Width, int32_t Depth,
                                uint8_t Class) const {
  if (!HomeBuildings) return false;
  // Pieces collide within their own layer alone, so a class 7 piece can share cells with standing
  // furniture.
  const uint8_t layer = Class == 7 ? 0 : 1;
  for (const FurnitureRecord& r : HomeBuildings->WorkingList) {
    if (r.Kind == 0 || r.Layer != layer) continue;
    if (Intersects(CellX - Width + 1, CellY - Depth + 1, CellX, CellY, r.CellX - r.Width + 1,
                   r.CellY - r.Depth + 1, r.CellX, r.CellY))
      return true;
  }
  return false;
}

// Runs the checks before anything changes: grid bounds, room and overlap, then the stall limits.
// After that one piece is taken from the available count, recorded, and added to the draw lists.
void TZOV_KDraw::PlaceAt(int32_t CellX, int32_t CellY) {
  if (CellX < 0 || CellX >= Cells || CellY < 0 || CellY >= Cells || !HomeBuildings) return;
  if (!CanPlace(CellX, CellY)) return;
  // Read after CanPlace, because that check may have turned the selection to another variant.
  const int32_t kind = SelectedKind;
  // A stall is accepted on the first floor alone, and only while no stall of its sort stands
  // there, so neither counter rises above 1.
  if (IsBuyingStall(kind) || IsSellingStall(kind)) {
    const bool buying = IsBuyingStall(kind);
    if (!FirstFloor()) return Notice(buying ? "二楼不能布置收购摊" : "二楼不能布置贩卖摊");
    if ((buying ? BuyingStalls : SellingStalls) > 0)
      return Notice(buying ? "一楼收购摊只能布置一个" : "一楼贩卖摊只能布置一个");
  }
  // Taking the piece from the count needs the work window. Without the window or a piece left,
  // nothing is placed and the selection is cleared.
  if (!HomeWorkForm || !HomeWorkForm->TakeOne(kind)) {
    SelectBuildingKind(0);
    return;
  }
  const int32_t slot = HomeBuildings->AddWorking(uint16_t(kind), uint16_t(CellX), uint16_t(CellY),
                                                 std::max<int32_t>(FootprintX, 1), std::max<int32_t>(FootprintY, 1));
  if (slot < 0) {
    // The working list was full, so the piece taken above goes back into the count; otherwise it
    // would be lost to the player. ReturnOne wants the category's first kind and not the variant.
    HomeWorkForm->ReturnOne(CategoryBase(kind));
    return;
  }
  if (IsBuyingStall(kind)) ++BuyingStalls;
  if (IsSellingStall(kind)) ++SellingStalls;
  AddObjectParts(CellX, CellY, slot);
  if (ShowBlockedCells) RebuildBlockGrid();
}

// Uses the parts and kind of the current selection, so the piece's kind must be selected first.
// The slot travels with the draw entry.
void TZOV_KDraw::AddObjectParts(int32_t CellX, int32_t CellY, int32_t Slot) {
  const uint8_t layer = IsCarpet(SelectedKind) ? 0 : 1;
  for (uint8_t i = 0; i < PartCount; ++i) {
    // Part offsets count from the anchor cell: Dx -1 and Dy 2 on cell (10, 20) give (9, 22). A
    // part that falls outside the grid is left out while the others are still drawn.
    const int32_t x = CellX + Parts[i].Dx, y = CellY + Parts[i].Dy;
    if (x >= 0 && x < Cells && y >= 0 && y < Cells) AddDrawEntry(layer, Parts[i].Picture, x, y, Slot);
  }
}

// Makes none of the checks of PlaceAt and takes nothing from the available count, as it restores
// pieces that already belong to the layout.
void TZOV_KDraw::PlaceStoredAt(int32_t CellX, int32_t CellY) {
  if (!HomeBuildings) return;
  const int32_t slot = HomeBuildings->AddStored(uint16_t(SelectedKind), uint16_t(CellX), uint16_t(CellY),
                                                IsCarpet(SelectedKind) ? 0 : 1, std::max<int32_t>(FootprintX, 1),
                                                std::max<int32_t>(FootprintY, 1));
  if (slot >= 0) AddObjectParts(CellX, CellY, slot);
}

void TZOV_KDraw::ClearHits() {
  HitCount = 0;
  Hits.fill(-1);
}

// Fills the first entry holding -1; once the list is full, further slots are dropped and HitCount
// stays as it is.
void TZOV_KDraw::AddHit(int32_t Slot) {
  for (int32_t& hit : Hits)
    if (hit == -1) {
      hit = Slot;
      ++HitCount;
      return;
    }
}

// Lists pieces of both layers in slot order, so a cabinet and the carpet under it can both be hit.
void TZOV_KDraw::CollectObjectsAt(int32_t CellX, int32_t CellY) {
  ClearHits();
  if (!HomeBuildings) return;
  for (int32_t i = 0; i < MaxObjects; ++i) {
    const FurnitureRecord& r = HomeBuildings->WorkingList[size_t(i)];
    // The footprint runs back from the anchor: a piece 2 wide anchored at column 21 is hit at 20
    // and 21, but not at 19.
    if (r.Kind != 0 && CellX > r.CellX - r.Width && CellX <= r.CellX && CellY > r.CellY - r.Depth && CellY <= r.CellY)
      AddHit(i);
  }
}

// Removes at most one piece per call. A hit that still holds items brings a notice, and the next
// hit on the cell is tried.
void TZOV_KDraw::DeleteAt(int32_t CellX, int32_t CellY) {
  CollectObjectsAt(CellX, CellY);
  for (int32_t i = 0; i < HitCount; ++i) {
    const FurnitureRecord r = HomeBuildings->WorkingList[size_t(Hits[size_t(i)])];
    if (HomeWorkForm && !HomeWorkForm->CanRemove(uint8_t(r.Kind), uint8_t(r.CellX), uint8_t(r.CellY))) {
      Notice("此家俱内尚有物品,不能删除");
      continue;
    }
    HomeBuildings->RemoveWorking(Hits[size_t(i)]);
    HomeBuildings->ShowWorking();
    if (ShowBlockedCells) RebuildBlockGrid();
    return;
  }
}

void TZOV_KDraw::PickUpAt(int32_t CellX, int32_t CellY) {
  CollectObjectsAt(CellX, CellY);
  for (int32_t i = 0; i < HitCount; ++i) {
    // Has to be a copy: RemoveWorking sets the slot's kind to 0, and the kind is still needed to
    // select the piece afterwards.
    const FurnitureRecord r = HomeBuildings->WorkingList[size_t(Hits[size_t(i)])];
    if (HomeWorkForm && !HomeWorkForm->CanRemove(uint8_t(r.Kind), uint8_t(r.CellX), uint8_t(r.CellY))) {
      Notice("此家俱内尚有物品,不能编辑");
      continue;
    }
    HomeBuildings->RemoveWorking(Hits[size_t(i)]);
    HomeBuildings->ShowWorking();
    if (ShowBlockedCells) RebuildBlockGrid();
    // Mode 3 means a piece is in hand. Its count was already given back by RemoveWorking, so
    // putting it down takes it again like a new piece.
    if (HomeWorkForm) HomeWorkForm->WorkMode = 3;
    // Must come after ShowWorking, which selects the kind of each piece it draws and would replace
    // the one in hand.
    SelectBuildingKind(r.Kind);
    return;
  }
}

// ClickPending is not cleared here but on release, so a held button acts again at the next call.
void TZOV_KDraw::ProcessClick() {
  if (!ClickPending) return;
  int32_t cx, cy;
  ScreenToCell(MouseX, MouseY, cx, cy);
  switch (HomeWorkForm ? HomeWorkForm->WorkMode : 0) {
    case 0: PlaceAt(cx, cy); break;
    case 1: DeleteAt(cx, cy); break;
    case 2: PickUpAt(cx, cy); break;
    case 3:
      // ProcessClick disarms at its end and the release arms again, so the press that picked a
      // piece up cannot also put it down. The next press does.
      if (Armed) {
        PlaceAt(cx, cy);
        // The hand is emptied whether or not the cell was accepted; a refused piece stays in the
        // available count.
        SelectBuildingKind(0);
      }
      break;
    default: break;
  }
  Armed = false;
}

void TZOV_KDraw::PressScene() {
  if (!Placing) return;
  // The backup is taken on the press, before ProcessClick changes the list, so an undo takes back
  // all that one press did.
  if (HomeBuildings) HomeBuildings->SaveBackup();
  ClickPending = true;
}

void TZOV_KDraw::ReleaseScene() {
  ClickPending = false;
  Armed = true;
}

void TZOV_KDraw::SendLayout() {
  RebuildBlockGrid();
  // A piece is three bytes, kind, column and row, with no count in front: kind 5 on cell (21, 21)
  // gives 5, 21, 21. Layer and extents are not sent, and an empty list sends an empty text.
  std::string payload;
  if (HomeBuildings)
    for (const FurnitureRecord& r : HomeBuildings->WorkingList)
      if (r.Kind != 0) payload += {char(uint8_t(r.Kind)), char(uint8_t(r.CellX)), char(uint8_t(r.CellY))};
  // The counters are at most 1, so this brings them back to 0. Left at 1, the next arranging would
  // refuse the floor's own stall.
  if (BuyingStalls > 0) --BuyingStalls;
  if (SellingStalls > 0) --SellingStalls;
  if (MsgSender) MsgSender->SendHomeBoxText(2, payload);
}

// The request is the same for entries 0 to 22, as the entry itself is not sent; higher ones ask
// for nothing.
void TZOV_KDraw::RequestArrange(uint8_t Entry) {
  if (!OnHouseFloor()) return Notice("需在家中才能布置");
  if (Entry < 23 && MsgSender) MsgSender->SendHomeBoxOpen(1);
}

// --- The view ------------------------------------------------------------------

void TZOV_KDraw::ScreenToCell(int32_t X, int32_t Y, int32_t& CellX, int32_t& CellY) const {
  PixelToCell(X + ViewX, Y + ViewY, CellX, CellY);
}

void TZOV_KDraw::SetMousePos(int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
}

namespace {
// Keeps a view of 800 by 512 inside the grid: with a width of 1920, X stays within 0 to 1120.
void ClampView(int32_t& X, int32_t& Y, int32_t Width, int32_t Height) {
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  if (X >= Width - 800) X = Width - 800;
  if (Y >= Height - 512) Y = Height - 512;
}
}  // namespace

// Scrolls one step while the mouse is near a border of the 800 by 512 view. Both axes are tested,
// so a corner scrolls diagonally.
void TZOV_KDraw::EdgeScroll() {
  if (MouseX <= 5) ViewX -= 96;
  if (MouseX > 794) ViewX += 96;
  if (MouseY <= 5) ViewY -= 32;
  if (MouseY > 506) ViewY += 32;
  ClampView(ViewX, ViewY, GridWidth, GridHeight);
}

void TZOV_KDraw::Scroll(int32_t Direction) {
  switch (Direction) {
    case 1: ViewY -= 32; break;
    case 2: ViewY += 32; break;
    case 3: ViewX -= 96; break;
    case 4: ViewX += 96; break;
    default: return;
  }
  ClampView(ViewX, ViewY, GridWidth, GridHeight);
}

void TZOV_KDraw::UpdateViewCell() { ScreenToCell(0, 0, ViewCellX, ViewCellY); }

// --- The block grid ------------------------------------------------------------

void TZOV_KDraw::PixelToCell(int32_t X, int32_t Y, int32_t& CellX, int32_t& CellY) const {
  TDZ::PixelToCell(CellX, CellY, X, Y, 0, 0, GridWidth, GridHeight);
}

void TZOV_KDraw::CellToPixel(int32_t CellX, int32_t CellY, int32_t& X, int32_t& Y) const {
  TDZ::CellToPixel(X, Y, CellX, CellY, 0, 0, GridWidth, GridHeight);
}

bool TZOV_KDraw::IsCellBlocked(int32_t CellX, int32_t CellY) const {
  // Cells outside the grid count as blocked, while SetCellBlocked ignores them, so callers may
  // pass cells beyond the border.
  if (CellX < 0 || CellY < 0 || CellX >= Cells || CellY >= Cells) return true;
  // One bit per cell: a byte holds eight neighbouring columns of one row, the leftmost in the
  // highest bit. Cell (20, 20) is byte 2 * WalkRows + 20, bit 0x80 >> 4 = 0x08.
  return WalkGrid[size_t(CellX / 8 * WalkRows + CellY)] & (0x80 >> (CellX % 8));
}

void TZOV_KDraw::SetCellBlocked(int32_t CellX, int32_t CellY, int32_t Value) {
  if (CellX < 0 || CellY < 0 || CellX >= Cells || CellY >= Cells) return;
  uint8_t& byte = WalkGrid[size_t(CellX / 8 * WalkRows + CellY)];
  const uint8_t bit = uint8_t(0x80 >> (CellX % 8));
  // The value 1 blocks; other values open the cell.
  byte = Value == 1 ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

void TZOV_KDraw::FillWalkGrid(bool Blocked) { WalkGrid.fill(Blocked ? 0xFF : 0); }

void TZOV_KDraw::OpenRoomOnly() {
  // Everything is closed first, so cells left open by an earlier room do not survive.
  FillWalkGrid(true);
  for (int32_t x = RoomRect.Left; x <= RoomRect.Right; ++x)
    for (int32_t y = RoomRect.Top; y <= RoomRect.Bottom; ++y) SetCellBlocked(x, y, 0);
}

// Builds the grid of the living view from the stored layout. Furniture comes last, so a piece also
// blocks a cell that the fixed cells opened.
void TZOV_KDraw::RebuildBlockGridStored() {
  OpenRoomOnly();
  ApplyFixedCellsLiving();
  if (!HomeBuildings) return;
  for (const FurnitureRecord& r : HomeBuildings->OwnLayout())
    if (r.Kind != 0 && r.Layer == 1)
      for (int32_t x = r.CellX - r.Width + 1; x <= r.CellX; ++x)
        for (int32_t y = r.CellY - r.Depth + 1; y <= r.CellY; ++y) SetCellBlocked(x, y, 1);
}

// The counterpart for arranging: the same order, but with the working list and the cells fixed for
// editing, so the passages of the living view stay closed.
void TZOV_KDraw::RebuildBlockGrid() {
  OpenRoomOnly();
  ApplyFixedCellsEditing();
  if (!HomeBuildings) return;
  for (const FurnitureRecord& r : HomeBuildings->WorkingList)
    if (r.Kind != 0 && r.Layer == 1)
      for (int32_t x = r.CellX - r.Width + 1; x <= r.CellX; ++x)
        for (int32_t y = r.CellY - r.Depth + 1; y <= r.CellY; ++y) SetCellBlocked(x, y, 1);
}

// Value 0 opens passages outside the room rectangle, and 1 closes cells within it. It must run
// after OpenRoomOnly, which would wipe both.
void TZOV_KDraw::ApplyFixedCellsLiving() {
  struct TCell {
    int8_t X, Y;
  };
  auto set = [&](std::initializer_list<TCell> Cells, int32_t Value) {
    for (const TCell& c : Cells) SetCellBlocked(c.X, c.Y, Value);
  };
  const int32_t r = HouseNumber();
  const bool first = FirstFloor(), open = DoorState == 1;
  if (!TownFloor()) {
    if (r > 36) {
      if (!first) set({{23, 25}}, 0);
      else if (RoomKind == 4) set({{21, 26}}, 0);
      else {
        set({{21, 25}}, 0);
        if (open) set({{22, 17}}, 0);
      }
    } else if (first) {
      set({{24, 22}}, 0);
      if (open) set({{16, 24}}, 0);
    } else {
      set({{24, 25}}, 0);
    }
    return;
  }
  // The upper town floors have no fixed cells; the plain room rectangle holds for them.
  if (!first) return;
  if (r < 25) {
    set({{28, 23}, {28, 24}}, 0);
    if (RoomKind != 7) set({{18, 25}, {18, 26}, {19, 26}, {19, 27}, {20, 27}, {18, 28}, {18, 29}, {19, 29}, {20, 29}}, 1);
    // Both branches open the same path, and an open door adds its far end, the cells (11, 20) and
    // (11, 19).
    if (open) set({{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24}, {14, 24}, {13, 23}, {12, 22}, {12, 21}, {11, 20}, {11, 19}}, 0);
    else set({{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24}, {14, 24}, {13, 23}, {12, 22}, {12, 21}}, 0);
  } else {
    set({{21, 29}, {22, 29}}, 0);
    if (RoomKind != 7) set({{23, 19}, {24, 19}, {24, 20}, {24, 21}, {25, 21}, {26, 19}, {26, 20}, {27, 19}, {27, 20}, {27, 21}}, 1);
    // Here the open door adds three cells at the far end: (19, 13), (18, 12) and (17, 12).
    if (open) set({{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14}, {21, 14}, {20, 14}, {19, 13}, {18, 12}, {17, 12}}, 0);
    else set({{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14}, {21, 14}, {20, 14}}, 0);
  }
}

// Closes the areas that hold no furniture in room kinds 1 and 5. CanPlace does not read this grid;
// it has first-floor rectangles of its own.
void TZOV_KDraw::ApplyFixedCellsEditing() {
  auto close = [&](int32_t L, int32_t R, int32_t T, int32_t B) {
    for (int32_t x = L; x <= R; ++x)
      for (int32_t y = T; y <= B; ++y) SetCellBlocked(x, y, 1);
  };
  const int32_t r = HouseNumber();
  const bool first = FirstFloor();
  if (!TownFloor()) {
    if (first && RoomKind == 1) {
      if (r <= 36) close(17, 18, 24, 25);
      else close(22, 23, 18, 19);
    }
    return;
  }
  if (RoomKind != 5) return;
  if (r < 25) {
    if (first) close(18, 20, 26, 29);
    else close(19, 19, 27, 29);
  } else {
    if (first) close(24, 27, 19, 21);
    else close(26, 28, 21, 21);
  }
}

// --- Draw lists ----------------------------------------------------------------

int32_t TZOV_KDraw::FurnitureKind(int32_t Slot) const {
  // Reads the stored layout and not the working list, so pieces being arranged do not show here. A
  // bad slot or layout gives 0, which the click code treats as nothing there.
  if (!HomeBuildings || Slot < 0 || Slot >= MaxObjects) return 0;
  const int32_t layout = HomeBuildings->CurrentLayout;
  if (layout < 0 || layout >= MaxObjects) return 0;
  return HomeBuildings->StoredLayouts[size_t(layout)][size_t(Slot)].Kind;
}

// --- The registry ----------------------------------------------------------------

TZOV_KBuildingNPC::TZOV_KBuildingNPC() : StoredLayouts(size_t(Slots)) {
  for (int32_t i = 0; i < Slots; ++i) Modules[size_t(i)].Slot = int16_t(i);
}

// Prefers the floor the own man stands on, then the current layout, then 0, so the result can
// always be used as an index.
int32_t TZOV_KBuildingNPC::OwnLayoutIndex() const {
  const int32_t index = TZOV_KDraw::LayoutIndexOf(OwnMap());
  return index >= 0 ? index : (CurrentLayout >= 0 && CurrentLayout < Slots ? CurrentLayout : 0);
}

std::array<FurnitureRecord, TZOV_KBuildingNPC::Slots>& TZOV_KBuildingNPC::OwnLayout() {
  return StoredLayouts[size_t(OwnLayoutIndex())];
}

// Takes the first free slot, which may be a gap left by a removed piece. A full list gives -1
// without a notice.
int32_t TZOV_KBuildingNPC::AddStored(uint16_t Kind, uint16_t CellX, uint16_t CellY, uint8_t Layer, int32_t Width,
                                     int32_t Depth) {
  const int32_t layout = OwnLayoutIndex();
  auto& list = StoredLayouts[size_t(layout)];
  for (int32_t i = 0; i < Slots; ++i)
    if (list[size_t(i)].Kind == 0) {
      list[size_t(i)] = {Kind, CellX, CellY, Layer, Width, Depth};
      ++StoredCounts[size_t(layout)];
      ++FAddedSinceClear;
      return i;
    }
  return -1;
}

// Finds its slot as AddStored does, but tells the player when the list is full. The caller has to
// give back the piece it took from the count.
int32_t TZOV_KBuildingNPC::AddWorking(uint16_t Kind, uint16_t CellX, uint16_t CellY, int32_t Width, int32_t Depth) {
  for (int32_t i = 0; i < Slots; ++i)
    if (WorkingList[size_t(i)].Kind == 0) {
      WorkingList[size_t(i)] = {Kind, CellX, CellY, uint8_t(IsCarpet(Kind) ? 0 : 1), Width, Depth};
      ++WorkingCount;
      return i;
    }
  Notice("布置物不能超过120件物品");
  return -1;
}

// Also undoes what PlaceAt counted. The stall counters and the category are worked out from the
// kind, so this has to happen before the kind is cleared.
void TZOV_KBuildingNPC::RemoveWorking(int32_t Slot) {
  if (Slot < 0 || Slot >= Slots) return;
  FurnitureRecord& r = WorkingList[size_t(Slot)];
  if (HomeLayout) {
    if (IsBuyingStall(r.Kind)) --HomeLayout->BuyingStalls;
    if (IsSellingStall(r.Kind)) --HomeLayout->SellingStalls;
    if (HomeWorkForm) HomeWorkForm->ReturnOne(HomeLayout->CategoryBaseAtHome(r.Kind));
  }
  if (r.Kind != 0) {
    // Only the kind is reset and the other fields keep their old values, so readers must test the
    // kind first.
    r.Kind = 0;
    --WorkingCount;
  }
}

void TZOV_KBuildingNPC::PlaceStored(uint8_t Kind, uint8_t CellX, uint8_t CellY) {
  if (!HomeLayout) return;
  if (HomeLayout->SelectedKind != Kind) HomeLayout->SelectBuildingKind(Kind);
  HomeLayout->PlaceStoredAt(CellX, CellY);
}

// Goes through PlaceAt, so a piece is dropped if it fails a check, if the work window is closed or
// if its category has none available.
void TZOV_KBuildingNPC::PlaceWorking(uint8_t Kind, uint8_t CellX, uint8_t CellY) {
  if (!HomeLayout) return;
  if (HomeLayout->SelectedKind != Kind) HomeLayout->SelectBuildingKind(Kind);
  HomeLayout->PlaceAt(CellX, CellY);
}

void TZOV_KBuildingNPC::ClearStored() {
  if (HomeLayout) {
    HomeLayout->ClearDrawLists();
    // Leaves the whole grid open for the moment; a rebuild has to follow before anyone walks by
    // it.
    HomeLayout->FillWalkGrid(false);
  }
  const int32_t layout = OwnLayoutIndex();
  for (FurnitureRecord& r : StoredLayouts[size_t(layout)]) r.Kind = 0;
  StoredCounts[size_t(layout)] = 0;
  FAddedSinceClear = 0;
}

// Draws the layout anew and recounts it. Pieces keep their slots, so the draw entries still point
// at the right records.
void TZOV_KBuildingNPC::ShowStored() {
  if (!HomeLayout) return;
  HomeLayout->ClearDrawLists();
  HomeLayout->FillWalkGrid(false);
  const int32_t layout = OwnLayoutIndex();
  StoredCounts[size_t(layout)] = 0;
  FAddedSinceClear = 0;
  auto& list = StoredLayouts[size_t(layout)];
  for (int32_t i = 0; i < Slots; ++i) {
    const FurnitureRecord& r = list[size_t(i)];
    if (r.Kind == 0) continue;
    HomeLayout->SelectBuildingKind(r.Kind);
    HomeLayout->AddObjectParts(r.CellX, r.CellY, i);
    ++StoredCounts[size_t(layout)];
    ++FAddedSinceClear;
  }
  HomeLayout->RebuildBlockGridStored();
}

// Selects one kind after another while drawing, so the last piece's kind stays selected. A caller
// that needs another selection must set it afterwards.
void TZOV_KBuildingNPC::ShowWorking() {
  if (!HomeLayout) return;
  HomeLayout->ClearDrawLists();
  HomeLayout->FillWalkGrid(false);
  WorkingCount = 0;
  for (int32_t i = 0; i < Slots; ++i) {
    const FurnitureRecord& r = WorkingList[size_t(i)];
    if (r.Kind == 0) continue;
    HomeLayout->SelectBuildingKind(r.Kind);
    HomeLayout->AddObjectParts(r.CellX, r.CellY, i);
    ++WorkingCount;
  }
  HomeLayout->RebuildBlockGrid();
}

// Each piece is taken from the available counts, so the work window must be open and CountPlaced
// must have run. With a count of 0, the stored pieces would be left out of the working list.
void TZOV_KBuildingNPC::BeginEditing() {
  WorkingCount = 0;
  WorkingList.fill({});
  // A copy: placing re-selects kinds, which never touches the stored list,
  // but the loop must not see its own additions.
  const auto stored = OwnLayout();
  for (const FurnitureRecord& r : stored)
    if (r.Kind != 0 && r.Kind < 256 && r.CellX < 256 && r.CellY < 256)
      PlaceWorking(uint8_t(r.Kind), uint8_t(r.CellX), uint8_t(r.CellY));
  // Placing added entries on top of those of the living view, so the lists are cleared and drawn
  // once more.
  ShowWorking();
}

// Copies slot by slot, so gaps in the working list stay gaps in the stored one.
void TZOV_KBuildingNPC::CommitLayout() {
  if (CurrentLayout < 0 || CurrentLayout >= Slots) return;
  auto& list = StoredLayouts[size_t(CurrentLayout)];
  list.fill({});
  int32_t count = 0;
  // Layer and extents go with the kind and cell, so that a grid built from
  // the stored layout before the next floor load still blocks.
  for (int32_t i = 0; i < Slots; ++i)
    if (WorkingList[size_t(i)].Kind != 0) {
      list[size_t(i)] = WorkingList[size_t(i)];
      ++count;
    }
  StoredCounts[size_t(CurrentLayout)] = count;
}

// Makes the floor's own pieces available for arranging, with variants counted together: stored
// kinds 5 and 7 give entry 1 a count of 2.
void TZOV_KBuildingNPC::CountPlaced() {
  if (!HomeLayout) return;
  for (FurnitureCategory& c : HomeLayout->Categories) c.Available = 0;
  if (CurrentLayout < 0 || CurrentLayout >= Slots) return;
  for (const FurnitureRecord& r : StoredLayouts[size_t(CurrentLayout)]) {
    const int32_t entry = TZOV_KDraw::CategoryEntryOf(r.Kind);
    if (entry >= 0) ++HomeLayout->Categories[size_t(entry)].Available;
  }
}

void TZOV_KBuildingNPC::SaveBackup() {
  BackupList = WorkingList;
  BackupCount = WorkingCount;
}

// Swaps the lists instead of copying back, so a second undo brings the change back again.
void TZOV_KBuildingNPC::UndoToBackup() {
  std::swap(BackupList, WorkingList);
  std::swap(BackupCount, WorkingCount);
  ShowWorking();
  if (HomeLayout && HomeLayout->ShowBlockedCells) HomeLayout->RebuildBlockGrid();
}

void TZOV_KBuildingNPC::SyncStoredCount() { StoredCounts[size_t(OwnLayoutIndex())] = FAddedSinceClear; }

void TZOV_KBuildingNPC::UpdateModules() {
  if (CurrentLayout < 0 || CurrentLayout >= Slots) return;
  const auto& list = StoredLayouts[size_t(CurrentLayout)];
  // A module has the same index as its slot. Free slots and carpets take no clicks.
  for (int32_t i = 0; i < Slots; ++i)
    Modules[size_t(i)].Clickable = list[size_t(i)].Kind != 0 && !IsCarpet(list[size_t(i)].Kind);
}

void TZOV_KBuildingNPC::SnapshotStored() {
  if (CurrentLayout < 0 || CurrentLayout >= Slots) return;
  // Compacted in slot order: a gap must not leave a stale entry among the
  // counted ones.
  Snapshot.fill({});
  SnapshotCount = 0;
  for (const FurnitureRecord& r : StoredLayouts[size_t(CurrentLayout)])
    if (r.Kind != 0) Snapshot[size_t(SnapshotCount++)] = {r.Kind, r.CellX, r.CellY};
}

void TZOV_KBuildingNPC::EnterFloor(uint16_t Map) {
  const int32_t layout = TZOV_KDraw::LayoutIndexOf(Map);
  if (layout < 0) return;
  // Set first, because the snapshot reads this layout and ClearStored falls back on it when the
  // own man is not on a house floor.
  CurrentLayout = layout;
  // The snapshot must precede ClearStored, which frees the slots. It keeps only kind and cell, so
  // placing the pieces again works out layer and extents from the shapes.
  SnapshotStored();
  ClearStored();
  for (int32_t i = 0; i < SnapshotCount; ++i)
    PlaceStored(uint8_t(Snapshot[size_t(i)].Kind), uint8_t(Snapshot[size_t(i)].CellX),
                uint8_t(Snapshot[size_t(i)].CellY));
  // Reads the stored list, so it has to wait until the pieces are back in their slots.
  UpdateModules();
  if (HomeLayout) HomeLayout->LoadHomeScene(Map);
  // Loading the scene showed the stored pieces and recounted them, so the counter copied here
  // matches the list.
  SyncStoredCount();
  if (HomeLayout) HomeLayout->RebuildBlockGridStored();
}

// --- The clickable objects ---------------------------------------------------------

namespace {

bool IsKeeper() {
  if (!OwnRole || !HomeHandle) return false;
  const uint32_t id = uint32_t(OwnRole->FId);
  // A tenant takes the owner's place: with owner 1001 and tenant 0 the owner is the keeper, while
  // with tenant 1500 only 1500 is.
  return (id == HomeHandle->FOwnerId && HomeHandle->FTenantId == 0) || id == HomeHandle->FTenantId;
}

}  // namespace

void TZOV_NPCModule::MapPress(int32_t, int32_t) {
  if (SceneMode() == TSceneMode::HomeGrounds) Click();
}

// Chooses the action by the kind stored in this slot. A reserved own id, or an open player trade
// for ids above 1900, stops it before a message goes out.
void TZOV_NPCModule::Click() {
  const Twb_Man* own = OwnMan();
  if (OwnIdReserved()) return;
  if (own && own->FId > 1900 && TradeState().PlayerTradeOpen()) return;
  if (!HomeLayout || !MsgSender) return;
  const int32_t kind = HomeLayout->FurnitureKind(Slot);
  const bool keeper = IsKeeper();
  // Kinds 1 to 16 are the first four category rows. The slot is sent counting from 1, so slot 0
  // goes out as 1.
  if (kind >= 1 && kind <= 16) return MsgSender->SendHomeBoxPair(5, uint8_t(Slot + 1));
  if (IsBuyingStall(kind)) return MsgSender->SendHeadquartersView10();
  if (IsSellingStall(kind)) {
    MsgSender->SendHeadquartersView14();
    if (keeper && HomeHandle) HomeHandle->FInputMode = 5;
    return;
  }
  if (kind >= 25 && kind <= 32) {
    // Anyone but the keeper sends a request of its own here; the keeper is asked first, and the
    // message waits for the answer.
    if (!keeper) return MsgSender->SendHeadquartersView22();
    if (OKCancelForm) OKCancelForm->ShowConfirm(0, GB("是否要休息？"), [](bool Ok, int32_t) { OnRestAnswer(Ok); });
    return;
  }
  if (kind == 77) {
    if (!keeper) return MsgSender->SendHeadquartersView21();
    OpenGameBoard();
  }
}

void TZOV_NPCModule::RightClick() {
  if (IsKeeper() && HomeHandle) HomeHandle->OpenFurnitureMenu(Slot);
}

void TZOV_NPCModule::OnRestAnswer(bool Ok) {
  if (Ok && MsgSender) MsgSender->SendHeadquartersView23();
}
void TZOV_NPCModule::OnRestPaidAnswer(bool Ok) { OnRestAnswer(Ok); }
void TZOV_NPCModule::OnGamePaidAnswer(bool Ok) {
  if (Ok && MsgSender) MsgSender->SendHeadquartersView24();
}

// --- The work window -----------------------------------------------------------------

namespace {

// A picture button of a home window; the lettered pictures have a
// simplified-character twin ending in "s".
Twb_Button* HomeButton(Twb_GrBasic* Parent, const char* Picture, bool Lettered, int32_t Left, int32_t Top,
                       int32_t Width, int32_t Height, std::function<void()> Press) {
  auto* b = new Twb_Button(Parent);
  b->FPicture = MenuPictureNumber(std::string(Picture) + (Lettered && IsSimplifiedChinese(false) ? "s" : ""));
  b->SetBounds(Left, Top, Width, Height);
  b->OnMouseDown = std::move(Press);
  return b;
}

// Counts bytes and not characters. A longer text is kept whole, which moves the columns after it.
std::string Padded(std::string Text, size_t Width) {
  if (Text.size() < Width) Text.resize(Width, ' ');
  return Text;
}

}  // namespace

TZOV_HomeWorkForm::TZOV_HomeWorkForm() {
  SetBounds(660, 70, 140, 260);
  FPicture = MenuPictureNumber("Pelk001");
  CategoryList = new TZOV_ListBox5(this, this);
  CategoryList->SetAutoSize(false);
  // Ten rows of 18 fill the height of 180, which is why a page counts 10 entries in the row
  // handler.
  CategoryList->SetLineHeight(18);
  CategoryList->SetBounds(10, 0, 250, 180);
  // The list's paint keeps choosing the selected row; the press chooses at
  // once so that the cursor shows the piece before the next frame.
  CategoryList->OnClick = [this](int32_t Row) {
    // Turns a row of the shown page into a category entry: row 3 of page 1 is entry 13. In modes 2
    // and 3 a press on the list must not replace the piece being moved.
    if (Row >= 0 && WorkMode < 2) ChooseCategory(Page * 10 + Row);
  };
  HomeButton(this, "Scr001", false, 119, 200, 17, 20, [this] { ScrollUp(); });
  HomeButton(this, "Scr002", false, 119, 220, 17, 20, [this] { ScrollDown(); });
  CommitButton = HomeButton(this, "Pelk002", true, 5, 200, 57, 20, [this] { CommitClick(); });
  HomeButton(this, "Pelk003", true, 62, 200, 57, 20, [this] { UndoClick(); });
  DeleteButton = HomeButton(this, "Pelk004", true, 5, 220, 57, 20, [this] { SetMode(1); });
  HomeButton(this, "Pelk005", true, 62, 220, 57, 20, [this] { SetMode(2); });
  MarksButton = HomeButton(this, "Pelk006", true, 5, 240, 130, 20, [this] { ToggleBlockedCells(); });
  HomeButton(this, "cls002", false, 123, 0, 17, 17, [this] { CloseClick(); });
  SetVisible(true);
  FillList();
}

void TZOV_HomeWorkForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TZOV_HomeWorkForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}

// Built again from the counts after each change to them. Away from a house floor the list stays
// empty.
void TZOV_HomeWorkForm::FillList() {
  CategoryList->Clear();
  if (!HomeLayout || !OnHouseFloor()) return;
  for (int32_t row = 0; row < TZOV_KDraw::CategoryCount; ++row)
    CategoryList->AddItem(Padded(GB(kCategories[row].Name), 12) +
                          std::to_string(HomeLayout->Categories[size_t(row)].Available));
}

void TZOV_HomeWorkForm::ScrollUp() {
  if (Page > 0) --Page;
  // Clears the chosen row, or painting would go on to choose the entry with the same row number on
  // the new page.
  CategoryList->FItemIndex = -1;
}

void TZOV_HomeWorkForm::ScrollDown() {
  ++Page;
  CategoryList->FItemIndex = -1;
}

// Categories count from 1 here, so category 2 raises entry 1; numbers outside the table are
// ignored.
void TZOV_HomeWorkForm::AddAvailable(int32_t Category, uint16_t Count) {
  if (!HomeLayout || Category < 1 || Category > TZOV_KDraw::CategoryCount) return;
  HomeLayout->Categories[size_t(Category - 1)].Available =
      int16_t(HomeLayout->Categories[size_t(Category - 1)].Available + Count);
  FillList();
}

void TZOV_HomeWorkForm::AddFilledFurniture(uint8_t Kind, uint8_t CellX, uint8_t CellY) {
  if (Filled.size() < size_t(TZOV_KDraw::MaxObjects)) Filled.push_back({Kind, CellX, CellY});
}

// A piece counts as filled only when kind and both cell numbers match a listed one.
bool TZOV_HomeWorkForm::CanRemove(uint8_t Kind, uint8_t CellX, uint8_t CellY) const {
  for (const TFilled& f : Filled)
    if (f.Kind == Kind && f.CellX == CellX && f.CellY == CellY) return false;
  return true;
}

// Accepts any variant of a category, as they share one count. It returns false with the count
// untouched when none is left.
bool TZOV_HomeWorkForm::TakeOne(int32_t Kind) {
  const int32_t entry = TZOV_KDraw::CategoryEntryOf(Kind);
  if (!HomeLayout || entry < 0) return false;
  int16_t& available = HomeLayout->Categories[size_t(entry)].Available;
  if (available <= 0) return false;
  --available;
  FillList();
  return true;
}

// Expects a category's first kind. The 0 given for an empty slot matches no category, so no count
// changes.
void TZOV_HomeWorkForm::ReturnOne(int32_t CategoryBase) {
  if (!HomeLayout || !OnHouseFloor()) return;
  for (FurnitureCategory& c : HomeLayout->Categories)
    if (c.FirstKind == CategoryBase) {
      ++c.Available;
      break;
    }
  FillList();
}

void TZOV_HomeWorkForm::ChooseCategory(int32_t Entry) {
  if (!HomeLayout || !OnHouseFloor() || Entry < 0 || Entry >= TZOV_KDraw::CategoryCount) return;
  const FurnitureCategory& c = HomeLayout->Categories[size_t(Entry)];
  // Painting repeats the choice while a row is selected; returning here keeps a variant the player
  // has turned to.
  if (c.FirstKind == HomeLayout->SelectedCategory) return;
  // With none left the selection is cleared, so no piece follows the cursor that could not be
  // placed.
  if (c.Available <= 0) return HomeLayout->SelectBuildingKind(0);
  HomeLayout->Placing = true;
  HomeLayout->SelectBuildingKind(c.FirstKind);
  // The first kind is variant 0. An offset kept from the former category would make the next turn
  // start from the wrong variant.
  HomeLayout->Variant = 0;
}

void TZOV_HomeWorkForm::SetMode(uint8_t Mode) {
  WorkMode = Mode;
  // PressScene ignores presses until Placing is set, so choosing a mode also lets the scene take
  // clicks.
  if (HomeLayout) HomeLayout->Placing = true;
}

void TZOV_HomeWorkForm::ToggleBlockedCells() {
  if (!HomeLayout) return;
  // Clicks rebuild the grid only while the marks are shown, so it is brought up to date before
  // they appear.
  HomeLayout->RebuildBlockGrid();
  HomeLayout->ShowBlockedCells = !HomeLayout->ShowBlockedCells;
}

void TZOV_HomeWorkForm::UndoClick() {
  if (HomeBuildings) HomeBuildings->UndoToBackup();
}

void TZOV_HomeWorkForm::CommitClick() {
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(0, GB("警告!重新布置或搬移,家俱授权使用名单需重新设定,是否确定？"),
                              [](bool Ok, int32_t) { OnCommitAnswer(Ok); });
}

void TZOV_HomeWorkForm::OnCommitAnswer(bool Ok) {
  // On a refusal the window stays open and the working list is kept.
  if (!Ok) return;
  if (HomeLayout) {
    HomeLayout->RebuildBlockGrid();
    HomeLayout->Placing = false;
  }
  SetSceneMode(TSceneMode::HomeGrounds);
  // The layout is sent from the working list, and the stored one is not changed here.
  if (HomeLayout) HomeLayout->SendLayout();
  if (HomeWorkForm) DisposeFormSlot(HomeWorkForm, HomeWorkForm.get());
}

void TZOV_HomeWorkForm::CloseClick() {
  // Leaving without a commit drops the stall counts; otherwise the floor's stored stall would be
  // refused at the next arranging.
  if (HomeLayout) HomeLayout->BuyingStalls = HomeLayout->SellingStalls = 0;
  SetSceneMode(TSceneMode::HomeGrounds);
  if (MsgSender) MsgSender->SendHomeBoxCode(3);
  // Puts the stored pieces and the living grid back in place of the unsaved ones.
  if (HomeBuildings) HomeBuildings->ShowStored();
  // Comes last, as the window gives itself up here and no member may be used after it.
  DisposeFormSlot(HomeWorkForm, this);
}

// --- The storage window ----------------------------------------------------------------

TZOV_HomeStoreForm::TZOV_HomeStoreForm() {
  SetBounds(67, 68, 599, 422);
  FPicture = MenuPictureNumber("alf001");
  List = new TZOV_ListBox6(this, this);
  List->SetAutoSize(false);
  List->SetBounds(120, 100, 350, 100);
  HomeButton(this, "Scr001", false, 516, 85, 17, 20, [this] { ScrollUp(); });
  HomeButton(this, "Scr002", false, 516, 305, 17, 20, [this] { ScrollDown(); });
  HomeButton(this, "cls002", false, 559, 25, 17, 17, [this] { Close(); });
}

void TZOV_HomeStoreForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TZOV_HomeStoreForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}

// Kind 0 and entries beyond MaxEntries are dropped silently.
void TZOV_HomeStoreForm::AddEntry(uint8_t Kind, uint16_t Total) {
  if (Kind != 0 && Entries.size() < MaxEntries) Entries.push_back({Kind, Total});
}

// Knows the first kind of a category alone: 5 has a name, 6 gives an empty text, and FillList
// leaves such an entry out.
std::string TZOV_HomeStoreForm::KindName(int32_t Kind) {
  for (const TCategoryRow& c : kCategories)
    if (c.FirstKind == Kind) return GB(c.Name);
  return std::string();
}

// No message tells what is in use, so what is left is the total.
void TZOV_HomeStoreForm::FillList() {
  List->Clear();
  for (const TEntry& e : Entries) {
    const std::string name = KindName(e.Kind);
    if (name.empty()) continue;
    // Fixed columns of 20, 14 and 14 bytes, with the total standing in both number columns.
    List->AddItem(Padded(name, 20) + Padded(std::to_string(e.Total), 14) + Padded(std::to_string(e.Total), 14));
  }
}

void TZOV_HomeStoreForm::ScrollUp() {
  if (Page > 0) --Page;
  List->FItemIndex = -1;
}

void TZOV_HomeStoreForm::ScrollDown() {
  ++Page;
  List->FItemIndex = -1;
}

void TZOV_HomeStoreForm::Close() { DisposeFormSlot(HomeStoreForm, this); }
