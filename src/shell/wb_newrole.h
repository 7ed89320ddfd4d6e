#pragma once
// The character creation window of stage 2. It has two phases: first a map
// of the world on which the player picks the starting region, then the
// creation form: name and nickname, birthday (month and day pop-ups), sex,
// head and body styles with an animated preview, seven attributes with free
// points that must all be spent, a button that asks the server for new base
// attributes, and the create button. The server decides on the name first;
// when it is free its answer makes the window send the creation body.
#include <cstdint>
#include <string>

#include "ui/wb_menu.h"

class Twb_NewRoleForm : public Twb_GrBasic {
public:
  Twb_NewRoleForm();

  // --- The start-place phase ---

  // The index (0..3) of the start region whose point lies near the screen
  // point (X, Y), in the order of the table; -1 when none is near.
  static int32_t PlaceNear(int32_t X, int32_t Y);
  // A press ends the phase; near a region's point it chooses that region.
  void ChoosePlace(int32_t X, int32_t Y);

  // --- Styles ---

  // Previous and next of the head and body choosers; a chooser stays within
  // the range of the current sex, the body chooser skips 5 and 131.
  void HeadStep(int32_t Delta);
  void BodyStep(int32_t Delta);
  // The sliders set the value proportionally to their position in the track
  // (screen X of the slider's left edge, window coordinates).
  void HeadSlide(int32_t X);
  void BodySlide(int32_t X);
  // The two sex buttons: 0 swaps to the other styles when the current ones
  // are of the first sex (below 128), 1 when they are of the second.
  void ChooseSex(int32_t Button);
  // Whether the previous (Delta -1) or next (+1) button can step.
  bool CanStepHead(int32_t Delta) const;
  bool CanStepBody(int32_t Delta) const;
  // The slider's left edge in window coordinates for the current value.
  int32_t HeadSliderX() const;
  int32_t BodySliderX() const;

  // --- Attributes ---

  // Free points by the server variant, base values from the stage
  // controller, every minus disabled, every plus enabled.
  void ResetAttributes();
  // Asks the server once for new base attributes.
  void Reroll();
  void AttrPlus(int32_t I);
  void AttrMinus(int32_t I);

  // --- Creating ---

  // The create button: the names are checked (a box on failure), all points
  // must be spent; then the name request goes and the window waits. Ignored
  // after an accepted press until the server refuses the name.
  void Submit();
  void SubmitTexts(const std::string& Name, const std::string& Nickname);
  // True when name and nickname may be sent.
  bool NamesAllowed(const std::string& Name, const std::string& Nickname) const;
  // The creation body: start place:2, name and nickname each with a length
  // byte, the seven attributes, head, body, birth month and day.
  std::string BuildCreateBody() const;

  // The start regions: their ids in the order of the map points.
  static constexpr int16_t StartPlaces[4] = {1305, 3304, 2802, 8105};
  static constexpr uint8_t SecondSex = 128;  // first style value of the second sex

  uint8_t FChoosingPlace = 1;
  int16_t FStartPlace = 1305;
  uint8_t FHead = 1, FHeadOther = 128;
  uint8_t FBody = 1, FBodyOther = 128;
  uint8_t FHeadMax = 4, FBodyMax = 8, FHeadMax2 = 132, FBodyMax2 = 134;
  int32_t FAttrMin = 15, FAttrMax = 30;
  int32_t FFreePoints = 5;
  int32_t FAttr[7] = {};
  int32_t FAttrBase[7] = {};
  bool FPlusEnabled[7] = {};
  bool FMinusEnabled[7] = {};
  uint8_t FRerollAsked = 0;
  uint8_t FSubmitted = 0;
  uint8_t FAnimState = 2, FAnimCount = 0;
  uint32_t FAnimTime = 0;
  int32_t FMonth = 1, FDay = 1;  // the birthday pop-ups' choices
  std::string FNameText, FNicknameText;
  std::string FAcceptedName;  // the name the server accepted
};
