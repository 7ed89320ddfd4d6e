/*
 * Gathers small helpers around arts, items and shortcuts, and one routine that breaks off what the
 * player is doing. The art and item tests look ids up in constant span tables, the shortcut
 * functions edit the pages kept in GameSet and let ControlForm reload, and the weapon texts are
 * decoded from byte records in StageCtrl. Global objects are tested before use, so a helper called
 * while one is absent skips that work or returns its default. AbortPlayerActivities runs through
 * its activities in a fixed order and skips those that are not active.
 */
#include "skills/rules/skill_helpers.h"

#include <cstdio>
#include <vector>

#include "chat/gift_windows.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "social/services/mercenary_form.h"
#include "social/services/jail_list.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

const char* const LifeSkillNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                        "打铁", "铸剑", "农夫", "捕鱼", "厨师"};

namespace {

// RANGE turns each entry of the included list into a span initializer. It is undefined after each
// include so that the next table can define it again.
constexpr TIdSpan kPracticeMapArts[] = {
#define RANGE(A, B) {A, B},
#include "skills/rules/practice_map_arts.def"
#undef RANGE
};
constexpr TIdSpan kRecyclableItems[] = {
#define RANGE(A, B) {A, B},
#include "skills/rules/recyclable_items.def"
#undef RANGE
};
// Subtracted from the recyclable items while the match socket is in use; see
// IsRecyclableSpecialItem.
constexpr TIdSpan kRecyclableOffMatchServer[] = {
#define RANGE(A, B) {A, B},
#include "skills/rules/recyclable_items_match.def"

#undef RANGE
};

constexpr int32_t kRestrictedPracticeMap = 10718;

// The third-rebirth groups: their arts and the level each needs.
constexpr TIdSpan kRebirthGroupA[] = {{5500, 5502}, {5504, 5504}, {5507, 5507}, {5510, 5510},
                                       {5522, 5522}, {5524, 5527}, {5529, 5532}};
// An alternative to group A at a higher level: MeetsThirdRebirthArts asks 350 here against 342
// there.
constexpr TIdSpan kRebirthGroupA2[] = {{5503, 5503}, {5505, 5505}, {5509, 5509}, {5516, 5516},
                                        {5521, 5521}, {5523, 5523}, {5528, 5528}};
constexpr TIdSpan kRebirthGroupB[] = {{2202, 2202}, {3843, 3843}, {4023, 4031}};
constexpr TIdSpan kRebirthGroupC[] = {{3827, 3827}, {4010, 4010}, {4018, 4021}, {4247, 4247}};

// One art of the group is enough, but the level must be reached by that same art; levels are not
// added up.
template <size_t N>
bool HasGroupArt(const TIdSpan (&Group)[N], int32_t Level) {
  if (!OwnRole) return false;
  for (const TWugonSlot& art : OwnRole->FArts)
    if (art.Id != 0 && InIdSpans(Group, art.Id) && art.Level >= Level) return true;
  return false;
}

// The one-character name of an attribute kind; empty for kinds without one.
std::string AttrKindName(uint8_t Kind) {
  static const char* const kFirst[] = {"视", "隐", "召", "唤"};
  static const char* const kLater[] = {"回", "吸", "补", "攻", "防", "反"};
  if (Kind >= 1 && Kind <= 4) return GB(kFirst[Kind - 1]);
  if (Kind == 11) return GB("爆");
  if (Kind >= 12 && Kind <= 17) return GB(kLater[Kind - 12]);
  return std::string();
}

// The text of attribute 1 or 2 of a record whose attribute-1 kind stands at
// Attr (the art id of kind 11 stands 14 bytes after it).
void AttrWeaponText(const uint8_t* Record, size_t Attr, int32_t Attribute, std::string& Text) {
  Text = GB("尚未设定武器属性");
  if (Attribute != 1 && Attribute != 2) return;
  // Each attribute takes two bytes, kind then value: attribute 1 at Attr and Attr + 1, attribute 2
  // at Attr + 2 and Attr + 3.
  const uint8_t kind = Record[Attr + 2 * (Attribute - 1)];
  const uint8_t value = Record[Attr + 2 * (Attribute - 1) + 1];
  const std::string name = AttrKindName(kind);
  if (name.empty()) return;
  std::string middle;
  if (kind == 11) {
    // The low byte comes first, so 0x7C 0x15 gives 0x157C, art 5500. The position does not depend
    // on Attribute, so both attributes share this one art.
    const uint16_t art = uint16_t(Record[Attr + 14] | Record[Attr + 15] << 8);
    middle = " (" + (KFManager ? KFManager->GetKFName(art, 0) : std::string()) + ")";
  }
  Text = GB("属性:") + name + middle + " +" + std::to_string(value);
}

void HideWhenShown(Twb_GrBasic* Window) {
  if (Window && Window->FVisible && MenuHandler) MenuHandler->HideForm(Window);
}

}  // namespace

bool IsRestrictedPracticeMap(int32_t Map) { return Map == kRestrictedPracticeMap; }

bool IsRestrictedPracticeArt(int32_t Art) { return InIdSpans(kPracticeMapArts, Art); }

void ClearShortcutPages() {
  if (!GameSet || !OwnRole) return;
  for (auto& page : GameSet->FShortcutPages)
    for (TShortcutSlot& entry : page)
      if (entry.ItemId != 0) OwnRole->RemoveFromShortcutPages(entry.ItemId, 1);
}

// Takes the first free slot in page order, ItemId 0 meaning free. With no free slot nothing is
// stored. An item already present is not looked for, so a second call uses a second slot.
void AddToShortcutBar(int16_t ItemId, int16_t Durability, uint8_t Charges) {
  if (!GameSet) return;
  for (auto& page : GameSet->FShortcutPages)
    for (TShortcutSlot& entry : page) {
      if (entry.ItemId != 0) continue;
      entry.ItemId = ItemId;
      entry.Durability = Durability;
      entry.Charges = Charges;
      if (ControlForm) ControlForm->LoadShortcutPage();
      return;
    }
}

// Clears the first matching slot and stops; a duplicate further on stays until the next call.
void RemoveShortcutEntry(int16_t ItemId) {
  if (!GameSet) return;
  for (auto& page : GameSet->FShortcutPages)
    for (TShortcutSlot& entry : page) {
      if (entry.ItemId != ItemId) continue;
      entry = TShortcutSlot{};
      if (ControlForm) ControlForm->LoadShortcutPage();
      return;
    }
}

// The match-socket exclusion is tested first and so overrides both the table and the special item
// kind.
bool IsRecyclableSpecialItem(uint16_t Code) {
  if (Commute && Commute->FUseMatchSocket && InIdSpans(kRecyclableOffMatchServer, Code)) return false;
  return InIdSpans(kRecyclableItems, Code) || GetSpecialItemKind(Code) == 2;
}

// Draws the numbers 1 to N without replacement, so each appears once; N = 0 or a Style above 1
// leaves Text empty. Style 1 pads single digits to width two: the draw 3, 1, 2 reads " 3 1 2", and
// "312" in style 0.
void RandomPermutationText(uint8_t N, uint8_t Style, std::string& Text) {
  Text.clear();
  if (Style > 1) return;
  std::vector<std::string> numbers;
  for (int i = 1; i <= N; ++i) numbers.push_back(std::to_string(i));
  while (!numbers.empty()) {
    const size_t index = size_t(Random(int32_t(numbers.size())));
    // This reference points into the vector, so the text must be appended before the erase below
    // invalidates it.
    const std::string& number = numbers[index];
    Text += Style == 1 && number.size() < 2 ? " " + number : number;
    numbers.erase(numbers.begin() + std::ptrdiff_t(index));
  }
}

void GetOwnAttrWeaponText(int32_t Record, int32_t Attribute, std::string& Text) {
  Text = GB("尚未设定武器属性");
  if (!StageCtrl || Record < 1 || Record > Twb_StageCtrl::OwnAttrWeaponCount) return;
  // Record counts from 1. The attributes begin at byte 8 in these records and at byte 9 in the
  // FAttrWeapons ones, which is the difference between the two functions.
  AttrWeaponText(StageCtrl->FOwnAttrWeapons[Record - 1], 8, Attribute, Text);
}

void GetAttrWeaponText(int32_t Record, int32_t Attribute, std::string& Text) {
  Text = GB("尚未设定武器属性");
  if (!StageCtrl || Record < 1 || Record > Twb_StageCtrl::AttrWeaponCount) return;
  AttrWeaponText(StageCtrl->FAttrWeapons[Record - 1], 9, Attribute, Text);
}

std::string LifeSkillName(int32_t Index) {
  return Index >= 0 && Index <= 10 ? GB(LifeSkillNames[Index]) : std::string();
}

// Differs from LifeSkillName at index 6 alone; an index outside 0 to 10 is still empty.
std::string CraftName(int32_t Index) {
  constexpr int32_t Smithing = 6;
  return Index == Smithing ? GB("炼铁") : LifeSkillName(Index);
}

// The groups share no id, so three different arts are needed, for example 5500 at 342, 4023 at 138
// and 4010 at 270.
bool MeetsThirdRebirthArts() {
  return (HasGroupArt(kRebirthGroupA, 342) || HasGroupArt(kRebirthGroupA2, 350)) &&
         HasGroupArt(kRebirthGroupB, 138) && HasGroupArt(kRebirthGroupC, 270);
}

// Both hooks start as functions that do nothing, because AbortPlayerActivities calls them without
// a null test. A replacement must not be null either.
void (*AbortCloseStallWindows)() = [] {};
void (*AbortCloseAuction)() = [] {};

// Each block tests its own activity, so the routine can be called when none is running.
void AbortPlayerActivities() {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own && own->FActionState == 5 && own->FFightAnim) {
    if (OwnRole) OwnRole->FFightEntry = 0;
    own->FFightAnim = 0;
    own->FActionState = 0;
    own->SetY(own->FAnchorX);
    own->FDisplayFlag = 1;
    // The travel message made the window manager modal for the own man's
    // flight; every other end of the flight lets go of it, and so does this
    // one, or the player would be left without input after the change.
    if (MenuHandler) MenuHandler->SetModal(false, nullptr);
  }
  ClosePracticeWindow();
  // A practice in a mode other than 0 or 2 is left running.
  if (HighLevelSkill && HighLevelSkill->FPracticeTime != 0 &&
      (HighLevelSkill->FPracticeMode == 0 || HighLevelSkill->FPracticeMode == 2)) {
    HighLevelSkill->FPracticeMode = 0;
    HighLevelSkill->FPracticeTime = 0;
  }
  // A placement waits while the cursor holds a placement action.
  if (MouseCursor && MouseCursor->FActionKind != 0) {
    if (MsgSender) MsgSender->SendActivityCommand(6, std::string());
    MouseCursor->SetShape(0);
    MouseCursor->SetLocked(false);
    MouseCursor->FActionKind = 0;
  }
  // Separate from the placement above: picking a target is tracked by CommandForm, not by the
  // cursor's FActionKind.
  if (CommandForm && CommandForm->FPickingTarget) CommandForm->CancelCursorCommand();
  if (OwnRole) OwnRole->FAutoWorkMode = 0;
  if (GoldStoveForm) {
    GoldStoveForm->CloseForm();
    // The cursor is reset again because the placement block runs just for a nonzero FActionKind.
    if (MouseCursor) {
      MouseCursor->SetShape(0);
      MouseCursor->SetLocked(false);
    }
  }
  // Sent whenever a sender exists, without testing whether a stall is open.
  if (MsgSender) MsgSender->SendStallCommand(25, std::string());
  AbortCloseStallWindows();
  HideWhenShown(GiveFlowerForm.get());
  HideWhenShown(PureListForm.get());
  HideWhenShown(FaceOffForm.get());
  HideWhenShown(MercenaryForm.get());
  HideWhenShown(AirLightForm.get());
  AbortCloseAuction();
}
