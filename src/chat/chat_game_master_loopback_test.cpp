// A game master's chat end to end: the headless stage plays the gateway
// scenario "chat_game_master", whose world entry carries the whole attribute
// block with the game-master byte set; the chat lines of 2001 "甲一" then
// show his id before his name.
#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"

namespace {

class GameMasterChatLoopback : public WindowLoopback {};

bool ShowsLine(const std::string& Line) {
  return NoteForm && NoteForm->StoredLineCount() > 0 && NoteForm->LastStoredLine() == Line;
}

TEST_F(GameMasterChatLoopback, TheGameMasterSeesTheSpeakersIds) {
  const std::string scenario = GatewayScenario("chat_game_master");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  GameSet = std::make_unique<Twb_GameSet>();
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return ShowsLine(GB("<密>2001 甲一: hey")); })) << gateway.Output();
  ASSERT_TRUE(OwnRole);
  EXPECT_EQ(OwnRole->FGameMaster, 1);
  bool world = false;
  for (int32_t i = 0; i < NoteForm->StoredLineCount(); ++i) world |= NoteForm->StoredLine(i) == GB("<全>2001 甲一: hi");
  EXPECT_TRUE(world);
  WriteFrame("chat_game_master.png");
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
