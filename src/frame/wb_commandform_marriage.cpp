// The marriage, intimacy and rapport commands of the command menu: the
// intimacy action with its spouse pick, the rapport commands, and the
// answers and picks other parts hand to the menu (proposal, divorce, the
// spouse's divorce request, devotion, paired practice, the pick of map
// effect 36 and the summoning gift).
#include <string>

#include "chat/notice.h"
#include "scene/Mirt_EventClass.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

using namespace CommandMenu;

namespace {

// The cursor shape RunMarriageCommand hands to PickTarget for command 3004; the intimacy pick uses
// IntimacyShape instead.
constexpr int32_t RapportShape = 7;
// Compared with a strict greater-than on all four sides, so 150 is the smallest distance from an
// edge that passes.
constexpr int32_t EdgeMargin = 149;
// These two codes serve twice in GiftTargetPicked: the cursor must hold one of them, and wearing
// one already stops the gift.
constexpr uint16_t GiftItems[] = {23045, 23046};

bool IsGiftItem(uint16_t Item) { return Item == GiftItems[0] || Item == GiftItems[1]; }
bool IsFemaleLook(uint8_t Look) { return Look >= 128; }
bool OnBoat() { return OwnRole && OwnRole->FBoatId != 0; }

// Where a man counts for the intimacy tests: his last walk's destination
// while the own character is on a boat, else where he stands.
void PlaceOf(const Twb_Man& Man, int32_t& X, int32_t& Y) {
  // The own character's boat decides for the other man too, so both ends of a distance are taken
  // from the same kind of position.
  X = OnBoat() ? Man.FLastDestX : Man.GetX();
  Y = OnBoat() ? Man.FLastDestY : Man.GetY();
}

// Without a player directory nobody is known, and the picks that ask here end silently.
bool KnownPlayer(int32_t Id) { return PlayerManager && PlayerManager->IndexOf(Id) >= 0; }

// Only asks the server for leave with subcommand 13; the spouse is picked later, through
// StartTargetPick. The refusals run in order and the first that applies shows its notice and ends
// the command.
void Affection() {
  if (ItemForm && ItemForm->GetBlockingState(2) != 0) return Notice("请勿携带非相关者");
  if (OwnRole && OwnRole->FCartId != 0) return Notice("目前状态，无法使用此指令");
  if (OwnRole && OwnRole->FGender == 1 && OwnRole->FJing < 50) return Notice("精不足,无法使用");
  if (OwnRole && OwnRole->FGender == 2 && OwnRole->FShen < 50) return Notice("神不足,无法使用");
  if (OwnRole && OwnRole->FStates[9] > 30) return Notice("昏迷中......");
  const Twb_Man* own = OwnMan();
  if (!own) return;
  int32_t x = 0, y = 0;
  PlaceOf(*own, x, y);
  // Without a map controller both sizes are 0, so no position can pass the edge test and the place
  // is refused.
  const int32_t width = MapCtrl ? MapCtrl->FMapWidth : 0;
  const int32_t height = MapCtrl ? MapCtrl->FMapHeight : 0;
  // On a map 2000 wide, x = 1850 leaves 150 and passes, while x = 1851 leaves 149 and is refused.
  if (x > EdgeMargin && width - x > EdgeMargin && y > EdgeMargin && height - y > EdgeMargin) {
    if (MsgSender) MsgSender->SendFamilyA3(13, std::string());
  } else {
    Notice("此位置不行");
  }
}

}  // namespace

void Twb_CommandForm::RunMarriageCommand(int32_t Command) {
  switch (Command) {
    case 2027: Affection(); break;
    case 3004:
      if (!InWideStaffRange()) PickTarget(RapportShape, &Twb_CommandForm::RapportTargetPicked);
      break;
    case 3005:
      // Nothing is sent yet: the request leaves from RapportCancelConfirmed, and only on OK.
      Confirm(0, GB("您确定要取消合体对象"), &Twb_CommandForm::RapportCancelConfirmed);
      break;
    case 3006:
      if (!InWideStaffRange() && MsgSender) MsgSender->SendFamily90C(3);
      break;
    default: break;
  }
}

// Every refusal goes through EndAffection, so the server hears of the end and the own man's mark
// is cleared. The successful path does not, and leaves FPickingTarget set while the answer is
// awaited.
void Twb_CommandForm::AffectionTargetPicked() {
  Twb_Man* man = PickedMan();
  const Twb_Man* own = OwnMan();
  if (!man || !own || man == own) return EndAffection();
  if (!OwnRole || man->FId != OwnRole->FSpouseId) {
    Notice("对方必须是自己的配偶");
    return EndAffection();
  }
  if (IsFemaleLook(own->GetLook()) == IsFemaleLook(man->GetLook())) {
    Notice("请选择适当人选");
    return EndAffection();
  }
  int32_t ox = 0, oy = 0, sx = 0, sy = 0;
  PlaceOf(*own, ox, oy);
  PlaceOf(*man, sx, sy);
  // Widened to 64 bits before subtracting, because a difference above 46340 has a square that no
  // longer fits in 32 bits.
  const int64_t dx = int64_t(ox) - sx, dy = int64_t(oy) - sy;
  // This only chooses the notice for far targets, since the box below is the tighter test: its
  // corner (85, 40) gives 7225 + 1600 = 8825, well under 12101.
  if (dx * dx + dy * dy >= 12101) {
    Notice("距离太远");
    return EndAffection();
  }
  // The accepted box is 85 to each side and 40 up or down, both inclusive.
  if (dx > 85 || dx < -85 || dy >= 41 || dy <= -41) {
    Notice("对方要站在圈圈内");
    return EndAffection();
  }
  if (MsgSender) MsgSender->SendFamilyA3(9, Twb_MsgSender::IntToLEBytes4(man->FId));
  Notice("爱的讯息已送出，请耐心等候");
}

void Twb_CommandForm::StartTargetPick() {
  FPickingTarget = 1;
  PickTarget(IntimacyShape, &Twb_CommandForm::AffectionTargetPicked);
}

// The common way out of an intimacy pick: it drops the picking flag, clears the own man's flight
// mark, reports subcommand 11 and releases the cursor. The report is sent even when the own man is
// not in the list.
void Twb_CommandForm::CancelCursorCommand() {
  FPickingTarget = 0;
  if (wb_Mans) {
    const int32_t index = wb_Mans->IndexOf(OwnId());
    if (index >= 0) wb_Mans->ClearFlight(index);
  }
  if (MsgSender) MsgSender->SendFamilyA3(11, std::string());
  EndCursorMode();
}

void Twb_CommandForm::EndAffection() { CancelCursorCommand(); }

void Twb_CommandForm::ProposalTargetPicked() {
  Twb_Man* man = PickedMan();
  if (!man || man == OwnMan()) return;
  // Tested before the directory lookup, so a merchant look gets this notice even if its id belongs
  // to no known player.
  if (IsMerchantCode(man->GetLook())) return Notice("选择的对象无法联姻");
  if (!KnownPlayer(man->FId)) return;
  if (MsgSender) MsgSender->SendFamily8A06(man->FId);
  Notice("讯息已送出等待回应");
}

void Twb_CommandForm::DivorceConfirmed(bool OK, int32_t) {
  if (!OK || !OwnRole) return;
  // The spouse is looked up by name but the request carries FSpouseId, so both fields have to be
  // filled. A missing directory counts as not online.
  const int index = PlayerManager ? PlayerManager->IndexOfName(OwnRole->FSpouseName) : -1;
  if (index < 0) return Notice("此人目前不在线上");
  if (MsgSender) MsgSender->SendFamily8A0B(OwnRole->FSpouseId);
}

void Twb_CommandForm::PaidDivorceConfirmed(bool OK, int32_t) {
  if (OK && MsgSender) MsgSender->SendFamily8AText(18, std::string());
}

// A refusal is sent as well, as 2 against 1 for consent, unlike the confirmations here that stay
// silent on cancel.
void Twb_CommandForm::DivorceRequestAnswered(bool OK, int32_t Requester) {
  if (MsgSender) MsgSender->SendFamily8A0C(Requester, OK ? 1 : 2);
}

void Twb_CommandForm::DevotionAnswered(bool OK, int32_t) {
  if (!OK || SceneMap() != 4345 || !EventPack || !NPCManager) return;
  // The source is NPC 0 of this map; if there is none, event 17 is still triggered with a default
  // source.
  const Twb_NPC* npc = NPCManager->GetNpc(0);
  TEffectSource source;
  if (npc) {
    source.Kind = TEffectSource::Npc;
    source.Id = npc->FNumber;
  }
  EventPack->TriggerEvent(17, source);
}

void Twb_CommandForm::PairPracticeAnswered(bool OK, int32_t Inviter) {
  if (MsgSender) MsgSender->SendFamily94(2, Inviter, OK ? 1 : 2, std::string());
}

void Twb_CommandForm::EventManPicked() {
  Twb_Man* man = PickedMan();
  if (!man || man == OwnMan() || !KnownPlayer(man->FId)) return;
  if (MsgSender) MsgSender->SendFamily8A0E(man->FId);
}

void Twb_CommandForm::GiftTargetPicked() {
  Twb_Man* man = PickedMan();
  const Twb_Man* own = OwnMan();
  if (!man || !own || man == own) return EndGiftPick();
  const int64_t dx = int64_t(own->GetX()) - man->GetX(), dy = int64_t(own->GetY()) - man->GetY();
  // At 109 pixels straight across the sum is 11881 and passes; at 110 it is 12100 and is refused.
  if (dx * dx + dy * dy > 12099) {
    Notice("距离太远");
    return EndGiftPick();
  }
  // The item and the worn slot are read before EndGiftPick, so the request does not depend on what
  // ending the cursor mode leaves in the cursor.
  const uint16_t item = MouseCursor ? MouseCursor->FItemCode : 0;
  const bool wearing = OwnRole && IsGiftItem(uint16_t(OwnRole->FEquipment[8].ItemId));
  EndGiftPick();
  if (wearing || !IsGiftItem(item) || !MsgSender) return;
  // The target's id goes first in four bytes, then the item in two, low byte first: 23045 is
  // 0x5A05 and leaves as 05 5A.
  MsgSender->SendTournamentCommand(
      0x33, Twb_MsgSender::IntToLEBytes4(man->FId) + Twb_MsgSender::WordToLEBytes2(item));
  Notice("询问讯息已送出，请耐心等候");
}

void Twb_CommandForm::EndGiftPick() { EndCursorMode(); }

void Twb_CommandForm::RapportTargetPicked() {
  Twb_Man* man = PickedMan();
  if (!man) return;
  // A negative id means there is nobody to ask, and the pick ends without a notice.
  const int32_t id = man->GetSoloTargetId2();
  if (id >= 0 && MsgSender) MsgSender->SendFamily90(1, id);
}

void Twb_CommandForm::RapportCancelConfirmed(bool OK, int32_t) {
  if (OK && MsgSender) MsgSender->SendFamily90C(4);
}
