#pragma once
// Followers, pets and horses on the map, at their least: what their owner
// sets and reads (kind, name, position), the walk orders it gives and the
// presses the input routing hands them. Their pictures, menus, commands and
// own walking belong to their own work.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/map_object.h"

class Twb_Man;

// What every companion of a character holds: its kind, name and place.
class TCompanion : public TMapObject {
public:
  void SetKind(int32_t Kind) { FKind = Kind; }
  void SetName(const std::string& Name) { FName = Name; }
  // Walks behind the owner toward (X, Y); at its least it stands there.
  void FollowTo(int32_t X, int32_t Y) {
    FPosX = X;
    FPosY = Y;
  }
  // Stays where it stands.
  void Stop() {}
  void Tick() {}
  int32_t FKind = 0;
  std::string FName;
  int32_t FPosX = 0, FPosY = 0;
};

// An escort cart, bodyguard or mercenary following a character.
class Twb_Car : public TCompanion {
public:
  explicit Twb_Car(Twb_Man* Owner = nullptr) : FOwner(Owner) {}
  virtual void PaintChatter() {}
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
  // A double click on a scene object: the mercenary command.
  static void DblClick(TMapObject*) {}
  // The fight target id of the cart's owner (-1 without one).
  int32_t GetOwnerFightTargetId() const;
  Twb_Man* FOwner;
};

class Ttul_Pet : public TCompanion {
public:
  Ttul_Pet() = default;
  // The values the own character's pet setters mirror, and the bonus flag
  // of the carrying load.
  int32_t FMoney = 0, FGrowth = 0, FSkillExp = 0;
  uint8_t FTameness = 0, FSatiety = 0, FFatigue = 0, FLearning = 0, FStrength = 0;
  uint8_t FStamina = 0, FSpeed = 0, FMood = 0, FEmotion = 0, FIll = 0, FGrowthPoints = 0;
  int32_t FSkillValues[6] = {};
  uint8_t FBonus = 0;
  // Its mood face and speech.
  virtual void DrawOverlays() {}
  void Click() {}
  void MapPress(int32_t, int32_t) override { Click(); }
  // Both set: the pet stays where it is told and does not follow walks.
  uint8_t FStay1 = 0, FStay2 = 0;
  // Away from the own man: out on an errand, in training.
  uint8_t FOnErrand = 0, FInTraining = 0;
  bool IsAway() const { return FOnErrand != 0 || FInTraining != 0; }
};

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

class Twb_Horse : public TCompanion {
public:
  explicit Twb_Horse(Twb_Man* Owner = nullptr) : FOwner(Owner) {}
  // The ridden state of the horse.
  static constexpr uint8_t RiddenState = 3;
  // Into the ridden state.
  void Mount() { FState = RiddenState; }
  // Mounts or dismounts the own character.
  void ToggleRide() {}
  void RightPress() {}
  // Both presses are held back while the scene is busy, an event runs or a
  // window is modal.
  void MapPress(int32_t X, int32_t Y) override;
  void MapRightPress() override;
  Twb_Man* FOwner;
  uint8_t FState = 0;
  int32_t FSeatOffset = 0;  // how far up the rider sits
  // The values of the horse record; the map change keeps the first two.
  uint32_t FValue1 = 0;
  uint16_t FValue2 = 0, FValue3 = 0;
};

// The pet bank window (4 pages of 25 places, item codes), kept in a global
// while it exists; the pet life-skill window.
class Tzov_PetBankForm {
public:
  int32_t FPlaces[4][25] = {};
};
extern std::unique_ptr<Tzov_PetBankForm> PetBankForm;
class Tzov_PetLifeSkillForm {};
extern std::unique_ptr<Tzov_PetLifeSkillForm> PetLifeSkillForm;

// The character's pet: created when missing, given the kind and name and
// placed at the character's position.
void AttachManPet(Twb_Man& Man, int32_t Kind, const std::string& Name);
// Frees the character's pet.
void DetachManPet(Twb_Man& Man);
