// Message 50's events: a drain of 10,000 mixed event bodies (the quiz, the
// event NPCs, the character's values, badges, attribute weapons and the
// results) through the receive table, as one tick hands a full receive
// queue over (target: at most 5 ms a drain, a quarter of a tick).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

constexpr size_t DrainSize = 10000;

void EventDrain(benchmark::State& State) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  NoteForm = std::make_unique<Twb_NoteForm>();
  OwnRole = std::make_unique<Twb_Role>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  NPCManager = std::make_unique<Twb_NPCManager>();
  for (int32_t id = 2000; id < 2200; ++id) PlayerRecord(id);
  PutOwnMan(2885, 100, 100, 1001);
  for (uint16_t id = 56660; id <= 56665; ++id) NPCManager->AddNpc(1, id, "npc");
  const std::vector<std::string> kinds = {
      Msg50Body(13).Byte(1),
      Msg50Body(15).Int32(12).Int32(1000),
      Msg50Body(17).Byte(4).Int32(500),
      Msg50Body(18).Int32(59001).Word(1).Word(1).Byte(3),
      Msg50Body(20).Int32(59007).Int32(59008),
      Msg50Body(21).Byte(1).Word(5).Byte(2).Word(6),
      Msg50Body(25).Word(300),
      Msg50Body(38).Int32(2001).Word(1).Int32(2002).Word(2),
      Msg50Body(43).Bytes("\x01\x02\x03\x04\x05"),
      Msg50Body(82).Byte(2),
      Msg50Body(92).Byte(4),
      Msg50Body(95).Byte(1),
      Msg50Body(109).Int32(2100).Byte(5).Int32(2150).Byte(6),
      Msg50Body(111).Int32(250),
      Msg50Body(123).Double(0),
      Msg50Body(125).Byte(0),
      LightEffectBody(4, 3003, 1, 60),
      Msg50Body(75).Word(0).Bytes(std::string(24, '\x01')),
  };
  std::vector<std::string> drain;
  while (drain.size() < DrainSize) drain.push_back(kinds[drain.size() % kinds.size()]);
  Twb_StageCtrl stage;
  for (auto _ : State) {
    for (const std::string& body : drain) stage.Dispatch(50, body);
    NoteForm->FNotices.clear();
  }
  State.SetItemsProcessed(int64_t(State.iterations() * DrainSize));
  wb_Mans.reset();
  NPCManager.reset();
  PlayerManager.reset();
  ControlForm.reset();
  OwnRole.reset();
  NoteForm.reset();
  MenuHandler.reset();
}

}  // namespace

BENCHMARK(EventDrain)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
