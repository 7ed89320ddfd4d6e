// The account, trade and service commands of the command menu (tab 6): the
// nickname, auction, deletion, safe trade, remains heir, help, top-up,
// points, wedding invitations, notices, the auction lookup, mail to the
// customer-service centre, music, the mall and the exchange menus, tips,
// the character-set switch, the light and pill lists, the system bag and
// the assistant; and the area items the cursor uses.
#include <string>
#include <vector>

#include "chat/mirt_editmailform.h"
#include "chat/notice.h"
#include "frame/command_table.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "frame/wb_newinfoform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/b_MusicCtrl.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/role_sync_info.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "text/CommonIni.h"
#include "text/wb_tpu_chin.h"
#include "social/family/wedding_invitations.h"
#include "world/vehicle_state.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

using namespace CommandMenu;

namespace {

// Carries out the tab 6 commands by their codes and does the work of the area items.
// RunAccountCommand picks a helper by code, opens a window directly, or passes the code on to the
// shared table behind Commands(). A command that needs a name or a target ends at once and leaves
// a member callback behind; the callback checks the answer and sends the request. Refusals go out
// through Notice or are silent. The globals for role, stage, scene and sender may be null, and
// each helper decides what a missing one means.
constexpr uint8_t SystemLineKind = 12;
constexpr uint16_t WeddingInvitation = 40386;
constexpr uint16_t RenameItem = 37750;

// With no Commute object the answer is false, so the commands barred on the match server stay
// open.
bool MatchFlag() { return Commute && Commute->FUseMatchSocket; }

void SystemLine(const std::string& TextGb) {
  ChatLine(TextGb, SystemLineKind, -1, false);
}

// The send-invitation command: a window made anew while a card is carried.
void SendInvitation() {
  if (!Twb_CommandForm::HasWeddingInvitation()) return Notice("身上没有喜帖");
  // The old window is closed while its pointer is still good, because the assignment below
  // destroys it.
  if (Dorv_SendInvitation) Dorv_SendInvitation->Close();
  Dorv_SendInvitation = std::make_unique<TDorv_SendInvitation>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_SendInvitation.get());
  Dorv_SendInvitation->Open();
}

// Only the refusals live here. Once they pass, the same code 8002 goes to the command table, which
// does the rest.
void Auction(Twb_CommandForm& Menu) {
  if (ContestRunning()) return Notice("比赛中无法使用本指令");
  if (SceneMap() == 7110) return Notice("此地无法拍卖");
  if (VehicleState().AtSea()) return Notice("出海无法使用此指令");
  Commands().Run(8002, Menu);
}

// Tests run from silent to spoken to silent: a busy trade or locked action says nothing, and
// neither does a scene block. A missing GameSet counts as the trade switch being off. Nothing is
// sent here; the invitation waits for TradeTargetPicked.
void SafeTrade() {
  if (StageCtrl && (StageCtrl->FTradeBusy || StageCtrl->FActionLock)) return;
  if (ContestRunning()) return Notice("比赛中无法使用本指令");
  if (!GameSet || !GameSet->AllowTrade()) return Notice("请先打开安全交易开关");
  if (SceneCtrl && SceneCtrl->IsActionBlocked(3)) return;
  PickTarget(PickShape, &Twb_CommandForm::TradeTargetPicked);
}

void AuctionLookup() {
  // Exactly 10000 is enough, matching the fee named in the prompt; 9999 is refused. A missing role
  // gets the same notice.
  if (!OwnRole || OwnRole->FMoney <= 9999) return Notice("钱不够");
  if (!CommandForm) return;
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(4);
  if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
  // The answer comes after this function has returned, so the lambda keeps the menu's pointer
  // rather than a reference to a local. The menu must still exist when it runs.
  Twb_CommandForm* menu = CommandForm.get();
  Dorv_TextInputForm->ShowInput(
      GB("请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，"
         "效用直到下线，费用一万。输入0取消上次查询，不收费)"),
      [menu](bool OK, const std::string& Text) { menu->OnLookupAnswer(OK, Text); },
      TDialogOwner(*menu));
}

// The exchange menu when its table is known, else the table's request.
void FunCoins() {
  if (MatchFlag() || !OwnRole) return;
  // Until the list has arrived, a click only asks for it and opens nothing here; a later click
  // finds the flag set and shows the menu.
  if (OwnRole->FSyncInfo.FExchangeListReceived) {
    if (CommandForm) CommandForm->ShowFunCoinExchange();
    return;
  }
  std::string request;
  TRole_SyncInfo::BuildExchangeListRequest(request);
  if (MsgSender) MsgSender->SendRaw(request);
}

void SwitchCharacterSet() {
  // 1 is traditional and 0 simplified. Any value other than 1 turns into 1.
  if (ChineseType == 1) {
    ChineseType = 0;
    SystemLine(GB("系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"));
  } else {
    ChineseType = 1;
    SystemLine(GB("系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！"));
  }
  // Must follow the switch, since the font takes the new value.
  SetFontVariant(uint16_t(ChineseType));
}

}  // namespace

void Twb_CommandForm::RunAccountCommand(int32_t Command) {
  switch (Command) {
    case 8001: return AskText(GB("请输入新的外号"), &Twb_CommandForm::NicknameEntered);
    case 8002: return Auction(*this);
    case 8003: PasswordConfirmForm().SetMode(1); return;
    case 8004: return SafeTrade();
    case 8005:
      return AskText(GB("请输入授权捡自己遗物的人姓名(取消授权请输入自己名字)"),
                     &Twb_CommandForm::RemainsHeirEntered);
    case 8006:
      if (MenuHandler) MenuHandler->ShowForm(&MadeAndRegistered(NewInfoForm));
      return;
    case 8011:
      return SystemLine(GB("系统讯息: 剩下点数:") +
                        std::to_string(OwnRole ? OwnRole->FGamePoints : 0) + GB("    可玩期限：永久免费"));
    case 8014: return SendInvitation();
    case 8016: return OpenServerListPopup(255, 100, std::string());
    case 8017: return AuctionLookup();
    case 8019: return OpenServiceDeskMail();
    case 8020:
      TB_SetBackMusicForm::Open();
      if (SetBackMusicForm) SetBackMusicForm->Activate();
      return;
    case 8021:
      // Not on the match server.
      if (MatchFlag()) return;
      Commands().Run(Command, *this);
      return;
    case 8022: return FunCoins();
    case 8023:
      if (MatchFlag() || !OwnRole) return;
      Commands().Run(Command, *this);
      return;
    case 8018:
      // Cleared before the request goes out, so the mode is already set when a reply comes.
      BallCardTradeMode = 0;
      if (MsgSender) MsgSender->RequestBallCards();
      return;
    case 8032: return ShowTips();
    case 8033: return SwitchCharacterSet();
    case 8034: return ShowLights();
    case 8037: return ShowEffects();
    // The top-up, the exchange, the daily login, the card system, the back
    // pack and the assistant belong to their windows' folders.
    default: Commands().Run(Command, *this); return;
  }
}

void Twb_CommandForm::TradeTargetPicked() {
  Twb_Man* man = PickedMan();
  if (!man) return;
  // A negative id means there is nobody to invite; 0 still counts as a target.
  const int32_t id = man->GetSoloTargetId();
  if (id >= 0 && MsgSender) MsgSender->SendTradeInvite(id);
}

void Twb_CommandForm::RemainsHeirEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  const std::string name = Trim(Text);
  if (name.empty()) return Notice("姓名不能空白");
  const int index = PlayerManager ? PlayerManager->IndexOfName(name) : -1;
  if (index < 0) return Notice("此人目前不在线上");
  // PlayerManager needs no test of its own here: without it the index is -1 and the function has
  // already returned.
  const int32_t id = PlayerManager->GetPlayer(index)->FId;
  // Naming oneself cancels the authorisation, as the prompt says, and is sent as id 0. With an own
  // id of 500, picking 500 sends 0 and picking 731 sends 731.
  if (MsgSender) MsgSender->SendFamily25(id == OwnId() ? 0 : id);
}

void Twb_CommandForm::NicknameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  // The text is judged and sent as typed, without the trimming the heir's name gets. The
  // dirty-word test is skipped when there is no StageCtrl.
  if ((StageCtrl && StageCtrl->HasDirtyWord(Text)) || !IsNameWithoutBlanks(Text))
    return Notice("不正确的新外号");
  if (MsgSender) MsgSender->SendCommandText(Text);
}

void Twb_CommandForm::NewNameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  if ((StageCtrl && StageCtrl->HasDirtyWord(Text)) || !IsNameWithoutBlanks(Text))
    return Notice("不正确的新名称");
  // The rename item's code travels with the name, unlike a nickname, which is sent as text alone.
  if (MsgSender) MsgSender->SendRenameItem(RenameItem, Text);
}

bool Twb_CommandForm::HasWeddingInvitation() { return Bag3Holds(WeddingInvitation); }

// Plays the item's show locally and reports it with the ids of those in view. Three item ranges
// take three branches, sending 5, 2 or 1 as the first argument; an item outside 37006 to 37015
// does nothing visible and sends nothing.
void Twb_CommandForm::UseAreaItem(int32_t Item, int32_t Value, uint8_t Byte) {
  const uint8_t r = uint8_t(Random(5) + 1);
  // Counts from the first area item: 37006 gives 0, 37011 gives 5 and 37015 gives 9.
  const uint8_t code = uint8_t(Item - 37006);
  const std::vector<int32_t> ids = wb_Mans ? wb_Mans->CollectIdsInView() : std::vector<int32_t>();
  const Twb_Man* own = OwnMan();
  const int32_t ownX = own ? own->GetX() : 0, ownY = own ? own->GetY() : 0;
  if (Item >= 37013 && Item <= 37015) {
    if (MapCtrl) {
      MapCtrl->FShowStep = 0;
      // Styles 1 to 3, for items 37013 to 37015.
      MapCtrl->FShowStyle = uint8_t(Item - 37012);
      MapCtrl->FShowOn = 1;
    }
    if (MsgSender)
      MsgSender->SendUseAreaItem(5, uint16_t(Item), uint16_t(Value), Byte, ownX, ownY, r, code, ids,
                                 std::string());
  } else if (Item == 37012) {
    const uint8_t shape = uint8_t(Random(6) + 1);
    // If the character firework does not start, nothing is sent. When it does, its shape goes out
    // in place of r, and FFireworkText fills the text the other branches leave empty.
    if (!StartCharacterFirework(shape, ownX, ownY)) return;
    if (MsgSender)
      MsgSender->SendUseAreaItem(2, uint16_t(Item), uint16_t(Value), Byte, ownX, ownY, shape, code,
                                 ids, FFireworkText);
  } else if (Item >= 37006 && Item <= 37011) {
    const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0;
    const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
    if (MapCtrl) {
      MapCtrl->FShowStep = 1000;
      MapCtrl->FShowOn = 1;
      MapCtrl->StartFireworks(mouseX, mouseY, code, r);
    }
    // The local show takes the mouse position on the screen, but the request needs map
    // coordinates, so the view's corner is added: mouse 300, 200 with the view at 1000, 600 sends
    // 1300, 800.
    const int32_t mapX = mouseX + (MapCtrl ? MapCtrl->FViewLeft : 0);
    const int32_t mapY = mouseY + (MapCtrl ? MapCtrl->FViewTop : 0);
    // A position below 1 on either axis is not sent.
    if (mapX >= 1 && mapY >= 1 && MsgSender)
      MsgSender->SendUseAreaItem(1, uint16_t(Item), uint16_t(Value), Byte, mapX, mapY, r, code, ids,
                                 std::string());
  }
}
