// What the toolkit's lists read of the game, installed at start.
#include "shell/list_sources.h"

#include <algorithm>

#include "frame/dorv_form.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/dorv_textinput.h"
#include "ui/server_lists.h"
#include "role/wb_role.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

std::vector<std::string> OrganisationNames() {
  std::vector<std::string> names;
  const int count = OrgManager ? std::min(OrgManager->Count(), 700) : 0;
  for (int i = 0; i < count; ++i) names.push_back(OrgManager->GetName(i));
  return names;
}

std::vector<std::string> FriendNames() {
  return GameSet ? GameSet->FFriendNames : std::vector<std::string>();
}

// The players near the own character (the men in view), as far as the
// player directory knows them.
std::vector<std::string> NearbyPlayerNames() {
  std::vector<std::string> names;
  if (!wb_Mans || !wb_Mans->MyRole || !PlayerManager) return names;
  for (const int32_t id : wb_Mans->CollectIdsInView())
    if (const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(id)))
      names.push_back(player->GetName());
  return names;
}

// Mode 1: the friends; otherwise the authorised names, empty ones skipped.
std::vector<std::string> LifeSkillNames() {
  if (!HighLevelSkill || HighLevelSkill->FAuthMode == 1) return FriendNames();
  std::vector<std::string> names;
  for (const std::string& name : HighLevelSkill->FAuthNames)
    if (!name.empty()) names.push_back(name);
  return names;
}

const Twb_Player* PlayerNamed(const std::string& Name) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
}

// The lists show game masters from the directory's reserved ids.
bool IsGameMasterName(const std::string& Name) {
  const Twb_Player* player = PlayerNamed(Name);
  return player && player->FId > 0 && IsReservedPlayerId(player->FId);
}

// The player directory has no sect titles yet: the title stays empty.
bool PlayerById(int32_t Id, std::string& Name, std::string& SectTitle) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
  if (!player) return false;
  Name = player->GetName();
  SectTitle.clear();
  return true;
}

// The sect's master and the holders of its post 4 ("物品管理") take items
// out of the sect storehouse.
bool OwnKeepsSectStore() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !own->FPlayer || !FactionManager) return false;
  const int16_t sect = int16_t(own->FPlayer->FSectId);
  return FactionManager->IsMaster(sect, own->FId) || FactionManager->HoldsPost(sect, own->FId, 4);
}

// The own medicine box's filled entries: item code and count.
std::vector<std::pair<uint16_t, uint16_t>> OwnMedicineChest() {
  std::vector<std::pair<uint16_t, uint16_t>> slots;
  if (!OwnRole) return slots;
  for (const Twb_Role::TChestEntry& entry : OwnRole->FMedicineChest)
    if (entry.ItemId != 0) slots.emplace_back(uint16_t(entry.ItemId), entry.Count);
  return slots;
}

}  // namespace

void InstallListSources() {
  ServerListWindow = Dorv_Form.get();
  ServerListSources.IsGameMasterName = IsGameMasterName;
  ServerListSources.KnowsName = [](const std::string& Name) { return PlayerNamed(Name) != nullptr; };
  ServerListSources.PlayerById = PlayerById;
  ServerListSources.Friends = FriendNames;
  ServerListSources.ItemName = ItemName;
  // The parts of a ship on sale are named by the travel (Travel::InstallSeams).
  ServerListSources.IsSectStoreKeeper = OwnKeepsSectStore;
  ServerListSources.MedicineChest = OwnMedicineChest;
  ServerListSources.ListedItems = [] {
    std::vector<uint16_t> codes;
    if (GameSet) GameSet->CollectListedItems(codes);
    return codes;
  };
  ServerListSources.ItemFullCharges = [](uint16_t Code) { return int32_t(ItemRow(Code).FullCharges); };
  TextInputSources.Organisations = OrganisationNames;
  TextInputSources.Friends = FriendNames;
  TextInputSources.NearbyPlayers = NearbyPlayerNames;
  TextInputSources.LifeSkillNames = LifeSkillNames;
}
