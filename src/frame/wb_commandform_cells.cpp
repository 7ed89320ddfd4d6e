// The command menu's cells: the captions and pictures of the six tabs and
// the command codes the cells and the control panel's cells give.
#include "frame/wb_commandform.h"

#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/tables/item_table.h"
#include "ui/wb_menu_type.h"

namespace {

// One cell of the command menu: its caption (GB source text) and picture name.
struct TCell {
  const char* Caption;
  const char* Picture;
};

// The cells of tab t start at TabStart[t - 1] in Cells.
constexpr int32_t TabCounts[6] = {13, 31, 12, 26, 29, 28};

const TCell Cells[Twb_CommandForm::CellTotal] = {
    // Tab 1: chat.
    {"千里传音", "btn003"}, {"传音入密", "btn004"}, {"轻声细语", "btn005"},
    {"门派交谈", "btn006"}, {"组织交谈", "btn007"}, {"队伍交谈", "btn008"},
    {"好友交谈", "btn151"}, {"拒听名单", "btn121"}, {"设定好友名单", "btn127"},
    {"查看线上好友", "btn128"}, {"切换频道", "btn147"}, {"设定切换频道", "btn148"},
    {"天外飞仙", "btn010"},
    // Tab 2: actions.
    {"PK战斗", "btn015"}, {"评估", "btn016"}, {"求救", "btn017"}, {"叫战", "btn019"},
    {"切磋", "btn026"}, {"多方参战", "btn139"}, {"参战", "btn028"}, {"观战", "btn131"},
    {"组织队伍", "btn021"}, {"招募队员", "btn022"}, {"逐出队伍", "btn023"},
    {"脱离队伍", "btn024"}, {"解散队伍", "btn025"}, {"威吓", "btn027"},
    {"捉拿公敌", "btn138"}, {"乞讨", "btn142"}, {"小队康乐活动之一", "btn137"},
    {"Q宝状态", "btn158"}, {"Q宝交易", "btn157"}, {"佣兵属性", "btn146"}, {"化缘", "btn159"},
    {"娱乐场", "btn169"}, {"拒收名单", "btn121"}, {"恩爱", "btn179"},
    {"雇用脚夫(仆人)", "btn185"}, {"取消雇用脚夫(仆人)", "btn186"}, {"雇用书僮", "btn191"},
    {"取消雇用书僮", "btn192"}, {"镶嵌", "btn187"}, {"家的状态", "btn161"},
    {"缴房屋税", "btn162"},
    // Tab 3: martial arts and partners.
    {"修炼内力1", "btn030"}, {"练习武功", "btn031"}, {"设定内力成数", "btn032"},
    {"施展内功", "btn033"}, {"建立默契", "btn133"}, {"取消默契", "btn134"},
    {"培养感情", "btn135"}, {"种下冰针咒", "btn155"}, {"解除冰针咒", "btn156"},
    {"种下寒毒咒", "btn155"}, {"解除寒毒咒", "btn156"}, {"自宫", "btn166"},
    // Tab 4: emotes, btn040 to btn064 and btn164.
    {"生气", "btn040"}, {"脸红", "btn041"}, {"大家再见", "btn042"}, {"掌声鼓励", "btn043"},
    {"哭天喊地", "btn044"}, {"昏倒", "btn045"}, {"安安", "btn046"}, {"欢天喜地", "btn047"},
    {"照过来", "btn048"}, {"不怀好意", "btn049"}, {"踹一脚", "btn050"}, {"征求男友", "btn051"},
    {"征求女友", "btn052"}, {"猪头", "btn053"}, {"嘟嘴", "btn054"}, {"想吐", "btn055"},
    {"非常痛苦", "btn056"}, {"害羞", "btn057"}, {"叹气", "btn058"}, {"偷笑", "btn059"},
    {"伤心啜泣", "btn060"}, {"含情脉脉", "btn061"}, {"哈哈大笑", "btn062"}, {"耍狠", "btn063"},
    {"想睡觉", "btn064"}, {"恭喜", "btn164"},
    // Tab 5: organisation.
    {"推举帮主", "btn068"}, {"创立组织", "btn069"}, {"订立组织规定", "btn070"},
    {"让位给其他人", "btn071"}, {"宣战", "btn072"}, {"求援", "btn141"}, {"谈和", "btn073"},
    {"缔结同盟", "btn074"}, {"解除同盟", "btn075"}, {"指定位阶", "btn076"}, {"提钱", "btn077"},
    {"寄信给全组织人员", "btn126"}, {"赠与封号", "btn081"}, {"招收帮众", "btn087"},
    {"开除帮众", "btn088"}, {"捐钱", "btn082"}, {"脱离组织", "btn083"},
    {"罢免现任帮主", "btn084"}, {"取消罢免帮主", "btn085"}, {"查看组织上线人员", "btn086"},
    {"查询组织所有名单", "btnN153"}, {"查看组织干部", "btn089"}, {"组织情报", "btn143"},
    {"捐献物资", "btn145"}, {"总坛布置", "btn144"}, {"查询总坛物品", "btn149"},
    {"组织合并", "btnN154"}, {"组织解散", "btnN152"}, {"设定收购金额", "ptbm"},
    // Tab 6: account and services.
    {"背叛师门", "btn067"}, {"更改外号", "btn090"}, {"拍卖", "btn091"}, {"删除角色", "btn092"},
    {"安全交易", "btn114"}, {"授权捡取遗物物品", "btn110"}, {"新手说明", "btn112"},
    {"充值", "btn117"}, {"查询剩余点数", "btn122"}, {"寄喜帖", "btn140"},
    {"查询死亡公告", "btn168"}, {"查询拍卖物品", "btn079"}, {"寄信给客服中心", "btn178"},
    {"音乐选单", "btn184"}, {"商城交易", "kbtn001"}, {"娱乐币兑换", "ExBonus"},
    {"每日登入好礼", "btn145"}, {"兑换选单", "outfort"}, {"贴心提醒", "btn190"},
    {"积分兑奖", "btn193"}, {"简/繁转换", "move457"}, {"光影信息", "btn167"},
    {"系统背包", "btn145"}, {"内挂", "btn122"}, {"丹药时效显示", "btn167"},
    // The sect and teaching commands come last, so that the cells before
    // them keep their places and the codes saved on the panel's cells keep
    // their meaning. Each first walks through the sect help pages: the
    // master's teaching, the sect explained alone, the sect command menu.
    {"为人师表", "btn194"}, {"门派说明", "btn195"}, {"门派", "btn196"},
};

constexpr int32_t TabBases[6] = {1000, 2000, 3000, 4000, 5000, 8000};

// Index of the tab's first cell in Cells; -1 for a tab outside 1 to 6.
int32_t TabStart(int32_t Tab) {
  if (Tab < 1 || Tab > 6) return -1;
  int32_t start = 0;
  for (int32_t t = 1; t < Tab; ++t) start += TabCounts[t - 1];
  return start;
}

// The cell's place in Cells, or -1.
int32_t CellSlot(int32_t Tab, int32_t Index) {
  const int32_t start = TabStart(Tab);
  if (start < 0 || Index < 0 || Index >= Twb_CommandForm::TabCellCount(Tab)) return -1;
  return start + Index;
}

}  // namespace

void Twb_CommandForm::LoadCellPictures(int32_t (&Pictures)[CellTotal]) {
  for (int32_t i = 0; i < CellTotal; ++i) Pictures[i] = MenuPictureNumber(Cells[i].Picture);
}

int32_t Twb_CommandForm::TabBase(int32_t Tab) { return Tab < 1 || Tab > 6 ? 0 : TabBases[Tab - 1]; }

int32_t Twb_CommandForm::TabCellCount(int32_t Tab) {
  if (Tab < 1 || Tab > 6) return 0;
  if (Tab == 1) return OwnRole && OwnRoleGameMaster() ? 13 : 12;
  return TabCounts[Tab - 1];
}

int32_t Twb_CommandForm::CellCommand(int32_t Tab, int32_t Index) const {
  if (CellSlot(Tab, Index) < 0) return -1;
  // Cells 10 and 11 of tab 3 keep codes of their own on the bar.
  if (Tab == 3 && (Index == 10 || Index == 11)) return 3010 + Index;
  return TabBases[Tab - 1] + Index;
}

int32_t Twb_CommandForm::CellPicture(int32_t Tab, int32_t Index) const {
  const int32_t slot = CellSlot(Tab, Index);
  return slot < 0 ? -1 : FCellPictures[slot];
}

std::string Twb_CommandForm::CellCaption(int32_t Tab, int32_t Index) const {
  const int32_t slot = CellSlot(Tab, Index);
  return slot < 0 ? std::string() : GB(Cells[slot].Caption);
}

bool Twb_CommandForm::IsJailMap(int32_t Map) {
  // The prisons where the jail rules hold. The jail keepers' list serves
  // more cells (1520, 6203, 6121, 6122, 10333) than these: that list only
  // tells a keeper which prisoners to show.
  static const int32_t JailMaps[] = {98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                     3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  for (int32_t map : JailMaps)
    if (map == Map) return true;
  return false;
}

int32_t Twb_CommandForm::GetWeaponKind(int32_t ItemCode) {
  if (ItemCode <= 0 || ItemCode > 65535) return 0;
  const uint16_t row = GetItemRow(uint16_t(ItemCode));
  if (row == 0) return 0;
  const uint8_t kind = ItemTable[row].Kind;
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}
