#pragma once
// The contest windows that NPC services open, at their least until the
// contests subsystem is built: the team tournament, the event role choice,
// the sect battle role and item shop, the war-kind battle shop and the
// faction tournament.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class Tzov_NpcRaceForm : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tzov_NpcRaceForm> Zov_NpcRaceForm;

class TEminentFight_SelectNpc : public TSolidForm {
public:
  uint8_t FKind = 0;
  void Open(uint8_t First, uint8_t Second) {
    FOpenFirst = First;
    FOpenSecond = Second;
    ++FOpens;
  }
  uint8_t FOpenFirst = 0, FOpenSecond = 0;
  int32_t FOpens = 0;
};
extern std::unique_ptr<TEminentFight_SelectNpc> EminentFight_SelectNpc;

class Tzov_FamousSelNpc : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tzov_FamousSelNpc> Zov_FamousSelNpc;

class Tzov_Famous_BuyItem : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tzov_Famous_BuyItem> Zov_Famous_BuyItem;

// The sect battle's display, at its least: while it exists the command menu
// runs nothing.
class Tzov_FamousFight : public TSolidForm {};
extern std::unique_ptr<Tzov_FamousFight> Zov_FamousFight;
// The sect battle shop's fame-purchase list: eight records (item code,
// price), empty until the shop is built; the waist bag refuses these items
// on the sect battle maps.
struct TFamePurchase {
  int32_t Code = 0;
  int16_t Price = 0;
};
extern TFamePurchase FamePurchaseList[8];
bool IsFamePurchaseItem(uint16_t Code);

class TZov_DotaStore : public TSolidForm {
public:
  explicit TZov_DotaStore(uint8_t Kind) : FKind(Kind) {}
  uint8_t FKind;
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TZov_DotaStore> Zov_DotaStore;

// Opened on a sect id (101 for none).
class Twb_FactionRaceForm : public TSolidForm {
public:
  void Open(int32_t SectId) { FOpenSect = SectId; }
  int32_t FOpenSect = -1;
};
extern std::unique_ptr<Twb_FactionRaceForm> FactionRaceForm;
