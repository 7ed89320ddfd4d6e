/*
 * Drives the batch top-up window without a real desktop or server. Typing and clicks go through
 * the recorder, outgoing messages are read from the Commute queue, and a server answer is played
 * by calling AddResult and then SetState(1). StepToSend resets the send timer before each Tick, so
 * no test waits in real time.
 */
#include "tools/account/plug_in_batchrecharge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/wire_frames.h"
#include "text/ChineseCharactersConvert.h"

namespace {

using Strings = std::vector<std::string>;

// The recorder is a member, so it exists before SetUp makes the window and outlasts TearDown,
// which drops it.
class BatchTopUp : public ::testing::Test {
protected:
  void SetUp() override {
    // Made before the window and released after it, because the cards the window sends end up in
    // this object's queue.
    Commute = std::make_unique<Twb_Commute>();
    Form4 = std::make_unique<TForm4>();
    Form4->Show();
  }
  void TearDown() override {
    Form4.reset();
    Commute.reset();
  }
  // Empties the queue as it reads, so each call returns only what was sent since the previous one.
  Strings Queued() {
    Strings all(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FThrottledQueue.clear();
    return all;
  }
  // Steps until the next card goes (the 300 ms pace passes on the clock).
  void StepToSend() {
    // Ends when a card goes (state 2) or the run finishes (state 3). The limit of 2000 keeps a
    // timer that never elapses from hanging the test.
    for (int i = 0; i < 2000 && Form4->FState == 1; ++i) {
      Form4->FSendTimer.Reset();
      Form4->Tick();
    }
  }
  // Adding 1000000 keeps the length fixed: Card(1) is "card1000001", 11 bytes, inside the accepted
  // 10 to 20.
  static std::string Card(int N) { return "card" + std::to_string(1000000 + N); }
  static std::string Line(const std::string& Text) { return ToDisplayText(GB(Text.c_str())); }
  ScopedNativeWindowsRecorder Desktop;
  const std::string Caption = ToDisplayText(GB("批量冲"));
};

TEST_F(BatchTopUp, TheCardListIsBoldAndTheResultListSmaller) {
  const std::string songTi = ToDisplayText(GB("宋体"));
  EXPECT_EQ(Desktop.Control(Caption, "Memo1").Font, (NativeFont{songTi, -13, true}));
  EXPECT_EQ(Desktop.Control(Caption, "Memo2").Font, (NativeFont{songTi, -11, false}));
  EXPECT_EQ(Desktop.Control(Caption, "Label2").Font, NativeFont{}) << "the labels keep the desktop's font";
}

TEST_F(BatchTopUp, LinesBecomeCardsOnlyWhenBothFieldsFit) {
  struct Case {
    const char* What;
    std::string Memo;
    int32_t Count;
  } cases[] = {
      {"two blanks leave the password empty", Card(1) + "  passpasspass", 0},
      {"a third field is ignored", Card(1) + " passpasspass extra", 1},
      {"a repeated number goes once", Card(1) + " passpasspass\n" + Card(1) + " otherpassword", 1},
      {"a short number", "card1 passpasspass", 0},
      {"CR LF lines", Card(1) + " passpasspass\r\n" + Card(2) + " passpasspass", 2},
  };
  for (const Case& c : cases) {
    Form4->Memo1.Text = c.Memo;
    EXPECT_TRUE(Form4->LoadCards()) << c.What;
    EXPECT_EQ(Form4->FCount, c.Count) << c.What;
  }
  std::string many;
  // Gives 51 distinct valid cards, one more than CardLimit.
  for (int i = 1; i <= 51; ++i) many += Card(i) + " passpasspass\n";
  Form4->Memo1.Text = many;
  EXPECT_FALSE(Form4->LoadCards());
  // The click loads the same text again and must give up before it changes the state or the
  // button.
  Desktop.Click(Caption, "Button1");
  EXPECT_EQ(Form4->FState, 3) << "nothing starts";
  EXPECT_TRUE(Desktop.Control(Caption, "Button1").Enabled);
}

TEST_F(BatchTopUp, CardsGoOneAtATimeAndEachAnswerIsListed) {
  // "bad" has no blank and is dropped, so two cards remain and the second one sent is Card(2).
  Desktop.Type(Caption, "Memo1", Card(1) + " passpasspass\nbad\n" + Card(2) + " passpasspass");
  Desktop.Click(Caption, "Button1");
  EXPECT_FALSE(Desktop.Control(Caption, "Button1").Enabled);
  StepToSend();
  // The two lengths are 16-bit, low byte first: 0B 00 is the 11 bytes of the number, 0C 00 the 12
  // of the password. The closing 01 is the last argument of the send call.
  EXPECT_EQ(Queued(), Strings{Hex("78 0B 00") + Card(1) + Hex("0C 00") + "passpasspass" + Hex("01")});
  EXPECT_TRUE(Form4->IsWaiting());
  Form4->Tick();
  EXPECT_TRUE(Queued().empty()) << "no second card before the answer";
  // Too fast: the same card again, no line.
  Form4->AddResult(Card(1), 8);
  // AddResult leaves the window in state 2, so without this the next step would send nothing.
  Form4->SetState(1);
  StepToSend();
  EXPECT_EQ(Queued().size(), 1u);
  Form4->AddResult(Card(1), 0);
  Form4->SetState(1);
  StepToSend();
  EXPECT_EQ(Queued().size(), 1u);
  Form4->AddResult(Card(2), 3);
  Form4->SetState(1);
  // The index passes the second card here, which writes the closing line and sets state 3. The
  // Tick after it enables the button.
  StepToSend();
  Form4->Tick();
  EXPECT_EQ(Desktop.Control(Caption, "Memo2").Text,
            Line("冲卡开始") + "\n" + Line(Card(1) + " 成功") + "\n" + Line(Card(2) + " 卡已使用过") +
                "\n" + Line("冲卡完毕！"));
  EXPECT_TRUE(Desktop.Control(Caption, "Button1").Enabled);
}

TEST_F(BatchTopUp, EmptyListsAndInterruptionsLeaveTheButtonUsable) {
  Desktop.Click(Caption, "Button1");
  EXPECT_EQ(Desktop.Control(Caption, "Memo2").Text, Line("无卡号信息"));
  // This text has blanks, but its first field "no" is too short. The run therefore starts and ends
  // within the click, unlike the empty memo above, which never starts one.
  Desktop.Type(Caption, "Memo1", "no valid line");
  Desktop.Click(Caption, "Button1");
  EXPECT_EQ(Desktop.Control(Caption, "Memo2").Text, Line("冲卡开始") + "\n" + Line("冲卡完毕！"));
  EXPECT_TRUE(Desktop.Control(Caption, "Button1").Enabled);
  Desktop.Type(Caption, "Memo1", Card(1) + " passpasspass");
  Desktop.Click(Caption, "Button1");
  StepToSend();
  Desktop.Click(Caption, "Button2");
  EXPECT_FALSE(Form4->IsWaiting()) << "a late answer is no longer listed";
  // The interruption only sets state 3; this step is what enables the button.
  Form4->Tick();
  EXPECT_TRUE(Desktop.Control(Caption, "Button1").Enabled);
  EXPECT_EQ(Form4->FResults.back(), Line("冲卡中断！"));
}

}  // namespace
