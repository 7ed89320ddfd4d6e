#pragma once
// The world stage end to end on the sample scene 1201 with its map objects:
// the NPC table, the scene's pictures and the figures, frames of the scene
// with the labels over it (so that the window manager finds the NPC whose
// name lies under the mouse), and the mouse brought onto an NPC's name.
// Inline: the sample data folder is known to the test programs that use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "scene/Mirt_EventClass.h"
#include "scene/talk_form.h"
#include "platform/files.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/tables/npc_table.h"
#include "testkit/event_archive_writer.h"
#include "testkit/main_role.h"
#include "testkit/map_objects_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

// Service NPCs of the sample scene that several scenarios ask: the lottery
// keeper, the pet dealer with his shark rows (the care window, the race
// rooms) and the shipwright, with the shipwright's rows (the shipyard, the
// harbour, the supply harbour).
constexpr int32_t LotteryKeeper = 106, PetDealer = 10119, SharkCareRow = 2, FishFightRoomsRow = 3;
constexpr int32_t Shipwright = 107, ShipyardRow = 1, HarbourRow = 2, SupplyHarbourRow = 3;

class NpcSceneLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    for (const char* folder : {"dat", "pic", "role"}) Files::ForceDirectories(DataFolder + folder);
    for (const char* name :
         {"dat/WSG.dat", "pic/SceneBG.mrg", "pic/Scene2.mrg", "pic/NpcMrg3.mrg", "Dat/Npc3.Dat"})
      CopySample(name);
    LinkSampleFigures(DataFolder);
    LoadNpcTables(1);
    MakeMainRole();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    BackBuffer.reset();
    MainRole.reset();
    std::fill(std::begin(NpcTableA), std::end(NpcTableA), TNpcRecord{});
    std::fill(std::begin(NpcIdMap), std::end(NpcIdMap), uint16_t(0));
    NpcCountA = NpcCountB = 0;
  }
  // A frame of the scene: the map's picture, then the labels over it (the
  // NPCs' names hit-tested against the mouse); the mouse cursor then follows
  // what the frame put under the mouse, as after every frame the client draws.
  void SceneFrame() {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    if (!BackSurface) BackSurface = &FFrame;
    CopyPicture(*BackBuffer, FFrame);
    SceneCtrl->DrawOverlay(FFrame);
    if (MouseCursor) MouseCursor->Update();
  }
  void WriteScene(const std::string& Name) {
    SceneFrame();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // The mouse onto the NPC's name as the frame shows it; false when the
  // frame did not put the NPC under the mouse. Where is the mouse point.
  bool Hover(Twb_NPC& Npc, TPoint* Where = nullptr) {
    SceneFrame();  // the view follows the own man first
    const int32_t x = Npc.FPosX - MapCtrl->FViewLeft - 40 + 4;
    const int32_t y = Npc.FPosY - MapCtrl->FViewTop - 82 + 4;
    MenuHandler->MouseMove(0, x, y);
    SceneFrame();
    if (Where) *Where = {x, y};
    return MenuHandler->FHovered.MapObject() == &Npc;
  }
  // A press on the NPC's name as the frame shows it; false when the frame
  // did not put the NPC under the mouse.
  bool PressName(Twb_NPC& Npc) {
    TPoint at;
    if (!Hover(Npc, &at)) return false;
    MenuHandler->MouseDown(0, 0, at.X, at.Y);
    MenuHandler->MouseUp(0, 0, at.X, at.Y);
    return true;
  }
  // The NPC's figure in sight with the names hidden: a point of it above
  // the control panel's gauges and bar (from y 430) that hovers him and
  // that the player sees (the frame's pixel there changes as he is hidden;
  // a roof drawn over him leaves it as it is), the mouse going up his
  // column from his feet; and his figure, 40 pixels wide about his point,
  // clear of the system buttons down the right edge (from x 756).
  ::testing::AssertionResult FigureInSight(int32_t Id) {
    constexpr int32_t PanelTop = 430, ButtonsLeft = 756;
    if (NPCManager->FindById(Id, -1) < 0) return ::testing::AssertionFailure() << "no NPC " << Id;
    Twb_NPC& npc = Npc(Id);
    SceneFrame();
    const int32_t x = npc.FPosX - MapCtrl->FViewLeft;
    if (x < 0 || x + 20 >= ButtonsLeft) return ::testing::AssertionFailure() << "NPC " << Id << " at x " << x;
    for (int32_t rise = 8; rise <= 80; rise += 4) {
      const int32_t y = npc.FPosY - MapCtrl->FViewTop - rise;
      if (y >= PanelTop) continue;
      if (y < 0) break;
      MenuHandler->MouseMove(0, x, y);
      SceneFrame();
      if (MenuHandler->FHovered.MapObject() != &npc) continue;
      const uint16_t shown = BackBuffer->ScanLine(y)[x];
      npc.FVisible = 0;
      SceneFrame();
      npc.FVisible = 1;
      const uint16_t hidden = BackBuffer->ScanLine(y)[x];
      SceneFrame();
      if (shown != hidden) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "NPC " << Id << " shows no figure in sight";
  }
  // After a frame, the own man stands in the view, over the map's ground
  // (a view off the map's edge shows him where there is no ground).
  static ::testing::AssertionResult OwnManInView() {
    const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
    if (!own) return ::testing::AssertionFailure() << "no own man";
    const int32_t x = own->FPosX - MapCtrl->FViewLeft, y = own->FPosY - MapCtrl->FViewTop;
    if (MapCtrl->FViewLeft < 0 || MapCtrl->FViewTop < 0 || x < 0 || x >= 800 || y < 0 || y >= 600)
      return ::testing::AssertionFailure() << "own man at (" << own->FPosX << ", " << own->FPosY << "), view at ("
                                           << MapCtrl->FViewLeft << ", " << MapCtrl->FViewTop << ")";
    return ::testing::AssertionSuccess();
  }
  static Twb_NPC& Npc(int32_t Id) { return *NPCManager->GetNpc(NPCManager->FindById(Id, -1)); }
  // The scene's scripts and their texts, for NPCs whose press runs events.
  static void UseSampleScripts() {
    for (const char* name : {"pic/EvtMrg3.mrg", "pic/TextMrg.mrg", "pic/TextMrg2.mrg"}) CopySample(name);
  }
  // As a player asks a service NPC of the sample scene: a press on his name
  // where the map draws it, then on answer Row (1-based) of the question his
  // event shows.
  ::testing::AssertionResult AskNpc(int32_t Id, int32_t Row) {
    if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
    GameSet->FOptions[64] = 1;  // names shown: the press finds him by his name
    if (NPCManager->FindById(Id, -1) < 0) return ::testing::AssertionFailure() << "no NPC " << Id;
    Later(1000);  // past the gap an NPC keeps between two presses
    if (!PressName(Npc(Id))) return ::testing::AssertionFailure() << "NPC " << Id << " not under the mouse";
    if (!RunUntil([] { return TalkForm && TalkForm->FVisible && TalkForm->ChoiceMode; }))
      return ::testing::AssertionFailure() << "NPC " << Id << " asks nothing (effects " << SceneCtrl->FEffects.size()
                                           << ", busy " << int(SceneCtrl->FEffectBusy) << ", modal "
                                           << int(MenuHandler->FModal) << ", hold " << int(EventPack ? EventPack->FInputHold : 0) << ")";
    if (Row < 1 || Row > TalkForm->AnswerCount) return ::testing::AssertionFailure() << "no answer " << Row;
    Frame();
    Press(TalkForm->AnswerRects[size_t(Row - 1)]);
    if (TalkForm->FVisible) return ::testing::AssertionFailure() << "the question stayed";
    return ::testing::AssertionSuccess();
  }
};
