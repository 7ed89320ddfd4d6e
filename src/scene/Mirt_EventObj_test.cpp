// The map's event objects read from the map-object archives into the NPC
// and creature lists.
#include <gtest/gtest.h>

#include <vector>

#include "engine/wb_file.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/event_objects_fixture.h"
#include "testkit/event_archive_writer.h"
#include "testkit/map_objects_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

TEST_F(EventObjects, NpcsAndCreaturesAreListedInSlotOrder) {
  MapObjectFields walker = Object(9, 2, 30003, 5, 6);
  walker.ByteA = 2;
  walker.X2 = 7;
  walker.Y2 = 8;
  walker.Extra1[3] = 10;
  walker.Extra2[3] = 1;
  walker.Events = {4, 5};
  MapObjectFields hidden = Object(2, 2, 30002, -1, 0);
  hidden.ByteA = 1;
  hidden.Flag = 1;
  Write("NpcMrg3.mrg", "0512",
        BuildMapObjects("townMap", {walker, Object(7, 3, 201), Object(1, 0, 0), hidden,
                                    Object(5000, 2, 30009)}));
  Load(512);
  ASSERT_EQ(EventPack->FNpcPlacements.size(), 2u);  // slot 5000 is beyond the table
  const TNpcPlacement& first = EventPack->FNpcPlacements[0];
  EXPECT_EQ(first.Number, 2);
  EXPECT_EQ(first.CellX, -1);
  EXPECT_EQ(first.WalkKind, 0);  // not placed: no walk
  const TNpcPlacement& second = EventPack->FNpcPlacements[1];
  EXPECT_EQ(second.Number, 9);
  EXPECT_EQ(second.NpcId, 30003);
  EXPECT_EQ(second.Name, "n9");
  EXPECT_EQ(second.CellX, 5);
  EXPECT_EQ(second.CellY, 6);
  EXPECT_EQ(second.WalkKind, 2);
  EXPECT_EQ(second.SecondCellY, 8);
  EXPECT_EQ(second.WindowStart[3], 10);
  EXPECT_EQ(second.WindowEnd[3], 1);
  ASSERT_EQ(EventPack->FHunterPlacements.size(), 1u);
  EXPECT_EQ(EventPack->FHunterPlacements[0].EventObject, 7);
  EXPECT_EQ(EventPack->FHunterPlacements[0].NpcId, 201);
}

TEST_F(EventObjects, TheSecondArchivesStandInAndAMissingMapHasNoObjects) {
  Write("NpcMrg2.mrg", "1201", BuildMapObjects("scene", {Object(0, 2, 30001)}));
  TMirt_Condition always;
  always.Type = 7;
  Write("EvtMrg2.mrg", "1201", BuildEventTables({{1, {0}, {}}}, {always}, {}));
  Write("EvtMrg3.mrg", "0512", BuildEventTables({{1, {}, {}}, {1, {}, {}}}, {}, {}));
  Load(1201);
  EXPECT_EQ(EventPack->FNpcPlacements.size(), 1u);
  EXPECT_EQ(EventPack->Events.Count, 1);
  EXPECT_EQ(EventPack->Conditions.Count, 1);
  // The third events archive wins where it holds the map.
  Write("EvtMrg3.mrg", "1201", BuildEventTables({{1, {}, {}}, {1, {}, {}}}, {}, {}));
  Load(1201);
  EXPECT_EQ(EventPack->Events.Count, 2);
  EXPECT_EQ(EventPack->Conditions.Count, 0);
  // A map in neither archive has no objects and no events.
  MirtObjArray->LoadMap(1300);
  EXPECT_TRUE(EventPack->FNpcPlacements.empty());
  EXPECT_EQ(EventPack->Events.Count, 0);
}

TEST_F(EventObjects, ARecordCutShortEndsTheReading) {
  std::string bytes = BuildMapObjects("t", {Object(0, 2, 30001), Object(1, 2, 30002)});
  Write("NpcMrg3.mrg", "0100", bytes.substr(0, bytes.size() - 3));
  Load(100);
  EXPECT_EQ(EventPack->FNpcPlacements.size(), 1u);
  // An event count beyond the entry ends it too.
  MapObjectFields big = Object(3, 2, 30003);
  big.Events = {1};
  bytes = BuildMapObjects("t", {Object(0, 2, 30001), big});
  bytes[bytes.size() - 8] = '\x7F';  // the event count's low byte of the second record
  Write("NpcMrg3.mrg", "0100", bytes);
  Load(100);
  EXPECT_EQ(EventPack->FNpcPlacements.size(), 1u);
}

}  // namespace

TEST_F(EventObjects, TheTitleGivesTheMapUnitAndMapNumbersArePadded) {
  struct Case {
    const char* Title;
    uint8_t SceneFlag;
  };
  for (const Case& c : {Case{"townMap", 0}, Case{"oldmap", 0}, Case{"scene", 1}, Case{"ap", 1},
                        Case{"MAP", 1}}) {
    Write("NpcMrg3.mrg", "0512", BuildMapObjects(c.Title, {Object(0, 2, 30001)}));
    Load(512);
    EXPECT_EQ(EventPack->SceneFlag, c.SceneFlag) << c.Title;
    EXPECT_EQ(MirtObjArray->Objects[0].Id, 30001) << c.Title;
  }
}

TEST_F(EventObjects, HitTestsByTypeAndUnit) {
  MapObjectFields trigger = Object(0, 0, 1, 2, 3);
  trigger.Width = 48;
  trigger.Height = 30;
  MapObjectFields encounter = Object(1, 1, 1, 5, 5);
  encounter.Width = encounter.Height = 40;
  MapObjectFields unplaced = Object(2, 0, 1, -1, 0);
  unplaced.Width = unplaced.Height = 10000;
  Write("NpcMrg3.mrg", "0001", BuildMapObjects("groundMap", {trigger, unplaced}));
  Write("NpcMrg2.mrg", "0002", BuildMapObjects("scene", {encounter}));
  Load(1);
  const TMirt_Object& t = MirtObjArray->Objects[0];
  EXPECT_TRUE(t.HitTest(96, 144));
  EXPECT_FALSE(t.HitTest(144, 144));
  EXPECT_FALSE(t.HitTest(96, 174));
  EXPECT_FALSE(t.HitTest(95, 144));
  EXPECT_FALSE(MirtObjArray->Objects[2].HitTest(-48, 0));
  MirtObjArray->LoadMap(2);
  const TMirt_Object& e = MirtObjArray->Objects[1];
  EXPECT_TRUE(e.HitTest(100, 100));
  EXPECT_TRUE(e.HitTest(119, 119));
  EXPECT_TRUE(e.HitTest(81, 81));
  EXPECT_FALSE(e.HitTest(120, 100));
  EXPECT_FALSE(e.HitTest(80, 100));
}

TEST_F(EventObjects, NineHundredNpcsListTheFirst801BySlot) {
  std::vector<MapObjectFields> npcs;
  for (uint16_t slot = 0; slot < 900; ++slot) npcs.push_back(Object(uint16_t(899 - slot), 2, 30001));
  Write("NpcMrg3.mrg", "0512", BuildMapObjects("t", npcs));
  Load(512);
  ASSERT_EQ(EventPack->FNpcPlacements.size(), 801u);
  EXPECT_EQ(EventPack->FNpcPlacements.back().Number, 800);
}

TEST_F(EventObjects, APushedNpcTakesTheFirstFreeSlotBelow801) {
  Write("NpcMrg3.mrg", "0512", BuildMapObjects("t", {Object(0, 2, 30001), Object(2, 2, 30002)}));
  Load(512);
  // 41, a dropped word, id 30005, (7, 8), direction 3, slot 9, "ab", one
  // event 12.
  const std::string body("\x29\x00\x00\x35\x75\x07\x00\x08\x00\x03\x09\x00\x02" "ab" "\x01\x0C\x00", 18);
  EventPack->ParsePushedObject(41, body);
  const TMirt_Object& o = MirtObjArray->Objects[1];
  EXPECT_EQ(o.Id, 30005);
  EXPECT_EQ(o.X, 7);
  EXPECT_EQ(o.Y, 8);
  EXPECT_EQ(o.Name, "ab");
  EXPECT_EQ(o.Events, std::vector<int32_t>{12});
  ASSERT_GE(EventPack->FNpcPlacements.size(), 2u);
  EXPECT_EQ(EventPack->FNpcPlacements[1].NpcId, 30005);
  // A body cut short adds nothing; other sub-codes add nothing.
  EventPack->ParsePushedObject(41, body.substr(0, 8));
  EventPack->ParsePushedObject(42, body);
  EXPECT_EQ(MirtObjArray->Objects[3].Id, -1);
  // No free slot below 801: nothing.
  for (int32_t slot = 0; slot < 801; ++slot) MirtObjArray->Objects[size_t(slot)].Id = 1;
  EventPack->ParsePushedObject(41, body);
  EXPECT_EQ(MirtObjArray->Objects[801].Id, -1);
}

namespace {

// The objects of the effect fixture's scene map 1201 (20-pixel units, the
// own man at (100, 100)) read from the archives, with the creatures placed
// from the creature list.
class SceneObjects : public EffectFixture {
protected:
  SceneObjects() {
    Files::ForceDirectories(DataFolder + "pic");
    HunterManager = std::make_unique<Twb_HunterManager>();
  }
  ~SceneObjects() override {
    MirtObjArray.reset();
    HunterManager.reset();
  }
  void Load(const std::vector<MapObjectFields>& Objects) {
    WriteMapObjectsEntry("NpcMrg3.mrg", "1201", BuildMapObjects("scene", Objects));
    // A fresh pack too, which opens the event archives as they are now.
    MirtObjArray.reset();
    EventPack.reset();
    MirtObjArray = std::make_unique<TMirt_objArray>();
    MirtObjArray->LoadMap(1201);
  }
};

}  // namespace

// A creature that reaches the own man engages him (its event starts) only
// when the own man is no observer (ids 90..400), wears no hiding cloak in slot 8, is
// not entering a battle and meets both of the map's requirements; else it
// lets him go.
TEST_F(SceneObjects, ACreatureEngagesOnlyWhenItsEntryRulesHold) {
  struct Case {
    const char* What;
    int32_t OwnId = 1001;
    uint8_t CloakSlot = 8;
    int16_t Cloak = 0;
    uint8_t FightAnim = 0;
    uint8_t Key1 = 0, Op1 = 0;
    int32_t Value1 = 0;
    uint8_t Key2 = 0, Op2 = 0;
    int32_t Value2 = 0;
    bool Engages = true;
  };
  const std::vector<Case> cases = {
      {.What = "no requirements"},
      {.What = "id 90", .OwnId = 90, .Engages = false},
      {.What = "id 400", .OwnId = 400, .Engages = false},
      {.What = "id 89", .OwnId = 89},
      {.What = "id 401", .OwnId = 401},
      {.What = "cloak 23045", .Cloak = 23045, .Engages = false},
      {.What = "cloak 23046", .Cloak = 23046, .Engages = false},
      {.What = "item 23047 in slot 8", .Cloak = 23047},
      {.What = "cloak in slot 7", .CloakSlot = 7, .Cloak = 23045},
      {.What = "entering a battle", .FightAnim = 1, .Engages = false},
      {.What = "strength >= 50", .Key1 = 30, .Op1 = 0, .Value1 = 50},
      {.What = "strength >= 51", .Key1 = 30, .Op1 = 0, .Value1 = 51, .Engages = false},
      {.What = "strength < 50", .Key1 = 30, .Op1 = 1, .Value1 = 50, .Engages = false},
      {.What = "strength = 50", .Key1 = 30, .Op1 = 2, .Value1 = 50},
      {.What = "strength <> 50", .Key1 = 30, .Op1 = 3, .Value1 = 50, .Engages = false},
      {.What = "second only: courage <> 7", .Key2 = 31, .Op2 = 3, .Value2 = 7, .Engages = false},
      {.What = "second only: courage <> 8", .Key2 = 31, .Op2 = 3, .Value2 = 8},
      {.What = "both hold", .Key1 = 30, .Value1 = 50, .Key2 = 31, .Op2 = 2, .Value2 = 7},
      {.What = "the second fails",
       .Key1 = 30, .Value1 = 50, .Key2 = 31, .Op2 = 1, .Value2 = 7, .Engages = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Twb_Man& own = PutOwnMan(1201, 100, 100, c.OwnId);
    own.FFightAnim = c.FightAnim;
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(c.OwnId);
    OwnRole->FStrength = 50;
    OwnRole->FCourage = 7;
    OwnRole->FEquipment[c.CloakSlot].ItemId = c.Cloak;
    MapObjectFields creature;
    creature.Slot = 4;
    creature.ObjType = 3;
    creature.Id = 201;
    creature.X = 5;
    creature.Y = 6;  // (100, 120), 20 pixels from the own man
    creature.Events = {0};
    creature.Key1 = c.Key1;
    creature.Op1 = c.Op1;
    creature.Value1 = c.Value1;
    creature.Key2 = c.Key2;
    creature.Op2 = c.Op2;
    creature.Value2 = c.Value2;
    Load({creature});
    AddRow(0, Row(0));
    HunterManager->Clear();
    HunterManager->LoadMapHunters();
    Twb_Hunter* h = HunterManager->GetHunter(0);
    ASSERT_NE(h, nullptr);
    SceneCtrl->ClearEffects();
    HunterManager->ApplyOrder(0, 1, c.OwnId);  // chase the own man
    h->Tick();
    EXPECT_EQ(h->FState, c.Engages ? 5 : 1);  // in an encounter, or let go
    EXPECT_EQ(SceneCtrl->FEffects.size(), c.Engages ? 1u : 0u);
    own.FFightAnim = 0;
  }
}

// While the own man wears a hiding cloak in slot 8 (or enters a battle) the
// encounter areas, NPCs and creatures under him are out of reach; a trigger
// area still takes him.
TEST_F(SceneObjects, TheCloakLeavesOnlyTriggerAreasUnderTheOwnMan) {
  std::vector<MapObjectFields> objects;
  for (uint8_t type = 0; type < 4; ++type) {
    MapObjectFields o;
    o.Slot = type;
    o.ObjType = type;
    o.Id = uint16_t(type == 2 ? 30001 : 201);
    o.X = o.Y = 5;  // (100, 100)
    o.Width = o.Height = 40;
    objects.push_back(o);
  }
  Load(objects);
  struct Case {
    const char* What;
    uint8_t Slot;
    int16_t Item;
    uint8_t FightAnim;
    std::vector<int32_t> Hit;
  };
  for (const Case& c : {Case{"nothing worn", 8, 0, 0, {0, 1, 2, 3}},
                        Case{"cloak 23045", 8, 23045, 0, {0}},
                        Case{"cloak 23046", 8, 23046, 0, {0}},
                        Case{"cloak in slot 7", 7, 23045, 0, {0, 1, 2, 3}},
                        Case{"entering a battle", 8, 0, 1, {0}}}) {
    OwnRole->FEquipment[7].ItemId = OwnRole->FEquipment[8].ItemId = 0;
    OwnRole->FEquipment[c.Slot].ItemId = c.Item;
    wb_Mans->MyRole->FFightAnim = c.FightAnim;
    std::vector<int32_t> hit;
    EventPack->FindObjectsAt(100, 100, 0, 0, hit);
    EXPECT_EQ(hit, c.Hit) << c.What;
  }
}

// An NPC's nine service numbers come from its first event when that is
// switched off, has no conditions and one effect of type 1: its numbers
// that are not negative, at their places. The first is the text it says.
TEST_F(SceneObjects, AnNpcsServicesAndSpeechComeFromAPlainFirstEvent) {
  TMirt_Effect list = Row(1);
  list.Numbers1 = {5, -1, 7, -3, 1, 2, 3, 4, 6, 9};
  TMirt_Effect other = Row(21);
  other.Numbers1 = list.Numbers1;
  TMirt_Condition always;
  always.Type = 7;
  WriteMapObjectsEntry("EvtMrg3.mrg", "1201",
                BuildEventTables({{0, {}, {0}},   // the plain list
                                  {1, {}, {0}},   // switched on
                                  {0, {0}, {0}},  // a condition
                                  {0, {}, {0, 0}},
                                  {0, {}, {1}}},  // an effect of type 21
                                 {always}, {list, other}));
  const std::vector<std::vector<int32_t>> firstEvents = {{0, 1}, {1, 0}, {2}, {3}, {4}, {}};
  std::vector<MapObjectFields> npcs;
  for (size_t i = 0; i < firstEvents.size(); ++i) {
    MapObjectFields o;
    o.Slot = uint16_t(i);
    o.Id = uint16_t(30001 + i);
    o.X = o.Y = 5;
    o.Events = firstEvents[i];
    npcs.push_back(o);
  }
  Load(npcs);
  const std::vector<int32_t> plain = {5, 0, 7, 0, 1, 2, 3, 4, 6}, none(9, 0);
  ASSERT_EQ(EventPack->FNpcPlacements.size(), npcs.size());
  for (size_t i = 0; i < npcs.size(); ++i) {
    const int32_t* s = EventPack->FNpcPlacements[i].Services;
    EXPECT_EQ(std::vector<int32_t>(s, s + 9), i == 0 ? plain : none) << "npc " << i;
  }
  SetText(5, "客官里面请");
  NPCManager->Clear();
  NPCManager->LoadMapNpcs();
  ASSERT_EQ(NPCManager->FUsedCount, int32_t(npcs.size()));
  EXPECT_EQ(NPCManager->GetNpc(0)->FSpeech, GB("客官里面请"));
  EXPECT_EQ(NPCManager->GetNpc(1)->FSpeech, "");
}
