#pragma once
// The answers of the item-use questions: the OK/Cancel answers (Value is the
// bag-3 slot of the item being used; on Cancel nothing happens), the rename
// item's name answer and the box item's list choice.
#include <cstdint>
#include <string>

void OnConfirmStoreEvilAura(bool OK, int32_t Value);
void OnConfirmTakeEvilAura(bool OK, int32_t Value);
// Uses the bag-3 slot the command window keeps for this confirmation.
void OnConfirmUseCommandSlot(bool OK, int32_t Value);
// The treasure-box picture window: value 0 mode 0, value 1 mode 2.
void OnConfirmTreasureBox(bool OK, int32_t Value);
void OnConfirmTreasureBoxMode1(bool OK, int32_t Value);
void OnConfirmTreasureBoxMode3(bool OK, int32_t Value);
void OnConfirmSwapLearnPoints(bool OK, int32_t Value);
void OnConfirmStore10000Points(bool OK, int32_t Value);
void OnConfirmTake10000Points(bool OK, int32_t Value);
void OnConfirmStore25000Points(bool OK, int32_t Value);
void OnConfirmTake25000Points(bool OK, int32_t Value);
void OnConfirmUseItem(bool OK, int32_t Value);
// The castration manual's (58005) warning, which both item-use dispatchers
// ask; OK runs the command menu's castration. Tag is kept for the answer.
void AskCastration(int32_t Tag);

// The items that store or take evil aura and learning points: the refusal
// while the value does not allow it, the question and its answer. Both item
// dispatchers ask them.
class Twb_Role;
struct TItemStore {
  uint16_t Code;
  bool (*Refused)(const Twb_Role&);
  const char* Refusal;   // UTF-8
  const char* Question;  // UTF-8
  void (*Answer)(bool, int32_t);
};
// The store of Code; null for other items.
const TItemStore* FindItemStore(uint16_t Code);

// The rename item's answer: Value is the item code. A name with a filtered
// word, an empty one or one with a byte at or below the blank is refused.
void OnRenameAnswer(bool OK, const std::string& Name, int32_t Value);

// The row chosen in a box item's list: the box's code and the row go out.
void OnBoxChoice(uint16_t BoxCode, int32_t Index);
