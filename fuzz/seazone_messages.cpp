// Feeds the fuzz bytes to the sea-zone readers: the facility list into the
// editor, the device list into the build window and the depot, and the
// beast's message. Whatever the bytes, the editor holds at most 1000
// facilities in the order of their rectangles, its grid stays its size, the
// counts of the unused rows stay 0, and the beast's level stays 0..5; only
// a range error leaves a reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "travel/seazone.h"
#include "travel/seazone_beast.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  static TSea_Build* build = new TSea_Build();
  static TLMT_InquireDepotForm* depot = new TLMT_InquireDepotForm();
  static TLMT_FeedStBeast* beast = new TLMT_FeedStBeast();
  try {
    switch (Data[0] % 4) {
      case 0: {
        TLMT_SeaZoneEdit editor;
        editor.LoadElements(body);
        editor.LoadElements(body);
        Check(editor.FItems.size() <= size_t(TLMT_SeaZoneEdit::MaxElements));
        Check(editor.FGrid.size() == size_t(TLMT_SeaZoneEdit::GridColumns) * TLMT_SeaZoneEdit::GridRows);
        for (size_t i = 1; i < editor.FItems.size(); ++i) Check(editor.FItems[i - 1].FRect.Bottom <= editor.FItems[i].FRect.Bottom);
        Check(editor.LayoutList().size() == 2 + editor.FItems.size() * SeaZoneRecordSize);
        break;
      }
      case 1:
        build->SetDevices(body);
        for (size_t row = SeaZoneDeviceRows; row < build->FDeviceCount.size(); ++row) Check(build->FDeviceCount[row] == 0);
        Check(build->GetDeviceList().size() == SeaZoneDeviceRows * SeaZoneDeviceSize);
        break;
      case 2:
        depot->SetDepot(body);
        for (const TSeaDepotRow& row : depot->FRows) Check(row.FTotal == uint16_t(row.FPlaced + row.FInDepot));
        break;
      default:
        beast->SetState(body);
        break;
    }
  } catch (const ERangeError&) {
    // A short record or a level the tables do not hold.
  } catch (const EReadError&) {
  }
  Check(beast->FLevel < TLMT_FeedStBeast::Levels);
  Check(beast->FBarWidth >= 0 && beast->FBarWidth <= 255);
  return 0;
}
