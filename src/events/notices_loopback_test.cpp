// Notices end to end: the headless stage against the local test gateway on
// the scenario "notices". Message 93 brings numbered notices, an effect, a
// movement refusal, the daily login state twice and a spar invitation the
// player accepts; then a card recharge, a system line, a second-window
// line and two standing texts for the important-notice strip.
#include <gtest/gtest.h>

#include <string>

#include "chat/important_mes.h"
#include "chat/wb_noteform.h"
#include "events/day_login.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/world_bodies.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint16_t NoticedSword = 11001;

class NoticesLoopback : public WindowLoopback {
protected:
  static bool Noticed(const std::string& Text) {
    for (const TTickerNotice& notice : NoteForm->FNotices)
      if (notice.Text == Text) return true;
    return false;
  }
  static bool Queued(const std::string& Text) {
    for (const TTickerNotice& notice : ImportantMes->FNotices)
      if (notice.Text == Text) return true;
    return false;
  }
};

TEST_F(NoticesLoopback, NoticesDialogsAndTheStrip) {
  ScopedItemKinds kinds({{NoticedSword, 5}});
  TItemRecord& sword = ItemTable[ItemCodeMap[NoticedSword]];
  sword.EquipSlot = 6;
  sword.Name.Assign(GB("青锋剑"));
  const std::string scenario = GatewayScenario("notices");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));

  // The first batch ends with the spar invitation's countdown.
  ASSERT_TRUE(RunUntil([] { return Dorv_OKCancelForm && Dorv_OKCancelForm->FVisible; }))
      << gateway.Output();
  EXPECT_TRUE(Noticed(GB("已达领取次数上限")));
  EXPECT_TRUE(Noticed(GB("青锋剑") + GB("药效还在,效用持续中")));
  EXPECT_TRUE(Noticed(GB("效果添加成功")));
  EXPECT_TRUE(Noticed(GB("战斗中，不能移动")));
  ASSERT_TRUE(DayLogin);
  EXPECT_TRUE(DayLogin->FVisible);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt,
            GB("甲一") + GB("邀请你单人切磋") + GB("，需扣除一张比武帖"));
  EXPECT_EQ(Dorv_OKCancelForm->FStartCount, 60);

  // The free-PK question, answered OK: the game goes on.
  ASSERT_TRUE(TallConfirmForm().FVisible);
  PressMiddle(*TallConfirmForm().FOKButton);
  EXPECT_EQ(StageCtrl->FPkAgreed, 1);
  // The invitation accepted: the gateway checks the answer, then sends on.
  PressMiddle(*Dorv_OKCancelForm->FOKButton);
  const std::string standing = GB("请各位玩家踊跃参加");
  ASSERT_TRUE(RunUntil([&] { return ImportantMes && ImportantMes->FStandingText == standing; }))
      << gateway.Output();
  EXPECT_FALSE(FormClosed());

  EXPECT_EQ(CloseMessageBox(), "卡片<A1>充值完成！共充值了100点");
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("系统讯息: 门派生死场马上开始，请玩家做好准备"));
  ASSERT_GT(NoteForm2->RowCount(), 0);
  const TNoteRow& row = NoteForm2->Row(NoteForm2->RowCount() - 1);
  EXPECT_EQ(row.Info.Kind, 22);
  EXPECT_TRUE(Queued(GB("今晚八点举行门派生死战")));
  EXPECT_TRUE(Queued(standing));

  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
