// The press on an NPC: the window manager's routing (MapPress) and the
// selection itself (DoSelect): dialogue, battle, crafting and the event
// NPCs' requests.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "battle/DZ_MenuUnit.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "world/npc_openers.h"
#include "engine/wb_log.h"
#include "engine/wb_range.h"
#include "scene/Mirt_EventClass.h"
#include "world/event_npcs.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "items/item_list_popup.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {

// The least time between two accepted clicks on one NPC.
constexpr uint32_t wb_NPCGap = 800;

// Used for the log lines only; without a stage the account is empty.
std::string Account() { return StageCtrl ? StageCtrl->FAccount : std::string(); }

template <class... Args>
std::string Line(const char* Format, Args... Values) {
  // snprintf cuts longer text at 255 characters. The values pass through C varargs, so strings
  // must come as c_str() and numbers must match their format letters.
  char text[256];
  std::snprintf(text, sizeof text, Format, Values...);
  return text;
}

// The own man's reach of the screen point (X, Y) for an NPC kind.
bool PointInReach(uint16_t NpcId, int32_t X, int32_t Y) {
  const Twb_Man* own = OwnMan();
  // Without an own man nothing is in reach, and the callers then show the distance notice.
  return own && own->IsPointInReach(NpcId, X, Y);
}

bool OnWarMaps(int32_t Map) { return Map == 17174 || Map == 17175 || InRange(Map, 17316, 17333); }

bool WarOut() { return OwnRole && OwnRole->FWarOut; }

void SendWar(uint8_t Place, uint8_t Value) {
  if (MsgSender) MsgSender->SendWarNpcCommand(Place, Value);
}

// The composition window on the NPC's code, with the arrow cursor.
void OpenNpcComposition(uint16_t NpcId) {
  // The signed 16-bit parameter makes 41262 arrive as -24274; a cast back to uint16_t restores the
  // id.
  if (MouseCursor) MouseCursor->SetShape(0);
  OpenComposition(int16_t(NpcId));
}

bool OnEventRewardMap(int32_t Map) {
  return InRange(Map, 1301, 1306) || InRange(Map, 2801, 2803) || InRange(Map, 3301, 3305) ||
         Map == 3307 || InRange(Map, 8101, 8106);
}

// The two non-player characters of the match server.
void MatchServerNpc(const Twb_NPC& Npc, uint16_t Map) {
  // MapPress comes here only for maps 15044 and 15049, so the opener below serves 15044.
  if (Map == 15049) {
    if (MsgSender) MsgSender->SendMatchServerNpc();
    return;
  }
  NpcOpeners().Open(TNpcOpener::MatchServer, Npc);
}

}  // namespace

void Twb_NPC::MapPress(int32_t, int32_t) {
  // A press is dropped while the scene is busy or an event pack still runs, so a second event
  // can't start on top of the first.
  if (SceneBusy() || !EventPackIdle()) return;
  const Twb_Man* own = OwnMan();
  const uint16_t map = own ? own->NowMap : 0;
  const bool modal = MenuHandler && MenuHandler->FModal;
  // The match maps are tested before the modal state, so their NPCs answer even with a modal
  // window open. For the rest a modal window swallows the press, and a value above 70 gives the
  // notice instead of a selection.
  if (Commute && Commute->FUseMatchSocket && (map == 15044 || map == 15049))
    MatchServerNpc(*this, map);
  else if (!modal && OwnUnconscious() > 70)
    ShowRoutingNotice("昏迷中......");
  else if (!modal)
    DoSelect();
}

// Returns true when the press is used up and the cursor must not act on it. The shuffles and war
// commands return false, so the cursor's action still follows them.
bool Twb_NPC::SelectById(int32_t MouseX, int32_t MouseY) {
  const int32_t own = OwnMapNo();
  const uint16_t id = FNpcId;
  if ((id == 41073 || id == 41074) && own == 15195) ShuffleEventNpcs(2);
  if (id == 41231 && InRange(own, 15462, 15468)) ShuffleEventNpcs(1);
  if (InRange(id, 41262, 41267)) {
    if (PointInReach(id, MouseX, MouseY))
      OpenNpcComposition(id);
    else
      Notice("距离太远，无法合成物品");
    return true;
  }
  if (id == 41268) {
    if (PointInReach(id, MouseX, MouseY)) {
      if (MouseCursor) MouseCursor->SetShape(0);
      OpenItemListPopup(0, 22, std::string());
    } else {
      Notice("距离太远，无法合成物品");
    }
    return true;
  }
  // The war commands need a visible NPC and an own role that isn't out.
  const bool open = FVisible && !WarOut();
  if (InRange(id, 60251, 60257) || id == 60265) {
    static const uint8_t Places[7] = {5, 4, 6, 3, 2, 7, 1};
    // 60251 sends 5 and 60257 sends 1. Testing 60265 first keeps it away from the table, whose
    // index ends at 6.
    if (own == 17004 && open) SendWar(1, id == 60265 ? 0 : Places[id - 60251]);
    if (own == 17347 && open && id == 60265) SendWar(4, 0);
  }
  static const uint16_t Guards[7] = {60797, 60799, 60802, 60803, 60804, 60806, 60820};
  static const uint8_t GuardValues[7] = {41, 42, 43, 44, 45, 46, 50};
  for (int i = 0; i < 7; ++i) {
    if (id != Guards[i] || !open) continue;
    // The value follows from the id here (60797 gives 16, 60820 gives 39), while map 17347 takes
    // it from the table. 17347 is not among the war maps, so one press sends one command.
    if (OnWarMaps(own)) SendWar(3, uint8_t(id - 60781));
    if (own == 17347) SendWar(4, GuardValues[i]);
  }
  return false;
}

bool Twb_NPC::SelectByCursor(int32_t MouseX, int32_t MouseY) {
  // Without a cursor object the press counts as kind 0, the talk.
  const int32_t kind = MouseCursor ? MouseCursor->FShape : 0;
  Twb_Man* own = OwnMan();
  if (kind == 0) {
    const Twb_Group* team = own && GroupManager ? GroupManager->FOwnGroup : nullptr;
    // A team is looked up only when there is an own man, so own can be used here. In a team the
    // leader alone starts the event; the others' presses are just logged.
    if (!team || team->FLeaderId == own->FId) {
      if (EventPack) EventPack->Happen(FNumber, {TEffectSource::Npc, FNumber});
    } else {
      LogInfo(Line("Twb_NPC.DoSelect(wb_Cursor.Kind = %d)! account=%s", kind, Account().c_str()));
    }
  } else if (kind == 1 || kind == 2) {
    if (!InRange(Sect(), 10, 40)) return false;
    // Done before the id check, so a press refused for a low id ends the cursor mode too.
    if (MouseCursor) MouseCursor->CancelMode();
    if (FNpcId < 10000) {
      LogError(Line("Twb_NPC.DoSelect(aid = %d)! account=%s", int(FNpcId), Account().c_str()));
      return true;
    }
    if (own) own->StopMove();
    // The preparation raises its copy of the target; the request carries
    // the NPC id itself with the set-up it left in the battle controller.
    int32_t target = FNpcId;
    if (SceneCtrl) SceneCtrl->PrepareBattle(target, 0, 0, 0, 0, 0);
    uint8_t setUp[6] = {};
    int32_t seed = 0;
    // Read after PrepareBattle, which leaves the set-up there. Without a battle controller the
    // request goes out with six zero bytes and seed 0.
    if (DZ) {
      const uint8_t values[6] = {DZ->FReqFlag,   DZ->FReqOption,  DZ->FReqTargetIsPlayer,
                                 DZ->FBattleKind, DZ->FReqSubKind, DZ->FReqMode};
      std::copy(std::begin(values), std::end(values), setUp);
      seed = DZ->FBattleSeed;
    }
    if (MsgSender) MsgSender->SendStartBattle(FNpcId, setUp, FNumber, seed, 0, 0);
  } else if (kind == 25) {
    if (!PointInReach(FNpcId, MouseX, MouseY)) {
      Notice("距离太远，无法合成物品");
      return true;
    }
    OpenNpcComposition(FNpcId);
  }
  return false;
}

void Twb_NPC::DoSelect() {
  if (OwnRole && OwnRole->FCartId != 0) {
    LogError(Line("Twb_NPC.DoSelect(wb_Role1.FGetOnCartID=%d)! account=%s", int(OwnRole->FCartId),
                  Account().c_str()));
    return;
  }
  // One reading of the clock serves the test, the log line and the new mark, so the three agree.
  const uint32_t wb_NowTime = TickClock;
  // A press 799 ms after the last accepted one is refused, one after 800 ms passes. The unsigned
  // difference stays right when the clock wraps past zero. A refused press returns before
  // FSelectTime is set, so repeated fast presses don't prolong the wait.
  if (wb_NowTime - FSelectTime < wb_NPCGap) {
    LogError(Line("Twb_NPC.DoSelect(wb_NowTime=%d, FSelectTime=%d, wb_NPCGap=%d)! account=%s",
                  int32_t(wb_NowTime), int32_t(FSelectTime), int32_t(wb_NPCGap), Account().c_str()));
    return;
  }
  FSelectTime = wb_NowTime;
  const int32_t own = OwnMapNo();
  const uint16_t id = FNpcId;
  if (DZ_Menu) DZ_Menu->FTalk->Open(id);
  if (ControlForm && ControlForm->FEventShown && InRange(id, 60028, 60063) && OnEventRewardMap(own)) {
    if (ControlForm->FEventKind == 3) {
      // The prize is asked for only when the item check passes and no battle runs at the NPC.
      if (OwnRole && OwnRole->CompareItemCount(64548, 0, 1) && FBattleFlag == 0 && MsgSender)
        MsgSender->SendEventNpcPrize(id, uint16_t(FPosX), uint16_t(FPosY));
    } else if (OwnRole && OwnRole->CompareItemCount(51955, 0, 1)) {
      if (InRange(id, 60032, 60063) && MsgSender)
        MsgSender->SendEventNpcReward(uint16_t(own), uint16_t(FPosX), uint16_t(FPosY), id);
      // A free NPC starts the battle with 0. When one is already running, only 60028-60031 start
      // it, with 5: 60030 gets that, while 60040 has only its reward request sent.
      if (FBattleFlag == 0)
        StartCampBattle(id, uint16_t(FPosX), 0, uint16_t(FPosY));
      else if (InRange(id, 60028, 60031))
        StartCampBattle(id, uint16_t(FPosX), 5, uint16_t(FPosY));
    }
  }
  if (ControlForm && ControlForm->IsEvent4Active() && InRange(id, 55001, 55004))
    ControlForm->FPendingRequest =
        Twb_MsgSender::EventNpcPending(id, uint16_t(FPosX), uint16_t(FPosY));
  // SelectById answers 60265 only on maps 17004 and 17347, which are not war maps, so the command
  // isn't sent twice.
  if (OnWarMaps(own) && id == 60265 && FVisible && !WarOut()) SendWar(3, 0);
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  // The cursor's action runs only if the id rules left the press open; the question below needs
  // both to do so.
  if (SelectById(mouseX, mouseY) || SelectByCursor(mouseX, mouseY)) return;
  // Picture 41378, set for a statue without a champion, lies just outside the range, so such a
  // statue asks nothing; number 37 is left out as well.
  if (FNumber != 37 && own == 2800 && id == 41288 && InRange(PictureId(), 41379, 41390))
    NpcOpeners().Open(TNpcOpener::LanternQuestion, *this);
}
