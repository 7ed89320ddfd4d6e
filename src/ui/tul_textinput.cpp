// The text input with a friend list and the organisation answers.
#include "ui/tul_textinput.h"

#include <algorithm>
#include <cstdio>

#include "chat/chat_lists.h"
#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

std::unique_ptr<Ttul_TextInputForm> Tul_TextInputForm;

namespace {

constexpr size_t FriendRecordSize = 45;
constexpr size_t FriendNameAt = 3;  // a length byte and up to 16 bytes
constexpr size_t MaxNameLength = 16;

// Blanks and control bytes removed at both ends.
std::string Trim(const std::string& Text) {
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<uint8_t>(Text[first]) <= 0x20) ++first;
  while (last > first && static_cast<uint8_t>(Text[last - 1]) <= 0x20) --last;
  return Text.substr(first, last - first);
}

// A friend's name on the list: unknown to the player directory without a
// mark, known outside its reserved ids as online; known inside them left out.
void AddFriend(const std::string& Name, std::vector<std::string>& Names,
               std::vector<std::string>& Marks) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) {
    Names.push_back(Name);
    Marks.emplace_back();
  } else if (!IsReservedPlayerId(player->FId)) {
    Names.push_back(Name);
    Marks.push_back(GB("[上线中]"));
  }
}

}  // namespace

void ReadFriendNames(std::vector<std::string>& Names, std::vector<std::string>& Marks) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%011d", OwnRole ? OwnRole->FId : 0);
  const std::string base = GameSetFolder() + "hox" + digits;
  try {
    if (Files::FileExists(base + ".frd")) {
      const std::string data = Files::ReadAll(base + ".frd");
      if (data.size() < 2) return;
      const size_t declared = RecordReader(data).U16();
      // A file that ends before its declared records ends the list there.
      const size_t count = std::min(declared, (data.size() - 2) / FriendRecordSize);
      for (size_t i = 0; i < count; ++i) {
        const size_t at = 2 + i * FriendRecordSize + FriendNameAt;
        const size_t length = static_cast<uint8_t>(data[at]);
        if (length < 1 || length > MaxNameLength) continue;
        AddFriend(data.substr(at + 1, length), Names, Marks);
      }
    } else if (Files::FileExists(base + ".txt")) {
      for (const std::string& line : Files::SplitTextLines(Files::ReadAll(base + ".txt"))) {
        if (line.empty() || line.size() > MaxNameLength) continue;
        const std::string name = Trim(line);
        if (!name.empty()) AddFriend(name, Names, Marks);
      }
    }
  } catch (const EInOutError&) {
    if (NoteForm) NoteForm->AddNotice(GB("读档不完整"), 0);
  }
}

Ttul_TextInputForm::Ttul_TextInputForm() : Twb_PromptForm(300, 200, 194, 195, "add001") {
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(20, 107, 140, 32);
  FEditor->FPicture = MenuPictureNumber("yes003");
  FEditor->FCaretPicture = MenuPictureNumber("crt007");
  FEditor->SetFontColor(0xFFE0);
  FEditor->SetMaxLength(16);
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
  if (FList) {
    FList->FTopRow = 0;
    FList->FSelected = -1;
  }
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
  if (!FList) {
    FList = std::make_unique<Ttul_AirLightList>("add007");
    if (MenuHandler) MenuHandler->AddForm(FList.get());
  }
  FList->SetLeft(FLeft + 200);
  FList->SetTop(FTop - 100);
  FList->FVisibleRows = 16;
  FList->FNames.clear();
  FList->FMarks.clear();
  if (FKind == 2) {
    for (int i = 0; OrgManager && i < std::min(OrgManager->Count(), Twb_OrgManager::kCapacity);
         ++i) {
      FList->FNames.push_back(OrgManager->GetName(i));
      FList->FMarks.emplace_back();
    }
  } else {
    // Opening the chat-list editor on its friend page brings the friend file
    // up to date.
    if (!Dorv_StopListen) {
      Dorv_StopListen = std::make_unique<TDorv_StopListen>();
      if (MenuHandler) MenuHandler->AddForm(Dorv_StopListen.get());
    }
    Dorv_StopListen->OpenPage(2, 0);
    if (MenuHandler) MenuHandler->HideForm(Dorv_StopListen.get());
    ReadFriendNames(FList->FNames, FList->FMarks);
  }
  FList->Open(3);
}

void Ttul_TextInputForm::OKClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The picked name answers only while the editor still shows it: a text
  // typed over it is the answer.
  std::string text = FEditor->FText;
  if (IsSimplifiedChinese(false) && !FPickedName.empty() && text == FPickedShown)
    text = FPickedName;
  FPickedName.clear();
  FPickedShown.clear();
  if (FEditor->FNumbersOnly)
    FOnNumber(true, StrToIntDef(text, -1));
  else
    FOnText(true, text);
  if (FList && MenuHandler) MenuHandler->HideForm(FList.get());
}

void Ttul_TextInputForm::CancelClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  FPickedName.clear();
  FPickedShown.clear();
  if (FEditor->FNumbersOnly)
    FOnNumber(false, -1);
  else
    FOnText(false, std::string());
  if (FList && MenuHandler) MenuHandler->HideForm(FList.get());
}

void DissolveOrgAnswer(bool OK, const std::string& Text) {
  if (OK && MsgSender) MsgSender->SendOrgCommand02(Text);
}

void MergeOrgAnswer(bool OK, const std::string& Text) {
  if (!OK) return;
  if (OrgManager && wb_Mans && wb_Mans->MyRole) {
    const int own = OrgManager->IndexOf(wb_Mans->MyRole->FOrgId);
    if (own >= 0 && OrgManager->GetName(own) == Text) {
      if (NoteForm) NoteForm->AddNotice(GB("你耍我呀,自己的组织怎么合并?!"), 0);
      return;
    }
  }
  if (MsgSender) MsgSender->SendOrgMerge(4, 0, Text);
}
