/*
 * Keeps the player records in a fixed array of slots, with a map from each id to the lowest slot
 * holding it. Add and Remove keep three things in step: the map, the count of records and the used
 * count that bounds the scans. Messages reach a record through IndexOf and GetPlayer, which
 * together turn an unknown id into a null pointer. Characters on the map hold plain pointers to
 * these records, so the pointers are cleared before a record is freed.
 */
#include "world/wb_player.h"

#include "chat/notice.h"
#include "engine/record_pool.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "social/family/children.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

std::unique_ptr<Twb_PlayerManager> PlayerManager;

namespace {

// The system's ANSI upper-case rule on the bytes that matter here: the
// Latin letters.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

namespace {
constinit TRecordPool<Twb_Player, Twb_PlayerManager::kCapacity> PlayerPool;
}  // namespace

// make_unique in Add comes through here, so each directory record takes its memory from the pool.
void* Twb_Player::operator new(size_t Size) { return PlayerPool.Take(Size); }
void Twb_Player::operator delete(void* Memory, size_t Size) noexcept { PlayerPool.Give(Memory, Size); }

// All slots exist from the start as null pointers, so adding a record never resizes the array.
Twb_PlayerManager::Twb_PlayerManager() : FItems(kCapacity) {}

// FItems is destroyed only after this body has run, so the links are gone before the records are.
Twb_PlayerManager::~Twb_PlayerManager() {
  // The characters on the map let go of the records freed here.
  if (wb_Mans)
    for (int i = 0; i < wb_Mans->UsedCount; ++i)
      if (Twb_Man* man = wb_Mans->GetMan(i)) man->FPlayer = nullptr;
}

int Twb_PlayerManager::Add(int32_t Id) {
  int slot = FUsed;
  // Fewer records than used slots means there is a hole. With slots 0 and 2 held, the counts are 2
  // and 3, and the new record goes into slot 1. A full array with a hole therefore still accepts
  // one.
  if (FCount < FUsed) {
    for (int i = 0; i < FUsed; ++i)
      if (!FItems[size_t(i)]) {
        slot = i;
        break;
      }
  } else if (FUsed >= kCapacity) {
    return -1;
  }
  FItems[size_t(slot)] = std::make_unique<Twb_Player>();
  FItems[size_t(slot)]->FId = Id;
  const int lowest = FLowestSlot.Find(Id);
  // A duplicate id may land in a hole below its older record: held in slot 4 and added in slot 1,
  // the id now maps to 1.
  if (lowest < 0 || slot < lowest) FLowestSlot.Set(Id, slot);
  if (slot == FUsed) ++FUsed;
  ++FCount;
  return slot;
}

int Twb_PlayerManager::IndexOf(int32_t Id) const {
  return FLowestSlot.Find(Id);
}

int Twb_PlayerManager::IndexOfScan(int32_t Id) const {
  for (int i = 0; i < FUsed; ++i) {
    const Twb_Player* player = FItems[size_t(i)].get();
    if (player && player->FId == Id) return i;
  }
  return -1;
}

int Twb_PlayerManager::IndexOfName(const std::string& Name) const {
  for (int i = 0; i < FUsed; ++i) {
    const Twb_Player* player = FItems[size_t(i)].get();
    if (player && SameTextIgnoringCase(player->FName, Name)) return i;
  }
  return -1;
}

Twb_Player* Twb_PlayerManager::GetPlayer(int Index) const {
  // This check lets callers pass the -1 of a failed IndexOf or Add straight in.
  if (Index < 0 || Index >= FUsed) return nullptr;
  return FItems[size_t(Index)].get();
}

void Twb_PlayerManager::ReadEntry(int Index, std::string& Body) {
  // Without a record at Index, Body keeps its entry unread.
  if (Twb_Player* player = GetPlayer(Index)) player->ReadEntry(Body);
}

void Twb_PlayerManager::Remove(int32_t Id) {
  // The index is used again after the notice, so the notice must not add or remove records.
  const int index = IndexOf(Id);
  if (index < 0) return;
  // The friend notice reads the name, so it comes first.
  NotifyFriendOnline(Id, 2);
  Twb_Player* player = FItems[size_t(index)].get();
  // A character still linked to the record lets go of it.
  if (wb_Mans)
    for (int i = 0; i < wb_Mans->UsedCount; ++i)
      if (Twb_Man* man = wb_Mans->GetMan(i); man && man->FPlayer == player) man->FPlayer = nullptr;
  --FCount;
  FItems[size_t(index)].reset();
  // The next record of the id, when it is held twice, becomes its lowest.
  int next = -1;
  // The removed record was the lowest with this id, so only higher slots can hold another.
  for (int i = index + 1; i < FUsed && next < 0; ++i)
    if (FItems[size_t(i)] && FItems[size_t(i)]->FId == Id) next = i;
  if (next < 0)
    FLowestSlot.Erase(Id);
  else
    FLowestSlot.Set(Id, next);
  while (FUsed > 0 && !FItems[size_t(FUsed - 1)]) --FUsed;
  const int32_t child = TDorv_ChildMan::ChildIdOf(Id);
  if (ChildManager) {
    if (TDorv_ChildMan* actor = ChildManager->GetChild(ChildManager->IndexOfChild(child))) {
      actor->Mode = 0;
      ChildManager->RemoveChild(child);
    }
  }
  if (KidManager) KidManager->RemoveKid(child);
}

void Twb_PlayerManager::ClearOrgId(uint16_t OrgId) {
  for (int i = 0; i < FUsed; ++i)
    if (Twb_Player* player = GetPlayer(i); player && player->FOrgId == OrgId) player->FOrgId = 0;
}

void Twb_PlayerManager::ReplaceOrgId(uint16_t OldId, uint16_t NewId) {
  for (int i = 0; i < FUsed; ++i)
    if (Twb_Player* player = GetPlayer(i); player && player->FOrgId == OldId) player->FOrgId = NewId;
}

void Twb_PlayerManager::ClearSect(int32_t PlayerId, int16_t SectId) {
  auto clear = [](Twb_Player& player) {
    player.FSectId = 0;
    player.FSectName.clear();
    player.FSectTitle.clear();
  };
  // Zero means "not asked for" in both arguments; a SectId of 0 would otherwise match the players
  // without a sect.
  if (PlayerId != 0)
    if (Twb_Player* player = GetPlayer(IndexOf(PlayerId))) clear(*player);
  if (SectId != 0)
    for (int i = 0; i < FUsed; ++i)
      if (Twb_Player* player = GetPlayer(i); player && player->FSectId == uint16_t(SectId)) clear(*player);
}

void Twb_PlayerManager::SetSectTitles(const std::string& Body) {
  // An entry is 4 bytes of id, a length byte and 8 bytes of text. A body of 28 bytes gives entries
  // at 2 and 15; with 27 bytes only the first is read.
  for (size_t at = 2; at + 13 <= Body.size(); at += 13) {
    RecordReader r(Body, at);
    const int32_t id = r.I32();
    // The cap keeps a larger length byte from reading into the next entry.
    const size_t n = std::min<size_t>(r.U8(), 8);
    if (Twb_Player* player = GetPlayer(IndexOf(id))) player->SetSectTitle(r.Text(n));
  }
}

void Twb_PlayerManager::SetPregnant(const std::vector<int32_t>& Ids) {
  for (int32_t id : Ids) {
    if (Twb_Player* player = GetPlayer(IndexOf(id))) player->FPregnant = 1;
    // The character is marked even when the directory has no record of the id.
    if (wb_Mans) wb_Mans->MarkMan(id);
  }
}

void Twb_PlayerManager::ClearPregnant(const std::vector<int32_t>& Ids) {
  for (int32_t id : Ids) {
    if (Twb_Player* player = GetPlayer(IndexOf(id))) player->FPregnant = 0;
    // UnmarkMan takes a slot, where MarkMan takes the id.
    if (wb_Mans) wb_Mans->UnmarkMan(wb_Mans->IndexOf(id));
  }
}

void Twb_PlayerManager::MarkPregnantMan(int32_t Id) {
  const Twb_Player* player = GetPlayer(IndexOf(Id));
  if (player && player->FPregnant && wb_Mans) wb_Mans->MarkMan(Id);
}

void Twb_PlayerManager::ChangeTitleHolder(uint8_t On) {
  const int32_t holder = FWorldTitleIds[0];
  Twb_Player* player = GetPlayer(IndexOf(holder));
  if (On == 1) {
    // A saved look of 0 means none is saved. Repeating On 1 therefore keeps the first look, not
    // one changed since.
    if (player && FSavedLook == 0) FSavedLook = player->FLook;
    FChangedId = holder;
  } else if (On == 0) {
    if (player && FSavedLook != 0) player->FLook = FSavedLook;
    FSavedLook = 0;
    FChangedId = 0;
  }
}

void Twb_Player::ReadEntry(std::string& Body) {
  // The fields are read into locals first, so a truncated entry fails before the record or Body is
  // touched.
  RecordReader r(Body);
  const std::string name = r.Text(r.U8());
  const std::string nickname = r.Text(r.U8());
  const uint8_t figure = r.U8(), look = r.U8();
  const uint16_t sect = r.U16(), org = r.U16();
  FPartyId = r.I16();  // the last field: nothing is stored before it is there
  SetName(Twb_ManManager::FixNameText(name.substr(0, 16)));
  SetNickname(nickname);
  FFigure = figure;
  FLook = look;
  FSectId = sect;
  FOrgId = org;
  SetSectName(Twb_ManManager::GetSectName(sect));
  SetOrgName(Twb_ManManager::GetOrgName(org));
  // Only the bytes read are removed, which brings whatever follows to the front. A name of 4 bytes
  // with an empty nickname takes 14 bytes.
  Body.erase(0, r.Position());
}

std::string Twb_Player::GetDisplayName() const {
  std::string shown;
  // Walking pair by pair from the start keeps the bytes aligned: in B0 A1 40 the pair is B0 A1,
  // and the 40 stays a plain character.
  for (size_t i = 0; i < FName.size();) {
    const uint8_t lead = uint8_t(FName[i]);
    if (lead < 0x80) {
      shown += FName[i++];
      continue;
    }
    // A lead byte can end up alone because SetName cuts by bytes; any other than A1 is shown as it
    // is.
    if (i + 1 >= FName.size()) return lead == 0xA1 ? std::string() : shown + FName[i];
    // Byte pairs, not characters: the pair A1 40 is drawn as the pair A1 B7.
    if (lead == 0xA1 && uint8_t(FName[i + 1]) == 0x40)
      shown += "\xA1\xB7";
    else
      shown += FName.substr(i, 2);
    i += 2;
  }
  return shown;
}

Twb_Player* FindPlayerById(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}
