#pragma once
// The attribute window of merchant figures: the attribute window's frame,
// portrait and status picture with four pages of its own: identity and
// pools, attributes and organisation, the practice points, and the three
// merchant skills with one status line (the last entry of the list).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_CloseButton;
class Twb_RandomPath;

class Twb_InfoForm2 : public Twb_Form {
public:
  static constexpr int32_t PageCount = 4;

  Twb_InfoForm2();
  ~Twb_InfoForm2() override;

  int32_t FStatePics[8] = {};
  int32_t FPage = 0;  // kept while the window is closed
  int32_t FLastPage = 3;
  std::vector<int32_t> FStatusList;
  std::unique_ptr<Twb_RandomPath> FPath;
  Twb_Button* FPrevButton = nullptr;
  Twb_Button* FNextButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_FixedLabel* FNameLabel = nullptr;
  // The value labels of each page's rows, in the order of their tables; page
  // 3: level and experience of the three skills.
  Twb_FixedLabel* FValues[PageCount][16] = {};
  Twb_FixedLabel* FStatusLine = nullptr;
  std::vector<Twb_GrBasic*> FPageControls[PageCount];

  void Refresh();
  void PrevPage();
  void NextPage();
  void ShowPage();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
// Exists while the world stage runs (hidden until opened).
extern std::unique_ptr<Twb_InfoForm2> InfoForm2;
