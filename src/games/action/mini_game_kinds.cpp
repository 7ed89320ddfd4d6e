// The kind table of the scene's mini-game mode: one row per kind 0-64 with
// the making, stepping, painting, input and freeing of its game objects.
#include "games/action/mini_game_kinds.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "games/action/Bee.h"
#include "games/action/DorvGame.h"
#include "games/action/Fim_FastBlade.h"
#include "games/action/Fruit.h"
#include "games/action/Morel_FindError.h"
#include "games/action/VW_CatchFish.h"
#include "games/action/VW_CatchMan.h"
#include "games/action/VW_FireToad.h"
#include "games/action/kiv_FlapFly.h"
#include "games/action/mini_game_frame.h"
#include "games/action/pelk_Game.h"
#include "games/action/tul_CarveBee.h"
#include "games/action/tul_MagicBall.h"
#include "games/luck/shark_games.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/cursors.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "ui/b_sgame.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

// Fills one table row per mini-game kind with small callbacks and gives the scene a lookup into
// it. RegisterSceneModes hands over only the lookup; its first call builds the table, after which
// the scene makes, steps, paints, feeds and frees a game through its row. The callbacks capture no
// state and work on global owning pointers such as HitLight or Poker, so they test the pointer
// before using it and do nothing when there is no game. Create has to run first, and ObjectResult
// has to be read before Free empties the pointer. Asking for the end merely sets a flag on the
// scene and destroys nothing.
void AskMiniGameEnd() {
  if (SceneCtrl) SceneCtrl->FMiniGameEndAsked = 1;
}

namespace {

using TKindTable = std::array<TMiniGameKind, LastMiniGameKind + 1>;

void ApplyScreenCursor(int32_t Shape) {
  if (MouseCursor) MouseCursor->ApplyShape(Shape);
}

// The null test comes first, so without an own role nothing counts as carried.
bool Carries(uint16_t Item) { return OwnRole && OwnRoleCompareItemCount(Item, 2, 1); }

// Kinds 5, 25 and 64: the bird cursors, the bird list and the game.
void StartBirds(int32_t Birds, int32_t Level) {
  // The three shapes are loaded into slots 16 to 18 before slot 16 is applied below; in the other
  // order the pointer would be set from a slot this game has not filled yet.
  if (MouseCursor) {
    MouseCursor->LoadDataCursor(16, "cursor\\Cur80_01.ani");
    MouseCursor->LoadDataCursor(17, "cursor\\Cur80_03.ani");
    MouseCursor->LoadDataCursor(18, "cursor\\Cur80_04.ani");
  }
  ApplyScreenCursor(16);
  // The list gets its full size before the game object is made, so TBird's constructor already
  // finds Birds fresh entries. The assignment also drops any entries left from an earlier round.
  BirdList.assign(size_t(Birds), TBirdEntry{});
  Bird = std::make_unique<TBird>(Level);
}

// Kind 5's birds by the level of the own art 2503.
int32_t BirdCount() {
  // Level 0 and levels above 300 match no band and fall through to 18, the same number as levels
  // 21 to 45. Each result is a multiple of 9, which kind 5 relies on when it divides by 9 to get
  // the game's level.
  const int32_t level = GetLearnedArtLevel(2503);
  if (level >= 1 && level <= 20) return 9;
  if (level >= 21 && level <= 45) return 18;
  if (level >= 46 && level <= 70) return 27;
  if (level >= 71 && level <= 300) return 36;
  return 18;
}

// Kind 6's paper level from the own art 3202: its last entry in the list
// counts; without the art the level is 1.
int32_t PaperLevel() {
  if (!OwnRole) return 1;
  int32_t level = 1;
  // The count is capped at the size of the array, so a larger FArtCount cannot make the loop read
  // past FArts.
  const int count = std::min<int>(OwnRole->FArtCount, Twb_Role::ArtCount);
  for (int i = 0; i < count; ++i) {
    const TWugonSlot& art = OwnRole->FArts[i];
    // Levels 40 to 48 give paper levels 1 to 9, and 49 or more gives 10: for level 45, 45 % 40 + 1
    // = 6. The loop goes on after a match, which is what lets a later entry replace an earlier
    // one.
    if (art.Id == 3202) level = art.Level >= 49 ? 10 : art.Level % 40 + 1;
  }
  return level;
}

// The items are tested from the strongest down, so a player who carries several gets the highest
// value: 50659 together with 50657 gives 9, not 5. With none of them the strength is 3.
int32_t HitLightStrength() {
  if (Carries(50659)) return 9;
  if (Carries(50658)) return 7;
  if (Carries(50657)) return 5;
  return 3;
}

template <typename T, typename... Args>
void MakeIfNone(std::unique_ptr<T>& Game, Args... A) {
  // An existing game is kept with all its state, and the arguments are then ignored. A caller that
  // needs a certain setting in either case has to set it afterwards, as kinds 19 and 20 do.
  if (!Game) Game = std::make_unique<T>(A...);
}

// The table and shark games are let go of through the scene: one of their
// own operations may be running when their game ends.
template <typename T>
void LetGo(std::unique_ptr<T>& Game) {
  // The pointer is passed on untested, so ReleaseGame also gets empty ones. Without a scene there
  // is nobody to hand the game to, and it is destroyed on the spot.
  if (SceneCtrl)
    SceneCtrl->ReleaseGame(Game);
  else
    Game.reset();
}

// Undoes StartBirds: the game goes before the list, so TBird's destructor still finds its entries,
// and then the pointer returns to shape 0. The cursor is reset even when no game was there.
void FreeBirds() {
  Bird.reset();
  BirdList.clear();
  ApplyScreenCursor(0);
}

// Creating the poison game hides the pointer, so each way out of the game has to pass here to
// bring it back.
void FreePoison() {
  Poison.reset();
  ApplyScreenCursor(0);
}

// The action games whose mouse point is given in game-area coordinates.
int32_t AreaX(int32_t X) { return X - GameAreaLeft; }
// Nothing is clamped: screen point (394, 244) becomes (320, 240), but a point left of or above the
// area gives negative coordinates, so the games must accept values outside 640 x 480.
int32_t AreaY(int32_t Y) { return Y - GameAreaTop; }

// Kinds that share a game share the same callbacks. Of these only Create is told the kind, so
// whatever sets one kind apart from another must be settled there and kept in the game object;
// Step, Paint and the input callbacks cannot tell them apart. The rows are taken by reference,
// since a copy would be filled and then lost.
void FillActionKinds(TKindTable& T) {
  // Drinking duel.
  for (const int32_t k : {1, 62}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t) { DrinkWine = std::make_unique<TMirt_DrinkWine>(1, 150); };
    r.Step = [](int32_t, int32_t) { if (DrinkWine) DrinkWine->Step(); };
    r.Paint = [](int32_t, int32_t) { if (DrinkWine) DrinkWine->Paint(); };
    // Press and release only set the two flags, always opposite to each other. No game logic runs
    // here, so a press and a release that both arrive before the next step leave only the release
    // visible.
    r.LeftPress = [](uint8_t, int32_t, int32_t) {
      if (!DrinkWine) return;
      DrinkWine->Pressed = true;
      DrinkWine->Released = false;
    };
    r.LeftRelease = [](uint8_t, int32_t, int32_t) {
      if (!DrinkWine) return;
      DrinkWine->Pressed = false;
      DrinkWine->Released = true;
    };
    r.Free = [] { DrinkWine.reset(); };
  }
  // Acupoint trials.
  for (const int32_t k : {2, 18, 46}) {
    TMiniGameKind& r = T[size_t(k)];
    // Kinds 2 and 46 differ only in the second argument; kind 18 alone takes its first argument
    // from the items carried, read once here, so a change of items during the game has no effect.
    r.Create = [](int32_t Kind) {
      if (Kind == 2) HitLight = std::make_unique<THitLight>(0, 0);
      if (Kind == 18) HitLight = std::make_unique<THitLight>(HitLightStrength(), 0);
      if (Kind == 46) HitLight = std::make_unique<THitLight>(0, 1);
    };
    r.Step = [](int32_t, int32_t) { if (HitLight) HitLight->Step(); };
    r.Paint = [](int32_t, int32_t) { if (HitLight) HitLight->Paint(); };
    // The click is only stored, in area coordinates. A second click before the game looks at it
    // overwrites the first.
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) {
      if (!HitLight) return;
      HitLight->ClickX = AreaX(X);
      HitLight->ClickY = AreaY(Y);
    };
    r.Free = [] { HitLight.reset(); };
  }
  // Dodging.
  {
    TMiniGameKind& r = T[3];
    r.Create = [](int32_t) {
      FightPlayer = std::make_unique<TPlayer>();
      // Seven fresh throwers replace those of an earlier round, and they are in place before
      // TEnemyFight is constructed.
      ThrownObjects.assign(7, TThrower{});
      EnemyFight = std::make_unique<TEnemyFight>();
    };
    r.Step = [](int32_t X, int32_t Y) {
      if (!FightPlayer || !EnemyFight) return;
      FightPlayer->Step(AreaX(X), AreaY(Y));
      // The enemy is tested again because the player's step runs in between and both objects are
      // globals; the test keeps this call valid should that step have emptied the pointer. The
      // paint below follows the same pattern.
      if (EnemyFight) EnemyFight->Step();
    };
    r.Paint = [](int32_t, int32_t) {
      if (!FightPlayer || !EnemyFight) return;
      // The enemy is painted first, so the player lies on top where they overlap.
      EnemyFight->Paint();
      if (FightPlayer) FightPlayer->Paint();
    };
    r.Free = [] {
      FightPlayer.reset();
      EnemyFight.reset();
      ThrownObjects.clear();
    };
  }
  // Light-foot jumping.
  {
    TMiniGameKind& r = T[4];
    r.Create = [](int32_t) {
      FlyStone = std::make_unique<TFlyStone>();
      PlayerJump = std::make_unique<TPlayerJump>();
    };
    r.Step = [](int32_t X, int32_t) {
      if (!FlyStone || !PlayerJump) return;
      FlyStone->Step();
      // Only the horizontal mouse position reaches the player; height comes from the jumps, which
      // the two mouse buttons ask for through flags below.
      if (PlayerJump) PlayerJump->Step(AreaX(X));
    };
    r.Paint = [](int32_t, int32_t) {
      if (!FlyStone || !PlayerJump) return;
      FlyStone->Paint();
      if (PlayerJump) PlayerJump->Paint();
    };
    r.LeftPress = [](uint8_t, int32_t, int32_t) { if (PlayerJump) PlayerJump->JumpLeft = true; };
    r.RightPress = [](uint8_t, int32_t, int32_t) { if (PlayerJump) PlayerJump->JumpRight = true; };
    r.SecondLayer = [](Surface& Target) { if (PlayerJump) PlayerJump->PaintGauge(Target); };
    r.Free = [] {
      // Freed in the opposite order to the making: the player first, then the shared list of jump
      // objects, and the stones last.
      PlayerJump.reset();
      JumpObjects.clear();
      FlyStone.reset();
    };
  }
  // Grab the birds.
  for (const int32_t k : {5, 25, 64}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t Kind) {
      // Kinds 25 and 64 always play 15 birds at level 5 and ignore the own art. Kind 5 derives its
      // level from the bird count: 9, 18, 27 and 36 birds give levels 1, 2, 3 and 4, so it never
      // reaches level 5.
      if (Kind != 5) return StartBirds(15, 5);
      const int32_t birds = BirdCount();
      StartBirds(birds, birds / 9);
    };
    r.Step = [](int32_t X, int32_t Y) { if (Bird) Bird->Step(AreaX(X), AreaY(Y)); };
    r.Paint = [](int32_t, int32_t) { if (Bird) Bird->Paint(); };
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) {
      if (!Bird) return;
      // Press and release points are kept in separate fields, so the game can still read both
      // after the button is up. Shape 17 shows while the button is held, and the release goes back
      // to 16.
      Bird->PressX = AreaX(X);
      Bird->PressY = AreaY(Y);
      ApplyScreenCursor(17);
    };
    r.LeftRelease = [](uint8_t, int32_t X, int32_t Y) {
      if (!Bird) return;
      Bird->ReleaseX = AreaX(X);
      Bird->ReleaseY = AreaY(Y);
      ApplyScreenCursor(16);
    };
    r.Free = FreeBirds;
  }
  // Paper cutting.
  for (const int32_t k : {6, 26, 51, 63}) {
    TMiniGameKind& r = T[size_t(k)];
    // Only kind 6 looks at the own art; the other paper kinds start at level 1 whatever the player
    // has learned.
    r.Create = [](int32_t Kind) { Paper = std::make_unique<TDorv_Paper>(Kind == 6 ? PaperLevel() : 1); };
    r.Step = [](int32_t, int32_t) { if (Paper) Paper->Step(); };
    r.Paint = [](int32_t, int32_t) { if (Paper) Paper->Paint(); };
    r.LeftPress = [](uint8_t, int32_t, int32_t) { if (Paper) Paper->MouseDown(); };
    r.LeftRelease = [](uint8_t, int32_t, int32_t) { if (Paper) Paper->MouseUp(); };
    r.Free = [] { Paper.reset(); };
  }
  // Poison.
  for (const int32_t k : {7, 49}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t) {
      ApplyScreenCursor(CursorTable::HiddenCursor);
      Poison = std::make_unique<TPoison>();
    };
    r.Step = [](int32_t X, int32_t Y) { if (Poison) Poison->Step(AreaX(X), AreaY(Y)); };
    r.Paint = [](int32_t X, int32_t Y) { if (Poison) Poison->Paint(AreaX(X), AreaY(Y)); };
    // Press and release pass the screen point on unchanged, while Step and Paint above are given
    // area coordinates. Code in TPoison that compares the two has to allow for the corner offset
    // of 74 and 4.
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (Poison) Poison->MouseDown(X, Y); };
    r.LeftRelease = [](uint8_t, int32_t X, int32_t Y) { if (Poison) Poison->MouseUp(X, Y); };
    r.Free = FreePoison;
  }
  // Eagle flight.
  {
    TMiniGameKind& r = T[8];
    r.Create = [](int32_t) { BigEagle = std::make_unique<TBigEagle>(); };
    r.Step = [](int32_t, int32_t) { if (BigEagle) BigEagle->Step(); };
    r.Paint = [](int32_t, int32_t) { if (BigEagle) BigEagle->Paint(); };
    r.LeftPress = [](uint8_t, int32_t, int32_t) { if (BigEagle) BigEagle->MouseDown(); };
    r.Free = [] { BigEagle.reset(); };
  }
  // Needle tattoo; kind 19 takes up the game that exists and plays it with
  // the creatures of mode 1.
  for (const int32_t k : {9, 19}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t Kind) {
      if (Kind == 9) {
        // The old game goes first: it takes the needle with it.
        CarveBee.reset();
        // The reset above cannot be folded into this assignment: make_unique would build the new
        // game first, and the old one, destroyed afterwards, would take the new needle away.
        CarveBee = std::make_unique<Ttul_CarveBee>();
        return;
      }
      MakeIfNone(CarveBee);
      // Set after the making because the game may have existed already. Such a game keeps its
      // other state, including how far it has got, and only changes its creatures.
      CarveBee->Mode = 1;
    };
    r.Step = [](int32_t X, int32_t Y) {
      if (!CarveBee) return;
      // The grab offset is the needle's position minus the point where it was pressed, so the
      // needle keeps its distance to the pointer instead of jumping onto it. With an offset of 10,
      // a mouse at 106 puts the target at 116. The targets must be set before Step, which would
      // otherwise work with those of the previous frame.
      CarveBee->NeedleTargetX = X + CarveBee->GrabOffsetX;
      CarveBee->NeedleTargetY = Y + CarveBee->GrabOffsetY;
      CarveBee->Step();
      // The needle is a global of its own and is tested separately, after the step. The screen
      // point is used here without the grab offset, because the question is whether the pointer
      // itself lies on the needle.
      if (CarveNeedle && CarveNeedle->InGrabRect(X, Y) && MouseCursor) MouseCursor->SetShape(5);
    };
    r.Paint = [](int32_t, int32_t) { if (CarveBee) CarveBee->Paint(); };
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (CarveBee) CarveBee->MouseDown(X, Y); };
    r.LeftRelease = [](uint8_t, int32_t, int32_t) { if (CarveBee) CarveBee->MouseUp(); };
    r.KeyDown = [](uint16_t Key, uint8_t Shift) { if (CarveBee) CarveBee->KeyDown(Key, Shift); };
    // State 88 is the won state, so this gives 1 only for a finished tattoo, and 0 for one still
    // running or when there is no game.
    r.ObjectResult = [] { return int64_t(CarveBee && CarveBee->State == 88 ? 1 : 0); };
    r.Free = [] { CarveBee.reset(); };
  }
  // Fishing.
  for (const int32_t k : {11, 53}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t) { CatchFish = std::make_unique<TVW_CatchFishHandle>(); };
    r.Step = [](int32_t, int32_t) { if (CatchFish) CatchFish->Step(); };
    r.Paint = [](int32_t, int32_t) { if (CatchFish) CatchFish->Paint(); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (CatchFish) CatchFish->MouseDown(mbLeft, S, X, Y); };
    r.LeftRelease = [](uint8_t S, int32_t X, int32_t Y) { if (CatchFish) CatchFish->MouseUp(mbLeft, S, X, Y); };
    r.Free = [] { CatchFish.reset(); };
  }
  // The loop above leaves the result out because the two kinds score differently. Here a catch
  // counts three times: score 10 with 4 catches gives 10 + 4 * 3 = 22. The widening to 64 bits
  // comes before the multiplication, so the product cannot overflow 32 bits.
  T[11].ObjectResult = [] {
    return CatchFish ? int64_t(CatchFish->FScore) + int64_t(CatchFish->FCatchCount) * 3 : int64_t(0);
  };
  // A catch counts once here: the same score 10 with 4 catches gives 14.
  T[53].ObjectResult = [] {
    return CatchFish ? int64_t(CatchFish->FScore) + int64_t(CatchFish->FCatchCount) : int64_t(0);
  };
  // Catch the falling fruit.
  for (const int32_t k : {12, 54}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t) { Fruit = std::make_unique<CFruit>(); };
    r.Step = [](int32_t, int32_t) { if (Fruit) Fruit->Step(); };
    r.Paint = [](int32_t, int32_t) { if (Fruit) Fruit->Paint(); };
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (Fruit) Fruit->MouseDown(X, Y); };
    r.ObjectResult = [] { return int64_t(Fruit ? Fruit->FScore : 0); };
    r.Free = [] { Fruit.reset(); };
  }
  // Swat the bees.
  {
    TMiniGameKind& r = T[13];
    r.Create = [](int32_t) { Bee = std::make_unique<CBee>(); };
    r.Step = [](int32_t, int32_t) { if (Bee) Bee->Step(); };
    r.Paint = [](int32_t, int32_t) { if (Bee) Bee->Paint(); };
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (Bee) Bee->MouseDown(X, Y); };
    r.LeftRelease = [](uint8_t, int32_t X, int32_t Y) { if (Bee) Bee->MouseUp(X, Y); };
    r.Free = [] { Bee.reset(); };
  }
  // Catch the falling people (its weather goes with it).
  for (const int32_t k : {14, 47, 48, 52, 60}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t Kind) {
      // The last arm stands for kind 60. A kind added to the loop without an arm of its own would
      // silently play variant 4 as well.
      const int32_t variant = Kind == 14 ? 0 : Kind == 47 ? 1 : Kind == 48 ? 2 : Kind == 52 ? 3 : 4;
      CatchMan = std::make_unique<TVW_CatchManHandle>(variant);
    };
    r.Step = [](int32_t, int32_t) { if (CatchMan) CatchMan->Step(); };
    r.Paint = [](int32_t, int32_t) { if (CatchMan) CatchMan->Paint(); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (CatchMan) CatchMan->MouseDown(mbLeft, S, X, Y); };
    r.LeftRelease = [](uint8_t S, int32_t X, int32_t Y) { if (CatchMan) CatchMan->MouseUp(mbLeft, S, X, Y); };
    r.KeyDown = [](uint16_t Key, uint8_t) { if (CatchMan) CatchMan->KeyDown(Key); };
    r.Free = [] {
      CatchMan.reset();
      // The weather is dropped after the game, and also when no game was left, so it cannot stay
      // behind in the scene.
      WeatherManager.reset();
    };
  }
  // Find the fire toad: no step of its own.
  {
    TMiniGameKind& r = T[15];
    r.Create = [](int32_t) { FireToad = std::make_unique<TVW_FireToadHandle>(); };
    r.Paint = [](int32_t, int32_t) { if (FireToad) FireToad->Paint(); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (FireToad) FireToad->MouseDown(mbLeft, S, X, Y); };
    r.LeftRelease = [](uint8_t S, int32_t X, int32_t Y) { if (FireToad) FireToad->MouseUp(mbLeft, S, X, Y); };
    r.Move = [](uint8_t S, int32_t X, int32_t Y) { if (FireToad) FireToad->MouseMove(S, X, Y); };
    r.KeyDown = [](uint16_t Key, uint8_t S) { if (FireToad) FireToad->KeyDown(Key, S); };
    r.KeyUp = [](uint16_t Key, uint8_t S) { if (FireToad) FireToad->KeyUp(Key, S); };
    r.Free = [] { FireToad.reset(); };
  }
  // The healer.
  {
    TMiniGameKind& r = T[16];
    r.Create = [](int32_t) { Hospital = std::make_unique<TMirt_Hos>(); };
    r.Step = [](int32_t, int32_t) { if (Hospital) Hospital->Step(); };
    r.Paint = [](int32_t X, int32_t Y) { if (Hospital) Hospital->Paint(X, Y); };
    // Both buttons end in the same MouseDown, which tells them apart by its last argument. In most
    // other games here the button comes first.
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (Hospital) Hospital->MouseDown(X, Y, mbLeft); };
    r.RightPress = [](uint8_t, int32_t X, int32_t Y) { if (Hospital) Hospital->MouseDown(X, Y, mbRight); };
    r.Free = [] { Hospital.reset(); };
  }
  // The festival quiz: a request, no game object; its window goes at the end.
  {
    TMiniGameKind& r = T[17];
    r.Create = [](int32_t) {
      if (MsgSender) MsgSender->SendFamily94(13, 0, 0, std::string());
    };
    r.Free = [] {
      // The dropper is a hook that may not be set, hence the test. Free is the only other step
      // this row has, so between the request and the end the mode itself neither steps nor paints
      // anything.
      if (TimedQuizDropper) TimedQuizDropper();
    };
  }
  // Magic-ball duel: takes up the duel that exists, then starts it.
  {
    TMiniGameKind& r = T[20];
    r.Create = [](int32_t) {
      MakeIfNone(MagicBall, uint8_t(0));
      // Set on every entry, so a duel that was made earlier and only waited starts here too.
      MagicBall->Started = 1;
    };
    r.Step = [](int32_t, int32_t) { if (MagicBall) MagicBall->Step(); };
    r.Paint = [](int32_t, int32_t) { if (MagicBall) MagicBall->Paint(); };
    r.KeyDown = [](uint16_t Key, uint8_t) { if (MagicBall) MagicBall->KeyDown(Key); };
    // Without a duel the result is -1, not 0 as for the other games with a result, so a missing
    // duel can be told from a GetResult of 0.
    r.ObjectResult = [] { return int64_t(MagicBall ? MagicBall->GetResult() : -1); };
    r.Free = [] { MagicBall.reset(); };
  }
  // The small table games of this subsystem, pressed and painted only.
  {
    // The dice end themselves from their paint: the object lives until the
    // scene's flush.
    T[21].Create = [](int32_t) { OddEvenGame = std::make_unique<Tpelk_OddEvenGame>(); };
    T[21].Paint = [](int32_t, int32_t) { if (OddEvenGame) OddEvenGame->Paint(); };
    T[21].LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (OddEvenGame) OddEvenGame->MouseDown(mbLeft, S, X, Y); };
    T[21].Free = [] { LetGo(OddEvenGame); };
    T[23].Create = [](int32_t) { FindDirtDollGame = std::make_unique<Tpelk_FindDirtDollGame>(); };
    T[23].Paint = [](int32_t, int32_t) { if (FindDirtDollGame) FindDirtDollGame->Paint(); };
    T[23].LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (FindDirtDollGame) FindDirtDollGame->MouseDown(X, Y); };
    // A plain reset destroys the game at once, so it must not be reached from inside one of the
    // game's own methods. A game that ends itself while it is running has to be let go of through
    // the scene, as the dice are.
    T[23].Free = [] { FindDirtDollGame.reset(); };
    T[29].Create = [](int32_t) { InterForce = std::make_unique<Tpelk_InterForce>(); };
    T[29].Paint = [](int32_t, int32_t) { if (InterForce) InterForce->Paint(); };
    T[29].LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (InterForce) InterForce->MouseDown(X, Y); };
    T[29].Free = [] { InterForce.reset(); };
    for (const int32_t k : {30, 61}) {
      TMiniGameKind& r = T[size_t(k)];
      r.Create = [](int32_t) { KillAssassin = std::make_unique<Tpelk_KillAssassin>(); };
      r.Paint = [](int32_t, int32_t) { if (KillAssassin) KillAssassin->Paint(); };
      r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (KillAssassin) KillAssassin->MouseDown(X, Y); };
      r.Free = [] { KillAssassin.reset(); };
    }
    T[31].Create = [](int32_t) { PassRiver = std::make_unique<Tpelk_PassRiver>(); };
    T[31].Paint = [](int32_t, int32_t) { if (PassRiver) PassRiver->Paint(); };
    T[31].LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (PassRiver) PassRiver->MouseDown(X, Y); };
    T[31].Free = [] { PassRiver.reset(); };
  }
  // Jigsaw: variants 0-3 by kind, then its set-up; a grid over the frame.
  for (const int32_t k : {24, 33, 34, 35, 50}) {
    TMiniGameKind& r = T[size_t(k)];
    r.Create = [](int32_t Kind) {
      // Kind 24 gives variant 0, kinds 33 and 50 give 1, and the rest follow from the subtraction:
      // 34 - 32 = 2 and 35 - 32 = 3.
      const int32_t variant = Kind == 24 ? 0 : Kind == 33 || Kind == 50 ? 1 : Kind - 32;
      Jigsaw = std::make_unique<TDorv_Jigsaw>(uint8_t(variant));
      // The set-up is a second step after the constructor, so code that makes a jigsaw elsewhere
      // has to call it too before the game is stepped or painted.
      Jigsaw->SetupGrid();
    };
    r.Step = [](int32_t, int32_t) { if (Jigsaw) Jigsaw->Step(); };
    r.Paint = [](int32_t X, int32_t Y) { if (Jigsaw) Jigsaw->Paint(X, Y); };
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (Jigsaw) Jigsaw->MouseDown(X, Y); };
    r.LeftRelease = [](uint8_t, int32_t X, int32_t Y) { if (Jigsaw) Jigsaw->MouseUp(X, Y); };
    // The grid goes onto the surface handed in, in a pass separate from Paint, which gets no
    // target.
    r.SecondLayer = [](Surface& Target) { if (Jigsaw) Jigsaw->DrawGrid(Target); };
    r.Free = [] { Jigsaw.reset(); };
  }
  // Fly stabbing and the quick-blade duel: keys.
  {
    TMiniGameKind& r = T[27];
    r.Create = [](int32_t) {
      // The old game goes first: it takes the fly table with it.
      FlapFly.reset();
      // As with the needle, the reset has to stay a step of its own: a single assignment would
      // build the new fly table before the old game clears it.
      FlapFly = std::make_unique<Tkiv_FlapFly>();
    };
    r.Step = [](int32_t, int32_t) { if (FlapFly) FlapFly->Step(); };
    r.Paint = [](int32_t, int32_t) { if (FlapFly) FlapFly->Paint(); };
    r.KeyDown = [](uint16_t Key, uint8_t) { if (FlapFly) FlapFly->KeyDown(Key); };
    r.KeyUp = [](uint16_t Key, uint8_t) { if (FlapFly) FlapFly->KeyUp(Key); };
    r.TakesEscape = true;  // Esc gives the game up
    r.Free = [] { FlapFly.reset(); };
  }
  {
    TMiniGameKind& r = T[28];
    r.Create = [](int32_t) { FastBlade = std::make_unique<TFim_FastBlade>(); };
    r.Step = [](int32_t, int32_t) { if (FastBlade) FastBlade->Step(); };
    r.Paint = [](int32_t, int32_t) { if (FastBlade) FastBlade->Paint(); };
    // Keys are the only input of the duel; the row has no mouse callbacks, so clicks do nothing in
    // it.
    r.KeyDown = [](uint16_t Key, uint8_t) { if (FastBlade) FastBlade->KeyDown(Key); };
    r.Free = [] { FastBlade.reset(); };
  }
  // Spot the differences.
  {
    TMiniGameKind& r = T[32];
    r.Create = [](int32_t) { FindError = std::make_unique<TMorel_FindError>(); };
    r.Step = [](int32_t, int32_t) { if (FindError) FindError->Step(); };
    r.Paint = [](int32_t, int32_t) { if (FindError) FindError->Paint(); };
    r.LeftPress = [](uint8_t, int32_t X, int32_t Y) { if (FindError) FindError->MouseDown(X, Y); };
    r.Free = [] { FindError.reset(); };
  }
  // The chess table.
  {
    TMiniGameKind& r = T[37];
    r.Create = [](int32_t) { ChessMan = std::make_unique<Tpelk_ChessMan>(); };
    r.Paint = [](int32_t, int32_t) { if (ChessMan) ChessMan->Paint(); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (ChessMan) ChessMan->MouseDown(mbLeft, S, X, Y); };
    r.LeftRelease = [](uint8_t S, int32_t X, int32_t Y) { if (ChessMan) ChessMan->MouseUp(mbLeft, S, X, Y); };
    r.Move = [](uint8_t S, int32_t X, int32_t Y) { if (ChessMan) ChessMan->MouseMove(S, X, Y); };
    r.Free = [] { LetGo(ChessMan); };
  }
}

// The board, card, luck and shark games of the other subsystems.
void FillTableKinds(TKindTable& T) {
  {
    TMiniGameKind& r = T[22];
    r.Create = [](int32_t) { WantCake = std::make_unique<TZOV_WantCake>(); };
    r.Paint = [](int32_t, int32_t) { if (WantCake) WantCake->Paint(); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (WantCake) WantCake->MouseDown(mbLeft, S, X, Y); };
    r.Free = [] { WantCake.reset(); };
  }
  // Go and five-in-a-row share the small games' question panel.
  const auto freeBoards = [] {
    // Either board kind lets go of both boards and the panel, so nothing shared stays behind
    // whichever was played. The pointer of the board that was not played is usually empty at this
    // point.
    LetGo(GoGame);
    LetGo(GoBang);
    LetGo(SGameMsgForm);
  };
  {
    TMiniGameKind& r = T[36];
    r.Create = [](int32_t) { GoGame = std::make_unique<TB_GoGame>(); };
    // Paint takes the menu handler by reference, so it has to be tested before it is dereferenced;
    // without one the board is simply not drawn that frame. The other games painted with the
    // handler do the same.
    r.Paint = [](int32_t, int32_t) { if (GoGame && MenuHandler) GoGame->Paint(*MenuHandler); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (GoGame) GoGame->MouseDown(mbLeft, S, X, Y); };
    r.Free = freeBoards;
  }
  {
    TMiniGameKind& r = T[39];
    r.Create = [](int32_t) { GoBang = std::make_unique<TB_GoBang>(); };
    r.Paint = [](int32_t, int32_t) { if (GoBang && MenuHandler) GoBang->Paint(*MenuHandler); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (GoBang) GoBang->MouseDown(mbLeft, S, X, Y); };
    r.Free = freeBoards;
  }
  {
    TMiniGameKind& r = T[38];
    // A table that already exists is taken up again with its state, not dealt anew. The same holds
    // for kinds 55 to 59.
    r.Create = [](int32_t) { MakeIfNone(ZovMj); };
    r.Paint = [](int32_t, int32_t) { if (ZovMj) ZovMj->Paint(); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (ZovMj) ZovMj->MouseDown(mbLeft, S, X, Y); };
    // Right presses share MouseDown with the left ones and differ only by the button passed. Only
    // the left button's release is forwarded, so the table never learns when the right one comes
    // up.
    r.RightPress = [](uint8_t S, int32_t X, int32_t Y) { if (ZovMj) ZovMj->MouseDown(mbRight, S, X, Y); };
    r.LeftRelease = [](uint8_t S, int32_t X, int32_t Y) { if (ZovMj) ZovMj->MouseUp(mbLeft, S, X, Y); };
    r.Move = [](uint8_t S, int32_t X, int32_t Y) { if (ZovMj) ZovMj->MouseMove(S, X, Y); };
    r.Free = [] { LetGo(ZovMj); };
  }
  {
    TMiniGameKind& r = T[55];
    r.Create = [](int32_t) { MakeIfNone(ChessMJ); };
    r.Step = [](int32_t, int32_t) { if (ChessMJ) ChessMJ->Tick(); };
    r.Paint = [](int32_t, int32_t) { if (ChessMJ && MenuHandler) ChessMJ->Paint(*MenuHandler); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (ChessMJ) ChessMJ->MouseDown(mbLeft, S, X, Y); };
    r.Move = [](uint8_t S, int32_t X, int32_t Y) { if (ChessMJ) ChessMJ->MouseMove(S, X, Y); };
    r.Free = [] { LetGo(ChessMJ); };
  }
  {
    TMiniGameKind& r = T[56];
    r.Create = [](int32_t) { MakeIfNone(Poker); };
    r.Step = [](int32_t, int32_t) { if (Poker) Poker->Tick(); };
    r.Paint = [](int32_t, int32_t) { if (Poker && MenuHandler) Poker->Paint(*MenuHandler); };
    r.LeftPress = [](uint8_t S, int32_t X, int32_t Y) { if (Poker) Poker->MouseDown(mbLeft, S, X, Y); };
    r.Free = [] { LetGo(Poker); };
  }
  {
    TMiniGameKind& r = T[57];
    r.Create = [](int32_t) { MakeIfNone(TrainShark); };
    r.Step = [](int32_t, int32_t) { if (TrainShark) TrainShark->Tick(); };
    r.Paint = [](int32_t, int32_t) { if (TrainShark && MenuHandler) TrainShark->Paint(*MenuHandler); };
    // The attack is on the right button and there is no left-press callback, so left clicks have
    // no effect in this game.
    r.RightPress = [](uint8_t, int32_t X, int32_t Y) { if (TrainShark) TrainShark->Attack(X, Y); };
    r.Move = [](uint8_t, int32_t X, int32_t Y) { if (TrainShark) TrainShark->MouseMove(X, Y); };
    r.Free = [] { LetGo(TrainShark); };
  }
  {
    TMiniGameKind& r = T[58];
    r.Create = [](int32_t) { MakeIfNone(SharkGame); };
    r.Step = [](int32_t, int32_t) { if (SharkGame) SharkGame->Tick(); };
    r.Paint = [](int32_t, int32_t) { if (SharkGame && MenuHandler) SharkGame->Paint(*MenuHandler); };
    r.Move = [](uint8_t, int32_t X, int32_t Y) { if (SharkGame) SharkGame->MouseMove(X, Y); };
    r.Free = [] { LetGo(SharkGame); };
  }
  {
    TMiniGameKind& r = T[59];
    r.Create = [](int32_t) { MakeIfNone(SharkRace); };
    r.Step = [](int32_t, int32_t) { if (SharkRace) SharkRace->Tick(); };
    // The race takes no mouse or key input through this table; it only ticks and paints.
    r.Paint = [](int32_t, int32_t) { if (SharkRace && MenuHandler) SharkRace->Paint(*MenuHandler); };
    r.Free = [] { LetGo(SharkRace); };
  }
}

TKindTable MakeKindTable() {
  // The braces value-initialise the rows, so kinds that neither function fills, such as 0, 10 and
  // 40 to 45, stay empty. The two functions write different rows, so their order does not matter;
  // a kind filled in both would take the later callbacks.
  TKindTable table{};
  FillActionKinds(table);
  FillTableKinds(table);
  return table;
}

}  // namespace

// The table is built once, on the first call, and lives until the program ends, so the returned
// reference can be kept. The range is tested before the cast, since -1 as a size_t would be a huge
// index. Kind 64 gives the last row, while 65 and -1 give the shared empty one, so callers never
// get a null.
const TMiniGameKind& MiniGameKindOf(int32_t Kind) {
  static const TKindTable Kinds = MakeKindTable();
  static const TMiniGameKind None{};
  return Kind >= 0 && Kind <= LastMiniGameKind ? Kinds[size_t(Kind)] : None;
}

namespace Games {

// The mini-game mode plays the kinds of this table.
void RegisterSceneModes(TSceneModeTable& Table) {
  TSceneModeSteps steps;
  // Only the address of the lookup is stored, so registering does not build the table; that waits
  // until the scene first asks for a kind.
  steps.KindOf = &MiniGameKindOf;
  Table.Register(TSceneMode::MiniGame, "mini-games", std::move(steps));
}

}  // namespace Games
