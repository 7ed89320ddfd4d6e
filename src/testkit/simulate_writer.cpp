/*
 * Writes a page count and then pages of fixed size, 1 + 256 + 5 * 256 + 5 + 1 + 256 = 1799 bytes
 * each.
 */
#include "testkit/simulate_writer.h"

#include "testkit/world_bodies.h"

namespace {
// A length byte and the text in a 256-byte slot.
std::string SimulateSlot(const std::string& Text) {
  // The length must fit one byte, so longer text is cut at 255.
  const std::string text = Text.substr(0, 255);
  return char(text.size()) + text + std::string(255 - text.size(), '\0');
}
}  // namespace

std::string SimulateFileBytes(const std::vector<TSimulatePageFields>& Pages) {
  return SimulateFileBytes(Pages, int32_t(Pages.size()));
}

std::string SimulateFileBytes(const std::vector<TSimulatePageFields>& Pages, int32_t Count) {
  BodyBuilder b;
  b.I32(Count);
  for (const TSimulatePageFields& page : Pages) {
    b.U8(0).Bytes(SimulateSlot(page.Text));
    // Missing choices still take an empty slot and those past the fifth are dropped, which keeps
    // the page size fixed.
    for (size_t i = 0; i < 5; ++i) b.Bytes(SimulateSlot(i < page.Choices.size() ? page.Choices[i] : std::string()));
    for (size_t i = 0; i < 5; ++i) b.U8(i < page.Links.size() ? page.Links[i] : 0);
    b.U8(0).Bytes(SimulateSlot(page.Example));
  }
  return b.Text();
}

