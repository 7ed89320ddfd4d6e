#pragma once
// The lotto windows that NPC services open, at their least until the
// luck games are built: the lotto number choice and the lotto results,
// whose closing ends the map effect that opened them.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TB_SelectNumForm : public TSolidForm {
public:
  // Made once and registered; later calls keep it.
  static void CreateOnce();
  int32_t FPage = 0;
  void Close();
};
extern std::unique_ptr<TB_SelectNumForm> B_SelectNumForm;
// Shows the number choice visible, focused and modal on its first page.
void ShowLottoNumberForm();

class TB_Num_Gift_Form : public TSolidForm {
public:
  static void CreateOnce();
  void Close();
};
extern std::unique_ptr<TB_Num_Gift_Form> B_Num_Gift_Form;
void ShowLottoGiftForm();
