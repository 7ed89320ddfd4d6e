#pragma once
// Timed effects of the own character: up to 50 running effects counted down
// once a second by the scene tick, the online-time conditions of an effect
// and the flag mask kept in the role.
#include <cstdint>
#include <memory>

struct TEffectRecord;

// One running effect.
class TEffectOperator {
public:
  explicit TEffectOperator(int32_t SlotNumber = 0) : FSlotNumber(SlotNumber) {}
  void SetSlotNumber(int32_t SlotNumber) { FSlotNumber = SlotNumber; }
  // Sets the operator; a missing record is looked up in the effect table.
  void Set(int32_t EffectId, uint8_t Kind, int64_t Remaining, int32_t Param1, int32_t Param2,
           int32_t Param3, int32_t Param4, int32_t Param5, const TEffectRecord* Record);
  // Empties the slot: record, active byte and the parameter record.
  void Clear();
  int32_t GetEffectId() const { return FParams.EffectId; }
  int32_t GetSlotNumber() const { return FSlotNumber; }
  const TEffectRecord* GetRecord() const { return FRecord; }

  // The parameter record, in this order.
  struct TParams {
    int64_t Remaining = 0;  // milliseconds
    int32_t Param2 = 0;
    int32_t Param1 = 0;
    int32_t EffectId = 0;   // 0 = the slot is empty
    int32_t Reserved = 0;
    uint8_t Kind = 0;
    int32_t Param3 = 0, Param4 = 0, Param5 = 0;
  } FParams;
  uint8_t FActive = 0;

private:
  int32_t FSlotNumber;
  const TEffectRecord* FRecord = nullptr;
};

class TEffectManager {
public:
  static constexpr int SlotCount = 50;

  TEffectManager();
  void Clear();
  // The one-second countdown: slots 1 to the count in order, stopping at
  // the first empty slot.
  void Tick();
  // The slot number 1-50 used, or 0 (effect id 0, or all slots taken).
  int32_t AddEffect(int32_t EffectId, uint8_t Kind, int64_t Remaining, int32_t Param1,
                    int32_t Param2, int32_t Param3, int32_t Param4, int32_t Param5,
                    const TEffectRecord* Record = nullptr);
  bool RemoveEffect(int32_t EffectId);
  TEffectOperator* FindEffect(int32_t EffectId);
  // The first running effect whose table record is of that kind.
  TEffectOperator* FindEffectOfKind(int32_t Kind);
  TEffectOperator* GetSlot(int32_t SlotNumber);
  int32_t GetCount() const { return FCount; }
  void GetParams(const TEffectOperator& Slot, TEffectOperator::TParams& Out) const { Out = Slot.FParams; }
  // True when every online-time condition of the record is met (types 27
  // minimum and 28 maximum hours; type 0 fails); a failed one shows its notice.
  bool CheckConditions(const TEffectRecord* Record) const;
  void ShowConditionNotice(int32_t Type, int32_t Hours) const;
  // The role's flag mask, when bit 0 of Flag is set.
  void SetFlagMask(int32_t Flag, int32_t Mask);
  bool TestFlag(int32_t Flag, int32_t Bit) const;
  // Draws the own character's timed effects; none are shown yet.
  void Paint() {}

private:
  TEffectOperator FSlots[SlotCount + 1];  // 1-50 used
  int32_t FCount = 0;
  int64_t FLastTick = 0;
};
extern std::unique_ptr<TEffectManager> EffectManager;

// The free-standing operator item use sets while it checks an effect.
extern TEffectOperator ScratchEffect;

// The character's online time, in 1/48 hour, against Hours.
bool IsOnlineTimeAtLeast(int32_t Hours);
bool IsOnlineTimeAtMost(int32_t Hours);
