/*
 * Builds wedding message bodies with BodyBuilder and fills item table rows for the tests. The
 * booking list and the invitation card share WeddingRecordBytes, so a change to the record layout
 * reaches both.
 */
#include "testkit/wedding_bodies.h"

#include "shell/tables/item_table.h"
#include "testkit/world_bodies.h"

std::string WeddingRecordBytes(int32_t Time, const std::string& Name, std::array<uint16_t, 3> Gifts) {
  BodyBuilder b;
  // The length byte comes from the uncut name: 20 characters write 20 here, yet only 16 follow,
  // and the record stays 36 bytes.
  b.I32(Time).U8(uint32_t(Name.size()));
  std::string name = Name.substr(0, 16);
  name.resize(16, '\0');
  b.Bytes(name);
  for (uint16_t code : Gifts) b.U16(code).U8(0).U16(0);
  return b.Text();
}

std::string BookingListBody(int32_t BaseTime, const std::vector<TBookingEntry>& Entries, bool ViewOnly) {
  BodyBuilder b;
  b.U8(ViewOnly ? 16 : 1).I32(BaseTime);
  // The record time is 0 in each entry; only BaseTime in the header carries a time.
  for (const TBookingEntry& e : Entries) b.U8(e.Slot).Bytes(WeddingRecordBytes(0, e.Name, e.Gifts));
  return b.Text();
}

std::string InvitationResultBody(uint8_t Kind, const std::vector<std::string>& Names) {
  BodyBuilder b;
  b.U8(4).U8(Kind);
  for (const std::string& name : Names) b.ByteText(name);
  return b.Text();
}

std::string GiftListBody(const std::vector<TGiftEntry>& Gifts) {
  BodyBuilder b;
  b.U8(9);
  for (const TGiftEntry& g : Gifts) b.U16(g.Code).U16(g.Durability).U8(g.Charges);
  return b.Text();
}

std::string InvitationCardBody(int32_t Time, const std::string& Name, std::array<uint16_t, 3> Gifts) {
  return std::string(1, char(10)) + WeddingRecordBytes(Time, Name, Gifts);
}

void PutWeddingItemRow(uint16_t Row, uint16_t Code, uint8_t Kind, const std::string& Name, uint8_t UseType) {
  TItemRecord& r = ItemTable[Row];
  // Clears what an earlier use left in the row. ItemRowCount below only grows, so rows can be
  // written in any order.
  r = TItemRecord{};
  r.Code = Code;
  r.Kind = Kind;
  r.UseType = UseType;
  r.Name.Assign(Name);
  ItemCodeMap[Code] = Row;
  if (ItemRowCount < Row) ItemRowCount = Row;
}
