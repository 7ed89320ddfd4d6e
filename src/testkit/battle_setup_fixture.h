#pragma once
// `BattleSetUp`: the scene controller's battle set-up on the effect fixture,
// with the battle's state and forms, the map's objects and a data folder of
// the test's own; the headquarters drawer, its buildings and the boat
// manager a start made are freed at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/files.h"
#include "scene/Mirt_EventObj.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/layout_drawers_fixture.h"
#include "testkit/own_ship_fixture.h"

class BattleSetUp : public EffectFixture {
protected:
  BattleSetUp() {
    DZ = std::make_unique<TDZ>();
    DZ_Fight = std::make_unique<TDZ_Fight>();
    MirtObjArray = std::make_unique<TMirt_objArray>();
  }
  ~BattleSetUp() override {
    DZ_Fight.reset();
    DZ.reset();
    FreeHeadquartersDrawer();
    SceneHandle.reset();
    FreeBoatManager();
    MirtObjArray.reset();
    NpcTableA[201] = TNpcRecord();
  }
  void WriteData(const std::string& Name, const std::string& Bytes) {
    Files::ForceDirectories(Data.Path() + "rol");
    Files::WriteAllAtomic(Data.Path() + Name, Bytes);
  }
  // A start on the map ground with the given kind, map and object.
  bool Start(uint8_t Kind, int32_t Map, int32_t BattleNo = 55, uint16_t Object = 0,
             uint8_t SideMode = 0, uint8_t Type = 0) {
    return SceneCtrl->SetupBattleState(BattleNo, true, 2, SideMode, Kind, 9, Type, Map, 77, Object);
  }
  ScopedDataFolder Data;
};
