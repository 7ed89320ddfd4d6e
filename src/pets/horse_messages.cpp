// The rows of message 172. Offsets below are 0-based into the body, whose
// byte 0 is the sub-code. A body shorter than its row needs ends the
// handling at the missing field (the body reads raise and the drain drops
// the message); what was stored before stays.
#include "pets/horse_messages.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/wb_util_bytes.h"
#include "shell/game_seams.h"
#include "pets/horse_windows.h"
#include "world/pets.h"
#include "pets/shark_rooms.h"
#include "pets/shark_windows.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "items/trade_state.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

constexpr size_t RideRecord = 17;
constexpr size_t HorseNameBytes = 10;
constexpr size_t HorseRecordBytes = 22;
constexpr size_t SharkRecordBytes = 74;
constexpr size_t SharkNameBytes = 16;

using Shark = Twb_StageCtrl::TSharkPetRecord;

Twb_Man* FindMan(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

// The horse of a byte holding its kind + 1; 0, or a byte the six kinds of
// the table do not hold, leaves the man without a horse. The name is kept
// as it came: its label wraps, and the message bounds its length.
void SetHorseOfByte(Twb_Man& Man, uint8_t KindPlusOne, const std::string& Name) {
  if (!HorseKindOf(int32_t(KindPlusOne) - 1)) return Man.ClearHorse();
  Man.SetHorse(KindPlusOne - 1);
  Man.FHorse->SetName(Name);
}

// 1 mounts, 2 dismounts.
void Ride(Twb_Man& Man, uint8_t Action) {
  if (Action == 1)
    Man.Mount();
  else if (Action == 2)
    Man.Dismount();
}

// 2: [id:4][name...]: the man's horse is renamed.
void OnHorseRenamed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const std::string name = BodyRest(Body, 5);
  Twb_Man* man = FindMan(BodyId(Body, 1));
  if (man && man->FHorse) man->FHorse->SetName(name);
}

// 3: [id:4][action].
void OnRide(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const uint8_t action = BodyByte(Body, 5);
  if (Twb_Man* man = FindMan(id)) Ride(*man, action);
}

// 4: [stamina:2] of the own horse.
void OnHorseStamina(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t stamina = BodyWord(Body, 1);
  Twb_Man* own = OwnMan();
  if (!own || !own->FHorse || !OwnRole) return;
  OwnRole->FHorse[17] = uint8_t(stamina);
  OwnRole->FHorse[18] = uint8_t(stamina >> 8);
  own->FHorse->FStamina = stamina;
  if (stamina == 0) {
    // The horse that never ages goes back to the stable instead of dying.
    const bool ageless = OwnRole->FHorse[1] == 5;
    own->ClearHorse();
    return Notice(ageless ? "马儿回马厩" : "马儿死亡");
  }
  if (int32_t(stamina) * 10 < own->FHorse->FStaminaMax) Notice("马儿快饿死了");
}

// 5: [id:4]: the man's horse is gone (a ridden one leaves him on foot at
// level 20).
void OnHorseGone(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Twb_Man* man = FindMan(BodyId(Body, 1))) man->ClearHorse();
}

// 6: [id:4][kind + 1][name...].
void OnHorse(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const uint8_t kind = BodyByte(Body, 5);
  const std::string name = BodyRest(Body, 6);
  if (Twb_Man* man = FindMan(id)) SetHorseOfByte(*man, kind, name);
}

// 7: records of [id:4][ride action][kind + 1][name: 1 + 10], in order: the
// horse first, then the ride.
void OnHorsesAndRiders(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, RideRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + RideRecord * i);
    const int32_t id = r.I32();
    const uint8_t ride = r.U8(), kind = r.U8();
    const size_t length = std::min<size_t>(r.U8(), HorseNameBytes);
    const std::string name = r.Text(length);
    Twb_Man* man = id >= 0 ? FindMan(id) : nullptr;
    if (!man) continue;
    SetHorseOfByte(*man, kind, name);
    Ride(*man, ride);
  }
}

// 8: the stable list.
void OnStableList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const std::string list = BodyRest(Body, 1);
  if (list.empty()) return Notice("没有马匹可领");
  if (!HorseForm) {
    HorseForm = std::make_unique<Twb_HorseForm>();
    if (MenuHandler) MenuHandler->AddForm(HorseForm.get());
  }
  HorseForm->Fill(list);
  HorseForm->Show();
}

// 9: the own horse record, 22 bytes.
void OnOwnHorseRecord(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const std::string record = BodyBytes(Body, 1, HorseRecordBytes);
  if (!OwnRole) return;
  std::copy(record.begin(), record.end(), OwnRole->FHorse);
  OwnRole->ApplyHorseRecord();
}

// 10: [name...] of a stabled horse that died of old age.
void OnStableHorseOld(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Notice(GB("马厩中的马儿 ") + BodyRest(Body, 1) + GB(" 老死"));
}

// 11: [id:4][from x:2][from y:2][to x:2][to y:2][neili:4]: a leap.
void OnLeap(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  RecordReader r(Body, 1);
  const int32_t id = r.I32();
  const int32_t fromX = r.U16(), fromY = r.U16(), toX = r.U16(), toY = r.U16();
  const int32_t neili = r.I32();
  Twb_Man* man = id >= 0 ? FindMan(id) : nullptr;
  if (!man) return;
  man->JumpTo(fromX, fromY, toX, toY);
  if (man->IsOwnMan() && OwnRole) OwnRole->FNeili = neili;
}

// 12: [seconds] until the horse may be taken.
void OnStableRest(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Notice(GB("马儿正在休息，需") + std::to_string(BodyByte(Body, 1)) + GB("秒才能领"));
}

// 13: [attack] of the own horse.
void OnHorseAttack(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t attack = BodyByte(Body, 1);
  if (OwnRole) OwnRole->FHorse[21] = attack;
}


// 14: the shark record, 74 bytes.
void OnSharkRecord(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const std::string bytes = BodyBytes(Body, 1, SharkRecordBytes);
  RecordReader in(bytes);
  Shark s;
  const size_t length = std::min<size_t>(in.U8(), SharkNameBytes);
  s.Name = bytes.substr(1, length);
  in.Seek(17);
  s.SharkId = in.I32();
  s.Strength = in.U8();
  s.Speed = in.U8();
  s.Stamina = in.U8();
  s.Burst = in.U8();
  s.Satiety = in.U8();
  s.Look = in.U8();
  s.Training = in.U16();
  s.FreePoints = in.U8();
  s.ResetPillTaken = in.U8();
  s.PowerPillsEaten = in.U8();
  s.TrainingsToday = in.U8();
  s.GamesToday = in.U8();
  s.TimeA = Str8ToDouble(bytes.substr(38, 8));
  s.TimeB = Str8ToDouble(bytes.substr(46, 8));
  s.TimeC = Str8ToDouble(bytes.substr(54, 8));
  Stage.FShark = s;
}

// 15 and 19: [training:2][trainings or games today][free points]; only a
// rise is told.
void OnSharkTraining(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const uint16_t training = BodyWord(Body, 1);
  Shark& s = Stage.FShark;
  const uint16_t before = s.Training;
  s.Training = training;
  (sub == 15 ? s.TrainingsToday : s.GamesToday) = BodyByte(Body, 3);
  s.FreePoints = BodyByte(Body, 4);
  if (training > before) Notice(GB("训练度上升") + std::to_string(training - before));
  if (Gorp_SharkMenu) Gorp_SharkMenu->RefreshTraining();
}

// 16: [satiety].
void OnSharkSatiety(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  Stage.FShark.Satiety = BodyByte(Body, 1);
  if (Gorp_SharkMenu) Gorp_SharkMenu->RefreshSatiety();
}

// 17 and 21: the shark is gone.
void OnSharkGone(Twb_StageCtrl& Stage, uint8_t, const std::string&) {
  Stage.FShark = Shark{};
  if (Gorp_SharkMenu) Gorp_SharkMenu->Close();
}

// 18: [satiety][time C: double].
void OnSharkFed(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  Stage.FShark.Satiety = BodyByte(Body, 1);
  Stage.FShark.TimeC = Str8ToDouble(BodyBytes(Body, 2, 8));
  if (Gorp_SharkMenu) Gorp_SharkMenu->RefreshSatiety();
}

// 20: [name...].
void OnSharkRenamed(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  Stage.FShark.Name = BodyRest(Body, 1).substr(0, SharkNameBytes);
}

// 22: [strength][speed][stamina][burst][free points].
void OnSharkAttributes(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  Shark& s = Stage.FShark;
  RecordReader r(Body, 1);
  for (uint8_t* field : {&s.Strength, &s.Speed, &s.Stamina, &s.Burst, &s.FreePoints}) *field = r.U8();
  if (Gorp_SharkMenu) Gorp_SharkMenu->RefreshStats();
}

// 23-27, 29, 30, 34, 35: the room list's messages, dropped while a race
// runs.
void OnRaceRooms(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (SharkRaceRunning && SharkRaceRunning()) return;
  if (!Gorp_SharkRaceMenu) {
    Gorp_SharkRaceMenu = std::make_unique<TGorp_SharkRaceMenu>();
    if (MenuHandler) MenuHandler->AddForm(Gorp_SharkRaceMenu.get());
  }
  Gorp_SharkRaceMenu->HandleMessage(BodyByte(Body, 0), BodyRest(Body, 1));
}

// 38-40: item results for the care window while it is shown.
void OnSharkItemResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Gorp_SharkMenu && Gorp_SharkMenu->FVisible) Gorp_SharkMenu->HandleItemResult(BodyByte(Body, 0), Body);
}

// 50: [coins:4].
void OnFunCoins(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t coins = BodyInt32(Body, 1);
  if (OwnRole) OwnRole->FFunCoins = uint32_t(coins);
}

// 51: [owner:4][coins:4] of an open trade.
void OnTradeFunCoins(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  TradeState().SetTradeFunCoins(BodyInt32(Body, 1), uint32_t(BodyInt32(Body, 5)));
}

// 52: the mall's three featured goods.
void OnMallFeatured(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  for (size_t i = 0; i < 3; ++i) Stage.FMallFeatured[i] = BodyWord(Body, 1 + 2 * i);
}

// 53: [item:2][durability:2][charges] for the own bags.
void OnItemGiven(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t item = BodyWord(Body, 1), durability = BodyWord(Body, 3);
  const uint8_t charges = BodyByte(Body, 5);
  if (OwnRole) OwnRole->AddItem(item, durability, charges, 0);
}

}  // namespace

void RegisterHorseSharkHandlers(ReceiveTable& Table) {
  SubcodeTable& t = Table.Split(172, "HandleHorseSharkMessage");
  t.Register(2, 2, "OnHorseRenamed", OnHorseRenamed);
  t.Register(3, 3, "OnRide", OnRide);
  t.Register(4, 4, "OnHorseStamina", OnHorseStamina);
  t.Register(5, 5, "OnHorseGone", OnHorseGone);
  t.Register(6, 6, "OnHorse", OnHorse);
  t.Register(7, 7, "OnHorsesAndRiders", OnHorsesAndRiders);
  t.Register(8, 8, "OnStableList", OnStableList);
  t.Register(9, 9, "OnOwnHorseRecord", OnOwnHorseRecord);
  t.Register(10, 10, "OnStableHorseOld", OnStableHorseOld);
  t.Register(11, 11, "OnLeap", OnLeap);
  t.Register(12, 12, "OnStableRest", OnStableRest);
  t.Register(13, 13, "OnHorseAttack", OnHorseAttack);
  t.Register(14, 14, "OnSharkRecord", OnSharkRecord);
  t.Register(15, 15, "OnSharkTraining", OnSharkTraining);
  t.Register(16, 16, "OnSharkSatiety", OnSharkSatiety);
  t.Register(17, 17, "OnSharkGone", OnSharkGone);
  t.Register(18, 18, "OnSharkFed", OnSharkFed);
  t.Register(19, 19, "OnSharkTraining", OnSharkTraining);
  t.Register(20, 20, "OnSharkRenamed", OnSharkRenamed);
  t.Register(21, 21, "OnSharkGone", OnSharkGone);
  t.Register(22, 22, "OnSharkAttributes", OnSharkAttributes);
  // The race's own sub-codes (28, 31-33, 36, 37) are the games'; they
  // close the room windows through this seam when the race begins.
  SharkRaceRoomCloser = [] {
    if (Gorp_SharkRaceMenu) Gorp_SharkRaceMenu->CloseQuietly();
  };
  t.Register(23, 27, "OnRaceRooms", OnRaceRooms);
  t.Register(29, 30, "OnRaceRooms", OnRaceRooms);
  t.Register(34, 35, "OnRaceRooms", OnRaceRooms);
  t.Register(38, 40, "OnSharkItemResult", OnSharkItemResult);
  t.Register(50, 50, "OnFunCoins", OnFunCoins);
  t.Register(51, 51, "OnTradeFunCoins", OnTradeFunCoins);
  t.Register(52, 52, "OnMallFeatured", OnMallFeatured);
  t.Register(53, 53, "OnItemGiven", OnItemGiven);
}
