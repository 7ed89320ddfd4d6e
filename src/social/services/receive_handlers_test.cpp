// The combined-technique partner messages of code 179: the invitation asked
// only with the option on and answered, the notices with the names of the
// characters on the map, the stored partner and values.
#include "social/services/receive_handlers.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/wedding_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"

namespace {

using Texts = std::vector<std::string>;

class PartnerMessages : public ::testing::Test {
protected:
  // Bob, id 5, stands on the map and Lin does not, which gives the tests both a found and a
  // missing name.
  PartnerMessages() { W.AddPlayer(5, "Bob", true); }
  void Receive(const std::string& Body) { W.Receive(Body, 179); }
  WeddingWorld W;
};

}  // namespace

TEST_F(PartnerMessages, AnInvitationIsAskedOnlyWithTheOptionOn) {
  Receive(BodyBuilder().U8(1).I32(5).Text());
  // The option is still off here, so there is neither a prompt nor an automatic refusal.
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  EXPECT_EQ(W.TakeRequests(), Texts{});
  // Option 11 is the switch that PartnerInviteOption reads.
  GameSet->Option(11) = 1;
  Receive(BodyBuilder().U8(1).I32(5).Text());
  EXPECT_EQ(OKCancelForm->FPrompt, "Bob" + GB("想要邀你成为合体对象"));
  EXPECT_EQ(StageCtrl->FPartnerInviterId, 5);
  OKCancelForm->OKClick();
  // Family 90, sub-code 02, the inviter 5 in four bytes with the low byte first, then 01 for
  // agreement.
  EXPECT_EQ(W.TakeRequests(), Texts{Hex("90 02 05 00 00 00 01")});
  Receive(BodyBuilder().U8(1).I32(WeddingWorld::LinId).Text());  // Lin is not on the map
  EXPECT_EQ(OKCancelForm->FPrompt, GB("想要邀你成为合体对象"));
  OKCancelForm->CancelClick();
  // Cancelling sends 02, and the id is now Lin's 7: the second invitation replaced the stored
  // inviter.
  EXPECT_EQ(W.TakeRequests(), Texts{Hex("90 02 07 00 00 00 02")});
}

TEST_F(PartnerMessages, TheValuesAreShownAndStored) {
  Receive(BodyBuilder().U8(11).I32(5).U8(5).U8(7).Text());
  EXPECT_EQ(W.TakeNotices(), Texts{GB("目前的配合度:5 目前默契值:7")});
  EXPECT_EQ(OwnRole->FPartnerId, 5);
  EXPECT_EQ(OwnRole->FTeamwork, 5);
  EXPECT_EQ(OwnRole->FRapport, 7);
  // 0C is sub-code 12, which carries the teamwork alone.
  Receive(Hex("0C 09"));
  EXPECT_EQ(W.TakeNotices(), Texts{GB("目前的配合度:9")});
  EXPECT_EQ(OwnRole->FTeamwork, 9);
}

TEST_F(PartnerMessages, NoticesNameTheCharacterOnTheMapOrNobody) {
  const struct {
    std::string Body, Notice;
  } cases[] = {
      {BodyBuilder().U8(2).I32(5).Text(), "Bob" + GB("对你使用感情培养指令")},
      {BodyBuilder().U8(3).I32(5).Text(), "Bob" + GB("与你取消合体关系")},
      {Hex("04"), GB("使用感情培养指令成功")},
      {Hex("05"), GB("合体对象不在线上")},
      {Hex("06"), GB("配合度不足")},
      {Hex("07"), GB("您没有合体对象")},
      {BodyBuilder().U8(8).I32(5).Text(), "Bob" + GB("已有其他合体对象")},
      {BodyBuilder().U8(9).I32(WeddingWorld::LinId).Text(), GB("与您成为合体对象")},
      {BodyBuilder().U8(10).I32(5).Text(), GB("指定") + "Bob" + GB("成为合体对象失败")},
  };
  for (const auto& c : cases) {
    Receive(c.Body);
    // The cast to int makes a failure print the sub-code as a number instead of a raw character.
    EXPECT_EQ(W.TakeNotices(), Texts{c.Notice}) << int(uint8_t(c.Body[0]));
  }
  // The row of sub-code 9 stored Lin although no name was found, and the row of sub-code 10 after
  // it left the partner alone.
  EXPECT_EQ(OwnRole->FPartnerId, WeddingWorld::LinId);
  // 0D is 13, the first value past the handled ones; the empty body has to return before its first
  // byte is read.
  Receive(Hex("0D"));
  Receive("");
  EXPECT_EQ(W.TakeNotices(), Texts{});
}
