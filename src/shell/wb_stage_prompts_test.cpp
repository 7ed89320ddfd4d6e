// The answers of the handlers' questions: what each sends, and the name
// prompts that ask again.
#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "text/_DGL_DirtyWord.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"

namespace {

// Calls the answer methods directly, as the dialogs would, and compares the raw requests they
// leave in the send queues. SetUp enters the world as character 1001, installs a word filter with
// one listed word and picks a server where that filter counts. TakeRequests empties the queues at
// each call, so every check sees only what was queued since the last one. LastNotice and the
// prompt text of the shared input form show whether a refused name was reported and asked for
// again.
class Prompts : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    EnterWorld();
    Stage->FOwnId = 1001;
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
    DirtyWordFilter->Add(GB("坏蛋"));
    Stage->FServerNo = 5;
    // Throws away whatever entering the world has queued, so the first request a test takes is its
    // own.
    TakeRequests();
  }
  void TearDown() override {
    // The filter is a global and would otherwise outlive the test.
    DirtyWordFilter.reset();
    StageFixture::TearDown();
  }
  std::vector<std::string> TakeRequests() {
    // Throttled requests come first whatever the sending order was, so order means something only
    // within one queue.
    std::vector<std::string> requests(Commute->FThrottledQueue.begin(),
                                      Commute->FThrottledQueue.end());
    requests.insert(requests.end(), Commute->FPriorityQueue.begin(), Commute->FPriorityQueue.end());
    Commute->FThrottledQueue.clear();
    Commute->FPriorityQueue.clear();
    return requests;
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? "" : QueuedNotices().back().Text;
  }
};

TEST_F(Prompts, TagAnswersBecomeRequests) {
  using Answer = void (Twb_StageCtrl::*)(bool, int32_t);
  // Sent is the whole request: the family byte, the command, the tag low byte first and the
  // answer. 9C 0E 07 00 00 00 01 is command 14 with tag 7 and OK. The tournament row expects 15
  // hex, command 21, and so needs FSparKind to be 0.
  struct Case {
    Answer Callback;
    bool OK;
    std::vector<std::string> Sent;
  } cases[] = {
      {&Twb_StageCtrl::AnswerShipQuestion, true, {Hex("9C 0E 07 00 00 00 01")}},
      {&Twb_StageCtrl::AnswerShipQuestion, false, {Hex("9C 0E 07 00 00 00 02")}},
      {&Twb_StageCtrl::AnswerSectInvite, true, {Hex("A1 20 07 00 00 00 01")}},
      {&Twb_StageCtrl::AnswerTournamentInvite, true, {Hex("9B 15 07 00 00 00 01")}},
  };
  for (const Case& c : cases) {
    (Stage.get()->*c.Callback)(c.OK, 7);
    EXPECT_EQ(TakeRequests(), c.Sent);
    // A negative tag sends nothing.
    (Stage.get()->*c.Callback)(c.OK, -7);
    EXPECT_TRUE(TakeRequests().empty());
  }
  // A team spar (kind 1) is answered with 24, other kinds send nothing.
  CommandForm->FSparKind = 1;
  Stage->AnswerTournamentInvite(false, 7);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("9B 18 07 00 00 00 02")});
  CommandForm->FSparKind = 2;
  Stage->AnswerTournamentInvite(true, 7);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(Prompts, InvitationsRefusedOnNoSparMapsAndForMerchants) {
  // Gives the answer byte of the one request sent, or 0 if there was none or more than one, so a
  // double answer fails as well.
  const auto answer = [&] {
    Stage->AnswerSparInvite(true, 2002);
    const std::vector<std::string> sent = TakeRequests();
    return sent.size() == 1 ? uint8_t(sent[0].back()) : 0;
  };
  EXPECT_EQ(answer(), 1);
  // One of the maps in the no-spar list; the OK must go out as 2.
  SceneCtrl->FMapNo = 4385;
  EXPECT_EQ(answer(), 2);
  SceneCtrl->FMapNo = 1;
  wb_Mans->MyRole->SetFigure(140);
  EXPECT_EQ(answer(), 1);  // another's invitation
  // Now the tag is the own id, and the merchant figure set above turns the OK into a refusal.
  Stage->AnswerSparInvite(true, 1001);
  EXPECT_EQ(TakeRequests().back().back(), 2);
}

TEST_F(Prompts, RenameMustBeValidAndCannotBeCancelled) {
  Stage->AskRename();
  EXPECT_EQ(TextInputForm->FPrompt, GB("您的姓名跟其他的玩家重复，必须更名"));
  EXPECT_FALSE(TextInputForm->FCancelButton->FVisible);
  // Each name breaks a rule in its own way: blanks around the reserved name, a listed word inside
  // a longer name, a space between letters, and a double-byte character with the refused lead byte
  // A1.
  for (const std::string& name : {" " + GB("系统") + " ", GB("坏蛋王"), std::string("a b"),
                                  std::string("Lin\xA1\xA1")}) {
    Stage->OnRenameAnswer(true, name);
    EXPECT_EQ(LastNotice(), GB("请输入正确玩家姓名")) << name;
    EXPECT_FALSE(TextInputForm->FCancelButton->FVisible);
    EXPECT_TRUE(TakeRequests().empty());
  }
  Stage->OnRenameAnswer(true, "Lin");
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("94 12") + "Lin"});
  EXPECT_TRUE(TextInputForm->FCancelButton->FVisible);
}

TEST_F(Prompts, SectAndChildNames) {
  Stage->OnSectNameAnswer(true, "");
  EXPECT_EQ(LastNotice(), GB("门派名称不能空白"));
  // The prompt text shows that the question was asked again after the notice.
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要创立门派的名字"));
  // The listed word stands behind another character, so the filter has to find it inside the text.
  Stage->OnSectNameAnswer(true, GB("大坏蛋"));
  EXPECT_EQ(LastNotice(), GB("请输入正确名称"));
  // Twelve bytes are cut to their first eight.
  Stage->OnSectNameAnswer(true, "ABCDEFGHIJKL");
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A1 01") + "ABCDEFGH"});
  // A name of the fixed sect name table.
  Stage->OnSectNameAnswer(true, Twb_FactionManager::GetTableSectName(10));
  EXPECT_EQ(LastNotice(), GB("请输入适用名称"));
  EXPECT_TRUE(TakeRequests().empty());

  // Two different bytes, so that the expected 02 01 below proves the order.
  Stage->FChildNumber = 0x0102;
  Stage->OnChildNameAnswer(true, "K d");
  EXPECT_EQ(LastNotice(), GB("请输入适当的名字"));
  EXPECT_EQ(TextInputForm->FPrompt, GB("请为小孩取名"));
  EXPECT_FALSE(TextInputForm->FCancelButton->FVisible);
  Stage->OnChildNameAnswer(true, "Kid");
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A4 17 02 01") + "Kid"});
  EXPECT_TRUE(TextInputForm->FCancelButton->FVisible);
}

TEST_F(Prompts, DirtyWordsAndTheAgreement) {
  Stage->FServerNo = 250;  // group 3: the word list does not count
  EXPECT_FALSE(Stage->HasDirtyWord(GB("大坏蛋")));
  Stage->ShowPkAgreement();
  ASSERT_TRUE(OKCancelFormBig);
  EXPECT_EQ(OKCancelFormBig->FAnswerTag, 0);
  OKCancelFormBig->OKClick();
  EXPECT_EQ(Stage->FPkAgreed, 1);
  // With the text cleared, a second box would show by filling it again.
  OKCancelFormBig->FPrompt.clear();
  Stage->ShowPkAgreement();
  EXPECT_TRUE(OKCancelFormBig->FPrompt.empty());

  // The two codes are the ends of the range that RemoveQuestItems walks, so a loop that stops one
  // short is noticed only through the second.
  ScopedItemKinds kinds{{53818, 1}, {53842, 1}};
  OwnRole->AddItem(53818, 0, 0, 0);
  OwnRole->AddItem(53818, 0, 0, 0);
  OwnRole->AddItem(53842, 0, 0, 20);
  Stage->RemoveQuestItems();
  EXPECT_EQ(OwnRole->CountItem(53818), 1);
  // The piece added with 20 as its last argument is not touched, although its code is in the
  // range.
  EXPECT_EQ(OwnRole->CountItem(53842), 1);
}

}  // namespace
