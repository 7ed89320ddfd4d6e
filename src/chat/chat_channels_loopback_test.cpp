// The chat channels end to end: the headless stage against the local test
// gateway after the world entry, with 2001 "甲一" and 2002 "乙二" online, a
// per-character block list that blocks 2002 and a friend list that marks
// 甲一 as a partner of the friends channel, and item 11001 named. A world
// line opens the exchange; the gateway answers with chat lines of every
// channel, the game master's whisper with an accepted link, lines of a
// blocked and of an unknown speaker, a link block of 6 and the friend
// notice. The whisper target is then chosen from the whisper history and
// gets a private line; a friends-channel line goes to 甲一; the channel
// switches window turns "传音入密" off. The gateway checks every request;
// frames of the chat window and its pop-ups are written as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "platform/app.h"
#include "shell/item_table.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/table_writers.h"
#include "testkit/world_bodies.h"
#include "testkit/window_loopback.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu.h"

namespace {

constexpr int32_t Jia = 2001, Yi = 2002, Unknown = 5555, Master = 250;
constexpr uint16_t Sword = 11001;

std::string HexOf(const std::string& Bytes) {
  std::string out;
  char digits[4];
  for (const char c : Bytes) {
    std::snprintf(digits, sizeof digits, "%02x ", uint8_t(c));
    out += digits;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

std::string Send(int Code, const std::string& Body) {
  return R"({"code": )" + std::to_string(Code) + R"(, "body": ")" + HexOf(Body) + R"("})";
}

std::string PlayerRecord(int32_t Id, const std::string& Name) {
  return BodyBuilder().I32(Id).ByteText(Name).ByteText("").U8(1).U8(2).U16(0).U16(0).U16(0);
}

std::string Line(uint8_t Channel, int32_t Speaker, const std::string& Text) {
  return Send(4, ChatLineBody(Channel, Speaker, Text));
}

const std::string LinkData = ChatLinkData(Sword, 5, 3);

// The gateway's side: every chat line of the exchange, in order.
std::string ChatScenario() {
  std::vector<std::string> lines = {
      Send(64, PlayerRecord(Jia, GB("甲一")) + PlayerRecord(Yi, GB("乙二"))),
      Line(1, Jia, "hi"),
      Line(2, Jia, "hi"),
      Line(3, Jia, "hey"),
      Line(4, Jia, "hi"),
      Line(5, Jia, "hi"),
      Line(6, Jia, "hi"),
      Line(7, Jia, "hi"),
      Line(8, Jia, "hi"),
      Line(9, Jia, "hi"),
      Send(4, ChatLineBody(11, Jia, {}, BodyBuilder().I32(1001).Bytes("love"))),
      Line(12, Jia, "yo"),
      Send(4, ChatLineBody(13, Jia, {}, BodyBuilder().I32(Yi))),
      Send(4, ChatLineBody(3, Master, {LinkData}, "hi" + ChatLinkText(Sword, 5, 3))),
      Line(1, Yi, "blocked"),
      Line(1, Unknown, "unknown"),
      Line(2, Unknown, "yo"),
      Send(4, ChatLineBody(1, Jia, std::vector<std::string>(6, LinkData), "six", 6)),
      Send(96, PlayerRecord(Jia, GB("甲一"))),
      Line(1, Jia, "next"),
  };
  std::string sends;
  for (const std::string& line : lines) sends += (sends.empty() ? "" : ", ") + line;
  return WorldEntryOn1201() + R"(
  {"expect": {"code": 2, "body": "01 00 61 62 63"}},
  {"expect": {"code": 42}},
  {"expect": {"code": 36}},
  {"send": [)" + sends + R"(]},
  {"expect": {"code": 3, "body": "d1 07 00 00 00 68 69"}},
  {"expect": {"code": 4, "body": "ff 01 d1 07 00 00 00 66"}},
  {"expect": {"code": 42, "body": "01 01 02 01 03 00 04 01 05 01 06 01 07 01 08 01 09 01 0a 01 0b 01 0c 01 0d 01"}},
  {"expect_close": {}}
]})";
}

class ChatChannelsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    FGround = 0x4208;
    ItemTable[1].Name.Assign(GB("青锋剑"));
    ItemTable[1].Code = Sword;
    ItemCodeMap[Sword] = 1;
    const std::string prl = DataFolder + "prlfile\\";
    Files::ForceDirectories(prl);
    WriteFixtureFile(prl + "hox0000001001.stp", BlockListFileBytes({{Yi, GB("乙二")}}));
    WriteFixtureFile(prl + "hox00000001001.frd",
                     FriendListFileBytes({{GB("“"), GB("甲一"), Jia}}));
  }
  void TearDown() override {
    ItemCodeMap[Sword] = 0;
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
};

TEST_F(ChatChannelsLoopback, ChannelsWhisperTargetFriendsAndSwitches) {
  GatewayProcess gateway(ChatScenario());
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  // The windows of the world stage find their pictures when they are made.
  UseSampleLooks();
  Login(gateway);
  ASSERT_TRUE(RunUntil([] { return Arrived(1201); })) << gateway.Output();
  // The character's settings with its lists, which send their switches.
  GameSet = std::make_unique<Twb_GameSet>();
  LoadCharacterSettings();
  ASSERT_EQ(GameSet->FBlockIds, std::vector<std::string>{"2002"});
  for (uint8_t& on : GameSet->FChannelSwitches) on = 1;
  const int32_t before = NoteForm->StoredLineCount();

  // A world line; the gateway answers with the chat lines.
  Stage->SendWorldChat("abc");
  ASSERT_TRUE(RunUntil([] { return Shows(GB("<全>甲一: next")); })) << gateway.Output();
  const std::vector<std::string> all = StoredLines();
  const std::vector<std::string> shown(all.begin() + before, all.end());
  const std::string sword = GB("【青锋剑】");
  EXPECT_EQ(shown, (std::vector<std::string>{
                       GB("<全>甲一: hi"), GB("<仙>甲一: hi"), GB("<密>甲一: hey"),
                       GB("<门>甲一: hi"), GB("<组>甲一: hi"), GB("<队>甲一: hi"),
                       GB("<轻>甲一: hi"), GB("<卖>甲一: hi"), GB("<谣>甲一: hi"),
                       GB("<情>甲一: Hero, love"), GB("<友>甲一: yo"),
                       GB("<愿>甲一默然不语地送了一个天灯给乙二"), GB("<密>GM250: hi") + sword,
                       GB("<仙>: yo"), GB("<全>甲一: next")}));
  const auto& notices = NoteForm->FNotices;
  EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [](const Twb_NoteForm::Notice& n) {
    return n.Text == GB("好友：甲一  上线罗！");
  }));
  WriteFrame("chat_mode1.png");

  // The whisper target from the history: the partner pressed, Enter.
  ASSERT_GE(TalkerPop->FCount, 1);
  SelectTalkerForm->BeginInput();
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
  Stage->SendPrivateChat(ControlForm->FTalkTargetId, "hi");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The friends channel goes to the marked friend the directory knows.
  std::string block;
  BuildChatLinkBlock(*ControlForm->FChatInput, block);
  MsgSender->SendFriendChat(FriendChatRecipients(), block, "f");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Display modes and the channel pop-up.
  NoteForm->NextDisplayMode();
  WriteFrame("chat_mode2.png");
  NoteForm->NextDisplayMode();
  WriteFrame("chat_mode3.png");
  NoteForm->NextDisplayMode();
  ChannelPop->Popup(0, 0);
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
