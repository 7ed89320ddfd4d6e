// The availability checks of the own fighter's commands: every refusal with
// its notice, the weapon classes, the special commands 30-33 and the
// hidden-weapon ammunition.
#include <cstring>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/rules/battle_skill_rules.h"

namespace {

// The item table gives no places for these three values of a hidden-weapon
// item; they are kept in the table's trailing block at these offsets.
constexpr size_t kMinHiddenSkillOffset = 472 - 472;  // uint16 at record byte 472
constexpr size_t kAmmoValueOffset = 474 - 472;       // byte at record byte 474
constexpr size_t kAreaValueOffset = 475 - 472;       // byte at record byte 475


// Without an own role the skill counts as 0.
uint16_t HiddenWeaponSkill() { return OwnRole ? OwnRole->FBasicSkills[14].Level : 0; }

// The class table of the fighter types of battle kinds 11 (1..36) and 13
// (1..23); 0 outside them (the type rules do not apply there).
int32_t RoleClass(uint8_t Kind, uint8_t RoleNo) {
  static constexpr uint8_t kKind13[24] = {0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 5, 6, 6,
                                          1, 1, 1, 1, 1, 2, 1, 4, 4, 1, 1};
  // Kind 13 looks the class up in the table, while the steps below serve kind 11; a number beyond
  // either range gives 0.
  if (Kind == 13) return RoleNo <= 23 ? kKind13[RoleNo] : 0;
  if (RoleNo == 0 || RoleNo > 36) return 0;
  if (RoleNo <= 12) return 1;
  if (RoleNo <= 24) return 2;
  if (RoleNo <= 27) return 3;
  // 30 and 33 must be tested before the next line: 30 would otherwise become class 4, and 33 would
  // fall through to 6. What remains is 28, 29, 31 and 32 in class 4 and 34 to 36 in class 6.
  if (RoleNo == 30 || RoleNo == 33) return 5;
  if (RoleNo <= 32) return 4;
  return 6;
}

// CheckCommand assigns the result to a std::string, which must not be given a null pointer. Any
// command added to its empty-list check therefore needs a text here.
const char* EmptyListText(uint8_t Command) {
  switch (Command) {
    case 3: case 19: case 27: return "尚未勾选武功或手上武器不符";
    case 4: return "尚未勾选暗器武功";
    case 5: return "尚未学会或未勾选毒术";
    case 6: return "尚未学会或未勾选医术";
    case 16: return "尚未学会或未勾选阵法";
    case 17: return "尚未学会或未勾选内功";
    case 18: return "尚未学会或未勾选轻功";
    default: return nullptr;
  }
}

bool IsSectContestScene(uint16_t Scene) { return InRange(Scene, 1706, 1715) || Scene == 1717 || Scene == 1718; }

// The ultimate art's own use rules (its costs); empty when it may be used.
// The rules answer in GB; the checks keep their texts in UTF-8 until shown.
std::string UltimateArtRefusal(int32_t ArtId, int32_t Level) {
  std::string refusal;
  CheckSpecialArtCost(ArtId, Level, refusal);
  return refusal.empty() ? refusal : CodePage::Convert(refusal, CodePage::Gbk, CodePage::Utf8);
}

}  // namespace

uint16_t HiddenWeaponMinSkill(uint16_t Item) {
  const uint8_t* b = ItemRow(Item).Carried472 + kMinHiddenSkillOffset;
  // The low byte comes first: bytes 44 and 1 give 44 + 256 = 300.
  return uint16_t(b[0] | b[1] << 8);
}
uint8_t AmmunitionValue(uint16_t Item) { return ItemRow(Item).Carried472[kAmmoValueOffset]; }
uint8_t AreaValue(uint16_t Item) { return ItemRow(Item).Carried472[kAreaValueOffset]; }

// Kinds 1 to 5 become classes 11 to 15, so kind 3 gives 13; any other kind gives 0. Items 101 to
// 105 are looked up as item 0.
int32_t TDZ_Fight::WeaponClass(int32_t Item) {
  if (Item >= 101 && Item <= 105) Item = 0;
  const uint8_t kind = ItemRow(uint16_t(Item)).Kind;
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

int32_t TDZ_Fight::OwnWeaponClass() {
  static constexpr int32_t kSpecial[6] = {0, 11, 14, 12, 15, 13};
  const int32_t weapon = WeaponInHand();
  // These six weapons take their class from the table by position and not from their item row:
  // 15903 is index 2 and gives class 14.
  if (InRange(weapon, 15901, 15906)) return kSpecial[weapon - 15901];
  return WeaponClass(weapon);
}

// With UseIndex, Value is a class index, so 2 becomes class 12 and art 800301; otherwise it is an
// item id. Class 16 can only come from index 6, since WeaponClass ends at 15.
int32_t TDZ_Fight::PlainAttackArt(bool UseIndex, int32_t Value) {
  const int32_t cls = UseIndex ? (Value == 0 ? 0 : Value + 10) : WeaponClass(Value);
  switch (cls) {
    case 11: return 800101;
    case 12: return 800301;
    case 13: return 800501;
    case 14: return 800201;
    case 15: return 800401;
    case 16: return 800701;
    default: return 801201;
  }
}

bool TDZ_Fight::IsArenaScene() {
  const uint16_t scene = SceneNumber();
  return scene == 1750 || scene == 1751;
}

// Both the button 27 rule and step 10 of CheckCommand rely on this test. Only the id counts, not
// the art's level.
bool TDZ_Fight::HasSpecialArt() const {
  const uint8_t role = FFighters1[0].FSpecialRole;
  if (role == 1 || role == 2 || !OwnRole) return false;
  for (const TWugonSlot& art : OwnRole->FArts)
    if (InRange(art.Id, 5500, 5532)) return true;
  return false;
}

// N is 1 to 4 for commands 30 to 33. After the role and busy checks, the weapon in hand selects
// one of two lists, and N must be named in an entry of that list.
bool TDZ_Fight::IsSpecialCommandUsable(int32_t N) const {
  if (N < 1 || N > 4) return false;
  const uint8_t role = FFighters1[0].FSpecialRole;
  if (FBattleKind == 5 && (role == 1 || role == 2)) return false;
  if (FSpecialBusy[N - 1]) return false;
  if (!OwnRole || !StageCtrl) return false;
  const int32_t weapon = WeaponInHand();
  // The durability field of equipment slot 6 is used here as a key: an entry counts only if its
  // Value equals it and one of its two commands is N.
  const uint16_t value = OwnRole->FEquipment[6].Durability;
  auto listed = [&](const Twb_StageCtrl::TSpecialWeaponEntry* Entries, int Count) {
    for (int i = 0; i < Count; ++i)
      if (Entries[i].Value == value && (Entries[i].Commands[0] == N || Entries[i].Commands[1] == N))
        return true;
    return false;
  };
  if (InRange(weapon, 15901, 15906)) return listed(StageCtrl->FSpecialWeapons, 2);
  if (IsSpecialRangeWeapon(weapon)) return listed(StageCtrl->FSpecialWeaponRanges, 20);
  return false;
}

bool TDZ_Fight::IsSpecialRangeWeapon(int32_t Item) {
  return InRange(Item, 11180, 11184) || InRange(Item, 12181, 12185) || InRange(Item, 13105, 13109) ||
         InRange(Item, 14095, 14099) || InRange(Item, 15119, 15123) || InRange(Item, 18120, 18124);
}

// Returns the art's own id when it fits and 0 when it does not, so the result can be used as the
// art to perform. Art 5501, for example, comes back only with a class 12 weapon.
int32_t TDZ_Fight::ArtFitsWeapon(int32_t ArtId) {
  if (ArtId == 0 || !InRange(ArtId, 5500, 5532)) return 0;
  const int32_t cls = OwnWeaponClass();
  int32_t need = 0;
  switch (ArtId) {
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526: need = 12; break;
    case 5507: case 5517: need = 11; break;
    case 5509: case 5519: case 5528: need = 15; break;
    case 5510: case 5520: case 5521: need = 13; break;
    case 5522: need = 14; break;
    // This art is refused whatever the weapon.
    case 5506: return 0;
    // Arts not listed above need a hand without a weapon of classes 11 to 15: 5511 passes with
    // class 0 and fails with class 12.
    default: return cls <= 10 || cls > 15 ? ArtId : 0;
  }
  return cls == need ? ArtId : 0;
}

// The item decides which class is needed, under the same class numbers as ArtFitsWeapon; an item
// outside these ranges fits nothing.
bool TDZ_Fight::FormFitsWeapon(int32_t Item) {
  const int32_t cls = OwnWeaponClass();
  if (InRange(Item, 58603, 58611) || InRange(Item, 58630, 58632)) return cls <= 10 || cls > 15;
  if (InRange(Item, 58612, 58620)) return cls == 12;
  if (InRange(Item, 58621, 58623)) return cls == 11;
  if (InRange(Item, 58624, 58629)) return cls == 13;
  if (InRange(Item, 58633, 58635)) return cls == 15;
  return false;
}

// Returns 0 when an item was found, 1 when a candidate was carried but its demands were not met,
// and 2 when there was none or no own role. The outputs are meaningful only with 0, as Count may
// be written before a failure.
int32_t TDZ_Fight::FindAmmo(int32_t Art, uint16_t& Item, int32_t& Count, uint8_t& Value,
                            uint16_t& Durability) {
  if (!OwnRole) return 2;
  uint16_t fixed = 0;
  switch (Art) {
    case 1331: case 1337: fixed = 33814; break;
    case 2509: fixed = 16016; break;
    case 3309: fixed = 16013; break;
    case 3607: case 3613: case 3616: fixed = 16020; break;
    case 3833: fixed = 16017; break;
    case 3941: fixed = 16050; break;
    case 3942: fixed = 16051; break;
    default: break;
  }
  // Goes through the bags in order, passing over absent bags and empty places, and stops at the
  // first slot Visit accepts. The first fitting slot therefore wins, not the best one.
  auto forEachCarried = [&](auto Visit) {
    for (int bag = 1; bag <= Twb_Role::BagCount; ++bag) {
      const TBagSlot* slots = OwnRole->GetBag(bag);
      if (!slots) continue;
      for (int i = 0; i < Twb_Role::BagPlaces; ++i)
        if (slots[i].ItemId && Visit(slots[i])) return true;
    }
    return false;
  };
  // These two arts skip the skill demands and take Value from the slot's charges instead of the
  // item table. Not finding the item gives 1 here, never 2.
  if (Art == 3941 || Art == 3942) {
    const bool found = forEachCarried([&](const TBagSlot& S) {
      if (uint16_t(S.ItemId) != fixed) return false;
      Item = fixed;
      Durability = S.Durability;
      Value = S.Charges;
      return true;
    });
    if (!found) return 1;
    Count = 1;
    return 0;
  }
  const uint16_t skill = HiddenWeaponSkill();
  // Integer division: level 25 and skill 18 give 43 / 10 + 1 = 5. Arts with a fixed item replace
  // this by 1 further down.
  Count = (OwnRole->GetSkillLevel(Art) + skill) / 10 + 1;
  bool seen = false;
  if (fixed) {
    OwnRole->CompactBags();
    const bool found = forEachCarried([&](const TBagSlot& S) {
      if (uint16_t(S.ItemId) != fixed) return false;
      // Set before the demands are checked, so that a carried but unusable item is reported as 1
      // and not as 2.
      seen = true;
      if (skill < HiddenWeaponMinSkill(fixed)) return false;
      const TItemRecord& row = ItemRow(fixed);
      if (row.ReqArt) {
        int32_t level = OwnRole->GetSkillLevel(row.ReqArt);
        // Art 1337 can stand in for 1331, and 3616 for 3607; the higher level of the two counts.
        // With 1331 at 0 and 1337 at 5, a demand of 4 is met. A level of 0 fails even if the row
        // demands none.
        if (row.ReqArt == 1331) level = std::max(level, OwnRole->GetSkillLevel(1337));
        if (row.ReqArt == 3607) level = std::max(level, OwnRole->GetSkillLevel(3616));
        if (level == 0 || level < row.ReqArtLevel) return false;
      }
      Item = fixed;
      Durability = S.Durability;
      Value = AmmunitionValue(fixed);
      return true;
    });
    if (!found) return seen ? 1 : 2;
    Count = 1;
    return 0;
  }
  const bool found = forEachCarried([&](const TBagSlot& S) {
    const uint16_t id = uint16_t(S.ItemId);
    // The gaps at 16013, 16016, 16017 and 16020 are items tied to particular arts in the switch
    // above, so an ordinary art does not use them up.
    const bool hidden = InRange(id, 16001, 16012) || id == 16014 || id == 16015 || id == 16018 ||
                        id == 16019 || InRange(id, 16021, 16032);
    if (!hidden) return false;
    seen = true;
    if (skill < HiddenWeaponMinSkill(id)) return false;
    Item = id;
    Durability = S.Durability;
    Value = AmmunitionValue(id);
    return true;
  });
  if (!found) return seen ? 1 : 2;
  return 0;
}

// Only success writes the own fighter's action fields; a failure leaves them as they were.
bool TDZ_Fight::PrepareAmmo(int32_t Art) {
  uint16_t item = 0, durability = 0;
  int32_t count = 0;
  uint8_t value = 0;
  const int32_t result = FindAmmo(Art, item, count, value, durability);
  Human& own = FFighters1[0];
  if (result == 0) {
    const uint16_t row = GetItemRow(item);
    own.FActionItem = item;
    own.FActionItemB = ItemTable[row].Kind;
    own.FActionItemC = row;
    // The slot's durability goes into FActionItemValue, and the ammunition value into
    // FActionItemFlag on the next line.
    own.FActionItemValue = durability;
    own.FActionItemFlag = value;
    own.FActionItemD = uint8_t(count);
    return true;
  }
  // Arts from 8000 up and the two special ones fail without a notice, so their callers learn of it
  // only from the result.
  if (Art < 8000 && Art != 3941 && Art != 3942)
    Notice(result == 1 ? "武术搭配暗器种类不符" : "暗器数量不足");
  return false;
}

// True lets the command go on; false stops it, with or without a notice. The steps run in order
// and an early true skips all later ones, so moving a step changes which rules apply. Commands 28
// and 34 do their work right here and then return false.
bool TDZ_Fight::CheckCommand() {
  const uint8_t c = FCmd.FCommand;
  const uint8_t kind = FBattleKind;
  const Human& own = FFighters1[0];
  auto refuse = [](const char* Text) {
    Notice(Text);
    return false;
  };
  auto among = [c](std::initializer_list<int> List) {
    for (int v : List)
      if (v == c) return true;
    return false;
  };
  // 1-5.
  if (FSubKind == 6) return refuse("观战中无法使用");
  if (FTransformItem && among({4, 5, 6, 16, 17, 19, 20}))
    return refuse("绝学泥偶效用仍在,不得使用此指令");
  if (EndMode() == 1 && FResultCode && own.FLife <= 1 && (InRange(c, 2, 9) || c == 27))
    return refuse("胜败已定,无法使用此功能");
  if (IsArenaScene() && (c == 28 || c == 29)) {
    if (c == 28) FKillCountShown = !FKillCountShown;
    return false;
  }
  // With one of these action items set, the command passes before the battle kind, cost and status
  // checks are reached.
  switch (own.FActionItem) {
    case 28267: case 28268: case 28271: case 28272: case 28331: case 30004: return true;
    default: break;
  }
  // 6. By battle kind.
  const uint8_t role = own.FSpecialRole;
  const uint16_t scene = SceneNumber();
  // This exit also skips the status checks at the end.
  if ((kind == 5 && (role == 1 || role == 2)) || kind == 19) return true;
  if (kind == 10 && c == 4 && IsSectContestScene(scene)) return false;
  if (kind == 11 || kind == 13) {
    // Class 0 switches the type rules off. Role 30 in kind 11 has class 5, so commands 3 and 6 are
    // refused and command 4 gets past them.
    const int32_t cls = RoleClass(kind, own.FRoleNo);
    if (cls != 0 && c == 3 && InRange(cls, 3, 6)) return refuse("只有攻击型,防御型角色可以使用");
    if (cls != 0 && c == 4 && (cls == 1 || cls == 2 || cls == 6)) return refuse("只有暗器型角色可以使用");
    if (cls != 0 && c == 6 && InRange(cls, 1, 5)) return refuse("只有医疗型角色可以使用");
    // Kind 11 only asks for more than 0, while kind 13 needs at least 10.
    if (InRange(c, 3, 6) && (kind == 11 ? own.FNeili <= 0 : own.FNeili < 10)) return refuse("内力不足,无法使用");
    if (c == 27) return refuse("无法使用绝学");
  }
  if (kind == 14 && FMapId == 211400) {
    // The same commands whose buttons ApplyKindRules hides on this map; a change to one list needs
    // the other.
    if (InRange(c, 2, 13) || InRange(c, 15, 21) || c == 27) return false;
    if (ControlForm && ControlForm->FCommandLock) return false;
  }
  if ((kind == 23 || kind == 31) && (c == 4 || c == 16)) return false;
  if (kind == 26) {
    if (c == 34) {
      // Each use asks for the next mode: 0 sends 1, 1 sends 2, and 2 or more goes back to 0. The
      // local switch is not changed here.
      const uint8_t mode = CommandForm ? CommandForm->FBattleSwitch : 0;
      if (MsgSender) MsgSender->SendPeaceMode(uint8_t(mode >= 2 ? 0 : mode + 1));
      return false;
    }
    // On a strip cell only command 1 gets past this line; the others stop without a notice.
    if (c != 1 && IsStripCell(own.FCellX, own.FCellY)) return false;
  }
  // 7. Headquarters battles.
  if (IsHeadquartersBattle()) {
    if (FBuildingDestroyed && (InRange(c, 2, 5) || c == 10 || c == 12 || InRange(c, 16, 20) || c == 27))
      return refuse("总坛攻防结束,胜败已定,无法使用此功能");
    if (InSafeArea(own.FCellX)) {
      if (InRange(c, 2, 5) || c == 19 || c == 20 || c == 27) return refuse("安全区域中无法攻击");
      if (c == 16) return refuse("安全区域内无法布阵");
      if (c == 17 && InRange(FCmd.FSubChoice, 4, 6)) {
        // The chosen row is cleared along with the refusal, so it does not stay selected for a
        // later use.
        FCmd.FSubChoice = 0;
        return refuse("安全区域中无法攻击");
      }
    }
  }
  // 8. By command: a text that steps 9 and 10 may still replace or drop.
  std::string text;
  const int32_t jing = OwnRole ? OwnRole->FJing : 0, maxJing = OwnRole ? OwnRole->FMaxJing : 0;
  const int32_t shen = OwnRole ? OwnRole->FShen : 0, maxShen = OwnRole ? OwnRole->FMaxShen : 0;
  // A command above 34 falls back to slot 0, which keeps the index inside the array.
  const TableStructure& button = FButtons[c <= 34 ? c : 0];
  switch (c) {
    case 4:
      if (kind == 10 && IsSectContestScene(scene)) return false;
      break;
    case 5:
      // Both values need a thirteenth of their maximum and at least 20. With a maximum of 520 the
      // first limit is 40, so 30 is refused; with a maximum of 130 the 20 decides.
      if (jing < maxJing / 13 || shen < maxShen / 13 || jing < 20 || shen < 20) text = "精或神不足,无法使用";
      break;
    case 6:
      if (jing < maxJing / 6 || shen < maxShen / 6) text = "精或神不足,无法使用";
      break;
    case 8:
      if (IsHeadquartersBattle() && own.FTallyHolder) text = "持有虎符无法闪躲";
      break;
    case 9:
      if (own.FStatus[kBleeding]) text = "流血状态无法使用";
      break;
    case 11:
      if (kind == 5) text = "无法于总坛内使用自动功能";
      if (kind == 11) text = "无法于NPC比武大会中使用自动功能";
      if (kind == 13) text = "无法于此战役中使用自动功能";
      break;
    case 16: {
      const uint8_t row = FCmd.FSubChoice;
      const int32_t art = row >= 1 && row <= 16 ? FButtons[16].FChoices[row].FArtId : 0;
      // The fighter's formation is stored as the art times 100 plus 1, so art 12 would appear as
      // 1201.
      if (own.FFormationArt == art * 100 + 1) {
        text = "布阵己经完成";
      } else if (FFormationsChanged && own.FFormationArt == 0) {
        // Starts at 1 because slot 0 is the own fighter, whose formation was already looked at.
        for (int32_t i = 1; i < FSlotCount1 && i < kCampSlots; ++i) {
          const Human& f = FFighters1[i];
          if (f.FPresent && f.FCamp == own.FCamp && f.FFormationArt) {
            text = "此阵营己经有人布阵";
            break;
          }
        }
      }
      break;
    }
    case 21:
      if (!OwnRole || OwnRole->FCurMercenary == 0) return refuse("你没有携带佣兵");
      break;
    case 26:
      return false;
    case 27: {
      // With no row chosen, the last row of the list is tested. An empty list gives 0 and skips
      // the test; step 9 then supplies its own text.
      const uint8_t row = FCmd.FSubChoice ? FCmd.FSubChoice : button.FChoiceCount;
      if (row >= 1 && row <= 16) {
        const WugonRd& entry = button.FChoices[row];
        text = UltimateArtRefusal(entry.FArtId, entry.FLevel);
      }
      break;
    }
    case 30: case 31: case 32: case 33:
      // Index 0 to 3, the same flags that IsSpecialCommandUsable reads as N - 1.
      if (FSpecialBusy[c - 30]) text = "功效尚未结束无法使用";
      break;
    default:
      break;
  }
  // 9. Neili and empty lists.
  const int32_t neili = OwnRole ? OwnRole->FNeili : 0;
  bool listText = false;
  // Command 18 needs 5 neili, the others only more than 0.
  if (among({3, 4, 17, 18, 19}) && (neili <= 0 || (c == 18 && neili < 5))) {
    text = "内力不足,无法使用";
    listText = true;
  }
  // Coming second, the empty-list text replaces the neili text when both apply.
  if (among({3, 4, 5, 6, 16, 17, 18, 19, 27}) && button.FChoiceCount == 0) {
    text = EmptyListText(c);
    listText = true;
  }
  // The addition only follows a text set in step 9, never one from step 8 alone.
  if (kind == 10 && listText && c != 16) text += ",门派比武须用限用武功";
  // 10. Texts that do not apply after all.
  const bool gun = IsGun(WeaponInHand());
  // Dropping the text does not approve the command; it still has to pass the status checks below.
  if ((among({3, 4, 6, 19, 27}) && (kind == 11 || kind == 13 || kind == 15)) ||
      ((c == 3 || c == 19) && gun) || (c == 27 && !HasSpecialArt()))
    text.clear();
  if (!text.empty()) return refuse(text.c_str());
  // 11. Statuses that stop the fighter.
  const char* stopped = own.FStatus[kParalysis]     ? "麻痹状态下无法使用"
                        : own.FStatus[kUnconscious] ? "昏迷状态下无法使用"
                        : own.FStatus[kConfusion]   ? "混乱状态下无法使用"
                                                    : nullptr;
  if (stopped && (InRange(c, 2, 9) || InRange(c, 16, 20) || c == 27)) {
    // The charge flag holds back only the notice; the command is refused all the same.
    if (!OwnRole || !OwnRole->FChargeFlag) Notice(stopped);
    return false;
  }
  // 12. Statuses that stop some commands; the last that applies is shown.
  const char* last = nullptr;
  // Later lines overwrite earlier ones: with internal injury and derangement together, command 3
  // shows the derangement text.
  if (own.FStatus[kInternalInjury] && among({3, 9, 27})) last = "内伤状态无法使用";
  if (own.FStatus[kDerangement] && among({3, 9, 17, 27})) last = "走火入魔状态无法使用";
  if (own.FStatus[kSealedPoints] && (InRange(c, 2, 9) || c == 16 || InRange(c, 18, 20) || c == 27))
    last = "封穴状态下无法使用";
  // The value itself counts here, not just its presence: a fracture of 150 still lets the command
  // through, 151 stops it.
  if (own.FStatus[kFracture] > 150 && (InRange(c, 2, 4) || c == 6 || InRange(c, 16, 19) || c == 27))
    last = "骨折状态无法使用";
  if (last) return refuse(last);
  return true;
}
