// The assistant window end to end: the headless stage plays the gateway
// scenario "assistant". The desktop window is the recording stand-in, so
// each step checks what its pages show; the game window's frames are written
// as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "items/ComPos.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/plugin_common.h"
#include "shell/wb_game.h"
#include "testkit/gateway_process.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/window_loopback.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/assistant/plug_in.h"
#include "world/wb_org.h"

namespace {

std::string ShownOnDesktop(const char* Utf8) { return ToDisplayText(GB(Utf8)); }
std::string CountShown(int N) { return ToDisplayText(GB("数量:") + std::to_string(N)); }

class AssistantLoopback : public WindowLoopback {
protected:
  // The place list, the recipes and the character's settings of the sample
  // data, where the program finds them.
  void BeforeCoreWindows() override {
    Files::ForceDirectories(DataFolder + "dat");
    Files::ForceDirectories(DataFolder + "mainpic");
    for (const char* name : {"dat/PlugIn_MoveMap.dat", "dat/cmpnent.dat", "mainpic/PlugIn_1001.ini"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    WindowLoopback::BeforeCoreWindows();
  }
  void TearDown() override {
    Form3.reset();
    PlugInCommon.reset();
    ComPos.reset();
    OrgManager.reset();
    AssistantEnabled = 0;
    WindowLoopback::TearDown();
  }
  void Key(uint16_t Key) { Form1->FormKeyDown(Key, 0); }
  void Step(GatewayProcess& Gateway, const std::string& Name) {
    ASSERT_TRUE(RunUntil(Flushed)) << Gateway.Output();
    WriteFrame("assistant_" + Name + ".png");
  }
  const NativeControl& Control(const char* Name) { return FDesktop.Control(FCaption, Name); }
  // The assistant's stopwatches and the tick clock move on together.
  void Wait(uint32_t Ms) {
    FClock->Advance(Ms);
    Later(Ms);
  }

  ScopedTestClock FClock;
  ScopedNativeWindowsRecorder FDesktop;
  std::string FCaption = ShownOnDesktop("内挂");
};

TEST_F(AssistantLoopback, SettingsRulesPlacesCompoundAndDonation) {
  GatewayProcess gateway(GatewayScenario("assistant"));
  UseSampleItems();
  // As the main block makes it: hidden, the place list read.
  Form3 = std::make_unique<TForm3>();
  ASSERT_EQ(Form3->TreeView1.Nodes.size(), 5u);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRole && OwnRole->CountItem(31011) == 3; })) << gateway.Output();

  // The world entry switched the assistant on and read the settings once;
  // the window stays hidden.
  EXPECT_EQ(AssistantEnabled, 1);
  EXPECT_EQ(Form3->FSettingsPending, 0);
  EXPECT_FALSE(Form3->Visible());
  EXPECT_TRUE(Form3->CheckBox2.Checked);
  EXPECT_EQ(Form3->Edit4.Text, "100");
  EXPECT_EQ(Form3->lbl1.Text, CountShown(3));
  EXPECT_TRUE(Form3->CheckBox8.Checked);
  EXPECT_EQ(Form3->lbl6.Text, CountShown(2));
  EXPECT_EQ(FDesktop.FindForm(FCaption), nullptr);

  // F12 shows it right of the game window, F12 hides it.
  Key(VK_F12);
  const NativeForm* form = FDesktop.FindForm(FCaption);
  ASSERT_TRUE(form && form->Visible);
  EXPECT_EQ(form->Left, 800);
  EXPECT_EQ(form->Pages, (std::vector<std::string>{ShownOnDesktop("自动加药"), ShownOnDesktop("移动地图"), ShownOnDesktop("自动合成")}));
  EXPECT_EQ(Control("lbl1").Text, CountShown(3));
  EXPECT_TRUE(Control("CheckBox2").Checked);
  EXPECT_EQ(Control("Label21").Text, ShownOnDesktop("(定时使用适用于药效类与熟练度加倍类物品)"));
  Step(gateway, "01_shown");
  Key(VK_F12);
  EXPECT_FALSE(FDesktop.FindForm(FCaption)->Visible);
  // Shown again, the close box writes the settings in table order.
  Key(VK_F12);
  FDesktop.CloseBox(FCaption);
  EXPECT_FALSE(Form3->Visible());
  const std::string saved = Files::ReadAll(DataFolder + "mainpic\\PlugIn_1001.ini");
  EXPECT_NE(saved.find("[AutoUse]\r\nRunTime_Medicine=300\r\nCheck_Rest=0\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Check_Life=1\r\nItem_Life=0\r\nValue_Life_Low=100\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Check_UseItm1=1\r\nTime_UseItm1=60\r\nItem_UseItm1=0\r\nCheck_UseItm2=0\r\n"),
            std::string::npos);

  // Out of battle the timed rule uses its item at 60 and 120 s, the server
  // taking each piece, and then switches itself off.
  Wait(60000);
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(28254) == 1; })) << gateway.Output();
  EXPECT_EQ(Form3->lbl6.Text, CountShown(1));
  EXPECT_TRUE(Form3->CheckBox8.Checked);
  Wait(60000);
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(28254) == 0; })) << gateway.Output();
  EXPECT_EQ(Form3->lbl6.Text, CountShown(0));
  EXPECT_EQ(Form3->lbl6.FontColor, 0xFF0000u);
  EXPECT_FALSE(Form3->CheckBox8.Checked);
  Step(gateway, "02_timed");

  // A place double-clicked asks to move there; the tree is greyed for 3 s.
  Key(VK_F12);
  FDesktop.ChoosePage(FCaption, 1);
  FDesktop.DoubleClickNode(FCaption, "TreeView1", 1);
  Step(gateway, "03_place");
  EXPECT_FALSE(Control("TreeView1").Enabled);
  Wait(1000);
  EXPECT_FALSE(Control("TreeView1").Enabled);
  Wait(2001);
  EXPECT_TRUE(Control("TreeView1").Enabled);

  // Auto compound of 49009 every 1500 ms: counted, then stopped by 26/41.
  FDesktop.ChoosePage(FCaption, 2);
  FDesktop.Choose(FCaption, "cbb1", 11);
  FDesktop.Type(FCaption, "edt1", "1500");
  FDesktop.Toggle(FCaption, "chk1");
  Wait(1500);
  ASSERT_TRUE(RunUntil([this] { return Control("lbl10").Text == ShownOnDesktop("成功：") + "1"; })) << gateway.Output();
  Wait(1500);
  ASSERT_TRUE(RunUntil([this] { return !Control("chk1").Checked; })) << gateway.Output();
  Step(gateway, "04_compound");

  // "捐钱" with 1000 typed. The organisations' directory stands in here for
  // the world's own, which the client does not make yet.
  if (!OrgManager) OrgManager = std::make_unique<Twb_OrgManager>();
  FDesktop.Type(FCaption, "edt2", "1000");
  FDesktop.Click(FCaption, "btn2");
  Step(gateway, "05_donation");
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
