// The spatial questions about the men on the map: can the own man walk to
// another man near him, who is near him, what lies within his reach and
// where a free spot lies around a point.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/wb_range.h"
#include "scene/building_grid.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/map_cells.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "world/wb_man.h"

namespace {

bool IsBuildingMode(TSceneMode Mode) {
  return Mode == TSceneMode::HqMap || Mode == TSceneMode::HomeGrounds;
}

// Whether the building grid joins the cells of two map points; false
// without a grid.
bool CanReachOnBuildingGrid(TSceneMode Mode, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const TLayoutEditor* layout = BuildingLayout(Mode);
  if (!layout || !MapCtrl) return false;
  int32_t u1, w1, u2, w2;
  layout->PixelToCell(X1, Y1, u1, w1);
  layout->PixelToCell(X2, Y2, u2, w2);
  return MapCtrl->CanReachGrid(w1, u1, w2, u2);
}

// A map cell of the ground (mode 0) or of the scene's block grid (mode 1).
bool IsMapCellBlocked(TSceneMode Mode, int32_t Col, int32_t Row) {
  if (Mode == TSceneMode::OpenMap) return !MirtDraw || MirtDraw->IsCellBlocked(Col, Row);
  return !SceneHandle || SceneHandle->IsCellBlocked(Row, Col);
}

// The two-sided flood between two cells in a window of 45 x 34 cells whose
// border is blocked. Each side advances one ring per step; a front never
// holds more cells than the window.
class TReachSearch {
public:
  static constexpr int32_t Cols = 45, Rows = 34;
  static constexpr int32_t MaxColDistance = Cols - 2, MaxRowDistance = Rows - 2;

  // Shift 1 places the window one column and one row further left and up.
  bool Run(TSceneMode Mode, int32_t Col1, int32_t Row1, int32_t Col2, int32_t Row2, int32_t Shift) {
    const int32_t dc = std::abs(Col1 - Col2), dr = std::abs(Row1 - Row2);
    const int32_t left = std::min(Col1, Col2) - (MaxColDistance - dc) / 2 - Shift;
    const int32_t top = std::min(Row1, Row2) - (MaxRowDistance - dr) / 2 - Shift;
    const TCell own{uint8_t(Col1 - left), uint8_t(Row1 - top)};
    const TCell other{uint8_t(Col2 - left), uint8_t(Row2 - top)};
    Fill(Mode, left, top, own, other);
    FSides[0] = {{own}, 1, 1};
    FSides[1] = {{other}, 1, 2};
    for (;;) {
      int result = Step(FSides[0], 2);
      if (result < 0) result = Step(FSides[1], 1);
      if (result >= 0) return result == 1;
    }
  }

private:
  enum : uint8_t { Free = 0, Blocked = 255 };
  struct TCell {
    uint8_t Col, Row;
  };
  struct TFront {
    TCell Cells[Cols * Rows];
    int32_t Count;
    uint8_t Mark;
  };

  void Fill(TSceneMode Mode, int32_t Left, int32_t Top, TCell Own, TCell Other) {
    for (int32_t r = 0; r < Rows; ++r)
      for (int32_t c = 0; c < Cols; ++c) {
        uint8_t& cell = FGrid[c][r];
        if (c == 0 || r == 0 || c == Cols - 1 || r == Rows - 1)
          cell = Blocked;
        else if (c == Own.Col && r == Own.Row)
          cell = 1;
        else if (c == Other.Col && r == Other.Row)
          cell = 2;
        else
          cell = IsMapCellBlocked(Mode, Left + c, Top + r) ? Blocked : Free;
      }
  }

  // One ring of a side: 1 when it meets the other side's mark, 0 when its
  // next front is empty, -1 to go on.
  int Step(TFront& Side, uint8_t OtherMark) {
    static constexpr int8_t Neighbours[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                                {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    int32_t count = 0;
    for (int32_t i = 0; i < Side.Count; ++i)
      for (const auto& step : Neighbours) {
        const int32_t c = Side.Cells[i].Col + step[0], r = Side.Cells[i].Row + step[1];
        if (c < 0 || r < 0 || c >= Cols || r >= Rows) continue;
        uint8_t& cell = FGrid[c][r];
        if (cell == OtherMark) return 1;
        if (cell != Free) continue;
        cell = Side.Mark;
        FNext[count++] = {uint8_t(c), uint8_t(r)};
      }
    if (count == 0) return 0;
    std::copy(FNext, FNext + count, Side.Cells);
    Side.Count = count;
    return -1;
  }

  uint8_t FGrid[Cols][Rows];
  TFront FSides[2];
  TCell FNext[Cols * Rows];
};

// The eight points at Distance around (X, Y) by direction code (0 up,
// 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right),
// on the ground plane where vertical distances count double.
void CandidatePoints(int32_t X, int32_t Y, int32_t Distance, int32_t (&Points)[8][2]) {
  const int32_t v = 2 * Y, d = Distance;
  const int32_t k = int32_t(std::lround(d / std::sqrt(2.0)));
  const int32_t ground[8][2] = {{X, v - d},     {X - k, v - k}, {X - d, v}, {X - k, v + k},
                                {X, v + d},     {X + k, v + k}, {X + d, v}, {X + k, v - k}};
  for (int i = 0; i < 8; ++i) {
    Points[i][0] = ground[i][0];
    Points[i][1] = ground[i][1] / 2;
  }
}

// The order the candidates are tried in, by start direction: the points
// across from the start come first, the start direction itself last.
constexpr uint8_t CandidateOrder[8][8] = {
    {3, 5, 2, 6, 1, 7, 4, 0}, {5, 4, 6, 3, 7, 2, 0, 1}, {6, 5, 7, 4, 0, 3, 1, 2},
    {7, 6, 0, 5, 1, 4, 2, 3}, {7, 1, 6, 2, 5, 3, 0, 4}, {1, 0, 2, 7, 3, 6, 4, 5},
    {2, 1, 3, 0, 4, 7, 5, 6}, {3, 2, 4, 1, 5, 0, 6, 7}};

// The point from which a spot on a building grid must be reachable: the own
// child's, or the centre while no own child stands on the map.
void BuildingOrigin(int32_t& X, int32_t& Y) {
  if (!ChildManager || !wb_Mans || !wb_Mans->MyRole) return;
  const int32_t id = TDorv_ChildMan::ChildIdOf(wb_Mans->MyRole->FId);
  if (const TDorv_ChildMan* child = ChildManager->GetChild(ChildManager->IndexOfChild(id))) {
    X = child->X;
    Y = child->Y;
  }
}

bool IsFreeSpot(TSceneMode Mode, int32_t X, int32_t Y, int32_t CentreX, int32_t CentreY) {
  switch (Mode) {
    case TSceneMode::OpenMap: {
      const int32_t col = X / GroundCell, row = Y / GroundCell;
      return col >= 1 && col <= 12800 && row >= 1 && row <= 9600 &&
             !IsMapCellBlocked(Mode, col, row);
    }
    case TSceneMode::Town:
      return !IsMapCellBlocked(Mode, X / SceneCell, Y / SceneCell);
    case TSceneMode::HqMap:
    case TSceneMode::HomeGrounds:
      BuildingOrigin(CentreX, CentreY);
      return CanReachOnBuildingGrid(Mode, CentreX, CentreY, X, Y);
    default:
      return false;
  }
}

// Whether the own man can walk to the man; Shift moves the search window
// one cell further left and up.
bool Reaches(const Twb_Man* Own, const Twb_Man& Man, int32_t Shift) {
  if (!Own || Man.NowMap != Own->NowMap) return false;
  const TSceneMode mode = SceneMode();
  if (IsBuildingMode(mode))
    return CanReachOnBuildingGrid(mode, Own->FPosX, Own->FPosY, Man.FPosX, Man.FPosY);
  if (mode != TSceneMode::OpenMap && mode != TSceneMode::Town) return false;
  const int32_t size = mode == TSceneMode::OpenMap ? GroundCell : SceneCell;
  const int32_t c1 = Own->FPosX / size, r1 = Own->FPosY / size;
  const int32_t c2 = Man.FPosX / size, r2 = Man.FPosY / size;
  if (c1 == c2 && r1 == r2) return true;
  if (std::abs(c1 - c2) > TReachSearch::MaxColDistance ||
      std::abs(r1 - r2) > TReachSearch::MaxRowDistance)
    return false;
  TReachSearch search;
  return search.Run(mode, c1, r1, c2, r2, Shift);
}

// Whether the screen point (X, Y), the view's origin added, lies within
// Radius pixels of the man (squared distances compared).
bool WithinRadius(const Twb_Man& Man, int32_t X, int32_t Y, int64_t Radius) {
  const int64_t dx = int64_t(X) + (MapCtrl ? MapCtrl->FViewLeft : 0) - Man.FPosX;
  const int64_t dy = int64_t(Y) + (MapCtrl ? MapCtrl->FViewTop : 0) - Man.FPosY;
  return dx * dx + dy * dy <= Radius * Radius;
}

}  // namespace

int64_t ToolReach(uint32_t Tool) {
  static const uint32_t Reach60[][2] = {
      {16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229},
      {44231, 44231}, {45014, 45014}, {45026, 45026}, {45036, 45036}, {45040, 45040},
      {45214, 45214}, {45269, 45269}, {45321, 45321}, {45408, 45408}, {45428, 45428},
      {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663}, {59667, 59696}};
  for (const auto& range : Reach60)
    if (InRange(Tool, range[0], range[1])) return 60;
  struct TReach {
    uint32_t Tool;
    int64_t Pixels;
  };
  static const TReach Others[] = {
      {45001, 150}, {45018, 150}, {45033, 150}, {45037, 150}, {45002, 180}, {45405, 180},
      {45425, 180}, {45007, 80},  {45010, 80},  {45021, 80},  {45023, 80},  {45034, 80},
      {45035, 80},  {45038, 80},  {45039, 80},  {45401, 80},  {45403, 80},  {45421, 80},
      {45423, 80}};
  for (const TReach& r : Others)
    if (r.Tool == Tool) return r.Pixels;
  return 0;
}

bool Twb_ManManager::CanReach(int32_t Id) const {
  const Twb_Man* man = FindMan(Id);
  return man && Reaches(MyRole, *man, 0);
}

bool Twb_ManManager::CanReachMan(const Twb_Man& Man) const { return Reaches(MyRole, Man, 1); }

std::vector<int32_t> Twb_ManManager::CollectIdsInView() const {
  std::vector<int32_t> ids;
  if (!MyRole) return ids;
  const TSceneMode mode = SceneMode();
  if (mode == TSceneMode::Battle || mode == TSceneMode::MiniGame ||
      mode == TSceneMode::ShipBuilding) {
    const int32_t x = MyRole->FPosX, y = MyRole->FPosY;
    for (int i = 0; i < UsedCount && ids.size() < 250; ++i) {
      const Twb_Man* man = Men[size_t(i)].get();
      if (man && man != MyRole && man->NowMap == MyRole->NowMap && man->FCartId == 0 &&
          man->FPosX >= x - 400 && man->FPosX < x + 400 && man->FPosY >= y - 300 &&
          man->FPosY < y + 300)
        ids.push_back(man->FId);
    }
    return ids;
  }
  if (!MapCtrl) return ids;
  for (int32_t i = 0; i < MapCtrl->FDrawCount && ids.size() < 251; ++i) {
    const auto* man = dynamic_cast<const Twb_Man*>(MapCtrl->FDrawList[size_t(i)].Obj);
    if (man && man != MyRole && man->FCartId == 0) ids.push_back(man->FId);
  }
  return ids;
}

bool FindFreeSpotAround(int32_t X, int32_t Y, int32_t Distance, int32_t& FoundX, int32_t& FoundY,
                        uint8_t StartDirection) {
  int32_t points[8][2];
  CandidatePoints(X, Y, Distance, points);
  const TSceneMode mode = SceneMode();
  for (const uint8_t direction : CandidateOrder[StartDirection % 8]) {
    const int32_t px = points[direction][0], py = points[direction][1];
    if (IsFreeSpot(mode, px, py, X, Y)) {
      FoundX = px;
      FoundY = py;
      return true;
    }
  }
  return false;
}

bool Twb_Man::IsPointInReach(int32_t NpcKind, int32_t X, int32_t Y) const {
  const uint32_t k = uint32_t(NpcKind);
  const bool reaches = k == 41003 || k == 41006 || k == 41027 || InRange(k, 41262, 41268) ||
                       InRange(k, 42001, 42003) || k == 42115 || k == 42116 || k == 45411 ||
                       k == 45431;
  return reaches && WithinRadius(*this, X, Y, 160);
}

bool Twb_Man::IsPointInToolReach(int32_t X, int32_t Y) const {
  const int64_t reach = OwnRole ? ToolReach(OwnRole->FWorkTool) : 0;
  return reach > 0 && WithinRadius(*this, X, Y, reach);
}

bool Twb_Man::IsPointInToolReach2(int32_t X, int32_t Y) const {
  if (!OwnRole) return false;
  static const uint32_t Reach160[] = {45003, 45004, 45009, 45012, 45013, 45019, 45022, 45025};
  for (const uint32_t tool : Reach160)
    if (OwnRole->FWorkTool2 == tool) return WithinRadius(*this, X, Y, 160);
  return false;
}
