#pragma once
// The drifting arrow volley and the mechanism trap of the map scripts, at
// their least until the map decorations build them: the arrows exist or
// not; a trap of kind 1-10 stands at a map point.
#include <cstdint>
#include <memory>

class Tpelk_MovingArrow {};
extern std::unique_ptr<Tpelk_MovingArrow> MovingArrow;

class Tpelk_MovinGjiguan {
public:
  Tpelk_MovinGjiguan(int32_t Kind, int32_t X, int32_t Y) : FKind(Kind), FX(X), FY(Y) {}
  int32_t FKind, FX, FY;
};
extern std::unique_ptr<Tpelk_MovinGjiguan> MovinGjiguan;
