#include "world/wb_man.h"

#include <algorithm>

#include "contests/WCGForm.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "world/wb_party.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "travel/ships.h"

std::unique_ptr<Twb_ManManager> wb_Mans;

namespace {

// A name field: a length byte and up to Most bytes after it.
std::string NameField(const std::string& Record, size_t Offset, size_t Most) {
  RecordReader r(Record, Offset);
  const size_t n = std::min<size_t>(r.U8(), Most);
  return r.Text(n);
}

uint16_t Word16(const std::string& Record, size_t Offset) { return RecordReader(Record, Offset).U16(); }

}  // namespace

void Twb_Man::ApplyBasicRecord(const std::string& Record) {
  if (Record.size() < 50) throw ERangeError("basic record too short");
  FName = NameField(Record, 4, 16);
  FNickname = NameField(Record, 21, 16);
  NowMap = Word16(Record, 38);
  FPosX = Word16(Record, 42);
  FPosY = Word16(Record, 46);
}

int Twb_ManManager::AddMan(int32_t Id) {
  const int found = IndexOf(Id);
  if (found >= 0) return found;
  for (size_t i = 0; i < FMen.size(); ++i) {
    if (!FMen[i]) {
      FMen[i] = std::make_unique<Twb_Man>(Id);
      return static_cast<int>(i);
    }
  }
  if (FMen.size() >= static_cast<size_t>(kCapacity))
    throw ERangeError("character table full");
  FMen.push_back(std::make_unique<Twb_Man>(Id));
  return static_cast<int>(FMen.size() - 1);
}

int Twb_ManManager::IndexOf(int32_t Id) const {
  for (size_t i = 0; i < FMen.size(); ++i)
    if (FMen[i] && FMen[i]->FId == Id) return static_cast<int>(i);
  return -1;
}

Twb_Man* Twb_ManManager::GetMan(int Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= FMen.size()) return nullptr;
  return FMen[static_cast<size_t>(Index)].get();
}

void Twb_ManManager::RemoveMan(int32_t Id) {
  const int index = IndexOf(Id);
  if (index < 0) return;
  if (MyRole == FMen[static_cast<size_t>(index)].get()) MyRole = nullptr;
  FMen[static_cast<size_t>(index)].reset();
}

std::vector<int32_t> Twb_ManManager::CollectIdsInView(const TRect& Rect, int MaxCount) const {
  std::vector<int32_t> ids;
  for (const auto& man : FMen) {
    if (int(ids.size()) >= MaxCount) break;
    if (man && Rect.Contains(man->FPosX, man->FPosY)) ids.push_back(man->FId);
  }
  return ids;
}

int Twb_ManManager::Count() const {
  int n = 0;
  for (const auto& man : FMen) n += man != nullptr;
  return n;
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

void SetWhisperTarget(int32_t PlayerId) {
  if (CtrlBoat && CtrlBoat->FShown)
    CtrlBoat->SetWhisperTarget(PlayerId);
  else if (Warkind19Form && Warkind19Form->FVisible && !(ControlForm && ControlForm->FVisible))
    Warkind19Form->SetTalkTarget(PlayerId);
  else if (ControlForm)
    ControlForm->SetTalkTarget(PlayerId);
}

}  // namespace

void Twb_Man::MapPress(int32_t, int32_t) {
  if (this != OwnMan()) {
    if (GameSet && GameSet->Option(18)) SetWhisperTarget(FId);
    return;
  }
  if (!OwnRole || !OwnRole->FMount) return;
  const int32_t look = GetLook();
  const bool riding = (look >= 20 && look <= 25) || (look >= 146 && look <= 151);
  if (riding && SceneMode() == TSceneMode::OpenMap && FHorseId != 0 && FRiding && MsgSender)
    MsgSender->SendHorseRide(2);
}

namespace {

// Copies the equipment item ids of slots 1, 3 and 6 from a record.
void ReadShownItems(RecordReader& r, uint16_t (&Shown)[3]) {
  for (uint16_t& item : Shown) item = r.U16();
}

}  // namespace

void Twb_Man::ReadAppearance(std::string& Body) {
  if (Body.size() < 90) throw ERangeError("appearance record too short");
  RecordReader r(Body);
  FPosX = r.U16();
  FPosY = r.U16();
  FDirection = r.U8();
  FName = NameField(Body, 5, 16);
  FNickname = NameField(Body, 22, 16);
  r.Seek(39);
  FSectId = r.I16();
  FOrgId = r.U16();
  FPartyId = r.I16();
  FFigure = r.U8();
  FLook = r.U8();
  ReadShownItems(r, FEquipShown);
  r.Skip(3);  // good and evil, PK value
  FKindFlags = r.U8();
  FStateFlags = r.U8();
  FSide = r.U8();
  FCraftBadge = r.U8();
  // A follower kind of 0 leaves the one the man has.
  if (const uint16_t follower = r.U16()) FFollowerKind = follower;
  r.Seek(89);
  FSpeedLevel = r.U8();
  Body.erase(0, 90);
}

void Twb_Man::ReadEntryRecord(std::string& Body) {
  if (Body.size() < 48) throw ERangeError("entry record too short");
  RecordReader r(Body);
  FPosX = r.U16();
  FPosY = r.U16();
  FDirection = r.U8();
  ReadShownItems(r, FEquipShown);
  r.Skip(3);
  FKindFlags = r.U8();
  FStateFlags = r.U8();
  FSide = r.U8();
  FCraftBadge = r.U8();
  if (const uint16_t follower = r.U16()) FFollowerKind = follower;
  r.Seek(47);
  FSpeedLevel = r.U8();
  Body.erase(0, 48);
}

void Twb_Man::PlaceAt(int32_t X, int32_t Y, uint8_t Direction) {
  FPosX = X;
  FPosY = Y;
  FDirection = Direction;
  StopMove();
}

void Twb_Man::MoveFromTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  FPosX = (FPosX + FromX) / 2;
  FPosY = (FPosY + FromY) / 2;
  FMoveTargetX = ToX;
  FMoveTargetY = ToY;
}

namespace {
// The shown place of a role equipment slot: 1, 3 and 6 are shown.
int ShownPlace(uint8_t Slot) {
  switch (Slot) {
    case 1: return 0;
    case 3: return 1;
    case 6: return 2;
    default: return -1;
  }
}
}  // namespace

void Twb_Man::SetEquipment(uint8_t Slot, uint16_t Item, uint16_t, uint8_t) {
  const int place = ShownPlace(Slot);
  if (place >= 0) FEquipShown[place] = Item;
}

void Twb_Man::ClearEquipment(uint8_t Slot) {
  const int place = ShownPlace(Slot);
  if (place >= 0) FEquipShown[place] = 0;
}

void Twb_Man::ClearAllEquipment() {
  for (uint16_t& item : FEquipShown) item = 0;
}

void Twb_Man::SetMarkLevel(uint8_t Level, uint32_t Start, uint32_t Duration) {
  FMarkLevel = Level;
  FMarkStart = Start;
  FMarkDuration = Level ? Duration : 0;
}

bool Twb_Man::CanStartFight() const {
  if (FState == 2 || FState == 3) return false;
  const Twb_Group* group = GroupManager ? GroupManager->GroupOf(FId) : nullptr;
  return !group || group->FLeaderId == FId;
}

void Twb_ManManager::MarkMan(int32_t Id, uint32_t Now) {
  if (IndexOf(Id) < 0) return;
  FMarkedId = Id;
  FMarkedTime = Now;
}

void Twb_ManManager::ShowHeartMark(int32_t Id) {
  if (Twb_Man* man = FindMan(Id)) man->FHeartMark = 1;
}

void Twb_ManManager::StartEmbrace(int32_t A, int32_t B) {
  if (Twb_Man* a = FindMan(A)) a->FEmbracePartner = B;
  if (Twb_Man* b = FindMan(B)) b->FEmbracePartner = A;
}

void Twb_ManManager::EndEmbrace(int32_t A, int32_t B) {
  for (int32_t id : {A, B})
    if (Twb_Man* man = FindMan(id)) {
      man->FEmbracePartner = 0;
      man->FHeartMark = 0;
    }
}

bool FindFreeSpotAround(int32_t, int32_t, int32_t, int32_t&, int32_t&) { return false; }

void Twb_ManManager::RemoveOthers() {
  for (auto& man : FMen)
    if (man && man.get() != MyRole) man.reset();
}
