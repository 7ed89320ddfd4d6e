// Message 181: the social and festival events. The paired practice (sub-codes
// 1-4), the organisation sieges (9-12 and 34), a player's new name (30), the
// ranks of the own auction items (32) and the tournament champion (35) are
// handled; the others wait for their owners as named placeholders.
#include <string>

#include "chat/wb_noteform.h"
#include "events/dorv_form.h"
#include "frame/wb_commandform.h"
#include "games/messages/message_handlers.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/DrillWugon.h"
#include "social/org/siege_windows.h"
#include "social/service_windows.h"
#include "trade/auction.h"
#include "platform/gb_text.h"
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

}  // namespace

void Games::RegisterMessage181(SubcodeTable& message181) {
  message181.Placeholder(0, 0, "OnCode181");
  message181.Register(1, 1, "OnPairPractice", OnPairPractice);
  message181.Register(2, 2, "OnPairPracticeCursor", OnPairPracticeCursor);
  message181.Register(3, 3, "OnPairPractice", OnPairPractice);
  // The joint-practice partner left: the practice window goes.
  message181.Register(4, 4, "OnCode181",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { ClosePracticeWindow(); });
  message181.Placeholder(5, 8, "OnCode181");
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
  message181.Placeholder(13, 29, "OnCode181");
  message181.Register(30, 30, "OnPlayerRenamed", OnPlayerRenamed);
  message181.Placeholder(31, 31, "OnCode181");
  // The ranks of the own auction items in the channel queues.
  message181.Register(32, 32, "OnLuckGameMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { ReadMyItemRanks(Body, 1); });
  message181.Placeholder(33, 33, "OnCode181");
  message181.Register(34, 34, "RecvEventReply",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { OpenSiegeRanking(BodyRest(Body, 1)); });
  // The tournament champion replaced: the union statue of the map follows.
  message181.Register(35, 35, "OnCode181",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                        if (RankUnion) RankUnion->Read(BodyRest(Body, 1));
                        if (NPCManager) NPCManager->RefreshUnionStatue();
                      });
  message181.Placeholder(36, 255, "OnCode181");
}
