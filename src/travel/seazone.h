#pragma once
// The sea-zone editor of scene mode 12 and the sea-zone equipment on the
// map, at their least: they take the input the routing hands them.
#include <cstdint>
#include <memory>

#include "ui/map_object.h"

class TLMT_SeaZoneEdit {
public:
  uint8_t FPressed = 0;
  void MouseDown(int32_t, int32_t) { FPressed = 1; }
  void MouseMove(int32_t, int32_t) {}
  // A right press goes to the sea-base build window.
  void RightMouseDown(uint8_t, int32_t, int32_t) {}
  void MoveUp() {}
  void MoveDown() {}
  void MoveLeft() {}
  void MoveRight() {}
  // Leaves the editor: SeaZoneEdit lets go of it and it is freed.
  void Close();
};
extern std::unique_ptr<TLMT_SeaZoneEdit> SeaZoneEdit;

// The sea-zone build window, the editor's palette, at its least: it exists
// (SeaBuild) while open, and closing frees it.
class TSea_Build {
public:
  void Close();
};
extern std::unique_ptr<TSea_Build> SeaBuild;

class Tpelk_SeaZoneEqu : public TMapObject {
public:
  Tpelk_SeaZoneEqu() = default;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};
