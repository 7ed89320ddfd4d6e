/*
 * Edits a working copy of the player's options and commits it on OK. LoadOptions fills FSwitches
 * from GameSet, MouseDown flips entries of that copy, and Apply writes them back and sends the
 * server's share. The display mode runs beside this: its pending choice is held in DisplayModeText
 * and reaches FullScreenMode only in Apply. Switches are numbered from 1, so 0 can mean no switch
 * and label lookups subtract one.
 */
#include "frame/wb_settingsform.h"

#include "frame/frame_colours.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/family/child_windows.h"
#include "ui/server_lists.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<Twb_SpecialForm> SpecialForm;

namespace {

// Switch i, which holds option i of the settings, by its labels off and on;
// switch 23 is the display mode, not an option.
struct TSwitch {
  const char* Off;
  const char* On;
};
constexpr int32_t DisplayModeSwitch = 23, ReconnectSwitch = 21, MaterialSwitch = 26,
                  InvertedSwitch = 30;
constexpr TSwitch Switches[Twb_SpecialForm::SwitchCount] = {
    {"切磋叫战 关", "切磋叫战 开"}, {"接受参战 关", "接受参战 开"}, {"加入组织 关", "加入组织 开"},
    {"加入队伍 关", "加入队伍 开"}, {"显示人名 关", "显示人名 开"}, {"遗物漂浮 关", "遗物漂浮 开"},
    {"情感指令 关", "情感指令 开"}, {"安全交易 关", "安全交易 开"}, {"技能称号 关", "技能称号 开"},
    {"战斗快捷 关", "战斗快捷 开"}, {"建立默契 关", "建立默契 开"}, {"武功光影 关", "武功光影 开"},
    {"显示天灯 关", "显示天灯 开"}, {"组织合并 关", "组织合并 开"}, {"Q 宝交易 关", "Q 宝交易 开"},
    {"战斗门技 关", "战斗门技 开"}, {"Q 宝邮件 关", "Q 宝邮件 开"}, {"点人密频 关", "点人密频 开"},
    {"Q 宝观摩 关", "Q 宝观摩 开"}, {"师徒关系 关", "师徒关系 开"}, {"自动连线 关", "自动连线 开"},
    {"NPC 特技 关", "NPC 特技 开"}, {"视窗模式", "全萤幕模式"},     {"自动天书 关", "自动天书 开"},
    {"脚夫合成 关", "脚夫合成 开"}, {"原料筛选 关", "原料筛选 开"}, {"讯息开关 关", "讯息开关 开"},
    {"门派并派 关", "门派并派 开"}, {"损血显示 关", "损血显示 开"}, {"人物置中 关", "人物置中 开"},
    {"损益效果 字", "损益效果 图"}, {"总坛光影 关", "总坛光影 开"},
};

// The pending display mode is told by its label alone, so LoadOptions, MouseDown and this test
// must keep using the same two texts.
bool FullScreenChosen() { return DisplayModeText == GB("全萤幕模式"); }

}  // namespace

Twb_SpecialForm::Twb_SpecialForm() : Twb_PromptForm(280, 50, 300, 400, "ash004") {
  FOKButton = AddButton<Twb_ModalButton>("yes001", 60, 350);
  FOKButton->OnMouseDown = [this] { Apply(); };
  AddButton<Twb_ModalButton>("yes002", 170, 350);
  SetVisible(false);
}

void Twb_SpecialForm::Open() {
  LoadOptions();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FOKButton);
  MenuHandler->SetModal(true, this);
}

void Twb_SpecialForm::LoadOptions() {
  // Without GameSet the options read as off; slot 23 gets 0 here and its real value after the
  // loop.
  for (int32_t i = 1; i <= SwitchCount; ++i)
    FSwitches[i] = i != DisplayModeSwitch && GameSet ? GameSet->Option(i) : 0;
  DisplayModeText = GB(FullScreenMode ? "全萤幕模式" : "视窗模式");
  FSwitches[DisplayModeSwitch] = FullScreenMode;
}

void Twb_SpecialForm::StoreOptions() {
  if (GameSet)
    for (int32_t i = 1; i <= SwitchCount; ++i)
      if (i != DisplayModeSwitch) GameSet->Option(i) = FSwitches[i];
}

std::string Twb_SpecialForm::ServerPairs() const {
  // Reads FSwitches rather than GameSet, so the pairs carry the edited values even before
  // StoreOptions has run.
  return Twb_GameSet::ServerOptionPairs([this](int Option) { return FSwitches[Option] != 0; });
}

void Twb_SpecialForm::Apply() {
  const std::string pairs = ServerPairs();
  StoreOptions();
  if (MsgSender) MsgSender->SendOptionSwitches(pairs);
  const bool full = FullScreenChosen();
  // The note appears only when the choice differs from FullScreenMode, so this comparison must
  // come before the assignment below.
  if (full != (FullScreenMode != 0) && MessageForm)
    MessageForm->ShowText(GB("您的显示模式将会在下次执行时变更"));
  FullScreenMode = full ? 1 : 0;
}

int32_t Twb_SpecialForm::SwitchAt(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= SwitchCount; ++i) {
    const int32_t column = (i - 1) % 2, row = (i - 1) / 2;
    const int32_t left = FLeft + 20 + 110 * column, top = FTop + 25 + 20 * row;
    // Rows are 20 apart but 16 high, so a press in the 4 pixels between them hits nothing. Switch
    // 23 is column 0, row 11, and starts at FTop + 245.
    if (X >= left && X < left + 96 && Y >= top && Y < top + 16) return i;
  }
  return 0;
}

void Twb_SpecialForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t i = SwitchAt(X, Y);
  if (i == 0) return;
  // The flip comes first, so the tests below see the new state: 21 and 26 act only when turned on,
  // 23 either way.
  FSwitches[i] = FSwitches[i] ? 0 : 1;
  if (i == ReconnectSwitch && FSwitches[i] && TextInputForm) {
    TextInputForm->ShowTextInput(
        GB("请输入密码"),
        [this](bool OK, const std::string& Text) { ReconnectPasswordEntered(OK, Text); },
        TDialogOwner(*this));
    // Swaps the plain editor for the password one; ReconnectPasswordEntered swaps them back.
    TextInputForm->FEditor->SetVisible(false);
    TextInputForm->FPasswdEditor->SetVisible(true);
    if (MenuHandler) MenuHandler->FocusControl(TextInputForm->FPasswdEditor);
  } else if (i == MaterialSwitch && FSwitches[i]) {
    OpenChildMenuPage(9);
  } else if (i == DisplayModeSwitch) {
    DisplayModeText = GB(FullScreenChosen() ? "视窗模式" : "全萤幕模式");
  }
}

void Twb_SpecialForm::ReconnectPasswordEntered(bool OK, const std::string& Text) {
  // Done for both answers, ahead of the early return, so a cancelled input does not leave the
  // password editor showing.
  if (TextInputForm) {
    TextInputForm->FEditor->SetVisible(true);
    TextInputForm->FPasswdEditor->SetVisible(false);
  }
  if (!OK) {
    FSwitches[ReconnectSwitch] = 0;
    return;
  }
  std::string upper = Text;
  // Only a to z change, and before the scrambling, so "abC1" and "ABC1" are scrambled from the
  // same text.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (StageCtrl) StageCtrl->FReconnect.Password = ScrambleReconnectPassword(upper).substr(0, 16);
  OpenServerListPopup(255, 108, std::string());
}

void Twb_SpecialForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t hovered = MenuHandler ? SwitchAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : 0;
  for (int32_t i = 1; i <= SwitchCount; ++i) {
    const TSwitch& s = Switches[i - 1];
    const bool on = FSwitches[i] != 0;
    // Switch 30 is shown the other way round.
    const bool shownOn = i == InvertedSwitch ? !on : on;
    const int32_t column = (i - 1) % 2, row = (i - 1) / 2;
    const int32_t x = FLeft + 40 + 120 * column, y = FTop + 25 + 20 * row;
    // Label and colour both follow shownOn: switch 30 with a stored 0 shows its on label in the
    // dark colour.
    std::string label = GB(shownOn ? s.On : s.Off);
    if (i == DisplayModeSwitch) label = DisplayModeText;
    if (i == hovered)
      DrawControlText(0, x, y, 0, FrameColour::Blue, FrameColour::Green, 128, 18, label, false);
    else
      DrawControlText(0, x, y, 0, shownOn ? FrameColour::Dark : FrameColour::Red, 0, 128, 18, label, true);
  }
}
