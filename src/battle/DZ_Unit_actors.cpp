// Actor drawing: one fighter of the battle into the back buffer through the
// sprite composer: a player's figure with its map character's shown
// equipment, or a creature picture of its NPC row, with the action, frame,
// direction and tint of the moment; the two passes of a jump, the costumes
// of kinds 11 and 13, the effect of kind 15, hiding and blinking, and the
// doubles in their owners' figures.
#include <algorithm>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "battle/battle_ids.h"
#include "shell/tables/role_tables.h"
#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "text/wb_tpu_chin.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// Turns one battle record into sprites, figures and light effects on the back buffer. In
// DrawFighter the creature and player branches map the record's action code with CreatureAction or
// FigureAction, which may also rewrite the frame, let GetDrawAction override the result and take a
// tint from GetFighterTint. Pictures then go through DrawActorSprite, while layered figures go
// straight to MainRole. Drawing also changes state: blink counters, ending slot effects, the kept
// weapon and the joint light's start flag are written to the camp-1 records, because the merged
// list being drawn is refilled from them.
constexpr uint16_t kKind11Costumes[36] = {10178, 10369, 10534, 10177, 10071, 10101, 10328, 10515, 10114,
                                          10330, 10366, 10021, 10390, 10533, 10102, 10009, 10086, 10532,
                                          10233, 10506, 10241, 10066, 10398, 10066, 10140, 10416, 10240,
                                          10216, 10217, 10171, 10359, 10155, 10411, 10134, 10157, 10358};

// The status chain: the first active status in this order gives the tint.
uint8_t StatusTint(const Human& F) {
  // The order is the priority: with statuses 24 and 5 both on, 24 stands earlier and gives tint 1,
  // although 5 alone gives 2. Moving a row changes the tint of fighters that carry several
  // statuses.
  static constexpr struct {
    uint8_t Status, Tint;
  } kChain[] = {{21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26}, {26, 27}, {27, 25}, {5, 2},  {11, 4},
                {12, 4},  {13, 4},  {16, 4}, {9, 7},  {6, 7},   {3, 7},   {7, 3},   {4, 5},  {2, 6},
                {10, 9},  {8, 1},   {15, 21}, {19, 22}};
  for (const auto& link : kChain)
    if (F.FStatus[link.Status]) return link.Tint;
  return 0;
}

// Returns null outside the merged list, so callers can pass an owner index of -1 or 500 and treat
// both as no fighter.
const Human* AllFighter(const TDZ_Fight& Fight, int32_t Index) {
  return Index >= 0 && Index < 2 * TDZ_Fight::kCampSlots ? &Fight.FAllFighters[Index] : nullptr;
}

}  // namespace

// Looks at the own role before searching the manager's list. The result can be null, and both
// drawers then draw nothing for that fighter.
Twb_Man* FighterMan(int32_t Id) {
  if (!wb_Mans) return nullptr;
  if (wb_Mans->MyRole && wb_Mans->MyRole->FId == Id) return wb_Mans->MyRole;
  return wb_Mans->FindMan(Id);
}

// Without a battle the kind counts as 0, so the item of equipment slot 2 is returned; kinds 11, 13
// and 15 report no weapon whatever is worn.
uint16_t FighterWeapon(const Twb_Man& Man) {
  const uint8_t kind = DZ_Fight ? DZ_Fight->FBattleKind : 0;
  return kind == 11 || kind == 13 || kind == 15 ? 0 : uint16_t(Man.FEquip[2].ItemId);
}

// Fills the three codes that DrawRole takes from the first three equipment slots. Code 0 is then
// replaced by 65534 for sect 10 unless the side is 1, and for sect 19 unless the side is 2; a man
// without a player record counts as sect 0 and keeps his item.
void Appearance(const Twb_Man& Man, uint16_t (&Codes)[3]) {
  for (int32_t k = 0; k < 3; ++k) Codes[k] = uint16_t(Man.FEquip[k].ItemId);
  const int32_t sect = Man.FPlayer ? Man.FPlayer->FSectId : 0;
  if ((sect == 10 && Man.FSide != 1) || (sect == 19 && Man.FSide != 2)) Codes[0] = uint16_t(-2);
}

namespace {

// Picture 0 means nothing to draw, so callers may pass a failed lookup straight in. By default
// body and shadow come in one pass; a jump calls this twice with one of them off.
void Sprite(TDZ& Dz, int32_t Picture, int32_t X, int32_t Y, uint8_t Action, uint8_t Direction, int32_t Frame,
            int32_t Tint, uint8_t Body = 1, uint8_t Shadow = 1, uint8_t ShadowKind = 0) {
  if (Picture) Dz.DrawActorSprite(Picture, X, Y, Action, Direction, Frame, Tint, Body, Shadow, ShadowKind);
}

// Goes to MainRole directly and not through DrawActorSprite, so a class that overrides that method
// does not see these figures. A look of 0 draws nothing.
void Figure(uint16_t Look, uint16_t (&Codes)[3], int32_t X, int32_t Y, uint8_t Action, uint8_t Direction,
            int32_t Frame, int32_t Tint, bool SkipBody = false, bool Shadow = true, bool Layers = true,
            uint8_t ShadowKind = 0) {
  if (MainRole && BackBuffer && Look)
    MainRole->DrawRole(X, Y, nullptr, uint8_t(Look), Action, Direction, Frame, Codes, *BackBuffer, Tint, SkipBody,
                       Shadow, Layers, 0, ShadowKind, 0);
}

void ActorText(const std::string& Gb, int32_t X, int32_t Y, uint16_t Colour) {
  TMyImage::DrawBattleText(1, X, Y, Gb, 15, Colour);
}

}  // namespace

void TDZ::DrawActorSprite(int32_t Picture, int32_t X, int32_t Y, uint8_t Action, uint8_t Direction, int32_t Frame,
                          int32_t Tint, uint8_t Body, uint8_t Shadow, uint8_t ShadowKind) {
  if (MainRole && BackBuffer)
    MainRole->DrawSprite(X, Y, nullptr, Picture, Action, Direction, Frame, *BackBuffer, Tint, false, Body, Shadow,
                         ShadowKind, 0);
}

void TDZ::DrawActorEffect(const Twb_Mem8bit* Picture, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                          int32_t X, int32_t Y, bool Additive, bool Transparent) {
  if (!Picture || !BackBuffer) return;
  const TRect source{Left, Top, Left + Width, Top + Height};
  if (Additive) BackBuffer->DrawAdditiveRect(X, Y, *Picture, source, Transparent);
  else BackBuffer->DrawRect(X, Y, *Picture, source, Transparent);
}

// Numbers count from 1: 36 reads the last entry, 10358, and 37 gives 0, which the caller takes as
// no costume and keeps the look it had.
uint16_t TDZ::Kind11Costume(int32_t Number) {
  return Number >= 1 && Number <= 36 ? kKind11Costumes[Number - 1] : 0;
}

// Frame is changed for code 0 alone, where it wraps into a loop of four: 7 becomes 3. The other
// codes pass the caller's frame through.
uint8_t TDZ::CreatureAction(uint8_t ActionCode, int32_t& Frame) {
  switch (ActionCode) {
    case 0: Frame %= 4; return 2;
    case 1: return 1;
    case 2: case 3: case 4: case 5: case 6: return 3;
    default: return 2;
  }
}

// ActState matters just for codes 3, 17, 19, 20 and 171-176; the other codes have a fixed answer.
// DrawFighter passes FActionArg as the state and FActionFrame as the time.
uint8_t TDZ::FigureAction(uint8_t ActionCode, uint8_t ActState, int32_t ActionTime, int32_t& Frame) {
  auto byState = [&]() -> uint8_t {
    switch (ActState) {
      case 1: return 2;
      // The attack runs on the action's own time instead of the frame passed in: time 29 gives
      // frame 5.
      case 2: Frame = ActionTime % 12; return 4;
      case 3: return 3;
      default: return 7;
    }
  };
  if (ActionCode == 1) return 1;
  if (ActionCode == 2) return 5;
  if (ActionCode >= 4 && ActionCode <= 6) return 4;
  if (ActionCode == 3 || ActionCode == 17 || ActionCode == 19 || ActionCode == 20 ||
      (ActionCode >= 171 && ActionCode <= 176))
    return byState();
  return 7;
}

// Applies the overrides in a fixed order, the first match deciding: hold, then the kinds that keep
// the mapped action, then kind 19, then the changed title holder, then the kind-5 roles. Without a
// battle or a valid index the action comes back unchanged.
uint8_t TDZ::GetDrawAction(uint8_t Action, int32_t Index) const {
  if (!DZ_Fight) return Action;
  const TDZ_Fight& fight = *DZ_Fight;
  const Human* f = AllFighter(fight, Index);
  if (!f) return Action;
  // Tested before the battle kind, so a held fighter takes action 1 in kinds 11 and 19 as well.
  if (f->FHoldState == 8) return 1;
  const uint8_t kind = fight.FBattleKind;
  if (kind == 11 || kind == 13 || kind == 15) return Action;
  // Kind 19 maps the record's raw action code and ignores the Action argument: code 175 gives 3
  // even when the caller passed 7.
  if (kind == 19) {
    const uint8_t a = f->FAction;
    if (a == 0) return 2;
    if (a == 1) return 1;
    if ((a >= 2 && a <= 6) || a == 17 || a == 19 || a == 20 || (a >= 171 && a <= 176)) return 3;
    return 2;
  }
  // The first world-title holder while his look is changed strikes with
  // the changed figure's own action.
  if (PlayerManager && PlayerManager->FWorldTitleIds[0] != 0 && f->FCharId == PlayerManager->FWorldTitleIds[0] &&
      PlayerManager->FWorldTitleIds[0] == PlayerManager->FChangedId)
    return Action == 3 ? 5 : Action;
  // Reached after the title-holder test, so a changed holder with a special role keeps action 2,
  // where this rule would have made it 3.
  if (kind == 5 && (f->FSpecialRole == 1 || f->FSpecialRole == 2))
    return Action == 2 || Action == 3 || Action == 4 ? 3 : 1;
  return Action;
}

// Needs a running battle and an index inside the merged list; neither is checked here. A saved
// look comes first and is reduced to one of two figures, so 130 gives 131. An unknown player
// yields 0, which Figure skips.
uint16_t TDZ::MarkedFigure(int32_t Index) const {
  const Human& f = DZ_Fight->FAllFighters[Index];
  if (PlayerManager && PlayerManager->FSavedLook != 0) return PlayerManager->FSavedLook < 128 ? 5 : 131;
  if (f.FCharId == OwnManId()) return f.FLook;
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(f.FCharId)) : nullptr;
  return player ? player->FLook : 0;
}

// Type 0 is the full rule, type 1 knows the red tints alone, and type 2 serves doubles: hold and
// red from the double itself, statuses from its owner.
uint8_t TDZ::GetFighterTint(int32_t Type, int32_t Index) const {
  if (!DZ_Fight) return 0;
  const TDZ_Fight& fight = *DZ_Fight;
  const Human* f = AllFighter(fight, Index);
  if (!f) return 0;
  switch (Type) {
    case 0: {
      uint8_t tint = 0;
      // The hold beats red and red beats the statuses. Character ids 50000-50005 ignore FRedTintA
      // and fall through to the chain, so with status 4 on they get 5 instead of 8.
      if (f->FHoldState == 8) tint = 10;
      else if (f->FRedTintB) tint = 8;
      else if (f->FRedTintA && !(f->FCharId >= 50000 && f->FCharId <= 50005)) tint = 8;
      else tint = StatusTint(*f);
      // War flags replace whatever was chosen above, the hold's tint included: a held fighter with
      // flag 7 gets 21. The table's order decides between flags, so 15 beats 7.
      if (fight.FBattleKind == 19) {
        static constexpr struct {
          uint8_t Flag, Tint;
        } kWar[] = {{15, 7}, {8, 2}, {16, 5}, {7, 21}, {47, 3}, {74, 7}};
        for (const auto& w : kWar)
          if (f->FWarFlags[w.Flag] == 1) {
            tint = w.Tint;
            break;
          }
      }
      // Comes last and therefore overrides hold, red, statuses and war flags once life is down to
      // 1000000 or less.
      if (IsNpcId(f->FId) && f->FCharId == 60399 && f->FLife <= 1000000) tint = 1;
      return tint;
    }
    case 1: return f->FRedTintB || f->FRedTintA ? 8 : 0;
    case 2: {
      if (f->FHoldState == 8) return 10;
      if (f->FRedTintB || f->FRedTintA) return 8;
      // An owner outside the list counts as none.
      const Human* owner = AllFighter(fight, f->FOwnerIndex);
      return owner ? StatusTint(*owner) : 0;
    }
    default: return 0;
  }
}

// Y comes before X in the parameters. Kind is the sort of actor (1 a creature, 2 a sea monster,
// otherwise a player), while the local kind below is the battle's.
void TDZ::DrawFighter(uint8_t Kind, int32_t Index, uint8_t Direction, uint8_t Frame, int32_t Y, int32_t X) {
  if (!DZ_Fight || Index < 0 || Index >= 2 * TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FAllFighters[Index];
  if (f.FOffGrid) return;
  if (Kind == 2) return DrawSeaMonster(Index, Frame, Y, X);
  const uint8_t kind = fight.FBattleKind;
  int32_t frame = Frame;
  const bool jumping = f.FMoveStyle != 0;
  const int32_t tint0 = GetFighterTint(0, Index);
  // The first camp-1 record of the same id keeps what the drawing counts.
  const int32_t slots = std::min<int32_t>(fight.FSlotCount, TDZ_Fight::kCampSlots);
  // A linear search over at most kCampSlots records; it can return null, so callers test the
  // result before writing.
  auto campRecord = [&]() -> Human* {
    for (int32_t i = 0; i < slots; ++i)
      if (fight.FFighters1[i].FId == f.FId) return &fight.FFighters1[i];
    return nullptr;
  };
  if (Kind == 1) {
    // The code is changed before the mapping, so this template takes the branch for code 1 and its
    // frame is not wrapped to four.
    if (f.FCharId == 40022 && f.FAction == 0) f.FAction = 1;
    const uint8_t action = CreatureAction(f.FAction, frame);
    const int32_t row = f.FManIndex;
    const int32_t picture = row >= 0 && row < NpcTableRows ? NpcTableA[row].Figure : 0;
    if (!picture) return;
    const int32_t t = f.FCharId;
    auto sprite = [&](int32_t Picture, int32_t Tint, int32_t Fr) {
      Sprite(*this, Picture, X, Y, GetDrawAction(action, Index), Direction, Fr, Tint);
    };
    // Drawn at the reduced size with the mapped action as it is, without GetDrawAction, and leaves
    // before the glow and jump steps.
    if (t == 42102) {
      if (MainRole && BackBuffer)
        MainRole->DrawSpriteSmall(X, Y + 25, nullptr, picture, action, Direction, frame, *BackBuffer,
                                  GetFighterTint(1, Index), false, 1, 1, 0, 0);
      return;
    }
    // The glows of templates 60720-60723 by their effect state.
    if (t >= 60720 && t <= 60723 && wb_Mans) {
      struct TGlow {
        int32_t W, H, Dx, Dy;
      };
      static constexpr TGlow kGlows[3] = {{136, 92, 70, 50}, {178, 194, 90, 150}, {206, 210, 100, 150}};
      const uint8_t state = fight.FTemplateEffect[t - 60720];
      // States 2-4 select entry state - 2 of both kGlows and TenthPic, so state 3 uses the 178 x
      // 194 frames. The glow is drawn before the creature and lies behind it.
      if (state >= 2 && state <= 4) {
        const TGlow& g = kGlows[state - 2];
        DrawActorEffect(wb_Mans->TenthPic[size_t(state - 2)].get(), 0, FMapFrameA * g.H, g.W, g.H, X - g.Dx, Y - g.Dy,
                        true, false);
      }
    }
    // The crown over the side that the server named glows for 5 seconds.
    if ((t == 60718 || t == 60719) && fight.FMapId == 1713300 && ControlForm) {
      const uint8_t side = ControlForm->FGlowSide;
      // The division drops the remainder, so 5999 ms counts as 5 and still glows, while 6000 ms
      // clears the side. A side other than 1 or 2 is cleared at once.
      if ((side != 1 && side != 2) || (TickClock - ControlForm->FGlowTime) / 1000 > 5) {
        ControlForm->FGlowSide = 0;
        ControlForm->FGlowTime = 0;
      } else if (t == 60717 + side && wb_Mans) {
        // Side 1 belongs to template 60718 and side 2 to 60719. The 160 x 180 frames lie one below
        // the other, so frame 2 starts at row 360.
        DrawActorEffect(wb_Mans->KingPic.get(), 0, FMapFrameB * 180, 160, 180, X - 80, Y - 150, true, false);
      }
    }
    if (t >= 40035 && t <= 40037) {
      // The three extra pictures are drawn first, so the creature's own picture, which still
      // follows below, covers them.
      const uint8_t standing = GetDrawAction(1, Index);
      Sprite(*this, 20452, X, Y + 50, standing, Direction, frame, 7);
      Sprite(*this, 20452, X - 2, Y + 52, standing, Direction, frame, 7);
      Sprite(*this, 20452, X + 2, Y + 52, standing, Direction, frame, 7);
    }
    if (t == 56471 || t == 56472) return sprite(picture, 10, frame);
    if (((t >= 44009 && t <= 44013) || (t >= 44019 && t <= 44021)) && fight.FSleepText == 1 && ChineseRenderer &&
        BackBuffer)
      ChineseRenderer->DrawTextLargeToPic(X - 80, Y - 250, 1, 0x07E0, 0, 600, 100, GB("『ZZZzzz…』"), *BackBuffer, true);
    if (jumping) {
      const uint8_t a = GetDrawAction(action, Index);
      // The first pass leaves the shadow alone on the ground, the second lifts the body by the
      // jump height without a shadow. Drawing both in one pass would raise the shadow too.
      Sprite(*this, picture, X, Y + 10, a, Direction, frame, tint0, 0, 1, 1);
      Sprite(*this, picture, X, Y - f.FJumpHeight, a, Direction, frame, tint0, 1, 0);
      return;
    }
    if (t >= 40238 && t <= 44242 && fight.FSnakeBoss == 1) return;
    // The guard beasts take the size and picture of the headquarters' guard.
    if ((t >= 44003 && t <= 44007) || (t >= 44016 && t <= 44018) || (t >= 41391 && t <= 41399)) {
      if (kind == 15) return sprite(picture, tint0, frame);
      // Remainders above 5 fold back once: map 9608 gives 8 and then 3, the same headquarters as
      // 9603. Map 9615 ends at 10, which has no record, so the creature's own picture is used, as
      // it is for a guard of level 0.
      int32_t hq = OwnMapNo() % 9600;
      if (hq > 5) hq -= 5;
      const Twb_StageCtrl::THqGuard* guard =
          StageCtrl && hq >= 1 && hq <= 8 && StageCtrl->FHqGuards[hq].Level ? &StageCtrl->FHqGuards[hq] : nullptr;
      if (!guard) return sprite(picture, tint0, frame);
      int32_t x = X, y = Y;
      AdjustBeastOffset(uint16_t(t), x, y);
      const uint8_t a = GetDrawAction(action, Index);
      Sprite(*this, guard->Picture, x, y, a, Direction, frame, tint0);
      return;
    }
    if (kind == 19) {
      const Human& own = fight.FFighters1[0];
      // With flag 36 set the creature shows, tinted 10 and labelled, just when the first camp-1
      // record has flag 35; otherwise nothing of it is drawn.
      if (f.FWarFlags[36] == 1 && own.FWarFlags[35] == 1) {
        sprite(picture, 10, frame);
        ActorText(GB("隐身中"), X - 20, Y - 35, 0x001F);
      } else if (f.FWarFlags[36] == 0 && !(t >= 63029 && t <= 63032)) {
        sprite(picture, tint0, frame);
      }
      return;
    }
    // Template 60443 takes the shape of 10694 under the kind-21 strip
    // (250 x 390 frames side by side) while that animation runs.
    if (t == 60443) {
      if (FKind21Anim < 1) return sprite(picture, tint0, frame);
      sprite(10694, tint0, frame);
      // Step 23 gives k = 3 and a left edge of 500. A k of 0 would put the edge at -250, left of
      // the strip, so no effect is drawn then.
      const int32_t k = FKind21Anim % 20;
      if (k > 0) DrawActorEffect(FPicTwelve9.get(), k * 250 - 250, 0, 250, 390, X - 130, Y - 330, true, true);
      return;
    }
    if (kind == 14 && fight.FMapId == 1739900 && t == 38779) return sprite(picture, tint0, 0);
    return sprite(picture, tint0, frame);
  }

  // Player figures: drawn after their map character.
  const int32_t ownId = OwnManId();
  // The test for 0 keeps a record with id 0 from passing as the own fighter while there is no own
  // man.
  const bool own = f.FId == ownId && ownId != 0;
  Twb_Man* man = FighterMan(f.FId);
  // Leaving here comes before the costume and weapon steps, so a player without a map character
  // has nothing changed either.
  if (!man) return;
  uint16_t codes[3] = {};
  Appearance(*man, codes);
  Human& slot = fight.FFighters1[Index % TDZ_Fight::kCampSlots];
  auto weaponCheck = [&] {
    // A difference between the kept weapon and the worn item asks for a scene refresh. What is
    // then kept is FighterWeapon's answer, which is 0 in kinds 11, 13 and 15.
    if (slot.FWeaponId != uint16_t(codes[2])) fight.FSceneRefresh = 1;
    slot.FWeaponId = FighterWeapon(*man);
  };
  const int32_t lift = jumping ? f.FJumpHeight : 0;
  // The flash effects of a shown fighter go on with its map character.
  auto flashEffects = [&] {
    // The step is inside the test, so the effects of a fighter not shown pause at their frame
    // instead of running on unseen.
    if (!fight.IsFighterShown(Index)) return;
    man->TickFlashEffects();
    man->DrawFlashEffects(X, Y - lift);
  };
  auto jumpLabel = [&](int32_t Height) {
    std::string label = GB("轻功跳跃");
    if (own && OwnRole && KFManager) label = KFManager->GetKFName(OwnRole->FCurrentArt);
    ActorText(label, X - 30, Y - Height - 60, GetCallOutColour());
  };
  auto additive = [&](Twb_Mem8bit* Picture, int32_t Fr, int32_t W, int32_t H, int32_t PX, int32_t PY) {
    DrawActorEffect(Picture, 0, Fr * H, W, H, PX, PY, true, false);
  };
  // The slot effects, kept in the camp-1 record of the slot.
  auto slotEffects = [&] {
    if (Index >= TDZ_Fight::kCampSlots || !wb_Mans) return;
    Human& fx = fight.FFighters1[Index];
    if (fx.FFxOnA) {
      additive(wb_Mans->AuraPic[1].get(), fx.FFxFrameA, 350, 350, X - 150, Y - 200);
      // Tested after the drawing, so frame 30 is still shown once before the effect goes off. This
      // step does not advance the frames.
      if (fx.FFxFrameA > 29) fx.FFxOnA = 0;
    }
    if (fx.FFxOnB) {
      additive(wb_Mans->AuraPic[2].get(), fx.FFxFrameB1, 200, 200, X - 100, Y - 150);
      additive(wb_Mans->AuraPic[3].get(), fx.FFxFrameB2, 200, 200, X - 100, Y - 150);
      // The two layers of effect B end together as soon as either reaches its limit, 28 for the
      // first or 21 for the second.
      if (fx.FFxFrameB1 >= 28 || fx.FFxFrameB2 >= 21) fx.FFxOnB = 0;
    }
  };
  if (kind == 11 || kind == 13) {
    if (f.FTeamLook) {
      if (kind == 11) {
        if (const uint16_t costume = Kind11Costume(f.FTeamLook)) f.FLook = costume;
      } else if (!IsNpcId(f.FId) && f.FTeamLook >= 1 && f.FTeamLook <= 23) {
        // The role's picture is its record's number.
        f.FLook = uint16_t(Eminent_Fight[f.FTeamLook].Picture);
      }
    }
    // Called before the sprite, which puts the effects behind the costume; ordinary figures have
    // them drawn on top.
    slotEffects();
    const uint8_t action = GetDrawAction(CreatureAction(f.FAction, frame), Index);
    weaponCheck();
    if (f.FLook && jumping) {
      Sprite(*this, f.FLook, X, Y + 10, action, Direction, frame, tint0, 0, 1, 1);
      Sprite(*this, f.FLook, X, Y - f.FJumpHeight, action, Direction, frame, tint0, 1, 0);
      jumpLabel(f.FJumpHeight);
    } else if (f.FLook) {
      Sprite(*this, f.FLook, X, Y, action, Direction, frame, tint0);
    }
    return flashEffects();
  }
  // The own bomb-battle effect over the figure; its step restarts after 120.
  auto kind15Effect = [&](uint8_t action) {
    // Testing before the addition bounds the byte: a step of 120 may still grow to 132, and the
    // next draw resets it.
    if (fight.FKind15EffectStep > 120) {
      // The effect ends; this draw still shows it from step 0.
      fight.FKind15EffectOn = 0;
      fight.FKind15EffectStep = 0;
    }
    uint8_t& step = fight.FKind15EffectStep;
    switch (fight.FKind15Effect) {
      case 1:
        step = uint8_t(step + 12);
        for (const int32_t dx : {-22, -4, 14}) Sprite(*this, 42007, X + dx, Y + 60, action, Direction, frame, 0);
        break;
      case 2:
        step = uint8_t(step + 8);
        // The picture sinks with the step: from a step of 0 it is drawn at Y - 92, and at the
        // highest step, 128, at Y + 28.
        Sprite(*this, 41163, X, Y + step - 100, action, Direction, frame, 0);
        break;
      case 3:
        step = uint8_t(step + 12);
        for (const int32_t dx : {-10, 10}) Sprite(*this, 42008, X + dx, Y + 50, action, Direction, frame, 0);
        break;
      default: break;
    }
  };
  if (kind == 15) {
    const uint8_t action = GetDrawAction(CreatureAction(f.FAction, frame), Index);
    weaponCheck();
    if (f.FLook) {
      Sprite(*this, 42103, X, Y, action, Direction, frame, 0);
      if (own && fight.FKind15EffectOn) kind15Effect(action);
    }
    return flashEffects();
  }
  // May replace frame, so it has to run before the drawing below. The action is kept unmapped in
  // current because kind 19 hands it on in that form.
  const uint8_t current = FigureAction(f.FAction, f.FActionArg, f.FActionFrame, frame);
  const uint8_t action = GetDrawAction(current, Index);
  weaponCheck();
  // A figure without a look leaves before the flash effects, unlike in kinds 11, 13 and 15, where
  // these go on without one.
  if (!f.FLook) return;
  f.FAura = HasMarkItem(codes[0], codes[1], codes[2]);
  // The joint art's light starts over the fighter once; the flag that asked
  // for it is the first camp-1 record's.
  if (f.FJointArt == 1 && f.FJointLightStart == 1) {
    if (!CooperateLight) CooperateLight = std::make_unique<TZOV_CooperateLight>();
    CooperateLight->Start(1);
    CooperateLight->LightX = X - 40;
    CooperateLight->LightY = Y - 100;
    // The flag is cleared in the camp record, not in f, since the next merge would bring a set
    // flag back and restart the light at each draw.
    if (Human* first = campRecord()) first->FJointLightStart = 0;
  }
  // Blinking: a standing fighter of another player shows while its counter
  // is 2-4; each draw advances the counter kept in its first camp-1 record.
  if (!own && !jumping) {
    if (Human* keeper = campRecord(); keeper && keeper->FBlinkCount) {
      // Starting from 1 the counter runs 2, 3, 4 and then 0, where it rests because the test above
      // wants a nonzero value.
      keeper->FBlinkCount = uint8_t(keeper->FBlinkCount >= 4 ? 0 : keeper->FBlinkCount + 1);
      f.FBlinkCount = keeper->FBlinkCount;
    }
  }
  const bool visible = (f.FWatchAction == 0 && f.FHidden2 == 0) || fight.FFighters1[0].FSeeHidden ||
                       (!own && !jumping && f.FBlinkCount >= 2 && f.FBlinkCount <= 4);
  const bool marked = PlayerManager && PlayerManager->FWorldTitleIds[0] != 0 && f.FCharId == PlayerManager->FWorldTitleIds[0];
  // The figure: the first world-title holder shows the marked figure (the
  // own fighter jumping only while his look is changed).
  auto figure = [&] {
    if (jumping) {
      const bool markedJump = marked && (!own || PlayerManager->FWorldTitleIds[0] == PlayerManager->FChangedId);
      const uint16_t look = markedJump ? MarkedFigure(Index) : f.FLook;
      // The shadow pass skips the body and the equipment layers; the raised pass below draws both
      // with the shadow off.
      Figure(look, codes, X, Y + 10, action, Direction, frame, GetFighterTint(0, Index), true, true, false, 4);
      Figure(look, codes, X, Y - f.FJumpHeight, action, Direction, frame, tint0, false, false, true);
    } else if (kind == 5 && (f.FSpecialRole == 1 || f.FSpecialRole == 2)) {
      Sprite(*this, 42014 + f.FSpecialRole, X, Y, action, Direction, frame, 0);
    } else if (marked && kind != 19) {
      Figure(MarkedFigure(Index), codes, X, Y, action, Direction, frame, tint0);
    } else if (kind == 19) {
      DrawFighterFigure(X, Y, uint8_t(frame), Direction, current, Index);
    } else {
      Figure(f.FLook, codes, X, Y, action, Direction, frame, tint0);
      if (StageCtrl && StageCtrl->IsGmCharacter(0)) {
        ActorText(GB("阵营:") + std::to_string(f.FCamp), X - 30, Y - 160, 0xFFFF);
        ActorText(std::to_string(f.FCellY) + "," + std::to_string(f.FCellX), X - 30, Y - 180, 0xFFFF);
      }
    }
  };
  // The pet beside the figure: a creature, or a copy of the figure.
  auto pet = [&] {
    // Pet numbers 1-65534 name an NPC, which also has to be shown and alive. 65535 means a copy of
    // the player's own figure and depends on FPetIsFigure alone.
    if (f.FPetNpc >= 1 && f.FPetNpc <= 65534 && f.FPetShown && f.FPetLife > 0) {
      const int row = FindNpcRecord(f.FPetNpc);
      const int32_t picture = row > 0 ? NpcTableA[row].Figure : 0;
      if (!jumping) {
        Sprite(*this, picture, X + 10, Y + 25, 1, Direction, frame, 8);
      } else {
        const uint8_t a = GetDrawAction(f.FAction == 1 ? 1 : 2, Index);
        Sprite(*this, picture, X + 10, Y + 35, a, Direction, frame, 8, 0, 1, 1);
        Sprite(*this, picture, X + 10, Y - f.FJumpHeight + 25, a, Direction, frame, 8, 1, 0);
      }
    } else if (f.FPetNpc == 65535 && f.FPetIsFigure) {
      const uint8_t a = GetDrawAction(f.FAction == 1 ? 1 : 7, Index);
      if (!jumping) {
        Figure(f.FLook, codes, X + 10, Y + 25, a, Direction, frame, 8);
      } else {
        Figure(f.FLook, codes, X + 10, Y + 35, a, Direction, frame, 8, true, true, false, 4);
        Figure(f.FLook, codes, X + 10, Y - f.FJumpHeight + 25, a, Direction, frame, 8, false, false, true);
      }
    }
  };
  // The marked items' aura, not in the arenas of maps 17001-17090.
  auto aura = [&] {
    const int32_t map = OwnMapNo();
    if (!f.FAura || (map >= 17001 && map <= 17090) || !wb_Mans) return;
    additive(wb_Mans->GlowPic.get(), FFrame80A, 150, 150, X - 75, Y - 120 - lift);
    additive(wb_Mans->AuraPic[0].get(), FFrame80B, 200, 200, X - 100, Y - 150 - lift);
  };
  auto hidden = [&] {
    // Hidden state 2 leaves just the shadow, drawn without equipment codes; other hidden states
    // draw no figure.
    if (f.FWatchAction == 2) {
      uint16_t none[3] = {};
      Figure(f.FLook, none, X, Y, action, Direction, frame, 0, true, true, false);
    }
  };
  // The own fighter in its own character is drawn without asking visible. An own record with
  // another character id goes through the visibility test like other players.
  const bool self = own && f.FCharId == OwnManId();
  if (self) {
    figure();
    pet();
    if (jumping) jumpLabel(f.FJumpHeight);
    aura();
    slotEffects();
  } else if (visible) {
    figure();
    // This condition and the one after the slot effects are opposites, so the pet is drawn once,
    // either under the aura and slot effects or over them.
    if (own && !jumping) pet();
    if (jumping) jumpLabel(f.FJumpHeight);
    aura();
    slotEffects();
    if (!own || jumping) pet();
  } else {
    hidden();
    if (!own || jumping) pet();
  }
  flashEffects();
}

// Takes its pose from the double's record, its look from the owner's record and its equipment from
// the map character FLinkId. Y comes before X here too, and a missing owner draws nothing.
void TDZ::DrawDoubleFighter(int32_t OwnerIndex, int32_t Index, uint8_t Direction, uint8_t Frame, int32_t Y,
                            int32_t X) {
  if (!DZ_Fight || Index < 0 || Index >= 2 * TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  const Human& f = fight.FAllFighters[Index];
  const Human* owner = AllFighter(fight, OwnerIndex);
  if (f.FOffGrid || !owner) return;
  int32_t frame = Frame;
  const uint8_t action = GetDrawAction(FigureAction(f.FAction, f.FActionArg, f.FActionFrame, frame), Index);
  Twb_Man* man = FighterMan(f.FLinkId);
  if (!man || !owner->FLook) return;
  uint16_t codes[3] = {};
  Appearance(*man, codes);
  const bool jumping = f.FMoveStyle != 0;
  const bool ownOwner = f.FLinkId == OwnManId();
  if (!jumping) {
    const int32_t tint = ownOwner && f.FCharId != 38520 ? GetFighterTint(2, Index) : 7;
    Figure(owner->FLook, codes, X, Y, action, Direction, frame, tint);
    return;
  }
  const int32_t tint = ownOwner ? GetFighterTint(2, Index) : GetFighterTint(0, Index);
  // A double of the own player rises with its owner's jump height, others with the height in their
  // own record.
  const int32_t height = ownOwner ? owner->FJumpHeight : f.FJumpHeight;
  Figure(owner->FLook, codes, X, Y + 10, action, Direction, frame, tint, true, true, false, ownOwner ? 1 : 4);
  Figure(owner->FLook, codes, X, Y - height, action, Direction, frame, tint, false, false, true);
  std::string label = GB("轻功跳跃");
  if (ownOwner && OwnRole && KFManager) label = KFManager->GetKFName(OwnRole->FCurrentArt);
  ActorText(label, X - 30, Y - f.FJumpHeight - 60, GetCallOutColour());
}
