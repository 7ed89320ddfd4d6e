#pragma once
// The companions of a character on the map: the followers (escort carts,
// passengers, mercenaries, companions and the master), the Q-pet and the
// horse. The owner creates them, tells them where to walk, stops and ticks
// them; the map draws them and hands them the presses.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/map_object.h"


class Twb_Man;

// What every companion of a character holds: its kind, name and place.
class TCompanion : public TMapObject {
public:
  void SetName(const std::string& Name) { FName = Name; }
  int32_t FKind = 0;
  std::string FName;
  int32_t FPosX = 0, FPosY = 0;
};

// A follower walking behind a character: escort carts and caravans,
// escorted passengers, the hired mercenary, named companions and the
// master. The owner creates it, tells it where to walk and ticks it; the
// map draws it; a click makes a passenger or mercenary speak, a double
// click on the own mercenary opens the mercenary window.
class Twb_Car : public TCompanion {
public:
  explicit Twb_Car(Twb_Man* Owner = nullptr) : FOwner(Owner) {}
  // Kind, category, picture, name and the white name colour.
  void SetKind(int32_t Kind);
  const std::string& GetName() const { return FName; }
  // Valuable cargo: the owner may not ride while it follows him.
  bool IsValuableEscort() const;
  // The fight target id of the cart's owner (-1 without one).
  int32_t GetOwnerFightTargetId() const;
  // The owner walks towards (X, Y): the follower walks to its formation
  // place there.
  void FollowTo(int32_t X, int32_t Y);
  void Stop();
  // Walk, animation and the speech timer; once per frame from the owner.
  void Tick();
  void Draw(int32_t ViewLeft, int32_t ViewTop);
  void DrawSpeech();
  void DrawName();
  // A passenger's or mercenary's line for a left click.
  void SpeakOnClick();
  // Shows Text in the speech box for 2000 ms.
  void Say(const std::string& Text);
  // The own mercenary's double click: the mercenary window.
  void OpenMercenaryCommand();

  void MapPress(int32_t, int32_t) override { SpeakOnClick(); }
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  void PaintLabel() override { DrawName(); }

  // The mercenary's line for the rolls drawn: R (0-6 for the own
  // mercenary, 0-8 for another's), K (the season or festival line drawn
  // after it) and K2 (the line of a month without festivals). Empty for a
  // month above 11.
  std::string MercenaryLine(int32_t R, int32_t K, int32_t K2, int32_t Month, int32_t Day) const;
  // A passenger's line for roll R (0-8); empty for none.
  std::string PassengerLine(int32_t R) const;
  bool IsOwn() const;

  Twb_Man* FOwner;
  int32_t FSayOffsetX = 0, FSayOffsetY = 0;
  uint8_t FSayOn = 0;
  uint32_t FSayTime = 0;
  std::string FSayText;
  uint16_t FNameColor = 0xFFFF;
  int32_t FCategory = 0;
  int32_t FPicture = 0;
  int32_t FDestX = 0, FDestY = 0;
  uint32_t FMoveStart = 0;
  uint32_t FFrameTime = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FMoving = 0;
  uint8_t FDirection = 0;
  uint8_t FFrame = 0;
  // Eight frames of its walk, 120 ms apart.
  static constexpr uint8_t FFrameCount = 8;
  static constexpr uint16_t FFrameInterval = 120;
};

// The Q-pet walking beside a character: the own character's pet and those
// of other players. The owner drives it (Tick every frame, FollowTo when he
// starts a walk, Stop when he stops); the map draws it. The own pet also runs
// the care clock, wanders off while away on an errand, asks the server when
// the errand time has run out and shows a face when it comes back.
class Ttul_Pet : public TCompanion {
public:
  explicit Ttul_Pet(Twb_Man* Owner = nullptr);
  ~Ttul_Pet() override;
  // Back to the state of a new companion (the owner is kept).
  void Reset();
  // The kind 52001-52019 with its picture and follow offsets (drawn side A
  // or B at random) in the scene mode of the moment; another kind is only
  // stored.
  void SetKind(int32_t Kind);
  // Walks to its place beside the owner walking to (X, Y).
  void FollowTo(int32_t X, int32_t Y);
  void WalkTo(int32_t X, int32_t Y);
  void Stop();
  void Tick();
  // The own pet's care clock: hunger, tiredness and the mood kind.
  void CareTick();
  void Draw(int32_t ViewLeft, int32_t ViewTop);
  void DrawOverlays();
  void DrawName();
  void Click();
  void Say(const std::string& Text);
  // The own pet's errand or outing begun at Start has run its time.
  bool IsErrandOver(uint32_t Start);
  // A voice line for a click; empty for kinds that say nothing.
  std::string PickVoiceLine();
  // A line of the chat window's history, "<Q宝讯息>" first; Urgency 0-2.
  static void PostPetMessage(const std::string& Text, int Urgency);
  // The night glow of growth stage Stage centred on the screen point.
  void DrawAura(int32_t X, int32_t Y, int32_t Stage);
  // One wandering step while the pet is away.
  void WanderStep(int32_t ViewLeft, int32_t ViewTop);
  bool IsOwn() const;

  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  void PaintLabel() override { DrawName(); }
  void MapPress(int32_t, int32_t) override { Click(); }

  int32_t FPicture = 0;
  Twb_Man* FOwner = nullptr;
  int32_t FStartX = 0, FStartY = 0;
  int32_t FDestX = 0, FDestY = 0;
  uint8_t FWalking = 0;
  // Copies of the own pet's slot.
  uint8_t FTameness = 0;
  int32_t FGrowth = 0;
  uint8_t FSatiety = 0, FFatigue = 0, FLearning = 0, FStrength = 0, FStamina = 0, FSpeed = 0;
  uint8_t FMood = 0, FMoodKind = 0, FGrowthPoints = 0;
  uint8_t FFrame = 0, FFrameCount = 8;
  int32_t FFrameInterval = 120;
  uint32_t FWalkStart = 0, FLastFrameTime = 0;
  uint8_t FSpeaking = 0;
  uint32_t FSpeechStart = 0;
  std::string FSpeech;
  int32_t FSpeechX = -53, FSpeechY = 0;
  uint16_t FNameColour = 0;
  int32_t FOffsetX = 30, FOffsetY = 30, FOffsetZ = 0;
  uint32_t FCareTime = 0, FCareInterval = 120000;
  int32_t FSkillExp = 0;
  int32_t FLifeSkillExp[6] = {};  // sell, buy, deposit, repair, deliver, search
  // The return timer on the tick clock: started (when ready) as the errand
  // runs out, ready again once it has reported 3 s.
  uint32_t FReturnTimerStart = 0;
  uint8_t FReturnTimerReady = 1;
  uint8_t FReturnArmed = 1;
  uint8_t FDirection = 0;  // 0 up, counter-clockwise to 7 up-right
  uint8_t FErrands[6] = {};  // sell, buy, deposit, repair, deliver, search
  uint8_t FPlay = 0, FPlayTimer = 0;
  uint8_t FHappyReturn = 0, FFaceShown = 0;
  uint8_t FOut = 0, FReturning = 0, FLost = 0, FTraining = 0;
  uint32_t FReturnTime = 0;
  int32_t FFacePicture = -1;
  int32_t FErrandElapsed = 0;
  uint8_t FLargeBag = 0;  // item 58205 on the pet
  // Both set: the pet stays where it is told and does not follow walks.
  uint8_t FStay1 = 0, FStay2 = 0;
  bool IsAway() const { return FOut != 0 || FTraining != 0; }
  void ClearErrandFlags();
};

// The growth stage of the own current pet's night glow: 2 above 99999, 3
// above 79999, 4 above 39999, 1 above 9999, else 0.
int32_t GetQPetAuraStage();
// The pet kinds 52001-52019.
constexpr int32_t FirstPetKind = 52001, LastPetKind = 52019;

// A kind of the horse table: its name (UTF-8 here, GB through GB()), its
// lifespan in game-time ke, stamina maximum, picture (the sprite it is
// drawn and raced with) and the stable's fee.
struct THorseKind {
  const char* Name;
  int32_t Lifespan;
  uint16_t StaminaMax, Picture, StableValue;
};
// The horse kind 0-5; nullptr for any other value.
const THorseKind* HorseKindOf(int32_t Kind);
// The picture of a horse of kind 0-5 under a rider of look RiderLook: the
// kind's picture, or the one 6 further on for looks 6-8 and 132-134 (the
// second set of horse pictures, whose saddle fits those figures); -1 for
// another kind.
int32_t HorsePicture(int32_t Kind, uint8_t RiderLook);

// A character's horse. Not ridden, it walks last in his followers'
// formation; the own player's ride command brings it to him and asks the
// server to mount; ridden, it stands under him. Its label shows the name
// and, for the own horse, attack, life and stamina.
class Twb_Horse : public TCompanion {
public:
  explicit Twb_Horse(Twb_Man* Owner = nullptr) : FOwner(Owner) {}
  static constexpr uint8_t StandingState = 0, FollowingState = 1, ComingState = 2, RiddenState = 3;
  // Kind 0-5: the table's name, stamina maximum and picture.
  void SetKind(int32_t Kind);
  const std::string& GetName() const { return FName; }
  // The owner walks towards (X, Y): the horse takes the last formation
  // place there.
  void FollowTo(int32_t X, int32_t Y);
  void Stop();
  // Walks to the owner to be mounted.
  void StartMount();
  void SetRidden();
  void RequestDismount();
  // The own player's riding command.
  void ToggleRide();
  // The own horse's menu: rename or discard, opened through HorseMenuOpener.
  void OpenNameWindow();
  void Tick();
  void Draw(int32_t ViewLeft, int32_t ViewTop);
  void DrawName();
  bool IsOwn() const;
  // Both presses are held back while the scene is busy, an event runs or a
  // window is modal.
  void MapPress(int32_t X, int32_t Y) override;
  void MapRightPress() override;
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  void PaintLabel() override { DrawName(); }

  Twb_Man* FOwner;
  uint8_t FMountSent = 0;
  int32_t FPicture = 0;
  int32_t FStamina = 0, FStaminaMax = 0;
  int32_t FLifeLeft = 0;  // the own horse record's life value
  int32_t FDestX = 0, FDestY = 0;
  uint32_t FMoveStart = 0;
  uint32_t FFrameTime = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FState = StandingState;
  uint8_t FDirection = 0;
  uint8_t FFrame = 0;
  // Eight frames of its walk, 120 ms apart.
  static constexpr uint8_t FFrameCount = 8;
  static constexpr uint16_t FFrameInterval = 120;
};

// The character's pet: created when missing, given the kind and name and
// placed at the character's position.
void AttachManPet(Twb_Man& Man, int32_t Kind, const std::string& Name);
// Frees the character's pet and clears his pet field.
void DetachManPet(Twb_Man& Man);

// Opens the own horse's menu (rename or discard), making it the first time;
// set by the horse windows' owner (pets). Unset, there is no menu to open.
extern void (*HorseMenuOpener)();
