// A character's figure in the depth-ordered pass: the status mark taking its
// turn, the pose, the shown equipment, the figure by scene mode with the
// auras around it, the marker animation, the glow ring, a couple's flight
// pictures and the flash pictures.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/hit_target.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "world/table_seats.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/pill_timers.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "world/vehicle_state.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

int32_t Twb_Man::QueriedId = 0;

namespace {

// A man's marker where the data holds no figure: a box over the foot point.
constexpr int32_t MarkerWidth = 24;
constexpr int32_t MarkerHeight = 56;
constexpr TColor565 MarkerColour = 0xFB20;  // orange
constexpr TColor565 MarkerFoot = 0x0000;

// Tries to load the frames for this look, pose and direction; slot stays at -1 unless the loader
// fills it in. False as well when there is no MainRole.
bool FigureHasPictures(uint8_t Look, uint8_t Pose, int32_t Direction) {
  if (!MainRole) return false;
  int32_t slot = -1;
  // The merchant figures and figure 250 are drawn as the creature pictures
  // they map to, standing in the creature's standing motion.
  int32_t picture = Look;
  Tmainrole::FigureToSpriteId(picture);
  if (picture != Look)
    MainRole->LoadCreatureFrames(picture, Pose == 7 ? 2 : Pose, Direction, slot);
  else
    MainRole->LoadBodyFrames(Look, Pose, Direction, 0, slot);
  return slot >= 0;
}

void FillBox(Twb_PlainPic& Target, const TRect& Box, TColor565 Colour) {
  // Clipped to the picture first, so the loops below write inside its rows even for a box partly
  // off the screen.
  const TRect clipped = IntersectRect(Box, TRect{0, 0, Target.Width, Target.Height});
  for (int32_t y = clipped.Top; y < clipped.Bottom; ++y) {
    TColor565* row = Target.ScanLine(y);
    for (int32_t x = clipped.Left; x < clipped.Right; ++x) row[x] = Colour;
  }
}

// Frame Frame of a strip whose frames of W x H stand one under the other,
// added onto the back buffer at (X, Y), colour 0 skipped.
void DrawStripFrame(const Twb_Mem8bit* Strip, int32_t Frame, int32_t W, int32_t H, int32_t X,
                    int32_t Y) {
  if (!BackBuffer || !BackBuffer->Bits || !Strip || !Strip->Bits) return;
  // The source rectangle is found by height alone: frame 3 of a strip 150 high covers rows 450 to
  // 599.
  BackBuffer->DrawAdditiveRect(X, Y, *Strip, TRect{0, Frame * H, W, Frame * H + H}, true);
}

bool ListHolds(const int32_t* Ids, size_t Count, int32_t Id) {
  for (size_t i = 0; i < Count; ++i)
    if (Ids[i] == Id) return true;
  return false;
}

}  // namespace

// --- Marks, pose and equipment ----------------------------------------------

uint8_t Twb_Man::ChooseMark(bool WithStatuses) {
  // Collects the marks that apply and lets them take turns of about two seconds. With statuses
  // there can be 7 state, 2 kind and 7 status marks, which just fill the 16 places; a new source
  // of marks needs a larger array and limit.
  const size_t limit = WithStatuses ? 16 : 10;
  uint8_t marks[16];
  size_t count = 0;
  auto add = [&](bool On, uint8_t Mark) {
    if (On && count < limit) marks[count++] = Mark;
  };
  static const uint8_t StateMarks[8] = {2, 7, 3, 5, 0, 1, 10, 4};  // bits 0-7, bit 4 none
  for (int bit = 0; bit < 8; ++bit)
    if (bit != 4) add(FStateFlags & (1 << bit), StateMarks[bit]);
  add(FKindFlags & 0x40, 6);
  add(FKindFlags & 0x80, 9);
  if (WithStatuses) {
    static const uint8_t StatusMarks[7] = {28, 24, 7, 1, 26, 27, 25};
    for (int i = 0; i < 7; ++i) add(FShownStates[i] != 0, StatusMarks[i]);
  }
  uint8_t mark = 0;
  if (count == 1) {
    // A single mark needs no turn, so the remembered mark and its time stay untouched.
    mark = marks[0];
  } else if (count > 1) {
    size_t at = count;
    // With no remembered mark the search is skipped and at stays at count, which starts the turns
    // at the first mark.
    for (size_t i = 0; i < count && FShownMark != 0; ++i)
      if (marks[i] == FShownMark) {
        at = i;
        break;
      }
    if (at < count && TickClock - FShownMarkTime <= 2000) {
      mark = FShownMark;  // its turn lasts
    } else {
      // The next mark, wrapping at the end: with marks 2, 3 and 6 and 6 shown, at is 2 and (2 + 1)
      // % 3 gives mark 2 again. If the remembered mark no longer applies, the turns start over.
      mark = at < count ? marks[(at + 1) % count] : marks[0];
      FShownMark = mark;
      FShownMarkTime = TickClock;
    }
  }
  if (WithStatuses) {
    // These two states override the turns, and when both are set 22 wins because it is tested
    // last.
    if (FShownStates[7]) mark = 21;
    if (FShownStates[8]) mark = 22;
  }
  return mark;
}

uint8_t Twb_Man::ChoosePose() {
  // 7 is the standing pose and 1 the moving one; a leap shows 1 until FLeapPoseTime has passed
  // since the move began, then 7.
  uint8_t pose = 7;
  if (FActionState == Walking)
    pose = 1;
  else if (FActionState == Leaping)
    pose = int64_t(TickClock - FMoveTime) < FLeapPoseTime ? 1 : 7;
  // Riding turns 1 into 8 and 7 into 9. It returns before the pose flag is looked at, so that flag
  // waits until he no longer rides.
  if (FRiding) return pose == 1 ? 8 : pose == 7 ? 9 : pose;
  if (FPoseFlag) {
    pose = 4;
    // The flag ends when substate 7 is reached; this call still returns pose 4, the next one the
    // usual pose.
    if (FActionSubState == 7) FPoseFlag = 0;
  }
  return pose;
}

// Fills the three item codes for the figure calls and may replace the mark, so it must run after
// ChooseMark has set it.
void Twb_Man::ShownEquipment(uint16_t (&Codes)[3], uint8_t& Mark) const {
  const int32_t sect = FPlayer ? FPlayer->FSectId : 0;
  const bool wrongSide = (sect == 10 && FSide != 1) || (sect == 19 && FSide != 2);
  // On the wrong side for his sect the first code becomes 65534 in place of the worn item; the
  // stored equipment is not changed.
  Codes[0] = wrongSide ? uint16_t(-2) : uint16_t(FEquip[0].ItemId);
  Codes[1] = uint16_t(FEquip[1].ItemId);
  Codes[2] = uint16_t(FEquip[2].ItemId);
  if (Codes[1] == 27068 && SceneCtrl && SceneCtrl->FDoubleHour < 3) Mark = 10;
}

// --- Title predicates -----------------------------------------------------------

bool Twb_Man::IsWorldTitleHolder() const {
  return PlayerManager && ListHolds(PlayerManager->FWorldTitleIds, 3, FId);
}

bool Twb_Man::HasTitleAura() const { return PlayerManager && ListHolds(PlayerManager->FAuraIds, 3, FId); }

int32_t Twb_Man::GetFigureRank() const {
  if (!PlayerManager) return 0;
  // The rank is the place in the list counted from 1, so 0 is free to mean no rank.
  for (int32_t i = 0; i < 4; ++i)
    if (PlayerManager->FFigureRankIds[i] == FId) return i + 1;
  return 0;
}

bool Twb_Man::IsInAuraList() const {
  return PlayerManager && ListHolds(PlayerManager->FAuraList.data(), PlayerManager->FAuraList.size(), FId);
}

// --- Flash pictures ----------------------------------------------------------------

bool Twb_Man::StartFlashPic(int32_t FlashId, int32_t Value) {
  // Takes the first player that is free or already on this flash. When none is, the request is
  // dropped and false returned.
  for (TSingleFlashPicDraw& player : FFlashPics)
    if (player.IsEmpty() || player.GetPictureId() == FlashId) return player.Start(FlashId, Value);
  return false;
}

// Resets the first player on this flash and returns false when none is playing it.
bool Twb_Man::StopFlashPic(int32_t FlashId) {
  for (TSingleFlashPicDraw& player : FFlashPics)
    if (!player.IsEmpty() && player.GetPictureId() == FlashId) {
      player.Reset();
      return true;
    }
  return false;
}

TSingleFlashPicDraw& Twb_Man::FindFlashPic(int32_t FlashId) {
  for (TSingleFlashPicDraw& player : FFlashPics)
    if (!player.IsEmpty() && player.GetPictureId() == FlashId) return player;
  // With no match the third player is returned so that the reference is valid; it may be empty or
  // on another flash, which the caller can tell from its picture id.
  return FFlashPics[2];
}

// --- The figure ----------------------------------------------------------------------

void Twb_Man::Draw(int32_t ViewX, int32_t ViewY) {
  // Hands the mouse position to the sprite hit test before any figure is drawn.
  if (MenuHandler) {
    SpriteHitX = MenuHandler->FMouseX;
    SpriteHitY = MenuHandler->FMouseY;
  }
  // A man on foot or in a shown cart scene gets the full figure, one at sea the reduced one, and
  // otherwise no figure is drawn. The skill effect below runs in all three cases.
  if ((FCartId == 0 && FShipId == 0) || VehicleState().CartSceneShown())
    DrawFigure(ViewX, ViewY);
  else if (VehicleState().AtSea())
    DrawFigureAtSea(ViewX, ViewY);
  if (!FSkillShowOn) return;
  int32_t x, y;
  // For the own man in a cart the position is used without taking off the view origin.
  if (IsOwnMan() && FCartId != 0) {
    x = FPosX + FSkillShowDX;
    y = FPosY + FSkillShowDY;
  } else if (FBoatId != 0 && VehicleState().AtSea()) {
    // At sea the effect follows the same point that DrawFigureAtSea uses for the figure.
    x = FLastDestX - ViewX + FSkillShowDX;
    y = FLastDestY - ViewY + FSkillShowDY;
  } else {
    x = FPosX - ViewX + FSkillShowDX;
    y = FPosY - ViewY + FSkillShowDY;
  }
  // Started anew on each draw while the display is on. Without a KFManager nothing is shown, but
  // the time below still runs out.
  if (KFManager) {
    int32_t kind = 0;
    const int32_t slot = KFManager->LoadKFEffect(FSkillShowId, kind, 0, 0);
    KFManager->EffectSpeed = 10;
    if (FSkillShowMode == 1)
      KFManager->StartKFEffect(x, y, x, y, slot);
    else
      KFManager->StartKFEffectPlain(x, y, x, y, slot, 0);
  }
  // Tested after drawing, so the effect is started at least once. Begun at 5000 with 45000 to run,
  // it ends at the first draw at 50000 or later.
  FSkillShowOn = TickClock - FSkillShowTime < FSkillShowDuration;
}

void Twb_Man::DrawFigure(int32_t ViewX, int32_t ViewY) {
  if (!IsOwnMan() && FHoldOn) {
    // Another man on hold stays undrawn for two seconds, then the first draw after that lifts the
    // hold. The own man is never held back here.
    if (TickClock - FHoldTime <= 2000) return;
    FHoldOn = 0;
  }
  // Ids 100 to 400 get figure 250 on each draw, before GetLook is read below.
  if (FId >= 100 && FId <= 400) SetLook(250);
  if ((FKindFlags & KindCodeMask) == 10) return;
  // The foot point on the screen, kept in fields because the auras, the glow ring and the marker
  // strip below place themselves by it.
  FScreenX = FPosX - ViewX;
  FScreenY = FPosY - ViewY;
  uint8_t mark = ChooseMark(true);
  const uint8_t pose = ChoosePose();
  uint16_t codes[3];
  ShownEquipment(codes, mark);
  uint8_t look = GetLook();
  // A changed man shows 131 if his look has the high bit set and 5 if not; his stored look is
  // kept. Id 0 never counts as changed.
  if (PlayerManager && PlayerManager->FChangedId == FId && FId != 0) look = (look & 0x80) ? 131 : 5;
  const int32_t mode = SceneModeNo();
  const bool indoor = mode == 1 || mode == 6 || mode == 8;
  if (mode == 0 || indoor) {
    // On the table maps a seated player is drawn as his seat's sprite alone: the return leaves out
    // the figure, the auras and all that follows.
    if (indoor && OwnMapNo() >= 17011 && OwnMapNo() <= 17090)
      for (const TGameTableSeat& seat : GameTableSeats)
        if (seat.PlayerId == FId && FId != 0) {
          DrawSideSprite(ViewX, ViewY, seat.SpriteKind, pose);
          return;
        }
    // The small drawing routines are used in scene mode 0, and indoors when the scene asks for
    // them.
    const bool small = mode == 0 || (SceneCtrl && SceneCtrl->FSmallFigures);
    // Hiding covers the figure and its flight pictures; the auras after this block are still
    // drawn.
    if (!FHidden) {
      // Before the figure, because DrawFlight also updates the height that is passed on as lift
      // further down.
      if (FEffectFlags & 2) DrawFlight(ViewX, ViewY);
      if (mode == 0 && OwnRole && OwnRole->FRaceMode) {
        // The race map shows racers only, on their racing sprites: merchant
        // figures on sprite 20581, the racers of the own character's race
        // list on the sprite of their horse kind.
        if (IsOwnMan()) OwnRole->DrawPlaceMarker(ViewX, ViewY);
        OwnRole->DrawAspectFigures(ViewX, ViewY);
        const bool merchant = IsMerchantCode(look);
        int32_t sprite = -1;
        // Changes the man's stored look, not just the local one, so it is read again for the
        // drawing below.
        if (merchant) {
          SetLook(look < 128 ? 1 : 128);
          look = GetLook();
          sprite = 20581;
        } else if (const Twb_Role::TRaceFigure* entry = OwnRole->RaceEntryOf(FId)) {
          if (const THorseKind* horse = HorseKindOf(entry->HorseKind)) sprite = horse->Picture;
        }
        // A sprite still at -1 marks a man who is neither merchant nor listed racer, and he is not
        // drawn. Poses other than moving and standing are left out too.
        if (sprite >= 0 && MainRole && BackBuffer && (pose == 1 || pose == 7)) {
          const bool running = pose == 1;
          // The mount goes first and the rider over it, 20 pixels higher while running. The
          // rider's poses 8 and 9 are the ones ChoosePose gives to a man riding.
          MainRole->DrawSprite(FScreenX, FScreenY, this, sprite, running ? 1 : 2, FDirection, FActionSubState,
                               *BackBuffer, 0, false, 1, 1, 0, 0);
          MainRole->DrawRole(FScreenX, FScreenY - (running ? 20 : 0), this, look, running ? 8 : 9,
                             FDirection, FActionSubState, codes, *BackBuffer, mark, false, true, true,
                             0, 0, 0);
        }
      } else if (mode == 0 && FCartId != 0) {
        if (VehicleState().CartSceneShown() && MainRole && BackBuffer)
          MainRole->DrawRole(FScreenX, FScreenY, this, look, pose, FDirection, FActionSubState, codes,
                             *BackBuffer, mark, false, true, true, 0, 0, 0);
      } else {
        if (mode == 0 && wb_Mans && wb_Mans->JumpMode && IsOwnMan()) wb_Mans->DrawJumpRange(ViewX, ViewY);
        // The first match wins: special picture, then figure rank, then fight animation, then the
        // marker box or the ordinary figure.
        if (FSpecialPic) {
          small ? DrawSpecialFigureSmall(ViewX, ViewY, mark, codes, pose)
                : DrawSpecialFigure(ViewX, ViewY, mark, codes, pose);
        } else if (FId > 0 && GetFigureRank() > 0) {
          DrawRankFigure(ViewX, ViewY, GetFigureRank(), 1, mark, codes, pose);
        } else if (FFightAnim) {
          small ? DrawFightAnimationSmall(ViewX, ViewY, mark, codes, pose)
                : DrawFightAnimation(ViewX, ViewY, mark, codes, pose);
        } else if (!BackBuffer) {
        } else if (!FigureHasPictures(look, pose, FDirection)) {
          // No figure in the data: a box stands for him, hovered as he would be.
          FDrawnRect = TRect{FScreenX - MarkerWidth / 2, FScreenY - MarkerHeight, FScreenX + MarkerWidth / 2,
                             FScreenY};
          FillBox(*BackBuffer, FDrawnRect, MarkerColour);
          FillBox(*BackBuffer, TRect{FScreenX - 3, FScreenY - 3, FScreenX + 3, FScreenY + 1}, MarkerFoot);
          // The box has no sprite to test against the mouse, so the hover is reported from its
          // rectangle.
          if (MenuHandler && FDrawnRect.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY)) ReportHit(this);
        } else {
          // MainRole can be used unchecked here, since FigureHasPictures is false without it.
          const bool flying = (FEffectFlags & 2) != 0;
          const uint8_t under = flying ? (small ? 4 : 5) : 0;
          const uint8_t lift = flying ? FFlight.Height : 0;
          if (small)
            MainRole->DrawRoleSmall(FScreenX, FScreenY, this, look, pose, FDirection, FActionSubState, codes,
                                    *BackBuffer, mark, false, true, true, 0, under, lift);
          else
            MainRole->DrawRole(FScreenX, FScreenY, this, look, pose, FDirection, FActionSubState, codes,
                               *BackBuffer, mark, false, true, true, 0, under, lift);
          // A fixed box around the foot point, not the true picture size: 48 x 78 for small
          // figures, 64 x 104 for large ones.
          FDrawnRect = small ? TRect{FScreenX - 24, FScreenY - 72, FScreenX + 24, FScreenY + 6}
                             : TRect{FScreenX - 32, FScreenY - 96, FScreenX + 32, FScreenY + 8};
        }
      }
    }
      DrawAuras(mode);
  }
  // In every scene mode.
  if (IsOwnMan()) CheckTimedPills();
  // The marker strip has 14 frames: the counter runs from 0 to 13 and starts again, moving at most
  // one frame a draw however long the pause was.
  if ((FEffectFlags & 4) && wb_Mans && (mode == 0 || indoor)) {
    if (TickClock - FEffectTime > FEffectInterval) {
      FEffectFrame = uint8_t(FEffectFrame >= 13 ? 0 : FEffectFrame + 1);
      FEffectTime = TickClock;
    }
    // The same pictures stand 15 pixels higher in modes 1 and 6 than in modes 0 and 8.
    if (mode == 0 || mode == 8)
      DrawStripFrame(wb_Mans->MarkPic.get(), FEffectFrame, 150, 150, FScreenX - 75, FScreenY - 105);
    else if (mode == 1 || mode == 6)
      DrawStripFrame(wb_Mans->MarkPic.get(), FEffectFrame, 150, 150, FScreenX - 75, FScreenY - 120);
  }
  // From here on the order decides what covers what: later pictures go over the figure and over
  // each other.
  DrawGlowRing();
  if (FEffectFlag) DrawOwl(ViewX, ViewY, pose);
  if (FSideSprite) DrawSideSprite(ViewX, ViewY, FSideSprite, pose);
  if (FTrailSprite) DrawTrailSprite(ViewX, ViewY, FTrailSprite, pose);
  if (FHeadIcon) DrawHeadIcon(ViewX, ViewY, FHeadIcon);
  DrawFlashEffects(ViewX, ViewY);
  // Takes the world position and the view origin separately, not the screen point.
  for (TSingleFlashPicDraw& flash : FFlashPics) flash.Draw(FPosX, FPosY, ViewX, ViewY);
}

// Draws over the figure, using the screen point DrawFigure has just set. A title aura hides the
// king's and item auras of the first two checks, but not the ones after them.
void Twb_Man::DrawAuras(int32_t Mode) {
  if (!wb_Mans) return;
  const Twb_ManManager& m = *wb_Mans;
  const bool ground = Mode == 0;
  const int32_t x = FScreenX, y = FScreenY;
  const bool titleAura = HasTitleAura();
  // Outdoors the smaller strip is used. The X offset is half the frame width, 60 of 120 or 80 of
  // 160, which centres it on the man.
  auto kingAura = [&] {
    if (ground)
      DrawStripFrame(m.KingsPic.get(), m.FrameCounter, 120, 135, x - 60, y - 110);
    else
      DrawStripFrame(m.KingPic.get(), m.FrameCounter, 160, 180, x - 80, y - 150);
  };
  const bool worldTitle = IsWorldTitleHolder();
  if (!titleAura && worldTitle) kingAura();
  // A tournament piece worn shows the two item-aura strips, the same shared
  // pictures the battle draws over its fighters ("076" of 150 x 150, "217" of
  // 200 x 200), whose frame counts (11, 29) the item-aura counters run
  // through. A title holder shows his title's aura instead.
  if (!titleAura && !worldTitle && HasItemAura()) {
    DrawStripFrame(m.GlowPic.get(), FItemAuraFrames[0], 150, 150, x - 75, y - 120);
    DrawStripFrame(m.AuraPic[0].get(), FItemAuraFrames[1], 200, 200, x - 100, y - 150);
  }
  // Not tied to the title checks above, so a man in this list gets the aura even while his title
  // aura is shown.
  if (IsInAuraList()) kingAura();
  // The event-state auras (states 4-10) wait for their pictures: no archive
  // entry is known for them, so their counters run and nothing is drawn.
  if (PlayerManager && FId != 0) {
    struct TTitleAura {
      int32_t Entry, W, H, DX, DY;
    };
    // Indexed by the man's place in FAuraIds, as is the frame counter. Entry counts from 1: first
    // place outdoors has entry 6, so TenthPic[5], its frame starting at x - 120, y - 150.
    static const TTitleAura Ground[3] = {
        {6, 240, 240, -120, -150}, {5, 240, 240, -120, -170}, {4, 102, 69, -50, -40}};
    static const TTitleAura Indoor[3] = {
        {3, 206, 210, -100, -150}, {2, 178, 194, -90, -150}, {1, 136, 92, -70, -50}};
    for (int i = 0; i < 3; ++i)
      if (PlayerManager->FAuraIds[i] == FId) {
        const TTitleAura& a = ground ? Ground[i] : Indoor[i];
        DrawStripFrame(m.TenthPic[size_t(a.Entry - 1)].get(), m.TitleAuraFrame[i], a.W, a.H, x + a.DX,
                       y + a.DY);
      }
  }
  // The test against 0 keeps a man with id 0 from passing as champion when no player is set.
  const bool champion = RankUnion && RankUnion->FPlayerId != 0 && RankUnion->FPlayerId == FId;
  auto championAura = [&] {
    if (champion) DrawStripFrame(m.ChampionAuraPic.get(), m.ChampionAuraFrame, 200, 200, x - 100, y - 140);
  };
  // Indoors the champion's aura is drawn before the aura effect, outdoors after it.
  if (!ground) championAura();
  // The aura takes the view origin, as the figure does, not the screen point.
  if (FAuraOn) DrawAuraEffect(FPosX - FScreenX, FPosY - FScreenY);
  if (ground) championAura();
}

void Twb_Man::DrawGlowRing() {
  // The level picks one of four picture pairs, counted from 1; any other value draws nothing and
  // also keeps the index below in range.
  if (FGlowLevel < 1 || FGlowLevel > 4 || !BackBuffer || !BackBuffer->Bits) return;
  // The lowest bit of the substate switches between the two pictures of the level, so the ring
  // changes with the figure's steps.
  const Twb_PlainPic* ring = MaskPictures.Pictures[FGlowLevel - 1][FActionSubState & 1].get();
  if (!ring || !ring->Bits) return;
  // Centred on the feet; the back buffer's own clipping keeps it on the screen.
  BackBuffer->DrawAdditive(FScreenX - ring->Width / 2, FScreenY - ring->Height / 2, *ring, true);
}

void Twb_Man::DrawFigureAtSea(int32_t ViewX, int32_t ViewY) {
  if ((FKindFlags & KindCodeMask) == 10) return;
  // At sea the status marks are left out, the two that override the turns included.
  uint8_t mark = ChooseMark(false);
  // Just moving or standing: riding, leaping and the pose flag play no part here.
  const uint8_t pose = FActionState == Walking ? 1 : 7;
  if (SceneModeNo() != 0) return;
  uint16_t codes[3];
  ShownEquipment(codes, mark);
  // The figure stands at the last destination, not at FPosX and FPosY as on land.
  FScreenX = FLastDestX - ViewX;
  FScreenY = FLastDestY - ViewY;
  if ((FEffectFlags & 4) && wb_Mans) {
    // The same 14-frame counter as in DrawFigure; Draw calls one of the two methods at most, so it
    // does not run twice in a draw.
    if (TickClock - FEffectTime > FEffectInterval) {
      FEffectFrame = uint8_t(FEffectFrame >= 13 ? 0 : FEffectFrame + 1);
      FEffectTime = TickClock;
    }
    DrawStripFrame(wb_Mans->MarkPic.get(), FEffectFrame, 150, 150, FScreenX - 75, FScreenY - 105);
  }
  const bool flying = (FEffectFlags & 2) != 0;
  // Run before the figure, which needs the updated height.
  if (flying) DrawFlight(ViewX, ViewY);
  if (!MainRole || !BackBuffer) return;
  MainRole->DrawRole(FScreenX, FScreenY, this, GetLook(), pose, FDirection, FActionSubState, codes, *BackBuffer,
                     mark, false, true, true, 0, flying ? 5 : 0, flying ? FFlight.Height : 0);
  FDrawnRect = TRect{FScreenX - 32, FScreenY - 96, FScreenX + 32, FScreenY + 8};
}

void Twb_Man::DrawFlight(int32_t ViewX, int32_t ViewY) {
  TFlight& f = FFlight;
  // Fifteen frames, 0 to 14, counted even while the pictures are not shown.
  if (TickClock - f.FrameTick > f.FrameInterval) {
    f.Frame = uint8_t(f.Frame >= 14 ? 0 : f.Frame + 1);
    f.FrameTick = TickClock;
  }
  if (f.Active) {
    const uint32_t duration = uint32_t(f.Duration) * 1000;
    const uint32_t elapsed = TickClock - f.StartTick;
    // With a duration of 60 the speed goes up once 56500 ms have passed, and the descent starts
    // once 60000 ms have.
    if (elapsed + 3500 > duration) f.Speed = 255;
    // The descent is set up once: the flag keeps later draws from moving the destination further
    // down. He sinks from where he is by his present height.
    if (elapsed > duration && !f.Descending) {
      FClockX = FPosX;
      FClockY = FPosY;
      FDestX = FPosX;
      FDestY = FPosY + f.Height;
      f.Speed = 100;
      f.Descending = 1;
    }
    // The height shrinks as he nears the ground: with the destination at 400 and him at 380 it is
    // 20. It fits a byte because the way down began as the height itself.
    if (f.Descending && FPosY < FDestY) f.Height = uint8_t(FDestY - FPosY);
  }
  // Comes after the timing, so the flight still runs its course and descends when its pictures are
  // off.
  if (!f.PicturesShown || !wb_Mans) return;
  const bool atSea = FBoatId != 0 && VehicleState().AtSea();
  const int32_t y = (atSea ? FLastDestY : FPosY) - ViewY;
  const int32_t ax = FAnchorX - ViewX, ay = FAnchorY - ViewY;
  // Both strips keep to the anchor's column, but this one follows the man's own row while the next
  // stays on the anchor's.
  if (f.Active) DrawStripFrame(wb_Mans->HeartPic[1].get(), f.Frame, 180, 180, ax - 120, y - 145);
  DrawStripFrame(wb_Mans->HeartPic[0].get(), f.Frame, 180, 180, ax - 120, ay - 100);
}

// --- The own character's timed pills ----------------------------------------------------

namespace {

bool InTrainingCaves() {
  const int32_t map = OwnMapNo();
  // Both ends count as caves.
  return map >= 13000 && map <= 13185;
}

// More whole seconds than the timer's length have passed since its start
// (counted in rounded milliseconds: the date-time's fraction of a day is not
// exact).
bool Running(const std::unique_ptr<KTime>& Timer) { return Timer && Timer->FPeriodOn; }

// Clears the running flag before the notice, so the next check finds the pill stopped and the text
// comes once. The timer must exist.
void StopPill(KTime& Timer, const char* Text) {
  Timer.FPeriodOn = 0;
  Notice(GB(Text));
}

// One training pill: its automatic use kept only inside the caves, its
// effect ending on leaving them or when its time is up.
void CheckTrainingPill(Twb_Role& Role, uint8_t& AutoUse, std::unique_ptr<KTime>& Timer,
                       void (Twb_Role::*UsePill)(), const char* Stopped, const char* Left,
                       const char* Over) {
  // The place is read once, so all the decisions in this pass agree on it.
  const bool caves = InTrainingCaves();
  // Leaving the caves ends the automatic use for good; going back in does not switch it on again
  // here.
  if (AutoUse && !caves) {
    AutoUse = 0;
    Notice(GB(Stopped));
  }
  // Takes the next pill once the last has stopped. Without a timer object nothing is used, so the
  // automatic use cannot begin before one exists.
  if (AutoUse && Timer && !Timer->FPeriodOn && caves) (Role.*UsePill)();
  if (!Running(Timer)) return;
  // When time is up and he has left the caves as well, the expiry text is the one shown.
  const bool expired = PillExpired(*Timer);
  if (!expired && !caves)
    StopPill(*Timer, Left);
  else if (expired)
    StopPill(*Timer, Over);
}

}  // namespace

void Twb_Man::CheckTimedPills() {
  // The timers belong to the own role, so DrawFigure calls this for the own man alone.
  if (!OwnRole) return;
  Twb_Role& role = *OwnRole;
  // This pill reports its end to the server and shows no notice. Clearing the flag keeps the
  // message from being sent again on the next draw, and it is cleared even without a MsgSender.
  if (Running(role.FTimer4) && PillExpired(*role.FTimer4)) {
    if (MsgSender) MsgSender->SendPillTimeUp();
    role.FTimer4->FPeriodOn = 0;
  }
  if (Running(role.FTimer1) && PillExpired(*role.FTimer1)) StopPill(*role.FTimer1, "「煞气不减丹」药效已过");
  // The two training pills share one routine and differ in their flag, timer, use method and
  // texts.
  CheckTrainingPill(role, role.FAutoTrainPill, role.FTimer2, &Twb_Role::AutoUseTrainPill,
                    "停止,自动使用「练功丹」", "离开练功山洞，「练功丹」药效结束", "「练功丹」药效已过");
  CheckTrainingPill(role, role.FAutoInnerTrainPill, role.FTimer3, &Twb_Role::AutoUseInnerTrainPill,
                    "停止,自动使用「内力练功丹」", "离开练功山洞，「内力练功丹」药效结束",
                    "「内力练功丹」药效已过");
}
