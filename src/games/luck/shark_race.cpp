// The shark race (mini-game 59), fed by message 172's race rows.
#include <algorithm>
#include <cmath>

#include "chat/notice.h"
#include "engine/rounding.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_util_bytes.h"
#include "games/game_calls.h"
#include "games/luck/shark_games.h"
#include "games/tables/Gorp_game.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/tables/race_words.h"
#include "ui/b_sgame.h"

namespace {

// A result name is filled up to NameBytes bytes, not characters, so a two-byte GB character counts
// as two.
constexpr int32_t RacerWidth = 123, RacerHeight = 50, NameBytes = 17;

struct TSceneLook {
  const char* Picture;
  uint8_t Kind;
};
// The index is the scene number kept in FScene: 0 before the start, 4 at the finish, and 1 to 3 in
// between. Scenes 1 and 2 share a picture, but only scene 1 gets branches.
constexpr TSceneLook SceneLooks[5] = {{"F_S_Threshold", ukStill},
                                      {"F_S_Deep", ukScroll},
                                      {"F_S_Deep", ukScroll},
                                      {"F_S_Shoal", ukScroll},
                                      {"F_S_destination", ukStill}};

// A speed from the wire: the raw bytes of a double; one that is not a
// number, or infinite, counts as standing still.
double SpeedOf(RecordReader& In) {
  const double v = Str8ToDouble(In.Text(8));
  return std::isfinite(v) ? v : 0.0;
}

// The source rectangle comes from the picture itself; a null picture draws nothing, so callers may
// pass an unloaded one.
void DrawFull(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture) DrawGorpPicture(Picture, X, Y, MakeRect(0, 0, Picture->Width, Picture->Height));
}

void LargeText(int32_t X, int32_t Y, TColor565 Colour, int32_t Wrap, const std::string& Text) {
  DrawGorpText(X, Y, 0, Colour, 0, Wrap, 20, Text, true, true);
}

// The step factor from a speed difference: fast catches up at once.
int32_t FactorOf(double Scale) { return Scale > 10 ? SaturatingTrunc(10000.0 / Scale) : 10000; }

}  // namespace

// Short names are padded with spaces so that the win and loss columns line up: a 6-byte name gets
// 11 spaces. Longer names are kept whole and push the columns right.
std::string SharkRaceResultLine(int32_t Place, const std::string& Name, uint16_t Wins, uint16_t Losses) {
  std::string name = Name;
  if (name.size() < size_t(NameBytes)) name.append(size_t(NameBytes) - name.size(), ' ');
  return GB("第") + TableNumberWord(Place) + GB("名") + "  " + name + "  " + std::to_string(Wins) + GB("胜") +
         std::to_string(Losses) + GB("负");
}

TGorp_SharkRace::TGorp_SharkRace() {
  FArea = MakeRect(97, 12, 703, 458);
  for (size_t i = 0; i < FScenes.size(); ++i) {
    FScenes[i] = std::make_unique<TGorp_GameUnit>(SceneLooks[i].Picture, TGorp_UnitOwner::Race, 3);
    FScenes[i]->SetLayout(SharkOriginX, SharkOriginY, SceneLooks[i].Kind, 1, SharkScreenHeight, SharkScreenWidth);
    FScenes[i]->FSpeed = 6;
  }
  FFramePic = LoadMem8bitPicture(SharkGameArchive, "F_S_BF");
  FCountdown = std::make_unique<TGorp_Num>(0);
  FCountdown->SetBounds(400, 235, 55, 55);
  FCountdown->Start(5);
  // The countdown is ticked only in phase 1, so this cannot throw the race back to phase 2 once
  // Progress has moved it on.
  FCountdown->FOnEnd = [this] { StartRace(); };
  FGate = std::make_unique<TGorp_GameUnit>("A_S_Paling", TGorp_UnitOwner::Race, 8);
  FGate->SetLayout(407, 95, ukOnce, 0, 296, 148);
  for (size_t i = 0; i < FEndBalls.size(); ++i) {
    FEndBalls[i] = std::make_unique<TGorp_GameUnit>("A_S_EndBall", TGorp_UnitOwner::Race, 8);
    FEndBalls[i]->SetLayout(SharkOriginX + 70, SharkOriginY + 95 + 65 * int32_t(i), ukJump, 0, 61, 62);
    // The random share gives the balls different frame intervals, so they do not all change
    // picture together.
    FEndBalls[i]->FFrameInterval = 300 + uint32_t(Random(200));
  }
  for (auto& branch : FBranches) {
    branch = std::make_unique<TGorp_GameUnit>("F_S_Branch1", TGorp_UnitOwner::Race, 1);
    branch->SetLayout(0, 0, ukPass, 1, 0, 0);
    branch->FSpeed = 5;
  }
  // Without the archive FBiteAni stays null, which is why Bite and Paint test it before use.
  if (const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(SharkGameArchive)) {
    FBiteAni = std::make_unique<TGorp_Ani>(*archive, "A_S_Atk", 16, 1);
    FBiteAni->FEndMode = 2;
  }
  FBiteFrame = LoadMem8bitPicture(SharkGameArchive, "F_S_AniF");
}

TGorp_SharkRace::~TGorp_SharkRace() = default;

// Divides the water into Count + 1 gaps, so Count of 0 still divides by 1. Five racers outside
// phase 3 are 270 / 6 = 45 apart, putting lane 1 at 123; in phase 3 the gap is 48 and lane 1 lies
// at 126. Callers that change phase must set FPhase first.
int32_t TGorp_SharkRace::LaneY(int32_t Lane, int32_t Count) const {
  const int32_t spacing = (FPhase == 3 ? 290 : 270) / (std::max(Count, 0) + 1);
  return 90 + Lane * spacing - 12;
}

// The index returned also fits FRacerUnits, which Setup fills in the same order. An unknown id
// gives -1, and of two equal ids the first is found.
int32_t TGorp_SharkRace::FindRacer(int32_t Id) const {
  for (int32_t i = 0; i < FRacerCount; ++i)
    if (FRacers[size_t(i)].Id == Id) return i;
  return -1;
}

void TGorp_SharkRace::HandleMessage(uint8_t SubCode, const std::string& Body) {
  switch (SubCode) {
    case 28: Setup(Body); break;
    case 31: {
      RecordReader in(Body);
      const int32_t i = FindRacer(in.I32());
      if (i < 0) break;
      // The flag takes the racer out of the others' rank count and out of the results picture. The
      // record itself stays, so indexes do not shift.
      FRacers[size_t(i)].GaveUp = 1;
      Notice(FRacers[size_t(i)].Name + GB("放弃比赛！"));
      break;
    }
    case 32: Progress(Body); break;
    case 33: Results(Body); break;
    case 36: {
      RecordReader in(Body);
      const int32_t i = FindRacer(in.I32());
      // Only remembers who is to bite; Tick plays the animation once that shark has swum far
      // enough into view. A second message before then replaces the first.
      if (i >= 0) FBiteIndex = i;
      break;
    }
    case 37: Bite(Body); break;
    default: break;
  }
}

void TGorp_SharkRace::Setup(const std::string& Body) {
  // Everything is read before anything changes, so a short body leaves the
  // race as it was. More than five records would overrun the five racers:
  // the first five are taken.
  RecordReader in(Body);
  // Element 0 is left unused so that section numbers 1 to 3 index the array directly.
  std::array<int32_t, 4> scenes{};
  for (int32_t s = 1; s <= 3; ++s) scenes[size_t(s)] = in.U8();
  std::array<TShark_Data, MaxRacers> racers{};
  int32_t count = 0;
  while (in.Remaining() > 0 && count < MaxRacers) {
    TShark_Data& r = racers[size_t(count)];
    r.Lane = in.U8();
    r.Id = in.I32();
    r.Color = in.U8();
    r.Speed = SpeedOf(in);
    ++count;
  }
  FSectionScene = scenes;
  FRacers = racers;
  FRacerCount = count;
  const int32_t own = OwnRole ? OwnRole->FId : 0;
  for (int32_t i = 0; i < count; ++i) {
    TShark_Data& r = FRacers[size_t(i)];
    r.GaveUp = 0;
    r.Section = uint8_t(FSectionScene[1]);
    r.Name = SharkRoomSeatName ? SharkRoomSeatName(r.Id) : std::string();
    if (r.Id == own) FOwnIndex = uint8_t(i);
  }
  // Units and animations are rebuilt in the order of FRacers, so one index serves all three.
  // FRacerAnis stays empty when the archive does not open, hence the separate size checks in Tick
  // and Paint.
  FRacerUnits.clear();
  FRacerAnis.clear();
  const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(SharkGameArchive);
  for (int32_t i = 0; i < count; ++i) {
    const TShark_Data& r = FRacers[size_t(i)];
    const std::string picture = SharkPictureName(r.Color);
    auto unit = std::make_unique<TGorp_GameUnit>(picture, TGorp_UnitOwner::Race, 8);
    unit->SetLayout(580, LaneY(r.Lane, count), ukSwim, 0, RacerHeight, RacerWidth);
    unit->FSpeedFactor = 100;
    unit->FSpeedScale = r.Speed * 2;
    unit->FGoalY = unit->FPosY;
    FRacerUnits.push_back(std::move(unit));
    if (archive) {
      auto ani = std::make_unique<TGorp_Ani>(*archive, picture.empty() ? picture : picture + "J", 16, 1);
      ani->FEndMode = 2;
      FRacerAnis.push_back(std::move(ani));
    }
  }
  FPhase = 1;
}

// Works in stages that depend on their order: store the records, rank the racers, switch phase or
// scene, then set each unit's goal from the new values.
void TGorp_SharkRace::Progress(const std::string& Body) {
  RecordReader in(Body);
  while (in.Remaining() > 0) {
    const int32_t id = in.I32();
    const double speed = SpeedOf(in);
    const uint8_t section = in.U8();
    const uint16_t progress = in.U16();
    const int32_t i = FindRacer(id);
    // An unknown id ends the whole update. Records before it are already stored, but ranks, scene
    // and goals wait for the next message.
    if (i < 0) return;
    TShark_Data& r = FRacers[size_t(i)];
    r.Speed = speed;
    r.Section = section;
    r.Progress = progress;
    TGorp_GameUnit& unit = *FRacerUnits[size_t(i)];
    unit.FSpeedScale = speed;
    // Faster sharks change frames sooner: a speed of 45 falls in the band below 50 and gets 150,
    // less a small random amount that keeps the sharks out of step.
    const uint32_t interval = speed < 30 ? 200 : speed < 40 ? 175 : speed < 50 ? 150 : speed < 60 ? 125 : 100;
    unit.FFrameInterval = interval - uint32_t(Random(25));
  }
  // Before Setup has made units there is no own shark to measure the others against.
  if (FOwnIndex >= FRacerUnits.size()) return;
  const TShark_Data& own = FRacers[FOwnIndex];
  // Distance: rounded up to the next 500, the remainder keeping d's sign.
  const int64_t d = int64_t(4 - own.Section) * 1000 - RoundToInt64(own.Progress * 5.0 / 3.0);
  // With section 2 and progress 150, d is 2000 - 250 = 1750 and the distance shown is 2000. An
  // exact 2000 goes on to 2500.
  FDistance = ClampToInt32(d + 500 - d % 500);
  // A rank is one more than the number of racers ahead who have not given up, with section
  // compared before progress. Ties share a rank: two equal leaders are both 1 and the next is 3.
  for (int32_t i = 0; i < FRacerCount; ++i) {
    TShark_Data& r = FRacers[size_t(i)];
    int32_t ahead = 0;
    for (int32_t j = 0; j < FRacerCount; ++j) {
      const TShark_Data& o = FRacers[size_t(j)];
      if (j != i && !o.GaveUp && (o.Section > r.Section || (o.Section == r.Section && o.Progress > r.Progress)))
        ++ahead;
    }
    r.Rank = uint8_t(1 + ahead);
  }
  // own refers to the element in FRacers, so it already holds the rank the loop has just written.
  FOwnRank = own.Rank;
  TGorp_GameUnit& ownUnit = *FRacerUnits[FOwnIndex];
  // The first progress message starts the race proper even if the countdown or the gate is still
  // running. The phase changes before the launches because LaneY spaces the lanes by it.
  if (FPhase == 1 || FPhase == 2) {
    FPhase = 3;
    ownUnit.FStopped = 0;
    for (int32_t i = 0; i < FRacerCount; ++i)
      FRacerUnits[size_t(i)]->Launch(SharkOriginX + SharkScreenWidth, LaneY(FRacers[size_t(i)].Lane, FRacerCount), 0);
  }
  // A section outside 1-3, or a scene outside 0-4, keeps the scene shown.
  if (own.Section >= 1 && own.Section <= 3 && FSectionScene[own.Section] >= 0 && FSectionScene[own.Section] <= 4) {
    const uint8_t scene = uint8_t(FSectionScene[own.Section]);
    // Two sections in a row with the same scene run on without a new launch.
    if (scene != FScene) {
      FScene = scene;
      ownUnit.FStopped = 0;
      for (int32_t i = 0; i < FRacerCount; ++i) {
        const TShark_Data& r = FRacers[size_t(i)];
        // Sharks swim to the left, so a racer 40 ahead of the own shark starts 40 further left.
        // Those in a later section wait just past the left edge, and those in an earlier one past
        // the right.
        int32_t x = SharkOriginX + SharkScreenWidth - (r.Progress - own.Progress);
        if (r.Section > own.Section) x = SharkOriginX - RacerWidth;
        if (r.Section < own.Section) x = SharkOriginX + SharkScreenWidth + RacerWidth;
        FRacerUnits[size_t(i)]->Launch(x, LaneY(r.Lane, FRacerCount), 0);
      }
      // Branches are ticked and painted only in scene 1; any left visible would turn up again when
      // that scene returned.
      if (scene != 1)
        for (auto& branch : FBranches) branch->FVisible = 0;
    }
  }
  // Read after the launches, which clear the flag. Once the own shark is stopped the view moves
  // with it: rivals are placed by their lead over it and move by the difference in speed. Until
  // then everyone swims in from the right edge by their own progress.
  const bool stopped = ownUnit.FStopped != 0;
  for (int32_t i = 0; i < FRacerCount; ++i) {
    const TShark_Data& r = FRacers[size_t(i)];
    TGorp_GameUnit& unit = *FRacerUnits[size_t(i)];
    if (stopped) {
      // With the own shark at 400, a rival 30 ahead heads for 370.
      if (i != FOwnIndex) unit.FGoalX = ownUnit.FPosX - (r.Progress - own.Progress);
      unit.FSpeedScale = std::fabs(r.Speed - own.Speed);
      unit.FSpeedFactor = FactorOf(unit.FSpeedScale);
    } else {
      unit.FGoalX = r.GaveUp ? SharkOriginX + SharkScreenWidth + RacerWidth : SharkOriginX + SharkScreenWidth - r.Progress;
      unit.FSpeedScale = r.Speed;
      unit.FSpeedFactor = 90;
    }
    // This overrides both cases above: a rival in another section swims off the screen at its own
    // speed, left if ahead and right if behind.
    if (i != FOwnIndex && r.Section != own.Section) {
      unit.FGoalX = r.Section < own.Section ? SharkOriginX + SharkScreenWidth + RacerWidth : SharkOriginX - RacerWidth;
      unit.FSpeedScale = r.Speed;
      unit.FSpeedFactor = 90;
    }
  }
}

void TGorp_SharkRace::Results(const std::string& Body) {
  FPhase = 4;
  for (int32_t i = 0; i < FRacerCount; ++i) {
    TGorp_GameUnit& unit = *FRacerUnits[size_t(i)];
    unit.Launch(SharkOriginX + SharkScreenWidth, LaneY(FRacers[size_t(i)].Lane, FRacerCount), 0);
    unit.FSpeedFactor = 100;
    unit.FSpeedScale = FRacers[size_t(i)].Speed * 5;
  }
  FScene = 4;
  FResultTime = TickClock;
  // The two extra lines are a blank one and the prize line at the back. Five racers make seven
  // lines, with the prize at index 6.
  FResultLines.assign(size_t(FRacerCount) + 2, std::string());
  RecordReader in(Body);
  int32_t written = 0;
  // Only known racers count as written, so an unknown id leaves no gap in the places and the lines
  // cannot overrun.
  while (in.Remaining() > 0 && written < FRacerCount) {
    const int32_t id = in.I32();
    const uint16_t wins = in.U16(), losses = in.U16();
    const int32_t i = FindRacer(id);
    if (i < 0) continue;
    // The first known record is the winner, who gets extra speed on the way to the finish.
    if (written == 0) FRacerUnits[size_t(i)]->FSpeedScale += 20;
    FResultLines[size_t(written)] = SharkRaceResultLine(written + 1, FRacers[size_t(i)].Name, wins, losses);
    ++written;
  }
  // Without a scene controller the kind is 0, so the prize line below, which reads SceneCtrl, is
  // skipped. The prize is the stake times the lines written: 100 with five racers reads 500.
  const uint8_t kind = SceneCtrl ? SceneCtrl->FRaceSlot : 0;
  if (kind == 1 || kind == 2)
    FResultLines.back() = GB("恭喜第一名获得") + StakeUnit(kind) + "  " +
                          std::to_string(int64_t(SceneCtrl->FRaceValue) * written) + GB("两");
}

void TGorp_SharkRace::Bite(const std::string& Body) {
  RecordReader in(Body);
  // Declarators are evaluated from left to right, so the attacker's id is read before the
  // victim's. The animation plays even if one is unknown; only the notice needs both names.
  const int32_t attacker = FindRacer(in.I32()), victim = FindRacer(in.I32());
  if (FBiteAni) FBiteAni->Play(SharkOriginX + 145, SharkOriginY + 75, 100, 0);
  if (attacker >= 0 && victim >= 0)
    Notice(FRacers[size_t(victim)].Name + GB(" 遭 ") + FRacers[size_t(attacker)].Name + GB("咬伤速度减慢"));
}

void TGorp_SharkRace::StartRace() {
  FPhase = 2;
  for (auto& unit : FRacerUnits) {
    unit->FFrameInterval = uint32_t(650 - unit->FSpeed);
    unit->FSpeedFactor = 200;
  }
}

// Moves the goal 5 to the left on each tick, so the shark keeps swimming without messages. While
// it is right of the drift line its height goal also moves a pixel at a time towards 210 below the
// origin.
void TGorp_SharkRace::SwimOn(TGorp_GameUnit& Unit, int32_t DriftFrom) {
  Unit.FGoalX = ClampToInt32(int64_t(Unit.FGoalX) - 5);
  if (Unit.FX > SharkOriginX + DriftFrom)
    Unit.FGoalY = SharkOriginY + 210 - Unit.FPosY > 0 ? Unit.FPosY + 1 : Unit.FPosY - 1;
  Unit.Tick();
}

void TGorp_SharkRace::SpawnBranches() {
  for (auto& branch : FBranches) {
    // A hidden branch gets a one in six chance. Then k, from 1 to 12, picks a shape in four cases;
    // the other eight end the search for this tick.
    if (branch->FVisible || Random(6) != 0) continue;
    const int32_t k = 1 + Random(12);
    if (k == 7 || k == 9) {
      branch->Place(SharkOriginX + 12, 45 + Random(315), "F_S_Branch2", 1, 40, 113);
      branch->FTag = 2;
    } else if (k == 8 || k == 10) {
      // The shorter random range makes up for the larger size: 242 + 113 and 315 + 40 both come to
      // 355.
      branch->Place(SharkOriginX + 12, 45 + Random(242), "F_S_Branch3", 1, 113, 40);
      branch->FTag = 3;
    } else {
      break;
    }
  }
  for (auto& branch : FBranches) branch->Tick();
}

// Phase 1 counts down, 2 opens the gate, 3 is the race and 4 shows the results. Other phases tick
// nothing but the scene.
void TGorp_SharkRace::Tick() {
  if (FScene != 0 && FScene < FScenes.size()) FScenes[FScene]->Tick();
  switch (FPhase) {
    case 1:
      FCountdown->Tick();
      for (auto& unit : FRacerUnits) unit->Tick();
      break;
    case 2:
      for (auto& unit : FRacerUnits) SwimOn(*unit, 300);
      FGate->Tick();
      break;
    case 3: {
      // The own shark stops about mid-screen, which switches Progress to placing the rivals
      // relative to it.
      if (FOwnIndex < FRacerUnits.size() && FRacerUnits[FOwnIndex]->FX < SharkOriginX + (SharkScreenWidth - RacerWidth) / 2)
        FRacerUnits[FOwnIndex]->FStopped = 1;
      if (FBiteIndex >= 0 && size_t(FBiteIndex) < FRacerUnits.size() && size_t(FBiteIndex) < FRacerAnis.size()) {
        const TGorp_GameUnit& unit = *FRacerUnits[size_t(FBiteIndex)];
        // Waits until the biter is more than 340 in from the right edge; clearing the index then
        // makes the animation play once.
        if (unit.FX < SharkOriginX + SharkScreenWidth - 340) {
          TGorp_Ani& ani = *FRacerAnis[size_t(FBiteIndex)];
          ani.Play(unit.FX - ani.FFrameWidth / 2, unit.FY - ani.FFrameHeight / 2, 100, 0);
          FBiteIndex = -1;
        }
      }
      for (auto& unit : FRacerUnits) unit->Tick();
      if (FScene == 1) SpawnBranches();
      break;
    }
    case 4: {
      if (TickClock - FResultTime > ResultsShownMs) {
        // The scene ends the race at its next tick, which frees it.
        AskMiniGameEnd();
        return;
      }
      for (auto& unit : FRacerUnits) SwimOn(*unit, 100);
      const TGorp_GameUnit& first = *FEndBalls[0];
      // The flag latches when the first shark's left edge passes the right edge of the top ball.
      // From then on the balls drift left, numbers 0 and 3 more slowly than the others.
      if (FFinishReached == 0)
        for (auto& unit : FRacerUnits)
          if (unit->FX < first.FX + first.FWidth) FFinishReached = 1;
      for (size_t b = 0; b < FEndBalls.size(); ++b) {
        TGorp_GameUnit& ball = *FEndBalls[b];
        if (FFinishReached) ball.FGoalX = ball.FPosX - (b == 0 || b == 3 ? 1 : 2);
        ball.Tick();
      }
      break;
    }
    default: break;
  }
}

void TGorp_SharkRace::Paint(Twb_MenuHandler&) {
  if (FScene < FScenes.size()) FScenes[FScene]->Paint();
  if (FPhase == 1 || FPhase == 2) {
    if (FPhase == 1) FCountdown->Paint();
    for (auto& unit : FRacerUnits) unit->Paint();
    FGate->Paint();
  } else if (FPhase == 3) {
    for (size_t i = 0; i < FRacerUnits.size(); ++i) {
      TGorp_GameUnit& unit = *FRacerUnits[i];
      TGorp_Ani* ani = i < FRacerAnis.size() ? FRacerAnis[i].get() : nullptr;
      // While it plays, the bite animation stands in for the shark's own picture.
      if (ani && ani->FPlaying && unit.FVisible)
        ani->Animate();
      else
        unit.Paint();
      const int32_t x = unit.FPosX - 24, y = unit.FPosY - 12;
      // Sharks may be parked outside the water, so their rank numbers are drawn only inside the
      // area.
      if (x >= FArea.Left && x < FArea.Right && y >= FArea.Top && y < FArea.Bottom)
        LargeText(x, y, i == FOwnIndex ? 0xF800 : 0xFE04, 640, std::to_string(FRacers[i].Rank));
    }
    if (FScene == 1)
      for (auto& branch : FBranches) branch->Paint();
    LargeText(SharkOriginX + 123, SharkOriginY + 420, 0xF800, 640,
              GB("目前名次：") + GB("第") + TableNumberWord(FOwnRank) + GB("名") + "  " + GB("距离终点：") +
                  std::to_string(FDistance));
    if (FBiteAni && FBiteAni->FPlaying) {
      FBiteAni->Animate();
      DrawFull(FBiteFrame.get(), SharkOriginX + 140, SharkOriginY + 70);
    }
  } else if (FPhase == 4) {
    for (size_t i = 0; i < FRacerUnits.size(); ++i)
      if (!FRacers[i].GaveUp) FRacerUnits[i]->Paint();
    for (auto& ball : FEndBalls) ball->Paint();
    for (size_t i = 0; i < FResultLines.size(); ++i)
      LargeText(SharkOriginX + 79, SharkOriginY + 90 + 30 * int32_t(i), 0x07FF, 512, FResultLines[i]);
  }
  // Drawn last in every phase, so that the frame lies over the scene, sharks and text.
  DrawFull(FFramePic.get(), SharkOriginX, SharkOriginY);
}
