// The luck games among message 50's rows: the slot machine, the poke
// board, the online slot machine, the treasure box and its ranking.
#include "games/luck/msg50_luck.h"

#include <string>

#include "chat/notice.h"
#include "games/luck/ZOV_HappyPoke.h"
#include "games/luck/slot_machine.h"
#include "platform/gb_text.h"
#include "shell/msg50_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"

namespace {

constexpr size_t LuckRecordSize = 4;

// A spin's prize as the rows 113 and 116 carry it: kind, item, count.
struct TLuckPrize {
  uint8_t Kind;
  uint16_t Item;
  uint8_t Count;
};

// Read field by field because the body holds 1 + 2 + 1 = 4 bytes in a row, while the struct may
// have padding around Item. Each read moves the body on, so the order must stay; a body that ends
// early throws ERangeError before a window is told.
TLuckPrize ReadLuckPrize(TMsg50Body& Body) {
  TLuckPrize p{};
  p.Kind = Body.Byte();
  p.Item = Body.Word();
  p.Count = Body.Byte();
  return p;
}

// The whole 4-byte records of the rest of the body.
std::string LuckRecords(TMsg50Body& Body) {
  // Drops a trailing partial record: 10 bytes left give 10 - 10 % 4 = 8, two records. Fewer than
  // four bytes give an empty string, which the callers still hand on.
  std::string rest = Body.Rest();
  rest.resize(rest.size() - rest.size() % LuckRecordSize);
  return rest;
}

}  // namespace

void SlotMachineOpened(Twb_StageCtrl&, TMsg50Body& Body) { TZov_Laba::Opened(Body.Byte()); }

void SlotMachineSpin(Twb_StageCtrl&, TMsg50Body& Body) { TZov_Laba::PrizeArrived(Body.Word()); }

void SlotMachineDouble(Twb_StageCtrl&, TMsg50Body& Body) {
  // The read must stay: it steps over two bytes so that the next Byte() is the gamble's.
  Body.Word();  // not used
  TZov_Laba::GambleArrived(Body.Byte());
}

void SlotMachineNotice(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t result = Body.Byte();
  static const char* const Texts[3] = {"点数不足", "资格不符", "物品种类不对"};
  // 1 reports success; 2 to 4 choose a refusal by result - 2, so 3 shows Texts[1]. 0 and values
  // above 4 show nothing.
  if (result == 1) Notice(GB("购买成功"));
  if (result >= 2 && result <= 4) Notice(GB(Texts[result - 2]));
}

void PokeBoardOpened(Twb_StageCtrl&, TMsg50Body& Body) {
  // Tag and board are read in their own statements because C++ leaves the evaluation order of
  // arguments open. Unlike these fixed fields, the cells may run short: with three cells sent, the
  // fourth stays 0.
  const uint16_t tag = Body.Word();
  const int32_t board = Body.Int32();
  TZov_HappyPoke::BoardArrived(tag, board, Body.UpTo(100));
}

void PokeBoardHole(Twb_StageCtrl&, TMsg50Body& Body) {
  Body.Word();  // not used
  const int32_t board = Body.Int32();
  const uint8_t column = Body.Byte();
  const uint8_t row = Body.Byte();
  uint8_t counters[3];
  // All three counters are read before CellPoked runs, so a body ending here changes no cell.
  for (uint8_t& counter : counters) counter = Body.Byte();
  TZov_HappyPoke::CellPoked(board, column, row, counters);
}

void PokeResult(Twb_StageCtrl&, TMsg50Body& Body) {
  Body.Word();  // not used
  const int32_t board = Body.Int32();
  const uint8_t column = Body.Byte();
  const uint8_t row = Body.Byte();
  const uint8_t result = Body.Byte();
  const uint16_t item = Body.Word();
  const uint8_t count = Body.Byte();
  TZov_HappyPoke::PokeOutcome(board, column, row, result, item, count);
}

void PokeBoardClosed(Twb_StageCtrl&, TMsg50Body&) { TZov_HappyPoke::BoardClosed(); }

void OnlineLabaContents(Twb_StageCtrl&, TMsg50Body& Body) { TQN_Online_Laba::ListArrived(LuckRecords(Body)); }

void OnlineLabaResult(Twb_StageCtrl&, TMsg50Body& Body) {
  const TLuckPrize p = ReadLuckPrize(Body);
  TQN_Online_Laba::ResultArrived(p.Kind, p.Item, p.Count);
}

void TreasureBoxContents(Twb_StageCtrl&, TMsg50Body& Body) { TWJD_Laba::ListArrived(LuckRecords(Body)); }

void TreasureBoxResult(Twb_StageCtrl&, TMsg50Body& Body) {
  const TLuckPrize p = ReadLuckPrize(Body);
  TWJD_Laba::ResultArrived(p.Kind, p.Item, p.Count);
}

void TreasureBoxStakeRaised(Twb_StageCtrl&, TMsg50Body&) { TWJD_Laba::StakeRaised(); }

void BoxOpeningRanking(Twb_StageCtrl&, TMsg50Body& Body) {
  // Read before the call: as a neighbouring argument, Rest() could be evaluated first and take
  // these two bytes too.
  const uint16_t own = Body.Word();
  TWJD_KeyKing::RankingArrived(own, Body.Rest());
}

// Goes to no window, unlike the other rows: the byte is stored on the stage itself.
void BattleExperienceHigh(Twb_StageCtrl& Stage, TMsg50Body& Body) { Stage.FBattleExpHigh = Body.Byte(); }

void Games::RegisterMsg50Rows(ReceiveTable& Table) {
  const struct {
    uint8_t SubCode;
    const char* Name;
    TMsg50Row Row;
  } rows[] = {
      {96, "SlotMachineOpened", SlotMachineOpened},
      {97, "SlotMachineSpin", SlotMachineSpin},
      {98, "SlotMachineDouble", SlotMachineDouble},
      {99, "SlotMachineNotice", SlotMachineNotice},
      {101, "PokeBoardOpened", PokeBoardOpened},
      {102, "PokeBoardHole", PokeBoardHole},
      {103, "PokeResult", PokeResult},
      {104, "PokeBoardClosed", PokeBoardClosed},
      {112, "OnlineLabaContents", OnlineLabaContents},
      {113, "OnlineLabaResult", OnlineLabaResult},
      {115, "TreasureBoxContents", TreasureBoxContents},
      {116, "TreasureBoxResult", TreasureBoxResult},
      {119, "TreasureBoxStakeRaised", TreasureBoxStakeRaised},
      {120, "BoxOpeningRanking", BoxOpeningRanking},
      {121, "BattleExperienceHigh", BattleExperienceHigh},
  };
  SubcodeTable& message50 = Table.Subcodes(50);
  for (const auto& r : rows) message50.Register(r.SubCode, r.SubCode, r.Name, Msg50RowHandler(r.Row));
}
