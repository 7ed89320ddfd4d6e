/*
 * Lays a child's fields out at fixed offsets in a zero-filled string, with the multi-byte numbers
 * in little-endian order.
 */
#include "testkit/own_child_record.h"

#include <algorithm>

#include "platform/record_bytes.h"

namespace {

// A name longer than 16 bytes is cut, and its length byte tells the cut size. Replacing n bytes by
// n keeps the record's size, so the offsets after it stay true.
void PutName(std::string& Out, size_t At, const std::string& Name) {
  const size_t n = std::min<size_t>(Name.size(), 16);
  Out[At] = char(n);
  Out.replace(At + 1, n, Name.substr(0, n));
}
void PutPiece(std::string& Out, size_t At, const TOwnChildRecordFields::TPiece& P) {
  StoreLE16(Out, At, P.Code);
  StoreLE16(Out, At + 2, P.Durability);
  Out[At + 4] = char(P.Charges);
}

}  // namespace

std::string OwnChildRecordBytes(const TOwnChildRecordFields& S) {
  std::string out(1777, '\0');
  StoreLE32(out, 11, uint32_t(S.ChildId));
  StoreLE32(out, 15, uint32_t(S.MotherId));
  StoreLE32(out, 19, uint32_t(S.FatherId));
  StoreLE32(out, 23, uint32_t(S.GuardianId));
  out[28] = char(S.Body);
  out[29] = char(S.Look);
  out[30] = char(S.Grade);
  StoreLE16(out, 38, S.X);
  StoreLE16(out, 40, S.Y);
  StoreLE16(out, 42, S.Map);
  PutName(out, 44, S.Name);
  StoreLE32(out, 95, uint32_t(S.Birthday));
  // Slot 1 lands at 99 and slot 9 at 139, ending just before the bag at 144; element 0 is not
  // written.
  for (int slot = 1; slot <= 9; ++slot) PutPiece(out, 99 + size_t(slot - 1) * 5, S.Equipment[slot]);
  // 308 pieces of 5 bytes end at 1684, short of the codes at 1708; further pieces are dropped.
  for (size_t i = 0; i < std::min<size_t>(S.Bag.size(), 308); ++i) PutPiece(out, 144 + i * 5, S.Bag[i]);
  for (size_t i = 0; i < 10; ++i) {
    StoreLE16(out, 1708 + 2 * i, S.KeepCodes[i]);
    StoreLE16(out, 1728 + 2 * i, S.PickupCodes[i]);
  }
  out[1748] = char(S.KeepAll);
  out[1749] = char(S.PickupAll);
  StoreLE32(out, 1750, uint32_t(S.QiThreshold));
  StoreLE32(out, 1754, uint32_t(S.NeiliThreshold));
  return out;
}
