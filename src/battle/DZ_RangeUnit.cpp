// The attack range and effect area shapes of an action.
#include "battle/DZ_RangeUnit.h"

#include <cstdlib>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"

namespace {

const Human* FighterOf(int32_t Kind, int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return nullptr;
  if (Kind == 1) return &DZ_Fight->FFighters1[Fighter];
  if (Kind == 2 || Kind == 4) return &DZ_Fight->FFighters2[Fighter];
  return nullptr;
}

int32_t NormalCommand(int32_t Command) { return Command > 100 ? Command / 10 : Command; }

// Commands aimed with the fighter's own range: 3-6, 17, 19, 20, 27.
bool IsRangedCommand(int32_t C) {
  return (C >= 3 && C <= 6) || C == 17 || C == 19 || C == 20 || C == 27;
}

// Commands whose plain shape is the distance test: 2, 4-6, 17, 19, 20.
bool IsPlainShapeCommand(int32_t C) {
  return C == 2 || (C >= 4 && C <= 6) || C == 17 || C == 19 || C == 20;
}

// The numbers of a shape: the range level R, M (R less one when odd and
// above 1) and h = R div 2.
struct TShape {
  int32_t R, M, h;
  explicit TShape(int32_t Range) : R(Range), M(Range > 1 && Range % 2 ? Range - 1 : Range), h(Range / 2) {}
};

// P on Q's main diagonal within N steps (dx = dy = +-i, i in 1..N).
bool OnDiagonal(int32_t N, int32_t Dx, int32_t Dy) { return Dx == Dy && Dx != 0 && std::abs(Dx) <= N; }

// P on Q's cross diagonal within N div 2 + 1 steps (dx = -dy).
bool OnCrossDiagonal(int32_t N, int32_t Dx, int32_t Dy) {
  return Dx == -Dy && Dx != 0 && std::abs(Dx) <= N / 2 + 1;
}

// One of the eight neighbours of Q.
bool IsNeighbour(int32_t Dx, int32_t Dy, int32_t D) {
  return D <= 2 && (std::abs(Dx) == 1 || std::abs(Dy) == 1);
}

// The cells range kind K adds around Q, for the kinds that the attack range
// and the effect area share (3, 6, 7, 9) and the attack range's others.
bool AttackShape(int32_t K, const TShape& S, int32_t Dx, int32_t Dy) {
  const int32_t d = std::abs(Dx) + std::abs(Dy);
  switch (K) {
    case 1: case 2:
      return S.R >= d && (Dx == 0 || Dy == 0);
    case 3:
      return ((Dx == 0 || Dy == 0) && S.R >= d) || OnDiagonal(S.R, Dx, Dy);
    case 6:
      return S.M >= d && (Dx == -S.h || Dy == -S.h || Dx == S.h || Dy == S.h || IsNeighbour(Dx, Dy, d));
    case 7:
      return S.M >= d && (S.R == 1 || (std::abs(Dx) <= S.h && std::abs(Dy) <= S.h));
    case 9:
      return ((Dx == 0 || Dy == 0) && S.R >= d) || OnDiagonal(S.R, Dx, Dy) ||
             OnCrossDiagonal(S.R, Dx, Dy);
    case 0: case 4: case 5: case 8: case 10: case 11: case 12:
      return S.R >= d;
    default:
      return false;
  }
}

// P on Q's line on the side of T: the three in one column with Q's y below
// or above both others, or in one row likewise in x.
bool OnRayFrom(int32_t PX, int32_t PY, int32_t QX, int32_t QY, int32_t TX, int32_t TY) {
  if (PX == QX && QX == TX && ((QY < PY && QY < TY) || (QY > PY && QY > TY))) return true;
  return PY == QY && QY == TY && ((QX < PX && QX < TX) || (QX > PX && QX > TX));
}

}  // namespace

int32_t RangeLevelOf(int32_t Kind, int32_t Command, int32_t Fighter) {
  const Human* f = FighterOf(Kind, Fighter);
  const int32_t c = NormalCommand(Command);
  if (c == 2) return 2;
  return IsRangedCommand(c) && f ? f->FRangeLevel : 0;
}

int32_t AreaLevelOf(int32_t Kind, int32_t Command, int32_t Fighter) {
  const Human* f = Kind == 4 ? nullptr : FighterOf(Kind, Fighter);
  return IsRangedCommand(NormalCommand(Command)) && f ? f->FAreaLevel : 0;
}

bool CellInAttackRange(int32_t PX, int32_t PY, int32_t QX, int32_t QY, int32_t Command,
                       int32_t Kind, int32_t Fighter) {
  const int32_t c = NormalCommand(Command);
  const TShape s(RangeLevelOf(Kind, c, Fighter));
  const int32_t dx = PX - QX, dy = PY - QY;
  const int32_t d = std::abs(dx) + std::abs(dy);
  bool result = IsPlainShapeCommand(c) && s.R >= d;
  if (c == 2 && (std::abs(dx) > s.h || std::abs(dy) > s.h)) result = false;
  if (c != 3 && c != 27) return result;
  const Human* f = FighterOf(Kind, Fighter);
  const int32_t k = f ? f->FActionKind : 0;
  const int32_t a = f ? f->FAreaLevel : 0;
  if (Kind == 2 && f && f->FCharId != kProxyKind && a >= 1 && k != 4 && k != 5 &&
      IsNeighbour(dx, dy, d))
    result = true;
  return result || AttackShape(k, s, dx, dy);
}

bool CellInEffectArea(int32_t PX, int32_t PY, int32_t QX, int32_t QY, int32_t TX, int32_t TY,
                      int32_t Command, int32_t Kind, int32_t Fighter) {
  const int32_t c = NormalCommand(Command);
  const TShape s(RangeLevelOf(Kind, c, Fighter));
  const int32_t dx = PX - QX, dy = PY - QY;
  const int32_t d = std::abs(dx) + std::abs(dy);
  const int32_t ex = PX - TX, ey = PY - TY;
  const int32_t dt = std::abs(ex) + std::abs(ey);
  bool result = IsPlainShapeCommand(c) && AreaLevelOf(Kind, c, Fighter) >= d;
  const Human* f = Kind == 1 || Kind == 2 ? FighterOf(Kind, Fighter) : nullptr;
  if (Kind == 2 && f && f->FCharId >= 50001 && f->FCharId <= 50005 &&
      std::abs(PX - f->FAimX) + std::abs(PY - f->FAimY) <= 2)
    result = true;
  if (c != 3 && c != 27) return result;
  const int32_t k = f ? f->FActionKind : 0;
  const int32_t a = f ? f->FAreaLevel : 0;
  if (Kind == 2 && f && f->FCharId != kProxyKind && a >= 1 && k != 4 && k != 5 &&
      IsNeighbour(dx, dy, d))
    result = true;
  if (result) return true;
  const bool sameParity = ((PX + PY) & 1) == ((TX + TY) & 1);
  switch (k) {
    case 0: return s.R >= d;
    case 1: return s.R >= d && OnRayFrom(PX, PY, QX, QY, TX, TY);
    case 2: case 3: case 6: case 7: case 9: return AttackShape(k, s, dx, dy);
    case 8: {
      const int32_t b = a == 0 ? 0 : 1;
      return dt <= 2 && std::abs(ex) <= b && std::abs(ey) <= b;
    }
    case 10: return s.R >= d && dt <= 2;
    case 11: return std::abs(ex) <= 1 && std::abs(ey) <= 1 && dt <= 2 && sameParity;
    case 12: return s.R >= d && dt <= 2 && sameParity;
    case 4: case 5: return s.R >= d && a >= dt;
    default: return false;
  }
}
