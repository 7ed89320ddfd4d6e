#pragma once
// Bodies of the child rows of message 191 (sub-codes 61-103), the sub-code
// byte first, laid out from the fields a test names. The child list (82)
// and the walker list (101) are made of child_route_writer.h's records, the
// own child's record (68) of own_child_record.h's.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testkit/child_route_writer.h"
#include "testkit/own_child_record.h"

struct TChildPieceFields {
  uint16_t Code = 0, Durability = 0;
  uint8_t Charges = 0;
};

// 64, 86, 87, 96, 97, 102: the sub-code alone.
std::string ChildBareBody(uint8_t Sub);
// 61 (sex), 90 and 91 (flag), 94 (mode), 103 (place): one byte.
std::string ChildByteBody(uint8_t Sub, uint8_t Value);
// 77, 78, 79: a child id.
std::string ChildIdBody(uint8_t Sub, int32_t ChildId);
// 62 (fertile from), 63 and 95 (two dates): 8-byte date-times.
std::string ChildDatesBody(uint8_t Sub, const std::vector<double>& Dates);
// 99, 100: the count as given, then the ids.
std::string PregnantIdsBody(uint8_t Sub, uint16_t Count, const std::vector<int32_t>& Ids);
// 65: a child's new name (GB).
std::string ChildNamedBody(int32_t ChildId, const std::string& Name);
// 66: fame, money and, when given, the good and evil value (written + 2000).
std::string ChildGivenAwayBody(int32_t Fame, int32_t Money, std::optional<int32_t> GoodAndEvil = {});

// One child of the card's children list (67).
struct TChildCardFields {
  uint16_t Id = 0;
  uint8_t Guardian = 0, Sex = 1, Stage = 1, Flag = 0;
  uint32_t Birthday = 0;
  std::string Name{}, Father{}, Mother{};  // GB, at most 16 bytes
  uint8_t FatherIntimacy = 0, MotherIntimacy = 0;
};
// 67: the count (the children's number unless given), then 63-byte records.
std::string ChildCardListBody(const std::vector<TChildCardFields>& Children,
                              std::optional<uint8_t> DeclaredCount = {});
// 68: the own child's record.
std::string OwnChildRecordBody(const TOwnChildRecordFields& Record);
// 69, 70: 5-byte pieces to the end.
std::string ChildPiecesBody(uint8_t Sub, const std::vector<TChildPieceFields>& Pieces);
// 71, 72: a child's piece put on or taken off in Slot.
std::string ChildEquipBody(uint8_t Sub, int32_t ChildId, const TChildPieceFields& Piece, uint8_t Slot);
// 73: four work skills (kind, level, proficiency).
struct TChildSkillFields {
  uint8_t Kind = 0, Level = 0;
  int32_t Proficiency = 0;
};
std::string ChildSkillsBody(const std::vector<TChildSkillFields>& Skills);
// 74: gathered (code, count) pairs after the unused byte.
std::string ChildGatheredBody(const std::vector<std::pair<uint16_t, uint16_t>>& Counts);
// 75: the player's money, the unused byte, the pieces sold.
std::string ChildSoldBody(int32_t Money, const std::vector<TChildPieceFields>& Pieces);
// 76: a child's mode.
std::string ChildModeBody(int32_t ChildId, uint8_t Mode);
// 80, 81: an item code.
std::string ChildItemCodeBody(uint8_t Sub, uint16_t Code);
// 82: the unused count, then 39-byte child records.
std::string ChildListBody(const std::vector<TChildRecordFields>& Children);
// 83: a walker's location code.
std::string WalkerLocationBody(int32_t ChildId, uint16_t Code);
// 84: the visit records of the card (date-times of the last visits).
struct TChildVisitFields {
  uint16_t Id = 0;
  double Father = 0, Mother = 0;
};
std::string ChildVisitListBody(const std::vector<TChildVisitFields>& Visits);
// 85: the number of the child to name.
std::string NameChildBody(uint16_t Number);
// 92, 93: one piece.
std::string ChildPieceBody(uint8_t Sub, const TChildPieceFields& Piece);
// 98: a piece (its old charges) and its new charges.
std::string ChildPieceChargesBody(const TChildPieceFields& Piece, uint8_t NewCharges);
// 101: the unused word, then 35-byte walker records.
std::string WalkerListBody(const std::vector<TChildRecordFields>& Walkers);
