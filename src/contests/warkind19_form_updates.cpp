// The war display kept in step with the battle: the viewed hero's skills,
// its state icons and battle commands, the cooldown of a used skill, the
// looks of the mode's buildings and the own camp's marks on the small map.
#include <cstring>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "contests/warkind19.h"
#include "contests/warkind19_body.h"
#include "platform/tick_clock.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/TVW_Scene.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_npc.h"

using namespace warkind19;

namespace {

// The picture of a skill code's icon by the own map's group, -1 outside
// the groups. Level1Code is the code of the skill's first level.
int32_t SkillIcon(int32_t Code, int32_t Level1Code) {
  // Each map group counts its picture names from its own offset: code 4132 gives "Dota54" in group
  // 1 and "Dota_2" in group 2.
  switch (Warkind19MapGroup(OwnMapNo())) {
    case 1: return MenuPictureNumber("Dota" + std::to_string(Code - 4078));
    case 2: return MenuPictureNumber("Dota_" + std::to_string(Code - 4130));
    case 3:
      // In group 3 a skill whose first level has code 4246 shows one fixed picture at every level,
      // so the choice needs the first-level code and not only the current one.
      return MenuPictureNumber(Level1Code == 4246 ? std::string("Dota3_00") : "Dota3_" + std::to_string(Code - 4146));
    case 4: return MenuPictureNumber("Dota5_" + std::to_string(Code - 4246));
    default: return -1;
  }
}

// A scene element of the current scene, null when the scene or the element
// is absent.
TElmHandle* SceneElement(int32_t Layer, int32_t Index) {
  // Layers 2 to 5 map to array rows 0 to 3. The pointer is only borrowed; the scene's slot keeps
  // ownership.
  if (!SceneHandle || !In(Layer, 2, 5) || !In(Index, 0, 200) || Index >= SceneLayerSlots) return nullptr;
  auto& slot = SceneHandle->FElements[size_t(Layer - 2)][size_t(Index)];
  return slot.get();
}

void SetElementPicture(int32_t Layer, int32_t Index, const std::string& Name) {
  if (TElmHandle* e = SceneElement(Layer, Index)) {
    e->FName = Name.substr(0, 50);
    e->LoadPicture(e->FName);
  }
}

}  // namespace

// Copies one table row into the skill's slot, and leaves the slot untouched if the requested row
// or the level 1 row is absent. Skill is not range-checked here, so callers must pass 1 to 4.
void Tzov_Warkind_19_Form::FillSkill(int32_t Skill, int32_t Level) {
  if (!In(FViewedSlot, 1, DotaHeroSlotCount)) return;
  const TDotaHeroSlot& hero = DotaHeroSlots[FViewedSlot];
  const TDotaSkillLevel* p = DotaSkillLevel(hero.Status.HeroKind, Skill, Level);
  const TDotaSkillLevel* first = DotaSkillLevel(hero.Status.HeroKind, Skill, 1);
  if (!p || !first) return;
  TWarkind19SkillSlot& s = FSkills[Skill];
  s.SkillCode = p->SkillCode;
  s.SkillMode = p->SkillMode;
  s.NeiliCost = p->NeiliCost;
  s.Range = p->Range;
  s.Cooldown = p->Cooldown;
  s.RequiredLevel = p->RequiredLevel;
  s.TargetKind = p->TargetKind;
  // The level comes from the hero's status and not from the Level argument, so LoadHeroSkills can
  // show level 1 costs beside a different level.
  s.Level = hero.Status.SkillLevels[Skill - 1];
  const int32_t firstCode = first->SkillCode;
  s.IconPicture = SkillIcon(s.SkillCode, firstCode);
}

void Tzov_Warkind_19_Form::LoadHeroSkills() {
  for (int32_t s = 1; s <= 4; ++s) FillSkill(s, 1);
}

void Tzov_Warkind_19_Form::SetSkillLevel(int32_t Skill, int32_t Level) {
  if (In(Skill, 1, 4) && In(Level, 1, 5)) FillSkill(Skill, Level);
}

// Sorts the hero's twelve entries by kind: kind 1 becomes state icons, kind 2 and one case of kind
// 3 become flags on the first fighter of FFighters1. Without a battle only the icons are
// refreshed.
void Tzov_Warkind_19_Form::LoadSlotEntries(int32_t Slot) {
  if (!In(Slot, 1, DotaHeroSlotCount)) return;
  const TDotaSlotEntry* entries = DotaHeroSlots[Slot].Entries;
  const int32_t base = Warkind19GroupBase(Warkind19MapGroup(OwnMapNo()));
  for (int32_t i = 1; i <= 12; ++i) {
    FStateIcons[i] = 0;
    const TDotaSlotEntry& e = entries[i - 1];
    // A group base of 0 leaves the icons cleared, since the code could not be turned into an icon
    // number.
    if (e.EntryKind == 1 && e.EntryCode != 0 && base != 0) FStateIcons[i] = e.EntryCode - base;
  }
  if (!DZ_Fight) return;
  Human& own = DZ_Fight->FFighters1[0];
  // Flag 0 keeps its value. The clear must precede the loops below, which only switch flags on.
  std::memset(own.FWarFlags + 1, 0, 74);
  for (int32_t i = 0; i < 12; ++i) {
    const TDotaSlotEntry& e = entries[i];
    const uint16_t c = e.EntryCode;
    // Four codes of this kind never raise a flag, and the range check keeps the write inside the
    // flags cleared above.
    if (e.EntryKind == 2 && c != 0 && c != 32300 && c != 32301 && c != 32308 && c != 32309 &&
        In(e.EntryArg, 1, 74))
      own.FWarFlags[e.EntryArg] = 1;
  }
  if (In(OwnMapNo(), 17011, 17090))
    for (int32_t i = 0; i < 12; ++i)
      if (entries[i].EntryKind == 3 && entries[i].EntryArg == 8) {
        own.FWarFlags[8] = 1;
        break;
      }
}

void Tzov_Warkind_19_Form::OnSkillUsed(int32_t SkillCode) {
  if (In(FOwnSlot, 1, DotaHeroSlotCount))
    for (int32_t s = 1; s <= 4; ++s) {
      const TDotaSkillLevel* p = DotaSkillLevel(DotaHeroSlots[FOwnSlot].Status.HeroKind, s, 1);
      // Compared as 16-bit values.
      if (p && uint16_t(p->SkillCode) == uint16_t(SkillCode)) {
        // The first skill whose level 1 code matches gets the tick from which its cooldown can be
        // measured.
        FSkills[s].LastUseTick = TickClock;
        break;
      }
    }
  if (OwnMapNo() < 17011) {
    ClearCellMarks();
    // Mode 2 holds only during the click; afterwards the mode is 1, whatever it was before.
    FMode = 2;
    if (DZ_Fight) DZ_Fight->ClickMap(0, 0, 1);
    FMode = 1;
  }
  if (SkillCode == 4132) {
    ClearCellMarks();
    HotKey('D');
  }
}

void Tzov_Warkind_19_Form::UpdateStructureLook(int32_t FighterIndex, int32_t Life, int32_t Type) {
  if (!In(FighterIndex, 0, TDZ_Fight::kCampSlots - 1)) return;
  int32_t maxLife = 0, id = 0;
  if (DZ_Fight) {
    maxLife = DZ_Fight->FFighters2[FighterIndex].FMaxLife;
    id = DZ_Fight->FFighters2[FighterIndex].FCharId;
  }
  // Integer thirds: with a maximum of 1000, life up to 332 is low and life from 666 is high.
  // Without a battle the maximum is 0, so any positive life counts as high.
  const bool low = Life < maxLife / 3;
  const bool high = Life >= maxLife * 2 / 3;
  // Pictures: below a third (or life 0), from two thirds, between.
  auto pick = [&](const char* Low, const char* High, const char* Middle) {
    // Life 0 is tested separately because a maximum below 3 makes the lower third 0, and life 0
    // would then not be low.
    return std::string(low || Life == 0 ? Low : high ? High : Middle);
  };
  if (id == 60880 || Type == 6) SetElementPicture(3, 0, pick("1734028", "1734026", "1734027"));
  if (id == 60881 || Type == 7) SetElementPicture(3, 8, pick("1734031", "1734029", "1734030"));
  if (id == 60328 || Type == 1) {
    SetElementPicture(3, 0, pick("1700103", "1700101", "1700102"));
    return;
  }
  static constexpr int32_t Layers[10] = {2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
  // One row for each of types 2 to 5; column k pairs with the same column of Layers to name the
  // scene element of part k.
  static constexpr int32_t Elements[4][10] = {{2, 1, 5, 4, 0, 6, 5, 7, 8, 9},
                                              {7, 6, 9, 8, 3, 15, 16, 19, 18, 20},
                                              {2, 3, 5, 4, 0, 19, 14, 9, 7, 8},
                                              {6, 7, 9, 8, 1, 31, 27, 23, 18, 22}};
  int32_t type = 0;
  // A known id wins over the Type argument: 60329 gives type 2 and 60332 gives type 5.
  if (In(id, 60329, 60332)) type = id - 60327;
  else if (In(Type, 2, 5)) type = Type;
  if (type == 0) return;
  for (int32_t k = 1; k <= 10; ++k) {
    const int32_t layer = Layers[k - 1], element = Elements[type - 2][k - 1];
    if (Life == 0) {
      if (TElmHandle* e = SceneElement(layer, element)) e->FVisibility = 5;
      continue;
    }
    // Part 3 takes picture 1700208 when high, 1700218 between and 1700228 when low, the same for
    // all four types.
    const int32_t number = (low ? 1700225 : high ? 1700205 : 1700215) + k;
    SetElementPicture(layer, element, std::to_string(number));
  }
}

// Turns a mark's cell into small-map coordinates with the axes swapped: CellY sets MiniX and CellX
// sets MiniY. A mark with another map code keeps its old position.
void Tzov_Warkind_19_Form::PlaceCampMark(int32_t Mark) {
  if (!In(Mark, 1, 7)) return;
  TWarkind19CampMark& m = FCampMarks[Mark - 1];
  switch (m.MapCode) {
    case 17001:
      // Multiplying before dividing keeps the integer result precise: CellY 83 gives 40 * 60 / 40
      // + 719 = 779, and CellX 53 gives 34 * 40 / 68 + 119 = 139.
      m.MiniX = (m.CellY - 43) * 60 / 40 + 719;
      m.MiniY = (m.CellX - 19) * 40 / 68 + 119;
      break;
    case 17002:
      m.MiniX = (m.CellY - 47) * 60 / 39 + 729;
      m.MiniY = (m.CellX - 16) * 50 / 81 + 69;
      break;
    case 17003:
      m.MiniX = (m.CellY - 47) * 60 / 32 + 729;
      m.MiniY = (m.CellX - 16) * 50 / 86 + 19;
      break;
    default: break;
  }
}
