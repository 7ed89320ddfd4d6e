#pragma once
// The social services' messages as the running client gets them: the stage
// controller (made first, so that the requests stay in the test's
// connection), every subsystem's receive handlers, the window manager, the
// chat window and the own character (id 1001); undone when the test ends.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/receive_table.h"
#include "testkit/request_builder_fixture.h"

class SocialServiceFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Runs message Code with Body through the receive table.
  void Receive(uint8_t Code, const std::string& Body);
  // An item row for Code whose kind puts it into a bag (bag 3: kind 20);
  // the row goes when the test ends.
  void Item(uint16_t Code, uint8_t Kind);
  // Puts a free piece into a bag place (the bag's top and counts follow).
  void Put(int Bag, int Place, uint16_t Code, uint16_t Durability = 1, uint8_t Charges = 1);
  // The notices shown so far (GB), oldest first.
  std::vector<std::string> Notices() const;
  std::vector<std::string> Sent() const { return Requests.Queued(); }

  struct StageFirst {
    StageFirst();
    ~StageFirst();
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;

private:
  std::vector<uint16_t> FCodes;
};
