// The drawing of house floors: the furniture pictures' cache, the draw
// lists kept in depth order, the living view among the characters and the
// arranging view with its cursor and marks, and the label of a hovered
// piece.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/home_handle.h"
#include "housing/home_work_form.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

// --- The picture cache --------------------------------------------------------------

TKZOV_CachePic::TKZOV_CachePic() : Archive(Twb_MrgFile::OpenOptional(DataFolder + "pic\\HomeObj.mrg")) {
  // Kind 0 marks a slot as unclaimed, so asking for kind 0 matches the first such slot at once and
  // loads nothing.
  SlotKinds.fill(0);
}

TKZOV_CachePic::~TKZOV_CachePic() = default;

std::string TKZOV_CachePic::PictureName(int32_t Kind) {
  char name[16];
  std::snprintf(name, sizeof name, "t%05d", Kind);
  return name;
}

// Answers the slot that holds Kind, claiming the next one in turn on a miss. Slots are reused
// round robin, not by last use: with 50 slots filled by kinds 1 to 50, kind 51 overwrites slot 0.
// A slot number is therefore good only until later misses come round to it, which is why callers
// pass it straight to SlotPicture.
int32_t TKZOV_CachePic::Slot(uint16_t Kind) {
  for (int32_t s = 0; s < SlotCount; ++s)
    if (SlotKinds[size_t(s)] == Kind) return s;
  const int32_t s = NextSlot;
  // The slot is claimed before the picture is looked for. A kind the archive lacks thus keeps its
  // slot and is not searched for again while it holds it; the slot goes on showing its previous
  // picture.
  SlotKinds[size_t(s)] = Kind;
  NextSlot = uint8_t((s + 1) % SlotCount);
  // A picture decoded earlier is shared with the slot through its pointer, without reading the
  // archive again.
  for (const auto& [kind, picture] : FDecoded)
    if (kind == Kind) {
      FSlotPictures[size_t(s)] = picture;
      return s;
    }
  if (!Archive || Archive->IndexOf(PictureName(Kind)) < 0) return s;
  std::shared_ptr<const Twb_Mem8bit> picture = LoadKeyedPicture(Archive.get(), PictureName(Kind));
  // The memo is emptied whole when full. Slots hold their own shared pointers, so the pictures
  // they show outlive this.
  if (FDecoded.size() >= MaxDecoded) FDecoded.clear();
  FDecoded.emplace_back(Kind, picture);
  FSlotPictures[size_t(s)] = std::move(picture);
  return s;
}

// Never answers null: S is clamped into the table, and a slot without a picture gives a shared
// empty one, whose missing Bits DrawPart checks before drawing.
const Twb_Mem8bit& TKZOV_CachePic::SlotPicture(int32_t S) const {
  static const Twb_Mem8bit empty;
  const auto& picture = FSlotPictures[size_t(std::clamp(S, 0, SlotCount - 1))];
  return picture ? *picture : empty;
}

// --- Draw lists --------------------------------------------------------------------

void TZOV_KDraw::AddDrawEntry(uint8_t Layer, uint16_t Picture, int32_t CellX, int32_t CellY, int32_t Owner) {
  std::vector<DrawEntry>& list = Layer == 0 ? FloorList : StandingList;
  // A full list drops the part without notice.
  if (list.size() >= size_t(DrawListSize)) return;
  const Twb_Mem8bit& picture = Cache->SlotPicture(Cache->Slot(Picture));
  // Pictures 97 or more pixels wide are shifted left by half their width: 120 gives 60, 96 gives
  // 0. DrawPart applies the same rule.
  const int32_t v = picture.Width >= 97 ? picture.Width / 2 : 0;
  const TKindShapeFiles::TPictureRecord& record = Shapes.Picture(Picture);
  int32_t wx, wy;
  CellToPixel(CellX, CellY, wx, wy);
  // Depth is the cell's pixel row less the picture's base height, so a raised picture sorts as if
  // it stood further up the screen. XKey stays 0 for anchors other than 0 and 1.
  DrawEntry e{Picture, CellX, CellY, Owner, wy - record.BaseHeight, 0};
  // For both anchors the key is the left edge DrawPart uses plus 48, in map pixels and without
  // PictureOffset. A 120 wide picture gives wx - 60 at anchor 0 and wx - 12 at anchor 1.
  if (record.Anchor == 0) e.XKey = wx - v;
  if (record.Anchor == 1) e.XKey = wx - v + 48;
  // Equal in both keys, the part added first stays first.
  const auto at = std::upper_bound(list.begin(), list.end(), e, [](const DrawEntry& a, const DrawEntry& b) {
    // Smaller rows come first and are painted first, so pieces lower on the screen cover them.
    // Inserting in place keeps the list sorted, and the painters just walk it.
    return a.SortKey != b.SortKey ? a.SortKey < b.SortKey : a.XKey < b.XKey;
  });
  list.insert(at, e);
}

// Indices handed out by PaintMap point into StandingList and mean nothing after this.
void TZOV_KDraw::ClearDrawLists() {
  FloorList.clear();
  StandingList.clear();
}

// --- One part ------------------------------------------------------------------------

void TZOV_KDraw::PictureOffset(int32_t Kind, int32_t& Dx, int32_t& Dy) {
  struct TRow {
    int16_t From, To, Dx, Dy;
  };
  // From and To are both inclusive. The ranges do not overlap, so the order of the rows has no
  // effect.
  static constexpr TRow kRows[] = {
      {1, 1, 10, 0},       {3, 3, 10, 0},       {5, 5, 10, 0},       {7, 7, 10, 0},       {11, 11, 10, 0},
      {13, 13, 10, 0},     {15, 15, 10, 0},     {17, 17, 10, 0},     {25, 28, 10, 0},     {201, 203, 10, 0},
      {207, 209, 10, 0},   {412, 413, 10, 0},   {21, 24, 5, 0},      {401, 401, 5, 0},    {404, 404, 5, 0},
      {421, 424, 5, 0},    {31, 32, -30, -5},   {33, 38, 20, -5},    {102, 102, -10, 0},  {354, 354, -10, 0},
      {358, 358, -10, 0},  {103, 103, 15, -5},  {104, 105, 5, -5},   {343, 343, 5, -5},   {347, 347, 5, -5},
      {106, 106, -5, -5},  {344, 344, -5, -5},  {348, 348, -5, -5},  {107, 107, 8, 10},   {108, 108, -2, 10},
      {111, 111, 0, -5},   {115, 115, 0, -5},   {304, 304, 0, -5},   {308, 308, 0, -5},   {112, 112, -10, -5},
      {116, 116, -10, -5}, {113, 113, 10, -20}, {117, 117, 10, -20}, {114, 114, 0, -20},  {118, 118, 0, -20},
      {204, 206, 10, 15},  {210, 212, 10, 15},  {301, 301, 10, 15},  {305, 305, 10, 15},  {351, 351, 10, 15},
      {355, 355, 10, 15},  {302, 302, 0, 15},   {306, 306, 0, 15},   {352, 352, 0, 15},   {356, 356, 0, 15},
      {303, 303, 10, -5},  {307, 307, 10, -5},  {321, 322, 25, 5},   {327, 328, 25, 5},   {335, 336, 25, 5},
      {323, 324, 25, -10}, {325, 326, 25, -5},  {331, 332, 20, 5},   {333, 334, 20, -10}, {337, 338, 20, -15},
      {341, 341, 20, 10},  {345, 345, 20, 10},  {342, 342, 10, 10},  {346, 346, 10, 10},  {411, 411, 20, 0},
      {414, 414, 20, 0},   {442, 442, 20, 0},   {431, 431, 15, 0},   {432, 432, -15, 0},  {433, 433, 30, 0},
      {434, 434, -30, 0},  {441, 441, -30, 0},  {443, 444, -25, 0}};
  // Zeroed first because a kind in no row leaves the loop without setting them.
  Dx = Dy = 0;
  for (const TRow& r : kRows)
    if (Kind >= r.From && Kind <= r.To) {
      Dx = r.Dx;
      Dy = r.Dy;
      return;
    }
}

// Draws one picture of a piece. The arranging and battle modes draw it plainly or tinted;
// otherwise it is also tested against the mouse, and meshed when it stands in front of the own
// man. Owner is the piece's index in the registry's Modules.
void TZOV_KDraw::DrawPart(int32_t ViewLeft, int32_t ViewTop, int32_t Owner, int32_t Colour, uint16_t Kind,
                          uint8_t Layer, int32_t CellX, int32_t CellY) {
  if (!BackBuffer || !BackBuffer->Bits) return;
  TKZOV_CachePic& cache = *Cache;
  // See-through carries over to the later parts of the same piece and ends at the first part of
  // another. Parts of that piece already drawn stay solid.
  if (Owner != cache.SeeThroughSlot) cache.SeeThrough = false;
  const TKindShapeFiles::TPictureRecord& record = Shapes.Picture(Kind);
  uint16_t drawn = Kind;
  if (record.Frames >= 2) {
    // Each animated part, in drawing order, keeps its own phase, which steps
    // every second paint.
    uint8_t& phase = AnimBytes[AnimCursor];
    // From phase 0, paints with FrameCounter 2, 3, 4, 5 show phases 1, 1, 2, 2.
    if (FrameCounter % 2 == 0) phase = uint8_t((phase + 1) % record.Frames);
    // The second modulo matters on odd paints: the phase may have been left by a part with more
    // frames. A left-over 4 with 3 frames draws Kind + 1.
    drawn = uint16_t(Kind + phase % record.Frames);
    // Past the end of the table the cursor wraps, and parts begin to share phases.
    AnimCursor = uint16_t((AnimCursor + 1) % AnimBytes.size());
  }
  const Twb_Mem8bit& picture = cache.SlotPicture(cache.Slot(drawn));
  int32_t sx, sy;
  CellToPixel(CellX, CellY, sx, sy);
  sx -= ViewLeft;
  sy -= ViewTop;
  // The picture's bottom edge lies 16 pixels below the cell's row: a height of 40 covers sy - 24
  // to sy + 15.
  int32_t y = sy - picture.Height + 16;
  const int32_t v = picture.Width >= 97 ? picture.Width / 2 : 0;
  int32_t x = record.Anchor == 0 ? sx - v - 48 : record.Anchor == 1 ? sx - v : sx;
  int32_t dx, dy;
  // Looked up by Kind, not by the drawn frame, so all frames of an animation share one offset.
  PictureOffset(Kind, dx, dy);
  x += dx;
  y += dy;
  if (!picture.Bits) return;
  const TSceneMode mode = SceneMode();
  if (mode == TSceneMode::HomeLayoutEditing || mode == TSceneMode::Battle) {
    if (Colour == 1)
      BackBuffer->DrawBlend(x, y, picture, 20480);
    else
      BackBuffer->Draw(x, y, picture, true);
    return;
  }
  // Checked after the arranging branch, which needs no owner. In the other modes a part without a
  // valid owner is not drawn.
  if (Owner < 0 || Owner >= MaxObjects) return;
  TZOV_NPCModule* module = nullptr;
  // A piece that is not clickable, such as a carpet, is drawn with a null module.
  if (HomeBuildings && HomeBuildings->Modules[size_t(Owner)].Clickable) module = &HomeBuildings->Modules[size_t(Owner)];
  if (Owner == cache.SeeThroughSlot && cache.SeeThrough)
    return BackBuffer->DrawMeshAndHitTest(module, MouseX, MouseY, x, y, picture);
  const Twb_Man* own = OwnMan();
  if (own && Layer == 1) {
    const int32_t ox = own->FPosX - ViewX, oy = own->FPosY - ViewY;
    // The own man's position must fall inside the picture, leaving out its base height and 11 more
    // rows at the bottom. With height 40 and base height 0 the rows sy - 24 to sy + 5 count, so a
    // man at sy + 10 stands before the piece and it stays solid.
    if (ox >= x && ox <= x + picture.Width - 1 && oy >= y && oy <= y + picture.Height - record.BaseHeight - 11) {
      cache.SeeThroughSlot = Owner;
      cache.SeeThrough = true;
      return BackBuffer->DrawMeshAndHitTest(module, MouseX, MouseY, x, y, picture);
    }
  }
  BackBuffer->DrawAndHitTest(module, MouseX, MouseY, x, y, picture, true);
}

// --- The living view --------------------------------------------------------------

namespace {

// The ground of the floor, 15 pixels lower (35 on the first floors of the
// town houses).
void DrawHomeGround(int32_t ViewLeft, int32_t ViewTop, int32_t FloorMap) {
  if (!SceneHandle) return;
  // Map 24021 is such a floor and gets 35; 23009 gets 15.
  const bool townFirst = FloorMap / 1000 == 24 && FloorMap % 2 == 1;
  int32_t count = 0;
  TPTarray objects;
  SceneHandle->DrawGround(ViewLeft, ViewTop + (townFirst ? 35 : 15), count, objects);
}

}  // namespace

// Paints the ground and the floor layer, then hands back the standing pieces as indices in depth
// order. The caller places them among the characters by PieceBase and draws each with
// DrawBuilding.
void TZOV_KDraw::PaintMap(int32_t ViewLeft, int32_t ViewTop, std::vector<int32_t>& Pieces) {
  // Phases are found by drawing order, so each paint must start again at the first.
  AnimCursor = 0;
  // The cycle length is even, so odd and even paints still alternate when 99 wraps to 0.
  FrameCounter = uint8_t((FrameCounter + 1) % 100);
  // DrawPart places the own man by ViewX and ViewY but the picture by its arguments, so the two
  // must agree before any part is drawn.
  ViewX = ViewLeft;
  ViewY = ViewTop;
  UpdateViewCell();
  DrawHomeGround(ViewLeft, ViewTop, FloorMap);
  for (const DrawEntry& e : FloorList) DrawPart(ViewLeft, ViewTop, e.Owner, 0, e.Picture, 0, e.CellX, e.CellY);
  Pieces.clear();
  for (size_t i = 0; i < StandingList.size(); ++i) Pieces.push_back(int32_t(i));
  // Doors belong to odd-numbered floors in door state 2. Pieces is already filled by now, so
  // leaving here costs only the door.
  if (FloorMap % 2 != 1 || DoorState != 2 || !HomeHandle || !BackBuffer || !BackBuffer->Bits) return;
  struct TDoor {
    int32_t FromStyle, ToStyle, Picture, X, Y;
  };
  // Styles outside these ranges, such as 3 to 6, have no door picture.
  static constexpr TDoor kDoors[] = {{1, 2, 0, 685, 210}, {7, 8, 1, 64, 198}, {12, 13, 2, 847, 61}, {17, 18, 3, 180, 47}};
  for (const TDoor& d : kDoors) {
    const Twb_Mem8bit* door = DoorPictures[size_t(d.Picture)].get();
    if (HomeHandle->FStyle >= d.FromStyle && HomeHandle->FStyle <= d.ToStyle && door && door->Bits)
      BackBuffer->Draw(d.X - ViewLeft, d.Y - ViewTop, *door, true);
  }
}

// The point is in map pixels, not screen pixels, and is (0, 0) for an index out of range.
void TZOV_KDraw::PieceBase(int32_t Index, int32_t& X, int32_t& Y) const {
  X = Y = 0;
  if (Index < 0 || size_t(Index) >= StandingList.size()) return;
  X = StandingList[size_t(Index)].XKey;
  Y = StandingList[size_t(Index)].SortKey;
}

void TZOV_KDraw::DrawBuilding(int32_t ViewLeft, int32_t ViewTop, int32_t Index) {
  if (Index < 0 || size_t(Index) >= StandingList.size()) return;
  const DrawEntry& e = StandingList[size_t(Index)];
  DrawPart(ViewLeft, ViewTop, e.Owner, 0, e.Picture, 1, e.CellX, e.CellY);
}

// --- The arranging view -------------------------------------------------------------

void TZOV_KDraw::PaintEdit() {
  AnimCursor = 0;
  FrameCounter = uint8_t((FrameCounter + 1) % 100);
  EdgeScroll();
  // Must follow any change of the view, since PaintBlockedCells centres its square on the view's
  // corner cell.
  UpdateViewCell();
  DrawHomeGround(ViewX, ViewY, FloorMap);
  // Drawn before the cursor and the marks so that those lie on top.
  DrawAllLists();
  if (Placing) PaintCursor();
  if (ShowBlockedCells) PaintBlockedCells();
}

void TZOV_KDraw::DrawAllLists() {
  // Owner 0 is a filler: the arranging branch of DrawPart returns before the owner is used to find
  // a module.
  for (const DrawEntry& e : FloorList) DrawPart(ViewX, ViewY, 0, 0, e.Picture, 0, e.CellX, e.CellY);
  for (const DrawEntry& e : StandingList) DrawPart(ViewX, ViewY, 0, 0, e.Picture, 1, e.CellX, e.CellY);
}

namespace {

// Rows From .. From + 32 of the mark picture with their top left at (X, Y).
void DrawMark(const Twb_Mem8bit* Mark, int32_t From, int32_t X, int32_t Y) {
  if (!Mark || !Mark->Bits || !BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(X, Y, *Mark, TRect{0, From, 96, From + 33}, true);
}

}  // namespace

void TZOV_KDraw::PaintCursor() {
  if (!HomeWorkForm) return;
  int32_t cx, cy, sx, sy;
  // Going from mouse to cell and back to pixels snaps the cursor to the grid. The mark is 96 x 33,
  // so the offsets of 48 and 16 centre it on the cell.
  ScreenToCell(MouseX, MouseY, cx, cy);
  CellToPixel(cx, cy, sx, sy);
  sx -= ViewX;
  sy -= ViewY;
  if (HomeWorkForm->WorkMode == 1) return DrawMark(MarkPicture.get(), 66, sx - 48, sy - 16);
  if (HomeWorkForm->WorkMode == 2) return DrawMark(MarkPicture.get(), 99, sx - 48, sy - 16);
  if (SelectedKind == 0) return;
  LastCanPlace = CanPlace(cx, cy);
  // The chosen piece is painted part by part round the cursor's cell, tinted red where it cannot
  // be placed.
  for (uint8_t i = 0; i < PartCount; ++i)
    DrawPart(ViewX, ViewY, 0, LastCanPlace ? 0 : 1, Parts[i].Picture, 1, cx + Parts[i].Dx, cy + Parts[i].Dy);
}

void TZOV_KDraw::PaintBlockedCells() {
  // The 401 x 401 cells round the view's corner cell; only those whose mark
  // reaches the screen are drawn. The grid is affine: along each column of
  // cells the screen rows step evenly, so only the run of cells within the
  // screen's rows is visited, in the same order as the whole square.
  int32_t ox, oy, ix, iy, jx, jy;
  // The origin cell and one neighbour along each axis are enough to give the grid's row steps.
  CellToPixel(ViewCellX - 200, ViewCellY - 200, ox, oy);
  CellToPixel(ViewCellX - 199, ViewCellY - 200, ix, iy);
  CellToPixel(ViewCellX - 200, ViewCellY - 199, jx, jy);
  const int32_t stepY = jy - oy;
  for (int32_t i = 0; i <= 400; ++i) {
    int32_t jFrom = 0, jTo = 400;
    // Without a positive row step the whole column is visited, and the screen test below does the
    // sorting out.
    if (stepY > 0) {
      const int32_t y0 = oy + i * (iy - oy) - ViewY;
      // Solves -17 <= y0 + j * stepY <= 615 for j. With a step of 16 and y0 = -3200 this gives 199
      // to 238, rows -16 to 608. The division is done in doubles because integer division rounds
      // negative values towards zero.
      jFrom = std::max(jFrom, int32_t(std::ceil(double(-17 - y0) / stepY)));
      jTo = std::min(jTo, int32_t(std::floor(double(600 + 16 - 1 - y0) / stepY)));
    }
    for (int32_t j = jFrom; j <= jTo; ++j) {
      const int32_t cx = ViewCellX + i - 200, cy = ViewCellY + j - 200;
      int32_t sx, sy;
      CellToPixel(cx, cy, sx, sy);
      sx -= ViewX;
      sy -= ViewY;
      // Still needed for the columns, which the run of j does not limit.
      if (sx < -48 || sx >= 800 + 48 || sy < -17 || sy >= 600 + 16) continue;
      if (IsCellBlocked(cx, cy)) DrawMark(MarkPicture.get(), 33, sx - 48, sy - 16);
    }
  }
}

// --- The hovered piece's label --------------------------------------------------------

void TZOV_NPCModule::DrawLabel() {
  if (!HomeLayout || !HomeBuildings || !MapCtrl) return;
  const int32_t layout = HomeBuildings->CurrentLayout;
  // Both numbers index StoredLayouts, so either one out of range means no label.
  if (layout < 0 || layout >= TZOV_KDraw::MaxObjects || Slot < 0 || Slot >= TZOV_KDraw::MaxObjects) return;
  const FurnitureRecord& r = HomeBuildings->StoredLayouts[size_t(layout)][size_t(Slot)];
  struct TLabelRow {
    int16_t From, To, Step, Hx, Hy;
  };
  // Kinds From, From + Step, ... up to To: the label's lift from the cell.
  static constexpr TLabelRow kLabels[] = {
      {1, 3, 2, 80, 100},   {2, 4, 2, 0, 100},    {5, 7, 2, 60, 80},    {6, 8, 2, 10, 80},    {9, 11, 2, 70, 110},
      {10, 12, 2, -10, 110}, {13, 15, 2, 50, 130}, {14, 16, 2, -30, 130}, {17, 19, 2, 20, 90},  {18, 20, 2, 10, 90},
      {21, 24, 1, 20, 110}, {25, 27, 2, 60, 70},  {26, 28, 2, 0, 70},   {29, 31, 2, 30, 60},  {30, 32, 2, 0, 70},
      {33, 35, 2, 70, 150}, {34, 36, 2, 0, 150},  {37, 39, 2, 60, 100}, {38, 40, 2, 20, 100}, {41, 43, 2, 80, 120},
      {42, 44, 2, -30, 120}, {45, 47, 2, 70, 120}, {46, 48, 2, -30, 120}, {49, 51, 2, 50, 70}, {50, 52, 2, 15, 65},
      {53, 55, 2, 50, 65},  {54, 56, 2, 15, 65},  {57, 58, 1, 30, 80},  {59, 60, 1, 30, 70},  {61, 64, 1, 30, 70},
      {65, 68, 3, 0, 100},  {66, 67, 1, 30, 100}, {69, 72, 1, 0, 100},  {73, 74, 1, 0, 100},  {75, 75, 1, 32, 100},
      {76, 76, 1, 30, 110}, {77, 77, 1, 24, 58}};
  int32_t hx = 0, hy = 0;
  bool found = false;
  for (const TLabelRow& row : kLabels)
    if (r.Kind >= row.From && r.Kind <= row.To && (r.Kind - row.From) % row.Step == 0) {
      hx = row.Hx, hy = row.Hy, found = true;
      break;
    }
  // A kind in no row gets an empty name, and so no label.
  const std::string name = found ? HomeLayout->CategoryName(r.Kind) : std::string();
  int32_t wx, wy;
  HomeLayout->CellToPixel(r.CellX, r.CellY, wx, wy);
  if (!name.empty() && ChineseRenderer && BackSurface)
    ChineseRenderer->DrawText(wx - hx - MapCtrl->FViewLeft, wy - hy - MapCtrl->FViewTop, 0, 0xFFE0, 0, 300, 20, name,
                              *BackSurface, true);
}
