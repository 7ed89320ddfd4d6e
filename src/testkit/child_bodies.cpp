/*
 * Builds message bodies as byte strings: small helpers turn numbers, dates, names and pieces into
 * little-endian bytes, and the public functions join them behind the sub-code. The sub-code is a
 * parameter where several rows share a layout and a constant where the layout belongs to one row.
 * No state is kept, and counts and sub-codes are not checked, so a test can also build a body
 * whose count disagrees with its records.
 */
#include "testkit/child_bodies.h"

#include <algorithm>
#include <cstring>

namespace {

// Takes the lowest byte first, so 0x1234 in 2 bytes gives 34 12 whatever the host's byte order.
// Bytes must not exceed 8, because a shift by 64 or more is undefined for a 64-bit value.
std::string ChildBodyLe(uint64_t Value, size_t Bytes) {
  std::string out;
  for (size_t k = 0; k < Bytes; ++k) out += char((Value >> (8 * k)) & 0xFF);
  return out;
}
std::string ChildBodyI32(int32_t V) { return ChildBodyLe(uint32_t(V), 4); }
std::string ChildBodyU16(uint16_t V) { return ChildBodyLe(V, 2); }
std::string ChildBodyDate(double V) {
  uint64_t bits;
  // Copies the bit pattern of the double, since a cast would convert the number and lose the
  // fraction of the day.
  std::memcpy(&bits, &V, sizeof bits);
  return ChildBodyLe(bits, 8);
}
// Gives 17 bytes for a name of any length: the length byte, then 16 bytes padded with zeros. A
// 20-byte name is cut to 16 and its length byte says 16; the cut counts bytes, not characters.
std::string ChildBodyName17(const std::string& Name) {
  const size_t n = std::min<size_t>(Name.size(), 16);
  std::string out(17, '\0');
  out[0] = char(n);
  out.replace(1, n, Name.substr(0, n));
  return out;
}
std::string ChildBodyPiece(const TChildPieceFields& P) {
  // Adding a char to a string appends one raw byte, not decimal digits, so a piece takes 2 + 2 + 1
  // = 5 bytes.
  return ChildBodyU16(P.Code) + ChildBodyU16(P.Durability) + char(P.Charges);
}
std::string ChildBodySub(uint8_t Sub) { return std::string(1, char(Sub)); }

}  // namespace

std::string ChildBareBody(uint8_t Sub) { return ChildBodySub(Sub); }

std::string ChildByteBody(uint8_t Sub, uint8_t Value) { return ChildBodySub(Sub) + char(Value); }

std::string ChildIdBody(uint8_t Sub, int32_t ChildId) { return ChildBodySub(Sub) + ChildBodyI32(ChildId); }

std::string ChildDatesBody(uint8_t Sub, const std::vector<double>& Dates) {
  std::string out = ChildBodySub(Sub);
  for (double d : Dates) out += ChildBodyDate(d);
  return out;
}

// Count is written as given and never compared with Ids, so a test can declare more or fewer ids
// than follow.
std::string PregnantIdsBody(uint8_t Sub, uint16_t Count, const std::vector<int32_t>& Ids) {
  std::string out = ChildBodySub(Sub) + ChildBodyU16(Count);
  for (int32_t id : Ids) out += ChildBodyI32(id);
  return out;
}

std::string ChildNamedBody(int32_t ChildId, const std::string& Name) {
  // The name has neither a length byte nor a terminator; it is simply the rest of the body.
  return ChildBodySub(65) + ChildBodyI32(ChildId) + Name;
}

std::string ChildGivenAwayBody(int32_t Fame, int32_t Money, std::optional<int32_t> GoodAndEvil) {
  std::string out = ChildBodySub(66) + ChildBodyI32(Fame) + ChildBodyI32(Money);
  // The offset keeps values from -2000 up unsigned: -300 is written as 1700, bytes A4 06. An
  // absent value shortens the body by two bytes, while a value of 0 is still written, as 2000.
  if (GoodAndEvil) out += ChildBodyU16(uint16_t(*GoodAndEvil + 2000));
  return out;
}

std::string ChildCardListBody(const std::vector<TChildCardFields>& Children, std::optional<uint8_t> DeclaredCount) {
  // Only the count byte changes with DeclaredCount; the records written are still those in
  // Children. Without it the size is cut to 8 bits, so 256 children would be declared as 0.
  std::string out = ChildBodySub(67) + char(DeclaredCount.value_or(uint8_t(Children.size())));
  // A record adds up to 2 + 4 single bytes + 4 + 3 names of 17 + 2 = 63 bytes.
  for (const TChildCardFields& c : Children)
    out += ChildBodyU16(c.Id) + char(c.Guardian) + char(c.Sex) + char(c.Stage) + char(c.Flag) +
           ChildBodyLe(c.Birthday, 4) + ChildBodyName17(c.Name) + ChildBodyName17(c.Father) +
           ChildBodyName17(c.Mother) + char(c.FatherIntimacy) + char(c.MotherIntimacy);
  return out;
}

std::string OwnChildRecordBody(const TOwnChildRecordFields& Record) {
  return ChildBodySub(68) + OwnChildRecordBytes(Record);
}

std::string ChildPiecesBody(uint8_t Sub, const std::vector<TChildPieceFields>& Pieces) {
  std::string out = ChildBodySub(Sub);
  for (const TChildPieceFields& p : Pieces) out += ChildBodyPiece(p);
  return out;
}

std::string ChildEquipBody(uint8_t Sub, int32_t ChildId, const TChildPieceFields& Piece, uint8_t Slot) {
  return ChildBodySub(Sub) + ChildBodyI32(ChildId) + ChildBodyPiece(Piece) + char(Slot);
}

std::string ChildSkillsBody(const std::vector<TChildSkillFields>& Skills) {
  std::string out = ChildBodySub(73);
  // The braces make a string of exactly these two characters; with parentheses the first would be
  // taken as a repeat count.
  for (const TChildSkillFields& s : Skills) out += std::string{char(s.Kind), char(s.Level)} + ChildBodyI32(s.Proficiency);
  return out;
}

std::string ChildGatheredBody(const std::vector<std::pair<uint16_t, uint16_t>>& Counts) {
  // The zero is added as a char, which appends a real byte; an empty string literal in its place
  // would add nothing and shift the pairs by one.
  std::string out = ChildBodySub(74) + '\0';
  for (const auto& [code, count] : Counts) out += ChildBodyU16(code) + ChildBodyU16(count);
  return out;
}

std::string ChildSoldBody(int32_t Money, const std::vector<TChildPieceFields>& Pieces) {
  // Money takes offsets 1 to 4 and the zero byte offset 5, so the pieces start at offset 6.
  std::string out = ChildBodySub(75) + ChildBodyI32(Money) + '\0';
  for (const TChildPieceFields& p : Pieces) out += ChildBodyPiece(p);
  return out;
}

std::string ChildModeBody(int32_t ChildId, uint8_t Mode) { return ChildIdBody(76, ChildId) + char(Mode); }

std::string ChildItemCodeBody(uint8_t Sub, uint16_t Code) { return ChildBodySub(Sub) + ChildBodyU16(Code); }

std::string ChildListBody(const std::vector<TChildRecordFields>& Children) {
  std::string out = ChildBodySub(82) + ChildBodyU16(uint16_t(Children.size()));
  for (const TChildRecordFields& c : Children) out += ChildRecordBytes(c);
  return out;
}

std::string WalkerLocationBody(int32_t ChildId, uint16_t Code) {
  return ChildIdBody(83, ChildId) + ChildBodyU16(Code);
}

std::string ChildVisitListBody(const std::vector<TChildVisitFields>& Visits) {
  // The count here is one byte, unlike the two-byte counts of 82 and 101; the records after it
  // take 2 + 8 + 8 = 18 bytes.
  std::string out = ChildBodySub(84) + char(uint8_t(Visits.size()));
  for (const TChildVisitFields& v : Visits) out += ChildBodyU16(v.Id) + ChildBodyDate(v.Father) + ChildBodyDate(v.Mother);
  return out;
}

std::string NameChildBody(uint16_t Number) { return ChildBodySub(85) + ChildBodyU16(Number); }

std::string ChildPieceBody(uint8_t Sub, const TChildPieceFields& Piece) {
  return ChildBodySub(Sub) + ChildBodyPiece(Piece);
}

std::string ChildPieceChargesBody(const TChildPieceFields& Piece, uint8_t NewCharges) {
  return ChildBodySub(98) + ChildBodyPiece(Piece) + char(NewCharges);
}

std::string WalkerListBody(const std::vector<TChildRecordFields>& Walkers) {
  std::string out = ChildBodySub(101) + ChildBodyU16(uint16_t(Walkers.size()));
  for (const TChildRecordFields& w : Walkers) out += WalkerRecordBytes(w);
  return out;
}
