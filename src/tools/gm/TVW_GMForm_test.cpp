// The game master's command window: rights by staff class on and off the
// office machine, what each row sends after its prompts, the name a rename
// leaves on later commands, the watch, the scene's men and the picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/system_info.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "tools/gm/gm_staff_classes.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// The ids fall in the ranges that SetUp fills in, and those ranges overlap: 60 is an assistant and
// an inspector, and 65 is an observer as well.
constexpr int32_t Senior = 13, Support = 30, Assistant = 50, Inspector = 60, Observer = 65;
const char* const Office = "10.1.1.1";

class GmCommandWindow : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(TextInputForm.get());
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FGameMaster = 1;
    MakeChatWindow();
    TGmStaffClasses staff;
    staff.Senior = {{10, 19}};  // outside the jail log's staff
    staff.Support = {{20, 39}};
    staff.Assistant = {{40, 69}};
    staff.Inspectors = {{60, 69}};
    staff.Observers = {{65, 69}};
    staff.ViewStaff = {{10, 15}, {40, 69}};
    staff.OfficeAddress = Office;
    GmStaffClasses = staff;
    FSystem.Addresses = {"10.9.9.9"};
  }
  // The windows go before MenuHandler, which was given bare pointers to forms. The staff ranges
  // and GmState are globals, so without this the next test would inherit them.
  void TearDown() override {
    GMForm.reset();
    VW_ShowAtrForm.reset();
    ZOV_SelForm.reset();
    for (auto& input : GmTextInputs) input.reset();
    TextInputForm.reset();
    MenuHandler.reset();
    OwnRole.reset();
    SceneCtrl.reset();
    DZ.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    FreeChatWindow();
    GmStaffClasses = FillerGmStaffClasses();
    GmState = TGmState();
  }
  // A fresh window for the own id, on or off the office machine.
  TVW_GMForm& Open(int32_t Id, bool AtOffice = false) {
    // Id and address are set first because the window takes its rows and its address when it is
    // made. Flushing the queues after Release lets the removal finish, so OpenGmWindow builds a
    // fresh window instead of showing the one of the earlier id.
    OwnRole->FId = Id;
    FSystem.Addresses = {AtOffice ? Office : "10.9.9.9"};
    if (GMForm) TVW_GMForm::Release();
    MenuHandler->FlushQueues();
    OpenGmWindow();
    return *GMForm;
  }
  // Takes the row as counted from 1, while RunCommand takes the list index from 0. Old notices and
  // the old prompt are wiped first, so that Refused and the FPrompt checks speak of this run
  // alone.
  void Run(int32_t Row) {
    QueuedNotices().clear();
    TextInputForm->FPrompt.clear();
    GMForm->RunCommand(Row - 1);
  }
  // Answers the prompt that is asking: the shared one or a tools' own.
  static void Answer(Twb_TextInputForm& Input, const std::string& Text) {
    Input.FEditor->SetText(Text);
    Input.OKClick();
  }
  void Answer(const std::string& Text) { Answer(*TextInputForm, Text); }
  bool Refused() const { return !QueuedNotices().empty() && QueuedNotices().back().Text == GB("无此权限"); }
  // Empties the queue as it reads it, so a check covers just what was sent since the previous
  // call.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = FRequests.Queued();
    FRequests.Clear();
    return sent;
  }

  FakeSystemInfo FSystem;
  ScopedRequestBuilder FRequests;
};

TEST_F(GmCommandWindow, RightsPerClassOffAndOnTheOfficeMachine) {
  enum Outcome { Asks, RefusedWithNotice, Silent };
  struct Case {
    int32_t Id, Row;
    bool AtOffice;
    Outcome Expected;
  } cases[] = {
      {Senior, 1, false, RefusedWithNotice},  {Senior, 1, true, Asks},
      {Senior, 9, false, RefusedWithNotice},  {Senior, 3, false, Asks},
      {Support, 9, false, Asks},              {Support, 1, false, RefusedWithNotice},
      {Support, 19, false, RefusedWithNotice}, {Assistant, 19, false, RefusedWithNotice},
      {Assistant, 7, false, Asks},            {Assistant, 13, false, Asks},
      {Observer, 1, false, Silent},           {Observer, 8, false, Silent},
      {Observer, 7, false, Asks},             {Observer, 1, true, Asks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.Id << " row " << c.Row << (c.AtOffice ? " office" : ""));
    Open(c.Id, c.AtOffice);
    Run(c.Row);
    // The two checks together tell the three outcomes apart: a notice without a prompt, a prompt
    // without a notice, or neither for Silent. A row that both refused and asked would fail one of
    // them.
    EXPECT_EQ(Refused(), c.Expected == RefusedWithNotice);
    EXPECT_EQ(!TextInputForm->FPrompt.empty(), c.Expected == Asks);
    EXPECT_TRUE(GMForm) << "a refusal leaves the window open";
  }
}

// The indexes count from 0, so FLines[8] is row 9 and FLines[18] is row 19. The assistant's row
// without rights keeps its place under a changed caption, and the count stays 22.
TEST_F(GmCommandWindow, CaptionsFollowTheClass) {
  EXPECT_EQ(Open(Senior).FLines[0], GB("禁言"));
  EXPECT_EQ(GMForm->FLines[12], GB("要物品"));
  EXPECT_EQ(Open(Support).FLines[8], GB("帮玩家改名字"));
  EXPECT_EQ(GMForm->FLines[13], GB("无"));
  EXPECT_EQ(Open(Assistant).FLines[18], GB("秆玛(无此权限)"));
  EXPECT_EQ(GMForm->FCount, 22);
}

TEST_F(GmCommandWindow, EachRowSendsItsCommandAfterItsPrompts) {
  struct Case {
    // Row numbers and command bytes drift apart: row 3 sends 03, row 7 sends 06 and row 22 sends
    // 14 hex. After the leading 73 come the id in four bytes, low byte first, the command byte and
    // the arguments; 300 is 012C hex and travels as 2C 01. An empty Bytes list is a rejected
    // answer: 65536 does not fit 16 bits, 256 does not fit a byte, and abc is no number.
    int32_t Row;
    std::vector<std::string> Answers;
    std::vector<std::string> Bytes;
  } cases[] = {
      {1, {"123"}, {"73 7B 00 00 00 01"}},
      {3, {"77"}, {"73 4D 00 00 00 03"}},
      {5, {"8", "300"}, {"73 08 00 00 00 05 2C 01 01"}},
      {5, {"8", "65536"}, {}},
      {7, {"5"}, {"73 05 00 00 00 06"}},
      {11, {"8", "7"}, {"73 08 00 00 00 0A 07"}},
      {11, {"8", "256"}, {}},
      {11, {"8", "0"}, {"73 08 00 00 00 0A 00"}},
      {12, {"8"}, {"73 08 00 00 00 0B"}},
      {19, {"8"}, {"73 08 00 00 00 11"}},
      {22, {"8"}, {"73 08 00 00 00 14"}},
      {1, {"abc"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.Row);
    // Row 1 refuses a senior away from the office, so the cases run on the office machine. A new
    // window per case keeps a flow that stopped halfway from reaching the next one.
    Open(Senior, true);
    Run(c.Row);
    for (const std::string& a : c.Answers) Answer(a);
    std::vector<std::string> expected;
    for (const std::string& b : c.Bytes) expected.push_back(Hex(b.c_str()));
    EXPECT_EQ(Sent(), expected);
  }
  // Row 6 is command 22: a non-inspector's does nothing.
  Open(Senior, true);
  Run(6);
  EXPECT_EQ(GMForm->FCommand, 22);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(VW_ShowAtrForm);
}

// The receiver goes into the shared prompt, the code into the third own prompt and the count into
// the second, so the array index does not follow the order of asking. 500 is 01F4 hex, sent as F4
// 01 before the count 03.
TEST_F(GmCommandWindow, TheItemGrantAsksThreeTimesAndSendsOnce) {
  Open(Senior, true);
  Run(13);
  Answer("8");
  Answer(*GmTextInputs[2], "500");
  EXPECT_TRUE(Sent().empty());
  Answer(*GmTextInputs[1], "3");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 08 00 00 00 0C F4 01 03")});
  // An item code beyond 16 bits ends the flow: no count is asked.
  GmTextInputs[1]->FPrompt.clear();
  Run(13);
  Answer("8");
  Answer(*GmTextInputs[2], "70000");
  EXPECT_TRUE(GmTextInputs[1]->FPrompt.empty());
  EXPECT_TRUE(Sent().empty());
}

// The name travels as plain bytes behind the command: first with the rename of 8, then on row 3
// for 9 and on the list of the jailed, until the window is gone.
TEST_F(GmCommandWindow, ARenameLeavesItsNameOnLaterCommandsOfTheSameWindowOnly) {
  Open(Support);
  Run(9);
  Answer("8");
  Answer(*GmTextInputs[0], "X");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 08 00 00 00 08") + "X"});
  Run(3);
  Answer("9");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 09 00 00 00 03") + "X"});
  // Listing the jailed players releases the window: the name goes with it.
  Run(17);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 10 00 00 00 10") + "X"});
  MenuHandler->FlushQueues();
  EXPECT_FALSE(GMForm);
  EXPECT_TRUE(MsgSender);
  // The sender is called directly, as no window is left to run a row. The same target and command
  // as before now go out without the X.
  MsgSender->SendGmCommand(9, 3);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 09 00 00 00 03")});
  // The next F9 makes a fresh window without the name or the jump.
  Open(Support);
  EXPECT_TRUE(GmState.FText.empty());
  EXPECT_EQ(GmState.FJumpTarget, 0);
}

// The interval is asked in the shared prompt and the id in the second own prompt. The request
// carries the id alone, 77 as 4D hex; the minutes stay in GmState.
TEST_F(GmCommandWindow, TheInspectorsMonitorAsksItsIntervalThenTheId) {
  Open(Inspector);
  Run(16);
  Answer("5");
  Answer(*GmTextInputs[1], "77");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 4D 00 00 00 0F")});
  EXPECT_EQ(GmState.FMonitorMinutes, 5);
  EXPECT_EQ(GmState.FMonitorTarget, 77);
  // Listing the jailed players releases the window; the monitor goes on.
  Run(17);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 10 00 00 00 10")});
  MenuHandler->FlushQueues();
  EXPECT_FALSE(GMForm);
  EXPECT_EQ(GmState.FMonitorMinutes, 5);
}

TEST_F(GmCommandWindow, WatchPreparesTheWatchingBattleThenAsksForIt) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  DZ = std::make_unique<TDZ>();
  Open(Senior);
  Run(18);
  Answer("77");
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Compares the first 11 bytes only: eight fixed ones, the battle kind and two more. The kind is
  // read from DZ after the run, so the test assumes no value for it.
  EXPECT_EQ(sent[0].substr(0, 11), Hex("30 4D 00 00 00 01 06 02") + char(DZ->FBattleKind) + Hex("01 00"));
  EXPECT_EQ(MenuHandler->FGmCommand, 17);
  EXPECT_EQ(MenuHandler->FGmTarget, 77);
}

TEST_F(GmCommandWindow, TheBattleSlotIsForViewStaffOnly) {
  Open(Senior, true);
  // One answer gives two requests, in this order: the command with 300 as its target, then a 96 03
  // request carrying 300 in two bytes.
  Run(21);
  Answer("300");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("73 2C 01 00 00 14"), Hex("96 03 2C 01")}));
  Open(18, true);  // senior, not view staff
  Run(21);
  EXPECT_TRUE(TextInputForm->FPrompt.empty());
  EXPECT_TRUE(Sent().empty());
}

// Adds men on two maps: 102 stands on 501, the own man and the others on 500, so a list of the own
// map must leave out 102.
class GmSceneMen : public GmCommandWindow {
protected:
  void SetUp() override {
    GmCommandWindow::SetUp();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    for (auto [id, name] : {std::pair{Inspector, "me"}, {101, "near"}, {102, "away"}, {103, "far"}})
      PlayerRecord(id).FName = name;
    PutOwnMan(500, 100, 100, Inspector);
    for (int32_t id : {101, 102, 103}) wb_Mans->GetMan(wb_Mans->AddMan(id))->NowMap = id == 102 ? 501 : 500;
  }
  void Click(Twb_GrBasic& Window, int32_t X, int32_t Y) { Window.MouseDown(0, Window.FLeft + X, Window.FTop + Y); }
};

TEST_F(GmSceneMen, RowSixListsTheMenOfTheOwnMapAndThePickerJumps) {
  Open(Inspector);
  Run(6);
  ASSERT_TRUE(VW_ShowAtrForm);
  EXPECT_EQ(VW_ShowAtrForm->FLines,
            (std::vector<std::string>{GB("玩家ID:60  际嘿:me"), GB("玩家ID:101  际嘿:near"), GB("玩家ID:103  际嘿:far")}));
  EXPECT_TRUE(GMForm) << "the command window stays under it";
  // The third row: the picker acts on 103; its first choice jumps.
  Click(*VW_ShowAtrForm, 20, 80 + 2 * 21 + 5);
  ASSERT_TRUE(ZOV_SelForm);
  // The list has no row for 102, so the click must be resolved by the same map filter that built
  // the list. A plain count over the men as they were added would give 102.
  EXPECT_EQ(GmState.FPickTarget, 103);
  Click(*ZOV_SelForm, 30, 50);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("73 67 00 00 00 03")});
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ZOV_SelForm);
  EXPECT_FALSE(VW_ShowAtrForm);
  EXPECT_FALSE(GMForm);
}

TEST_F(GmSceneMen, APickerClickOutsideBothChoicesStillClosesThreeWindows) {
  Open(Inspector);
  Run(6);
  Click(*VW_ShowAtrForm, 20, 85);
  ASSERT_TRUE(ZOV_SelForm);
  // Right of the first choice's reach (12 x its 14 bytes).
  Click(*ZOV_SelForm, 12 * 14 + 1, 50);
  EXPECT_TRUE(Sent().empty());
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ZOV_SelForm);
  EXPECT_FALSE(VW_ShowAtrForm);
  EXPECT_FALSE(GMForm);
}

// Row 20 is a switch, so a second run must undo the first. A senior flips the name labels alone,
// an inspector the staff NPCs as well.
TEST_F(GmSceneMen, TheGroundViewHidesTheStaffNpcsForInspectorsOnly) {
  Open(Senior);
  Run(20);
  EXPECT_EQ(GmNameLabelsLow, 1);
  EXPECT_EQ(GmHideGroundNpcs, 0);
  Run(20);
  EXPECT_EQ(GmNameLabelsLow, 0);
  Open(Inspector);
  Run(20);
  EXPECT_EQ(GmNameLabelsLow, 1);
  EXPECT_EQ(GmHideGroundNpcs, 1);
  EXPECT_EQ(MenuHandler->FGmCommand, 19);
  Run(20);
  EXPECT_EQ(GmHideGroundNpcs, 0);
  // TearDown does not touch this global, so the test puts it back itself, which matters when a
  // check above has failed.
  GmNameLabelsLow = 0;
}

TEST_F(GmCommandWindow, TheArrowsStopAtTheEndsAndTheThumbFollows) {
  TVW_ShowAtrForm& form = TVW_ShowAtrForm::Open();
  // With 12 rows on show, 30 lines leave 18 as the last top row. Twenty steps down therefore run
  // past the end, and the thumb halfway along its track gives half of 18, which is 9.
  for (int i = 0; i < 30; ++i) form.AddLine(std::to_string(i));
  form.ShowWindow();
  for (int i = 0; i < 20; ++i) form.ScrollDown();
  EXPECT_EQ(form.FTopRow, 18);
  EXPECT_EQ(form.FThumb->FTop, form.FThumb->FMaxPos);
  form.FThumb->FTop = (form.FThumb->FMinPos + form.FThumb->FMaxPos) / 2;
  form.ThumbDragged();
  EXPECT_EQ(form.FTopRow, 9);
  for (int i = 0; i < 20; ++i) form.ScrollUp();
  EXPECT_EQ(form.FTopRow, 0);
  EXPECT_EQ(form.FThumb->FTop, form.FThumb->FMinPos);
  // A row past the shown ones is no row.
  form.ClearLines();
  for (int i = 0; i < 5; ++i) form.AddLine(std::to_string(i));
  form.ShowWindow();
  // Rows are 21 high and begin 80 below the window's top. With five lines the fifth row is index
  // 4, and the place one row further down gives -1.
  EXPECT_EQ(form.RowAt(form.FLeft + 20, form.FTop + 80 + 4 * 21 + 5), 4);
  EXPECT_EQ(form.RowAt(form.FLeft + 20, form.FTop + 80 + 5 * 21 + 5), -1);
}

}  // namespace
