/*
 * Implements a button that stands for one command, known by a four-digit code whose first digit
 * picks a group and whose rest is the place in it. SetTag turns the code into a picture through
 * the command window, and CommandHintText turns it into a name. FEmpty marks a button without a
 * usable command and blocks its hint, press and drag. A drag with the right button shares its
 * state with the window manager and the mouse cursor, and ends by handing the hovered control to
 * OnDrop.
 */
#include "frame/wb_tagbutton.h"

#include <vector>

#include "engine/wb_db.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_pictures.h"

namespace {

// The hint tables by the code's first digit: each text is indexed by code
// minus the table's base. The texts are also the commands' names. The sect
// and teaching commands that end the menu's tab 6 (8025 to 8027 on the bar)
// lie beyond table 8 and show no hint on the bar.
struct THintTable {
  // A text's index is its code minus Base: 2004 gives index 4, 切磋. Inserting or removing a text in
  // the middle would therefore rename every command after it.
  int32_t Base;
  std::vector<const char*> Texts;
};

const THintTable& HintTable(int32_t Digit) {
  // Both statics are built at the first call and live until the program ends, so the returned
  // reference stays valid.
  static const THintTable Empty{0, {}};
  static const THintTable Tables[] = {
      {1000,
       {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈",
        "拒听名单", "设定好友名单", "查看线上好友", "切换频道", "设定切换频道", "天外飞仙"}},
      {2000,
       {"PK战斗", "评估", "求救", "叫战", "切磋", "多方参战", "参战", "观战", "组织队伍",
        "招募队员", "逐出队伍", "脱离队伍", "解散队伍", "威吓", "捉拿公敌", "乞讨",
        "小队康乐活动之一", "Q宝状态", "Q宝交易", "佣兵属性", "化缘", "娱乐场", "拒收名单",
        "恩爱", "雇用脚夫(仆人)", "取消雇用脚夫(仆人)", "雇用书僮", "取消雇用书僮", "镶嵌",
        "家的状态", "缴房屋税"}},
      // 3007 to 3010 name the ice-needle curse they make or remove.
      {3000,
       {"修炼内力1", "练习武功", "设定内力成数", "施展内功", "建立默契", "取消默契", "培养感情",
        "种下冰针咒", "解除冰针咒", "种下寒毒咒", "解除寒毒咒", "自宫"}},
      {4000,
       {"生气", "脸红", "大家再见", "掌声鼓励", "哭天喊地", "昏倒", "安安", "欢天喜地", "照过来",
        "不怀好意", "踹一脚", "征求男友", "征求女友", "猪头", "嘟嘴", "想吐", "非常痛苦", "害羞",
        "叹气", "偷笑", "伤心啜泣", "含情脉脉", "哈哈大笑", "耍狠", "想睡觉", "恭喜"}},
      {5000,
       {"推举帮主", "创立组织", "订立组织规定", "让位给其他人", "宣战", "求援", "谈和",
        "缔结同盟", "解除同盟", "指定位阶", "提钱", "寄信给全组织人员", "赠与封号", "招收帮众",
        "开除帮众", "捐钱", "脱离组织", "罢免现任帮主", "取消罢免帮主", "查看组织上线人员",
        "查询组织所有名单", "查看组织干部", "组织情报", "捐献物资", "总坛布置", "查询总坛物品",
        "组织合并", "组织解散", "设定收购金额"}},
      {8000,
       {"背叛师门", "更改外号", "拍卖", "删除角色", "安全交易", "授权捡取遗物物品", "新手说明",
        "充值", "查询剩余点数", "寄喜帖", "查询死亡公告", "查询拍卖物品", "寄信给客服中心",
        "音乐选单", "商城交易", "娱乐币兑换", "每日登入好礼", "兑换选单", "贴心提醒", "积分兑奖",
        "简/繁转换", "光影信息", "系统背包", "内挂", "丹药时效显示"}},
  };
  // Digits 6, 7 and 9 have no table and fall through to Empty.
  for (const THintTable& table : Tables)
    if (table.Base == Digit * 1000) return table;
  return Empty;
}

}  // namespace

const std::string& CommandHintText(int32_t Code) {
  static const std::string None;
  // Keeps the digit within 1 to 9 and turns away -1, the code of a cleared button.
  if (Code < 1000 || Code > 9999) return None;
  const THintTable& table = HintTable(Code / 1000);
  const int32_t index = Code - table.Base;
  // The table for 8 holds 25 texts, so 8024 is its last code and 8025 gets the empty string.
  if (table.Texts.empty() || index < 0 || index >= int32_t(table.Texts.size())) return None;
  return GB(table.Texts[size_t(index)]);
}

Twb_TagButton::Twb_TagButton(Twb_GrBasic* Parent) : Twb_Button(Parent) {
  FPicture = -1;
  FShowHint = 1;
}

// Leaves FPicture alone: whoever uses this instead of SetTag has to set the picture too, or
// nothing is painted.
void Twb_TagButton::SetCode(int32_t Code) {
  FCode = Code;
  FEmpty = 0;
}

// Starts by clearing the button and fills it only once a picture is found. A code without a
// picture is still kept in FCode, but the button counts as empty.
void Twb_TagButton::SetTag(int32_t Code) {
  FCode = Code;
  FPicture = -1;
  FEmpty = 1;
  if (Code == -1) return;
  const int32_t digit = Code / 1000;
  // The 8000 commands sit on tab 6 of the command window; the other groups use their digit as the
  // tab. 8003 becomes tab 6, cell 3, and 2004 becomes tab 2, cell 4.
  const int32_t tab = digit == 8 ? 6 : digit;
  const int32_t picture = CommandForm ? CommandForm->CellPicture(tab, Code - 1000 * digit) : -1;
  if (picture == -1) return;
  FPicture = picture;
  FEmpty = 0;
}

void Twb_TagButton::Paint() {
  if (FPicture == -1) return;
  PressTimeOver();
  const TPoint origin = ParentOrigin();
  int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  // While dragged, the picture leaves its place and follows the mouse, its corner 18 px up and
  // left: a mouse at (200, 150) draws it at (182, 132).
  if (FDragging && MenuHandler) {
    x = MenuHandler->FMouseX - 18;
    y = MenuHandler->FMouseY - 18;
  }
  // The states lie side by side in the picture, each FWidth wide. With a width of 30, state 1 is
  // cut from x 30 to 60.
  DrawMenuPictureRect(FPicture, x, y, TRect{FState * FWidth, 0, (FState + 1) * FWidth, FHeight},
                      true);
  DrawCaption();
}

void Twb_TagButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Paint draws nothing without a picture, but the hit test still follows, so an empty button can
  // be hovered and thus be the target of a drop.
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_TagButton::PaintHint() {
  if (FEmpty || FDragging) return;
  const std::string& text = CommandHintText(FCode);
  if (text.empty()) return;
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  DrawCommandHint(x, y, text);
}

// The width allows 8 px per byte plus 4 for the margins. A Chinese character takes two bytes in GB
// text, so a name of four characters gets 8 x 8 + 4 = 68 px.
void DrawCommandHint(int32_t X, int32_t Y, const std::string& Text) {
  // The text wraps at the box's width, which holds it on one line.
  const int32_t width = 8 * int32_t(Text.size()) + 4;
  FillControlRect(TRect{X, Y, X + width, Y + 19}, 0xFFE0);
  DrawControlText(0, X + 2, Y + 2, 0, 2113, 0xFFE0, width, 19, Text, true);
}

void Twb_TagButton::MouseDown(uint8_t, int32_t, int32_t) {
  // State 1 means the last press is still showing, so a second click in that time does not run the
  // command again.
  if (FEmpty || !FEnabled || FState == 1) return;
  FPressTime = TickClock;
  FState = 1;
  if (OnMouseDown) OnMouseDown();
  if (OnClick) OnClick(FCode);
}

void Twb_TagButton::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (!FEnabled || FEmpty) return;
  FDragging = 1;
  // Tells the window manager which button the drag came from; RightMouseUp takes this back.
  if (MenuHandler) MenuHandler->FDragSource = this;
  if (MouseCursor) MouseCursor->SetDragging(true);
  if (CachePicDB) CachePicDB->SetDragPicture(FPicture);
}

void Twb_TagButton::RightMouseUp(uint8_t, int32_t, int32_t) {
  // A release without a drag begun on this button is ignored, so OnDrop is not called for it.
  if (!FDragging) return;
  FDragging = 0;
  // Cleared only if it still names this button, so that another button's drag is not cut off.
  if (MenuHandler && MenuHandler->FDragSource == this) MenuHandler->FDragSource = nullptr;
  if (MouseCursor) MouseCursor->SetDragging(false);
  // Called last, when the button and the cursor are already out of the drag. The target is
  // whatever the manager holds as hovered, or an empty reference without a manager.
  if (OnDrop) OnDrop(this, MenuHandler ? MenuHandler->FHovered : THoveredRef());
}
