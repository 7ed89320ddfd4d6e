// The map-script effect queue and the dialogue effects: one effect at a time,
// the waits and their ends, event chains, talks, choices and notices.
#include <gtest/gtest.h>

#include "chat/notice.h"
#include "scene/Mirt_EventClass.h"
#include "scene/talk_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "platform/errors.h"
#include "testkit/effect_fixture.h"
#include "testkit/request_table.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"

namespace {

// Rows are added per event number, Fire queues an event's rows, and each Tick starts at most the
// head effect, and only while the queue is not busy. The checks read the queue through
// FEffectCount and FEffectBusy and the outcome through the notices and the talk window. Some tests
// skip the event pack: they put effects in with AddEffect and call RunEffect directly, so nothing
// depends on tick timing.
class EffectQueue : public EffectFixture {};

TMirt_Effect NoticeRow(int32_t TextId) {
  TMirt_Effect row;
  row.FType = 14;
  row.NumB = TextId;
  return row;
}

// Type 1 waits: RunEffectOfType returns without EndEffect, so the row stays at the head until the
// talk window closes.
TMirt_Effect TalkRow(std::vector<int32_t> TextIds) {
  TMirt_Effect row;
  row.FType = 1;
  row.Numbers1 = std::move(TextIds);
  return row;
}

// Type 11 passes NumA to TriggerEvent together with the source of the running effect, then ends at
// once.
TMirt_Effect ChainRow(int32_t Event) {
  TMirt_Effect row;
  row.FType = 11;
  row.NumA = Event;
  return row;
}

TEST_F(EffectQueue, TwoEffectsOfAnEventRunOnSeparateTicksTheSecondAfterTheFirstEnds) {
  SetText(5, "你好");
  SetText(7, "再会");
  AddRow(1, TalkRow({5}));
  AddRow(1, NoticeRow(7));
  ASSERT_TRUE(Fire(1));
  EXPECT_EQ(SceneCtrl->FEffectCount, 2);
  Tick();
  EXPECT_TRUE(TalkForm->FVisible);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 1);
  // FEffectBusy is still 1, so this tick must leave the notice behind the talk alone.
  Tick();
  EXPECT_TRUE(Notices().empty()) << "the talk holds the queue";
  TalkForm->Close();
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  EXPECT_EQ(EventPack->CloseFight, 0);
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_TRUE(Notices().empty()) << "not before the next tick";
  Tick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("再会")});
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
}

// With nothing to erase, EndEffect also leaves the generation unchanged; CloseFight is not its
// flag to clear.
TEST_F(EffectQueue, EndingOnAnEmptyQueueClearsTheTwoFlagsOnly) {
  SceneCtrl->FEffectBusy = 1;
  EventPack->FWaitCheck = 1;
  EventPack->CloseFight = 1;
  SceneCtrl->EndEffect();
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(EventPack->CloseFight, 1);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EXPECT_TRUE(SceneCtrl->FEffects.empty());
}

TEST_F(EffectQueue, ASceneChangeWhileAnEffectWaitsEmptiesTheQueueAndTheLateCloseHarmsNothing) {
  AddRow(1, TalkRow({5}));
  AddRow(1, NoticeRow(7));
  AddRow(2, NoticeRow(8));
  SetText(8, "新地图");
  Fire(1);
  Tick();
  // ClearEffects, reached from here, drops both rows and raises the generation. The old talk
  // therefore belongs to a generation that no longer matches when its window closes below.
  SceneCtrl->ClearPendingActions();
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  // The new map queues an effect before the old dialogue closes.
  Fire(2);
  TalkForm->Close();
  EXPECT_EQ(SceneCtrl->FEffectCount, 1) << "the new map's effect is not ended by the old window";
  Tick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("新地图")});
  // A close on the empty queue only clears the flags.
  EventPack->FWaitCheck = 1;
  // A generation 7 ahead cannot match, so only the empty-queue half of the test in EndEffectOf
  // lets this call through to EndEffect.
  SceneCtrl->EndEffectOf(SceneCtrl->FEffectGeneration + 7);
  EXPECT_EQ(EventPack->FWaitCheck, 0);
}

TEST_F(EffectQueue, AChainedEventQueuesBehindWhatWasQueued) {
  SetText(1, "甲");
  SetText(2, "乙");
  AddRow(1, ChainRow(2));
  AddRow(1, NoticeRow(1));
  AddRow(2, NoticeRow(2));
  Fire(1);
  // The queue holds the chain and 甲. TriggerEvent appends 乙, making three, and only then does
  // EndEffect remove the chain, leaving two with 甲 in front.
  Tick();
  EXPECT_EQ(SceneCtrl->FEffectCount, 2) << "the chain ends first";
  Tick();
  Tick();
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("甲"), GB("乙")}));
}

TEST_F(EffectQueue, EveryTypeThatDoesNotWaitEndsExactlyOnce) {
  // 19: service 0, the inn rest; 28, a conversation, ends at once when it
  // has no one to speak.
  const std::vector<int> waiting = {1, 2, 9, 10, 18, 19, 20, 25, 26, 32, 34};
  // Each pass starts with two effects: a waiting type must leave 2, a finished one 1. A branch
  // that ended its effect twice would also take the one behind it and leave 0, which a single
  // queued effect could not reveal.
  for (int type = 0; type <= 40; ++type) {
    SceneCtrl->ClearEffects();
    TMirt_Effect* effect = SceneCtrl->AddEffect({});
    effect->FType = uint8_t(type);
    effect->S1 = 1201;  // a scene change on the spot
    SceneCtrl->AddEffect({})->FType = 0;  // the one behind it
    const bool waits = std::find(waiting.begin(), waiting.end(), type) != waiting.end();
    SceneCtrl->RunEffect();
    EXPECT_EQ(SceneCtrl->FEffectCount, waits ? 2 : 1) << "type " << type;
    EXPECT_EQ(SceneCtrl->FEffectBusy, waits ? 1 : 0) << "type " << type;
    // A window left open would carry over into the pass for the next type.
    if (TalkForm->FVisible) TalkForm->Close();
  }
}

// RunEffect catches the exception and ends the effect only if the generation is still the one it
// started with. A branch that had already ended its effect before raising would otherwise cost the
// next one its place.
TEST_F(EffectQueue, ABranchThatRaisesStillEndsItsEffectOnce) {
  struct FailingGame : FakeMsgSenderGame {
    void CancelHeldWalk() override { throw ERangeError("walk"); }
  } game;
  MsgSenderGame = &game;
  TMirt_Effect* exit = SceneCtrl->AddEffect({});
  exit->FType = 3;
  exit->S1 = 1201;  // on the spot: the position report raises
  SceneCtrl->AddEffect({})->FType = 0;
  SceneCtrl->RunEffect();
  // The pointer refers to a local of this test, so it must be reset before the test returns.
  MsgSenderGame = nullptr;
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
}

// RunEffect tests the list itself, not FEffectCount, and EndEffect then recomputes the count from
// the list, so the wrong 1 becomes 0.
TEST_F(EffectQueue, TheRunnerOnAnEmptyQueueEndsAtOnce) {
  SceneCtrl->FEffectCount = 1;  // counted, but nothing queued
  SceneCtrl->RunEffect();
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
}

class Dialogues : public EffectFixture {
protected:
  // Only the first PageCount entries belong to the current talk, so the rest of Pages is left out
  // of the comparison.
  static std::vector<std::string> TalkPages() {
    return {TalkForm->Pages.begin(), TalkForm->Pages.begin() + TalkForm->PageCount};
  }
  static std::vector<std::string> TalkAnswers() {
    return {TalkForm->Answers.begin(), TalkForm->Answers.begin() + TalkForm->AnswerCount};
  }
};

TEST_F(Dialogues, ATalkShowsOnePagePerLineAnEmptyLineForMinusOne) {
  SetText(5, "第一页");
  SetText(7, "第三页");
  AddRow(1, TalkRow({5, -1, 7}));
  Fire(1, Npc(300, 39000, "店小二"));
  Tick();
  EXPECT_EQ(TalkPages(), (std::vector<std::string>{GB("第一页"), "", GB("第三页")}));
  EXPECT_EQ(TalkForm->SpeakerName, GB("店小二"));
  EXPECT_EQ(TalkForm->Npc.Id, 300);
  EXPECT_EQ(EventPack->CloseFight, 1);
}

// Each answer pairs a text id with the event it fires: {11, 20} shows text 11 and leads to event
// 20.
TMirt_Effect ChoiceRow(int32_t Question, std::vector<TEffectAnswer> Answers) {
  TMirt_Effect row;
  row.FType = 9;
  row.NumB = Question;
  row.Pairs = std::move(Answers);
  return row;
}

TEST_F(Dialogues, AnAnswersEventRunsAfterTheWindowClosed) {
  SetText(10, "去哪里?");
  SetText(11, "东边");
  SetText(12, "西边");
  SetText(13, "往西走");
  AddRow(1, ChoiceRow(10, {{11, 20}, {12, 21}}));
  AddRow(21, NoticeRow(13));
  Fire(1, Npc(300, 39000, "路人"));
  Tick();
  EXPECT_EQ(TalkForm->FirstPage(), GB("去哪里?"));
  EXPECT_EQ(TalkAnswers(), (std::vector<std::string>{GB("东边"), GB("西边")}));
  EXPECT_EQ(TalkForm->SpeakerName, GB("路人"));
  // The top left corner counts as inside the answer. Index 1 is {12, 21}, so event 21 queues its
  // notice while the choice itself leaves the queue, which gives the count of 1 below.
  TalkForm->MouseDown(0, TalkForm->AnswerRects[1].Left, TalkForm->AnswerRects[1].Top);
  EXPECT_FALSE(TalkForm->FVisible);
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_TRUE(Notices().empty());
  Tick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("往西走")});
}

// No text is set for 54186, so the page seen after the second tick can only be the one the closed
// talk left in the form.
TEST_F(Dialogues, Question54186KeepsTheFirstPageOfTheDialogueBefore) {
  SetText(5, "先前的话");
  SetText(11, "好");
  AddRow(1, TalkRow({5}));
  AddRow(1, ChoiceRow(54186, {{11, 20}}));
  Fire(1);
  Tick();
  TalkForm->Close();
  Tick();
  EXPECT_EQ(TalkForm->FirstPage(), GB("先前的话"));
  EXPECT_EQ(TalkForm->PageCount, 1);
}

TEST_F(Dialogues, AnAnswerOutOfRangeDoesNothing) {
  AddRow(1, ChoiceRow(10, {{11, 20}}));
  AddRow(20, NoticeRow(13));
  Fire(1);
  Tick();
  for (int32_t index : {-1, 1, 3200}) EXPECT_FALSE(SceneCtrl->OnEffectAnswer(index)) << index;
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_TRUE(SceneCtrl->OnEffectAnswer(0));
  // OnEffectAnswer queues the event but does not end the choice, so the choice and the notice of
  // event 20 are both counted.
  EXPECT_EQ(SceneCtrl->FEffectCount, 2);
}

// The refusal needs both the map and the character's look: 39025 is turned away with a notice and
// its effect ends without a window, while 39026 on the same map opens one.
TEST_F(Dialogues, AShiplessPlayerIsSentToTakeAShipAtTheFerryOf9804) {
  SceneCtrl->FMapNo = 9804;
  AddRow(1, ChoiceRow(10, {{11, 20}}));
  Fire(1, Npc(300, 39025, "船夫"));
  Tick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("要先领船出海喔!")});
  EXPECT_FALSE(TalkForm->FVisible);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  // Another character of the map talks.
  Fire(1, Npc(301, 39026, "渔夫"));
  Tick();
  EXPECT_TRUE(TalkForm->FVisible);
}

// Look and question decide together: look 12 is silent for 10053 but not for 10054, and looks 19
// and 137 do get 10053. A silent case still ends its effect.
TEST_F(Dialogues, MerchantsMeetSomeQuestionsWithSilence) {
  struct Case {
    int32_t Look, Question;
    bool Opens;
  } cases[] = {{12, 10053, false}, {140, 54274, false}, {12, 10054, true},
               {19, 10053, true},  {137, 10053, true}};
  for (const Case& c : cases) {
    SceneCtrl->ClearEffects();
    TalkForm->FVisible = false;
    wb_Mans->MyRole->SetLook(uint8_t(c.Look));
    SceneCtrl->AddEffect({})->Assign(ChoiceRow(c.Question, {{11, 20}}), 1);
    SceneCtrl->RunEffect();
    EXPECT_EQ(TalkForm->FVisible, c.Opens) << c.Look << " " << c.Question;
    EXPECT_EQ(SceneCtrl->FEffectCount, c.Opens ? 1 : 0);
  }
  EXPECT_TRUE(Notices().empty());
}

// The one notice is the direct call's. TickerHolds finds it for both rows, so RunNotice adds
// nothing, yet EndEffect still runs after each.
TEST_F(Dialogues, ANoticeAlreadyOnTheTickerAddsNothingAndStillEnds) {
  SetText(7, "注意");
  Notice(GB("注意"));
  AddRow(1, NoticeRow(7));
  AddRow(1, NoticeRow(7));
  Fire(1);
  Tick();
  Tick();
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
}

// In List2 the first number is the speaker and the second the text id. Speaker 3910 is kept, 5
// becomes 0, and text -1 gives an empty page.
TEST_F(Dialogues, ANumberedChoiceKeepsTheAnswerIds) {
  SetText(3, "甲");
  TMirt_Effect row = Row(28);
  row.List2 = {{3910, 3}, {5, -1}};
  AddRow(1, row);
  Fire(1);
  Tick();
  EXPECT_EQ(TalkForm->SpeakerMode, 1);
  EXPECT_EQ(TalkForm->PageSpeakers, (std::vector<int16_t>{3910, 0}));
  EXPECT_EQ(TalkPages(), (std::vector<std::string>{GB("甲"), ""}));
}

TEST_F(Dialogues, TheCollectedChoiceGathersAnswersAndOpensWithTheHeadsSpeaker) {
  SetText(30, "选哪个?");
  SetText(31, "这个");
  TMirt_Effect collect = Row(32);
  collect.NumB = 30;
  collect.Numbers2 = {40};
  AddRow(1, collect);
  TMirt_Effect answer = Row(34);
  answer.NumB = 31;
  answer.NumA = 50;
  AddRow(40, answer);
  Fire(1, Npc(300, 39000, "掌柜"));
  Tick();
  EXPECT_EQ(SceneCtrl->FEffectCount, 2) << "the collect waits, its events behind it";
  // The tick only left the collect waiting at the head, so the test opens the window itself; the
  // speaker comes from that head effect's source.
  SceneCtrl->ShowCollectedChoice();
  EXPECT_EQ(TalkForm->FirstPage(), GB("选哪个?"));
  EXPECT_EQ(TalkForm->SpeakerName, GB("掌柜"));
  TalkForm->Close();
  // With the collect ended by the close, this tick runs the type 34 row, which stores {31, 50} in
  // Question.Pairs and returns without EndEffect.
  Tick();
  EXPECT_EQ(EventPack->Question.Pairs.size(), 1u);
  EXPECT_EQ(EventPack->Question.Pairs[0].EventNo, 50);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 1) << "the added answer waits for a window too";
}

TEST_F(Dialogues, TheCollectedChoiceWithNothingQueuedHasNoSpeaker) {
  TalkForm->SetSpeaker("old");
  EventPack->Question.NumB = 30;
  SetText(30, "问");
  SceneCtrl->ShowCollectedChoice();
  EXPECT_TRUE(TalkForm->FVisible);
  EXPECT_EQ(TalkForm->SpeakerName, "");
  EXPECT_EQ(TalkForm->FirstPage(), GB("问"));
}

// A list of one makes the draw certain. The first tick adds the notice and removes its own row, so
// the count stays 2; the empty list then only removes itself.
TEST_F(Dialogues, RandomEventsFireOneOfTheListAndAnEmptyListJustEnds) {
  TMirt_Effect random = Row(16);
  random.Numbers2 = {60};
  AddRow(1, random);
  AddRow(1, Row(16));  // an empty list
  AddRow(60, NoticeRow(61));
  SetText(61, "随机");
  Fire(1);
  Tick();
  EXPECT_EQ(SceneCtrl->FEffectCount, 2);
  Tick();
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  Tick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("随机")});
}

TEST_F(Dialogues, TheEffectReportCarriesMapEventAndEffect) {
  // This row takes the first index, so the reported effect is not simply the head of its event.
  AddRow(1, Row(0));
  const int32_t row = AddRow(1, Row(22));
  Fire(1);
  Tick();
  Tick();
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 'o');
  // The tail is three little-endian words: B1 04 is 0x04B1, map 1201, then event 1, then the row's
  // index, written here as one byte and a zero.
  EXPECT_EQ(sent[0].substr(sent[0].size() - 6), Hex("B1 04 01 00") + char(row) + '\0');
}

// The row with 679 changes nothing but still ends, which lets the second tick reach 680.
TEST_F(Dialogues, TheAuraTurnsOnFor680Only) {
  TMirt_Effect aura = Row(35);
  aura.NumA = 679;
  AddRow(1, aura);
  aura.NumA = 680;
  AddRow(1, aura);
  Fire(1);
  Tick();
  EXPECT_EQ(wb_Mans->MyRole->FAuraOn, 0);
  Tick();
  EXPECT_EQ(wb_Mans->MyRole->FAuraOn, 1);
  EXPECT_TRUE(wb_Mans->MyRole->FAura[0].Picture);
}

}  // namespace
