// The social answers of message family 190: the couple's embrace and child
// (11-15), the search for a player (17) and the lifelong sect (20, 21, 52).
#include <string>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/place_names.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The directory's player with this id, nullptr when unknown.
const Twb_Player* KnownPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

// Maps at sea or abroad: a found player there is not shown on the map.
bool IsOverseasMap(int32_t Map) {
  // Both ends belong to a range, so a single map such as 9122 has the same number twice.
  static const struct {
    int32_t First, Last;
  } Ranges[] = {{9122, 9122},   {9801, 9825},   {10100, 10102}, {10200, 10201},
                {10300, 10311}, {10400, 10404}};
  for (const auto& range : Ranges)
    if (Map >= range.First && Map <= range.Last) return true;
  return false;
}

// The place each farm map (9501-9521) belongs to: a region of the region
// name table, or (negative) a town of the town name table.
const char* FarmRegionName(int32_t Map) {
  static const int8_t Places[21] = {1,  4,  5,  5,  5,  6,  11, 10, 12, 13, 13,
                                    13, 14, 22, 22, 19, 7,  32, -6, -11, -7};
  // Has to come before the lookup, as the table holds entries for these 21 maps only.
  if (Map < 9501 || Map > 9521) return "";
  // Map 9518 has entry 17, which is 32, and takes RegionNames[32]; map 9519 has entry 18, which is
  // -6, and takes VillageNames[6].
  const int8_t place = Places[Map - 9501];
  return place > 0 ? RegionNames[size_t(place)] : VillageNames[size_t(-place)];
}

// The answer to an embrace request P sent, refusing it with its reason.
void RefuseEmbrace(int32_t Player, const char* Reason) {
  if (const Twb_Player* player = KnownPlayer(Player)) Notice(player->GetName() + GB(Reason));
  // The refusal goes out even when the asking player is unknown and no notice could be shown.
  if (MsgSender) MsgSender->SendFamilyA3(10, std::string(1, '\x02'));
}

}  // namespace

// Byte 0 of each body is the sub-code. The handlers that read data cut it off with substr(1), so
// the offsets in the methods they call count from the byte after it.
void Social::RegisterFamily190(SubcodeTable& Message190) {
  Message190.Register(11, 11, "OnEmbraceRequest", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    Stage.OnEmbraceRequest(BodyId(Body.substr(1), 0));
  });
  Message190.Register(12, 12, "OnFamily190", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    const std::string data = Body.substr(1);
    const int32_t player = BodyId(data, 0);
    const uint8_t answer = BodyByte(data, 4);
    // Only answer 1 starts the shared flight. Any other value is taken as a refusal, which is told
    // only when the player's name is known.
    if (answer == 1) {
      Stage.InstallScreenCursor(54, "cursor\\Cur25_02.ani", true);
      if (wb_Mans) wb_Mans->JoinFlight(Stage.FOwnId, player);
    } else if (const Twb_Player* p = KnownPlayer(player)) {
      Notice(p->GetName() + GB("感到很抱歉，无法接受你的请求"));
    }
  });
  Message190.Register(13, 13, "OnFamily190", [](Twb_StageCtrl& Stage, uint8_t, const std::string&) {
    // The answer comes back later through the callback, which holds Stage by reference, so the
    // stage has to outlive the open question.
    if (Dorv_OKCancelForm)
      Dorv_OKCancelForm->ShowCountdown(0, GB("是否要小孩？"), 10, [&Stage](bool OK, int32_t Tag) {
        Stage.OnAnswerA3Sub12(OK, Tag);
      });
  });
  Message190.Register(14, 14, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const std::string data = Body.substr(1);
    const int32_t player = BodyId(data, 0);
    const uint8_t answer = BodyByte(data, 4);
    if (const Twb_Player* p = KnownPlayer(player))
      Notice(p->GetName() + GB(answer == 1 ? "回答要小孩" : "回答不要小孩"));
  });
  Message190.Register(15, 15, "OnEmbraceActions", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    Stage.OnEmbraceActions(Body.substr(1));
  });
  Message190.Register(17, 17, "OnPlayerFound", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    Stage.OnPlayerFound(Body.substr(1));
  });
  // One handler serves sub-codes 20, 21 and 52, so it passes the sub-code on for OnLifelongSect to
  // choose by.
  const ReceiveHandler lifelong = [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    Stage.OnLifelongSect(uint8_t(Body[0]), Body.substr(1));
  };
  Message190.Register(20, 21, "OnLifelongSect", lifelong);
  Message190.Register(52, 52, "OnLifelongSect", lifelong);
}

// The own state is checked before anything is asked, so a player who cannot accept never sees the
// question. The first reason that applies is shown and sent as a refusal. Otherwise the asker's id
// travels as the dialog's tag and comes back to OnAnswerA3Sub10 with the choice.
void Twb_StageCtrl::OnEmbraceRequest(int32_t Player) {
  if (ItemForm && ItemForm->GetBlockingState(2) != 0) {
    RefuseEmbrace(Player, "邀你恩爱，但你身边携带非相关者");
    return;
  }
  // State 9 counts as unconscious from 31 upwards; 30 still lets the request through.
  if (OwnRole && OwnRole->FStates[9] >= 31) {
    RefuseEmbrace(Player, "邀你恩爱，但你昏迷中");
    return;
  }
  if (OwnRole && OwnRole->FCartId != 0) {
    RefuseEmbrace(Player, "邀你恩爱，但你在马车上");
    return;
  }
  const Twb_Player* player = KnownPlayer(Player);
  if (!player || !Dorv_OKCancelForm) return;
  Dorv_OKCancelForm->ShowCountdown(Player, GB("是否答应") + player->GetName() + GB("恩爱请求"), 10,
                                   [this](bool OK, int32_t Tag) { OnAnswerA3Sub10(OK, Tag); });
}

void Twb_StageCtrl::OnEmbraceActions(const std::string& Data) {
  // Each record takes nine bytes, id a at 0, id b at 4 and the action at 8, so the third record
  // begins at 18.
  const size_t n = BodyRecords(Data, 0, 9);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 9 * i;
    const int32_t a = BodyId(Data, at), b = BodyId(Data, at + 4);
    const uint8_t action = BodyByte(Data, at + 8);
    // A pair on another ship than the own one, or ashore while the own
    // character sails, ends the handling; so does the own carriage ride.
    const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
    // Only a is looked up. When that man is not found the ship check is skipped and the action
    // still runs.
    if (const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(a) : nullptr) {
      // A missing own man counts as ashore, so a man found aboard a ship then ends the handling.
      const bool ownAboard = own && own->FBoatId;
      if (ownAboard && man->FBoatId && man->FShipId != own->FShipId) return;
      if (!ownAboard && man->FBoatId) return;
    }
    if (OwnRole && OwnRole->FCartId != 0) return;
    switch (action) {
      case 1:
        if (wb_Mans) wb_Mans->StartFlight(wb_Mans->IndexOf(a));
        // For other players only the flight is started; the cursor and the target pick belong to
        // the player who began it.
        if (a == FOwnId) {
          InstallScreenCursor(61, "cursor\\Cur25_02.ani", false);
          if (CommandForm) CommandForm->StartTargetPick();
        }
        break;
      case 2:
        if (wb_Mans) wb_Mans->JoinFlight(a, b);
        break;
      case 3:
        if (OKCancelForm && OKCancelForm->FVisible && OKCancelForm->FAnswerTag == a) {
          OKCancelForm->CancelClick();
          Notice(GB("对方结束爱的请求"));
        }
        if (wb_Mans) wb_Mans->EndFlight(a, b);
        break;
      default: break;
    }
  }
}

// The data holds the id at 0, the map at 4, x at 6 and y at 10. An id of 0 means nobody was found,
// and then the rest is not read and the old mark stays.
void Twb_StageCtrl::OnPlayerFound(const std::string& Data) {
  const int32_t id = BodyId(Data, 0);
  if (id == 0) {
    Notice(GB("搜寻不到此人的下落"));
    return;
  }
  const uint16_t map = BodyWord(Data, 4);
  int32_t x = BodyId(Data, 6), y = BodyId(Data, 10);
  std::string where;
  if (IsOverseasMap(map)) {
    where = GB("行踪  但此人正在海外 位置将不会显示于地图");
    // The mark below is still written with its time and map, but -2000 replaces the coordinates
    // from the message, so the real place is not given away.
    x = y = -2000;
  } else if (map >= 9501 && map <= 9521) {
    where = GB("行踪  此人正在") + GB(FarmRegionName(map)) + GB("的耕种区");
  } else {
    where = GB("行踪  位置将显示于地图(用绿点表示)");
  }
  // The mark does not depend on the player directory; only the notice needs the player's name.
  if (SceneCtrl) {
    SceneCtrl->FMarkTime = TickClock;
    SceneCtrl->FMarkMap = map;
    SceneCtrl->FMarkX = x;
    SceneCtrl->FMarkY = y;
  }
  if (const Twb_Player* player = KnownPlayer(id))
    Notice(GB("你已成功找到") + player->GetName() + where);
}

// Sub-code 20 carries a result byte: 1 sets the mark, 2 reports the failure and leaves the mark as
// it was. Sub-codes 21 and 52 set and clear it without a notice and read no data.
void Twb_StageCtrl::OnLifelongSect(uint8_t SubCode, const std::string& Data) {
  switch (SubCode) {
    case 20: {
      const uint8_t result = BodyByte(Data, 0);
      if (result == 1) {
        if (OwnRole) OwnRole->FLifelongDisciple = 1;
        Notice(GB("设定终身NPC门派成功"));
      } else if (result == 2) {
        Notice(GB("设定终身NPC门派失败"));
      }
      return;
    }
    case 21:
      if (OwnRole) OwnRole->FLifelongDisciple = 1;
      return;
    case 52:
      if (OwnRole) OwnRole->FLifelongDisciple = 0;
      return;
    default: return;
  }
}
