// The whisper history and the whisper-target entry.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "testkit/whisper_target_fixture.h"
#include "testkit/own_man.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "world/wb_player.h"

TEST_F(WhisperTarget, TheHistoryKeepsTheLastTenPartners) {
  for (int32_t id = 1; id <= 10; ++id) TalkerPop->AddTalker(id, "p" + std::to_string(id));
  TalkerPop->AddTalker(3, "renamed");  // known: keeps his place and first name
  EXPECT_EQ(TalkerPop->FNames[2], "p3");
  TalkerPop->AddTalker(11, "p11");  // the 11th drops the oldest
  EXPECT_EQ(TalkerPop->FCount, 10);
  EXPECT_EQ(TalkerPop->FIds[0], 2);
  EXPECT_EQ(TalkerPop->FIds[9], 11);
}

TEST_F(WhisperTarget, LongNamesAreShownShortAndPickedWhole) {
  const std::string fourteen = "abcdefghij" + GB("中文");  // 11th byte a lead byte
  EXPECT_EQ(Twb_TalkerPop::ShownName(fourteen), "abcdefghij");
  EXPECT_EQ(Twb_TalkerPop::ShownName("abcdefghijkl"), "abcdefghijk");
  EXPECT_EQ(Twb_TalkerPop::ShownName("abcdefghijk"), "abcdefghijk");
  TalkerPop->AddTalker(1001, fourteen);
  SelectTalkerForm->BeginInput();
  SelectTalkerForm->FNameEditor->SetText("typed");
  // A press on the first entry replaces what was typed.
  TalkerPop->MouseDown(0, TalkerPop->FLeft + 10, TalkerPop->FTop + 14);
  EXPECT_EQ(SelectTalkerForm->FNameEditor->FText, fourteen);
  TalkerPop->MouseDown(0, TalkerPop->FLeft + 10, TalkerPop->FTop + 40);  // no entry there
  EXPECT_EQ(SelectTalkerForm->FNameEditor->FText, fourteen);
}

TEST_F(WhisperTarget, EnterAcceptsTheNameForTheControlPanel) {
  SelectTalkerForm->BeginInput();
  EXPECT_TRUE(SelectTalkerForm->FVisible);
  SelectTalkerForm->FNameEditor->SetText(GB("甲一"));
  uint16_t enter = 13;
  SelectTalkerForm->FNameEditor->KeyDown(enter, 0);
  EXPECT_EQ(ControlForm->FTalkTargetId, 1001);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 1);
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("交谈对象设为 ") + GB("甲一"));
  // A name nobody has: the notice says so.
  SelectTalkerForm->FNameEditor->SetText("nobody");
  SelectTalkerForm->Accept();
  EXPECT_EQ(NoteForm->FNotices.back().Text, "nobody" + GB(" 不在游戏中"));
}
