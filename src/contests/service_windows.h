#pragma once
// The contest windows that NPC services open, at their least until the
// contests subsystem is built: the event role choice, the sect battle role
// and item shop and the war-kind battle shop (the tournament windows are in
// tournament_windows.h).
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_Grid;
class Twb_TabButton;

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

// The grand duel's role choice, at its least: Show records the contest
// kind (1 an individual contest).
class Tzov_SelectNpcRole : public TSolidForm {
public:
  uint8_t FIndividual = 0;
  int32_t FShows = 0;
  void Show(uint8_t Individual) {
    if (Individual == 1) FIndividual = 1;
    ++FShows;
  }
};
extern std::unique_ptr<Tzov_SelectNpcRole> Zov_SelectNpcRole;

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

// The sect battle's bout window: three camps of eight seats, the opener,
// the bout, the battlefield and the countdown; while it exists the command
// menu runs nothing.
class Tzov_FamousFight : public TSolidForm {
public:
  Tzov_FamousFight();
  struct TSeat {
    int32_t Id = 0;    // 0 free
    std::string Name;  // at most 30 bytes
  };
  int32_t FOpenerId = 0;
  uint8_t FBout = 0;
  uint8_t FField = 0;  // 1 the forest, 2 the ice field
  int32_t FCountdown = 0;
  uint32_t FCountdownTick = 0;
  TSeat FCamps[3][8];
  Twb_Button* FCampButtons[3] = {};
  Twb_Button* FJoinButton = nullptr;
  // Shows the window, modal.
  void Show();
  // The opener closes the bout, a joined member leaves it; then the window
  // goes and Zov_FamousFight is cleared.
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Tzov_FamousFight> Zov_FamousFight;

// The sect battle's bout choice: ten bouts with their opener, player count
// and state.
class Tzov_SelFamousFight_Num : public TSolidForm {
public:
  Tzov_SelFamousFight_Num();
  struct TBout {
    int32_t Opener = 0;
    std::string OpenerName;
    int32_t Players = 0;
    uint8_t State = 0;
  };
  TBout FBouts[10];  // bout 1 at [0]
  // Clears the bouts and fills them from 9-byte records: bout 1-10, opener,
  // three bytes summed as the player count, state. A bout outside 1-10
  // stops the records.
  void LoadBouts(const std::string& Records);
  void Paint() override;
};
extern std::unique_ptr<Tzov_SelFamousFight_Num> Zov_SelFamousFight_Num;
// The sect battle shop's fame-purchase list: eight records (item code,
// price), empty until the shop is built; the waist bag refuses these items
// on the sect battle maps.
struct TFamePurchase {
  int32_t Code = 0;
  int16_t Price = 0;
};
extern TFamePurchase FamePurchaseList[8];
bool IsFamePurchaseItem(uint16_t Code);

// A good of the war mode's shop table (96 bytes on file): item code 0 is an
// empty record.
struct TDotaStoreRecord {
  uint16_t ItemCode = 0;
  uint8_t State = 0;
  int32_t Price = 0;
};
constexpr int32_t DotaStoreRecords = 500, DotaStoreRecordSize = 96;
extern TDotaStoreRecord DotaStoreTable[DotaStoreRecords];
// The shop table of the own man's map and the shop kind, relative to the
// data folder (its leading separator doubles the folder's).
std::string DotaStoreTableName(int32_t Map, uint8_t Kind);

// The war mode's shop: the goods of the ground's table and the own hero's
// six item places; choosing a good buys it, choosing an own item sells it.
class TZov_DotaStore : public Twb_Form {
public:
  // Makes the window for the shop kind (3 picks the second table of the
  // contest maps); a table shorter than its size or with more than 255
  // goods raises, and no window is made.
  explicit TZov_DotaStore(uint8_t Kind);
  uint8_t FKind;
  Twb_Button* FCloseButton = nullptr;
  Twb_TabButton* FBuyTab = nullptr;
  Twb_TabButton* FSellTab = nullptr;
  int32_t FBackground = -1, FPanel = -1;
  TDorv_Grid* FGoods = nullptr;
  TDorv_Grid* FItems = nullptr;
  uint8_t FItemCount = 0;
  uint8_t FSellMode = 0;  // 0 buy, 1 sell
  // Focused and modal.
  void Show();
  // The close button: the window goes and DotaStore is cleared; off the
  // sect-war maps the own hero's pending battle command is cancelled.
  void Close();
  void BuyTab();
  void SellTab();
  void Buy(uint16_t Code);
  void Sell(uint16_t Code, uint8_t State);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TZov_DotaStore> DotaStore;
