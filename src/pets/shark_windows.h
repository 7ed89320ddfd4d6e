#pragma once
// The pet shark's care window (its name, picture and values, the shark
// items of bag 3 and the six actions: train, feed, play, attribute points,
// rename, abandon) and the attribute point window it opens, in which the
// four attributes are changed before the change is sent: the shark's free
// points (mode 0), a power pill (mode 1) or a reset pill (mode 2). Both read
// the shark record that message 172 keeps in the stage controller.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TGorp_Ani;
class TGorp_ItemImage;
class TGorp_Scroll;
class Twb_Button;

class TGorp_SharkMenu : public Twb_Form {
public:
  static constexpr int32_t Columns = 4, Rows = 3, Cells = Columns * Rows;
  static constexpr size_t MaxItems = 100;
  // The shark items of bag 3, listed by code in this order.
  static constexpr uint16_t FirstItem = 54101, LastItem = 54106;
  static constexpr uint16_t ResetPill = 54102, PowerPill = 54106;
  static constexpr uint8_t PendingState = 23;
  static constexpr int32_t MaxTrainings = 10, LeastSatiety = 10;

  struct TSharkItem {
    int16_t Code = 0;
    int16_t Durability = 0;
    uint8_t Charges = 0;
    uint16_t Zero = 0;
    uint8_t State = 0;  // 0 normal, 23 use pending
    int32_t Slot = 0;   // the bag-3 place
  };

  TGorp_SharkMenu();
  ~TGorp_SharkMenu() override;

  int32_t FBackground = -1;    // "GorpF005"
  int32_t FFeedFrame = -1;     // "GorpSF1"
  int32_t FSharkPicture = -1;  // by the record's look
  Twb_Button* FCloseButton = nullptr;
  // Train, feed, play, points, rename, abandon.
  std::array<Twb_Button*, 6> FButtons{};
  std::array<TGorp_ItemImage*, Cells> FCells{};
  std::unique_ptr<TGorp_Scroll> FScroll;
  std::unique_ptr<TGorp_Ani> FFeeding;
  // Strength, speed, stamina, burst, training, satiety, points.
  std::array<std::string, 7> FTexts;
  std::vector<TSharkItem> FItems;
  int32_t FPending = -1;

  // Shown modal and focused, the texts and the item list filled.
  void Open();
  // Stops the feeding, hides the window and ends its modal state.
  void Close();
  // The attribute and points texts (172/22); the training and points
  // texts (172/15 and 19); the satiety text (172/16 and 18).
  void RefreshStats();
  void RefreshTraining();
  void RefreshSatiety();
  void RefreshItemList();
  void RefreshItems();
  // 172/38-40 while the window is shown; Body starts with the sub-code.
  void HandleItemResult(uint8_t SubCode, const std::string& Body);

  void Train();
  void Feed();
  void Play();
  void OpenPoints();
  void Rename();
  void Abandon();
  // Cell 1-12.
  void UseItem(int32_t Cell);
  // The pending entry, its cell and its bag-3 place back to state 0.
  void ReleasePending();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void StartGame(uint8_t Today, const char* TiredText, uint8_t SubCode, int32_t MiniGame);
  void SetPendingState(uint8_t State);
};
extern std::unique_ptr<TGorp_SharkMenu> Gorp_SharkMenu;

class TGorp_SharkPoint : public Twb_Form {
public:
  static constexpr int32_t Attributes = 4;  // strength, speed, stamina, burst
  static constexpr int32_t MaxValue = 100, LeastValue = 20;

  TGorp_SharkPoint();

  // The four attributes and the free points when the window opened, and
  // as edited (the fifth set only on confirming in mode 0).
  std::array<int32_t, 5> FBase{}, FEdited{};
  int32_t FAvailable = 0;
  uint8_t FMode = 0;       // 0 free points, 1 power pill, 2 reset pill
  uint8_t FPillValue = 0;  // mode 1
  std::string FItemText;   // the pill: code:2, durability:2, charges
  std::string FTitle;
  int32_t FTitleX = 0, FTitleY = 0, FTitleWidth = 0;
  uint8_t FSent = 0;
  int32_t FBackground = -1;  // "ash002"
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  std::array<Twb_Button*, Attributes> FPlus{}, FMinus{};

  void Open(uint8_t Mode, uint8_t Value, const std::string& ItemText);
  // Row 0-3.
  void Increase(int32_t Row);
  void Decrease(int32_t Row);
  void Confirm();
  void Cancel();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TGorp_SharkPoint> Gorp_SharkPoint;
