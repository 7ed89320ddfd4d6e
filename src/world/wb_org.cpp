#include "world/wb_org.h"

std::unique_ptr<Twb_OrgManager> OrgManager;

int Twb_OrgManager::Add(int32_t Id, const std::string& Name) {
  int index = IndexOf(Id);
  if (index < 0) {
    if (Count() >= kCapacity) return -1;
    FOrgs.push_back(Twb_Organization{Id, {}});
    index = Count() - 1;
  }
  FOrgs[static_cast<size_t>(index)].FName = Name.substr(0, 20);
  return index;
}

int Twb_OrgManager::IndexOf(int32_t Id) const {
  for (int i = 0; i < Count(); ++i)
    if (FOrgs[static_cast<size_t>(i)].FId == Id) return i;
  return -1;
}

std::string Twb_OrgManager::GetName(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return FOrgs[static_cast<size_t>(Index)].FName;
}
