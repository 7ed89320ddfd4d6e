#pragma once
// `WorldMessages`: the world stage entered as the own character 1001 "Me",
// with the item kinds the men's and the ground's messages name, for the
// tests of the characters' messages through the receive dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "net/wb_commute.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "world/wb_man.h"

class WorldMessages : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Stage->FOwnId = 1001;  // the own character id of the login reply
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    Commute->FThrottledQueue.clear();
  }
  std::string ManRecord(int32_t Id, uint16_t Map, const std::string& Record) {
    return BodyBuilder().I32(Id).U16(Map).Bytes(Record).Text();
  }
  Twb_Man* Man(int32_t Id) { return wb_Mans->FindMan(Id); }
  ScopedItemKinds Kinds{{5, 1},      {18, 18},    {58397, 1},  {28007, 20},
                        {45001, 20}, {45007, 20}, {45010, 20}, {45401, 20}};
};
