// The effect picture cache: a most-recently-used chain over 300 slots with a
// map from picture number to slot, so that a hit never decodes and a hit
// whose caller lost its slot number costs one look-up instead of a walk.
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/message_box.h"

std::unique_ptr<Twb_CachePictures> CachePictures;

struct Twb_CachePictures::TNumberMap {
  std::unordered_map<int32_t, int32_t> SlotOf;
};

Twb_CachePictures::Twb_CachePictures() : FSlotOfNumber(std::make_unique<TNumberMap>()) {
  FSlotOfNumber->SlotOf.reserve(SlotCount * 2);
}

Twb_CachePictures::~Twb_CachePictures() { Clear(); }

void Twb_CachePictures::MoveToFront(int32_t S) {
  TCacheSlot& s = Slots[S];
  const int32_t n = s.Newer;
  if (n != 0) {
    Slots[n].Older = s.Older;
    if (S == Tail) Tail = n;
  }
  const int32_t o = s.Older;
  if (o != 0 && n != 0) Slots[o].Newer = n;
  s.Newer = 0;
  if (S != Head) {
    s.Older = Head;
    Slots[Head].Newer = S;
    Head = S;
  }
}

void Twb_CachePictures::LinkInFront(int32_t S) {
  Slots[S].Newer = 0;
  Slots[S].Older = Head;
  if (Head == 0)
    Tail = S;
  else
    Slots[Head].Newer = S;
  Head = S;
}

void Twb_CachePictures::FreeSlot(int32_t S) {
  FSlotOfNumber->SlotOf.erase(Slots[S].Key);
  Slots[S] = TCacheSlot{};
}

int32_t Twb_CachePictures::FirstFreeSlot() const {
  if (FSlotOfNumber->SlotOf.size() >= size_t(SlotCount)) return 0;
  for (int32_t s = 1; s <= SlotCount; ++s)
    if (!Slots[s].Picture) return s;
  return 0;
}

int32_t Twb_CachePictures::TakeTail() {
  const int32_t t = Tail;
  TCacheSlot& slot = Slots[t];
  Tail = slot.Newer;
  if (Tail != 0)
    Slots[Tail].Older = 0;
  else
    Head = 0;
  UsedBytes -= slot.Size;
  FSlotOfNumber->SlotOf.erase(slot.Key);
  slot.Newer = slot.Older = slot.Size = slot.Key = 0;
  return t;
}

bool Twb_CachePictures::LoadInto(int32_t S, const TKFPicture& Ref) {
  TCacheSlot& slot = Slots[S];
  // Load before linking: a read that raises leaves the chain as it was and
  // the slot free.
  try {
    if (!Ref.Archive) throw EInOutError("effect picture without an archive");
    if (!slot.Picture) slot.Picture = std::make_unique<Twb_Mem8bit>();
    Ref.Archive->Seek(Ref.EntryIndex, 0);
    slot.Picture->LoadFromMrg(*Ref.Archive, Ref.EntryIndex);
  } catch (const Exception&) {
    slot = TCacheSlot{};
    return false;
  }
  const int64_t size = int64_t(slot.Picture->Width) * 2 * slot.Picture->Height;
  slot.Size = int32_t(std::min<int64_t>(size, std::numeric_limits<int32_t>::max() / 2));
  slot.Key = Ref.Number;
  LinkInFront(S);
  FSlotOfNumber->SlotOf[Ref.Number] = S;
  UsedBytes += slot.Size;
  return true;
}

Twb_Mem8bit* Twb_CachePictures::GetPicture(TKFPicture& Ref) {
  const int32_t quick = Ref.CacheSlot;
  if (quick >= 1 && quick <= SlotCount && Slots[quick].Key == Ref.Number && Slots[quick].Picture) {
    MoveToFront(quick);
    return Slots[quick].Picture.get();
  }
  const auto found = FSlotOfNumber->SlotOf.find(Ref.Number);
  if (found != FSlotOfNumber->SlotOf.end()) {
    Ref.CacheSlot = found->second;
    MoveToFront(found->second);
    return Slots[found->second].Picture.get();
  }
  int32_t s = FirstFreeSlot();
  if (s == 0) s = TakeTail();
  if (!LoadInto(s, Ref)) return nullptr;
  Trim();
  // The budget may have dropped the new picture again.
  if (!Slots[s].Picture) return nullptr;
  Ref.CacheSlot = s;
  return Slots[s].Picture.get();
}

int32_t Twb_CachePictures::FindByChainWalk(int32_t Number) const {
  for (int32_t s = Head; s != 0; s = Slots[s].Older)
    if (Slots[s].Key == Number) return s;
  return 0;
}

void Twb_CachePictures::SetLimit(int32_t Bytes) {
  FByteLimit = Bytes;
  Trim();
}

void Twb_CachePictures::Clear() {
  for (TCacheSlot& slot : Slots) slot = TCacheSlot{};
  FSlotOfNumber->SlotOf.clear();
  UsedBytes = Head = Tail = 0;
}

void Twb_CachePictures::Trim() {
  while (FByteLimit < UsedBytes) {
    const int32_t t = Tail;
    if (t == 0) {
      ShowMessage("least used picture error !");
      return;
    }
    const int32_t n = Slots[t].Newer;
    UsedBytes -= Slots[t].Size;
    FreeSlot(t);
    // The last slot of the chain has no newer one: the chain is empty then.
    Tail = n;
    if (n != 0)
      Slots[n].Older = 0;
    else
      Head = 0;
  }
}
