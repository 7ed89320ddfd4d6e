/*
 * Builds and frees the game world's windows through the shared table of window rows. One row makes
 * a fixed group of windows together and registers them with the window manager; the other rows
 * added here only free, each clearing one window's global slot or calling one clean-up function.
 * Slots that the group does not fill are cleared at the exit too, if something else has filled
 * them by then.
 */
#include "shell/world_state.h"

#include <initializer_list>

#include "chat/chat_lists.h"
#include "chat/mirt_editmailform.h"
#include "chat/mirt_mailwindows.h"
#include "chat/wb_noteform.h"
#include "scene/talk_form.h"
#include "frame/wb_chgpasswdform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_newinfoform.h"
#include "frame/wb_settingsform.h"
#include "frame/wb_sysform.h"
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
#include "shell/world_stage_hooks.h"
#include "social/services/jail_list.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

void CreateWorldState() { WorldStageHooks().WorldWindows.MakeAll(); }

void FreeWorldState() { WorldStageHooks().WorldWindows.FreeAll(); }

namespace {

void MakeWorldWindows() {
  // The world's windows in their drawing order, bottom first: the cart
  // buttons (hidden), the command, information and system windows, the
  // martial-art, item and item information windows, the talk window and the
  // chat channel and whisper windows.
  CreateCartButtons();
  // The handlers look StageCtrl up at the click, not here, so a press with no controller does
  // nothing.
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
  // This slot is filled only when empty, so an item information window that exists already is
  // kept; it is hidden below either way.
  if (!ItemInfoForm) ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  TalkForm = std::make_unique<Twb_TalkForm>();
  ChannelPop = std::make_unique<Twb_ChannelPop>();
  // The whisper-target entry and the whisper history live with the world.
  SelectTalkerForm = std::make_unique<Twb_SelectTalkerForm>();
  TalkerPop = std::make_unique<Twb_TalkerPop>();
  ItemForm->SetVisible(false);
  ItemInfoForm->SetVisible(false);
  // Without a window manager the windows exist but are not registered; the free rows likewise skip
  // the removal when there is none.
  if (!MenuHandler) return;
  // Windows are added in the order of this list, so a window's place here decides its place in the
  // drawing order. The check keeps one that is registered already from being added twice.
  for (Twb_GrBasic* window :
       std::initializer_list<Twb_GrBasic*>{CartSwitchButton.get(), CartLeaveButton.get(), CommandForm.get(),
                                            InfoForm.get(), InfoForm2.get(), SysForm.get(), WugonForm.get(),
                                            ItemForm.get(), ItemInfoForm.get(), TalkForm.get(), ChannelPop.get(),
                                            SelectTalkerForm.get(), TalkerPop.get()})
    if (!MenuHandler->IsRegistered(window)) MenuHandler->AddForm(window);
}

// Adds a row that only frees; its make order 0 has no effect on making, as Make is empty. Form
// must be the lasting slot itself, because the row keeps a reference and reads it at the free: a
// window opened later is found, and an empty slot returns false.
template <class Window>
void AddWindowRow(TWorldObjects& Windows, const char* Name, int32_t FreeOrder, std::unique_ptr<Window>& Form) {
  Windows.Add({Name, 0, FreeOrder, {}, FreeWindowSlot(Form)});
}

}  // namespace

// The world's windows: made together at the entry, freed one by one at the
// exit. The windows of contests (180), events (200), games (250), trade
// (260) and the account tools (270-320) go between the core's.
void Shell::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  TWorldObjects& windows = Hooks.WorldWindows;
  // The only row here with a Make. Its own Free is empty because each of the thirteen windows it
  // creates has a row below, from TalkForm at 10 to SysForm at 420.
  windows.Add({"world windows", 10, 0, MakeWorldWindows, {}});
  AddWindowRow(windows, "TalkForm", 10, TalkForm);
  AddWindowRow(windows, "InfoForm", 20, InfoForm);
  AddWindowRow(windows, "InfoForm2", 30, InfoForm2);
  AddWindowRow(windows, "InpowerForm", 40, InpowerForm);
  AddWindowRow(windows, "WugonForm", 50, WugonForm);
  AddWindowRow(windows, "CartSwitchButton", 60, CartSwitchButton);
  AddWindowRow(windows, "CartLeaveButton", 70, CartLeaveButton);
  AddWindowRow(windows, "FaceOffForm", 80, FaceOffForm);
  AddWindowRow(windows, "ChildFaceOffForm", 90, ChildFaceOffForm);
  AddWindowRow(windows, "StallStyleForm", 100, StallStyleForm);
  AddWindowRow(windows, "CutBBInfoForm", 110, CutBBInfoForm);
  AddWindowRow(windows, "CastrateInfo", 120, CastrateInfo);
  AddWindowRow(windows, "SelectTalkerForm", 130, SelectTalkerForm);
  AddWindowRow(windows, "ChannelPop", 140, ChannelPop);
  AddWindowRow(windows, "ChannelForm", 150, ChannelForm);
  AddWindowRow(windows, "ChannelHotKey", 160, ChannelHotKey);
  AddWindowRow(windows, "TalkerPop", 170, TalkerPop);
  AddWindowRow(windows, "GoldStoveForm", 190, GoldStoveForm);
  AddWindowRow(windows, "VWTransmigration", 210, VWTransmigration);
  AddWindowRow(windows, "PureListForm", 220, PureListForm);
  AddWindowRow(windows, "StudyWugon", 230, StudyWugon);
  AddWindowRow(windows, "Dorv_StopListen", 240, Dorv_StopListen);
  AddWindowRow(windows, "ChgPasswdForm", 330, ChgPasswdForm);
  AddWindowRow(windows, "SpecialForm", 340, SpecialForm);
  AddWindowRow(windows, "NewInfoForm", 350, NewInfoForm);
  AddWindowRow(windows, "ChildMenu", 360, ChildMenu);
  // Returns true whether or not a form was there, so a traced free would name this row each time.
  windows.Add({"mail forms", 0, 370, {}, [] {
                 FreeMailForms();
                 return true;
               }});
  windows.Add({"mail windows", 0, 380, {}, [] {
                 FreeMailWindows();
                 return true;
               }});
  AddWindowRow(windows, "ItemInfoForm", 390, ItemInfoForm);
  AddWindowRow(windows, "ItemForm", 400, ItemForm);
  AddWindowRow(windows, "CommandForm", 410, CommandForm);
  AddWindowRow(windows, "SysForm", 420, SysForm);
  // Has the highest free order of the rows added here, so the windows above have gone before the
  // manager is freed.
  windows.Add({"gush items", 0, 430, {}, [] {
                 TGorp_GushItemMrg::FreeManager();
                 return true;
               }});
}
