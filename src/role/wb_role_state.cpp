// State messages of the own character: the attribute block of the full
// state, the world entry and the named state; statuses, skills, the study
// result, a pick-up that did not happen, equipment wear and the daily wear
// of carried goods.
#include <charconv>
#include <cmath>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "role/role_hooks.h"
#include "shell/tables/job_item_groups.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

void StatusChatLine(const std::string& Text) {
  ChatLine(Text, 11, 0, false);
}

// A good/evil value sent + 2000; above 34767 it is refused.
uint16_t ReadOffsetValue(RecordReader& R) {
  const uint16_t raw = R.U16();
  // The limit keeps the result within int16_t once 2000 is taken off: 34767 gives 32767, and 1500
  // gives -500.
  if (raw > 34767) throw ERangeError("offset value out of range");
  return raw;
}

// Each art takes nine bytes, in the order flag, level, experience, id. ReadStateBlock calls this
// twice, as the list is split in two within the block.
void ReadArts(RecordReader& R, TWugonSlot* Arts, int Count) {
  for (int i = 0; i < Count; ++i) {
    TWugonSlot& art = Arts[i];
    art.Flag = R.U8();
    art.Level = R.U16();
    art.Exp = R.I32();
    art.Id = R.U16();
  }
}

const TRange WearExempt[] = {
    {0, 0},         {11179, 11179}, {12180, 12180}, {13104, 13104}, {14094, 14094},
    {15118, 15118}, {18119, 18119}, {33550, 33557}, {33618, 33622}, {33624, 33635},
    {33727, 33728}, {33742, 33742}, {33782, 33813}, {35053, 35053}, {40781, 40781},
    {40840, 40840}, {48040, 48040}, {48042, 48043}, {57001, 57999}, {58134, 58134},
    {58204, 58204}, {58514, 58517}, {58522, 58525}, {58527, 58527}, {58536, 58538},
    {63031, 63036}, {63531, 63531}};

// Expects the state without bit 7. States left out, such as 4 for a requested use or 18, pause the
// wear of a piece for that round.
bool WornState(int State) {
  return State == 0 || State == 16 || State == 17 || State == 19 || State == 20 || State == 21;
}

}  // namespace

// The reads follow the byte layout of the block, so adding, dropping or reordering one shifts the
// fields behind it. Values are stored as they are read: when a range check throws, the earlier
// fields already hold the new state. LoadEnterState passes false for RefuseHighBattleExp and so
// takes a value with the top bit set.
void Twb_Role::ReadStateBlock(RecordReader& R, bool RefuseHighBattleExp) {
  FMaxJing = R.U16();
  FJing = R.U16();
  FMaxQi = R.I32();
  FQi = R.I32();
  FMaxShen = R.U16();
  FShen = R.U16();
  FNeili = R.I32();
  FMaxNeili = R.I32();
  for (uint8_t* field : {&FStrength, &FCourage, &FInsight, &FFortune, &FComposure, &FAgility,
                         &FConstitution, &FCastrated})
    *field = R.U8();
  FLearnPoints = R.U16();
  FAttr41 = R.I32();
  FAttr42 = R.I32();
  const uint32_t battleExp = R.U32();
  if (RefuseHighBattleExp && (battleExp & 0x80000000u)) throw ERangeError("battle experience out of range");
  FBattleExpLow = battleExp;
  FAttr44 = R.I32();
  FAttr45 = R.I32();
  FAttr46 = R.I32();
  FWeaponStrength = R.I32();
  FArmourStrength = R.I32();
  FLoad = R.U16();
  FAttr51 = R.U16();
  FSatiety = R.U8();
  R.U16();  // offsets 71-72 are not used
  FThirst = R.U8();
  FEvilAura = R.I32();
  FPkValue = R.U8();
  FAttr57 = R.I32();
  FAttr58 = R.I32();
  FMoney = R.U32();
  FFame = R.U32();
  // The first 21 states come here; the rest, from index 21, are the last thing in the block.
  for (int i = 0; i <= 20; ++i) FStates[i] = R.I16();
  R.Bytes(FBirthday, sizeof FBirthday);
  FGender = R.U8();
  const uint16_t sect = R.U16();
  SetSectId(sect);
  if (Twb_Man* own = OwnMan(); own && own->FPlayer) own->FPlayer->FSectId = sect;
  FMasterNpc = R.I32();
  FSpouseId = R.I32();
  FWorldExp = R.U32();
  FGoodEvil = int16_t(ReadOffsetValue(R) - 2000);
  SetOrgId(R.U16());
  SetPartyId(R.U16());
  FSectSkillLevel = R.U8();
  FLevel = R.I32();
  FAttr80 = int16_t(ReadOffsetValue(R) - 2000);
  FAttr81 = R.I32();
  FTeamwork = R.U8();
  FAttr83 = R.I32();
  FRapport = R.U8();
  for (uint16_t& art : FReadiedArts) art = R.U16();
  for (TBasicSkillSlot& skill : FBasicSkills) {
    skill.Level = R.U16();
    skill.Exp = R.I32();
  }
  FReadingLevel = R.U16();
  FReadingExp = R.I32();
  FTradeLevel = R.U16();
  FTradeExp = R.I32();
  FNeiliRatio = R.U8();
  FArtCount = R.U8();
  ReadArts(R, FArts, 16);
  for (TLifeSkillSlot& skill : FLifeSkills) {
    skill.Level = R.U8();
    skill.Exp = R.I32();
  }
  FFigure = R.U8();
  FLook = R.U8();
  FAttr250 = R.U8();
  FAttr251 = R.U8();
  for (uint32_t* field : {&FAttr252, &FAttr253, &FAttr254, &FAttr255, &FAttr247, &FAttr248, &FAttr249})
    *field = R.U32();
  FAttr238 = R.U8();
  FAttr239 = R.U8();
  FAttr245 = R.U8();
  FAttr246 = R.I32();
  const int32_t lottery = R.I32();
  if (lottery < 0) throw ERangeError("lottery value out of range");
  FLotteryValue = lottery;
  ReadArts(R, FArts + 16, ArtCount - 16);
  for (int i = 21; i < StateCount; ++i) FStates[i] = R.I16();
}

// Passes the values ReadStateBlock stored on to the own man on the map, so it has to run after it;
// without a man nothing happens. LoadFullState passes false and leaves the man's FHealth as it
// was.
void Twb_Role::FinishStateBlock(bool ShowHealth) {
  Twb_Man* own = OwnMan();
  if (!own) return;
  own->SetFigure(FFigure);
  own->SetLook(FLook);
  own->FGoodEvil = FGoodEvil;
  own->FPkValue = FPkValue;
  if (ShowHealth) own->FHealth = FQi;
  own->FSide = GetSideMark();
  own->FCraftBadge = GetCraftBadge();
  UpdateManStateFlags();
}

// Adds the sent pieces behind those already in the bags; nothing is cleared first. The return
// value counts the records sent, empty ones included. A code with no bag is skipped, yet still
// counts towards CountA or CountB when it matches.
int Twb_Role::ReadItemList(RecordReader& R, uint16_t CountedA, uint16_t CountedB, int& CountA,
                            int& CountB) {
  const int n = R.U16();
  CountA = CountB = 0;
  for (int i = 0; i < n; ++i) {
    const uint16_t code = R.U16();
    const uint16_t durability = R.U16();
    const uint8_t charges = R.U8();
    CountA += code == CountedA;
    CountB += code == CountedB;
    // An empty record holds no piece.
    const int bag = code == 0 ? 0 : BagOfItem(code);
    if (bag == 0) continue;
    int32_t& top = FBagTop[bag - 1];
    if (top >= BagPlaces) throw ERangeError("bag full in the item list");
    GetBag(bag)[top] = TBagSlot{int16_t(code), durability, charges, 1, 0, 0};
    ++top;
    ++FBagItemCount[bag - 1];
    ++FItemCount;
  }
  return n;
}

// The record holds no equipment part, so the worn pieces are emptied on the role and on the man
// and not read.
void Twb_Role::LoadFullState(const std::string& Record) {
  RecordReader r(Record);
  int a = 0, b = 0;
  ReadItemList(r, 0, 0, a, b);
  for (int slot = 1; slot <= EquipSlots; ++slot) FEquipment[slot] = TEquipSlot{};
  if (Twb_Man* own = OwnMan()) own->ClearAllEquipment();
  ReadStateBlock(r, true);
  FinishStateBlock(false);
}

// The record is read front to back: items, equipment, state block, tail. The follower, mercenary,
// pet and bonus sums come after the last read, so a record that ends early does not reach them.
void Twb_Role::LoadEnterState(const std::string& Record) {
  RecordReader r(Record);
  int letters1 = 0, letters2 = 0;
  ReadItemList(r, 58137, 58119, letters1, letters2);
  for (int count : {letters1, letters2})
    if (count > 0)
      Notice(GB("目前身上有") + std::to_string(count) + GB("封警告函，超过三封就被开除，慎思..."), 0);
  for (int slot = 1; slot <= EquipSlots; ++slot) {
    const uint16_t code = r.U16();
    const uint16_t durability = r.U16();
    const uint8_t charges = r.U8();
    FEquipment[slot] = TEquipSlot{int16_t(code), durability, charges, 0};
    if (code == 0) continue;
    // The item list may hold the worn piece as well, in state 0 as ReadItemList stored it, so it
    // is taken out of the bag here. CompactBags closes the holes this leaves.
    RemoveItem(code, durability, charges, 0);
    if (Twb_Man* own = OwnMan()) own->SetEquipment(uint8_t(slot), code, durability, charges);
  }
  CompactBags();
  ReadStateBlock(r, false);
  int32_t onlineTime = 0;
  // Bytes 0 to 3 of FBirthday, filled by ReadStateBlock just before, hold the time with the lowest
  // byte first: 0x10, 0x27, 0, 0 gives 0x2710, which is 10000.
  for (int k = 3; k >= 0; --k) onlineTime = onlineTime << 8 | FBirthday[k];
  if (StageCtrl) StageCtrl->FOnlineTime = onlineTime;
  ReadEnterTail(r);
  FinishStateBlock(true);
  // The companions the carried contracts and pets bring along.
  if (Twb_Man* own = OwnMan()) {
    if (const uint16_t guard = FindBodyguardItem()) own->SetFollower(guard);
    if (FindMercenaryItem() != 0 && GetMercenaryKind() != 0)
      own->SetMercenary(GetMercenaryKind(), GetMercenaryName());
    const uint16_t pet = FindPetItem();
    if (pet != 0 && FCurPet >= 1 && FCurPet <= 5 && FPets[FCurPet].Kind == pet)
      AttachManPet(*own, pet, std::string());
  }
  if (HighLevelSkill) {
    HighLevelSkill->SumEquipBonuses();
    HighLevelSkill->SumIceBonuses();
  }
}

void Twb_Role::ReadEnterTail(RecordReader& R) {
  // A tail that ends early stops the entry where it ends: the fields before
  // keep what they were given, the own man is not updated.
  const uint8_t calendar = R.U8();
  // The byte is read before the test for StageCtrl, so that the reader stays in step when there is
  // no stage; the fields below do the same.
  if (StageCtrl) StageCtrl->FOrgWarCalendar = calendar;
  FGameMaster = R.U8();
  R.Skip(1 + 8);  // a byte and a double nothing reads
  AssistantEnabled = R.I32();
  const int32_t server = R.I32();
  if (StageCtrl) StageCtrl->FServerNo = server;
  PaymentOptions = R.U16();
  const uint8_t byte = R.U8();
  if (StageCtrl) StageCtrl->FEnterByte = byte;
  EnterSwitchesRead();
}

void Twb_Role::LoadNamedState(const std::string& Body) {
  // The first 50 bytes go to the man and the state block starts at byte 50, so a shorter body is
  // refused before anything is changed.
  if (Body.size() < 50) throw ERangeError("named state too short");
  if (Twb_Man* own = OwnMan()) own->ApplyBasicRecord(Body.substr(0, 50));
  RecordReader r(Body, 50);
  ReadStateBlock(r, true);
  FinishStateBlock(true);
}

// Kind 62 sets a state, 85 a readied art; another kind changes no value and just asks the battle
// for a refresh. Value is wider than the fields, so it is checked before it is narrowed, and a
// throw leaves the field as it was.
void Twb_Role::SetStatusValue(uint8_t Kind, uint8_t Index, int64_t Value) {
  if (Kind == 62) {
    if (Index >= StateCount || Value < -32768 || Value > 32767)
      throw ERangeError("status out of range");
    FStates[Index] = int16_t(Value);
    UpdateManStateFlags();
  } else if (Kind == 85) {
    if (Index >= ReadiedArtCount || Value < 0 || Value > 65535)
      throw ERangeError("readied art out of range");
    FReadiedArts[Index] = uint16_t(Value);
  }
  if (DZ_Fight) DZ_Fight->FNeedsRefresh = 1;
}

namespace {
void CheckValue(int64_t Value, int64_t Low, int64_t High) {
  if (Value < Low || Value > High) throw ERangeError("skill value out of range");
}
constexpr int64_t I32Low = -2147483648LL, I32High = 2147483647LL;
}  // namespace

// Table picks the list (100 basic skills, 181 arts, 190 life skills), Index the entry and Part the
// field. The highest part of each table stores nothing and sends a fixed request. Index is checked
// first, so a bad one throws before anything is sent; an unknown table or part is ignored apart
// from the refresh.
void Twb_Role::SetSkillValue(uint8_t Table, uint8_t Index, uint8_t Part, int64_t Value) {
  if (Table == 100) {
    if (Index >= BasicSkillCount) throw ERangeError("basic skill out of range");
    TBasicSkillSlot& skill = FBasicSkills[Index];
    if (Part == 1) {
      CheckValue(Value, 0, 65535);
      skill.Level = uint16_t(Value);
    } else if (Part == 2) {
      CheckValue(Value, I32Low, I32High);
      skill.Exp = int32_t(Value);
    } else if (Part == 3 && MsgSender) {
      MsgSender->SendRaw(std::string("\x2D\x03", 2));  // fixed request bytes
    }
  } else if (Table == 181) {
    if (Index >= ArtCount) throw ERangeError("art entry out of range");
    TWugonSlot& art = FArts[Index];
    switch (Part) {
      case 1: CheckValue(Value, 0, 255); art.Flag = uint8_t(Value); break;
      case 2: CheckValue(Value, 0, 65535); art.Level = uint16_t(Value); break;
      case 3: CheckValue(Value, I32Low, I32High); art.Exp = int32_t(Value); break;
      case 4: CheckValue(Value, 0, 65535); art.Id = uint16_t(Value); break;
      case 5:
        if (MsgSender) MsgSender->SendRaw(std::string("\x96\xCA", 2));  // fixed request bytes
        break;
      default: break;
    }
  } else if (Table == 190) {
    if (Index >= LifeSkillCount) throw ERangeError("life skill out of range");
    TLifeSkillSlot& skill = FLifeSkills[Index];
    if (Part == 1) {
      CheckValue(Value, 0, 255);
      skill.Level = uint8_t(Value);
    } else if (Part == 2) {
      CheckValue(Value, I32Low, I32High);
      skill.Exp = int32_t(Value);
    } else if (Part == 3 && MsgSender) {
      MsgSender->SendRaw(std::string("\x31\x0C\x06", 3));  // fixed request bytes
    }
  }
  if (DZ_Fight) DZ_Fight->FNeedsRefresh = 1;
}

// Text holds id, level, experience, learning points and jing, each closed by '@'. With
// "8003@12@450@7@90@" FBasicSkills[2] gets level 12 and experience 450, FLearnPoints becomes 7 and
// FJing 90. A malformed text returns before a field is changed.
void Twb_Role::ApplyStudyResult(const std::string& Text, bool Quiet) {
  uint32_t values[5];
  size_t start = 0;
  for (uint32_t& value : values) {
    const size_t at = Text.find('@', start);
    if (at == std::string::npos) return;
    const char* last = Text.data() + at;
    const auto read = std::from_chars(Text.data() + start, last, value);
    // The number must fill the whole stretch up to '@': an empty part, a sign or trailing letters
    // end the call.
    if (read.ec != std::errc() || read.ptr != last || at == start) return;
    start = at + 1;
  }
  if (values[0] > 65535 || values[1] > 65535 || values[3] > 65535 || values[4] > 65535) return;
  const uint16_t id = uint16_t(values[0]), level = uint16_t(values[1]);
  const int32_t exp = int32_t(values[2]);
  FLearnPoints = uint16_t(values[3]);
  FJing = uint16_t(values[4]);
  if (id >= 8001 && id <= 8015) {
    FBasicSkills[id - 8001] = TBasicSkillSlot{level, exp};
  } else if (id == 55555) {
    FReadingLevel = level;
    FReadingExp = exp;
  } else {
    // The entry of the art, else the first empty one.
    TWugonSlot* entry = nullptr;
    for (TWugonSlot& art : FArts)
      if (id != 0 && art.Id == id) {
        entry = &art;
        break;
      }
    for (TWugonSlot& art : FArts)
      if (id != 0 && !entry && art.Id == 0) entry = &art;
    if (entry) {
      entry->Id = id;
      entry->Level = level;
      entry->Exp = exp;
    }
    int count = 0;
    for (const TWugonSlot& art : FArts) count += art.Id != 0;
    FArtCount = uint8_t(count);
  }
  if (Quiet) return;
  const std::string name = KFManager ? KFManager->GetKFName(id, 0) : std::string();
  Notice(GB("研读") + name + GB("后，") + GB("目前的精：") + std::to_string(FJing), 0);
}

// The piece is known by code, durability and the charges before the wear. It is sought among the
// worn slots first and then, for bags 1 and 2, among pieces in state 2, which an equipment change
// took off. The first match is worn down or, at 0 charges, removed; without a match nothing but
// the low-charge warning happens.
void Twb_Role::WearEquipment(uint16_t Code, uint16_t Durability, uint8_t NewCharges,
                             uint8_t OldCharges) {
  const std::string name = ItemName(Code);
  if (NewCharges >= 1 && NewCharges <= 5) {
    const std::string warning = name + "\t " + GB("快要损坏");
    Notice(warning, 1);
    StatusChatLine(warning);
  }
  bool emptied = false, found = false;
  for (int slot = 1; slot <= EquipSlots && !found; ++slot) {
    TEquipSlot& e = FEquipment[slot];
    if (e.ItemId == 0 || uint16_t(e.ItemId) != Code || e.State == 18 ||
        e.Durability != Durability || e.Charges != OldCharges)
      continue;
    found = true;
    if (NewCharges == 0) {
      e = TEquipSlot{};
      emptied = true;
    } else {
      e.Charges = NewCharges;
    }
  }
  const int bag = BagOfItem(Code);
  if (!found && (bag == 1 || bag == 2)) {
    TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1] && !found; ++place) {
      TBagSlot& s = slots[place];
      if (s.ItemId == 0 || uint16_t(s.ItemId) != Code || s.Durability != Durability ||
          s.Charges != OldCharges || (s.State & 0x7F) != 2)
        continue;
      found = true;
      if (NewCharges == 0) {
        s.ItemId = 0;
        --FBagItemCount[bag - 1];
        --FItemCount;
        emptied = true;
      } else {
        s.Charges = NewCharges;
      }
    }
  }
  if (!emptied) return;
  Notice("!$*!" + name + GB("损坏"), 2);
  StatusChatLine(DZ_Fight ? name + "\r " + GB("在战斗中损坏") : name + GB("损坏"));
  const uint8_t equipSlot = ItemRow(Code).EquipSlot;
  if (Twb_Man* own = OwnMan()) own->ClearEquipment(equipSlot);
  if (DZ_Fight && equipSlot == 6) DZ_Fight->BuildSkillCommandLists();
}

void Twb_Role::RemoveWornPiece(int Bag, TBagSlot& Slot, bool EscortNotices) {
  const uint16_t code = uint16_t(Slot.ItemId);
  Slot.ItemId = 0;
  --FBagItemCount[Bag - 1];
  --FItemCount;
  const TJobItemGroup group = JobItemGroup(code);
  if (EscortNotices && group == TJobItemGroup::Parcel)
    Notice(GB("代送镖局包裹失败！"), 2);
  else if (EscortNotices && group == TJobItemGroup::EscortGoods)
    Notice(GB("保镖失败！"), 2);
  else if (EscortNotices && group == TJobItemGroup::Letter)
    Notice(GB("代送驿站信件失败！"), 2);
  else
    Notice(ItemName(code) + GB("损坏"), 2);
}

// Serves bag 5 alone, as the fixed index 4 shows, and is silent except for protection goods.
void Twb_Role::RemoveExpiredPiece(TBagSlot& Slot) {
  const uint16_t code = uint16_t(Slot.ItemId);
  Slot.ItemId = 0;
  --FBagItemCount[4];
  --FItemCount;
  if (JobItemGroup(code) == TJobItemGroup::Protection) Notice(GB("保护雇主失败！"), 2);
}

// Takes one charge per call from each piece in bags 3 to 5 that may wear. A piece with 2 charges
// drops to 1 and is removed by the next call; one with exactly 200 does not wear. Removal leaves
// holes; the bags are not compacted here.
void Twb_Role::WearCarriedItems() {
  for (int bag : {3, 4}) {
    TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      TBagSlot& s = slots[place];
      const uint16_t code = uint16_t(s.ItemId);
      if (s.ItemId == 0 || s.Charges == 200) continue;
      const int state = s.State & 0x7F;
      if (!WornState(state)) continue;
      if (bag == 3) {
        const uint8_t kind = ItemRow(code).Kind;
        if (kind == 18 || kind == 19 || kind == 20 || kind == 28 || kind == 35 || kind == 38 ||
            InRanges(WearExempt, code))
          continue;
      }
      // Back to free, with the store-price bit kept; the local state still holds the old value for
      // the two tests below.
      if (state == 16 || state == 17 || state == 19) s.State &= 0x80;
      if (state == 19 && GdItemManager) GdItemManager->RemovePlaceholder(code, s.Durability, s.Charges);
      // Called while s.Charges still holds the old count, which is what the bar entry recorded.
      if (state == 20) ConsumeShortcutEntry(code, s.Durability, s.Charges);
      if (s.Charges <= 1)
        RemoveWornPiece(bag, s, bag == 3);
      else
        --s.Charges;
    }
  }
  for (int place = 0; place < FBagTop[4]; ++place) {
    TBagSlot& s = FBag5[place];
    if (s.ItemId == 0 || s.Charges == 200) continue;
    if (s.Charges <= 1)
      RemoveExpiredPiece(s);
    else
      --s.Charges;
  }
}

// Takes Units charges at once from the pieces in bags 4 and 5: with 3 units, 10 charges become 7,
// while 3 or fewer mean the piece is gone. The comparison comes before the subtraction, so the
// byte cannot wrap below 0.
void Twb_Role::AgeCarriedItems(int32_t Units) {
  if (Units < 0) throw ERangeError("negative time units");
  for (int bag : {4, 5}) {
    TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      TBagSlot& s = slots[place];
      if (s.ItemId == 0 || s.Charges == 200) continue;
      if (Units < s.Charges) {
        s.Charges = uint8_t(s.Charges - Units);
        continue;
      }
      if (bag == 5) {
        RemoveExpiredPiece(s);
        continue;
      }
      const uint16_t code = uint16_t(s.ItemId);
      s.ItemId = 0;
      --FBagItemCount[3];
      --FItemCount;
      Notice(ItemName(code) + GB("腐坏"), 2);
    }
  }
  // Done once after the loops, since moving pieces earlier would change the places still to be
  // visited.
  CompactBags();
  const Twb_Man* own = OwnMan();
  if (own && own->FHorse) {
    uint32_t value = 0;
    // Bytes 13 to 16 of FHorse hold a number with the lowest byte first. It falls by a fixed 4,
    // whatever Units is, and the lower bound of 5 keeps it at 1 or more: 1000, stored as 0xE8
    // 0x03, becomes 996, stored as 0xE4 0x03.
    for (int k = 16; k >= 13; --k) value = value << 8 | FHorse[k];
    if (value >= 5 && value <= 9999999) {
      value -= 4;
      for (int k = 13; k <= 16; ++k, value >>= 8) FHorse[k] = uint8_t(value);
    }
  }
}
