#include "social/org/wb_orgrankform.h"

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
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

Twb_OrgRankForm::Twb_OrgRankForm() = default;

void Twb_OrgRankForm::OpenWithCallback(TAnswer Callback) {
  FCallback = std::move(Callback);
  FVisible = 1;
}

void Twb_OrgRankForm::Answer(bool OK, const std::string& Name, const std::string& Second) {
  FVisible = 0;
  if (FCallback) FCallback(OK, std::to_string(Name.size()) + "@#@" + Name + Second);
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
  if (org && org->GetRankOf(player->FId) >= 0) {
    if (NoteForm) NoteForm->AddNotice(GB("此人不是帮众"), 0);
    return;
  }
  if (MsgSender) MsgSender->SendExpelOrgMember(player->FId, std::string());
  Close();
}

void TZov_ExpelGang::PickFromList() {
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
  FLinkHovered = Handler.FMouseX >= LinkBox.Left && Handler.FMouseX < LinkBox.Right &&
                 Handler.FMouseY >= LinkBox.Top && Handler.FMouseY < LinkBox.Bottom;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TZov_ExpelGang::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  if (X >= LinkBox.Left && X < LinkBox.Right && Y >= LinkBox.Top && Y < LinkBox.Bottom) return PickFromList();
  Twb_PromptForm::MouseDown(Shift, X, Y);
}
