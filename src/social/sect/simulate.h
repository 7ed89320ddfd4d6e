#pragma once
// The sect help pages (TDorv_Simulate) that some sect and teaching
// commands show before they run: pages of dat\Simulate.dat with up to five
// numbered choices leading to other pages or to a final message, a back
// button, an example pop-up (TDorv_SimulatePop) and the notes on sect
// trainees. The final message (TDorv_MessageForm) hands back to the command
// that asked once its OK is pressed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

// One page of the file (1799 bytes).
struct TSimulatePage {
  static constexpr size_t Bytes = 1799;
  static constexpr int32_t Choices = 5;
  std::string Text;
  std::string ChoiceTexts[Choices];
  // 0 final choice, 1 no action, L of 2 or more: page L - 1.
  uint8_t Links[Choices] = {};
  std::string Example;
  static TSimulatePage Read(const std::string& Record);
};

// The pages of a Simulate.dat image: only the whole pages its count names
// and its length holds; a count below 1 gives none.
std::vector<TSimulatePage> ReadSimulatePages(const std::string& File);

// The example pop-up: four parts of the page's example text.
class TDorv_SimulatePop : public Twb_PopForm {
public:
  static constexpr int32_t Parts = 4;
  TDorv_SimulatePop();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t, int32_t, int32_t) override {}

  std::string FParts[Parts];
  uint8_t FRows[Parts] = {};
};

class TDorv_Simulate : public TSolidForm {
public:
  static constexpr int32_t LineBytes = 54, RowPitch = 20;
  // Visited pages kept for going back; the oldest go first.
  static constexpr size_t HistoryMost = 256;

  // Value is kept and not used.
  // The command menu passes a value; the help pages need none.
  explicit TDorv_Simulate(int32_t Value);
  ~TDorv_Simulate() override;

  // Loads the pages, lays out page 0, focused and modal.
  void Open();
  void LoadPages();
  void LayoutPage();
  void SetExample(const std::string& Text);
  // Closes the help and shows the final text in the message window, whose
  // OK runs FOnFinished.
  void Finish(const std::string& Text);
  void Close();
  // The shown choice (1-5) under the screen point, 0 none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;
  const TSimulatePage& CurrentPage() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  std::vector<TSimulatePage> FPages;
  int32_t FCurrentPage = 0;
  std::vector<int32_t> FHistory{0};
  uint8_t FShown[TSimulatePage::Choices] = {};
  int32_t FRows[TSimulatePage::Choices] = {};
  int32_t FLines[TSimulatePage::Choices] = {};
  std::unique_ptr<TDorv_SimulatePop> FPop;
  // The command that asked for the help goes on.
  std::function<void()> FOnFinished;

private:
  void DrawTraineeNotes();
  // The button (0 back, 1 example, 2 trainee) under the point, -1 none.
  int32_t ButtonAt(int32_t X, int32_t Y) const;
  int32_t FHoveredChoice = 0, FHoveredButton = -1;
};
extern std::unique_ptr<TDorv_Simulate> Dorv_Simulate;

class TDorv_MessageForm : public TSolidForm {
public:
  TDorv_MessageForm();
  // Stores the text, focused and modal.
  void ShowText(const std::string& Text);
  // OK: unregistered and freed, then the help's continuation.
  void Close();
  void Paint() override;

  std::string FText;
  std::function<void()> FOnClosed;
};
extern std::unique_ptr<TDorv_MessageForm> Dorv_MessageForm;
