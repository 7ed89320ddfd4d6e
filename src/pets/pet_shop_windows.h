#pragma once
// The pet shop (the fourteen species for sale, their pictures and prices;
// buying is a request the server decides) and the fostered pet list (the
// pets left in care, their values after the days in care, the fee and the
// collect request).
#include <array>
#include <cstdint>
#include <memory>

#include "pets/pet_item_cell.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_CloseButton;
class Twb_FixedLabel;
struct TQPetSlot;

// The shop's data: the species on sale with the price and full charges of
// their item rows.
class Ttul_PetStore {
public:
  static constexpr int32_t Capacity = 100;
  struct TPetShopEntry {
    int16_t Code = 0;
    int16_t Durability = 0;
    int32_t Price = 0;
  };
  int32_t FCount = 0;
  std::array<TPetShopEntry, Capacity> FEntries{};
  // Appends while fewer than Capacity are held.
  void Add(int16_t Code, int16_t Durability, int32_t Price);
  void Clear();
};
// The one shop data object, made with the shop window.
extern std::unique_ptr<Ttul_PetStore> Tul_PetStore;

class Ttul_PetStoreForm : public Twb_Form {
public:
  static constexpr int32_t Columns = 5, ShownRows = 4;
  static constexpr int32_t RowThumbTop = 155, RowThumbTravel = 100;
  // The species on sale, in the order the shop shows them.
  static constexpr std::array<int32_t, 14> Species = {52001, 52002, 52003, 52004, 52006, 52007, 52011,
                                                      52012, 52013, 52014, 52015, 52017, 52018, 52019};

  Ttul_PetStoreForm();

  int32_t FBackground = -1;  // "pad017"
  int32_t FFirstRow = 0;
  int32_t FRowLimit = 0;
  uint8_t FVisibleRows = ShownRows;
  uint8_t FSelected = 0;  // entry number + 1, 0 for none
  int32_t FPicture = 0;
  uint8_t FFrameInterval = 150;
  uint32_t FFrameTime = 0;
  uint8_t FFrame = 0, FDirection = 5;
  uint32_t FPrice = 0;
  Twb_Button *FRowUp = nullptr, *FRowDown = nullptr;
  Twb_ScrollButton* FRowThumb = nullptr;
  Twb_Button *FBuyButton = nullptr, *FClearButton = nullptr;
  Twb_FixedLabel *FMoneyLabel = nullptr, *FPriceLabel = nullptr;
  std::array<Ttul_PetItemImage*, Columns * ShownRows> FCells{};

  void Open();
  void Reset();
  void LoadShop();
  void SelectEntry(int32_t Number);
  void BuyClick();
  void ClearSelection();
  void Close();
  void RowsUp();
  void RowsDown();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  int32_t LastFirstRow() const { return FRowLimit - FVisibleRows; }
  void PlaceRowThumb();
  void DrawPet();
  void DrawTexts();
};
extern std::unique_ptr<Ttul_PetStoreForm> Tul_PetStoreForm;

class Ttul_PetListForm : public Twb_Form {
public:
  Ttul_PetListForm();

  int32_t FBackground = -1;  // "alf001"
  Twb_Button *FCollectButton = nullptr, *FCancelButton = nullptr, *FNextButton = nullptr, *FPreviousButton = nullptr;
  uint8_t FIndex = 1;
  uint8_t FCount = 0;
  int32_t FPicture = 0;
  uint16_t FFrameInterval = 150;
  uint32_t FFrameTime = 0;
  uint8_t FFrame = 0, FDirection = 5;
  int32_t FFee = 0;

  // The days between the foster value and the game clock GameKe, both in
  // ke; -1 when the clock lies before the foster date.
  static int32_t DaysInCare(int32_t FosterValue);
  static int32_t CollectFee(int32_t FosterValue);
  static int32_t TamenessGain(int32_t FosterValue);
  static int32_t MoodGain(int32_t FosterValue);
  // The values shown for a record after its days in care.
  static int32_t ShownTameness(const TQPetSlot& Pet);
  static int32_t ShownMood(const TQPetSlot& Pet);

  void Open();
  void Reset();
  void CollectClick();
  void Close();
  void NextClick();
  void PreviousClick();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void ShowPictureOfIndex();
  void DrawDetails();
  void DrawPet();
};
// The fostered pet list, made by the first list message that asks for it.
extern std::unique_ptr<Ttul_PetListForm> PetListForm;
