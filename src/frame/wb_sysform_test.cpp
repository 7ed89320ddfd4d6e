// The system menu and the windows it opens: the password change, the
// special settings and the information topics.
#include "frame/wb_sysform.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/wb_db.h"
#include "chat/wb_noteform.h"
#include "frame/wb_chgpasswdform.h"
#include "frame/wb_newinfoform.h"
#include "frame/wb_settingsform.h"
#include "net/wb_commute.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

class SystemMenu : public SkillWindowFixture {
protected:
  SystemMenu() {
    GameSet = std::make_unique<Twb_GameSet>();
    MessageForm = std::make_unique<Twb_MessageForm>();
    MenuHandler->AddForm(MessageForm.get());
    SysForm = std::make_unique<Twb_SysForm>();
    MenuHandler->AddForm(SysForm.get());
  }
  ~SystemMenu() override {
    Flush();
    ChgPasswdForm.reset();
    SpecialForm.reset();
    NewInfoForm.reset();
    SysForm.reset();
    MessageForm.reset();
    GameSet.reset();
    FullScreenMode = 0;
  }
  void Type(int32_t Editor, const std::string& Text) {
    ChgPasswdForm->FEditors[Editor]->SetText(Text);
  }
  // A press as the player gives it: the mouse moved there, a frame that
  // finds what lies under it, the button down and up.
  void Press(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
  void PressMiddle(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    Press((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
};

// What the game reads of the options, each with the switch of the options
// window that sets it (as the window's labels name them).
struct TOptionReader {
  int32_t Switch;
  const char* Name;
  uint8_t (Twb_GameSet::*Read)() const;
};
const TOptionReader OptionReaders[] = {
    {5, "ShowAllNames", &Twb_GameSet::ShowAllNames},           // 显示人名
    {6, "RelicsOnTop", &Twb_GameSet::RelicsOnTop},             // 遗物漂浮
    {7, "ShowEmotes", &Twb_GameSet::ShowEmotes},               // 情感指令
    {8, "AllowTrade", &Twb_GameSet::AllowTrade},               // 安全交易
    {9, "ShowSkillBadges", &Twb_GameSet::ShowSkillBadges},     // 技能称号
    {10, "RepeatBattleCommand", &Twb_GameSet::RepeatBattleCommand},  // 战斗快捷
    {11, "PartnerInviteOption", &Twb_GameSet::PartnerInviteOption},  // 建立默契
    {12, "ShowArtEffects", &Twb_GameSet::ShowArtEffects},      // 武功光影
    {13, "ShowWishLights", &Twb_GameSet::ShowWishLights},      // 显示天灯
    {14, "AllowOrgMerge", &Twb_GameSet::AllowOrgMerge},        // 组织合并
    {15, "PetTradeEnabled", &Twb_GameSet::PetTradeEnabled},    // Q 宝交易
    {18, "ClickToWhisper", &Twb_GameSet::ClickToWhisper},      // 点人密频
    {20, "AllowMasterApprentice", &Twb_GameSet::AllowMasterApprentice},  // 师徒关系
    {24, "AutoPointConversion", &Twb_GameSet::AutoPointConversion},      // 自动天书
    {26, "AutoHandleGathered", &Twb_GameSet::AutoHandleGathered},        // 原料筛选
    {27, "ShowSystemLines", &Twb_GameSet::ShowSystemLines},    // 讯息开关
    {28, "AllowSectMergeInvite", &Twb_GameSet::AllowSectMergeInvite},    // 门派并派
    {29, "ShowHitNumbers", &Twb_GameSet::ShowHitNumbers},      // 损血显示
    {30, "CameraLead", &Twb_GameSet::CameraLead},              // 人物置中
    {31, "PictureDigits", &Twb_GameSet::PictureDigits},        // 损益效果
    {32, "WarEffectsShown", &Twb_GameSet::WarEffectsShown},    // 总坛光影
};

TEST_F(SystemMenu, OnlineTimeInHoursAndMinutesAndTheJailRefusesThePassword) {
  EXPECT_EQ(Twb_SysForm::OnlineTimeText(100), GB("累计上线时间：2小时5分"));
  EXPECT_EQ(Twb_SysForm::OnlineTimeText(0), GB("累计上线时间：0小时0分"));
  SceneCtrl->FMapNo = 1802;
  SysForm->OpenPasswordChange();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("狱中不能使用任何指令")});
  EXPECT_FALSE(ChgPasswdForm);
}

TEST_F(SystemMenu, ThePasswordWindowChecksTheNewPasswordAndFreesItselfOnceSent) {
  SysForm->OpenPasswordChange();
  ASSERT_TRUE(ChgPasswdForm);
  Type(0, "Old1");
  Type(1, GB("新pw"));
  Type(2, GB("新pw"));
  Type(3, "Code");
  ChgPasswdForm->Submit();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("密码请用英文字母或数字")});
  EXPECT_TRUE(ChgPasswdForm->FEditors[1]->FText.empty());
  EXPECT_TRUE(ChgPasswdForm->FEditors[2]->FText.empty());
  Type(1, "abc");
  Type(2, "abd");
  ChgPasswdForm->Submit();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("新密码输入错误")});
  Type(1, "NewPw");
  Type(2, "newpW");  // only the case differs
  ChgPasswdForm->Submit();
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_FALSE(ChgPasswdForm);  // let go at once, freed at the flush
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], '\x14');
  EXPECT_NE(sent[0].find("old1"), std::string::npos);
  EXPECT_NE(sent[0].find("newpw"), std::string::npos);
  EXPECT_NE(sent[0].find("code"), std::string::npos);
  Flush();
  SysForm->OpenPasswordChange();  // a new window; empty passwords pass
  ChgPasswdForm->Submit();
  EXPECT_EQ(TakeRequests().size(), 1u);
}

TEST_F(SystemMenu, SpecialSettingsSendTheTwelvePairsInTheirOrder) {
  SysForm->OpenSpecialSettings();
  ASSERT_TRUE(SpecialForm);
  for (uint8_t& s : SpecialForm->FSwitches) s = 0;
  SpecialForm->Apply();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex(
                                "24 07 02 06 02 03 02 04 02 08 02 0A 02 0B 02 0C 02 0D 02 0E 01 0F 02 10 02")});
  // Switch 1 stored at option 60, 30 at 89; option 82 untouched.
  GameSet->FOptions[82] = 7;
  SpecialForm->FSwitches[1] = 1;
  SpecialForm->FSwitches[30] = 1;
  SpecialForm->StoreOptions();
  EXPECT_EQ(GameSet->FOptions[60], 1);
  EXPECT_EQ(GameSet->FOptions[89], 1);
  EXPECT_EQ(GameSet->FOptions[82], 7);
  SpecialForm->LoadOptions();
  EXPECT_EQ(SpecialForm->FSwitches[1], 1);
}

TEST_F(SystemMenu, TheDisplayModeNoteOnlyForAChangeAndACancelledPasswordLeavesSwitch21Off) {
  SysForm->OpenSpecialSettings();
  Twb_SpecialForm& w = *SpecialForm;
  w.Apply();  // window mode kept: no message
  EXPECT_FALSE(MessageForm->FVisible);
  TakeRequests();
  // A click on switch 23 chooses full screen.
  w.MouseDown(0, w.FLeft + 20 + 110 * 0 + 5, w.FTop + 25 + 20 * 11 + 5);
  EXPECT_EQ(DisplayModeText, GB("全萤幕模式"));
  w.Apply();
  Flush();
  EXPECT_TRUE(MessageForm->FVisible);
  EXPECT_EQ(FullScreenMode, 1);
  // Switch 21 asks for the password; Cancel turns it off again.
  w.MouseDown(0, w.FLeft + 20 + 5, w.FTop + 25 + 20 * 10 + 5);
  EXPECT_EQ(w.FSwitches[21], 1);
  EXPECT_TRUE(TextInputForm->FPasswdEditor->FVisible);
  TextInputForm->CancelClick();
  EXPECT_EQ(w.FSwitches[21], 0);
  EXPECT_TRUE(TextInputForm->FEditor->FVisible);
  EXPECT_FALSE(TextInputForm->FPasswdEditor->FVisible);
}

// A password given for switch 21 is stored for the reconnection, and the
// character's settings loaded after it start with the switch on.
TEST_F(SystemMenu, APasswordForSwitch21TurnsItOnAtTheNextLoad) {
  // The stage controller makes a connection of its own; the window's
  // requests keep going to the fixture's.
  std::unique_ptr<Twb_Commute> fixtures = std::move(Commute);
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  std::unique_ptr<Twb_Commute> stages = std::exchange(Commute, std::move(fixtures));
  const std::string settings = DataFolder + "gn30000000001.prl";
  // The settings' side files go to the data folder, not the working one.
  ASSERT_TRUE(Files::CreateDirectory(DataFolder + "prlfile"));
  GameSet->SetDefaults();
  GameSet->Save(settings);
  SysForm->OpenSpecialSettings();
  Twb_SpecialForm& w = *SpecialForm;
  w.MouseDown(0, w.FLeft + 20 + 5, w.FTop + 25 + 20 * 10 + 5);
  ASSERT_TRUE(TextInputForm->FPasswdEditor->FVisible);
  TextInputForm->FPasswdEditor->FText = "pass";
  TextInputForm->OKClick();
  ASSERT_TRUE(StageCtrl);
  EXPECT_EQ(StageCtrl->FReconnect.Password, ScrambleReconnectPassword("PASS"));
  GameSet->Option(21) = 0;
  GameSet->Load(settings);
  EXPECT_EQ(GameSet->Option(21), 1);
  StageCtrl->FReconnect.Password.clear();
  GameSet->Load(settings);
  EXPECT_EQ(GameSet->Option(21), 0);
  fixtures = std::exchange(Commute, std::move(stages));
  StageCtrl.reset();
  Commute = std::move(fixtures);
}

TEST_F(SystemMenu, EachSwitchTurnsOffExactlyTheOptionItsLabelNames) {
  // The buttons' pictures, so that a press finds them; the window takes
  // their numbers when it is made.
  const std::string strip = BuildCachePicEntry(144, 20, std::vector<uint16_t>(144 * 20, 0x07E0));
  WriteDataArchive("pic\\menu.mrg", {{"yes001", strip}, {"yes002", strip}});
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  Surface frame{800, 600};
  BackSurface = &frame;
  // Every option on, so that no press asks a password or opens a window.
  for (int32_t n = 1; n <= Twb_GameSet::OptionCount; ++n)
    if (n != 23) GameSet->Option(n) = 1;
  for (const TOptionReader& r : OptionReaders) ASSERT_NE((*GameSet.*r.Read)(), 0) << r.Name;
  for (int32_t i = 1; i <= Twb_SpecialForm::SwitchCount; ++i) {
    if (i == 23) continue;  // the display mode, no option
    std::vector<uint8_t> before;
    for (const TOptionReader& r : OptionReaders) before.push_back((*GameSet.*r.Read)());
    SysForm->OpenSpecialSettings();
    Twb_SpecialForm& w = *SpecialForm;
    const int32_t column = (i - 1) % 2, row = (i - 1) / 2;
    Press(w.FLeft + 20 + 110 * column + 8, w.FTop + 25 + 20 * row + 8);
    PressMiddle(*w.FOKButton);
    // The button lets the window go once its pressed look has been shown.
    TickClock += 300;
    MenuHandler->Paint();
    Flush();
    ASSERT_FALSE(w.FVisible) << i;
    TakeRequests();
    for (size_t k = 0; k < std::size(OptionReaders); ++k) {
      const TOptionReader& r = OptionReaders[k];
      const uint8_t now = (*GameSet.*r.Read)();
      if (r.Switch == i)
        EXPECT_EQ(now, 0) << "switch " << i << " leaves " << r.Name << " on";
      else
        EXPECT_EQ(now, before[k]) << "switch " << i << " changes " << r.Name;
    }
  }
  BackSurface = nullptr;
  SpecialForm.reset();
  CachePicDB.reset();
}

TEST_F(SystemMenu, MusicSoundClearingAndTheScreenDialogActOnTheirPresses) {
  // The pictures of buttons 3, 5, 6 and 8 in both character sets, two
  // opaque frames each, so that a press finds them; the window takes their
  // numbers when it is made.
  const std::string strip = BuildCachePicEntry(280, 30, std::vector<uint16_t>(280 * 30, 0x07E0));
  WriteDataArchive("pic\\menu.mrg", {{"sys010", strip}, {"sys007", strip}, {"sys003", strip},
                                      {"sys005", strip}, {"add039s", strip}, {"add036s", strip},
                                      {"add032s", strip}, {"add034s", strip}});
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  MenuHandler->RemoveForm(SysForm.get());
  SysForm = std::make_unique<Twb_SysForm>();
  MenuHandler->AddForm(SysForm.get());
  Surface frame{800, 600};
  BackSurface = &frame;
  GameSet->FMusic = 0;
  GameSet->FSound = 1;
  GameSet->FOptions[59] = 0;
  NoteForm->FShowBackground = true;
  NoteForm->AddChatLine("hello", 3, 0, false);
  ASSERT_EQ(NoteForm->RowCount(), 1);

  const struct {
    int32_t Button;
    const char* Notice;
    bool (*Done)();
  } cases[] = {
      {3, "音乐打开", [] { return GameSet->FMusic == 1; }},
      {3, "音乐关闭", [] { return GameSet->FMusic == 0; }},
      {5, "音效关闭", [] { return GameSet->FSound == 0; }},
      {5, "音效打开", [] { return GameSet->FSound == 1; }},
      {6, "荧幕对话清除", [] { return NoteForm->RowCount() == 0; }},
      {8, "荧幕对话打开",
       [] { return GameSet->FOptions[59] == 1 && NoteForm->FShowBackground && NoteForm->FShowHistory; }},
      {8, "荧幕对话关闭",
       [] { return GameSet->FOptions[59] == 0 && !NoteForm->FShowBackground && !NoteForm->FShowHistory; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Notice);
    MenuHandler->FocusControl(SysForm.get());
    Flush();
    ASSERT_TRUE(SysForm->FVisible);
    TakeNotices();
    PressMiddle(*SysForm->FButtons[c.Button]);
    // The button acts once its pressed look has been shown.
    TickClock += 300;
    MenuHandler->Paint();
    Flush();
    EXPECT_FALSE(SysForm->FVisible);
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB(c.Notice)});
    EXPECT_TRUE(c.Done());
  }
  BackSurface = nullptr;
  CachePicDB.reset();
}

TEST_F(SystemMenu, TopicPagesByTopicAndPage) {
  EXPECT_EQ(Twb_NewInfoForm::TopicPageName(0, 0, false), "n001_1");
  EXPECT_EQ(Twb_NewInfoForm::TopicPageName(1, 0, false), "n201");
  EXPECT_EQ(Twb_NewInfoForm::TopicPageName(1, 0, true), "n201s");
  EXPECT_EQ(Twb_NewInfoForm::TopicPageName(2, 2, false), "n003_3");
  EXPECT_EQ(Twb_NewInfoForm::TopicPageName(12, 0, true), "n013_1s");
  SysForm->OpenInfoTopics();
  Twb_NewInfoForm& w = *NewInfoForm;
  w.ShowTopic();  // no choice: topic 0
  EXPECT_EQ(w.FTopic, 0);
  EXPECT_TRUE(w.FPageShown);
  w.MouseDown(0, 0, 0);
  EXPECT_FALSE(w.FPageShown);
  // Topic 2 turns through three pages and closes on the third click.
  w.MouseDown(0, w.FLeft + 30 + 5, w.FTop + 25 + 20 + 5);
  EXPECT_EQ(w.FTopic, 2);
  w.ShowTopic();
  w.MouseDown(0, 0, 0);
  EXPECT_EQ(w.FPage, 1);
  w.RightMouseDown(0, 0, 0);
  EXPECT_EQ(w.FPage, 2);
  EXPECT_TRUE(w.FPageShown);
  w.MouseDown(0, 0, 0);
  EXPECT_FALSE(w.FPageShown);
  EXPECT_EQ(w.FPage, 0);
}

}  // namespace
