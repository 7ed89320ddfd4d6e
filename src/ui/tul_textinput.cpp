// The text input with a friend list.
#include "ui/tul_textinput.h"

#include <algorithm>
#include <cstdio>

#include "platform/gb_text.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<Ttul_TextInputForm> Tul_TextInputForm;
TFriendListGame* FriendListGame = nullptr;

Ttul_TextInputForm::Ttul_TextInputForm() : Twb_PromptForm(300, 200, 194, 195, "add001") {
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(20, 107, 140, 32);
  FEditor->FPicture = MenuPictureNumber("yes003");
  FEditor->FCaretPicture = MenuPictureNumber("crt007");
  FEditor->SetFontColor(0xFFE0);
  FEditor->SetMaxLength(16);
  // Enter goes through the OK button's MouseDown instead of calling OKClick directly. The lambda
  // captures this, so FOKButton is read when Enter is pressed; it is not assigned yet at this
  // point.
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { FOKButton->MouseDown(0, 0, 0); };
  FOKButton = AddButton<Twb_ModalButton>("yes001", 30, 149);
  FCancelButton = AddButton<Twb_ModalButton>("yes002", 112, 149);
  FOKButton->SetFontColor(0xFFE0);
  FCancelButton->SetFontColor(0xFFE0);
  FOKButton->OnMouseDown = [this] { OKClick(); };
  FCancelButton->OnMouseDown = [this] { CancelClick(); };
  FListButton = new Twb_Button(this);
  FListButton->FPicture = MenuPictureNumber("lvr006");
  FListButton->SetBounds(161, 114, 16, 20);
  FListButton->OnMouseDown = [this] { ToggleList(); };
}

Ttul_TextInputForm::~Ttul_TextInputForm() = default;

void Ttul_TextInputForm::ShowInput(const std::string& Prompt, uint8_t Kind,
                                   TTextAnswer Callback, TDialogOwner Owner) {
  FListOpen = 0;
  if (FList && FriendListGame) FriendListGame->ResetList(*FList);
  // A name picked for an earlier question never answers this one.
  FPickedName.clear();
  FPickedShown.clear();
  FEditor->SetAlignment(0);
  FEditor->SetNumbersOnly(false);
  FEditor->Clear();
  if (MenuHandler) {
    MenuHandler->FocusControl(FEditor);
    MenuHandler->SetModal(true, this);
  }
  FOnText.Set(std::move(Callback), std::move(Owner));
  SetPrompt(Prompt, 18, 24);
  FOKButton->FState = 0;
  FEditor->SetLeft(Kind == 1 ? 20 : 12);
  FListButton->SetVisible(Kind != 1);
  FKind = Kind;
}

void Ttul_TextInputForm::TakePickedName(const std::string& Name, const std::string& Shown) {
  FEditor->SetText(Shown);
  FPickedName.clear();
  FPickedShown.clear();
  // Without the simplified setting both strings stay empty, and OKClick then sends the editor's
  // text as it stands.
  if (IsSimplifiedChinese(false)) {
    FPickedName = Name;
    FPickedShown = Shown;
  }
  FListOpen = 0;
}

void Ttul_TextInputForm::ToggleList() {
  FListOpen = !FListOpen;
  if (!FListOpen) {
    if (FList && MenuHandler) MenuHandler->HideForm(FList.get());
    return;
  }
  if (!FriendListGame) {
    // The flag was already flipped above; putting it back lets the next click try to open again
    // instead of counting as a close.
    FListOpen = 0;
    return;
  }
  // The window is made and registered once, then kept; later openings just move and refill it.
  if (!FList) {
    FList = FriendListGame->MakeList("add007");
    if (MenuHandler) MenuHandler->AddForm(FList.get());
  }
  // The place follows the form: with the form at 300, 200 the list opens at 500, 100.
  FList->SetLeft(FLeft + 200);
  FList->SetTop(FTop - 100);
  FriendListGame->OpenList(*FList, FKind);
}

void Ttul_TextInputForm::OKClick() {
  // Modality ends before FOnText runs. Ending it afterwards would also end it for a dialog that
  // the callback had just made modal.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The picked name answers only while the editor still shows it: a text
  // typed over it is the answer.
  std::string text = FEditor->FText;
  if (IsSimplifiedChinese(false) && !FPickedName.empty() && text == FPickedShown)
    text = FPickedName;
  // The answer is already in the local text, so the picked name can be dropped before the
  // callback, which may ask a new question.
  FPickedName.clear();
  FPickedShown.clear();
  FOnText(true, text);
  if (FList && MenuHandler) MenuHandler->HideForm(FList.get());
}

void Ttul_TextInputForm::CancelClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  FPickedName.clear();
  FPickedShown.clear();
  // The callback also hears of a cancel, with false and an empty text, so it can tell this from an
  // empty answer confirmed with OK.
  FOnText(false, std::string());
  if (FList && MenuHandler) MenuHandler->HideForm(FList.get());
}
