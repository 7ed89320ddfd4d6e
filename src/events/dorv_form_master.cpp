// The master's menu "为人师表" of the shared list window and the list of the
// taught arts whose learning conditions the master sets. The other entries
// of the menu (taking, warning and expelling apprentices) belong to the
// command menu's apprentice commands.
#include <memory>
#include <string>

#include "events/dorv_form.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "social/family/learn_restriction.h"
#include "social/family/teaching_window.h"

namespace {

const char* const kMasterMenuRows[7] = {"武功传授", "武功条件", "收徒", "寄警告函", "取消警告", "开除徒弟", "徒弟查询"};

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
  if (Row == 1) return OpenTeachingWindow();
  if (Row != 2 || !KFManager) return;
  if (MsgSender && OwnRole) MsgSender->SendService14(IntToLEBytes4(OwnRole->FId));
  SetBounds(280, 140, 295, 326);
  BackPicture = "cwugon2";
  Title = GB("传 授 武 功 学 习 条 件 设 定");
  TitleColor = 2113;
  TitleTop = 42;
  RowColor = 31;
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
