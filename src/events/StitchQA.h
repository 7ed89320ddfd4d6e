#pragma once
// The quiz contest window: the server's question with four answers (message
// 50/12), the player marks one and confirms, the window sends the answer
// and hides until the next question. After the results (50/14) the same
// window shows the totals and its confirm button closes it. The close
// button quits the contest. The map's quiz game end (the scene) also
// unregisters and frees it.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

class Tzov_StitchQA : public Twb_Form {
public:
  static constexpr uint8_t NoAnswer = 10;
  static constexpr size_t QuestionBytes = 100, LineBytes = 30;
  static constexpr int32_t LineCount = 4;

  // At (180, 60), 500 x 400, "ash006"; confirm, busy and quit buttons.
  Tzov_StitchQA();

  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FBusyButton = nullptr;
  Twb_CloseButton* FQuitButton = nullptr;
  int32_t FMarkOn = -1;   // "ash010", the chosen answer's mark
  int32_t FMarkOff = -1;  // "ash009", the others'
  uint8_t FSelected = NoAnswer;  // answer line 0-3
  uint8_t FEnded = 0;            // 1 once the results arrived
  std::string FQuestion;         // GB, at most 100 bytes
  std::string FLines[LineCount]; // GB, at most 30 bytes each

  // After the results: closes. Otherwise sends the marked answer (1-4, 11
  // with none) and hides.
  void ConfirmClick();
  void ContestBusyClick();
  // Quits the contest: the request, the notice, the character's quiz flag
  // cleared, the window closed.
  void QuitClick();
  // Ends the modal state and lets the global go; freed at the next flush.
  void Close();
  void ShowModal();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // A press on answer line i marks it.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The answer line (0-3) under the screen point, -1 for none.
  int32_t LineAt(int32_t X, int32_t Y) const;
  // Whether the screen point lies around the quit button, where the
  // warning shows.
  bool NearQuitButton(int32_t X, int32_t Y) const;
};
extern std::unique_ptr<Tzov_StitchQA> StitchQA;
