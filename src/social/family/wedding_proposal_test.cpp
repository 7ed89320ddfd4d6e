// The proposal answer: the question built for a known proposer, the own
// checks before accepting, the betrayal question, refusing and the time-out.
#include "social/family/wedding_proposal.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "testkit/own_man.h"
#include "testkit/wedding_bodies.h"
#include "testkit/wedding_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

namespace {

using Texts = std::vector<std::string>;

// W is a member, so the world already stands when the constructor body adds the item rows of the
// three tokens.
class WeddingProposal : public ::testing::Test {
protected:
  WeddingProposal() {
    PutWeddingItemRow(1, 50060, 18, "token10");
    PutWeddingItemRow(2, 50521, 18, "token19");
    PutWeddingItemRow(3, 50606, 18, "token23");
  }
  // Delivers sub-code 5 with the proposer's id. A failed ASSERT_TRUE only leaves this helper, so
  // the calling test would still run on.
  void Propose(int32_t Id = WeddingWorld::LinId) {
    W.Receive(BodyBuilder().U8(5).I32(Id).Text());
    ASSERT_TRUE(Dorv_AskMarry);
  }
  // The expected request: message 8A, sub-code 7, id 7 in four little-endian bytes, then the
  // answer byte.
  static std::string Answer(uint8_t Byte) { return Hex("8A 07 07 00 00 00") + std::string(1, char(Byte)); }
  WeddingWorld W;
};

}  // namespace

TEST_F(WeddingProposal, AKnownProposerIsNamedInTheQuestionAndAcceptingSendsAnswer1) {
  Propose();
  EXPECT_EQ(Dorv_AskMarry->FText,
            "Me" + GB("，你愿意和") + "Lin" + GB("白头偕老，不离不弃，携手共渡一辈子吗？"));
  W.Receive(BodyBuilder().U8(5).I32(8).Text());  // a second proposal meanwhile
  // The first proposal keeps the window: id 8 must not become the one the answer goes to.
  EXPECT_EQ(Dorv_AskMarry->FProposerId, WeddingWorld::LinId);
  Dorv_AskMarry->OnAccept();
  EXPECT_EQ(W.TakeRequests(), Texts{Answer(1)});
  EXPECT_FALSE(Dorv_AskMarry);
}

TEST_F(WeddingProposal, AnUnknownProposerGetsTheWindowWithAnEmptyQuestion) {
  W.Receive(BodyBuilder().U8(5).I32(99).Text());
  ASSERT_TRUE(Dorv_AskMarry);
  EXPECT_EQ(Dorv_AskMarry->FText, "");
}

TEST_F(WeddingProposal, AMarriedPlayerIsToldSoAndSendsNothing) {
  // Each case tests one mark by itself: spouse id 5 in the first, and in the second id 0 with a
  // name that has blanks around it.
  const struct {
    int32_t SpouseId;
    const char* SpouseName;
  } cases[] = {{5, ""}, {0, " a "}};
  for (const auto& c : cases) {
    OwnRole->FSpouseId = c.SpouseId;
    OwnRole->FSpouseName = c.SpouseName;
    Propose();
    Dorv_AskMarry->OnAccept();
    EXPECT_EQ(W.TakeNotices(), Texts{GB("你已婚")}) << c.SpouseName;
    EXPECT_EQ(W.TakeRequests(), Texts{});
    EXPECT_FALSE(Dorv_AskMarry);
  }
}

TEST_F(WeddingProposal, Sect10NeedsExactlyOneTokenToMarry) {
  PlayerRecord(WeddingWorld::OwnId).FSectId = 10;
  Propose();
  Dorv_AskMarry->OnAccept();
  EXPECT_EQ(W.TakeNotices(), Texts{GB("俗家弟子才能结婚")});
  EXPECT_EQ(W.TakeRequests(), Texts{});
  // The refusal above closed the window, so with one piece in the bags a new proposal has to come
  // in.
  W.GiveItems(3, 50060, 1);
  Propose();
  Dorv_AskMarry->OnAccept();
  EXPECT_EQ(W.TakeRequests(), Texts{Answer(1)});
}

TEST_F(WeddingProposal, TheBetrayalQuestionComesUnlessExactlyOneTokenIsHeld) {
  // One piece of the sect's own token is the only holding that skips the question; two pieces ask
  // just as none does. The last row gives sect 23 the token of sect 19, which must not count.
  const struct {
    uint16_t Sect, Token;
    int32_t Pieces;
    bool Asked;
  } cases[] = {{19, 50521, 1, false},
               {19, 50521, 2, true},
               {19, 50521, 0, true},
               {23, 50606, 1, false},
               {23, 50521, 1, true}};
  for (const auto& c : cases) {
    // Resets the bag before the case's pieces go in, so those of the case before are not counted
    // with them.
    OwnRole->FBagTop[2] = 0;
    W.GiveItems(3, c.Token, c.Pieces);
    PlayerRecord(WeddingWorld::OwnId).FSectId = c.Sect;
    // Cleared so that a prompt left by an earlier case cannot pass for this one's.
    OKCancelForm->FPrompt.clear();
    Propose();
    Dorv_AskMarry->OnAccept();
    if (c.Asked) {
      EXPECT_EQ(OKCancelForm->FPrompt, GB("贵门派结婚会触发叛派，确定要结婚吗？")) << c.Sect << c.Pieces;
      // No request may leave while the question is open; only OKClick releases the accept.
      EXPECT_EQ(W.TakeRequests(), Texts{});
      OKCancelForm->OKClick();
    }
    // Both ways must end in the same single accept, whether sent directly or after OK.
    EXPECT_EQ(W.TakeRequests(), Texts{Answer(1)}) << c.Sect << c.Pieces;
    EXPECT_FALSE(Dorv_AskMarry);
  }
}

TEST_F(WeddingProposal, CancelToTheBetrayalQuestionRefusesAtOnce) {
  PlayerRecord(WeddingWorld::OwnId).FSectId = 19;
  Propose();
  Dorv_AskMarry->OnAccept();
  // Cancel has to send answer 2 itself, without waiting for the answer time to run out.
  OKCancelForm->CancelClick();
  EXPECT_EQ(W.TakeRequests(), Texts{Answer(2)});
  EXPECT_FALSE(Dorv_AskMarry);
}

TEST_F(WeddingProposal, RefusingOrWaitingFiveMinutesSendsOneRefusal) {
  Propose();
  Dorv_AskMarry->OnRefuse();
  EXPECT_EQ(W.TakeRequests(), Texts{Answer(2)});
  Propose();
  W.H.Advance(300000);
  W.H.Frame();
  EXPECT_TRUE(Dorv_AskMarry);
  EXPECT_EQ(W.TakeRequests(), Texts{});
  // Now 300001 ms have passed, one more than the limit. The further Tick and Frame show that the
  // closed window does not send a second refusal.
  W.H.Advance(1);
  W.H.Frame();
  W.H.Tick();
  W.H.Frame();
  EXPECT_FALSE(Dorv_AskMarry);
  EXPECT_EQ(W.TakeRequests(), Texts{Answer(2)});
}
