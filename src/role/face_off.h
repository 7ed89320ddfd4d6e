#pragma once
// The appearance windows: two codes chosen with a "-" button, a slider and a
// "+" button each, a live preview of the character, OK and Cancel. The face
// change of the own character (Ttul_FaceOffForm, freed on close), of the own
// child (TZov_FaceOffForm) and the carpet and style of a player stall
// (TZov_FaceOffForm2); the two TZov_ windows are only hidden and kept. The
// server answers with the characters' appearance messages.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class Twb_ScrollButton;

// What the three windows share: the controls, the slider arithmetic and the
// preview animation.
class TFaceOffBase : public TSolidForm {
public:
  static constexpr int32_t FirstLeft = 87, FirstRight = 138;
  static constexpr int32_t SecondLeft = 248, SecondRight = 299;

  explicit TFaceOffBase(int32_t Left);

  uint32_t FFrameTime = 0;
  uint8_t FAction = 2;  // 2 standing, 3 to 6 other actions
  uint8_t FFrame = 0;
  Twb_Button* FFirstMinus = nullptr;
  Twb_Button* FFirstPlus = nullptr;
  Twb_Button* FSecondMinus = nullptr;
  Twb_Button* FSecondPlus = nullptr;
  Twb_ScrollButton* FFirstThumb = nullptr;
  Twb_ScrollButton* FSecondThumb = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  // A value on a slider of Left..Right for the range Min..Max, and back.
  static int32_t ValueAt(int32_t Position, int32_t Left, int32_t Right, int32_t Min, int32_t Max);
  static int32_t PositionOf(int32_t Value, int32_t Left, int32_t Right, int32_t Min, int32_t Max);
  // One step of the preview animation when more than 100 ms have passed;
  // Standing: the looks whose idle runs 2, a random 4-6, 3.
  void StepPreview(bool Standing);

protected:
  virtual void FirstPlus() = 0;
  virtual void FirstMinus() = 0;
  virtual void SecondPlus() = 0;
  virtual void SecondMinus() = 0;
  virtual void FirstDragged() = 0;
  virtual void SecondDragged() = 0;
  virtual void OKClick() = 0;
  virtual void CancelClick() = 0;
};

// The face and look windows of the own character and the own child.
class TFaceLookForm : public TFaceOffBase {
public:
  explicit TFaceLookForm(bool Reborn, bool Merchant);

  uint8_t FFace = 0;
  uint8_t FLook = 0;
  uint8_t FFaceMax = 4, FLookMax = 8;
  uint8_t FFaceMaxF = 132, FLookMaxF = 134;
  uint8_t FMode = 0;
  uint8_t FMerchant = 0;

  // Stores the mode and the two values, focuses the window and makes it
  // modal, sets the buttons and places the thumbs.
  void Open(uint8_t Face, uint8_t Look, uint8_t Mode);
  // The smallest and largest value of the sex of Value.
  int32_t FaceMin(int32_t Face) const;
  int32_t FaceMax(int32_t Face) const;
  int32_t LookMin(int32_t Look) const;
  int32_t LookMax(int32_t Look) const;

  void Paint() override;

protected:
  void FirstPlus() override;
  void FirstMinus() override;
  void SecondPlus() override;
  void SecondMinus() override;
  void FirstDragged() override;
  void SecondDragged() override;
  void SetButtons();
  void PlaceThumbs();
  // The look the preview draws.
  virtual uint8_t ShownLook() const { return FLook; }
};

class Ttul_FaceOffForm : public TFaceLookForm {
public:
  // The ranges follow the own character at creation: reborn, merchant.
  Ttul_FaceOffForm();
  void Open(uint8_t Face, uint8_t Look, uint8_t Mode);
  // Ends the modal state, unregisters the window and frees it.
  void Close();

protected:
  void OKClick() override;
  void CancelClick() override;
  uint8_t ShownLook() const override;
};
// Exists from an opening to OK or Cancel.
extern std::unique_ptr<Ttul_FaceOffForm> FaceOffForm;

class TZov_FaceOffForm : public TFaceLookForm {
public:
  TZov_FaceOffForm() : TFaceLookForm(false, false) {}

protected:
  void OKClick() override;
  void CancelClick() override;
};
// Made on the first opening and kept.
extern std::unique_ptr<TZov_FaceOffForm> ChildFaceOffForm;

// The carpet (1-10) and character style (1-16) of the own stall.
class TZov_FaceOffForm2 : public TFaceOffBase {
public:
  TZov_FaceOffForm2();

  uint8_t FCarpet = 1;
  uint8_t FStyle = 1;
  int32_t FCarpetPics[10] = {};

  void Open(uint8_t Carpet, uint8_t Style);
  void Paint() override;

protected:
  void FirstPlus() override;
  void FirstMinus() override;
  void SecondPlus() override;
  void SecondMinus() override;
  void FirstDragged() override;
  void SecondDragged() override;
  void OKClick() override;
  void CancelClick() override;
  void SetButtons();
  void PlaceThumbs();
};
// Made on the first opening and kept.
extern std::unique_ptr<TZov_FaceOffForm2> StallStyleForm;
