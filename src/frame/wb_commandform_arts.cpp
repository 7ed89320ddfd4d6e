// The command menu's part in creating a martial art: the answer to the
// self-challenge prompt.
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "skills/created/MainWugon.h"
#include "skills/created/created_art_messages.h"

namespace {

// The weapon kind code of a weapon-skill index; 0 for an index no weapon
// kind has.
uint8_t WeaponKindOfSkill(int32_t WeaponSkill) {
  switch (WeaponSkill) {
    case 0: return 11;
    case 1: return 14;
    case 2: return 12;
    case 3: return 15;
    case 4: return 13;
    case 11: return 18;
    default: return 0;
  }
}

}  // namespace

void Twb_CommandForm::AnswerSelfChallenge(bool OK, int32_t WeaponSkill) {
  if (OK) {
    FArtSetNo = WeaponKindOfSkill(WeaponSkill);
    if (MsgSender) MsgSender->SendCreateArtCommand(13, std::string(1, char(WeaponSkill)));
    RequestSelfChallengeBattle(65536);
    return;
  }
  if (MsgSender) MsgSender->SendCreateArtCommand(10, std::string());
  if (MainWugon) MainWugon->Close();
}
