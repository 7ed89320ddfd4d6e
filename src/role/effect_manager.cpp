/*
 * Keeps the own character's timed effects in numbered slots and counts them down by the monotonic
 * clock. An effect id of 0 marks a slot as empty, and FCount is the highest slot used so far, not
 * the number of running effects, so searches and the countdown look no further than that.
 * AddEffect fills the gaps that RemoveEffect leaves, and Tick removes what has run out. Apart from
 * the slots, the manager checks a record's online-time conditions and reads and writes the flag
 * mask stored in OwnRole.
 */
#include "role/effect_manager.h"

#include "chat/notice.h"
#include "platform/gb_text.h"
#include "platform/clock.h"
#include "platform/frame_changes.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/wb_stage.h"

std::unique_ptr<TEffectManager> EffectManager;
TEffectOperator ScratchEffect;

namespace {
// Counts as 0 while there is no stage, so a minimum of one hour or more fails then.
int32_t OnlineTime() { return StageCtrl ? StageCtrl->FOnlineTime : 0; }
}  // namespace

// 48 units make an hour: for 2 hours, 96 passes and 95 does not. The product is taken in 64 bits
// because it would overflow 32 bits above 44739242 hours.
bool IsOnlineTimeAtLeast(int32_t Hours) { return int64_t(OnlineTime()) >= int64_t(Hours) * 48; }
// Includes the limit itself, so at exactly 96 units both tests hold for 2 hours.
bool IsOnlineTimeAtMost(int32_t Hours) { return int64_t(Hours) * 48 >= OnlineTime(); }

void TEffectOperator::Set(int32_t EffectId, uint8_t Kind, int64_t Remaining, int32_t Param1,
                          int32_t Param2, int32_t Param3, int32_t Param4, int32_t Param5,
                          const TEffectRecord* Record) {
  FParams.EffectId = EffectId;
  FParams.Remaining = Remaining;
  FParams.Param1 = Param1;
  FParams.Param2 = Param2;
  FParams.Param3 = Param3;
  FParams.Param4 = Param4;
  FParams.Param5 = Param5;
  FParams.Kind = Kind;
  // A record passed in wins over the table. With neither, the pointer stays null and
  // FindEffectOfKind passes the effect over.
  FRecord = Record ? Record : EffectTBManager ? EffectTBManager->FindEffect(EffectId) : nullptr;
  FActive = 1;
}

// The slot number survives, as it names the place and not the effect.
void TEffectOperator::Clear() {
  FParams = TParams{};
  FRecord = nullptr;
  FActive = 0;
}

// Slot numbers equal array indices; element 0 is left out, so 0 can mean "no slot".
TEffectManager::TEffectManager() {
  for (int slot = 1; slot <= SlotCount; ++slot) FSlots[slot].SetSlotNumber(slot);
}

void TEffectManager::Clear() {
  for (int slot = 1; slot <= SlotCount; ++slot) FSlots[slot].Clear();
  FCount = 0;
}

TEffectOperator* TEffectManager::GetSlot(int32_t SlotNumber) {
  return SlotNumber >= 1 && SlotNumber <= SlotCount ? &FSlots[SlotNumber] : nullptr;
}

TEffectOperator* TEffectManager::FindEffect(int32_t EffectId) {
  // Without this, a search for 0 would return the first gap as if it were an effect.
  if (EffectId == 0) return nullptr;
  for (int slot = 1; slot <= FCount; ++slot)
    if (FSlots[slot].GetEffectId() == EffectId) return &FSlots[slot];
  return nullptr;
}

TEffectOperator* TEffectManager::FindEffectOfKind(int32_t Kind) {
  for (int slot = 1; slot <= FCount; ++slot) {
    const TEffectRecord* record = FSlots[slot].GetRecord();
    if (FSlots[slot].GetEffectId() != 0 && record && record->Kind == Kind) return &FSlots[slot];
  }
  return nullptr;
}

// Looks for a place in three steps: the slot already running this id, then the lowest gap, then a
// new slot at the end. With effects 11, 12 and 13 in slots 1 to 3 and 12 removed, effect 14 goes
// into slot 2.
int32_t TEffectManager::AddEffect(int32_t EffectId, uint8_t Kind, int64_t Remaining,
                                  int32_t Param1, int32_t Param2, int32_t Param3, int32_t Param4,
                                  int32_t Param5, const TEffectRecord* Record) {
  if (EffectId == 0) return 0;
  TEffectOperator* target = FindEffect(EffectId);
  if (target) target->Clear();
  for (int slot = 1; slot <= FCount && !target; ++slot)
    if (FSlots[slot].GetEffectId() == 0) target = &FSlots[slot];
  if (!target) {
    if (FCount == SlotCount) return 0;
    target = &FSlots[++FCount];
  }
  target->Set(EffectId, Kind, Remaining, Param1, Param2, Param3, Param4, Param5, Record);
  return target->GetSlotNumber();
}

// Leaves a gap and does not lower FCount; only Clear sets that back.
bool TEffectManager::RemoveEffect(int32_t EffectId) {
  TEffectOperator* slot = FindEffect(EffectId);
  if (!slot) return false;
  slot->Clear();
  return true;
}

void TEffectManager::Tick() {
  if (FCount == 0) return;
  // The 64-bit monotonic count: the 32-bit tick clock wraps after some 49
  // days, and a wrapped difference would stall or rush the countdown.
  const int64_t now = int64_t(CurrentClock().MonotonicMs());
  // FLastTick starts at 0, so the first call counts at once on a clock that already stands at 1000
  // or more.
  if (now - FLastTick < 1000) return;
  FLastTick = now;
  MarkFrameChanged();  // the control panel shows the remaining times
  // A fixed 1000 ms per counted tick, whatever time has passed.
  for (int slot = 1; slot <= FCount; ++slot) {
    TEffectOperator& op = FSlots[slot];
    // Effects behind a gap keep their time until the gap is filled again.
    if (op.GetEffectId() == 0) break;
    // The time left is the message's 64-bit number, whatever it holds: one
    // that this second takes to 0 or below goes without being counted past
    // the number's range.
    if (op.FParams.Remaining <= 1000)
      RemoveEffect(op.GetEffectId());
    else
      op.FParams.Remaining -= 1000;
  }
}

bool TEffectManager::CheckConditions(const TEffectRecord* Record) const {
  if (!Record) return true;
  // The conditions are the record's second list of pairs.
  const int count = Record->PairCounts[1] < 0 ? 0
                    : Record->PairCounts[1] > EffectMaxPairs ? EffectMaxPairs
                                                             : Record->PairCounts[1];
  // Stops at the first condition that fails, so one check shows at most one notice. Attributes
  // other than 0, 27 and 28 are passed over, as are hours of 0 or less.
  for (int i = 0; i < count; ++i) {
    const TEffectPair& c = Record->Pairs[1][i];
    if (c.Attribute == 0) return false;
    if (c.Attribute == 27 && c.Value > 0 && !IsOnlineTimeAtLeast(c.Value)) {
      ShowConditionNotice(27, c.Value);
      return false;
    }
    if (c.Attribute == 28 && c.Value > 0 && !IsOnlineTimeAtMost(c.Value)) {
      ShowConditionNotice(28, c.Value);
      return false;
    }
  }
  return true;
}

void TEffectManager::ShowConditionNotice(int32_t Type, int32_t Hours) const {
  if (Type != 27 && Type != 28) return;
  std::string text;
  if (Type == 27)
    text = Hours <= 0 ? GB("上线时间不足") : GB("上线时间不足，需要") + std::to_string(Hours) + GB("小时");
  else
    text = Hours <= 0 ? GB("上线时间过高")
                      : GB("上线时间高于") + std::to_string(Hours) + GB("小时,不可使用");
  Notice(text);
}

// Replaces the whole mask; bits set earlier are not merged in.
void TEffectManager::SetFlagMask(int32_t Flag, int32_t Mask) {
  if ((Flag & 1) && OwnRole) OwnRole->FEffectFlags = Mask;
}

bool TEffectManager::TestFlag(int32_t Flag, int32_t Bit) const {
  // The range check comes before the shift, as shifting a 32-bit number by 32 or more is
  // undefined.
  if (!(Flag & 1) || !OwnRole || Bit < 0 || Bit > 31) return false;
  return (uint32_t(OwnRole->FEffectFlags) >> Bit) & 1u;
}
