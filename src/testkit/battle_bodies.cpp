/*
 * The message bodies are made by chaining fixed-width fields onto a BodyBuilder and taking its
 * text, so the order of the calls is the layout. Messages without fields are empty strings. Some
 * lists begin with a count, while the others run to the end of the body, leaving its length as the
 * only sign of how many records there are. The fighter lists share TListFighter, and each writes
 * only the fields its message has.
 */
#include "testkit/battle_bodies.h"

#include "testkit/world_bodies.h"

// Index 2 with kind 45023 gives 100245023. Kind must stay below 100000, or it runs into the index
// digits.
int32_t CampTwoId(int32_t Index, int32_t Kind) { return 100000000 + 100000 * Index + Kind; }

std::string BattleStartBody(const TBattleStart& S) {
  return BodyBuilder()
      .U16(S.BattleId)
      .I32(S.Value)
      .U8(S.Reporter)
      .U8(S.OwnSide)
      .U8(S.MapFlag)
      .U8(S.Kind)
      .U8(S.Option)
      .U8(S.Mode)
      .I32(S.Map)
      .I32(S.RandomIndex)
      .U16(S.EventIndex)
      .U16(S.GroundValue)
      .Text();
}

std::string ReadyBody() { return std::string(); }

// The row goes before the column, here and in the two list forms below: (3, 5) becomes the bytes
// 1, 5, 3.
std::string MarkOneBody(uint8_t X, uint8_t Y) { return BodyBuilder().U8(1).U8(Y).U8(X).Text(); }

// No count is written, so n cells make 1 + 2n bytes and an empty list leaves the sub-code alone.
std::string MarkBlocksBody(const std::vector<std::pair<uint8_t, uint8_t>>& XY) {
  BodyBuilder body;
  body.U8(2);
  for (const auto& [x, y] : XY) body.U8(y).U8(x);
  return body.Text();
}

std::string MarkToggleBody(const std::vector<std::pair<std::pair<uint8_t, uint8_t>, bool>>& XYAdd) {
  BodyBuilder body;
  body.U8(3);
  // Three bytes a cell: row, column, then 1 to add the mark or 0 to remove it.
  for (const auto& [xy, add] : XYAdd) body.U8(xy.second).U8(xy.first).U8(add ? 1 : 0);
  return body.Text();
}

std::string MarkValuesBody(const std::vector<int32_t>& Values) {
  BodyBuilder body;
  body.U8(4);
  for (int32_t value : Values) body.I32(value);
  return body.Text();
}

std::string MaxLifeBody(int32_t PlayerId, int32_t MaxLife) {
  return BodyBuilder().U8(5).I32(PlayerId).I32(MaxLife).Text();
}

// There is neither sub-code nor count: the body is 5 bytes per entry, and empty for no entries.
std::string CampChangesBody(const std::vector<std::pair<int32_t, uint8_t>>& Entries) {
  BodyBuilder body;
  for (const auto& [id, camp] : Entries) body.I32(id).U8(camp);
  return body.Text();
}

std::string FighterValuesBody(const std::vector<std::pair<int32_t, int32_t>>& Entries) {
  BodyBuilder body;
  body.U8(0);
  for (const auto& [id, value] : Entries) body.I32(id).I32(value);
  return body.Text();
}

std::string PeakQueryBody() { return std::string(); }

std::string FighterListBody(const std::vector<TListFighter>& Entries, bool Short) {
  BodyBuilder body;
  body.U16(uint16_t(Entries.size()));
  for (const TListFighter& f : Entries) {
    // These fields take 14 bytes in both forms. The long form adds 2 + 5 + 5 to reach 26, the
    // short one 1 + 5 to reach 20.
    body.I32(f.Id).U8(f.Camp).U8(f.X).U8(f.Y).U8(f.Facing).I32(f.Life).U16(f.EventObjNo);
    // The short form keeps only the low byte of the status: 0x0103 is sent as 3.
    if (Short)
      body.U8(uint8_t(f.Status));
    else
      body.U16(f.Status);
    body.U8(f.OffGrid).I32(f.LinkId);
    if (!Short) body.U8(f.MaxLifeFlag).I32(f.MaxLife);
  }
  return body.Text();
}

std::string PlayersJoinBody(const std::vector<TListFighter>& Entries, bool Short) {
  BodyBuilder body;
  // The count is a single byte here, unlike the 16-bit one of the fighter list, so 256 entries
  // would write 0.
  body.U8(uint8_t(Entries.size()));
  for (const TListFighter& f : Entries) {
    body.I32(f.Id).U8(f.Camp).I32(f.Life).U16(f.EventObjNo);
    if (Short)
      body.U8(uint8_t(f.Status));
    else
      body.U16(f.Status);
  }
  return body.Text();
}

std::string ButtonRecordBytes(const std::vector<std::pair<int32_t, int32_t>>& Records) {
  BodyBuilder body;
  for (const auto& [left, top] : Records) body.I32(left).I32(top);
  return body.Text();
}

std::string MoveBody(int32_t Id, uint8_t X, uint8_t Y, int Style) {
  BodyBuilder body;
  body.I32(Id).U8(X).U8(Y);
  // A negative style leaves the byte out and the body at 6 bytes; style 0 is still written and
  // makes 7.
  if (Style >= 0) body.U8(uint8_t(Style));
  return body.Text();
}

std::string StatesBody(const std::vector<TStateEntry>& Entries) {
  BodyBuilder body;
  body.U16(uint16_t(Entries.size()));
  for (const TStateEntry& e : Entries) body.I32(e.Id).U8(e.State).U8(e.Range);
  return body.Text();
}

std::string FightersJoinBody(uint8_t Camp, const std::vector<TListFighter>& Entries, size_t Size) {
  BodyBuilder body;
  body.U8(uint32_t(Entries.size())).U8(Camp);
  for (const TListFighter& e : Entries) {
    // Each entry is built apart so that it can be brought to its exact size before joining the
    // body.
    BodyBuilder entry;
    entry.I32(e.Id).I32(e.Life).U16(e.EventObjNo);
    // Id, life and event object take 10 bytes, so a size of 11 has room for just one status byte.
    if (Size == 11) entry.U8(e.Status);
    else entry.U16(e.Status);
    std::string bytes = entry.Text();
    // Sizes above 12 are filled up with zeros; a size below 11 would cut into the fields.
    bytes.resize(Size, '\0');
    body.Bytes(bytes);
  }
  return body.Text();
}
