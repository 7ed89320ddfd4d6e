#include "world/wb_man.h"

#include "platform/errors.h"

std::unique_ptr<Twb_ManManager> wb_Mans;

int Twb_ManManager::AddMan(int32_t Id) {
  const int found = IndexOf(Id);
  if (found >= 0) return found;
  for (size_t i = 0; i < FMen.size(); ++i) {
    if (!FMen[i]) {
      FMen[i] = std::make_unique<Twb_Man>(Id);
      return static_cast<int>(i);
    }
  }
  if (FMen.size() >= static_cast<size_t>(kCapacity))
    throw ERangeError("character table full");
  FMen.push_back(std::make_unique<Twb_Man>(Id));
  return static_cast<int>(FMen.size() - 1);
}

int Twb_ManManager::IndexOf(int32_t Id) const {
  for (size_t i = 0; i < FMen.size(); ++i)
    if (FMen[i] && FMen[i]->FId == Id) return static_cast<int>(i);
  return -1;
}

Twb_Man* Twb_ManManager::GetMan(int Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= FMen.size()) return nullptr;
  return FMen[static_cast<size_t>(Index)].get();
}

void Twb_ManManager::RemoveMan(int32_t Id) {
  const int index = IndexOf(Id);
  if (index < 0) return;
  if (MyRole == FMen[static_cast<size_t>(index)].get()) MyRole = nullptr;
  FMen[static_cast<size_t>(index)].reset();
}

int Twb_ManManager::Count() const {
  int n = 0;
  for (const auto& man : FMen) n += man != nullptr;
  return n;
}
