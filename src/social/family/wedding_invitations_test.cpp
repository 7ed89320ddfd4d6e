// The invitations: the send window (typed name, the friend list), the
// result list and the card; the command menu's send-invitation command.
#include "social/family/wedding_invitations.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/wb_gameset.h"
#include "social/family/wedding_record.h"
#include "testkit/wedding_bodies.h"
#include "testkit/wedding_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_menu_controls.h"

namespace {

using Texts = std::vector<std::string>;
// Repeats the card code of the windows' source file, where the constant sits in an unnamed
// namespace and cannot be reached from here.
constexpr uint16_t CardItem = 40386;

class WeddingInvitations : public ::testing::Test {
protected:
  // The body runs after the members are built, so the world W already exists when the card's item
  // row is put in.
  WeddingInvitations() { PutWeddingItemRow(1, CardItem, 18, "Card"); }
  // The command menu's send-invitation command, at a fresh second so the
  // throttle never refuses.
  void RunSendCommand() {
    W.H.Advance(2000);
    // Looks for the code that remaps to 8014 instead of fixing it, and returns at the first match
    // so that the command runs once.
    for (int32_t code = 8000; code < 8040; ++code)
      if (Twb_CommandForm::RemapCommand(code) == 8014) return CommandForm->RunCommand(code);
  }
  void OpenSend() {
    RunSendCommand();
    ASSERT_TRUE(Dorv_SendInvitation);
  }
  // The friend-list link pressed.
  static void PressLink() {
    TDorv_SendInvitation& w = *Dorv_SendInvitation;
    // The point 50, 75 lies inside the link area of 43 to 158 by 70 to 86. The press closes the
    // window, so w must not be used afterwards.
    w.MouseDown(0, w.FLeft + 50, w.FTop + 75);
  }
  // The whole expected request: Names({"f1"}) is 8A 04 02 66 31.
  static std::string Names(const Texts& List) {
    BodyBuilder b;
    for (const std::string& n : List) b.ByteText(n);
    return Hex("8A 04") + b.Text();
  }
  static Texts Friends(int Count, int From = 1) {
    Texts names;
    for (int i = From; i < From + Count; ++i) names.push_back("f" + std::to_string(i));
    return names;
  }
  WeddingWorld W;
};

}  // namespace

TEST_F(WeddingInvitations, TheCommandOpensTheWindowOnlyWithACard) {
  RunSendCommand();
  EXPECT_FALSE(Dorv_SendInvitation);
  EXPECT_EQ(W.TakeNotices(), Texts{GB("身上没有喜帖")});
  W.GiveItems(3, CardItem, 1);
  OpenSend();
  EXPECT_TRUE(Dorv_SendInvitation->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_SendInvitation.get());
}

TEST_F(WeddingInvitations, ATypedNameIsSentUnlessBlankOrTheOwn) {
  W.GiveItems(3, CardItem, 1);
  OpenSend();
  Dorv_SendInvitation->FEditor->SetText("  ");
  Dorv_SendInvitation->OnOk();
  EXPECT_EQ(W.TakeNotices(), Texts{GB("姓名不能空白")});
  Dorv_SendInvitation->FEditor->SetText("Me");
  Dorv_SendInvitation->OnOk();
  // The own name sends nothing and keeps the window, which the next step goes on using.
  EXPECT_TRUE(Dorv_SendInvitation);
  Dorv_SendInvitation->FEditor->SetText("Lin");
  Dorv_SendInvitation->OnOk();
  // A single request in the list also proves that the blank and the own name sent none.
  EXPECT_EQ(W.TakeRequests(), Texts{Hex("8A 04 03 4C 69 6E")});
  EXPECT_FALSE(Dorv_SendInvitation);
}

TEST_F(WeddingInvitations, TheFriendListSendsAsManyUsableNamesAsCardsUpTo50) {
  // The cases cover the limit by cards, the limit of 50 names, and names that are skipped without
  // using up a card.
  const struct {
    int Cards;
    Texts FriendList, Sent;
  } cases[] = {
      {3, Friends(10), Friends(3)},
      {60, Friends(80), Friends(50)},
      {3, {"f1", "seventeen-bytes-x", " ", "f2", "f3", "f4"}, {"f1", "f2", "f3"}},
  };
  for (const auto& c : cases) {
    // Empties the bag, or the cards of the previous case would be counted too.
    OwnRole->FBagTop[2] = 0;
    W.GiveItems(3, CardItem, c.Cards);
    GameSet->FFriendNames = c.FriendList;
    OpenSend();
    PressLink();
    EXPECT_EQ(W.TakeRequests(), Texts{Names(c.Sent)}) << c.Cards;
    EXPECT_FALSE(Dorv_SendInvitation);
  }
}

TEST_F(WeddingInvitations, APickedFriendGoesIntoTheEditor) {
  W.GiveItems(3, CardItem, 1);
  // Set before the window opens, because the pop-up takes its row count when it is constructed.
  GameSet->FFriendNames = {"Ann", "Bo"};
  OpenSend();
  EXPECT_EQ(Dorv_SendInvitation->FPopup->FRowCount, 2);
  Dorv_SendInvitation->PickFriend(1);
  EXPECT_EQ(Dorv_SendInvitation->FEditor->FText, "Bo");
  Dorv_SendInvitation->PickFriend(2);  // past the list
  EXPECT_EQ(Dorv_SendInvitation->FEditor->FText, "Bo");
}

TEST_F(WeddingInvitations, FourteenSuccessesShowTwelveRowsAndScrollTwice) {
  W.Receive(InvitationResultBody(1, Friends(14)));
  ASSERT_TRUE(Dorv_RcvInvit);
  TDorv_RcvInvit& w = *Dorv_RcvInvit;
  EXPECT_EQ(w.FShownRows, 12);
  // One step more than the list allows: 14 rows with 12 shown leave two, so the third changes
  // nothing.
  for (int i = 0; i < 3; ++i) w.LineDown();
  EXPECT_EQ(w.FTopRow, 2);
  // At the last top row the thumb stands at 78 + 222 * 2 / 2 = 300, the end of its travel.
  EXPECT_EQ(w.FThumb->FTop, w.FThumb->FMaxPos);
  w.LineUp();
  EXPECT_EQ(w.FTopRow, 1);
  EXPECT_EQ(w.FResults[13], GB("成功"));
}

TEST_F(WeddingInvitations, FailuresAppendToTheOpenListAndASecondListReplacesIt) {
  // With no result list open, a failure ends in a notice.
  W.Receive(InvitationResultBody(2, {"x"}));
  EXPECT_EQ(W.TakeNotices(), Texts{GB("发送喜帖失败")});
  W.Receive(InvitationResultBody(1, {"a", "b"}));
  // Kept to show that the second list refills this same window instead of making a new one.
  TDorv_RcvInvit* first = Dorv_RcvInvit.get();
  W.Receive(InvitationResultBody(2, {"c"}));
  EXPECT_EQ(first->FNames, (Texts{"a", "b", "c"}));
  EXPECT_EQ(first->FResults[2], GB("失败"));
  W.Receive(InvitationResultBody(1, {"d"}));
  EXPECT_EQ(Dorv_RcvInvit.get(), first);
  EXPECT_EQ(first->FNames, Texts{"d"});
}

TEST_F(WeddingInvitations, TheCardShowsTheDoubleHoursOfItsTimeRow) {
  // Load looks gift names up as the card arrives, so the item row has to exist by then.
  PutWeddingItemRow(2, 30001, 18, "Fan");
  // Months and days count from zero in the time, so 4 and 9 read as month 5, day 10. The remaining
  // 30 falls in row 1, whose double-hours are 3 to 5.
  W.Receive(InvitationCardBody(4 * KePerMonth + 9 * KePerDay + 30, "Lin", {30001, 0, 0}));
  ASSERT_TRUE(Dorv_ReadInvit);
  EXPECT_EQ(Dorv_ReadInvit->FMonthText, "5");
  EXPECT_EQ(Dorv_ReadInvit->FDayText, "10");
  EXPECT_EQ(Dorv_ReadInvit->FFirstHour, GB("卯"));
  EXPECT_EQ(Dorv_ReadInvit->FLastHour, GB("巳"));
  EXPECT_EQ(Dorv_ReadInvit->FGiftNames[0], "Fan");
  EXPECT_EQ(Dorv_ReadInvit->FNameOffset, (128 - 24) / 2);
}

TEST_F(WeddingInvitations, AnEmptyCardTellsTheWeddingIsOver) {
  W.Receive(InvitationCardBody(0, ""));
  EXPECT_EQ(W.TakeNotices(), Texts{GB("婚礼已经结束")});
  // Load closes the card itself, so the slot is already empty once the message has been handled.
  EXPECT_FALSE(Dorv_ReadInvit);
}
