#pragma once
// The sea headquarters' sacred beast, its feeding, the depot of the defence
// devices and the leader's feeding reward: four small windows, each one
// global instance made on demand and freed by its own close action.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_Grid;
class Twb_Button;
class Twb_Editor;

// The beast's level, experience bar and feed button.
class TLMT_FeedStBeast : public Twb_Form {
public:
  static constexpr int32_t Levels = 6;
  TLMT_FeedStBeast();

  uint8_t FLevel = 0;
  int32_t FExp = 0;
  std::array<int32_t, Levels> FNextExp{};
  int32_t FBarWidth = 0;
  uint8_t FFrame = 0;
  uint32_t FFrameTick = 0;
  Twb_Button* FCloseButton = nullptr;

  // Reads the beast message (level, experience, value); a level outside
  // 0..5 is a range error and nothing is stored.
  void SetState(const std::string& Body);
  void ApplyLayout();
  void Show();
  void Close();
  // The width of the bar's fill for the level and experience.
  static int32_t BarWidth(uint8_t Level, int32_t Exp);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TLMT_FeedStBeast> FeedStBeast;

// The choice of the item to feed and its amount.
class TLMT_FeedStBeastForm : public Twb_Form {
public:
  TLMT_FeedStBeastForm();

  TDorv_Grid* FGrid = nullptr;
  int32_t FCarried = 0;
  uint16_t FItemId = 0;

  static bool IsFeedable(uint16_t Id);
  // Empties the grid and offers every feedable piece of bag 4.
  void RefillGrid();
  void ItemChosen(uint16_t Id);
  void AmountEntered(bool OK, int32_t Amount);
  void ShowModal();
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TLMT_FeedStBeastForm> FeedStBeastForm;

// Placed and remaining devices per kind.
struct TSeaDepotRow {
  uint16_t FPlaced = 0;
  uint16_t FInDepot = 0;
  uint16_t FTotal = 0;
};

class TLMT_InquireDepotForm : public Twb_Form {
public:
  TLMT_InquireDepotForm();

  std::array<std::string, 20> FLines;  // GB
  int32_t FPage = 0;
  std::array<TSeaDepotRow, 5> FRows{};

  // Counts the facilities of the kept facility list per device row.
  void CountPlaced();
  void SetDepot(const std::string& List);
  void Show();
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TLMT_InquireDepotForm> InquireDepotForm;

// The leader's reward paid per unit of feeding.
class TLMT_RewardFeedForm : public Twb_Form {
public:
  TLMT_RewardFeedForm();

  Twb_Editor* FEditor = nullptr;

  void OKClick();
  void Show();
  void Close();

  void Paint() override;
};
extern std::unique_ptr<TLMT_RewardFeedForm> RewardFeedForm;
