// The small pictures that battle records keep (the sect-skill charge
// picture of a camp-1 fighter), the battle items used from the item-use
// windows (aimed items, the leave item, the bodyguard) and small queries of
// the painter and the request builder.
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/tables/item_table.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/battle_skill_rules.h"

TKImage::TKImage(const std::string& Name) {
  // The martial-art picture archives pic\KongFu.mrg .. pic\KongFu7.mrg, in
  // that order; the first that holds the name gives the picture.
  for (int32_t k = 0; k < 7 && k < KFPictureArchiveCount; ++k) {
    Twb_MrgFile* archive = KFPictureArchives[k].get();
    if (!archive) continue;
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    FPic = std::make_unique<Twb_Mem8bit>();
    archive->Seek(index, 0);
    FPic->LoadFromMrg(*archive, index);
    return;
  }
}

TKImage::~TKImage() = default;

// --- Battle items and helpers ----------------------------------------------------

namespace {

// The items that turn into command 5 and keep their id as the pending item.
bool IsSpecialPendingItem(int32_t Item) { return InRange(Item, 58027, 58031) || Item == 58179; }

// The healing items that run their command at once.
bool IsInstantHealingItem(int32_t Item) {
  switch (Item) {
    case 28267: case 28268: case 28271: case 28272: case 28331: case 30004: return true;
    default: return false;
  }
}

// The own basic skill levels behind the item arts: hidden weapons, poison
// and healing.
uint16_t ItemSkillLevel(int32_t ArtCode) {
  if (!OwnRole) return 0;
  switch (ArtCode) {
    case 801401: return OwnRoleBasicSkills()[14].Level;
    case 800901: return OwnRoleBasicSkills()[8].Level;
    case 801001: return OwnRoleBasicSkills()[9].Level;
    default: return 0;
  }
}

}  // namespace

void TDZ_Fight::UseItemInBattle(uint16_t Item, uint16_t Durability, uint8_t Value) {
  if (!IsOwnStateReady()) return;
  Human& own = FFighters1[0];
  // 1-2.
  FRepeatArmed = 0;
  ClearAimMarks();
  FItemUse = 1;
  const uint16_t row = GetItemRow(Item);
  const uint8_t kind = ItemTable[row].Kind;
  own.FActionItem = Item;
  own.FActionItemB = kind;
  own.FActionItemC = row;
  own.FActionItemValue = Durability;
  own.FActionItemFlag = Value;
  own.FActionItemD = 1;  // one piece
  // 3.
  if (IsSpecialPendingItem(Item)) {
    FPendingItemId = Item;
    FCmd.FCommand = 5;
  }
  if (kind == 6) FCmd.FCommand = 4;
  else if (InRange(kind, 18, 20)) FCmd.FCommand = 6;
  else if (kind == 32) FCmd.FCommand = 5;
  // 4.
  FCmd.FMenuOpen = 0;
  switch (FCmd.FCommand) {
    case 4: own.FArtCode = 801401; break;
    case 5: own.FArtCode = 800901; break;
    case 6: own.FArtCode = 801001; break;
    default: break;
  }
  own.FArtLevel = ItemSkillLevel(own.FArtCode);
  // 5.
  if (IsInstantHealingItem(Item)) {
    FCmd.FHoverButton = 3;
    own.FArtCode = 801001;
    RunCommand(true);
    return;
  }
  // 6. The player clicks the cell; ActOnCell sends the request.
  SelectActionShape(0, 0);
  if (FCmd.FCommand == 4 && own.FRangeLevel < 3) own.FRangeLevel = 3;
  if ((FCmd.FCommand == 5 || FCmd.FCommand == 6) && own.FRangeLevel < 2) own.FRangeLevel = 2;
  own.FAreaLevel = AreaValue(Item);
  CalcCostRange(own.FCellX, own.FCellY, own.FCamp, own.FActionKind, own.FRangeLevel);
  MarkRangeCells(2, 0);
  MarkRangeCells(5, 0);
  UpdateTargetFlags();
}

void TDZ_Fight::NoteItemUsed(uint16_t Item) {
  if (Item == 48007) {
    if (FLeaveAnim == 0) FLeaveAnim = 1;
  } else if (Item == 48005) {
    if (FGuardSummoned) {
      Notice(GB("贴身护卫己经被召唤"));
    } else {
      FGuardSummoned = 1;
    }
  }
}

void TDZ_Fight::CheckLeaveAnim() {
  if (FLeaveAnim <= 7) return;
  DZSetResultCode(*this, 6);  // left by the item
  FCheckNow = 1;
  CheckBattleResult();
  FLeaveAnim = 0;
}

int32_t TDZ_Fight::FindCamp1Fighter(int32_t Id) const {
  for (int32_t i = 0; i < FSlotCount1 && i < kCampSlots; ++i)
    if (FFighters1[i].FPresent && FFighters1[i].FId == Id) return i;
  return -1;
}

bool TDZ_Fight::IsFighterShown(int32_t Index) const {
  if (Index < 0 || Index >= 2 * kCampSlots) return false;
  const Human& f = FAllFighters[Index];
  if (f.FDead) return false;
  if (f.FId == OwnCharacterId()) return true;
  return f.FOffGrid != 0 || f.FWatchAction != 1;
}

void TDZ_Fight::SetPeaceModeCaption() {
  static constexpr const char* kCaptions[3] = {"和平(L)", "服务(L)", "全体(L)"};
  const uint8_t mode = CommandForm ? CommandForm->FBattleSwitch : 3;
  if (mode < 3) FButtons[34].FCaption.Set(GB(kCaptions[mode]));
}

int32_t TDZ_Fight::ArtActionTime() const {
  const Human& own = FFighters1[0];
  if (own.FArtCode != FLastEffectArt) return 0;
  const bool pace = HasPaceArt();
  int32_t s = pace ? GetSlownessByLevel(own.FArtLevel) : 10;
  if (IsUnslowedArt(own.FArtCode)) s = 0;
  const int32_t t = GetArtAnimationTime(own.FArtCode, s);
  return pace || s == 0 ? t + 500 / (11 - s) : t + 500;
}
