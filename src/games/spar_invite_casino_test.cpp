// The chat speaker menu's spar entries, in and out of the casino.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/spar_invite.h"
#include "games/tables/table_games.h"
#include "net/wb_netcommon.h"
#include "platform/clipboard.h"
#include "scene/wb_scene.h"
#include "testkit/mail_windows_fixture.h"
#include "testkit/spar_invite_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_party.h"

namespace {

using Sends = std::vector<std::string>;

}  // namespace

TEST_F(SparInvite, TheSpeakerMenu) {
  // Notices and continuation rows have no speaker: blocking does nothing.
  MenuEntry(1, -1);
  EXPECT_FALSE(Files::FileExists(BlockListFileName(false)));
  // With an action cursor only the first two entries act.
  MouseCursor->FShape = 6;
  MenuEntry(4, 2001);
  EXPECT_TRUE(Sent().empty());
  MouseCursor->FShape = 0;
  for (const uint16_t map : {1742, 6457, 2106}) {
    SceneCtrl->FMapNo = map;
    MenuEntry(4, 2001);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("此场景不能使用此指令"));
  SceneCtrl->FMapNo = 2807;
  Dorv_Casino = std::make_unique<TDorv_Casino>();
  MenuEntry(4, 2001);
  EXPECT_TRUE(Sent().empty());
  Dorv_Casino.reset();
  CommandForm->FSparKind = 1;
  MenuEntry(4, 2001);
  EXPECT_EQ(Sent(), Sends{Spar(0x14, 2001)});
  EXPECT_EQ(CommandForm->FSparKind, 0);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("等待对方回应中") + GB("，需扣除一张生死帖"));
  // A leader with members invites the group by the speaker's name.
  PutTeam(1001, {2002});
  MenuEntry(4, 2001);
  EXPECT_EQ(Sent(), Sends{Spar(0x17, 2001)});
}
