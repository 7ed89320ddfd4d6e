#include "world/wb_man.h"

#include <algorithm>

#include "contests/WCGForm.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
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
    Warkind19Form->SetWhisperTarget(PlayerId);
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
  if (riding && SceneMode() == 0 && FHorseId != 0 && FRiding && MsgSender)
    MsgSender->SendHorseRide(2);
}
