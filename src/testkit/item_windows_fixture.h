#pragma once
// The inventory window and the item information panel headless: the window
// manager, the own character and man on a map, the chat window's notices,
// the shared dialogs, the control panel's pages and the requests; item rows
// made by the test and cleared with the fixture.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/request_builder_fixture.h"

struct TItemRecord;

class ItemWindowsFixture : public ::testing::Test {
protected:
  ItemWindowsFixture();
  ~ItemWindowsFixture() override;

  // An item row for Code of Kind (its name "物品" unless given), returned
  // for the test to fill further.
  TItemRecord& Item(uint16_t Code, uint8_t Kind, const char* Name = "物品");
  // A piece in a bag slot (the bag's top and counts follow).
  void Put(int Bag, int Place, uint16_t Code, uint16_t Durability = 0, uint8_t Charges = 0,
           uint8_t State = 0);
  // The notices shown since the last call (GB texts).
  std::vector<std::string> Notices();
  // The requests queued since the last call.
  std::vector<std::string> Requests();
  // One frame with the mouse at (X, Y): enter and leave, drawing, hit tests.
  void Frame(int32_t X, int32_t Y);

  // The stage controller makes a connection of its own: it comes first, so
  // that the requests stay in the test's.
  struct StageFirst {
    StageFirst();
    ~StageFirst();
  } FStage;
  ScopedRequestBuilder FRequests;
  std::vector<uint16_t> FCodes;
};
