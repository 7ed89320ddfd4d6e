// The chat channels end to end: the headless stage plays the gateway
// scenario "chat_channels" after the world entry, with 2001 "甲一" and 2002
// "乙二" online, a per-character block list that blocks 2002 and a friend
// list that marks 甲一 as a partner of the friends channel, and item 11001
// named. Lines typed into the control panel's chat input on the channels the
// pop-up chooses open the exchange ("abc" and a line with a linked item on
// the world channel); the gateway answers with chat lines of every channel,
// the game master's whisper with an accepted link, lines of a blocked and of
// an unknown speaker, a link block of 6 and the friend notice. Typed lines
// then go to the friends channel, to nobody in view and to the service desk;
// the whisper target is chosen from the whisper history and gets a private
// line; the channel switches window turns "传音入密" off. The gateway checks
// every request byte for byte; frames of the chat window and its pop-ups are
// written as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "platform/app.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/table_writers.h"
#include "testkit/world_bodies.h"
#include "testkit/window_loopback.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t Jia = 2001, Yi = 2002;
constexpr uint16_t LinkedSword = 11001;

class ChatChannelsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    FGround = 0x4208;
    ItemTable[1].Name.Assign(GB("青锋剑"));
    ItemTable[1].Code = LinkedSword;
    ItemCodeMap[LinkedSword] = 1;
    const std::string prl = DataFolder + "prlfile\\";
    Files::ForceDirectories(prl);
    WriteFixtureFile(prl + "hox0000001001.stp", BlockListFileBytes({{Yi, GB("乙二")}}));
    WriteFixtureFile(prl + "hox00000001001.frd",
                     FriendListFileBytes({{GB("“"), GB("甲一"), Jia}}));
  }
  void TearDown() override {
    ItemCodeMap[LinkedSword] = 0;
    ItemTable[1] = TItemRecord();
    WindowLoopback::TearDown();
  }
  std::vector<std::string> StoredLines() const {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < NoteForm->StoredLineCount(); ++i) lines.push_back(NoteForm->StoredLine(i));
    return lines;
  }
  static bool Shows(const std::string& Line) {
    return NoteForm && NoteForm->StoredLineCount() > 0 && NoteForm->LastStoredLine() == Line;
  }
  // The channel pop-up of the panel, row Channel pressed.
  void ChooseChannel(int32_t Channel) {
    Press(ControlForm->FChannelPopButton->ScreenRect());
    Later(20);  // the tick shows the windows asked for
    ASSERT_TRUE(ChannelPop->FVisible);
    Press(ChannelPop->FLeft + 12 + 3, ChannelPop->FTop + 14 + 18 * Channel + 3);
    ASSERT_EQ(ControlForm->FChannelButton->FChannel, Channel);
  }
  // Types Text into the chat input, links the item of Link after it and
  // presses Enter, two seconds after the line before (the input takes one
  // line in two seconds).
  void Type(const std::string& Text, const std::string& Link = {}) {
    Later(2000);
    Twb_Editor& input = *ControlForm->FChatInput;
    MenuHandler->FocusControl(&input);
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
    if (!Link.empty()) InsertItemLinkText(input, Link);
    uint16_t enter = VK_RETURN;
    MenuHandler->KeyDown(enter, 0);
    EXPECT_EQ(input.FText, "") << Text;
  }
};

TEST_F(ChatChannelsLoopback, TypedLinesChannelsWhisperTargetFriendsAndSwitches) {
  const std::string scenario = GatewayScenario("chat_channels");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  // The windows of the world stage find their pictures when they are made;
  // the world entry loads the character's settings with its lists.
  GameSet = std::make_unique<Twb_GameSet>();
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_EQ(GameSet->FBlockIds, std::vector<std::string>{"2002"});
  for (uint8_t& on : GameSet->FChannelSwitches) on = 1;
  const int32_t before = NoteForm->StoredLineCount();

  // World lines typed into the panel: a plain one and one with a linked
  // item; the gateway answers the second with the chat lines.
  ChooseChannel(0);
  Type("abc");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  Type("a", ChatLinkText(LinkedSword, 5, 3));
  ASSERT_TRUE(RunUntil([] { return Shows(GB("<全>甲一: next")); })) << gateway.Output();
  const std::vector<std::string> all = StoredLines();
  const std::vector<std::string> shown(all.begin() + before, all.end());
  const std::string sword = GB("【青锋剑】");
  EXPECT_EQ(shown, (std::vector<std::string>{
                       GB("<全>Hero: abc"), GB("<全>Hero: a") + sword,
                       GB("<全>甲一: hi"), GB("<仙>甲一: hi"), GB("<密>甲一: hey"),
                       GB("<门>甲一: hi"), GB("<组>甲一: hi"), GB("<队>甲一: hi"),
                       GB("<轻>甲一: hi"), GB("<卖>甲一: hi"), GB("<谣>甲一: hi"),
                       GB("<情>甲一: Hero, love"), GB("<友>甲一: yo"),
                       GB("<愿>甲一默然不语地送了一个天灯给乙二"), GB("<密>GM250: hi") + sword,
                       GB("<仙>: yo"), GB("<全>甲一: next")}));
  const auto& notices = NoteForm->FNotices;
  EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [](const TTickerNotice& n) {
    return n.Text == GB("好友：甲一  上线罗！");
  }));
  WriteFrame("chat_mode1.png");

  // The friends channel goes to the marked friend the directory knows, the
  // local line to nobody in view, the service line to the desk.
  ChooseChannel(6);
  Type("f");
  ChooseChannel(2);
  Type("yo");
  ChooseChannel(7);
  Type("help");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // "传音入密" asks for the target: the partner pressed in the whisper
  // history, Enter; then a private line.
  ASSERT_GE(TalkerPop->FCount, 1);
  ChooseChannel(1);
  Later(20);
  ASSERT_TRUE(SelectTalkerForm->FVisible);
  Press(SelectTalkerForm->FHistoryButton->ScreenRect());
  ASSERT_TRUE(RunUntil([] { return TalkerPop->FVisible; }));
  WriteFrame("chat_whisper_history.png");
  Press(TalkerPop->FLeft + 10, TalkerPop->FTop + 14);
  EXPECT_EQ(SelectTalkerForm->FNameEditor->FText, GB("甲一"));
  WriteFrame("chat_whisper_target.png");
  MenuHandler->FocusControl(SelectTalkerForm->FNameEditor);
  uint16_t enter = VK_RETURN;
  MenuHandler->KeyDown(enter, 0);
  ASSERT_TRUE(RunUntil([] { return Shows(GB("交谈对象设为 甲一")); })) << gateway.Output();
  EXPECT_EQ(ControlForm->FTalkTargetId, Jia);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 1);
  Type("hi");
  EXPECT_TRUE(Shows(GB("<密>Hero->甲一: hi")));
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Display modes and the channel pop-up.
  NoteForm->NextDisplayMode();
  WriteFrame("chat_mode2.png");
  NoteForm->NextDisplayMode();
  WriteFrame("chat_mode3.png");
  NoteForm->NextDisplayMode();
  // The top edge dragged down to 200: the window is shorter by as much.
  const int32_t top = NoteForm->FTop;
  NoteForm->MouseDown(0, NoteForm->FLeft + 100, top + 1);
  NoteForm->MouseDrag(0, NoteForm->FLeft + 100, 200);
  NoteForm->MouseUp(0, NoteForm->FLeft + 100, 200);
  EXPECT_EQ(NoteForm->FTop, 200);
  EXPECT_EQ(NoteForm->FHeight, 378 - (200 - 64));
  Later(20);  // the tick after the frames hides the whisper-target entry
  WriteFrame("chat_resized.png");
  Press(ControlForm->FChannelPopButton->ScreenRect());
  Later(20);
  WriteFrame("chat_channel_popup.png");
  MenuHandler->ShowPopup(nullptr);

  // The switches window: "传音入密" off, OK.
  OpenChannelForm();
  ASSERT_TRUE(ChannelForm && ChannelForm->FVisible);
  Press(ChannelForm->FLeft + 20 + 5, ChannelForm->FTop + 25 + 20 + 5);  // item 3
  EXPECT_EQ(ChannelForm->FSwitches[3 - 1], 0);
  WriteFrame("chat_channel_switches.png");
  Press(ChannelForm->FOkButton->ScreenRect());
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
