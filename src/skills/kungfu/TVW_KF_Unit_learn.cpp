// The learning requirements of a martial art, tested against the own
// character before the study window sends its request. The first unmet
// requirement, in a fixed order, gives the refusal.
#include <algorithm>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/kungfu/TVW_KF_Unit.h"

namespace {

// The arts barred to castrated characters by gender rule 2.
bool IsClosedToCastrated(int32_t Id) {
  // The ids are held as int16_t and widen to int32_t in the comparison, so an Id above 32767
  // matches nothing here instead of wrapping into the list.
  static const int16_t single[] = {1001, 1002, 1008, 1011, 1014, 1033, 1040, 1046, 1101, 1102,
                                   1107, 1110, 1112, 1114, 1121, 1201, 1504, 1520, 1702, 2202,
                                   2206, 2212, 2606, 2618, 2619, 2702, 3008, 3101, 3107, 3402,
                                   3501, 3502, 3800, 3842, 3848, 3858, 3891};
  // Both ends are included: 3409 is closed, 3410 is not.
  static const int16_t ranges[][2] = {{1017, 1019}, {1027, 1029}, {2300, 2308}, {3406, 3409}};
  for (int16_t id : single)
    if (id == Id) return true;
  for (const auto& r : ranges)
    if (Id >= r[0] && Id <= r[1]) return true;
  return false;
}

// The array starts at 0 while the BasicSkill codes of a learning record start at 1, so code 8
// reads entry 7, 基本轻功. The order must stay in step with the role's FBasicSkills, which is indexed
// the same way.
const char* const BasicSkillNames[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                         "基本内功", "基本刺术", "基本轻功", "基本毒术", "基本医术",
                                         "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

std::string Num(int64_t N) { return std::to_string(N); }
std::string Levels(int64_t N) { return Num(N) + GB("级"); }

bool HasArtAt(const Twb_Role& Role, uint16_t Art, uint16_t Level) {
  // A slot with the right id but too low a level does not end the search, so a later slot with the
  // same id can still satisfy the requirement.
  for (const TWugonSlot& a : Role.FArts)
    if (a.Id == Art && a.Level >= Level) return true;
  return false;
}

// The own value of a skill code (73, 170, 172) and its refusal prefix.
bool SkillValue(const Twb_Role& Role, uint8_t Code, int32_t& Value, const char*& Prefix) {
  switch (Code) {
    case 73: Value = Role.FSectSkillLevel; Prefix = "门派技能等级需要"; return true;
    case 170: Value = Role.FReadingLevel; Prefix = "读书识字等级需要"; return true;
    case 172: Value = Role.FTradeLevel; Prefix = "交易之道等级需要"; return true;
    // Value and Prefix stay untouched here, so the caller has to test the result before it reads
    // either. An unused slot with code 0 ends here too.
    default: return false;
  }
}

// An attribute requirement: whether it holds and, when not, its refusal.
// Values are compared widened to 64 bits with their own signedness.
bool AttributeRefusal(const Twb_Role& Role, uint8_t Code, int32_t N, std::string& Refusal) {
  int64_t value = 0;
  const char* text = nullptr;
  bool levelText = true;
  switch (Code) {
    case 30: value = Role.FStrength; text = "臂力等级需要"; break;
    case 31: value = Role.FCourage; text = "胆识等级需要"; break;
    case 32: value = Role.FInsight; text = "悟性等级需要"; break;
    case 33: value = Role.FFortune; text = "福缘等级需要"; break;
    case 34: value = Role.FComposure; text = "定力等级需要"; break;
    case 35: value = Role.FAgility; text = "机敏等级需要"; break;
    case 36: value = Role.FConstitution; text = "根骨等级需要"; break;
    case 41: value = Role.FAttr41; text = "攻击力等级需要"; break;
    case 42: value = Role.FAttr42; text = "防御力等级需要"; break;
    case 43: value = Role.FBattleExpLow; text = "实战经验需要"; levelText = false; break;
    case 55: value = Role.FEvilAura; text = "煞气需要"; levelText = false; break;
    // This code is an upper limit, the reverse of the common rule below: with N = 10 a value of 10
    // passes and 11 is refused.
    case 56:
      if (int64_t(Role.FPkValue) <= N) return true;
      Refusal = GB("pk值不可高于") + Num(N);
      return false;
    case 61: value = Role.FFame; text = "名声需要"; levelText = false; break;
    case 68: value = Role.FWorldExp; text = "江湖历练需要"; levelText = false; break;
    // A minimum like the common ones, but the refusal names no number, so it returns before the
    // shared text is built.
    case 80:
      if (N <= int64_t(Role.FAttr80)) return true;
      Refusal = GB("武功顷向不符无法学习");
      return false;
    // Code 0 and unlisted codes set no requirement, which lets a record leave attribute slots
    // empty.
    default: return true;
  }
  // Widening keeps a large unsigned value positive: 3000000000 stays above N = 2000000000, and N =
  // -1 stays below 4294967295 instead of turning into it.
  if (int64_t(N) <= value) return true;
  Refusal = GB(text) + (levelText ? Levels(N) : Num(N));
  return false;
}

// The range is tested before the cast; otherwise 65537 would be cut to 1 and the refusal would
// name another item.
std::string CheckedItemName(int32_t Code) {
  return Code < 0 || Code > 0xFFFF ? std::string() : ItemName(uint16_t(Code));
}

// Refusal of the first unmet requirement of R, empty when all are met.
std::string FirstUnmet(const TVW_KFManager& Manager, const Twb_Role& Role, int32_t Id,
                       const TKFLearnRecord& R) {
  // Sect 0 in the record means that members of any sect may learn the art.
  if (R.Sect != 0 && uint16_t(R.Sect) != Role.GetSectId()) return GB("门派不符,无法学习");
  // Rules 0 and 1 ask for gender 1 and 2, rules 2 and 3 look at FCastrated. Other values, such as
  // 9, set no condition.
  switch (R.GenderRule) {
    case 0:
      if (Role.FGender != 1) return GB("性别不符,无法学习");
      break;
    case 1:
      if (Role.FGender != 2) return GB("性别不符,无法学习");
      break;
    case 2:
      if (IsClosedToCastrated(Id) && Role.FCastrated == 1) return GB("自宫者无法学习");
      break;
    case 3:
      if (Role.FCastrated != 1) return GB("自宫者才可学习");
      break;
    default: break;
  }
  // A slot with art 0 is empty. The three slots are joined by "and", and the lowest unmet one
  // supplies the name in the refusal.
  for (int k = 0; k < 3; ++k)
    if (R.PrereqArt[k] != 0 && !HasArtAt(Role, R.PrereqArt[k], R.PrereqLevel[k]))
      return Manager.GetKFName(R.PrereqArt[k], 0) + GB("等级需要") + Levels(R.PrereqLevel[k]);
  for (int k = 0; k < 3; ++k) {
    int32_t value = 0;
    const char* prefix = nullptr;
    // SkillValue must come first: for an unlisted code the && stops before the placeholder value 0
    // is compared with SkillLevel.
    if (SkillValue(Role, R.SkillCode[k], value, prefix) && value < R.SkillLevel[k])
      return GB(prefix) + Levels(R.SkillLevel[k]);
  }
  for (int k = 0; k < 2; ++k) {
    const uint8_t b = R.BasicSkill[k];
    // The range test guards both b - 1 indexes; codes 0 and 16 therefore count as no requirement.
    if (b >= 1 && b <= 15 && Role.FBasicSkills[b - 1].Level < R.BasicLevel[k])
      return GB(BasicSkillNames[b - 1]) + GB("等级需要") + Levels(R.BasicLevel[k]);
  }
  for (int k = 0; k < 8; ++k) {
    std::string refusal;
    if (!AttributeRefusal(Role, R.AttrCode[k], R.AttrValue[k], refusal)) return refusal;
  }
  if (R.ForbiddenSkill == 170 && Role.FReadingLevel > 0) return GB("不可以有读书识字技能");
  if (R.ForbiddenSkill == 172 && Role.FTradeLevel > 0) return GB("不可以有交易之道技能");
  if (R.ForbiddenSkill == 73 && Role.FSectSkillLevel > 0) return GB("不可以有门派技能");
  // Both limits are inclusive: with -100 and 100, a value of 100 passes and 101 is refused.
  if (Role.FGoodEvil > R.MaxGoodEvil) return GB("善恶值不可高于") + Num(R.MaxGoodEvil);
  if (Role.FGoodEvil < R.MinGoodEvil) return GB("善恶值不可低于") + Num(R.MinGoodEvil);
  // ItemLow 0 asks for no item. Otherwise one item with an id from ItemLow to ItemHigh is enough,
  // and a refusal names the ItemLow item alone. Since a match returns at once, this has to remain
  // the last test.
  if (R.ItemLow != 0) {
    const int32_t top = Role.BagLength(3);
    for (int32_t s = 0; s < top; ++s) {
      const int32_t code = uint16_t(Role.FBag3[s].ItemId);
      if (code >= R.ItemLow && code <= R.ItemHigh) return std::string();
    }
    return GB("缺少") + CheckedItemName(R.ItemLow);
  }
  return std::string();
}

}  // namespace

std::string BasicArtName(int32_t Index) {
  // Index counts from 0 here, unlike the codes in a learning record, which count from 1.
  return Index >= 0 && Index < BasicArtCount ? GB(BasicSkillNames[Index]) : std::string();
}

// An empty Refusal means either that the requirements are met or that nothing was tested: the
// master list is pending, there is no own role, or the id has no learning record. Clearing first
// keeps a caller's old text from surviving those early returns.
void TVW_KFManager::CheckLearnRequirement(int32_t Id, std::string& Refusal) const {
  Refusal.clear();
  if (CommandForm && CommandForm->FMasterListPending) return;
  if (Id < 0 || Id >= int32_t(FLearnIndex.size()) || !OwnRole) return;
  // FLearnIndex turns an art id into a row of FLearnTable; a negative entry means the id has no
  // row.
  const int32_t i = FLearnIndex[size_t(Id)];
  if (i < 0) return;
  Refusal = FirstUnmet(*this, *OwnRole, Id, FLearnTable[size_t(i)]);
}
