// Receive handlers of the game-master tools: the horses of the characters
// on the map (message 172 from sub-code 3 on); the other codes and
// sub-codes are not built yet and have their named placeholders.
#include <string>

#include "pets/pets.h"
#include "platform/record_bytes.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "trade/playertrade.h"
#include "world/wb_man.h"

namespace {

constexpr size_t RideRecord = 17;
constexpr size_t HorseNameBytes = 10;

Twb_Man* FindMan(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

// The horse of a byte holding its kind + 1; a byte outside 1-6 leaves the
// man without a horse.
void SetHorseOfByte(Twb_Man& Man, uint8_t KindPlusOne, const std::string& Name) {
  if (KindPlusOne < 1 || KindPlusOne > 6) {
    Man.ClearHorse();
    return;
  }
  Man.SetHorse(KindPlusOne - 1);
  Man.FHorse->SetName(Name.substr(0, HorseNameBytes));
}

// 1 mounts, 2 dismounts.
void Ride(Twb_Man& Man, uint8_t Ride) {
  if (Ride == 1)
    Man.Mount();
  else if (Ride == 2)
    Man.Dismount();
}

void OnRide(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Twb_Man* man = FindMan(BodyId(Body, 1))) Ride(*man, BodyByte(Body, 5));
}

void OnHorseGone(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Twb_Man* man = FindMan(BodyId(Body, 1));
  if (!man) return;
  if (man->FRiding) {
    man->UpdateMoveClock();
    man->SetSpeedLevel(20);
  }
  man->ClearHorse();
}

void OnHorse(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 5);
  if (Twb_Man* man = FindMan(BodyId(Body, 1))) SetHorseOfByte(*man, kind, BodyRest(Body, 6));
}

void OnHorsesAndRiders(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, RideRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + RideRecord * i);
    const int32_t id = r.I32();
    const uint8_t ride = r.U8(), kind = r.U8();
    const size_t length = std::min<size_t>(r.U8(), HorseNameBytes);
    const std::string name = r.Text(length);
    if (id < 0) return;
    Twb_Man* man = FindMan(id);
    if (!man) continue;
    SetHorseOfByte(*man, kind, name);
    Ride(*man, ride);
  }
}

void OnLeap(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  RecordReader r(Body, 1);
  const int32_t id = r.I32();
  const int32_t fromX = r.U16(), fromY = r.U16(), toX = r.U16(), toY = r.U16();
  r.I32();  // the own character's value; nothing of it is shown yet
  if (id < 0) return;
  if (Twb_Man* man = FindMan(id)) man->JumpTo(fromX, fromY, toX, toY);
}

// 51: a trade offer's entertainment coins, [owner:4][coins:4].
void OnTradeFunCoins(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  SetTradeFunCoins(BodyInt32(Body, 1), uint32_t(BodyInt32(Body, 5)));
}

// 52: the mall's three featured goods.
void OnMallFeatured(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  for (size_t i = 0; i < 3; ++i) Stage.FMallFeatured[i] = BodyWord(Body, 1 + 2 * i);
}

}  // namespace

void Tools::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {141, 156})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  SubcodeTable& horses = Table.Split(172, "OnCode172");
  horses.Placeholder(0, 2, "OnCode172");
  horses.Register(3, 3, "OnRide", OnRide);
  horses.Placeholder(4, 4, "OnCode172");
  horses.Register(5, 5, "OnHorseGone", OnHorseGone);
  horses.Register(6, 6, "OnHorse", OnHorse);
  horses.Register(7, 7, "OnHorsesAndRiders", OnHorsesAndRiders);
  horses.Placeholder(8, 10, "OnCode172");
  horses.Register(11, 11, "OnLeap", OnLeap);
  horses.Placeholder(12, 50, "OnCode172");
  horses.Register(51, 51, "OnAccountMessage", OnTradeFunCoins);
  horses.Register(52, 52, "OnAccountMessage", OnMallFeatured);
  horses.Placeholder(53, 255, "OnCode172");
}
