#pragma once
// The text input with a friend list (Ttul_TextInputForm): a one-line input
// like the shared text input, with a button beside the editor that drops
// down a list of names to pick from: the player's friends, or for kind 2 the
// known organisations. The list window and its rows are the game's: it
// installs them behind FriendListGame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"

class Ttul_TextInputForm;

// The game's side of the text input with a friend list: its drop-down list
// window (a pop-up form the game makes) and the rows it shows. The chat
// subsystem installs it; while none is installed the list does not open.
class TFriendListGame {
public:
  virtual ~TFriendListGame() = default;
  // A new drop-down list window with picture PictureName.
  virtual std::unique_ptr<Twb_PopForm> MakeList(const std::string& PictureName) = 0;
  // Back to the first row with nothing selected.
  virtual void ResetList(Twb_PopForm& List) = 0;
  // Fills List with the names for Kind (2: the known organisations, else the
  // own character's friends) and opens it; a picked row goes to Form.
  virtual void OpenList(Twb_PopForm& List, uint8_t Kind) = 0;
};

extern TFriendListGame* FriendListGame;

class Ttul_TextInputForm : public Twb_PromptForm {
public:
  // 300, 200, 194 x 195, picture "add001": the editor at 20, 107, 140 x 32
  // (at most 16 bytes), OK "yes001" at 30, 149, Cancel "yes002" at 112, 149,
  // the list button "lvr006" at 161, 114 (16 x 20).
  Ttul_TextInputForm();
  ~Ttul_TextInputForm() override;

  Twb_Editor* FEditor;
  Twb_ModalButton* FOKButton;
  Twb_ModalButton* FCancelButton;
  Twb_Button* FListButton;

  TDialogCallback<TTextAnswer> FOnText;
  uint8_t FKind = 0;
  uint8_t FListOpen = 0;
  std::unique_ptr<Twb_PopForm> FList;  // made on first use, by the game
  // The name last picked from the list, before its display conversion, and
  // as the editor showed it; OK sends the first while the editor still
  // shows the second.
  std::string FPickedName;
  std::string FPickedShown;

  // Kind 1 places the editor at X 20 and hides the list button; other kinds
  // place it at X 12 beside the button.
  void ShowInput(const std::string& Prompt, uint8_t Kind, TTextAnswer Callback,
                 TDialogOwner Owner = {});
  // Opens or closes the drop-down list.
  void ToggleList();
  // A row of the drop-down was picked: Shown (its display form) goes into
  // the editor; with the simplified display setting Name is kept for OK.
  void TakePickedName(const std::string& Name, const std::string& Shown);

  void OKClick();
  void CancelClick();
};

extern std::unique_ptr<Ttul_TextInputForm> Tul_TextInputForm;
