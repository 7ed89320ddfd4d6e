// Message 181: the social and festival events: the paired practice
// (sub-codes 1-4), rests (5-8), the organisation sieges (9-12 and 34), the
// festival quiz's end (16), renaming (28-31) and the tournament champion
// (35); the others are taken and dropped. The festival quiz (15) and the
// riddle lanterns (17-25) are the events', the auction search (26, 27) and
// statistics (32) the trade's.
#include <string>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "games/messages/message_handlers.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/DrillWugon.h"
#include "social/org/siege_windows.h"
#include "social/service_windows.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// The name of a player of the directory; empty for one it does not hold.
std::string DirectoryName(int32_t Id) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
  return player ? player->GetName() : std::string();
}

// A player of the directory invites the own character to practise their
// paired art (1) or refused to (3); the answer goes out through the
// command menu.
void OnPairPractice(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const std::string name = DirectoryName(id);
  if (name.empty()) return;
  if (Body[0] == 3) {
    if (NoteForm) NoteForm->AddNotice(name + GB("不愿意与你一起修练合体武功"), 0);
    return;
  }
  if (!CommandForm || !OKCancelForm) return;
  CommandForm->FTargetId = id;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      id, name + GB("想与你一起修练合体武功，你愿意吗？"),
      [menu](bool OK, int32_t Inviter) { menu->PairPracticeAnswered(OK, Inviter); },
      TDialogOwner(*menu));
}

// The paired practice starts: a timed cursor action, whose end the scene
// tick reports to the server.
void OnPairPracticeCursor(Twb_StageCtrl&, uint8_t, const std::string&) {
  constexpr int32_t PracticeShape = 78;
  if (MouseCursor) MouseCursor->SetActionCursor(2, PracticeShape, "cursor\\cur31_02.ani");
}

// A player's new name; his character shows it too.
void OnPlayerRenamed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  if (!PlayerManager) return;
  if (Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(id)))
    player->SetName(BodyRest(Body, 5));
}


void SubcodeIgnored(Twb_StageCtrl&, uint8_t, const std::string&) {}

// A working cursor at Shape over the rest: the scene counts the rest's time
// from now and the cursor's time-up reports its end.
void RestCursor(int32_t Shape) {
  if (MouseCursor) MouseCursor->SetActionCursor(2, Shape, "cursor\\cur40_02.ani");
}

// Sub-codes 5 (a rest) and 7 (a night's rest) began or were refused; 8
// ended the night's rest.
void OnRest(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0), result = BodyByte(Body, 1);
  if (sub == 5) {
    if (result == 1) {
      RestCursor(66);
      Notice("休息中...");
    }
    if (result == 2) Notice("要隔30分钟");
    return;
  }
  if (result == 2) return Notice("休息失败");
  if (result != 1) return;
  if (sub == 7) {
    RestCursor(60);
    return Notice("过夜休息...");
  }
  if (OwnRole) {
    OwnRole->FJing = OwnRole->FMaxJing;
    OwnRole->FQi = OwnRole->FMaxQi;
    OwnRole->FShen = OwnRole->FMaxShen;
    OwnRole->FNeili = OwnRole->FMaxNeili;
    OwnRole->FSatiety = 100;
    OwnRole->FThirst = 100;
  }
  Notice("结束休息,你感到精神饱满.");
}

// Sub-code 6: [jing:2][qi:4][shen:2][poison + 20000:2][chill:2] after a rest.
// A bite and a chill may both come of it: both are noted.
void OnRestResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  RecordReader r(Body, 1);
  const uint16_t jing = r.U16();
  const int32_t qi = r.I32();
  if (qi < 0) throw ERangeError("negative qi");
  const uint16_t shen = r.U16(), poison = r.U16(), chill = r.U16();
  constexpr uint16_t NoPoison = 20000;
  constexpr int PoisonState = 5, ChillState = 9;
  if (!OwnRole) return;
  OwnRole->FJing = jing;
  OwnRole->FQi = qi;
  OwnRole->FShen = shen;
  if (poison != NoPoison) OwnRole->FStates[PoisonState] = int16_t(uint16_t(poison - NoPoison));
  if (chill != 0) OwnRole->FStates[ChillState] = int16_t(chill);
  OwnRole->UpdateManStateFlags();
  Notice(GB("休息结束，目前的精：") + std::to_string(jing) + GB("  气：") + std::to_string(qi) + GB("  神：") +
         std::to_string(shen));
  if (poison != NoPoison) Notice("因为被小毒虫咬到以致中毒");
  if (chill != 0) Notice("刚刚睡觉时受到风寒现在昏迷中");
}

// Sub-code 16: the server's verdict ends the festival quiz. Only a running
// quiz game is ended: another game of the scene goes on. The quiz leaves the
// scene mode as it was, so the running kind tells it.
void OnFestivalQuizEnd(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  constexpr uint32_t QuizGame = 17;
  const uint8_t result = BodyByte(Body, 1);
  MiniGameWon = result == 1 ? 1 : 0;
  if (result == 1) Notice("成功");
  if (SceneCtrl && SceneCtrl->FMiniGameRunning && SceneCtrl->FMiniGameKind == QuizGame)
    SceneCtrl->EndMiniGame();
}

// Sub-codes 28, 29 and 31: the own character's new name taken, refused
// because another player has it, or asked for; the question cannot be
// cancelled.
void OnRename(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub == 28) return Notice("更名成功");
  if (sub == 29) Notice("此名字已有人使用");
  Stage.AskRename();
}

}  // namespace

void Games::RegisterMessage181(SubcodeTable& message181) {
  message181.Register(0, 0, "HandleSocialEventMessage", SubcodeIgnored);
  message181.Register(1, 1, "OnPairPractice", OnPairPractice);
  message181.Register(2, 2, "OnPairPracticeCursor", OnPairPracticeCursor);
  message181.Register(3, 3, "OnPairPractice", OnPairPractice);
  // The joint-practice partner left: the practice window goes.
  message181.Register(4, 4, "HandleSocialEventMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { ClosePracticeWindow(); });
  message181.Register(5, 5, "HandleSocialEventMessage", OnRest);
  message181.Register(6, 6, "HandleSocialEventMessage", OnRestResult);
  message181.Register(7, 8, "HandleSocialEventMessage", OnRest);
  // The organisation sieges: the guard's dialogue (kind 1 for the leader,
  // who may book; the timetable for the others; kind 2 asks which side to
  // join), the booking window and the booking's result.
  message181.Register(9, 9, "RecvEventReply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (OrgManager && OrgManager->GetMyRank() == 1) {
      if (!Dorv_NpcTalk) OpenNpcTalk(1, BodyRest(Body, 1));
    } else {
      OpenSiegeTimetable(BodyRest(Body, 1), false);
    }
  });
  message181.Register(10, 10, "RecvEventReply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!Dorv_NpcTalk) OpenNpcTalk(2, BodyRest(Body, 1));
  });
  message181.Register(11, 11, "RecvEventReply",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { OpenSiegeBooking(BodyRest(Body, 1)); });
  message181.Register(12, 12, "RecvEventReply",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { ReportSiegeBooking(BodyRest(Body, 1)); });
  message181.Register(13, 14, "HandleSocialEventMessage", SubcodeIgnored);
  message181.Register(16, 16, "HandleSocialEventMessage", OnFestivalQuizEnd);
  message181.Register(28, 29, "AnswerRename", OnRename);
  message181.Register(30, 30, "OnPlayerRenamed", OnPlayerRenamed);
  message181.Register(31, 31, "AnswerRename", OnRename);
  message181.Register(33, 33, "HandleSocialEventMessage", SubcodeIgnored);
  message181.Register(34, 34, "RecvEventReply",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { OpenSiegeRanking(BodyRest(Body, 1)); });
  // The tournament champion replaced: the union statue of the map follows.
  message181.Register(35, 35, "HandleSocialEventMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                        if (RankUnion) RankUnion->Read(BodyRest(Body, 1));
                        if (NPCManager) NPCManager->RefreshUnionStatue();
                      });
  message181.Register(36, 255, "HandleSocialEventMessage", SubcodeIgnored);
}
