#include "world/wb_player.h"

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
  if (index >= 0) FPlayers.erase(FPlayers.begin() + index);
}

Twb_Player* Twb_PlayerManager::GetPlayer(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FPlayers[static_cast<size_t>(Index)].get();
}
