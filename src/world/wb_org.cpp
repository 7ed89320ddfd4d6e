/*
 * Keeps the organisations the client knows in a slot list and turns the answers of the
 * organisation dialogs into requests to the server. ReadEntry fills an organisation from message
 * text; a rank is found by going from the id through IndexOf and GetOrg to the member places. The
 * dialog answers check the input, look a typed player name up in PlayerManager where one is
 * needed, and then either show a notice or send through MsgSender. They do not change the list
 * themselves. The global objects used here can be null and are tested before use.
 */
#include "world/wb_org.h"

#include <cstdlib>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/org/wb_orgrankform.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/slot_list.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_OrgManager> OrgManager;

bool OwnOrgHoldsSeaHeadquarters() { return OrgManager && OrgManager->HoldsSeaHeadquarters(OwnManOrgId()); }

namespace {

// The result is null for want of a PlayerManager too, so the callers cannot tell that from an
// unknown name. The player stays owned by PlayerManager.
Twb_Player* FindPlayerByName(const std::string& Name) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
}

// The text of the rank window: the name's length n in decimal digits,
// "@#@", the name (n bytes, or what there is of them) and the rest.
struct TRankText {
  // The number as written in the text; it can be larger than Name or negative.
  int32_t Length = 0;
  std::string Name, Rest;
};
// "3@#@Bob4" gives Length 3, Name "Bob" and Rest "4". The count marks where the name ends, so a
// name may itself contain digits or the separator. Without a separator Length stays 0, which the
// callers report as a missing name.
TRankText SplitRankText(const std::string& Text) {
  static const std::string separator = "@#@";
  TRankText split;
  const size_t at = Text.find(separator);
  if (at == std::string::npos) {
    split.Rest = Text;
    return split;
  }
  split.Length = std::atoi(Text.substr(0, at).c_str());
  const size_t from = at + separator.size();
  // Limits the count to the bytes that are there and a negative one to 0: "9@#@Bob" gives the name
  // "Bob" and an empty rest.
  const size_t taken = std::min(Text.size() - from, size_t(std::max(split.Length, 0)));
  split.Name = Text.substr(from, taken);
  split.Rest = Text.substr(from + taken);
  return split;
}

}  // namespace

// Returns -1 for a player without a place.
int32_t Twb_Organization::GetRankOf(int32_t PlayerId) const {
  if (PlayerId == 0) return -1;  // 0 marks a vacant place
  for (const TMember& member : FMembers)
    if (member.PlayerId == PlayerId) return member.Rank;
  return -1;
}

// Takes one entry off the front of Text, so repeated calls read entries that follow one another.
// All values are read before the first field changes.
void Twb_Organization::ReadEntry(std::string& Text) {
  // The rank comes from the place, not from the message: one place of rank 1, two of rank 2, four
  // of rank 3 and eight of rank 4.
  static constexpr int32_t Ranks[kPlaces] = {1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
  RecordReader r(Text);
  int32_t ids[kPlaces];
  for (int32_t& id : ids) id = r.I32();
  // Only 20 bytes are kept, but the reader moves past the full stated length, so the next entry
  // starts in the right place.
  std::string name = r.Text(r.U8()).substr(0, 20);
  for (int i = 0; i < kPlaces; ++i) FMembers[i] = {ids[i], Ranks[i]};
  // Stepping by whole characters matters: in the bytes C4 BF B8 F6 the pair BF B8 belongs to two
  // characters and must stay.
  if (IsSimplifiedChinese(false))
    // Character by character, so that a pair is never matched across two.
    for (size_t i = 0; i + 1 < name.size(); i += uint8_t(name[i]) >= 0x80 ? 2 : 1)
      if (uint8_t(name[i]) == 0xBF && uint8_t(name[i + 1]) == 0xB8) {
        name[i] = char(0xB0);
        name[i + 1] = char(0xD9);
      }
  FName = name;
  Text.erase(0, r.Position());
}

// Looks the pictures up once, so CachePicDB has to exist before the manager is made.
Twb_OrgManager::Twb_OrgManager() {
  if (!CachePicDB) return;
  static const char* const Emblems[8] = {"god004", "god003",  "god002",  "god005",
                                         "god001", "xztg001", "xztd001", "xztw001"};
  for (int k = 0; k < 8; ++k) FHqPics[k] = CachePicDB->GetPicture(Emblems[k]);
}

Twb_OrgManager::~Twb_OrgManager() = default;

// Does not look for an existing entry: a second Add with the same id makes a second organisation,
// and IndexOf keeps finding the one in the lower slot. A negative result means no slot was given.
int32_t Twb_OrgManager::Add(int16_t Id) {
  const int32_t slot = AddToSlots(FItems, FUsed, FCount);
  if (slot >= 0) FItems[slot]->FId = uint16_t(Id);
  return slot;
}

void Twb_OrgManager::Remove(int16_t Id) {
  const int32_t slot = IndexOf(Id);
  if (slot >= 0) RemoveFromSlots(FItems, FUsed, FCount, slot);
}

int32_t Twb_OrgManager::IndexOf(int16_t Id) const {
  // Slots below FUsed can be empty, hence the null test. The cast matches Add: id 40000 arrives as
  // -25536, is stored as 40000 and compares equal again.
  for (int32_t i = 0; i < FUsed; ++i)
    if (FItems[i] && int16_t(FItems[i]->FId) == Id) return i;
  return -1;
}

// Accepts any index, so the -1 of IndexOf can be passed straight in and comes out as null.
Twb_Organization* Twb_OrgManager::GetOrg(int32_t Index) const {
  return Index >= 0 && Index < FUsed ? FItems[Index].get() : nullptr;
}

std::string Twb_OrgManager::GetName(int32_t Index) const {
  const Twb_Organization* org = GetOrg(Index);
  return org ? org->FName : std::string();
}

int32_t Twb_OrgManager::GetMyRank() const {
  if (!OwnRole) return -1;
  const Twb_Organization* org = GetOrg(IndexOf(int16_t(OwnRole->GetOrgId())));
  return org ? org->GetRankOf(OwnRole->FId) : -1;
}

void Twb_OrgManager::ReadHqHolders(const std::string& Body) {
  RecordReader r(Body);
  r.U8();  // the sub-code
  const int n = r.U8();
  for (int i = 0; i < n; ++i) {
    const uint16_t id = r.U16();
    // Holders read before the error stay stored. With a shorter list, the entries past its end
    // keep their former ids.
    if (i >= kHeadquarters) throw ERangeError("more than nine headquarters");
    FHqOrgIds[i] = id;
  }
}

// Turns each full-width space, A1 A1 in GB text, into a plain one so that Trim can remove it at
// the ends. Other characters are copied whole, so two neighbouring A1 bytes of different
// characters are not taken for a space.
std::string Twb_OrgManager::TrimOrgName(const std::string& Text) {
  std::string text;
  for (size_t i = 0; i < Text.size();) {
    const uint8_t lead = uint8_t(Text[i]);
    if (lead == 0xA1 && i + 1 < Text.size() && uint8_t(Text[i + 1]) == 0xA1) {
      text += ' ';
      i += 2;
    } else {
      const size_t width = lead >= 0x80 && i + 1 < Text.size() ? 2 : 1;
      text += Text.substr(i, width);
      i += width;
    }
  }
  return Trim(text);
}

void Twb_OrgManager::OnRecommendName(bool OK, const std::string& Name) {
  if (!OK) return;
  const Twb_Player* player = FindPlayerByName(Name);
  if (!player) return Notice("此人目前不在线上");
  if (MsgSender) MsgSender->SendOrgNominate(player->FId);
}

void Twb_OrgManager::OnFoundOrgName(bool OK, const std::string& Name) {
  if (!OK) return;
  if (StageCtrl && StageCtrl->HasDirtyWord(Name)) {
    if (MessageForm) MessageForm->ShowText(GB("请输入正确名称"));
    return;
  }
  // The trimmed text only serves this test; the name is sent as typed. The limit below counts
  // bytes: 16 bytes are eight two-byte characters.
  if (TrimOrgName(Name).empty()) return Notice("组织名字不能空白");
  if (Name.size() >= 17) return Notice("名字不能超过8个字");
  if (MsgSender) MsgSender->SendCreateOrg(Name);
}

void Twb_OrgManager::OnAbdicateName(bool OK, const std::string& Name) {
  if (!OK) return;
  const Twb_Player* player = FindPlayerByName(Name);
  if (!player) return Notice("此人目前不在线上");
  if (player->FId == OwnPlayerId()) return Notice("你已经是帮主了");
  if (MsgSender) MsgSender->SendOrgAbdicate(player->FId);
}

void Twb_OrgManager::OnWithdrawAmount(bool OK, int32_t Amount) {
  if (OK && MsgSender) MsgSender->SendOrgWithdraw(Amount);
}

void Twb_OrgManager::OnDonateAmount(bool OK, int32_t Amount) {
  if (OK && MsgSender) MsgSender->SendOrgDonate(Amount);
}

void Twb_OrgManager::OnRecruitName(bool OK, const std::string& Name) {
  if (!OK) return;
  const Twb_Player* player = FindPlayerByName(Name);
  if (!player) return Notice("此人目前不在线上");
  // An organisation id of 0 means the player belongs to none.
  if (player->FOrgId != 0) return Notice("此人已被招收");
  Notice("招收讯息已送出");
  if (MsgSender) MsgSender->SendOrgRecruit(player->FId);
}

// Unlike the other answers, a refusal is sent too, as 0. If the inviter is no longer known,
// nothing goes out.
void Twb_OrgManager::OnJoinAnswer(bool OK, const std::string& InviterName) {
  const Twb_Player* inviter = FindPlayerByName(InviterName);
  if (inviter && MsgSender) MsgSender->SendOrgInviteAnswer(OK ? 1 : 0, inviter->FId);
}

void Twb_OrgManager::OnChangeRank(bool OK, const std::string& Text) {
  if (!OK) return;
  const TRankText split = SplitRankText(Text);
  const std::string rank = Trim(split.Rest);
  if (split.Length == 0) return Notice("姓名不能空白");
  if (rank.empty()) return Notice("位阶不能空白");
  // Rank 1 cannot be given here; the chief's place passes on through OnAbdicateName. Reading
  // rank[0] relies on the empty test above.
  if (rank[0] < '2' || rank[0] >= '6') return Notice("请输入2~5数字");
  const uint8_t number = uint8_t(std::atoi(rank.c_str()));
  const Twb_Player* player = FindPlayerByName(split.Name);
  // A player not known here can still be a member, so the request goes out with id 0 and the name,
  // which the scene also keeps. For a known player it carries the id and an empty name.
  if (!player) {
    if (SceneCtrl) SceneCtrl->FRankChangeName = split.Name;
    if (MsgSender) MsgSender->SendOrgSetRank(0, number, split.Name);
    return;
  }
  if (player->FId == OwnPlayerId()) return Notice("帮主可以让位，位阶不能改变");
  if (OwnRole && player->FOrgId == OwnRole->GetOrgId()) {
    if (MsgSender) MsgSender->SendOrgSetRank(player->FId, number, std::string());
    return;
  }
  Notice("此人不是帮内人");
}

void Twb_OrgManager::OnGiveTitle(bool OK, const std::string& Text) {
  if (!OK) return;
  const TRankText split = SplitRankText(Text);
  if (split.Length == 0) return Notice("姓名不能空白");
  if (split.Length > 16) return Notice("不可超过八个字");
  if (Trim(split.Rest).empty()) return Notice("封号不能空白");
  const Twb_Player* player = FindPlayerByName(split.Name);
  if (!player) return Notice("此人目前不在线上");
  if (!OwnRole || player->FOrgId != OwnRole->GetOrgId()) return Notice("此人不是帮内人");
  const Twb_Organization* org = GetOrg(IndexOf(int16_t(player->FOrgId)));
  // Only players in one of the member places have a rank, so an ordinary member gets -1 and no
  // title.
  if (!org || org->GetRankOf(player->FId) < 0) return Notice("此人位阶太低，不足封号");
  if (MsgSender) MsgSender->SendOrgSetTitle(player->FId, split.Rest);
}

void Twb_OrgManager::OnRankListButton(const std::string& Button) {
  if (Button == "ViewRank" && MsgSender) MsgSender->RequestOrgInfo(2);
}

void Twb_OrgManager::OnRulesButton(const std::string& Button) {
  if (Button == "ViewRule") {
    // ThrottleAction is asked only for this request; opening the rank window is not limited.
    if (OwnRole && OwnRole->ThrottleAction() && MsgSender) MsgSender->RequestOrgInfo(3);
  } else if (Button == "ChangeRank") {
    // A new window each time: one left from an earlier change goes.
    OrgRankForm = std::make_unique<Twb_OrgRankForm>();
    // MenuHandler gets a plain pointer while OrgRankForm keeps the ownership. The callback below
    // captures this, so the manager must still exist when the window answers.
    if (MenuHandler) MenuHandler->AddForm(OrgRankForm.get());
    OrgRankForm->SetupMode(2);
    OrgRankForm->OpenWithCallback([this](bool OK, const std::string& Text) { OnChangeRank(OK, Text); });
  }
}

void Twb_OrgManager::OnBidAmount(bool OK, int32_t Price) {
  if (OK && Price > 0 && FBidHq <= 9 && MsgSender) MsgSender->SendHeadquartersBid(2, FBidHq, Price);
}

void DissolveOrgAnswer(bool OK, const std::string& Text) {
  if (OK && MsgSender) MsgSender->SendOrgCommand02(Text);
}

void MergeOrgAnswer(bool OK, const std::string& Text) {
  if (!OK) return;
  if (OrgManager && wb_Mans && wb_Mans->MyRole) {
    // Without a player record the id is 0. If the own organisation is not in the list, the
    // comparison is skipped and the request goes out.
    const int own = OrgManager->IndexOf(int16_t(wb_Mans->MyRole->FPlayer ? wb_Mans->MyRole->FPlayer->FOrgId : 0));
    if (own >= 0 && OrgManager->GetName(own) == Text) {
      Notice(GB("你耍我呀,自己的组织怎么合并?!"), 0);
      return;
    }
  }
  if (MsgSender) MsgSender->SendOrgMerge(4, 0, Text);
}
