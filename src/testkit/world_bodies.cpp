/*
 * Composes message bodies by appending little-endian fields to one growing string. BodyBuilder's
 * appending methods return the builder itself, so a record is a chain of calls whose order is the
 * byte order. Larger bodies are made from smaller ones: GameMasterEnterWorldBody extends
 * EnterWorldBody, which embeds BasicRecord. ScopedItemKinds works differently, changing the global
 * item table and code map for its lifetime.
 */
#include "testkit/world_bodies.h"

#include "shell/tables/item_table.h"

BodyBuilder& BodyBuilder::U8(uint32_t Value) {
  FBody += char(Value & 0xFF);
  return *this;
}

// U8 keeps just the low byte of its argument, so 2000 (0x07D0) is appended as D0 07.
BodyBuilder& BodyBuilder::U16(uint32_t Value) { return U8(Value).U8(Value >> 8); }

// The shift works on the unsigned bit pattern, so -1 becomes four FF bytes.
BodyBuilder& BodyBuilder::I32(int32_t Value) {
  const uint32_t v = uint32_t(Value);
  return U16(v).U16(v >> 16);
}

BodyBuilder& BodyBuilder::Bytes(const std::string& Data) {
  FBody += Data;
  return *this;
}

// The slot takes Capacity + 1 bytes whatever the text: a longer one is cut, a shorter one filled
// with zeros. "Hero" at capacity 16 gives 04, the four letters and 12 zeros.
BodyBuilder& BodyBuilder::Name(const std::string& Text, size_t Capacity) {
  const std::string cut = Text.substr(0, Capacity);
  U8(uint32_t(cut.size()));
  FBody += cut;
  FBody.append(Capacity - cut.size(), '\0');
  return *this;
}

// The text is appended whole but its length has one byte, so Text must stay within 255 bytes for
// the two to agree.
BodyBuilder& BodyBuilder::ByteText(const std::string& Text) {
  U8(uint32_t(Text.size()));
  FBody += Text;
  return *this;
}

BodyBuilder& BodyBuilder::Number5(int32_t Value) { return U8(0).I32(Value); }

// The size is 4 + 17 + 17 + 6 * 2 = 50 bytes; a zero word follows each of map, X and Y.
std::string BasicRecord(int32_t Id, const std::string& Name, uint16_t Map, uint16_t X,
                        uint16_t Y) {
  return BodyBuilder()
      .I32(Id)
      .Name(Name, 16)
      .Name("", 16)
      .U16(Map)
      .U16(0)
      .U16(X)
      .U16(0)
      .U16(Y)
      .U16(0)
      .Text();
}

std::string EnterWorldBody(int32_t GameTime, int32_t Id, const std::string& Name, uint16_t Map,
                           uint16_t X, uint16_t Y, const std::vector<TItemPiece>& Items) {
  BodyBuilder b;
  b.I32(GameTime).U16(uint32_t(Items.size()));
  for (const TItemPiece& item : Items) b.U16(item.Code).U16(item.Value).U8(item.Charges);
  b.Bytes(std::string(45, '\0'));  // nine equipment records
  b.Bytes(BasicRecord(Id, Name, Map, X, Y));
  b.Bytes(std::string(8, '\0'));   // the start of the attribute block
  return b.Text();
}

// The explicit length 2 on the switch and game-master bytes keeps the leading NUL, at which a
// plain literal would end.
std::string GameMasterEnterWorldBody(int32_t Id, const std::string& Name, uint16_t Map, uint16_t X,
                                     uint16_t Y) {
  // The attribute block is 879 bytes; EnterWorldBody writes its first 8.
  // The 22-byte tail: the switch, the game-master byte, the rest zeros.
  return EnterWorldBody(0, Id, Name, Map, X, Y) + std::string(871, '\0') + std::string("\x00\x01", 2) +
         std::string(20, '\0');
}

std::string MapChangeBody(uint16_t Map, uint16_t X, uint16_t Y, uint8_t Direction) {
  return BodyBuilder().U16(Map).U16(X).U16(Y).U8(Direction).Text();
}

// The five lines of fields add up to 39 + 8 + 9 + 7 + 27 = 90 bytes.
std::string AppearanceRecord(uint16_t X, uint16_t Y, const std::string& Name,
                             uint16_t FollowerKind, int16_t PartyId, uint8_t Figure,
                             uint8_t Look) {
  BodyBuilder b;
  b.U16(X).U16(Y).U8(4).Name(Name, 16).Name("", 16);
  b.U16(0).U16(0).U16(uint16_t(PartyId)).U8(Figure).U8(Look);  // sect, org, party
  b.U16(0).U16(0).U16(0).U16(2000).U8(0);             // shown items, good/evil, PK
  b.U8(0).U8(0).U8(0).U8(0).U16(FollowerKind).U8(0);  // kind, state, side, badge, follower, glow
  b.U16(0).Name("", 10).U16(0).Name("", 10).U8(20);   // mercenary, pet, speed level
  return b.Text();
}

// Same layout as AppearanceRecord without the two name slots and the fields from sect to look: 90
// - 34 - 8 = 48 bytes.
std::string EntryRecord(uint16_t X, uint16_t Y, uint16_t FollowerKind) {
  BodyBuilder b;
  b.U16(X).U16(Y).U8(4).U16(0).U16(0).U16(0).U16(2000).U8(0);
  b.U8(0).U8(0).U8(0).U8(0).U16(FollowerKind).U8(0);
  b.U16(0).Name("", 10).U16(0).Name("", 10).U8(20);
  return b.Text();
}

std::string PlayerEntry(int32_t Id, const std::string& Name, uint16_t SectId, uint16_t OrgId,
                        int16_t PartyId) {
  return BodyBuilder()
      .I32(Id)
      .ByteText(Name)
      .ByteText("")
      .U8(1)
      .U8(2)
      .U16(SectId)
      .U16(OrgId)
      .U16(uint16_t(PartyId))
      .Text();
}

std::string OrgEntry(uint16_t Id, const std::string& Name) {
  BodyBuilder b;
  b.U16(Id);
  for (int i = 0; i < 15; ++i) b.I32(0);
  return b.ByteText(Name).Text();
}

std::string GroundItemRecord(uint16_t Code, uint16_t Value, uint8_t Kind, uint16_t X,
                             uint16_t Y) {
  return BodyBuilder().U16(Code).U16(Value).U8(Kind).U16(X).U16(Y).Text();
}

std::string RelicRecord(int32_t Owner, uint16_t KeyA, uint16_t KeyB, uint16_t X, uint16_t Y) {
  return BodyBuilder().I32(Owner).U16(KeyA).U16(KeyB).U16(X).U16(Y).Text();
}

std::string ChatLineBody(uint8_t Channel, int32_t Sender, const std::string& Text) {
  return BodyBuilder().U8(Channel).I32(Sender).U8(0).Bytes(Text).Text();
}

std::string ChatLinkData(uint16_t Code, uint16_t Second, uint8_t Third) {
  return BodyBuilder().U16(Code).U16(Second).U8(Third).Text();
}

std::string ChatLinkText(uint16_t Code, uint16_t Second, uint8_t Third) {
  return std::string(1, '\0') + ChatLinkData(Code, Second, Third);
}

// With two links and Count 5 the count byte says 5 while 10 bytes of link data follow.
std::string ChatLineBody(uint8_t Channel, int32_t Sender, const std::vector<std::string>& Links,
                         const std::string& Text, int Count) {
  BodyBuilder body;
  body.U8(Channel).I32(Sender).U8(uint8_t(Count >= 0 ? Count : int(Links.size())));
  for (const std::string& link : Links) body.Bytes(link);
  return body.Bytes(Text).Text();
}

// Rows are taken from the last one downwards, and every object starts there again, so a nested
// object covers the outer one's rows until it ends. A list must name each code once, because the
// destructor restores in list order and the last row saved for a code wins.
ScopedItemKinds::ScopedItemKinds(std::initializer_list<std::pair<uint16_t, uint8_t>> Kinds) {
  uint16_t row = ItemTableRows - 1;
  for (const auto& [code, kind] : Kinds) {
    // The old map entry and row are saved before the writes below replace them.
    FSavedMap.emplace_back(code, ItemCodeMap[code]);
    FSavedRows.emplace_back(row, ItemTable[row]);
    ItemTable[row] = TItemRecord();
    ItemTable[row].Code = code;
    ItemTable[row].Kind = kind;
    ItemTable[row].Name.Assign("item" + std::to_string(code));
    ItemCodeMap[code] = row;
    --row;
  }
}

ScopedItemKinds::~ScopedItemKinds() {
  for (const auto& [row, record] : FSavedRows) ItemTable[row] = record;
  for (const auto& [code, row] : FSavedMap) ItemCodeMap[code] = row;
}
