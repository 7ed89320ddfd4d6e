#pragma once
// What the lower floors read of the game's item table: the item picture
// store's picture number and entry name of an item code, the editor's item
// name for a link. The game installs its start-up item table behind it;
// while none is installed every code reads as an empty row.
#include <cstdint>
#include <string>

class TItemRows {
public:
  virtual ~TItemRows() = default;
  // The picture number and picture entry name of the row of Code; a row past
  // the table is a range error.
  virtual uint16_t PicNo(uint16_t Code) = 0;
  virtual std::string PicName(uint16_t Code) = 0;
  // The item's name, as its row holds it.
  virtual std::string Name(uint16_t Code) = 0;
};

extern TItemRows* ItemRows;
