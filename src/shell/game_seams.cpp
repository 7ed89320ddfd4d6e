#include "shell/game_seams.h"

#include <utility>

#include "battle/DZ_Fight_Unit.h"
#include "chat/chat_lists.h"
#include "chat/wb_noteform.h"
#include "engine/item_rows.h"
#include "engine/wb_db.h"
#include "events/Gorp_PassForm.h"
#include "events/dorv_form.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/item_table.h"
#include "shell/wb_stage.h"
#include "skills/skill_windows.h"
#include "tools/account/qrenc.h"
#include "ui/toolkit_game.h"
#include "ui/tul_textinput.h"
#include "world/wb_man.h"

namespace {

// While a battle runs or the own man is aboard a ship the throttled queue
// is sent whole.
bool GameSendsUnlimited() {
  if (DZ_Fight) return true;
  return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FAboard != 0;
}

class GameOfRequests final : public TMsgSenderGame {
public:
  bool OwnMan(int32_t& X, int32_t& Y, int32_t& Map) override {
    if (!wb_Mans || !wb_Mans->MyRole) return false;
    X = wb_Mans->MyRole->GetX();
    Y = wb_Mans->MyRole->GetY();
    Map = wb_Mans->MyRole->NowMap;
    return true;
  }
  bool RaceProgress(int32_t& Route, int32_t& Point, int32_t& Finish) override {
    if (!OwnRole) return false;
    Route = OwnRole->FRaceRoute;
    Point = OwnRole->FRacePoint;
    Finish = OwnRole->FRaceFinish;
    return true;
  }
  void SetRacePoint(int32_t Point) override {
    if (OwnRole) OwnRole->FRacePoint = Point;
  }
  void ClearRaceFinish() override {
    if (OwnRole) OwnRole->FRaceFinish = 0;
  }
  void Notice(const std::string& Text) override {
    if (NoteForm) NoteForm->AddNotice(Text, 0);
  }
  void CancelHeldWalk() override {
    if (StageCtrl) StageCtrl->CancelPendingMove();
  }
};

GameOfRequests RequestGame;

class GameOfToolkit final : public TToolkitGame {
public:
  void CreateCoreWindows() override {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  void FreeCoreWindows() override {
    // The chat-list editor, made when first needed, goes with them.
    Dorv_StopListen.reset();
    Dorv_Form.reset();
  }
  void Notice(const std::string& Text) override {
    if (NoteForm) NoteForm->AddNotice(Text, 0);
  }
  void DrawOverlay() override {
    if (NoteForm) NoteForm->DrawOverlay();
  }
  bool MiniGameRunning() override { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame; }
  bool ClosesItself(const Twb_GrBasic& Window) override {
    return dynamic_cast<const TDorv_Form*>(&Window) != nullptr ||
           dynamic_cast<const TDorv_StudyWugon*>(&Window) != nullptr;
  }
  void ConfirmSkillRemoval(const std::string& Password, const std::string& SecretCode,
                           const std::string& Both) override {
    if (!VW_DelSKillForm) return;
    Twb_MsgSender* sender = MsgSender.get();
    if (sender && !VW_DelSKillForm->FSkillText.empty())
      sender->SendDeleteRole(VW_DelSKillForm->FSkillNumber, Password, SecretCode,
                             VW_DelSKillForm->FSkillText);
    for (const std::string& level : VW_DelSKillForm->FLevelTexts)
      if (sender) sender->SendStallCommand(5, Both + level);
    if (MenuHandler)
      MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(VW_DelSKillForm.release()));
    else
      VW_DelSKillForm.reset();
  }
  std::string TakeServerMoveAddress() override {
    if (!Dorv_Form) return std::string();
    return std::exchange(Dorv_Form->FServerAddress, std::string());
  }
};

GameOfToolkit ToolkitOfGame;

}  // namespace

void InstallGameSeams() {
  SendsUnlimited = &GameSendsUnlimited;
  MsgSenderGame = &RequestGame;
  RegisterCachePicProvider(QRcodeCachePictures());
  RegisterCachePicProvider(PassFormCachePictures());
  ItemRows = &ItemTableRowsView();
  ToolkitGame = &ToolkitOfGame;
  FriendListGame = &ChatFriendLists();
}
