/*
 * Exercises the dialogue window on its own: each test builds a form, fills it through the public
 * methods and reads its public fields back. Paint is called where the outcome depends on layout,
 * because the first page and the arrows are settled there and not when the pages are given.
 * Presses are simulated by calling NextPage or MouseDown directly.
 */
#include "scene/talk_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/wb_menu_controls.h"

namespace {

TEST(TalkForm, APagedTalkSkipsEmptyPagesAndShowsWhoseTurnItIs) {
  Twb_TalkForm talk;
  talk.ClearTalk();
  talk.ShowPages({"", "npc line", "own line"});
  ASSERT_TRUE(talk.FVisible);
  // Without this drawing CurrentPage would still be 0, as ShowPages only asks for a layout.
  talk.Paint();
  EXPECT_EQ(talk.CurrentPage, 1) << "an empty page 0 is skipped";
  EXPECT_TRUE(talk.UpperArrow->FVisible) << "the NPC speaks odd pages";
  EXPECT_FALSE(talk.LowerArrow->FVisible);
  talk.NextPage();
  EXPECT_EQ(talk.CurrentPage, 2);
  EXPECT_TRUE(talk.OwnSpeaks());
  EXPECT_FALSE(talk.UpperArrow->FVisible);
  EXPECT_TRUE(talk.LowerArrow->FVisible);
  // Page 2 is the last of three, so 2 + 1 >= 3 leads to Close.
  talk.NextPage();
  EXPECT_FALSE(talk.FVisible) << "the arrow on the last page closes";
}

TEST(TalkForm, AtMostSixtyFourPagesAndSixAnswersAreTaken) {
  Twb_TalkForm talk;
  talk.ShowPages(std::vector<std::string>(70, "p"));
  EXPECT_EQ(talk.PageCount, Twb_TalkForm::MaxPages);
  talk.ClearTalk();
  talk.SetAnswers(std::vector<std::string>(8, "a"));
  EXPECT_EQ(talk.AnswerCount, Twb_TalkForm::MaxAnswers);
  // Valid indices are 0 to 5; index 6 is turned away before the count is touched.
  talk.SetAnswer(6, "beyond");
  EXPECT_EQ(talk.AnswerCount, Twb_TalkForm::MaxAnswers);
}

TEST(TalkForm, AnswerRectanglesGrowWithTheirTextAndFollowEachOther) {
  Twb_TalkForm talk;
  // 81 is one byte more than two full lines, and the 40 below is exactly one line, so both sides
  // of the rounding are covered.
  talk.SetAnswer(0, std::string(81, 'x'));
  talk.SetAnswer(1, std::string(40, 'y'));
  const TRect& first = talk.AnswerRects[0];
  EXPECT_EQ(first.Left, talk.FLeft + 205);
  EXPECT_EQ(first.Top, talk.FTop + 230);
  EXPECT_EQ(first.Bottom - first.Top, 45) << "81 bytes are three lines";
  EXPECT_EQ(talk.AnswerRects[1].Top, first.Bottom + 2);
  EXPECT_EQ(talk.AnswerRects[1].Bottom - talk.AnswerRects[1].Top, 15);
  EXPECT_TRUE(talk.ChoiceMode);
}

TEST(TalkForm, APressOnAnAnswerCallsBackItsIndexAndAMissDoesNothing) {
  Twb_TalkForm talk;
  talk.ClearTalk();
  talk.SetQuestion("which?");
  talk.SetAnswers({"one", "two", "three"});
  std::vector<int32_t> chosen;
  talk.OpenChoice([&](int32_t Index) {
    // The result returned below is not used by MouseDown; the window closes either way.
    chosen.push_back(Index);
    return true;
  });
  talk.Paint();
  EXPECT_FALSE(talk.UpperArrow->FVisible) << "a question's last page has no arrows";
  EXPECT_FALSE(talk.LowerArrow->FVisible);
  // Answers begin 205 pixels from the left edge, so this point misses all of them.
  talk.MouseDown(0, talk.FLeft + 10, talk.FTop + 10);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(talk.FVisible);
  const TRect third = talk.AnswerRects[2];
  talk.MouseDown(0, third.Left + 1, third.Top + 1);
  EXPECT_EQ(chosen, std::vector<int32_t>{2});
  EXPECT_FALSE(talk.FVisible);
}

TEST(TalkForm, TheNameIsCentredUnderThePortrait) {
  Twb_TalkForm talk;
  // Ten bytes at 3.4 pixels are 34, and 102 - 34 gives the 68 expected below.
  talk.SetSpeaker("0123456789");
  EXPECT_EQ(talk.NameX, talk.FLeft + 68);
  EXPECT_EQ(talk.NameY, talk.FTop + 211);
}

TEST(TalkForm, PortraitsOfTheSourceFoundWhenDrawn) {
  Twb_TalkForm talk;
  talk.SetNpc(TEffectSource{TEffectSource::EventObject, 4});
  EXPECT_EQ(talk.Portrait, -2) << "another source shows the own portrait";
  // An NPC that is not on the map (left it, or never came) has none.
  talk.SetNpc(TEffectSource{TEffectSource::Npc, 77});
  EXPECT_EQ(talk.Portrait, -1);
  EXPECT_EQ(talk.SpriteId, -1);
}

TEST(TalkForm, AConversationWithoutSpeakersDoesNotOpen) {
  Twb_TalkForm talk;
  // Set by hand, as a caller does before a conversation. It must be cleared even though the window
  // never opens, or the next plain talk would be read as a conversation.
  talk.SpeakerMode = 1;
  talk.ShowConversation({}, {"lost"});
  EXPECT_FALSE(talk.FVisible);
  EXPECT_EQ(talk.SpeakerMode, 0);
}

}  // namespace
