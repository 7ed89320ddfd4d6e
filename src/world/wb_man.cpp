#include "world/wb_man.h"

#include "engine/wb_graph.h"

#include <algorithm>
#include <unordered_map>

#include "frame/panel_owner.h"
#include "engine/record_pool.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "social/family/children.h"
#include "world/man_helpers.h"
#include "world/wb_faction.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_ManManager> wb_Mans;

Twb_Man* OwnMan() { return wb_Mans ? wb_Mans->MyRole : nullptr; }

int32_t OwnManId() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0; }

int32_t OwnManMap() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : 0; }

namespace {

// A name field: a length byte and up to Most bytes after it.
std::string NameField(const std::string& Record, size_t Offset, size_t Most) {
  RecordReader r(Record, Offset);
  const size_t n = std::min<size_t>(r.U8(), Most);
  return r.Text(n);
}

uint16_t Word16(const std::string& Record, size_t Offset) { return RecordReader(Record, Offset).U16(); }

// The walk speed of the game-master staff a game master sees.
constexpr int32_t StaffWalkSpeed = 1000;

// The mercenary's and the pet's names in the appearance records.
constexpr size_t CompanionNameBytes = 10;

}  // namespace

namespace {
constinit TRecordPool<Twb_Man, Twb_ManManager::kCapacity> ManPool;
}  // namespace

void* Twb_Man::operator new(size_t Size) { return ManPool.Take(Size); }
void Twb_Man::operator delete(void* Memory, size_t Size) noexcept { ManPool.Give(Memory, Size); }

Twb_Man::Twb_Man(int32_t Id) : FId(Id) {
  FFrameClock = TickClock;
  FFlashEffects[1].Once = 1;
}

Twb_Man::~Twb_Man() { ClearHorse(); }

void Twb_Man::LinkPlayer(int32_t Id) {
  FId = Id;
  FPlayer = nullptr;
  if (!PlayerManager) return;
  int index = PlayerManager->IndexOf(Id);
  if (index < 0) index = PlayerManager->Add(Id);
  FPlayer = PlayerManager->GetPlayer(index);
}

std::string Twb_Man::GetName() const { return FPlayer ? FPlayer->FName : std::string(); }
std::string Twb_Man::GetNickname() const { return FPlayer ? FPlayer->FNickname : std::string(); }
uint8_t Twb_Man::GetFigure() const { return FPlayer ? FPlayer->FFigure : 0; }
uint8_t Twb_Man::GetLook() const { return FPlayer ? FPlayer->FLook : 0; }

void Twb_Man::SetFigure(uint8_t Figure) {
  if (FPlayer) FPlayer->FFigure = Figure;
}

void Twb_Man::SetLook(uint8_t Look) {
  if (FPlayer) FPlayer->FLook = Look;
}

void Twb_Man::ApplyBasicRecord(const std::string& Record) {
  if (Record.size() < 50) throw ERangeError("basic record too short");
  if (FPlayer) {
    FPlayer->SetName(Twb_ManManager::FixNameText(NameField(Record, 4, 16)));
    FPlayer->SetNickname(NameField(Record, 21, 16));
  }
  NowMap = Word16(Record, 38);
  SetX(Word16(Record, 42));
  SetY(Word16(Record, 46));
  if (NowMap == PictureMap) {
    FSpecialPic = 1;
    FSpecialPicId = PictureOfMap;
  }
  FDirection = 4;
  SetAction(0, 0, 100, 8);
}

namespace {

// Reads the shown items of slots 1, 3 and 6; durability and charges stay.
void ReadShownItems(RecordReader& r, TManEquip (&Shown)[3]) {
  for (TManEquip& item : Shown) item.ItemId = r.I16();
}

// A name field of a fixed space: a length byte, then up to Most bytes.
std::string FixedNameField(RecordReader& r, size_t Most) {
  const size_t start = r.Position();
  const size_t n = std::min<size_t>(r.U8(), Most);
  std::string text = r.Text(n);
  r.Seek(start + 1 + Most);
  return text;
}

// What both appearance records carry after the place: the shown items,
// good and evil, the PK value, the flags, side, craft badge, the follower,
// the glow ring (not the own man's: his own messages keep it), mercenary,
// pet and speed. A kind of 0 leaves the companion the man has.
void ReadShownLooks(RecordReader& r, Twb_Man& Man) {
  ReadShownItems(r, Man.FEquip);
  Man.FGoodEvil = int32_t(r.U16()) - 2000;
  Man.FPkValue = r.U8();
  Man.FHealth = 100;
  Man.FKindFlags = r.U8();
  Man.FStateFlags = r.U8();
  Man.FSide = r.U8();
  Man.FCraftBadge = r.U8();
  // A follower kind of 0 leaves the one the man has.
  if (const uint16_t follower = r.U16()) Man.SetFollower(follower);
  const uint8_t glow = r.U8();
  if (!Man.IsOwnMan()) Man.SetGlow(glow);
  const uint16_t mercenary = r.U16();
  const std::string mercenaryName = FixedNameField(r, CompanionNameBytes);
  if (mercenary) Man.SetMercenary(mercenary, mercenaryName);
  const uint16_t pet = r.U16();
  const std::string petName = FixedNameField(r, CompanionNameBytes);
  if (pet) AttachManPet(Man, pet, petName);
  Man.SetSpeedLevel(r.U8());
  Man.SetAction(Twb_Man::Idle, 0, 100, 8);
}

}  // namespace

void Twb_Man::ApplyAppearance(std::string& Body) {
  if (Body.size() < 90) throw ERangeError("appearance record too short");
  RecordReader r(Body);
  SetX(r.U16());
  SetY(r.U16());
  FDirection = r.U8();
  if (FPlayer) {
    FPlayer->SetName(Twb_ManManager::FixNameText(NameField(Body, 5, 16)));
    FPlayer->SetNickname(NameField(Body, 22, 16));
  }
  r.Seek(39);
  const int16_t sect = r.I16();
  const uint16_t org = r.U16();
  const int16_t party = r.I16();
  if (FPlayer) {
    FPlayer->FSectId = uint16_t(sect);
    FPlayer->SetSectName(Twb_ManManager::GetSectName(sect));
    FPlayer->FOrgId = org;
    FPlayer->SetOrgName(Twb_ManManager::GetOrgName(org));
    FPlayer->FPartyId = party;
  }
  const uint8_t figure = r.U8(), look = r.U8();
  SetFigure(figure);
  SetLook(look);
  ReadShownLooks(r, *this);
  Body.erase(0, 90);
}

void Twb_Man::ApplyShortAppearance(std::string& Body) {
  if (Body.size() < 48) throw ERangeError("short appearance record too short");
  FFightAnim = 0;
  RecordReader r(Body);
  SetX(r.U16());
  SetY(r.U16());
  FDirection = r.U8();
  ReadShownLooks(r, *this);
  // The names the record's ids stand for, as the directories know them now.
  if (FPlayer) {
    FPlayer->SetSectName(Twb_ManManager::GetSectName(int16_t(FPlayer->FSectId)));
    FPlayer->SetOrgName(Twb_ManManager::GetOrgName(FPlayer->FOrgId));
  }
  Body.erase(0, 48);
}

namespace {

// A new companion stands at its owner's place until he walks.
template <class Companion>
void PlaceCompanionAt(Companion& C, int32_t X, int32_t Y) {
  C.FPosX = X;
  C.FPosY = Y;
  C.Stop();
}

}  // namespace

void Twb_Man::SetFollower(int32_t Kind) {
  FFollower = std::make_unique<Twb_Car>(this);
  FFollower->SetKind(Kind);
  PlaceCompanionAt(*FFollower, FPosX, FPosY);
}

void Twb_Man::ClearFollower() { FFollower.reset(); }

void Twb_Man::SetMercenary(int32_t Kind, const std::string& Name) {
  FMercenary = std::make_unique<Twb_Car>(this);
  FMercenary->SetKind(Kind);
  FMercenary->SetName(Name);
  PlaceCompanionAt(*FMercenary, FPosX, FPosY);
}

void Twb_Man::ClearMercenary() { FMercenary.reset(); }

void Twb_Man::SetFollower3(int32_t Kind) {
  FFollower3 = std::make_unique<Twb_Car>(this);
  FFollower3->SetKind(Kind);
  PlaceCompanionAt(*FFollower3, FPosX, FPosY);
}

void Twb_Man::ClearFollower3() { FFollower3.reset(); }

void Twb_Man::SetFollower4(int32_t Kind) {
  FFollower4 = std::make_unique<Twb_Car>(this);
  FFollower4->SetKind(Kind);
  PlaceCompanionAt(*FFollower4, FPosX, FPosY);
}

void Twb_Man::ClearFollower4() { FFollower4.reset(); }

void Twb_Man::SetHorse(int32_t Kind) {
  FHorse = std::make_unique<Twb_Horse>(this);
  FHorse->SetKind(Kind);
  FHorse->FPicture = HorsePicture(Kind, GetLook());
  PlaceCompanionAt(*FHorse, FPosX, FPosY);
}

void Twb_Man::ClearHorse() {
  FHorse.reset();
  if (FRiding) {
    UpdateMoveClock();
    SetSpeedLevel(20);
  }
  FRiding = 0;
}

void Twb_Man::SetGlow(uint8_t Value) {
  FGlowTime = TickClock;
  static const int32_t Levels[6] = {0, 1, 1, 4, 3, 2};
  if (Value < 1 || Value > 5) return;
  FGlowLevel = Levels[Value];
  FGlowDuration = 1000000;
}

void Twb_Man::SetGlowByItem(int32_t ItemCode) {
  FGlowTime = TickClock;
  static const struct {
    int32_t Level;
    uint32_t Duration;
  } Items[6] = {{1, 600000}, {1, 900000}, {4, 900000}, {3, 900000}, {2, 900000}, {1, 300000}};
  if (ItemCode < 37001 || ItemCode > 37006) return;
  FGlowLevel = Items[ItemCode - 37001].Level;
  FGlowDuration = Items[ItemCode - 37001].Duration;
}

Twb_ManManager::Twb_ManManager() : Men(kCapacity) { LoadSharedPictures(); }

Twb_ManManager::~Twb_ManManager() = default;

int Twb_ManManager::AddMan(int32_t Id) {
  const int found = IndexOf(Id);
  if (found >= 0) return found;
  // The lowest empty slot below the used count; there is one only while
  // fewer men are held than slots are used.
  int slot = UsedCount;
  if (ManCount < UsedCount)
    for (int i = 0; i < UsedCount; ++i)
      if (!Men[size_t(i)]) {
        slot = i;
        break;
      }
  if (slot >= kCapacity) return -1;
  // A man the full player directory has no record for would have nowhere
  // to keep his name and looks: he is not added either.
  if (PlayerManager && PlayerManager->IndexOf(Id) < 0 && PlayerManager->FCount >= Twb_PlayerManager::kCapacity)
    return -1;
  if (slot == UsedCount) ++UsedCount;
  ++ManCount;
  Men[size_t(slot)] = std::make_unique<Twb_Man>(Id);
  Men[size_t(slot)]->LinkPlayer(Id);
  FSlotOfId.Set(Id, slot);
  Twb_Man& man = *Men[size_t(slot)];
  // A pregnant player's man shows the marker; a game master sees the staff
  // walk fast.
  if (PlayerManager) PlayerManager->MarkPregnantMan(Id);
  // The war god shows his flash wherever he appears.
  if (PlayerManager && PlayerManager->FWarGodId != 0 && Id == PlayerManager->FWarGodId)
    man.FFlashEffects[7].Active = 1;
  if (OwnRole && OwnRole->FGameMaster)
    for (const int32_t staff : FastWalkingStaffIds)
      if (staff == Id) man.FSpeed = StaffWalkSpeed;
  return slot;
}

int Twb_ManManager::IndexOf(int32_t Id) const {
  return FSlotOfId.Find(Id);
}

Twb_Man* Twb_ManManager::GetMan(int Index) const {
  if (Index < 0 || Index >= UsedCount) return nullptr;
  return Men[size_t(Index)].get();
}

void Twb_ManManager::RemoveMan(int32_t Id) {
  const int index = IndexOf(Id);
  if (index < 0) return;
  if (MyRole == Men[size_t(index)].get()) MyRole = nullptr;
  --ManCount;
  FSlotOfId.Erase(Id);
  Men[size_t(index)]->RemoveOwnChild();
  Men[size_t(index)].reset();
  if (index + 1 == UsedCount)
    while (UsedCount > 0 && !Men[size_t(UsedCount - 1)]) --UsedCount;
}

std::string Twb_ManManager::GetSectName(int32_t SectId) {
  const Twb_Faction* sect = FactionManager ? FactionManager->GetFaction(FactionManager->IndexOf(int16_t(SectId))) : nullptr;
  return sect ? sect->FName : std::string();
}

namespace {

// The name of the first record of each id among Count records, found in
// one pass over the directory instead of a scan per player.
template <typename Record>
std::unordered_map<uint16_t, const std::string*> FirstNames(Record* (*Get)(int32_t), int32_t Count) {
  std::unordered_map<uint16_t, const std::string*> names;
  for (int32_t i = 0; i < Count; ++i)
    if (const Record* record = Get(i)) names.emplace(record->FId, &record->FName);
  return names;
}

// Every record of the player directory takes the name its id maps to.
template <typename Set>
void RewriteNames(const std::unordered_map<uint16_t, const std::string*>& Names, Set SetName) {
  if (!PlayerManager) return;
  for (int32_t i = 0; i < PlayerManager->FUsed; ++i)
    if (Twb_Player* player = PlayerManager->GetPlayer(i)) SetName(*player, Names);
}

const std::string& NameOf(const std::unordered_map<uint16_t, const std::string*>& Names, uint16_t Id) {
  static const std::string none;
  const auto found = Names.find(Id);
  return found == Names.end() ? none : *found->second;
}

}  // namespace

void Twb_ManManager::RefreshSectNames() {
  if (!FactionManager) return;
  const auto names = FirstNames<Twb_Faction>(
      [](int32_t i) { return FactionManager->GetFaction(i); }, FactionManager->FUsed);
  RewriteNames(names, [](Twb_Player& player, const auto& Names) {
    player.SetSectName(NameOf(Names, player.FSectId));
  });
}

void Twb_ManManager::RefreshOrgNames() {
  if (!OrgManager) return;
  const auto names = FirstNames<Twb_Organization>(
      [](int32_t i) { return OrgManager->GetOrg(i); }, OrgManager->FUsed);
  RewriteNames(names, [](Twb_Player& player, const auto& Names) {
    player.SetOrgName(NameOf(Names, player.FOrgId));
  });
}

std::string Twb_ManManager::GetOrgName(int32_t OrgId) {
  return OrgManager ? OrgManager->GetName(OrgManager->IndexOf(OrgId)) : std::string();
}

int32_t Twb_ManManager::GetMyWalkDirection() const {
  return MyRole && MyRole->FActionState == Twb_Man::Walking ? MyRole->FDirection : -1;
}

bool IsForbiddenPair(uint8_t First, uint8_t Second) {
  static const uint16_t Pairs[] = {
#define FORBIDDEN_PAIR(first, second) uint16_t((first) << 8 | (second)),
#include "world/forbidden_pairs.def"
#undef FORBIDDEN_PAIR
  };
  static_assert(sizeof Pairs / sizeof Pairs[0] == 60, "sixty forbidden characters");
  const uint16_t pair = uint16_t(First << 8 | Second);
  for (uint16_t p : Pairs)
    if (p == pair) return true;
  return false;
}

namespace {

// The ship's captain panel or the war display takes the target while it
// stands in for the control panel.
void SetWhisperTarget(int32_t PlayerId) {
  if (PanelOwners().Ask(&TPanelOwner::TakePressedMan, PlayerId)) return;
  if (ControlForm) ControlForm->SetTalkTarget(PlayerId);
}

}  // namespace

void Twb_Man::MapPress(int32_t, int32_t) {
  if (this != OwnMan()) {
    if (GameSet && GameSet->ClickToWhisper()) SetWhisperTarget(FId);
    return;
  }
  if (!OwnRole || !OwnRole->FMount) return;
  const int32_t look = GetLook();
  const bool riding = (look >= 20 && look <= 25) || (look >= 146 && look <= 151);
  if (riding && SceneMode() == TSceneMode::OpenMap && FHorse && FRiding && MsgSender)
    MsgSender->SendHorseRide(2);
}

bool Twb_Man::CanStartFight() const {
  if (FActionState == 2 || FActionState == 3) return false;
  return !FGroup || FIsGroupLeader;
}

namespace {

bool IsBusyState(uint8_t State) { return State == 2 || State == 3; }

// The key of the team a man is in (its leader's id), 0 for none.
int32_t TeamKeyOf(int32_t Id) {
  const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(Id) : nullptr;
  return man && man->FGroup ? man->FGroup->FLeaderId : 0;
}

// The fight target through Man for a man of kind Kind; the ids 100-300
// are left out when ExcludeStaff.
int32_t FightTarget(const Twb_Man& Man, uint8_t Kind, bool ExcludeStaff) {
  if (ExcludeStaff && Man.FId >= 100 && Man.FId <= 300) return -1;
  if (Man.IsOwnMan() || (Man.FKindFlags & KindCodeMask) != Kind) return -1;
  if (IsBusyState(Man.FActionState)) return -1;
  const int32_t team = TeamKeyOf(Man.FId);
  const int32_t target = team != 0 ? team : Man.FId;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own && (target == own->FId || target == TeamKeyOf(own->FId))) return -1;
  return target;
}

}  // namespace

int32_t Twb_Man::GetMaxQi() const {
  if (IsOwnMan()) return OwnRole ? OwnRole->FMaxQi : 0;
  // A record not yet received counts as the record's first value.
  return FPlayer ? FPlayer->FMaxQi : Twb_Player().FMaxQi;
}

int32_t Twb_Man::GetPickId() const { return (FKindFlags & KindCodeMask) == 2 ? -1 : FId; }

int32_t Twb_Man::GetSoloTargetId() const {
  if (IsOwnMan() || (FKindFlags & KindCodeMask) != 0 || TeamKeyOf(FId) != 0 ||
      IsBusyState(FActionState) || FId == 0)
    return -1;
  return FId;
}

// The twin for the second caller (the rapport pick): the same rule, id 0
// included, so that no request goes out for a man without an id.
int32_t Twb_Man::GetSoloTargetId2() const { return GetSoloTargetId(); }

int32_t Twb_Man::GetFightTargetId() const { return FightTarget(*this, 0, true); }

int32_t Twb_Man::GetSpecialFightTargetId() const { return FightTarget(*this, 2, false); }

void Twb_ManManager::LeaveMap() {
  if (const Twb_Man* own = MyRole) {
    SavedSpeed = own->FSpeed;
    SavedGlowLevel = own->FGlowLevel;
    SavedGlowTime = own->FGlowTime;
    SavedGlowDuration = own->FGlowDuration;
    SavedItemAura = TItemAura{own->FSkillShowDX,   own->FSkillShowDY, own->FSkillShowDuration,
                              own->FSkillShowTime, own->FSkillShowMode, own->FSkillShowId,
                              own->FSkillShowOn};
    SavedFollowerKind = own->FFollower ? own->FFollower->FKind : 0;
    SavedMercenaryKind = own->FMercenary ? own->FMercenary->FKind : 0;
    SavedPetKind = own->FPet ? own->FPet->FKind : 0;
    FLeftOwnId = own->FId;
  }
  for (int i = 0; i < UsedCount; ++i) {
    Twb_Man* man = Men[size_t(i)].get();
    if (!man) continue;
    man->RemoveOwnChild();
    Men[size_t(i)].reset();
  }
  FSlotOfId.Clear();
  ManCount = UsedCount = 0;
  MyRole = nullptr;
}

void Twb_ManManager::EnterMap(int32_t X, int32_t Y) {
  const int32_t ownId = OwnRole && OwnRole->FId != 0 ? OwnRole->FId : FLeftOwnId;
  MyRole = GetMan(AddMan(ownId));
  Twb_Man* own = MyRole;
  if (!own) return;
  if (OwnRole) {
    own->SetFigure(OwnRole->FFigure);
    own->SetLook(OwnRole->FLook);
    own->FGoodEvil = OwnRole->FGoodEvil;
    own->FPkValue = OwnRole->FPkValue;
    own->FHealth = OwnRole->FJing;
    own->FSide = OwnRole->GetSideMark();
    own->FCraftBadge = OwnRole->GetCraftBadge();
  }
  own->SetX(X);
  own->SetY(Y);
  if (OwnRole) OwnRole->UpdateManStateFlags();
  if (SavedSpeed != 0) own->FSpeed = SavedSpeed;
  if (SavedGlowLevel != 0) {
    own->FGlowLevel = SavedGlowLevel;
    own->FGlowTime = SavedGlowTime;
    own->FGlowDuration = SavedGlowDuration;
  }
  // The own child keeps his pace unless it is busy.
  if (ChildManager) {
    const int slot = ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(own->FId));
    if (TDorv_ChildMan* child = ChildManager->GetChild(slot); child && child->Mode == 0)
      child->Speed = SavedSpeed;
  }
  if (SavedFollowerKind != 0) own->SetFollower(SavedFollowerKind);
  // The mercenary that follows now, by its kind and name of the list.
  if (SavedMercenaryKind != 0 && OwnRole && OwnRole->GetMercenaryKind() != 0)
    own->SetMercenary(OwnRole->GetMercenaryKind(), OwnRole->GetMercenaryName());
  if (SavedPetKind > 0) AttachManPet(*own, SavedPetKind, std::string());
  if (OwnRole)
    for (int slot = 1; slot <= Twb_Role::EquipSlots; ++slot) {
      const TEquipSlot& piece = OwnRole->FEquipment[slot];
      if (piece.ItemId != 0)
        own->SetEquipment(uint8_t(slot), uint16_t(piece.ItemId), piece.Durability, piece.Charges);
    }
  PathState = -1;
  const TItemAura& aura = SavedItemAura;
  own->SetSkillShow(aura.DX, aura.DY, aura.Duration, aura.Start, aura.Mode, aura.Effect);
  own->FSkillShowOn = aura.On;
  if (HorseSaved) {
    own->SetHorse(SavedHorseKind);
    own->FHorse->SetName(SavedHorseName);
    own->FHorse->FLifeLeft = SavedHorseLife;
    own->FHorse->FStamina = SavedHorseStamina;
    if (OwnRole) OwnRole->FMount = SavedRoleHorseByte;
    own->FRiding = SavedRiding;
    if (own->FRiding) own->FHorse->SetRidden();
    HorseSaved = 0;
  }
}

void Twb_ManManager::SaveOwnHorse() {
  const Twb_Man* own = MyRole;
  if (!own || !own->FHorse) return;
  const Twb_Horse& horse = *own->FHorse;
  SavedHorseKind = uint8_t(horse.FKind);
  SavedHorseName = horse.FName.substr(0, 10);
  SavedHorseLife = horse.FLifeLeft;
  SavedHorseStamina = horse.FStamina;
  SavedRoleHorseByte = OwnRole ? OwnRole->FMount : 0;
  SavedRiding = own->FRiding;
  HorseSaved = 1;
}

int32_t Twb_Man::PetKind() const { return FPet ? FPet->FKind : 0; }
