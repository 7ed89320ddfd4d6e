#pragma once
// The portable service menus the bank, logistics and escort items open, at
// their least until trade is built: each made once and opened.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class Tpelk_VIBank : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_VIBank> VIBank;

class Tpelk_VIExpress : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_VIExpress> VIExpress;

class Tpelk_VIBodyGuard : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_VIBodyGuard> VIBodyGuard;
