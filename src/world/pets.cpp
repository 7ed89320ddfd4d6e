/*
 * Gives a man a companion animal that follows him, wanders, speaks and is drawn with its name and
 * status. AttachManPet creates it inside the man and the pet keeps a plain pointer back to him.
 * FollowTo turns a target into a place beside it and hands that to WalkTo, which records start,
 * destination and time; Tick then derives the position from the clock. The own pet's satiety, mood
 * and fatigue live in OwnRole, where CareTick lowers or reads them. WanderStep and Draw share
 * FLost, which stops both the wandering and the drawing.
 */
#include "world/pets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "engine/wb_util.h"
#include "scene/building_grid.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"


namespace {

// --- The kind table -------------------------------------------------------------

struct TOffset {
  int16_t X, Y;
};

// Side A by scene mode (the map, the scenes, other modes), side B (in the
// scenes and elsewhere), oz (and oz in the scenes where it differs).
struct TPetKindRow {
  int32_t Kind, Picture;
  bool SceneIsOneAndSix;  // "scene" means modes 1 and 6 alone
  TOffset AMap, AScene, AElse, BScene, BElse;
  int16_t Oz, SceneOz;  // SceneOz 0: as Oz
  int16_t SpeechY;
};

// A side A whose map offset is its "else" offset.
constexpr TPetKindRow Row(int32_t Kind, int32_t Picture, bool OneAndSix, TOffset AScene, TOffset AElse,
                          TOffset B, int16_t Oz, int16_t SpeechY) {
  // AElse fills the map offset too, B serves in and out of scenes, and SceneOz is 0. Kind 52001 so
  // gets {-20, -45} on the map and {-20, -17} in scenes on side A.
  return {Kind, Picture, OneAndSix, AElse, AScene, AElse, B, B, Oz, 0, SpeechY};
}

// Rows are written out in full where the map offset differs from the "else" offset, side B depends
// on the scene, or a SceneOz is needed.
constexpr TPetKindRow PetKinds[] = {
    Row(52001, 20504, false, {-20, -17}, {-20, -45}, {20, 10}, 10, -110),
    Row(52002, 20502, false, {-18, -17}, {-18, -45}, {18, 10}, 10, -108),
    Row(52003, 20500, false, {-15, -15}, {-15, -50}, {15, 5}, 15, -88),
    {52004, 20501, false, {-15, -75}, {-15, -15}, {-15, -75}, {15, 5}, {15, -25}, 40, 25, -55},
    Row(52005, 20503, false, {-18, -17}, {-18, -45}, {18, 5}, 20, -108),
    Row(52006, 20505, false, {-25, -20}, {-25, -60}, {25, 15}, 25, -98),
    {52007, 20506, false, {-15, -80}, {-15, -20}, {-15, -80}, {15, 5}, {15, -26}, 40, 25, -78},
    Row(52008, 20511, false, {-20, -17}, {-20, -45}, {20, 10}, 10, -110),
    Row(52009, 20507, true, {-20, -17}, {-20, -50}, {20, 5}, 10, -110),
    Row(52010, 20508, true, {-20, -17}, {-20, -45}, {20, 10}, 10, -110),
    Row(52011, 20509, true, {-20, -17}, {-20, -45}, {20, 10}, 10, -130),
    {52012, 20510, true, {-30, -30}, {-25, -17}, {-25, -45}, {30, -30}, {30, -30}, -10, 0, -110},
    Row(52013, 20512, false, {-20, -35}, {-25, -35}, {23, -35}, 20, -110),
    Row(52014, 20513, true, {-20, -17}, {-20, -45}, {20, 10}, 10, -88),
    Row(52015, 20514, true, {-20, -17}, {-20, -18}, {20, 10}, 10, -110),
    Row(52016, 20515, true, {-20, -17}, {-20, -45}, {20, 10}, 10, -110),
    {52017, 20516, true, {-20, -58}, {-20, -30}, {-20, -45}, {20, 10}, {20, 10}, 10, 0, -110},
    Row(52018, 20517, true, {-20, -17}, {-20, -45}, {20, 10}, 10, -110),
    {52019, 20518, false, {15, -25}, {30, 20}, {15, -25}, {30, 20}, {15, -25}, 40, 25, -78},
};

// KindRow indexes the table by kind: every row must stand at its kind's place.
constexpr bool KindsInOrder() {
  for (size_t i = 0; i < std::size(PetKinds); ++i)
    if (PetKinds[i].Kind != FirstPetKind + int32_t(i)) return false;
  // The loop alone would accept a table that ends too early, and KindRow would then read past its
  // end for the last kinds.
  return std::size(PetKinds) == size_t(LastPetKind - FirstPetKind + 1);
}
static_assert(KindsInOrder());

// Null for a kind outside the table, so callers must test it. SetKind then keeps the old picture
// and offsets, and Say uses height 0.
const TPetKindRow* KindRow(int32_t Kind) {
  if (Kind < FirstPetKind || Kind > LastPetKind) return nullptr;
  return &PetKinds[Kind - FirstPetKind];
}

int32_t PetSceneMode() { return SceneCtrl ? int32_t(SceneCtrl->FSceneMode) : int32_t(TSceneMode::NoScene); }
// Mode 8 is included here, while rows marked SceneIsOneAndSix leave it out when side A is chosen.
bool IsFigureScene(int32_t M) { return M == 1 || M == 6 || M == 8; }


// --- Voice lines ----------------------------------------------------------------------

// The seventh line of the sad, angry and ill rows: eight ASCII signs.
constexpr const char* Swearing = "!@#$%^&*";

// PickVoiceLine takes rows 0 to 5 for the own pet, by its state, with a random column. Row 6
// serves other pets and its column is the kind minus 52001.
const char* const VoiceLines[7][7] = {
    {"你好！你好！", "来！来！来！我们一起玩！", "啦~~啦~~啦~~心情好，唱唱歌。", "祝~~世界和平~~~",
     "主人！我好喜欢你！", "能做你的Q宝，真的好幸福喔！", "主人！主人！我爱你唷！"},
    {"我是最Q的Q宝，要多多爱护我喔！", "你在看我水汪汪的大眼睛吗？", "我看起来可爱吗？", "好困喔",
     "好想出去玩！", "偷偷..睡一下…….", "有没有刺激的事情发生？"},
    {"呜~~呜~~呜~~主人都欺负我！", "今天的天空，看起来特别blue！", "为什么要这样伤害我的心？",
     "我的主人一点都不了解我。", "呜………主人都不让我出去玩！", "唉~~我心里的忧郁，主人都不明白。", Swearing},
    {"看什么！想PK吗？", "不要摸我！我会咬人！", "气死我！吼~~吼~~吼~~~~", "如果想讨打，你可以再靠近我。",
     "做你的Q宝真的有够悲哀的~~~", "还吵！小心我咬你喔！", Swearing},
    {"我病了！我觉得好难过喔！", "我的头晕晕的！不想吃东西！", "我觉得好累！主人我们可不可以休息一下？",
     "呜~~~都是主人没照顾好我，害我生病了！", "不要跟我说话,我不舒服", "医生呢? 医生在那里", Swearing},
    {"我好饿！我好饿！", "我好几餐没吃了！", "咕噜~~咕噜~~Q宝饿饿….", "主人！我们什么时候可以吃饭？",
     "吼~~给我食物，不然咬你！", "主人大大，你今天还没喂我喔！", "主人，我还不算胖，为什么不给我吃呢？"},
    {"？？？", "呀～呀～呀～", "汪！汪！汪！", "沙..沙..沙...", "吼！！！", "叽！吱！叽！", "嘶～嘶～嘶～"},
};
// Indexed by kind minus 52011, for pets of other men; 52008 to 52010 have no line in either table.
const char* const LateKindLines[9] = {"呼～呼～呼", "呼噜.. 呼噜..", "吼！！！", "吼！！！", "嗷！嗷！嗷！ ",
                                      "? ? ?", "呦～呦～呦", "咩..咩..咩...", "沙..沙..沙..."};

// --- Wandering ------------------------------------------------------------------------

constexpr int32_t WanderStepX[8] = {0, -40, -40, -40, 0, 40, 40, 40};
// Read together with WanderStepX by direction code: code 2 steps (-40, 0) and code 5 steps (40,
// 30).
constexpr int32_t WanderStepY[8] = {-30, -30, 0, 30, 30, 30, 0, -30};

// The two path finders of the wandering step, made on first use: 20-pixel
// scene cells (41 x 31) and 16-pixel ground cells (51 x 39).
struct TWanderGrid {
  // Edge limits the pet's own cell on both axes: WanderStep gives up when either index reaches it,
  // or is 2 or less.
  int32_t Cell, Cols, Rows, Edge;
  Twb_FindPath Finder;
};
TWanderGrid& WanderGrid(bool Scene) {
  static TWanderGrid grids[2] = {{16, 51, 39, 20, {}}, {20, 41, 31, 16, {}}};
  TWanderGrid& g = grids[Scene ? 1 : 0];
  // A column count of 0 marks a finder not yet set up. The two grids are shared by all pets, so
  // WanderStep has to refill the cells before each search.
  if (g.Finder.Cols == 0) {
    g.Finder.SetMapSize(g.Cols, g.Rows);
    g.Finder.SetMaxPathLength(g.Cols * g.Rows);
  }
  return g;
}

// The scene takes the row first and the ground the column first. Without a scene or ground object
// the cell counts as blocked.
bool CellBlocked(bool Scene, int32_t Col, int32_t Row) {
  if (Scene) return !SceneHandle || SceneHandle->IsCellBlocked(Row, Col);
  return !MirtDraw || MirtDraw->IsCellBlocked(Col, Row);
}

}  // namespace

// --- The companion ------------------------------------------------------------------------

Ttul_Pet::Ttul_Pet(Twb_Man* Owner) {
  Reset();
  FOwner = Owner;
}

Ttul_Pet::~Ttul_Pet() = default;

// Owner, kind, name and the errand flags are left as they are; the constructor therefore sets the
// owner itself.
void Ttul_Pet::Reset() {
  FPicture = 0;
  FPosX = FPosY = FStartX = FStartY = FDestX = FDestY = 0;
  FWalking = 0;
  FDirection = 0;
  FTameness = FSatiety = FFatigue = FLearning = FStrength = FStamina = FSpeed = 0;
  FMood = FMoodKind = FGrowthPoints = 0;
  FGrowth = FSkillExp = 0;
  std::fill(std::begin(FLifeSkillExp), std::end(FLifeSkillExp), 0);
  FSpeaking = 0;
  FSpeech.clear();
  FFrame = 0;
  FFrameCount = 8;
  FFrameInterval = 120;
  FOffsetX = FOffsetY = 30;
  FOffsetZ = 0;
  // Counting starts now, so the first loss of satiety comes after a full interval of 120000 ms,
  // not at the first tick.
  FCareTime = TickClock;
  FCareInterval = 120000;
  FReturnTimerStart = TickClock;
  // Both flags must be set for IsErrandOver to start the delay before the return command.
  FReturnTimerReady = 1;
  FReturnArmed = 1;
}

// The null test matters: a pet without an owner would otherwise match when there is no own man
// either.
bool Ttul_Pet::IsOwn() const { return FOwner && FOwner == OwnMan(); }

void Ttul_Pet::SetKind(int32_t Kind) {
  FKind = Kind;
  const TPetKindRow* row = KindRow(Kind);
  if (!row) return;
  // The side is drawn anew at each call, so setting the same kind again can move the pet to the
  // other side.
  const bool sideA = Random(2) == 1;
  const int32_t m = PetSceneMode();
  // The two tests differ in mode 8. Kind 52009 there takes AElse {-20, -50} on side A, but BScene
  // {20, 5} on side B.
  const bool scene = row->SceneIsOneAndSix ? (m == 1 || m == 6) : IsFigureScene(m);
  const bool wideScene = IsFigureScene(m);
  TOffset at;
  if (sideA)
    at = m == 0 ? row->AMap : scene ? row->AScene : row->AElse;
  else
    at = wideScene ? row->BScene : row->BElse;
  FPicture = row->Picture;
  FOffsetX = at.X;
  FOffsetY = at.Y;
  // Kind 52004 gets 25 in a figure scene and 40 elsewhere; a SceneOz of 0 falls back to Oz.
  FOffsetZ = wideScene && row->SceneOz != 0 ? row->SceneOz : row->Oz;
}

// The owner's direction decides how the offsets are applied to the target. In modes other than the
// map and the figure scenes the target is used unchanged.
void Ttul_Pet::FollowTo(int32_t X, int32_t Y) {
  const int32_t m = PetSceneMode();
  const int32_t d = FOwner ? FOwner->FDirection : 0;
  const int32_t ox = FOffsetX, oy = FOffsetY, oz = FOffsetZ;
  int32_t x = X, y = Y;
  // With offsets (20, 10, 10), a target of (500, 500) and direction 4, the pet goes to (460, 490).
  if (m == 0) {
    switch (d) {
      case 0: x = X - 2 * ox; y = Y - 3 * oz / 2; break;
      case 1: case 5: x = X - ox; y = Y + oy; break;
      case 2: case 6: y = Y + oy; break;
      case 3: case 7: x = X + ox; y = Y + oy; break;
      case 4: x = X - 2 * ox; y = Y - oz; break;
      default: break;
    }
  } else if (IsFigureScene(m)) {
    // Figure scenes use larger multiples sideways and along Y: the same example ends at (440,
    // 490).
    switch (d) {
      case 0: x = X - 3 * ox; y = Y - 3 * oz / 2; break;
      case 1: case 5: x = X - 2 * ox; y = Y + 2 * oy; break;
      case 2: case 6: y = Y + 3 * oy; break;
      case 3: case 7: x = X + 2 * ox; y = Y + 2 * oy; break;
      case 4: x = X - 3 * ox; y = Y - oz; break;
      default: break;
    }
  }
  WalkTo(x, y);
}

void Ttul_Pet::WalkTo(int32_t X, int32_t Y) {
  // The coordinates pass through 16 bits below, where -5 would wrap to 65531.
  X = std::clamp(X, 0, 65535);
  Y = std::clamp(Y, 0, 65535);
  const int32_t m = PetSceneMode();
  Twb_Man* own = OwnMan();
  if ((m == 0 || m == 1) && MapCtrl) {
    uint16_t x = uint16_t(X), y = uint16_t(Y);
    MapCtrl->FindFreeCellNear(x, y, 50);
    X = x;
    Y = y;
  } else if ((m == 6 || m == 8) && MapCtrl && own) {
    uint16_t x = uint16_t(X), y = uint16_t(Y);
    // If the point cannot be reached from the own man, his position becomes the destination, for
    // another man's pet as well, moved to a building cell where a layout exists.
    if (!MapCtrl->CanReachNearby(x, y, own->FPosX, own->FPosY)) {
      X = own->FPosX;
      Y = own->FPosY;
      if (const TLayoutEditor* grid = BuildingLayout(TSceneMode(m))) grid->SnapToCell(X, Y);
    }
  }
  FDestX = X;
  FDestY = Y;
  // Start and time must be renewed together with the destination, because Tick interpolates
  // between them. A walk to the present position is ended by the next Tick.
  FStartX = FPosX;
  FStartY = FPosY;
  FWalkStart = TickClock;
  FDirection = DirectionToPoint(FPosX, FPosY, FDestX, FDestY);
  FWalking = 1;
}

// Start and destination both become the present position, so no remainder of an old walk is left
// to interpolate.
void Ttul_Pet::Stop() {
  FDestX = FStartX = FPosX;
  FDestY = FStartY = FPosY;
  FWalkStart = TickClock;
  FWalking = 0;
}

void Ttul_Pet::PostPetMessage(const std::string& Text, int Urgency) {
  // Urgency 0, 1 and 2 select these chat kinds in order; values outside are pulled to the nearest,
  // so 5 acts as 2.
  static constexpr uint8_t kinds[3] = {11, 14, 10};
  ChatLine(GB("<Q宝讯息>") + Text, kinds[std::clamp(Urgency, 0, 2)]);
}

void Ttul_Pet::CareTick() {
  if (!OwnRole) return;
  Twb_Role& role = *OwnRole;
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps round.
  if (uint32_t(TickClock - FCareTime) > FCareInterval) {
    int32_t satiety = role.GetPetSatiety();
    if (!FTraining) {
      // The limit at 0 comes before the cast to a byte, since 1 - 2 would otherwise be stored as
      // 255.
      satiety = std::max(satiety - 2, 0);
      role.SetPetSatiety(uint8_t(satiety));
    }
    // A starving pet loses one point of mood and tameness per interval, even while training,
    // though training stops the hunger itself.
    if (satiety == 0) {
      role.SetPetMood(uint8_t(std::max(role.GetPetMood() - 1, 0)));
      role.SetPetTameness(uint8_t(std::max(role.GetPetTameness() - 1, 0)));
    }
    if (!FTraining) {
      const std::string name = role.GetPetName();
      if (satiety <= 30) {
        Notice(name + GB("需要喂食......"), 0);
        if (satiety == 0) PostPetMessage(name + GB("饿到快生病了!"), 2);
      } else if (satiety <= 50) {
        PostPetMessage(name + GB("肚子饿了......"), 1);
      }
      // A fatigue of 200 counts as 100 percent, rounded down: 119 gives 59 and no message, 120
      // gives 60 and the first one.
      const int32_t tired = role.GetPetFatigue() * 100 / 200;
      if (tired >= 60 && tired <= 89) {
        PostPetMessage(name + GB("宠物看起来有点疲倦!"), 1);
      } else if (tired >= 90 && tired <= 99) {
        PostPetMessage(name + GB("宠物看起来很累的样子"), 1);
        Notice(GB("宠物需要休息........  宠物需要休息........"), 0);
      } else if (tired == 100) {
        PostPetMessage(name + GB("宠物累到快要生病!"), 2);
      }
    }
    // The interval restarts from now, so a long pause costs one step of satiety and not several.
    FCareTime = TickClock;
  }
  const int32_t mood = role.GetPetMood();
  // This runs at each call, not just when the interval is over, so the emotion follows a mood
  // changed elsewhere.
  if (mood <= 100) role.SetPetEmotion(PetMoodCode(uint8_t(mood)));
}

void Ttul_Pet::Tick() {
  if (IsOwn()) CareTick();
  // Speed in pixels per 2000 ms: 300 covers 150 pixels in a second. The added 40 keeps a pet
  // without an owner moving and the division by v below valid.
  const int32_t v = (FOwner ? FOwner->GetTeamSpeed() : 0) + 40;
  if (FWalking) {
    const int32_t dx = FDestX - FStartX, dy = FDestY - FStartY;
    if (dx == 0 && dy == 0) {
      FWalking = 0;
    } else if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) {
      // A walk of 3000 pixels or more to the right or down, or of more than 3000 to the left or
      // up, becomes a jump.
      FPosX = FDestX;
      FPosY = FDestY;
      FWalking = 0;
    } else {
      // The distance cannot be 0 here, as the case of no offset was handled above.
      const double dist = std::sqrt(double(dx) * dx + double(dy) * dy);
      const double t = double(uint32_t(TickClock - FWalkStart));
      // Start plus step is truncated as a whole: truncating the step alone rounds a
      // step left or up toward the start, and a pet then never leaves it.
      int32_t nx = int32_t(FStartX + dx * double(v) * t / (2000.0 * dist));
      int32_t ny = int32_t(FStartY + dy * double(v) * t / (2000.0 * dist));
      // An odd sum moves X one pixel right. The limits follow after this, so the nudge cannot pass
      // the destination: for a walk right to X 101, 102 is cut back to 101.
      if ((nx + ny) % 2 != 0) ++nx;
      nx = dx >= 0 ? std::min(nx, FDestX) : std::max(nx, FDestX);
      ny = dy >= 0 ? std::min(ny, FDestY) : std::max(ny, FDestY);
      bool restart = false;
      // A step away from the destination starts the walk over from here.
      auto axis = [&restart](int32_t& Now, int32_t New, int32_t Dest) {
        // Standing still is accepted when heading right or down, but restarts the walk when
        // heading left or up. An axis already at its destination passes.
        if (Now <= Dest ? New < Now : New >= Now)
          restart = true;
        else
          Now = New;
      };
      axis(FPosX, nx, FDestX);
      axis(FPosY, ny, FDestY);
      if (restart) {
        // Start and time change together; a new time alone would put the pet back at its old
        // start.
        FStartX = FPosX;
        FStartY = FPosY;
        FWalkStart = TickClock;
      }
      if (FPosX == FDestX && FPosY == FDestY) FWalking = 0;
    }
  }
  // A walking pet steps its frames faster with speed: v of 260 gives 100 ms. An FFrameInterval of
  // 0 stops the animation in both cases.
  const uint32_t interval = FWalking ? uint32_t(26000 / v) : uint32_t(FFrameInterval);
  if (FFrameInterval != 0 && TickClock.Due(FLastFrameTime, interval)) {
    FFrame = uint8_t(FFrame + 1 >= FFrameCount ? 0 : FFrame + 1);
    FLastFrameTime = TickClock;
  }
  if (FSpeaking && TickClock.Due(FSpeechStart, 2000)) {
    FSpeaking = 0;
    // DrawOverlays tests the text and not FSpeaking, so clearing it is what removes the speech.
    FSpeech.clear();
  }
  if (FOut && !FLost && (PetSceneMode() == 0 || PetSceneMode() == 1) && MapCtrl)
    WanderStep(MapCtrl->FViewLeft, MapCtrl->FViewTop);
}

// Tests one step ahead in the present direction on a grid that starts at the view's top left cell.
// The search decides whether the step is allowed; a path it finds is not followed, and WalkTo gets
// the target itself.
void Ttul_Pet::WanderStep(int32_t ViewLeft, int32_t ViewTop) {
  const bool scene = PetSceneMode() == 1;
  TWanderGrid& g = WanderGrid(scene);
  const int32_t tx = FPosX + WanderStepX[FDirection & 7], ty = FPosY + WanderStepY[FDirection & 7];
  const int32_t left = ViewLeft / g.Cell, top = ViewTop / g.Cell;
  // Both positions are divided before subtracting, to keep to the map's cells: with cells of 20,
  // position 200 and view 119 give 10 - 5 = 5, while 81 / 20 would give 4.
  const int32_t pc = FPosX / g.Cell - left, pr = FPosY / g.Cell - top;
  const int32_t tc = tx / g.Cell - left, tr = ty / g.Cell - top;
  if (pc == tc && pr == tr) return WalkTo(tx, ty);
  if (pc <= 2 || pr <= 2 || pc >= g.Edge || pr >= g.Edge) {
    FLost = 1;
    return;
  }
  // The target cell may lie past the grid's edge: then it counts as blocked.
  const bool targetInside = tc >= 0 && tr >= 0 && tc < g.Cols && tr < g.Rows;
  Twb_FindPath& f = g.Finder;
  // Blocked cells hold -1 and free ones 0, row by row: column 3 of row 2 on the ground grid is
  // index 2 * 51 + 3 = 105.
  for (int32_t r = 0; r < g.Rows; ++r)
    for (int32_t c = 0; c < g.Cols; ++c)
      f.Cells[size_t(r * g.Cols + c)] = CellBlocked(scene, left + c, top + r) ? -1 : 0;
  int32_t linePoints = 0;
  bool lineReaches = false;
  if (targetInside) {
    f.BuildLinePath(pc, pr, tc, tr);
    linePoints = f.Count;
    lineReaches = f.Count > 1 && f.Points[size_t(f.Count - 1)].X == tc && f.Points[size_t(f.Count - 1)].Y == tr;
  }
  if (lineReaches) return WalkTo(tx, ty);
  // The inside test must come first, as GetCell would otherwise be asked for a cell outside the
  // grid.
  if (!targetInside || f.GetCell(tc, tr) == -1) {
    FLost = 1;
    // A target outside the grid has no line points, so the pet stays; a blocked one is still
    // approached if the line got at least two points.
    if (linePoints < 2) return;
    return WalkTo(tx, ty);
  }
  // The line was stopped on the way, so a detour is searched; failing that, a partial line still
  // lets the pet go.
  if (f.FindPath(pc, pr, tc, tr)) {
    f.MarkTurns();
    return WalkTo(tx, ty);
  }
  if (linePoints >= 2) WalkTo(tx, ty);
}

// Start is the tick the errand began, and FErrandElapsed is time already spent, taken off the
// duration. Besides answering, it starts the return delay once, which Draw then waits for.
bool Ttul_Pet::IsErrandOver(uint32_t Start) {
  const int32_t e = FErrandElapsed;
  const uint32_t since = TickClock - Start;
  bool over;
  if (FPlayTimer) {
    // Play lasts 22000 ms: with 15000 already spent, it is over after more than 7000 further.
    over = FPlay && (e > 22000 || int64_t(since) > int64_t(22000) - e);
  } else {
    int32_t level = 0;
    for (int i = 0; i < 6; ++i)
      if (FErrands[i]) {
        // The first errand flag set decides the skill, numbered one above its index; later flags
        // are ignored.
        level = OwnRole ? Twb_Role::PetSkillValueToLevel(OwnRole->GetPetSkillValue(i + 1)) : 0;
        break;
      }
    const int32_t speed = OwnRole ? OwnRole->GetPetSpeed() : 0;
    // No speed and no level: the longest errand.
    const int32_t b = speed + level == 0
                          ? 278
                          : std::clamp(int32_t(std::nearbyint(2500.0 / double(speed + level))), 10, 278);
    // Speed 40 and level 10 give 2500 / 50 = 50, so 52000 ms. The limits keep the duration between
    // 12000 and 280000 ms.
    const int64_t duration = int64_t(b) * 1000 + 2000;
    over = duration < e || int64_t(since) > duration - e;
  }
  // Clearing both flags keeps later calls from moving the start of the delay while the errand
  // stays over.
  if (over && FReturnArmed) {
    if (FReturnTimerReady) {
      FReturnTimerStart = TickClock;
      FReturnTimerReady = 0;
    }
    FReturnArmed = 0;
  }
  return over;
}

void Ttul_Pet::Draw(int32_t ViewLeft, int32_t ViewTop) {
  Twb_Man* own = OwnMan();
  // IsErrandOver must run before the 3000 ms test, because it sets the time tested. This block
  // stands ahead of the early returns so that a pet out of view can come home too.
  if (!FTraining && FOut && SceneCtrl && SceneCtrl->FPetWorkTime != 0 && IsOwn() &&
      IsErrandOver(SceneCtrl->FPetWorkTime) && uint32_t(TickClock - FReturnTimerStart) >= 3000) {
    // Arming again means the command is repeated after another delay if the errand still counts as
    // over.
    FReturnTimerReady = 1;
    FReturnArmed = 1;
    if (MsgSender) MsgSender->SendPetCommand22();
  }
  const int32_t sx = FPosX - ViewLeft, sy = FPosY - ViewTop;
  if (sx > 900 || sx < -100 || sy > 600 || sy < 0) FLost = 1;
  // Nothing here clears FLost while the pet is out, so coming back into view is not enough.
  if (!FOut) FLost = 0;
  if ((FLost && FOut) || FTraining || !FOwner) return;
  if (FReturning) {
    // A returning pet is placed 250 pixels right of and below its owner and walks in from there,
    // while the return time starts the face shown by DrawOverlays.
    FPosX = FOwner->FPosX + 250;
    FPosY = FOwner->FPosY + 250;
    FReturning = 0;
    FFaceShown = 1;
    FReturnTime = TickClock;
    FollowTo(FOwner->FPosX, FOwner->FPosY);
  }
  if ((FOwner->FKindFlags & KindCodeMask) == 10) return;
  if (!IsOwn() && FOwner->FHoldOn && uint32_t(TickClock - FOwner->FHoldTime) < 2000) return;
  if (own && own->NowMap >= 17011 && own->NowMap <= 17090) return;
  if (FOwner->FCartId != 0) return;
  const int32_t m = PetSceneMode();
  if (MainRole && BackBuffer) {
    const int32_t action = FWalking ? 1 : 2;
    const bool small = m == 0 || (IsFigureScene(m) && SceneCtrl && SceneCtrl->FSmallFigures);
    if (m == 0 || IsFigureScene(m)) {
      if (small)
        MainRole->DrawSpriteSmall(sx, sy, this, FPicture, action, FDirection, FFrame, *BackBuffer, 0, false, 1,
                                  1, 0, 0);
      else
        MainRole->DrawSprite(sx, sy, this, FPicture, action, FDirection, FFrame, *BackBuffer, 0, false, 1, 1,
                             0, 0);
    }
  }
  // Without a scene controller the hour is 2, which lies outside the aura's hours 0, 1, 10 and 11.
  const uint8_t hour = SceneCtrl ? SceneCtrl->FDoubleHour : 2;
  if ((FPicture == 20507 || FPicture == 20508) && (hour <= 1 || hour == 10 || hour == 11)) {
    if (m == 0) DrawAura(sx, sy - 20, GetQPetAuraStage());
    if (m == 1) DrawAura(sx, sy - 50, GetQPetAuraStage());
  }
}

void Ttul_Pet::DrawAura(int32_t X, int32_t Y, int32_t Stage) {
  Twb_Man* own = OwnMan();
  if (Stage < 1 || Stage > 4 || !own || !SceneCtrl || SceneCtrl->FMapNo != own->NowMap || !BackBuffer) return;
  // The lowest bit of the frame switches between two masks, so the aura changes in step with the
  // animation.
  const Twb_PlainPic* mask = MaskPictures(Stage, FFrame & 1);
  if (!mask || !mask->Bits || mask->Width <= 0 || mask->Height <= 0) return;
  const int32_t left = X - mask->Width / 2, top = Y - mask->Height / 2;
  const int32_t x0 = std::max(left, 0), y0 = std::max(top, 0);
  // The mask is cut to the buffer and to 800 x 600. A 100 pixel wide mask at left -30 is drawn
  // from 0 to 70, out of its own columns 30 to 100.
  const int32_t x1 = std::min({left + mask->Width, BackBuffer->Width, 800});
  const int32_t y1 = std::min({top + mask->Height, BackBuffer->Height, 600});
  if (x0 >= x1 || y0 >= y1) return;
  const TRect source{x0 - left, y0 - top, x1 - left, y1 - top};
  BlitMaxDoubled(mask->Bits, BackBuffer->Bits, source, x0, y0, mask->Pitch, BackBuffer->Pitch);
}

// Stages do not rise with growth: 10000 gives 1, 40000 gives 4, 80000 gives 3 and 100000 gives 2.
int32_t GetQPetAuraStage() {
  const int32_t growth = OwnRole ? OwnRole->GetPetGrowth() : 0;
  if (growth > 99999) return 2;
  if (growth > 79999) return 3;
  if (growth > 39999) return 4;
  if (growth > 9999) return 1;
  return 0;
}

void Ttul_Pet::DrawOverlays() {
  const int32_t L = MapCtrl ? MapCtrl->FViewLeft : 0, T = MapCtrl ? MapCtrl->FViewTop : 0;
  if (!ChineseRenderer || !BackSurface) return;
  if (!FSpeech.empty()) {
    const int32_t bx = FPosX + FSpeechX - L, by = FPosY + FSpeechY - T;
    ChineseRenderer->DrawText(bx + 10, by + 8, 0, 0x07FF, 0, 128, 18, FName, *BackSurface, true);
    ChineseRenderer->DrawText(bx + 6, by + 26, 0, 0xFFFF, 0, 168, 18, FSpeech, *BackSurface, true);
  }
  if (!IsOwn() || !FFaceShown) return;
  const uint32_t t = TickClock - FReturnTime;
  if (t > 14999) {
    FFaceShown = 0;
    return;
  }
  if (CachePicDB) {
    FFacePicture = CachePicDB->GetPicture(FHappyReturn ? "ptface1" : "ptface2");
    // Four frames of 88 pixels, 200 ms each: at t = 500 frame 2 is cut from columns 176 to 264.
    const int32_t frame = int32_t(t / 200 % 4);
    if (FFacePicture >= 0)
      CachePicDB->DrawRect(FFacePicture, *BackSurface, FPosX - L - 50, FPosY - T - 125,
                           TRect{frame * 88, 0, frame * 88 + 88, 88}, true);
  }
  // Drawn on even ticks alone, so the text can flicker.
  if (t % 2 == 0)
    ChineseRenderer->DrawText(FPosX - L - 65, FPosY - T - 145, 0, 0xFFFF, 0, 128, 18,
                              GB(FHappyReturn ? "Q宝回来了精神看起来很不错" : "Q宝回来了精神看起来不是很好!"),
                              *BackSurface, true);
}

void Ttul_Pet::DrawName() {
  if (!ChineseRenderer || !BackSurface) return;
  const int32_t L = MapCtrl ? MapCtrl->FViewLeft : 0, T = MapCtrl ? MapCtrl->FViewTop : 0;
  const bool own = IsOwn();
  // The satiety of another man's pet is not known here; 100 gives its name the colour of a
  // well-fed one.
  const int32_t satiety = own && OwnRole ? OwnRole->GetPetSatiety() : 100;
  FNameColour = satiety <= 30 ? 0xF800 : satiety <= 50 ? 0xFFE0 : 0x07E0;
  // Starts four pixels to the left per byte of the name, 24 for six bytes, to centre it over the
  // pet.
  const int32_t x = FPosX - L - 4 * int32_t(FName.size());
  ChineseRenderer->DrawText(x, FPosY - T - 68, 0, FNameColour, 0, 200, 15, FName, *BackSurface, true);
  if (!own || !OwnRole) return;
  ChineseRenderer->DrawText(x, FPosY - T - 108, 0, 0xFFE0, 0, 200, 15, GB("饱食度") + std::to_string(satiety),
                            *BackSurface, true);
  ChineseRenderer->DrawText(x, FPosY - T - 88, 0, 0xFFE0, 0, 200, 15,
                            GB("疲劳值") + std::to_string(OwnRole->GetPetFatigue()), *BackSurface, true);
}

// For the own pet illness goes before hunger and hunger before mood. Other pets answer by kind,
// and an empty result makes Say show nothing.
std::string Ttul_Pet::PickVoiceLine() {
  if (IsOwn()) {
    int row = 1;
    if (OwnRole && OwnRole->IsPetIll())
      row = 4;
    else if (OwnRole && OwnRole->GetPetSatiety() < 50)
      row = 5;
    else if (FMoodKind == 2)
      row = 0;
    else if (FMoodKind == 3)
      row = 3;
    else if (FMoodKind == 4)
      row = 2;
    return GB(VoiceLines[row][Random(7)]);
  }
  if (FKind >= 52001 && FKind <= 52007) return GB(VoiceLines[6][FKind - 52001]);
  if (FKind >= 52011 && FKind <= 52019) return GB(LateKindLines[FKind - 52011]);
  return std::string();
}

void Ttul_Pet::Click() {
  if (FOwner && FOwner->FCartId != 0) return;
  Say(PickVoiceLine());
}

void Ttul_Pet::Say(const std::string& Text) {
  FSpeechX = -53;
  const TPetKindRow* row = KindRow(FKind);
  // Looked up at each call, since the kind may have changed since the last line.
  FSpeechY = row ? row->SpeechY : 0;
  FSpeaking = 1;
  FSpeechStart = TickClock;
  FSpeech = Text;
}

void Ttul_Pet::ClearErrandFlags() {
  std::fill(std::begin(FErrands), std::end(FErrands), uint8_t(0));
  FPlay = FPlayTimer = 0;
}

// An existing pet is reused and an empty name keeps the old one. Stop has to follow the new
// position, because it copies that into start and destination.
void AttachManPet(Twb_Man& Man, int32_t Kind, const std::string& Name) {
  if (!Man.FPet) Man.FPet = std::make_unique<Ttul_Pet>(&Man);
  Man.FPet->SetKind(Kind);
  if (!Name.empty()) Man.FPet->SetName(Name);
  Man.FPet->FPosX = Man.FPosX;
  Man.FPet->FPosY = Man.FPosY;
  Man.FPet->Stop();
}

void DetachManPet(Twb_Man& Man) { Man.FPet.reset(); }

