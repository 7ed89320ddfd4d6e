// The large sea monsters of the sea battles: far larger than the sprite
// composer's creatures, they are drawn from the controller's own strips (one
// frame a row), with three companion animations (fire, smoke and wood) that
// a monster reaching its frame 3 starts. The three animations are shared by
// every monster: one counter per picture, advanced once per draw call.
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"

namespace {

// The strip, cell and drawing offset of a monster.
struct TMonsterLook {
  // Borrowed from the controller, which owns the strip; null while that strip is not loaded.
  TMyImage* Picture;
  int32_t Width, Height;
  int32_t DX, DY;
};

// False means the template or slot has no look, and Look stays as it was. True with a null Picture
// means that the look is known but its strip is not loaded; DrawSeaMonster treats the two
// differently.
bool MonsterLook(TDZ& Dz, int32_t Template, int32_t Slot, TMonsterLook& Look) {
  switch (Template) {
    case 50001: Look = {Dz.FPicDinosaur.get(), 656, 946, -117, -900}; return true;
    case 50003: Look = {Dz.FPicLizard.get(), 1570, 895, -740, -750}; return true;
    case 50002:
      if (Slot == 0) Look = {Dz.FPicTaco.get(), 269, 384, -100, -70};
      else if (Slot == 1) Look = {Dz.FPicTaco1.get(), 288, 426, -100, -415};
      else if (Slot == 3 || Slot == 5 || Slot == 8) Look = {Dz.FPicTaco3.get(), 639, 625, -350, -293};
      else if (Slot == 2 || Slot == 4 || Slot == 6 || Slot == 7) Look = {Dz.FPicTaco2.get(), 505, 709, -100, -680};
      else return false;
      return true;
    default: return false;
  }
}

// A missing picture counts as an idle one, so without the wood picture the fire and smoke can
// still start.
uint16_t Counter(const TMyImage* Picture) { return Picture ? Picture->FFrameCounter : 0; }

}  // namespace

// Gives the strip row, or -1 when template or slot is unknown. Acting frames last two ticks each:
// 50001 with action 4 at time 13 gives 13 / 2 = 6, 6 % 5 = 1, plus 2 = row 3.
int32_t TDZ::SeaMonsterFrame(int32_t Template, int32_t Slot, uint8_t ActionCode, int32_t ActionTime) {
  const bool standing = ActionCode <= 1, acting = ActionCode >= 2 && ActionCode <= 6;
  const int32_t t = ActionTime;
  switch (Template) {
    case 50001: return standing ? t % 8 : acting ? (t / 2) % 5 + 2 : t % 2;
    case 50003: return standing ? (t % 9) / 3 : acting ? (t / 2) % 4 + 3 : t % 2;
    case 50002:
      if (Slot < 0 || Slot > 8) return -1;
      if (!standing && !acting) return t % 2;
      if (standing) return t % 8;
      if (Slot == 0 || Slot == 1) return (t / 2) % 3 + 1;
      if (Slot == 3 || Slot == 5 || Slot == 8) return (t / 2) % 3 + 2;
      return (t / 2) % 4;
    default: return -1;
  }
}

void TDZ::DrawSeaMonster(int32_t Index, uint8_t Frame, int32_t Y, int32_t X) {
  if (!DZ_Fight || Index < 0 || Index >= 2 * TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  const Human& r = fight.FAllFighters[Index];
  const int32_t t = r.FCharId;
  if (t != 50001 && t != 50002 && t != 50003) return;
  // The monster's own camp-2 record keeps its frame and fade.
  const int32_t slot = r.FListIndex;
  if (r.FListCamp != 2 || slot < 0 || slot >= TDZ_Fight::kCampSlots) return;
  Human& live = fight.FFighters2[slot];
  const int32_t computed = SeaMonsterFrame(t, slot, r.FAction, r.FActionFrame);
  // Slot 9 of template 50002 has no computed frame and keeps the one the caller passed.
  const int32_t frame = computed < 0 ? Frame : computed;
  // 1.
  if (live.FPose != uint8_t(frame)) fight.FCamp2Moved = 1;
  live.FPose = uint8_t(frame);
  // DrawKind8BossEffects draws from these three values. They are stored before the picture test
  // below, so they stay current even without a strip.
  if (t == 50002 && slot == 0) {
    fight.FKind8BossFrame = uint8_t(frame);
    fight.FKind8BossX = X;
    fight.FKind8BossY = Y;
  }
  TMonsterLook look{};
  const bool drawn = MonsterLook(*this, t, slot, look);
  // This also skips the effects and the fade. A monster without any look goes on, so its fade
  // still counts down.
  if (drawn && !look.Picture) return;  // its strip is not loaded
  // 2.
  if (drawn && t == 50001) {
    DrawSmokeEffect(false, frame, X + 319, Y - 561);
    DrawFireEffect(frame, X + 456, Y - 384);
  } else if (drawn && t == 50003) {
    DrawSmokeEffect(false, frame, X + 169, Y - 597);
  }
  // 3.
  if (r.FDead) {
    if (drawn)
      look.Picture->DrawFrameBlended(frame, 0, 0, 0, look.Width, look.Height, X + look.DX, Y + look.DY,
                                     live.FFadeAlpha);
    // The fade runs 200, 195 and so on to 5 and stays there; 7 ends at 2. The test keeps the byte
    // from wrapping round to a high value.
    if (live.FFadeAlpha > 5) live.FFadeAlpha = uint8_t(live.FFadeAlpha - 5);
  } else if (drawn) {
    look.Picture->DrawFrame(frame, 0, 0, 0, look.Width, look.Height, X + look.DX, Y + look.DY, true,
                            GetFighterTint(0, Index));
  }
  // 4.
  if (drawn && t == 50001) DrawWoodEffect(frame, X + 150, Y - 814);
  else if (drawn && t == 50003) DrawWoodEffect(frame, X, Y - 850);
}

void TDZ::DrawFireEffect(int32_t MonsterFrame, int32_t X, int32_t Y) {
  TMyImage* fire = FPicFire.get();
  if (!fire) return;
  // A reference into the shared picture, so each call moves the animation on for all monsters.
  uint16_t& n = fire->FFrameCounter;
  if (MonsterFrame == 3 && n == 0 && Counter(FPicWood.get()) == 0) n = 1;
  if (n == 0) return;
  fire->DrawFrameAdditive(n % 10, 0, 0, 0, 280, 210, X, Y, 0);
  ++n;
  // The counter draws with 1 to 17; at 18, 18 / 2 = 9 ends the run and 0 makes it idle again.
  if ((n / 2) % 10 > 8) n = 0;
}

void TDZ::DrawSmokeEffect(bool Blend, int32_t MonsterFrame, int32_t X, int32_t Y) {
  TMyImage* smoke = FPicSmoke.get();
  if (!smoke) return;
  uint16_t& n = smoke->FFrameCounter;
  if (MonsterFrame == 3 && n == 0 && Counter(FPicWood.get()) == 0) n = 1;
  if (n == 0) return;
  const int32_t row = (n / 2) % 7;
  if (Blend) smoke->DrawFrameBlended(row, 0, 0, 0, 568, 516, X, Y, 200);
  else smoke->DrawFrameAdditive(row, 0, 0, 0, 568, 516, X, Y, 0);
  ++n;
  // Eleven steps are drawn, rows 0 to 5; at 12, 12 / 2 = 6 stops it before the seventh row.
  if ((n / 2) % 7 > 5) n = 0;
}

void TDZ::DrawWoodEffect(int32_t MonsterFrame, int32_t X, int32_t Y) {
  TMyImage* wood = FPicWood.get();
  if (!wood) return;
  uint16_t& n = wood->FFrameCounter;
  if (MonsterFrame == 3 && n == 0) n = 1;
  if (n == 0) return;
  if (DZ_Fight) DZ_Fight->FWoodActive = 1;
  wood->DrawFrame((n / 2) % 8, 0, 0, 0, 980, 730, X, Y, true, 0);
  ++n;
  // The run ends when the counter reaches 14, after thirteen steps over rows 0 to 6. The active
  // flag falls in the same call as the last step.
  if ((n / 2) % 8 == 7) {
    n = 0;
    if (DZ_Fight) DZ_Fight->FWoodActive = 0;
  }
}

void TDZ::DrawKind8BossEffects() {
  if (!DZ_Fight) return;
  const TDZ_Fight& fight = *DZ_Fight;
  if (fight.FBattleKind != 8) return;
  const Human& boss = fight.FFighters2[0];
  if (!boss.FPresent || boss.FCharId != 50002 || boss.FDead) return;
  const int32_t x = fight.FKind8BossX, y = fight.FKind8BossY, frame = fight.FKind8BossFrame;
  // DrawSeaMonster starts no effects for 50002, so they are advanced here. Smoke again precedes
  // wood, whose running counter would block its start.
  DrawSmokeEffect(true, frame, x - 397, y - 53);
  DrawWoodEffect(frame, x - 500, y - 350);
}
