// Entering the world, the arrival on a map and the notices, as far as the
// login and creation stages lead into them: the world stage begins, the own
// man stands on his map, the arrival is reported and system notices reach
// the chat window.
#include "chat/wb_noteform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

void Twb_StageCtrl::OnEnterWorld(const std::string& Body) {
  // From the login or creation stage into the world; the world entry comes
  // once, and a repeated one must not leave the world. The own character
  // exists first: entering the world loads its settings by its id.
  if (!OwnRole) OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = FOwnId;
  if (FStage == 1 || FStage == 2) LeaveStage();
  if (FStage != 3) return;
  const int32_t gameTime = BodyInt32(Body, 0);
  if (SceneCtrl) SceneCtrl->FGameTime = gameTime;
  // The own character's state record: a 16-bit count N of 5-byte item
  // records, then nine equipment records, then the own man's basic record.
  const std::string record = Body.substr(4);
  const size_t n = BodyWord(record, 0);
  const size_t at = 47 + 5 * n;
  const std::string basicRecord = BodyBytes(record, at, 50);
  if (!wb_Mans) return;
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(FOwnId));
  wb_Mans->MyRole->ApplyBasicRecord(basicRecord);
  if (SceneCtrl) SceneCtrl->LoadScene(wb_Mans->MyRole->NowMap);
  if (MenuHandler) MenuHandler->HoveredObject = nullptr;
}

void Twb_StageCtrl::OnMapArrival(const std::string&) {
  if (Commute && Commute->FUseMatchSocket) {
    Commute->FMatchEntered = true;
    FMatchWait = 0;
  }
  if (!SceneCtrl || !SceneCtrl->FMapChanging) return;
  SceneCtrl->FMapChanging = 0;
  if (!MsgSender) return;
  MsgSender->SendAvailability(1);
  MsgSender->ResetLastPosition();
  MsgSender->SendMapArrived();
}

void Twb_StageCtrl::OnNotice(const std::string& Body) {
  if (Body.empty()) throw ERangeError("notice without a kind");
  const std::string text = Body.substr(1);
  if (!NoteForm) return;
  switch (static_cast<uint8_t>(Body[0])) {
    case 1: NoteForm->AddSystemLine(GB("每日公告: ") + text, 10); break;
    case 3: NoteForm->AddSystemLine(GB("系统讯息: ") + text, 12); break;
    case 13: NoteForm->AddSystemLine(text, 14); break;
    default: break;
  }
}
