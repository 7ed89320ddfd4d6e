#include "shell/world_state.h"

#include <initializer_list>

#include "chat/chat_lists.h"
#include "chat/mirt_editmailform.h"
#include "chat/mirt_mailwindows.h"
#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "events/day_login.h"
#include "scene/talk_form.h"
#include "frame/wb_chgpasswdform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_newinfoform.h"
#include "frame/wb_settingsform.h"
#include "frame/wb_sysform.h"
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
  // The world's windows in their drawing order, bottom first: the cart
  // buttons (hidden), the command, information and system windows, the
  // martial-art, item and item information windows, the talk window and the
  // chat channel and whisper windows.
  CreateCartButtons();
  CartSwitchButton->OnClick = [](int32_t) {
    if (StageCtrl) StageCtrl->ToggleInsideView();
  };
  CartLeaveButton->OnClick = [](int32_t) {
    if (StageCtrl) StageCtrl->LeaveCart();
  };
  CommandForm = std::make_unique<Twb_CommandForm>();
  InfoForm = std::make_unique<Twb_InfoForm>();
  InfoForm2 = std::make_unique<Twb_InfoForm2>();
  SysForm = std::make_unique<Twb_SysForm>();
  WugonForm = std::make_unique<Twb_WugonForm>();
  ItemForm = std::make_unique<Twb_ItemForm>();
  if (!ItemInfoForm) ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  TalkForm = std::make_unique<Twb_TalkForm>();
  ChannelPop = std::make_unique<Twb_ChannelPop>();
  // The whisper-target entry and the whisper history live with the world.
  SelectTalkerForm = std::make_unique<Twb_SelectTalkerForm>();
  TalkerPop = std::make_unique<Twb_TalkerPop>();
  ItemForm->SetVisible(false);
  ItemInfoForm->SetVisible(false);
  if (!MenuHandler) return;
  for (Twb_GrBasic* window :
       std::initializer_list<Twb_GrBasic*>{CartSwitchButton.get(), CartLeaveButton.get(), CommandForm.get(),
                                            InfoForm.get(), InfoForm2.get(), SysForm.get(), WugonForm.get(),
                                            ItemForm.get(), ItemInfoForm.get(), TalkForm.get(), ChannelPop.get(),
                                            SelectTalkerForm.get(), TalkerPop.get()})
    if (!MenuHandler->IsRegistered(window)) MenuHandler->AddForm(window);
}

namespace {
template <class Window>
void FreeWindow(std::unique_ptr<Window>& Form) {
  if (Form && MenuHandler) MenuHandler->RemoveForm(Form.get());
  Form.reset();
}
}  // namespace

void FreeWorldState() {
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
  FreeWindow(SysForm);
  TGorp_GushItemMrg::FreeManager();
}
