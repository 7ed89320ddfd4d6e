// The fight, challenge and duel commands of the command menu: PK and escort
// robbing, evaluation, the call for help, challenges, spars and duels with
// their wait dialog, joining and watching battles, intimidation, the
// public-enemy capture, begging and alms; and the answers to an incoming
// challenge and to the free-PK notice.
#include <string>
#include <vector>

#include "chat/notice.h"
#include "chat/spar_invite.h"
#include "frame/dorv_form.h"
#include "frame/frame_scenes.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/tick_clock.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_stage.h"
#include "shell/game_seams.h"
#include "world/vehicle_state.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

using namespace CommandMenu;

namespace {

// Runs the menu's fight, challenge and duel commands in two stages. RunFightCommand calls a helper
// that tests the scene, the player's state and his rights, then arms the cursor with a shape and a
// TargetPicked method. That method runs on the later pick, tests the target and either starts a
// battle, sends a request or asks a question whose answer comes back to a third method. The cursor
// shape is shared state between the stages: it tells which command, or which variant of it, the
// pick belongs to. Duel invitations also open a wait dialog, whose Cancel sends the take-back
// matching the invitation's kind.
constexpr int32_t ArenaScene = 2700, PortScene = 66, SeaScene = 1801;
constexpr int32_t DeathArenaScene = 2807;
constexpr TRange TournamentScenes[] = {{64, 64}, {1744, 1744}, {1755, 1755}};
constexpr TRange HqScenes[] = {{9601, 9613}, {9701, 9705}, {9711, 9713}};
// The ranges of HqScenes plus 2885 and 9141, so Pk gives the headquarters refusal in two scenes
// where Challenge, which tests HqScenes, does not.
constexpr TRange PkHqScenes[] = {
    {9601, 9613}, {9701, 9705}, {9711, 9713}, {2885, 2885}, {9141, 9141}};
constexpr TRange PrivateFightFreeScenes[] = {{1706, 1721}};
constexpr TRange NoAttackScenes[] = {
    {1312, 1312}, {1315, 1315}, {2804, 2804}, {2827, 2827}, {3312, 3312}, {3315, 3315},
    {8107, 8107}, {8116, 8117}, {8122, 8122}, {10710, 10713}};
constexpr TRange CaptureSpecialScenes[] = {
    {64, 64}, {1706, 1721}, {1744, 1744}, {6460, 6462}, {17108, 17108}};

// PkTargetPicked, BattlePickByShape and DuelTargetPicked read these numbers back from the cursor
// to choose what to do, so shapes told apart in one of them must stay distinct.
constexpr int32_t PkShape = 10, PkCtrlShape = 2, ChallengeShape = 1;
constexpr int32_t WatchShape = 12, MultiJoinShape = 31, BegShape = 45, SparTicketShape = 105;
constexpr int32_t EscortExpNeeded = 100000;
constexpr uint16_t DeathTicket = 37840;

template <size_t N>
bool InScene(const TRange (&Scenes)[N]) { return InRanges(Scenes, SceneMap()); }

// The items that forbid attacking below a battle experience: the first
// carried one refuses, naming itself.
struct TAttackBan {
  uint16_t Item;
  uint32_t ExpNeeded;
};
constexpr TAttackBan AttackBans[] = {
    {58528, 10000000}, {37714, 300000000}, {37715, 500000000}};

bool AttackBanned() {
  if (!OwnRole) return false;
  for (const TAttackBan& ban : AttackBans) {
    // A ban is passed over when the experience reaches its bound or the item is not carried. With
    // item 58528, an experience of 9999999 is refused and 10000000 goes on to the next ban.
    if (OwnRole->FBattleExpLow >= ban.ExpNeeded || !OwnRole->CompareItemCount(ban.Item, 0, 1))
      continue;
    int row = 0;
    const std::string name = GetItemRecord(ban.Item, row).Name.Text();
    Notice(GB("你身上有") + name + GB(" 无法攻击别人"));
    return true;
  }
  return false;
}

bool CanStartFight() {
  const Twb_Man* own = OwnMan();
  // Without an own man there is nothing to ask, and the start is allowed.
  return !own || own->CanStartFight();
}

// Robbing an escort cart needs the escort agency's battle experience.
bool EnoughEscortExp() { return EscortExpReached && EscortExpReached(EscortExpNeeded); }

// While the hook is unset, no cart counts as an escort.
bool EscortCartPicked() { return EscortCartHovered && EscortCartHovered(); }

bool IsMerchant(const Twb_Man& Man) { return IsMerchantCode(Man.GetFigure()); }

// Jing and shen each at least a fifth of their maxima (integer division);
// false with the notice of the first that is short.
bool FifthOfJingAndShen() {
  if (!OwnRole) return true;
  // The division drops the remainder: a maximum of 104 gives the bound 20, so 20 passes and 19 is
  // short.
  if (OwnRole->FJing < OwnRole->FMaxJing / 5) {
    Notice("精不足");
    return false;
  }
  if (OwnRole->FShen < OwnRole->FMaxShen / 5) {
    Notice("神不足");
    return false;
  }
  return true;
}

// The tests run from the place to the player, and the first that fails decides the notice. The
// port, the inns and the NoAttackScenes are not tested here but at the pick, in PkTargetPicked.
void Pk() {
  if (InReservedIdRange()) return;
  if (SceneMap() == ArenaScene) return Notice("比武场内只能切磋");
  if (SceneMap() == JailMap) return Notice("监狱内无法战斗");
  if (InScene(TournamentScenes)) return Notice("武林大会中无法PK");
  if (InScene(NoFightScenes)) return Notice("此场景不能使用此指令");
  if (InScene(PkHqScenes)) return Notice("总坛内无法战斗");
  if (InScene(HouseScenes)) return Notice("玩家的家内无法战斗");
  if (InScene(PrivateFightFreeScenes)) return Notice("此处不能私自战斗");
  if (SceneCtrl && SceneCtrl->IsActionBlocked(1)) return;
  if (!CanStartFight()) return Notice("目前无法攻击别人");
  if (VehicleState().CurrentShipKind() == 7) return Notice("幽灵船不能肉搏");
  // AttackBanned has already shown its own notice, naming the item, so nothing is added here.
  if (AttackBanned()) return;
  PickTarget(PkShape, &Twb_CommandForm::PkTargetPicked);
}

void Evaluate() { PickTarget(PickShape, &Twb_CommandForm::EvaluateTargetPicked); }

// Like Pk, but without the ship and carried-item tests, and with the shorter HqScenes list.
void Challenge() {
  if (InReservedIdRange()) return;
  if (SceneMap() == ArenaScene) return Notice("比武场内只能切磋");
  if (InScene(NoFightScenes)) return Notice("此场景不能使用此指令");
  if (InScene(TournamentScenes)) return Notice("武林大会中无法叫战");
  if (SceneMap() == JailMap) return Notice("监狱内无法战斗");
  if (InScene(HqScenes)) return Notice("总坛内无法战斗");
  if (InScene(HouseScenes)) return Notice("玩家的家内无法战斗");
  if (InScene(PrivateFightFreeScenes)) return Notice("此处不能私自战斗");
  if (!CanStartFight()) return Notice("目前无法攻击别人");
  if (SceneCtrl && SceneCtrl->IsActionBlocked(7)) return;
  PickTarget(ChallengeShape, &Twb_CommandForm::ChallengeTargetPicked);
}

void Spar() {
  if (InScene(TournamentScenes)) return Notice("武林大会中无法切磋");
  if (InScene(NoFightScenes)) return Notice("此场景不能使用此指令");
  if (SceneCtrl && SceneCtrl->IsActionBlocked(2)) return;
  if (InReservedIdRange()) return;
  TDorv_Form* list = BeginList(300, 200, 194, 133, "add009");
  if (!list) return;
  list->Title = GB("请选择要切磋的方式");
  list->TitleColor = 31;
  list->RowColor = 2113;
  list->AddLine(GB("1.近距离切磋"));
  list->AddLine(GB("2.远距离切磋"));
  // The near spar arms a pick on the map that ends in DuelTargetPicked; the far one asks for the
  // opponent's name instead.
  list->OnChoose = [](int32_t Row) { SparChoiceAnswer(Row); };
  list->ShowList(1);
  list->SetTextTop(56);
  list->SetLineHeight(30);
}

void Join(int32_t Command) {
  if (InWideStaffRange()) return;
  if (InScene(TournamentScenes))
    return Notice(Command == 2006 ? "武林大会中无法参战" : "武林大会中无法交战");
  if (InScene(HqScenes)) return Notice("总坛内无法战斗");
  if (InScene(HouseScenes)) return Notice("玩家的家内无法战斗");
  // Both join commands share one callback. BattlePickByShape tells them apart by the shape set
  // here: PickShape for 2006, MultiJoinShape for 2005.
  PickTarget(Command == 2006 ? PickShape : MultiJoinShape, &Twb_CommandForm::BattlePickByShape);
}

void Watch() {
  // Ids up to the end of the wide staff range may watch in headquarters and houses; the no-fight
  // scenes below refuse everybody.
  if (OwnId() > WideStaffIdRange.Last) {
    if (InScene(HqScenes)) return Notice("总坛内无法战斗");
    if (InScene(HouseScenes)) return Notice("玩家的家内无法战斗");
  }
  if (InScene(NoFightScenes)) return Notice("此场景不能使用此指令");
  PickTarget(WatchShape, &Twb_CommandForm::BattlePickByShape);
}

void Intimidate() {
  if (InWideStaffRange()) return;
  if (InScene(HqScenes)) return Notice("总坛内无法威吓");
  if (InScene(HouseScenes)) return Notice("玩家的家内无法威吓");
  if (!OwnRole || OwnRole->GetSectId() != 32) return Notice("你不具备此项技能");
  if (!FifthOfJingAndShen()) return;
  if (OwnTeam()) return Notice("组队不能威吓");
  PickTarget(PickShape, &Twb_CommandForm::IntimidateTargetPicked);
}

void CaptureEnemy() {
  if (InReservedIdRange()) return;
  if (SceneMap() == ArenaScene) return Notice("比武场内只能切磋");
  if (InScene(CaptureSpecialScenes)) return Notice("特殊场景不能使用此指令");
  if (SceneMap() == JailMap) return Notice("监狱内无法战斗");
  if (!CanStartFight()) return Notice("目前无法攻击别人");
  if (SceneCtrl && SceneCtrl->IsActionBlocked(6)) return;
  // The cursor shape is the one of Pk, but the pick goes to OnCaptureTarget, so PkTargetPicked and
  // its questions play no part.
  PickTarget(PkShape, &Twb_CommandForm::OnCaptureTarget);
}

// Begging needs sect 26, alms sect 10: the refusal names the sect.
void BegOrAlms(bool Alms) {
  if (InWideStaffRange()) return;
  const uint16_t sect = Alms ? 10 : 26;
  if (!OwnRole || OwnRole->GetSectId() != sect)
    return Notice(Twb_ManManager::GetSectName(sect) + GB("弟子才能使用此指令"));
  // Only alms asks for a fifth of jing and shen; begging goes straight to the pick.
  if (Alms && !FifthOfJingAndShen()) return;
  // Only the picture is loaded: the pick stays an ordinary one-shot pick,
  // not a locked action cursor that would take the next press for itself.
  if (MouseCursor) MouseCursor->LoadDataCursor(BegShape, "cursor\\cur48_01.ani");
  PickTarget(BegShape, Alms ? &Twb_CommandForm::AlmsTargetPicked : &Twb_CommandForm::BegTargetPicked);
}

// The duel wait: the countdown dialog of 60 with its OK button hidden and
// its Cancel button moved; its Cancel takes back the invitation of Kind.
void ShowDuelWait(int32_t Kind, const std::string& PromptGb) {
  if (!Dorv_OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  // Kind travels through the dialog and comes back to CancelDuelWait, which chooses the take-back
  // by it. The callback holds a plain pointer, so the menu must outlive the wait.
  Dorv_OKCancelForm->ShowCountdown(
      Kind, PromptGb, 60, [menu](bool OK, int32_t K) { menu->CancelDuelWait(OK, K); },
      TDialogOwner(*menu));
  Dorv_OKCancelForm->FOKButton->SetVisible(false);
  Dorv_OKCancelForm->FCancelButton->FLeft = Kind == 1 ? 100 : 70;
}

void MarkDuelWait() {
  if (StageCtrl) StageCtrl->FDuelWait = 1;
}

}  // namespace

void Twb_CommandForm::RunFightCommand(int32_t Command) {
  switch (Command) {
    case 2000: Pk(); break;
    case 2001: Evaluate(); break;
    case 2002: CallForHelp(); break;
    case 2003: Challenge(); break;
    case 2004: Spar(); break;
    case 2005: case 2006: Join(Command); break;
    case 2007: Watch(); break;
    case 2013: Intimidate(); break;
    case 2014: CaptureEnemy(); break;
    case 2015: BegOrAlms(false); break;
    case 2020: BegOrAlms(true); break;
    default: break;
  }
}

void Twb_CommandForm::CallForHelp() {
  if (InWideStaffRange()) return;
  if (!SceneCtrl || SceneCtrl->FSceneMode != TSceneMode::Battle)
    return Notice("非战斗中，不得执行本指令");
  if (OwnTeam()) return Notice("组队无法求救");
  const uint32_t now = TickClock;
  // Exactly 2000 ms is still too early; 2001 passes. The unsigned difference also holds when the
  // tick counter wraps: from 4294966296 to 500 it gives 1500.
  if (now - FLastHelpTick <= 2000) return;
  const std::vector<int32_t> ids = wb_Mans ? wb_Mans->CollectIdsInView() : std::vector<int32_t>();
  // The payload is one byte with the number of ids, then each id in four bytes, lowest first. With
  // nobody in view it is a single zero byte.
  std::string payload(1, char(uint8_t(ids.size())));
  for (int32_t id : ids) payload += Twb_MsgSender::IntToLEBytes4(id);
  if (MsgSender) MsgSender->SendPlayerQuery6D(payload);
  FLastHelpTick = now;
}

void Twb_CommandForm::PkTargetPicked() {
  // The shape is read first because EndCursorMode, called on several paths below, takes the action
  // cursor away. PkCtrlShape stands for a pick with Ctrl held.
  const int32_t shape = CursorShape();
  if (MenuHandler && MenuHandler->FHovered.Empty()) return;
  if (SceneMap() == PortScene) return Notice("港口禁止战斗");
  if (Twb_NPC* npc = PickedNpc()) {
    if (npc->FNpcId >= 60028 && npc->FNpcId <= 60063) return;
    const uint16_t ownSect = OwnRole ? OwnRole->GetSectId() : 0;
    // An NPC of the own sect needs Ctrl and a confirmation. Without a role the own sect counts as
    // 0, so NPCs of sect 0 fall under this case.
    if (npc->Sect() == ownSect) {
      if (shape != PkCtrlShape) return;
      if (Twb_Man* own = OwnMan()) own->StopMove();
      // The question carries the NPC's number, not its id; SectNpcPkConfirmed looks the id up
      // again when the answer comes.
      Confirm(npc->FNumber, GB("PK同门派NPC会有严重后果，确定要攻击吗？"),
              &Twb_CommandForm::SectNpcPkConfirmed);
      return;
    }
    if (shape != PkCtrlShape && shape != PkShape) return;
    const uint8_t sect = npc->Sect();
    // Sects 10 to 40 and 56 to 64 can be attacked. For another sect, such as 41, the pick returns
    // before the cursor mode is ended.
    if (!((sect >= 10 && sect <= 40) || (sect >= 56 && sect <= 64))) return;
    EndCursorMode();
    // An id below 10000 ends the cursor mode but starts no battle; SectNpcPkConfirmed keeps the
    // same bound.
    if (npc->FNpcId < 10000) return;
    StartPreparedBattle(npc->FNpcId, 1, 1, 0, 0, 1, npc->FNumber);
    return;
  }
  if (Twb_Hunter* hunter = PickedHunter()) {
    // A roaming creature is attacked with or without Ctrl and without a question.
    if (shape == PkCtrlShape || shape == PkShape) hunter->DoAttack();
    return;
  }
  if (Twb_Car* car = PickedCar()) {
    if (!EscortCartPicked()) return;
    if (!EnoughEscortExp()) return Notice("实战经验不足100000,无法劫镖");
    if (InRanges({{1309, 1309}, {3309, 3309}, {3320, 3320}}, SceneMap()))
      return Notice("客栈内无法攻击");
    if (ContestRunning()) return Notice("比赛中无法PK其他玩家");
    // The target is the cart's owner, not the cart, and PkConfirmed later looks him up by this id.
    // A negative id means there is nobody to fight.
    const int32_t target = car->GetOwnerFightTargetId();
    if (target < 0) return;
    if (Twb_Man* own = OwnMan()) own->StopMove();
    EndCursorMode();
    Confirm(target, GB("是否要劫走玩家的镖?"), &Twb_CommandForm::PkConfirmed);
    return;
  }
  Twb_Man* man = PickedMan();
  // A player is attacked only with Ctrl held; a plain PK pick on him ends here silently.
  if (!man || shape != PkCtrlShape) return;
  // The owner of an escort cart is covered by the same experience rule as the cart, so picking him
  // instead does not get around it.
  if (EscortCartPicked() && !EnoughEscortExp()) return Notice("实战经验不足100000,无法劫镖");
  if (InScene(InnScenes)) return Notice("客栈内无法攻击");
  if (InScene(NoAttackScenes)) return Notice("该场景无法攻击");
  if (ContestRunning()) return Notice("比赛中无法PK其他玩家");
  const int32_t target = man->GetFightTargetId();
  if (target < 0) return;
  // At sea the question is skipped, but PkConfirmed still makes its own tests of cart, ship,
  // merchant, pills and reach.
  if (SceneMap() == SeaScene) return PkConfirmed(true, target);
  if (Twb_Man* own = OwnMan()) own->StopMove();
  EndCursorMode();
  Confirm(target, GB("PK其它玩家会有严重后果，确定要攻击吗？"), &Twb_CommandForm::PkConfirmed);
}

void Twb_CommandForm::PkConfirmed(bool OK, int32_t Id) {
  if (!OK) return;
  // Time may have passed since the question, so the man is looked up again by id: he may be gone,
  // or be on a cart or ship by now.
  const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(Id) : nullptr;
  if (!man || man->FCartId != 0 || man->FShipId != 0) return;
  if (IsMerchant(*man)) return Notice("无法攻击商人");
  if (OwnRole && (OwnRole->FBattlePill1 || OwnRole->FBattlePill2))
    return Notice("药效期间内，不得PK其他玩家");
  // wb_Mans needs no test here, since the man above could only be found through it.
  if (!wb_Mans->CanReach(Id)) return;
  StartPreparedBattle(Id, 1, 1, 0, 1, 1);
}

void Twb_CommandForm::SectNpcPkConfirmed(bool OK, int32_t Key) {
  if (!OK || !NPCManager) return;
  // A negative id means the number no longer leads to an NPC, and the confirmed attack is dropped.
  const int32_t id = NPCManager->GetIdByNumber(Key);
  if (id < 0) return;
  EndCursorMode();
  if (id < 10000) return;
  StartPreparedBattle(id, 1, 1, 0, 0, 1, Key);
}

void Twb_CommandForm::EvaluateTargetPicked() {
  if (Twb_NPC* npc = PickedNpc()) {
    // NPCs and players share one request; adding NpcInfoIdBase to the NPC's id marks it as an
    // NPC's.
    if (MsgSender) MsgSender->RequestCharacterInfo(Twb_MsgSender::NpcInfoIdBase + npc->FNpcId);
    return;
  }
  Twb_Man* man = PickedMan();
  if (!man || man == OwnMan()) return;
  if (MsgSender) MsgSender->RequestCharacterInfo(man->FId);
}

void Twb_CommandForm::ChallengeTargetPicked() {
  if (SceneMap() == PortScene) return Notice("港口禁止战斗");
  Twb_Man* man = PickedMan();
  if (!man) return;
  if (InScene(InnScenes)) return Notice("客栈内无法攻击");
  const int32_t target = man->GetFightTargetId();
  if (target < 0) return;
  if (IsMerchant(*man)) return Notice("无法对商人进行叫战");
  // The third argument is the battle kind: 2 for a challenge, against 1 for PK. JoinPicked passes
  // 5, 8 or 6 in the same place.
  StartPreparedBattle(target, 1, 2, 0, 1, 1);
}

void Twb_CommandForm::BattlePickByShape() {
  // The shape at the moment of the pick decides, not the command that armed it: a cursor that has
  // turned to PkCtrlShape by then leads to the PK pick.
  switch (CursorShape()) {
    case ChallengeShape: ChallengeTargetPicked(); break;
    case PkCtrlShape: PkTargetPicked(); break;
    case PickShape: JoinBattlePicked(); break;
    case WatchShape: WatchBattlePicked(); break;
    case MultiJoinShape: MultiJoinPicked(); break;
    default: break;
  }
}

namespace {
void JoinPicked(uint8_t Kind, uint8_t TargetKind, uint8_t SideA, uint8_t SideB) {
  Twb_Man* man = PickedMan();
  if (!man) return;
  // The target comes from GetSpecialFightTargetId, not from the GetFightTargetId of PK and
  // challenges. A negative answer, as for a man in a battle who is busy, sends nothing.
  const int32_t target = man->GetSpecialFightTargetId();
  if (target < 0) return;
  StartPreparedBattle(target, 1, Kind, TargetKind, SideA, SideB);
}
}  // namespace

void Twb_CommandForm::JoinBattlePicked() { JoinPicked(5, 0, 1, 1); }
void Twb_CommandForm::MultiJoinPicked() { JoinPicked(8, 0, 1, 1); }
// Watching differs from joining in more than its kind: it passes target kind 2 and 0 for the
// second side.
void Twb_CommandForm::WatchBattlePicked() { JoinPicked(6, 2, 1, 0); }

void Twb_CommandForm::IntimidateTargetPicked() {
  Twb_NPC* npc = PickedNpc();
  if (!npc) return;
  // The target is remembered for any picked NPC, but the request goes out only for ids below
  // 40001.
  FTargetId = npc->FNpcId;
  if (npc->FNpcId < 40001 && MsgSender) MsgSender->SendNpcTarget(npc->FNpcId);
}

void Twb_CommandForm::BegTargetPicked() {
  Twb_NPC* npc = PickedNpc();
  if (npc && npc->FNpcId < 40001 && MsgSender) MsgSender->SendFamily8F(npc->FNpcId);
}

void Twb_CommandForm::AlmsTargetPicked() {
  Twb_NPC* npc = PickedNpc();
  if (!npc || npc->FNpcId >= 40001) return;
  // NPCs of sects 10 to 37 are refused as the wrong target for alms; begging has no such test.
  if (npc->Sect() >= 10 && npc->Sect() <= 37) return Notice("你找错对象了");
  if (MsgSender) MsgSender->SendFamily9A(npc->FNpcId);
}

void Twb_CommandForm::DuelTargetPicked() {
  Twb_Man* man = PickedMan();
  if (!man) return;
  const int32_t target = man->GetFightTargetId();
  if (target < 0 || target == OwnId()) return;
  if (IsMerchant(*man)) return Notice("无法与商人进行切磋");
  // SparTicketShape on the cursor is what makes this an invitation with a ticket; any other shape
  // gives one without.
  InviteToDuel(target, CursorShape() == SparTicketShape);
}

// Chooses the invitation in a fixed order: with a ticket, as a team, in the death arena, then the
// plain duel. Each opens its wait before sending, and those that get through reach MarkDuelWait at
// the end.
void Twb_CommandForm::InviteToDuel(int32_t Target, bool Ticket) {
  // The id goes out as four bytes, lowest first: 2002 becomes D2 07 00 00.
  const std::string id = Twb_MsgSender::IntToLEBytes4(Target);
  Twb_Group* team = OwnTeam();
  if (Ticket) {
    if (team) return;
    ShowDuelWait(2, GB("等待对方回应中，需扣除一张比武帖"));
    SendSparInvite(Target);
  } else if (team) {
    const Twb_Man* own = OwnMan();
    // Only the leader can invite for the team; the wait dialog is not opened for anybody else in
    // it.
    if (!own || team->FLeaderId != own->FId) return Notice("你不是队长");
    if (team->FCount == 0) return Notice("人数不对");
    ShowDuelWait(1, GB("等待对方回应中"));
    if (MsgSender) MsgSender->SendTournamentCommand(23, id);
  } else if (SceneMap() == DeathArenaScene) {
    if (!OwnRole || !Bag3Holds(DeathTicket)) {
      // The refusal stands in the wait dialog; its Cancel still takes back
      // an invitation that never went out.
      ShowDuelWait(0, GB("没有生死帖，无法进行生死擂台赛"));
      // Returning here keeps MarkDuelWait from running, so the stage is not marked as waiting for
      // an answer.
      return;
    }
    ShowDuelWait(0, GB("等待对方回应中") + GB("，需扣除一张生死帖"));
    // The same command as for the plain duel; only the ticket test and the prompt differ here.
    if (MsgSender) MsgSender->SendTournamentCommand(20, id);
  } else {
    ShowDuelWait(0, GB("等待对方回应中"));
    if (MsgSender) MsgSender->SendTournamentCommand(20, id);
  }
  MarkDuelWait();
}

void Twb_CommandForm::CancelDuelWait(bool OK, int32_t Kind) {
  if (OK) return;
  // The kinds must match those InviteToDuel gives to ShowDuelWait: 0 takes back command 20 with
  // 22, 1 takes back 23 with 25, and 2 takes back the ticket invitation.
  switch (Kind) {
    case 0: if (MsgSender) MsgSender->SendTournamentCommand(22, std::string()); break;
    case 1: if (MsgSender) MsgSender->SendTournamentCommand(25, std::string()); break;
    case 2: SendSparInviteAnswer(2, 101); break;
    default: break;
  }
}

void Twb_CommandForm::ChallengeAnswered(bool OK, int32_t Challenger) {
  // A refusal is sent as 2 here, while the answer to a team invitation uses 0 for it.
  if (MsgSender) MsgSender->SendChallengeAnswer(OK ? 1 : 2, Challenger);
}

// Agreeing sets FPkAgreed on the stage; declining the notice leaves the game.
void Twb_CommandForm::FreePkNoticeAnswered(bool OK, int32_t) {
  if (OK) {
    if (StageCtrl) StageCtrl->FPkAgreed = 1;
    return;
  }
  if (StageCtrl) StageCtrl->QuitGame();
}
