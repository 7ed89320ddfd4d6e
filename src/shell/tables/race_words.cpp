#include "shell/tables/race_words.h"

#include "platform/gb_text.h"

// Tables and places one to ten have their number words; a number past them
// is written in digits, so a notice never reads "第桌".
std::string TableNumberWord(int32_t Number) {
  static constexpr const char* Words[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  return Number >= 1 && Number <= 10 ? GB(Words[Number - 1]) : std::to_string(Number);
}

std::string StakeUnit(uint8_t Kind) {
  if (Kind == 1) return GB("青岚币");
  if (Kind == 2) return GB("娱乐币");
  return std::string();
}
