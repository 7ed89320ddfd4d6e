#include "world/wb_org.h"

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_OrgManager> OrgManager;

int Twb_OrgManager::Add(int32_t Id, const std::string& Name) {
  int index = IndexOf(Id);
  if (index < 0) {
    if (Count() >= kCapacity) return -1;
    FOrgs.push_back(Twb_Organization{});
    FOrgs.back().FId = Id;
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

int Twb_OrgManager::Add(int32_t Id) {
  const int index = IndexOf(Id);
  if (index >= 0) return index;
  if (Count() >= kCapacity) return -1;
  FOrgs.push_back(Twb_Organization{});
  FOrgs.back().FId = Id;
  return Count() - 1;
}

Twb_Organization* Twb_OrgManager::GetOrg(int Index) {
  return Index >= 0 && Index < Count() ? &FOrgs[static_cast<size_t>(Index)] : nullptr;
}

int32_t Twb_Organization::GetRankOf(int32_t PlayerId) const {
  if (PlayerId == 0) return -1;  // 0 marks a vacant place
  for (int32_t place = 1; place <= 15; ++place)
    if (FMembers[place - 1] == PlayerId) return place == 1 ? 1 : place <= 3 ? 2 : place <= 7 ? 3 : 4;
  return -1;
}

void Twb_Organization::ReadRecord(std::string& Body) {
  RecordReader r(Body);
  int32_t members[15];
  for (int32_t& id : members) id = r.I32();
  const std::string name = r.Text(r.U8());
  for (int i = 0; i < 15; ++i) FMembers[i] = members[i];
  FName = name.substr(0, 20);
  Body.erase(0, r.Position());
}

void DissolveOrgAnswer(bool OK, const std::string& Text) {
  if (OK && MsgSender) MsgSender->SendOrgCommand02(Text);
}

void MergeOrgAnswer(bool OK, const std::string& Text) {
  if (!OK) return;
  if (OrgManager && wb_Mans && wb_Mans->MyRole) {
    const int own = OrgManager->IndexOf(wb_Mans->MyRole->FPlayer ? wb_Mans->MyRole->FPlayer->FOrgId : 0);
    if (own >= 0 && OrgManager->GetName(own) == Text) {
      if (NoteForm) NoteForm->AddNotice(GB("你耍我呀,自己的组织怎么合并?!"), 0);
      return;
    }
  }
  if (MsgSender) MsgSender->SendOrgMerge(4, 0, Text);
}

void Twb_OrgManager::ReadHqHolders(const std::string& Body) {
  RecordReader r(Body);
  r.U8();  // the sub-code
  const int n = r.U8();
  for (int i = 0; i < n; ++i) {
    const uint16_t id = r.U16();
    if (i >= 8) throw ERangeError("more than eight headquarters");
    FZoneHolders[i] = id;
  }
}

void Twb_OrgManager::OnBidPrice(bool OK, int32_t Price) {
  if (OK && Price > 0 && MsgSender) MsgSender->SendHeadquartersBid(2, uint8_t(FBidZone), Price);
}
