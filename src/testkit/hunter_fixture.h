#pragma once
// `HunterTest`: the creatures that chase and catch men, on the effect
// fixture.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "net/wb_netcommon.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"

class HunterTest : public EffectFixture {
protected:
  HunterTest() { HunterManager = std::make_unique<Twb_HunterManager>(); }
  ~HunterTest() override {
    MirtObjArray.reset();
    HunterManager.reset();
    HighLevelSkill.reset();
    MirtDraw.reset();
  }
  // A creature at home at (X, Y), shown.
  Twb_Hunter& Hunter(int32_t X = 300, int32_t Y = 300) {
    const uint16_t id = uint16_t(HunterManager->FUsedCount);
    Twb_Hunter& h = *HunterManager->GetHunter(HunterManager->AddHunter(id, uint16_t(40 + id), 201));
    h.FPosX = h.FHomeX = h.FStartX = h.FTargetX = X;
    h.FPosY = h.FHomeY = h.FStartY = h.FTargetY = Y;
    h.FVisible = 1;
    // Its map object: a creature whose one event queues one effect.
    if (!MirtObjArray) MirtObjArray = std::make_unique<TMirt_objArray>();
    TMirt_Object& o = MirtObjArray->Objects[size_t(h.FEventObject)];
    o.Id = 201;
    o.ObjType = 3;
    o.Slot = h.FEventObject;
    o.Events = {h.FEventObject};
    AddRow(h.FEventObject, Row(0));
    return h;
  }
  // One creature id, no count.
  static std::string Notice(uint16_t Id) { return Hex("82") + WordToLEBytes2(Id); }
  static std::string Release(uint16_t Id) { return Hex("83") + WordToLEBytes2(Id); }
  Twb_Man& Own() { return *wb_Mans->MyRole; }
};
