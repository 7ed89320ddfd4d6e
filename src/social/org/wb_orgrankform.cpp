/*
 * Collects a member's name with a title or rank and hands both to a callback as one string, and
 * separately asks the server to expel a member by name or by id. SetupMode chooses the layout and
 * the handler behind OK, OpenWithCallback then clears the fields and goes modal, and the rank
 * pop-up writes its choice back through the global OrgRankForm. The globals own their windows
 * until closing hands them to MenuHandler, so a method that gives its window up does so as its
 * last step.
 */
#include "social/org/wb_orgrankform.h"

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_OrgRankForm> OrgRankForm;
std::unique_ptr<TZov_ExpelGang> ExpelGang;

int32_t OrgPicture(const std::string& Name) {
  return MenuPictureNumber(IsSimplifiedChinese(false) ? Name + "s" : Name);
}

namespace {

// The rank pop-up's rows: 18 pixels apart from Top + 8, their text at
// Left + 12; a row's highlight covers 64 x 20, its hit box 64 x 12.
constexpr int32_t PopRowLeft = 12, PopRowTop = 8, PopRowStep = 18;
const char* const PopRows[4] = {"第二位阶", "第三位阶", "第四位阶", "第五位阶"};

void SetUpRankEditor(Twb_Editor& Editor, int32_t Left, int32_t Width) {
  Editor.SetBounds(Left, 81, Width, 17);
  Editor.SetFontColor(0xFFFF);
  Editor.FCaretPicture = MenuPictureNumber("crt002");
}

}  // namespace

Twb_RankPop::Twb_RankPop() {
  SetBounds(440, 280, 122, 122);
  FPicture = MenuPictureNumber("org009");
}

// With Top at 280, row 2 starts at 280 + 8 + 18 = 306 and takes clicks from 306 to 317; 318 to 323
// belong to no row and give 0.
int32_t Twb_RankPop::RowAt(int32_t X, int32_t Y) const {
  if (X < FLeft + PopRowLeft || X > FLeft + PopRowLeft + 64) return 0;
  for (int32_t k = 1; k <= 4; ++k) {
    const int32_t top = FTop + PopRowTop + PopRowStep * (k - 1);
    if (Y >= top && Y <= top + 11) return k;
  }
  return 0;
}

void Twb_RankPop::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  for (int32_t k = 1; k <= 4; ++k) {
    const bool lit = k == FHoveredRow;
    DrawControlText(0, FLeft + PopRowLeft, FTop + PopRowTop + PopRowStep * (k - 1), 0, lit ? 0x07E0 : 2113,
                    lit ? 0xF800 : 0, 64, 20, GB(PopRows[k - 1]), !lit);
  }
}

void Twb_RankPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Cleared on every pass so that the highlight goes out once the mouse leaves. Rows are 20 high
  // but 18 apart, so neighbours share two pixels, and the break gives those to the upper row.
  FHoveredRow = 0;
  for (int32_t k = 1; k <= 4; ++k) {
    const int32_t x = FLeft + PopRowLeft, y = FTop + PopRowTop + PopRowStep * (k - 1);
    if (Handler.FMouseX >= x && Handler.FMouseX < x + 64 && Handler.FMouseY >= y && Handler.FMouseY < y + 20) {
      FHoveredRow = k;
      break;
    }
  }
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Twb_RankPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row == 0) return;
  // Row 1 is the second rank, so rows 1 to 4 become ranks 2 to 5.
  FRank = row + 1;
  if (OrgRankForm) OrgRankForm->FValueEditor->SetText(std::to_string(FRank));
}

Twb_OrgRankForm::Twb_OrgRankForm() {
  SetBounds(200, 230, 300, 450);
  SetBorderWidth(0);
  FNameEditor = new Twb_Editor(this);
  SetUpRankEditor(*FNameEditor, 39, 147);
  FNameEditor->SetMaxLength(16);
  FNameEditor->OnEnter = [this](uint16_t&, uint8_t) { OnNameEnter(); };
  FValueEditor = new Twb_Editor(this);
  SetUpRankEditor(*FValueEditor, 226, 87);
  FValueEditor->SetText("5");
  FOKButton = new Twb_ModalButton(this);
  FOKButton->FPicture = OrgPicture("org007");
  FOKButton->SetBounds(137, 117, 48, 20);
  FCancelButton = new Twb_ModalButton(this);
  FCancelButton->FPicture = OrgPicture("org008");
  FCancelButton->SetBounds(206, 117, 48, 20);
  FCancelButton->OnMouseDown = [this] { OnCancel(); };
  FDropButton = new Twb_Button(this);
  FDropButton->FPicture = MenuPictureNumber("org010");
  FDropButton->SetBounds(320, 80, 16, 20);
  FDropButton->OnMouseDown = [this] { OnDropDown(); };
  FRankPop = std::make_unique<Twb_RankPop>();
  if (MenuHandler) MenuHandler->AddForm(FRankPop.get());
  LoadFrameStyle2();
}

Twb_OrgRankForm::~Twb_OrgRankForm() {
  // This runs before the members are destroyed, so the pop-up is still alive when it is
  // unregistered.
  if (MenuHandler) MenuHandler->RemoveForm(FRankPop.get());
}

// Has to run before the window is used, since the constructor gives OK no handler. Any Mode but 1
// gets the rank layout, yet the drop-down shows only when FMode is exactly 2.
void Twb_OrgRankForm::SetupMode(uint8_t Mode) {
  FMode = Mode;
  if (Mode == 1) {
    FNameEditor->Clear();
    FValueEditor->Clear();
  }
  SetBounds(220, 180, 352, 160);
  FValueEditor->SetMaxLength(Mode == 1 ? 10 : 1);
  FPicture = OrgPicture(Mode == 1 ? "org013" : "org012");
  FOKButton->SetBounds(Mode == 1 ? 117 : 137, 117, 48, 20);
  FCancelButton->SetBounds(Mode == 1 ? 186 : 206, 117, 48, 20);
  if (Mode == 1)
    FOKButton->OnMouseDown = [this] { OnGiveTitle(); };
  else
    FOKButton->OnMouseDown = [this] { OnSetRank(); };
}

void Twb_OrgRankForm::OpenWithCallback(TAnswer Callback) {
  for (Twb_Editor* editor : {FNameEditor, FValueEditor}) {
    editor->SetAlignment(0);
    editor->SetNumbersOnly(0);
    editor->Clear();
  }
  if (MenuHandler) {
    MenuHandler->FocusControl(FNameEditor);
    MenuHandler->SetModal(true, this);
  }
  FCallback = std::move(Callback);
}

void Twb_OrgRankForm::OnNameEnter() {
  if (MenuHandler) MenuHandler->FocusControl(FValueEditor);
}

void Twb_OrgRankForm::OnDropDown() { FRankPop->Popup(0, 0); }

// "Bob" with the value "3" gives "3@#@Bob3". Nothing separates name from value, so the leading
// length, counted in bytes after trimming, is what marks where the name ends.
std::string Twb_OrgRankForm::AnswerText() const {
  const std::string name = Trim(FNameEditor->FText);
  return std::to_string(name.size()) + "@#@" + name + Trim(FValueEditor->FText);
}

void Twb_OrgRankForm::OnGiveTitle() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (FCallback) FCallback(true, AnswerText());
  Release();
}

void Twb_OrgRankForm::OnSetRank() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (FCallback) FCallback(true, AnswerText());
}

void Twb_OrgRankForm::OnCancel() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (FCallback) FCallback(false, std::string());
  Release();
}

void Twb_OrgRankForm::Release() {
  // A window the global no longer holds must not free whatever the global holds now. release()
  // empties the global before the handler takes the form over, so there is one owner at a time.
  if (OrgRankForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(OrgRankForm.release());
  else
    OrgRankForm.reset();
}

void Twb_OrgRankForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Twb_OrgRankForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  // Set on each pass, before the children are painted, so the button follows a change of FMode; a
  // pop-up left open from mode 2 is hidden in the same pass.
  FDropButton->FVisible = FMode == 2;
  if (FMode != 2 && FRankPop->FVisible) FRankPop->SetVisible(false);
  PaintChildren(Handler);
}

TZov_ExpelGang::TZov_ExpelGang() : Twb_PromptForm(300, 200, 238, 200, "add003", true) {
  const bool simplified = IsSimplifiedChinese(false);
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(30, 45, 140, 32);
  SetUpEditor(*FEditor, 16);
  FOKButton = AddButton<Twb_ModalButton>(simplified ? "flw002s" : "flw002", 30, 92);
  FCancelButton = AddButton<Twb_ModalButton>(simplified ? "flw003s" : "flw003", 112, 92);
  FOKButton->OnMouseDown = [this] { OnOk(); };
  FCancelButton->OnMouseDown = [this] { Close(); };
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { OnOk(); };
  if (SceneCtrl) SceneCtrl->FExpelOpen = 0;
}

void TZov_ExpelGang::Open() {
  if (MenuHandler) MenuHandler->FocusControl(FEditor);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TZov_ExpelGang::Close() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (ExpelGang.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(ExpelGang.release());
  else
    ExpelGang.reset();
}

void TZov_ExpelGang::OnOk() {
  // Copied, since Close can destroy the editor. The text is not trimmed, so blanks count as part
  // of the name.
  const std::string name = FEditor->FText;
  if (name.empty()) return Close();
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(name)) : nullptr;
  if (!player) {
    if (SceneCtrl) SceneCtrl->FRankChangeName = name;
    if (MsgSender) MsgSender->SendExpelOrgMember(0, name);
    return Close();
  }
  const uint16_t own = OwnRole ? OwnRole->GetOrgId() : 0;
  if (player->FOrgId != own) {
    if (NoteForm) NoteForm->AddNotice(GB("此人不是帮内人"), 0);
    return;
  }
  const Twb_Organization* org = OrgManager ? OrgManager->GetOrg(OrgManager->IndexOf(int16_t(own))) : nullptr;
  // A rank of 0 or more is a ranked place; ordinary members are those with a negative answer.
  if (org && org->GetRankOf(player->FId) >= 0) {
    if (NoteForm) NoteForm->AddNotice(GB("此人不是帮众"), 0);
    return;
  }
  // The request carries either an id with an empty name or, for a player not in the directory, id
  // 0 with the name.
  if (MsgSender) MsgSender->SendExpelOrgMember(player->FId, std::string());
  Close();
}

void TZov_ExpelGang::PickFromList() {
  // Raised before the request goes out, so it is already set when the list arrives; the
  // constructor lowers it again for the next window.
  if (SceneCtrl) SceneCtrl->FExpelOpen = 1;
  if (MsgSender) MsgSender->RequestOrgMemberList();
  Close();
}

void TZov_ExpelGang::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 20, FTop + 20, 0, 0x001F, 0, 264, 20, GB("请输入要开除的帮众名称"), true);
  DrawControlText(0, LinkBox.Left, LinkBox.Top, 0, FLinkHovered ? 0x001F : 0xF800,
                  FLinkHovered ? 0x07E0 : 0, 192, 20, GB("列出所有帮众名单"), !FLinkHovered);
}

void TZov_ExpelGang::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // LinkBox is in screen coordinates, so FLeft and FTop are not added: 350, 350 is 50, 150 inside
  // the window at 300, 200.
  FLinkHovered = Handler.FMouseX >= LinkBox.Left && Handler.FMouseX < LinkBox.Right &&
                 Handler.FMouseY >= LinkBox.Top && Handler.FMouseY < LinkBox.Bottom;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TZov_ExpelGang::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // The click ends here, because PickFromList closes the window and the base handler would then
  // run on a form already given up.
  if (X >= LinkBox.Left && X < LinkBox.Right && Y >= LinkBox.Top && Y < LinkBox.Bottom) return PickFromList();
  Twb_PromptForm::MouseDown(Shift, X, Y);
}
