// Travel items, the teleport and remember prompts, the ring offer and the
// summons, the portable stall's contents and the use of an item by its code.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/stall_prices.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/place_names.h"
#include "role/role_hooks.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

namespace {

// Both ends belong to the run, so a single map is written with First equal to Last.
struct MapRun {
  int32_t First, Last;
};

// Maps on which a travel item is refused. The run 2223 to 2244 blocks map 2244, while 2245 lies in
// no run and is allowed.
const MapRun kNoTravelMaps[] = {
    {2, 2}, {65, 65}, {67, 69}, {74, 74}, {87, 87}, {96, 98}, {101, 108}, {111, 111}, {112, 112},
    {117, 119}, {121, 121}, {123, 130}, {141, 162}, {1206, 1206}, {1253, 1273}, {1326, 1326},
    {1332, 1332}, {1344, 1346}, {1348, 1350}, {1362, 1367}, {1405, 1408}, {1504, 1504},
    {1512, 1512}, {1618, 1636}, {1802, 1802}, {1909, 1909}, {1910, 1910}, {1921, 1925},
    {2106, 2106}, {2107, 2107}, {2110, 2110}, {2111, 2111}, {2206, 2206}, {2220, 2220},
    {2221, 2221}, {2223, 2244}, {2260, 2263}, {2403, 2403}, {2410, 2410}, {2417, 2446},
    {2450, 2450}, {2455, 2466}, {2481, 2493}, {2505, 2505}, {2508, 2508}, {2510, 2510},
    {2701, 2701}, {2836, 2838}, {2848, 2850}, {2871, 2874}, {2877, 2877}, {2886, 2886},
    {3102, 3102}, {3207, 3214}, {3324, 3324}, {3329, 3332}, {3347, 3356}, {3406, 3409},
    {3504, 3504}, {3505, 3505}, {3708, 3708}, {3812, 3812}, {4103, 4103}, {4110, 4110},
    {4115, 4115}, {4116, 4116}, {4203, 4203}, {4204, 4204}, {4301, 4301}, {4306, 4306},
    {4309, 4309}, {4385, 4385}, {4388, 4388}, {4392, 4395}, {4406, 4409}, {4505, 4505},
    {4771, 4771}, {4772, 4772}, {4801, 4801}, {4805, 4829}, {4912, 4912}, {5102, 5102},
    {5104, 5104}, {5105, 5105}, {5202, 5206}, {5211, 5216}, {5305, 5305}, {5306, 5306},
    {5401, 5405}, {6117, 6120}, {6305, 6310}, {6401, 6401}, {6452, 6452}, {6458, 6458},
    {6459, 6459}, {7110, 7110}, {7113, 7116}, {7120, 7120}, {8144, 8166}, {8169, 8175},
    {8194, 8203}, {9116, 9121}, {9140, 9140}, {9141, 9141}, {9855, 9855}, {9856, 9856},
    {10100, 10103}, {10110, 10110}, {10111, 10111}, {10200, 10200}, {10201, 10201}, {10203, 10230},
    {10300, 10326}, {10330, 10332}, {10400, 10404}, {10500, 10500}, {10501, 10501}, {10508, 10514},
    {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200}, {15935, 15949}
};
// Works the opposite way to kNoTravelMaps: a ring item is refused on a map that is absent from
// this table.
const MapRun kRingMaps[] = {
    {1000, 1000}, {1300, 1306}, {2000, 2000}, {2800, 2803}, {3000, 3000}, {3300, 3305},
    {4000, 4000}, {5000, 5000}, {6000, 6000}, {6460, 6462}, {7000, 7000}, {8000, 8000},
    {8100, 8106}, {9000, 9000}, {9151, 9151}, {9350, 9352}, {10701, 10704}, {17108, 17108}
};
// Also a list of permitted maps, close to kRingMaps but not equal to it: 1306 and 3305 are in that
// table and not in this one.
const MapRun kRememberMaps[] = {
    {1000, 1000}, {1300, 1305}, {1820, 1868}, {1870, 1889}, {2000, 2000}, {2611, 2655},
    {2800, 2803}, {3000, 3000}, {3300, 3304}, {3611, 3647}, {3651, 3660}, {4000, 4000},
    {4711, 4770}, {5000, 5000}, {6000, 6000}, {7000, 7000}, {8000, 8000}, {8100, 8106},
    {9000, 9000}, {9151, 9151}, {9350, 9352}, {9851, 9854}, {13000, 13200}, {21000, 21009},
    {22000, 22006}
};

// N is deduced from the array, so a table can grow without a count to update. The scan is linear
// and does not rely on the runs being sorted.
template <size_t N>
bool OnMaps(int32_t Map, const MapRun (&Runs)[N]) {
  return std::any_of(std::begin(Runs), std::end(Runs),
                     [Map](const MapRun& R) { return Map >= R.First && Map <= R.Last; });
}

// The constant false lets a check show its reason and refuse in a single return statement.
bool RefuseWithNotice(const char* Text) {
  Notice(GB(Text), 0);
  return false;
}

// The own man's place in a team: 0 none, 1 its leader, 2 a member (the
// team's key is its leader's id).
int TeamPlace() {
  // Before the manager or the own man exists, the answer is the same as for a man without a team.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || own->FGroupId == 0) return 0;
  // With own id 7, group 7 gives 1 and group 8 gives 2.
  return own->FGroupId == own->FId ? 1 : 2;
}

// These codes all exceed 32767, so they must be compared as unsigned 16-bit values; a signed
// 16-bit variable would hold 47001 as -18535.
bool IsTravelGoods(uint16_t Code) {
  return (Code >= 47001 && Code <= 47163) || (Code >= 51019 && Code <= 51054) ||
         (Code >= 51204 && Code <= 51209) || (Code >= 51283 && Code <= 51320);
}

// Lowest byte first: 258 becomes 02 01 00 00. The cast to unsigned keeps the shifts well defined
// for a negative value.
std::string Le32(int32_t Value) {
  std::string bytes;
  for (int k = 0; k < 4; ++k) bytes += char(uint32_t(Value) >> (8 * k) & 0xFF);
  return bytes;
}

}  // namespace

// The first check that fails decides which notice appears, so reordering them changes what the
// player is told. The bag scan, the longest check, comes last.
bool Twb_Role::CanUseTravelItem() {
  if (OnMaps(SceneMap(), kNoTravelMaps)) return RefuseWithNotice("此场景无法使用此物品");
  // This refusal shows no notice from here, unlike the others.
  if (SceneCtrl && SceneCtrl->IsActionBlocked(4)) return false;
  if (HasEscortGoods()) return RefuseWithNotice("运镖时无法使用此物品");
  if (FCartId != 0) return RefuseWithNotice("坐马车时无法使用此物品");
  if (FBoatId > 0) return RefuseWithNotice("坐船时无法使用此物品");
  // Battle and a horse stop only a man without a team. A member is refused outright, and a leader
  // goes straight on to the bag scan.
  const int team = TeamPlace();
  if (team == 0) {
    if (DZ_Fight) return RefuseWithNotice("战斗中无法使用此物品");
    const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
    if (own && own->FHorse) return RefuseWithNotice("带马时无法使用此物品");
  } else if (team == 2) {
    return RefuseWithNotice("队员无法使用此物品");
  }
  // Bags are numbered from 1 but FBagTop is indexed from 0. Only places below each bag's top are
  // looked at.
  for (int bag = 1; bag <= BagCount; ++bag) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place)
      if (IsTravelGoods(uint16_t(slots[place].ItemId))) return RefuseWithNotice("运镖时无法使用此物品");
  }
  return true;
}

bool Twb_Role::CanUseRingItem() {
  if (!OnMaps(SceneMap(), kRingMaps)) return RefuseWithNotice("此场景无法使用此物品");
  if (FCartId != 0) return RefuseWithNotice("坐马车时无法使用此物品");
  if (FBoatId > 0) return RefuseWithNotice("坐船时无法使用此物品");
  const int team = TeamPlace();
  // A man without a team is accepted before the battle check, which here applies to a leader only.
  if (team == 0) return true;
  if (team == 2) return RefuseWithNotice("队员无法使用此物品");
  if (DZ_Fight) return RefuseWithNotice("战斗中无法使用此物品");
  return true;
}

bool Twb_Role::CanRememberPlace(int32_t Map) { return OnMaps(Map, kRememberMaps); }

// The result is the table index plus one, leaving 0 free to mean no match: the name at index 4
// gives 5. The comparison is exact, so one extra letter fails.
uint8_t Twb_Role::FindTeleportPlace(const std::string& Name) {
  for (int i = 0; i < TeleportPlaceCount; ++i)
    if (GB(TeleportPlaceNames[i]) == Name) return uint8_t(i + 1);
  return 0;
}

void Twb_Role::AnswerTeleportPlace(bool OK, const std::string& Name) {
  if (!OK) return;
  // Stored before the command goes out, because the call below does not pass the place. An unknown
  // name leaves 0 here and sends nothing.
  FTeleportPlace = FindTeleportPlace(Name);
  if (FTeleportPlace == 0) {
    RefuseWithNotice("您无法传送到此处");
    return;
  }
  if (wb_Mans && wb_Mans->IndexOf(FId) != -1 && MsgSender) MsgSender->SendTeleportCommand(34, 1);
}

// Declining clears the chosen slot; accepting leaves it set. A Kind other than 1 or 2 sends
// nothing.
void Twb_Role::AnswerRememberPlace(bool OK, int Kind) {
  if (!OK) {
    FMemorySlot = 0;
    return;
  }
  if (!MsgSender) return;
  if (Kind == 1) MsgSender->SendTeleportCommand(31, 0);
  if (Kind == 2) MsgSender->SendTeleportCommand(34, 2);
}

void Twb_Role::AnswerRingOffer(bool OK, int32_t PlayerId) {
  // The ring is read from the cursor at the moment of answering. If the cursor holds neither ring
  // code, no reply is sent, not even a refusal.
  const uint16_t ring = MouseCursor ? MouseCursor->FItemCode : 0;
  if (ring != 23045 && ring != 23046) return;
  if (!MsgSender) return;
  // Seven bytes: the player id, 1 for yes or 2 for no, then the ring code low byte first, so 23045
  // (0x5A05) goes as 05 5A.
  MsgSender->SendTournamentCommand(0x34, Le32(PlayerId) + char(OK ? 1 : 2) + char(ring & 0xFF) +
                                             char(ring >> 8));
}

void Twb_Role::AnswerSummons(bool OK, int32_t PlayerId) {
  if (MsgSender) MsgSender->SendTournamentCommand(0x36, Le32(PlayerId) + char(OK ? 1 : 2));
}

// --- Portable stall ---------------------------------------------------------------

int Twb_Role::FindPortableStallItem(int16_t Id, int16_t Durability) const {
  // Id and durability together identify an entry, so the same item at another durability is kept
  // apart. An ItemId of 0 marks a free entry, hence a search for 0 finds nothing.
  for (int i = 0; i < StallEntries; ++i) {
    const TStallEntry* e = FStallItems[i].get();
    if (e && e->ItemId != 0 && e->ItemId == Id && e->Durability == Durability) return i;
  }
  return -1;
}

// An entry is free if it was never allocated or if TakeStallItems has zeroed its ItemId.
int Twb_Role::FirstFreeStallEntry() const {
  for (int i = 0; i < StallEntries; ++i)
    if (!FStallItems[i] || FStallItems[i]->ItemId == 0) return i;
  return -1;
}

// Counts occupied entries, not the pieces in them.
int Twb_Role::CountStallItems() const {
  return int(std::count_if(std::begin(FStallItems), std::end(FStallItems),
                           [](const auto& E) { return E && E->ItemId != 0; }));
}

int Twb_Role::CountPricedStallItems() const {
  return int(std::count_if(std::begin(FStallItems), std::end(FStallItems), [](const auto& E) {
    return E && E->ItemId != 0 && StallEntryHasPrice(*E);
  }));
}

namespace {

constexpr uint16_t MaxStallPieces = 1000;

}  // namespace

// Pieces matching an existing entry join it and leave its price as it was; otherwise the whole
// entry, price included, is copied into a free one.
void Twb_Role::AddStallItem(const TStallEntry& Entry) {
  if (Entry.ItemId == 0) return;
  const int at = FindPortableStallItem(Entry.ItemId, Entry.Durability);
  TStallEntry* e = nullptr;
  if (at >= 0) {
    e = FStallItems[at].get();
    // Summed in 32 bits so the total can't wrap before the cap is applied: 900 plus 200 gives
    // 1100, of which 1000 are kept, with a notice.
    const int32_t sum = int32_t(e->Count) + Entry.Count;
    e->Count = uint16_t(std::min<int32_t>(sum, MaxStallPieces));
    if (sum > MaxStallPieces) RefuseWithNotice("再也放不下这样物品");
  } else {
    const int free = FirstFreeStallEntry();
    if (free < 0) {
      RefuseWithNotice("随身摊内的物品种类已达上限");
      return;
    }
    if (!FStallItems[free]) FStallItems[free] = std::make_unique<TStallEntry>();
    e = FStallItems[free].get();
    *e = Entry;
    e->Count = std::min(e->Count, MaxStallPieces);
    // Tests the incoming count, since the stored one has already been capped.
    if (Entry.Count > MaxStallPieces) RefuseWithNotice("再也放不下这样物品");
  }
  StallEntryChanged(*e, true, true);
}

void Twb_Role::TakeStallItems(int16_t Id, int16_t Durability, uint8_t Charges, uint16_t Count,
                              bool ReturnToGrid) {
  (void)Charges;
  const int at = FindPortableStallItem(Id, Durability);
  if (at < 0) return;
  TStallEntry& e = *FStallItems[at];
  // Taking more than is there empties the entry instead of wrapping below zero: 5 less 7 gives 0.
  e.Count = Count < e.Count ? uint16_t(e.Count - Count) : 0;
  // Must run before ItemId is cleared, so that the call still receives an entry naming its item.
  StallEntryChanged(e, ReturnToGrid, false);
  if (e.Count == 0) e.ItemId = 0;
}

// Only the three price fields are copied; the stored count stays, whatever Entry carries.
void Twb_Role::SetStallItemPrice(const TStallEntry& Entry) {
  const int at = FindPortableStallItem(Entry.ItemId, Entry.Durability);
  if (at < 0) {
    RefuseWithNotice("随身摊内无此样物品");
    return;
  }
  TStallEntry& e = *FStallItems[at];
  e.WantedId = Entry.WantedId;
  e.WantedCount = Entry.WantedCount;
  e.Money = Entry.Money;
}

// Needs both the stall entry and a pending price row for the same item, and does nothing, without
// a notice, if either is missing.
void Twb_Role::SetStallItemPriceFromList(TStallVariant Variant, int16_t Id, int16_t Durability) {
  const int at = FindPortableStallItem(Id, Durability);
  const int row = FindPendingPrice(Variant, Id, Durability);
  if (at < 0 || row < 0) return;
  const TStallPendingPrice& price = StallPendingPrices[size_t(Variant)][size_t(row)];
  TStallEntry& e = *FStallItems[at];
  e.WantedId = price.WantedId;
  e.WantedCount = price.WantedCount;
  e.Money = price.Money;
}

// Kind 1 searches bag 3, kind 2 bag 4, and kind 3 both with bag 3 first; any other kind finds
// nothing. Only the first match is used, and true means that a match was found, whatever the use
// then led to.
bool Twb_Role::UseItemByCode(int Kind, uint16_t Code) {
  int bags[2] = {0, 0};
  if (Kind == 1) bags[0] = 3;
  if (Kind == 2) bags[0] = 4;
  if (Kind == 3) bags[0] = 3, bags[1] = 4;
  for (int bag : bags) {
    if (bag == 0) continue;
    // Every place, whatever the bag's top.
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < BagPlaces; ++place)
      if (slots[place].ItemId != 0 && uint16_t(slots[place].ItemId) == Code) {
        UseSlotItem(bag, place, 0);
        return true;
      }
  }
  return false;
}
