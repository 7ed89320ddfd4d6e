#include "contests/WCGForm.h"

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "world/wb_player.h"

std::unique_ptr<Tzov_Warkind_19_Form> Warkind19Form;
std::unique_ptr<TZov_WCGSelParty> WCGSelParty;
std::unique_ptr<TZov_WCGForm> WCGForm;

TZov_WCGSelParty::TZov_WCGSelParty() {
  for (Twb_Button*& button : FButtons) button = new Twb_Button(this);
}

void TZov_WCGForm::Open() {
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void Tzov_Warkind_19_Form::SetTalkTarget(int32_t PlayerId) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(PlayerId)) : nullptr;
  if (!player) return;
  FTalkTarget = PlayerId;
  if (NoteForm) NoteForm->AddChatLine(GB("交谈对象设为 ") + player->GetName(), 3, -1, true);
  SelectChannel(1);
}

void Tzov_Warkind_19_Form::SetTalkTargetByName(bool OK, const std::string& Name) {
  if (!OK || !PlayerManager) return;
  const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name));
  if (player) SetTalkTarget(player->FId);
}

bool Tzov_Warkind_19_Form::IsSideMember(int32_t PlayerId) const {
  if (PlayerId == 0) return false;
  for (int32_t id : FSideMembers)
    if (id == PlayerId) return true;
  return false;
}
