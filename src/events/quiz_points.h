#pragma once
// The quiz contest's points: the points window (command 8021) asks the
// server for the right answers and points (50/15 fills them in) and offers
// to show them or to open the prize exchange window, where the points buy
// prizes in fifteen price tiers. Both windows are modal while shown.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

class Tzov_Inquire_QA : public Twb_Form {
public:
  // At (300, 200), 254 x 240; queues the points query.
  Tzov_Inquire_QA();

  Twb_CloseButton* FCloseButton = nullptr;
  uint8_t FMode = 0;  // 0 the menu, 1 the totals
  int32_t FRightCount = 0;
  int32_t FPoints = 0;

  // The menu line (0, 1) under the screen point, -1 for none: a press
  // counts from 3 pixels above the line's text (Top 42), the highlight
  // from the text (Top 45).
  int32_t MenuLineAt(int32_t X, int32_t Y, int32_t Top = 42) const;
  void ShowModal();
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Line 0 shows the totals; line 1 replaces the window with the exchange
  // window (unless one is open).
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tzov_Inquire_QA> Inquire_QA;

class Tzov_QA_Exchange : public Twb_Form {
public:
  static constexpr int32_t TierCount = 15, TierItems = 6;
  static constexpr uint16_t MaxCount = 9999;  // what the four-digit count editor shows
  // Points per prize of each tier; the server knows a tier by its cost.
  static constexpr uint16_t QuizPrizeCosts[TierCount] = {100, 300, 400,  500,  600,  700,  800, 900,
                                                         1000, 1100, 1200, 1300, 1500, 1600, 2000};
  static constexpr uint16_t QuizPrizeItems[TierCount][TierItems] = {
      {48015, 48014}, {58518}, {58519}, {28055, 28056}, {31122}, {58399}, {44001, 44023, 44169}, {28176},
      {58182, 63555}, {28168, 28173}, {28345}, {40270}, {63023}, {63024}, {28311}};
  // The arrows and the prize list stand at screen points that fit the
  // window at (150, 60).
  static constexpr TRect UpArrow{320, 420, 331, 431}, DownArrow{320, 432, 331, 443};

  // At (150, 60), 500 x 399: close and exchange buttons and the count editor.
  Tzov_QA_Exchange();

  Twb_Button* FExchangeButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FPoints = 0;
  int32_t FSpent = 0;
  int32_t FTierBox = -1, FChosenTierBox = -1, FUpArrow = -1, FDownArrow = -1, FLifePicture = -1;
  uint8_t FTier = 0;
  Twb_Editor* FCountEditor = nullptr;
  uint16_t FCount = 0;

  void SetPoints(int32_t Points);
  void Close();
  // Every character a digit 0-9 (true for an empty text).
  static bool IsDigits(const std::string& Text);
  // The tier whose click area holds the screen point, -1 for none.
  int32_t TierAt(int32_t X, int32_t Y) const;
  // The count from the editor, reset to 0 when it is not all digits or
  // costs more than the points (every frame).
  void CheckCount();
  // The arrows: one prize more while the points allow it, one fewer down
  // to 0.
  void CountUp();
  void CountDown();
  // Sends the tier's cost and the count and closes, or refuses without a
  // count.
  void ExchangeClick();
  void DrawPrizePreview(int32_t Prize);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tzov_QA_Exchange> QA_Exchange;

// Command 8021: the points window, made, registered and made modal (the
// open one, when there is one, stays).
void OpenQuizPoints();
