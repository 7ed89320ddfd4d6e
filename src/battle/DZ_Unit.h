#pragma once
// The battle controller, as far as the program start and the main timer use
// it: created once by the start and kept for the run; it loads its pictures
// from the data folder at every surface initialisation and frees them at the
// finalisation; in battle mode it draws the battle scene's two images each
// frame, and while the application is inactive it steps the battle scene
// without drawing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/MyImage.h"

class Surface;
class TDZ_Fight;
class Twb_Mem8bit;
class Twb_MrgFile;
struct Human;
struct TSceneBattleField;
struct TPTEntry;

class TDZ {
public:
  TDZ();
  virtual ~TDZ();

  // The battle message receiver: receive codes 198, 210-251 and 253 with
  // their bodies, unchanged; they go to DZReceiveMessage. (Virtual so that
  // tests can watch what arrives.)
  virtual void ReceiveBattleMessage(int32_t Code, const std::string& Body);
  // The answer numbers of the battle information queries, by query kind
  // (0 none), as the answers of message 182 leave them.
  int32_t FInfoAnswers[11] = {};
  // The nine flag bytes that message 182 sets beside the answers.
  uint8_t FInfoFlags[9] = {};

  // --- Battle pictures and resources (DZ_Unit_resources.cpp) ---------------
  // Every file name is taken under FDataPath. The surface initialisation
  // reads the random table and loads the pictures; the finalisation frees
  // them (and the sea-monster pictures) and leaves every field empty.
  void LoadRandomTable();
  void LoadBattlePictures();
  // The sea-monster pictures still missing, from FightPic\FightM.mrg.
  void LoadMonsterPictures();
  void FreeBattlePictures();
  bool PicturesLoaded() const { return FPicChip2 != nullptr; }
  // Where a battle picture is looked up: the open battle archives, the
  // martial-art and scene archives the scene keeps open.
  TPictureSearch PictureSearch() const;
  // A scripted map: Path's name part (between its last "\" and last ".")
  // is the entry of rol\Rol.mrg, Tlk.mrg, Sce.mrg, Beh.mrg and Lim.mrg.
  void LoadScriptedMap(const std::string& Path);
  void LoadMapRoles(const std::string& Path);
  void LoadMapTalk(const std::string& Path);
  // The scene of a scripted map: loads it and takes its grid from its slot.
  // Raises EConvertError for a scene name that is no number.
  void LoadMapScene(const std::string& Path);
  void LoadMapBehaviours(const std::string& Path);
  // The two 26-byte limit records of a battle map (rol\Lim.mrg).
  void LoadBattleLimits(const std::string& FileName);

  std::unique_ptr<Twb_MrgFile> FArchives[10];  // open only while pictures load
  std::unique_ptr<TMyImage> FPicChip2, FPicTable2, FPicBone, FPicObj0, FPic092, FPicTalkWin2,
      FPicT010, FPicArrow1, FPicABone, FPicB10200, FPicB11200;
  std::unique_ptr<TMyImage> FPic048, FPic110, FPicTable4, FPic217, FPicChip2g, FPicTable5a,
      FPicTable6a, FPicTiger, FPicBk916, FPicBeast1, FPicBar1, FPicBreak3, FPicTable7, FPic003,
      FPicTable8, FPicTable9, FPicLifeBtn1, FPicLife05, FPicLife06, FPicLife07, FPicTable10,
      FPicKBut28, FPicCwugon29, FPicTable30s, FPicStatus9, FPicT00920, FPicT00921, FPicT00922;
  std::unique_ptr<TMyImage> FPicDinosaur, FPicTaco, FPicTaco1, FPicTaco2, FPicTaco3, FPicLizard,
      FPicWood, FPicSmoke, FPicFire;
  std::unique_ptr<TMyImage> FPicSet[23];
  std::unique_ptr<TMyImage> FPicM9_004;
  uint8_t FSceneSlot = 0;  // scene slot 0-9 of a scripted map's scene

  // --- The battle scene step (DZ_Unit_step.cpp) ------------------------------
  // Once per main-timer tick while a battle runs (drawn or not): the launch
  // of the pending art effects, then the animation counters on their 300,
  // 80 and 200 ms clocks. A late step advances each counter once.
  void StepScene();
  void StepAnimationClocks(uint32_t Now);
  // The effect of camp-1 fighter Index (Kind 1), camp-2 fighter Index
  // (Kind 2) or battle object Index (Kinds 5-8) flying from (X1, Y1) toward
  // (X2, Y2), screen points. A launch the effect manager cannot start yet
  // changes nothing and is tried again on the next step.
  void LaunchArtEffect(uint8_t Kind, int32_t Index, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // The battle reports of the launches go out through here (virtual so that
  // tests can watch them).
  virtual void SendLaunchReport(uint8_t Code, uint8_t Sub, int32_t Index);
  // The pending call-out of camp-1 fighter Index: the art's name over him
  // in the call-out colour and its effect in place; both end when the
  // effect starts, else they come again on the next step.
  void ShowCallOut(int32_t Index);
  uint32_t FAnimTime300 = 0, FAnimTime80 = 0, FAnimTime200 = 0;
  int32_t FFrame300 = 0, FFrame80A = 0, FFrame80B = 0;
  int32_t FSignFrame = 0, FSignTicks = 0;
  int32_t FKind19FrameA = 0, FKind19FrameB = 0, FKind19FrameC = 0, FKind19FrameD = 0;
  int32_t FKind19AnimA = 0, FKind19AnimB = 0, FKind19LoopAnim = 0;
  int32_t FKind21Anim = 0;
  int32_t FMapFrameA = 0, FMapFrameB = 0;
  // Set by the war-mode messages: the looping animation's start under its
  // time limit.
  uint32_t FKind19LoopStart = 0;
  uint8_t FKind19LoopTimed = 0;
  // Set with the scene's battle weather by the war-mode messages.
  uint32_t FSceneMarkTime = 0;
  // --- Ground preparation (DZ_Unit_ground.cpp) ------------------------------
  // Once both arrival flags are set it clears them, loads the ground, runs
  // the kind's set-up and the battle entry set-up and sends the opening
  // requests.
  void PrepareBattleGround();
  // The scene of map Number, the grid's size and placement from its slot,
  // and the four bytes of every cell with the kind's corrections.
  void SetUpGround(int32_t Number);
  // The scene of map Number by the battle kind (empty: none is loaded); it
  // sets the scene slot and, in kinds 4 and 9, the ground's variant, style
  // and kind from the map. Refused: the slot lies beyond the ten slots.
  std::string GroundSceneName(int32_t Number, bool& Refused);
  // The opening talk lines of kinds 6 (by the sects of the two sides) and 9.
  void SetUpOpeningTalk();
  // The sect master's template and the opening text of a fighter's sect:
  // players by their man, others (id 100,000,000 up) by NPC row NpcRow.
  static uint16_t GetSpeakerTemplate(int32_t Id, int32_t NpcRow);
  static int32_t GetTalkText(int32_t Id, int32_t NpcRow, uint8_t Same);
  static int32_t SectMasterTemplate(int32_t Sect);
  static int32_t SectTalkText(int32_t Sect, uint8_t Same);
  // --- The diamond grid (DZ_Unit_grid.cpp) ---------------------------------
  // Cells are 96 x 32 rhombi; the row runs down-left, the column down-right.
  // The grid is placed by an origin (the negated scroll) and the pixel size
  // of its area. The centre of cell (Row, Col).
  static void CellToPixel(int32_t& X, int32_t& Y, int32_t Row, int32_t Col, int32_t OriginX,
                          int32_t OriginY, int32_t Width, int32_t Height);
  static bool IsPointInCell(int32_t Row, int32_t Col, int32_t PX, int32_t PY, int32_t OriginX,
                            int32_t OriginY, int32_t Width, int32_t Height);
  // The cell under a point, never negative (callers bound it above).
  static void PixelToCell(int32_t& Row, int32_t& Col, int32_t PX, int32_t PY, int32_t OriginX,
                          int32_t OriginY, int32_t Width, int32_t Height);
  // Whether the cell's box lies in the band drawn on Screens screens.
  static bool IsCellOnScreen(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                             int32_t Width, int32_t Height, int32_t Extra, uint8_t Screens);
  // Battle object Index (0-200) of the scene: its screen position, its kind
  // (the name's number mod 1000; EConvertError for a name that is not one)
  // and the number of objects.
  static void GetSceneObjectInfo(int32_t Index, int32_t& X, int32_t& Y, int32_t& Kind,
                                 int32_t& Count);
  // The two sizes of the picture of battle object Index (0, 0 when none).
  static void GetSceneObjectSize(int32_t Index, int32_t& Width, int32_t& Height);
  // --- Map layers (DZ_Unit_layers.cpp) --------------------------------------
  // The layers of the battle map in the order DrawBattleScene calls them:
  // the scene ground (which collects the scene objects in view), the kind-4
  // backdrop, the flat cell objects, the items lying on cells, the depth
  // list, the kind-19 bases, the cell effects, the depth-sorted fighters and
  // map objects, the decorations, the building hits and the scene's top.
  void DrawBattleGround();
  void DrawKind4Backdrop();
  void DrawCellMarks();
  void DrawGroundItems();
  void BuildDrawList();
  void DrawKind19Bases();
  void DrawCellEffects();
  void DrawDepthSorted();
  void DrawMapDecorations();
  void DrawBuildingHits();
  void DrawSceneTop();
  // The map object of depth-list entry Entry.
  void DrawMapObject(int32_t Entry);
  // One cell effect (kinds 5, 6, 7, 9) around (Row, Col).
  void DrawCellEffect(int32_t Kind, int32_t Row, int32_t Col);
  // The decoration sprite of a cell of the decorated battles, 0 none.
  static int32_t DecorationAt(int32_t Kind, int32_t Col, int32_t MapNo, int32_t Row);
  // The ground tile of the building tied to battle object ObjectIndex.
  void DrawBuildingTile(int32_t ObjectIndex);
  // The zodiac picture (5-7) and frame of a zodiac mark's value 0-41:
  // frames 0-11 of picture 5, 12-21 of 6, 22-41 of 7.
  static void ZodiacFrame(int32_t Value, int32_t& Element, int32_t& Frame);
  // The fighter of depth-list entry Entry with what belongs to its body
  // (DZ_Unit_fighterstep.cpp).
  void DrawDepthFighter(int32_t Entry);
  // The overlays of the fighters near the view and the marked cells
  // (DZ_Unit_overlays.cpp); the detail labels of fighter Index anchored at
  // its label point (X, Y); the sect name of a fighter (empty unknown).
  void DrawOverlays();
  void DrawSectLabel(int32_t Index, int32_t X, int32_t Y);
  void DrawOrgLabel(int32_t Index, int32_t X, int32_t Y);
  void DrawStatusLabels(int32_t Index, int32_t X, int32_t Y);
  void DrawWarStatusLabels(int32_t Index, int32_t X, int32_t Y);
  void DrawLifeLabel(int32_t Index, int32_t X, int32_t Y);
  void DrawSharedLifeLabel(int32_t Index, int32_t MasterIndex, int32_t X, int32_t Y);
  static std::string GetSectName(int32_t FighterId, int32_t NpcRow);
  // Every text and picture of the overlays goes through these (virtual so
  // that tests can watch them). A text of Mode 1-5 is a battle text (line
  // height 15); Mode 0 goes to the text renderer with its line height,
  // wrap width, back colour and style. A frame is cell (Row, Col) of
  // Width x Height cells from OriginX, transparent or added.
  struct TOverlayText {
    uint8_t Mode;
    int32_t X, Y;
    std::string Text;
    uint16_t Colour, Back;
    int32_t LineHeight, Wrap;
    uint8_t Style;
  };
  virtual void DrawOverlayText(const TOverlayText& Text);
  virtual void DrawOverlayFrame(TMyImage* Picture, int32_t Row, int32_t Col, int32_t OriginX, int32_t Width,
                                int32_t Height, int32_t X, int32_t Y, bool Additive);
  virtual void DrawOverlayPicture(Twb_Mem8bit* Picture, int32_t X, int32_t Y);
  // --- Fighter drawing services (DZ_Unit_services.cpp) -----------------------
  // Moves the drawing point of headquarters guard Template by its guard
  // record's size level (1-5; other levels and templates leave it).
  static void AdjustBeastOffset(uint16_t Template, int32_t& X, int32_t& Y);
  // A hit number, sign or the miss word at (X, Y): Mode 0 a number whose
  // minus sign is dropped, 100 the characters of Text, 1 a sign (minus for
  // a non-empty Text), 2 the miss word; Style 1-14 is the number sheet.
  // (Virtual so that tests can watch it.)
  virtual void DrawHitNumber(int32_t X, int32_t Y, uint8_t Mode, const std::string& Text, int32_t Style);
  // Where DrawHitNumber puts the glyphs of modes 0 and 100: Count x
  // positions from the left, and their characters.
  struct THitGlyphs {
    int32_t Count = 0;
    int32_t X[16] = {};
    char Chars[16] = {};
  };
  static THitGlyphs HitNumberGlyphs(int32_t X, uint8_t Mode, const std::string& Text, int32_t Style,
                                    bool PictureDigits);
  // Whether fighter Index carries war status StatusId (battle kind 19).
  bool HasWarStatus(int32_t Index, int32_t StatusId) const;
  // Whether one of three shown items is a marked item.
  // Whether the event battle's control panel lights the cell (maps 211200,
  // 211400 and 1713300).
  bool IsEventCellLit(uint8_t Row, uint8_t Column) const;
  static bool HasMarkItem(uint16_t ItemA, uint16_t ItemB, uint16_t ItemC);
  // Fighter Index in battle kind 19 at (X, Y): its look as a creature
  // picture with the auras, hiding and marker of its war statuses, then the
  // war-mode overlays (drawn again for each fighter, as the frame does).
  void DrawFighterFigure(int32_t X, int32_t Y, uint8_t Frame, uint8_t Direction, uint8_t Action, int32_t Index);
  // --- Actor drawing (DZ_Unit_actors.cpp) ------------------------------------
  // One fighter of the all-fighters list (Index 0-499) with its anchor (its
  // foot point) at (X, Y): Kind 0 a player's figure, 1 a creature, 2 a large
  // sea monster (DrawSeaMonster).
  void DrawFighter(uint8_t Kind, int32_t Index, uint8_t Direction, uint8_t Frame, int32_t Y, int32_t X);
  // The passes the fighters are drawn with (virtual so that tests can watch
  // them): a creature picture through the sprite composer, and a rectangle
  // of an effect picture added or copied at (X, Y), keyed when Transparent.
  virtual void DrawActorSprite(int32_t Picture, int32_t X, int32_t Y, uint8_t Action, uint8_t Direction,
                               int32_t Frame, int32_t Tint, uint8_t Body, uint8_t Shadow, uint8_t ShadowKind);
  virtual void DrawActorEffect(const Twb_Mem8bit* Picture, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                               int32_t X, int32_t Y, bool Additive, bool Transparent);
  // A double in its owner's figure; OwnerIndex is the double's FOwnerIndex.
  void DrawDoubleFighter(int32_t OwnerIndex, int32_t Index, uint8_t Direction, uint8_t Frame, int32_t Y,
                         int32_t X);
  // The composer's action for a fighter's current action.
  uint8_t GetDrawAction(uint8_t Action, int32_t Index) const;
  // The figure of the first world-title holder (fighter Index): 5 or 131
  // by the saved look while one is kept, else his own look.
  uint16_t MarkedFigure(int32_t Index) const;
  // The tint of a fighter: type 0 its own, 1 the red tints only, 2 that of
  // its owner.
  uint8_t GetFighterTint(int32_t Type, int32_t Index) const;
  // The current action of an action code by the creature mapping (kind 1,
  // kinds 11, 13, 15) and by the figure mapping (players, doubles); Frame
  // may change with it.
  static uint8_t CreatureAction(uint8_t ActionCode, int32_t& Frame);
  static uint8_t FigureAction(uint8_t ActionCode, uint8_t ActState, int32_t ActionTime, int32_t& Frame);
  // The costume figure of kind 11 (1-36), 0 outside.
  static uint16_t Kind11Costume(int32_t Number);
  // The order in which the depth list's entries 0..Count-1 are drawn: by
  // depth, equal depths in list order.
  const int16_t* SortDrawList(int32_t Count);
  // The scene objects in view that the ground drawing collected.
  std::unique_ptr<std::vector<TPTEntry>> FSceneObjects;
  int16_t FDrawOrder[2751] = {};
  // The sort's packed keys (biased depth above, list index below) and the
  // second buffer of its passes, kept with the unit so a frame allocates
  // nothing for them.
  uint64_t FDrawKeys[2][2751] = {};

  // --- Zodiac, war-mode and sign pictures (DZ_Unit_signs.cpp) --------------
  // Loaded on first need and kept for the run; a later call fills only the
  // elements still nil, and an entry no archive holds leaves its element
  // nil. The twelve pictures and the war marks load only in battle kind 19
  // and on the zodiac maps 1736603 and 1739900.
  void LoadZodiacPictures();
  // "twelve_9", once a run: its first load starts the kind-21 animation.
  void LoadKind21Picture();
  // The sign effect: four falling snake strips and a creature for about
  // 41 ticks of its clocks; the pictures live only while it runs.
  void StartSignEffect();
  void DrawSignEffect();
  std::unique_ptr<Twb_Mem8bit> FPicTwelveN[63];  // 31-62
  // 1-9; the zodiac marks use 5-7 (13 frames of 194 x 410 side by side).
  std::unique_ptr<Twb_Mem8bit> FPicTwelveU[10];
  std::unique_ptr<Twb_Mem8bit> FPicWarMarks[5];  // 1-4
  std::unique_ptr<Twb_Mem8bit> FPicTwelve9;
  std::unique_ptr<Twb_Mem8bit> FPicSnake[5];     // 1-4
  // --- Sea monsters (DZ_Unit_seamonsters.cpp) -------------------------------
  // The kind-2 body of DrawFighter: monster templates 50001-50003 from the
  // controller's own strips, one frame a row, with the shared fire, smoke
  // and wood animations; Frame is kept where the template has no picture.
  void DrawSeaMonster(int32_t Index, uint8_t Frame, int32_t Y, int32_t X);
  void DrawFireEffect(int32_t MonsterFrame, int32_t X, int32_t Y);
  void DrawSmokeEffect(bool Blend, int32_t MonsterFrame, int32_t X, int32_t Y);
  void DrawWoodEffect(int32_t MonsterFrame, int32_t X, int32_t Y);
  // The smoke and wood of the kind-8 monster, over every fighter.
  void DrawKind8BossEffects();
  // The monster frame of template 50001-50003 in camp-2 slot Slot from its
  // action code and time; -1 for the templates and slots without a picture.
  static int32_t SeaMonsterFrame(int32_t Template, int32_t Slot, uint8_t ActionCode, int32_t ActionTime);

  // --- Battle joins and the mercenary mode (DZ_Unit_joins.cpp) -------------
  // A random entry point of the selected headquarters map for Kind 0
  // (watcher), 1 (defender) or 2 (attacker), in map pixels on the 48-pixel
  // steps of 20; another Kind keeps the point's parts it does not set.
  void RandomHqSpot(uint8_t Kind, uint16_t& X, uint16_t& Y);
  // The server's new mode for the own mercenary: the first present camp-2
  // fighter owned by the own fighter takes it and rebuilds its behaviour.
  // Nothing outside a battle.
  void SetMercenaryMode(uint8_t Mode);

  uint32_t StepCount() const { return FSteps; }
  // The battle scene's images each frame: the cells placed by the view, the
  // command menu reopened on the own turn, the floating texts; without the
  // battle pictures also a plain painter of the cells, obstacles, zone and
  // escape cells, a named marker for each fighter and the result.
  void DrawBattleImages(Surface& Target);

  std::string FDataPath;

  // --- Keys and mouse of the battle (DZ_Unit_keys.cpp) -------------------------
  // The input the window manager passes on in scene mode 2: held keys
  // (Ctrl, the arrows), the command shortcuts (Ctrl and the caption's
  // letter), the war HUD's letters in kind 19, the leave key of a result,
  // F11 to stop watching, the game masters' keys and an observer's target
  // id; Ctrl+F1-F12 and Alt+F1-F12 select a martial art or an ultimate art
  // (Source 1-3: the assistant's ultimate-art slots 0-2). A press on the map
  // goes to the battle state unless an art selection is still pending.
  // FShiftA is set by a key A with Shift held.
  void KeyDown(uint16_t Key);
  void KeyUp(uint16_t Key);
  void KeyPress(char) {}
  void UseArtHotkey(uint16_t Key);
  void UseSkillHotkey(uint16_t Key, int32_t Source);
  void RunCommandHotkey(uint16_t Key);
  void PollTargetIdInput(uint16_t Key);
  void MouseDown(int32_t X, int32_t Y, int32_t Button);
  void MouseUp(int32_t X, int32_t Y);
  void MouseMove(int32_t X, int32_t Y);
  void DblClick();
  // The battle's equipment (12: the inventory), martial-art (13), system (14)
  // and attribute (15: the character window) commands open the client's own
  // window of that name with its corner at the mouse (X, Y), kept whole on the
  // screen, and hide the other three so one of them stands over the battle at
  // a time. Another command number opens nothing.
  void OpenBattleWindow(int32_t Command, int32_t X, int32_t Y);
  uint8_t FShiftA = 0;

  // --- Battle life cycle (DZ_Unit.cpp) --------------------------------------
  // The battle start of message 209, after the shell kept the battle id,
  // kind and number: closes the windows a battle cannot share the screen
  // with, creates the battle state when none exists (a state left from an
  // earlier start is reused; a failure to create it sets FStartFailed) and
  // sets its start values.
  void StartBattle();
  void CloseWindowsForBattle();
  void ClearEventCounters();
  void LoadThirteenPictures();
  // One scene tick in battle mode: the ground preparation once both arrival
  // flags are set, the battle state's frame update, the first-tick set-up.
  // True when the battle is over.
  bool UpdateBattle();
  void FirstTickSetup();
  // Frees the battle state and what belongs to one battle; the scene calls
  // it as it leaves the battle.
  void EndBattle();
  // With no battle running: whether free physical and swap memory together
  // are below 4,000,000 bytes (noted on the chat window with Notify 1).
  bool IsMemoryShort(uint8_t Notify);

  // --- Drawing helpers shared by the battle painters -------------------------
  // Red, white, yellow, white by the battle clock.
  uint16_t GetCallOutColour() const;
  uint16_t GetSideColour(uint8_t Side) const;
  // A life or inner-force bar over a fighter at (X, Y).
  void DrawBattleGauge(int32_t MaxValue, uint8_t Style, int32_t X, int32_t Y, int32_t Value);
  // The battle talk box through FPicTalkWin2, after the windows.
  void DrawTalkBox();
  uint16_t FBattleId = 0;      // bytes 0-1 of message 209; battle requests carry it
  // The start-battle request's values, set by the scene's battle set-up:
  // the six option bytes in request order (start kind, ground kind, target
  // kind, start flag, the two sides; FReqTargetIsPlayer 0 means a
  // non-player target), the ground or battle number and the random value.
  // The start message then overwrites FBattleKind and FBattleNumber with
  // the battle's kind and map.
  uint8_t FReqFlag = 0;
  uint8_t FBattleKind = 0;
  uint8_t FReqTargetIsPlayer = 0;
  uint8_t FReqOption = 0;
  uint8_t FReqSubKind = 0;
  uint8_t FReqMode = 0;        // mode of the battle request; 6 = watch
  int32_t FBattleNumber = 0;   // the battle's map number
  int32_t FBattleSeed = 0;     // below 113,465,536
  // The two 26-byte name records of a scripted battle (its rol\Lim.mrg
  // entry), read before the battle is requested.
  uint8_t FBattleNames[2][26] = {};
  uint8_t FStartFailed = 0;
  uint8_t FZoneWar[9] = {};    // 1-8: the headquarters war of that zone is on
  uint8_t FTalkMode = 0;       // 0 or 1: how the headquarters NPC talk of the map scripts opens
  // The entry flags: the battle start, and the fighter lists (220, 221, 252).
  uint8_t FStartReceived = 0, FFightersReceived = 0;
  uint8_t FFogOn = 0;          // the drifting fog is drawn over the battle
  uint8_t FTalkActive = 0;     // a battle talk line is shown (and holds the battle)
  uint8_t FKeepMusic = 0;      // no battle music change while set
  int32_t FLiveCount = 0;      // living camp-2 fighters of battle kind 29
  uint8_t FFirstTick = 0;      // the first battle update is still due
  // Values of the event battles, cleared at each start; the game frame
  // shows them.
  uint8_t FEventCount1 = 0, FEventCount2 = 0;
  uint16_t FEventCount3 = 0;
  int32_t FEventValues[4] = {};  // 1-3
  int32_t FEventValue9 = 0;      // a ninth event value the contest messages keep
  int32_t FScoreA = 0, FScoreB = 0;
  int32_t FZoneValues[8] = {};   // 1-7; -1 from each battle start
  int32_t FWarLevelUps = 0;      // the own hero's level-ups of battle kind 19
  // Battle kind 19's skill effects: the start ticks of the weather, the rain
  // and the blade storm, the storm on, and the uses of ammunition and blade
  // storms.
  uint32_t FWeatherTime = 0, FRainTime = 0, FStormTime = 0;
  uint8_t FStormOn = 0;
  int32_t FAmmoUses = 0, FBladeStorms = 0;
  int32_t FWarMarks[5][6] = {};  // war-mode marks, cleared at each battle end
  // The gain popup over a player fighter: the fighter's id, shown, the tick
  // it began and the text of the amount gained (GB); set when a timed effect
  // ends. Its rise step climbs while it shows.
  int32_t FGainFighterId = 0;
  uint8_t FGainOn = 0;
  uint32_t FGainStart = 0;
  std::string FGainText;
  uint8_t FGainStep = 0;
  uint32_t FBuffTimes[7] = {};   // 1-6: start ticks of kind 28's timed effects
  uint8_t FSceneOnly = 0;        // kind 3 on maps 19002, 19003 loads the scene alone
  // The pictures "Thirteen" 1-7 (simplified), loaded at each battle start and
  // freed at its end; an entry no archive holds gives an empty picture.
  std::unique_ptr<Twb_Mem8bit> FPicThirteen[8];  // 1-7
  // Set after each fighter list (message 220).
  uint8_t FListReceived = 0;
  // The own fighter's action watch values that message 220 gives back.
  uint8_t FKeptWatchAction = 0, FKeptActionSeen = 0;
  uint8_t FBusy = 0;           // no ammunition return while set
  // The core area of a headquarters battle, reset at every battle start:
  // the core cell's y (A) and x (B), settled, and the sightings (at most 2).
  uint16_t FHqObjectA = 0, FHqObjectB = 0;
  uint8_t FHqDone = 0, FHqCount = 0;
  // The special fighters: camp-2 indices, negative when empty. Slots 85-88
  // hold the gate guards of the kind-19 map codes 17002 and 17003.
  int32_t FSpecialFighters[89];
  // Work space of the battle message receiver; message 230 keeps the own
  // fighter's record here when the own fighter leaves.
  std::unique_ptr<Human> FHuman;

  // The 256 x 256 random bytes the battle draws from (row-major), read from
  // "FightDat\RandomTab.Dat"; a missing or short file keeps what was there.
  uint8_t FRandomTable[256 * 256] = {};
  // The highest grid coordinate of a map this tall: height div 16; -1 for
  // a map beyond the grid (a result above 250).
  static int32_t GridMaxForHeight(int32_t MapHeight);

private:
  // What belongs to the body of all-fighters slot Index drawn at (X, Y).
  void DrawBodyEffects(int32_t Index, int32_t X, int32_t Y);
  // The overlays of one fighter, and its rising numbers and texts.
  void DrawFighterOverlays(int32_t Index);
  void DrawRisingTexts(int32_t Index, int32_t X, int32_t Y, Human* SummonOwner);
  // The stealth, gauge and war rules of the overlays.
  bool OverlayVisible(int32_t Index) const;
  bool OverlayGaugeRule(int32_t Index) const;
  bool OverlayWarRule(int32_t Index) const;
  uint32_t FSteps = 0;
};

// The readers of the battle resources, over the bytes of a file or entry.
// The name part of a path: between its last "\" and its last "." (both
// looked for in its first 255 characters).
std::string EntryNameOfPath(const std::string& Path);
// Whole 256-byte rows only, at most 256; the rest of Table stays.
void ReadRandomTable(const std::string& Bytes, uint8_t (&Table)[256 * 256]);
// Placed fighters up to the first of template 0, at most 250; cells with a
// row or column of 151 or more are not marked.
void ReadMapRoles(const std::string& Entry, TDZ_Fight& Fight);
void ReadMapTalk(const std::string& Entry, TDZ_Fight& Fight);        // at most 64 lines
void ReadMapBehaviours(const std::string& Entry, TDZ_Fight& Fight);  // at most 250 blocks
// The scene name (at most 10 characters) and slot; false for a slot above 9
// or a record cut short.
bool ReadSceneRecord(const std::string& Entry, std::string& Name, uint8_t& Slot);
// "g123" and "123" give 123; EConvertError for a name that is no number.
int32_t SceneNumberOfName(const std::string& Name);
// The four bytes of each cell of a scene slot, its cell (a, b) to the
// battle's (b, a), over the battle's grid.
void CopySceneCells(const TSceneBattleField& Field, TDZ_Fight& Fight);

// One frame of the battle scene into the back buffer, its layers in their
// fixed order; the scene draws it while it is in battle mode.
void DrawBattleScene();
// The bar length of DrawBattleGauge: Value div round(MaxValue / 35) (ties
// to even, at least 1), negative values as 0, at most 35.
int32_t BattleGaugeLength(int32_t MaxValue, int32_t Value);
// N x 35 div 5 + 5, at most 40.
int32_t ScaledGaugeLength(int32_t N);
const char* BoolText(bool Value);
// The name of sect number SectNumber; empty outside 10-37 and 52-55 and
// for a number without a name.
std::string SectNameOf(int32_t SectNumber);

// What the battle talk box shows for the current talk line: the own
// character's portrait or figure, an NPC's portrait "f" + number or its
// creature picture; the speaker's name with its colon (cut to 21 bytes) and
// where the line's text starts. False when no box is drawn: outside the
// scripted battle kinds, while no line is shown, or for a line number past
// the talk lines.
struct TTalkBoxView {
  enum TPortrait : uint8_t { OwnPortrait, OwnFigure, NpcPortrait, NpcCreature };
  TPortrait Portrait = OwnPortrait;
  int32_t Picture = 0;  // the NPC's portrait number or creature picture
  std::string Name;
  int32_t TextX = 220;
  int32_t TextId = 0;
};
bool GetTalkBoxView(TTalkBoxView& View);
// The appearance triple of a map character: its shown equipment, the first
// item hidden (-2) for the sects that wear their side's look.
class Twb_Man;
void Appearance(const Twb_Man& Man, uint16_t (&Codes)[3]);
// The map character of a battle fighter's id (the own role's man for the
// own id), null when the character manager does not hold it.
Twb_Man* FighterMan(int32_t Id);
// The weapon a player fighter holds, from its map character: none in the
// headquarters battles of kinds 11, 13 and 15.
uint16_t FighterWeapon(const Twb_Man& Man);

// The war-mode marker archive under the data folder and the name of its
// entries before their number 1-4.
inline constexpr const char* WarMarkArchive = "pic\\WarMark.mrg";
inline constexpr const char* WarMarkEntry = "WarMark";

// The battle controller; made by the start, never freed before the end.
extern std::unique_ptr<TDZ> DZ;
