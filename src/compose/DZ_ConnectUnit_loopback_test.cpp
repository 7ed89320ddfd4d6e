// The headless client against the local test gateway playing
// "battle_start_end": after the world entry a battle starts twice, every
// battle message code arrives with short bodies, a notice follows and the map
// entry ends the battle. The gateway checks the client's side (the answers to
// 237); this test checks the battle state, the music and the chat history.
// And playing "battle_entry": the battle entry places both camps and sends
// the opening reports, every byte of which the gateway checks. And playing
// "battle_moves": the fighters get ready, walk and jump by the battle tick.
// And "battle_result": the creature falls, the win is shown, reported and
// the battle ends. And "battle_creature": the host's creatures attack and
// move by themselves. And "battle_headquarters": the buildings of the grid
// file, a tower's shot, a trap and a tower's fall. And "battle_start": three
// starts, the first on the scene slot of its map number, each reporting as
// its mode and kind say, each end back on the map. And "battle_commands": the
// command and art shortcuts with their refusals. And "battle_lost": the
// lost battle's leave countdown and report. And "battle_joins": joining
// and watching a headquarters battle from the map, and the attack refused
// for a token held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "battle/battle_joins.h"
#include "contests/WCGForm.h"
#include "chat/wb_noteform.h"
#include "engine/SarnSound.h"
#include "frame/wb_controlform.h"
#include "items/shortcut_use.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_files.h"
#include "testkit/client_install.h"
#include "testkit/gateway_process.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/key_scripted_app.h"
#include "testkit/mrg_writer.h"
#include "testkit/scene_writer.h"
#include "testkit/random_draws.h"
#include "testkit/table_writers.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "testkit/test_paths.h"

namespace {

// Submits the login the launcher filled (Enter, Enter; one key a shown frame)
// and watches the battle: what the state was like while it lasted and what
// came after it. Closes the client once the notice after the battle arrived
// and the battle ended.
class BattlePlayer : public KeyScriptedApp {
public:
  int StatesSeen = 0;              // battle states that came into being
  const TDZ_Fight* State = nullptr;
  int SlotCount = 0;
  std::string MusicInBattle, MusicBefore, MusicAfter;
  std::string SceneMusicAfter;  // the piece of the scene's music kind then
  bool NoticeSeen = false;
  bool Ended = false;

  BattlePlayer() { QueueEnter(); }  // leaves the opening picture

protected:
  void PumpEvents() override {
    ReleaseKey();
    HeadlessApp::PumpEvents();
    if (!StageCtrl || Terminated()) return;
    if (StageCtrl->FStage == TStage::Login && StageCtrl->FLoginForm &&
        StageCtrl->FLoginForm->FVisible && !FLoginSent) {
      FLoginSent = true;
      QueueEnter();
      QueueEnter();
    }
    if (StageCtrl->FStage == TStage::World && SoundForm && !FMusicReady) {
      // Music on, so the pieces the battle chooses are played.
      FMusicReady = true;
      if (!SoundForm->MusicOn()) SoundForm->ToggleMusic();
      PlayMusic("BAK001");
      MusicBefore = CurrentMusicName;
    }
    if (DZ_Fight.get() != State) {
      if (DZ_Fight) {
        ++StatesSeen;
        SlotCount = DZ_Fight->FSlotCount;
        MusicInBattle = CurrentMusicName;
      } else {
        Ended = true;
        MusicAfter = CurrentMusicName;
        if (SceneCtrl) SceneMusicAfter = SceneMusicPiece(SceneCtrl->FMusicKind);
      }
      State = DZ_Fight.get();
    }
    if (NoteForm && !NoticeSeen)
      for (int32_t i = 0; i < NoteForm->StoredLineCount(); ++i)
        if (NoteForm->StoredLine(i).find(GB("battle over")) != std::string::npos) NoticeSeen = true;
    if (NoticeSeen && Ended && !FClosing) {
      FClosing = true;
      AppEvent e;
      e.What = AppEvent::Close;
      Script(e);
    }
    GuardAgainstHang();
  }

private:
  bool FLoginSent = false, FMusicReady = false, FClosing = false;
};

// The wolf (NPC 201) that the battle scenarios set against the own side.
TNpcRecord Wolf() {
  TNpcRecord wolf;
  wolf.Id = 201;
  wolf.Name.Assign(GB("野狼"));
  wolf.Int29 = 300;
  wolf.Int37 = 500;
  return wolf;
}

void WriteWolf(ClientInstall& Install) {
  Install.WriteData("Dat\\Npc3.Dat", NpcFileBytes({TNpcRecord(), Wolf()}));
}

}  // namespace

TEST(BattleLoopback, BattleStartsOnceTakesEveryCodeAndEndsWithTheMapEntry) {
  ClientInstall install;
  BattlePlayer player;
  PlayAgainstGateway("battle_start_end", player);
  EXPECT_EQ(player.StatesSeen, 1);  // the second start kept the state
  EXPECT_EQ(player.SlotCount, 50);
  EXPECT_EQ(player.MusicInBattle, "Fight3");
  EXPECT_TRUE(player.NoticeSeen);
  EXPECT_TRUE(player.Ended);
  // The piece from before the battle comes back, unless the map entry that
  // ends it chose the map's own piece (its kind may differ by the tick
  // clock).
  EXPECT_TRUE(player.MusicAfter == player.MusicBefore || player.MusicAfter == player.SceneMusicAfter)
      << player.MusicAfter;
  EXPECT_FALSE(DZ_Fight);
}

namespace {

// Logs in and, with LayField, gives the sample scene 1202 its battle field
// 0 (its scene archive holds none); Drive is false until the stage is up.
class FieldPlayer : public KeyScriptedApp {
public:
  explicit FieldPlayer(bool LayField = true) : FLayField(LayField) { QueueEnter(); }  // leaves the opening picture

protected:
  bool Drive() {
    ReleaseKey();
    HeadlessApp::PumpEvents();
    if (!StageCtrl || Terminated()) return false;
    if (StageCtrl->FStage == TStage::Login && StageCtrl->FLoginForm &&
        StageCtrl->FLoginForm->FVisible && !FLoginSent) {
      FLoginSent = true;
      QueueEnter();
      QueueEnter();
    }
    if (FCloseAt >= 0 && Frames() >= FCloseAt) {
      FCloseAt = -1;
      Close();
    }
    // The world entry makes the scene loader anew: each one gets the field.
    if (FLayField && SceneHandle && SceneHandle.get() != FFieldScene) {
      FFieldScene = SceneHandle.get();
      LayField(*SceneHandle);
    }
    return true;
  }
  bool NoticeArrived(const char* Text) const {
    if (!NoteForm) return false;
    for (int32_t i = 0; i < NoteForm->StoredLineCount(); ++i)
      if (NoteForm->StoredLine(i).find(GB(Text)) != std::string::npos) return true;
    return false;
  }
  // A notice waiting in the ticker (it leaves once shown).
  bool NoticeQueued(const char* Text) const {
    if (!NoteForm) return false;
    for (const TTickerNotice& n : NoteForm->FNotices)
      if (n.Text == GB(Text)) return true;
    return false;
  }
  void Close() {
    AppEvent e;
    e.What = AppEvent::Close;
    Script(e);
  }
  // Closes the client 100 frames from now: a request sent by mistake
  // reaches the gateway before the close.
  void CloseSoon() { FCloseAt = Frames() + 100; }
  void WriteFrame(const std::string& Name) const {
    if (const Display* display = LastDisplay())
      static_cast<const HeadlessDisplay*>(display)->WritePng(TestBuildDir() + Name);
  }
  void Mouse(AppEvent::Kind What, int32_t X, int32_t Y, int32_t Button = mbLeft) {
    AppEvent e;
    e.What = What;
    e.X = X;
    e.Y = Y;
    e.Button = Button;
    Script(e);
  }
  // Key down and up with Shift; Ctrl goes down before it and up after.
  void Key(uint16_t Code, uint8_t Shift = 0) {
    auto key = [&](AppEvent::Kind What, uint16_t K, uint8_t S) {
      AppEvent e;
      e.What = What;
      e.Key = K;
      e.Shift = S;
      Script(e);
    };
    if (Shift & ssCtrl) key(AppEvent::KeyDown, VK_CONTROL, ssCtrl);
    key(AppEvent::KeyDown, Code, Shift);
    key(AppEvent::KeyUp, Code, Shift);
    if (Shift & ssCtrl) key(AppEvent::KeyUp, VK_CONTROL, 0);
  }
  // Moves onto button N's centre and clicks it.
  void Press(const TDZ_Fight& F, int32_t N) {
    const int32_t x = F.FButtons[N].FLeft + 24, y = F.FButtons[N].FTop + 24;
    Mouse(AppEvent::MouseMove, x, y);
    Mouse(AppEvent::MouseDown, x, y);
    Mouse(AppEvent::MouseUp, x, y);
  }
  virtual void LayField(TVW_SceneHandle& Scene) { LaySampleField(Scene); }

private:
  bool FLayField;
  bool FLoginSent = false;
  int32_t FCloseAt = -1;
  const TVW_SceneHandle* FFieldScene = nullptr;
};

// Watches the battle entry of "battle_entry"; closes the client once the
// notice after the join message arrived.
class EntryPlayer : public FieldPlayer {
public:
  bool EntrySeen = false;
  uint8_t OwnX = 0, OwnY = 0, OwnFacing = 0;
  uint8_t CreatureX = 0, CreatureY = 0;
  int32_t JoinedId = 0;
  uint8_t JoinedOffGrid = 0;
  bool NoticeSeen = false;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (DZ_Fight && DZ_Fight->FEntryDone && !EntrySeen) {
      EntrySeen = true;
      const Human& own = DZ_Fight->FFighters1[0];
      OwnX = own.FCellX;
      OwnY = own.FCellY;
      OwnFacing = own.FFacing;
      CreatureX = DZ_Fight->FFighters2[0].FCellX;
      CreatureY = DZ_Fight->FFighters2[0].FCellY;
    }
    NoticeSeen = NoticeSeen || NoticeArrived("battle entered");
    if (NoticeSeen && DZ_Fight && !FClosing) {
      FClosing = true;
      WriteFrame("battle_entry.png");  // a frame drawn after the entry, to look at
      JoinedId = DZ_Fight->FFighters1[1].FId;
      JoinedOffGrid = DZ_Fight->FFighters1[1].FOffGrid;
      Close();
    }
    GuardAgainstHang();
  }

private:
  bool FClosing = false;
};

}  // namespace

TEST(BattleLoopback, EntryPlacesBothCampsAndSendsTheOpeningReports) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteWolf(install);
  EntryPlayer player;
  // The gateway checks every byte of the reports.
  PlayAgainstGateway("battle_entry", player);
  ASSERT_TRUE(player.EntrySeen);
  EXPECT_EQ(player.OwnX, 3);
  EXPECT_EQ(player.OwnY, 3);
  EXPECT_EQ(player.OwnFacing, 4);
  EXPECT_EQ(player.CreatureX, 8);
  EXPECT_EQ(player.CreatureY, 7);
  EXPECT_EQ(player.JoinedId, 3003);
  EXPECT_EQ(player.JoinedOffGrid, 2);
  // The character's own button file: 35 records, its id first.
  const std::string buttons = Files::ReadAll(install.DataPath() + "prlfile\\Btn1001.prl");
  ASSERT_EQ(buttons.size(), 35u * 8);
  EXPECT_EQ(buttons.substr(0, 4), std::string("\xE9\x03\x00\x00", 4));
}

namespace {

// Watches "battle_moves": the own fighter getting ready, the other player's
// walk of three cells, the creature's jump, the marks, the maximum life and
// the ready message; writes frames of the ready view, the walk and the end.
// Closes the client once the notice came and both movers stand again.
class MovesPlayer : public FieldPlayer {
public:
  bool ReadySeen = false, OwnTurnSeen = false;
  uint8_t ViewStageWhenReady = 0;
  bool OtherWalked = false, OtherArrived = false;
  int32_t LongestStep = 0, ArrivalOffset = 99;  // pixels a battle step
  uint8_t OtherX = 0, OtherY = 0, StartX = 0, StartY = 0;
  uint16_t Occupancy = 0;
  bool CreatureJumped = false;
  int32_t HighestJump = 0;
  uint8_t CreatureY = 0, CreatureStyle = 0, CreatureReadiness = 0;
  int32_t MarksInList2 = 0, OtherMaxLife = 0, OwnState = 0;
  uint8_t OwnReady = 0;
  bool NoticeSeen = false;

protected:
  void PumpEvents() override {
    if (!Drive() || !DZ_Fight || !DZ_Fight->FEntryDone) return;
    const TDZ_Fight& fight = *DZ_Fight;
    const Human& own = fight.FFighters1[0];
    const Human& other = fight.FFighters1[1];
    const Human& creature = fight.FFighters2[0];
    if (!FStartKept) {
      FStartKept = true;
      StartX = other.FCellX;
      StartY = other.FCellY;
    }
    if (!ReadySeen && own.FReadiness >= 43) {
      ReadySeen = true;
      ViewStageWhenReady = fight.FViewStage;
      WriteFrame("battle_walk_1.png");
    }
    OwnTurnSeen = OwnTurnSeen || fight.FOwnTurn || fight.FCmd.FMenuOpen;
    WatchWalk(fight, other);
    if (creature.FMoveStyle) {
      CreatureJumped = true;
      CreatureStyle = creature.FMoveStyle;
      HighestJump = std::max(HighestJump, creature.FJumpHeight);
    }
    NoticeSeen = NoticeSeen || NoticeArrived("battle moved");
    if (NoticeSeen && OtherArrived && CreatureJumped && creature.FArrived && !FClosing) {
      FClosing = true;
      WriteFrame("battle_walk_3.png");
      CreatureY = creature.FCellY;
      CreatureReadiness = creature.FReadiness;
      MarksInList2 = fight.FMarkCounts[1];
      OtherMaxLife = other.FMaxLife;
      OwnState = own.FState;
      OwnReady = own.FReady;
      Close();
    }
    GuardAgainstHang();
  }

private:
  void WatchWalk(const TDZ_Fight& Fight, const Human& Other) {
    // The battle steps since the last look: a slow frame may run more than
    // one.
    const int32_t frame = Fight.FTimer4->FFrame;
    const int32_t steps = (frame - FLastFrame + 3000) % 3000;
    FLastFrame = frame;
    if (Other.FArrived == 0) {
      if (FWalking && steps > 0)
        LongestStep = std::max({LongestStep, std::abs(Other.FHomeX - FLastX) / steps,
                                std::abs(Other.FHomeY - FLastY) / steps});
      else if (!FWalking)
        WriteFrame("battle_walk_2.png");
      FWalking = OtherWalked = true;
      FLastX = Other.FHomeX;
      FLastY = Other.FHomeY;
      return;
    }
    if (!FWalking || OtherArrived) return;
    OtherArrived = true;
    // Arrived within 10 px of the target, it stands on the cell's place.
    ArrivalOffset = std::max(std::abs(Other.FHomeX - Other.FScreenX),
                             std::abs(Other.FHomeY - Other.FScreenY));
    OtherX = Other.FCellX;
    OtherY = Other.FCellY;
    Occupancy = Fight.Cell(Other.FCellX, Other.FCellY).FOccupancy[1];
  }
  bool FStartKept = false, FWalking = false, FClosing = false;
  int32_t FLastX = 0, FLastY = 0, FLastFrame = 0;
};

}  // namespace

TEST(BattleLoopback, FightersGetReadyWalkAndJump) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteWolf(install);
  MovesPlayer player;
  PlayAgainstGateway("battle_moves", player);
  // State 20 at 10 ms a point more: ready after about 1.3 s, the view
  // centred and the move range filled by then.
  EXPECT_TRUE(player.ReadySeen);
  EXPECT_TRUE(player.OwnTurnSeen);
  EXPECT_EQ(player.ViewStageWhenReady, 2);
  // The other player walked from its start cell to (6, 6), at most 9 px a
  // step, and stands there.
  EXPECT_EQ(player.StartX, 3);
  EXPECT_EQ(player.StartY, 6);
  EXPECT_TRUE(player.OtherWalked);
  EXPECT_TRUE(player.OtherArrived);
  EXPECT_LE(player.LongestStep, 9);
  EXPECT_EQ(player.ArrivalOffset, 0);
  EXPECT_EQ(player.OtherX, 6);
  EXPECT_EQ(player.OtherY, 6);
  EXPECT_GT(player.Occupancy, 0);
  // The creature jumped two cells in style 1, above the ground all the way.
  EXPECT_TRUE(player.CreatureJumped);
  EXPECT_EQ(player.CreatureStyle, 1);
  EXPECT_GE(player.HighestJump, 130);
  EXPECT_EQ(player.CreatureY, 9);
  EXPECT_EQ(player.CreatureReadiness, 0);  // given no state, it never gains
  EXPECT_EQ(player.MarksInList2, 16);
  EXPECT_EQ(player.OtherMaxLife, 7777);
  EXPECT_EQ(player.OwnState, 1);
  EXPECT_EQ(player.OwnReady, 0);  // not a group battle
}

namespace {

// Command n's button at (20 + 60 * ((n - 1) mod 12), 60 + 60 * ((n - 1) div 12)),
// clear of the windows, in the shared position file.
void WriteButtonPositions(ClientInstall& Install) {
  std::vector<std::pair<int32_t, int32_t>> records = {{0, 0}};
  for (int32_t n = 1; n <= 34; ++n) records.push_back({20 + 60 * ((n - 1) % 12), 60 + 60 * ((n - 1) / 12)});
  Install.WriteData("FightDat\\BtDefine.dat", ButtonRecordBytes(records));
}

// Works the command menu with the mouse once the own fighter is ready: in
// "battle_command_menu" the plain attack aimed beside the fighter, a right
// press, defend; in "battle_command_escape" escape. Closes the client once
// the request went out. With OffEscapeCells the field has escape cells
// enough among the other side's start cells, so the own start cell stays
// no escape cell.
class MenuPlayer : public FieldPlayer {
public:
  explicit MenuPlayer(bool EscapeOnly, bool OffEscapeCells = false)
      : FEscapeOnly(EscapeOnly), FOffEscapeCells(OffEscapeCells) {}
  bool MenuSeen = false, Cancelled = false, EscapeRefused = false;
  uint8_t OwnX = 0, OwnY = 0, OwnEscapeFlag = 9;
  std::vector<std::string> AttackMarks;  // rows y 0..6, columns x 0..6
  bool AimedInArea = false, NeighbourInArea = true;
  int32_t AreaCells = 0;

protected:
  void PumpEvents() override {
    if (!Drive() || !DZ_Fight || !DZ_Fight->FEntryDone) return;
    TDZ_Fight& f = *DZ_Fight;
    const Human& own = f.FFighters1[0];
    const bool menu = f.FCmd.FMenuOpen && f.FCmd.FMenuLevel == 1 && f.FCmd.FCommand == 0;
    switch (FStep) {
      case 0:  // the menu opens: a frame of it, then escape or the plain attack
        if (!menu) break;
        if (!MenuSeen) {
          MenuSeen = true;
          OwnX = own.FCellX;
          OwnY = own.FCellY;
          OwnEscapeFlag = f.FTerrain[own.FCellX][own.FCellY][2];
          break;  // the next frame shows it
        }
        WriteFrame("battle_menu.png");
        Press(f, FEscapeOnly ? 10 : 2);
        FStep = FEscapeOnly ? 9 : 2;
        break;
      case 2: {  // aim beside the fighter
        if (f.FCmd.FCommand != 2 || f.FCmd.FMenuOpen) break;
        const TCellRd& aim = f.Cell(own.FCellX + 1, own.FCellY);
        Mouse(AppEvent::MouseMove, aim.FPixelX + 48, aim.FPixelY + 16);
        FStep = 3;
        break;
      }
      case 3: {  // the area under the mouse: a frame, the marks, a right press
        const TCellRd& aim = f.Cell(own.FCellX + 1, own.FCellY);
        if (!aim.InEffectArea) break;
        WriteFrame("battle_marks.png");
        AimedInArea = true;
        NeighbourInArea = f.Cell(own.FCellX, own.FCellY + 1).InEffectArea;
        for (int32_t y = own.FCellY - 3; y <= own.FCellY + 3; ++y) {
          std::string row;
          for (int32_t x = own.FCellX - 3; x <= own.FCellX + 3; ++x)
            row += x >= 0 && y >= 0 && f.Cell(x, y).InAttackRange ? '#' : '.';
          AttackMarks.push_back(row);
        }
        for (int32_t x = 0; x <= f.FGridMax; ++x)
          for (int32_t y = 0; y <= f.FGridMax; ++y) AreaCells += f.Cell(x, y).InEffectArea;
        Mouse(AppEvent::MouseDown, 400, 300, mbRight);
        Mouse(AppEvent::MouseUp, 400, 300, mbRight);
        FStep = 4;
        break;
      }
      case 4:  // the menu again: defend
        if (!menu) break;
        Cancelled = true;
        Press(f, 7);
        FStep = 9;
        break;
      case 9:  // the command ended; its request goes out with the next frames
        if (f.FCmd.FMenuOpen || f.FCmd.FCommand) break;
        EscapeRefused = NoticeQueued("此处非逃离点");
        FStep = 10;
        CloseSoon();
        break;
      default:
        break;
    }
    GuardAgainstHang();
  }
  void LayField(TVW_SceneHandle& Scene) override {
    LaySampleField(Scene);
    if (!FOffEscapeCells) return;
    TSceneBattleField& field = Scene.FBattleFields[0];
    for (int y : {8, 9, 10}) field.Cells[y][9][2] = 1;
    for (int y : {8, 9}) field.Cells[y][10][1] = 2, field.Cells[y][10][2] = 1;
  }

private:
  bool FEscapeOnly, FOffEscapeCells;
  int32_t FStep = 0;
};

}  // namespace

TEST(BattleLoopback, TheCommandMenuMarksThePlainAttackAndSendsDefend) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteWolf(install);
  WriteButtonPositions(install);
  MenuPlayer player(false);
  // The gateway checks defend's 222 byte by byte, the first request after
  // the opening reports.
  PlayAgainstGateway("battle_command_menu", player);
  EXPECT_TRUE(player.MenuSeen);
  EXPECT_EQ(player.OwnX, 3);
  EXPECT_EQ(player.OwnY, 3);
  // The plain attack: the block around (3, 3) less what the cost range
  // leaves unreached, and the aimed cell alone as its area.
  ASSERT_EQ(player.AttackMarks.size(), 7u);
  int32_t block = 0;
  for (int32_t y = 0; y <= 6; ++y)
    for (int32_t x = 0; x <= 6; ++x) {
      const bool in = player.AttackMarks[y][x] == '#';
      if (std::abs(x - 3) > 1 || std::abs(y - 3) > 1) { EXPECT_FALSE(in) << x << " " << y; }
      block += in;
    }
  EXPECT_GE(block, 8);
  EXPECT_TRUE(player.AimedInArea);
  EXPECT_FALSE(player.NeighbourInArea);
  EXPECT_EQ(player.AreaCells, 1);
  EXPECT_TRUE(player.Cancelled);
}

TEST(BattleLoopback, EscapeOnAnEscapeCellSendsItsRequest) {
  ClientInstall install;
  WriteWolf(install);
  WriteButtonPositions(install);
  MenuPlayer player(true);
  PlayAgainstGateway("battle_command_escape", player);
  EXPECT_TRUE(player.MenuSeen);
  EXPECT_EQ(player.OwnEscapeFlag, 1);
  EXPECT_FALSE(player.EscapeRefused);
}

TEST(BattleLoopback, EscapeOffTheEscapeCellsIsRefusedAndSendsNothing) {
  ClientInstall install;
  WriteWolf(install);
  WriteButtonPositions(install);
  MenuPlayer player(true, true);
  // The gateway takes no request after the opening reports: the client
  // closes without one.
  PlayAgainstGateway("battle_command_escape_refused", player);
  EXPECT_TRUE(player.MenuSeen);
  EXPECT_EQ(player.OwnX, 3);
  EXPECT_EQ(player.OwnY, 3);
  EXPECT_EQ(player.OwnEscapeFlag, 0);
  EXPECT_TRUE(player.EscapeRefused);
}

namespace {

// Plays "battle_attack": the fist art 1001 readied in slot 11 (the role is
// set before the battle starts), command 3 once the creature stands beside
// the own fighter, a right press that takes it back, command 3 again and a
// click on the creature's cell. Closes the client a while after the hit.
class AttackPlayer : public FieldPlayer {
public:
  bool Aimed = false, Committed = false, Cancelled = false;
  uint8_t CreatureX = 0, CreatureY = 0;
  uint8_t ActionAfterCommit = 0;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (OwnRole && !FRoleReady && StageCtrl->FStage == TStage::World) {
      FRoleReady = true;
      OwnRole->SetArt(1001, 5, 0);
      OwnRole->FReadiedArts[11] = 1001;
      OwnRole->FNeili = 100;
    }
    if (!DZ_Fight || !DZ_Fight->FEntryDone) return;
    TDZ_Fight& f = *DZ_Fight;
    const Human& own = f.FFighters1[0];
    const Human& creature = f.FFighters2[0];
    const bool menu = f.FCmd.FMenuOpen && f.FCmd.FMenuLevel == 1 && f.FCmd.FCommand == 0;
    switch (FStep) {
      case 0:  // the creature beside the own fighter, the menu open: command 3
        if (!menu || creature.FCellX != 4 || creature.FCellY != 3 || !creature.FArrived) break;
        CreatureX = creature.FCellX;
        CreatureY = creature.FCellY;
        WriteFrame("battle_attack_1.png");
        Press(f, 3);
        FStep = 1;
        break;
      case 1:  // the art's marks: a right press takes the command back
        if (f.FCmd.FCommand != 3 || f.FCmd.FMenuOpen || !f.Cell(CreatureX, CreatureY).InAttackRange) break;
        Mouse(AppEvent::MouseDown, 400, 300, mbRight);
        Mouse(AppEvent::MouseUp, 400, 300, mbRight);
        FStep = 10;
        break;
      case 10: {  // no marks, the menu back: command 3 again
        if (!menu) break;
        int32_t marks = 0;
        for (int32_t x = 0; x <= f.FGridMax; ++x)
          for (int32_t y = 0; y <= f.FGridMax; ++y) marks += f.Cell(x, y).InAttackRange;
        Cancelled = marks == 0;
        Press(f, 3);
        FStep = 11;
        break;
      }
      case 11: {  // aim at the creature's cell
        if (f.FCmd.FCommand != 3 || f.FCmd.FMenuOpen) break;
        const TCellRd& aim = f.Cell(CreatureX, CreatureY);
        Mouse(AppEvent::MouseMove, aim.FPixelX + 48, aim.FPixelY + 16);
        FStep = 2;
        break;
      }
      case 2: {  // in range under the mouse: a frame, then the click
        const TCellRd& aim = f.Cell(CreatureX, CreatureY);
        if (!aim.InAttackRange || f.FHoverCellX != CreatureX || f.FHoverCellY != CreatureY) break;
        Aimed = true;
        WriteFrame("battle_attack_2.png");
        Mouse(AppEvent::MouseDown, aim.FPixelX + 48, aim.FPixelY + 16);
        Mouse(AppEvent::MouseUp, aim.FPixelX + 48, aim.FPixelY + 16);
        FStep = 3;
        break;
      }
      case 3:  // committed: the action runs to its hit
        if (own.FAction == 0) break;
        Committed = true;
        ActionAfterCommit = own.FAction;
        FDoneAt = Frames();
        FStep = 4;
        break;
      case 4:
        if (Frames() - FDoneAt < 150) break;
        WriteFrame("battle_attack_3.png");
        FStep = 5;
        Close();
        break;
      default:
        break;
    }
    GuardAgainstHang();
  }

private:
  bool FRoleReady = false;
  int32_t FStep = 0, FDoneAt = 0;
};

}  // namespace

TEST(BattleLoopback, AnArtAimedAtTheCreatureSendsTheActionAndItsHit) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteWolf(install);
  WriteButtonPositions(install);
  AttackPlayer player;
  // The gateway checks 215 and 223 byte by byte.
  PlayAgainstGateway("battle_attack", player);
  EXPECT_TRUE(player.Cancelled);  // no request, the marks gone, the menu back
  EXPECT_TRUE(player.Aimed);
  EXPECT_TRUE(player.Committed);
  EXPECT_EQ(player.ActionAfterCommit, 3);
}

namespace {

// Plays "battle_attack_item": at the ready point the medicine 31001 on the
// first entry of the shortcut bar is used and the own cell clicked; the
// gateway checks the action request that carries the item.
class HealingItemPlayer : public FieldPlayer {
public:
  bool MarksShown = false, Committed = false;
  uint8_t CommandOfTheItem = 0;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (!DZ_Fight || !DZ_Fight->FEntryDone) return;
    TDZ_Fight& f = *DZ_Fight;
    const Human& own = f.FFighters1[0];
    const Human& creature = f.FFighters2[0];
    const bool menu = f.FCmd.FMenuOpen && f.FCmd.FMenuLevel == 1 && f.FCmd.FCommand == 0;
    switch (FStep) {
      case 0: {  // the ready point: the medicine from the bar
        if (!menu || creature.FCellX != 4 || creature.FCellY != 3 || !creature.FArrived) break;
        OwnRole->FBag3[0] = TBagSlot{int16_t(31001), 7, 3, 1, 20, 0};
        OwnRole->FBagTop[2] = 1;
        TShortcutSlot& entry = OwnRole->FShortcuts[0];
        entry = TShortcutSlot{};
        entry.ItemId = int16_t(31001);
        entry.Durability = 7;
        entry.Charges = 3;
        entry.Set = 1;
        UseShortcutEntry(0);
        CommandOfTheItem = uint8_t(f.FCmd.FCommand);
        FStep = 1;
        break;
      }
      case 1: {  // the own cell in range under the mouse: the click
        const TCellRd& cell = f.Cell(own.FCellX, own.FCellY);
        if (!cell.InAttackRange) break;
        MarksShown = true;
        Mouse(AppEvent::MouseMove, cell.FPixelX + 48, cell.FPixelY + 16);
        if (f.FHoverCellX != own.FCellX || f.FHoverCellY != own.FCellY) break;
        WriteFrame("battle_attack_item.png");
        Mouse(AppEvent::MouseDown, cell.FPixelX + 48, cell.FPixelY + 16);
        Mouse(AppEvent::MouseUp, cell.FPixelX + 48, cell.FPixelY + 16);
        FStep = 2;
        break;
      }
      case 2:  // committed: the request went; a while later the client closes
        if (own.FAction == 0) break;
        Committed = true;
        FStep = 3;
        CloseSoon();
        break;
      default:
        break;
    }
    GuardAgainstHang();
  }

private:
  int32_t FStep = 0;
};

}  // namespace

TEST(BattleLoopback, AHealingItemFromTheBarOnTheOwnCellSendsTheActionWithTheItem) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteWolf(install);
  WriteButtonPositions(install);
  TItemRecord medicine;
  medicine.Code = 31001;
  medicine.Kind = 20;
  medicine.FullCharges = 3;
  medicine.Name.Assign(GB("金创药"));
  install.WriteData("Dat\\Item3.dat", ItemFileBytes({TItemRecord(), medicine}));
  HealingItemPlayer player;
  // The gateway checks 215 byte by byte.
  PlayAgainstGateway("battle_attack_item", player);
  EXPECT_EQ(player.CommandOfTheItem, 6);
  EXPECT_TRUE(player.MarksShown);
  EXPECT_TRUE(player.Committed);
}

namespace {

// The system clock with a lead the player can add to: the client's battle
// clocks then see time pass at once.
class LeadingClock : public Clock {
public:
  explicit LeadingClock(Clock& Base) : FBase(Base) {}
  LocalTime Now() const override { return FBase.Now(); }
  uint64_t MonotonicMs() const override { return FBase.MonotonicMs() + FLead; }
  void Sleep(uint32_t Ms) override { FBase.Sleep(Ms); }
  void Lead(uint64_t Ms) { FLead += Ms; }

private:
  Clock& FBase;
  uint64_t FLead = 0;
};

// Plays "battle_result": watches the miss text over the own fighter, the
// refusal notice, the end countdown and the creature's death with the won
// result; writes the frame of the result, then puts the clock 15 s on so
// the result is reported, and waits for the battle's end.
class ResultPlayer : public FieldPlayer {
public:
  bool MissSeen = false;
  std::string MissText;
  int32_t MissSteps = 0;
  bool RefusalSeen = false;
  uint8_t Banner = 0;
  bool CreatureDead = false;
  uint16_t CreatureCell = 99;
  uint16_t ShownResult = 0, ReportedResult = 0;
  bool Ended = false;
  std::string MusicBefore, MusicAfter, SceneMusicAfter;

protected:
  void PumpEvents() override {
    if (!FClock) {
      FClock = std::make_unique<LeadingClock>(CurrentClock());
      SetClock(FClock.get());
    }
    if (!Drive()) return;
    if (StageCtrl->FStage == TStage::World && SoundForm && !FMusicReady) {
      FMusicReady = true;
      if (!SoundForm->MusicOn()) SoundForm->ToggleMusic();
      PlayMusic("BAK001");
      MusicBefore = CurrentMusicName;
    }
    if (NoteForm && !RefusalSeen)
      for (const auto& n : NoteForm->FNotices) RefusalSeen = RefusalSeen || n.Text == GB("内力不足,无法使用");
    if (FStep >= 3 && !DZ_Fight && !Ended) {
      Ended = true;
      MusicAfter = CurrentMusicName;
      if (SceneCtrl) SceneMusicAfter = SceneMusicPiece(SceneCtrl->FMusicKind);
      Close();
    }
    if (!DZ_Fight || !DZ_Fight->FEntryDone) return GuardAgainstHang();
    TDZ_Fight& f = *DZ_Fight;
    const Human& own = f.FFighters1[0];
    const Human& creature = f.FFighters2[0];
    const int32_t frame = f.FTimer4->FFrame;
    switch (FStep) {
      case 0:  // the miss text: the step it came with
        if (!own.FMissShown) break;
        MissSeen = true;
        MissText = own.FMissText.Str();
        FMissStart = frame - (own.FMissShown - 1);
        FStep = 1;
        break;
      case 1:  // ... and the step it went with
        if (own.FMissShown) break;
        MissSteps = (frame - FMissStart + 3000) % 3000;
        FStep = 2;
        break;
      case 2:  // the won result shown with the countdown: a frame of it
        if (f.FResultCode != 22 || !f.FEndCountdown) break;
        if (!FShownOnce) {
          FShownOnce = true;  // the next frame shows it
          break;
        }
        WriteFrame("battle_result.png");
        ShownResult = f.FResultCode;
        Banner = f.FEndBanner;
        CreatureDead = creature.FDead;
        CreatureCell = f.Cell(creature.FCellX, creature.FCellY).FOccupancy[2];
        FClock->Lead(15000);
        FStep = 3;
        break;
      case 3:
        if (f.FResultCode >= 1000) ReportedResult = f.FResultCode;
        break;
      default:
        break;
    }
    GuardAgainstHang();
  }

private:
  std::unique_ptr<LeadingClock> FClock;
  bool FMusicReady = false, FShownOnce = false;
  int32_t FStep = 0, FMissStart = 0;
};

}  // namespace

TEST(BattleLoopback, TheCreatureFallsTheWinIsShownAndReportedAndTheBattleEnds) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteWolf(install);
  ResultPlayer player;
  // The gateway checks 229 byte by byte and that no 230 follows.
  PlayAgainstGateway("battle_result", player);
  EXPECT_TRUE(player.MissSeen);
  EXPECT_EQ(player.MissText, GB("未命中"));
  EXPECT_EQ(player.MissSteps, 35);
  EXPECT_TRUE(player.RefusalSeen);
  EXPECT_EQ(player.ShownResult, 22);
  EXPECT_EQ(player.Banner, 2);
  EXPECT_TRUE(player.CreatureDead);
  EXPECT_EQ(player.CreatureCell, 0);
  EXPECT_EQ(player.ReportedResult, 1022);
  EXPECT_TRUE(player.Ended);
  EXPECT_FALSE(DZ_Fight);
  EXPECT_TRUE(player.MusicAfter == player.MusicBefore || player.MusicAfter == player.SceneMusicAfter)
      << player.MusicAfter;
}

namespace {

// Plays "battle_lost": gives the character 500 qi, the own fighter's life;
// once the own fighter fell and the battle is lost,
// the mouse goes into the leave box; the status line's countdown is read,
// the client's clock put on 5 s and the line read again, then the clock put
// past the 16 s after which the loss goes out; waits for the battle's end.
class LostPlayer : public FieldPlayer {
public:
  std::string FirstLine, LaterLine;
  uint16_t ReportedResult = 0;
  bool Ended = false;

protected:
  void PumpEvents() override {
    if (!FClock) {
      FClock = std::make_unique<LeadingClock>(CurrentClock());
      SetClock(FClock.get());
    }
    if (!Drive()) return;
    // The own fighter's life is the character's qi when the battle starts.
    if (OwnRole && !DZ_Fight && FStep == 0) OwnRole->FQi = 500;
    if (FStep >= 3 && !DZ_Fight && !Ended) {
      Ended = true;
      Close();
    }
    if (!DZ_Fight || !DZ_Fight->FEntryDone) return GuardAgainstHang();
    TDZ_Fight& f = *DZ_Fight;
    const std::string line = StatusLine(f);
    switch (FStep) {
      case 0:  // lost: the mouse into the leave box
        if (f.FResultCode != 11) break;
        Mouse(AppEvent::MouseMove, 400, 15);
        FStep = 1;
        break;
      case 1:  // the countdown in the box, then 5 s on
        if (f.FMouseX != 400 || line.empty()) break;
        FirstLine = line;
        FClock->Lead(5000);
        FStep = 2;
        break;
      case 2:  // counted down; past the countdown the loss goes out
        if (line == FirstLine) break;
        LaterLine = line;
        FClock->Lead(11000);
        FStep = 3;
        break;
      case 3:
        if (f.FResultCode >= 1000) ReportedResult = f.FResultCode;
        break;
      default:
        break;
    }
    GuardAgainstHang();
  }

private:
  std::unique_ptr<LeadingClock> FClock;
  int32_t FStep = 0;
  // The line the status shows at the top with the result stopwatch's time.
  static std::string StatusLine(TDZ_Fight& F) {
    std::string line;
    for (const TBattleStatus::TItem& i : ComposeBattleStatus(F, F.FTimer2 ? F.FTimer2->ElapsedMs() : 0).Items)
      if (i.Kind == TBattleStatus::Text && i.X == 300 && i.Y == 5) line = i.Text;
    return line;
  }
};

// The seconds a leave line counts, -1 when it is no countdown of the click
// to leave.
int32_t CountdownSeconds(const std::string& Line) {
  const std::string tail = GB(" 秒点选滑鼠左键离开战场 ");
  const size_t digits = Line.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string::npos || Line.substr(digits) != tail) return -1;
  return std::atoi(Line.substr(0, digits).c_str());
}

}  // namespace

TEST(BattleLoopback, ALostBattleCountsDownInTheLeaveBoxAndReportsTheLoss) {
  ClientInstall install;
  WriteWolf(install);
  LostPlayer player;
  // The gateway checks 229 byte by byte and that no 230 follows.
  PlayAgainstGateway("battle_lost", player);
  const int32_t first = CountdownSeconds(player.FirstLine), later = CountdownSeconds(player.LaterLine);
  EXPECT_GE(first, 5) << player.FirstLine;
  EXPECT_LE(first, 13) << player.FirstLine;
  EXPECT_GE(later, 0) << player.LaterLine;
  EXPECT_LE(later, first - 5) << player.LaterLine;
  EXPECT_EQ(player.ReportedResult, 1011);
  EXPECT_TRUE(player.Ended);
  EXPECT_FALSE(DZ_Fight);
}

namespace {

// The creature of "battle_creature" (the wolf): the value 10000 at byte 73
// (reach 2), no art, skills 8, 13 and 14 equal, weapon byte 0.
void WriteCreature(ClientInstall& Install) {
  TNpcRecord creature = Wolf();
  creature.Int73 = 10000;
  creature.Words93[8] = creature.Words93[13] = creature.Words93[14] = 10;
  Install.WriteData("Dat\\Npc3.Dat", NpcFileBytes({TNpcRecord(), creature}));
}

// Plays "battle_creature": this client is the host, so the creatures decide
// here. While the second creature stands ready to decide, the generator is
// seeded before every frame, so its move is the same in every run. Closes
// the client once the notice came, with a frame of both facing their
// targets.
class CreaturePlayer : public FieldPlayer {
public:
  static constexpr uint32_t kSeed = 20261213;
  bool NoticeSeen = false;
  uint8_t ModeA = 0, PassiveA = 0, ReachA = 0;
  bool Facing = false;  // both creatures face the own fighter
  uint8_t BX = 0, BY = 0;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (DZ_Fight && DZ_Fight->FEntryDone) {
      const TDZ_Fight& f = *DZ_Fight;
      const Human& b = f.FFighters2[1];
      if (b.FState == 20 && b.FReadiness >= 43 && b.FArrived == 1) RandSeed = kSeed;
      NoticeSeen = NoticeSeen || NoticeArrived("creatures done");
      // The mode change comes with the notice. Standing, both turn to the
      // own fighter, the nearest opponent (a step at a time, by their dice):
      // the frame is written once they do, or after 300 frames.
      const Human& a = f.FFighters2[0];
      const Human& own = f.FFighters1[0];
      if (NoticeSeen && a.FBehaviourMode == 4 && b.FArrived && b.FAction == 0 && !FClosing) {
        const uint8_t aToOwn = BattleDirection8(a.FHomeX, a.FHomeY, a.FFacing, own.FHomeY, own.FHomeX);
        const uint8_t bToOwn = BattleDirection8(b.FHomeX, b.FHomeY, b.FFacing, own.FHomeY, own.FHomeX);
        Facing = a.FFacing == aToOwn && b.FFacing == bToOwn;
        if (!Facing && ++FWaited < 300) return GuardAgainstHang();
        FClosing = true;
        WriteFrame("battle_creature.png");
        ModeA = a.FBehaviourMode;
        PassiveA = a.FBehaviour[TNpcBehaviour::Passive];
        ReachA = a.FBehaviour[TNpcBehaviour::Reach];
        BX = b.FCellX;
        BY = b.FCellY;
        Close();
      }
    }
    GuardAgainstHang();
  }

private:
  bool FClosing = false;
  int32_t FWaited = 0;
};

}  // namespace

TEST(BattleLoopback, TheHostsCreaturesAttackAndMoveOnTheirOwn) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteCreature(install);
  CreaturePlayer player;
  // The gateway checks the creature's 215 byte by byte and the other's 212
  // but for its tick count.
  PlayAgainstGateway("battle_creature", player);
  ASSERT_TRUE(player.NoticeSeen);
  EXPECT_EQ(player.ReachA, 0);  // mode 4
  EXPECT_EQ(player.ModeA, 4);
  EXPECT_EQ(player.PassiveA, 1);
  EXPECT_TRUE(player.Facing);
  EXPECT_FALSE(player.BX == 9 && player.BY == 5);
}

namespace {

// The wolf and the three buildings of "battle_headquarters" (the tower
// 45023, the white tiger's guardian 44005 and the trap 46001) and the grid
// file that places them: the tower at (26, 28), the guardian at (30, 38),
// the trap at (30, 28).
void WriteHeadquarters(ClientInstall& Install) {
  std::vector<TNpcRecord> rows = {TNpcRecord(), Wolf()};
  for (const TNpcRecord& b : HeadquartersNpcRows()) rows.push_back(b);
  Install.WriteData("Dat\\Npc3.Dat", NpcFileBytes(rows));
  Install.WriteData("dat\\Bomb5.dat", BattleGridBytes({{103, 26, 28}, {95, 30, 38}, {79, 30, 28}}));
  // The kinds' shapes: the tower and the trap stand on their anchor cells.
  std::vector<THqKindLayout> kinds(104);
  kinds[103].Parts = {{303, 0, 0}};
  kinds[79].Parts = {{79, 0, 0}};
  Install.WriteData("pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(kinds));
  Install.WriteData("pic\\mirt_Kbjs.pkb", HqPictureTableBytes({79, 303}));
}

// Plays "battle_headquarters": watches the buildings set up from the grid
// file, the tower's shot, the trap and the tower's fall; writes a frame of
// the buildings and closes the client after the closing notice.
class HeadquartersPlayer : public FieldPlayer {
public:
  int32_t BuildingCount = 0, TowerId = 0, GuardLink = 0, GuardOwner = -1;
  uint8_t ShotX = 0, ShotY = 0, TrapShot = 0;
  uint8_t TowerState = 0, TowerCost = 0;
  bool Closed = false;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (SceneHandle && SceneHandle.get() != FGround) {
      FGround = SceneHandle.get();
      LayHeadquartersGround(*SceneHandle);
    }
    if (DZ_Fight && DZ_Fight->FEntryDone) {
      TDZ_Fight& f = *DZ_Fight;
      if (!FEntrySeen) {
        FEntrySeen = true;
        BuildingCount = f.FBuildingCount;
        TowerId = f.FBuildings[0].Id;
        GuardLink = f.FFighters2[1].FLinkId;
        GuardOwner = f.FFighters2[1].FOwnerIndex;
        Mouse(AppEvent::MouseMove, 400, 300);  // off the scrolling edges
      }
      const BuildingRd& tower = f.FBuildings[0];
      if (tower.ShotState == 2 && !FShotSeen) {
        FShotSeen = true;
        ShotX = tower.TargetX;
        ShotY = tower.TargetY;
      }
      TrapShot = f.FBuildings[2].ShotState;
      if (!Closed && NoticeArrived("tower down")) {
        Closed = true;
        TowerState = tower.State;
        TowerCost = f.FTerrain[26][28][3];
        f.FBuildings[1].Hovered = 1;  // its health bar shown in the frame
        // The view on the three buildings.
        const TCellRd& middle = f.Cell(28, 32);
        f.FViewX += 400 - (middle.FPixelX + 48);
        f.FViewY += 300 - (middle.FPixelY + 16);
        FDoneAt = Frames();
      }
      if (Closed && FDoneAt >= 0 && Frames() - FDoneAt > 5) {
        FDoneAt = -1;
        WriteFrame("battle_headquarters.png");
        Close();
      }
    }
    GuardAgainstHang();
  }

private:
  const TVW_SceneHandle* FGround = nullptr;
  bool FEntrySeen = false, FShotSeen = false;
  int32_t FDoneAt = -1;
};

}  // namespace

TEST(BattleLoopback, HeadquartersTowersAndTrapsReportTheirShots) {
  ClientInstall install;
  LinkSampleFigures(install.DataPath());  // the frames it writes show the fighters
  WriteHeadquarters(install);
  HeadquartersPlayer player;
  // The gateway checks 243 and 241 byte by byte.
  PlayAgainstGateway("battle_headquarters", player);
  // The grid file's three and the map's own guardian (kind 96 on 9605),
  // placed last: the guard fighter is linked to it.
  EXPECT_EQ(player.BuildingCount, 4);
  EXPECT_EQ(player.TowerId, 200000103);
  EXPECT_EQ(player.GuardLink, 200100096);  // the number of message 241
  EXPECT_EQ(player.GuardOwner, 1);
  EXPECT_EQ(player.ShotX, 26);
  EXPECT_EQ(player.ShotY, 30);
  EXPECT_EQ(player.TrapShot, 2);
  EXPECT_EQ(player.TowerState, 2);
  EXPECT_EQ(player.TowerCost, 1);
}

namespace {

// Plays "battle_start": three battles, the first on the map 123405 whose
// scene "1234" comes from the data folder with its battle field in slot 5.
// Notes what the first one looked like and what its end left; closes the
// client once the last battle ended and the closing notice came.
class StartPlayer : public FieldPlayer {
public:
  int Battles = 0;  // battle states that came into being
  bool EntrySeen = false;
  TSceneMode ModeInBattle = TSceneMode::OpenMap;
  uint16_t BattleId = 0;
  uint8_t Slot = 0, GridMax = 0, RandomIndex = 0;
  uint8_t StartSide = 0, Escape = 0;  // of cells (3, 3) and (11, 11)
  int32_t Map = 0;
  std::string SceneInBattle, SceneBefore, SceneAfter;
  bool ThirteenInBattle = false, ThirteenAfter = true;
  TSceneMode ModeAfter = TSceneMode::Battle;
  bool Done = false;

  StartPlayer() : FieldPlayer(false) {}

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    // A new state may take the freed one's place: the starts are counted by
    // the state coming into being.
    if (bool(DZ_Fight) != FInBattle) {
      if (DZ_Fight) {
        ++Battles;
      } else if (Battles == 1) {
        ModeAfter = SceneCtrl->FSceneMode;
        SceneAfter = SceneHandle ? SceneHandle->FSceneName : "";
        ThirteenAfter = false;
        for (const auto& picture : DZ->FPicThirteen) ThirteenAfter = ThirteenAfter || picture;
      }
      FInBattle = bool(DZ_Fight);
    }
    if (!DZ_Fight && Battles == 0 && SceneHandle) SceneBefore = SceneHandle->FSceneName;
    if (Battles == 1 && DZ_Fight && DZ_Fight->FEntryDone && !EntrySeen) {
      EntrySeen = true;
      const TDZ_Fight& f = *DZ_Fight;
      ModeInBattle = SceneCtrl->FSceneMode;
      BattleId = DZ->FBattleId;
      Slot = DZ->FSceneSlot;
      SceneInBattle = SceneHandle->FSceneName;
      Map = f.FMapId;
      GridMax = f.FGridMax;
      RandomIndex = uint8_t(f.FSeed);
      StartSide = f.FTerrain[3][3][1];
      Escape = f.FTerrain[11][11][2];
      ThirteenInBattle = DZ->FPicThirteen[1] != nullptr;
    }
    if (!DZ_Fight && !Done && NoticeArrived("battles done")) {
      Done = true;
      Close();
    }
    GuardAgainstHang();
  }

private:
  bool FInBattle = false;
};

}  // namespace

TEST(BattleLoopback, StartPreparesTheGroundOfItsSceneSlotReportsOnceAndEndsBackOnTheMap) {
  ClientInstall install;
  WriteWolf(install);
  // Scene "1234" in a later scene archive than the world's free scenes.
  MrgWriter scenes;
  scenes.Add("1234", BuildSceneRecord(SampleBattleScene("1234")));
  install.WriteData("dat\\WSG2.dat", scenes.Build());
  StartPlayer player;
  // The gateway checks the reports of each start, in order, and that none
  // comes twice.
  PlayAgainstGateway("battle_start", player);
  ASSERT_TRUE(player.EntrySeen);
  EXPECT_EQ(player.ModeInBattle, TSceneMode::Battle);
  EXPECT_EQ(player.BattleId, 0x0102);
  EXPECT_EQ(player.Map, 123405);
  EXPECT_EQ(player.Slot, 5);
  EXPECT_EQ(player.SceneInBattle, "1234");
  EXPECT_EQ(player.GridMax, 30);  // (380 + 100) div 16
  EXPECT_EQ(player.RandomIndex, 7);
  EXPECT_EQ(player.StartSide, 1);
  EXPECT_EQ(player.Escape, 1);
  EXPECT_TRUE(player.ThirteenInBattle);
  // The end: no state, no pictures of the battle, the map's scene back.
  EXPECT_FALSE(player.ThirteenAfter);
  EXPECT_NE(player.ModeAfter, TSceneMode::Battle);
  EXPECT_EQ(player.SceneAfter, player.SceneBefore);
  EXPECT_EQ(player.Battles, 3);
  EXPECT_FALSE(DZ_Fight);
}

namespace {

// Plays "battle_commands" with the keys once the own fighter is ready: W
// alone, Ctrl+W and a right press, Ctrl+F1 with art 1001 in slot 0 of the
// bare hand's class, a press on the map while the selection is pending and
// Alt+F3 on an empty ultimate-art slot. Closes the client a while after.
class KeysPlayer : public FieldPlayer {
public:
  bool WAloneIdle = false, CtrlWMoved = false, ArtNoticed = false, ClickDropped = false;
  bool EmptySlotNoticed = false;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (OwnRole && WugonForm && !FArtsSet && StageCtrl->FStage == TStage::World) {
      FArtsSet = true;
      OwnRole->SetArt(1001, 5, 0);
      OwnRole->SetArt(5502, 1, 0);  // an ultimate art: the Alt keys work
      WugonForm->FLists[0][0] = 1001;
    }
    if (!DZ_Fight || !DZ_Fight->FEntryDone) return;
    TDZ_Fight& f = *DZ_Fight;
    const bool menu = f.FCmd.FMenuOpen && f.FCmd.FMenuLevel == 1 && f.FCmd.FCommand == 0;
    switch (FStep) {
      case 0:  // the menu: W alone
        if (!menu) break;
        Key('W', 0);
        FStep = 1;
        FAt = Frames();
        break;
      case 1:  // a few frames later nothing has happened; then Ctrl+W
        if (Frames() - FAt < 10) break;
        WAloneIdle = menu && f.FCmd.FHoverButton == 0;
        Key('W', ssCtrl);
        FStep = 2;
        break;
      case 2:  // the move is chosen: a right press takes it back
        if (f.FCmd.FCommand != 1) break;
        CtrlWMoved = true;
        Mouse(AppEvent::MouseDown, 400, 300, mbRight);
        Mouse(AppEvent::MouseUp, 400, 300, mbRight);
        FStep = 3;
        break;
      case 3:  // the menu again: Ctrl+F1
        if (!menu) break;
        Key(VK_F1, ssCtrl);
        FStep = 4;
        break;
      case 4:  // the selection went out: its notice; a press on the map
        if (!f.FSpecialAttackDue) break;
        ArtNoticed = TickerHolds(GB("选用"));
        f.FMouseX = 1;
        Mouse(AppEvent::MouseDown, 420, 320);
        Mouse(AppEvent::MouseUp, 420, 320);
        FStep = 5;
        FAt = Frames();
        break;
      case 5:  // the press was dropped; Alt+F3
        if (Frames() - FAt < 10) break;
        ClickDropped = f.FMouseX != 420;
        Key(VK_F1 + 2, ssAlt);
        FStep = 6;
        FAt = Frames();
        break;
      case 6:
        EmptySlotNoticed = TickerHolds(GB("无此武功热键"));
        if (!EmptySlotNoticed && Frames() - FAt <= 2000) break;
        FStep = 7;
        CloseSoon();
        break;
      default:
        break;
    }
    GuardAgainstHang();
  }

private:
  bool FArtsSet = false;
  int32_t FStep = 0, FAt = 0;
  bool TickerHolds(const std::string& Text) const {
    if (!NoteForm) return false;
    for (const auto& n : NoteForm->FNotices)
      if (n.Text.find(Text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST(BattleLoopback, CommandAndArtShortcutsAndTheirRefusals) {
  ClientInstall install;
  WriteWolf(install);
  WriteButtonPositions(install);
  KeysPlayer player;
  // The gateway checks the selection 0x61 byte by byte, and that nothing
  // else goes out after the reports.
  PlayAgainstGateway("battle_commands", player);
  EXPECT_TRUE(player.WAloneIdle);
  EXPECT_TRUE(player.CtrlWMoved);
  EXPECT_TRUE(player.ArtNoticed);
  EXPECT_TRUE(player.ClickDropped);
  EXPECT_TRUE(player.EmptySlotNoticed);
}

namespace {

// Plays "battle_watch": a game master (own id 12, one of the battle's game
// masters) watches a battle. Once its fighters are on the field, Insert asks
// for the battle's state (245 1) and F11 ends the watch: the report word 33
// goes out as the result request 230 (the gateway checks both). Closes the
// client a while after.
class WatchPlayer : public FieldPlayer {
public:
  static constexpr int32_t OwnId = 12;  // the character of battle_watch
  bool Watching = false, ReportWordSet = false;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (DZ_Fight && DZ_Fight->FEntryDone) {
      TDZ_Fight& f = *DZ_Fight;
      switch (FStep) {
        case 0:
          Watching = f.FSubKind == 6 && f.FFighters1[0].FId == OwnId;
          Key(VK_INSERT);
          FStep = 1;
          FAt = Frames();
          break;
        case 1:  // a few frames later: F11
          if (Frames() - FAt < 10) break;
          Key(VK_F11);
          FStep = 2;
          FAt = Frames();
          break;
        case 2:  // the end of the watch went out
          if (f.FResultCode < 1000 && Frames() - FAt <= 2000) break;
          ReportWordSet = f.FLastResultCode == 33 && f.FResultCode == 1033;
          FStep = 3;
          CloseSoon();
          break;
        default:
          break;
      }
    }
    GuardAgainstHang();
  }

private:
  int32_t FStep = 0, FAt = 0;
};

}  // namespace

TEST(BattleLoopback, AWatchingGameMasterAsksForTheStateAndLeavesWithF11) {
  ClientInstall install;
  WriteWolf(install);
  WriteButtonPositions(install);
  ASSERT_NE(std::find(std::begin(BattleGameMasterIds), std::end(BattleGameMasterIds), WatchPlayer::OwnId),
            std::end(BattleGameMasterIds));
  WatchPlayer player;
  // The gateway checks 245 1 and the result request that carries the end
  // of the watch, and that nothing else goes out meanwhile.
  PlayAgainstGateway("battle_watch", player);
  EXPECT_TRUE(player.Watching);
  EXPECT_TRUE(player.ReportWordSet);
}

namespace {

// Plays "battle_joins" once the own man is on the map: headquarters battle
// map 9602 is chosen, then the attack is joined and the battle watched, each
// with the generator's first draws 0 (the gateway checks both requests);
// last, holding only token 48039, the attack is refused with the contest
// popup. Closes the client a while after.
class JoinsPlayer : public FieldPlayer {
public:
  JoinsPlayer() : FieldPlayer(false) {}
  int32_t RefusalCount = 0, RefusalPage = 0;
  bool SkipsHqCheck = false;

protected:
  void PumpEvents() override {
    if (!Drive() || StageCtrl->FStage != TStage::World || !OwnRole || !MenuHandler) return;
    if (!wb_Mans || !wb_Mans->MyRole) return;
    switch (FStep) {
      case 0:
        MenuHandler->FSelectedMap = 9602;
        RandSeed = SeedForZeroDraws();
        JoinHqAttack();
        SkipsHqCheck = SceneCtrl && SceneCtrl->FSkipHqCheck == 1;
        RandSeed = SeedForZeroDraws();
        WatchHqBattle();
        FStep = 1;
        break;
      case 1: {  // token 48039 alone: the popup, nothing sent
        const int bag = Twb_Role::BagOfKind(TokenKind);
        TBagSlot& slot = OwnRole->GetBag(bag)[0];
        slot = TBagSlot{int16_t(48039), 1, 1, 1, 0, 0};
        OwnRole->FBagTop[bag - 1] = std::max(OwnRole->FBagTop[bag - 1], 1);
        JoinHqAttack();
        if (Pop5) {
          RefusalCount = Pop5->FOptionCount;
          RefusalPage = Pop5->FPage;
        }
        FStep = 2;
        CloseSoon();
        break;
      }
      default:
        break;
    }
    GuardAgainstHang();
  }

public:
  static constexpr uint8_t TokenKind = 18;

private:
  int32_t FStep = 0;
};

}  // namespace

TEST(BattleLoopback, HeadquartersJoinsMoveToTheirEntryAndAskForTheBattle) {
  ClientInstall install;
  TItemRecord token;
  token.Code = 48039;
  token.Kind = JoinsPlayer::TokenKind;
  install.WriteData("Dat\\Item3.dat", ItemFileBytes({TItemRecord(), token}));
  JoinsPlayer player;
  // The gateway checks the scene changes and the start requests byte by
  // byte, and that the refused attack sends nothing.
  PlayAgainstGateway("battle_joins", player);
  EXPECT_TRUE(player.SkipsHqCheck);
  EXPECT_EQ(player.RefusalCount, 2);
  EXPECT_EQ(player.RefusalPage, 13);
}

namespace {

// Plays "battle_lock_211400": the lit-cell battle of kind 14 on map 211400
// with the own fighter ready. Ctrl+A (the plain attack) is refused there,
// Ctrl+W chooses the move (a right press takes it back); with the control
// panel's command lock set (as the map's event sets it), Ctrl+W is refused
// too. Closes the client a while after.
class LockPlayer : public FieldPlayer {
public:
  bool OnLockMap = false, AttackRefused = false, MoveChosen = false, LockedMoveRefused = false;

protected:
  void PumpEvents() override {
    if (!Drive()) return;
    if (!DZ_Fight || !DZ_Fight->FEntryDone) return GuardAgainstHang();
    TDZ_Fight& f = *DZ_Fight;
    const bool menu = f.FCmd.FMenuOpen && f.FCmd.FMenuLevel == 1 && f.FCmd.FCommand == 0;
    switch (FStep) {
      case 0:  // the menu: Ctrl+A
        if (!menu) break;
        OnLockMap = f.FBattleKind == 14 && f.FMapId == 211400;
        Key('A', ssCtrl);
        FStep = 1;
        FAt = Frames();
        break;
      case 1:  // a few frames later no command is chosen; Ctrl+W
        if (Frames() - FAt < 10) break;
        AttackRefused = f.FCmd.FCommand == 0;
        Key('W', ssCtrl);
        FStep = 2;
        FAt = Frames();
        break;
      case 2:  // the move is chosen; a right press takes it back
        if (f.FCmd.FCommand != 1 && Frames() - FAt <= 2000) break;
        MoveChosen = f.FCmd.FCommand == 1;
        Mouse(AppEvent::MouseDown, 400, 300, mbRight);
        Mouse(AppEvent::MouseUp, 400, 300, mbRight);
        FStep = 3;
        break;
      case 3:  // the menu again: the panel locks the commands; Ctrl+W
        if (!menu) break;
        if (ControlForm) ControlForm->FCommandLock = 1;
        Key('W', ssCtrl);
        FStep = 4;
        FAt = Frames();
        break;
      case 4:
        if (Frames() - FAt < 10) break;
        LockedMoveRefused = ControlForm && f.FCmd.FCommand == 0;
        if (ControlForm) ControlForm->FCommandLock = 0;
        FStep = 5;
        CloseSoon();
        break;
      default:
        break;
    }
    GuardAgainstHang();
  }

private:
  int32_t FStep = 0, FAt = 0;
};

}  // namespace

TEST(BattleLoopback, TheLitCellBattleRefusesCommandsAndAllWhileThePanelLocksThem) {
  ClientInstall install;
  WriteWolf(install);
  WriteButtonPositions(install);
  LockPlayer player;
  PlayAgainstGateway("battle_lock_211400", player);
  EXPECT_TRUE(player.OnLockMap);
  EXPECT_TRUE(player.AttackRefused);
  EXPECT_TRUE(player.MoveChosen);
  EXPECT_TRUE(player.LockedMoveRefused);
}
