// The listing of --list-handlers: runs of numbers, placeholders, owners and
// the counts of each table.
#include <gtest/gtest.h>

#include <string>

#include "frame/command_table.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "shell/handler_listing.h"
#include "shell/receive_table.h"

namespace {

// A match must cover whole lines, so text that is only part of a longer line does not count. Line
// may hold newlines of its own, and then its lines must stand directly one after another.
bool Has(const std::string& Listing, const std::string& Line) {
  // The first line of a listing has no newline before it, so the search for a leading newline
  // misses it; rfind from position 0 can match only at the very start and covers that case.
  return Listing.find("\n" + Line + "\n") != std::string::npos ||
         Listing.rfind(Line + "\n", 0) == 0;
}

}  // namespace

// Builds small tables by hand and compares the whole text, so a changed order, an extra line or a
// wrong count fails here.
TEST(HandlerListing, RunsPlaceholdersOwnersAndCounts) {
  ReceiveTable receive;
  // One handler serves every row, yet 13 gets a line apart from 10-12: a different name ends a run
  // even when the numbers touch.
  const ReceiveHandler nothing = [](Twb_StageCtrl&, uint8_t, const std::string&) {};
  receive.SetOwner("a");
  receive.Register(10, 12, "Run", nothing);
  receive.Register(13, "Other", nothing);
  receive.Placeholder(14, "Later");
  // Splitting a number makes it a built row of its own table: 10, 11, 12, 13 and 20 give the 5
  // built, and 14 is the 1 placeholder.
  SubcodeTable& sub = receive.Split(20, "Split");
  // The new owner also reaches the sub-table taken before this call: its rows print b, while row
  // 20, registered earlier, keeps a.
  receive.SetOwner("b");
  sub.Register(1, 2, "One", nothing);
  // The nested split counts as built in table 20 (1, 2 and 3 make 3), while its placeholder 4
  // counts only in table 20/3.
  sub.Split(3, "Pairs").Placeholder(4, 4, "Pair");
  ServiceTables services;
  services.Npc.SetOwner("c");
  services.Npc.Register(5, "Service5", [](const TServiceCall&) { return TEffectEnd::Now; });
  // No owner was set on this table, so its row prints a dash; the owner given to the NPC table
  // does not carry over.
  services.Event.Placeholder(150, "Service150");

  const std::string listing = ListHandlers(receive, services);
  EXPECT_EQ(listing,
            "receive 10-12 Run a built\n"
            "receive 13 Other a built\n"
            "receive 14 Later a placeholder\n"
            "receive 20 Split a built\n"
            "receive: 5 built, 1 placeholders\n"
            "sub-code 20 1-2 One b built\n"
            "sub-code 20 3 Pairs b built\n"
            "sub-code 20: 3 built, 0 placeholders\n"
            "sub-code 20/3 4 Pair b placeholder\n"
            "sub-code 20/3: 0 built, 1 placeholders\n"
            "NPC service 5 Service5 c built\n"
            "NPC service: 1 built, 0 placeholders\n"
            "event service 150 Service150 - placeholder\n"
            "event service: 0 built, 1 placeholders\n");
}

TEST(HandlerListing, CommandsRunLikeTheOtherTablesAndWindowsFollow) {
  TCommandTable table;
  const CommandAction nothing = [](Twb_CommandForm&) {};
  table.SetOwner("a");
  table.Register(8029, "Same", nothing);
  table.Register(8030, "Same", nothing);
  table.Placeholder(8031, "Later");
  // The window is listed although its query answers false. Its key prints as the number 2, and the
  // line has no built or placeholder word.
  table.RegisterWindow(TFeatureWindow::Casino, "casino", [] { return false; });
  EXPECT_EQ(ListCommands(table),
            "command 8029-8030 Same a built\n"
            "command 8031 Later a placeholder\n"
            "command: 2 built, 1 placeholders\n"
            "feature window 2 casino a\n"
            "feature windows: 1 registered\n");
}

// Checks samples of the client's real tables. New rows elsewhere do no harm, but a count line such
// as the 72 NPC services must be updated when a service is added.
TEST(HandlerListing, TheClientsTablesAreListedWithTheirOwners) {
  const std::string listing = ListAllHandlers();
  // The bounds of a run are part of the text: a different handler name for 211 would split 210-251
  // and fail that line.
  for (const char* line :
       {"receive 1 OnLoginResult shell built", "receive 93 DispatchNoticeMessage chat built",
        "receive 190 OnFamily190 shell built", "receive 210-251 ForwardBattleMessage shell built",
        "sub-code 93 6 RecvArtProficiency skills built", "sub-code 93/2 1 RecvEffectRefused role built",
        "sub-code 190 9-10 OnGunLoad items built", "NPC service 0 Service0 trade built",
        "NPC service: 72 built, 0 placeholders", "event service 237 Service237 events built",
        "event service: 100 built, 0 placeholders", "hot key 5 world map",
        "hot key 21 send hq scene", "command 8002 auction trade built",
        "command 2024 game tables games/tables built", "feature window 0 quiz events",
        "feature window 3 shark race menu pets", "feature window 5 team dice table games/tables",
        "feature windows: 6 registered", "cursor tool 20 work tool", "cursor tool 61 intimacy pick"})
    EXPECT_TRUE(Has(listing, line)) << line;
}

TEST(HandlerListing, TheSceneModesAndTheInputOwnersInTheirOrder) {
  const std::string listing = ListAllHandlers();
  const char* const lines[] = {
      "scene mode 3 mini-games games/action", "scene mode 4 dice tables games/tables",
      "scene mode 5 ship builder travel",     "scene mode 12 sea-zone editor travel",
      "input owner 1 game tables games/tables", "input owner 2 party choice contests",
      "input owner 3 bank porter trade",      "input owner 4 ship panel travel",
      "input owner 5 event map events"};
  // Each search starts where the previous line was found, so a line that exists only earlier in
  // the listing counts as missing. Other lines may stand between two expected ones.
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = listing.find(std::string(line) + "\n", at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found;
  }
}

TEST(HandlerListing, TheFeatureCommandsAreListedWithTheirOwners) {
  const std::string listing = ListAllHandlers();
  // The total is pinned too: a 25th feature command, or one left as a placeholder, fails the count
  // line.
  for (const char* line : {"feature command 1 Command1 scene built", "feature command 5 Command5 travel built",
                           "feature command 50 Command50 games/luck built",
                           "feature command: 24 built, 0 placeholders",
                           "effect hand-over 10 ShopEffect trade built"})
    EXPECT_TRUE(Has(listing, line)) << line;
}

TEST(HandlerListing, TheMapObjectKindsAreListedInCallingOrder) {
  const std::string listing = ListAllHandlers();
  const size_t carts = listing.find("map object carts travel\n"), ships = listing.find("map object ships travel\n");
  // Both must be found before they are compared: npos is the largest size_t, so a missing ships
  // line would otherwise still pass as coming after carts.
  ASSERT_NE(carts, std::string::npos);
  ASSERT_NE(ships, std::string::npos);
  EXPECT_LT(carts, ships);
  EXPECT_TRUE(Has(listing, "map objects: 7 kinds"));
}

TEST(HandlerListing, ThePanelOwnersAreListedInTheOrderTheyAreAsked) {
  const std::string listing = ListAllHandlers();
  // The four panels and their count are matched as one block, so a panel inserted between them or
  // a swapped pair fails.
  EXPECT_TRUE(Has(listing,
                  "panel owner 1 ship panel\npanel owner 2 war display\npanel owner 3 board-game hall\n"
                  "panel owner 4 shark race menu\npanel owners: 4 registered"));
}

TEST(HandlerListing, TheBattleModesAreListedInTheirRunningOrder) {
  const std::string listing = ListAllHandlers();
  // The entries carry their own newline. One kind, nine start hooks and one join hook add up to
  // the 11 of the last line, and the four after-chat hooks are held to their order among
  // themselves.
  const char* lines[] = {"battle mode kind 19 war display\n",
                         "battle mode start after-holy-beast tournament pop-up\n",
                         "battle mode start after-practice auction\n",
                         "battle mode start after-text-input match windows\n",
                         "battle mode start after-chat tournament windows\n",
                         "battle mode start after-chat bank\n",
                         "battle mode start after-chat pick-up box\n",
                         "battle mode start after-chat shop\n",
                         "battle mode start after-composition dota store\n",
                         "battle mode start panels ship panels +end\n",
                         "battle mode join refusal tournament pop-up\n",
                         "battle modes: 11 registered\n"};
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = listing.find(line, at);
    ASSERT_NE(found, std::string::npos) << line;
    // The position stays at the start of the line just found; this works because no two entries
    // are the same.
    at = found;
  }
}

TEST(HandlerListing, TheWorldStageTablesAreListedWithTheirOrders) {
  const std::string listing = ListAllHandlers();
  // Make and free orders are separate numbers, as with 255 and 225 for TDorv_CartManager. Either
  // place can hold a dash, and the free place can also read kept.
  for (const char* line :
       {"world object FindPath1 make 10 free 20", "world object TDorv_CartManager make 255 free 225",
        "world object TDorv_BoatManager make - free 241", "world object TFlashPicManager make 100 free kept",
        "world window world windows make 10 free -", "world window Warkind19Form make - free 180",
        "world window PhoneRechargeForm make - free 320"})
    EXPECT_TRUE(Has(listing, line)) << line;
}

TEST(HandlerListing, TheProgramTickAndStageEventTablesAreListed) {
  const std::string listing = ListAllHandlers();
  // Order 0 occurs under several events, so a row is recognised by event, name and order together.
  // Only presence is checked here, not the sequence of the lines.
  for (const char* line :
       {"program object TQRcodeManager make 10 free 10", "program object TForm3 make 110 free 120",
        "game object TVW_BackHandle make 10 free 10", "main timer tick game-master report order 110",
        "main timer tick assistant refresh order 210", "world tick assistant order 0",
        "login account windows order 0", "session ended happy poke closed order 0", "money button mall order 0",
        "busy window asked NPC shop order 0", "area map marked area map team order 0",
        "scene loading house attributes closed order 20", "map exit taken porter dismissed order 0"})
    EXPECT_TRUE(Has(listing, line)) << line;
}
