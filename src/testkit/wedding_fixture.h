#pragma once
// The world the wedding and partner messages act in, for the tests: the
// toolkit harness (window manager, chat window, clocks), the receive table
// with every handler, the shared dialogs, the command menu, the own
// character 1001 "Me" on the map with player 7 "Lin" known, the scene at
// double-hour 3, the map control, the per-character settings and the item
// table; requests stay queued for the test to read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/receive_table.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/scoped_item_table.h"
#include "testkit/toolkit_harness.h"

class WeddingWorld {
public:
  static constexpr int32_t OwnId = 1001, LinId = 7;
  WeddingWorld();
  ~WeddingWorld();
  WeddingWorld(const WeddingWorld&) = delete;
  WeddingWorld& operator=(const WeddingWorld&) = delete;

  // Dispatches a message body of a code (174 by default).
  void Receive(const std::string& Body, uint8_t Code = 174);
  // The notices queued since the last call, oldest first.
  std::vector<std::string> TakeNotices();
  // Every request queued since the last call.
  std::vector<std::string> TakeRequests();
  // Puts Count pieces of Code into free places of bag Bag (1-4).
  void GiveItems(int32_t Bag, uint16_t Code, int32_t Count, uint16_t Durability = 0, uint8_t Charges = 0);
  // A player of the directory, also on the map when OnMap.
  void AddPlayer(int32_t Id, const std::string& Name, bool OnMap);
  // A pet of Kind follows the man Id on the map.
  void GivePet(int32_t Id, int32_t Kind);

  ToolkitHarness H;
  ScopedItemTable Items;
  ReceiveTable Table;

private:
  struct StageFirst {
    StageFirst();
    ~StageFirst();
  } FStage;

public:
  ScopedRequestBuilder Requests;
};
