#pragma once
// The rules every item use passes before a request is built: the item
// table's requirements, the rules by item code of kind-30 items, and what
// may go on the shortcut bar. Refusals are notices of the chat window;
// nothing here sends a request.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The character may use the item as far as its table requirements go (the
// satiety rule shows its own notice; the callers show the general one).
bool MeetsItemRequirements(uint16_t Code);

// The weight and piece totals of a pack's contents (a negative count is the
// pack itself, which leaves the bags); negative totals become 0.
struct TPackTotals {
  int32_t Weight = 0;
  int32_t Pieces = 0;
};
TPackTotals SumPackContents(const std::vector<std::pair<uint16_t, int32_t>>& Contents);

// The rule of a kind-30 item by its code: true lets the dispatcher use it;
// false refuses (with the rule's notice, or silently; codes without a rule).
bool CheckItemCodeRule(uint16_t Code, int16_t Durability, uint8_t Charges);

// The item may be put on the shortcut bar.
bool MayPutOnShortcutBar(uint16_t Code);

// The notices of timed-effect slot 0-16: while it runs ("药效中..." after the
// item's name, "使用中..." for slots 13 and 14) and when it starts.
std::string EffectSlotRunningText(int32_t Slot);
// The refusal of the poison-mark remover (28169) without the mark to remove.
std::string NoPoisonMarkText(uint16_t Code);
std::string EffectSlotStartText(int32_t Slot);

// The attribute pills 28324-28330: true (after the notice naming the
// attribute) when the attribute is already at 100 or above.
bool RefuseAttributePillAtCap(uint16_t Code);
