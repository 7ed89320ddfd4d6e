#pragma once
// The lotto results window that NPC services open, at its least until the
// luck games are built: its closing ends the map effect that opened it.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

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
