#pragma once
// Characters on the map: the character record and the manager that holds
// every character of the current map, the own man among them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/id_slot_map.h"
#include "platform/rect.h"
#include "scene/FlashPic.h"
#include "ui/map_object.h"
#include "world/wb_man_type.h"

class Twb_Player;
class Twb_Mem8bit;
class Twb_Car;
class Twb_Horse;
class Ttul_Pet;
class Twb_Mem8bit;
class Twb_PlainPic;
class Twb_Group;

// One shown equipment item of a character.
struct TManEquip {
  int16_t ItemId = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
};

// One flash effect of a character (slots 1-7).
struct TFlashEffectSlot {
  uint8_t Active = 0;
  int16_t Frame = 0;
  uint8_t Once = 0;  // switches itself off after its last frame
  uint32_t Tick = 0;
};

class Twb_Man : public TMapObject {
public:
  explicit Twb_Man(int32_t Id);
  ~Twb_Man() override;
  // Men come from a pool of freed records: a map change frees them all and
  // the next arrival message makes thousands again.
  static void* operator new(size_t Size);
  static void operator delete(void* Memory, size_t Size) noexcept;
  // The three flash-picture players, drawn in order after the figure.
  std::array<TSingleFlashPicDraw, 3> FFlashPics;

  int32_t GetX() const { return FPosX; }
  int32_t GetY() const { return FPosY; }
  void SetX(int32_t X) { FPosX = X; }
  void SetY(int32_t Y) { FPosY = Y; }
  void SetMapId(uint16_t Map) { NowMap = Map; }
  void SetDisplayFlag(uint8_t Flag) { FDisplayFlag = Flag; }

  // Sets the id and links the directory record of that id, adding an empty
  // one when the directory has none; a full directory leaves none linked.
  void LinkPlayer(int32_t Id);
  // Name, nickname, figure and look of the directory record; empty or 0
  // while none is linked.
  std::string GetName() const;
  std::string GetNickname() const;
  uint8_t GetFigure() const;
  uint8_t GetLook() const;
  void SetFigure(uint8_t Figure);
  void SetLook(uint8_t Look);

  // The own character's 50-byte basic record of the world entry: name and
  // nickname (name fields of a length byte and up to 16 bytes at 4 and 21),
  // map at 38, X at 42, Y at 46. A shorter record is a range error.
  void ApplyBasicRecord(const std::string& Record);
  // Bytes of the appearance records.
  static constexpr size_t AppearanceBytes = 90, ShortAppearanceBytes = 48;
  // Reads and removes a 90-byte appearance record (TManAppearance) from the
  // front of Body; a shorter body is a range error and takes nothing.
  void ApplyAppearance(std::string& Body);
  // Reads and removes the 48-byte short appearance from the front of Body.
  void ApplyShortAppearance(std::string& Body);

  // --- Movement (wb_man_walk.cpp) -------------------------------------------
  // Action states.
  static constexpr uint8_t Idle = 0, Walking = 1, Leaping = 4, TravelFlight = 5, FlightLoop = 6;
  // Sets state, frame, idle frame interval and frame count; nothing when
  // the state is the present one.
  void SetAction(uint8_t State, uint8_t Frame, int16_t Interval, uint8_t FrameCount);
  // The facing (0 up, counter-clockwise to 7 up-right) of a movement; 4 for
  // none.
  static uint8_t DirectionTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // A leg starts from where the man stands toward a destination, walked by
  // the tick. MoveFromTo (a walk the server reports) first puts the man
  // half way toward the reported start; SeaWalkTo walks the sea position.
  void MoveFromTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  void WalkTo(int32_t X, int32_t Y);
  void SeaWalkTo(int32_t X, int32_t Y);
  // Put the man idle at a point: facing Direction; facing from where he
  // stood; his sea position moved.
  void PlaceAt(int32_t X, int32_t Y, uint8_t Direction);
  void PlaceFacing(int32_t X, int32_t Y);
  void SeaPlace(int32_t X, int32_t Y);
  // Stops the man where he stands with his companions; the own man is put
  // on a free cell, his route is dropped and his position reported.
  void StopMove();
  // A leap from a point to another; nothing when the man stands at its end.
  void JumpTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  void Mount();
  void Dismount();
  // The lowest walk speed of the man and his team, which the walk uses.
  int32_t GetTeamSpeed();
  bool IsOwnMan() const;
  // Whether the screen point (X, Y), the view's origin added, lies within
  // the reach of this man: of an NPC kind (160 pixels for the NPCs one
  // works or crafts at, none for the others), of the own character's work
  // tool and of his second tool (by the tool; none for tools not listed).
  bool IsPointInReach(int32_t NpcKind, int32_t X, int32_t Y) const;
  bool IsPointInToolReach(int32_t X, int32_t Y) const;
  bool IsPointInToolReach2(int32_t X, int32_t Y) const;
  // Another man's child (his id + 30,000,000) leaves the child manager.
  void RemoveOwnChild();

  // --- Per-tick update (wb_man_tick.cpp) --------------------------------------
  void Tick();
  // The reduced update while the sea view runs.
  void TickAtSea();
  // The item-aura and event frame counters (every 80 ms), then the flash
  // effects.
  void TickEffectFrames();

  // --- Special effects (wb_man_effects.cpp) -----------------------------------
  // Starts (On != 0, kind 0-3) or stops the travel animation.
  void SetFightAnimation(uint8_t On, uint8_t Kind);
  // One step of the travel animation while it runs.
  void TickFlight();
  // Codes are the three shown equipment values of the composer; Pose 1
  // walking, 7 standing, 4, 8 and 9 riding.
  void DrawFightAnimation(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                          uint8_t Pose);
  void DrawFightAnimationSmall(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                               uint8_t Pose);
  void DrawSpecialFigure(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                         uint8_t Pose);
  void DrawSpecialFigureSmall(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                              uint8_t Pose);
  // Size 0 full, 1 three-quarter.
  void DrawRankFigure(int32_t ViewX, int32_t ViewY, int32_t Rank, int32_t Size, int32_t Mark,
                      uint16_t (&Codes)[3], uint8_t Pose);
  void DrawOwl(int32_t ViewX, int32_t ViewY, uint8_t Pose);
  void DrawSideSprite(int32_t ViewX, int32_t ViewY, int32_t Kind, uint8_t Pose);
  void DrawTrailSprite(int32_t ViewX, int32_t ViewY, int32_t Kind, uint8_t Pose);
  void DrawHeadIcon(int32_t ViewX, int32_t ViewY, int32_t Index);
  // The sign over a man who keeps a stall (stall mark 8 and a sign line),
  // its shown line moving to the next non-empty one every 3000 ms.
  void DrawStallSign(int32_t ViewX, int32_t ViewY);
  // Loads the three aura layers and starts its step clock; the caller
  // sets FAuraOn.
  void LoadAuraEffect();
  // Steps and draws the aura; it switches itself off after 50 steps.
  void DrawAuraEffect(int32_t ViewX, int32_t ViewY);
  void TickFlashEffects();
  // (X, Y) is the view origin, or in scene mode 2 the screen position.
  void DrawFlashEffects(int32_t X, int32_t Y);
  // A tournament-banned piece among the three shown items.
  bool HasItemAura() const;
  // The directory record's event state is 4-10.
  bool HasEventState() const;
  // A piece that may not be put on in the special scenes of maps 1706-1721:
  // a tournament-banned item or one of the list; 0 never is.
  static bool IsSpecialSceneBannedItem(int16_t ItemId);
  // The travel animation: sound played, its two strips and frames, start,
  // elapsed time and kind; FAnchorX holds the base Y, FAnchorY the shown Y.
  uint8_t FFightSoundPlayed = 0;
  std::unique_ptr<Twb_Mem8bit> FFightLiftPic, FFightArrivalPic;
  uint8_t FFightLiftFrame = 0, FFightArrivalFrame = 0;
  uint32_t FFightStartTime = 0, FFightElapsed = 0;
  uint8_t FFightAnimKind = 0;
  // The aura: three layers, the third one's tick the step clock, and the
  // three step counters.
  struct TAuraLayer {
    std::unique_ptr<Twb_Mem8bit> Picture;
    uint32_t Tick = 0;
  };
  TAuraLayer FAura[3];
  uint8_t FAuraSteps[3] = {};
  // The hired owl; the companion sprites beside and behind; the head icon.
  uint8_t FEffectFlag = 0, FSideSprite = 0, FTrailSprite = 0, FHeadIcon = 0;
  // The city event's display switch of the own man (the contest messages).
  uint8_t FEventDisplay = 0;
  // The two item-aura counters and the seven event counters (states 4-10).
  uint8_t FItemAuraFrames[2] = {};
  uint32_t FItemAuraTick = 0;
  uint8_t FEventFrames[7] = {};
  uint32_t FEventFrameTick = 0;

  // --- Speech, emotes, shown equipment, effects (wb_man_displays.cpp) -------
  // Emote 0-27 toward a target (0 none): the face over the man for 4 s and
  // the emote's chat line (kind 7). An emote of 28 or more sets the face,
  // then is a range error before any chat line.
  void DoEmote(uint8_t Emote, int32_t TargetId);
  // The shown equipment of role slots 1, 3 and 6 (shown places 1..3); other
  // slots do nothing. Putting on and taking off are reported to the stage
  // controller first; ClearAllEquipment reports nothing.
  void SetEquipment(uint8_t Slot, uint16_t Item, uint16_t Durability, uint8_t Charges);
  void ClearEquipment(uint8_t Slot);
  void ClearAllEquipment();
  // The martial-art effect of an item (40304-40306, 58509-58512) over the
  // man for 45 s from now; other items do nothing.
  void ShowSkillByItem(int32_t Item);
  // The effect's offset, duration, start, mode (1 travelling, 0 in place)
  // and effect id; the caller sets FSkillShowOn.
  void SetSkillShow(int32_t DX, int32_t DY, uint32_t Duration, uint32_t Start, uint8_t Mode, int32_t Effect);
  // The duel marker "FGT002" over the man from now.
  void ShowDuelMarker();
  // The directory name for drawing: a blank or NUL as its first or last
  // byte becomes 0x0A, a first or last double-byte character of the name
  // plate's 56 edge codes becomes A1 B7; with the match server the shortened
  // server tag and a blank go first. Empty without a record. The repaired
  // name is kept with the directory record until its name changes; the
  // reference stays good until the name or the match mode changes.
  const std::string& GetDisplayName() const;
  // The repair of the edges alone, done afresh.
  static std::string RepairDisplayName(std::string Name);
  // The companions: each Set frees the old one and makes a new one of the
  // kind at the man's position; each Clear frees it.
  void SetFollower(int32_t Kind);
  void ClearFollower();
  void SetMercenary(int32_t Kind, const std::string& Name);
  void ClearMercenary();
  void SetFollower3(int32_t Kind);
  void ClearFollower3();
  void SetFollower4(int32_t Kind);
  void ClearFollower4();
  // The horse of kind 0-5 at the man's place, drawn with the picture for
  // his look; clearing a ridden horse closes the walk clock and puts the
  // speed back to level 20.
  void SetHorse(int32_t Kind);
  void ClearHorse();
  // The glow ring from a message value (1-5) or from an item (37001-37006);
  // both renew its start tick whatever the value.
  void SetGlow(uint8_t Value);
  void SetGlowByItem(int32_t ItemCode);
  void ClearGlow() { FGlowLevel = 0; }
  // A speech text over the man, shown for two seconds, its item links as
  // bracketed names (with CheckLinks only those the chat window accepted),
  // cut to SpeechBytes.
  void Say(const std::string& Text, bool CheckLinks);
  // The most of a speech text a man keeps: the box wraps it at 168 pixels
  // (some 28 bytes a line) in lines of 18 down the 600-pixel screen, so no
  // more than about 900 bytes can ever be seen; every man on the map may
  // hold one, so a server's long line is not kept whole 2,800 times.
  static constexpr size_t SpeechBytes = 1024;
  // Closes the walk's leg at the present position, so that a speed change
  // goes on from there; the walk speed by level.
  void UpdateMoveClock();
  void SetSpeedLevel(uint8_t Level);
  int32_t GetSpeed() const { return FSpeed; }
  // Not in action state 2 or 3, and in no team or its leader.
  bool CanStartFight() const;
  // The qi maximum: the own character's for the own man, else the
  // directory record's (0 without one).
  int32_t GetMaxQi() const;
  // The targeting ids (-1: not a target). The kind code is the low 6 bits
  // of FKindFlags. Pick: -1 for kind 2. Solo: the id of an ordinary (kind
  // 0), teamless, not busy (action states 2 and 3) man other than the own
  // man and id 0. Fight: an ordinary man other than the own man and the
  // ids 100-300, by his team's key when he is in one; busy men give -1, and
  // so does a result that is the own id or the own team's key. Special
  // fight: the same for kind 2 only, ids 100-300 allowed.
  int32_t GetPickId() const;
  int32_t GetSoloTargetId() const;
  // Solo 2: the same without the test of id 0 (the rapport pick).
  int32_t GetSoloTargetId2() const;
  int32_t GetFightTargetId() const;
  // Joining or watching a battle: a man of kind 2 by his team's key or his
  // id, as a fight target is picked; -1 for the own man, the own team, a
  // busy man and other kinds.
  int32_t GetSpecialFightTargetId() const;
  // Uses a carried item on this character (the cursor's modes 70 and 71).
  void SendItemOnMan(uint8_t Kind, uint8_t Value);

  uint32_t FFrameTime = 100;     // walking frame interval in ms
  uint8_t FDisplayFlag = 1;      // 0 leaves a public carriage's passenger undrawn
  uint8_t FSayOn = 0;
  uint32_t FSayTime = 0;
  std::string FSayText;          // GB
  int32_t FPosY = 0;
  int32_t FId;                   // the character's id (= player id)
  uint16_t NowMap = 0;           // map the character is on
  // Where the current walk goes; -1 when no walk is pending.
  int32_t FDestX = -1, FDestY = -1;
  int32_t FSpeed = 260;          // pixels per 2000 ms
  int32_t FTeamSpeed = 0;
  uint32_t FMoveTime = 0;        // walk clock
  uint32_t FFrameClock = 0;
  int32_t FClockX = 0, FClockY = 0;  // start of the current leg
  uint8_t FActionState = 0;      // 0 idle, 1 walking, 4 leaping, 5 and 6 flying
  uint8_t FDirection = 0;        // facing 0-7, 0 up, counter-clockwise
  uint8_t FActionSubState = 0;
  uint8_t FActionParam = 8;
  int16_t FActionParam2 = 100;
  int32_t FGoodEvil = 0;
  int32_t FPkValue = 0;
  int32_t FPosX = 0;
  uint8_t FEmoteOn = 0;          // the emote face shown from FEmoteTime
  uint32_t FEmoteTime = 0;
  int32_t FEmotePic = -1;        // interface picture of the face, -1 none
  uint8_t FEmoteFrames = 4;      // 88 x 88 frames side by side
  int32_t FSayOffsetX = 0, FSayOffsetY = 0;  // the speech box from the feet
  uint8_t FFightMarkOn = 0;      // the duel marker "FGT002" shown from FFightMarkTime
  uint32_t FFightMarkTime = 0;
  int32_t FFightMarkPic = -1;
  std::string FServerTag;        // shown before the name on the match server
  uint16_t FZoneIndex = 0;       // his server zone (1-200) on the match server
  // The match values (message 50): the two scores and the rank shown in
  // the camp window, and for the own man the game table he sits at (1-500,
  // 0 none).
  int32_t FMatchScore1 = 0, FMatchScore2 = 0, FMatchRank = 0;
  uint16_t FTableIndex = 0;
  mutable std::string FMatchName;  // the display name on the match server
  uint32_t FGlowTime = 0;
  uint32_t FGlowDuration = 0;
  int32_t FGlowLevel = 0;        // 1-4, 0 none
  int32_t FLastDestX = 0, FLastDestY = 0;  // the sea position
  // The travel flight: running, and its base and shown Y.
  uint8_t FFightAnim = 0;
  int32_t FAnchorX = 0, FAnchorY = 0;
  uint8_t FHoldOn = 0;           // hidden after arriving with an escort follower
  uint32_t FHoldTime = 0;
  Twb_Player* FPlayer = nullptr; // the directory record, owned by the directory
  TManEquip FEquip[3];           // shown items of role slots 1, 3 and 6
  int32_t FHealth = 0;
  uint8_t FKindFlags = 0, FStateFlags = 0;
  uint8_t FSide = 0, FCraftBadge = 0;
  uint8_t FSkillShowOn = 0;
  int32_t FSkillShowDX = 0, FSkillShowDY = 0;  // the effect's offset from the feet
  uint8_t FSkillShowMode = 0;
  int32_t FSkillShowId = 0;
  uint32_t FSkillShowTime = 0, FSkillShowDuration = 0;
  std::unique_ptr<Twb_Car> FFollower;
  std::unique_ptr<Twb_Car> FMercenary;
  int32_t FCartId = 0;           // public carriage ridden, 0 none
  int32_t FBoatId = 0;           // boat the character is on, 0 none
  int32_t FShipId = 0;           // ship sailed at sea, 0 none
  // The own man: the bag-3 slot of the last portable bank item (48012,
  // 48015) added to the bags, read when the item is used; on while the
  // portable bank is in use.
  int32_t FBankItemSlot = 0;
  uint8_t FBankItemOn = 0;
  std::unique_ptr<Ttul_Pet> FPet;
  // The kind (item code) of the pet following the man, 0 without one.
  int32_t PetKind() const;
  std::unique_ptr<Twb_Horse> FHorse;
  uint8_t FRiding = 0;           // riding the horse
  // The kinds (1-6) of the guardian god that follows him and of the one
  // that possesses him; 0 for none (message 169).
  uint8_t FFollowingGod = 0, FPossessingGod = 0;
  uint8_t FSpecialPic = 0;       // a picture of its own replaces the figure
  // Flash effects 1-7 (entry 0 unused); slot 1 plays once.
  TFlashEffectSlot FFlashEffects[8];
  uint16_t FSpecialPicId = 0;
  uint32_t FSpecialPicTime = 0;  // last swap of a blinking special picture
  // Everyone on map PictureMap shows picture PictureOfMap in place of his
  // figure.
  static constexpr uint16_t PictureMap = 3345, PictureOfMap = 10102;
  uint8_t FFaceTrigger = 0;      // starts the face animation over the man
  // Shown marks: seven statuses, then the two forcing marks.
  uint8_t FShownStates[9] = {};
  uint8_t FHidden = 0;           // neither figure nor name plate is drawn
  uint8_t FHasChild = 0;
  std::unique_ptr<Twb_Car> FFollower4;
  uint8_t FAuraOn = 0;           // the three-layer aura is drawn
  std::unique_ptr<Twb_Car> FFollower3;
  int32_t FGroupId = 0;          // key of the man's team (its leader's id), 0 none
  Twb_Group* FGroup = nullptr;   // the team, owned by the team manager, which clears this
  uint8_t FIsGroupLeader = 0;    // 1 for the team's leader
  // A leap: start on the ground plane and velocity per 5 ms, and how long
  // its pose is drawn.
  float FLeapX0 = 0, FLeapY0 = 0, FLeapZ0 = 0;
  float FLeapVX = 0, FLeapVY = 0, FLeapVZ = 0;
  int32_t FLeapPoseTime = 0;
  // Timed effects: 1 framed animation A, 2 the flight loop, 4 the marker,
  // 8 busy with a placed object, 16 framed animation B.
  uint8_t FEffectFlags = 0;
  // Set when the zodiac draw names this character a winner; the draw strip
  // announces the prize and clears it.
  uint8_t FZodiacPrize = 0;
  // The sign over a character who keeps a stall: up to five lines of at
  // most 20 characters, the shown line and its tick, the colour and the
  // anchor (map pixels).
  struct TStallSign {
    std::string Lines[5];
    uint8_t LineCount = 0, Shown = 0;
    uint32_t Tick = 0;
    uint16_t Colour = 0;
    int32_t AnchorX = 0, AnchorY = 0;
  };
  TStallSign FStallSign;
  // The timed pictures (bits 1, 4 and 16): frame, picture variant, frame
  // interval in ms, start tick and step counter (the drawing ends each on
  // its fixed limit).
  uint8_t FEffectFrame = 0;
  uint8_t FEffectKind = 0;
  uint8_t FEffectInterval = 0;
  uint32_t FEffectTime = 0;
  int32_t FEffectCounter = 0;
  // The eight way points of the flight loop.
  struct TFlightPoint {
    uint16_t X = 0, Y = 0;
  };
  TFlightPoint FFlightPoints[8];
  // The flight loop of a couple: heart frame, way point flown to, frame
  // interval, height, speed (pixels per 2000 ms), whether its pictures
  // show, frame tick, duration in seconds, start tick, descending, active.
  struct TFlight {
    uint8_t Frame = 0;
    uint8_t PointIndex = 0;
    uint16_t FrameInterval = 0;
    uint8_t Height = 0;
    uint8_t Speed = 0;
    uint8_t PicturesShown = 0;
    uint32_t FrameTick = 0;
    int32_t Duration = 0;
    uint32_t StartTick = 0;
    uint8_t Descending = 0;
    uint8_t Active = 0;
  };
  TFlight FFlight;

  // --- What the input routing reads and calls ------------------------------
  // Another character becomes the private-chat target when the
  // click-to-whisper setting is on; the own man riding his horse on the open
  // map asks to dismount.
  void MapPress(int32_t X, int32_t Y) override;

  // --- The figure (wb_man_draw.cpp) ------------------------------------------
  // The depth-ordered draw: the figure (on a ship at sea its sea figure),
  // then the martial-art effect over the man while it lasts. The man becomes
  // the hovered object when the mouse lies on what was drawn.
  void Draw(int32_t ViewX, int32_t ViewY);
  // Every walk of the draw list (the map, the carriage interior, the deck)
  // draws a man so.
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  void DrawFigure(int32_t ViewX, int32_t ViewY);
  void DrawFigureAtSea(int32_t ViewX, int32_t ViewY);
  // The status mark shown now: the marks of the flag bits (with the seven
  // shown statuses when WithStatuses; at most 16, 10 without), one of
  // several taking turns every 2000 ms, the two forcing marks last.
  uint8_t ChooseMark(bool WithStatuses);
  // The composer's pose: 1 walking, 7 standing, 8 and 9 riding, 4 forced.
  uint8_t ChoosePose();
  // The three shown equipment codes handed to the composer (the first
  // 65534, no layer, for a sect uniform worn on the wrong side); the mark
  // becomes 10 for the night item in slot 3 before the third double-hour.
  void ShownEquipment(uint16_t (&Codes)[3], uint8_t& Mark) const;
  // The flash-picture players: start on the first idle one or the one
  // already playing the id (false when all three play others), stop the
  // one playing the id, the one playing it (else the third).
  bool StartFlashPic(int32_t FlashId, int32_t Value);
  bool StopFlashPic(int32_t FlashId);
  TSingleFlashPicDraw& FindFlashPic(int32_t FlashId);
  // The player directory's title lists.
  bool IsWorldTitleHolder() const;
  bool HasTitleAura() const;
  int32_t GetFigureRank() const;  // 1-4, 0 none
  bool IsInAuraList() const;
  // The hearts of a couple's flight and its descent (bit 2 of
  // FEffectFlags).
  void DrawFlight(int32_t ViewX, int32_t ViewY);
  // The aura layers around the figure by scene mode (0 the ground map).
  void DrawAuras(int32_t Mode);
  // The glow ring of FGlowLevel 1-4 centred on the feet.
  void DrawGlowRing();
  // The own character's pill timers, tested each time the own man is
  // drawn: expired timers stop with their notice (the fourth tells the
  // server), and the automatic training pills start inside the training
  // caves (maps 13000-13185) and stop outside them.
  void CheckTimedPills();
  uint8_t FShownMark = 0;        // the status mark taking its turn
  uint32_t FShownMarkTime = 0;
  uint8_t FPoseFlag = 0;         // forces pose 4 until frame 7

  // --- Overlays (wb_man_overlays.cpp) -----------------------------------------
  // The map control's overlay passes, in this order: the kind marker, the
  // speech box with its face animation, the timed effects with the emote
  // face, the name plate (the simple one in the carriage scene) and the
  // duel marker. The display time-outs are tested here: a display not
  // drawn does not end.
  virtual void DrawKindMarker(int32_t ViewX, int32_t ViewY);
  virtual void DrawSpeech(int32_t ViewX, int32_t ViewY);
  virtual void DrawEffects(int32_t ViewX, int32_t ViewY);
  virtual void DrawNamePlate(int32_t ViewX, int32_t ViewY);
  virtual void DrawNamePlateSimple(int32_t ViewX, int32_t ViewY);
  // One line of the full name plate: a text in the small font (line
  // height 15) or, without a text, a picture of the interface cache.
  struct TPlateLine {
    int32_t X = 0, Y = 0;
    const std::string* Text = nullptr;
    int32_t Picture = -1;
    uint16_t Colour = 0, Back = 0;
    uint8_t Style = 0;
    int32_t Wrap = 200;
  };
  // The lines of one plate. The texts made for it are kept here, so that a
  // set used for plate after plate makes them without allocating.
  struct TPlateLines {
    static constexpr int MaxLines = 24;
    TPlateLine Lines[MaxLines];
    int Count = 0;
    // The own racer's speed bar (3 pixels high; width 0: none).
    int32_t BarX = 0, BarY = 0, BarWidth = 0;
    uint16_t BarColour = 0;
    std::string Id, Query, Sect, Badge, Race, Speed;
  };
  // The full plate's lines as DrawNamePlate writes them: none when the
  // man is hidden or of kind 10. A staff game master's battle query goes
  // out here.
  void NamePlateLines(int32_t ViewX, int32_t ViewY, TPlateLines& Plate);
  virtual void DrawDuelMarker(int32_t ViewX, int32_t ViewY);
  void DrawFlightName(int32_t ViewX, int32_t ViewY);
  // Red for a PK value above 0, else white above 350 good/evil, cyan below
  // -350, yellow between.
  uint16_t PlateColor() const;
  // The life-skill badge of a badge byte (1 + skill x 10 + rank): the
  // skill's name and the rank's; empty for 0 and past the eleven skills.
  static std::string GetBadgeText(uint8_t Badge);
  uint8_t FKindMarkFrame = 0;
  uint32_t FKindMarkTime = 0;
  uint8_t FFaceOn = 0;           // the face animation "ptface1" from FFaceTime
  uint32_t FFaceTime = 0;
  // The character whose battle query was sent for the plate (one at a time).
  static int32_t QueriedId;
  // The screen point of the foot and the box drawn of the last Draw.
  int32_t FScreenX = 0, FScreenY = 0;
  TRect FDrawnRect;

private:
  void StartLeg(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  void TellChildOfWalk(int32_t X, int32_t Y);
  // Followers, pet (when PetAlways or not staying) and led horse go there.
  void SendCompanionsTo(int32_t X, int32_t Y, bool PetAlways);
  // Idle with the leg start and the walk clock at the present position.
  void Settle();
  // One step of the walk on the map or the sea position; false when the leg
  // was not walked (none, or too long), which ends the man's update.
  bool WalkStep(int32_t Speed, bool OnSea);
  void LeapStep();
  void StepFrame(bool OnSea);
  void ExpireSpeech();
};

// The throw of a snowball or a shell: the man stands, faces the map point
// and plays the one-shot throwing pose from its first frame.
void FaceManToward(Twb_Man& Man, int32_t X, int32_t Y);

class Twb_ManManager {
public:
  // Most characters one map holds. The table is keyed by the server's ids,
  // so a server naming ever new ids would grow it without end: when it is
  // full a new id is refused (its records skipped) rather than a held man
  // dropped, since the own man, teams, carts and battles link to held men.
  static constexpr int kCapacity = 2800;

  Twb_ManManager();
  ~Twb_ManManager();

  // Index of the character with this id, created in the lowest free slot
  // and linked to his directory record when absent; -1 when all slots are
  // taken.
  int AddMan(int32_t Id);
  // Index of the character with this id, -1 when absent.
  int IndexOf(int32_t Id) const;
  // The character at an index, nullptr outside 0..UsedCount-1 or for a free
  // slot.
  Twb_Man* GetMan(int Index) const;
  // Removes the character with this id (and his child); nothing when absent.
  void RemoveMan(int32_t Id);
  // A 16-pixel ground cell taken by a placed object's blocks: only while the
  // placed-object manager has the pictures of work areas or stall places.
  static bool IsPlacedObjectCell(int32_t Column, int32_t Row);
  // IsPlacedObjectCell for a window of Columns x Rows cells from (Left,
  // Top) at once: Taken[row x Columns + column] is 1 for a taken cell, 0
  // otherwise (sized to the window).
  static void MarkPlacedObjectCells(int32_t Left, int32_t Top, int32_t Columns, int32_t Rows,
                                    std::vector<uint8_t>& Taken);
  // A map change: LeaveMap keeps the own man's walk speed, glow ring,
  // item aura and the kinds of his follower, mercenary and pet, then frees
  // every man; EnterMap makes the own man anew at (X, Y) with the own
  // character's looks and shown equipment and gives him back what was kept
  // (and the horse kept over map 8119). Until then MyRole is null.
  void LeaveMap();
  void EnterMap(int32_t X, int32_t Y);
  int32_t SavedSpeed = 0;
  int32_t SavedGlowLevel = 0;
  uint32_t SavedGlowTime = 0, SavedGlowDuration = 0;
  int32_t SavedFollowerKind = 0, SavedMercenaryKind = 0, SavedPetKind = 0;
  // The item aura: offset, duration, start, mode, effect and whether shown.
  struct TItemAura {
    int32_t DX = 0, DY = 0;
    uint32_t Duration = 0, Start = 0;
    uint8_t Mode = 0;
    int32_t Effect = 0;
    uint8_t On = 0;
  };
  TItemAura SavedItemAura;
  // The per-tick work: the shared animation counters, then every man's
  // update (a man whose update fails is left for that tick).
  void Tick();
  int32_t FTicks = 0;  // ticks run
  // Adds the men of the own man's map standing in view, with their
  // companions, to the map control's draw list, keyed by their map Y, then X.
  void RegisterMen(int32_t ViewLeft, int32_t ViewTop);
  // While the own man rides a cart: the passengers of its seats 1-20 in
  // its rectangle (the screen's for carts up to id 500, else the view) and
  // their children wherever they stand. While he sails his ship: the seven
  // crew members of the ship panel at their sea positions in the view,
  // with their children.
  void RegisterCartRiders(int32_t ViewLeft, int32_t ViewTop);
  void RegisterShipCrew(int32_t ViewLeft, int32_t ViewTop);
  // The own man's route: -1 none, from 1 the number of its next leg.
  int32_t PathState = 0;
  // Shared animation frames and the ticks of their last steps: the frame
  // of all men (0-5), the auras of the three title holders, the champion's
  // aura and a four-frame animation of the character effects.
  int32_t FrameCounter = 0;
  uint32_t FrameTime = 0;
  int32_t TitleAuraFrame[3] = {};
  uint32_t TitleAuraTime[3] = {};
  int32_t ChampionAuraFrame = 0;
  uint32_t ChampionAuraTime = 0;
  int32_t SmallFrame = 0;
  uint32_t SmallFrameTime = 0;
  // --- Reach and view (wb_man_reach.cpp) --------------------------------
  // Whether the own man could walk to the held man with this id (or to Man)
  // through free cells near them both; false on another map, on a boat
  // scene and for men too far apart. CanReachMan searches a window placed
  // one cell further up and left.
  bool CanReach(int32_t Id) const;
  bool CanReachMan(const Twb_Man& Man) const;
  // The ids of the other men near the own man, riders of a public carriage
  // left out: on battle, mini-game and ship-building scenes those of his map
  // within 400 pixels left and right and 300 up and down (at most 250),
  // elsewhere the men of the last frame's draw list (at most 251).
  std::vector<int32_t> CollectIdsInView() const;

  // The name repair of names the server sends: double-byte codes that are
  // not shown well become two symbols, NUL and blank one each; a text that
  // ends inside a pair becomes empty.
  static std::string FixNameText(const std::string& Text);
  // The names of a sect and of an organisation from their directories;
  // empty when not listed.
  static std::string GetSectName(int32_t SectId);
  static std::string GetOrgName(int32_t OrgId);

  int32_t ManCount = 0;   // men held
  int32_t UsedCount = 0;  // every slot from it on is empty

  // --- Shared pictures (wb_man_pictures.cpp), loaded when the manager is
  // made; an entry missing from its archive leaves its picture empty.
  // Arrays are 0-based: TenthPic[0] is the picture "1".
  // The named pictures "fgt001", "anm001", "anm014", "anm008", "anm012",
  // "anm021", "seaf68", "anm022" of the picture cache (-1 without one).
  int32_t SharedPics[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  std::unique_ptr<Twb_Mem8bit> KingPic, KingsPic;  // pic\king.mrg "king", "kings"
  std::array<std::unique_ptr<Twb_Mem8bit>, 6> TenthPic;  // pic\Tenth.mrg "1".."6"
  std::unique_ptr<Twb_Mem8bit> ChampionAuraPic;          // pic\KongFu3.mrg "184"
  std::array<std::unique_ptr<Twb_Mem8bit>, 6> GodPic;    // pic\EP15.mrg "God_bmp1".."6", keyed
  // 1-14: pic\FlashPic01.mrg (else FlashPic02) "610".."623", keyed, null
  // when neither has the entry; 15-17 empty; 18-24 pic\KongFu3.mrg.
  // Entries 1-14 are also the hit-number sheets of styles 1-14: one column
  // of 15 x 15 cells (plus, minus, then the digits).
  std::array<std::unique_ptr<Twb_Mem8bit>, 24> EffectPic;
  std::unique_ptr<Twb_Mem8bit> GlowPic;                 // pic\KongFu.mrg "076"
  std::array<std::unique_ptr<Twb_Mem8bit>, 4> AuraPic;  // pic\KongFu3.mrg "217", "238", "217", "218"
  int32_t OrgFirstPic = -1;                             // "org1st" of the picture cache
  // The seven flash effects of pic\GorpFlash01.mrg "Flash01".."Flash07".
  struct TFlashEffect {
    std::unique_ptr<Twb_Mem8bit> Picture;
    uint8_t FrameCount = 0, PlayMode = 0;
    int32_t Width = 0, Height = 0;
    int32_t Interval = 0;  // ms a frame
  };
  std::array<TFlashEffect, 7> FlashTable;
  // 16 x 16 of colour 520: a cell the lightness jump reaches.
  std::unique_ptr<Twb_PlainPic> JumpRangeCellPic;

  // The own man: one of the held characters, or nullptr.
  Twb_Man* MyRole = nullptr;

  // --- Walk planning of the own man (wb_man_plan.cpp) ----------------------
  // The own man's walk to a map point (X + Y even) around what blocks it,
  // in straight legs: on the ground (mode 0), on a scene (mode 1), the own
  // ship at sea, on the building grid of a headquarters or home map, and a
  // team member following his leader on the ground or a scene. Each leg is
  // walked (the team's walk while the own man leads it) and announced
  // through the stage controller's walk request; a leg at sea is sailed.
  void PlanWalkGround(int32_t X, int32_t Y);
  void PlanWalkScene(int32_t X, int32_t Y);
  void PlanSail(int32_t X, int32_t Y);
  void PlanWalkBuilding(int32_t X, int32_t Y);
  void FollowWalkGround(int32_t X, int32_t Y);
  void FollowWalkScene(int32_t X, int32_t Y);
  // The next leg of the route once the own man has stopped (the tick).
  void ContinueRoute();
  // The reach in cells of the readied lightness art by its class and level;
  // 0, with the notice, when it allows no jump.
  uint8_t GetJumpRange();
  // While the jump waits for its target: the reachable free ground cells
  // around the own man lit on the frame; computes the range when it is 0.
  void DrawJumpRange(int32_t ViewLeft, int32_t ViewTop);
  // The jump's target click: the jump request when the target's cell is
  // free and within the range.
  void JumpTo(int32_t X, int32_t Y);
  // Alt+J: the own man may leap (open map, no battle, no horse, not
  // aboard, not busy); he has the power to (the leap item worn or more
  // than 4 points of inner power); the next walking click leaps.
  bool CanLeap() const;
  static bool HasLeapPower();
  void ArmLeap();
  // The final point of the route and the first cell of the window it was
  // planned in.
  int32_t PathTargetX = 0, PathTargetY = 0;
  int32_t PathOriginCol = 0, PathOriginRow = 0;
  // The next click is a jump target; the jump's reach in cells (0 not
  // computed yet).
  uint8_t JumpMode = 0;
  uint8_t JumpRange = 0;

  // The own man's walk planning of one grid kind and one kind of leg.
  enum class TPlanGrid : uint8_t { Ground, Scene, Sea };
  enum class TLeg : uint8_t { Walk, Follow, Sail };

  // --- Markers and the flight of a couple (wb_man_markers.cpp) -------------
  // The 15-second marker over the held man with this id; nothing when he
  // is not held.
  void MarkMan(int32_t Id);
  // Clears the marker bit of the man in that slot.
  void UnmarkMan(int32_t Index);
  // The two framed hit animations (15 s and 10 s) on the man in that slot.
  void StartAnimationA(int32_t Index);
  void StartAnimationB(int32_t Index);
  // Prepares the flight loop of the man in that slot: hearts, the eight way
  // points around a centre 30 pixels to his left, his duration.
  void StartFlight(int32_t Index);
  // The couple flies: the one already flying (or A) leads, the other joins
  // on the opposite way point; both get the shorter duration. Nothing when
  // both fly or either is not held.
  void JoinFlight(int32_t IdA, int32_t IdB);
  // Both men come down; when only one flew both are cleared at once.
  void EndFlight(int32_t IdA, int32_t IdB);
  // Removes every trace of a flight from the man in that slot.
  void ClearFlight(int32_t Index);
  // The variant copied into every timed picture.
  uint8_t MarkVariant = 0;
  // The pictures of the timed pictures and the flight, loaded on first use
  // (8-bit, key colour 0; empty when the archive lacks the entry).
  std::unique_ptr<Twb_Mem8bit> MarkPic;
  std::unique_ptr<Twb_Mem8bit> YearMarkPic[2];
  std::unique_ptr<Twb_Mem8bit> SkillMarkPic[4];
  std::unique_ptr<Twb_Mem8bit> HeartPic[2];
  // After a sect or organisation list changed: every record of the player
  // directory (the held men's records among them) takes the name of its
  // sect (at most 8 bytes) or organisation (at most 20 bytes) as the
  // directory holds it now; empty when the directory holds none.
  void RefreshSectNames();
  void RefreshOrgNames();
  // The own man's facing 0-7 while he walks, else -1 (also without him).
  int32_t GetMyWalkDirection() const;
  // The own man's horse carried over a map change to or from map 8119 and
  // over a relayed scene change: its kind, name (at most 10 bytes) and two
  // values, the own character's horse byte, whether he rode, and the flag
  // that a horse is kept; EnterMap gives it back and clears the flag.
  uint8_t SavedHorseKind = 0;
  std::string SavedHorseName;
  int32_t SavedHorseLife = 0;
  int32_t SavedHorseStamina = 0;
  uint8_t SavedRoleHorseByte = 0;
  uint8_t HorseSaved = 0;
  uint8_t SavedRiding = 0;
  // Keeps the own man's horse, when he has one, for the next EnterMap.
  void SaveOwnHorse();
  // The man with this id, nullptr when absent.
  Twb_Man* FindMan(int32_t Id) const { return GetMan(IndexOf(Id)); }

private:
  void LoadSharedPictures();
  void PlanOnGrid(TPlanGrid Grid, int32_t X, int32_t Y, TLeg Leg);
  void ContinueOnGrid(TPlanGrid Grid);
  // One leg: walked (by the team while the own man leads it) and announced,
  // or sailed.
  void WalkLeg(int32_t X, int32_t Y, TLeg Leg);
  std::vector<std::unique_ptr<Twb_Man>> Men;
  // Id -> slot of every held man, so that a look-up costs no scan.
  TIdSlotMap<kCapacity> FSlotOfId;
  // The own man's id when he left the map, should the own character not
  // know it.
  int32_t FLeftOwnId = 0;
};

// A free point at Distance around X, Y (vertical distances counting double),
// the eight directions tried from the one across from StartDirection (a
// direction code, 0 up counter-clockwise to 7 up-right) to StartDirection
// itself; false, with FoundX and FoundY untouched, when none is free.
bool FindFreeSpotAround(int32_t X, int32_t Y, int32_t Distance, int32_t& FoundX, int32_t& FoundY,
                        uint8_t StartDirection);

// The reach in pixels of a work tool (an item code) from the man who holds
// it; 0 for a tool that reaches nothing.
int64_t ToolReach(uint32_t Tool);

// The offset a walk has made along one axis: Numerator (the axis's offset
// times speed times elapsed ms) over Length x 2000, truncated toward zero
// as the 80-bit arithmetic gives it. The reference divides in long double;
// WalkOffset takes the double quotient where it lies clearly between two
// integers and the reference elsewhere.
int64_t WalkOffset(int64_t Numerator, float Length);
int64_t WalkOffsetReference(int64_t Numerator, float Length);

// The one character manager; empty until the game world stage creates it.
