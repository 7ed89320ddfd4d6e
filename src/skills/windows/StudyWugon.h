#pragma once
// The study window: the player spends learning points to raise a martial art
// or a basic skill under a teacher, a master on the map (mode 0), a player
// master (mode 1) or a copied book (mode 2). The left list shows what the
// teacher offers, the right list what the own character knows; the server
// answers each request with the study reply. One instance at a time, held in
// StudyWugon while it is open.
//
// The lists hold the basic skills 8014 and 8015 exchanged relative to the
// server and the role: every id leaving in a request and every id of a reply
// crosses that border through ExchangeStudyId.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/wb_menu.h"

class Twb_ScrollButton;

// 8014 and 8015 exchanged; any other id as it is.
int32_t ExchangeStudyId(int32_t Id);

class TDorv_StudyWugon : public TSolidForm {
public:
  // Builds the window and its controls and notes the own character's
  // position and map.
  TDorv_StudyWugon();

  uint32_t FOpenX = 0, FOpenY = 0;
  uint32_t FOpenMap = 0;
  int32_t FTeachCount = 0, FOwnCount = 0;
  int16_t FTeachRowsShown = 0;
  int16_t FTeachSel = -1;
  int16_t FOwnRowsShown = 0;
  int16_t FOwnSel = -1;
  int32_t FTeachTop = 0, FOwnTop = 0;
  int16_t FSpentPoints = 0;
  std::vector<std::string> FOwnNames;  // GB
  std::vector<int32_t> FOwnIds, FOwnLevels, FOwnProficiency;
  uint8_t FTeachPicked = 0;
  uint8_t FMouseInTeachList = 0;
  Twb_Button* FTeachUp = nullptr;
  Twb_Button* FTeachDown = nullptr;
  Twb_Button* FOwnUp = nullptr;
  Twb_Button* FOwnDown = nullptr;
  Twb_ScrollButton* FTeachThumb = nullptr;
  Twb_ScrollButton* FOwnThumb = nullptr;
  uint32_t FLastRequestTick = 0;
  uint32_t FTimedStudyTick = 0;
  std::string FSectName;  // GB
  uint32_t FEnteredPoints = 0;
  int32_t FQuickSpendWait = 0;
  int16_t FStudyArtId = 0;
  uint8_t FMode = 0;
  uint32_t FTeacherId = 0;
  uint8_t FReady = 1;
  std::string FMasterName;  // GB
  std::vector<int32_t> FTeachIds, FTeachMaxLevels;
  std::vector<std::string> FTeachNames;  // GB

  // The opener's filling of the teacher list: one offered art (list id).
  void AddTeachArt(int32_t ListId, int32_t MaxLevel);
  // Fills the own list from the role, sets the rows shown, focuses the
  // window and makes it modal. Mode 1 sets the player-master mode.
  void Open(uint8_t Mode);
  // The study reply: five decimal numbers, each followed by "@" (server id,
  // level, proficiency, learning points, jing). A text that does not cut
  // into five numbers is ignored.
  void ApplyStudyReply(const std::string& Text);
  // The number input's answer to the right press.
  void LearnPointsEntered(bool OK, int32_t Points);
  // The close button: held 5,000 ms after an unanswered request; otherwise
  // the window lets go of itself and sends the available switch.
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void DblClick() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // The timers of one frame: the timed study, the quick-spend limit and the
  // quick-spend start.
  void RunTimers();
  // Scrolling of the two lists (buttons and thumbs).
  void ScrollTeach(int32_t Step);
  void ScrollOwn(int32_t Step);
  void PlaceThumbs();
  void TeachThumbMoved();
  void OwnThumbMoved();

private:
  bool OwnCellMoved() const;
  // The refusal of the selected art's level (cap or battle experience),
  // empty when it may be raised; SelectedOwnIndex -1 for an unlearned art.
  std::string LevelRefusal(int32_t OwnIndex) const;
  int32_t SelectedOwnIndex() const;
  bool SlotTestFails(int32_t OwnIndex) const;
  // True when the requirement text refused (and was shown).
  bool RequirementRefused() const;
  // The request of the selected art with Points, by mode.
  void SendStudy(uint32_t MasterId, int32_t ServerId, uint32_t Points);
  void StoreIntoRole(int32_t ServerId, int32_t Level, int32_t Proficiency, bool New);
  void DrawRows();
  void DrawRoleValues();
};

// Exists while the study window is open.
extern std::unique_ptr<TDorv_StudyWugon> StudyWugon;

// The openers' work: unless a study window is open, makes one, offers each
// (server id, maximum level) pair, names the teacher, registers the window,
// sends the busy switch and opens it in Mode.
void OpenStudyWindow(uint8_t Mode, uint32_t TeacherId, const std::string& MasterName,
                     const std::vector<std::pair<int32_t, int32_t>>& Offered);

// Quick spending of learning points, which a pill switches on in the command
// menu: the server's go (from now the study window's request waits its
// time, under the locked cursor 11) and the end of the mode, by the server's
// word or after the limited run of the strongest pill.
void StartQuickSpendCursor();
void EndQuickSpend();
