#pragma once
// The contest windows that NPC services, map scripts and message 50 open:
// the event role choices (role_choice_windows.cpp), the sect battle's
// screens and its spoils shop (sect_battle_windows.cpp, spoils_shop.cpp)
// and the war-kind battle shop (the tournament windows are in
// tournament_windows.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/tables/fame_purchase.h"
#include "ui/wb_menu.h"

class TDorv_Grid;
class Twb_TabButton;
class Twb_CloseButton;

// The role choice windows of the famous-role events share one layout: a
// 599 x 422 window at (100, 60) with OK and Cancel, nine role rows a page
// with a second column, page arrows, the chosen role with its martial art
// and its animated figure. A member names its table, pages and extras.
class TRoleChoiceForm : public Twb_Form {
public:
  static constexpr int32_t RowsPerPage = 9;
  TRoleChoiceForm();
  uint8_t FPage = 1;
  uint8_t FChosen = 1;  // row of the member's table; 0 none
  int32_t FFrameIndex = 0;
  uint32_t FFrameTick = 0;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  // Rows of the member's table, its pages, and the table row a row r
  // (1-9) of the current page shows, 0 when the page has no such row.
  virtual int32_t TableRows() const = 0;
  virtual int32_t PageCount() const = 0;
  virtual int32_t RowOnPage(int32_t R) const;
  virtual std::string RoleName(int32_t Row) const = 0;

protected:
  int32_t FBackground = -1, FUpArrow = -1, FDownArrow = -1;
  // Background, arrows and page indicator.
  void PaintFrame();
  // The chosen role's name, martial-art name and "比武特技".
  void PaintChosen(const std::string& Name, const std::string& Art);
  // The rows of the page with the hovered one and the chosen one in red;
  // Second draws a row's second column.
  void PaintRows(const Twb_MenuHandler& Handler, const std::function<void(int32_t Row, int32_t Y)>& Second);
  // The chosen role's figure, a frame further every 150 ms.
  void PaintFigure(int32_t Picture);
  // The arrows turn the page around; true when one was hit.
  bool PressArrows(int32_t X, int32_t Y);
  // The row under the press becomes Chosen; false when none was hit.
  bool PressRows(int32_t X, int32_t Y);
  bool RowHit(int32_t R, int32_t X, int32_t Y) const;
};

// The role choice of the camp event (mode 0: camp 1 or 2, table rows 1-21)
// and of the bride contest (mode 1: rows 22 and 23, one page), opened by
// the map scripts and the bride contest's NPC.
class TEminentFight_SelectNpc : public TRoleChoiceForm {
public:
  TEminentFight_SelectNpc();
  uint8_t FMode = 0;
  uint8_t FCamp = 0;
  void Show(uint8_t Camp, uint8_t Mode);
  void Confirm();
  void Close();
  int32_t TableRows() const override { return FMode == 1 ? 2 : 21; }
  int32_t PageCount() const override { return FMode == 1 ? 1 : 3; }
  int32_t RowOnPage(int32_t R) const override;
  std::string RoleName(int32_t Row) const override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TEminentFight_SelectNpc> EminentFight_SelectNpc;

// The grand duel's role choice: 36 roles on four pages, the roles other
// players hold, 45 seconds to choose; every press sends the choice.
class Tzov_SelectNpcRole : public TRoleChoiceForm {
public:
  static constexpr uint32_t LimitSeconds = 45;
  Tzov_SelectNpcRole();
  uint8_t FIndividual = 0;  // 1 an individual contest
  uint32_t FOpenTick = 0;
  std::vector<std::string> FTaken;  // role numbers held by others, rebuilt each frame
  void Show(uint8_t Individual);
  // Sends the leave request and lets the window go.
  void Close();
  int32_t TableRows() const override { return 36; }
  int32_t PageCount() const override { return 4; }
  std::string RoleName(int32_t Row) const override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tzov_SelectNpcRole> Zov_SelectNpcRole;

// The sect battle's role choice: twenty roles bought with spoils money.
class Tzov_FamousSelNpc : public TRoleChoiceForm {
public:
  Tzov_FamousSelNpc();
  void Show();
  void Confirm();
  void Close();
  int32_t TableRows() const override { return 20; }
  int32_t PageCount() const override { return 3; }
  std::string RoleName(int32_t Row) const override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tzov_FamousSelNpc> Zov_FamousSelNpc;

// The spoils shop: the stock in two columns of four, a selection and its
// description; Buy spends the spoils the player holds.
class Tzov_Famous_BuyItem : public Twb_Form {
public:
  Tzov_Famous_BuyItem();
  int32_t FSelected = -1;  // stock row 1-8, -1 none
  std::string FItemNames[8];
  Twb_Button* FBuyButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  void Show();
  void Buy();
  void Close();
  // The stock row (1-8) whose name box holds the screen point, 0 none.
  int32_t ItemAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t FBackground = -1;
};
extern std::unique_ptr<Tzov_Famous_BuyItem> Zov_Famous_BuyItem;

// The sect battle screen over the whole display: three camps of eight
// members, the camp choice, the battlefield, the opener's start and the
// countdown; while it exists the command menu runs nothing.
class Tzov_FamousFight : public Twb_Form {
public:
  Tzov_FamousFight();
  struct TMember {
    int32_t Id = 0;    // 0 free
    std::string Name;  // at most 30 bytes
  };
  uint8_t Match = 0;
  uint8_t Camp = 0;         // 1-3, 0 none yet
  uint8_t BattleField = 1;  // 1 三叉林 (1750), 2 冰 原 (1751)
  int32_t OpenerId = 0;
  int32_t Seconds = 0;
  uint32_t CountdownTick = 0;
  uint32_t BlinkTick = 0;
  TMember Members[3][8];
  Twb_Button* FJoinButton = nullptr;
  Twb_Button* FLeaveButton = nullptr;
  Twb_Button* FStartButton = nullptr;
  Twb_Button* FFieldButtons[2] = {};
  Twb_Button* FCampButtons[3] = {};
  Twb_Button* FCampMarker = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  // Focused and modal.
  void Show();
  // The opener cancels the match, a member with a camp leaves it; then the
  // window goes and Zov_FamousFight is cleared.
  void Close();
  void Join();
  void StartBattle();
  void SelectField(uint16_t Code);
  // The member goes into the first free slot of Camp (1-3); false when the
  // camp is full. A camp outside 1-3 raises.
  bool PlaceMember(int32_t Id, int32_t Camp);
  bool OwnIsOpener() const;
  static std::string FormatCountdown(int32_t Seconds);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t, int32_t, int32_t) override {}

private:
  struct TPictures {
    int32_t Background = -1, SlotFrame = -1, Corners[4] = {-1, -1, -1, -1}, Emblems[3] = {-1, -1, -1};
    int32_t Fields[2] = {-1, -1}, Banners[4] = {-1, -1, -1, -1};
  } FPics;
};
extern std::unique_ptr<Tzov_FamousFight> Zov_FamousFight;

// The sect battle's match choice: open a new match, or join the one chosen
// in the match list (FTag, 1 at creation).
class Tzov_SelFamousFight_Num : public Twb_Form {
public:
  Tzov_SelFamousFight_Num();
  struct TMatch {
    int32_t OpenerId = 0;
    std::string OpenerName;  // empty: the match does not exist here
    uint8_t MemberCount = 0;
    uint8_t Started = 0;
  };
  TMatch FMatches[11];  // 1-10
  Twb_Button* FListButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  // Clears the table and fills it from 9-byte records; a bad or cut record
  // raises after the good ones before it.
  void LoadMatches(const std::string& Body);
  void OpenMatchList();
  void Close();
  // The option (1 or 2) whose box holds the screen point, 0 none.
  int32_t OptionAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t FBackground = -1;
};
extern std::unique_ptr<Tzov_SelFamousFight_Num> Zov_SelFamousFight_Num;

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
