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

#include "ui/wb_menu_controls.h"

// The small plus or minus button of one attribute: a press (enabled only)
// shows the pressed half of its picture for two frames and calls OnClick
// with its tag.
class Twb_AddButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  int32_t FPressedFrames = 0;
};

class Twb_NewRoleForm : public Twb_Form {
public:
  Twb_NewRoleForm();

  // --- The start-place phase ---

  // The index (0..3) of the start region whose point lies near the screen
  // point (X, Y), in the order of StartPlaces; -1 when none is near.
  static int32_t PlaceNear(int32_t X, int32_t Y);
  // A press ends the phase; near a region's point it chooses that region.
  void ChoosePlace(int32_t X, int32_t Y);

  // --- Styles ---

  // Previous and next of the head and body choosers; a chooser stays within
  // the range of the current sex, the body chooser skips 5 and 131.
  void HeadStep(int32_t Delta);
  void BodyStep(int32_t Delta);
  // The sliders set the value proportionally to their position in the track
  // (X of the slider's left edge, window coordinates); 5 snaps to 4 and 131
  // to 130.
  void HeadSlide(int32_t X);
  void BodySlide(int32_t X);
  // The two sex buttons: 0 swaps to the kept styles when the current ones
  // are of the first sex (below 128), 1 when they are of the second.
  void ChooseSex(int32_t Button);
  bool CanStepHead(int32_t Delta) const;
  bool CanStepBody(int32_t Delta) const;
  // The slider's left edge in window coordinates for the current value.
  int32_t HeadSliderX() const;
  int32_t BodySliderX() const;
  // The face portrait of the current head style in the interface pictures,
  // drawn beside the preview at (315, 198); -1 when there is none.
  int32_t HeadPicture() const;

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
  // True when name and nickname may be sent.
  bool NamesAllowed(const std::string& Name, const std::string& Nickname) const;
  // The creation body: start place:2, name and nickname each with a length
  // byte, the seven attributes, head, body, birth month and day.
  std::string BuildCreateBody() const;
  // The month and day of the birthday pop-ups (1 without them).
  int32_t Month() const;
  int32_t Day() const;

  // --- Drawing and the mouse ---

  void Paint() override;
  // The map phase takes every hit; the form is hovered over its picture.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // The map phase: the press chooses; the form: a press on a slider grabs it.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  // The map phase shows the hand near a start place.
  int32_t GetCursor() override;
  // The preview's animation state after the tick clock moved to Now.
  void Animate(uint32_t Now);
  // The composed character of the chosen body at (580, 310) of the window.
  void DrawPreview();

  // The start regions: their ids in the order of the map points.
  static constexpr int16_t StartPlaces[4] = {1305, 3304, 2802, 8105};
  static constexpr uint8_t SecondSex = 128;  // first style value of the second sex

  uint8_t FChoosingPlace = 1;
  int16_t FStartPlace = 1305;
  int32_t FMapPicture = -1;
  int32_t FPlacePictures[4] = {-1, -1, -1, -1};
  uint8_t FHead = 1, FHeadOther = 128;
  uint8_t FBody = 1, FBodyOther = 128;
  // The upper ends of the style ranges (of the first and of the second sex)
  // and the highest value an attribute can be raised to.
  static constexpr uint8_t FHeadMax = 4, FBodyMax = 8, FHeadMax2 = 132, FBodyMax2 = 134;
  static constexpr int32_t FAttrMax = 30;
  int32_t FFreePoints = 5;
  int32_t FAttr[7] = {};
  int32_t FAttrBase[7] = {};
  Twb_AddButton* FPlus[7];
  Twb_AddButton* FMinus[7];
  uint8_t FRerollAsked = 0;
  uint8_t FSubmitted = 0;
  uint8_t FAnimState = 2, FAnimCount = 0;
  uint32_t FAnimTime = 0;
  std::string FAcceptedName;  // the name the server accepted

  Twb_Editor* FNameEdit;
  Twb_Editor* FNicknameEdit;
  Twb_Button* FMonthButton;
  Twb_Button* FDayButton;
  Twb_Button* FSexButtons[2];
  Twb_Button* FHeadPrev;
  Twb_Button* FHeadNext;
  Twb_Button* FBodyPrev;
  Twb_Button* FBodyNext;
  Twb_Button* FRerollButton;
  Twb_Button* FCreateButton;

private:
  // The buttons of the choosers follow the values.
  void UpdateChoosers();
  int32_t FSliderPicture = -1;
  int32_t FDragging = 0;  // 1 the head slider, 2 the body slider
  int32_t FDragGrab = 0;  // where in the slider the mouse took it
};
