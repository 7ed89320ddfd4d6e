#pragma once
// The lottery characters: the gift window, in which the player sets owned
// characters aside and exchanges them for one of 19 gifts; the choice window
// of a ball card that gives a free character; and the trade window in which
// two players trade characters and money. Message 151's ball-card handler
// drives all three.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/wb_menu.h"

class TB_ComboBox;
class TB_Image;
class TB_Label;
class TB_ListBox;
class Twb_AddButton;
class Twb_Button;
class Twb_CloseButton;

constexpr int32_t LotteryRows = 22, LotteryVerseRows = 14, LotteryGifts = 19, LotteryTools = 6;
// The row's one-character name (GB); rows 0-21.
std::string LotteryWordName(int32_t Row);

class TB_ChangeGiftForm : public Twb_Form {
public:
  static constexpr int32_t RowsPerPage = 7, Pages = 4, ToolTag = 100;
  using TTriples = std::vector<std::pair<int32_t, int32_t>>;  // (row, count)

  // At (200, 50), 450 x 468, page 0.
  TB_ChangeGiftForm();

  int32_t FOwned[LotteryRows] = {};
  int32_t FAllocated[LotteryRows] = {};
  int32_t FPage = 0;
  TB_Label* FNameLabels[LotteryRows] = {};
  TB_Label* FOwnedLabels[LotteryRows] = {};
  TB_Label* FAllocatedLabels[LotteryRows] = {};
  Twb_AddButton* FPlusButtons[LotteryRows] = {};
  Twb_AddButton* FMinusButtons[LotteryRows] = {};
  Twb_Button* FResetButton = nullptr;
  Twb_Button* FPrevButton = nullptr;
  Twb_Button* FNextButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  static void EnsureCreated();
  void Show();
  // The server's count list: triples (character 1-22, count); a character
  // above 22 is skipped, 0 ends the list. The allocation is cleared.
  void FillCounts(const std::string& Body);
  void AddStoredCharacter(int32_t Row);
  void ConsumeOwned(int32_t Row);
  void Allocate(int32_t Row);
  void Deallocate(int32_t Row);
  void ResetAllocation();
  void ShowPage(int32_t Page);
  void PrevPage();
  void NextPage();
  // The gift's triples from the allocated counts; empty when its rule
  // fails. Gifts above 18 pass with none.
  TTriples GiftTriples(int32_t Gift) const;
  bool CheckGiftRule(int32_t Gift) const;
  // The gift under the screen point, -1 for none.
  int32_t GiftAt(int32_t X, int32_t Y) const;
  void ToolChosen(bool OK, const std::string& Text);
  // Tag: gift 0-18 or 100 + tool. The body is the gift code and the
  // triples, each lowering its row's allocation; a gift whose rule no
  // longer holds sends nothing and changes nothing.
  void ExchangeConfirmed(bool OK, int32_t Tag);
  void CloseClicked();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // A press on a gift's text asks to exchange it.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void ShowCounts(int32_t Row);
};
extern std::unique_ptr<TB_ChangeGiftForm> ChangeGiftForm;

class TB_ChooseWordForm : public Twb_Form {
public:
  // At (300, 170), 254 x 240: the drop-down of rows 0-20, OK and Cancel.
  TB_ChooseWordForm();

  TB_ComboBox* FCombo = nullptr;
  TB_Label* FTitle = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  static void Open();
  // The chosen name's character is sent and one stored ball card's count
  // (row 17) is used up.
  void OkClicked();
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TB_ChooseWordForm> ChooseWordForm;

class TB_ChangeWordForm : public Twb_Form {
public:
  // At (150, 50), 500 x 399; side 0 the own half, side 1 the partner's.
  TB_ChangeWordForm();

  uint16_t FOwned[LotteryRows] = {};
  int16_t FOffered[LotteryRows] = {};
  TB_Image* FConfirmImages[2] = {};
  TB_Image* FTradeImages[2] = {};
  TB_ListBox* FLists[2] = {};
  TB_Label* FNameLabels[2] = {};
  TB_Label* FMoneyLabels[2] = {};
  TB_Label* FMoneyCaptions[2] = {};
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FMoneyBox = -1;

  static void EnsureCreated();
  void Show();
  static void Close();
  // The own owned counts as FillCounts reads them; the lines stay.
  void FillOwnCounts(const std::string& Body);
  void SetPartnerName(int32_t Id);
  void SetMoney(int32_t Side, int32_t Amount);
  void ClearList(int32_t Side);
  void SetPartnerCount(int32_t Row, int32_t Count);
  void MarkConfirmed(int32_t Side);
  void MarkTraded(int32_t Side);
  void AskCount(int32_t Row);
  void CountEntered(bool OK, int32_t Number);
  void AskMoney();
  void MoneyEntered(bool OK, int32_t Number);
  void ConfirmClicked(int32_t Side);
  void TradeClicked(int32_t Side);
  void CloseClicked();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TB_ChangeWordForm> ChangeWordForm;
