/*
 * Opens the NPC dialogue and acts on the answer line that is clicked. MouseDown stores the line in
 * FChoice and the dialogue's kind picks the method that answers it. A headquarters answer selects
 * the battle map before it joins or watches. Every answer these methods know ends in Close, which
 * gives the window up, so nothing may use the object after that call.
 */
#include "social/service_windows.h"

#include "battle/battle_joins.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/tables/staff_ids.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_org.h"

std::unique_ptr<TDorv_NpcTalk> Dorv_NpcTalk;

namespace {

// Line i covers 230 + 18 * i to 246 + 18 * i, both ends included, which leaves one pixel between
// lines.
constexpr int32_t AnswerLeft = 203, AnswerRight = 551, AnswerTop = 230, AnswerPitch = 18,
                  AnswerHeight = 16, AnswerLines = 4;
// Headquarters k is fought on map 9605 + k.
constexpr int32_t HqBattleMapBase = 9605;

bool OwnInTeam() { return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FGroup; }

void SelectMap(int32_t Map) {
  if (MenuHandler) MenuHandler->FSelectedMap = Map;
}

}  // namespace

void OpenNpcTalk(uint8_t Kind) {
  Dorv_NpcTalk = std::make_unique<TDorv_NpcTalk>(Kind);
  if (MenuHandler) MenuHandler->AddForm(Dorv_NpcTalk.get());
  Dorv_NpcTalk->Open();
}

void TDorv_NpcTalk::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t i = 0; i < AnswerLines; ++i)
    if (x >= AnswerLeft && x <= AnswerRight && y >= AnswerTop + AnswerPitch * i &&
        y <= AnswerTop + AnswerPitch * i + AnswerHeight) {
      FChoice = i + 1;
      break;
    }
  if (FKind == 2) AnswerGuard();
  else if (FKind == 3) AnswerScriptedBattle();
}

void TDorv_NpcTalk::AnswerGuard() {
  const bool joining = FChoice == 1 || FChoice == 2;
  // Ids in the staff range may take neither side: the window closes without a notice. Watching
  // stays open to them.
  if (joining && OwnRole && NarrowStaffIdRange.Contains(OwnRoleId())) return Close();
  // 0 without a manager, which fails the 1 to 8 checks below.
  const int32_t hq = OrgManager ? OrgManager->FBidHq : 0;
  switch (FChoice) {
    case 1:
      if (OwnInTeam()) {
        Notice("组队不能进入");
      } else if (hq >= 1 && hq <= 8) {
        const uint16_t own = OwnRole ? OwnRoleOrgId() : 0;
        // An own id of 0 means no organisation and must not match an entry of 0. Headquarters 3
        // reads entry 2 and is fought on map 9608.
        if (own != 0 && OrgManager->FHqOrgIds[hq - 1] == own) {
          Notice("守方不能加入攻方");
        } else {
          SelectMap(HqBattleMapBase + hq);
          JoinHqAttack();
        }
      }
      return Close();
    case 2:
      if (OwnInTeam()) {
        Notice("组队不能进入");
      } else if (hq >= 1 && hq <= 8) {
        SelectMap(HqBattleMapBase + hq);
        JoinHqDefence();
      }
      return Close();
    case 3:
      // Without a headquarters there is no battle map (9605 is another's).
      if (hq >= 1 && hq <= 8) {
        SelectMap(HqBattleMapBase + hq);
        WatchHqBattle();
      }
      return Close();
    case 4:
      return Close();
    default:
      return;
  }
}

void TDorv_NpcTalk::AnswerScriptedBattle() {
  switch (FChoice) {
    case 1:
      if (OwnInTeam()) Notice("组队不能进入");
      else JoinScriptedBattle();
      return Close();
    case 2:
      WatchScriptedBattle();
      return Close();
    case 3:
      return Close();
    // The fourth line has no answer here, so the window stays open.
    default:
      return;
  }
}

void TDorv_NpcTalk::Close() {
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  if (Dorv_NpcTalk.get() != this) {
    if (MenuHandler) MenuHandler->RemoveForm(this);
  } else if (MenuHandler) {
    // The global is already empty when the handler takes the window over.
    MenuHandler->DisposeForm(Dorv_NpcTalk.release());
  } else {
    Dorv_NpcTalk.reset();
  }
}
