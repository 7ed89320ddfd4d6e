/*
 * Keeps the scene's placed objects in a fixed array of slots and builds them from message bodies.
 * The readers decode records and pass them to AddItem, which takes a free slot and turns the
 * announced point into drawing origin, anchor and blocked cells. Every scan stops at HighWater, so
 * AddItem and RemoveSlot must keep it and Count in step with the slots. Tick steps the objects and
 * delays their destruction until its loop is over; drawing and the blocked tests read the same
 * slots. A family has to be loaded before its work areas are added, because their cell offsets
 * arrive with the pictures.
 */
#include "world/ItemNpc.h"

#include <algorithm>
#include <cstdio>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/Barbecue.h"
#include "world/wb_man.h"

std::unique_ptr<TDorv_ItemNpcManager> ItemNpcManager;

namespace {

// Maps a family to its index in FLoaded. A kind without a picture set of its own, such as
// SnowmanKind, gives -1, and the callers treat that as nothing to load.
int FamilySlot(uint8_t Family) {
  switch (Family) {
    case CampfireKind: return 0;
    case WishTreeKind: return 1;
    case SandCastleKind: return 2;
    case WorkAreaKind: return 3;
    case StallKind: return 4;
    default: return -1;
  }
}

// The wish tree's light positions, relative to the tree's origin.
constexpr uint16_t TreeLights[39][2] = {
    {89, 1},    {99, 38},   {81, 44},   {116, 62},  {106, 72},  {93, 84},   {76, 89},
    {60, 99},   {131, 88},  {116, 103}, {104, 115}, {88, 123},  {66, 130},  {48, 135},
    {35, 143},  {147, 133}, {129, 143}, {114, 159}, {89, 171},  {66, 177},  {41, 181},
    {17, 183},  {165, 164}, {142, 180}, {122, 195}, {92, 208},  {63, 217},  {38, 223},
    {11, 230},  {179, 210}, {158, 224}, {135, 235}, {99, 250},  {73, 258},  {42, 261},
    {14, 265},  {193, 247}, {173, 264}, {141, 274}};

// Rows 0-5 of the work-area offset table (dx1, dy1, dx2, dy2).
constexpr int16_t WorkOffsetTable[6][4] = {{-40, -25, 50, -30}, {-40, -25, 40, 30},
                                           {-40, 25, 40, 30},   {-40, 25, 50, -30},
                                           {-50, 0, 50, 0},     {0, -40, 0, 40}};


// Pads to at least two digits, so 7 becomes "07" and 39 stays "39", matching picture names such as
// "TL07" and "Vendor10".
std::string TwoDigits(int N) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", N);
  return text;
}

// Integer division toward zero, as the cell origins want it.
int16_t Cell(int32_t Pixels) { return int16_t(Pixels / 16); }

}  // namespace

// TickCampfire takes its frame numbers modulo FramesA and FramesB, so both must stay above zero
// for a campfire. For a castle FramesB is no frame count: it starts at 13 and counts the steps of
// the completion effect upwards. Kinds not listed keep zeros.
TDorv_ItemNpc::TDorv_ItemNpc(uint8_t ObjectKind) : Kind(ObjectKind) {
  switch (ObjectKind) {
    case CampfireKind: Interval = 120, FramesA = 4, FramesB = 6, Variant = 2; break;
    case WishTreeKind: Interval = 150, FramesA = 2, FramesB = 13; break;
    case SandCastleKind: Interval = 80, FramesA = 13, FramesB = 13; break;
    case WorkAreaKind: Interval = 160, FramesA = 5; break;
    default: break;
  }
}

// --- The manager ------------------------------------------------------------------

TDorv_ItemNpcManager::TDorv_ItemNpcManager() = default;
// Defined here and not in the header because the header only forward-declares the picture class,
// and unique_ptr needs the full type to delete one.
TDorv_ItemNpcManager::~TDorv_ItemNpcManager() = default;

bool TDorv_ItemNpcManager::IsLoaded(uint8_t Family) const {
  const int slot = FamilySlot(Family);
  return slot >= 0 && FLoaded[slot] != 0;
}

// A family is loaded once and then costs only a flag test, so this can be called before every
// placement. A kind without a picture family is ignored.
void TDorv_ItemNpcManager::EnsureLoaded(uint8_t Family) {
  if (FamilySlot(Family) >= 0 && !IsLoaded(Family)) LoadPictures(Family);
}

// The pointer is borrowed: it dies with Clear or when the family is loaded again. An empty slot,
// missing pixels or a zero size all give null, so callers need only the one test before drawing.
const Twb_Mem8bit* TDorv_ItemNpcManager::Picture(int32_t Index) const {
  if (Index < 0 || Index >= ItemNpcPics::Count) return nullptr;
  const Twb_Mem8bit* p = Pictures[size_t(Index)].get();
  return p && p->Bits && p->Width > 0 && p->Height > 0 ? p : nullptr;
}

// Each set call replaces what the slot held, so loading a family again frees its earlier pictures.
void TDorv_ItemNpcManager::LoadPictures(uint8_t Family) {
  using namespace ItemNpcPics;
  const int slot = FamilySlot(Family);
  if (slot < 0) return;
  auto set = [this](int32_t Index, Twb_MrgFile* Archive, const std::string& Name) {
    Pictures[size_t(Index)] = LoadKeyedPicture(Archive, Name);
  };
  const auto first = Twb_MrgFile::OpenOptional("pic\\ItemNpc1.mrg");
  switch (Family) {
    case CampfireKind: {
      static const char* const Grills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
      static const char* const Fires[] = {"bfire", "mfire", "sfire"};
      for (int i = 0; i < 5; ++i) set(Grill + i, first.get(), Grills[i]);
      for (int i = 0; i < 3; ++i) set(Fire + i, first.get(), Fires[i]);
      break;
    }
    case WishTreeKind:
      set(Tree, first.get(), "XMasTree");
      // Snowman slots that are already filled are left alone; the other slots of this family are
      // loaded anew.
      for (int i = 0; i < 5; ++i)
        if (!Pictures[size_t(Snowman + i)])
          set(Snowman + i, first.get(), "snowpm" + std::to_string(i + 1));
      for (int i = 0; i < 39; ++i) set(Light + i, first.get(), "TL" + TwoDigits(i + 1));
      // DrawTreeLights checks that LightX holds 39 entries before it indexes either list, so both
      // are sized and filled here together.
      LightX.assign(39, 0);
      LightY.assign(39, 0);
      for (size_t i = 0; i < 39; ++i) LightX[i] = TreeLights[i][0], LightY[i] = TreeLights[i][1];
      LightList.clear();
      break;
    case SandCastleKind: {
      const auto second = Twb_MrgFile::OpenOptional("pic\\ItemNpc2.mrg");
      set(CastleBase, second.get(), "ksand00");
      // Six pictures per sub-kind lie in a row: k = 2, p = 3 gives slot 54 + 6 + 2 = 62, picture
      // "ksand23". DrawSandCastle computes the same index.
      for (int k = 1; k <= 3; ++k)
        for (int p = 1; p <= 6; ++p)
          set(Castle + 6 * (k - 1) + p - 1, second.get(),
              "ksand" + std::to_string(k) + std::to_string(p));
      // The effect pictures come from the martial-art archives, kept open.
      set(CastleEffect, KFPictureArchives[0].get(), "012");
      set(CastleEffect + 1, KFPictureArchives[5].get(), "374");
      set(CastleEffect + 2, KFPictureArchives[0].get(), "014");
      break;
    }
    case WorkAreaKind: {
      static const char* const Names[] = {"sun",    "moon",   "star",   "rTree1", "rTree2",
                                          "yTree1", "yTree2", "bTree1", "bTree2", "yfish",
                                          "rfish",  "bfish"};
      // The twelve names run on through three neighbouring index groups, Ore 75-77, TreeArea 78-83
      // and Fish 84-86, so their order must follow the enum.
      for (int i = 0; i < 12; ++i) set(Ore + i, first.get(), Names[i]);
      const auto second = Twb_MrgFile::OpenOptional("pic\\ItemNpc2.mrg");
      static const char* const Seeds[] = {"rSeed", "ySeed", "bSeed"};
      for (int i = 0; i < 3; ++i) set(Seed + i, second.get(), Seeds[i]);
      // AddItem reads these offsets for mining and farming areas. Until they are copied the table
      // is all zero, and the three cell blocks of such an area would fall on one spot.
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) WorkOffsets[r][c] = WorkOffsetTable[r][c];
      break;
    }
    case StallKind: {
      const auto second = Twb_MrgFile::OpenOptional("pic\\ItemNpc2.mrg");
      for (int s = 1; s <= 10; ++s) set(Vendor + s - 1, second.get(), "Vendor" + TwoDigits(s));
      // The names start at 11 but the slots at Goods, so "goods11" goes to slot 100 and "goods20"
      // to 109.
      for (int s = 11; s <= 20; ++s) set(Goods + s - 11, second.get(), "goods" + std::to_string(s));
      set(Sign, second.get(), "Vendor22");
      break;
    }
    default: break;
  }
  // Set whether or not the pictures were found, so EnsureLoaded does not try a missing archive
  // again on each call. Picture then returns null for the empty slots.
  FLoaded[slot] = 1;
}

// Slots from HighWater upwards are empty by the manager's rule, so the loop need not visit them.
// Clearing the load flags along with the pictures makes the next EnsureLoaded fetch them again.
void TDorv_ItemNpcManager::Clear() {
  for (int32_t i = 0; i < HighWater; ++i) Items[size_t(i)].reset();
  Count = HighWater = 0;
  for (auto& p : Pictures) p.reset();
  for (uint8_t& f : FLoaded) f = 0;
  LightList.clear();
}

// Accepts the -1 of a failed search, so GetItem(IndexOf(...)) is null for an unknown id. The
// manager keeps ownership.
TDorv_ItemNpc* TDorv_ItemNpcManager::GetItem(int32_t Index) const {
  if (Index < 0 || Index >= Capacity) return nullptr;
  return Items[size_t(Index)].get();
}

int32_t TDorv_ItemNpcManager::FindFreeSlot() const {
  // A full manager has none, and without a hole below the high water the
  // first free slot is there: a long placement message asks thousands of
  // times.
  if (Count >= Capacity) return -1;
  // Equal numbers mean every slot below HighWater is filled. With Count 4 and HighWater 5 there is
  // one hole, and the scan below finds it.
  if (Count == HighWater) return HighWater;
  for (int32_t i = 0; i < HighWater; ++i)
    if (!Items[size_t(i)]) return i;
  return HighWater;
}

// An id is unique at most within its kind, since a player id and a map number can be the same
// number. Castles may repeat an id; the lowest slot wins then.
int32_t TDorv_ItemNpcManager::IndexOf(int32_t Id, uint8_t Kind) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDorv_ItemNpc* o = Items[size_t(i)].get();
    if (o && o->Id == Id && o->Kind == Kind) return i;
  }
  return -1;
}

// Compares addresses and not ids, which finds the right slot even when two castles carry the same
// id.
int32_t TDorv_ItemNpcManager::SlotOf(const TDorv_ItemNpc* Object) const {
  for (int32_t i = 0; i < HighWater; ++i)
    if (Object && Items[size_t(i)].get() == Object) return i;
  return -1;
}

// Returns the slot, or -1 when the manager is full. Left and Top are the picture's origin, while
// the anchor decides visibility and drawing depth; each kind derives both from the announced point
// by its own fixed offsets.
int32_t TDorv_ItemNpcManager::AddItem(int32_t Id, uint8_t Kind, int32_t X, int32_t Y,
                                      uint8_t SubKind, uint8_t Value) {
  const int32_t slot = FindFreeSlot();
  if (slot < 0) return -1;
  ++Count;
  if (slot == HighWater) ++HighWater;
  Items[size_t(slot)] = std::make_unique<TDorv_ItemNpc>(Kind);
  TDorv_ItemNpc& o = *Items[size_t(slot)];
  o.Id = Id;
  o.SubKind = SubKind;
  o.Value = Value;
  switch (Kind) {
    case CampfireKind:
      o.Left = X - 52, o.Top = Y - 76, o.AnchorX = X, o.AnchorY = Y;
      // Any other value, such as 255 for no fire, keeps the constructor's glow 2, which is not
      // shown because DrawCampfire draws fire and glow only up to value 2.
      if (Value == 0) o.Variant = 2;
      if (Value == 1) o.Variant = 3;
      if (Value == 2) o.Variant = 1;
      break;
    case WishTreeKind:
      o.Left = X, o.Top = Y, o.AnchorX = X + 110, o.AnchorY = Y + 320;
      // Joins the two bytes AddWishTree split the seconds into: 255 + 46 gives 301, a dark tree.
      o.Seconds = int16_t(SubKind + Value);
      break;
    case SandCastleKind:
      o.Left = X - 40, o.Top = Y - 146, o.AnchorX = o.Left + 52, o.AnchorY = o.Top + 76;
      // SetCastleStage finds the castle by its slot, so the object must already be stored in Items
      // at this point.
      SetCastleStage(slot, Value);
      // The name is looked up once, here. UpdateValue later compares this stored text to tell the
      // own organisation's castles from others.
      o.Caption = OrganisationNameOf(Id);
      break;
    case WorkAreaKind: {
      const int16_t* row2 = WorkOffsets[2];
      const int16_t* row0 = WorkOffsets[0];
      switch (Value) {
        case 1:
          o.Left = X - 96, o.Top = Y - 220, o.AnchorX = o.Left, o.AnchorY = o.Top + 235;
          o.OffsetRow = 0;
          o.Cells[0] = {Cell(o.Left + 80), Cell(o.Top + 208)};
          break;
        case 2:
          o.Left = X - 32, o.Top = Y - 25, o.AnchorX = o.Left + 32, o.AnchorY = o.Top;
          o.OffsetRow = 2, o.Interval = 250;
          break;
        case 3:
        case 4: {
          o.Left = X - 25, o.Top = Y - 32, o.AnchorX = o.Left, o.AnchorY = o.Top + 32;
          o.OffsetRow = Value == 3 ? 2 : 0;
          const int16_t* d = Value == 3 ? row2 : row0;
          // The middle block and two side blocks. Mining at (800, 480) uses row 2 (-40, 25, 40,
          // 30) and gives the cells (50, 30), (47, 31) and (52, 31), because 760 / 16 and 840 / 16
          // are cut to 47 and 52.
          o.Cells[0] = {Cell(X), Cell(Y)};
          o.Cells[1] = {Cell(X + d[0]), Cell(Y + d[1])};
          o.Cells[2] = {Cell(X + d[2]), Cell(Y + d[3])};
          break;
        }
        default: break;
      }
      break;
    }
    case StallKind:
      o.Left = X - 140, o.Top = Y - 70, o.AnchorX = o.Left, o.AnchorY = o.Top;
      // The sign point depends on the stall's style. Style 1 puts it at the announced X, since
      // Left is X - 140; a style outside 1-10 leaves it at (0, 0).
      switch (SubKind) {
        case 1: o.SignX = o.Left + 140, o.SignY = o.Top - 42; break;
        case 2: o.SignX = o.Left + 162, o.SignY = o.Top - 26; break;
        case 3: case 7: case 8: o.SignX = o.Left + 151, o.SignY = o.Top - 46; break;
        case 4: case 5: o.SignX = o.Left + 174, o.SignY = o.Top - 50; break;
        case 6: o.SignX = o.Left + 172, o.SignY = o.Top - 47; break;
        case 9: o.SignX = o.Left + 150, o.SignY = o.Top - 30; break;
        case 10: o.SignX = o.Left + 168, o.SignY = o.Top - 57; break;
        default: break;
      }
      break;
    default: break;
  }
  return slot;
}

// Removes one object per call, so with a repeated castle id the others stay.
void TDorv_ItemNpcManager::RemoveItem(int32_t Id, uint8_t Kind) {
  const int32_t slot = IndexOf(Id, Kind);
  if (slot < 0) return;
  // A castle whose completion effect plays removes itself when it ends.
  if (Kind == SandCastleKind && Items[size_t(slot)]->Effect == 1) return;
  RemoveSlot(slot);
}

// The slot is free at once in both cases, because a moved-from unique_ptr is empty. During Tick
// the object itself lives on in FDeferred, as its own method may still be running. HighWater then
// drops past all trailing holes: with slots 0 and 2 in use, removing 2 brings it to 1.
void TDorv_ItemNpcManager::RemoveSlot(int32_t Slot) {
  if (Slot < 0 || Slot >= HighWater || !Items[size_t(Slot)]) return;
  --Count;
  if (FTicking)
    FDeferred.push_back(std::move(Items[size_t(Slot)]));
  else
    Items[size_t(Slot)].reset();
  while (HighWater > 0 && !Items[size_t(HighWater - 1)]) --HighWater;
}

// Castles and mining areas block a rectangle of half-width w and half-height h around a centre
// measured from the drawing origin. Left and top edges count as inside, right and bottom edges do
// not. Kinds without a footprint are skipped.
bool TDorv_ItemNpcManager::IsPointBlocked(int32_t X, int32_t Y, int32_t OnlyKind) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDorv_ItemNpc* o = Items[size_t(i)].get();
    if (!o || (OnlyKind >= 0 && o->Kind != OnlyKind)) continue;
    int32_t ox, oy, w, h;
    if (o->Kind == SandCastleKind) {
      ox = 65, oy = 65, w = 100, h = 100;
    } else if (o->Kind == WorkAreaKind && o->Value == 3) {
      ox = 30, oy = 40, w = 90, h = 40;
    } else if (o->Kind == StallKind) {
      // The stall's box against the 250 x 150 box below and around the point.
      const TRect stall{o->Left + 15, o->Top + 10, o->Left + 265, o->Top + 140};
      const TRect probe{X - 125, Y, X + 125, Y + 150};
      // The boxes overlap when the larger start lies before the smaller end on both axes. Boxes
      // that only touch do not block each other.
      if (std::max(stall.Left, probe.Left) < std::min(stall.Right, probe.Right) &&
          std::max(stall.Top, probe.Top) < std::min(stall.Bottom, probe.Bottom))
        return true;
      continue;
    } else {
      continue;
    }
    const int32_t cx = o->Left + ox, cy = o->Top + oy;
    if (X >= cx - w && X < cx + w && Y >= cy - h && Y < cy + h) return true;
  }
  return false;
}

bool TDorv_ItemNpcManager::IsCellTaken(int32_t Column, int32_t Row) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDorv_ItemNpc* o = Items[size_t(i)].get();
    if (!o || o->Kind != WorkAreaKind) continue;
    for (const TDorv_ItemNpc::TCell& c : o->Cells)
      if (c.Column <= Column && Column < c.Column + 5 && c.Row <= Row && Row < c.Row + 2)
        return true;
  }
  return false;
}

// Clips each 5 x 2 block to the window before writing. A block at (50, 30) in a 10 x 20 window
// starting at (52, 20) marks columns 52-54 of rows 30 and 31, beginning at index 10 x 10 + 0 =
// 100.
void TDorv_ItemNpcManager::MarkTakenCells(int32_t Left, int32_t Top, int32_t Columns, int32_t Rows,
                                          std::vector<uint8_t>& Taken) const {
  if (Columns <= 0 || Rows <= 0) return;
  // A list that is too short grows with zeros; marks already in it are kept.
  if (Taken.size() < size_t(Columns) * size_t(Rows)) Taken.resize(size_t(Columns) * size_t(Rows), 0);
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDorv_ItemNpc* o = Items[size_t(i)].get();
    if (!o || o->Kind != WorkAreaKind) continue;
    for (const TDorv_ItemNpc::TCell& c : o->Cells) {
      const int32_t c0 = std::max(int32_t(c.Column), Left), c1 = std::min(c.Column + 5, Left + Columns);
      const int32_t r0 = std::max(int32_t(c.Row), Top), r1 = std::min(c.Row + 2, Top + Rows);
      for (int32_t r = r0; r < r1; ++r)
        for (int32_t col = c0; col < c1; ++col) Taken[size_t(r - Top) * size_t(Columns) + size_t(col - Left)] = 1;
    }
  }
}

namespace {
// The walks ask about taken cells only while work areas or stall places are
// drawn.
bool PlacedObjectsTakeCells() {
  return ItemNpcManager && (ItemNpcManager->IsLoaded(WorkAreaKind) || ItemNpcManager->IsLoaded(StallKind));
}
}  // namespace

bool Twb_ManManager::IsPlacedObjectCell(int32_t Column, int32_t Row) {
  return PlacedObjectsTakeCells() && ItemNpcManager->IsCellTaken(Column, Row);
}

void Twb_ManManager::MarkPlacedObjectCells(int32_t Left, int32_t Top, int32_t Columns, int32_t Rows,
                                           std::vector<uint8_t>& Taken) {
  // Zeroed first, so the caller gets a window of the right size with no cell taken even when there
  // is no manager. Negative sizes count as 0.
  Taken.assign(size_t(std::max(Columns, 0)) * size_t(std::max(Rows, 0)), 0);
  if (PlacedObjectsTakeCells()) ItemNpcManager->MarkTakenCells(Left, Top, Columns, Rows, Taken);
}

// HighWater is read anew on each pass because a finished castle can lower it from inside the loop.
void TDorv_ItemNpcManager::Tick() {
  const TMapObject* hovered = MenuHandler ? MenuHandler->FHovered.MapObject() : nullptr;
  bool anyHovered = false;
  FTicking = true;
  for (int32_t i = 0; i < HighWater; ++i)
    if (TDorv_ItemNpc* o = Items[size_t(i)].get()) {
      o->Tick();
      // The object may just have removed itself, but deferral keeps its address valid for this
      // comparison until the loop ends.
      if (hovered == o) anyHovered = true;
    }
  FTicking = false;
  FDeferred.clear();
  // DrawHoverText turns cursor 51 into 52 over a campfire; this turns it back once the mouse is on
  // none of the placed objects.
  if (!anyHovered && MouseCursor && MouseCursor->FShape == 52) MouseCursor->SetShape(51);
  // The barbecue window refers to its campfire by slot, so it closes when that slot has become
  // empty.
  if (Barbecue && !GetItem(Barbecue->CampfireSlot)) Barbecue->Close();
}

void TDorv_ItemNpcManager::RegisterForDraw(int32_t CameraX, int32_t CameraY) {
  if (!MapCtrl) return;
  // The test uses the anchor point alone, so the margin of 150 pixels keeps objects whose anchor
  // is just off the screen but whose picture still reaches into it.
  const TRect view{CameraX - 150, CameraY - 150, CameraX + 950, CameraY + 690};
  for (int32_t i = 0; i < HighWater; ++i) {
    TDorv_ItemNpc* o = Items[size_t(i)].get();
    if (o && o->AnchorX >= view.Left && o->AnchorX < view.Right && o->AnchorY >= view.Top &&
        o->AnchorY < view.Bottom)
      MapCtrl->AddToDrawList(o, 0, o->AnchorX, o->AnchorY);
  }
}

// --- Message readers ------------------------------------------------------------------
// A negative id or a record cut short ends the message; what came before stays.

void TDorv_ItemNpcManager::AddObjectList(const std::string& Body, uint8_t Kind) {
  RecordReader r(Body);
  // Ten bytes are the id (4), x and y (2 each), sub-kind and value (1 each). Checking first means
  // a trailing partial record is never read.
  while (r.Has(10)) {
    const int32_t id = r.I32();
    const uint16_t x = r.U16(), y = r.U16();
    uint8_t sub = r.U8();
    const uint8_t value = r.U8();
    if (id < 0) return;
    if (Kind == CampfireKind) {
      // The message says 0 for an empty grill, but ApplyGrill tests for 255, so it is changed here
      // as in SetCampfireGrill.
      if (sub == 0) sub = 255;
      if (IndexOf(id, CampfireKind) >= 0) continue;
    }
    // A full manager places none of the rest either.
    if (AddItem(id, Kind, x, y, sub, value) < 0) return;
  }
}

void TDorv_ItemNpcManager::SetCampfireGrill(int32_t Id, uint8_t Grill) {
  if (TDorv_ItemNpc* o = GetItem(IndexOf(Id, CampfireKind))) o->SubKind = Grill == 0 ? 255 : Grill;
}

void TDorv_ItemNpcManager::SetCampfireFire(int32_t Id, uint8_t Fire) {
  if (TDorv_ItemNpc* o = GetItem(IndexOf(Id, CampfireKind))) {
    o->Value = Fire;
    o->Variant = Fire == 1 ? 3 : 1;
  }
}

// Seconds are split over SubKind and Value, each a byte, which is why 510 is the limit. 200
// becomes 200 and 0; the dark 301 becomes 255 and 46. AddItem adds them up again.
void TDorv_ItemNpcManager::AddWishTree(const std::string& Body) {
  if (Body.size() < 8) return;
  RecordReader r(Body);
  const uint16_t id = r.U16(), x = r.U16(), y = r.U16();
  int32_t seconds = r.U16();
  // 0 stands for a dark tree; the seconds travel over two bytes.
  if (seconds == 0) seconds = 301;
  if (seconds > 510) return;
  const uint8_t sub = seconds <= 255 ? uint8_t(seconds) : 255;
  const uint8_t value = seconds <= 255 ? 0 : uint8_t(seconds - 255);
  AddItem(id, WishTreeKind, x - 110, y - 290, sub, value);
}

// The reference is valid until FreeItemNpcManager runs, so it should not be kept across a scene
// change.
TDorv_ItemNpcManager& PreparedItemNpcManager(uint8_t Family) {
  if (!ItemNpcManager) ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  if (Family != 0) ItemNpcManager->EnsureLoaded(Family);
  return *ItemNpcManager;
}

void FreeItemNpcManager() {
  if (!ItemNpcManager) return;
  // Clearing first destroys the objects while the global pointer still names the manager; reset()
  // sets that pointer to null before it deletes.
  ItemNpcManager->Clear();
  ItemNpcManager.reset();
}
