#pragma once
// The pet bag window (items handed to the current pet and taken back, staged
// until OK), its money window, and the errand window (the town shop or the
// pet's bag on the left, the errand's items on the right) with its friend
// list pop-up.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pets/pet_item_cell.h"
#include "shell/wb_stage_type.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_ScrollBar;
class Twb_TabButton;

// The pet backpack: on an empty pet only, off as the last item only.
constexpr uint16_t PetBackpackItem = 58205;
// The most pieces a pet carries.
constexpr int32_t PetItemCapacity = 100;

class Tzov_PetBankForm : public Twb_Form, public TPetBagPages {
public:
  static constexpr int32_t PetColumns = 4, PetRows = 25;
  static constexpr int32_t BagColumns = 5, BagShownRows = 4, PetShownRows = 6;

  Tzov_PetBankForm();

  Twb_Button *FOKButton = nullptr, *FCancelButton = nullptr;
  std::array<int32_t, 4> FScrollPositions{};
  std::array<Twb_TabButton*, 4> FTabs{};
  std::array<int32_t, 4> FScrollMaxima{};
  std::array<Ttul_PetItemImage*, BagColumns * BagShownRows> FBagCells{};
  std::array<Ttul_PetItemImage*, PetColumns * PetShownRows> FPetCells{};
  Twb_ScrollBar *FBagScroll = nullptr, *FPetScroll = nullptr;
  int32_t FPetScrollPosition = 0;
  Twb_Button* FCloseButton = nullptr;
  uint8_t FDirection = 5;
  uint32_t FStepTime = 0;
  uint16_t FFrameInterval = 150;
  int32_t FPetPicture = 0;
  uint8_t FFrame = 0;
  uint8_t FEmotion = 0, FIll = 0;
  int32_t FCharacterLoad = 0;
  Rtul_ItemType FPetGrid[PetColumns][PetRows] = {};
  std::vector<Rtul_ItemType> FWithdrawList, FDepositList;
  int32_t FPetItemCount = 0;
  uint8_t FWithdrawMode = 0;  // 0: the money window deposits
  int32_t FPetLoad = 0;

  void Reset();
  void LoadPetGrid();
  void ItemClicked(Twb_GrBasic* Cell);
  void SelectTab(int32_t Tab);
  void DepositFromBag(int32_t Tab, int32_t Slot);
  void Withdraw(int32_t Column, int32_t Row);
  void Revert();
  void Commit();
  void Cancel();
  void Close();
  bool HoldsBackpack() const;

  int32_t FirstRowOfPage(int32_t Page) const override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void ComputeScrollMaxima();
  void DrawPet();
};
extern std::unique_ptr<Tzov_PetBankForm> PetBankForm;

// The money window of the pet bag window: an amount moved between the
// character and the pet, the way chosen by two option marks.
class Tzov_InputEditForm : public Twb_Form {
public:
  Tzov_InputEditForm();
  Twb_Button *FOKButton = nullptr, *FCancelButton = nullptr;
  Twb_Editor* FEditor = nullptr;
  int32_t FMarkPictures[2] = {-1, -1};  // unchosen, chosen
  static constexpr int32_t MarkX[2] = {330, 420};

  void Confirm();
  void Close();
  void Refocus();
  // The withdraw (true) or deposit way, as the option marks choose it.
  void ChooseWithdraw(bool Withdraw);

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tzov_InputEditForm> PetInputEditForm;

// The friend list pop-up of the errand window: a press on a name puts it
// into the window's name editor.
class Tpelk_SearchFriPop : public TDorv_PopForm {
public:
  Tpelk_SearchFriPop();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t RowAt(int32_t X, int32_t Y) const;
};

// An entry of the errand window's lists: the value holds the price.
struct TPetErrandEntry {
  uint16_t Code = 0, Durability = 0;
  uint8_t Charges = 0;
  int32_t Price = 0;
};

// The buying and selling prices of an item price in the errand window:
// round(price x 1.1) and round(price x 0.7), halves to even.
uint32_t PetBuyingPrice(int32_t Price);
uint32_t PetSellingPrice(int32_t Price);
// The items a pet may buy in town.
bool IsPetShopItem(uint16_t Code);
// The shop list of the buy errand: every item row from 1 to the row count
// whose code a pet may buy and whose class byte is 1 or 2, in row order, at
// most Capacity of them (code, price, full charges).
void FillPetShop(std::vector<TPetErrandEntry>& Shop, size_t Capacity);
// The plain forms of the two above, scanning the code ranges one by one:
// the reference the fast forms are held to.
bool IsPetShopItemByRanges(uint16_t Code);
void FillPetShopByRanges(std::vector<TPetErrandEntry>& Shop, size_t Capacity);

class Tzov_PetLifeSkillForm : public Twb_Form {
public:
  static constexpr int32_t Columns = 3, ShopRows = 80, BagRows = 34, ShownRows = 6;
  // Row 79 of the shop takes column 0 only.
  static constexpr int32_t ShopCapacity = 238;
  enum TMode : int32_t { Buy, Sell, Deposit, Repair, Deliver, Search, ModeCount };

  Tzov_PetLifeSkillForm();
  ~Tzov_PetLifeSkillForm() override;

  Twb_Button *FCancelButton = nullptr, *FOKButton = nullptr;
  Twb_Button *FPrevButton = nullptr, *FNextButton = nullptr;
  int32_t FLeftScroll = 0, FRightScroll = 0;
  Twb_Editor* FNameEditor = nullptr;
  Twb_ScrollBar *FLeftBar = nullptr, *FRightBar = nullptr;
  Twb_Button* FCloseButton = nullptr;
  std::array<Ttul_PetItemImage*, 2 * Columns * ShownRows> FCells{};
  Tpelk_SearchFriPop* FFriendPop = nullptr;  // registered with the window manager, owned here
  Twb_Button* FFriendButton = nullptr;
  std::array<uint8_t, ModeCount> FLearned{};
  int32_t FMode = Buy;
  TPetErrandEntry FBagList[Columns][BagRows] = {};
  TPetErrandEntry FShopList[Columns][ShopRows] = {};
  TPetErrandEntry FChosenList[Columns][BagRows] = {};
  int32_t FBagCount = 0, FChosenCount = 0;
  int32_t FPetLoad = 0;
  uint32_t FPetMoney = 0;
  uint32_t FTotal = 0;

  void Init();
  void FillMode();
  void ClearLists();
  void PrevMode();
  void NextMode();
  void LoadPetBag();
  void AddShopEntry(uint16_t Code, int32_t Price, uint8_t Charges);
  void AddChosenEntry(const TPetErrandEntry& Entry);
  void AddBagEntry(const TPetErrandEntry& Entry);
  void ItemClicked(Twb_GrBasic* Cell);
  void Send();
  void Close();
  void Cancel();
  void OpenFriendList();
  void SetFriendName(int32_t Index);
  // The left grid's last first row in the mode.
  static int32_t LeftScrollMaximum(int32_t Mode);
  // The companion's errand flag index (sell first) of a mode (buy first).
  static int32_t CompanionIndex(int32_t Mode);

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void LeftClicked(int32_t Column, int32_t Row);
  void RightClicked(int32_t Column, int32_t Row);
  void FreeFriendPop();
  void Leave();
  std::string ChosenText() const;
  void StartErrand(uint8_t Kind, int32_t PlayerId, const std::string& Text);
};
extern std::unique_ptr<Tzov_PetLifeSkillForm> PetLifeSkillForm;
