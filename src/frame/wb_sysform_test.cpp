// The system menu and the windows it opens: the password change, the
// special settings and the information topics.
#include "frame/wb_sysform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_chgpasswdform.h"
#include "frame/wb_newinfoform.h"
#include "frame/wb_settingsform.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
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
