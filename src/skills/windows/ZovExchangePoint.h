#pragma once
// The special-skill point window: the character's five special skills (绝技,
// resistances) with their points and the points left, a plus button per
// skill that asks the confirmation panel to add one point. The server
// decides and reports the new values.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_AddButton;
class Twb_CloseButton;
class Twb_RandomPath;

// A portrait of the role pictures: its group and index.
struct TPortraitRef {
  int32_t Group = 0;
  int32_t Index = 0;
};

class Tzov_ExchangePoint : public Twb_Form {
public:
  static constexpr int SkillCount = 5;
  static constexpr int SkillMaximum = 80;
  static constexpr uint16_t LearnPointsNeeded = 16300;

  // At (150, 30), 523 x 458, "inf007"; the plus buttons of rows 1 to 5.
  Tzov_ExchangePoint();
  ~Tzov_ExchangePoint() override;

  // inf001, inf002, inf003, inf008 and the markers inf004, inf005, inf006,
  // inf009: the body figure and its wandering marker by condition.
  int32_t BodyPictures[4] = {-1, -1, -1, -1};
  int32_t MarkerPictures[4] = {-1, -1, -1, -1};
  Twb_CloseButton* CloseButton = nullptr;
  Twb_AddButton* AddButtons[SkillCount + 1] = {};  // 1 to 5 used, tag = row
  Twb_FixedLabel* NameLabel = nullptr;
  std::unique_ptr<Twb_RandomPath> PathMover;  // wanders the marker over the body

  // The name of special skill Row (1 to 5), GB; empty outside.
  static std::string SkillName(int32_t Row);
  // The most points the five may hold together: 250 after rebirth, else 210.
  static int32_t PointLimit();
  // The points the five hold together.
  static int32_t UsedPoints();
  // The portrait of a figure code (the own man's) and the role's figure.
  static TPortraitRef PortraitOf(uint8_t Figure, uint8_t RoleFigure);
  // The condition the body figure shows: 0 (inf001) with states 5 or 11-27,
  // 1 (inf002) with states 2-4 or 6-8, 3 (inf008) castrated, else 2 (inf003).
  static int32_t Condition();

  // The plus of Row: refused without 16,300 learning points or at 80
  // points; otherwise the confirmation panel asks, unless it is up.
  void AddClick(int32_t Row);
  // Focus and modal state, unless the confirmation panel holds them.
  void KeepModal();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Ends the modal state, unregisters and frees the window.
  void Close();
};
extern std::unique_ptr<Tzov_ExchangePoint> ZovExchangePoint;

// NPC service 130: "无剩余绝技点数" once the five hold the limit less one or
// more (249 after rebirth, else 209), otherwise the window, made and
// registered when missing.
void OpenExchangePoint();
