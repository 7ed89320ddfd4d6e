#include "testkit/own_child_record.h"

#include <algorithm>

namespace {

void Put16(std::string& Out, size_t At, uint16_t V) {
  Out[At] = char(V & 0xFF);
  Out[At + 1] = char(V >> 8);
}
void Put32(std::string& Out, size_t At, int32_t V) {
  for (size_t k = 0; k < 4; ++k) Out[At + k] = char((uint32_t(V) >> (8 * k)) & 0xFF);
}
void PutName(std::string& Out, size_t At, const std::string& Name) {
  const size_t n = std::min<size_t>(Name.size(), 16);
  Out[At] = char(n);
  Out.replace(At + 1, n, Name.substr(0, n));
}
void PutPiece(std::string& Out, size_t At, const TOwnChildRecordFields::TPiece& P) {
  Put16(Out, At, P.Code);
  Put16(Out, At + 2, P.Durability);
  Out[At + 4] = char(P.Charges);
}

}  // namespace

std::string OwnChildRecordBytes(const TOwnChildRecordFields& S) {
  std::string out(1777, '\0');
  Put32(out, 11, S.ChildId);
  Put32(out, 15, S.MotherId);
  Put32(out, 19, S.FatherId);
  Put32(out, 23, S.GuardianId);
  out[28] = char(S.Body);
  out[29] = char(S.Look);
  out[30] = char(S.Grade);
  Put16(out, 38, S.X);
  Put16(out, 40, S.Y);
  Put16(out, 42, S.Map);
  PutName(out, 44, S.Name);
  Put32(out, 95, S.Birthday);
  for (int slot = 1; slot <= 9; ++slot) PutPiece(out, 99 + size_t(slot - 1) * 5, S.Equipment[slot]);
  for (size_t i = 0; i < std::min<size_t>(S.Bag.size(), 308); ++i) PutPiece(out, 144 + i * 5, S.Bag[i]);
  for (size_t i = 0; i < 10; ++i) {
    Put16(out, 1708 + 2 * i, S.KeepCodes[i]);
    Put16(out, 1728 + 2 * i, S.PickupCodes[i]);
  }
  out[1748] = char(S.KeepAll);
  out[1749] = char(S.PickupAll);
  Put32(out, 1750, S.QiThreshold);
  Put32(out, 1754, S.NeiliThreshold);
  return out;
}
