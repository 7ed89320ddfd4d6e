// The headless client against the local test gateway playing "battle_draw":
// a battle on a sample field (kind 1 on the sample ground of its map, with the
// sample fonts) with the sample battle pictures and sprites,
// started and filled through the battle messages; the frames are left in the
// build tree to look at (battle_draw_*.png) and checked where the picture
// shows the thing. Kind 1 with six fighters: the own one (in the look its
// role record gives), two further players (one of them hidden), a creature
// that jumps, a second creature and the own fighter's double (in the own
// look). The server's ready message gives the own fighter its turn: with
// Ctrl held the escape cells within its move range light up, the others
// not. Then the view of the jump again with Ctrl held (every cell in view outlined,
// the life labels over the fighters; the other player tinted by the status
// its map character showed before it joined); the joint light over that
// player. Then the own fighter's sect-skill charge (message 50/4) runs out on a clock put
// past it: exactly one 31 04 reaches the gateway. Last, a world entry in the
// middle of a battle, as a hostile server ordered it, and values of a hostile
// server: a man's id at the top of the range, a creature beyond the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "battle/war_tables.h"
#include "housing/KDraw.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "engine/wb_graph.h"
#include "scene/Scene_Ground_Unit.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"
#include "testkit/battle_files.h"
#include "testkit/client_install.h"
#include "testkit/kf_effect_writer.h"
#include "testkit/key_scripted_app.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"
#include "testkit/test_paths.h"
#include "text/wb_tpu_chin.h"
#include "world/wb_man.h"

namespace {

// The system clock with a lead on its wall time: the date-time periods of
// the battle (the sect-skill charge) run out at once; the stopwatches keep
// their pace.
class WallClockAhead : public Clock {
public:
  explicit WallClockAhead(Clock& Base) : FBase(Base) {}
  LocalTime Now() const override { return MsToLocalTime(LocalTimeToMs(FBase.Now()) + FLead); }
  uint64_t MonotonicMs() const override { return FBase.MonotonicMs(); }
  void Sleep(uint32_t Ms) override { FBase.Sleep(Ms); }
  void Lead(int64_t Ms) { FLead += Ms; }

private:
  Clock& FBase;
  int64_t FLead = 0;
};

// The NPC rows the fighters are made from: the wolf (201) drawn as the
// sample creature 10001, and the double (38520); and the headquarters
// buildings (kind 5 strikes the trap).
void WriteNpcs(ClientInstall& Install) {
  TNpcRecord wolf;
  wolf.Id = 201;
  wolf.Name.Assign(GB("野狼"));
  wolf.Figure = 10001;
  wolf.Int29 = 300;
  wolf.Int37 = 500;
  TNpcRecord twin;
  twin.Id = 38520;
  twin.Name.Assign(GB("分身"));
  twin.Int29 = 300;
  twin.Int37 = 500;
  std::vector<TNpcRecord> rows = {TNpcRecord(), wolf, twin};
  for (const TNpcRecord& building : HeadquartersNpcRows()) rows.push_back(building);
  Install.WriteData("Dat\\Npc3.Dat", NpcFileBytes(rows));
}

// A sample data file copied into the install's data folder under its client
// name.
void CopySample(ClientInstall& Install, const std::string& Name) {
  std::string target = Name;
  std::replace(target.begin(), target.end(), '/', '\\');
  Install.WriteData(target, Files::ReadAll(Files::FromNativePath(TestSampleData() + Name)));
}

// The sample battle pictures and the sample figures linked beside them.
void CopySamples(ClientInstall& Install) {
  for (const char* name : {"FightPic/FightPic.mrg", "FightPic/FightP2.mrg", "pic/twelve.mrg", "pic/twelve2.mrg",
                           "pic/Thirteen.mrg"})
    CopySample(Install, name);
  LinkSampleFigures(Install.DataPath());
}

const Surface& Shown(const HeadlessApp& App) {
  return static_cast<const HeadlessDisplay*>(App.LastDisplay())->LastFrame();
}

// The joint light's picture in this install ("399" of pic\KongFu7.mrg,
// eight 80 x 80 frames), in a colour nothing else of the battle has.
constexpr uint16_t kJointLight = 0xF81F;
void WriteJointLight(ClientInstall& Install) {
  MrgWriter pictures;
  pictures.Add("399", BuildKFStripPicture(80, 8, kJointLight));
  Install.WriteData("pic\\KongFu7.mrg", pictures.Build());
}

// The colour of the sample tiger mark.
constexpr uint16_t kTiger = 0xFD20;
// The colour of the sample mark strip's grid outline (frame 4 of its outline
// row).
constexpr uint16_t kOutline = 0x0410;
// The colour of the sample mark strip's highlighted-cell frame (frame 9 of
// its first row), and the lowest cell row looked at on the screen (the
// command bar lies below it).
constexpr uint16_t kReach = 0x07FF;
constexpr int32_t kProbeBottom = 420;
// The colours of the sample rubble "Break3" (its three variants).
constexpr std::initializer_list<uint16_t> kRubble = {0xB5B6, 0xBDF7, 0xC638};

// The battle ground of map 120200 as a player's install has it (the scene
// table dat\WSG2.dat and its pictures pic\SceneBG2.mrg) and the sample
// fonts in place of the install's inkless ones, so that the battle stands on
// its ground and the labels and the panel read; the fonts are read at once,
// before anything is drawn.
void CopySampleGroundAndFonts(ClientInstall& Install) {
  for (const char* name : {"dat/WSG2.dat", "pic/SceneBG2.mrg", "font/tatpc1.jpc", "font/tatpc2.jpc"}) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    Install.WriteData(target, Files::ReadAll(Files::FromNativePath(TestSampleData() + name)));
  }
  LoadFonts();
}

// Pixels of the rectangle (X0, Y0)-(X1, Y1) that differ between two frames.
int32_t Differing(const Surface& A, const Surface& B, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  int32_t n = 0;
  for (int32_t y = std::max(Y0, 0); y < std::min(Y1, 600); ++y)
    for (int32_t x = std::max(X0, 0); x < std::min(X1, 800); ++x) n += A.Pixel(x, y) != B.Pixel(x, y);
  return n;
}

// Logs in, plays the battles of "battle_draw" and writes their frames.
class DrawPlayer : public KeyScriptedApp {
public:
  bool ChargeSeen = false;
  int32_t JumpLift = 0;
  int32_t HiddenChanges = -1, ShownChanges = -1, OtherDrawn = -1;
  // Kind 1: what was drawn on the own fighter's cell, on its double's and on
  // the standing creature's, in the frame of the jump.
  int32_t OwnDrawn = -1, TwinDrawn = -1, StandingWolfDrawn = -1;
  // Kind 1: pixels of a stretch of the battle ground where no fighter
  // stands that differ from the ground drawn alone.
  int32_t BareGroundOff = -1;
  // ... and how many of them are not black (the 280 x 300 stretch).
  int32_t BareGroundInk = -1;
  // Kind 1 without and with Ctrl held: the grid outline's pixels and those
  // of the life label over the other player.
  int32_t OutlinePlain = -1, OutlineCtrl = -1, LabelPlain = -1, LabelCtrl = -1;
  // Kind 1: the other player's status 21 (shown on its map character
  // before the battle) and its tint; the joint light over it: its pixels,
  // where it stood and where the fighter's anchor puts it.
  int32_t FriendStatus21 = -1, FriendTint = -1;
  int32_t JointLightPixels = -1, JointX = -1, JointY = -1, JointWantX = 0, JointWantY = 0;
  // Kind 1: the own turn from the ready message; the escape cells around
  // the own fighter in that turn without and with Ctrl held: how many are
  // reachable (step distance below the move range) or not, lit and
  // reachable, lit against their reach; a cell beside the own one and one
  // on the edge of the escape block straight above or below it, lit or not.
  struct TReach {
    int32_t Reachable = -1, Unreachable = -1, Lit = -1, Wrong = -1, NeighbourLit = -1, FarLit = -1;
  };
  bool ReadyBeforeMessage = true;
  int32_t MoveRange = -1;
  TReach ReachPlain, ReachCtrl;

  // Kind 4 on the line battle's map: obstacle and backdrop pixels seen,
  // the view put on one of the obstacles the client laid.
  int32_t ObstaclePixels = -1, BackdropPixels = -1, ObstaclesInView = -1;

  // Kind 14 on map 1739900: the cells the battle marked, and the most sign
  // pixels of one frame.
  int32_t MarkedCells = -1, SignPixels = 0;

  // Kind 19: the aura's and the marker's most pixels in a frame, and what
  // was drawn where the stealthy player stands, before and with stealth.
  int32_t AuraPixels = 0, MarkerPixels = 0, StealthBefore = -1, StealthAfter = 0;

  // Kind 5: the trap became building 0 of the battle; each strike's
  // damaged drawings asked, the last hit frame handed over and the states
  // after it (of the battle object, of the drawing list's entry and of the
  // live list's slot); whether every hit frame seen was the number of
  // drawings asked so far.
  struct THit {
    int32_t LastFrame = -1;
    int32_t State = -1, LiveState = -1;
  };
  bool TrapPresent = false, HitFramesInOrder = true;
  THit LifeOne, LifeZero;
  // The rubble's pixels while the trap stands and once it fell.
  int32_t RubbleStanding = -1, RubbleFallen = -1;

  // The world entry during a battle (kind 0 here): the own fighter's pixels
  // in the first battle, whether the world entry ended it (the battle state
  // that follows holds none of its fighters), what was drawn on the own
  // fighter's place while the scene waited for the map's arrival, and the
  // own fighter's pixels in the second battle.
  int32_t OwnFirstBattle = -1, WaitDrawn = -1, OwnSecondBattle = -1;
  bool FirstBattleEnded = false;
  // Hostile values (kind -1 here): the speed of the man whose child's id
  // would not fit 32 bits (-1 when he is not on the map), whether the wolf
  // entering beyond the grid was refused, and the pixels of the wolf that
  // entered on the grid.
  int32_t HighManSpeed = -1, WolfOnGridDrawn = -1;
  bool WolfBeyondGridRefused = false;
  // Kind 28: the own fighter's mark from the fighter list and the tiger's
  // pixels over it.
  int32_t Marked28 = -1, TigerPixels = -1;

  explicit DrawPlayer(int32_t Kind = 1) : FKind(Kind) { QueueEnter(); }  // leaves the opening picture
  // The clock with the lead goes with the player: the next test of the same
  // program finds the clock it had before.
  ~DrawPlayer() override {
    if (FClock) SetClock(FBaseClock);
  }

protected:
  void PumpEvents() override {
    if (!FClock) {
      FClock = std::make_unique<WallClockAhead>(CurrentClock());
      FBaseClock = SetClock(FClock.get());
    }
    ReleaseKey();
    HeadlessApp::PumpEvents();
    GuardAgainstHang();
    if (!StageCtrl || Terminated()) return;
    if (StageCtrl->FStage == TStage::Login && StageCtrl->FLoginForm && StageCtrl->FLoginForm->FVisible &&
        !FLoginSent) {
      FLoginSent = true;
      QueueEnter();
      QueueEnter();
    }
    // The world entry makes the scene loader anew: each one gets the field.
    if (SceneHandle && SceneHandle.get() != FFieldScene && FKind == 5) {
      FFieldScene = SceneHandle.get();
      LayHeadquartersGround(*SceneHandle);
    } else if (SceneHandle && SceneHandle.get() != FFieldScene) {
      FFieldScene = SceneHandle.get();
      LayField();
    }
    if ((NoticeArrived("charge over") || NoticeArrived("drawn")) && !FClosing) {
      FClosing = true;
      AppEvent e;
      e.What = AppEvent::Close;
      Script(e);
    }
    // The stage's three marked ids of kind 28 come from no message here:
    // the own id is put among them before the battle.
    if (FKind == 28) StageCtrl->FKind28Ids[0] = 1001;
    if (FKind == 0) {
      WorldEntryInBattle();
      return;
    }
    if (FKind == -1) {
      HostileValues();
      return;
    }
    if (!DZ_Fight || !DZ_Fight->FEntryDone) return;
    if (FKind == 1) Kind1(*DZ_Fight);
    else if (FKind == 5) Kind5(*DZ_Fight);
    else if (FKind == 4) Kind4(*DZ_Fight);
    else if (FKind == 14) Kind14(*DZ_Fight);
    else if (FKind == 19) Kind19(*DZ_Fight);
    else if (FKind == 28) Kind28(*DZ_Fight);
  }

private:
  void LayField() {
    // A map larger than the screen, so the view can be put on the fighters
    // (kind 14's marked cells reach column 45).
    const bool wide = FKind == 14;
    LaySampleField(*SceneHandle, wide ? 50 : 40);
    SceneHandle->FBattleFields[0].X2 = wide ? 1800 : 1400;
    SceneHandle->FBattleFields[0].Y2 = wide ? 1300 : 1000;
    // The own start cell in the middle of the field, with the fighters.
    SceneHandle->FBattleFields[0].Cells[3][3][1] = 0;
    SceneHandle->FBattleFields[0].Cells[28][28][1] = 1;
  }
  // Kind 1 stands on the sample ground of its map (scene 1202 with its
  // field, which takes the place of this one when the battle starts): the
  // creatures and the double beside the zone-2 cell (24, 24), and escape
  // cells up to this far around the own start cell (28, 28), wider than its
  // move range: with Ctrl held only the reachable ones among them are lit.
  static constexpr int32_t kEscapeReach = 6;

  bool NoticeArrived(const char* Text) const {
    if (!NoteForm) return false;
    for (int32_t i = 0; i < NoteForm->StoredLineCount(); ++i)
      if (NoteForm->StoredLine(i).find(GB(Text)) != std::string::npos) return true;
    return false;
  }
  void Key(AppEvent::Kind What, uint16_t Code) {
    AppEvent e;
    e.What = What;
    e.Key = Code;
    Script(e);
  }
  void Write(const char* Name) const {
    static_cast<const HeadlessDisplay*>(LastDisplay())->WritePng(TestBuildDir() + Name);
  }
  // Frames drawn since the step began.
  int32_t Since() const { return Frames() - FAt; }
  // Whether a frame was shown since the last call: the events are pumped
  // more often than frames are shown, and a frame looked at once needs no
  // second look.
  bool NewFrameShown() {
    if (Frames() == FLookedAt) return false;
    FLookedAt = Frames();
    return true;
  }
  void Next() {
    ++FStep;
    FAt = Frames();
  }

  // Screen box of a fighter's body: its cell's drawing place and the height
  // of the sample figures above it.
  struct Box {
    int32_t X0, Y0, X1, Y1;
  };
  static Box BodyOf(const TDZ_Fight& F, const Human& H) {
    const int32_t x = H.FHomeX + F.FViewX + 130, y = H.FHomeY + F.FViewY + 100;
    return {x - 30, y - 90, x + 30, y + 5};
  }
  // The line of a standing fighter's life label (red, 15 high, centred on
  // the figure 55 above its foot line).
  static Box LabelOf(const TDZ_Fight& F, const Human& H) {
    const int32_t x = H.FHomeX + F.FViewX + 130, y = H.FHomeY + F.FViewY + 100;
    return {x - 40, y - 55, x + 40, y - 40};
  }
  static int32_t ColouredIn(const Surface& S, const Box& B, uint16_t Colour) {
    int32_t n = 0;
    for (int32_t y = std::max(B.Y0, 0); y < std::min(B.Y1, 600); ++y)
      for (int32_t x = std::max(B.X0, 0); x < std::min(B.X1, 800); ++x) n += S.Pixel(x, y) == Colour;
    return n;
  }
  // Pixels of the box that are not black: the ground is bare, so what is
  // not black there is drawn.
  static int32_t DrawnIn(const Surface& S, const Box& B) {
    int32_t n = 0;
    for (int32_t y = std::max(B.Y0, 0); y < std::min(B.Y1, 600); ++y)
      for (int32_t x = std::max(B.X0, 0); x < std::min(B.X1, 800); ++x) n += S.Pixel(x, y) != 0;
    return n;
  }

  // The battle's ground alone at its view, as the battle draws it into the
  // back buffer (whose frame is put back after).
  void GroundAlone(const TDZ_Fight& F) {
    if (!BackBuffer || !SceneHandle || !SceneHandle->FGround) return;
    const int32_t w = std::min(BackBuffer->Width, 800), h = std::min(BackBuffer->Height, 600);
    std::vector<uint16_t> kept;
    for (int32_t y = 0; y < h; ++y) kept.insert(kept.end(), BackBuffer->ScanLine(y), BackBuffer->ScanLine(y) + w);
    SceneHandle->FGround->Draw(-F.FViewX - F.FSceneOffsetX, -F.FViewY - F.FSceneOffsetY);
    FGround = Surface(800, 600);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        FGround.SetPixel(x, y, BackBuffer->ScanLine(y)[x]);
        BackBuffer->ScanLine(y)[x] = kept[size_t(y * w + x)];
      }
  }
  // Pixels of a fighter's body box that differ from the bare ground of
  // kind 1 (its battle stands on a ground picture).
  int32_t OnGround(const TDZ_Fight& F, const Human& H) const {
    const Box b = BodyOf(F, H);
    return Differing(FGround, Shown(*this), b.X0, b.Y0, b.X1, b.Y1);
  }

  void Kind1(TDZ_Fight& F) {
    Human& hidden = F.FFighters1[2];
    switch (FStep) {
      case 0:  // the view on the fighters, still: the third player as shown
        if (Since() < 30) break;
        FBefore = Shown(*this);
        GroundAlone(F);
        // Left of the fighters nothing stands: the frame shows the ground
        // there as drawn alone.
        BareGroundOff = Differing(FGround, FBefore, 20, 100, 300, 400);
        BareGroundInk = DrawnIn(FBefore, {20, 100, 300, 400});
        Next();
        break;
      case 1:
        // No battle message hides another player: its hiding byte is set here.
        hidden.FWatchAction = 1;
        Next();
        break;
      case 2:  // hidden: its place shows the ground, frame after frame
        if (Since() == 3) FHidden = Shown(*this);
        if (Since() < 13) break;
        {
          const Box b = BodyOf(F, hidden);
          HiddenChanges = Differing(FHidden, Shown(*this), b.X0, b.Y0, b.X1, b.Y1);
          ShownChanges = Differing(FHidden, FBefore, b.X0, b.Y0, b.X1, b.Y1);
        }
        ReadyBeforeMessage = F.IsOwnStateReady();
        MsgSender->SendCommandText("turn");  // the gateway says the own fighter is ready
        Next();
        break;
      case 3:  // the ready message gives the own turn: the command menu opens
        if (!F.IsOwnStateReady() || !F.FCmd.FMenuOpen) break;
        if (Since() < 3) break;
        CountReach(F, ReachPlain);
        Key(AppEvent::KeyDown, VK_CONTROL);
        Next();
        break;
      case 4:  // Ctrl held in the turn: the reachable escape cells are lit
        if (!F.FCtrlHeld) {
          Key(AppEvent::KeyDown, VK_CONTROL);
          FAt = Frames();
          break;
        }
        if (Since() < 5) break;
        Write("battle_draw_kind1_reach.png");
        MoveRange = F.FFighters1[0].FMoveRange;
        CountReach(F, ReachCtrl);
        Key(AppEvent::KeyUp, VK_CONTROL);
        MsgSender->SendCommandText("ready");  // the gateway jumps the creature
        Next();
        break;
      case 5: {  // the creature high in its jump
        const Human& creature = F.FFighters2[0];
        if (!creature.FMoveStyle || creature.FJumpHeight < 20) break;
        JumpLift = creature.FJumpHeight;
        Write("battle_draw_kind1.png");
        OtherDrawn = OnGround(F, F.FFighters1[1]);
        OwnDrawn = OnGround(F, F.FFighters1[0]);
        for (int32_t k = 0; k < TDZ_Fight::kCampSlots; ++k)
          if (F.FFighters2[k].FPresent && F.FFighters2[k].FId == 100238520)
            TwinDrawn = OnGround(F, F.FFighters2[k]);
        StandingWolfDrawn = OnGround(F, F.FFighters2[1]);
        OutlinePlain = Coloured(Shown(*this), {kOutline});
        LabelPlain = ColouredIn(Shown(*this), LabelOf(F, F.FFighters1[1]), 0xF800);
        FriendStatus21 = F.FFighters1[1].FStatus[21];
        for (int32_t k = 0; k < 2 * TDZ_Fight::kCampSlots; ++k)
          if (F.FAllFighters[k].FPresent && F.FAllFighters[k].FId == 2002) FriendTint = DZ->GetFighterTint(0, k);
        Key(AppEvent::KeyDown, VK_CONTROL);
        Next();
        break;
      }
      case 6:  // with Ctrl held the grid outline and the labels come
        if (!F.FCtrlHeld) {
          // The opening of a turn lets Ctrl go; the turn came before the
          // jump, but press again as a player's held key repeats, and look
          // five frames later.
          Key(AppEvent::KeyDown, VK_CONTROL);
          FAt = Frames();
          break;
        }
        if (Since() < 5) break;
        Write("battle_draw_kind1_ctrl.png");
        OutlineCtrl = Coloured(Shown(*this), {kOutline});
        LabelCtrl = ColouredIn(Shown(*this), LabelOf(F, F.FFighters1[1]), 0xF800);
        Key(AppEvent::KeyUp, VK_CONTROL);
        // No battle message names a joint art: the other player's bytes
        // are set here; its next draw starts the light over it.
        FBeforeLight = Shown(*this);
        CooperateLight.reset();
        F.FFighters1[1].FJointArt = F.FFighters1[1].FJointLightStart = F.FFighters1[1].FJointLight = 1;
        Next();
        break;
      case 7: {  // the joint light over the other player, in the frame shown
        // Its disc grows frame by frame: looked at from its fifth frame.
        if (!CooperateLight || !CooperateLight->Active || CooperateLight->LightFrame < 4) {
          // A light that never comes leaves the values unset (the test
          // says so) and the battle goes on.
          if (Since() > 200) {
            MsgSender->SendCommandText("drawn");
            Next();
          }
          break;
        }
        Write("battle_draw_kind1_joint.png");
        JointX = CooperateLight->LightX;
        JointY = CooperateLight->LightY;
        // The light is laid over the ground: what it changed in its 80 x 80 frame.
        JointLightPixels = Differing(FBeforeLight, Shown(*this), JointX, JointY, JointX + 80, JointY + 80);
        const Human& h = F.FFighters1[1];
        JointWantX = h.FHomeX + F.FViewX + 130 - 40;
        JointWantY = h.FHomeY + F.FViewY + 100 - 100;
        MsgSender->SendCommandText("drawn");  // the gateway starts the charge
        Next();
        break;
      }
      case 8:  // the charge runs: the wall clock goes past its end (the own
               // fighter is in view, so its step runs and reports it)
        if (!F.FFighters1[0].FChargeTimer || !F.FFighters1[0].FChargeTimer->FPeriodOn) break;
        ChargeSeen = true;
        FClock->Lead(600000);
        Next();
        break;
      default:
        break;
    }
  }

  // Whether (X, Y) lies in the box a fighter's figure takes over the middle
  // of its cell (the figures stand up to 70 pixels high, 40 wide).
  static bool UnderAFigure(const TDZ_Fight& F, int32_t X, int32_t Y) {
    for (const Human& f : F.FAllFighters) {
      if (f.FLook == 0 || f.FOffGrid) continue;
      const TCellRd& c = F.Cell(f.FCellX, f.FCellY);
      const int32_t footX = c.FPixelX + 48, footY = c.FPixelY + 16;
      if (std::abs(X - footX) <= 20 && Y <= footY + 6 && Y >= footY - 70) return true;
    }
    return false;
  }

  // The escape cells around the own fighter in view, lit (frame 9's band
  // at the cell's left corner, which no neighbour's frame reaches) or not,
  // against their step distance from the own cell; the own cell is lit by
  // its own rule and left out.
  void CountReach(const TDZ_Fight& F, TReach& R) const {
    const Human& own = F.FFighters1[0];
    R = TReach{0, 0, 0, 0, -1, -1};
    for (int32_t x = 28 - kEscapeReach; x <= 28 + kEscapeReach; ++x)
      for (int32_t y = 28 - kEscapeReach; y <= 28 + kEscapeReach; ++y) {
        if (x == own.FCellX && y == own.FCellY) continue;
        const TCellRd& c = F.Cell(x, y);
        if (!c.FOnScreen || c.FPixelX < 0 || c.FPixelX > 700 || c.FPixelY < 0 || c.FPixelY > kProbeBottom) continue;
        // A fighter's figure standing over the corner hides the band there.
        if (UnderAFigure(F, c.FPixelX + 4, c.FPixelY + 16)) continue;
        bool lit = false;
        for (int32_t dx = 2; dx <= 6; ++dx) lit = lit || Shown(*this).Pixel(c.FPixelX + dx, c.FPixelY + 16) == kReach;
        const bool reachable = c.FStepDist < own.FMoveRange;
        if (reachable) ++R.Reachable;
        else ++R.Unreachable;
        if (lit != reachable) ++R.Wrong;
        if (reachable && lit) ++R.Lit;
        const int32_t d = std::max(std::abs(x - own.FCellX), std::abs(y - own.FCellY));
        if (d == 1 && x == own.FCellX) R.NeighbourLit = lit;
        if (d == kEscapeReach && x == own.FCellX) R.FarLit = lit;
      }
  }

  // Pixels of the frame in each of the given colours (distinct, at most
  // 255), in one pass. A table of the colours and a plain loop over the
  // rows: this code is compiled unoptimised and looks at hundreds of frames.
  static std::vector<int32_t> ColourCounts(const Surface& S, const std::vector<uint16_t>& Colours) {
    static std::vector<uint8_t> slots(65536, 0);  // k + 1 for Colours[k], 0 for the rest
    for (size_t k = 0; k < Colours.size(); ++k) slots[Colours[k]] = uint8_t(k + 1);
    std::vector<int32_t> counts(Colours.size() + 1, 0);
    const uint8_t* slot = slots.data();
    int32_t* count = counts.data();
    const int32_t w = std::min(S.Width(), 800), h = std::min(S.Height(), 600);
    for (int32_t y = 0; y < h; ++y) {
      const uint16_t* row = reinterpret_cast<const uint16_t*>(S.Bits() + size_t(y) * size_t(S.Pitch()));
      for (int32_t x = 0; x < w; ++x) ++count[slot[row[x]]];
    }
    for (uint16_t c : Colours) slots[c] = 0;
    counts.erase(counts.begin());
    return counts;
  }
  // Pixels of the frame in any of the given colours.
  static int32_t Coloured(const Surface& S, const std::vector<uint16_t>& Colours) {
    int32_t n = 0;
    for (int32_t c : ColourCounts(S, Colours)) n += c;
    return n;
  }

  void Kind4(TDZ_Fight& F) {
    switch (FStep) {
      case 0: {  // the view as the battle opened: the backdrop's ring
        if (Since() < 30) break;
        BackdropPixels = Coloured(Shown(*this), {0x4A69});
        // The view put on the first of the laid obstacles drawn from the
        // sheet (rough ground, the low and the tall ones).
        ObstaclesInView = 0;
        for (int32_t r = 0; r <= F.FGridMax && !ObstaclesInView; ++r)
          for (int32_t c = 0; c <= F.FGridMax && !ObstaclesInView; ++c) {
            const TCellRd& cell = F.Cell(r, c);
            if (!F.FTerrain[r][c][0] || (cell.FObstacle != 1 && cell.FObstacle != 3 && cell.FObstacle != 9)) continue;
            ObstaclesInView = 1;
            F.FViewX += 400 - (cell.FPixelX + 50);
            F.FViewY += 300 - cell.FPixelY;
          }
        Next();
        break;
      }
      case 1: {
        if (Since() < 5) break;
        Write("battle_draw_kind4.png");
        const Surface& shown = Shown(*this);
        // The sample obstacle sheet: rough ground, the flat marks and the
        // tall ones, each of the four variants a shade lighter.
        std::vector<uint16_t> marks;
        for (uint16_t band : {0x6A20, 0x7BEF, 0x5AEB, 0x39C7, 0x8C51, 0x2C43})
          for (uint16_t k = 0; k < 4; ++k) marks.push_back(uint16_t(band + 0x0841 * k));
        ObstaclePixels = Coloured(shown, marks);
        MsgSender->SendCommandText("drawn");
        Next();
        break;
      }
      default:
        break;
    }
  }

  // The marked cells' signs: the sample strips are one 64 x 64 frame each,
  // so a sign shows while its value is at a strip's first frame (0, 12 or
  // 22); the values step on every third tick, so within a cycle of 42 each
  // one shows.
  void Kind14(TDZ_Fight& F) {
    switch (FStep) {
      case 0:
        if (Since() < 10) break;
        MarkedCells = 0;
        for (int32_t r = 0; r <= F.FGridMax; ++r)
          for (int32_t c = 0; c <= F.FGridMax; ++c) {
            const int32_t m = F.FindCellMark(1, r, c);
            MarkedCells += m >= 0 && F.FMarks1[m].FUsed;
          }
        {
          const TCellRd& middle = F.Cell(39, 42);
          F.FViewX += 400 - (middle.FPixelX + 50);
          F.FViewY += 560 - middle.FPixelY;  // the signs stand high above their cells
        }
        Next();
        break;
      case 1: {
        if (Since() < 3) break;
        if (NewFrameShown()) {
          const int32_t n = Coloured(Shown(*this), {0x8010, 0x9010, 0xA010});
          if (n > SignPixels) {
            SignPixels = n;
            Write("battle_draw_kind14.png");
          }
        }
        if (Since() < 3 + 42 * 3 + 10) break;
        MsgSender->SendCommandText("drawn");
        Next();
        break;
      }
      default:
        break;
    }
  }

  // Kind 5: the struck trap, building 0 of the battle, stands in the
  // headquarters drawing's one standing picture; each strike's hit frames
  // are watched until it is over.
  void Kind5(TDZ_Fight& F) {
    if (!HqLayout || !HqBuildings) return;
    const BuildingRd& trap = F.FBuildings[0];
    switch (FStep) {
      case 0: {  // the trap's picture tied to building 0, the view on its cell
        if (Since() < 10) break;
        // The world made its drawing afresh: the zone's layout is shown
        // again, as entering the headquarters map shows it.
        HqBuildings->ShowStored();
        int32_t list, index;
        const DrawEntry* e = HqLayout->BattleEntry(0, list, index);
        TrapPresent = F.FBuildingCount == 1 && trap.Present && trap.Id == 200000079 &&
                      HqLayout->BattleEntryCount() == 1 && e && e->Owner == 0;
        const TCellRd& cell = F.Cell(trap.X, trap.Y);
        F.FViewX = 400 - (cell.FCursorX + 48);
        F.FViewY = 330 - (cell.FCursorY + 16);
        FLastHit = 0;
        MsgSender->SendCommandText("ready");  // the gateway strikes it at health 1
        Next();
        break;
      }
      case 1:
      case 2: {  // a strike plays: its frames count up one a drawing
        if (trap.ShotState == 2) {
          if (trap.FHitCounter != FLastHit && trap.FHitCounter != FLastHit + 1) HitFramesInOrder = false;
          FLastHit = trap.FHitCounter;
          break;
        }
        if (FLastHit == 0) break;  // not struck yet
        THit& hit = FStep == 1 ? LifeOne : LifeZero;
        hit.LastFrame = FLastHit;
        hit.State = trap.State;
        hit.LiveState = HqBuildings->ZoneLists[0][0].State;
        FLastHit = 0;
        if (FStep == 1) {
          RubbleStanding = Coloured(Shown(*this), kRubble);
          MsgSender->SendCommandText("again");  // the gateway strikes it at health 0
        }
        Next();
        break;
      }
      case 3:  // the fallen trap: its rubble on its cell
        if (Since() < 3) break;
        RubbleFallen = Coloured(Shown(*this), kRubble);
        Write("battle_draw_kind5.png");
        MsgSender->SendCommandText("drawn");
        Next();
        break;
      default:
        break;
    }
  }

  // Kind 19: the war statuses of the players' groups. The war-mode messages
  // that fill the roster (and load its pictures) are not handled by this
  // client yet: the player stands in for them.
  void Kind28(TDZ_Fight& F) {
    if (FStep != 0 || Since() < 30) return;
    Write("battle_draw_kind28.png");
    Marked28 = F.FFighters1[0].FMarked28;
    const Human& own = F.FFighters1[0];
    // The mark stands 166 above the label line, over the figure.
    const int32_t x = own.FHomeX + F.FViewX + 130, y = own.FHomeY + F.FViewY + 100;
    TigerPixels = ColouredIn(Shown(*this), {x - 60, y - 260, x + 60, y}, kTiger);
    MsgSender->SendCommandText("drawn");
    Next();
  }

  void Kind19(TDZ_Fight& F) {
    const Box hid = BodyOf(F, F.FFighters1[2]);
    auto drawnIn = [&](const Box& b) { return DrawnIn(Shown(*this), b); };
    switch (FStep) {
      case 0: {  // the view on the two players
        if (Since() < 30) break;
        const Human& other = F.FFighters1[1];
        F.FViewX = 270 - other.FHomeX;
        F.FViewY = 200 - other.FHomeY;
        Next();
        break;
      }
      case 1:
        if (Since() < 5) break;
        StealthBefore = drawnIn(hid);
        if (DZ) DZ->LoadZodiacPictures();
        F.FFighters1[1].FHeroSlot = 1;
        DotaHeroSlots[1] = TDotaHeroSlot();
        DotaHeroSlots[1].Entries[0] = {1, 4082, 0, {}};  // the aura "twelve52"
        DotaHeroSlots[1].Entries[3] = {1, 4153, 0, {}};  // the marker
        F.FFighters1[2].FHeroSlot = 2;
        DotaHeroSlots[2] = TDotaHeroSlot();
        DotaHeroSlots[2].Entries[5] = {1, 4167, 0, {}};  // stealth
        Next();
        break;
      case 2: {
        if (Since() < 3) break;
        // The aura's frame column steps every 200 ms through 24: the sample
        // strip's one frame shows at column 0; two full turns are watched.
        if (NewFrameShown()) {
          const std::vector<int32_t> n = ColourCounts(Shown(*this), {0xFFE0, 0xF800});  // aura, marker
          if (n[0] > AuraPixels) {
            AuraPixels = n[0];
            Write("battle_draw_kind19.png");
          }
          MarkerPixels = std::max(MarkerPixels, n[1]);
          StealthAfter = std::max(StealthAfter, drawnIn(hid));
        }
        if (DZ && DZ->FKind19FrameC < FAuraColumn) ++FAuraTurns;
        if (DZ) FAuraColumn = DZ->FKind19FrameC;
        if (Since() < 3 + 40 || FAuraTurns < 2) break;
        DotaHeroSlots[1] = TDotaHeroSlot();
        DotaHeroSlots[2] = TDotaHeroSlot();
        MsgSender->SendCommandText("drawn");
        Next();
        break;
      }
      default:
        break;
    }
  }

  // The world entry, a second battle start and the own state arrive in one
  // piece while the first battle draws its own fighter with a charge
  // stopwatch: the world entry ends the battle; while the scene waits for
  // the map's arrival nothing of a battle is drawn; after the arrival the
  // second battle shows its own fighter.
  void WorldEntryInBattle() {
    TDZ_Fight* f = DZ_Fight.get();
    switch (FStep) {
      case 0:  // the first battle: the own fighter placed, in its state
        if (!f || !f->FEntryDone || !f->FFighters1[0].FChargeTimer || !SceneCtrl || SceneCtrl->FAwaitArrival) break;
        if (Since() < 10) break;
        FOwnBox = BodyOf(*f, f->FFighters1[0]);
        OwnFirstBattle = DrawnIn(Shown(*this), FOwnBox);
        MsgSender->SendCommandText("ready");
        Next();
        break;
      case 1:  // the world entry came with the second start and the state
        if (!SceneCtrl || !SceneCtrl->FAwaitArrival || !f || !DZ || !DZ->FStartReceived) break;
        FirstBattleEnded = !f->FFighters1[0].FPresent && !f->FFighters1[0].FChargeTimer;
        // The world entry loaded the map's own battle field again: the
        // sample field goes back for the start that follows the arrival.
        if (SceneHandle) LayField();
        Next();
        break;
      case 2:  // the frames of the wait
        if (Since() < 20) break;
        WaitDrawn = DrawnIn(Shown(*this), FOwnBox);
        MsgSender->SendCommandText("drawn");  // the gateway sends the arrival and the fighter
        Next();
        break;
      case 3:  // the second battle with its own fighter
        if (!f || !f->FEntryDone || !f->FFighters1[0].FPresent || SceneCtrl->FAwaitArrival) break;
        if (Since() < 10) break;
        OwnSecondBattle = DrawnIn(Shown(*this), BodyOf(*f, f->FFighters1[0]));
        Write("battle_world_entry.png");
        MsgSender->SendCommandText("seen");
        Next();
        break;
      default:
        break;
    }
  }

  // A man whose child's id would leave 32 bits walks at the speed his looks
  // give; of two wolves entering the battle, the one on a cell beyond the
  // grid is refused and the other one drawn on its cell while the battle
  // steps on (the computer fighters walk their paths).
  void HostileValues() {
    TDZ_Fight* f = DZ_Fight.get();
    switch (FStep) {
      case 0:  // the battle with the own fighter
        if (!f || !f->FEntryDone || !f->FFighters1[0].FPresent || Since() < 10) break;
        if (wb_Mans)
          if (const Twb_Man* man = wb_Mans->FindMan(2147169338)) HighManSpeed = man->GetSpeed();
        MsgSender->SendCommandText("ready");  // the gateway sends the two wolves
        Next();
        break;
      case 1:  // the wolf on the grid came; the frames after it
        if (!f || !f->FFighters2[1].FPresent) break;
        if (Since() < 20) break;
        WolfBeyondGridRefused = !f->FFighters2[2].FPresent;
        WolfOnGridDrawn = DrawnIn(Shown(*this), BodyOf(*f, f->FFighters2[1]));
        MsgSender->SendCommandText("seen");
        Next();
        break;
      default:
        break;
    }
  }

  Box FOwnBox{};
  int32_t FKind, FAuraColumn = 0, FAuraTurns = 0, FLastHit = 0;
  std::unique_ptr<WallClockAhead> FClock;
  Clock* FBaseClock = nullptr;
  bool FLoginSent = false, FClosing = false;
  const TVW_SceneHandle* FFieldScene = nullptr;
  int32_t FStep = 0, FAt = 0, FLookedAt = -1;
  Surface FBefore, FHidden, FGround, FBeforeLight;
};

}  // namespace

TEST(BattleDrawLoopback, FightersOfKindOneDrawnAndTheOwnChargeEndsOnce) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  CopySampleGroundAndFonts(install);
  WriteJointLight(install);
  DrawPlayer player;
  // The gateway checks that one 31 04 comes, and no second one.
  PlayAgainstGateway("battle_draw", player);
  EXPECT_TRUE(player.ChargeSeen);
  EXPECT_GE(player.JumpLift, 20);
  EXPECT_EQ(player.HiddenChanges, 0);  // nothing drawn where it stands
  EXPECT_GT(player.ShownChanges, 50);  // its figure was there before
  EXPECT_GT(player.OtherDrawn, 200);   // the other player's figure on its cell
  // The battle stands on its ground picture, and the figures are told from it.
  EXPECT_GT(player.BareGroundInk, 80000);
  EXPECT_EQ(player.BareGroundOff, 0);
  EXPECT_GT(player.OwnDrawn, 200);           // the own fighter, in the look of its role record
  EXPECT_GT(player.TwinDrawn, 200);          // its double, drawn in the owner's look
  EXPECT_GT(player.StandingWolfDrawn, 200);  // a creature on its cell
  // Holding Ctrl (this client a fighter, not an observer) outlines every cell
  // in view and puts the life labels over the fighters.
  EXPECT_EQ(player.OutlinePlain, 0);
  EXPECT_GT(player.OutlineCtrl, 5000);
  EXPECT_EQ(player.LabelPlain, 0);
  EXPECT_GT(player.LabelCtrl, 50);
  // The status its map character showed before the battle: the tint's first
  // link (status 21, tint 28).
  EXPECT_EQ(player.FriendStatus21, 1);
  EXPECT_EQ(player.FriendTint, 28);
  // The joint light, type 1, at (X - 40, Y - 100) of the fighter's anchor,
  // drawn over the battle scene.
  EXPECT_GT(player.JointLightPixels, 300);
  EXPECT_EQ(player.JointX, player.JointWantX);
  EXPECT_EQ(player.JointY, player.JointWantY);
  // The turn came with the server's ready message, not before it; in the
  // turn, Ctrl lights the escape cells within the move range (4 from the
  // state message), and only those.
  EXPECT_FALSE(player.ReadyBeforeMessage);
  EXPECT_EQ(player.MoveRange, 4);
  EXPECT_EQ(player.ReachPlain.Lit, 0);
  EXPECT_EQ(player.ReachPlain.NeighbourLit, 0);
  EXPECT_GT(player.ReachCtrl.Reachable, 15);  // less the cells under the figures
  EXPECT_GT(player.ReachCtrl.Unreachable, 10);
  EXPECT_EQ(player.ReachCtrl.Lit, player.ReachCtrl.Reachable);
  EXPECT_EQ(player.ReachCtrl.Wrong, 0);
  EXPECT_EQ(player.ReachCtrl.NeighbourLit, 1);
  EXPECT_EQ(player.ReachCtrl.FarLit, 0);
}

TEST(BattleDrawLoopback, KindFourDrawsItsObstaclesAndBackdrop) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  DrawPlayer player(4);
  PlayAgainstGateway("battle_draw_kind4", player);
  EXPECT_EQ(player.ObstaclesInView, 1);  // the client laid the line's obstacles
  EXPECT_GT(player.ObstaclePixels, 200);
  EXPECT_GT(player.BackdropPixels, 500);  // the backdrop's ring
}

TEST(BattleDrawLoopback, KindFourteenShowsTheZodiacSignsOfItsMarkedCells) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  DrawPlayer player(14);
  PlayAgainstGateway("battle_draw_kind14", player);
  EXPECT_EQ(player.MarkedCells, 36);  // rows 37-42, columns 40-45
  EXPECT_GT(player.SignPixels, 1000);
}

TEST(BattleDrawLoopback, KindNineteenDrawsTheWarStatusesAuraMarkerAndStealth) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  DrawPlayer player(19);
  PlayAgainstGateway("battle_draw_kind19", player);
  DotaHeroSlots[1] = TDotaHeroSlot();
  DotaHeroSlots[2] = TDotaHeroSlot();
  EXPECT_GT(player.AuraPixels, 1000);
  EXPECT_GT(player.MarkerPixels, 100);
  EXPECT_GT(player.StealthBefore, 100);  // its figure, before
  EXPECT_EQ(player.StealthAfter, 0);     // nothing of it with stealth
}

TEST(BattleDrawLoopback, KindTwentyEightMarksTheFighterTheStageNames) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  DrawPlayer player(28);
  PlayAgainstGateway("battle_draw_kind28", player);
  EXPECT_EQ(player.Marked28, 1);
  EXPECT_GT(player.TigerPixels, 300);  // the tiger over the own fighter
}

TEST(BattleDrawLoopback, KindFiveStruckTrapPlaysTwentyOneHitFramesThenStandsOrFalls) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  // The map's headquarters layout stands in for the zone's message: the
  // trap (building kind 79, NPC 46001) on cell (22, 29) of the live list,
  // drawn from the sample layout files, before the battle starts.
  for (const char* name : {"pic/mirt_Kcbs.pkb", "pic/mirt_Kbjs.pkb", "pic/KComMrg.Mrg"}) CopySample(install, name);
  HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
  HqLayout = std::make_unique<TMirt_KDraw>();
  HqBuildings->PlaceBuilding(79, 22, 29);
  DrawPlayer player(5);
  PlayAgainstGateway("battle_draw_kind5", player);
  HqLayout.reset();
  HqBuildings.reset();
  EXPECT_TRUE(player.TrapPresent);
  EXPECT_TRUE(player.HitFramesInOrder);
  // Struck at health 1: hit frames up to 20 (the 21st ends it), and it stands.
  EXPECT_EQ(player.LifeOne.LastFrame, 20);
  EXPECT_EQ(player.LifeOne.State, 0);
  EXPECT_EQ(player.LifeOne.LiveState, 0);
  // Struck at health 0: the same, then destroyed in the battle and in the
  // live list.
  EXPECT_EQ(player.LifeZero.LastFrame, 20);
  EXPECT_EQ(player.LifeZero.State, 2);
  EXPECT_EQ(player.LifeZero.LiveState, 2);
  // The battle's own rubble picture shows once it fell.
  EXPECT_EQ(player.RubbleStanding, 0);
  EXPECT_GT(player.RubbleFallen, 500);
}

// A hostile server's order: a world entry (30) while a battle is on, then a
// second battle start (209) and the own fighter's state (213) in the same
// piece. The world entry ends the first battle (its fighters and their
// charge stopwatches go with it); no frame draws fighters the tick did not
// step; the second battle draws its own fighter once the map arrived.
TEST(BattleDrawLoopback, WorldEntryDuringABattleEndsItBeforeTheNextStarts) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  DrawPlayer player(0);
  PlayAgainstGateway("battle_world_entry", player);
  EXPECT_GT(player.OwnFirstBattle, 200);
  EXPECT_TRUE(player.FirstBattleEnded);
  EXPECT_EQ(player.WaitDrawn, 0);
  EXPECT_GT(player.OwnSecondBattle, 200);
}

// Values a hostile server sends: a man whose id lies so high that his
// child's id would overflow 32 bits appears with a speed; a wolf entering the
// battle on a cell beyond the grid is refused, one on the grid is drawn and
// the battle steps on.
TEST(BattleDrawLoopback, HostileIdsAndCellsAreRefusedOrKeptInRange) {
  ClientInstall install;
  WriteNpcs(install);
  CopySamples(install);
  DrawPlayer player(-1);
  PlayAgainstGateway("battle_hostile_values", player);
  EXPECT_EQ(player.HighManSpeed, 20 * 14 - 20);  // speed level 20 from his shown looks
  EXPECT_TRUE(player.WolfBeyondGridRefused);
  EXPECT_GT(player.WolfOnGridDrawn, 200);
}
