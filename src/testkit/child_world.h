#pragma once
// A small world for the children's tests: the scene on a map, the own man,
// the player directory, the route files written into a fresh data folder
// (line 2 of map 1000 with 19 segments of 130 px from (100, 400) to
// (2570, 400), next code NextOfLine; city path 0 on map 10701), and the three
// child managers made from them. Requests stay queued for reading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testkit/data_folder.h"
#include "testkit/request_builder_fixture.h"

class ChildWorld {
public:
  static constexpr int32_t OwnId = 1001;
  explicit ChildWorld(uint16_t Map = 1000, uint16_t NextOfLine = 0);
  ~ChildWorld();
  ChildWorld(const ChildWorld&) = delete;
  ChildWorld& operator=(const ChildWorld&) = delete;

  // Puts the scene on another map (the own man along).
  void MoveTo(uint16_t Map);
  // A man on the map with his player record.
  void PutMan(int32_t Id, int32_t X, int32_t Y);
  // Child requests (family 0xA4) queued so far.
  std::vector<std::string> ChildRequests() const;
  // Advances the tick clock by Ms in steps of Step and ticks the child
  // manager at each.
  void Run(uint32_t Ms, uint32_t Step = 20);

  ScopedDataFolder Folder;
  ScopedRequestBuilder Requests;
};
