#pragma once
// The guardian god window: the god shown (the stage controller's current
// shrine), its figure, level, six effects, experience and devotion, and its
// services (offerings, following, dismissal, possession and its end); and
// the point window in which the god's effect points are allocated. Both
// only read the god records that message 169 keeps and send requests.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_AddButton;
class Twb_Button;

// The god's effect value as the window shows it: effect 1 the value x 7,
// effect 2 x 11, effects 3 and 4 x 4 tenths of a percent and 5 and 6 x 3,
// written with one decimal and "%" ("0%" for 0).
std::string GodEffectText(int32_t Effect, uint8_t Value);

class TZov_God_Angel : public Twb_Form {
public:
  TZov_God_Angel();

  // Offer, offer flowers, follow, dismiss, possession, end possession,
  // effect points.
  std::array<Twb_Button*, 7> FButtons{};
  Twb_Button* FCloseButton = nullptr;
  uint32_t FStepTime = 0;
  int32_t FFrame = 0;
  int32_t FBackground = -1;  // "m9_005"
  int32_t FBar = -1;         // "Life07"

  // Focused and modal.
  void Show();
  // Leaves the modal state, unregisters the window and lets its global go.
  void Close();

  void Offer();
  void OfferFlowers();
  void Follow();
  void Dismiss();
  void Possess();
  void EndPossession();
  void OpenPoints();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void DrawGod();
};
extern std::unique_ptr<TZov_God_Angel> Zov_God_Angel;

class TZov_God_Angel_Point : public Twb_Form {
public:
  static constexpr int32_t Effects = 6;
  // An effect takes points while its value and the points allocated to it
  // together stay at or below this.
  static constexpr int32_t EffectCeiling = 68;

  TZov_God_Angel_Point();

  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FOKButton = nullptr;
  std::array<Twb_AddButton*, Effects> FPlus{}, FMinus{};
  std::array<int32_t, Effects> FAllocated{};
  int32_t FFree = 0;
  int32_t FBackground = -1;  // "m9_022"
  int32_t FSeparator = -1;   // "Life07"

  void Show();
  void Close();
  // Effect 1-6.
  void Increase(int32_t Effect);
  void Decrease(int32_t Effect);
  void Confirm();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TZov_God_Angel_Point> Zov_God_Angel_Point;
