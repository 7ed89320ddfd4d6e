#pragma once
// The own character for a rules test: the role, the notice window, the
// request builder (requests stay queued), the tick clock at 100000 and item
// rows made on demand; everything is undone when the fixture goes.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/request_builder_fixture.h"

class Twb_Role;
struct TItemRecord;

class OwnRoleFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // An item row for Code (kind picks the bag); returned for further fields.
  TItemRecord& Item(uint16_t Code, uint8_t Kind, uint8_t EquipSlot = 0);
  // The own player record with a sect (the own id is 7).
  void OwnSect(uint16_t Sect);
  // Puts a piece into a bag place (the top and counts follow).
  void Put(int Bag, int Place, uint16_t Code, uint16_t Durability = 1, uint8_t Charges = 1,
           uint8_t State = 0);
  // The notices shown so far (GB), the last one ("" when none).
  std::vector<std::string> Notices() const;
  std::string LastNotice() const;
  std::vector<std::string> Sent() const { return FRequests.Queued(); }
  void ClearSent() { FRequests.Clear(); }
  Twb_Role& R();

  ScopedRequestBuilder FRequests;
  std::vector<uint16_t> FCodes;
};
