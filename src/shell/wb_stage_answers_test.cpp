// The server's answers that settle what the client started: the own drop
// (codes 16 and 168, and 53 when the item goes before its answer, alone or
// in a long list) and a map script waiting for the server (code 129),
// each through the dispatcher as the drain hands them over.
#include <gtest/gtest.h>

#include "scene/Mirt_EventClass.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/effect_fixture.h"
#include "testkit/world_bodies.h"

namespace {

class StageAnswers : public EffectFixture {
protected:
  // Item 31 gets a row of its own, of a kind the first bag holds, whatever
  // an earlier test left in the table.
  StageAnswers() : FSavedRow(ItemCodeMap[31]), FSavedRecord(ItemTable[OwnRow]) {
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    ItemTable[OwnRow] = TItemRecord{};
    for (int kind = 0; kind < 256; ++kind)
      if (Twb_Role::BagOfKind(uint8_t(kind)) == 1) {
        ItemTable[OwnRow].Kind = uint8_t(kind);
        break;
      }
    ItemCodeMap[31] = OwnRow;
  }
  ~StageAnswers() override {
    GdItemManager.reset();
    ItemCodeMap[31] = FSavedRow;
    ItemTable[OwnRow] = FSavedRecord;
  }
  static constexpr uint16_t OwnRow = ItemTableRows - 1;
  const uint16_t FSavedRow;
  const TItemRecord FSavedRecord;
  // The own drop of item 31 as the drop command leaves it: the bag piece
  // locked (state 19) and a placeholder on the ground at (60, 70).
  Twb_GroundItem* StartDrop() {
    EXPECT_TRUE(OwnRole->AddItem(31, 4, 2, 19));
    return GdItemManager->AddOwnedItem(31, 4, 60, 70, 2, -1, 16);
  }
  const std::string Record = GroundItemRecord(31, 4, 2, 60, 70);
};

TEST_F(StageAnswers, ARefusedDropTakesThePlaceholderAndFreesThePiece) {
  StartDrop();
  StageCtrl->Dispatch(16, Record);
  EXPECT_EQ(GdItemManager->FCount, 0);
  EXPECT_TRUE(OwnRole->RemoveItem(31, 4, 2, 0));  // an ordinary piece again
}

TEST_F(StageAnswers, ADoneDropLeavesTheItemLyingAndThePieceGone) {
  Twb_GroundItem* placeholder = StartDrop();
  StageCtrl->Dispatch(168, Record);
  ASSERT_EQ(GdItemManager->FCount, 1);
  EXPECT_EQ(placeholder->FState, Twb_GroundItem::Lying);
  EXPECT_EQ(OwnRole->CountItem(31), 0);
}

// A pick-up of the same item waiting at the same place is what the answer
// settles first: 16 keeps the picked copy, the drop still waits.
TEST_F(StageAnswers, APickUpWaitingAtThePlaceIsSettledBeforeTheDrop) {
  Twb_GroundItem* placeholder = StartDrop();
  Twb_GroundItem* lying = GdItemManager->AddItem(31, 4, 60, 70, 2);
  GdItemManager->MarkPickRequested(lying);
  StageCtrl->Dispatch(16, Record);
  ASSERT_EQ(GdItemManager->FCount, 1);
  EXPECT_EQ(GdItemManager->GetItem(0), placeholder);
  EXPECT_EQ(placeholder->FState, Twb_GroundItem::Placeholder);
  EXPECT_TRUE(OwnRole->RemoveItem(31, 4, 2, 19));  // the drop's piece still locked
}

// The dropped item leaves the map before the drop's answer: the placeholder
// goes and so does the locked piece. Another item of the same identity lying
// there is the one that went, and the drop still waits for its answer.
TEST_F(StageAnswers, TheOwnDropGoneBeforeItsAnswerTakesTheLockedPiece) {
  StartDrop();
  StageCtrl->Dispatch(53, Record);
  EXPECT_EQ(GdItemManager->FCount, 0);
  EXPECT_EQ(OwnRole->CountItem(31), 0);
  EXPECT_FALSE(OwnRole->RemoveItem(31, 4, 2, 19));

  Twb_GroundItem* placeholder = StartDrop();
  GdItemManager->AddItem(31, 4, 60, 70, 2);
  StageCtrl->Dispatch(53, Record);
  ASSERT_EQ(GdItemManager->FCount, 1);
  EXPECT_EQ(GdItemManager->GetItem(0), placeholder);
  EXPECT_TRUE(OwnRole->RemoveItem(31, 4, 2, 19));
}

// A long 53 looks its pieces up where they lie: the ground and the relics
// end as the same records taken one message each leave them, for pieces
// lying, asked for and dropped (the own placeholder), two alike, one of
// another kind at the place, relics unclaimed, claimed and carried off, and
// records naming nothing there.
TEST_F(StageAnswers, ALongGoneListEndsAsItsRecordsOneByOne) {
  BodyManager = std::make_unique<Twb_BodyManager>();
  const auto fill = [this] {
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    BodyManager->ClearAll();
    OwnRole->ClearAllItems();
    StartDrop();
    GdItemManager->AddItem(40, 2, 10, 10, 1);
    GdItemManager->AddItem(40, 2, 10, 10, 1);
    GdItemManager->AddItem(40, 2, 10, 10, 3);
    GdItemManager->MarkPickRequested(GdItemManager->AddItem(41, 6, 12, 10, 1));
    BodyManager->AddRelic(7, 50, 1, 20, 20);
    BodyManager->AddRelic(7, 50, 1, 20, 20)->FState = 1;
    BodyManager->AddRelic(8, 51, 3, 22, 20)->FState = 2;
  };
  const std::vector<std::string> records = {
      GroundItemRecord(40, 2, 1, 10, 10), GroundItemRecord(99, 2, 1, 10, 10), Record,
      GroundItemRecord(40, 2, 1, 10, 10), GroundItemRecord(40, 2, 1, 10, 10), GroundItemRecord(41, 6, 1, 12, 10),
      GroundItemRecord(40, 2, 2, 10, 10), GroundItemRecord(50, 1, 0, 20, 20), GroundItemRecord(51, 3, 0, 22, 20),
      GroundItemRecord(50, 1, 0, 20, 20), GroundItemRecord(50, 1, 0, 20, 20), GroundItemRecord(0, 2, 1, 10, 10)};
  const auto held = [] {
    std::vector<std::vector<int32_t>> h;
    for (int32_t i = 0; i < GdItemManager->FHighWater; ++i)
      if (const Twb_GroundItem* g = GdItemManager->GetItem(i))
        h.push_back({i, g->FItemId, g->FDurability, g->FCharges, g->FX, g->FY, g->FState});
    for (int32_t i = 0; i < BodyManager->FHighWater; ++i)
      if (const Twb_Body* r = BodyManager->FRelics[size_t(i)].get())
        h.push_back({-i, r->FRelicId, r->FValue, r->FX, r->FY, r->FState});
    h.push_back({OwnRole->CountItem(31)});
    return h;
  };
  fill();
  for (const std::string& record : records) StageCtrl->Dispatch(53, record);
  const auto oneByOne = held();
  fill();
  std::string body;
  for (const std::string& record : records) body += record;
  StageCtrl->Dispatch(53, body);
  EXPECT_EQ(held(), oneByOne);
  EXPECT_EQ(GdItemManager->FCount, 1);  // the piece of kind 3
  BodyManager.reset();
}

TEST_F(StageAnswers, TheSceneSwitchAnswersTheWaitingMapScript) {
  AddRow(70, Row(0));
  AddRow(71, Row(0));
  EventPack->FWinEvent = 70;
  EventPack->FLoseEvent = 71;
  EventPack->FCurObject = {TEffectSource::EventObject, 12};
  const struct {
    uint8_t Sub;
    int32_t Event;  // -1: no event fires
  } cases[] = {{1, 70}, {2, 71}, {3, 71}, {0, -1}, {4, -1}};
  for (const auto& c : cases) {
    SceneCtrl->ClearEffects();
    EventPack->FWaitResult = 1;
    StageCtrl->Dispatch(129, std::string(1, char(c.Sub)));
    if (c.Event < 0) {
      EXPECT_EQ(SceneCtrl->FEffectCount, 0) << int(c.Sub);
      EXPECT_EQ(EventPack->FWaitResult, 1) << int(c.Sub);
      continue;
    }
    ASSERT_EQ(SceneCtrl->FEffectCount, 1) << int(c.Sub);
    EXPECT_EQ(SceneCtrl->FEffects[0]->EventIndex, c.Event);
    EXPECT_EQ(EventPack->FWaitResult, 0);
  }
  // Without the battle events the answer only ends the wait.
  SceneCtrl->ClearEffects();
  EventPack->FWaitResult = 0;
  EventPack->FWaitCheck = 1;
  StageCtrl->Dispatch(129, "\x02");
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
}

}  // namespace
