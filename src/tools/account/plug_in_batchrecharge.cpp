#include "tools/account/plug_in_batchrecharge.h"

std::unique_ptr<TForm4> Form4;

void TForm4::AddCardResult(const std::string& Card, uint8_t Result, const std::string& Text) {
  if (Result == 8) {
    FResendCard = Card;
    return;
  }
  if (FResults.size() >= ResultLimit) FResults.pop_front();
  FResults.push_back(Card + " " + Text);
}
