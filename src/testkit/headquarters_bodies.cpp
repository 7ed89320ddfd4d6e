/*
 * Assembles message bodies as byte strings that begin with their sub-code, except BidRecords and
 * NewsRecord: these give bare records, which BidList and WarNews put a head on. Numbers go through
 * PutLe and fixed-width text through PutSlot. Repeated rows carry no count in front, so the end of
 * the body is what closes a list.
 */
#include "testkit/headquarters_bodies.h"

#include <algorithm>

namespace HeadquartersBodies {
namespace {

// Writes the low byte first and drops what does not fit: 300 in two bytes is 2C 01. Bytes may be
// at most 8, the width of Value.
void PutLe(std::string& Out, uint64_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out += char((Value >> (8 * i)) & 0xFF);
}

// A length byte and Size bytes, the text cut to Size and zero-padded.
void PutSlot(std::string& Out, const std::string& Text, size_t Size) {
  // The length byte tells the cut length, and the slot takes Size + 1 bytes whatever the text:
  // "AB" with Size 4 gives 02 41 42 00 00.
  const size_t n = std::min(Text.size(), Size);
  Out += char(n);
  Out += Text.substr(0, n);
  Out.append(Size - n, '\0');
}

}  // namespace

std::string BidRecords(const std::vector<Bid>& Bids) {
  std::string out;
  for (const Bid& bid : Bids) {
    // The name is not padded, so this length byte alone tells where the price starts; a name may
    // have at most 255 bytes.
    out += char(bid.Name.size());
    out += bid.Name;
    PutLe(out, uint64_t(bid.Price), 8);
  }
  return out;
}

std::string BidList(uint8_t Index, const std::vector<Bid>& Bids) {
  // The braces make a string of two characters; with parentheses the first would be taken as a
  // repeat count.
  return std::string{char(1), char(Index)} + BidRecords(Bids);
}

std::string BidResult(uint8_t Index, uint8_t Result, int64_t Price) {
  std::string out{char(2), char(Index), char(Result)};
  PutLe(out, uint64_t(Price), 8);
  return out;
}

std::string BidOvertaken(uint8_t Index, int64_t Price) {
  std::string out{char(3), char(Index)};
  PutLe(out, uint64_t(Price), 8);
  return out;
}

std::string LayoutStarted(const std::vector<Resource>& Resources) {
  std::string out{char(5), char(1)};
  for (const Resource& r : Resources) {
    out += r.Kind;
    PutLe(out, r.Amount, 2);
  }
  return out;
}

std::string LayoutByOther(int32_t Player) {
  std::string out{char(5), char(2)};
  PutLe(out, uint32_t(Player), 4);
  return out;
}

std::string ZoneStorage(uint16_t Map, const std::vector<Material>& Materials) {
  std::string out(1, char(7));
  PutLe(out, Map, 2);
  // Filler for the unread bytes: a handler that did read them would get 0x55555555 instead of an
  // inconspicuous zero.
  out.append(4, '\x55');
  for (const Material& m : Materials) {
    out += char(m.Kind);
    PutLe(out, m.First, 2);
    PutLe(out, m.Second, 2);
  }
  return out;
}

std::string BoxMenu(uint8_t Flag) { return std::string{char(9), char(0x55), char(Flag)}; }

std::string BoxContents(uint8_t Flag, const std::vector<BoxItem>& Items) {
  std::string out{char(10), char(0x55), char(Flag)};
  for (const BoxItem& item : Items) {
    PutLe(out, item.Code, 2);
    PutLe(out, item.Key, 2);
    out += char(item.Bag);
    out += char(item.Count);
  }
  return out;
}

std::string LayoutResult(uint8_t Result) { return std::string{char(6), char(Result)}; }

std::string ZoneBuildings(const std::vector<Building>& Buildings) {
  std::string out(1, char(8));
  for (const Building& b : Buildings) out += std::string{char(b.Kind), char(b.X), char(b.Y)};
  return out;
}

std::string NewsRecord(const std::vector<std::string>& Allies, const std::string& A, const std::string& B,
                       const std::string& C, int32_t WarEnd) {
  std::string out;
  // All 30 slots are written, empty ones as zeros, and further allies are left out. This fixes the
  // size: 30 x 21 + 3 x 23 + 4 = 703 bytes.
  for (size_t i = 0; i < 30; ++i) PutSlot(out, i < Allies.size() ? Allies[i] : std::string(), 20);
  PutSlot(out, A, 22);
  PutSlot(out, B, 22);
  PutSlot(out, C, 22);
  PutLe(out, uint32_t(WarEnd), 4);
  return out;
}

std::string WarNews(const std::string& Record) { return std::string(1, char(10)) + Record; }

}  // namespace HeadquartersBodies
