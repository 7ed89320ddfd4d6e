/*
 * Pages and paints the world picture in a full-screen window, one frame at a time. PaintAndHitTest
 * carries the whole flow: it settles whether the area map takes over, moves the page to the own
 * position unless the player has paged, then draws the pictures, names, symbols and blinking
 * markers. FColumn and FRow are the shared state: the arrows and FollowOwnPosition write them, and
 * ViewOrigin turns them into the world-map point that is subtracted from what is drawn. The marker
 * points and the opening page come from the rules of world_map_points.
 */
#include "scene/world_map.h"

#include <algorithm>

#include "scene/scene_modes.h"
#include "platform/tick_clock.h"
#include "role/wb_role_type.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "world/vehicle_state.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"

std::unique_ptr<TMirt_MapForm> MapForm;

namespace {

// The traced player's mark shows for a minute from when it was set.
constexpr uint32_t kTracedMarkTime = 60000;

// The second 12 x 12 frame of a marker strip, and the first.
constexpr TRect kMarkerFrame{12, 0, 24, 12};
constexpr TRect kFirstFrame{0, 0, 12, 12};

// The spot symbol "Map018" stands at these world-map points.
constexpr TPoint kSpotSymbols[] = {{438, 240}, {1033, 231}, {557, 342}, {1097, 449}};

// The corners fit the paging steps: Map031 at x 0 and Map030 at x 800 lie two steps of 400 apart,
// so on column 1 Map030 starts at the middle of the page.
struct TMapPicture {
  const char* Name;
  TPoint Point;  // top-left corner in world-map space
};
constexpr TMapPicture kMap031{"Map031", {0, 0}}, kMap027{"Map027", {-400, 0}},
    kMap030{"Map030", {800, 0}}, kMap024{"Map024", {1600, 0}}, kMap025{"Map025", {0, -300}},
    kMap028{"Map028", {0, 600}}, kMap026{"Map026", {800, -300}}, kMap029{"Map029", {800, -600}},
    kMap032{"Map032", {800, 600}};

Twb_Man* OwnManOnMap() { return wb_Mans ? wb_Mans->MyRole : nullptr; }

bool OnPage(int32_t Column, int32_t Row, int32_t C, int32_t R) { return Column == C && Row == R; }

// The own marker's world-map point: the ground rule on the ground map (from
// the ridden vehicle's position while he rides one), the scene table
// elsewhere. Nothing without an own man.
std::optional<TPoint> OwnMarkerPoint() {
  const Twb_Man* own = OwnManOnMap();
  if (!own) return std::nullopt;
  const bool ground = SceneMode() == TSceneMode::OpenMap;
  int32_t x = own->FPosX, y = own->FPosY;
  // The vehicle's position replaces his own only when one is known; otherwise the marker falls
  // back on FPosX and FPosY.
  if (ground && OwnRole && OwnRoleCartId() != 0)
    if (const std::optional<TPoint> cart = VehicleState().OwnCartPosition()) {
      x = cart->X;
      y = cart->Y;
    }
  return OwnWorldPoint(ground, own->NowMap, x, y);
}

void DrawMarker(int32_t Picture, const TRect& Frame, TPoint Point, TPoint View, TPoint Shift = {}) {
  DrawMenuPictureRect(Picture, Point.X - View.X + Shift.X, Point.Y - View.Y + Shift.Y, Frame, true);
}

}  // namespace

TMirt_MapForm::TMirt_MapForm() {
  FLeft = 0;
  FTop = 0;
  // The page is the whole screen; its size only matters to the window
  // manager, as the window is hovered wherever the mouse is.
  FWidth = 800;
  FHeight = 600;
  struct TArrow {
    Twb_Button* TMirt_MapForm::*Button;
    int32_t Left, Top;
    const char* Picture;
    void (TMirt_MapForm::*Press)();
  };
  static constexpr TArrow kArrows[] = {
      {&TMirt_MapForm::FLeftButton, 25, 270, "map011", &TMirt_MapForm::PageLeft},
      {&TMirt_MapForm::FRightButton, 750, 270, "map012", &TMirt_MapForm::PageRight},
      {&TMirt_MapForm::FUpButton, 750, 240, "map013", &TMirt_MapForm::PageUp},
      {&TMirt_MapForm::FDownButton, 750, 300, "map014", &TMirt_MapForm::PageDown},
  };
  for (const TArrow& arrow : kArrows) {
    auto* button = new Twb_Button(this);
    button->FPicture = MenuPictureNumber(arrow.Picture);
    button->SetBounds(arrow.Left, arrow.Top, 25, 25);
    // The handler copies the member pointer, so each button keeps its own page method.
    button->OnMouseDown = [this, press = arrow.Press] { (this->*press)(); };
    this->*arrow.Button = button;
  }
  FOwnMarkPic = MenuPictureNumber("inf005");
  FMarkerPic = MenuPictureNumber("inf006");
  FTrackPic = MenuPictureNumber("fpoint");
}

void TMirt_MapForm::PageLeft() {
  // From column 2 only row 0 leads left, as column 1 has a single height; (2, 1) must first be
  // paged up to (2, 0). Returning before FManualPage is set lets the page go on following the own
  // position.
  if (OnPage(FColumn, FRow, 2, -2) || OnPage(FColumn, FRow, 2, -1) || OnPage(FColumn, FRow, 2, 1))
    return;
  if (FColumn >= 2 && FRow <= -2) FRow = 0;
  FColumn = std::max(FColumn - 1, -1);
  FManualPage = 1;
}

void TMirt_MapForm::PageRight() {
  if (OnPage(FColumn, FRow, 2, -2) || OnPage(FColumn, FRow, 0, 1) || OnPage(FColumn, FRow, 2, -1))
    return;
  FColumn = std::min(FColumn + 1, ColumnCount - 1);
  // Only page (3, 1) and column 0 keep the row they are entered with; elsewhere it falls back to
  // 0, so (0, -1) leads to (1, 0).
  if (!OnPage(FColumn, FRow, 3, 1) && FColumn != 0) FRow = 0;
  FManualPage = 1;
}

void TMirt_MapForm::PageUp() {
  --FRow;
  // The upper limit depends on the column: 2 reaches row -2, 0 reaches row -1 and the others stop
  // at 0. At (3, 0) the row becomes -1 above and is put back to 0 here, yet the press still counts
  // as manual paging.
  if (FColumn != 0 && FColumn != 2 && FRow < 0) FRow = 0;
  if (FColumn == 2) FRow = std::max(FRow, -2);
  if (FColumn == 0) FRow = std::max(FRow, -1);
  FManualPage = 1;
}

void TMirt_MapForm::PageDown() {
  FRow = std::min(FRow + 1, RowCount - 1);
  FManualPage = 1;
}

TPoint TMirt_MapForm::ViewOrigin() const {
  // Columns -1 and 1 have one height, so a row left over from another column must not shift them:
  // (-1, 1) gives (-400, 0), while (2, -2) gives (800, -600).
  const bool rowMoves = FColumn >= 2 || (FColumn == 0 && (FRow == -1 || FRow == 1));
  return {FColumn * StepX, rowMoves ? FRow * StepY : 0};
}

void TMirt_MapForm::FollowOwnPosition() {
  if (const Twb_Man* own = OwnManOnMap())
    OpeningPage(SceneMode() == TSceneMode::OpenMap, own->NowMap, FColumn, FRow);
}

void TMirt_MapForm::DrawBackground() {
  // Slots a page does not need stay null and are skipped when drawing. The copy below does not
  // check the length, so a list of more than three would write past the array.
  const TMapPicture* pictures[3] = {};
  const int32_t c = FColumn, r = FRow;
  auto use = [&pictures](std::initializer_list<const TMapPicture*> list) {
    std::copy(list.begin(), list.end(), pictures);
  };
  if (c == -1) use({&kMap027, &kMap031});
  else if (c == 0 && r == -1) use({&kMap025, &kMap031});
  else if (c == 0 && r == 0) use({&kMap031});
  else if (c == 0) use({&kMap031, &kMap028});
  else if (c == 1) use({&kMap031, &kMap030});
  else if (c == 2 && r == -2) use({&kMap029, &kMap026});
  else if (c == 2 && r == -1) use({&kMap026});
  else if (c == 2 && r == 0) use({&kMap030});
  else if (c == 2 && r == 1) use({&kMap030, &kMap032});
  else if (c == 3 && r == 0) use({&kMap030, &kMap024});
  else if (c == 3 && r == 1) use({&kMap030, &kMap032, &kMap024});
  const TPoint view = ViewOrigin();
  // On page (3, 1) the view is (1200, 300), so Map030 lands at (-400, -300), Map032 at (-400, 300)
  // and Map024 at (400, -300).
  for (const TMapPicture* picture : pictures)
    if (picture)
      DrawMenuPicture(MenuPictureNumber(picture->Name), FLeft + picture->Point.X - view.X,
                      FTop + picture->Point.Y - view.Y, false);
}

void TMirt_MapForm::DrawLabels(int32_t ViewX, int32_t ViewY) {
  // Names are not filtered by page: one at (34, 27) seen from view (800, 0) simply gets x -766,
  // left of the screen.
  for (const TWorldMapLabel& label : WorldMapLabels)
    DrawControlText(0, label.Point.X - ViewX, label.Point.Y - ViewY, 0, label.Colour, 0, 100, 15,
                    WorldMapLabelText(label), true);
}

void TMirt_MapForm::DrawPlaceMarkers() {
  const TPoint view = ViewOrigin();
  // The count is a byte and could exceed the ten entries, so it is capped before it indexes the
  // array.
  const int32_t count = std::min<int32_t>(FMarkerCount, static_cast<int32_t>(FMarkers.size()));
  for (int32_t i = 0; i < count; ++i)
    if (const std::optional<TPoint> p = PlaceMarkerPoint(FMarkers[i]))
      DrawMarker(FMarkerPic, kMarkerFrame, *p, view);
}

void TMirt_MapForm::DrawTrackedMark() {
  // This blinks by the clock on top of FBlink, so the mark shows only in frames that both let
  // through.
  if (TickClock % 2 != 0 || !SceneCtrl) return;
  if (const std::optional<TPoint> p =
          TracedMarkPoint(SceneCtrl->FMarkMap, SceneCtrl->FMarkX, SceneCtrl->FMarkY))
    DrawMarker(FTrackPic, kFirstFrame, *p, ViewOrigin(), {5, 5});
}

void TMirt_MapForm::CheckAreaMap() {
  // Set first, so that every early return below means the world map; only a successful ShowAreaMap
  // changes it to 2.
  FAreaMapState = 1;
  const Twb_Man* own = OwnManOnMap();
  if (SceneMode() != TSceneMode::Town || !own) return;
  // The division picks whole hundreds: map 2845 gives 28 and may have an area map, map 2450 gives
  // 24 and keeps the world map.
  switch (own->NowMap / 100) {
    case 0: case 13: case 28: case 33: case 81: case 82: break;
    default: return;
  }
  if (SceneModes().ShowAreaMap(own->NowMap)) FAreaMapState = 2;
}

void TMirt_MapForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) {
    // The paint also runs while hidden, and this is where the state is reset, so the next opening
    // starts at the own position and decides afresh about the area map.
    FManualPage = 0;
    FAreaMapState = 0;
    SceneModes().HideAreaMap(Handler);
    return;
  }
  if (SceneMode() == TSceneMode::Battle) {
    // In battle nothing is painted and the hover is not taken, but the area map decision is kept.
    FManualPage = 0;
    return;
  }
  if (FAreaMapState == 0) CheckAreaMap();
  // Leaving before FHovered is set keeps this window from taking the presses while the area map is
  // shown.
  if (FAreaMapState == 2) return;

  const bool pagesRows = FColumn == 0 || FColumn == 2 || FColumn == 3;
  FUpButton->SetEnabled(pagesRows);
  FDownButton->SetEnabled(pagesRows);
  if (!FManualPage) FollowOwnPosition();
  DrawBackground();
  const TPoint view = ViewOrigin();
  DrawLabels(view.X, view.Y);
  const int32_t spot = MenuPictureNumber("Map018");
  for (const TPoint& p : kSpotSymbols) DrawMenuPicture(spot, p.X - view.X, p.Y - view.Y, true);

  FBlink = !FBlink;
  if (FBlink) {
    const std::optional<TPoint> own = OwnMarkerPoint();
    if (SceneCtrl) {
      if (TickClock - SceneCtrl->FMarkTime < kTracedMarkTime) DrawTrackedMark();
      else SceneCtrl->FMarkTime = 0;
    }
    if (own) DrawMarker(FOwnMarkPic, kMarkerFrame, *own, view);
    DrawPlaceMarkers();
  }

  // The window takes every press that no arrow takes, so a press anywhere
  // closes the map.
  Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

void CreateWorldMap() {
  MapForm = std::make_unique<TMirt_MapForm>();
  // The window manager gets a plain pointer while MapForm keeps the ownership; without a window
  // manager the window exists but is not registered.
  if (MenuHandler) MenuHandler->AddForm(MapForm.get());
}

void FreeWorldMap() {
  SceneModes().FreeAreaMap();
  MapForm.reset();
}
