// The receive dispatcher: every received message goes by its code to its
// handler, each in its own exception guard. The shell's own handlers are
// registered here.
#include <exception>

#include "battle/DZ_Unit.h"
#include "net/wb_commute.h"
#include "platform/frame_changes.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"

void Twb_StageCtrl::Dispatch(int32_t Code, const std::string& Body) {
  FReceiveTable->Dispatch(*this, Code, Body);
}

void Twb_StageCtrl::DrainMessages() {
  int32_t code;
  std::string body;
  while (Commute && Commute->TakeMessage(code, body)) {
    // A message may change anything the frame shows.
    MarkFrameChanged();
    try {
      Dispatch(code, body);
    } catch (const std::exception& error) {
      // A failing handler loses only its own message; what it changed before
      // the failure stays changed. The one line says which handler it was.
      LogError("receive " + FReceiveTable->Describe(code, body) + " failed: " + error.what());
    }
  }
}

void Twb_StageCtrl::ForwardBattleMessage(uint8_t Code, const std::string& Body) {
  if (DZ) DZ->ReceiveBattleMessage(Code, Body);
}

void Shell::RegisterHandlers(ReceiveTable& Table) {
  // The login result, the account messages, the world entry and the notices.
  static const struct {
    uint8_t Code;
    const char* Name;
    void (Twb_StageCtrl::*Handler)(const std::string&);
  } Login[] = {
      {1, "OnLoginResult", &Twb_StageCtrl::OnLoginResult},
      {3, "OnCode3", &Twb_StageCtrl::OnCode3},
      {5, "OnDisconnectNotice", &Twb_StageCtrl::OnDisconnectNotice},
      {22, "OnPasswordResult", &Twb_StageCtrl::OnPasswordResult},
      {37, "OnCreateRoleResult", &Twb_StageCtrl::OnCreateRoleResult},
      {54, "OnRoleDeleted", &Twb_StageCtrl::OnRoleDeleted},
      {142, "OnChecksumRequest", &Twb_StageCtrl::OnChecksumRequest},
      {148, "OnReferrerPrompt", &Twb_StageCtrl::OnReferrerPrompt},
      {157, "OnAccountPoints", &Twb_StageCtrl::OnAccountPoints},
      {255, "OnShowLength", &Twb_StageCtrl::OnShowLength},
      {20, "OnNotice", &Twb_StageCtrl::OnNotice},
      {30, "OnEnterWorld", &Twb_StageCtrl::OnEnterWorld},
      {49, "OnMapArrival", &Twb_StageCtrl::OnMapArrival},
      // Entering the world and map changes.
      {8, "OnOwnMapChange", &Twb_StageCtrl::OnOwnMapChange},
      {113, "OnManTeleport", &Twb_StageCtrl::OnManTeleport},
      {28, "OnTeamFollow", &Twb_StageCtrl::OnTeamFollow},
      // Characters, ground items and relics, the own character's state.
      {2, "OnMenAppear", &Twb_StageCtrl::OnMenAppear},
      {48, "OnMenAppearance", &Twb_StageCtrl::OnMenAppearance},
      {97, "OnMenEnter", &Twb_StageCtrl::OnMenEnter},
      {98, "OnManLeave", &Twb_StageCtrl::OnManLeave},
      {6, "OnMenWalk", &Twb_StageCtrl::OnMenWalk},
      {7, "OnManPlace", &Twb_StageCtrl::OnManPlace},
      {19, "OnManEmote", &Twb_StageCtrl::OnManEmote},
      {21, "OnNickname", &Twb_StageCtrl::OnNickname},
      {23, "OnEquip", &Twb_StageCtrl::OnEquip},
      {24, "OnUnequip", &Twb_StageCtrl::OnUnequip},
      {29, "OnManFallen", &Twb_StageCtrl::OnManFallen},
      {64, "OnPlayerRecords", &Twb_StageCtrl::OnPlayerRecords},
      {96, "OnPlayersOnline", &Twb_StageCtrl::OnPlayersOnline},
      {67, "OnSectRecord", &Twb_StageCtrl::OnSectRecord},
      {68, "OnOrgRecords", &Twb_StageCtrl::OnOrgRecords},
      {69, "OnPartyMembers", &Twb_StageCtrl::OnPartyMembers},
      {126, "OnManFlash", &Twb_StageCtrl::OnManFlash},
      {130, "OnManKind", &Twb_StageCtrl::OnManKind},
      {134, "OnManFollower", &Twb_StageCtrl::OnManFollower},
      {135, "OnManMarkLevel", &Twb_StageCtrl::OnManMarkLevel},
      {150, "OnPlayerSect", &Twb_StageCtrl::OnPlayerSect},
      {158, "OnManItemEffect", &Twb_StageCtrl::OnManItemEffect},
      {167, "OnManBadge", &Twb_StageCtrl::OnManBadge},
      {61, "OnGroundItems", &Twb_StageCtrl::OnGroundItems},
      {66, "OnRelics", &Twb_StageCtrl::OnRelics},
      {131, "OnRelicsAdded", &Twb_StageCtrl::OnRelicsAdded},
      {132, "OnRelicRefused", &Twb_StageCtrl::OnRelicRefused},
      {13, "OnItemsDropped", &Twb_StageCtrl::OnItemsDropped},
      {53, "OnItemsGone", &Twb_StageCtrl::OnItemsGone},
      {16, "OnDropRefused", &Twb_StageCtrl::OnDropRefused},
      {168, "OnDropDone", &Twb_StageCtrl::OnDropDone},
      {17, "OnOwnedItemGone", &Twb_StageCtrl::OnOwnedItemGone},
      {41, "OnRelicPermission", &Twb_StageCtrl::OnRelicPermission},
      {11, "OnItemCount", &Twb_StageCtrl::OnItemCount},
      {36, "OnItemsGiven", &Twb_StageCtrl::OnItemsGiven},
      {99, "OnVitalMaxima", &Twb_StageCtrl::OnVitalMaxima},
      {114, "OnRoleValues", &Twb_StageCtrl::OnRoleValues},
      {118, "OnRoleValues3", &Twb_StageCtrl::OnRoleValues3},
      {123, "OnAttributes", &Twb_StageCtrl::OnAttributes},
      {128, "OnArtProgress", &Twb_StageCtrl::OnArtProgress},
      {147, "OnItemState", &Twb_StageCtrl::OnItemState},
      {159, "OnRoleRecord", &Twb_StageCtrl::OnRoleRecord},
      {138, "OnRoleNotice", &Twb_StageCtrl::OnRoleNotice},
      {153, "OnRoleEffect", &Twb_StageCtrl::OnRoleEffect},
      {129, "OnSceneSwitch", &Twb_StageCtrl::OnSceneSwitch},
      {51, "OnClockValues", &Twb_StageCtrl::OnClockValues},
      {161, "OnBountyStates", &Twb_StageCtrl::OnBountyStates},
      {162, "OnBountyTaken", &Twb_StageCtrl::OnBountyTaken},
      {149, "OnMapMarks", &Twb_StageCtrl::OnMapMarks},
      // Battle start; martial arts, practice and rebirth.
      {170, "OnArtsList", &Twb_StageCtrl::OnArtsList},
      {104, "OnStudyReply", &Twb_StageCtrl::OnStudyReply},
      {112, "OnPracticeResult", &Twb_StageCtrl::OnPracticeResult},
      {111, "OnNeiliResult", &Twb_StageCtrl::OnNeiliResult},
      {110, "OnReadiedArt", &Twb_StageCtrl::OnReadiedArt},
      {122, "OnArtsRemoved", &Twb_StageCtrl::OnArtsRemoved},
      {143, "OnArtUseResult", &Twb_StageCtrl::OnArtUseResult},
      {127, "OnIntimidateResult", &Twb_StageCtrl::OnIntimidateResult},
      {117, "OnConsider", &Twb_StageCtrl::OnConsider},
      {176, "OnRebirth", &Twb_StageCtrl::OnRebirth},
      {209, "OnBattleStart", &Twb_StageCtrl::OnBattleStart},
      // Rest, jail and dialogue.
      {139, "OnRestPrice", &Twb_StageCtrl::OnRestPrice},
      {95, "OnRestResult", &Twb_StageCtrl::OnRestResult},
      {94, "OnTalkText", &Twb_StageCtrl::OnTalkText},
      {175, "OnJail", &Twb_StageCtrl::OnJail},
      // Chat lines and notices.
      {4, "OnChatLine", &Twb_StageCtrl::OnChatLine},
      {120, "OnSellLine", &Twb_StageCtrl::OnSellLine},
      {199, "OnServiceChat", &Twb_StageCtrl::OnServiceChat},
  };
  for (const auto& entry : Login) {
    const auto handler = entry.Handler;
    Table.Register(entry.Code, entry.Name,
                   [handler](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
                     (Stage.*handler)(Body);
                   });
  }

  // Message 50: duel challenges (0-2), battle-side values (3-11); from 12 on
  // the events of the NPC and event subsystem.
  SubcodeTable& message50 = Table.Split(50, "OnDuelMessage");
  message50.Register(0, 2, "OnDuelMessage",
                     [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
                       Stage.OnDuelMessage(Body);
                     });
  message50.Register(3, 11, "OnBattleSideValues",
                     [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
                       Stage.OnBattleSideValues(Body);
                     });
  // Message 151: message sending (1-10), ball-card trade (11-30) and lotto
  // (31-50), filled by their subsystems; other sub-codes are ignored.
  Table.Split(151, "OnCode151");
  // Message 187: the inside of a house and the tax reminders. Message 188:
  // houses, land, logistics and bank lists, the weather, the wish lanterns
  // and the important-notice strip's text ('B').
  Table.Split(187, "RecvHomeLayout");
  Table.Split(188, "RecvHouseService");
  // Message family 190: small answers of many features told apart by the
  // first body byte, each registered by the folder of its feature.
  Table.Split(190, "OnFamily190");
  // Messages 181 (the social and festival events) and 184 (the activities):
  // each sub-code registered by the folder of its feature.
  Table.Split(181, "HandleSocialEventMessage");
  Table.Split(184, "HandleActivityMessage");
  // Message 26: results of many requests, filled by the social services and
  // by the owners of the jobs', shop's, compound's and lottery's answers.
  Table.Split(26, "RecvResult");
  // Message 189: the family of small features (events), with the stalls'
  // sub-codes (trade).
  Table.Split(189, "HandleMsg189Features");

  for (uint8_t code : {115, 121, 144})
    Table.Register(code, "OnServerList",
                   [](Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body) {
                     Stage.OnServerList(Code, Body);
                   });

  const ReceiveHandler forward = [](Twb_StageCtrl& Stage, uint8_t Code,
                                    const std::string& Body) {
    Stage.ForwardBattleMessage(Code, Body);
  };
  Table.Register(198, "ForwardBattleMessage", forward);
  Table.Register(210, 251, "ForwardBattleMessage", forward);
  Table.Register(253, "ForwardBattleMessage", forward);
}
