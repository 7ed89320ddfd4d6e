#pragma once
// The prize cells of the online slot machine and the treasure boxes: the
// server's list dealt onto the ring in a random order, and the cell of a
// spin's prize.
#include <cstdint>
#include <string>

#include "role/wb_role.h"

// A screen point of a ring's cell or a window's button.
struct TRingPoint {
  int32_t X, Y;
};

// Up to Count records of 4 bytes (kind, item:2, count) of Records dealt into
// Cells: cell m takes the record numbered by the m-th entry of a random
// order of 1..Count; records beyond Count and a cut last record are dropped,
// missing ones stay zero.
void DealLuckCells(const std::string& Records, Twb_Role::TLuckCell* Cells, int32_t Count);
// The first cell (1-based) whose kind, item and count all match; 0 none.
int32_t FindLuckCell(const Twb_Role::TLuckCell* Cells, int32_t CellCount, uint8_t Kind, uint16_t Item, uint8_t Count);
// The hint of a hovered prize cell: the item's name, " X " and the count, at
// (X, Y) in white on red.
void DrawLuckCellHint(int32_t X, int32_t Y, const Twb_Role::TLuckCell& Cell);
