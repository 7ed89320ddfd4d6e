/*
 * Turns a map number and position into a point on one of four region pictures and shows an 800 x
 * 600 view of that picture. The hundreds of the map number choose the region, the last two digits
 * an origin on its picture. Open centres the view on the own character through Locate in mode 1,
 * then places the target and the team in mode 2, which leaves the view alone, and ends with
 * Scroll(0) to bring the view inside the picture. Painting looks the own character up again, so
 * the marker follows it while the view stays where the arrows put it.
 */
#include "events/Gorp_MapForm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/random.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "ui/gorp_unit.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<TGorp_MapForm> GorpMapForm;

namespace {

// Where a map lies on its region picture. Unless Fixed, the scaled position inside the map is
// added to it.
struct TOrigin {
  int32_t X, Y;
  bool Fixed;  // the whole map is one marker
};

// A run of map numbers' last two digits and the sub-area they use.
struct TRun {
  // Both ends are included, and Entry is an index into the region's Origins. A number that no run
  // covers is used as the index itself.
  int32_t From, To, Entry;
};

struct TRegion {
  const char* Picture;
  int32_t Width, Height;
  std::vector<TRun> Runs;
  std::vector<TOrigin> Origins;
};

const TRegion& RegionTable(uint8_t Region) {
  // Built once, on the first call. Slot 0 has no picture, runs or origins and also answers for a
  // Region above 4.
  static const TRegion regions[5] = {
      {"", 800, 600, {}, {}},
      {"SMap002", 1374, 600,
       {{45, 45, 0},  {47, 47, 0},  {67, 67, 0},  {51, 52, 1},  {48, 49, 3},  {64, 64, 7},  {27, 29, 8},
        {36, 37, 8},  {10, 10, 9},  {34, 35, 9},  {40, 41, 9},  {46, 46, 9},  {50, 50, 9},  {53, 55, 9},
        {60, 60, 9},  {65, 66, 9},  {22, 26, 10}, {30, 30, 10}, {42, 42, 10}, {44, 44, 10}, {56, 56, 10},
        {38, 38, 18}, {61, 61, 19}, {68, 68, 19}, {33, 33, 22}, {62, 63, 23}},
       {{40, 355, true},  {28, 259, false}, {311, 183, false}, {594, 280, false}, {310, 376, false},
        {56, 83, false},  {879, 328, false}, {1102, 218, false}, {1230, 230, true}, {760, 310, true},
        {1322, 258, true}, {805, 330, true}, {70, 110, true},   {220, 270, true},  {255, 110, true},
        {110, 170, true}, {560, 215, true}, {365, 390, true},   {65, 310, true},   {450, 210, true},
        {700, 300, true}, {75, 180, true},  {260, 255, true},   {760, 375, true}}},
      {"SMap003", 820, 600,
       {{77, 77, 0},  {81, 81, 0},  {90, 90, 0},  {6, 11, 4},   {37, 37, 4},  {40, 40, 4},  {51, 70, 4},
        {4, 4, 5},    {76, 76, 5},  {80, 80, 5},  {88, 88, 5},  {5, 5, 6},    {71, 72, 6},  {74, 74, 6},
        {87, 87, 6},  {89, 89, 6},  {92, 92, 6},  {22, 23, 7},  {34, 34, 7},  {38, 39, 7},  {41, 48, 7},
        {73, 73, 7},  {78, 79, 7},  {82, 82, 7},  {91, 91, 7},  {24, 24, 8},  {25, 25, 9},  {26, 26, 10},
        {27, 27, 11}, {28, 28, 12}, {35, 36, 12}, {75, 75, 12}, {29, 29, 13}, {30, 30, 14}, {49, 49, 14},
        {83, 84, 14}, {86, 86, 14}, {31, 31, 15}, {50, 50, 15}, {32, 32, 16}, {93, 93, 16}, {33, 33, 17}},
       {{24, 402, true},  {6, 48, false},   {518, 424, false}, {592, 205, false}, {470, 50, true},
        {46, 90, true},   {777, 260, true}, {415, 365, true},  {143, 318, true},  {300, 190, true},
        {660, 435, true}, {385, 232, true}, {13, 267, true},   {182, 237, true},  {133, 224, true},
        {464, 156, true}, {239, 250, true}, {510, 305, true},  {16, 366, true}}},
      {"SMap004", 1100, 650,
       {{51, 52, 6},  {61, 61, 6},  {10, 10, 9},  {47, 47, 9},  {49, 49, 9},  {64, 67, 9},  {20, 21, 10},
        {36, 36, 10}, {50, 50, 10}, {48, 48, 18}, {53, 58, 18}, {62, 62, 18}, {22, 22, 19}, {59, 60, 19},
        {63, 63, 19}},
       {{787, 483, true},  {537, 350, false}, {272, 262, false}, {8, 298, false},  {253, 447, false},
        {510, 153, false}, {214, 22, false},  {701, 207, false}, {871, 133, false}, {762, 419, true},
        {368, 580, true},  {293, 279, true},  {313, 362, true},  {227, 304, true},  {388, 468, true},
        {60, 361, true},   {118, 320, true},  {711, 405, true},  {282, 83, true},   {1000, 176, true},
        {121, 447, true},  {76, 426, true},   {36, 413, true},   {283, 577, true}}},
      {"SMap005", 1374, 600,
       {{52, 52, 0},  {82, 83, 0},  {53, 53, 1},  {54, 54, 2},  {55, 55, 3},  {50, 51, 4},  {56, 56, 4},
        {57, 57, 5},  {32, 35, 6},  {58, 58, 6},  {8, 10, 7},   {15, 15, 7},  {39, 39, 7},  {59, 59, 7},
        {63, 63, 7},  {85, 85, 7},  {11, 14, 8},  {60, 62, 8},  {69, 71, 8},  {84, 84, 8},  {16, 17, 9},
        {36, 37, 9},  {41, 43, 9},  {45, 48, 9},  {64, 68, 9},  {74, 74, 9},  {86, 89, 9},  {93, 94, 9},
        {96, 96, 9},  {18, 18, 10}, {20, 20, 11}, {21, 21, 12}, {80, 81, 12}, {98, 98, 12}, {22, 22, 13},
        {23, 23, 14}, {75, 75, 14}, {24, 24, 15}, {25, 25, 16}, {26, 26, 17}, {72, 72, 17}, {27, 27, 18},
        {90, 90, 18}, {28, 28, 19}, {40, 40, 19}, {29, 29, 20}, {44, 44, 20}, {30, 30, 21}, {49, 49, 21},
        {38, 38, 22}, {31, 31, 23}},
       {{900, 440, true},  {544, 280, false}, {842, 203, false}, {304, 388, false}, {284, 173, false},
        {1072, 104, false}, {51, 109, false}, {103, 127, true},  {451, 213, true},  {665, 308, true},
        {363, 418, true},  {335, 281, true},  {1267, 132, true}, {446, 418, true},  {945, 225, true},
        {804, 357, true},  {731, 304, true},  {972, 292, true},  {329, 187, true},  {1157, 153, true},
        {1113, 170, true}, {1239, 206, true}, {535, 500, true},  {92, 206, true}}},
  };
  return regions[Region <= 4 ? Region : 0];
}

// Map 8 does not fit the split into hundreds and last two digits, so Locate takes its point from
// here. It equals the last origin of region 2.
constexpr TOrigin MapEightPoint{16, 366, true};
constexpr int32_t MapEight = 8;
// Left, top, right, bottom: the 12 x 12 cell that starts at x 12 of a marker picture.
constexpr TRect MarkerFrame{12, 0, 24, 12};
constexpr int32_t ScrollX = 80, ScrollY = 60;

// 0 means no region. Hundred 82 is left out because just two of its maps have a place; Locate
// picks those out itself.
uint8_t RegionOfHundreds(int32_t Hundreds) {
  switch (Hundreds) {
    case 13: return 1;
    case 28: return 2;
    case 33: return 3;
    case 81: return 4;
    default: return 0;
  }
}

bool In(int32_t C, std::initializer_list<std::pair<int32_t, int32_t>> Runs) {
  for (const auto& [from, to] : Runs)
    if (C >= from && C <= to) return true;
  return false;
}

// Halves go to the even neighbour.
int32_t Rounded(long double Value) { return int32_t(std::nearbyintl(Value)); }

}  // namespace

TGorp_MapForm::TGorp_MapForm() {
  SetBounds(0, 0, 800, 600);
  FOverlayPic = MenuPictureNumber("SMap001");
  OwnMarkPic = MenuPictureNumber("inf005");
  TeamMarkPic = MenuPictureNumber("inf006");
  TargetMarkPic = MenuPictureNumber("fpoint");
  // The position in this table plus one becomes the button's tag and so the direction given to
  // Scroll. The rows must stay in the order left, right, up, down.
  const struct {
    int32_t X, Y;
    const char* Picture;
  } arrows[4] = {{25, 287, "map011"}, {750, 287, "map012"}, {387, 25, "map013"}, {387, 550, "map014"}};
  for (int32_t i = 0; i < 4; ++i) {
    TGorp_AddButton* b = FArrows[size_t(i)] = new TGorp_AddButton(this);
    b->SetBounds(arrows[i].X, arrows[i].Y, 25, 25);
    b->FPicture = MenuPictureNumber(arrows[i].Picture);
    b->FTag = i + 1;
    b->OnPress = [this](int32_t Tag) { Scroll(Tag); };
  }
}

bool TGorp_MapForm::IsAreaMap(int32_t Map) {
  const int32_t c = Map % 100;
  switch (Map / 100) {
    case 0: return Map == MapEight;
    // The runs name the last two digits that are refused: 1332 falls in 31-32 and has no area map,
    // 1333 has one.
    case 13: return !In(c, {{31, 32}, {39, 39}, {43, 43}, {57, 59}, {69, 99}});
    case 28: return !In(c, {{12, 21}, {85, 85}, {94, 99}});
    case 33: return !In(c, {{39, 46}, {68, 99}});
    case 81: return !In(c, {{19, 19}, {73, 73}, {76, 79}, {91, 92}, {95, 95}, {97, 97}, {99, 99}});
    case 82: return Map == 8204 || Map == 8205;
    default: return true;
  }
}

// Without a region or an origin the result keeps Region 0, and the early return leaves the picture
// and view untouched even in mode 1.
TAreaPoint TGorp_MapForm::Locate(uint8_t Mode, int32_t Map, int32_t X, int32_t Y) {
  TAreaPoint point;
  TOrigin origin{};
  if (Map == MapEight) {
    point.Region = 2;
    origin = MapEightPoint;
  } else {
    const uint8_t region = Map == 8204 || Map == 8205 ? 4 : RegionOfHundreds(Map / 100);
    if (region == 0) return point;
    const TRegion& table = RegionTable(region);
    // Of hundred 82 only 8204 and 8205 get this far, and both use origin 21. Other maps start from
    // their last two digits, which a matching run replaces: 1352 lies in 51-52 and takes origin 1,
    // while 1305 is in no run and takes origin 5.
    int32_t entry = Map / 100 == 82 ? 21 : Map % 100;
    for (const TRun& run : table.Runs)
      if (Map / 100 != 82 && Map % 100 >= run.From && Map % 100 <= run.To) entry = run.Entry;
    // Catches numbers with neither a run nor an origin of their own: 1331 keeps 31, but region 1
    // has 24 origins.
    if (entry < 0 || size_t(entry) >= table.Origins.size()) return point;
    point.Region = region;
    origin = table.Origins[size_t(entry)];
  }
  point.X = origin.X;
  point.Y = origin.Y;
  // Scale is multiplied in, so it gives picture pixels per map unit. Map 1305 at (1000, 800) adds
  // 106 and 85 to its origin (56, 83), which makes (162, 168).
  if (!origin.Fixed) {
    point.X += Rounded(X * Scale);
    point.Y += Rounded(Y * Scale);
  }
  if (Mode == 1) {
    const TRegion& table = RegionTable(point.Region);
    RegionPic = MenuPictureNumber(table.Picture);
    RegionWidth = table.Width;
    RegionHeight = table.Height;
    // Half a window back from the point, which may fall outside the picture: the point (162, 168)
    // gives (-238, -132). Open's closing Scroll(0) turns that into (0, 0).
    ViewX = point.X - 400;
    ViewY = point.Y - 300;
  }
  return point;
}

void TGorp_MapForm::Scroll(int32_t Direction) {
  switch (Direction) {
    case 1: ViewX -= ScrollX; break;
    case 2: ViewX += ScrollX; break;
    case 3: ViewY -= ScrollY; break;
    case 4: ViewY += ScrollY; break;
    default: break;
  }
  // Runs for direction 0 too, which is how Open clamps a fresh view. On the 820 pixel wide picture
  // ViewX stays within 0-20, so one step of 80 reaches the other edge. The lower bound is applied
  // last, so a picture no larger than the window stays at 0.
  ViewX = std::max(0, std::min(ViewX, RegionWidth - 800));
  ViewY = std::max(0, std::min(ViewY, RegionHeight - 600));
}

void TGorp_MapForm::Open() {
  if (MenuHandler) MenuHandler->FocusControl(this);
  SetVisible(true);
  if (const Twb_Man* own = OwnMan()) {
    // Must come before the target and the team are placed, since both are compared with the Region
    // set here. Without an own character the previous region and view remain.
    const TAreaPoint p = Locate(1, own->NowMap, own->FPosX, own->FPosY);
    OwnX = p.X;
    OwnY = p.Y;
    Region = p.Region;
  }
  // (0, 0) stands for no target and is not painted. It also stays when the target lies in another
  // region, whose points mean nothing on this picture.
  TargetX = TargetY = 0;
  if (SceneCtrl && SceneCtrl->FMarkMap != 0 && IsAreaMap(SceneCtrl->FMarkMap)) {
    const TAreaPoint p = Locate(2, SceneCtrl->FMarkMap, SceneCtrl->FMarkX, SceneCtrl->FMarkY);
    if (p.Region == Region) {
      TargetX = p.X;
      TargetY = p.Y;
    }
  }
  RefreshTeam();
  Scroll(0);
}

void TGorp_MapForm::RefreshTeam() {
  // Cleared first, so that a member who has left or changed region does not keep an old point.
  // Skipped entries stay at (0, 0), which the painting passes over.
  TeamPoints.fill({});
  if (!MapForm) return;
  const size_t count = std::min<size_t>(MapForm->FMarkerCount, TeamSize);
  for (size_t i = 0; i < count && i < MapForm->FMarkers.size(); ++i) {
    const TWorldMapMarker& m = MapForm->FMarkers[i];
    if (m.Map == 0 || !IsAreaMap(m.Map)) continue;
    const TAreaPoint p = Locate(2, m.Map, m.X, m.Y);
    if (p.Region == Region) TeamPoints[i] = {p.X, p.Y};
  }
}

void TGorp_MapForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPictureRect(RegionPic, 0, 0, {ViewX, ViewY, ViewX + 800, ViewY + 600}, false);
  DrawMenuPicture(FOverlayPic, 0, 0, true);
  // The markers blink: each frame shows them with even chances.
  if (Random(2) == 0) {
    if (const Twb_Man* own = OwnMan()) {
      // Mode 2, because mode 1 would centre the view again and undo the scrolling done with the
      // arrows.
      const TAreaPoint p = Locate(2, own->NowMap, own->FPosX, own->FPosY);
      OwnX = p.X;
      OwnY = p.Y;
      Region = p.Region;
    }
    // Points are kept in picture pixels; taking off the view's corner gives window pixels. These
    // are screen pixels as well, as the window sits at the screen origin.
    DrawMenuPictureRect(OwnMarkPic, OwnX - ViewX, OwnY - ViewY, MarkerFrame, true);
    for (const TPoint& t : TeamPoints)
      if (t.X != 0 && t.Y != 0) DrawMenuPictureRect(TeamMarkPic, t.X - ViewX, t.Y - ViewY, MarkerFrame, true);
    if (TargetX != 0 || TargetY != 0) DrawMenuPicture(TargetMarkPic, TargetX - ViewX, TargetY - ViewY, true);
  }
  // The window covers the screen: a press anywhere that no arrow takes is
  // its own.
  Handler.FHovered = this;
  // Comes after the pictures and the hover claim, so the arrows are drawn on top and can take the
  // hover over from the window.
  PaintChildren(Handler);
}
