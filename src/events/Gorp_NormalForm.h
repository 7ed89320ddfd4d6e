#pragma once
// The quiz and prize window, at its least: made for a mode, it keeps the
// question or prize group it was asked to show.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TGorp_NormalForm : public TSolidForm {
public:
  explicit TGorp_NormalForm(int32_t Mode) : FMode(Mode) {}
  // Hands the open window (if any) to the window manager to be freed and
  // clears its global.
  static void Close();
  void ShowQuestion(int32_t Question) { FQuestion = Question; }
  // One of the three prize groups (1-3).
  void ShowPrizeGroup(int32_t Group) { FPrizeGroup = Group; }
  // A text shown from 10, 10 in yellow (the tips).
  void ShowText(const std::string& Text) { FText = Text; }
  std::string FText;  // GB
  int32_t FMode;
  int32_t FQuestion = 0;
  int32_t FPrizeGroup = 0;
};
extern std::unique_ptr<TGorp_NormalForm> NormalForm;
