#pragma once
// Builders of the bodies of the world's receive messages (the bytes after
// the code byte), for the receive handlers' tests and the fuzzer's seeds.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "shell/tables/item_table.h"

// Fields appended in order, little-endian.
class BodyBuilder {
public:
  BodyBuilder& U8(uint32_t Value);
  BodyBuilder& U16(uint32_t Value);
  BodyBuilder& I32(int32_t Value);
  BodyBuilder& Bytes(const std::string& Data);
  // A name slot: a length byte and the text, padded to Capacity bytes.
  BodyBuilder& Name(const std::string& Text, size_t Capacity);
  // A length byte and the text.
  BodyBuilder& ByteText(const std::string& Text);
  // The 5-byte number: flag 0 and a signed value.
  BodyBuilder& Number5(int32_t Value);
  const std::string& Text() const { return FBody; }
  operator const std::string&() const { return FBody; }

private:
  std::string FBody;
};

// One 5-byte item record: code, value, charges.
struct TItemPiece {
  uint16_t Code = 0;
  uint16_t Value = 0;
  uint8_t Charges = 0;
};

// The own man's 50-byte basic record.
std::string BasicRecord(int32_t Id, const std::string& Name, uint16_t Map, uint16_t X, uint16_t Y);
// Message 30: the game clock, then the own state record (item count N, the
// items, nine empty equipment records, the basic record, a short tail).
std::string EnterWorldBody(int32_t GameTime, int32_t Id, const std::string& Name, uint16_t Map,
                           uint16_t X, uint16_t Y, const std::vector<TItemPiece>& Items = {});
// Message 30 of a game-master character: the whole attribute block (zeros),
// the organisation-war switch and the game-master byte 1.
std::string GameMasterEnterWorldBody(int32_t Id, const std::string& Name, uint16_t Map, uint16_t X,
                                     uint16_t Y);
// Message 8: map, X, Y, direction.
std::string MapChangeBody(uint16_t Map, uint16_t X, uint16_t Y, uint8_t Direction);
// The 90-byte appearance record and the 48-byte entry record of a man. The
// look picks the drawn body: a frame that shows the man gives a look the
// sample sprites draw.
std::string AppearanceRecord(uint16_t X, uint16_t Y, const std::string& Name,
                             uint16_t FollowerKind = 0, int16_t PartyId = 0, uint8_t Figure = 1,
                             uint8_t Look = 2);
std::string EntryRecord(uint16_t X, uint16_t Y, uint16_t FollowerKind = 0);
// A directory entry of messages 64 and 96 (with its id).
std::string PlayerEntry(int32_t Id, const std::string& Name, uint16_t SectId = 0,
                        uint16_t OrgId = 0, int16_t PartyId = 0);
// An organisation entry of message 68 (with its id).
std::string OrgEntry(uint16_t Id, const std::string& Name);
// A ground item record (9 bytes) and a relic record (12 bytes).
std::string GroundItemRecord(uint16_t Code, uint16_t Value, uint8_t Kind, uint16_t X, uint16_t Y);
std::string RelicRecord(int32_t Owner, uint16_t KeyA, uint16_t KeyB, uint16_t X, uint16_t Y);
// Message 4: a chat line of a channel from a sender, without item links.
std::string ChatLineBody(uint8_t Channel, int32_t Sender, const std::string& Text);
// An item link: its 5 bytes of link data (item code, second value, third
// value), and the 6-byte sequence a chat text carries (a NUL before them).
std::string ChatLinkData(uint16_t Code, uint16_t Second, uint8_t Third);
std::string ChatLinkText(uint16_t Code, uint16_t Second, uint8_t Third);
// A chat line whose link block lists Links (5-byte link data each); Count
// overrides the count byte when not negative.
std::string ChatLineBody(uint8_t Channel, int32_t Sender, const std::vector<std::string>& Links,
                         const std::string& Text, int Count = -1);

// Gives item codes their item-table kinds (rows from the top of the table)
// while it lives; the rows and the code map come back afterwards.
class ScopedItemKinds {
public:
  ScopedItemKinds(std::initializer_list<std::pair<uint16_t, uint8_t>> Kinds);
  ~ScopedItemKinds();
  ScopedItemKinds(const ScopedItemKinds&) = delete;
  ScopedItemKinds& operator=(const ScopedItemKinds&) = delete;

private:
  std::vector<std::pair<uint16_t, uint16_t>> FSavedMap;  // code, row
  std::vector<std::pair<uint16_t, TItemRecord>> FSavedRows;
};
