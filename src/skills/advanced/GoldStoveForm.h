#pragma once
// The alchemy stove's windows: the stove and its instructions. The stove's
// chain of runs lives in the advanced skills' controller (HighLevelSkill.h).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu.h"

// The instructions of the alchemy stove (item 58256); its button opens the
// stove for a character who learnt alchemy.
class Tpelk_ExplainForm : public Twb_Form {
public:
  Tpelk_ExplainForm();
  Twb_Button* FButton = nullptr;
  void Show();
  void OpenStove();
  void CloseForm();
  void Paint() override;
};
extern std::unique_ptr<Tpelk_ExplainForm> ExplainForm;

// The alchemy stove: the level and experience, the progress of the current
// run and the six products of the shared list. A chain of runs starts one
// run, waits the run time, tells the server it is over, takes the product
// and starts the next until the count (or, with a servant, the money) is
// used up; the chain's count and product live in the controller.
class Tpelk_GoldStoveForm : public Twb_Form {
public:
  // 280, 120, 236 x 312 with its buttons and pictures. The recipe table
  // is made when a product is first chosen.
  Tpelk_GoldStoveForm();

  static constexpr uint32_t RunMs = 300000, MasterRunMs = 1000;

  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FStartButton = nullptr;
  int32_t FStove = -1, FHoverPlate = -1, FLevelBar = -1, FProgressFrame = -1, FProgressFill = -1;
  TRect FHoverRect;
  uint8_t FHoverOffset = 0;   // 0-27, the hint sliding down
  std::string FTitle;         // GB, by the alchemy kind
  int32_t FProduct = 0;
  int32_t FMaxCount = 0;      // runs the materials in the bags allow
  // The tick clock of the shown run's start; 0: no run shown, the chain
  // waits (a dismissed servant's message clears it too).
  uint32_t FRunStart = 0;
  uint8_t FMayFinish = 1;     // the finish request of this run may go

  // The first product of each kind and the minimum level of an option.
  static constexpr int32_t ToolProducts = 61537, PillProducts = 61531;
  static int32_t MinimumLevel(int32_t Option);
  // The money a servant's run needs (options 1-4 of kinds 1 and 2), 0
  // elsewhere.
  static int32_t ServantMoney(int32_t Option, uint8_t Kind);

  void Show();
  void CloseForm();
  void OpenRecipeList();
  void SelectRecipe(int32_t Option);
  void DrawRecipeMaterials(int32_t Row);
  void AnswerCount(bool OK, const std::string& Text);
  static bool IsAllDigits(const std::string& Text);
  void StartCompose();
  void DrawLevelHint();
  void Tick();
  // Stops the chain: no run, the plain cursor unlocked.
  void StopChain();
  // The progress fill's width for the run time so far.
  static int32_t ProgressWidth(uint32_t Elapsed);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Tpelk_GoldStoveForm> GoldStoveForm;
// The stove is made and registered when there is none, then shown.
Tpelk_GoldStoveForm& OpenGoldStove();
