// Message 184: the board-game hall's bodies and answers, and the chess
// table's messages.
#include <algorithm>
#include <string>

#include "chat/wb_noteform.h"
#include "games/action/pelk_Game.h"
#include "games/messages/message_handlers.h"
#include "games/tables/Dorv_Casino.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "ui/wb_menu_type.h"

namespace {

void HallNote(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

int32_t HallOwnId() { return OwnRole ? OwnRole->FId : 0; }

// Sub-code 32: the first table list makes the hall.
void OnTableList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!Dorv_Casino) {
    Dorv_Casino = std::make_unique<TDorv_Casino>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_Casino.get());
    Dorv_Casino->Open();
  }
  Dorv_Casino->ApplyTableList(BodyRest(Body, 1));
}

// Sub-code 33: the answer to opening a table; the own grant asks how.
void OnOpenAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 3);
  if (BodyByte(Body, 7) == 1) {
    if (id == HallOwnId()) OpenCasinoMenu(2);
    return;
  }
  if (Dorv_Casino) Dorv_Casino->FCanPick = 1;
  HallNote("此桌已经有人开局");
}

// Sub-code 35: the opened table, or the refusal.
void OnOpenedTable(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 1) == 1) {
    if (Dorv_Casino) Dorv_Casino->ApplyOpenedTable(BodyRest(Body, 2));
    return;
  }
  if (Dorv_Casino) Dorv_Casino->FCanPick = 1;
  HallNote("开桌失败");
}

// Sub-code 36: the answer to joining a table.
void OnJoinAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result == 0) {
    HallNote("加入失败");
    if (Dorv_Casino) {
      Dorv_Casino->FCanPick = 1;
      Dorv_Casino->FWaitTable = 0;
    }
    return;
  }
  HallNote("加入成功");
  if (Dorv_Casino) {
    Dorv_Casino->FJoinResult = result;
    Dorv_Casino->FJoinBlink = 0;
    Dorv_Casino->FJoinButton->FPicture = Dorv_Casino->FJoinPics[0];
  }
}

// Sub-code 38: a player left a table; a table partner leaving ends the
// running table game (not the card table's).
void OnSeatLeft(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Dorv_Casino) Dorv_Casino->ApplySeatLeft(BodyRest(Body, 1));
  const int32_t id = BodyId(Body, 3);
  if (!SceneCtrl || SceneCtrl->FSceneMode != TSceneMode::MiniGame) return;
  const std::vector<int32_t>& ids = SceneCtrl->FGameTable.FTablePlayerIds;
  const bool partner = id != HallOwnId() && std::find(ids.begin(), ids.end(), id) != ids.end();
  const uint32_t kind = SceneCtrl->FMiniGameKind;
  const bool table = kind == 36 || kind == 37 || kind == 38 || kind == 39 || kind == 55;
  if (!partner || !table) return;
  SceneCtrl->EndMiniGame();
  HallNote("对方已离开此局");
}

// The hall's own bodies, while it exists.
template <void (TDorv_Casino::*Apply)(const std::string&)>
void ToHall(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Dorv_Casino) (Dorv_Casino.get()->*Apply)(BodyRest(Body, 1));
}

// Sub-codes 70-78 while a chess game runs. Every field is read within the
// body (a short body ends the message in the drain) and the board's numbers
// are range-checked by the operation before they index anything.
void OnChessMessage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!ChessMan) return;
  Tpelk_ChessMan& chess = *ChessMan;
  switch (BodyByte(Body, 0)) {
    case 70: {
      const uint8_t captured = Body.size() > 4 ? BodyByte(Body, 4) : 0;
      if (!chess.ApplyOpponentMove(BodyByte(Body, 1), BodyByte(Body, 2), BodyByte(Body, 3), captured))
        throw ERangeError("chess move out of range");
      break;
    }
    case 71: chess.ShowLostNotice(); break;
    case 72: chess.ShowDrawOffer(); break;
    case 73: chess.ShowDrawAnswer(BodyByte(Body, 1)); break;
    case 74: chess.SetGameOver(BodyInt32(Body, 1), BodyByte(Body, 5)); break;
    case 75:
      chess.SyncClocks(BodyWord(Body, 1), BodyByte(Body, 3), BodyWord(Body, 4), BodyByte(Body, 6));
      break;
    case 76: chess.StartGame(BodyInt32(Body, 1), BodyInt32(Body, 5), BodyInt32(Body, 9)); break;
    case 77: chess.ShowContinuePrompt(); break;
    case 78: chess.ShowCheck(); break;
    default: break;
  }
}

}  // namespace

void Games::RegisterHallMessages(SubcodeTable& message184) {
  message184.Register(32, 32, "TDorv_Casino.ApplyTableList", OnTableList);
  message184.Register(33, 33, "HandleActivityMessage", OnOpenAnswer);
  message184.Register(35, 35, "HandleActivityMessage", OnOpenedTable);
  message184.Register(36, 36, "HandleActivityMessage", OnJoinAnswer);
  message184.Register(37, 37, "TDorv_Casino.ApplySeatTaken", ToHall<&TDorv_Casino::ApplySeatTaken>);
  message184.Register(38, 38, "TDorv_Casino.ApplySeatLeft", OnSeatLeft);
  message184.Register(39, 39, "TDorv_Casino.ApplyGameStart", ToHall<&TDorv_Casino::ApplyGameStart>);
  message184.Register(40, 40, "TDorv_Casino.ApplyTableClosed", ToHall<&TDorv_Casino::ApplyTableClosed>);
  message184.Register(41, 41, "TDorv_Casino.AddHallPlayers", ToHall<&TDorv_Casino::AddHallPlayers>);
  message184.Register(42, 42, "TDorv_Casino.ApplyHallPlayer", ToHall<&TDorv_Casino::ApplyHallPlayer>);
  message184.Register(70, 78, "Tpelk_ChessMan", OnChessMessage);
  message184.Subcodes(198).Register(2, 2, "Tpelk_ChessMan.PlayerLeft",
                                    [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                                      Tpelk_ChessMan::PlayerLeft(BodyId(Body, 2), BodyByte(Body, 6));
                                    });
}
