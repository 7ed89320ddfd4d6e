// Placed world objects: the manager's slots and footprints, the campfire,
// wish-tree and sand-castle messages and rules, work areas and stall places,
// on the effect fixture's scene (map 1201, own man 1001 at (100, 100)).
#include "world/ItemNpc.h"
#include "world/man_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chat/wb_noteform.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/Barbecue.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// Wire pieces for both directions: message payloads and expected requests are built from the same
// three helpers. Numbers go low byte first, so W16(1201) gives B1 04. B narrows through uint8_t
// first, so 235 or 255 becomes that raw byte.
std::string I32(int32_t V) { return Twb_MsgSender::IntToLEBytes4(V); }
std::string W16(int32_t V) { return Twb_MsgSender::WordToLEBytes2(V); }
std::string B(int V) { return std::string(1, char(uint8_t(V))); }

// A 10-byte record of the campfire and castle lists.
std::string ObjectRecord(int32_t Id, int X, int Y, int Sub, int Value) {
  // Sub and Value depend on the list: for a campfire they are the grill and the fire, for a sand
  // castle the sub-kind and the building value.
  return I32(Id) + W16(X) + W16(Y) + B(Sub) + B(Value);
}

// A one-colour picture of W x H.
std::unique_ptr<Twb_Mem8bit> Plain(int32_t W, int32_t H, uint16_t Colour) {
  auto p = std::make_unique<Twb_Mem8bit>();
  p->AllocPixels(W, H);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) p->ScanLine(y)[x] = Colour;
  // Pixels equal to the key colour 0 are left out when drawing, so Colour must not be 0 or the
  // picture would leave no trace in the frame.
  p->SetColorKeyed(true);
  p->SetKeyColor(0);
  return p;
}

// Puts the global managers and forms that placed objects reach into place for each case and takes
// them away again. Cases that check whether a message creates the object manager first reset the
// one made here.
class ItemNpcTest : public EffectFixture {
protected:
  ItemNpcTest() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  }
  // The frame pictures some cases make; those of the run stay.
  const bool FHadPictures = BackBuffer != nullptr || LightMap != nullptr;
  // The globals outlive a case, so what it made must go here. FHadPictures was set before the case
  // body ran, which is how pictures made by the case are told from those that were there earlier.
  ~ItemNpcTest() override {
    Barbecue.reset();
    ItemNpcManager.reset();
    GdItemManager.reset();
    CommandForm.reset();
    ControlForm.reset();
    HighLevelSkill.reset();
    MouseCursor.reset();
    // Made first and released last, so the destructors of the windows, forms and managers above
    // still run with a menu handler in place.
    MenuHandler.reset();
    if (!FHadPictures) {
      BackBuffer.reset();
      LightMap.reset();
    }
  }
  TDorv_ItemNpcManager& M() { return *ItemNpcManager; }
  // Dereferences without a check, so the slot must be filled. IndexOf gives -1 for an object that
  // is not there; cases that expect a gap call GetItem and test the pointer instead.
  TDorv_ItemNpc& At(int32_t Slot) { return *M().GetItem(Slot); }
  // Receive 184 with a sub-code through the stage's dispatcher.
  void Activity(int Sub, const std::string& Payload) { StageCtrl->Dispatch(184, B(Sub) + Payload); }
  void Code189(int Sub, const std::string& Payload) { StageCtrl->Dispatch(189, B(Sub) + Payload); }
  Twb_Man& Man(int32_t Id, int32_t X, int32_t Y) {
    // A stall message for an owner who is not among the men is skipped, so cases that need the
    // stall call this before sending it.
    Twb_Man& m = *wb_Mans->GetMan(wb_Mans->AddMan(Id));
    m.FPosX = X, m.FPosY = Y, m.NowMap = 1201;
    return m;
  }
  // Looks up the player and the organisation before adding either, so it also works for the own
  // player, who may already be listed. Castle cases use it to set the own organisation against
  // another one.
  void InOrganisation(int32_t PlayerId, uint16_t OrgId, const char* Name) {
    int index = PlayerManager->IndexOf(PlayerId);
    if (index < 0) index = PlayerManager->Add(PlayerId);
    Twb_Player& p = *PlayerManager->GetPlayer(index);
    p.SetName(GB("某人"));
    p.FOrgId = OrgId;
    int org = OrgManager->IndexOf(int16_t(OrgId));
    if (org < 0) org = OrgManager->Add(int16_t(OrgId));
    OrgManager->GetOrg(org)->FName = GB(Name);
  }
};

// The two list messages treat a repeated id differently. Campfires are looked up by id before
// adding, castles are not, so code that finds a castle by id must expect several with the same
// one.
TEST_F(ItemNpcTest, CampfireListsAddAnIdOnceCastleListsEveryRecord) {
  // With no manager present, the list message itself has to create one and load the campfire
  // pictures.
  ItemNpcManager.reset();
  Activity(20, ObjectRecord(7, 300, 300, 0, 1) + ObjectRecord(7, 500, 500, 3, 2) +
                   ObjectRecord(8, 320, 330, 2, 0));
  ASSERT_TRUE(ItemNpcManager);
  EXPECT_TRUE(M().IsLoaded(CampfireKind));
  // Three records with ids 7, 7 and 8 leave two campfires.
  EXPECT_EQ(M().Count, 2);
  const TDorv_ItemNpc& first = At(M().IndexOf(7, CampfireKind));
  // The first record of id 7 wins: its x of 300 gives 248, while the second record would have
  // given 448.
  EXPECT_EQ(first.Left, 300 - 52);
  EXPECT_EQ(first.SubKind, 255);  // grill byte 0: no grill
  EXPECT_EQ(first.Variant, 3);    // medium fire, glow 3
  Activity(90, ObjectRecord(5, 600, 600, 1, 10) + ObjectRecord(5, 700, 600, 2, 10));
  // Both records of id 5 were added to the two campfires, 2 + 2 = 4.
  EXPECT_EQ(M().Count, 4);
  EXPECT_TRUE(M().IsLoaded(SandCastleKind));
  // A negative id ends the list; what came before stays.
  Activity(20, ObjectRecord(9, 1, 1, 1, 0) + ObjectRecord(-1, 1, 1, 1, 0) + ObjectRecord(10, 1, 1, 1, 0));
  EXPECT_GE(M().IndexOf(9, CampfireKind), 0);
  EXPECT_EQ(M().IndexOf(10, CampfireKind), -1);
}

// Follows one campfire through its messages: 21 places it, 23 changes the fire, 22 and 24 change
// the grill, 25 removes it. Each change acts on the object in its slot, so the reference taken
// after 21 sees all of them.
TEST_F(ItemNpcTest, CampfireMessagesChangeFireGrillAndGlow) {
  ItemNpcManager.reset();
  // Changes without a manager do nothing and make none.
  Activity(23, I32(7) + B(0));
  EXPECT_FALSE(ItemNpcManager);
  Activity(21, I32(7) + W16(300) + W16(300));
  TDorv_ItemNpc& fire = At(M().IndexOf(7, CampfireKind));
  EXPECT_EQ(fire.Value, 0);
  // Variant can't be worked out from Value alone: a new fire with Value 0 has Variant 2, while
  // message 23 with the same value sets it to 1.
  EXPECT_EQ(fire.Variant, 2);
  EXPECT_EQ(fire.SubKind, 255);
  Activity(23, I32(7) + B(0));
  EXPECT_EQ(fire.Value, 0);
  EXPECT_EQ(fire.Variant, 1);
  Activity(23, I32(7) + B(1));
  EXPECT_EQ(fire.Variant, 3);
  // Message 22 carries no grill kind and sets kind 1. Message 24 names the kind, and its 0 is
  // stored as 255, the mark for no grill that the click code looks at.
  Activity(22, I32(7));
  EXPECT_EQ(fire.SubKind, 1);
  Activity(24, I32(7) + B(4));
  EXPECT_EQ(fire.SubKind, 4);
  Activity(24, I32(7) + B(0));
  EXPECT_EQ(fire.SubKind, 255);
  // The object is destroyed here, so the reference fire must not be used after this line.
  Activity(25, I32(7));
  EXPECT_EQ(M().Count, 0);
}

// HighWater is one past the highest filled slot, the bound for loops over the slots. Removing from
// the middle leaves it alone; removing the top object pulls it down past any holes beneath.
TEST_F(ItemNpcTest, HighWaterFollowsTheHighestSlotInUse) {
  for (int32_t id = 1; id <= 10; ++id) M().AddItem(id, CampfireKind, 100, 100, 255, 0);
  EXPECT_EQ(M().HighWater, 10);
  M().RemoveItem(5, CampfireKind);
  EXPECT_EQ(M().HighWater, 10);
  EXPECT_EQ(M().Count, 9);
  // The next object takes the hole.
  EXPECT_EQ(M().AddItem(11, CampfireKind, 1, 1, 255, 0), 4);
  // Opens slot 4 again, so the later removals have a hole to pass.
  M().RemoveItem(11, CampfireKind);
  M().RemoveItem(10, CampfireKind);
  EXPECT_EQ(M().HighWater, 9);
  // Id 9 sat in slot 8, so the mark drops to 8. Taking ids 6 and 7 then leaves it there, because
  // id 8 still fills slot 7.
  M().RemoveItem(9, CampfireKind);
  M().RemoveItem(6, CampfireKind);
  M().RemoveItem(7, CampfireKind);
  M().RemoveItem(8, CampfireKind);  // the hole at slot 4 is passed as well
  // With slots 4 to 7 empty the highest object is id 4 in slot 3, hence 3 + 1 = 4.
  EXPECT_EQ(M().HighWater, 4);
  for (int32_t id : {1, 2, 3, 4}) M().RemoveItem(id, CampfireKind);
  EXPECT_EQ(M().HighWater, 0);
  EXPECT_EQ(M().Count, 0);
  EXPECT_EQ(M().IndexOf(1, CampfireKind), -1);
}

// A castle blocks a square of 100 pixels either way of its centre, a campfire blocks nothing, and
// a stall blocks where a box around the tested point overlaps its own box.
TEST_F(ItemNpcTest, FootprintsBlockPointsByKind) {
  M().AddItem(1, SandCastleKind, 1000, 1000, 1, 0);  // origin (960, 854), centre (1025, 919)
  M().AddItem(2, CampfireKind, 3000, 3000, 255, 0);
  M().AddItem(3, StallKind, 5000, 5000, 1, 0);  // origin (4860, 4930)
  // The pairs sit on the edges. For the castle, 1025 - 100 = 925 is in and 1025 + 100 = 1125 is
  // out. For the stall, 4750 + 125 = 4875 only touches its left edge and stays free, while 4751
  // reaches one pixel in.
  struct Case {
    int32_t X, Y;
    bool Blocked;
  } cases[] = {
      {925, 819, true},   {1124, 1018, true}, {1125, 919, false}, {1025, 1019, false},
      {924, 919, false},  {3000, 3000, false}, {3025, 3000, false},
      // The stall's box (4875, 4940)-(5125, 5070) against (X - 125, Y)-(X + 125, Y + 150).
      {4751, 4800, true}, {4750, 4800, false}, {5249, 5069, true}, {5000, 5070, false},
      {5000, 4790, false}, {5000, 4791, true},
  };
  for (const Case& c : cases) EXPECT_EQ(M().IsPointBlocked(c.X, c.Y), c.Blocked) << c.X << "," << c.Y;
}

// A work area takes map cells through three blocks. Blocks that were never set keep the position
// (0, 0) and still count, so a fishing area makes the cells at the map's corner taken.
TEST_F(ItemNpcTest, WorkAreaCellsIncludingUnsetBlocksAtTheOrigin) {
  M().LoadPictures(WorkAreaKind);  // the offset table
  // Mining at (800, 480): blocks at (50, 30), (47, 31) and (52, 31).
  M().AddItem(4, WorkAreaKind, 800, 480, 1, 3);
  // Fishing sets no block: all three stay at (0, 0).
  M().AddItem(5, WorkAreaKind, 2000, 2000, 9, 2);
  // A block is five columns wide: the one at column 50 covers 50 to 54, so (54, 31) is taken and
  // (55, 30) is free. The one at column 52 reaches 56, and the unset ones end at column 4.
  struct Case {
    int32_t Column, Row;
    bool Taken;
  } cases[] = {{50, 30, true}, {54, 31, true}, {55, 30, false}, {50, 32, true}, {47, 32, true},
               {46, 31, false}, {56, 32, true}, {0, 0, true},   {4, 1, true},   {5, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(M().IsCellTaken(c.Column, c.Row), c.Taken) << c.Column << "," << c.Row;
  // The walk planning's window marks agree with the cell-by-cell answers,
  // the window cutting the blocks at its edges.
  std::vector<uint8_t> taken(3, 1);
  // The window starts at column 48, row 29 and is 7 cells wide and 3 high. The vector comes in
  // with three marks already set; the call has to resize it to 21 and drop those marks, or the
  // free top row would show them.
  Twb_ManManager::MarkPlacedObjectCells(48, 29, 7, 3, taken);
  ASSERT_EQ(taken.size(), 21u);
  int32_t marked = 0;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 7; ++c) {
      EXPECT_EQ(taken[size_t(r * 7 + c)] != 0, Twb_ManManager::IsPlacedObjectCell(48 + c, 29 + r)) << c << "," << r;
      marked += taken[size_t(r * 7 + c)];
    }
  // The window must hold both taken and free cells, otherwise the comparison above could agree on
  // a uniform answer and show little.
  EXPECT_GT(marked, 0);
  EXPECT_LT(marked, 21);
  // The mining area blocks points, the fishing area does not.
  EXPECT_TRUE(M().IsPointBlocked(775 + 30 - 90, 448 + 40 - 40));
  EXPECT_FALSE(M().IsPointBlocked(2000, 2000));
}

// The glow is drawn into the light map only when the object's map is the shown one and the hour
// value is 0, 1, 2, 10 or 11. All twelve hours are tried with both maps.
TEST_F(ItemNpcTest, GlowsOnlyAtNightHoursOnTheOwnMap) {
  LightMap = std::make_unique<Twb_PlainPic>();
  LightMap->SetSize(800, 600);
  // Both entries are emptied so that the one picture put in below is the only glow there; its
  // value 100 stands out from the background value 64.
  for (int k = 0; k < 2; ++k) MaskPictures.Pictures[0][k] = nullptr;
  auto glow = std::make_unique<Twb_PlainPic>();
  glow->SetSize(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) glow->ScanLine(y)[x] = 100;
  MaskPictures.Pictures[0][0] = std::move(glow);
  const int32_t slot = M().AddItem(7, CampfireKind, 200, 200, 255, 2);  // small fire: glow 1
  SceneCtrl->FMapNo = 1201;
  for (int hour = 0; hour < 12; ++hour) {
    for (bool ownMap : {true, false}) {
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) LightMap->ScanLine(y)[x] = 64;
      // The light map was filled anew just above, so a glow from the previous pass can't pass for
      // one drawn now.
      SceneCtrl->FDoubleHour = uint8_t(hour);
      SceneCtrl->FMapNo = ownMap ? 1201 : 1202;
      At(slot).Draw(0, 0);
      const bool lit = LightMap->ScanLine(184)[193] == 100;  // centre (148 + 45, 124 + 60)
      EXPECT_EQ(lit, ownMap && (hour <= 2 || hour == 10 || hour == 11)) << hour << " " << ownMap;
    }
  }
  // MaskPictures is global and the fixture does not reset it, so the made-up glow has to be
  // removed here.
  MaskPictures.Pictures[0][0].reset();
}

// Seconds holds the tree's light state: 301 is a dark tree that ticking leaves alone, and a wish
// sets it to 1, from where the lit time runs.
TEST_F(ItemNpcTest, WishTreeSecondsAndWishes) {
  ItemNpcManager.reset();
  struct Case {
    int Seconds;
    bool Added;
    int16_t Stored;
  } cases[] = {{0, true, 301}, {1, true, 1}, {255, true, 255}, {256, true, 256}, {510, true, 510}, {511, false, 0}};
  for (const Case& c : cases) {
    // The tree's id is its map number. A sent 0 is stored as 301, values up to 510 are stored as
    // they come, and 511 makes the message add nothing.
    Activity(162, W16(1201) + W16(400) + W16(500) + W16(c.Seconds));
    const int32_t slot = M().IndexOf(1201, WishTreeKind);
    ASSERT_EQ(slot >= 0, c.Added) << c.Seconds;
    if (!c.Added) continue;
    EXPECT_EQ(At(slot).Seconds, c.Stored);
    // The origin lies 110 to the left of the sent x, 400 - 110 = 290, and the anchor 30 below the
    // sent y, 500 + 30 = 530.
    EXPECT_EQ(At(slot).Left, 290);
    EXPECT_EQ(At(slot).AnchorY, 530);
    // The next round sends the same map number, so the tree has to go first for its new seconds to
    // be seen on a fresh object.
    M().RemoveItem(1201, WishTreeKind);
  }
  // A dark tree stays dark: no lights change while it ticks.
  Activity(162, W16(1201) + W16(400) + W16(500) + W16(0));
  TDorv_ItemNpc& tree = At(M().IndexOf(1201, WishTreeKind));
  TickClock += 5000;
  tree.Tick();
  EXPECT_EQ(tree.Seconds, 301);
  EXPECT_EQ(tree.FrameA, 0);
  // Another player's wish lights it and goes to the chat history; the own
  // wish item stays. The own wish takes one.
  ScopedItemKinds kinds({{58108, 20}});
  // One item with 200 charges. CountItem counts the item and not its charges, so the own wish
  // below takes the count from 1 to 0.
  OwnRole->AddItem(58108, 0, 200, 0);
  PlayerManager->GetPlayer(PlayerManager->Add(2002))->SetName(GB("小明"));
  // The wish message is the player's id followed by the text up to the end of the payload, without
  // a length.
  Activity(163, I32(2002) + GB("愿望"));
  EXPECT_EQ(tree.Seconds, 1);
  EXPECT_EQ(OwnRole->CountItem(58108), 1);
  EXPECT_NE(NoteForm->FLastText.find(GB("<圣诞心愿>") + GB("小明") + ":" + GB("愿望")),
            std::string::npos);
  // Moves the tree well into its lit time, so that reading 1 afterwards shows the own wish started
  // the count over.
  tree.Seconds = 200;
  Activity(163, I32(OwnPlayerId()) + GB("平安"));
  EXPECT_EQ(tree.Seconds, 1);
  EXPECT_EQ(OwnRole->CountItem(58108), 0);
}

// A step moves the first entry by one in the chase's direction and lists the two numbers after it
// as well. Going up, 1 becomes 2, 3, 4; going down, 39 becomes 38, 39, 40.
TEST_F(ItemNpcTest, LightChasesRunUpAndDown) {
  M().ChaseDir = 1, M().ChaseOn = 1, M().LightList = {"1"};
  M().StepLightChase();
  EXPECT_EQ(M().LightList, (std::vector<std::string>{"2", "3", "4"}));
  // 40 is the last light of an upward run, so the step ends the chase instead of moving on.
  M().LightList = {"40"};
  M().StepLightChase();
  EXPECT_EQ(M().ChaseOn, 0);
  M().ChaseDir = 2, M().ChaseOn = 1, M().LightList = {"39"};
  M().StepLightChase();
  EXPECT_EQ(M().LightList, (std::vector<std::string>{"38", "39", "40"}));
  // 1 is the end of a downward run, which also sets ChaseDir back to 0.
  M().LightList = {"1"};
  M().StepLightChase();
  EXPECT_EQ(M().ChaseOn, 0);
  EXPECT_EQ(M().ChaseDir, 0);
}

// The stage grows by one for each 20 points begun: 20 is stage 1, 21 stage 2, 41 stage 3, 81 stage
// 5. A value of 100 is already the finished stage 6, which higher values keep.
TEST_F(ItemNpcTest, CastleStagesAndValueChanges) {
  const int32_t slot = M().AddItem(5, SandCastleKind, 600, 600, 1, 15);
  struct Case {
    uint8_t Value, Stage;
  } cases[] = {{15, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {81, 5}, {99, 5}, {100, 6}, {120, 6}, {121, 6}};
  for (const Case& c : cases) {
    M().UpdateValue(SandCastleKind, 5, c.Value, 255);
    EXPECT_EQ(At(slot).Variant, c.Stage) << int(c.Value);
  }
  // Sets a known starting value, so the next update gives a change of 25 - 30 = -5, the number
  // shown floating over the castle.
  M().UpdateValue(SandCastleKind, 5, 30, 255);
  M().UpdateValue(SandCastleKind, 5, 25, 255);
  EXPECT_EQ(At(slot).Change, -5);
  // The number rises for 41 steps at least 81 ms apart, then goes.
  for (int step = 1; step <= 41; ++step) {
    TickClock += 81;
    At(slot).Tick();
  }
  // Change and FloatAge go back to 0 together, which leaves the object ready to show the next
  // change from its start.
  EXPECT_EQ(At(slot).Change, 0);
  EXPECT_EQ(At(slot).FloatAge, 0);
}

// A castle of another organisation starts its finishing effect as soon as its value reaches 100.
// One of the own organisation waits for message 95, which brings the organisation's castle total
// along.
TEST_F(ItemNpcTest, OtherOrganisationsCastlesFinishAtOnceTheOwnWaitsForTheMessage) {
  InOrganisation(1001, 1, "本帮");
  InOrganisation(2002, 2, "他帮");
  // Both castles start below 100, so that the value messages that follow are what carries them
  // over the limit.
  Activity(90, ObjectRecord(2002, 600, 600, 1, 90) + ObjectRecord(1001, 900, 600, 1, 90));
  const int32_t other = M().IndexOf(2002, SandCastleKind), own = M().IndexOf(1001, SandCastleKind);
  Activity(91, I32(2002) + B(100));
  Activity(91, I32(1001) + B(100));
  EXPECT_EQ(At(other).Effect, 1);
  EXPECT_EQ(At(own).Effect, 0);
  // While the effect plays a removal does not take the castle.
  Activity(93, I32(2002));
  ASSERT_TRUE(M().GetItem(other));
  for (int step = 0; step < 9; ++step) {
    TickClock += 81;
    // The manager is ticked, not the castle, because the slot belongs to the manager and is
    // emptied there once the effect is over.
    M().Tick();
  }
  EXPECT_FALSE(M().GetItem(other));
  EXPECT_TRUE(M().GetItem(own));
  // Besides the id, message 95 carries a number, which ends up in the chat line checked below.
  Activity(95, I32(1001) + I32(1234));
  EXPECT_EQ(At(own).Effect, 1);
  EXPECT_NE(NoteForm->LastStoredLine().find(GB("目前组织累计沙堡数为") + "12"), std::string::npos) << NoteForm->LastStoredLine();
}

// Castle ids may repeat, so the end of the effect must free the slot of the castle that played it
// and not look the castle up by id.
TEST_F(ItemNpcTest, AFinishedCastleRemovesItsOwnSlotWhenTheIdRepeats) {
  Activity(90, ObjectRecord(3003, 600, 600, 1, 50) + ObjectRecord(3003, 900, 600, 2, 50));
  Activity(95, I32(3003) + I32(0));  // marks the first of the two
  ASSERT_EQ(At(0).Effect, 1);
  // Kept to compare afterwards: the second castle must be the same object in the same slot,
  // neither moved nor made again.
  TDorv_ItemNpc* second = M().GetItem(1);
  for (int step = 0; step < 9; ++step) {
    TickClock += 81;
    M().Tick();
  }
  EXPECT_FALSE(M().GetItem(0));
  EXPECT_EQ(M().GetItem(1), second);
  EXPECT_EQ(M().Count, 1);
}

// A click on a campfire with a grill asks the server for the grill. It is first checked against
// the campfire's square, the distance of the own man and the presence of a grill; only the
// distance refusal gives a notice here.
TEST_F(ItemNpcTest, CampfireClicksAndTheGrillCursor) {
  MapCtrl->FViewLeft = 0, MapCtrl->FViewTop = 0;
  const int32_t slot = M().AddItem(1001, CampfireKind, 120, 150, 2, 0);  // origin (68, 74)
  MenuHandler->FMouseX = 100, MenuHandler->FMouseY = 100;
  // The square runs from (68, 74) to 96 pixels further each way, so (100, 100) lies in it. A mouse
  // x of 200 is beyond 68 + 96 = 164.
  At(slot).Click();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 12") + I32(1001)});
  // The server's answer, message 26, lists only items and names no campfire, so the asked one is
  // remembered here for the grill window to pick up.
  EXPECT_EQ(CommandForm->FPlacedObjectId, 1001);
  // Outside the 96 x 96 square nothing happens.
  MenuHandler->FMouseX = 200;
  At(slot).Click();
  EXPECT_TRUE(TakeRequests().empty());
  // Too far from the own man.
  wb_Mans->MyRole->FPosX = 400;
  MenuHandler->FMouseX = 100;
  At(slot).Click();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(Notices().back(), GB("距离太远"));
  // Without a grill nothing is sent; the grill cursor puts one on the own campfire.
  wb_Mans->MyRole->FPosX = 120;
  At(slot).SubKind = 255;
  At(slot).Click();
  EXPECT_TRUE(TakeRequests().empty());
  // A campfire carries its owner's player id as its own id. That is why 1001, the own player, may
  // put a grill on this one while 2002's is refused.
  At(slot).ApplyGrill();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 11") + I32(1001)});
  TDorv_ItemNpc& other = At(M().AddItem(2002, CampfireKind, 500, 500, 255, 0));
  other.ApplyGrill();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(Notices().back(), GB("不是自个儿的营火堆"));
}

// SendGrill checks the item code before sending. A refused code gives a notice and queues no
// request.
TEST_F(ItemNpcTest, GrillingRefusesWhatCannotBeGrilled) {
  M().SendGrill(7, 44051, 3, 1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 14") + I32(7) + W16(44051) + W16(3) + B(1)});
  // These codes lie just outside the accepted ones: 44067 is grillable and 44068 is not, 44212 is
  // and 44211 is not, 44270 is and 44271 is not.
  for (uint16_t code : {44050, 44068, 44211, 44271, 44356})
    EXPECT_FALSE(TDorv_ItemNpcManager::IsGrillable(code)) << code;
  for (uint16_t code : {44067, 44252, 44269, 44212, 44270, 44354, 44355})
    EXPECT_TRUE(TDorv_ItemNpcManager::IsGrillable(code)) << code;
  M().SendGrill(7, 1, 0, 0);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(Notices().back(), GB("此物品不能烤"));
}

// Drawing the hover text of a campfire turns cursor 51 into 52. The manager's tick turns it back
// once the menu handler no longer reports the campfire as hovered.
TEST_F(ItemNpcTest, HoveringACampfireTurnsTheGrillCursorAndLeavingTurnsItBack) {
  const int32_t slot = M().AddItem(7, CampfireKind, 300, 300, 1, 0);
  MouseCursor->SetShape(51);
  At(slot).DrawHoverText();
  EXPECT_EQ(MouseCursor->FShape, 52);
  // Without this the tick would take the campfire as left and restore shape 51 at once.
  MenuHandler->FHovered = M().GetItem(slot);
  M().Tick();
  EXPECT_EQ(MouseCursor->FShape, 52);
  MenuHandler->FHovered = nullptr;
  M().Tick();
  EXPECT_EQ(MouseCursor->FShape, 51);
}

// --- Work areas ---------------------------------------------------------------------

std::string WorkRecord(uint16_t Item, int32_t Owner, uint16_t Area, int X, int Y, int Action) {
  // A record of 13 bytes: 2 + 4 + 2 + 2 + 2 + 1. Action 1 adds the area and 2 removes it; several
  // records may follow each other in one message.
  return W16(Item) + I32(Owner) + W16(Area) + W16(X) + W16(Y) + B(Action);
}

// The item code decides the area's kind, stored in Value, and its picture, stored in SubKind. A
// code outside the known groups, such as 12345, falls back to kind 3 with picture 1.
TEST_F(ItemNpcTest, WorkAreasTakeTheirKindFromTheItem) {
  ItemNpcManager.reset();
  struct Case {
    uint16_t Item;
    uint8_t Kind, FirstSub, LastSub;
  } cases[] = {{59001, 3, 1, 1}, {59096, 3, 3, 3}, {59301, 1, 1, 2}, {59330, 1, 1, 2},
               {59367, 1, 5, 6}, {59505, 2, 9, 9},  {59667, 4, 3, 3}, {12345, 3, 1, 1}};
  // A fresh area number for each case, because IndexOf would otherwise find the area of an earlier
  // one.
  uint16_t area = 1;
  for (const Case& c : cases) {
    Code189(2, WorkRecord(c.Item, 2002, area, 500, 500, 1));
    ASSERT_TRUE(ItemNpcManager);
    const TDorv_ItemNpc& o = At(M().IndexOf(area, WorkAreaKind));
    EXPECT_EQ(o.Value, c.Kind) << c.Item;
    // A range is checked because some kinds may take one of two pictures, such as 1 or 2 for item
    // 59301.
    EXPECT_GE(o.SubKind, c.FirstSub) << c.Item;
    EXPECT_LE(o.SubKind, c.LastSub) << c.Item;
    EXPECT_EQ(o.OwnerId, 2002);
    ++area;
  }
  EXPECT_TRUE(M().IsLoaded(WorkAreaKind));
}

// Losing the area named in FWorkAreaId must undo the whole working state: area id, busy mode,
// skill work mode and cursor. Otherwise the character would stay busy at a place that is gone.
TEST_F(ItemNpcTest, RemovingTheOwnWorkAreaEndsTheWork) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  Code189(2, WorkRecord(59001, 1001, 40, 500, 500, 1));
  OwnRole->FWorkAreaId = 40;
  OwnRole->FBusyMode = 2;
  HighLevelSkill->FWorkMode = 0;
  MouseCursor->SetShape(63);
  Code189(2, WorkRecord(59001, 1001, 40, 500, 500, 2));
  EXPECT_EQ(M().IndexOf(40, WorkAreaKind), -1);
  EXPECT_EQ(OwnRole->FWorkAreaId, 0);
  EXPECT_EQ(OwnRole->FBusyMode, 0);
  EXPECT_EQ(HighLevelSkill->FWorkMode, 1);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(Notices().back(), GB("你的工作区已被回收了"));
}

// A click on a work area is refused for someone else's area, for lack of energy and for distance,
// each with its own notice. Otherwise it starts the work.
TEST_F(ItemNpcTest, WorkAreaClicks) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  OwnRole->FJing = 100;
  // Both areas lie at the same place, so only the owner makes the difference between the two
  // clicks.
  Code189(2, WorkRecord(59301, 2002, 41, 150, 150, 1) + WorkRecord(59301, 1001, 42, 150, 150, 1));
  MenuHandler->FMouseX = 110, MenuHandler->FMouseY = 110;
  At(M().IndexOf(41, WorkAreaKind)).Click();
  EXPECT_EQ(Notices().back(), GB("你无法在此资源区工作"));
  EXPECT_TRUE(TakeRequests().empty());
  // Without energy.
  OwnRole->FJing = 0;
  At(M().IndexOf(42, WorkAreaKind)).Click();
  EXPECT_EQ(Notices().back(), GB("(精力不足)无法工作"));
  OwnRole->FJing = 100;
  // The owner with the plain cursor asks for the authorised workers, then works.
  At(M().IndexOf(42, WorkAreaKind)).Click();
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 2u);
  // The worker list is asked for first and the work started second. Only the fixed head of the
  // second request is compared here; its last byte is the kind of the area, 1.
  EXPECT_EQ(sent[0], Hex("A0 07") + W16(42));
  EXPECT_EQ(sent[1].substr(0, 4), Hex("A0 04 01 01"));
  EXPECT_EQ(CommandForm->FPlacedObjectId, 42);
  EXPECT_EQ(OwnRole->FBusyMode, 2);
  EXPECT_EQ(SceneCtrl->FTimedAction, 1);
  // Out of the held tool's reach.
  OwnRole->FWorkTool = 45251;
  // The work begun above still runs, yet the distance notice comes, so this refusal doesn't depend
  // on the character being free.
  MenuHandler->FMouseX = 300;
  At(M().IndexOf(42, WorkAreaKind)).Click();
  EXPECT_EQ(Notices().back(), GB("距离太远，无法工作或授权"));
}

// Clicks on the own areas: the farm's press starts it bare and again with
// the held tool; a press while the work runs starts nothing again; the
// server reclaiming the area worked in ends the work.
TEST_F(ItemNpcTest, WorkUnderWayIsNotStartedAgainAndEndsWhenItsAreaIsReclaimed) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  OwnRole->FJing = 100;
  // A held tool (reach 12800) next to the own man at (100, 100).
  OwnRole->FWorkTool = 45204, OwnRole->FWorkToolDurability = 100, OwnRole->FWorkToolCharges = 5;
  // The held tool as the work request carries it: code 45204 as 94 B0, durability 100 as 64 00 and
  // 5 charges as 05.
  const std::string tool = Hex("94 B0 64 00 05");
  Code189(2, WorkRecord(59301, 1001, 42, 150, 150, 1) + WorkRecord(59667, 1001, 43, 150, 150, 1));
  // TakeRequests empties the queue, so each press returns only what that one click sent.
  const auto press = [&](uint16_t Area) {
    MenuHandler->FMouseX = 110, MenuHandler->FMouseY = 110;
    At(M().IndexOf(Area, WorkAreaKind)).Click();
    return TakeRequests();
  };
  // The bare request has five zero bytes where the second one carries the tool's code, durability
  // and charges, so both have the same length.
  EXPECT_EQ(press(43), (std::vector<std::string>{Hex("A0 04 01 04") + W16(43) + Hex("00 00 00 00 00"),
                                                 Hex("A0 04 01 04") + W16(43) + tool}));
  EXPECT_EQ(OwnRole->FBusyMode, 0);  // the farm keeps the character free
  EXPECT_EQ(press(42), (std::vector<std::string>{Hex("A0 07") + W16(42), Hex("A0 04 01 01") + W16(42) + tool}));
  ASSERT_EQ(OwnRole->FBusyMode, 2);
  const size_t notices = Notices().size();
  const std::vector<std::string> again = press(42);
  // Asking for the worker list is repeated, but no second A0 04 goes out, and the unchanged number
  // of notices shows that the click is passed over silently.
  EXPECT_EQ(again, std::vector<std::string>{Hex("A0 07") + W16(42)});
  EXPECT_EQ(Notices().size(), notices);
  // The owner works without authorisation for the area.
  ASSERT_EQ(OwnRole->FWorkAreaId, 0);
  MouseCursor->SetShape(63);
  // FWorkAreaId is 0 here, so the reclaimed area has to be recognised as the one being worked in
  // without it. Comparing that field alone would leave the character busy.
  Code189(2, WorkRecord(59301, 1001, 42, 150, 150, 2));
  EXPECT_EQ(M().IndexOf(42, WorkAreaKind), -1);
  EXPECT_EQ(Notices().back(), GB("你的工作区已被回收了"));
  EXPECT_EQ(OwnRole->FBusyMode, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(SceneCtrl->FTimedAction, 0);
}

// Five frames run in a circle and use the pictures 1, 2, 3, 1, 2, so the sixth draw starts again
// with the first. Each frame is drawn at three points, which the three sampled pixels check.
TEST_F(ItemNpcTest, FishingAreasCycleTheirPicturesAtThreePoints) {
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  M().LoadPictures(WorkAreaKind);
  const uint16_t colours[3] = {0x1111, 0x2222, 0x3333};  // yfish, rfish, bfish
  for (int i = 0; i < 3; ++i) M().Pictures[size_t(ItemNpcPics::Fish + i)] = Plain(48, 480, colours[i]);
  TDorv_ItemNpc& fish = At(M().AddItem(1, WorkAreaKind, 300, 300, 9, 2));  // origin (268, 275)
  // Starts the frame's time at the present clock, so that the first step is due after a full
  // interval like the later ones.
  fish.LastFrameTick = TickClock;
  const uint16_t expected[] = {0x1111, 0x2222, 0x3333, 0x1111, 0x2222, 0x1111};
  for (int k = 0; k < 6; ++k) {
    const uint16_t colour = expected[k];
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = 0;
    fish.Draw(0, 0);
    EXPECT_EQ(BackBuffer->ScanLine(275)[268], colour);
    EXPECT_EQ(BackBuffer->ScanLine(275 + 25)[268 - 40], colour);  // row 2 offsets
    EXPECT_EQ(BackBuffer->ScanLine(275 + 30)[268 + 40], colour);
    // A step needs more than 250 ms. The tick at exactly 250 leaves FrameA alone, and the one a
    // millisecond later moves it.
    TickClock += 250;
    fish.Tick();
    EXPECT_EQ(fish.FrameA, k % 5);  // no step at exactly 250 ms
    TickClock += 1;
    fish.Tick();
  }
}

// --- Stall places -----------------------------------------------------------------------

std::string Goods(int Count, int Byte = 1) {
  // Each entry is three bytes, a leading byte and the item code. The codes count up from 30000.
  std::string s;
  for (int i = 0; i < Count; ++i) s += B(Byte) + W16(30000 + i);
  return s;
}

// A count byte, then each text behind its own length byte, so a text can have at most 255 bytes.
std::string Lines(std::initializer_list<const char*> Texts) {
  std::string s = B(int(Texts.size()));
  for (const char* t : Texts) s += B(int(std::string(t).size())) + t;
  return s;
}

// Setting up a stall also lays out its goods as ground items and marks and turns the owner.
// Removing it has to clear the goods and the mark again.
TEST_F(ItemNpcTest, StallsShowTenGoodsAndSkipWrappingGoodsBytes) {
  Man(2002, 800, 600);
  M().AddStall(2002, 800, 600, 3, 0, Goods(12));
  EXPECT_EQ(GdItemManager->FCount, 10);
  const Twb_Man& man = *wb_Mans->FindMan(2002);
  EXPECT_EQ(man.FEffectFlags & 8, 8);
  EXPECT_EQ(man.FDirection, 4);
  const TDorv_ItemNpc& stall = At(M().IndexOf(2002, StallKind));
  // The left edge is 800 - 140. The top is only 10 above the given y here, whereas the stall of
  // sub-kind 1 in the footprint case sits 70 above it.
  EXPECT_EQ(stall.Left, 660);
  EXPECT_EQ(stall.Top, 590);
  M().RemoveStall(2002);
  EXPECT_EQ(GdItemManager->FCount, 0);
  EXPECT_EQ(man.FEffectFlags & 8, 0);
  M().AddStall(2002, 800, 600, 3, 0, Goods(2, 235) + Goods(2, 236) + Goods(1, 255));
  // Five entries come in and two stay: 235 is accepted, while 236 and 255 are skipped one by one
  // without ending the list.
  EXPECT_EQ(GdItemManager->FCount, 2);
}

TEST_F(ItemNpcTest, StallMessagesOfCode189) {
  ItemNpcManager.reset();
  ControlForm = std::make_unique<Twb_ControlForm>();
  Man(2002, 800, 600);
  // The first owner is not on the map: only the second stall comes.
  const std::string rec1 = I32(3003) + B(1) + B(0) + B(0) + Lines({"a"});
  const std::string rec2 = I32(2002) + B(2) + B(0) + B(1) + Goods(1) + Lines({"sale", "cheap"});
  // The first record is skipped but must still be read to its end, as the second one begins right
  // behind its texts.
  Code189(26, rec1 + rec2);
  ASSERT_TRUE(ItemNpcManager);
  EXPECT_EQ(M().IndexOf(3003, StallKind), -1);
  EXPECT_GE(M().IndexOf(2002, StallKind), 0);
  const Twb_Man& man = *wb_Mans->FindMan(2002);
  EXPECT_EQ(man.FStallSign.LineCount, 2);
  EXPECT_EQ(man.FStallSign.Lines[1], "cheap");
  EXPECT_EQ(man.FStallSign.Colour, 31);
  Code189(27, I32(2002));
  EXPECT_EQ(M().IndexOf(2002, StallKind), -1);
  // Sub 46 for the own player sets the own-stall flag; 47 without a manager clears it only.
  Code189(46, I32(1001) + I32(500) + I32(400) + B(9) + B(0) + B(0) + Lines({"x"}) + B(3) + "Bob");
  const TDorv_ItemNpc& own = At(M().IndexOf(1001, StallKind));
  EXPECT_EQ(own.OwnerName, "Bob");
  EXPECT_EQ(own.AdvertColour, 43008);
  EXPECT_EQ(own.AdvertCount, 1);
  // The flag belongs to the own player's stall and is kept in the control form, apart from the
  // manager. That is why message 47 can clear it below when no manager exists.
  EXPECT_EQ(ControlForm->FStallOpen, 1);
  ItemNpcManager.reset();
  Code189(47, I32(1001));
  EXPECT_EQ(ControlForm->FStallOpen, 0);
  EXPECT_FALSE(ItemNpcManager);
}

// Message 189 sub 27 and 47 remove a long list of ids in one go: the
// stalls, the stall goods, the stall marks and the own-stall flag end as
// removing each id in turn leaves them, for ids held once, twice (two
// stalls of one owner, the id repeated), with goods but no stall, and not
// at all.
TEST_F(ItemNpcTest, StallRemovalsOfManyIdsEndAsOneByOne) {
  // Each list of ids is run twice from the same start, once through RemoveStall id by id and once
  // as a single message, and the two end states are compared.
  ControlForm = std::make_unique<Twb_ControlForm>();
  struct Held {
    std::vector<std::pair<int32_t, int32_t>> Objects;  // kind, id by slot
    std::vector<int32_t> ItemOwners;                   // by slot, -2 free
    std::vector<int32_t> Flags;
    int32_t OwnStall;
  };
  const std::vector<int32_t> owners = {2002, 3003, 4004, 1001};
  auto fill = [&] {
    // New managers for each run give the same slot numbers, without which the comparison by slot
    // would mean nothing.
    ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    for (size_t k = 0; k < owners.size(); ++k) {
      Man(owners[k], 300 + 400 * int32_t(k), 600);
      M().AddStall(owners[k], 300 + 400 * int32_t(k), 600, 3, 0, Goods(3 + int(k)));
    }
    // Made directly, this stall has no goods of its own, so owner 3003 has two stall objects but
    // one set of goods.
    M().CreateStallObject(3003, 900, 900, 2, 0);  // a second stall of one owner
    M().RemoveStall(4004);
    // The stall of 4004 was just removed together with its goods; this puts back a single item, so
    // removal by owner must find goods without a stall to lead to them.
    GdItemManager->AddOwnedItem(30001, 5, 100, 100, 0, 4004, 16);  // goods with no stall
    M().AddItem(2002, WorkAreaKind, 50, 50, 1, 0);  // not a stall: stays
    ControlForm->FStallOpen = 1;
  };
  auto held = [&] {
    // Objects and goods are recorded in slot order up to the high-water marks, so a different slot
    // left free or a different mark shows up too, not only a different number of objects.
    Held h;
    for (int32_t i = 0; i < M().HighWater; ++i)
      if (const TDorv_ItemNpc* o = M().GetItem(i)) h.Objects.emplace_back(o->Kind, o->Id);
    for (int32_t i = 0; i < GdItemManager->FHighWater; ++i)
      h.ItemOwners.push_back(GdItemManager->FItems[size_t(i)] ? GdItemManager->FItems[size_t(i)]->FOwnerId : -2);
    for (const int32_t id : owners) h.Flags.push_back(wb_Mans->FindMan(id)->FEffectFlags);
    h.OwnStall = ControlForm->FStallOpen;
    return h;
  };
  const std::vector<std::vector<int32_t>> lists = {
      {}, {7777}, {3003}, {3003, 3003}, {4004, 2002, 1001, 8888}, {9, 3003, 2002, 3003, 1001, 4004, 2002}};
  for (const uint8_t sub : {27, 47})
    for (const std::vector<int32_t>& ids : lists) {
      fill();
      for (const int32_t id : ids) M().RemoveStall(id);
      const Held expected = held();
      fill();
      std::string body;
      for (const int32_t id : ids) body += I32(id);
      Code189(sub, body);
      const Held got = held();
      EXPECT_EQ(got.Objects, expected.Objects) << int(sub) << " " << ids.size();
      EXPECT_EQ(got.ItemOwners, expected.ItemOwners) << int(sub) << " " << ids.size();
      EXPECT_EQ(got.Flags, expected.Flags) << int(sub) << " " << ids.size();
      EXPECT_EQ(got.OwnStall, expected.OwnStall) << int(sub) << " " << ids.size();
    }
}

// The shown line changes once more than 3000 ms have passed and steps over empty texts, wrapping
// at the end: from 0 to 1, then 3, then past 4 and 0 back to 1.
TEST_F(ItemNpcTest, AdvertsAlternateBetweenTheNonEmptyLines) {
  // CreateStallObject takes its texts from these staging fields, so they must be filled before the
  // call. The count of 5 includes the empty lines.
  M().StageAdverts = {"", "two", "", "four", ""};
  M().StageAdvertCount = 5;
  TDorv_ItemNpc& stall = At(M().CreateStallObject(2002, 500, 500, 1, 0));
  std::vector<int> shown;
  for (int step = 0; step < 5; ++step) {
    TickClock += 3001;
    stall.DrawStallAdverts(0, 0);
    shown.push_back(stall.AdvertIndex);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 3, 1, 3, 1}));
}

// The bubble is drawn from the picture numbers the stage looked up on
// entering the world (right half "vendor03", left half "vendor04"), not
// looked up by name on every draw; -1 draws no bubble.
TEST_F(ItemNpcTest, StallBubbleComesFromTheStagesPictureNumbers) {
  ScopedDataFolder data;
  constexpr uint16_t RightColour = 0x1111, LeftColour = 0x2222;
  WriteDataArchive("pic\\menu.mrg",
                   {{"vendor03", BuildCachePicEntry(20, 10, std::vector<uint16_t>(200, RightColour))},
                    {"vendor04", BuildCachePicEntry(20, 10, std::vector<uint16_t>(200, LeftColour))}});
  // The picture cache is made anew so that it reads the archive just written in the temporary data
  // folder.
  FreeCachePicDB();
  CreateCachePicDB(2, 2);
  Surface frame(800, 600);
  Surface* const savedSurface = BackSurface;
  BackSurface = &frame;
  M().StageAdverts = {"a", "", "", "", ""};
  M().StageAdvertCount = 1;
  // With x at 100 the stall is in the left half of the screen, where the bubble comes from
  // FStallBubbleLeft.
  TDorv_ItemNpc& stall = At(M().CreateStallObject(2002, 100, 300, 1, 0));  // left half
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  const int32_t sx = stall.Left, sy = stall.Top;  // the camera at (0, 0)
  const auto bubble = [&] { return frame.Pixel(sx + 140 + 5, sy - 140 + 2); };
  // The numbers point at each other's pictures. A draw that used FStallBubbleLeft shows the colour
  // of vendor03, while a lookup of vendor04 by name would show the other colour.
  StageCtrl->FStallBubbleRight = CachePicDB->GetPicture("vendor04");  // swapped on purpose
  StageCtrl->FStallBubbleLeft = CachePicDB->GetPicture("vendor03");
  stall.DrawStallAdverts(0, 0);
  EXPECT_EQ(bubble(), RightColour);
  // Wipes the first bubble, so the pixel reads 0 afterwards only if the second draw left it alone.
  frame.Fill(0);
  StageCtrl->FStallBubbleLeft = -1;
  stall.DrawStallAdverts(0, 0);
  EXPECT_EQ(bubble(), 0);
  // frame is a local, so the global pointer must be set back before it goes. The checks above
  // don't end the case early, so this line is reached when one fails.
  BackSurface = savedSurface;
  FreeCachePicDB();
}

// --- The grill window -------------------------------------------------------------------

TEST_F(ItemNpcTest, GrillWindowWithoutItsCampfireClosesAtOnce) {
  // No click came before, so no campfire is remembered for the list. The window closes itself and
  // still reports this with request 98 13.
  Activity(26, W16(44051));
  EXPECT_FALSE(Barbecue);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 13")});
}

TEST_F(ItemNpcTest, GrillWindowGridDropsAndClose) {
  // Food goes to bag 4 (kind 34).
  ScopedItemKinds kinds({{44051, 34}, {44052, 34}, {44053, 34}, {44054, 34}, {44055, 34}, {44056, 34},
                         {44057, 34}, {44058, 34}, {44059, 34}, {44060, 34}, {44061, 34}, {44062, 34},
                         {44063, 34}, {44064, 34}, {44065, 34}, {44066, 34}, {44067, 34}});
  M().AddItem(7001, CampfireKind, 300, 300, 1, 0);
  // 21 pieces over 17 codes, so the first four codes appear twice. Pieces of the same code stay
  // separate, which gives 22 grid entries with the busy one below.
  for (int i = 0; i < 21; ++i) OwnRole->AddItem(uint16_t(44051 + (i % 17)), 5, 1, 0);
  OwnRole->AddItem(44052, 5, 1, 3);  // busy: shown as such, not free
  CommandForm->FPlacedObjectId = 7001;
  Activity(26, W16(44051) + W16(44052));
  ASSERT_TRUE(Barbecue);
  EXPECT_EQ(Barbecue->CampfireId, 7001);
  // The remembered id is used up by opening the window, so a later list can't be tied to this
  // campfire by mistake.
  EXPECT_EQ(CommandForm->FPlacedObjectId, 0);
  EXPECT_EQ(Barbecue->GrillItems, (std::vector<uint16_t>{44051, 44052}));
  EXPECT_EQ(Barbecue->GrillableCount, 22);
  EXPECT_EQ(Barbecue->MaxRow, 4);
  EXPECT_EQ(Barbecue->Grillables[21].Availability, 3);
  EXPECT_EQ(MenuHandler->FModal, 1);
  // The bar's down arrow, drawn 4 pixels above its foot, scrolls the grid a
  // row, and back up.
  const TRect bar = Barbecue->ScrollBar->ScreenRect();
  // The lower arrow is pressed first, which brings FirstRow to 1, then the upper one, which brings
  // it back to 0.
  for (const int32_t y : {bar.Bottom - 10, bar.Top + 10}) {
    MenuHandler->FMouseX = bar.Left + 10;
    MenuHandler->FMouseY = y;
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, bar.Left + 10, y);
    MenuHandler->MouseUp(0, 0, bar.Left + 10, y);
    EXPECT_EQ(Barbecue->FirstRow, y > bar.Top + 10 ? 1 : 0);
  }
  // A drop on the grill's fixed rectangle puts the item on.
  TDorv_BarbeImage& cell = *Barbecue->Cells[0];
  // Marks the cell as holding a piece without painting it, since the drop is about a filled cell.
  cell.SetEmpty(false);
  // (241, 186) is just inside the grill's rectangle; the drop at (240, 185) further down misses it
  // by a pixel each way and sends nothing.
  cell.MouseUp(0, 241, 186);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 14") + I32(7001) + W16(44051) + W16(5) + B(1)});
  // Availability changes from free to 2 with the sent request; the busy piece in entry 21 has 3
  // instead.
  EXPECT_EQ(Barbecue->Grillables[0].Availability, 2);
  cell.SetEmpty(false);
  cell.MouseUp(0, 240, 185);  // neither a slot nor the grill
  EXPECT_TRUE(TakeRequests().empty());
  // Slots count from 1 for drops.
  EXPECT_EQ(Barbecue->SlotAt(110 + 132, 50 + 92), 1);
  // Slot squares are 44 pixels wide, counted from the window's corner at (110, 50): an offset of
  // 43 is still slot 10, while 44 past the start of slot 1 hits nothing.
  EXPECT_EQ(Barbecue->SlotAt(110 + 87 + 43, 50 + 136 + 43), 10);
  EXPECT_EQ(Barbecue->SlotAt(110 + 132 + 44, 50 + 92), -1);
  Barbecue->AddGrillItem(44060);
  Barbecue->RemoveGrillItem(44052);
  // A code that is not on the grill changes nothing.
  Barbecue->RemoveGrillItem(1);
  EXPECT_EQ(Barbecue->GrillItems, (std::vector<uint16_t>{44051, 44060}));
  // The campfire goes: the manager's tick closes the window.
  M().RemoveItem(7001, CampfireKind);
  // Removing the campfire doesn't close the window by itself; the next tick finds it gone, closes
  // the window and reports it.
  M().Tick();
  EXPECT_FALSE(Barbecue);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 13")});
  MenuHandler->FlushQueues();
}

// A grill list longer than the grill (184/26) keeps the first items the
// grill holds.
TEST_F(ItemNpcTest, AGrillListLongerThanTheGrillKeepsWhatTheGrillHolds) {
  M().AddItem(7001, CampfireKind, 300, 300, 1, 0);
  CommandForm->FPlacedObjectId = 7001;
  std::string list;
  // Neighbouring entries differ, so the last kept item tells which part of the list stayed.
  for (int i = 0; i < 3000; ++i) list += W16(uint16_t(44051 + i % 17));
  Activity(26, list);
  ASSERT_TRUE(Barbecue);
  ASSERT_EQ(Barbecue->GrillItems.size(), size_t(TDorv_Barbecue::GrillSlots));
  EXPECT_EQ(Barbecue->GrillNames.size(), size_t(TDorv_Barbecue::GrillSlots));
  // With ten slots this is 44051 + 9 = 44060, the tenth item sent. A grill that kept the end of
  // the list would hold a different code here.
  EXPECT_EQ(Barbecue->GrillItems.back(), 44051 + TDorv_Barbecue::GrillSlots - 1);
  Barbecue->Close();
  MenuHandler->FlushQueues();
}

}  // namespace
