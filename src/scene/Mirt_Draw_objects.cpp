// The objects placed on a tile map: the four placement lists, the picture
// cache with its budget, animation, work spots and farm plots, and the hover
// test of work spots.
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// The scene controller's mode, 0 (the tile map) when there is none.
TSceneMode CurrentSceneMode() { return SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::OpenMap; }

void SetCursorShape(int32_t Shape) {
  if (MouseCursor) MouseCursor->SetShape(Shape);
}

}  // namespace

// Pictures 3550 to 3554 fall between the ranges and give -1, as does any number outside 3544 to
// 3571. HoverTest relies on -1 meaning that no spot was found.
int32_t TMirt_Draw::WorkSpotKind(int32_t Picture) {
  if (Picture == 3544) return 4;
  if (Picture >= 3545 && Picture <= 3549) return 1;
  if (Picture >= 3555 && Picture <= 3557) return 3;
  if (Picture >= 3558 && Picture <= 3571) return 2;
  return -1;
}

// Searches all four lists in map pixels and measures to the nearest point of each picture's frame,
// not to its centre. Spot receives the frame's centre and is left untouched when the result is
// false.
bool TMirt_Draw::NearestWorkSpot(int32_t X, int32_t Y, int64_t Reach, uint16_t Tool,
                                 TWorkSpot& Spot) const {
  int64_t best = Reach * Reach;
  bool found = false;
  for (const auto& list : FLists)
    for (const TGroundPlacement& p : list) {
      const int32_t slot = DefinitionSlot(p.Id);
      if (slot < 0 || size_t(slot) >= FDefinitions.size()) continue;
      const TMirt_Com& d = *FDefinitions[size_t(slot)];
      const int32_t kind = WorkSpotKind(d.FPicture);
      if (!ToolFitsSpot(kind, Tool) || d.FWidth <= 0 || d.FHeight <= 0) continue;
      // The picture's frame on the map, and its point nearest to (X, Y).
      const int64_t left = int64_t(p.Col) * TileSize - d.FAnchorX;
      const int64_t top = int64_t(p.Row) * TileSize - d.FAnchorY;
      // The offset is 0 while X lies within the frame. With left 192 and width 48, X = 180 is
      // clamped to 192 and gives 12, and X = 250 is clamped to 239 and gives -11.
      const int64_t dx = std::clamp<int64_t>(X, left, left + d.FWidth - 1) - X;
      const int64_t dy = std::clamp<int64_t>(Y, top, top + d.FHeight - 1) - Y;
      const int64_t distance = dx * dx + dy * dy;
      // The first spot may lie exactly at Reach, but after that a tie keeps the earlier placement
      // in list order.
      if (distance > best || (found && distance == best)) continue;
      best = distance;
      found = true;
      Spot = TWorkSpot{int32_t(left + d.FWidth / 2), int32_t(top + d.FHeight / 2), kind};
    }
  return found;
}

// FLastHitPicture must be set before this call; HoverTest does so on a hit.
void TMirt_Draw::UpdateWorkSpotKind() { FWorkSpotKind = WorkSpotKind(FLastHitPicture); }

void TMirt_Draw::DrawListWindow(const std::vector<TGroundPlacement>& List, bool Ground) {
  int32_t order = 0;
  for (size_t i = 0; i < List.size(); ++i) {
    const TGroundPlacement& p = List[i];
    // The margin of four tiles keeps objects whose anchor tile is off the screen but whose picture
    // reaches into it. Skipped objects do not use up an order number, so an object's animation
    // slot depends on what else is in the window.
    if (p.Row < FViewRow - 4 || p.Row > FViewRow + FViewRows + 4 || p.Col < FViewCol - 4 ||
        p.Col > FViewCol + FViewCols + 4)
      continue;
    const int32_t slot = DefinitionSlot(p.Id);
    if (slot < 0) continue;
    TMirt_Com& d = *FDefinitions[size_t(slot)];
    // Only ground-level objects can be farm plots.
    FGroundObjectNo = Ground ? int32_t(i) + 1 : 0;
    const int32_t x = (p.Col - FViewCol) * TileSize - d.FAnchorX - FOffX;
    const int32_t y = (p.Row - FViewRow) * TileSize - d.FAnchorY - FOffY;
    // Draw comes first in the condition because it must run for the upper lists too. Of several
    // hits the last one drawn wins, and with no hit FLastHitObject keeps its earlier value.
    if (d.Draw(x, y, order++) && Ground) FLastHitObject = int32_t(i) + 1;
  }
  FGroundObjectNo = 0;
}

void TMirt_Draw::DrawGroundObjects() { DrawListWindow(FLists[0], true); }
void TMirt_Draw::DrawUpperObjects() { DrawListWindow(FLists[2], false); }
void TMirt_Draw::DrawTopObjects() { DrawListWindow(FLists[3], false); }

// Appends indexes into the second list, not object ids; DrawStandingObject expects these as its
// Index. Ids is not cleared here.
void TMirt_Draw::CollectStandingObjects(TMirt_ComArray& Ids) {
  const auto& list = FLists[1];
  for (size_t i = 0; i < list.size(); ++i) {
    const TGroundPlacement& p = list[i];
    if (p.Row >= FViewRow - 5 && p.Row <= FViewRow + FViewRows + 12 && p.Col >= FViewCol - 10 &&
        p.Col <= FViewCol + FViewCols + 10 && DefinitionSlot(p.Id) >= 0)
      Ids.push_back(int32_t(i));
  }
}

bool TMirt_Draw::DrawStandingObject(int32_t CamX, int32_t CamY, int32_t Order, int32_t Index) {
  SetView(CamX, CamY);
  if (Index < 0 || size_t(Index) >= FLists[1].size()) return false;
  const TGroundPlacement& p = FLists[1][size_t(Index)];
  const int32_t slot = DefinitionSlot(p.Id);
  if (slot < 0) return false;
  TMirt_Com& d = *FDefinitions[size_t(slot)];
  // Standing objects never count as farm plots, so a number left from the ground list must not
  // reach DrawWorkSpot.
  FGroundObjectNo = 0;
  return d.Draw((p.Col - FViewCol) * TileSize - d.FAnchorX - FOffX,
                (p.Row - FViewRow) * TileSize - d.FAnchorY - FOffY, Order);
}

// Counts two bytes per pixel over the used entries and drops the oldest until the total fits.
void TMirt_Draw::EnforcePictureBudget() {
  int64_t total = 0;
  for (const TObjectPic& e : FObjectPics)
    if (e.Key != -1) total += int64_t(e.Pic->Width) * e.Pic->Height * 2;
  // Draw calls this before it advances FNextObjectPic, so that index still names the picture just
  // loaded. Starting one past it visits the oldest entries first, and stopping at ObjectCacheSize
  // - 1 steps never reaches the new picture, even if it alone exceeds the budget.
  for (int32_t step = 1; step <= ObjectCacheSize - 1 && total > FPictureBudget; ++step) {
    TObjectPic& e = FObjectPics[size_t((FNextObjectPic + step) % ObjectCacheSize)];
    if (e.Key == -1) continue;
    total -= int64_t(e.Pic->Width) * e.Pic->Height * 2;
    // An evicted entry gets an empty picture rather than a null pointer, because Pic is
    // dereferenced without a check elsewhere.
    e.Pic = std::make_unique<Twb_Mem8bit>();
    e.Pic->SetColorKeyed(true);
    e.Key = -1;
  }
}

// FFrameCount must not be 0, since it is used as a divisor; Draw checks this. Phases belong to
// order slots, not to objects.
void TMirt_Com::Animate(int32_t Order) {
  // Folds any order into 0..1023, negative ones included: 1029 becomes 5 and -1 becomes 1023.
  const size_t s = size_t(((Order % 1024) + 1024) % 1024);
  // Speed 3 with an adjustment of -5 gives -2, which is replaced by 2: counters 1 and 3 then step
  // the phase, so four draws from phase 0 end at frame 2.
  int32_t v = int32_t(FOwner.FSpeeds[s]) + FDelayAdjust;
  if (v <= 0) v = 2;
  if ((FOwner.FDrawCounter + 1) % v == 0)
    FOwner.FPhases[s] = uint8_t((FOwner.FPhases[s] + 1) % FFrameCount);
  // The slot may hold a phase left by an object with more frames, so it is reduced again. Frames
  // are stacked downwards in the picture.
  const int32_t f = FOwner.FPhases[s] % FFrameCount;
  FFrameRect = TRect{FFrameRect.Left, f * FHeight, FFrameRect.Left + FWidth, (f + 1) * FHeight};
}

// Returns whether the mouse hit the object. The picture is loaded even when DrawWorkSpot has
// replaced or hidden it, because the hover test needs its pixels.
bool TMirt_Com::Draw(int32_t X, int32_t Y, int32_t Order) {
  TMirt_Draw& o = FOwner;
  o.FLastHitPicture = -1;
  FSpotDrawn = 0;
  // 255 marks a still picture; no frames at all cannot be animated either.
  if (FFrameCount != 255 && FFrameCount != 0) Animate(Order);
  if (FPicture >= 3544 && FPicture <= 3571) DrawWorkSpot(X, Y);
  TMirt_Draw::TObjectPic* entry = nullptr;
  for (auto& e : o.FObjectPics)
    if (e.Key == FPicture) {
      entry = &e;
      break;
    }
  if (entry) {
    if (!FSpotDrawn) BackBuffer->DrawRect(X, Y, *entry->Pic, FFrameRect, true);
  } else {
    // Entries are reused in a ring by load order, not by last use: a picture drawn in every frame
    // is still replaced when its turn comes.
    entry = &o.FObjectPics[size_t(o.FNextObjectPic)];
    entry->Key = FPicture;
    // A name in no archive leaves the entry empty, never the old picture
    // under the new key.
    entry->Pic = std::make_unique<Twb_Mem8bit>();
    entry->Pic->SetColorKeyed(true);
    // The archives are tried in order and the first one that has the name wins.
    for (auto& archive : o.FObjectArchives) {
      const int32_t index = FName.empty() ? -1 : archive->IndexOf(FName);
      if (index < 0) continue;
      archive->Seek(index, 0);
      entry->Pic->LoadFromMrg(*archive, index);
      break;
    }
    if (!FSpotDrawn) BackBuffer->DrawRect(X, Y, *entry->Pic, FFrameRect, true);
    o.EnforcePictureBudget();
    o.FNextObjectPic = (o.FNextObjectPic + 1) % ObjectCacheSize;
  }
  bool hit = false;
  // Eviction may have emptied the entry; the test then sees no picture.
  HoverTest(X, Y, entry->Key == FPicture ? entry->Pic.get() : nullptr, FPicture, hit);
  return hit;
}

void TMirt_Com::HoverTest(int32_t X, int32_t Y, const Twb_Mem8bit* Picture, int32_t Key,
                          bool& Hit) {
  TMirt_Draw& o = FOwner;
  if (!MenuHandler) return;
  const int32_t px = MenuHandler->FMouseX - X, py = MenuHandler->FMouseY - Y;
  const bool inside = TRect{0, 0, FWidth, FHeight}.Contains(px, py);
  const bool noPicture = !Picture || Picture->Width == 0 || Picture->Height == 0;
  if (o.FWorkHover) {
    // A kind already found ends the test for the objects drawn after it, so it must be back at -1
    // before the next frame can find a spot.
    if (o.FWorkSpotKind != -1) return;
    if (inside) {
      if (noPicture) return;
      if (!Picture->IsKeyColorAt(px, py, 0)) {
        o.FLastHitPicture = Key;
        o.UpdateWorkSpotKind();
        Hit = true;
        return;
      }
    }
  }
  if (o.FChildHover && o.FChildId == -1) {
    if (!inside) {
      o.FWorkSpotKind = o.FChildId = -1;
      return;
    }
    if (noPicture) return;
    if (Picture->IsKeyColorAt(px, py, 0)) {
      SetCursorShape(64);
      o.FWorkSpotKind = o.FChildId = -1;
      return;
    }
    o.FLastHitPicture = Key;
    o.UpdateWorkSpotKind();
    SetCursorShape(67);
    o.FChildHit = 1;
    o.FChildId = ChildManager ? ChildManager->FWorkKind : 0;
    Hit = true;
    return;
  }
  o.FWorkSpotKind = o.FChildId = -1;
}

// Sets FSpotDrawn when the object's own picture must not be drawn. Each return that leaves it at 0
// makes Draw show the normal picture.
void TMirt_Com::DrawWorkSpot(int32_t X, int32_t Y) {
  TMirt_Draw& o = FOwner;
  if (OwnMapNo() / 100 == 95) {
    const int32_t n = o.FGroundObjectNo;
    // Plot numbers are places in the ground list counted from 1, so the plots must be the first 20
    // placements of that list.
    if (!MirtWork || n < 1 || n > 20) return;
    const TFarmPlot& plot = MirtWork->FFarmPlots[size_t(n - 1)];
    // Stage 0 is an empty plot; stages past the last look normal too.
    if (plot.Stage < 1 || plot.Stage > 17) return;
    BackBuffer->Draw(X, Y, *o.FFarmPics[plot.Stage], true);
    const uint16_t code = plot.Item;
    // Codes matched by no range below keep this picture. Ranges may share pictures: 44220 and
    // 44224 both give FWorkPics[2], while 55030 gives 7 + 2 = 9.
    const Twb_Mem8bit* crop = o.FFarmPics[0].get();
    auto in = [code](int32_t lo, int32_t hi) { return code >= lo && code <= hi; };
    if (in(16121, 16125) || code == 44201 || code == 44231 || in(59601, 59630) ||
        in(59634, 59663) || in(59667, 59696))
      crop = o.FFarmPics[9].get();
    else if (code == 44202)
      crop = o.FFarmPics[8].get();
    else if (code == 44203)
      crop = o.FFarmPics[6].get();
    else if (code == 44204)
      crop = o.FFarmPics[11].get();
    else if (code == 44205)
      crop = o.FFarmPics[7].get();
    else if (code == 44211)
      crop = o.FFarmPics[10].get();
    else if (in(44218, 44221))
      crop = o.FWorkPics[size_t(code - 44218)].get();
    else if (in(44222, 44228))
      crop = o.FWorkPics[size_t(code - 44222)].get();
    else if (code == 44229)
      crop = o.FWorkPics[6].get();
    else if (in(55001, 55003))
      crop = o.FWorkPics[size_t(4 + code - 55001)].get();
    else if (in(55028, 55048))
      crop = o.FWorkPics[size_t(7 + code - 55028)].get();
    BackBuffer->Draw(X + 24, Y, *crop, true);
    FSpotDrawn = 1;
    return;
  }
  const bool tileMap = CurrentSceneMode() == TSceneMode::OpenMap;
  // Turns the screen position into a map position. The result is 0 off the tile map or without
  // MirtWork, so testing for area > 0 before calling state also protects its pointer.
  auto findArea = [&](int32_t Kind) {
    return tileMap && MirtWork ? MirtWork->FindWorkArea(X + o.FCamX, Y + o.FCamY, Kind) : 0;
  };
  auto state = [&](int32_t Kind, int32_t Area) { return MirtWork->AreaState(Kind, Area); };
  if (FPicture >= 3545 && FPicture <= 3549) {
    const int32_t area = findArea(1);
    // Only an area with a nonzero state keeps the normal picture. Unlike the other kinds, a spot
    // in no area, or off the tile map, shows the replacement.
    if (tileMap && area > 0 && state(1, area) != 0) return;
    BackBuffer->Draw(X + 48, Y + 144, *o.FFarmPics[FPicture <= 3547 ? 12 : 13], true);
    FSpotDrawn = 1;
  } else if (FPicture >= 3555 && FPicture <= 3557) {
    if (!tileMap) return;
    const int32_t area = findArea(3);
    if (area <= 0) return;
    if (state(3, area) == 0) {
      BackBuffer->Draw(X, Y + 24, *o.FFarmPics[0], true);
      FSpotDrawn = 1;
    }
  } else if (FPicture >= 3558 && FPicture <= 3571) {
    if (!tileMap || OwnMapNo() == 9804) return;
    const int32_t area = findArea(2);
    // Nothing is drawn here: the flag alone hides the spot while its area's state is 0.
    if (area > 0 && state(2, area) == 0) FSpotDrawn = 1;
  }
}
