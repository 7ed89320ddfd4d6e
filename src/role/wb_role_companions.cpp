// The own character's companions (mercenaries, pets, apprentices), its
// automatic medicine use and the skill rules other features ask.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "role/role_hooks.h"
#include "world/pets.h"
#include "role/wb_wugonform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/rules/skill_helpers.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

// Null when there is no man directory, no own man in it or no pet object on him, so callers must
// test the result.
Ttul_Pet* OwnPet() {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return own ? own->FPet.get() : nullptr;
}

// The limit counts bytes: "abcdefghijklmn" becomes "abcdefghij", and a shorter name comes back
// whole.
std::string CutName(const std::string& Name) { return Name.substr(0, 10); }

}  // namespace

// --- Mercenaries ----------------------------------------------------------------

#define MERCENARY(Field) \
  (FCurMercenary >= 1 && FCurMercenary <= 4 ? FMercenaries[FCurMercenary].Field : decltype(FMercenaries[0].Field){})

// Slots count from 1. With a current slot outside 1 to 4 these getters return a value-initialised
// field, 0 or an empty string; entry 0 of the array serves only to name the type.
int32_t Twb_Role::GetMercenaryKind() const { return MERCENARY(Kind); }
std::string Twb_Role::GetMercenaryName() const { return MERCENARY(Name); }
int32_t Twb_Role::GetMercenaryLevel() const { return MERCENARY(Level); }
int32_t Twb_Role::GetMercenaryExp() const { return MERCENARY(Exp); }
int32_t Twb_Role::GetMercenaryQi() const { return MERCENARY(Qi); }
int32_t Twb_Role::GetMercenaryMaxQi() const { return MERCENARY(MaxQi); }
int32_t Twb_Role::GetMercenaryMode() const { return MERCENARY(Mode); }
#undef MERCENARY

// The player directory keeps no mercenary values of the own character, so
// the setters write the current slot alone.
#define SET_MERCENARY(Field)                                           \
  if (FCurMercenary >= 1 && FCurMercenary <= 4) FMercenaries[FCurMercenary].Field = Value

// The macro assigns from a parameter called Value, so each setter must keep that name. With no
// valid current slot the write is dropped silently.
void Twb_Role::SetMercenaryLevel(uint16_t Value) { SET_MERCENARY(Level); }
void Twb_Role::SetMercenaryExp(int32_t Value) { SET_MERCENARY(Exp); }
void Twb_Role::SetMercenaryQi(int32_t Value) { SET_MERCENARY(Qi); }
void Twb_Role::SetMercenaryMaxQi(int32_t Value) { SET_MERCENARY(MaxQi); }
void Twb_Role::SetMercenaryMode(uint8_t Value) { SET_MERCENARY(Mode); }
#undef SET_MERCENARY

// One free slot is enough to answer false.
bool Twb_Role::IsMercenaryListFull() const {
  for (int slot = 1; slot <= 4; ++slot)
    if (!FMercenaries[slot].InUse) return false;
  return true;
}

// Closes the gap by moving the later slots down one: removing 2 puts 3 into 2 and 4 into 3. Slot 4
// then only loses its InUse mark and keeps its other values, so readers must test InUse.
// FCurMercenary is not changed here.
void Twb_Role::RemoveMercenary(int Slot) {
  if (Slot < 1 || Slot > 4) return;
  for (int s = Slot; s < 4; ++s) FMercenaries[s] = FMercenaries[s + 1];
  FMercenaries[4].InUse = 0;
}

// --- Pets -------------------------------------------------------------------------

#define PET(Field) \
  (FCurPet >= 1 && FCurPet <= 5 ? FPets[FCurPet].Field : decltype(FPets[0].Field){})

// The same scheme as for the mercenaries, with slots 1 to 5: without a current pet the result is 0
// or an empty name.
int32_t Twb_Role::GetPetMoney() const { return PET(Money); }
int32_t Twb_Role::GetPetKind() const { return PET(Kind); }
std::string Twb_Role::GetPetName() const { return PET(Name); }
int32_t Twb_Role::GetPetTameness() const { return PET(Tameness); }
int32_t Twb_Role::GetPetGrowth() const { return PET(Growth); }
int32_t Twb_Role::GetPetSatiety() const { return PET(Satiety); }
int32_t Twb_Role::GetPetFatigue() const { return PET(Fatigue); }
int32_t Twb_Role::GetPetLearning() const { return PET(Learning); }
int32_t Twb_Role::GetPetStrength() const { return PET(Strength); }
int32_t Twb_Role::GetPetStamina() const { return PET(Stamina); }
int32_t Twb_Role::GetPetSpeed() const { return PET(Speed); }
int32_t Twb_Role::GetPetMood() const { return PET(Mood); }
int32_t Twb_Role::GetPetEmotion() const { return PET(Emotion); }
bool Twb_Role::IsPetIll() const { return PET(Ill) == 1; }
int32_t Twb_Role::GetPetGrowthPoints() const { return PET(GrowthPoints); }
int32_t Twb_Role::GetPetSkillExp() const { return PET(SkillExp); }
#undef PET

// Skills are numbered from 1 to 6 but stored from 0, so skill 1 reads entry 0.
int32_t Twb_Role::GetPetSkillValue(int Skill) const {
  if (FCurPet < 1 || FCurPet > 5 || Skill < 1 || Skill > 6) return 0;
  return FPets[FCurPet].SkillValues[Skill - 1];
}

// Writes the current pet's field and the own man's pet object's mirror.
#define SET_PET(Field, Mirror)                     \
  if (FCurPet < 1 || FCurPet > 5) return;          \
  FPets[FCurPet].Field = Value;                    \
  if (Ttul_Pet* pet = OwnPet()) pet->Mirror = Value

// These setters return early without a current pet. Otherwise the slot is written first, and the
// pet object follows if there is one, so the slot holds the value even while no object exists.
void Twb_Role::SetPetTameness(uint8_t Value) { SET_PET(Tameness, FTameness); }
void Twb_Role::SetPetGrowth(int32_t Value) { SET_PET(Growth, FGrowth); }
void Twb_Role::SetPetSatiety(uint8_t Value) { SET_PET(Satiety, FSatiety); }
void Twb_Role::SetPetFatigue(uint8_t Value) { SET_PET(Fatigue, FFatigue); }
void Twb_Role::SetPetLearning(uint8_t Value) { SET_PET(Learning, FLearning); }
void Twb_Role::SetPetStrength(uint8_t Value) { SET_PET(Strength, FStrength); }
void Twb_Role::SetPetStamina(uint8_t Value) { SET_PET(Stamina, FStamina); }
void Twb_Role::SetPetSpeed(uint8_t Value) { SET_PET(Speed, FSpeed); }
void Twb_Role::SetPetMood(uint8_t Value) { SET_PET(Mood, FMood); }
// The mirror of Emotion on the pet object is called FMoodKind.
void Twb_Role::SetPetEmotion(uint8_t Value) { SET_PET(Emotion, FMoodKind); }
void Twb_Role::SetPetGrowthPoints(uint8_t Value) { SET_PET(GrowthPoints, FGrowthPoints); }
void Twb_Role::SetPetSkillExp(int32_t Value) { SET_PET(SkillExp, FSkillExp); }
#undef SET_PET

// Money is kept in the slot alone. What the call does beyond that is attach a pet object, of the
// slot's kind and with an empty name, when the own man has none.
void Twb_Role::SetPetMoney(int32_t Value) {
  if (FCurPet < 1 || FCurPet > 5) return;
  FPets[FCurPet].Money = Value;
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return;
  if (!own->FPet) AttachManPet(*own, FPets[FCurPet].Kind, std::string());
}

// The slot is written before the own man is looked up, so the kind is kept even without him.
void Twb_Role::SetPetKind(int32_t Value) {
  if (FCurPet < 1 || FCurPet > 5) return;
  FPets[FCurPet].Kind = Value;
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return;
  if (!own->FPet) AttachManPet(*own, Value, std::string());
  // FPet is tested again after the attach, and SetKind runs for a newly attached object as well as
  // for one that was there before.
  if (own->FPet) own->FPet->SetKind(Value);
}

// The name is cut once and the object gets the cut form, so slot and object agree.
void Twb_Role::SetPetName(const std::string& Value) {
  if (FCurPet < 1 || FCurPet > 5) return;
  FPets[FCurPet].Name = CutName(Value);
  if (Ttul_Pet* pet = OwnPet()) pet->SetName(FPets[FCurPet].Name);
}

// Works on the slot given rather than the current one, accepts 0 or 1 and leaves the pet object
// alone.
void Twb_Role::SetPetIll(int Slot, uint8_t Value) {
  if (Slot < 1 || Slot > 5 || Value > 1) return;
  FPets[Slot].Ill = Value;
}

// Uses the same shift from skill number to array index as GetPetSkillValue, in the slot and in the
// pet object.
void Twb_Role::SetPetSkillValue(int Skill, int32_t Value) {
  if (FCurPet < 1 || FCurPet > 5 || Skill < 1 || Skill > 6) return;
  FPets[FCurPet].SkillValues[Skill - 1] = Value;
  if (Ttul_Pet* pet = OwnPet()) pet->FLifeSkillExp[Skill - 1] = Value;
}

// Derives the emotion code from a mood of 0 to 100 and stores just the code; the slot's Mood and
// the pet object stay as they are. A mood above 100 changes nothing.
void Twb_Role::SetPetEmotionFromMood(int Slot, uint8_t Mood) {
  if (Slot < 1 || Slot > 5 || Mood > 100) return;
  FPets[Slot].Emotion = PetMoodCode(Mood);
}

// Slot 0 stands for the current pet; if that is not within 1 to 5 either, nothing happens. Later
// pets move down one slot, which keeps the used slots together when they were so before.
void Twb_Role::RemovePet(int Slot) {
  if (Slot == 0) Slot = FCurPet;
  if (Slot < 1 || Slot > 5) return;
  // Only these values move; money, growth points and the skill values stay.
  for (int s = Slot; s < 5; ++s) {
    TQPetSlot& to = FPets[s];
    const TQPetSlot& from = FPets[s + 1];
    to.Kind = from.Kind;
    to.Name = from.Name;
    to.Tameness = from.Tameness;
    to.Growth = from.Growth;
    to.Satiety = from.Satiety;
    to.Fatigue = from.Fatigue;
    to.Learning = from.Learning;
    to.Strength = from.Strength;
    to.Stamina = from.Stamina;
    to.Speed = from.Speed;
    to.Mood = from.Mood;
    to.Emotion = from.Emotion;
    to.Ill = from.Ill;
    to.InUse = from.InUse;
    to.SkillExp = from.SkillExp;
  }
  // Slot 5 is marked free but keeps its old values, so counting has to go by InUse. When slot 5
  // itself is removed the loop above does not run and this is the whole removal.
  FPets[5].InUse = 0;
}

uint8_t Twb_Role::GetPetSkillLevel(int64_t Exp) {
  if (Exp <= 0) return 0;
  // Both the division and the root are cut to whole numbers: 149 gives level 1, 150 gives 2 and
  // 600 gives 3.
  const int64_t level = int64_t(std::sqrt(double(Exp / 150))) + 1;
  // Experience beyond the byte's range stays at the highest level.
  return uint8_t(std::min<int64_t>(level, 255));
}

// Turns a value into a level from 0 to 100 in twenty steps of five levels. Within step i each
// level costs i points, so the step costs 5 * i and the totals run 5, 15, 30 up to 1050. For 7,
// the first total 5 is passed; in step 2 the result is 5 + (7 - 5) / 2 = 6.
uint8_t Twb_Role::PetSkillValueToLevel(int32_t Value) {
  if (Value <= 0) return 0;
  // Values past the last step (1050) stay at its level.
  if (Value >= 1050) return 100;
  int32_t below = 0;  // T(i - 1)
  for (int32_t i = 1; i <= 20; ++i) {
    const int32_t total = 5 * i * (i + 1) / 2;
    if (Value == total) return uint8_t(5 * i);
    // Five levels for each finished step, plus what the rest buys at i points a level. 1049 falls
    // in step 20 with 950 below it: 95 + 99 / 20 = 99.
    if (Value < total) return uint8_t(5 * (i - 1) + (Value - below) / i);
    below = total;
  }
  return 100;
}

// A sixth of strength plus stamina, rounded down, and 20 more with a bag: 70 and 80 give 25, or 45
// with the bonus. The two sources of the bonus do not add up.
int32_t Twb_Role::GetPetMaxLoad() const {
  if (FCurPet < 1 || FCurPet > 5) return 0;
  const TQPetSlot& pet = FPets[FCurPet];
  int32_t load = (pet.Strength + pet.Stamina) / 6;
  bool bonus = PetBankHasBackpack();
  const Ttul_Pet* object = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FPet.get() : nullptr;
  // The large bag on the pet object counts only once the life skill window has been made.
  if (PetLifeSkillWindowMade() && object && object->FLargeBag) bonus = true;
  return load + (bonus ? 20 : 0);
}

// Several kinds share an item, such as 52002 and 52007. No current pet means kind 0, which ends in
// the default and gives 0.
int32_t Twb_Role::GetPetLifeSkillItem() const {
  switch (GetPetKind()) {
    case 52001: return 50057;
    case 52002: case 52007: return 50056;
    case 52003: return 50061;
    case 52004: case 52011: return 50054;
    case 52005: case 52013: return 50055;
    case 52006: return 50058;
    case 52012: return 50051;
    case 52014: return 50060;
    case 52015: return 50052;
    case 52017: return 50059;
    case 52018: case 52019: return 50053;
    default: return 0;
  }
}

void Twb_Role::GetLifeSkillNameOfItem(uint16_t Code, std::string& Text) {
  // The eleven item codes map to craft numbers 0 to 10 in order. For another code Text keeps what
  // the caller had in it.
  if (Code >= 50051 && Code <= 50061) Text = CraftName(Code - 50051);
}

bool Twb_Role::HasPet() const { return CountPets() > 0; }
bool Twb_Role::IsPetListFull() const { return CountPets() == 5; }

// Goes through all five slots instead of stopping at the first free one; HasPet and IsPetListFull
// both rest on this count.
int Twb_Role::CountPets() const {
  int n = 0;
  for (int slot = 1; slot <= 5; ++slot) n += FPets[slot].InUse != 0;
  return n;
}

int Twb_Role::CountPetsOfKind(int32_t Kind) const {
  int n = 0;
  // The InUse test matters here because a removed last pet leaves its kind behind in slot 5.
  for (int slot = 1; slot <= 5; ++slot) n += FPets[slot].InUse != 0 && FPets[slot].Kind == Kind;
  return n;
}

// Value picks the field and Comparison the test: 1 at least, 2 below, 3 equal, 4 different. An
// unknown number for either one, or no current pet, gives false.
bool Twb_Role::ComparePetValue(int Value, int Comparison, int32_t Operand) const {
  if (FCurPet < 1 || FCurPet > 5) return false;
  const TQPetSlot& pet = FPets[FCurPet];
  int32_t v = 0;
  switch (Value) {
    case 1: v = pet.Tameness; break;
    case 2: v = pet.Growth; break;
    case 3: v = pet.Satiety; break;
    case 4: v = pet.Fatigue; break;
    case 5: v = pet.Learning; break;
    case 6: v = pet.Strength; break;
    case 7: v = pet.Stamina; break;
    case 8: v = pet.Speed; break;
    case 9:
      // Illness is a yes or no value, so comparisons 1 to 3 all mean equal. With Ill 0 and operand
      // 1, comparison 2 gives false, although 0 is below 1.
      if (Comparison >= 1 && Comparison <= 3) return pet.Ill == Operand;
      return Comparison == 4 && pet.Ill != Operand;
    case 10: v = pet.GrowthPoints; break;
    case 11: v = pet.Mood; break;
    default: return false;
  }
  switch (Comparison) {
    case 1: return v >= Operand;
    case 2: return v < Operand;
    case 3: return v == Operand;
    case 4: return v != Operand;
    default: return false;
  }
}

bool Twb_Role::PetCarriesItems() const {
  // The pet's bag belongs to the stage controller; without one the pet counts as carrying nothing.
  if (!StageCtrl) return false;
  return std::any_of(std::begin(StageCtrl->FPetBag), std::end(StageCtrl->FPetBag),
                     [](const Rtul_ItemType& Entry) { return Entry.Item != 0; });
}

int Twb_Role::CountApprentices() const {
  return int(std::count_if(std::begin(FApprentices), std::end(FApprentices),
                           [](const TApprenticeSlot& A) { return A.PlayerId != 0; }));
}

// --- Skill rules --------------------------------------------------------------------

bool Twb_Role::HasCreatedArt() const {
  // Ids above 9999 mark the created arts, here and in the count below.
  return std::any_of(std::begin(FArts), std::end(FArts),
                     [](const TWugonSlot& Art) { return Art.Id > 9999; });
}

int Twb_Role::CountCreatedArtsAtLevel(int32_t Level) const {
  return int(std::count_if(std::begin(FArts), std::end(FArts), [Level](const TWugonSlot& Art) {
    return Art.Id > 9999 && Art.Level >= Level;
  }));
}

// Updates an art that is already in the list and does nothing for an unknown id. Id 0 marks a free
// slot and must not match, or the first free slot would receive a level.
void Twb_Role::SetArtProgress(uint16_t Id, uint16_t Level, int32_t Exp) {
  for (TWugonSlot& art : FArts)
    if (art.Id == Id && Id != 0) {
      art.Level = Level;
      art.Exp = Exp;
      return;
    }
}

namespace {

// Arts that never survive a scaling of the levels.
bool IsForgottenOnScaling(uint16_t Id) {
  // Both ends of each run belong to it; a single id is written as a run from itself to itself.
  static const std::pair<uint16_t, uint16_t> runs[] = {
      {1050, 1051}, {1125, 1125}, {1127, 1128}, {1214, 1216}, {1314, 1315}, {1325, 1325},
      {1334, 1336}, {1424, 1426}, {1503, 1503}, {1523, 1525}, {1912, 1913}, {1915, 1915},
      {2130, 2132}, {2225, 2227}, {2311, 2313}, {2514, 2516}, {2623, 2625}, {2728, 2728},
      {3207, 3209}, {3311, 3312}, {3314, 3314}, {3613, 3615}, {5500, 5532}};
  return std::any_of(std::begin(runs), std::end(runs),
                     [Id](const std::pair<uint16_t, uint16_t>& R) { return Id >= R.first && Id <= R.second; });
}

}  // namespace

// Multiplies basic skills and arts by Num / Den, clears their experience, drops arts that are
// listed or fall to 0, then takes off equipment whose requirements are no longer met. A zero
// divisor leaves everything as it was.
void Twb_Role::ScaleSkillLevels(int Num, int Den) {
  if (Den == 0) return;
  for (TBasicSkillSlot& skill : FBasicSkills) {
    // The product is formed in 64 bits before the division, which rounds down: 101 at 1/2 becomes
    // 50.
    skill.Level = uint16_t(int64_t(skill.Level) * Num / Den);
    skill.Exp = 0;
  }
  // The arts in order: the scaled ones are kept, the others forgotten.
  TWugonSlot kept[ArtCount] = {};
  int count = 0;
  std::vector<uint16_t> forgotten;
  for (const TWugonSlot& art : FArts) {
    if (art.Id == 0) continue;
    const int64_t level = int64_t(art.Level) * Num / Den;
    if (IsForgottenOnScaling(art.Id) || level <= 0) {
      // The ids are only collected here, because removing an art now would change FArts while the
      // loop walks it.
      forgotten.push_back(art.Id);
      continue;
    }
    kept[count] = art;
    kept[count].Level = uint16_t(level);
    kept[count].Exp = 0;
    ++count;
  }
  // Runs while the ids are still in FArts, so that RemoveArt can find them; it also lets go of a
  // readied art. The copy that follows settles the final list, packed in the old order, with
  // zeroed slots after it.
  for (const uint16_t id : forgotten) RemoveArt(id);
  std::copy(std::begin(kept), std::end(kept), std::begin(FArts));
  FArtCount = uint8_t(count);
  // Has to come after the new levels are in place, since the requirements are judged against them.
  // A skill scaled to 50 keeps a piece that asks for 50 and loses one that asks for 60.
  for (uint8_t slot = 1; slot <= EquipSlots; ++slot)
    if (FEquipment[slot].ItemId != 0 && !MeetsItemRequirements(uint16_t(FEquipment[slot].ItemId)))
      Unequip(slot);
  if (WugonForm) WugonForm->RefreshSkillList();
}

int64_t Twb_Role::GetBattleExp() const {
  const int64_t high = StageCtrl ? StageCtrl->FBattleExpHigh : 0;
  // The high counter is worth 2000000000 a step, so a low part of 4000000000 and a high counter of
  // 3 give 10000000000. The arithmetic needs 64 bits.
  return int64_t(FBattleExpLow) + 2000000000LL * high;
}

int32_t Twb_Role::GetLifeSkillTotal() const {
  int32_t total = 0;
  for (const TLifeSkillSlot& skill : FLifeSkills) total += skill.Level;
  return total;
}

int Twb_Role::CountHighSkills() const {
  return int(std::count_if(std::begin(FHighSkills), std::end(FHighSkills),
                           [](const THighSkillSlot& S) { return S.Id != 0; }));
}

// Returns the index of the first match, and 255 when there is none. Kind 0 accepts an entry of any
// kind.
uint8_t Twb_Role::FindHighSkill(uint8_t Kind, uint8_t Id) const {
  for (int i = 0; i < HighSkillCount; ++i) {
    const THighSkillSlot& s = FHighSkills[i];
    if (s.Id == Id && (Kind == 0 || s.Kind == Kind)) return uint8_t(i);
  }
  return 255;
}

uint16_t Twb_Role::GetHighSkillLevel(uint8_t Kind, uint8_t Id) const {
  for (const THighSkillSlot& s : FHighSkills) {
    if (s.Id != Id) continue;
    if (Kind != 0 && s.Kind == Kind) return s.Level;
    // With kind 0 an entry at level 0 is passed over and the search goes on; with a given kind the
    // first match answers, even with level 0.
    if (Kind == 0 && s.Level != 0) return s.Level;
  }
  return 0;
}

// Clears the first entry that matches both values, then packs the list. The notice appears only if
// an entry was found, but the packing runs either way.
void Twb_Role::DeleteHighSkill(uint8_t Kind, uint8_t Id) {
  for (THighSkillSlot& s : FHighSkills)
    if (s.Kind == Kind && s.Id == Id) {
      s = THighSkillSlot{};
      Notice(GB("删除成功"), 0);
      break;
    }
  int kept = 0;
  // kept never runs ahead of i, so no entry is overwritten before it has been read. Ids 1, 0, 3, 4
  // become 1, 3, 4, and the loop below clears the leftover copy at the end.
  for (int i = 0; i < HighSkillCount; ++i)
    if (FHighSkills[i].Id != 0) FHighSkills[kept++] = FHighSkills[i];
  for (int i = kept; i < HighSkillCount; ++i) FHighSkills[i] = THighSkillSlot{};
}

// --- Medicine ------------------------------------------------------------------------

bool Twb_Role::IsJingLow(uint16_t Jing) const {
  // The threshold follows the band of the maximum. A maximum of 0 fits neither band and falls to
  // the last rule, so 599 is low then.
  if (FMaxJing >= 1 && FMaxJing <= 600) return Jing < 80;
  if (FMaxJing >= 601 && FMaxJing <= 1200) return Jing < 300;
  return Jing < 600;
}

namespace {

// The amount of the first effect of Kind among the item's first Effects
// effects; none when no effect is of that kind. An amount of 0 still makes
// the item a medicine of that kind.
std::optional<int32_t> EffectAmount(uint16_t Code, int32_t Kind, int Effects) {
  int row = 0;
  const TItemRecord& r = GetItemRecord(Code, row);
  const std::pair<int32_t, int32_t> effects[3] = {
      {r.Attr1Kind, r.Attr1Value}, {r.Attr2Kind, r.Attr2Value}, {r.Attr3Kind, r.Attr3Value}};
  // Effects must not exceed the three pairs above; the first pair of the kind wins even if a later
  // one has it too.
  for (int i = 0; i < Effects; ++i)
    if (effects[i].first == Kind) return effects[i].second;
  return std::nullopt;
}

}  // namespace

// Walks the saved shortcut pages in order, takes medicines until the next would go past the limit,
// and clears their entries. Requests are sent after the walk, one for each group of like pieces.
// Returns true if at least one piece was taken.
bool Twb_Role::AutoUseMedicine(bool Jing) {
  if (Jing && FAttr51 > 14) return false;
  if (!GameSet) return false;
  struct Use {
    int16_t Id;
    // The durability sent is that of the group's first piece, as pieces are matched by id and
    // charges alone.
    uint16_t Durability;
    uint8_t Charges, Count;
  };
  std::vector<Use> uses;
  int32_t total = 0;
  int taken = 0;
  bool stop = false;
  for (int page = 1; page <= 50 && !stop; ++page) {
    for (int slot = 0; slot < ShortcutSlots && !stop; ++slot) {
      const TShortcutSlot& entry = GameSet->FShortcutPages[page - 1][slot];
      if (entry.ItemId == 0) continue;
      // Jing medicine is sought by effect kind 22 in the first two effects, shen medicine by kind
      // 26 in all three.
      const std::optional<int32_t> amount = Jing ? EffectAmount(uint16_t(entry.ItemId), 22, 2)
                                                 : EffectAmount(uint16_t(entry.ItemId), 26, 3);
      if (!amount) continue;
      const int32_t t = total + *amount;
      // Judges the sum including this piece; reaching the maximum exactly is still allowed. For
      // jing the uses count too: from FAttr51 at 12 two pieces fit, as 12 and 13 pass and 14
      // stops.
      const bool over = Jing ? FJing + t > FMaxJing || FAttr51 + taken > 13 : FShen + t > FMaxShen;
      if (over) {
        stop = true;
        // The piece that would go over is left unless it is the first: that one is still taken,
        // and stop then ends both loops.
        if (taken != 0) break;
        if (Jing) FJingSkipCount = 1;
      } else if (Jing) {
        ++FJingSkipCount;
      }
      total = t;
      ++taken;
      // A copy, since entry refers into the page that the next call clears, and the id, charges
      // and durability are needed afterwards.
      const TShortcutSlot piece = entry;
      ClearSavedShortcutEntry(page, slot);
      auto same = std::find_if(uses.begin(), uses.end(), [&](const Use& U) {
        return U.Id == piece.ItemId && U.Charges == piece.Charges;
      });
      if (same == uses.end())
        uses.push_back(Use{piece.ItemId, uint16_t(piece.Durability), piece.Charges, piece.Set});
      else
        ++same->Count;
    }
  }
  for (const Use& use : uses)
    if (MsgSender) MsgSender->SendUseItem(use.Id, use.Durability, use.Charges, use.Count, 0);
  if (taken == 0) return false;
  // Brings the bar to the page cleared last so that it shows the emptied slots, and moves on a
  // page if nothing is left there.
  if (ControlForm && FLastClearedPage >= 1) {
    GameSet->FShortcutPage = FLastClearedPage;
    ControlForm->LoadShortcutPage();
    if (IsShortcutBarEmpty()) ControlForm->NextShortcutPage();
  }
  return true;
}

bool Twb_Role::AutoUseJingMedicine() { return AutoUseMedicine(true); }
bool Twb_Role::AutoUseShenMedicine() { return AutoUseMedicine(false); }
