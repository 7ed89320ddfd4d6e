#pragma once
// A test of the shipyard and harbour windows: the window manager with the
// shared dialogs, the own character (id 1000, no money, no skills), the
// command menu for the pending value, the stage controller for the name
// check, a list window stand-in, requests and notices recorded. Tear-down
// frees every shipyard window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testkit/list_window_double.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"

class HarbourFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A left press at a screen point, after a frame found what lies there.
  void Click(int32_t X, int32_t Y);
  // The requests queued since the last call.
  std::vector<std::string> Sent();
  // The notices (GB) since the last call.
  std::vector<std::string> Notices();
  // Answers the shown text or number input with Text (OK) or Cancel.
  void AnswerInput(const std::string& Text, bool OK = true);
  // Answers the shown OK/Cancel question.
  void AnswerConfirm(bool OK);
  // Count pieces of an item in the first bag.
  void GiveItems(uint16_t Code, int32_t Count);
  void SetFishing(uint8_t Level);
  // The window the window manager holds modal, nullptr none.
  const void* Modal() const;

  ToolkitHarness H;
  FakeToolkitGame Toolkit;
  TListWindowDouble List;
  // Made after the stage controller, which replaces the connection.
  std::unique_ptr<ScopedRequestBuilder> Requests;
};
