// Non-player characters: placement, walking, speech, the click and the
// visibility rules, on the effect fixture's scene (map 1201, own man 1001
// at (100, 100), account "hero").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/DZ_MenuUnit.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/event_archive_writer.h"
#include "testkit/font_fixtures.h"
#include "testkit/main_role.h"
#include "testkit/own_man.h"
#include "testkit/temp_folder.h"
#include "testkit/test_paths.h"
#include "testkit/working_folder.h"
#include "testkit/world_bodies.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// Scene globals that the tests create on demand are dropped in the destructor, so none of them
// reaches the next test. ControlForm is cleared at the start as well; a test that needs it makes
// its own.
class NpcTest : public EffectFixture {
protected:
  NpcTest() { ControlForm = nullptr; }
  ~NpcTest() override {
    MirtObjArray.reset();
    ComChooseForm2.reset();
    MouseCursor.reset();
    MenuHandler.reset();
    MirtDraw.reset();
    ControlForm.reset();
    RankUnion.reset();
  }
  // An NPC of the map, shown.
  Twb_NPC& Npc(uint16_t Number, uint16_t Id, int32_t X = 200, int32_t Y = 200) {
    // AddNpc returns an index and GetNpc turns it into the object, which the helper uses without a
    // null check.
    Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(Number, Id, "npc"));
    // Position, home and start are made equal, so the NPC is at rest at home until a test changes
    // one of them.
    npc.FPosX = npc.FHomeX = npc.FStartX = X;
    npc.FPosY = npc.FHomeY = npc.FStartY = Y;
    npc.FVisible = 1;
    // Its map object: an NPC whose one event queues one effect.
    if (!MirtObjArray) MirtObjArray = std::make_unique<TMirt_objArray>();
    // Objects is indexed by Number, so two NPCs alive in one test need different numbers; a reused
    // number overwrites the earlier object.
    TMirt_Object& o = MirtObjArray->Objects[Number];
    o.Id = Id;
    o.ObjType = 2;
    o.Slot = Number;
    o.Events = {Number};
    AddRow(Number, Row(0));
    return npc;
  }
  // The events the NPCs' map objects ran: one queued effect each.
  size_t Happened() const { return SceneCtrl->FEffects.size(); }
  // Gives the number of the NPC, not its id, because the row was added under Number. Call it only
  // after something has happened: back() needs a non-empty list.
  int32_t LastHappened() const { return SceneCtrl->FEffectSources.back().Id; }
  // Takes cells, not pixels. LoadMapNpcs does the conversion, and the result depends on the scene
  // mode.
  static TNpcPlacement Placement(int16_t Number, uint16_t Id, int32_t CellX = 5, int32_t CellY = 6) {
    TNpcPlacement p;
    p.Number = Number;
    p.NpcId = Id;
    p.CellX = CellX;
    p.CellY = CellY;
    return p;
  }
  void Mode(TSceneMode M) { SceneCtrl->FSceneMode = M; }
  // Moves the own man and sets the scene's map number together, so that a rule reading either one
  // sees the same map.
  void OnMap(uint16_t Map) {
    PutOwnMan(Map, 100, 100, 1001);
    SceneCtrl->FMapNo = Map;
  }
};

// The error and the plain log of a test, read back.
class NpcLogTest : public NpcTest {
protected:
  // Members are built before the constructor's body runs, Logs first and then Folder, so the
  // working folder is already the temporary one when the logs open. On the way out FreeShellLogs
  // runs before either member is destroyed.
  NpcLogTest() : Folder(Logs.Native()) { InitShellLogs(); }
  ~NpcLogTest() override { FreeShellLogs(); }
  // Joins the files whose names start with the prefix and an underscore. The match is anchored at
  // the start, so "Log" does not pick up "ErrorLog_" files. Directory order is unspecified, so
  // tests count lines in the result and do not rely on their order.
  std::string LogText(const std::string& Prefix) const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Logs.Native() + "/log"))
      if (entry.path().filename().string().rfind(Prefix + "_", 0) == 0) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
      }
    return text;
  }
  // Counts plain substrings, so whatever the log writes before or after the message on its line
  // does not matter.
  static size_t Count(const std::string& Text, const std::string& Line) {
    size_t n = 0;
    for (size_t at = Text.find(Line); at != std::string::npos; at = Text.find(Line, at + 1)) ++n;
    return n;
  }
  TempFolder Logs;
  ScopedWorkingFolder Folder;
};

// With a gap of 800 ms, the click at 700799 comes 799 ms after the first and is refused, while the
// one at 700800 is taken. The last click also shows that a refusal does not restart the gap, or
// only 1 ms would have passed.
TEST_F(NpcLogTest, TheClickGapIsPerNpcAndLogged) {
  Twb_NPC& a = Npc(1, 30001);
  Twb_NPC& b = Npc(2, 30002);
  TickClock = 700000;
  a.DoSelect();
  EXPECT_EQ(Happened(), 1u);
  TickClock = 700799;
  a.DoSelect();  // refused
  b.DoSelect();  // another NPC: its own gap
  EXPECT_EQ(Happened(), 2u);
  EXPECT_EQ(LastHappened(), 2);
  EXPECT_EQ(Count(LogText("ErrorLog"),
                  "Twb_NPC.DoSelect(wb_NowTime=700799, FSelectTime=700000, wb_NPCGap=800)! account=hero"),
            1u);
  TickClock = 700800;
  a.DoSelect();
  EXPECT_EQ(Happened(), 3u);
}

// The cart check comes before the click is recorded: FSelectTime stays 0, so a refused click
// starts no gap.
TEST_F(NpcLogTest, RidingACartOnlyLogs) {
  Twb_NPC& npc = Npc(1, 41262);
  OwnRole->FCartId = 7;
  npc.DoSelect();
  EXPECT_EQ(Happened(), 0u);
  EXPECT_EQ(npc.FSelectTime, 0u);
  EXPECT_EQ(Count(LogText("ErrorLog"), "Twb_NPC.DoSelect(wb_Role1.FGetOnCartID=7)! account=hero"), 1u);
}

// PutTeam takes the leader first. Under leader 2002 the own man is a mere member and the click is
// only logged, in the plain log and not the error log. Once he leads, the dialogue runs. The
// second click goes to a new NPC, so no click gap from the first can affect it.
TEST_F(NpcLogTest, OnlyTheTeamLeaderGetsTheDialogue) {
  PutTeam(2002, {1001});
  Npc(1, 30001).DoSelect();
  EXPECT_EQ(Happened(), 0u);
  EXPECT_EQ(Count(LogText("Log"), "Twb_NPC.DoSelect(wb_Cursor.Kind = 0)! account=hero"), 1u);
  GroupManager->RemoveGroup(2002);
  PutTeam(1001, {2002});
  Npc(2, 30001).DoSelect();
  EXPECT_EQ(Happened(), 1u);
}

TEST_F(NpcLogTest, TheAttackCursorStartsBattlesOnlyWithSectNpcsOfHighIds) {
  MouseCursor = std::make_unique<Twb_Cursor>();
  struct Case {
    uint8_t Sect;
    uint16_t Id;
    bool Logged, Requested;
  };
  // The cases sit on both sides of each border. Sects 9 and 41 lie just outside the range 10 to 40
  // and do nothing; inside it, id 9999 is only logged and ids from 10000 up send the request.
  const Case cases[] = {{9, 10001, false, false}, {41, 10001, false, false},
                        {12, 9999, true, false},  {10, 10000, false, true},
                        {40, 10001, false, true}};
  uint16_t number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sect " << int(c.Sect) << " id " << c.Id);
    // Set again for each case, so that none depends on the cursor the previous click left behind.
    MouseCursor->SetShape(2);  // the PK cursor with Ctrl held
    Twb_NPC& npc = Npc(number++, c.Id);
    npc.FRecord.Bytes79[3] = c.Sect;
    npc.DoSelect();
    // The own man stops (his position may go out), then the battle request.
    const std::vector<std::string> requests = TakeRequests();
    const std::string battle = requests.empty() ? std::string() : requests.back();
    // The last request is the one that counts, and the battle request is recognised by its first
    // character '0'. An empty list stands for no request.
    EXPECT_EQ(!battle.empty() && battle[0] == '0', c.Requested);
    if (c.Requested) {
      // The id follows the first character, low byte first: 10000 is 0x2710 and arrives as 0x10,
      // 0x27.
      EXPECT_EQ(uint8_t(battle[1]) | uint8_t(battle[2]) << 8, c.Id);
      EXPECT_EQ(uint8_t(battle[11]), number - 1);  // the NPC's number after the set-up
    }
    // The log keeps growing over the cases. The counts still hold because the one id that is
    // logged, 9999, occurs in a single case.
    EXPECT_EQ(Count(LogText("ErrorLog"), "Twb_NPC.DoSelect(aid = " + std::to_string(c.Id) + ")! account=hero"),
              c.Logged ? 1u : 0u);
    EXPECT_EQ(Happened(), 0u);
  }
}

TEST_F(NpcTest, ACraftingNpcOpensTheCompositionWithin160Pixels) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Twb_NPC& npc = Npc(1, 41262);
  // With the view at the origin, mouse coordinates equal map coordinates, so the offsets below are
  // distances from the own man at (100, 100).
  MapCtrl->FViewLeft = MapCtrl->FViewTop = 0;
  MenuHandler->FMouseX = 100 + 96;
  MenuHandler->FMouseY = 100 + 128;  // 160 pixels from the own man
  npc.DoSelect();
  ASSERT_TRUE(ComChooseForm2);
  // The cast compares the low 16 bits as unsigned, since 41262 does not fit a signed 16-bit value.
  EXPECT_EQ(uint16_t(ComChooseForm2->FCategory), 41262);
  EXPECT_TRUE(Notices().empty());
  // Cleared so that a second opening would show. One pixel further down the squared distance is 96
  // * 96 + 129 * 129 = 25857, above 160 * 160 = 25600.
  ComChooseForm2->FCategory = 0;
  MenuHandler->FMouseY = 100 + 129;
  // Lets the click gap run out; otherwise the gap and not the distance could refuse the second
  // click.
  TickClock += 800;
  npc.DoSelect();
  EXPECT_EQ(ComChooseForm2->FCategory, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("距离太远，无法合成物品")});
  EXPECT_EQ(Happened(), 0u);  // the crafting NPCs stop the click
}

TEST_F(NpcTest, TheCompanionDialogOpensOnMap2000) {
  SceneCtrl->FMapNo = 2000;
  DZ_Menu = std::make_unique<TDZ_Menu>();
  Npc(1, 46004).DoSelect();
  EXPECT_EQ(DZ_Menu->FTalk->Shown, 1);
  EXPECT_EQ(Happened(), 1u);  // the dialogue still runs
  // The fixture's destructor does not cover DZ_Menu, so the test closes the dialog and frees the
  // menu itself. The checks above are EXPECTs, so a failed one still reaches this clean-up.
  DZ_Menu->FTalk->Close();
  DZ_Menu.reset();
}

// The walk has no distance to cover, yet it still passes through the walking state: one tick
// starts it, the next ends it and stamps FStopTick with the current time.
TEST_F(NpcTest, WalkKindOneWithTheSecondPointAtHomeStopsAtOnce) {
  Mode(TSceneMode::Battle);  // no ground to test
  Twb_NPC& npc = Npc(1, 30001, 300, 300);
  npc.FWalkKind = 1;
  npc.FSecondX = 300;
  npc.FSecondY = 300;
  TickClock = 800000;
  NPCManager->Tick();  // the stop tick is 0: the first walk starts at once
  EXPECT_EQ(npc.FWalkState, 1);
  TickClock += 20;
  NPCManager->Tick();
  EXPECT_EQ(npc.FWalkState, 0);
  EXPECT_EQ(npc.FPosX, 300);
  EXPECT_EQ(npc.FStopTick, TickClock);
}

TEST_F(NpcTest, AWanderTargetOnOddXPlusYMovesOnePixelRight) {
  Mode(TSceneMode::Battle);  // no free-cell search
  Twb_NPC& npc = Npc(1, 30001, 300, 301);
  npc.FWalkKind = 2;
  bool sawOdd = false;
  for (uint32_t seed = 1; seed < 200; ++seed) {
    RandSeed = seed;
    // Repeats the draws of PickWalkTarget in the same order, x before y, each from 75 pixels
    // before home to 74 past it. Setting the same seed again below makes the method draw the same
    // two numbers, so the order of its Random calls is part of what is tested.
    const int32_t x = 300 + Random(150) - 75, y = 301 + Random(150) - 75;
    RandSeed = seed;
    npc.PickWalkTarget();
    const bool odd = (x + y) % 2 != 0;
    sawOdd |= odd;
    // Only x is corrected: a drawn (310, 305) has an odd sum and becomes (311, 305), while (310,
    // 304) stays.
    EXPECT_EQ(npc.FTargetX, odd ? x + 1 : x);
    EXPECT_EQ(npc.FTargetY, y);
  }
  // Makes sure the seeds really produced an odd sum, or the loop would have proved nothing about
  // the correction.
  EXPECT_TRUE(sawOdd);
  // Near the map's edge a target below 1 becomes 0.
  npc.FHomeX = npc.FHomeY = 0;
  for (uint32_t seed = 1; seed < 50; ++seed) {
    RandSeed = seed;
    npc.PickWalkTarget();
    EXPECT_GE(npc.FTargetX, 0);
    EXPECT_GE(npc.FTargetY, 0);
    // The even sum must hold for the clamped point. A draw of (-3, 5) becomes (0, 5), whose sum is
    // odd again, so x has to end as 1.
    EXPECT_EQ((npc.FTargetX + npc.FTargetY) % 2, 0);
  }
}

TEST_F(NpcTest, AWalkOntoABlockedCellEndsStandingAndFacingAsBefore) {
  Mode(TSceneMode::OpenMap);
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWidth = MirtDraw->FHeight = 40;
  MirtDraw->SetCellBlocked(320, 200, true);  // the cell right of the NPC
  Twb_NPC& npc = Npc(1, 30001, 300, 200);
  npc.FWalkKind = 1;
  npc.FSecondX = 400;
  npc.FSecondY = 200;
  npc.FHomeX = 0;  // away from home: the walk goes to the second point's side
  npc.FHomeX = 400;
  TickClock = 800000;
  NPCManager->Tick();
  ASSERT_EQ(npc.FWalkState, 1);
  // Direction 6 is to the right, towards the second point.
  EXPECT_EQ(npc.FDirection, 6);
  TickClock += 300;  // 22 pixels on
  NPCManager->Tick();
  EXPECT_EQ(npc.FWalkState, 0);
  // The blocked walk is undone, not cut short: the NPC is back at 300 where it set out, not at 322
  // just inside the blocked cell, and it keeps the direction of the walk.
  EXPECT_EQ(npc.FPosX, 300);
  EXPECT_EQ(npc.FStartX, 300);
  EXPECT_EQ(npc.FDirection, 6);
}

TEST_F(NpcTest, InOtherScenesNpcsStandAtTheOriginAndAreNotDrawn) {
  EventPack->FNpcPlacements = {Placement(1, 30001, 5, 6), Placement(2, 30002, 7, 8)};
  struct Case {
    TSceneMode M;
    int32_t X, Drawn;
  };
  // The same cell column 5 becomes pixel 240 on the open map and 100 in the town. In battle and
  // mini-game scenes the NPCs are still loaded, so the count stays 2, but they stand at 0 and are
  // not collected for drawing.
  for (const Case& c : {Case{TSceneMode::OpenMap, 240, 2}, Case{TSceneMode::Town, 100, 2},
                        Case{TSceneMode::Battle, 0, 0}, Case{TSceneMode::MiniGame, 0, 0}}) {
    SCOPED_TRACE(int(c.M));
    Mode(c.M);
    // LoadMapNpcs is given an empty list for each mode, so the count below is that of a single
    // load.
    NPCManager->Clear();
    NPCManager->LoadMapNpcs();
    ASSERT_EQ(NPCManager->FUsedCount, 2);
    EXPECT_EQ(NPCManager->GetNpc(0)->FPosX, c.X);
    // Reset so that the count below is that of this one collection.
    MapCtrl->FDrawCount = 0;
    NPCManager->CollectInView(0, 0);
    EXPECT_EQ(MapCtrl->FDrawCount, c.Drawn);
  }
  Mode(TSceneMode::HqMap);  // headquarters load nothing
  NPCManager->Clear();
  NPCManager->LoadMapNpcs();
  EXPECT_EQ(NPCManager->FUsedCount, 0);
}

TEST_F(NpcTest, ConsecutiveSpeakersTakeConsecutiveLines) {
  for (int i = 0; i < 10; ++i) AddEventText(*EventPack, 500 + i, "line " + std::to_string(i));
  TNpcPlacement p = Placement(1, 30001);
  p.Services[0] = 500;
  TNpcPlacement q = Placement(2, 30002);
  q.Services[0] = 500;
  EventPack->FNpcPlacements = {p, q};
  NPCManager->LoadMapNpcs();
  Twb_NPC& a = *NPCManager->GetNpc(0);
  Twb_NPC& b = *NPCManager->GetNpc(1);
  EXPECT_EQ(a.FSpeech, "line 0");
  std::vector<std::string> spoken;
  for (int turn = 0; turn < 6; ++turn) {
    // A step of 4001 ms is long enough for both NPCs to move on to a new line every turn.
    TickClock += 4001;
    a.Tick();
    b.Tick();
    spoken.push_back(a.FSpeech + "/" + b.FSpeech);
  }
  EXPECT_EQ(spoken[0], "line 0/line 1");
  EXPECT_EQ(spoken[1], "line 2/line 3");
  EXPECT_EQ(spoken[5], "line 0/line 1");  // after line 9 the index starts again
}

TEST_F(NpcTest, Npc60457OnMap2496HidesForAMinuteWithANotice) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  OnMap(2496);
  Mode(TSceneMode::Town);
  Npc(1, 60457, 300, 300);
  ControlForm->FNpc60457Time = TickClock;
  // Ms counts from what FNpc60457Time holds at the call, not from the start of the test. After the
  // call with 63001 has begun a new minute, the last check therefore looks 1000 ms into that one.
  auto drawnAfter = [&](uint32_t Ms) {
    TickClock = ControlForm->FNpc60457Time + Ms;
    MapCtrl->FDrawCount = 0;
    NPCManager->CollectInView(0, 0);
    return MapCtrl->FDrawCount == 1;
  };
  // The cycle runs from the stamp: hidden up to 59999 ms, drawn from 60000 to 63000, then hidden
  // again with one notice.
  EXPECT_FALSE(drawnAfter(59999));
  EXPECT_TRUE(drawnAfter(60000));
  EXPECT_TRUE(drawnAfter(63000));
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(drawnAfter(63001));  // hides again: a new minute
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("留拔...")});
  EXPECT_FALSE(drawnAfter(1000));
}

// The two paths treat a window differently. At load, equal ends (4 to 4) mean no limit, and 10 to
// 1 wraps round midnight, showing at 10, 11, 0 and 1. At a change of the double hour, the 4 to 4
// window shows the NPC at 4 and hides it at 5.
TEST_F(NpcTest, TimeWindowsAtLoadAndAtTheDoubleHourChanges) {
  auto windowed = [&](int32_t From, int32_t To) -> Twb_NPC& {
    // Numbered from the used count, so that each windowed NPC gets its own map object.
    Twb_NPC& npc = Npc(uint16_t(NPCManager->FUsedCount + 1), 13009);
    npc.FWindowStart[3] = uint8_t(From);
    npc.FWindowEnd[3] = uint8_t(To);
    return npc;
  };
  Twb_NPC& same = windowed(4, 4);
  Twb_NPC& wrap = windowed(10, 1);
  std::string atLoadSame, atLoadWrap;
  for (int h = 0; h < 12; ++h) {
    SceneCtrl->FDoubleHour = uint8_t(h);
    same.ApplyVisibilityRules();
    wrap.ApplyVisibilityRules();
    atLoadSame += char('0' + same.FVisible);
    atLoadWrap += char('0' + wrap.FVisible);
  }
  EXPECT_EQ(atLoadSame, "111111111111");
  EXPECT_EQ(atLoadWrap, "110000000011");
  std::string changes;
  // Starts hidden, so the 1 at hour 4 has to come from the change and cannot be left over from the
  // loop above.
  same.FVisible = 0;
  for (int h = 0; h < 12; ++h) {
    NPCManager->OnDoubleHourChanged(h);
    changes += char('0' + same.FVisible);
  }
  EXPECT_EQ(changes, "000010000000");  // shown at 4, hidden at 5
}

// In double hour 1 loading shows this NPC while the change to that hour hides it. The two paths
// must therefore stay separate: sharing one rule would alter one of the results.
TEST_F(NpcTest, Npc56483DiffersAtLoadAndAtTheChange) {
  OnMap(3000);
  Twb_NPC& npc = Npc(1, 56483);
  SceneCtrl->FDoubleHour = 1;
  npc.ApplyVisibilityRules();
  EXPECT_EQ(npc.FVisible, 1);
  NPCManager->OnDoubleHourChanged(1);
  EXPECT_EQ(npc.FVisible, 0);
  NPCManager->OnDoubleHourChanged(0);
  EXPECT_EQ(npc.FVisible, 1);
}

// The rule sits in SetVisible itself, so even a direct request to show the NPC fails on map 8000,
// while the same call works on 8206.
TEST_F(NpcTest, Npc39003StaysHiddenOnMap8000) {
  OnMap(8000);
  Twb_NPC& npc = Npc(1, 39003);
  npc.SetVisible(1);
  EXPECT_EQ(npc.FVisible, 0);
  OnMap(8206);
  npc.SetVisible(1);
  EXPECT_EQ(npc.FVisible, 1);
}

// The directory's event-NPC places: entry id - 59000 (59000-59004), id -
// 59006 (59011-59024) and the two contest places (60234, 60235); the NPC
// shows at the place's point only on a world-event map the place names.
TEST_F(NpcTest, EventNpcsStandWhereTheDirectoryPlacesThem) {
  // The index follows from the id: 59002 - 59000 = 2 here and 59015 - 59006 = 9 in the next line.
  PlayerManager->FSceneNpcPlaces[2] = {59002, 3000, 640, 480};
  PlayerManager->FSceneNpcPlaces[9] = {59015, 3000, 100, 120};
  PlayerManager->FContestNpcPlaces[1] = {60235, 3000, 300, 320};
  PlayerManager->FSceneNpcPlaces[3] = {59003, 4000, 1, 1};  // another map
  PlayerManager->FSceneNpcPlaces[4] = {59000, 3000, 1, 1};  // another NPC's entry
  struct Case {
    uint16_t Map, Id;
    uint8_t Visible;
    int32_t X, Y;
  };
  // The hidden cases also expect (200, 200), the point where Npc puts them: a place that does not
  // match must not move the NPC. 59003 fails on the map, 59004 on the id in its entry, and 60234
  // has no entry set.
  const Case cases[] = {{3000, 59002, 1, 640, 480}, {3000, 59015, 1, 100, 120},
                        {3000, 60235, 1, 300, 320}, {3000, 59003, 0, 200, 200},
                        {3000, 59004, 0, 200, 200}, {3000, 60234, 0, 200, 200},
                        {3001, 59002, 0, 200, 200}};
  for (const Case& c : cases) {
    OnMap(c.Map);
    Twb_NPC& npc = Npc(1, c.Id);
    npc.ApplyVisibilityRules();
    EXPECT_EQ(npc.FVisible, c.Visible) << c.Id << " on " << c.Map;
    EXPECT_EQ(npc.FPosX, c.X) << c.Id;
    EXPECT_EQ(npc.FHomeY, c.Y) << c.Id;
    // Empties the list so that the next case can use number 1 again.
    NPCManager->Clear();
  }
  // The flags 1-6 show the NPCs 59005-59010.
  OnMap(1301);
  // Flag k belongs to NPC 59004 + k, so flag 3 shows 59007. 59008 would need flag 4, which is not
  // set.
  PlayerManager->FSceneNpcFlags[3] = 1;
  Twb_NPC& shown = Npc(1, 59007);
  Twb_NPC& hidden = Npc(2, 59008);
  shown.ApplyVisibilityRules();
  hidden.ApplyVisibilityRules();
  EXPECT_EQ(shown.FVisible, 1);
  EXPECT_EQ(hidden.FVisible, 0);
}

// The slot depends on the order of the placements: a 60780 before any 60777 takes slot 5, one
// after it takes slot 6. Reordering the list would give the NPCs other switches.
TEST_F(NpcTest, EventSlotsOfNpc60780DependOnAnEarlier60777) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  OnMap(17220);
  std::fill(std::begin(ControlForm->FEventSlotSwitches), std::end(ControlForm->FEventSlotSwitches), 1);
  EventPack->FNpcPlacements = {Placement(1, 60780), Placement(2, 60777), Placement(3, 60780)};
  // Only the switch of slot 6 is off, so the first 60780 in slot 5 stays visible and the second is
  // hidden, although both have the same id.
  ControlForm->FEventSlotSwitches[6] = 0;
  NPCManager->LoadMapNpcs();
  EXPECT_EQ(NPCManager->FEventSlots[5], 60780);  // before any 60777
  EXPECT_EQ(NPCManager->FEventSlots[1], 60777);
  EXPECT_EQ(NPCManager->FEventSlots[6], 60780);  // after it
  EXPECT_EQ(NPCManager->GetNpc(0)->FVisible, 1);
  EXPECT_EQ(NPCManager->GetNpc(2)->FVisible, 0);  // its slot's switch is off
}

// State 0 has two outcomes. While FStatuePicture is 0 the refresh leaves the statue's picture
// alone; after a pass with state 1 it puts in 41378 and leaves FStatuePicture at 0.
TEST_F(NpcTest, AUnionStateOfZeroWithPictureZeroKeepsStatue37) {
  RankUnion = std::make_unique<Twb_RankUnion>();
  Twb_NPC& statue = Npc(37, 41288);
  statue.SetPictureId(41390);
  RankUnion->FState = 0;
  RankUnion->FStatuePicture = 0;
  NPCManager->RefreshUnionStatue();
  EXPECT_EQ(statue.PictureId(), 41390);
  RankUnion->FState = 1;
  NPCManager->RefreshUnionStatue();
  EXPECT_EQ(statue.PictureId(), 41387);
  RankUnion->FState = 0;
  NPCManager->RefreshUnionStatue();
  EXPECT_EQ(statue.PictureId(), 41378);  // emptied
  EXPECT_EQ(RankUnion->FStatuePicture, 0);
}

// A battle at an NPC is labelled red above it in the indoor scenes, with the
// small figures as with the full-size ones; the open map has no label.
TEST_F(NpcTest, TheBattleLabelShowsIndoorsWithEitherFigureSize) {
  LoadedFonts fonts;
  LinkSampleFigures(DataFolder);
  // MainRole, BackBuffer and BackSurface are swapped for the test's own and put back at the end.
  // BackSurface points at a local, so it must not keep that address once the test returns.
  std::unique_ptr<Tmainrole> savedRole = std::move(MainRole);
  MakeMainRole();
  std::unique_ptr<Twb_PlainPic> savedBuffer = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  Surface frame(800, 600);
  Surface* const savedSurface = BackSurface;
  BackSurface = &frame;
  Twb_NPC& npc = Npc(3, 30001);
  // The label starts at (160, 140).
  const auto redInLabel = [&] {
    int32_t red = 0;
    for (int32_t y = 140; y < 156; ++y)
      for (int32_t x = 160; x < 240; ++x) red += frame.Pixel(x, y) == 0xF800;
    return red;
  };
  struct Case {
    TSceneMode M;
    uint8_t Small, Battle;
    bool Label;
  } cases[] = {{TSceneMode::Town, 0, 1, true},       {TSceneMode::Town, 1, 1, true},
               {TSceneMode::HqMap, 1, 1, true},      {TSceneMode::HomeGrounds, 1, 1, true},
               {TSceneMode::HomeGrounds, 0, 1, true}, {TSceneMode::Town, 1, 0, false},
               {TSceneMode::OpenMap, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.M) << " small " << int(c.Small) << " battle " << int(c.Battle));
    Mode(c.M);
    SceneCtrl->FSmallFigures = c.Small;
    npc.FBattleFlag = c.Battle;
    // Wipes the label of the previous case, which would otherwise be counted again.
    frame.Fill(0);
    npc.DrawBody(0, 0);
    EXPECT_EQ(redInLabel() > 0, c.Label);
  }
  BackSurface = savedSurface;
  BackBuffer = std::move(savedBuffer);
  MainRole = std::move(savedRole);
}

// The champion message names the champion and his organisation; the union
// statue shows "organisation-name" on the line of its own name, which is
// far shorter.
TEST_F(NpcTest, TheUnionStatueShowsTheChampionsOrganisationAndName) {
  LoadedFonts fonts;
  InstallGameSeams();
  ReceiveTable table;
  RegisterAllHandlers(table);
  RankUnion = std::make_unique<Twb_RankUnion>();
  // The organisation has to be in the list before the message comes, because the body carries only
  // its id 5 and the name is looked up.
  OrgManager->GetOrg(OrgManager->Add(5))->FName = "Tigers";
  Twb_NPC& statue = Npc(37, 41288);
  Surface frame(800, 600);
  Surface* const savedSurface = BackSurface;
  BackSurface = &frame;
  // The statue at (200, 200): its lines start at (160, 118); "npc" covers
  // 24 pixels, the champion's line reaches past them.
  const auto inkPastTheName = [&] {
    int32_t ink = 0;
    for (int32_t y = 118; y < 134; ++y)
      for (int32_t x = 160 + 32; x < 160 + 96; ++x) ink += frame.Pixel(x, y) != 0;
    return ink;
  };
  statue.DrawName(0, 0);
  EXPECT_EQ(inkPastTheName(), 0);
  table.Dispatch(*StageCtrl, 181,
                 BodyBuilder().U8(35).I32(1234).I32(5).U8(1).ByteText("Champ").Text());
  EXPECT_EQ(RankUnion->FOrgName, "Tigers");
  statue.DrawName(0, 0);
  EXPECT_GT(inkPastTheName(), 0);
  // DrawName adds to what is on the surface, so the champion's line must be wiped before the
  // shorter name is checked.
  frame.Fill(0);
  table.Dispatch(*StageCtrl, 181, BodyBuilder().U8(35).I32(0).Text());  // no champion
  statue.DrawName(0, 0);
  EXPECT_EQ(inkPastTheName(), 0);
  BackSurface = savedSurface;
}

TEST_F(NpcTest, RemovingACopyFreesItAndLetsLaterCopiesIn) {
  Npc(1, 30001, 10, 10);
  // The last argument chooses the action: 1 adds a copy at the given point, 2 removes one.
  NPCManager->AddOrRemoveCopy(30001, 50, 60, 1);
  ASSERT_EQ(NPCManager->FUsedCount, 2);
  EXPECT_EQ(NPCManager->GetNpc(1)->FHomeX, 50);
  NPCManager->AddOrRemoveCopy(30001, 50, 60, 2);
  EXPECT_EQ(NPCManager->FUsedCount, 1);
  EXPECT_EQ(NPCManager->FLiveCount, 1);
  NPCManager->AddOrRemoveCopy(30001, 70, 80, 1);
  ASSERT_EQ(NPCManager->FUsedCount, 2);
  EXPECT_EQ(NPCManager->GetNpc(1)->FHomeX, 70);
  // Removing the first moves the last into its slot.
  NPCManager->RemoveAt(0);
  EXPECT_EQ(NPCManager->GetNpc(0)->FHomeX, 70);
  // Indices outside the list are ignored: with one NPC left, neither -1 nor 5 changes the count.
  // After a removal an index kept from before may name another NPC, since the last one moves into
  // the gap.
  NPCManager->RemoveAt(-1);
  NPCManager->RemoveAt(5);
  EXPECT_EQ(NPCManager->FUsedCount, 1);
}

TEST_F(NpcTest, DirectionsBySector) {
  struct Case {
    int32_t Dx, Dy;
    uint8_t Direction;
  };
  // Directions count counter-clockwise from 0 at the top: 2 is left, 4 down, 6 right. No movement
  // gives 4. The sectors meet 22.5 degrees off the axes, where 100 pixels along give 41.4 across,
  // so 41 still counts as straight and 42 as diagonal.
  for (const Case& c : {Case{0, 0, 4}, Case{0, -10, 0}, Case{-10, -10, 1}, Case{-10, 0, 2},
                        Case{-10, 10, 3}, Case{0, 10, 4}, Case{10, 10, 5}, Case{10, 0, 6},
                        Case{10, -10, 7}, Case{100, 41, 6}, Case{100, 42, 5}, Case{41, -100, 0},
                        Case{42, -100, 7}})
    EXPECT_EQ(Twb_NPC::DirectionTo(500, 500, 500 + c.Dx, 500 + c.Dy), c.Direction)
        << c.Dx << "," << c.Dy;
}

}  // namespace
