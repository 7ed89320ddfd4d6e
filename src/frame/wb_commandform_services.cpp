// The services behind several commands of the command menu and a few
// receive handlers: the cursor targets of the public-enemy capture, of the
// two targeted martial-art commands and of the sea departure; the battles
// of a capture, a jail escape and a self-challenge; the auction lookup with
// its history file; the tips; the light and effect lists; and the tests of
// jail maps, weapon kinds, wedding invitations and art creation.
#include <string>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

using namespace CommandMenu;

namespace {

const std::initializer_list<TRange> InnMaps = {{1309, 1310}, {2822, 2823}, {3309, 3310},
                                               {3320, 3321}};

}  // namespace

void Twb_CommandForm::OnCaptureTarget() {
  if (MenuHandler && MenuHandler->HoveredObject.Empty()) return;
  Twb_Man* man = PickedMan();
  if (man && InRanges(InnMaps, Scene())) return Notice("客栈内无法攻击");
  if (!man || man == OwnMan()) return Notice("欲抓拿门派公敌请点选玩家");
  const Twb_Man* own = OwnMan();
  if (!own || !own->FPlayer || own->FPlayer->FSectId == 0)
    return Notice("你目前未加入任何门派，不可使用抓拿公敌指令");
  if (man->FId == -1) return;
  FCaptureTarget = man->FId;
  if (MsgSender) MsgSender->SendJailValue(man->FId);
}

void Twb_CommandForm::StartCaptureBattle() {
  const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(FCaptureTarget) : nullptr;
  if (!man) return;
  const int32_t target = man->GetFightTargetId();
  if (!wb_Mans->CanReach(man->FId)) return;
  StartPreparedBattle(target, 1, 7, 0, 1, 1);
}

namespace {
void ArtTarget(uint8_t SubCode) {
  Twb_Man* man = PickedMan();
  if (!man || !CommandForm) return;
  const int index = PlayerManager ? PlayerManager->IndexOf(man->FId) : -1;
  if (index >= 0) CommandForm->FTargetName = PlayerManager->GetPlayer(index)->GetName();
  if (MsgSender) MsgSender->SendFamily94(SubCode, man->FId, 0, std::string());
}
}  // namespace

void Twb_CommandForm::OnArtTargetA() { ArtTarget(12); }
void Twb_CommandForm::OnArtTargetB() { ArtTarget(23); }
