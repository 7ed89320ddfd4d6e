#pragma once
// The practice window: the player practises a martial art the character
// already knows. A click on a row checks the character and sends the
// practice request; the practice reply updates the role and the row. A label
// switches the automatic jing refill from the saved shortcut pages. Not
// modal: the player may chat and walk while practising.
//
// Also the three-way selector of the practice panel, whose buttons the
// scene's mouse move gives their cursors.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_ScrollButton;

// Whether a castrated character is barred from practising the art.
bool IsCastrationBarredArt(int32_t Art);

class TDorv_DrillWugon : public TSolidForm {
public:
  TDorv_DrillWugon();

  int32_t FTrackPic = -1;  // "scr004"
  int32_t FCount = 0;
  int32_t FSelected = -1;
  int32_t FRowsShown = 0;
  // The topmost visible row (the window's own FTop is its position).
  int32_t FTopRow = 0;
  std::vector<std::string> FNames;  // GB
  uint32_t FLastPracticeTick = 0;
  std::string FRefillLabel;         // GB
  uint16_t FLastArtId = 0;
  std::vector<int32_t> FIds, FLevels, FProficiency;
  int32_t FClickX = 0, FClickY = 0;
  uint8_t FIdle = 1;
  uint8_t FRefillOn = 0;
  // The scroll controls the input routing lets through: up, down, thumb and
  // close.
  Twb_GrBasic* FButtons[4] = {};
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  uint16_t FPracticeItem = 0;
  // Set by the input routing when a press left the practice cursor: the
  // practice cursor's time-up then does not press again.
  uint8_t FCancel = 0;

  // Fills the list from the learned arts; on the restricted practice map
  // only the arts that may be practised there, and with none the window
  // closes. Every opener passes Mode 0.
  void Open(uint8_t Mode);
  // Resumes an interrupted practice: refill on, the list scrolled back and
  // the row click replayed.
  void ResumePractice(bool Refill);
  // Ends practising and frees the window: DrillWugon lets go of it at once,
  // the window itself goes at the window manager's next flush.
  void Close();
  // The row of an art, -1 when the window does not list it.
  int32_t RowOf(int32_t ArtId) const;

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;

  void ScrollBy(int32_t Step);
  void PlaceThumb();
  void ThumbMoved();

private:
  void ToggleRefill();
  // The checks of kind-1 and kind-2 arts; true when the art may be sent.
  bool StoneWallPasses(int32_t Art);
  bool KindOneRequirementsPass();
  bool LevelCapPasses(int32_t Art, int32_t Level);
  bool KindTwoRequirementsPass(int32_t Art);
  // The basic skill (1..15) the art is practised with; 0 refused or none.
  int32_t MatchBasicSkill(int32_t Art, int32_t Level);
  void StartJointPractice(int32_t Level);
  void DrawRows();
};
// Exists while practising.
extern std::unique_ptr<TDorv_DrillWugon> DrillWugon;

// The openers' work: unless the window is open, makes it, notes the practice
// item (0 none), registers it and opens it.
void OpenPracticeWindow(uint16_t PracticeItem);
// Ends practising when the window is open: the abort before a scene change
// and the server's word that the joint-practice partner left.
void ClosePracticeWindow();

// The practice panel's choice among three ways (state 1, 2 or 3; 0 none),
// each with its button. Nothing in the client opens it yet: while it is
// absent the scene's mouse move skips it.
class TDorv_DrillSelect : public TSolidForm {
public:
  TDorv_DrillSelect();
  int32_t FState = 0;
  Twb_Button* FButtons[3] = {};
};
extern std::unique_ptr<TDorv_DrillSelect> DrillSelect;
