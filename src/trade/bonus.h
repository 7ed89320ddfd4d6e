#pragma once
// The multi-purpose bonus window (TDorv_Bonus): one small window that
// serves several choices, each a mode set when it is opened: 1 the bonus
// menu (and the hidden owner of the introducer inputs), 2 the feedback bonus
// exchange, 3 a check-in code and pass phrase, 4 the item quick menu, 5-7
// the package choices. A press on a row makes the choice.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_CloseButton;

class TDorv_Bonus : public TSolidForm {
public:
  TDorv_Bonus();
  uint8_t FMode = 0;
  int32_t FChoice = 0;             // the row chosen, from 1
  std::vector<std::string> FRows;  // GB; modes 4 to 7
  std::string FCode, FPassPhrase;  // mode 3
  std::string FPromptShortcut, FPromptDrop, FPromptRecycle;  // mode 4 (GB)
  std::string FCountText;          // mode 4: the count carried
  std::string FItemName;           // mode 4: the item's name (GB)
  Twb_CloseButton* FCloseButton = nullptr;

  // Sets the mode, lays the window out for it, focuses it and makes it
  // modal. Mode 4's Data is the item's name, "#@#" and "(1..count)"; mode
  // 3's the code (10 bytes) and the pass phrase (20).
  void Open(int32_t Mode, const std::string& Data);
  // The 0-based row whose rectangle holds the screen point; -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void DoChoice();
  // The quick menu's "put on the shortcut bar" choice.
  void ChooseShortcutBar();
  // The quick menu's drop (2) and recycle (3) choices: checks the item,
  // then asks the amount.
  void ChooseDropOrRecycle();
  // The amount. Drop: at most 50, cut to the pieces carried; the pieces go
  // to the ground in one request when it has room for them. Recycle: cut to
  // the pieces carried, then the question whose answer is RecycleConfirmed.
  void AmountEntered(bool OK, int32_t N);
  // The recycle question's answer; it needs no window, only the inventory's
  // current item and count: the matching pieces go in groups of equal
  // durability and charges and leave the bag at once.
  static void RecycleConfirmed(bool OK);
  // The package choice's confirmation: OK sends the package request (the
  // sub-code of the mode's item, the row as its byte) and closes; Cancel
  // leaves the window to choose again.
  void PackageConfirmed(bool OK);
  // The feedback bonus exchange's confirmation: OK sends the choice.
  void ExchangeConfirmed(bool OK);
  // The introducer inputs of messages 174/20 and 174/21.
  void AccountEntered(bool OK, const std::string& Text);
  void NameEntered(bool OK, const std::string& Text);
  void NameConfirmed(bool OK, const std::string& Name);
  void GiveUpAnswered(bool OK);
  // Leaves the modal state and gives the window up; the global forgets it.
  void Close();

  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void AskIntroducerName();
  void DropPieces(int32_t N);
  struct TRecyclePiece {
    std::string Text;  // id, durability and charges, zero-padded: sorts them
    uint8_t State;
    uint16_t Durability;
    uint8_t Charges;
  };
  // The pieces of the current item that may be recycled, sorted by text.
  static std::vector<TRecyclePiece> BuildRecycleList();
};

// Made and registered when first needed.
extern std::unique_ptr<TDorv_Bonus> Dorv_Bonus;

class Twb_StageCtrl;
// Receive code 146: a prepaid card's top-up result, in a message box or in
// the running batch top-up's list (bonus_results.cpp).
void OnCardTopUpResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
// Receive code 178: what begging or asking for alms brought, and the new
// jing and shen.
void OnAlmsResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);

class ReceiveTable;
// Message 174's introducer inputs, 20 the account and 21 the name, each
// asked for by a hidden bonus window of mode 1 (introducer_input.cpp).
void RegisterIntroducerHandlers(ReceiveTable& Table);
