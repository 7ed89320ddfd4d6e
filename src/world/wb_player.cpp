#include "world/wb_player.h"

#include "chat/wb_noteform.h"

#include "platform/errors.h"
#include "platform/record_bytes.h"

std::unique_ptr<Twb_PlayerManager> PlayerManager;

namespace {

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int Twb_PlayerManager::FindOrAdd(int32_t Id) {
  const int index = IndexOf(Id);
  if (index >= 0) return index;
  if (Count() >= kCapacity) throw ERangeError("player directory full");
  FPlayers.push_back(std::make_unique<Twb_Player>());
  FPlayers.back()->FId = Id;
  return Count() - 1;
}

int Twb_PlayerManager::IndexOf(int32_t Id) const {
  for (int i = 0; i < Count(); ++i)
    if (FPlayers[static_cast<size_t>(i)]->FId == Id) return i;
  return -1;
}

int Twb_PlayerManager::IndexOfName(const std::string& Name) const {
  for (int i = 0; i < Count(); ++i)
    if (SameTextIgnoringCase(FPlayers[static_cast<size_t>(i)]->FName, Name)) return i;
  return -1;
}

void Twb_PlayerManager::RemovePlayer(int32_t Id) {
  const int index = IndexOf(Id);
  if (index < 0) return;
  // The friend notice reads the name, so it comes first.
  if (NoteForm) NoteForm->NotifyFriendOnline(Id, 2);
  FPlayers.erase(FPlayers.begin() + index);
}

Twb_Player* Twb_PlayerManager::GetPlayer(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FPlayers[static_cast<size_t>(Index)].get();
}

void Twb_PlayerManager::ReadRecord(int Index, std::string& Body) {
  if (Twb_Player* player = GetPlayer(Index)) player->ReadEntry(Body);
}

void Twb_Player::ReadEntry(std::string& Body) {
  RecordReader r(Body);
  const std::string name = r.Text(r.U8());
  const std::string nickname = r.Text(r.U8());
  const uint8_t figure = r.U8(), look = r.U8();
  const uint16_t sect = r.U16(), org = r.U16();
  FPartyId = r.I16();  // the last field: nothing is stored before it is there
  FFigure = figure;
  FLook = look;
  FSectId = sect;
  FOrgId = org;
  FName = name.substr(0, 16);
  FNickname = nickname.substr(0, 16);
  Body.erase(0, r.Position());
}

std::string Twb_Player::GetDisplayName() const {
  std::string shown;
  for (size_t i = 0; i < FName.size();) {
    const uint8_t lead = uint8_t(FName[i]);
    if (lead < 0x80) {
      shown += FName[i++];
      continue;
    }
    if (i + 1 >= FName.size()) return lead == 0xA1 ? std::string() : shown + FName[i];
    if (lead == 0xA1 && uint8_t(FName[i + 1]) == 0x40)
      shown += "\xA1\xB7";
    else
      shown += FName.substr(i, 2);
    i += 2;
  }
  return shown;
}
