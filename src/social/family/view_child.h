#pragma once
// The child card: one of the player's children who is not grown up yet, with
// its name, birthday, parents, guardian, intimacies and last visits, and a
// small animation of the child playing inside the card. It answers the
// request to visit a child (191/67); the same list, when the player asked to
// take a grown-up child back, becomes the choice list 255/117 instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

// One child of the children list of 191/67 (63 bytes on the wire).
struct TChildCardRecord {
  static constexpr size_t Size = 63;
  uint16_t Id = 0;
  uint8_t Guardian = 0;  // 1: the mother
  uint8_t Sex = 0;       // 1 boy, 2 girl
  uint8_t Stage = 1;     // 1 to 5, 5 grown up
  uint8_t Flag = 0;
  uint32_t Birthday = 0;  // game time in ke
  std::string Name, Father, Mother;  // GB
  uint8_t FatherIntimacy = 0, MotherIntimacy = 0;  // 0 to 16
};

// One entry of the visit list of 191/84 (18 bytes).
struct TChildVisitRecord {
  static constexpr size_t Size = 18;
  uint16_t Id = 0;
  double Father = 0, Mother = 0;  // date-times
};

// The children of a list body: a count byte and that many records. A stage 0
// reads as 1, one above 5 as 4. Raises EReadError on a short body.
std::vector<TChildCardRecord> ReadChildCardList(const std::string& Body);

// The text of a last visit: the date and time, "没有探视过" below 1.0,
// empty for a value that names no date of the years 1 to 9999.
std::string ChildVisitText(double Value);
// The intimacy 0..16 as a percentage, halves to even, with " %".
std::string ChildIntimacyText(uint8_t Value);
// The choice list text of the grown-up children to take back.
std::string ChildTakeBackListText(const std::vector<TChildCardRecord>& Children);

class TDorv_ViewChild : public Twb_Form {
public:
  static constexpr int32_t SpriteBoy = 10589, SpriteGirl = 10592;

  TDorv_ViewChild();

  Twb_Button* CloseButton = nullptr;
  Twb_Button* PreviousButton = nullptr;
  Twb_Button* NextButton = nullptr;

  std::vector<TChildCardRecord> FChildren;
  int32_t FIndex = 0;
  std::vector<TChildVisitRecord> FVisits;
  std::string FSexText, FBirthday, FGuardian, FFatherIntimacy, FMotherIntimacy, FFatherVisit,
      FMotherVisit;

  // The animation, in card coordinates and tick-clock milliseconds.
  struct TPoint2 {
    int32_t X = 0, Y = 0;
  };
  int32_t FX = 0, FY = 0;
  TPoint2 FOrigin, FTarget;
  int32_t FSpeed = 100;  // px per 2000 ms
  uint8_t FFrame = 0, FDirection = 0, FAction = 1;
  int32_t FSprite = 0;
  uint8_t FState = 1;
  bool FHidden = false;
  TPoint2 FWaypoints[6];
  TPoint2 FRide[3];
  int32_t FSpins = 0, FSpinTarget = 0;
  bool FDone = false;
  int32_t FLastWaypoint = 0;
  int32_t FWaypointMoves = 0, FFreeMoves = 0;
  bool FRiding = false;
  int32_t FRideStep = 0;
  bool FBubble = false;
  uint32_t FBubbleTime = 0;
  std::string FBubbleText;
  uint32_t FFrameTime = 0, FSpinTime = 0, FWalkTime = 0, FPauseTime = 0;

  // Mode 1 shows the minor children, mode 2 lists the grown-up ones to take
  // back; the card closes itself when it has nothing to show.
  void ShowChildren(uint8_t Mode, const std::string& Data);
  void SetVisitRecords(const std::string& Data);
  void ShowPrevious();
  void ShowNext();
  void Close();
  // One step of the animation (the start of every paint).
  void Animate();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void SetUpChild();
  void UpdateVisitTexts();
  void DrawRideTable();
  void NextTarget();
  void Pause();
  void Walk(uint32_t Now);
  int32_t RandomWaypoint();
  std::string ParentCall() const;
};
extern std::unique_ptr<TDorv_ViewChild> ViewChild;

// 191/67: a new card shows the list in Mode, the choice the player made in
// the list window before asking (the list window's tag); a card already
// open is left as it is.
void OpenChildCard(uint8_t Mode, const std::string& Body);
// 191/84: the visit records of the open card.
void RefreshChildCardVisits(const std::string& Body);
