// The horse of a character: its kinds, its walk in the followers'
// formation, the riding command and its label.
#include <algorithm>
#include <iterator>
#include <string>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "world/follower_walk.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// A row's position in horse_kinds.def is the kind number that HorseKindOf looks up, so inserting
// or reordering rows changes which horse an existing number means.
constexpr THorseKind HorseKinds[] = {
#define HORSE_KIND(name, lifespan, stamina, picture, fee) {name, lifespan, stamina, picture, fee},
#include "world/horse_kinds.def"
#undef HORSE_KIND
};

// Presses are dropped while the scene is busy, event packs are pending or a modal menu is open;
// without a MenuHandler no menu counts as open.
bool HorseTakesPresses() {
  return !SceneBusy() && EventPackIdle() && !(MenuHandler && MenuHandler->FModal);
}

// While the owner rides with one of these looks, Draw leaves out the separate horse sprite.
bool RidingLook(uint8_t Look) { return (Look >= 20 && Look <= 25) || (Look >= 146 && Look <= 151); }

}  // namespace

// Kinds count from 0. Any number outside the table, negative ones included, gives nullptr, so
// callers test the result.
const THorseKind* HorseKindOf(int32_t Kind) {
  return Kind >= 0 && Kind < int32_t(std::size(HorseKinds)) ? &HorseKinds[Kind] : nullptr;
}

// Rider looks 6-8 and 132-134 use the picture 6 above the kind's own; an unknown kind gives -1.
int32_t HorsePicture(int32_t Kind, uint8_t RiderLook) {
  const THorseKind* kind = HorseKindOf(Kind);
  if (!kind) return -1;
  const bool second = (RiderLook >= 6 && RiderLook <= 8) || (RiderLook >= 132 && RiderLook <= 134);
  return kind->Picture + (second ? 6 : 0);
}

bool Twb_Horse::IsOwn() const { return FOwner && FOwner == OwnMan(); }

// Stamina starts full. With an unknown kind only FKind changes, and the name, stamina and picture
// keep their earlier values.
void Twb_Horse::SetKind(int32_t Kind) {
  FKind = Kind;
  const THorseKind* kind = HorseKindOf(Kind);
  if (!kind) return;
  FName = GB(kind->Name);
  FStamina = FStaminaMax = kind->StaminaMax;
  FPicture = kind->Picture;
}

void Twb_Horse::FollowTo(int32_t X, int32_t Y) {
  if (!FOwner) return;
  const Twb_Man& o = *FOwner;
  // Counts the owner's companions, this horse included. The horse takes the last place: with a
  // mercenary and a horse n is 2 and its place is 1.
  const int32_t n = (o.FFollower != nullptr) + (o.FMercenary != nullptr) + (o.FHorse != nullptr) +
                    (o.FFollower3 != nullptr);
  FormationTarget(o, n, n - 1, X, Y);
  FDestX = X;
  FDestY = Y;
  // Start point and start time belong together, because Tick measures the walk from both.
  FStartX = FPosX;
  FStartY = FPosY;
  FMoveStart = TickClock;
  FDirection = DirectionToPoint(FPosX, FPosY, FDestX, FDestY);
  FState = FollowingState;
}

void Twb_Horse::Stop() {
  FDestX = FStartX = FPosX;
  FDestY = FStartY = FPosY;
  FMoveStart = TickClock;
  FState = StandingState;
}

// Heads for the owner himself instead of a formation place. Clearing FMountSent lets Tick send one
// ride request for this approach; the horse counts as ridden only once SetRidden is called.
void Twb_Horse::StartMount() {
  if (!FOwner) return;
  FDestX = FOwner->FPosX;
  FDestY = FOwner->FPosY;
  FStartX = FPosX;
  FStartY = FPosY;
  FMoveStart = TickClock;
  FDirection = DirectionToPoint(FPosX, FPosY, FDestX, FDestY);
  FState = ComingState;
  FMountSent = 0;
}

void Twb_Horse::SetRidden() { FState = RiddenState; }

void Twb_Horse::RequestDismount() {
  if (MsgSender) MsgSender->SendHorseRide(2);
}

void Twb_Horse::ToggleRide() {
  if (!IsOwn()) return;
  const Twb_Man& o = *FOwner;
  // The team comes first: a team member neither mounts nor dismounts here.
  if (o.FGroup) return Notice("组队不可骑马");
  // Tested before the escort rule, so a rider guarding a valuable escort can still dismount.
  if (o.FRiding) return RequestDismount();
  if (o.FFollower && o.FFollower->IsValuableEscort()) return Notice("保贵重镖无法骑马");
  StartMount();
}

void Twb_Horse::MapPress(int32_t, int32_t) {
  if (HorseTakesPresses()) ToggleRide();
}

void Twb_Horse::MapRightPress() {
  if (HorseTakesPresses()) OpenNameWindow();
}

// Stays null until a handler is installed; until then OpenNameWindow does nothing.
void (*HorseMenuOpener)() = nullptr;

void Twb_Horse::OpenNameWindow() {
  if (IsOwn() && HorseMenuOpener) HorseMenuOpener();
}

void Twb_Horse::Tick() {
  const uint32_t elapsed = TickClock - FMoveStart;
  const int32_t team = FOwner ? FOwner->GetTeamSpeed() : 0;
  // The horse moves 20 faster than the team, which lets it catch up with a walking owner.
  const int32_t speed = team + 20;
  TFollowerWalk walk{FPosX, FPosY, FDestX, FDestY, FStartX, FStartY, FMoveStart};
  if (FState == FollowingState) {
    const int32_t dx = FDestX - FStartX, dy = FDestY - FStartY;
    if (dx == 0 && dy == 0) {
      FState = StandingState;
    } else if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      // A leg too long to walk is jumped in one tick. The range is half open: an offset of 3000
      // jumps, one of -3000 still walks.
      FPosX = FDestX;
      FPosY = FDestY;
      FState = StandingState;
    } else if (WalkStep(walk, speed, elapsed)) {
      FState = StandingState;
    }
  } else if (FState == ComingState && FOwner) {
    if (WalkStep(walk, speed, elapsed)) {
      // The leg is over, so the next one must be timed from here, whether the horse waits or goes
      // after the rider.
      FStartX = FPosX;
      FStartY = FPosY;
      FMoveStart = TickClock;
      const Twb_Man& o = *FOwner;
      if (o.FPosX == FPosX && o.FPosY == FPosY) {
        // The horse stays in ComingState while it waits, so this branch runs again on later ticks;
        // the flag keeps the request from being repeated.
        if (FMountSent == 0) {
          FMountSent = 1;
          if (MsgSender) MsgSender->SendHorseRide(1);
        }
      } else {
        // The rider moved on: after him.
        const bool walking = o.FActionState == Twb_Man::Walking;
        // Aims at where a walking rider is going, since his present position would be out of date
        // on arrival.
        FDestX = walking ? o.FDestX : o.FPosX;
        FDestY = walking ? o.FDestY : o.FPosY;
        FDirection = DirectionToPoint(FPosX, FPosY, FDestX, FDestY);
      }
    }
  } else if (FState == RiddenState && FOwner) {
    FPosX = FOwner->FPosX;
    FPosY = FOwner->FPosY;
    FDirection = FOwner->FDirection;
  }
  // The legs keep pace with the speed: a following horse uses its own, a ridden one the team's
  // without the extra 20. Otherwise the plain interval holds, and an interval of 0 freezes the
  // animation.
  uint32_t interval = FFrameInterval;
  if (FState == FollowingState)
    interval = WalkFrameInterval(speed, FFrameInterval);
  else if (FState == RiddenState && FOwner && FOwner->FActionState == Twb_Man::Walking)
    interval = WalkFrameInterval(team, FFrameInterval);
  if (FFrameInterval != 0 && TickClock.Due(FFrameTime, interval)) {
    FFrameTime = TickClock;
    FFrame = uint8_t(FFrame + 1 >= FFrameCount ? 0 : FFrame + 1);
  }
}

void Twb_Horse::Draw(int32_t ViewLeft, int32_t ViewTop) {
  if (!FOwner || !MainRole || !BackBuffer) return;
  const Twb_Man& o = *FOwner;
  if ((o.FKindFlags & KindCodeMask) == 10 || o.FCartId != 0) return;
  if (SceneMode() != TSceneMode::OpenMap) return;
  if (o.FRiding && RidingLook(o.GetLook())) return;
  const bool walking = FState == FollowingState || FState == ComingState ||
                       (FState == RiddenState && o.FActionState == Twb_Man::Walking);
  // Motion 1 is walking and 2 standing; a horse waiting in ComingState still shows the walking
  // motion.
  MainRole->DrawSpriteSmall(FPosX - ViewLeft, FPosY - ViewTop, this, FPicture, walking ? 1 : 2, FDirection,
                            FFrame, *BackBuffer, 0, false, 1, 1, 0, 0);
}

void Twb_Horse::DrawName() {
  if (!BackSurface) return;
  const int32_t L = MapCtrl ? MapCtrl->FViewLeft : 0, T = MapCtrl ? MapCtrl->FViewTop : 0;
  // Centres the name at 4 pixels per byte: a name of two GB characters is 4 bytes and starts 16
  // pixels to the left.
  const int32_t lx = FPosX - L - 4 * int32_t(FName.size());
  int32_t ly = FPosY - T - 118;
  auto text = [](int32_t X, int32_t Y, uint16_t Colour, int32_t Wrap, const std::string& Text) {
    if (ChineseRenderer) ChineseRenderer->DrawText(X, Y, 0, Colour, 0, Wrap, 15, Text, *BackSurface, true);
  };
  text(lx, ly, 0xFFE0, 200, FName);
  ly += 20;
  // The lines below come from the own role's record, so other players' horses show just the name.
  if (!IsOwn() || !OwnRole) return;
  const uint8_t* record = OwnRole->FHorse;
  text(lx, ly, 0xFFFF, 200, GB("攻") + std::to_string(record[21]));
  ly += 20;
  text(lx, ly, 0x07FF, 200, "Lf");
  // The record stores the kind plus one; 0 becomes -1, which finds no kind and leaves the life bar
  // empty.
  const int32_t kind = int32_t(record[1]) - 1;
  // Life is a little-endian 32-bit value: bytes 1, 2, 0, 0 give 513.
  const int32_t life = int32_t(uint32_t(record[13]) | uint32_t(record[14]) << 8 | uint32_t(record[15]) << 16 |
                               uint32_t(record[16]) << 24);
  // The bar is 50 pixels at most, so half the lifespan gives 25; kind 4 always shows it full. The
  // 64-bit product cannot overflow for large life values.
  int64_t width = 0;
  if (kind == 4)
    width = 50;
  else if (const THorseKind* k = HorseKindOf(kind))
    width = std::clamp<int64_t>(int64_t(life) * 50 / k->Lifespan, 0, 50);
  BackSurface->FillRect(TRect{lx + 18, ly + 6, lx + 18 + int32_t(width), ly + 9}, 0x07FF);
  ly += 16;
  // A horse without a stamina maximum shows an empty bar.
  const int32_t r = FStaminaMax > 0 ? std::clamp(FStamina * 50 / FStaminaMax, 0, 50) : 0;
  // Thresholds are in bar pixels: stamina 60 of 90 gives 33, which is yellow; green starts at 34,
  // and 17 or less is red.
  const uint16_t colour = r > 33 ? 0x07E0 : r > 17 ? 0xFFE0 : 0xF800;
  BackSurface->FillRect(TRect{lx, ly, lx + r, ly + 3}, colour);
  ly += 4;
  text(lx, ly, 0xFC00, 300, std::to_string(FStamina) + "/" + std::to_string(FStaminaMax));
}
