#pragma once
// The chat colours: the colour list window (TDorv_SetNoteColor) shows the
// eight chat channels, each in its colour word of the settings, and "重设"
// restores a fixed set; a click on a channel opens the colour chooser
// (TDorv_SelectColor), which edits that one 5-6-5 colour as red, green and
// blue numbers or by a click on its palette and swatches.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

// The GB name of channel row 0..7; empty outside.
std::string ChatColourRowName(int32_t Row);
// The colour "重设" writes into word Row 0..7.
TColor565 ResetChatColour(int32_t Row);

class TDorv_SetNoteColor : public Twb_Form {
public:
  // (290, 110), 260 x 350, "add011", close button at 264, 10.
  TDorv_SetNoteColor();

  Twb_CloseButton* FCloseButton = nullptr;

  // Focused and modal.
  void Open();
  // Ends the modal state and lets the window go.
  void Close();
  // The row 0..7 under the screen point, or -1.
  int32_t RowAt(int32_t X, int32_t Y) const;
  bool OnReset(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // A row opens the chooser on its colour; "重设" writes the fixed colours.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_SetNoteColor> Dorv_SetNoteColor;

class TDorv_SelectColor : public Twb_Form {
public:
  // (150, 70), 577 x 412, "clr001": the red, green and blue editors (at
  // most 2 bytes), OK and Cancel.
  TDorv_SelectColor();

  uint8_t FIndex = 0;  // the colour word 0..7
  TColor565 FColor = 0;
  uint8_t FRed = 0, FGreen = 0, FBlue = 0;
  Twb_Editor* FRedEditor = nullptr;
  Twb_Editor* FGreenEditor = nullptr;
  Twb_Editor* FBlueEditor = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  // Edits colour word Index: the components shown, focused and modal.
  void Open(uint8_t Index);
  // The colour into its word of the settings, then Close.
  void Accept();
  // Ends its modal state, lets the chooser go and makes the colour list
  // modal again.
  void Close();
  // The components from FColor into the editors as decimal texts.
  void ShowComponents();
  // FColor from the editors, an empty one counting 0. An editor whose text
  // is no number leaves the colour as it is.
  void ReadComponents();
  // Once a frame: a component too large is cleared; an editor whose number
  // differs from its component reads the editors. Empty editors wait.
  void CheckEditors();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // The palette or a swatch: the colour of the picture under the press.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_SelectColor> Dorv_SelectColor;

// The speaker menu's colour entry: the list made, registered and opened.
void OpenChatColours();
