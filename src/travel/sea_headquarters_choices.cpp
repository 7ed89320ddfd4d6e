#include "travel/sea_headquarters_choices.h"

#include <string>

#include "chat/notice.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "scene/effect_services.h"
#include "travel/seazone_beast.h"
#include "travel/ships.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_org.h"

namespace {

// The sea headquarters in the organisations' holder list; ranks 1-7 arrange it.
constexpr int32_t LowestArrangingRank = 7;
// The ghost boat does not join the war.
constexpr uint8_t GhostShipKind = 7;
constexpr uint8_t WarSideRequest = 'G';

}  // namespace

void SeaHeadquartersChoice(int32_t Row) {
  if (Row == 1) {
    if (!OwnOrgHoldsSeaHeadquarters()) return;
    const Twb_Organization* org = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(OwnManOrgId())));
    if (!org) return;
    const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
    const int32_t rank = own ? org->GetRankOf(own->FId) : -1;
    if (rank < 1 || rank > LowestArrangingRank) return Notice("组织位阶不够");
    if (MsgSender) MsgSender->SendSeaZoneCommand(2, "");
  } else if (Row == 2) {
    OpenComposition(99);
  } else if (Row == 3) {
    // The window waits for the beast's state: the answer lays it out for
    // the level and shows it.
    CreateWhenMissing(FeedStBeast);
    if (MsgSender) MsgSender->SendSeaZoneCommand(4, "");
  } else if (Row == 4) {
    if (!OrgManager || OrgManager->GetMyRank() != 1) return Notice("您不是帮主,无法使用此指令");
    CreateWhenMissing(RewardFeedForm).Show();
  }
}

void HeadquartersWarSideChoice(int32_t Row) {
  if (Row == 1) {
    if (OwnOrgHoldsSeaHeadquarters()) return Notice("总坛组织人员 无法加入攻方");
    if (BoatManager && BoatManager->CurrentShipKind() == GhostShipKind) return Notice("幽灵快艇不能参战");
    if (MsgSender) MsgSender->SendHeadquartersWar(WarSideRequest, std::string(1, char(2)));
  } else if (Row == 2) {
    if (MsgSender) MsgSender->SendHeadquartersWar(WarSideRequest, std::string(1, char(1)));
  }
}
