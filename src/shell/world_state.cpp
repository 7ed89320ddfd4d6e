#include "shell/world_state.h"

#include "chat/chat_lists.h"
#include "chat/mirt_editmailform.h"
#include "chat/mirt_mailwindows.h"
#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "events/day_login.h"
#include "events/talk_form.h"
#include "frame/wb_chgpasswdform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_newinfoform.h"
#include "frame/wb_settingsform.h"
#include "games/luck/slot_machine.h"
#include "items/wb_itemform.h"
#include "items/wb_iteminfo.h"
#include "scene/gush_items.h"
#include "scene/wb_scene.h"
#include "role/wb_wugonform.h"
#include "role/disguise.h"
#include "role/face_off.h"
#include "role/wb_infoform.h"
#include "role/wb_infoform2.h"
#include "role/wb_inpower.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/skill_windows.h"
#include "social/family/child_windows.h"
#include "shell/wb_stage.h"
#include "shell/wb_stage_type.h"
#include "social/services/jail_list.h"
#include "tools/account/wb_ctrl_expand.h"
#include "trade/bank.h"
#include "trade/mall.h"
#include "travel/carts.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

void CreateWorldState() {
  BackHandle = std::make_unique<TVW_BackHandle>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  if (MenuHandler) MenuHandler->AddForm(CommandForm.get());
  ItemForm = std::make_unique<Twb_ItemForm>();
  if (!ItemInfoForm) ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  if (MenuHandler) {
    MenuHandler->AddForm(ItemForm.get());
    if (!MenuHandler->IsRegistered(ItemInfoForm.get())) MenuHandler->AddForm(ItemInfoForm.get());
  }
  ItemForm->SetVisible(false);
  ItemInfoForm->SetVisible(false);
  // The whisper history and the whisper-target entry live with the world.
  TalkerPop = std::make_unique<Twb_TalkerPop>();
  SelectTalkerForm = std::make_unique<Twb_SelectTalkerForm>();
  ChannelPop = std::make_unique<Twb_ChannelPop>();
  if (MenuHandler) {
    MenuHandler->AddForm(ChannelPop.get());
    MenuHandler->AddForm(TalkerPop.get());
    MenuHandler->AddForm(SelectTalkerForm.get());
  }
  WugonForm = std::make_unique<Twb_WugonForm>();
  InfoForm = std::make_unique<Twb_InfoForm>();
  InfoForm2 = std::make_unique<Twb_InfoForm2>();
  CreateCartButtons();
  if (MenuHandler) {
    MenuHandler->AddForm(InfoForm.get());
    MenuHandler->AddForm(InfoForm2.get());
    MenuHandler->AddForm(WugonForm.get());
    MenuHandler->AddForm(CartSwitchButton.get());
    MenuHandler->AddForm(CartLeaveButton.get());
  }
  CartSwitchButton->OnClick = [](int32_t) {
    if (StageCtrl) StageCtrl->LeaveVehicleView();
  };
  CartLeaveButton->OnClick = [](int32_t) {
    if (CartManager) CartManager->AlightPressed();
  };
  TalkForm = std::make_unique<Twb_TalkForm>();
  if (MenuHandler) MenuHandler->AddForm(TalkForm.get());
  NoteForm2 = std::make_unique<Twb_NoteForm2>();
  if (MenuHandler) MenuHandler->AddForm(NoteForm2.get());
  NoteForm2->SetVisible(true);
}

namespace {
template <class Window>
void FreeWindow(std::unique_ptr<Window>& Form) {
  if (Form && MenuHandler) MenuHandler->RemoveForm(Form.get());
  Form.reset();
}
}  // namespace

void FreeWorldState() {
  FreeWindow(NoteForm2);
  FreeWindow(TalkForm);
  FreeWindow(InfoForm);
  FreeWindow(InfoForm2);
  FreeWindow(InpowerForm);
  FreeWindow(WugonForm);
  FreeWindow(CartSwitchButton);
  FreeWindow(CartLeaveButton);
  FreeWindow(FaceOffForm);
  FreeWindow(ChildFaceOffForm);
  FreeWindow(StallStyleForm);
  FreeWindow(CutBBInfoForm);
  FreeWindow(CastrateInfo);
  FreeWindow(SelectTalkerForm);
  FreeWindow(ChannelPop);
  FreeWindow(ChannelForm);
  FreeWindow(ChannelHotKey);
  FreeWindow(TalkerPop);
  FreeWindow(Warkind19Form);
  FreeWindow(GoldStoveForm);
  FreeWindow(DayLogin);
  FreeWindow(VWTransmigration);
  FreeWindow(PureListForm);
  FreeWindow(StudyWugon);
  FreeWindow(Dorv_StopListen);
  FreeWindow(Dorv_Laba);
  FreeWindow(Gorp_store);
  FreeWindow(MonthCardForm);
  FreeWindow(ShoesOrDrug);
  FreeWindow(MonthCardForm2);
  FreeWindow(SelectRechargeForm);
  FreeWindow(UsePointCardForm);
  FreeWindow(PhoneRechargeForm);
  FreeWindow(ChgPasswdForm);
  FreeWindow(SpecialForm);
  FreeWindow(NewInfoForm);
  FreeWindow(ChildMenu);
  FreeMailForms();
  FreeMailWindows();
  FreeWindow(ItemInfoForm);
  FreeWindow(ItemForm);
  FreeWindow(CommandForm);
  BackHandle.reset();
  TGorp_GushItemMrg::FreeManager();
}
