#pragma once
// The quiz, statue and inner pill window, one class of five kinds chosen at
// creation; at most one exists (NormalForm) and every opener closes the open
// one first:
// - 0 a plain text window whose place, picture and text the opener sets;
// - 1 the quiz question of message 189/66 with its number, reward, doubled
//   mark and a five-second countdown after which it closes itself;
// - 2 the statue window of map 2800: the eight items of one of three groups;
// - 3 and 4 the inner pill: its lines from the stage's pill record and the
//   buttons that train, store, gather, release and (4) strengthen it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu_type.h"
#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;
class TGorp_ItemImage;

// A text the window draws at (window left + X, window top + Y).
struct TNormalFormText {
  std::string Text;  // GB
  int32_t X = 0, Y = 0, Width = 0, LineHeight = 0;
  TColor565 Colour = 0;
  bool Large = false;
};

// The fields of the inner pill record the window reads.
struct TInnerPillView {
  uint8_t Element = 0;       // 0 none, 1-5 metal, wood, earth, water, fire
  uint16_t LevelValue = 0;   // level x 100 + percent
  uint8_t EffectPercent = 0;
  int32_t PillValue = 0;
  uint8_t Gathered = 0;      // 1 while the inner strength is gathered
  uint8_t Strength = 0;      // strengthening level 0-12
};
// The stage's pill record (all zero without a stage).
TInnerPillView InnerPill();

class TGorp_NormalForm : public Twb_Form {
public:
  static constexpr int32_t QuizSeconds = 5;
  static constexpr int32_t MaxLevelValue = 1000;
  static constexpr int32_t MaxPillValue = 5000000;
  static constexpr uint16_t StonePearl = 37534, BodhiPearl = 37535;

  explicit TGorp_NormalForm(uint8_t Kind);

  uint8_t FKind;
  uint8_t FCountdownOn = 0;
  int32_t FRemaining = 0;
  uint32_t FCountdownStart = 0;
  TNormalFormText FTitleText, FMainText, FCountdownText, FDoubleText, FRewardText;
  uint8_t FDoubleFlag = 0, FRewardShown = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FTabPics[4] = {-1, -1, -1, -1};
  // Kind 2: the eight group items; kinds 3 and 4: the pill's item in [0].
  TGorp_ItemImage* FItemImages[8] = {};
  std::vector<TNormalFormText> FLines;
  int32_t FLevelMarkPic = -1;
  uint8_t FSixLinesBuilt = 0;

  // Not modal any more, off the window manager, freed at its next flush,
  // the global cleared.
  static void Close();
  // The command menu's tip: the open window closed, then, for a text, a
  // kind 0 window in the tip picture with the text in yellow, modal.
  static void ShowTip(const std::string& Text);
  // Kind 1: the question with its countdown, focused but not modal; other
  // kinds: focused and modal.
  void ShowQuestion(const std::string& Text);
  void SetQuestionTitle(int32_t Number, uint8_t Double);
  void SetCountdown(int32_t Seconds);
  // Groups 1-3: the eight items of the statue group; others nothing.
  void ShowItemGroup(int32_t Group);
  void ShowPillLines();
  void ShowPillLines6();
  // The pill view of the window's kind rebuilt (3 four lines, 4 six lines).
  void RefreshPill();
  // Kind 0's text.
  void SetText(const std::string& Text, TColor565 Colour, bool LargeFont, int32_t X, int32_t Y);
  void SetTextSpacing(int32_t Value);
  void ButtonClick(int32_t Tag);
  // The reward text of a question (empty outside 1-30).
  static std::string QuizReward(int32_t Number);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void TrainAnswer(bool OK, int32_t Value);
  void StoreAnswer(bool OK, int32_t Value);
  void AddButtons(int32_t Count);
  void DrawText(const TNormalFormText& Text) const;
};
extern std::unique_ptr<TGorp_NormalForm> NormalForm;
