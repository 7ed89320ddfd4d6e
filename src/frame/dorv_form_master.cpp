// The master's menu "为人师表" of the shared list window: the teaching
// window, the list of the taught arts whose learning conditions the master
// sets, taking an apprentice picked on the map, the apprentice list whose
// choice sends a warning letter, takes one back or expels, and the list
// shown alone. Also the two ways of naming a master whose teaching is
// looked at: picked on the map or typed.
#include <iterator>
#include <memory>
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/StudyWugon.h"
#include "social/family/learn_restriction.h"
#include "social/family/teaching_window.h"
#include "social/sect/sect_own.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

const char* const kMasterMenuRows[7] = {"武功传授", "武功条件", "收徒", "寄警告函", "取消警告", "开除徒弟", "徒弟查询"};

// What a choice of the apprentice list does (the command menu's
// ApprenticeAction).
constexpr uint8_t ExpelAction = 1, WarnAction = 2, TakeBackWarningAction = 3;
constexpr uint32_t LeastFameToExpel = 2000;
// The cursor of a pick of another character.
constexpr int32_t MasterPickShape = 6;
// Where an apprentice studies with his master: the inns and town interiors
// and the homes.
struct TStudyMapSpan {
  int32_t First, Last;
};
constexpr TStudyMapSpan StudyMaps[] = {{1309, 1321}, {2804, 2804}, {2822, 2833}, {3309, 3317},
                                  {3320, 3321}, {8107, 8118}, {8120, 8124}, {8126, 8131},
                                  {23000, 24999}};

bool StudyMap(int32_t Map) {
  for (const TStudyMapSpan& span : StudyMaps)
    if (Map >= span.First && Map <= span.Last) return true;
  return false;
}

uint16_t SectOf(const Twb_Man& Man) { return Man.FPlayer ? Man.FPlayer->FSectId : 0; }

bool HasApprentice() { return OwnRole && OwnRole->CountApprentices() > 0; }

// The other character the last frame found under the mouse; nullptr for
// anything else, the own man included.
Twb_Man* PickedOtherMan() {
  Twb_Man* man = MenuHandler ? dynamic_cast<Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (!man || (wb_Mans && man == wb_Mans->MyRole) || (OwnRole && man->FId == OwnRole->FId)) return nullptr;
  return man;
}

// Arms the pick of another character; the choice goes to Picked on the
// list window while it still exists.
void PickMan(void (TDorv_Form::*Picked)()) {
  if (!MouseCursor) return;
  MouseCursor->SetShape(MasterPickShape);
  TDorv_Form* list = Dorv_Form.get();
  MouseCursor->BeginTargetPick([list, Picked] {
    if (list && Dorv_Form.get() == list) (list->*Picked)();
  });
}

// The look and layout the taught arts' and the apprentices' lists share.
void ListLayout(TDorv_Form& W, const char* Title) {
  W.SetBounds(280, 140, 295, 326);
  W.BackPicture = "cwugon2";
  W.Title = GB(Title);
  W.TitleColor = 2113;
  W.TitleTop = 42;
  W.RowColor = 31;
}

}  // namespace

void TDorv_Form::OpenMasterMenu() {
  SetBounds(300, 200, 254, 300);
  BackPicture = "add007";
  Title = GB("为人师表");
  OnChoose = [this](int32_t Row) { MasterMenuChoice(Row); };
  for (const char* row : kMasterMenuRows) AddLine(GB(row));
  ShowList(1);
}

void TDorv_Form::MasterMenuChoice(int32_t Row) {
  switch (Row) {
    case 1: return OpenTeachingWindow();
    case 2: break;
    case 3:
      if (!KFManager || !KFManager->FTeachLoaded) return Notice("你已经达到师父的条件 但你还没有设定武功传授");
      if (!GameSet || GameSet->AllowMasterApprentice() == 0) return Notice("请先打开师徒关系开关");
      return PickMan(&TDorv_Form::TakeApprenticePick);
    case 4:
    case 5:
      if (CommandForm) CommandForm->ApprenticeAction = Row == 4 ? WarnAction : TakeBackWarningAction;
      if (OwnSectId() == 0) return Notice("你没有门派 无法使用此指令");
      if (!HasApprentice()) return Notice("你没有徒弟 无法使用此指令");
      return OpenApprenticeList(true);
    case 6:
      if (CommandForm) CommandForm->ApprenticeAction = ExpelAction;
      if (!HasApprentice()) return Notice("你没有徒弟 无法使用此指令");
      if (OwnSectId() != 0 && OwnRole->FFame < LeastFameToExpel) return Notice("名声低于2000不能开除徒弟");
      return OpenApprenticeList(true);
    case 7: return OpenApprenticeList(false);
    default: return;
  }
  if (!KFManager) return;
  if (MsgSender && OwnRole) MsgSender->SendService14(IntToLEBytes4(OwnRole->FId));
  ListLayout(*this, "传 授 武 功 学 习 条 件 设 定");
  OnChoose = [this](int32_t Chosen) { TeachConditionChoice(Chosen); };
  for (int32_t i = 0; i < 31; ++i) {
    const std::string name = KFManager->FTeachList[i].Work.Name.Text();
    if (name.empty()) break;
    AddLine(name);
  }
  ShowList(2);
  SetLineHeight(20);
  SetTextTop(58);
}

void TDorv_Form::TeachConditionChoice(int32_t Row) {
  if (!KFManager || Row < 1 || Row > TTeachBlock::Rows) return;
  const TTeachHalf& row = KFManager->FTeachList[Row - 1].Work;
  OpenLearnConditions(row.Code, row.Name.Text());
}

void TDorv_Form::OpenApprenticeList(bool Choosing) {
  if (!OwnRole) return;
  ListLayout(*this, "徒弟名单");
  if (Choosing) OnChoose = [this](int32_t Row) { ApprenticeListChoice(Row); };
  else HoverHighlight = 0;
  for (const TApprenticeSlot& apprentice : OwnRole->FApprentices) {
    if (apprentice.PlayerId == 0) break;
    AddLine(apprentice.Name);
  }
  ShowList(2);
  SetLineHeight(20);
  SetTextTop(58);
}

void TDorv_Form::ApprenticeListChoice(int32_t Row) {
  if (!OwnRole || !CommandForm || !MsgSender || Row < 1 || Row > int32_t(std::size(OwnRole->FApprentices)))
    return;
  const TApprenticeSlot& apprentice = OwnRole->FApprentices[Row - 1];
  if (apprentice.PlayerId == 0) return;
  switch (CommandForm->ApprenticeAction) {
    case ExpelAction: return MsgSender->SendService09(IntToLEBytes4(apprentice.PlayerId));
    // The name is the request's last field, without a length.
    case WarnAction: return MsgSender->SendService0A(apprentice.Name);
    case TakeBackWarningAction: return MsgSender->SendService0B(apprentice.Name);
    default: return;
  }
}

void TDorv_Form::TakeApprenticePick() {
  const Twb_Man* man = PickedOtherMan();
  if (!man || !OwnRole) return;
  for (const TApprenticeSlot& apprentice : OwnRole->FApprentices)
    if (apprentice.PlayerId != 0 && apprentice.PlayerId == man->FId) return Notice("他已经是你的徒弟了");
  if (IsMerchantCode(man->GetFigure())) return Notice("商人无法拜师");
  if (MsgSender) MsgSender->SendService08(IntToLEBytes4(man->FId));
}

void TDorv_Form::FindMasterWayChoice(int32_t Row) {
  if (Row == 1) return PickMan(&TDorv_Form::QueryMasterPick);
  if (Row != 2 || !TextInputForm) return;
  TextInputForm->ShowTextInput(
      GB("请输入师父玩家的名字"), [this](bool OK, const std::string& Name) { QueryMasterAnswer(OK, Name); },
      TDialogOwner(*this));
}

void TDorv_Form::QueryMasterPick() {
  if (const Twb_Man* man = PickedOtherMan()) QueryMaster(man->FId);
}

void TDorv_Form::QueryMasterAnswer(bool OK, const std::string& Name) {
  if (!OK) return;
  const int32_t index = PlayerManager ? PlayerManager->IndexOfName(Name) : -1;
  const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  if (!player) return Notice("此人目前不在线上");
  if (OwnRole && player->FId == OwnRole->FId) return Notice("不能查询自己");
  QueryMaster(player->FId);
}

void TDorv_Form::ApprenticeRequestAnswer(bool OK) {
  if (MsgSender && StageCtrl)
    MsgSender->SendService10(IntToLEBytes4(StageCtrl->FMasterPartnerId) + std::string(1, char(OK ? 1 : 2)));
}

void TDorv_Form::AskMasterPick() {
  const Twb_Man* man = PickedOtherMan();
  if (!man) return;
  if (OwnSectId() != 0 && OwnSectId() != SectOf(*man)) return Notice("只能拜同门派的人为师");
  if (MsgSender) MsgSender->SendService07(IntToLEBytes4(man->FId));
}

void TDorv_Form::LearnFromMasterPick() {
  if (!CommandForm || !OwnRole) return;
  CommandForm->FStudyTargetId = 0;
  const Twb_Man* man = PickedOtherMan();
  if (!man) return;
  CommandForm->FStudyTargetId = uint32_t(man->FId);
  if (SectOf(*man) != OwnSectId()) return Notice("只能跟同门派的人学武消点");
  if (FactionManager && FactionManager->FOwnTrainee && man->FId != OwnRole->FHasPlayerMaster)
    return Notice("你是见习生只能跟师父学武消点");
  if (!StudyMap(SceneCtrl ? SceneCtrl->FMapNo : 0)) return Notice("必须在家里面或各城镇内景才能向师父学武消点");
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own) own->StopMove();
  if (OwnRole->FStates[9] != 0) return Notice("昏迷中......");
  if (StudyWugon || (own && own->FGroup)) return;
  CommandForm->FStudyPending = 1;
  // Learning from a player skips the learning requirements until the study
  // window closes.
  CommandForm->FMasterListPending = 1;
  if (!MsgSender) return;
  MsgSender->SendService14(IntToLEBytes4(man->FId));
  MsgSender->SendService06(IntToLEBytes4(man->FId));
}

void TDorv_Form::QueryMaster(int32_t Id) {
  // The answers show the teaching view of the master looked at, not the
  // own teaching settings.
  if (CommandForm) {
    CommandForm->FTargetPlayerId = Id;
    CommandForm->FViewTeachingPending = 1;
  }
  if (!MsgSender) return;
  MsgSender->SendService14(IntToLEBytes4(Id));
  MsgSender->SendService06(IntToLEBytes4(Id));
}
