#pragma once
// The music category window (TB_SetBackMusicForm): the player picks one of
// six fixed pieces or the default (the scene's own piece). A click on a
// category plays it at once; OK asks for confirmation and keeps the choice;
// Cancel and the close button go back to the music in force. At most one is
// open, in SetBackMusicForm; the command menu's music command opens it.
//
// The choice lives in MusicChoiceSet and MusicChoiceName, which the
// per-character settings save and load and the scene load reads: while a
// choice is set, its piece plays on every map.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

constexpr int32_t MusicCategoryCount = 7;
// Titles (UTF-8 here, GB at run time) and piece names by category; the last
// category is the default, the scene's own piece.
extern const char* const MusicCategoryTitles[MusicCategoryCount];
extern const char* const MusicCategoryNames[MusicCategoryCount];

extern bool MusicChoiceSet;
extern std::string MusicChoiceName;  // at most 20 characters

class TB_SetBackMusicForm : public Twb_Form {
public:
  // At 300, 80, 295 x 326 with picture "Cwugon2": the close button, the
  // seven cells from (370, 155) 25 pixels apart, OK and Cancel.
  TB_SetBackMusicForm();

  int32_t Selected = -1;  // the category last clicked
  std::string Title;      // GB
  Twb_Button* CloseButton;
  std::array<TB_Str, MusicCategoryCount> Items;
  Twb_Button* OKButton;
  Twb_Button* CancelButton;

  // Makes and registers the window unless it is open.
  static void Open();
  // Focuses the window (showing and raising it) and makes it modal.
  void Activate();
  // Ends the modal state, unregisters the window and lets it go (freed at
  // the next flush); SetBackMusicForm becomes empty.
  static void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // A press in a cell selects it; elsewhere nothing happens.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // Plays category Index (the scene's piece for the default) as a preview;
  // the choice does not change.
  void SelectItem(int32_t Index);
  // OK: asks to confirm a fixed piece; the default or no click clears the
  // choice and closes.
  void ConfirmClick();
  void ConfirmAnswer(bool OK, int32_t Tag);
  // Back to the chosen piece, or the scene's, then Close.
  void RestoreAndClose();
};

extern std::unique_ptr<TB_SetBackMusicForm> SetBackMusicForm;
