#pragma once
// The permit window of the own resource area: the players authorised to
// work in it (at most four, from message 189/9) and the button that starts
// the target pick for authorising another one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Tpelk_PermitWorkerForm : public Twb_Form {
public:
  // 300, 200, 238 x 200, border 8, "add003", the two buttons, no names.
  Tpelk_PermitWorkerForm();

  // An area has four worker slots, and the window has room for four name
  // rows between its title and its button.
  static constexpr size_t WorkerSlots = 4;

  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FAuthoriseButton = nullptr;
  // GB, in message order: the newest WorkerSlots names. Each list the
  // server sends while the window is open appends its names, so without
  // the bound a repeated list would grow the window without end.
  std::vector<std::string> FNames;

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
// names the player directory knows are appended (the newest four kept), and
// the window is shown.
void ShowPermitList(uint16_t Area, const std::vector<int32_t>& Ids);
