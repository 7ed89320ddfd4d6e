#pragma once
// The pet trade between two players: the window that mirrors what the
// server confirms (the pet on offer, the partner's items and money) and,
// at the end, moves money, items and the pet in the own state; and the
// item choice where the partner picks the pieces to offer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pets/pet_item_cell.h"
#include "role/wb_role_records.h"
#include "shell/wb_stage_type.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_FixedLabel;
class Twb_ScrollBar;
class Twb_TabButton;
class Twb_CloseButton;

// The item choice of the trade's partner: a bag page on the left, the 24
// chosen pieces on the right. A chosen piece is marked (state 21) in the
// bags until OK, cancel or close.
class Ttul_ItemSelectForm : public Twb_Form, public TPetBagPages {
public:
  static constexpr int32_t BagColumns = 5, BagShownRows = 4, ChosenColumns = 4, ChosenRows = 6;
  static constexpr uint8_t ChosenState = 21;

  Ttul_ItemSelectForm();

  Twb_Button *FCancelButton = nullptr, *FOKButton = nullptr;
  std::array<int32_t, 4> FFirstRows{};
  std::array<Twb_TabButton*, 4> FTabs{};
  std::array<int32_t, 4> FLastRows{};
  std::array<Ttul_PetItemImage*, BagColumns * BagShownRows> FBagCells{};
  std::array<Ttul_PetItemImage*, ChosenColumns * ChosenRows> FChosenCells{};
  Twb_ScrollBar* FScrollBar = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  // Element [column][row].
  Rtul_ItemType FChosen[ChosenColumns][ChosenRows] = {};

  void Open();
  void Close();
  void TabClick(int32_t Page);
  void ScrollChanged();
  void UpdateScrollRanges();
  void CellDropped(Twb_GrBasic* Sender);
  void ChooseBagItem(int32_t Bag, int32_t Slot);
  // False when all 24 elements are taken.
  bool AddChosen(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void ReleaseChosen();
  void OkClick();

  int32_t FirstRowOfPage(int32_t Page) const override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

class Ttul_PetTradeForm : public Twb_Form {
public:
  // Both lists hold at most this many entries; an entry arriving while all
  // positions are taken is dropped.
  static constexpr int32_t ListCapacity = 350;
  static constexpr int32_t Columns = 2, ShownRows = 6;
  static constexpr int32_t RowThumbTop = 136, RowThumbTravel = 153;
  static constexpr int32_t PageThumbLeft = 97, PageThumbTravel = 165;
  // Side 1: the own character owns the pet; 2: it pays for it.
  enum : uint8_t { OwnerSide = 1, PartnerSide = 2 };

  Ttul_PetTradeForm();
  ~Ttul_PetTradeForm() override;

  int32_t FBackground = -1;  // "pad012"
  Twb_Button *FCloseButton = nullptr, *FPageBack = nullptr, *FPageForward = nullptr;
  Twb_ScrollButton* FPageThumb = nullptr;
  Twb_Button *FConfirmButton = nullptr, *FRetractButton = nullptr, *FMoneyButton = nullptr;
  Twb_Button *FAddItemsButton = nullptr, *FRowUp = nullptr, *FRowDown = nullptr;
  Twb_ScrollButton* FRowThumb = nullptr;
  Twb_FixedLabel* FMoneyLabel = nullptr;
  int32_t FTrackPicture = -1;  // "scr004"
  int32_t FFirstRow = 0;
  int32_t FRowLimit = 0;
  int32_t FVisibleRows = ShownRows;
  std::array<Ttul_PetItemImage*, Columns * ShownRows> FCells{};
  uint8_t FPage = 1, FPageCount = 3;
  int32_t FPicture = 0;
  uint16_t FFrameInterval = 150;
  uint32_t FFrameTime = 0;
  uint8_t FFrame = 0, FDirection = 5;
  std::string FOwnerName, FPartnerName;  // GB
  uint8_t FSide = 0;
  uint32_t FMoney = 0;
  std::array<Rtul_ItemType, ListCapacity> FItems{};
  int32_t FItemCount = 0;
  std::array<Rtul_ItemType, ListCapacity> FPets{};
  TQPetSlot FPet;
  std::unique_ptr<Ttul_ItemSelectForm> FItemSelect;
  uint8_t FResultPending = 0;
  uint8_t FEditable = 1;

  // The values of the trade-start message.
  struct TPetValues {
    int32_t Kind = 0, Growth = 0;
    uint8_t Tameness = 0, Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0,
            Mood = 0, State = 0, GrowthPoints = 0;
    std::string OwnerName, PartnerName;  // GB
  };

  static bool IsPetCode(uint16_t Code);
  void Reset();
  void Open(uint8_t Side);
  void OfferOwnPet();
  void SetPet(const TPetValues& Pet);
  void AddEntry(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void RemoveEntry(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void SetMoney(uint32_t Amount);
  void Complete();
  void Cancel();
  void Close();
  void ReturnOfferedItems();

  void CloseClick();
  void ConfirmClick();
  void RetractClick();
  void MoneyClick();
  void AddItemsClick();
  void WithdrawItem(int32_t Position);
  void RowsUp();
  void RowsDown();
  void PageBack();
  void PageForward();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  int32_t LastFirstRow() const { return FRowLimit - FVisibleRows; }
  void UpdateRows();
  void PlaceRowThumb();
  void PlacePageThumb();
  void DrawPet();
  void DrawStatus();
};
// The one trade window, made by the first trade start and kept.
extern std::unique_ptr<Ttul_PetTradeForm> PetTradeForm;
