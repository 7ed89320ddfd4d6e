#pragma once
// The permit window of the own resource area: the players authorised to
// work in it (at most four, from message 189/9) and the button that starts
// the target pick for authorising another one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Tpelk_PermitWorkerForm : public Twb_Form {
public:
  // 300, 200, 238 x 200, border 8, "add003", the two buttons, no names.
  Tpelk_PermitWorkerForm();

  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FAuthoriseButton = nullptr;
  std::vector<std::string> FNames;  // GB, in message order

  void Show();
  // In a team: a notice; otherwise the authorising target pick. The window
  // closes either way.
  void StartAuthorise();
  void CloseForm();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Tpelk_PermitWorkerForm> PermitWorkerForm;

// The permit list of Area: the window is made and registered when there is
// none, the first four ids go into the area's worker slots in order, the
// names the player directory knows are appended, and the window is shown.
void ShowPermitList(uint16_t Area, const std::vector<int32_t>& Ids);
