#include "social/family/child_records.h"

#include <gtest/gtest.h>

#include "platform/tick_clock.h"
#include "social/family/children.h"
#include "testkit/child_route_writer.h"
#include "testkit/child_world.h"
#include "world/wb_player.h"

namespace {

// Walker and child records of a child of player 2000 + N.
TChildRecordFields Child(int32_t N, uint8_t Mode, uint16_t Location = 0, uint8_t Walked = 0) {
  TChildRecordFields c;
  c.Id = TDorv_ChildMan::ChildIdOf(2000 + N);
  c.Name = "kid" + std::to_string(N);
  c.Mode = Mode;
  c.LocationCode = Location;
  c.WalkedSeconds = Walked;
  c.X = 500;
  c.Y = 500;
  return c;
}

TDorv_ChildMan* Actor(int32_t Id) { return ChildManager->GetChild(ChildManager->IndexOfChild(Id)); }

}  // namespace

TEST(ChildRecords, AWalkerIsPlacedWhereItsRouteProgressPutsIt) {
  ChildWorld world(1000);
  struct Case {
    uint8_t Walked;
    uint32_t StoredAgoMs;
    int32_t Point;  // the route point the walker stands on or starts from
  } cases[] = {
      {0, 0, 0},        // 0 s: from the first point
      {3, 0, 4},        // 520 px make 4 s, above 3: the walk goes on from point 4
      {250, 10000, 19},  // 250 + 10 s stop at 255, past the line's end
  };
  for (const Case& c : cases) {
    KidManager = std::make_unique<TDorv_KidManager>();
    ChildManager = std::make_unique<TDorv_ChildManager>();
    const TChildRecordFields fields = Child(1, 5, 121, c.Walked);
    TickClock = 1000000 - c.StoredAgoMs;
    TWalkerRecord walker;
    const std::string bytes = WalkerRecordBytes(fields);
    RecordReader r(bytes);
    walker.Read(r);
    const int32_t index = KidManager->StoreWalker(walker);
    TickClock = 1000000;
    KidManager->PlaceWalker(index, 1);
    const TDorv_ChildMan* child = Actor(fields.Id);
    ASSERT_TRUE(child) << int(c.Walked);
    EXPECT_EQ(child->Map, 1000);
    EXPECT_EQ(child->Route.Map, 1000);
    EXPECT_EQ(child->Route.Line, 2);
    EXPECT_EQ(child->X, 100 + 130 * c.Point) << int(c.Walked);
    EXPECT_EQ(child->Y, 400);
    EXPECT_EQ(child->Action, c.Point < 19 ? TDorv_ChildMan::Walk : TDorv_ChildMan::Stand) << int(c.Walked);
  }
}

TEST(ChildRecords, WalkersOfAnotherCityOrAnUnknownLineAreOnlyStored) {
  ChildWorld world(2000);
  std::string list = WalkerRecordBytes(Child(1, 5, 121, 3)) + WalkerRecordBytes(Child(2, 5, 231, 3));
  list += std::string(34, '\0');  // a short rest is ignored
  KidManager->LoadWalkerList(list);
  EXPECT_EQ(KidManager->FUsed, 2);
  EXPECT_EQ(ChildManager->FUsed, 0);  // 121 is city 1's, 231 names no line
  // Back in city 1 the walker of 121 is placed, the other is not.
  world.MoveTo(1000);
  KidManager->PlaceWalkersOnMap();
  EXPECT_TRUE(Actor(Child(1, 5).Id));
  EXPECT_EQ(ChildManager->FUsed, 1);
  // A city the children have no way through keeps its walkers' records only.
  world.MoveTo(15000);
  ChildManager->ClearOthers();
  KidManager->PlaceWalkersOnMap();
  KidManager->SetWalkerLocation(Child(1, 5).Id, 1521);
  EXPECT_EQ(ChildManager->FUsed, 0);
  EXPECT_EQ(KidManager->Record(KidManager->IndexOfKid(Child(1, 5).Id)).LocationCode, 1521);
}

TEST(ChildRecords, AWalkerAtTheEndOfItsCityPathWaitsThereUnseen) {
  ChildWorld world(10701);
  TWalkerRecord walker;
  const std::string bytes = WalkerRecordBytes(Child(3, 6, 10701, 200));
  RecordReader r(bytes);
  walker.Read(r);
  KidManager->PlaceWalker(KidManager->StoreWalker(walker), 107);
  const TDorv_ChildMan* child = Actor(walker.Id);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->X, 200 + 130 * 5);
  EXPECT_EQ(child->Y, 300);
  EXPECT_EQ(child->Map, 10701);
  EXPECT_EQ(child->Visible, 0);
  EXPECT_EQ(child->Action, TDorv_ChildMan::Stand);
}

TEST(ChildRecords, BothFormsShareOneRecordAndKeepEachOthersFields) {
  ChildWorld world(2000);
  TChildRecordFields fields = Child(4, 0, 121, 9);
  fields.WorkItem = 777;
  KidManager->LoadWalkerList(WalkerRecordBytes(fields));
  TChildListRecord kid;
  const std::string bytes = ChildRecordBytes(fields);
  RecordReader r(bytes);
  kid.Read(r);
  EXPECT_EQ(KidManager->StoreKid(kid), 0);
  EXPECT_EQ(KidManager->FUsed, 1);
  const TKidRecord& rec = KidManager->Record(0);
  EXPECT_EQ(rec.LocationCode, 121);  // carried by the walker form only
  EXPECT_EQ(rec.WalkedSeconds, 9);
  EXPECT_EQ(rec.WorkItem, 777);
  EXPECT_EQ(rec.X, 500);
  EXPECT_EQ(rec.Name.Text(), "kid4");
  TChildListRecord out;
  EXPECT_EQ(KidManager->GetKid(fields.Id, out), 0);
  EXPECT_EQ(out.WorkPlace, 0);
  EXPECT_EQ(out.Disguise, 0);
}

TEST(ChildRecords, RemovingLowersTheUsedCountPastEmptyRecordsOnly) {
  ChildWorld world(2000);
  std::string list;
  for (int n = 0; n < 4; ++n) list += WalkerRecordBytes(Child(n, 5, 231));
  KidManager->LoadWalkerList(list);
  KidManager->RemoveKid(Child(1, 5).Id);
  EXPECT_EQ(KidManager->FUsed, 4);  // a hole in the middle
  KidManager->RemoveKid(Child(2, 5).Id);
  KidManager->RemoveKid(Child(3, 5).Id);
  EXPECT_EQ(KidManager->FUsed, 1);
  // The first empty record is taken again.
  KidManager->LoadWalkerList(WalkerRecordBytes(Child(9, 5, 231)));
  EXPECT_EQ(KidManager->IndexOfKid(Child(9, 5).Id), 1);
}

TEST(ChildRecords, WalkersExpireAfter155SecondsAndOtherChildrenNever) {
  ChildWorld world(2000);
  KidManager->LoadWalkerList(WalkerRecordBytes(Child(1, 5, 231)) + WalkerRecordBytes(Child(2, 0, 231)));
  TickClock += 155000;
  KidManager->ExpireWalkers();
  EXPECT_EQ(KidManager->FUsed, 2);  // "more than" is strict
  TickClock += 1;
  ChildManager->Tick();
  EXPECT_EQ(KidManager->IndexOfKid(Child(1, 5).Id), -1);
  EXPECT_GE(KidManager->IndexOfKid(Child(2, 0).Id), 0);
  TickClock += 100000000;
  ChildManager->Tick();
  EXPECT_GE(KidManager->IndexOfKid(Child(2, 0).Id), 0);
}

TEST(ChildRecords, AFullTableDropsNewRecordsAndNeverIndexesMinusOne) {
  ChildWorld world(1000);
  std::string list;
  for (int n = 0; n < TDorv_KidManager::Capacity; ++n) list += WalkerRecordBytes(Child(n, 0, 231));
  KidManager->LoadWalkerList(list);
  ASSERT_EQ(KidManager->FUsed, TDorv_KidManager::Capacity);
  // One more walker, in this city: not stored, not placed.
  KidManager->LoadWalkerList(WalkerRecordBytes(Child(5000, 5, 121, 2)));
  EXPECT_EQ(KidManager->IndexOfKid(Child(5000, 5).Id), -1);
  EXPECT_EQ(ChildManager->FUsed, 0);
  TChildListRecord kid;
  kid.Id = Child(5001, 0).Id;
  EXPECT_EQ(KidManager->StoreKid(kid), -1);
  // A known id is still stored over its record.
  KidManager->LoadWalkerList(WalkerRecordBytes(Child(7, 6, 231)));
  EXPECT_EQ(KidManager->Record(7).Mode, 6);
}

TEST(ChildRecords, AManComingIntoViewBringsHisChildWhenItIsWithHim) {
  ChildWorld world(1000);
  world.PutMan(2001, 800, 600);
  world.PutMan(2002, 900, 600);
  TChildListRecord kid;
  for (int n : {1, 2}) {
    const std::string bytes = ChildRecordBytes(Child(n, n == 1 ? 0 : 2));
    RecordReader r(bytes);
    kid.Read(r);
    KidManager->StoreKid(kid);
  }
  PlayerManager->GetPlayer(PlayerManager->IndexOf(2001))->FHasChild = 1;
  KidManager->ShowChildOfMan(2002, -1);  // his child is busy: not with him
  KidManager->ShowChildOfMan(2001, -1);
  EXPECT_FALSE(Actor(Child(2, 2).Id));
  const TDorv_ChildMan* child = Actor(Child(1, 0).Id);
  ASSERT_TRUE(child);
  EXPECT_LE(std::abs(child->X - 800), 60);
  EXPECT_LE(std::abs(child->Y - 600), 60);
}
