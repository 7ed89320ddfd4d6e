// The organisation and sect commands of the command menu: the 29 commands
// of the own organisation (tab 5), leaving the sect (8000), the answers to
// other organisations' diplomacy, the sect leader's menu and the end of the
// wait for the apprentices' consent; the sect help pages shown before a sect
// or teaching command (8038-8040) and the command's going on after them.
#include <string>

#include "chat/notice.h"
#include "chat/wb_birdbutton.h"
#include "frame/dorv_form.h"
#include "frame/command_table.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/org/holy_beast.h"
#include "social/org/org_online_form.h"
#include "social/org/org_rank_list_form.h"
#include "social/org/org_rule_form.h"
#include "social/org/wb_orgrankform.h"
#include "social/sect/my_faction_form.h"
#include "social/sect/simulate.h"
#include "ui/dorv_textinput.h"
#include "ui/tul_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

using namespace CommandMenu;

namespace {

// Counted in bytes, not characters: a Chinese character in GB text takes two, so eight of them
// fill a name.
constexpr size_t NameBytes = 16;
// Compared with FOnlineTime in Depose; exactly this value already passes.
constexpr int32_t OnlineKeNeeded = 9600;

const Twb_Player* OwnPlayer() {
  const Twb_Man* own = OwnMan();
  return own ? own->FPlayer : nullptr;
}
// 0 stands for no organisation, and is also the result while the own man or his player record is
// missing.
uint16_t OwnOrgId() { return OwnPlayer() ? OwnPlayer()->FOrgId : 0; }
bool Member() { return OwnOrgId() != 0; }
// -1 without a manager, which makes both Leader and Officer false.
int32_t Rank() { return OrgManager ? OrgManager->GetMyRank() : -1; }
bool Leader() { return Rank() == 1; }
// A smaller number is a higher rank: 1 leads, 2 to 4 are officers, and 5 may neither recruit nor
// expel.
bool Officer() { return Rank() >= 1 && Rank() <= 4; }

// Empty when the organisation is not known. SendDiplomacy rejects empty names before it compares,
// so this empty result never counts as the own name.
std::string OwnOrgName() {
  if (!OrgManager) return std::string();
  const Twb_Organization* org = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(OwnOrgId())));
  return org ? org->FName : std::string();
}

// The throttle of the organisation queries: true (nothing to do) when
// less than Ms passed since the last request.
bool Throttled(uint32_t Ms) { return CommandForm && TickClock - CommandForm->FLastQueryTick < Ms; }
// One stamp serves all the throttled commands, each with its own waiting time: after 5019, command
// 5021 waits one second but 5002 five. Callers stamp only after their refusals, so a refused
// command starts no wait.
void Stamp() {
  if (CommandForm) CommandForm->FLastQueryTick = TickClock;
}

// The organisation manager's input handlers answer these prompts.
using TOrgTextHandler = void (Twb_OrgManager::*)(bool, const std::string&);
using TOrgNumberHandler = void (Twb_OrgManager::*)(bool, int32_t);
// The handler is a member of the organisation manager. The manager is looked up again when the
// answer comes, since it may be gone by then; the answer is then dropped.
void AskOrgText(const char* Prompt, TOrgTextHandler Handler) {
  if (!TextInputForm || !CommandForm) return;
  TextInputForm->ShowTextInput(
      GB(Prompt),
      [Handler](bool OK, const std::string& Text) {
        if (OrgManager) (OrgManager.get()->*Handler)(OK, Text);
      },
      TDialogOwner(*CommandForm));
}
// The same path as AskOrgText for amounts, with the answer passed on as a number.
void AskOrgNumber(const char* Prompt, TOrgNumberHandler Handler) {
  if (!TextInputForm || !CommandForm) return;
  TextInputForm->ShowNumberInput(
      GB(Prompt), 0,
      [Handler](bool OK, int32_t Value) {
        if (OrgManager) (OrgManager.get()->*Handler)(OK, Value);
      },
      TDialogOwner(*CommandForm));
}
// Makes a fresh form for each use and sets the mode before opening it. Mode 2 goes with
// OnChangeRank and mode 1 with OnGiveTitle, so mode and handler have to be changed together.
void AskRank(uint8_t Mode, TOrgTextHandler Handler) {
  OrgRankForm = std::make_unique<Twb_OrgRankForm>();
  if (MenuHandler) MenuHandler->AddForm(OrgRankForm.get());
  OrgRankForm->SetupMode(Mode);
  OrgRankForm->OpenWithCallback([Handler](bool OK, const std::string& Text) {
    if (OrgManager) (OrgManager.get()->*Handler)(OK, Text);
  });
}

// The shared input with suggestions of a kind; nothing while one is open.
void AskSuggested(uint8_t Kind, const char* Prompt,
                  void (Twb_CommandForm::*Answer)(bool, const std::string&)) {
  if (Dorv_TextInputForm || !CommandForm) return;
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(Kind);
  if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
  // The answer goes through this plain pointer, so the menu has to stay alive as long as the input
  // is open.
  Twb_CommandForm* menu = CommandForm.get();
  Dorv_TextInputForm->ShowInput(
      GB(Prompt), [menu, Answer](bool OK, const std::string& Text) { (menu->*Answer)(OK, Text); },
      TDialogOwner(*menu));
}

// The merger's partner is typed or picked from the known organisations in
// the drop-down of the friend-list input; the organisation's merger answer
// refuses the own one.
void AskMergeOrg() {
  // This input is not created here: without an existing one the command does nothing.
  if (!Tul_TextInputForm || !CommandForm) return;
  Tul_TextInputForm->ShowInput(GB("请输入欲合并组织的名称(可点选下拉按钮看组织清单)"), 2,
                               MergeOrgAnswer, TDialogOwner(*CommandForm));
}

// The dissolution's password goes to the organisation's dissolution answer.
void AskDissolveOrg() {
  if (!TextInputForm || !CommandForm) return;
  TextInputForm->ShowTextInput(GB("欲解散组织请输入密码"), DissolveOrgAnswer,
                               TDialogOwner(*CommandForm));
}

// Fame is tested before recommendation, so only one shortfall is shown at a time. Exactly 150 fame
// and 30 recommendation pass; with 26 recommendation the notice ends in 4, the part still missing.
void Found() {
  if (InWideStaffRange()) return;
  if (Leader()) return Notice("你已经创立过");
  if (OwnRole && OwnRole->FFame < 150) return Notice("名声要150以上");
  if (OwnRole && OwnRole->FRecommendation < 30)
    return Notice(GB("举荐值尚少") + std::to_string(30 - OwnRole->FRecommendation));
  AskOrgText("请输入组织的名称", &Twb_OrgManager::OnFoundOrgName);
}

void Rules() {
  // The rules window is open: its answer is on screen.
  if (Throttled(5000) || OrgRuleForm) return;
  if (!Leader()) return Notice("第一位阶才能订立");
  Stamp();
  if (!MsgSender) return;
  // The switch goes out before the query, an order the tests fix as 24 05 02 and then 51 03.
  // Command 5021 does the same with switch value 1 and query 2.
  MsgSender->SendOptionSwitch(5, 2);
  MsgSender->RequestOrgInfo(3);
}

// Covers commands 5004 to 5006 only: the offset from 5004 indexes both tables, and any other
// command would read past them. Command 5005 gives index 1, the call for help, answered by
// HelpOrgEntered.
void Diplomacy(int32_t Command) {
  static const char* const Prompts[] = {
      "请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)",
      "请输入欲求援的组织名字(对方)", "请输入欲谈和的组织名字"};
  static void (Twb_CommandForm::*const Answers[])(bool, const std::string&) = {
      &Twb_CommandForm::WarOrgEntered, &Twb_CommandForm::HelpOrgEntered,
      &Twb_CommandForm::PeaceOrgEntered};
  // Only the declaration of war is stopped by this range; asking for help or peace goes on.
  if (Command == 5004 && InWideStaffRange()) return;
  if (!Leader()) return Notice("非帮主");
  AskText(GB(Prompts[Command - 5004]), Answers[Command - 5004]);
}

// Ending an alliance skips the range test that making one has to pass. Either way the name comes
// from the suggesting input and ends in SendDiplomacy, as kind 4 or 5.
void Alliance(bool End) {
  if (!End && InWideStaffRange()) return;
  if (!Leader()) return Notice("非帮主");
  AskSuggested(1, End ? "请输入欲解除结盟的组织名字" : "请输入欲结盟的组织名字",
               End ? &Twb_CommandForm::EndAllianceOrgEntered : &Twb_CommandForm::AllianceOrgEntered);
}

// Only puts the question; the vote leaves from DeposeConfirmed. The online time is tested first,
// so a leader or a non-member with too little of it sees that notice instead of his own.
void Depose() {
  if (StageCtrl && StageCtrl->FOnlineTime < OnlineKeNeeded) return Notice("上线时间未满200小时...");
  if (InWideStaffRange()) return;
  if (!Member()) return Notice("你未加入组织");
  if (Leader()) return Notice("帮主无罢免权");
  Confirm(0, GB("你确定要罢免帮主？"), &Twb_CommandForm::DeposeConfirmed);
}

void ArrangeHeadquarters(Twb_CommandForm& Menu) {
  if (InWideStaffRange() || Throttled(2000)) return;
  if (!Member()) return Notice("你未加入组织");
  // Ranks 1 and 2 go on, 3 and below are turned away.
  if (Rank() >= 3) return Notice("二阶以上才能布置");
  if (!SceneCtrl || SceneCtrl->FSceneMode != TSceneMode::HqMap) return Notice("必须在总坛内才可布置");
  // Stamped only now, so an attempt in the wrong place can be repeated at once.
  Stamp();
  if (MouseCursor) MouseCursor->SetActionCursor(0, 65, "cursor\\cur40_02.ani");
  // The layout editor is the housing's.
  Commands().Run(5024, Menu);
}

void HqItems(Twb_CommandForm& Menu) {
  const Twb_Man* own = OwnMan();
  const int32_t map = own ? own->NowMap : 0;
  // Integer division takes in whole blocks of maps: 9601 / 100 is 96, so 9600 to 9799 pass, along
  // with the single map 2885.
  if (map / 100 != 96 && map / 100 != 97 && map != 2885) return Notice("在总坛内才能查询");
  if (!MsgSender) return;
  if (map == 2885) {
    // The sea headquarters' depot is the sea zone's.
    Commands().Run(5025, Menu);
  } else {
    // The map number is part of the request: 9601 is 0x2581 and leaves as 81 25.
    MsgSender->SendHeadquartersCommand(6, uint16_t(map), std::string());
  }
}

// Command 5028: the first headquarters the own organisation owns (owner 0
// never counts: without an organisation none is owned).
void PurchaseAmount() {
  // The index found here is used again for FHqUpgraded, so both arrays have to keep the
  // headquarters in the same order.
  int32_t hq = -1;
  const uint16_t org = OwnOrgId();
  for (int32_t k = 0; k < 8 && OrgManager && org != 0; ++k)
    if (OrgManager->FHqOrgIds[k] == org) {
      hq = k;
      break;
    }
  if (hq < 0) return Notice("未拥有总坛,或未升级,不能使用此指令");
  // Asked after ownership, so a plain member of an owning organisation reads that he is not the
  // leader, while anyone else reads that no headquarters is owned.
  if (!Leader()) return Notice("您不是帮主,无法使用此指令");
  // An input already open or a headquarters not yet upgraded ends the command without a notice.
  if (InputEditForm || !StageCtrl || !StageCtrl->FHqUpgraded[hq]) return;
  InputEditForm = std::make_unique<TInputEditForm>();
  if (MenuHandler) MenuHandler->AddForm(InputEditForm.get());
  InputEditForm->Open();
}

// Sends nothing itself: after the refusals it opens the password confirmation in mode 2. The
// sect's master is stopped before that.
void LeaveSect() {
  if (InWideStaffRange()) return;
  const Twb_Player* own = OwnPlayer();
  const uint16_t sect = own ? own->FSectId : 0;
  if (sect == 0) return Notice("你不属于任何门派");
  if (FactionManager && FactionManager->IsMaster(int16_t(sect), OwnId())) return Notice("掌门人不能叛派");
  PasswordConfirmForm().SetMode(2);
}

}  // namespace

// Each case runs its refusals first and stops at the first that applies. What remains either sends
// a request at once or opens an input or confirmation, whose answer handler sends it; cancelling
// such a question is up to that handler. Unknown commands do nothing.
void Twb_CommandForm::RunOrgCommand(int32_t Command) {
  switch (Command) {
    case 5000:
      if (InWideStaffRange()) return;
      // 20 itself is enough.
      if (OwnRole && OwnRole->FFame < 20) return Notice("名声要20以上才能推举");
      return AskOrgText("请输入你要推举的人名字", &Twb_OrgManager::OnRecommendName);
    case 5001: return Found();
    case 5002: return Rules();
    case 5003:
      if (!Leader()) return Notice("组织位阶是帮主才能让位");
      return AskOrgText("请输入让位给谁的名字", &Twb_OrgManager::OnAbdicateName);
    case 5004: case 5005: case 5006: return Diplomacy(Command);
    case 5007: return Alliance(false);
    case 5008: return Alliance(true);
    case 5009:
      if (InWideStaffRange()) return;
      if (!Leader()) return Notice("第一位阶才能指定");
      return AskRank(2, &Twb_OrgManager::OnChangeRank);
    case 5010:
      if (InWideStaffRange()) return;
      if (!Leader()) return Notice("第一位阶才能领钱");
      return AskOrgNumber("请输入要提钱的数目", &Twb_OrgManager::OnWithdrawAmount);
    case 5011:
      if (!Leader()) return Notice("非帮主");
      return Confirm(0, GB("寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？"),
                     &Twb_CommandForm::OrgMailConfirmed);
    case 5012:
      if (InWideStaffRange()) return;
      if (!Leader()) return Notice("第一位阶才能赠与封号");
      return AskRank(1, &Twb_OrgManager::OnGiveTitle);
    case 5013:
      if (InWideStaffRange()) return;
      if (!Officer()) return Notice("无权招收帮众");
      return AskOrgText("请输入要招收的帮众名字", &Twb_OrgManager::OnRecruitName);
    case 5014:
      if (!Officer()) return Notice("无权开除帮众");
      // Made once and kept, so later uses only reopen the same window.
      if (!ExpelGang) {
        ExpelGang = std::make_unique<TZov_ExpelGang>();
        if (MenuHandler) MenuHandler->AddForm(ExpelGang.get());
      }
      return ExpelGang->Open();
    case 5015:
      if (InWideStaffRange()) return;
      if (!Member()) return Notice("你不是组织成员");
      return AskOrgNumber("请输入要捐钱的数目", &Twb_OrgManager::OnDonateAmount);
    case 5016:
      if (InWideStaffRange()) return;
      if (Leader()) return Notice("帮主不能脱离组织");
      if (!Member()) return Notice("你未加入组织");
      if (MsgSender) MsgSender->RequestOrgInfo(1);
      return;
    case 5017: return Depose();
    case 5018:
      if (!Member()) return Notice("你未加入组织");
      if (Leader()) return Notice("帮主无罢免权");
      // The vote carries 2 here and 1 in DeposeConfirmed; the two commands share one message and
      // differ only in this number.
      if (MsgSender) MsgSender->SendOrgVote(2);
      return;
    case 5019:
      // The window of the members online is open: its answer is on screen.
      if (Throttled(1000) || OrgManOnLine) return;
      if (!Member()) return Notice("你未加入组织");
      // Stamped after the membership test but before the send, so the second starts with the
      // request.
      Stamp();
      if (MsgSender) MsgSender->RequestOrgInfo(4);
      return;
    case 5020:
      if (!Member()) return Notice("你不属于任何组织,无法使用此功能");
      if (!Officer()) return Notice("你在组织里的位阶不够,无法使用此指令");
      if (MsgSender) MsgSender->RequestOrgMemberList();
      return;
    case 5021:
      // The rank list is open: its answer is on screen.
      if (Throttled(1000) || ViewOrgRankForm) return;
      if (!Member()) return Notice("你未加入组织");
      Stamp();
      if (!MsgSender) return;
      MsgSender->SendOptionSwitch(5, 1);
      MsgSender->RequestOrgInfo(2);
      return;
    case 5022:
      // Unlike 5019 and 5021 there is no window to look for, so the shared wait alone holds back a
      // repeat.
      if (Throttled(1000)) return;
      if (!Member()) return Notice("你未加入组织");
      Stamp();
      if (MsgSender) MsgSender->SendFamily8C();
      return;
    case 5023:
      if (!Member()) return Notice("你未加入组织");
      if (MsgSender) MsgSender->SendHeadquartersCommand(1, 0, std::string());
      return;
    case 5024: return ArrangeHeadquarters(*this);
    case 5025: return HqItems(*this);
    case 5026:
      if (InWideStaffRange()) return;
      if (!Member()) return Notice("你不属于任何组织,无法使用此功能");
      if (!Leader()) return Notice("非帮主无法使用此指令");
      return AskMergeOrg();
    case 5027:
      if (!Member()) return Notice("你不属于任何组织,无法使用此功能");
      if (!Leader()) return Notice("非帮主无法使用此指令");
      return AskDissolveOrg();
    case 5028: return PurchaseAmount();
    case 8000: return LeaveSect();
    // The help pages first; their final message's OK goes on with the
    // command (ContinueSectHelp).
    case 8038: case 8039: case 8040: return OpenSectHelp(uint8_t(Command - 8037));
    default: return;
  }
}

// --- Diplomacy ------------------------------------------------------------

void Twb_CommandForm::SendDiplomacy(uint8_t Kind, bool OK, const std::string& Text) {
  // Common end of the five diplomacy inputs, with Kind from 1 to 5 in the order war, help, peace,
  // alliance, end of alliance. Cancelling sends nothing.
  if (!OK) return;
  // An alliance name is checked as typed. \"Tigers \" with a trailing space therefore differs from
  // the own \"Tigers\" and is sent for kind 4, but is refused for the other kinds.
  const bool trims = Kind != 4;
  const std::string name = trims ? Twb_OrgManager::TrimOrgName(Text) : Text;
  if (name.empty()) return Notice("组织名字不能空白");
  if (name == OwnOrgName()) {
    static const char* const Refusals[] = {"不能跟自己宣战", "不能跟自己求援", "不能跟自己谈和",
                                           "不能跟自己挡幅"};
    // Kind 5 has no text in the table, so ending an alliance with oneself is refused silently.
    if (Kind >= 1 && Kind <= 4) Notice(Refusals[Kind - 1]);
    return;
  }
  // Trimming serves only the checks; the text leaves as typed, so \" Lions \" keeps both spaces.
  if (MsgSender) MsgSender->SendCommandText88(Kind, Text);
  // Set for war, help and peace only; alliance requests leave the flag as it was.
  if (Kind >= 1 && Kind <= 3) FOrgWarPending = 1;
}

void Twb_CommandForm::WarOrgEntered(bool OK, const std::string& Text) { SendDiplomacy(1, OK, Text); }
void Twb_CommandForm::HelpOrgEntered(bool OK, const std::string& Text) { SendDiplomacy(2, OK, Text); }
void Twb_CommandForm::PeaceOrgEntered(bool OK, const std::string& Text) { SendDiplomacy(3, OK, Text); }
void Twb_CommandForm::AllianceOrgEntered(bool OK, const std::string& Text) {
  SendDiplomacy(4, OK, Text);
}
void Twb_CommandForm::EndAllianceOrgEntered(bool OK, const std::string& Text) {
  SendDiplomacy(5, OK, Text);
}

// A refusal is answered too, with 2 instead of 1. The name comes from FDiplomacyOrgName, which has
// to be filled before the question is put.
void Twb_CommandForm::OrgDiplomacyAnswered(bool OK, int32_t Kind) {
  if (Kind < 1 || Kind > 4 || !MsgSender) return;
  MsgSender->SendCommandText89(uint8_t(Kind), OK ? 1 : 2, FDiplomacyOrgName);
}

void Twb_CommandForm::OrgMailConfirmed(bool OK, int32_t) {
  if (!OK) return;
  // The mail state is set before the request goes out, so it is already in place when a reply
  // arrives.
  SetMailState(3);
  if (MsgSender) MsgSender->SendFamily54();
}

void Twb_CommandForm::DeposeConfirmed(bool OK, int32_t) {
  if (OK && MsgSender) MsgSender->SendOrgVote(1);
}

// --- The sect leader's menu -------------------------------------------------

namespace {
// A player of the directory by name; nullptr when not online.
const Twb_Player* OnlinePlayer(const std::string& Name) {
  const int index = PlayerManager ? PlayerManager->IndexOfName(Name) : -1;
  return index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
}
}  // namespace

// The sect, self and master tests need the player's record, so they apply only to someone online.
// An offline name is still sent, since the request carries the name and not an id.
void Twb_CommandForm::WarnMemberEntered(bool OK, const std::string& Text) {
  if (!OK || Text.empty()) return;
  const std::string name = Text.substr(0, NameBytes);
  const Twb_Player* player = OnlinePlayer(name);
  if (player) {
    if (player->FSectId != OwnSectId()) return Notice("此人非本门派");
    if (player->FId == OwnId()) return Notice("掌门不能警告自己");
    if (OwnRole && player->FId == OwnRole->FHasPlayerMaster) return Notice("不能警告自己的师父");
  }
  if (MsgSender) MsgSender->SendFactionCommand(26, name);
}

// No local tests beyond a non-empty name; command 30 is the A1 1E the tests expect.
void Twb_CommandForm::UnwarnMemberEntered(bool OK, const std::string& Text) {
  if (OK && !Text.empty() && MsgSender) MsgSender->SendFactionCommand(30, Text.substr(0, NameBytes));
}

// First of two steps: the name is turned into an id, kept in FSelectedPlayerId, and TitleEntered
// joins it to the title. The member must be online, because only the directory can give that id.
void Twb_CommandForm::TitleMemberEntered(bool OK, const std::string& Text) {
  if (!OK || Text.empty()) return;
  const Twb_Player* player = OnlinePlayer(Text.substr(0, NameBytes));
  if (!player) return Notice("此人不在线上");
  if (player->FSectId != OwnSectId()) return Notice("此人非本门派");
  FSelectedPlayerId = player->FId;
  AskText(GB("请输入要给门派弟子的封号"), &Twb_CommandForm::TitleEntered);
  // The limit belongs to the shared input, not to this question, so TitleEntered has to put it
  // back.
  if (TextInputForm) TextInputForm->FEditor->FMaxLength = 8;
}

void Twb_CommandForm::TitleEntered(bool OK, const std::string& Title) {
  // Restored before the answer is looked at, so that a cancelled title does not leave the next
  // prompt with 8.
  if (TextInputForm) TextInputForm->FEditor->FMaxLength = 16;
  if (OK && !Title.empty() && MsgSender)
    MsgSender->SendFactionCommand(13, Twb_MsgSender::IntToLEBytes4(FSelectedPlayerId) + Title);
}

// Like the title, this needs the player online for his id, which waits in FSelectedPlayerId while
// the confirmation is open. TitleMemberEntered writes the same field.
void Twb_CommandForm::SuccessorEntered(bool OK, const std::string& Text) {
  if (!OK || Text.empty()) return;
  const std::string name = Text.substr(0, NameBytes);
  const Twb_Player* player = OnlinePlayer(name);
  if (!player) return Notice("此人不在线上");
  if (player->FSectId != OwnSectId()) return Notice("此人非本门派");
  FSelectedPlayerId = player->FId;
  Confirm(0, GB("确定要把掌门的位置让给") + name + GB("(会扣名声喔)"),
          &Twb_CommandForm::SuccessorConfirmed);
}

void Twb_CommandForm::SuccessorConfirmed(bool OK, int32_t) {
  if (OK && MsgSender)
    MsgSender->SendFactionCommand(6, Twb_MsgSender::IntToLEBytes4(FSelectedPlayerId));
}

// Both answers do the same, so neither parameter is read: command 33 is sent and the dialog is
// hidden if it still shows.
void Twb_CommandForm::SectFoundingWaitEnded(bool, int32_t) {
  if (MsgSender) MsgSender->SendFactionCommand(33, std::string());
  if (Dorv_OKCancelForm && Dorv_OKCancelForm->FVisible) Dorv_OKCancelForm->SetVisible(false);
}

// An existing window is left as it is; neither a second one is made nor the first reopened.
void Twb_CommandForm::OpenSectMenu() {
  if (Dorv_MyFactionForm) return;
  Dorv_MyFactionForm = std::make_unique<TDorv_MyFactionForm>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_MyFactionForm.get());
  Dorv_MyFactionForm->Open();
}

// Remembers the command as 1 to 3, from 8038 to 8040, and leaves ContinueSectHelp to act on it
// when the pages end. While a help window exists a new call is ignored, so the first command is
// kept.
void Twb_CommandForm::OpenSectHelp(uint8_t Command) {
  if (Dorv_Simulate) return;
  FSectHelpCommand = Command;
  Dorv_Simulate = std::make_unique<TDorv_Simulate>(1);
  if (MenuHandler) MenuHandler->AddForm(Dorv_Simulate.get());
  // Set before Open, so the way on is in place before the first page shows. The menu is looked up
  // again at the end, in case it has gone meanwhile.
  Dorv_Simulate->FOnFinished = [] {
    if (CommandForm) CommandForm->ContinueSectHelp();
  };
  Dorv_Simulate->Open();
  // The help window has no close button of its own: without a page to read
  // (no help file, or one that cannot be read) the player would be held
  // behind it, so the command goes on at once.
  if (Dorv_Simulate && Dorv_Simulate->FPages.empty()) {
    // Cleared before Close, so the direct call below is the only one to go on, whatever closing
    // does.
    Dorv_Simulate->FOnFinished = nullptr;
    Dorv_Simulate->Close();
    ContinueSectHelp();
  }
}

void Twb_CommandForm::ContinueSectHelp() {
  const uint8_t command = FSectHelpCommand;
  // Taken and cleared before acting, so one pass through the help runs its command once; a further
  // call finds 0 and does nothing.
  FSectHelpCommand = 0;
  switch (command) {
    case 1:
      // The master's menu in the shared list window; an open list keeps
      // the window, and the menu is not shown over it.
      if (TDorv_Form* list = BeginList(300, 200, 254, 300, "add007")) list->OpenMasterMenu();
      return;
    case 3: return OpenSectMenu();
    // Command 2 only explains the sect: nothing follows its pages.
    default: return;
  }
}
