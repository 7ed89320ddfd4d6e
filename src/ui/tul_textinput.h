#pragma once
// The text input with a friend list (Ttul_TextInputForm): a one-line input
// like the shared text input, with a button beside the editor that drops
// down a list of names to pick from: the player's friends, or for kind 2 the
// known organisations. Also the two answers of the command menu's
// organisation commands.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"

class Ttul_AirLightList;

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
  TDialogCallback<TNumberAnswer> FOnNumber;
  uint8_t FKind = 0;
  uint8_t FListOpen = 0;
  std::unique_ptr<Ttul_AirLightList> FList;  // made on first use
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

// The own character's friends for the drop-down, from its friend file
// ("hox" + id as 11 digits + ".frd", else the older ".txt" list) in the
// per-character folder: Names and, in parallel, Marks ("[上线中]" for a
// friend the player directory knows outside its reserved ids; a friend it
// knows inside them is left out).
void ReadFriendNames(std::vector<std::string>& Names, std::vector<std::string>& Marks);

// The command menu's answer to its dissolution question: OK sends the
// password typed.
void DissolveOrgAnswer(bool OK, const std::string& Text);
// The command menu's answer to its merge question: OK sends the merge with
// the organisation named, unless it is the own one.
void MergeOrgAnswer(bool OK, const std::string& Text);
