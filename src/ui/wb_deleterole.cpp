// The confirmation with password and secret code.
#include "ui/wb_deleterole.h"

#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "ui/toolkit_game.h"

// Owns the window from PasswordConfirmForm until Submit passes it to the window manager. It is
// null afterwards, so the next use makes a new window.
std::unique_ptr<Twb_DeleteRoleForm> DeleteRoleForm;

namespace {

constexpr TColor565 LabelColor = 2113;
constexpr int32_t LineHeight = 18;

// One byte holding the length of Text (at most 10 bytes), then Text.
std::string LengthAndText(const std::string& Text) {
  // "AB" becomes the byte 2 followed by the two letters; an empty text becomes a single zero byte.
  // The length has to fit in one byte.
  return static_cast<char>(static_cast<uint8_t>(Text.size())) + Text;
}

void SetUpPasswordEditor(Twb_PasswdEditor& Editor) {
  Editor.FPicture = MenuPictureNumber("yes003");
  Editor.FCaretPicture = MenuPictureNumber("crt007");
  Editor.SetFontSize(0);
  Editor.SetFontColor(0xFFE0);
  Editor.SetBackColor(0);
  Editor.SetMaxLength(10);
}

void DrawLabel(const std::string& Text, int32_t X, int32_t Y, int32_t Wrap) {
  DrawControlText(0, X, Y, 0, LabelColor, 0, Wrap, LineHeight, Text, true);
}

}  // namespace

Twb_DeleteRoleForm::Twb_DeleteRoleForm() : Twb_PromptForm(250, 150, 254, 240, "add002") {
  FPasswordEditor = new Twb_PasswdEditor(this);
  FCodeEditor = new Twb_PasswdEditor(this);
  // Both editors start on the same spot; SetMode moves them apart, so it has to run before the
  // window is used.
  for (Twb_PasswdEditor* editor : {FPasswordEditor, FCodeEditor}) {
    editor->SetBounds(48, 80, 132, 32);
    SetUpPasswordEditor(*editor);
  }
  auto toCode = [this](uint16_t&, uint8_t) {
    if (MenuHandler) MenuHandler->FocusControl(FCodeEditor);
  };
  FPasswordEditor->OnEnter = toCode;
  FPasswordEditor->OnTab = toCode;
  FCodeEditor->OnEnter = [this](uint16_t&, uint8_t) { Submit(); };
  FCodeEditor->OnTab = [this](uint16_t&, uint8_t) {
    if (MenuHandler) MenuHandler->FocusControl(FPasswordEditor);
  };
  FOKButton = AddButton<Twb_ModalButton>("yes001", 35, 186);
  FCancelButton = AddButton<Twb_ModalButton>("yes002", 148, 186);
  FOKButton->OnMouseDown = [this] { Submit(); };
}

// Everything goes back to the standard places first, because a cancelled window is reused. Without
// that, kind 3 after kind 1 would keep the password editor at 105 instead of 80.
void Twb_DeleteRoleForm::SetMode(uint8_t Kind) {
  FPasswordEditor->SetBounds(48, 80, 132, 32);
  FCodeEditor->SetBounds(48, 134, 132, 32);
  FOKButton->SetLeft(35)->SetTop(186);
  FCancelButton->SetLeft(148)->SetTop(186);
  FPasswordEditor->Clear();
  FCodeEditor->Clear();
  FKind = Kind;
  switch (Kind) {
    case 1:
      FPrompt = GB("！！！删除角色将丧失所有资料(含物流中心物品)");
      FPasswordEditor->SetBounds(48, 105, 132, 32);
      FCodeEditor->SetBounds(48, 159, 132, 32);
      FOKButton->SetTop(196);
      FCancelButton->SetTop(196);
      break;
    case 2: FPrompt = GB("你确定要背叛师门？"); break;
    case 3: FPrompt = GB("删除技能"); break;
    case 4: FPrompt = GB("输入密暗码 按确定即执行自宫"); break;
    case 5: FPrompt = GB("输入密暗码按确定即执行叛师"); break;
    case 6:
    case 7:
    case 8: FPrompt = GB("请输入密码及暗码"); break;
    default: break;  // the prompt of the previous use
  }
  // Comes last because focusing shows the window, which by then has its layout, prompt and empty
  // editors.
  if (MenuHandler) MenuHandler->FocusControl(FPasswordEditor);
}

// The texts are copied in upper case before anything else, as the editors are overwritten at the
// end. Kind 3 goes to the game and the other known kinds to the message sender; when the receiver
// is absent nothing is sent, but the window is still given up.
void Twb_DeleteRoleForm::Submit() {
  const std::string p = UpperCase(FPasswordEditor->FText);
  const std::string c = UpperCase(FCodeEditor->FText);
  const std::string both = LengthAndText(p) + LengthAndText(c);
  Twb_MsgSender* sender = MsgSender.get();
  switch (FKind) {
    case 1:
      if (sender) sender->SendDeleteCharacter(p, c);
      break;
    case 2:
    // Kind 9 sends the same request as kind 2; the two differ only in the prompt, which SetMode
    // does not set for 9.
    case 9:
      if (sender) sender->SendLeaveMaster(p, c);
      break;
    case 3:
      if (ToolkitGame) ToolkitGame->ConfirmSkillRemoval(p, c, both);
      break;
    case 4:
      if (sender) sender->SendActivityPasswordConfirm(p, c);
      break;
    case 5:
      if (sender) sender->SendServicePasswordConfirm(p, c);
      break;
    case 6:
      if (sender) sender->SendFamilyA3(16, both);
      break;
    case 7:
      // Only the password carries a length here; the code simply runs to the end. "abc" and "xyz"
      // give 3, "ABC", "XYZ".
      if (sender) sender->SendChildCommand(5, LengthAndText(p) + c);
      break;
    case 8: {
      const std::string address =
          ToolkitGame ? ToolkitGame->TakeServerMoveAddress() : std::string();
      if (sender) sender->SendServerMove(both, address);
      break;
    }
    default: break;
  }
  // The typed texts do not stay in the editors.
  FPasswordEditor->SetText("MTVQBWLZNRPC");
  FCodeEditor->SetText("870392078106");
  // Freed at the next flush: the OK button pressing it is still at work.
  if (DeleteRoleForm.get() == this && MenuHandler)
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(DeleteRoleForm.release()));
}

// The label positions must follow SetMode. For kind 1 the labels at 95 and 150 sit just above the
// editors at 105 and 159; otherwise 70 and 124 go with 80 and 134.
void Twb_DeleteRoleForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const bool deletion = FKind == 1;
  DrawLabel(FPrompt, FLeft + (deletion ? 30 : 34), FTop + (deletion ? 15 : 20),
            deletion ? 200 : 180);
  DrawLabel(GB("输入密码"), FLeft + 34, FTop + (deletion ? 95 : 70), 96);
  DrawLabel(GB("输入暗码"), FLeft + 34, FTop + (deletion ? 150 : 124), 96);
}

// Registers the window only when it makes it, so a hidden one is reused without being added twice.
// The caller still has to call SetMode, and must not keep the reference past the flush that
// follows a submission.
Twb_DeleteRoleForm& PasswordConfirmForm() {
  if (!DeleteRoleForm) {
    DeleteRoleForm = std::make_unique<Twb_DeleteRoleForm>();
    if (MenuHandler) MenuHandler->AddForm(DeleteRoleForm.get());
  }
  return *DeleteRoleForm;
}
