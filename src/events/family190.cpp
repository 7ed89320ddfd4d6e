// The events' answer of message family 190: the event items are taken
// away (2).
#include <string>

#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"

namespace {

void RemoveEventItems() {
  if (!OwnRole) return;
  OwnRole->PackArts();
  static const struct {
    uint16_t First, Last;
  } Ranges[] = {{58184, 58194}, {57901, 57950}, {33550, 33552}, {33620, 33622}, {33727, 33728}};
  for (const auto& range : Ranges)
    for (uint32_t item = range.First; item <= range.Last; ++item)
      OwnRole->RemoveItemsInState(uint16_t(item), 0, Twb_Role::BagPlaces);
  // The own sect's pieces of category 3 leave the bags 1 and 2, the waist
  // bag, the equipment and the shortcut bar.
  OwnRole->RemoveItemsByCategory(211, 3, 1);
  OwnRole->RebuildArtKeys();
}

}  // namespace

void Events::RegisterFamily190(SubcodeTable& Message190) {
  Message190.Register(2, 2, "RemoveEventItems", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    RemoveEventItems();
  });
}
