#pragma once
// A test of the map-script effects: the scene controller on map 1201 in the
// town mode, the event pack with an effect table the test fills, the
// dialogue window, the chat window's notices, the own man (id 1001) and his
// role, the request builder on a connection whose queue the test reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/Mirt_Effect.h"
#include "testkit/data_folder.h"

class Twb_NPC;

class EffectFixture : public ::testing::Test {
protected:
  EffectFixture();
  ~EffectFixture() override;

  // Appends Row to the map's effect table as an effect of Event; answers
  // its row number.
  int32_t AddRow(int32_t Event, const TMirt_Effect& Row);
  // A row of Type (its other fields set by the caller through the result).
  static TMirt_Effect Row(uint8_t Type);
  // The map-script text of TextId (given in UTF-8, kept as GB).
  void SetText(int32_t TextId, const char* Utf8);
  // A non-player character of the map as an effect's source.
  TEffectSource Npc(int32_t Id, int32_t NpcNo, const char* Utf8Name);
  // Fires Event from Source, as a click on the character would.
  bool Fire(int32_t Event, const TEffectSource& Source = {});
  // One scene tick.
  void Tick();
  // The requests queued on the connection since the last call, in order.
  std::vector<std::string> TakeRequests();
  // The notices on the chat window's ticker (GB).
  std::vector<std::string> Notices() const;

private:
  // The archives the scene and the games make or are given land in a data
  // folder of the test's own: in the working folder (the build tree) they
  // outlived the test, and the next test or program found them there.
  ScopedDataFolder FData;
};
