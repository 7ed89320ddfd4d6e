#pragma once
// The prize choice windows on the choice-list frame: the slot machine's
// prizes (one of group A, three of B, five of C, dealt into its 22 ring
// cells) and the lotto exchange menu (one pick in each of four prize
// tiers, sent with the claim).
#include <memory>
#include <string>

#include "games/luck/choice_list.h"

class TZov_Laba_Select2 : public TChoiceListForm {
public:
  static constexpr int32_t Cells = 22;
  TZov_Laba_Select2();
  // Made and registered when missing, filled and shown modal.
  static void Open();
  void Close() override;
  // Nine picks: sent, dealt into the role's ring cells, and the window closes.
  void Submit() override;

protected:
  std::string Refusal(size_t Group) const override;
};
extern std::unique_ptr<TZov_Laba_Select2> Zov_Laba_Select2;

class TZov_Lotto2 : public TChoiceListForm {
public:
  TZov_Lotto2();
  // Made and registered when missing, filled from the control panel's prize
  // counts and shown modal.
  static void Open();
  void Close() override;
  // One pick a tier: the claim for the results window's draw and claim kind.
  void Submit() override;

protected:
  std::string Refusal(size_t Group) const override;
};
extern std::unique_ptr<TZov_Lotto2> Zov_Lotto2;
