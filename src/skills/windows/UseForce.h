#pragma once
// The small modal window in which the player spends internal force on one
// of up to ten actions: restoring jing, qi or shen, healing inner wounds,
// light-foot, forcing the acupoints, expelling poison, medicine on another
// player, and two healing techniques only some characters see. Each action
// is one request with its kind; the server carries it out.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TDorv_UseForce : public TSolidForm {
public:
  static constexpr uint8_t NoRow = 100;

  TDorv_UseForce();

  uint8_t FLastRow = 7;         // 7 plus one per extra row shown
  uint8_t FHealRow = NoRow;     // the classic's healing row, 8, or 100
  uint8_t FAcupointRow = NoRow; // acupoint healing, 8 or 9, or 100

  // Adds the extra rows the character's arts allow, focuses the window and
  // makes it modal.
  void Open();
  // Leaves the modal state and frees the window.
  void Close();
  // The target pick of acupoint healing: a known character under the mouse
  // gets the request; the window closes either way.
  void PickHealTarget();

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;

private:
  // Each runs one row's action and answers whether the window stays (the
  // light-foot teleport and the acupoint pick settle the window themselves).
  bool HealInnerWounds();
  bool LightFoot();
  void SpendOnShare(uint8_t Kind);
  void HealWithClassic();
  bool StartAcupointHealing();
  int32_t RowAt(int32_t X, int32_t Y) const;
};
// Exists while the window is open (or hidden during the acupoint pick).
extern std::unique_ptr<TDorv_UseForce> UseForce;

// The commands that open the window: refused without 20 internal force or
// without a readied internal force; otherwise the window is made when
// absent, registered and opened.
void OpenInnerForceWindow();
