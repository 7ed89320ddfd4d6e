/*
 * Feeds hand-built gush bodies to the manager, moves the tick clock by hand and checks where the
 * items are after each step. Most tests call AddFromMessage and StepAll directly; the later ones
 * send the message through a receive table and let whole map frames do the stepping. Landed items
 * are looked up in the ground item manager, so the fixture makes both shared managers anew for
 * each test. Flight speed is overwritten wherever a position is computed from the time flown.
 */
#include "scene/gush_items.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/effect_fixture.h"
#include "testkit/cart_view_fixture.h"
#include "testkit/own_ship_fixture.h"
#include "world/wb_npc.h"

namespace {

// Low byte first: 300 (0x012C) becomes the bytes 2C 01.
std::string Word(uint16_t V) { return {char(V & 0xFF), char(V >> 8)}; }

// The body after the sub-code: mode, burst point, then 9-byte records.
std::string GushHead(uint8_t Mode, uint16_t X, uint16_t Y) {
  // Five bytes: 1 + 2 + 2. Mode 0 is a zero byte, which std::string keeps as content.
  return std::string(1, char(Mode)) + Word(X) + Word(Y);
}
std::string GushRecord(uint16_t Code, uint16_t Count, uint8_t Kind, uint16_t ToX, uint16_t ToY) {
  // Nine bytes, 2 + 2 + 1 + 2 + 2, which has to equal the manager's RecordSize.
  return Word(Code) + Word(Count) + char(Kind) + Word(ToX) + Word(ToY);
}

class Gush : public EffectFixture {
protected:
  Gush() {
    // A fixed seed makes the random draws repeat from run to run.
    RandSeed = 1234;
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    GushItemMrg = std::make_unique<TGorp_GushItemMrg>();
  }
  ~Gush() override {
    // A test may already have freed the manager through FreeEndedShow; resetting an empty pointer
    // does nothing.
    GushItemMrg.reset();
    GdItemManager.reset();
  }
  // A landed or removed item can still be read here: its slot keeps the object with FActive
  // cleared.
  TGorp_GushItem& Item(int32_t Slot) { return *GushItemMrg->FItems[size_t(Slot)]; }
  // Moves the clock on and steps every item.
  void StepAfter(uint32_t Ms) {
    TickClock += Ms;
    GushItemMrg->StepAll();
  }
};

TEST_F(Gush, AnItemLandingOnTheBurstPointLandsAtOnceAndLiesAtTheNextStep) {
  // The landing point is 2 and 1 pixels off, a distance of about 2.2 and so below ShortestFlight
  // (5).
  GushItemMrg->AddFromMessage(GushHead(0, 200, 300) + GushRecord(77, 5, 2, 202, 301));
  EXPECT_TRUE(Item(0).FLanded);
  EXPECT_EQ(GdItemManager->FCount, 0);
  StepAfter(50);
  ASSERT_EQ(GdItemManager->FCount, 1);
  const Twb_GroundItem& ground = *GdItemManager->GetItem(0);
  EXPECT_EQ(ground.FItemId, 77);
  EXPECT_EQ(ground.FDurability, 5);
  EXPECT_EQ(ground.FCharges, 2);
  EXPECT_EQ(ground.FX, 202);
  EXPECT_EQ(ground.FY, 301);
  EXPECT_FALSE(Item(0).FActive);
  // The next step finds nothing in the air; the manager goes before the next
  // frame's collection, not while this frame's draw list may hold its items.
  StepAfter(50);
  ASSERT_NE(GushItemMrg, nullptr);
  TGorp_GushItemMrg::FreeEndedShow();
  EXPECT_EQ(GushItemMrg, nullptr);
}

TEST_F(Gush, AHorizontalFlightKeepsItsRowWhileTheArcRisesAndFalls) {
  GushItemMrg->AddFromMessage(GushHead(0, 100, 100) + GushRecord(1, 1, 0, 300, 100));
  TGorp_GushItem& item = Item(0);
  ASSERT_EQ(item.FDistance, 200);
  EXPECT_EQ(item.FHalfDistance, 100);
  EXPECT_GE(item.FApex, -149);
  EXPECT_LE(item.FApex, -50);
  item.FSpeed = 1000;  // one pixel a millisecond: d is the time flown
  struct Case {
    uint32_t At;
    // The arc is a parabola around the halfway point: 50 pixels from it the height is 50 * 50 /
    // FArcFactor + FApex. With a factor of 100 and an apex of -100 that gives 25 - 100 = -75, the
    // same on both sides.
    int32_t X, Height;
  } cases[] = {{50, 150, int32_t(std::trunc(2500.0 / item.FArcFactor + item.FApex))},
               {100, 200, item.FApex},
               {150, 250, int32_t(std::trunc(2500.0 / item.FArcFactor + item.FApex))},
               {200, 300, 0}};
  uint32_t flown = 0;
  for (const Case& c : cases) {
    // At counts from the start of the flight while StepAfter wants the time since the last step,
    // so each round passes the difference, here 50 ms.
    StepAfter(c.At - flown);
    flown = c.At;
    SCOPED_TRACE(c.At);
    EXPECT_EQ(item.FX, c.X);
    EXPECT_EQ(item.FY, 100);
    EXPECT_EQ(item.FHeight, c.Height);
  }
  EXPECT_LT(cases[0].Height, 0);
}

TEST_F(Gush, AVerticalFlightMovesOnlyInYAndTheLastStepSnapsOntoTheLandingPoint) {
  // With equal X the slope dy/dx has no finite value, so this flight covers the case where Y must
  // advance without it.
  GushItemMrg->AddFromMessage(GushHead(0, 100, 300) + GushRecord(1, 1, 0, 100, 100));
  TGorp_GushItem& item = Item(0);
  item.FSpeed = 1000;
  // 60 ms at 1000 pixels a second is 60 pixels upwards: 300 - 60 = 240.
  StepAfter(60);
  EXPECT_EQ(item.FX, 100);
  EXPECT_EQ(item.FY, 240);
  EXPECT_LT(item.FHeight, 0);
  StepAfter(170);  // 230 pixels flown: past the point
  EXPECT_EQ(item.FX, 100);
  EXPECT_EQ(item.FY, 100);
  EXPECT_EQ(item.FHeight, 0);
  EXPECT_TRUE(item.FLanded);
}

TEST_F(Gush, AStepAfterALongPauseLandsTheItemOnItsPoint) {
  GushItemMrg->AddFromMessage(GushHead(0, 0, 0) + GushRecord(1, 1, 0, 65535, 65000));
  // This many milliseconds times a speed of 2 or more no longer fits a signed 32-bit integer, yet
  // the item must land exactly. The target near 65535 also shows that coordinates are read as
  // unsigned.
  StepAfter(2000000000);
  EXPECT_TRUE(Item(0).FLanded);
  EXPECT_EQ(Item(0).FX, 65535);
  EXPECT_EQ(Item(0).FY, 65000);
  EXPECT_EQ(Item(0).FHeight, 0);
}

TEST_F(Gush, StepsComeAtMostEvery50Milliseconds) {
  GushItemMrg->AddFromMessage(GushHead(0, 100, 100) + GushRecord(1, 1, 0, 300, 100));
  TGorp_GushItem& item = Item(0);
  item.FSpeed = 1000;
  StepAfter(49);
  EXPECT_EQ(item.FX, 100);
  // The skipped 49 ms are not lost: the position follows from the whole 50 ms since the start,
  // hence 50 pixels.
  StepAfter(1);
  EXPECT_EQ(item.FX, 150);
}

TEST_F(Gush, TheGushCharacterStandsAtTheBurstWhileItemsFly) {
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(9, TGorp_GushItemMrg::GushNpc, ""));
  // Hidden first, so that only the mode 1 message can have made it visible.
  npc.SetVisible(false);
  GushItemMrg->AddFromMessage(GushHead(1, 400, 410) + GushRecord(1, 1, 0, 500, 410));
  EXPECT_TRUE(npc.FVisible);
  EXPECT_EQ(npc.FPosX, 400);
  EXPECT_EQ(npc.FPosY, 410);
  // The 100 pixel flight now takes 100 ms, so one step of 150 ms ends it.
  Item(0).FSpeed = 1000;
  StepAfter(150);  // lands and lies on the ground
  EXPECT_EQ(GdItemManager->FCount, 1);
  EXPECT_TRUE(npc.FVisible);
  StepAfter(50);  // nothing is left in the air
  EXPECT_FALSE(npc.FVisible);
}

TEST_F(Gush, AnItemRemovedInTheAirNeverLands) {
  // The two records differ only in their code, so the removal must compare it to take the right
  // one.
  GushItemMrg->AddFromMessage(GushHead(0, 100, 100) + GushRecord(8, 3, 1, 300, 100) +
                              GushRecord(9, 3, 1, 300, 100));
  GdItemManager->RemoveGroundItem(8, 3, 300, 100, 1);
  EXPECT_FALSE(Item(0).FActive);
  // Up to ten seconds of flight. StepAll only marks an ended show, so the manager stays valid
  // through the remaining rounds.
  for (int i = 0; i < 200; ++i) StepAfter(50);
  ASSERT_EQ(GdItemManager->FCount, 1);
  EXPECT_EQ(GdItemManager->GetItem(0)->FItemId, 9);
}

TEST_F(Gush, ShortBodiesAndCutRecordsStopTheReading) {
  // One byte short of a full head: not even the mode may be taken over.
  GushItemMrg->AddFromMessage(GushHead(1, 1, 1).substr(0, 4));
  EXPECT_EQ(GushItemMrg->FMode, 0);
  EXPECT_EQ(GushItemMrg->FCount, 0);
  const std::string record = GushRecord(1, 1, 0, 50, 50);
  // The cut record has 8 of its 9 bytes and is dropped, while the whole one before it stays.
  GushItemMrg->AddFromMessage(GushHead(0, 10, 10) + record + record.substr(0, 8));
  EXPECT_EQ(GushItemMrg->FCount, 1);
}

TEST_F(Gush, TheSlotsEndAt1999AndFreedOnesAreReused) {
  std::string body = GushHead(0, 10, 10);
  // Slots fill from 0, so code and slot number agree up to 1998; the record with code 1999 finds
  // no room.
  for (int i = 0; i < 2000; ++i) body += GushRecord(uint16_t(i), 1, 0, 500, 500);
  GushItemMrg->AddFromMessage(body);
  EXPECT_EQ(GushItemMrg->FCount, TGorp_GushItemMrg::MaxSlots);
  EXPECT_EQ(GushItemMrg->FindItem(1998, 1, 500, 500, 0), 1998);
  EXPECT_EQ(GushItemMrg->FindItem(1999, 1, 500, 500, 0), -1);
  // Slot 5 becomes the only hole, so the next item must go there.
  GushItemMrg->Release(5);
  GushItemMrg->AddFromMessage(GushHead(0, 10, 10) + GushRecord(4242, 1, 0, 500, 500));
  EXPECT_EQ(GushItemMrg->FindItem(4242, 1, 500, 500, 0), 5);
}

TEST_F(Gush, TheGushMessageMakesTheManagerWhenMissing) {
  GushItemMrg.reset();
  ReceiveTable table;
  Contests::RegisterHandlers(table);
  // Sub-code 10 is not the gush's and must not make a manager; 0xD3 (211) is.
  table.Dispatch(*StageCtrl, 169, "\x0A" + GushHead(0, 10, 10) + GushRecord(1, 1, 0, 90, 90));
  EXPECT_EQ(GushItemMrg, nullptr);
  table.Dispatch(*StageCtrl, 169, "\xD3" + GushHead(0, 10, 10) + GushRecord(1, 1, 0, 90, 90));
  ASSERT_NE(GushItemMrg, nullptr);
  EXPECT_EQ(GushItemMrg->FindItem(1, 1, 90, 90, 0), 0);
}

// On a ground map, a headquarters map and a home map as on a scene map the
// frames draw the gush's items in the air and land them.
TEST_F(Gush, EveryKindOfMapDrawsTheGushAndLandsIt) {
  ReceiveTable table;
  Contests::RegisterHandlers(table);
  for (const TSceneMode mode :
       {TSceneMode::OpenMap, TSceneMode::Town, TSceneMode::HqMap, TSceneMode::HomeGrounds}) {
    SCOPED_TRACE(int(mode));
    SceneCtrl->FSceneMode = mode;
    // Fresh managers for each mode, so an item landed in the previous round cannot satisfy the
    // checks.
    GushItemMrg.reset();
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    table.Dispatch(*StageCtrl, 169, "\xD3" + GushHead(0, 100, 100) + GushRecord(44001, 2, 0, 180, 160));
    ASSERT_NE(GushItemMrg, nullptr);
    bool drawnInTheAir = false;
    // At most 500 frames of 20 ms, ten seconds; the loop ends early once Paint has freed the
    // manager.
    for (int frame = 0; frame < 500 && GushItemMrg; ++frame) {
      TickClock += 20;
      MapCtrl->Paint();
      // The list's pointers are still valid after Paint, because an ended show is freed only
      // before a later frame's collection.
      for (int32_t n = 0; n < MapCtrl->FDrawCount; ++n)
        if (dynamic_cast<TGorp_GushItem*>(MapCtrl->FDrawList[size_t(n)].Obj)) drawnInTheAir = true;
    }
    EXPECT_TRUE(drawnInTheAir);
    EXPECT_TRUE(GushItemMrg == nullptr) << "the show ends once everything landed";
    EXPECT_GE(GdItemManager->FindItem(44001, 2, 180, 160, 0, Twb_GroundItem::Lying), 0);
  }
}

// The rider looking inside his carriage, and the captain on his deck at
// sea, see none of the map, yet a gush announced out there flies on and its
// items land on time.
TEST_F(Gush, AGushLandsWhileTheOwnManSeesOnlyHisCarriageOrHisDeck) {
  ReceiveTable table;
  Contests::RegisterHandlers(table);
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  for (const bool deck : {false, true}) {
    SCOPED_TRACE(deck ? "deck" : "carriage");
    if (deck) {
      PutOwnManOnDeck(1001);
      OwnRole->FBoatId = 1001;
    } else {
      PutCartManager();
      SetCartInsideView(true);
      OwnRole->FCartId = 103;
    }
    GushItemMrg.reset();
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    table.Dispatch(*StageCtrl, 169, "\xD3" + GushHead(0, 100, 100) + GushRecord(44001, 2, 0, 180, 160));
    ASSERT_NE(GushItemMrg, nullptr);
    for (int frame = 0; frame < 500 && GushItemMrg; ++frame) {
      TickClock += 20;
      // Nothing of the gush is collected here, so the landing depends on Paint stepping the items
      // even when the map is out of sight.
      MapCtrl->Paint();
      for (int32_t n = 0; n < MapCtrl->FDrawCount; ++n)
        ASSERT_EQ(dynamic_cast<TGorp_GushItem*>(MapCtrl->FDrawList[size_t(n)].Obj), nullptr)
            << "the map outside is not drawn";
    }
    EXPECT_TRUE(GushItemMrg == nullptr) << "the show ends once everything landed";
    EXPECT_GE(GdItemManager->FindItem(44001, 2, 180, 160, 0, Twb_GroundItem::Lying), 0);
    // Both ids are cleared before the managers go, so the deck round does not start with the own
    // man still in a carriage.
    OwnRole->FCartId = 0;
    OwnRole->FBoatId = 0;
    FreeCartManager();
    FreeBoatManager();
  }
}

}  // namespace
