/*
 * Keeps the sects and answers who leads them, who holds their posts and what those posts are
 * called. Sect records lie in slots, and most queries go from an id through IndexOf to a slot and
 * through GetFaction to the record. Officers come with the sect records or singly through
 * SetOfficer. A separate table of post holders, filled by ReadPostHolders, feeds the post titles
 * and IsSectRecordHolder; the two sets of posts are not kept in step here.
 */
#include "world/wb_faction.h"

#include <vector>

#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_stage.h"
#include "world/slot_list.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_FactionManager> FactionManager;

namespace {

constexpr uint16_t ContestSectIds[Twb_FactionManager::kContestSects] = {10, 11, 12, 15, 19, 23,
                                                                        25, 26, 32, 33, 36, 101};

struct TBuiltinName {
  int32_t Id;
  const char* Name;
};
constexpr TBuiltinName BuiltinSectNames[] = {
#define BUILTIN_SECT_NAME(id, name) {id, name},
#include "world/builtin_sect_names.def"
#undef BUILTIN_SECT_NAME
};
constexpr TBuiltinName TableSectNames[] = {
#define SECT_TABLE_NAME(id, name) {id, name},
#include "world/sect_table_names.def"
#undef SECT_TABLE_NAME
};

struct TPostTitles {
  int32_t SectId;
  const char* Titles[2 * Twb_FactionManager::kPosts];  // 7 male, then 7 female
};
const TPostTitles PostTitles[] = {
#define SECT_POST_TITLES(id, ...) {id, {__VA_ARGS__}},
#include "world/sect_post_titles.def"
#undef SECT_POST_TITLES
};

const TPostTitles* PostTitlesOf(int32_t SectId) {
  for (const TPostTitles& row : PostTitles)
    if (row.SectId == SectId) return &row;
  return nullptr;
}

}  // namespace

// Officers sit in pairs, two slots to a post: slots 0 and 1 are post 1, slot 5 is 5 / 2 + 1 = post
// 3. Id 0 is turned away first because it would match an unfilled slot.
int32_t Twb_Faction::PostOf(int32_t PlayerId) const {
  if (PlayerId == 0) return 0;
  for (int32_t slot = 0; slot < 8; ++slot)
    if (FOfficerIds[slot] == PlayerId) return slot / 2 + 1;
  return 0;
}

// Creates sects 1-42 so that each lies in slot id - 1. The naming loop relies on this, so the
// built-in names may only use ids from 1 to 42.
Twb_FactionManager::Twb_FactionManager() {
  for (int32_t id = 1; id <= 42; ++id) {
    auto sect = std::make_unique<Twb_Faction>();
    sect->FId = uint16_t(id);
    FItems[id - 1] = std::move(sect);
  }
  for (const TBuiltinName& entry : BuiltinSectNames) FItems[entry.Id - 1]->FName = GB(entry.Name);
  FUsed = FCount = 42;
  for (int i = 0; i < kContestSects; ++i) FContestSects[i].SectId = ContestSectIds[i];
}

Twb_FactionManager::~Twb_FactionManager() = default;

// Compares ids as signed 16-bit numbers, so a stored 65535 is found as -1. The result is a slot,
// not an id, and is -1 when nothing matches.
int32_t Twb_FactionManager::IndexOf(int16_t Id) const {
  for (int32_t i = 0; i < FUsed; ++i)
    if (FItems[i] && int16_t(FItems[i]->FId) == Id) return i;
  return -1;
}

// Does not look for an existing record: an id already held gets a second one, and IndexOf then
// finds whichever lies in the lower slot.
int32_t Twb_FactionManager::Add(int16_t Id) {
  const int32_t slot = AddToSlots(FItems, FUsed, FCount);
  if (slot >= 0) FItems[slot]->FId = uint16_t(Id);
  return slot;
}

void Twb_FactionManager::AddSect(int32_t MasterId, int16_t Id, const std::string& Name) {
  Twb_Faction* sect = GetFaction(Add(Id));
  if (!sect) return;
  // Cuts the name to 20 bytes, which is ten two-byte GB characters.
  sect->FName = Name.substr(0, 20);
  sect->FMasterId = MasterId;
}

// Takes a slot, not a sect id. Holes and slots outside the used range give nullptr, so the -1 of
// Add or IndexOf can be passed straight in.
Twb_Faction* Twb_FactionManager::GetFaction(int32_t Index) const {
  return Index >= 0 && Index < FUsed ? FItems[Index].get() : nullptr;
}

// An unknown sect gives -1, while a sect whose master was cleared gives 0.
int32_t Twb_FactionManager::GetMaster(int16_t Id) const {
  const Twb_Faction* sect = GetFaction(IndexOf(Id));
  return sect ? sect->FMasterId : -1;
}

bool Twb_FactionManager::IsMaster(int16_t Id, int32_t PlayerId) const {
  const Twb_Faction* sect = GetFaction(IndexOf(Id));
  return sect && sect->FMasterId == PlayerId;
}

// Uses the same pairs as PostOf: post 3 checks slots 4 and 5. A post outside 1-4 throws instead of
// answering false.
bool Twb_FactionManager::HoldsPost(int16_t Id, int32_t PlayerId, int32_t Post) const {
  if (Post < 1 || Post > 4) throw ERangeError("sect post out of range");
  const Twb_Faction* sect = GetFaction(IndexOf(Id));
  return sect && (sect->FOfficerIds[2 * Post - 2] == PlayerId || sect->FOfficerIds[2 * Post - 1] == PlayerId);
}

bool Twb_FactionManager::IsSectRecordHolder(int32_t SectId, int32_t PlayerId, int32_t Post) const {
  // Rows count from 1 and 0 means the sect has none, hence the range test before the subtraction.
  const int32_t row = GetSectIndex(SectId);
  if (PlayerId == 0 || row < 1 || row > kPostRows || Post < 1 || Post > kPosts) return false;
  return FPostHolders[row - 1][Post - 1] == PlayerId;
}

void Twb_FactionManager::SetOfficer(uint8_t Slot, int32_t PlayerId) {
  if (Slot < 1 || Slot > 8) return;
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(PlayerId)) : nullptr;
  // The sect is the player's own, read from his player record, so that record must already carry
  // the right FSectId.
  if (Twb_Faction* sect = GetFaction(IndexOf(int16_t(player ? player->FSectId : 0))))
    sect->FOfficerIds[Slot - 1] = PlayerId;
}

void Twb_FactionManager::ClearMaster(int16_t Id) {
  if (Twb_Faction* sect = GetFaction(IndexOf(Id))) sect->FMasterId = 0;
}

void Twb_FactionManager::Remove(int16_t Id) {
  const int32_t slot = IndexOf(Id);
  if (slot < 0) return;
  RemoveFromSlots(FItems, FUsed, FCount, slot);
  if (PlayerManager) PlayerManager->ClearSect(0, Id);
}

void Twb_FactionManager::ReadSectRecords(uint16_t Count, const std::string& Body) {
  RecordReader r(Body);
  for (uint16_t k = 0; k < Count; ++k) {
    // Checked before anything of the record is read. A short body throws; the sects read before it
    // stay, but their names are not refreshed.
    if (Body.size() - r.Position() < SectRecordBytes) throw ERangeError("sect record cut short");
    const int32_t master = r.I32();
    const uint16_t id = r.U16();
    // The name field holds 8 bytes; a longer length would read the holders.
    const size_t length = r.U8();
    const std::string name = r.Text(8).substr(0, length);
    // All eight ids are read before a slot is sought, so a record dropped for lack of room still
    // leaves the reader at the start of the next.
    int32_t officers[8];
    for (int32_t& officer : officers) officer = r.I32();
    Twb_Faction* sect = GetFaction(Add(int16_t(id)));
    if (!sect) continue;
    sect->FName = name;
    sect->FMasterId = master;
    for (int i = 0; i < 8; ++i) sect->FOfficerIds[i] = officers[i];
  }
  if (wb_Mans) wb_Mans->RefreshSectNames();
}

void Twb_FactionManager::ReadPostHolders(const std::string& Body) {
  TNetCommon_Read reader;
  reader.SetBuffer(Body, 1);
  const uint8_t groups = reader.ReadByte();
  for (uint8_t g = 0; g < groups; ++g) {
    const uint8_t sect = reader.ReadByte();
    const uint8_t count = reader.ReadByte();
    // A group number above 100 is no sect: its integer goes to FArtFirstId, and the reading ends
    // there.
    if (sect > 100) {
      if (PlayerManager) PlayerManager->FArtFirstId = reader.ReadInteger();
      return;
    }
    const int32_t row = GetSectIndex(sect);
    // Row 0 would index before the table and a larger count past the row's end, so either one
    // stops the reading. Groups already stored remain.
    if (row == 0 || count > kPosts) return;
    for (uint8_t post = 0; post < count; ++post) {
      const int32_t holder = reader.ReadInteger();
      // A negative id ends the reading; the holders stored before it stay.
      if (holder < 0) return;
      FPostHolders[row - 1][post] = holder;
    }
  }
}

std::string Twb_FactionManager::GetPostTitle(int32_t PlayerId, uint8_t Figure) const {
  if (PlayerId == 0 || (StageCtrl && StageCtrl->IsIdListed(PlayerId))) return std::string();
  for (int32_t row = 0; row < kPostRows; ++row)
    for (int32_t post = 0; post < kPosts; ++post) {
      if (FPostHolders[row][post] != PlayerId) continue;
      const TPostTitles* titles = PostTitlesOf(SectPostRows[row]);
      if (!titles) return std::string();
      // The female titles follow the seven male ones: with post index 2, figure 130 takes entry 9
      // and figure 1 entry 2.
      return GB(titles->Titles[Figure >= 128 ? kPosts + post : post]);
    }
  return std::string();
}

const std::string& Twb_FactionManager::GetTableSectName(int32_t SectId) {
  // Converted once: plates and labels ask for them every frame.
  static const std::string None;
  static const std::vector<std::string> names = [] {
    std::vector<std::string> converted;
    for (const TBuiltinName& entry : TableSectNames) converted.push_back(GB(entry.Name));
    return converted;
  }();
  // The table starts at sect 10, so id 10 is entry 0 and id 41 entry 31. The size test covers a
  // shorter table, and the returned reference stays valid because both statics live on.
  if (SectId < 10 || SectId > 41 || size_t(SectId - 10) >= names.size()) return None;
  return names[size_t(SectId - 10)];
}

// The comparison is byte for byte in GB, so Name must be in GB as well.
bool Twb_FactionManager::IsReservedSectName(const std::string& Name) {
  for (const TBuiltinName& entry : TableSectNames)
    if (GB(entry.Name) == Name) return true;
  return false;
}
