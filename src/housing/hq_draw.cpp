// The drawing of headquarters maps: the building picture cache (four
// archives, 50 slots in strict rotation), the layer grid and the three draw
// lists in depth order, the wall joining, the battle states' rubble and
// damaged pictures, the living view among the characters, the arranging
// view with its cursor and blocked-cell marks, and the guardians' labels.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/hq_windows.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "social/org/territory_menu.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// --- The picture cache --------------------------------------------------------------

TKMirt_CachePic::TKMirt_CachePic() {
  InstallHousingLayouts();
  const char* names[4] = {"pic\\KComMrg3.Mrg", "pic\\KComMrg2.Mrg", "pic\\KComMrg.Mrg", "pic\\KComMrg4.Mrg"};
  // The order matters twice: Slot takes a picture from the first archive that holds its name, and
  // the TMirt_KDraw constructor loads its mark picture from entry 2. An entry can be null, which
  // Slot skips.
  for (size_t i = 0; i < Archives.size(); ++i) Archives[i] = Twb_MrgFile::OpenOptional(DataFolder + names[i]);
}

TKMirt_CachePic::~TKMirt_CachePic() = default;

// Gives the cache slot of a picture, loading it on a miss. A hit does not move the rotation on, so
// a slot number holds its picture just until the rotation comes round to it again; look it up anew
// for each drawing instead of keeping it.
int32_t TKMirt_CachePic::Slot(uint16_t Picture) {
  for (int32_t s = 0; s < SlotCount; ++s)
    if (SlotPictureNumbers[size_t(s)] == Picture) return s;
  const int32_t s = NextSlot;
  SlotPictureNumbers[size_t(s)] = Picture;
  NextSlot = uint8_t((s + 1) % SlotCount);
  // Emptied before the search, so that a picture found in no archive leaves the slot empty instead
  // of showing its previous picture. The slot keeps the number, and later calls hit it without
  // searching the archives again.
  FSlotPictures[size_t(s)].reset();
  // Decoded pictures stay behind the slots: the rotation gives one back
  // without decoding it again.
  for (const auto& [number, picture] : FDecoded)
    if (number == Picture) {
      FSlotPictures[size_t(s)] = picture;
      return s;
    }
  const std::string name = TKZOV_CachePic::PictureName(Picture);
  for (const auto& archive : Archives) {
    if (!archive || archive->IndexOf(name) < 0) continue;
    std::shared_ptr<const Twb_Mem8bit> picture = LoadKeyedPicture(archive.get(), name);
    // The whole store is dropped at once when full. The slots share ownership of their pictures,
    // so those on show stay alive.
    if (FDecoded.size() >= MaxDecoded) FDecoded.clear();
    FDecoded.emplace_back(Picture, picture);
    FSlotPictures[size_t(s)] = std::move(picture);
    break;
  }
  return s;
}

// S outside the slots is clamped, and an empty slot gives a shared empty picture, so callers
// always get a valid reference. DrawPart tests Bits before it draws.
const Twb_Mem8bit& TKMirt_CachePic::SlotPicture(int32_t S) const {
  static const Twb_Mem8bit empty;
  const auto& picture = FSlotPictures[size_t(std::clamp(S, 0, SlotCount - 1))];
  return picture ? *picture : empty;
}

// The shift of a picture in screen pixels, zero for a number outside the table. Both ends of a
// range count: 917 lies in 916 to 919 and gives (28, 20).
void TKMirt_CachePic::PictureOffset(int32_t Picture, int32_t& Dx, int32_t& Dy) {
  struct TRow {
    int16_t From, To, Dx, Dy;
  };
  static constexpr TRow kRows[] = {
      {33, 33, 2, 0},      {36, 36, 2, 0},      {39, 39, 2, 0},      {301, 301, -24, 1},  {323, 324, 0, -16},
      {901, 906, 24, 0},   {916, 919, 28, 20},  {924, 924, 22, -25}, {925, 925, 10, -34}, {926, 926, 23, -15},
      {928, 928, -20, 137}, {929, 929, -113, 58}, {930, 930, -20, 22}, {931, 931, 19, -13}, {933, 933, 4, -20},
      {935, 935, 7, 18},   {936, 936, 0, -30},  {937, 937, -17, -30}, {938, 938, 20, 12}, {939, 939, 32, -25},
      {940, 940, -15, 8},  {941, 941, -10, -5}, {942, 942, 9, 0},    {943, 943, 25, 10},  {944, 944, 18, -28},
      {946, 946, -22, -10}, {947, 947, 24, -45}, {949, 949, 4, -31}, {950, 950, 25, -42}, {951, 951, -9, -10},
      {952, 952, -15, -28}, {953, 953, 122, -17}, {954, 954, -150, -32}, {955, 955, 27, 68}, {956, 956, -45, -70}};
  Dx = Dy = 0;
  for (const TRow& r : kRows)
    if (Picture >= r.From && Picture <= r.To) {
      Dx = r.Dx;
      Dy = r.Dy;
      return;
    }
}

// True for all numbers outside the three ranges, so a new picture number can turn see-through
// unless it is added here. 304 and 374 pass, 305 and 373 do not.
bool TKMirt_CachePic::IsSeeThroughPicture(int32_t Picture) {
  return !((Picture >= 18 && Picture <= 32) || (Picture >= 305 && Picture <= 373) || (Picture >= 920 && Picture <= 956));
}

namespace {

// The tint of draw modes 1..9 (11..19 see-through with the same).
TColor565 ModeTint(int32_t Mode) {
  // The last digit picks the tint: 4 and 14 both give 0x5640. DrawPart handles modes 0 and 10
  // itself and does not ask for their tint.
  switch (Mode % 10) {
    case 2: return 0x0640;
    case 3: return 0x0014;
    case 4: return 0x5640;
    case 5: return 0x5014;
    case 6: return 0x194A;
    case 7: return 0x5294;
    case 9: return 0x0C80;
    default: return 0x5000;  // 1 and 8: refused placement
  }
}

bool IsBattleView() { return SceneMode() == TSceneMode::Battle; }

}  // namespace

// Draws one picture of a building at its cell, in the manner of the current scene mode. The result
// is the building's slot when the part was drawn see-through in front of the player, else -1.
int32_t TKMirt_CachePic::DrawPart(int32_t ViewX, int32_t ViewY, uint8_t State, int32_t Slot, int32_t ModeHigh,
                                  int32_t ModeLow, uint16_t Picture, uint8_t Layer, int32_t CellY, int32_t CellX) {
  if (!HqLayout) return -1;
  TMirt_KDraw& draw = *HqLayout;
  // The see-through state lasts over consecutive parts of one building. The first part of another
  // slot ends it.
  if (Slot != SeeThroughSlot) SeeThroughActive = false;
  const TSceneMode mode = SceneMode();
  const bool battle = mode == TSceneMode::Battle, arranging = mode == TSceneMode::HqLayoutEditing;
  // These replacements come before the record is read, so that frame count, anchor and base height
  // are those of the picture really drawn. 705 to 708 become 701 to 704.
  if (battle && Picture == 304) Picture = 303;
  if (battle && Picture >= 705 && Picture <= 708) Picture = uint16_t(Picture - 4);
  const TKindShapeFiles::TPictureRecord& record = draw.Shapes.Picture(Picture);
  uint16_t drawn = Picture;
  if (record.Frames >= 2) {
    // Each animated part, in drawing order, keeps its own phase, which steps
    // on every second frame.
    uint8_t& phase = draw.PhaseTable[draw.PhaseIndex];
    // The table starts with random values up to 99, so a phase can exceed the frame count until
    // its first step, hence the second remainder below. With 4 frames, a phase of 57 shows frame 1
    // on an odd count and steps to 58 % 4 = 2 on an even one.
    if (draw.FrameCounter % 2 == 0) phase = uint8_t((phase + 1) % record.Frames);
    drawn = uint16_t(Picture + phase % record.Frames);
    // PaintMap and PaintEdit set the index back to 0, so the n-th animated part of a frame finds
    // the same phase again as long as the drawing order holds. Past 1024 parts the phases are
    // shared.
    draw.PhaseIndex = uint16_t((draw.PhaseIndex + 1) & 1023);
  }
  int32_t sx, sy;
  draw.CellToPixel(CellX, CellY, sx, sy);
  sx -= ViewX;
  sy -= ViewY;
  // Stays null for a slot without a building kind or with a kind beyond the module list. It is
  // handed to the hit tests below as the owner of the part.
  TMirt_NPCModule* module = nullptr;
  if (HqBuildings) {
    const int32_t kind = HqBuildings->KindAt(Slot);
    if (kind > 0 && kind < int32_t(HqBuildings->Modules.size())) module = HqBuildings->Modules[size_t(kind)].get();
  }
  if (Picture >= 1001 && Picture <= 1008) {
    // The guardians stand as their holy beasts' figures: their label goes
    // at the cell.
    if (HqBuildings) {
      // DrawLabel adds its offsets to this point, so it must run before another guardian is drawn
      // and overwrites it.
      HqBuildings->LabelX = sx;
      HqBuildings->LabelY = sy;
    }
    // The beasts stand in their animated motion (3): the sprite drawer
    // shows nothing for a motion outside 1 to 3.
    const int32_t figure = HolyBeastZones[size_t(Picture - 1001)].Figure;
    if (MainRole && BackBuffer && BackBuffer->Bits && figure != 0)
      MainRole->DrawSprite(sx, sy, battle || arranging ? nullptr : module, figure, 3, 0, draw.FrameCounter, *BackBuffer,
                           0, false, 1, 1, 0, 0);
    // Remembered even when no figure was drawn. Parts drawn later within a box of 5 around this
    // cell become a mesh and take no hit test, see nearSprite below.
    LastSpriteX = CellX;
    LastSpriteY = CellY;
    return -1;
  }
  if (!BackBuffer || !BackBuffer->Bits) return -1;
  // The parameter Slot, the building's, hides the method of the same name, hence this->. The two
  // numberings have nothing in common.
  const Twb_Mem8bit& picture = SlotPicture(this->Slot(drawn));
  if (!picture.Bits) return -1;
  // The picture's lower edge lies 16 pixels below the cell's point, whatever its height.
  int32_t y = sy - picture.Height + 16;
  const int32_t half = picture.Width >= 97 ? picture.Width / 2 : 0;
  // Pictures of 97 pixels and wider are centred first, and anchor 0 then moves any picture 48 to
  // the left. At sx 400, a width of 192 with anchor 0 gives 400 - 96 - 48 = 256; a width of 96
  // gives 352.
  int32_t x = record.Anchor == 0 ? sx - half - 48 : sx - half;
  int32_t dx, dy;
  // Asked with the base number, not the animated one, so that the frames of one part share a shift
  // and do not jump into a neighbouring row of the table.
  PictureOffset(Picture, dx, dy);
  x += dx;
  y += dy;
  // The picture sinks by 10 pixels with each step of the frame counter: 180 above its place at 0,
  // in place at 18.
  if (battle && Picture == 912) y += draw.FrameCounter * 10 - 180;
  if (arranging || battle) {
    // The two digits form the mode: 0 plain, 1 to 9 tinted, 10 mesh, 11 to 19 tinted mesh. High 1
    // and low 2 make 12, a mesh in the tint of mode 2. From 20 on nothing is drawn.
    const int32_t m = ModeHigh * 10 + ModeLow;
    if (m == 0) BackBuffer->Draw(x, y, picture, true);
    else if (m <= 9) BackBuffer->DrawBlend(x, y, picture, ModeTint(m));
    else if (m == 10) BackBuffer->DrawMesh(x, y, picture);
    else if (m <= 19) BackBuffer->DrawMeshBlend(x, y, picture, ModeTint(m));
    // The battle and arranging views end here, without hit test, see-through handling or war
    // effects.
    return -1;
  }
  const bool nearSprite = SceneHandle && SceneHandle->IsWithinBox(5, CellX, CellY, LastSpriteX, LastSpriteY);
  // A former part of this building already covered the player, so the rest follows as a mesh
  // without testing its own rectangle.
  if (Slot == SeeThroughSlot && SeeThroughActive) {
    if (nearSprite) BackBuffer->DrawMesh(x, y, picture);
    else BackBuffer->DrawMeshAndHitTest(module, draw.MouseX, draw.MouseY, x, y, picture);
    if (GameSet && GameSet->WarEffectsShown()) draw.DrawWarEffects(Picture, x, State, y);
    return Slot;
  }
  const Twb_Man* own = OwnMan();
  if (own && Layer > 0 && IsSeeThroughPicture(Picture)) {
    const int32_t ox = own->FPosX - ViewX, oy = own->FPosY - ViewY;
    // The player counts as hidden inside the picture's rectangle less its lowest BaseHeight + 10
    // pixels, so that standing before the base does not turn the building see-through. With y 100,
    // height 200 and base height 30, oy from 100 to 260 counts. Parts of the building drawn
    // earlier in this frame stay solid.
    if (ox >= x && ox <= x + picture.Width && oy >= y && oy <= y + picture.Height - record.BaseHeight - 10) {
      SeeThroughSlot = Slot;
      SeeThroughActive = true;
      if (nearSprite) BackBuffer->DrawMesh(x, y, picture);
      else BackBuffer->DrawMeshAndHitTest(module, draw.MouseX, draw.MouseY, x, y, picture);
      if (GameSet && GameSet->WarEffectsShown()) draw.DrawWarEffects(Picture, x, State, y);
      return Slot;
    }
  }
  if (nearSprite) BackBuffer->DrawMesh(x, y, picture);
  else BackBuffer->DrawAndHitTest(module, draw.MouseX, draw.MouseY, x, y, picture, true);
  if (GameSet && GameSet->WarEffectsShown()) draw.DrawWarEffects(Picture, x, State, y);
  return -1;
}

// --- The layer grid and draw lists -----------------------------------------------------

TMirt_KDraw::TLayerCell& TMirt_KDraw::LayerAt(int32_t CellX, int32_t CellY, int32_t Layer) {
  // The grid is made on first use. Cells lie by CellX, then CellY, with the three layers side by
  // side: cell (2, 5) on layer 1 is entry (2 * Cells + 5) * 3 + 1. Nothing is checked here, so the
  // caller must keep both coordinates below Cells and the layer within 0 to 2.
  if (LayerGrid.empty()) LayerGrid.resize(size_t(Cells) * Cells * 3);
  return LayerGrid[(size_t(CellX) * Cells + size_t(CellY)) * 3 + size_t(Layer)];
}

// The reading counterpart of LayerAt: it never makes the grid and gives null before it exists or
// for a cell off the map, so the wall joining can ask past the edge. The layer must still be 0 to
// 2.
const TMirt_KDraw::TLayerCell* TMirt_KDraw::LayerAtOrNull(int32_t CellX, int32_t CellY, int32_t Layer) const {
  if (LayerGrid.empty() || CellX < 0 || CellY < 0 || CellX >= Cells || CellY >= Cells) return nullptr;
  return &LayerGrid[(size_t(CellX) * Cells + size_t(CellY)) * 3 + size_t(Layer)];
}

namespace {
bool DrawnBefore(const DrawEntry& A, const DrawEntry& B) {
  // Lower ground line first, then from left to right. The comparison must stay strict, as
  // upper_bound and stable_sort require.
  return A.SortKey != B.SortKey ? A.SortKey < B.SortKey : A.XKey < B.XKey;
}
}  // namespace

// Adds one part to a draw list; an unknown list or a full one drops it silently. Sorted insertion
// relies on the list being in order already, so after adding with Sort false, SortDrawList has to
// run before the next sorted insertion.
void TMirt_KDraw::AddDrawEntry(uint16_t Picture, int32_t CellX, bool Sort, int32_t Slot, int32_t List, int32_t CellY) {
  if (List < 0 || List > 2) return;
  std::vector<DrawEntry>& list = DrawLists[List];
  if (list.size() >= size_t(DrawListSize)) return;
  int32_t width = 0;
  // The width comes from the picture itself, so adding a part goes through the cache and may take
  // a slot there.
  if (HouseCachePic) width = HouseCachePic->SlotPicture(HouseCachePic->Slot(Picture)).Width;
  const TKindShapeFiles::TPictureRecord& record = Shapes.Picture(Picture);
  int32_t wx, wy;
  CellToPixel(CellX, CellY, wx, wy);
  // Both keys are world pixels, independent of the view. With wy 320, base height 30, wx 400 and
  // width 192 they are 290 and 304.
  DrawEntry e{Picture, CellX, CellY, Slot, wy - record.BaseHeight, wx - (width >= 97 ? width / 2 : 0)};
  // Mirrors the anchor rule of the cache's DrawPart, where anchor 0 lies 48 further left. The 304
  // of the example becomes 352.
  if (record.Anchor == 1) e.XKey += 48;
  // Equal in both keys, the part added first stays first.
  if (Sort) list.insert(std::upper_bound(list.begin(), list.end(), e, DrawnBefore), e);
  else list.push_back(e);
}

void TMirt_KDraw::SortDrawList(int32_t List) {
  // The stable sort keeps parts with equal keys in the order they were added, as the sorted
  // insertion does.
  if (List >= 0 && List <= 2) std::stable_sort(DrawLists[List].begin(), DrawLists[List].end(), DrawnBefore);
}

void TMirt_KDraw::ClearDrawLists() {
  for (auto& list : DrawLists) list.clear();
  // The grid goes with the lists, so wall pieces find no neighbours until LayerAt has made it
  // anew. References from LayerAt are invalid from here on.
  LayerGrid.clear();
}

// --- One part and the wall joining ---------------------------------------------------

void TMirt_KDraw::DrawPart(int32_t ViewX, int32_t ViewY, uint8_t State, int32_t Slot, int32_t ModeHigh,
                           int32_t ModeLow, uint16_t Picture, uint8_t Layer, int32_t CellY, int32_t CellX) {
  // Picks the pictures for a part: wall pieces 1 to 6 depend on their neighbours in the layer
  // grid, others pass unchanged. The chosen pictures go straight to the cache, so a result of 4 to
  // 6 is not joined a second time.
  if (!HouseCachePic) return;
  auto part = [&](uint16_t P, int32_t Lift) {
    // The lift is added to the view, which moves the part up on the screen: 160 draws it 160
    // pixels higher.
    HouseCachePic->DrawPart(ViewX, ViewY + Lift, State, Slot, ModeHigh, ModeLow, P, Layer, CellY, CellX);
  };
  if (Picture < 1 || Picture > 6) return part(Picture, 0);
  // A neighbour joins when it holds a piece of the same wall, and in the
  // battle view when its building still stands.
  const bool battle = IsBattleView();
  auto joins = [&](int32_t X, int32_t Y, uint16_t From, uint16_t To) {
    const TLayerCell* cell = LayerAtOrNull(X, Y, Layer);
    if (!cell || cell->Picture < From || cell->Picture > To) return false;
    if (battle && HqBuildings && cell->Slot >= 0 && cell->Slot < TMirt_KBuildingNPC::ListSize &&
        HqBuildings->ZoneLists[0][size_t(cell->Slot)].State == 2)
      return false;
    return true;
  };
  if (Picture <= 3) {
    // Looks at the next cell along each axis. Picture 2 becomes 7 when alone, 5 with 9 above it
    // for a neighbour along CellY, 2 with 9 above it for one along CellX, and just the raised 9
    // with both.
    const int32_t mask = (joins(CellX + 1, CellY, 1, 3) ? 2 : 0) | (joins(CellX, CellY + 1, 1, 3) ? 1 : 0);
    switch (mask) {
      case 0: return part(7, 0);
      case 1: part(uint16_t(Picture + 3), 0); return part(uint16_t(Picture + 7), 160);
      case 2: part(Picture, 0); return part(uint16_t(Picture + 7), 160);
      default: return part(uint16_t(Picture + 7), 160);
    }
  }
  const int32_t mask = (joins(CellX + 1, CellY, 4, 6) ? 4 : 0) | (joins(CellX, CellY + 1, 4, 6) ? 2 : 0) |
                       (joins(CellX - 1, CellY, 4, 6) ? 1 : 0) | (joins(CellX, CellY - 1, 4, 6) ? 8 : 0);
  // A straight run has exactly its two opposite neighbours: 4 + 1 along CellX, 8 + 2 along CellY.
  // Picture 5 then becomes 12 or 15; ends, corners and crossings all take 17.
  part(uint16_t(mask == 5 ? Picture + 7 : mask == 10 ? Picture + 10 : 17), 0);
}

// Gives the picture for a damaged part, or 0 for nothing to draw. S is 3 or 4, as DrawStandingAt
// calls it, and 4 is the heavy state. The pictures follow in sets of equal size: intact, light,
// heavy. 357 becomes 360 or 363, and a part already entered as 360 goes to 363 when heavy.
uint16_t TMirt_KDraw::DamagedPicture(uint16_t NpcId, int32_t S, uint16_t P, int32_t& Dx, int32_t& Dy) {
  Dx = Dy = 0;
  auto in = [P](int32_t From, int32_t To) { return P >= From && P <= To; };
  const bool heavy = S == 4;
  switch (NpcId) {
    case 45023:
      if (in(356, 358)) return uint16_t(P + (heavy ? 6 : 3));
      if (heavy && in(359, 361)) return uint16_t(P + 3);
      return 0;
    case 45024:
      if (in(365, 367)) return uint16_t(P + (heavy ? 6 : 3));
      if (heavy && in(368, 370)) return uint16_t(P + 3);
      return 0;
    case 45025:
      if (!heavy) {
        if (!in(305, 311)) return 0;
        // The number is the same as P + 7; the case exists for the shift to the right.
        if (P == 309) Dx = 48;
        return P == 309 ? 316 : uint16_t(P + 7);
      }
      if (in(305, 311)) {
        if (P == 309) {
          Dx = 48;
          // PictureOffset raises 323 by 16 pixels, and this shift takes that back. The same
          // picture reached from 316 below stays raised.
          Dy = 16;
          return 323;
        }
        if (P == 310) {
          Dx = 48;
          return 324;
        }
        return uint16_t(P + 14);
      }
      if (in(312, 318)) {
        if (P == 316) {
          Dx = 48;
          return 323;
        }
        return uint16_t(P + 7);
      }
      return 0;
    case 45026:
      if (in(326, 330)) return uint16_t(P + (heavy ? 10 : 5));
      if (heavy && in(331, 335)) return uint16_t(P + 5);
      return 0;
    case 45027:
      if (in(341, 345)) return uint16_t(P + (heavy ? 10 : 5));
      if (heavy && in(346, 350)) return uint16_t(P + 5);
      return 0;
    case 45028:
      if (in(18, 20) || in(33, 35)) return uint16_t(P + (heavy ? 6 : 3));
      if (heavy && (in(21, 23) || in(36, 38))) return uint16_t(P + 3);
      return 0;
    case 45029:
      // Has a light set alone: in the heavy state no part of this building is drawn.
      if (!heavy && (in(27, 29) || in(42, 44))) return uint16_t(P + 3);
      return 0;
    default: return 0;
  }
}

// Chooses by the building's state: 0 its own picture, 1 and 2 picture 916 for each part, 3 and 4
// the damaged picture, above 4 nothing.
void TMirt_KDraw::DrawStandingAt(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, const DrawEntry& E,
                                 const BuildingRecord& B) {
  const int32_t s = B.State;
  if (s == 0) return DrawPart(ViewX, ViewY, B.State, E.Owner, ModeHigh, ModeLow, E.Picture, 1, E.CellY, E.CellX);
  if (s == 1 || s == 2) return DrawPart(ViewX, ViewY, B.State, E.Owner, ModeHigh, ModeLow, 916, 1, E.CellY, E.CellX);
  if (s > 4) return;
  int32_t dx, dy;
  const uint16_t picture = DamagedPicture(B.NpcId, s, E.Picture, dx, dy);
  // The shift moves the part on screen: the view moves the other way.
  if (picture != 0) DrawPart(ViewX - dx, ViewY - dy, B.State, E.Owner, ModeHigh, ModeLow, picture, 1, E.CellY, E.CellX);
}

// --- The living view ---------------------------------------------------------------------

void TMirt_KDraw::PaintMap(int32_t ViewLeft, int32_t ViewTop, std::vector<int32_t>& Pieces) {
  // Paints the ground and the flat parts and hands back the indices of the standing parts near the
  // view, for the caller to draw among the characters with DrawBuilding. The indices point into
  // list 1 and hold until it changes; on an unloaded scene the result is empty.
  Pieces.clear();
  // Must come before the first part is drawn, or the animated parts would pick up each other's
  // phases.
  PhaseIndex = 0;
  FrameCounter = uint8_t((FrameCounter + 1) % 100);
  ViewX = ViewLeft;
  ViewY = ViewTop;
  if (!SceneLoaded) return;
  UpdateViewCell();
  if (SceneHandle) {
    int32_t count = 0;
    TPTarray objects;
    SceneHandle->DrawGround(ViewLeft, ViewTop, count, objects);
  }
  for (const DrawEntry& e : DrawLists[0]) DrawPart(ViewLeft, ViewTop, 0, e.Owner, 0, 0, e.Picture, 0, e.CellY, e.CellX);
  for (size_t i = 0; i < DrawLists[1].size(); ++i) {
    int32_t wx, wy;
    CellToPixel(DrawLists[1][i].CellX, DrawLists[1][i].CellY, wx, wy);
    // Coarse margins around an 800 x 600 view, since tall and wide pictures reach in from cells
    // outside it: with ViewLeft 1000, wx from 600 to 2200 passes. The finer test follows in
    // DrawBuilding.
    if (wx >= ViewLeft - 400 && wx <= ViewLeft + 1200 && wy >= ViewTop - 600 && wy <= ViewTop + 1200)
      Pieces.push_back(int32_t(i));
  }
}

void TMirt_KDraw::PieceBase(int32_t Index, int32_t& X, int32_t& Y) const {
  // The sort keys in world pixels, for ordering a piece against other figures. An index outside
  // the list gives (0, 0).
  X = Y = 0;
  if (Index < 0 || size_t(Index) >= DrawLists[1].size()) return;
  X = DrawLists[1][size_t(Index)].XKey;
  Y = DrawLists[1][size_t(Index)].SortKey;
}

namespace {

// The record of a drawn building: in a headquarters battle the list of the
// battle's zone, else the current zone's.
const BuildingRecord* ShownRecord(int32_t LoadedMap, int32_t Slot) {
  if (!HqBuildings || Slot < 0 || Slot >= TMirt_KBuildingNPC::ListSize) return nullptr;
  if (TMirt_KDraw::InHeadquartersBattle())
    return &HqBuildings->ZoneLists[size_t(TMirt_KBuildingNPC::ZoneNow(LoadedMap))][size_t(Slot)];
  return &HqBuildings->Zone()[size_t(Slot)];
}

}  // namespace

void TMirt_KDraw::DrawBuilding(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t Entry) {
  if (Entry < 0 || size_t(Entry) >= DrawLists[1].size()) return;
  const DrawEntry& e = DrawLists[1][size_t(Entry)];
  const BuildingRecord* b = ShownRecord(LoadedMap, e.Owner);
  if (!b) return;
  // A headquarters battle knows the intact picture and 916 for states 1 and 2; higher states draw
  // nothing, and the on-screen test is left out.
  if (InHeadquartersBattle()) {
    if (b->State == 0) return DrawPart(ViewX, ViewY, 0, e.Owner, ModeHigh, ModeLow, e.Picture, 1, e.CellY, e.CellX);
    if (b->State <= 2) DrawPart(ViewX, ViewY, b->State, e.Owner, ModeHigh, ModeLow, 916, 1, e.CellY, e.CellX);
    return;
  }
  if (!TDZ::IsCellOnScreen(e.CellX, e.CellY, -ViewX, -ViewY, GridWidth, GridHeight, b->Height,
                           IsAltarMap(LoadedMap) ? 2 : 1))
    return;
  DrawStandingAt(ViewX, ViewY, ModeHigh, ModeLow, e, *b);
}

// --- The battle's view ----------------------------------------------------------------------

int32_t TMirt_KDraw::BattleEntryCount() const { return int32_t(DrawLists[1].size() + DrawLists[2].size()); }

// Numbers lists 1 and 2 as one row, matching BattleEntryCount. With 10 parts in list 1, N 12 gives
// List 2 and Index 2. List and Index mean something just when the result is not null.
const DrawEntry* TMirt_KDraw::BattleEntry(int32_t N, int32_t& List, int32_t& Index) const {
  List = 1;
  Index = N;
  if (N < 0) return nullptr;
  if (size_t(N) < DrawLists[1].size()) return &DrawLists[1][size_t(N)];
  const size_t upper = size_t(N) - DrawLists[1].size();
  if (upper >= DrawLists[2].size()) return nullptr;
  List = 2;
  Index = int32_t(upper);
  return &DrawLists[2][upper];
}

void TMirt_KDraw::DrawUpperEntry(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t Entry) {
  if (Entry < 0 || size_t(Entry) >= DrawLists[2].size()) return;
  const DrawEntry& e = DrawLists[2][size_t(Entry)];
  const BuildingRecord* b = ShownRecord(LoadedMap, e.Owner);
  // Upper parts belong to an intact building; in any other state they vanish.
  if (!b || b->State != 0) return;
  if (!TDZ::IsCellOnScreen(e.CellX, e.CellY, -ViewX, -ViewY, GridWidth, GridHeight, b->Height, 1)) return;
  DrawPart(ViewX, ViewY, 0, e.Owner, ModeHigh, ModeLow, e.Picture, 2, e.CellY, e.CellX);
}

uint16_t TMirt_KDraw::UpperPictureOf(int32_t Slot) const {
  uint16_t picture = 0;
  for (const DrawEntry& e : DrawLists[2])
    if (e.Owner == Slot) picture = e.Picture;
  return picture;
}

void TMirt_KDraw::DrawUpperEntryOf(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t CellY,
                                   int32_t CellX, int32_t Slot) {
  const uint16_t picture = UpperPictureOf(Slot);
  // Drawn at the cell given and on layer 1, not at the upper part's own cell, so it follows the
  // standing part it belongs to.
  if (picture != 0) DrawPart(ViewX, ViewY, 0, Slot, ModeHigh, ModeLow, picture, 1, CellY, CellX);
}

void TMirt_KDraw::DrawBuildingHit(int32_t Entry, int32_t ViewX, int32_t ViewY, int32_t HitFrame) {
  if (Entry < 0 || size_t(Entry) >= DrawLists[1].size()) return;
  const DrawEntry& e = DrawLists[1][size_t(Entry)];
  // Odd hit frames are tinted with mode 1 and even ones plain, so the building blinks. The upper
  // part gets the same tint and blinks along.
  const int32_t tint = HitFrame % 2 != 0 ? 1 : 0;
  DrawBuilding(ViewX, ViewY, 0, tint, Entry);
  DrawUpperEntryOf(ViewX, ViewY, 0, tint, e.CellY, e.CellX, e.Owner);
}

void TMirt_KDraw::DrawBuildingTile(int32_t ViewX, int32_t ViewY, int32_t Slot) {
  for (const DrawEntry& e : DrawLists[0])
    if (e.Owner == Slot) DrawPart(ViewX, ViewY, 0, e.Owner, 0, 0, e.Picture, 0, e.CellY, e.CellX);
}

// --- The arranging view ---------------------------------------------------------------

void TMirt_KDraw::DrawAllLists(int32_t ViewX, int32_t ViewY) {
  // Flat parts, standing parts, then upper parts, each list in its own order. State 0 is passed,
  // so the buildings appear intact here whatever their record says.
  for (int32_t l = 0; l < 3; ++l)
    for (const DrawEntry& e : DrawLists[l])
      if (e.Picture != 0) DrawPart(ViewX, ViewY, 0, e.Owner, 0, 0, e.Picture, uint8_t(l), e.CellY, e.CellX);
}

void TMirt_KDraw::PaintEdit() {
  PhaseIndex = 0;
  FrameCounter = uint8_t((FrameCounter + 1) % 100);
  // Runs before anything reads the view, so that ground, parts, cursor and marks are drawn from
  // the same position.
  EdgeScroll();
  UpdateViewCell();
  if (SceneHandle) {
    int32_t count = 0;
    TPTarray objects;
    SceneHandle->DrawGround(ViewX, ViewY, count, objects);
  }
  DrawAllLists(ViewX, ViewY);
  if (Placing) PaintCursor();
  if (ShowBlockedCells) PaintBlockedCells();
}

namespace {

// Rows From .. From + 32 of the mark picture with their top left at (X, Y).
void DrawHqMark(const Twb_Mem8bit* Mark, int32_t From, int32_t X, int32_t Y) {
  if (!Mark || !Mark->Bits || !BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(X, Y, *Mark, TRect{0, From, 96, From + 33}, true);
}

}  // namespace

void TMirt_KDraw::PaintCursor() {
  int32_t cx, cy, sx, sy;
  // Going to the cell and back to pixels snaps the cursor to the grid.
  ScreenToCell(MouseX, MouseY, cx, cy);
  CellToPixel(cx, cy, sx, sy);
  sx -= ViewX;
  sy -= ViewY;
  const uint8_t mode = ZoneWorkForm ? ZoneWorkForm->Mode : 0;
  // A mark is 96 x 33 pixels, and the shift by (-48, -16) centres it on the cell.
  if (mode == 1) return DrawHqMark(MarkPicture.get(), 66, sx - 48, sy - 16);
  if (mode == 2) return DrawHqMark(MarkPicture.get(), 99, sx - 48, sy - 16);
  if (SelectedKind == 0) return;
  // One answer for the whole building: if it does not fit, all its parts take the tint of mode 1,
  // not just the blocked ones.
  LastCanPlace = CanPlace(cx, cy);
  for (uint8_t i = 0; i < PartCount; ++i)
    DrawPart(ViewX, ViewY, 0, 0, 0, LastCanPlace ? 0 : 1, Parts[i].Picture, 2, cy + Parts[i].Dy, cx + Parts[i].Dx);
}

void TMirt_KDraw::PaintBlockedCells() {
  const bool altar = IsAltarMap(LoadedMap);
  const int32_t limit = AltarLimit(LoadedMap);
  // The centres step by (-48, 16) along CellX and (48, 16) along CellY from
  // the first cell's; only marks that reach the screen are drawn.
  const int32_t x0 = ViewCellX - 100, y0 = ViewCellY - 100;
  int32_t cx0, cy0;
  // The negated view makes these screen coordinates, so the loop subtracts nothing more.
  TDZ::CellToPixel(cx0, cy0, x0, y0, -ViewX, -ViewY, GridWidth, GridHeight);
  for (int32_t x = x0; x <= ViewCellX + 100; ++x)
    for (int32_t y = y0; y <= ViewCellY + 100; ++y) {
      // Three cells along CellX and one along CellY give cx0 - 96 and cy0 + 64. The cheap screen
      // test comes first, as the loops cover 201 x 201 cells.
      const int32_t sx = cx0 + 48 * ((y - y0) - (x - x0)), sy = cy0 + 16 * ((x - x0) + (y - y0));
      if (sx < -48 || sx >= 800 + 48 || sy < -16 || sy >= 600 + 16) continue;
      // On an altar map the cells past the limit are marked too, even when the grid does not block
      // them.
      if (!IsCellBlocked(x, y) && !(altar && x > limit)) continue;
      DrawHqMark(MarkPicture.get(), 33, sx - 48, sy - 16);
    }
}

// --- The war effects ------------------------------------------------------------------------

void TMirt_KDraw::DrawWarEffects(uint16_t Picture, int32_t X, uint8_t State, int32_t Y) {
  if (!DZ_Fight || DZ_Fight->FBattleKind != 5 || !BackBuffer || !BackBuffer->Bits) return;
  const bool arrows = Picture == 356 || Picture == 357 || Picture == 360 || Picture == 363;
  const bool fires = Picture == 365 || Picture == 366 || Picture == 369 || Picture == 372;
  // Leaves before the counters, so they advance just while one of these tower parts is drawn.
  if (!arrows && !fires) return;
  // Each counter steps on its own once 80 ms have passed since its last step.
  const uint32_t now = uint32_t(TickClock);
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x50 is 96 ms,
  // which steps. Counter D shares this time stamp and so steps together with B.
  if (now - WarStepB > 80) {
    WarStepB = now;
    WarCounterB = uint8_t((WarCounterB + 1) % 17);
    WarCounterD = uint8_t((WarCounterD + 1) % 54);
  }
  if (now - WarStepC > 80) {
    WarStepC = now;
    WarCounterC = uint8_t((WarCounterC + 1) % 54);
  }
  // The heavily damaged towers keep only the effect of their base part.
  if (State > 3 && Picture != 356 && Picture != 365) return;
  auto strip = [&](int32_t Name, int32_t SrcX, int32_t SrcY, int32_t W, int32_t H, int32_t Dx, int32_t Dy) {
    // The first effect picture is named 7, as the constructor loads them. X and Y are the tower
    // part's corner on screen; a picture that was not found draws nothing.
    const Twb_Mem8bit* p = EffectPictures[size_t(Name - 7)].get();
    if (p && p->Bits) BackBuffer->DrawAdditiveRect(X + Dx, Y + Dy, *p, TRect{SrcX, SrcY, SrcX + W, SrcY + H}, true);
  };
  if (arrows) {
    // The arrow towers' glow: a strip of 192 x 130 frames and one of 231 x
    // 143, both stepped by counter B.
    if (Picture == 356 || Picture == 360) strip(24, 7 + 192 * WarCounterB, 0, 192, 130, -48, -60);
    else strip(25, 231 * WarCounterB, 0, 231, 143, -68, -70);
    return;
  }
  // The fire towers' flames: counter C (or, for the upper parts, the third
  // counter) picks one of three strips and a frame in it; the upper parts'
  // flames stand three high, 46 pixels apart.
  auto inStrip = [](int32_t Counter, int32_t& Frame) {
    // The strips hold 14, 20 and 20 frames, together the 54 at which counters C and D wrap.
    // Counter 20 is frame 6 of the second strip, 40 is frame 6 of the third.
    Frame = Counter < 14 ? Counter : Counter < 34 ? Counter - 14 : Counter - 34;
    return Counter < 14 ? 0 : Counter < 34 ? 1 : 2;
  };
  int32_t frame;
  if (Picture == 365) {
    const int32_t s = inStrip(WarCounterC, frame);
    strip(26 + s, 147 * frame, 0, 147, 92, -25, -40);
    return;
  }
  const int32_t s = inStrip(WarCounterD, frame), height = Picture == 366 ? 151 : 143;
  // The three flames lie at -120, -74 and -28 from the part's top.
  for (int32_t k = 0; k < 3; ++k) strip(32 + s, 185 * frame, 0, 185, height, -44, -120 + 46 * k);
}

// --- The guardians' labels -------------------------------------------------------------

void TMirt_NPCModule::DrawLabel() {
  // Writes the guardian's name at the point DrawPart left in LabelX and LabelY. IsGuardian guards
  // the name and offset lookups below, which work for kinds 93 to 97 and 160 to 162.
  if (!HqBuildings || !ChineseRenderer || !BackSurface || !TMirt_KDraw::IsGuardian(Kind)) return;
  static const char* const kNames[] = {"玄武", "朱雀", "白虎", "青龙", "麒麟"};
  static const char* const kAltarNames[] = {"圣鼎", "战狼", "灵蛇"};
  const std::string name = GB(Kind <= 97 ? kNames[Kind - 93] : kAltarNames[Kind - 160]);
  struct TOffset {
    int16_t Dx, Dy;
  };
  // Per guardian: the default, then levels 1..5.
  static constexpr TOffset k93[6] = {{-47, -121}, {-60, -160}, {-47, -180}, {-47, -200}, {-47, -220}, {-47, -360}};
  static constexpr TOffset k94[6] = {{-48, -241}, {-47, -286}, {-47, -341}, {-70, -331}, {-47, -331}, {-47, -331}};
  static constexpr TOffset k95[6] = {{-9, -177}, {-70, -250}, {-70, -250}, {-60, -260}, {-60, -290}, {-60, -290}};
  static constexpr TOffset k96[6] = {{-42, -244}, {-77, -281}, {-67, -301}, {-67, -321}, {-87, -340}, {-87, -341}};
  static constexpr TOffset k97[6] = {{-37, -192}, {-65, -241}, {-85, -261}, {-65, -261}, {-65, -281}, {-115, -281}};
  const TOffset* offsets = Kind == 93 ? k93 : Kind == 94 ? k94 : (Kind == 95 || Kind == 161) ? k95
                         : (Kind == 96 || Kind == 160) ? k96 : k97;
  // The guardian's branch (its status) and level are its holy beast's.
  const THolyBeastRecord& beast = HolyBeastZones[size_t(Kind <= 97 ? Kind - 93 : Kind - 160 + 5)];
  const uint8_t status = beast.Branch, level = beast.Level;
  // Without a branch, or with a level outside 1 to 5, the default applies. Kind 94 with a branch
  // and level 2 takes (-47, -341), so a LabelY of 500 puts the name at 159.
  const TOffset o = status == 0 || level < 1 || level > 5 ? offsets[0] : offsets[level];
  const int32_t x = HqBuildings->LabelX + o.Dx, y = HqBuildings->LabelY + o.Dy;
  if (status >= 1 && status <= 3) {
    static constexpr int32_t kColours[3] = {0xF800, 0xFFFF, 0x001F};
    ChineseRenderer->DrawTextLarge(x, y, 0, kColours[status - 1], 0, 300, 20, name, *BackSurface, true);
  } else {
    ChineseRenderer->DrawText(x, y, 0, 0xFFE0, 0, 300, 20, name, *BackSurface, true);
  }
}

// --- Creation -------------------------------------------------------------------------------

TMirt_KDraw::TMirt_KDraw() {
  InstallHousingLayouts();
  for (int32_t& hit : HitList) hit = -1;
  std::minstd_rand random(std::random_device{}());
  // Random starting phases keep equal animated parts from moving in step.
  for (uint8_t& b : PhaseTable) b = uint8_t(random() % 100);
  FillGrid(true);
  if (Files::FileExists(DataFolder + "Pic\\Mirt_Kbjs.pkb")) LoadLayoutFiles();
  // Must precede the loading of the mark picture, which comes from one of this cache's archives.
  HouseCachePic = std::make_unique<TKMirt_CachePic>();
  if (!HqBuildings) HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
  MarkPicture = LoadKeyedPicture(HouseCachePic->Archives[2].get(), "Mark12");
  // Needed just while the effect pictures are loaded; the archive is released when the constructor
  // ends.
  const std::unique_ptr<Twb_MrgFile> effects = Twb_MrgFile::OpenOptional(DataFolder + "pic\\Tenth.mrg");
  for (size_t i = 0; i < EffectPictures.size(); ++i)
    if (effects && effects->IndexOf(std::to_string(7 + i)) >= 0)
      EffectPictures[i] = LoadKeyedPicture(effects.get(), std::to_string(7 + i));
  InitCategories();
}

// The registry keeps the zones' layouts until the program ends: a world
// made again finds them.
TMirt_KDraw::~TMirt_KDraw() { HouseCachePic.reset(); }
