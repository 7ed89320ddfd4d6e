#pragma once
// The lottery windows that NPC services open, at their least until the
// luck games are built: the three-number lottery (its number editor takes
// the focus) and the lotto results, whose closing ends the map effect that
// opened them.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TVW_LotteryHandle : public TSolidForm {
public:
  // Shown with its number editor focused.
  void FocusNumberEditor() { ++FEditorFocuses; }
  int32_t FEditorFocuses = 0;
};
extern std::unique_ptr<TVW_LotteryHandle> VW_LotteryHandle;

class TB_Num_Gift_Form : public TSolidForm {
public:
  static void CreateOnce();
  // Ends the map effect, drops the modal state, unregisters and frees it.
  void Close();
  // What the lotto messages give it; kept as it came until the window is
  // built.
  void SetDrawResults(uint16_t Count, const std::string& Records);
  void AddTicketList(uint8_t ListKind, uint16_t Count, const std::string& Payload);
  void ShowPrizePool(uint16_t Draw, const std::string& Pool);
  int32_t FTicketLists = 0;
  uint16_t FPoolDraw = 0;
};
extern std::unique_ptr<TB_Num_Gift_Form> B_Num_Gift_Form;
void ShowLottoGiftForm();
