// The effect picture cache: a most-recently-used chain over 300 slots with a
// map from picture number to slot, so that a hit never decodes and a hit
// whose caller lost its slot number costs one look-up instead of a walk.
#include <algorithm>
#include <limits>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/message_box.h"

std::unique_ptr<Twb_CachePictures> CachePictures;

// Picture number to slot: open addressing with linear probing over 1024
// places for at most 300 numbers; slot 0 marks a free place.
struct Twb_CachePictures::TNumberMap {
  static constexpr uint32_t Places = 1024;
  struct TPlace {
    int32_t Key = 0;
    int32_t Slot = 0;
  };
  TPlace Table[Places];
  size_t Count = 0;

  static uint32_t Home(int32_t Key) { return (uint32_t(Key) * 2654435761u) >> 22; }
  // The place holding Key, or the free place where it would go.
  uint32_t PlaceOf(int32_t Key) const {
    uint32_t i = Home(Key);
    while (Table[i].Slot != 0 && Table[i].Key != Key) i = (i + 1) & (Places - 1);
    return i;
  }
  int32_t Find(int32_t Key) const { return Table[PlaceOf(Key)].Slot; }
  void Set(int32_t Key, int32_t Slot) {
    TPlace& p = Table[PlaceOf(Key)];
    if (p.Slot == 0) ++Count;
    p = TPlace{Key, Slot};
  }
  void Erase(int32_t Key) {
    uint32_t i = PlaceOf(Key);
    if (Table[i].Slot == 0) return;
    --Count;
    // Moves later entries of the run back, so no search stops early.
    for (uint32_t j = (i + 1) & (Places - 1); Table[j].Slot != 0; j = (j + 1) & (Places - 1)) {
      const uint32_t home = Home(Table[j].Key);
      const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (!between) {
        Table[i] = Table[j];
        i = j;
      }
    }
    Table[i] = TPlace{};
  }
  void Clear() {
    for (TPlace& p : Table) p = TPlace{};
    Count = 0;
  }
};

Twb_CachePictures::Twb_CachePictures() : FSlotOfNumber(std::make_unique<TNumberMap>()) {}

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
  FSlotOfNumber->Erase(Slots[S].Key);
  Slots[S] = TCacheSlot{};
}

int32_t Twb_CachePictures::FirstFreeSlot() const {
  if (FSlotOfNumber->Count >= size_t(SlotCount)) return 0;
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
  FSlotOfNumber->Erase(slot.Key);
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
  FSlotOfNumber->Set(Ref.Number, S);
  UsedBytes += slot.Size;
  return true;
}

Twb_Mem8bit* Twb_CachePictures::GetPicture(TKFPicture& Ref) {
  const int32_t quick = Ref.CacheSlot;
  if (quick >= 1 && quick <= SlotCount && Slots[quick].Key == Ref.Number && Slots[quick].Picture) {
    MoveToFront(quick);
    return Slots[quick].Picture.get();
  }
  if (const int32_t found = FSlotOfNumber->Find(Ref.Number)) {
    Ref.CacheSlot = found;
    MoveToFront(found);
    return Slots[found].Picture.get();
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
  FSlotOfNumber->Clear();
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
