#pragma once
// The new-year greeting card: a picture window with one of six greetings,
// drawn at random when the card is made. Any press on it closes it.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TZov_ReadBeatifyCard : public TSolidForm {
public:
  // 376 x 251 at (250, 140), picture "Beatify", a greeting 1-6 at random.
  TZov_ReadBeatifyCard();

  uint8_t FGreeting = 1;  // 1-6
  int32_t FPicture = -1;

  // Focuses the card and makes it modal.
  void Show();
  // Releases the modal state, unregisters and frees the card.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;

  // Line 1-7 of greeting 1-6 (GB); empty for an empty line.
  static std::string GreetingLine(int32_t Greeting, int32_t Line);
};
// The one card while it is open.
extern std::unique_ptr<TZov_ReadBeatifyCard> ReadBeatifyCard;

// The card item's use: refused in battle, nothing while a card is open;
// else the card is made, registered and shown and the bag-3 piece Place is
// used (-1: no piece).
void OpenGreetingCard(int32_t Place);
