#pragma once
// `EventActivation`: the event pack with the map's objects on the effect
// fixture, for the tests of the objects' and events' activation.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/Mirt_EventCheck.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "scene/wb_scene.h"
#include "testkit/effect_fixture.h"

// The pack with the map's objects, the own man on map 1201 (a scene map).
class EventActivation : public EffectFixture {
protected:
  EventActivation() {
    MirtObjArray = std::make_unique<TMirt_objArray>();
    EventPack->SceneFlag = 1;
  }
  ~EventActivation() override { MirtObjArray.reset(); }
  TMirt_Object& Place(int32_t Slot, uint8_t Type, std::vector<int32_t> Events) {
    TMirt_Object& o = MirtObjArray->Objects[size_t(Slot)];
    o.Id = 1;
    o.Slot = Slot;
    o.ObjType = Type;
    o.X = o.Y = 5;
    o.Width = o.Height = 40;
    o.Events = std::move(Events);
    return o;
  }
  int32_t AddCondition(const TMirt_Condition& C) {
    const int32_t n = EventPack->Conditions.Count++;
    EventPack->Conditions.Items[size_t(n)] = C;
    return n;
  }
  size_t Queued() const { return SceneCtrl->FEffects.size(); }
  static std::string Confirmation(uint16_t Event, std::vector<uint16_t> Effects) {
    std::string body = std::string(1, char(Event)) + char(Event >> 8) + std::string(2, '\0');
    for (const uint16_t e : Effects) body += std::string(1, char(e)) + char(e >> 8);
    return body;
  }
};
