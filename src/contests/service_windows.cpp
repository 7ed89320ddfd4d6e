/*
 * Defines the owning pointers of several contest windows, null until one is made, and the purchase
 * list, where code 0 marks an empty record and never matches.
 */
#include "contests/service_windows.h"

std::unique_ptr<TEminentFight_SelectNpc> EminentFight_SelectNpc;
std::unique_ptr<Tzov_FamousSelNpc> Zov_FamousSelNpc;
std::unique_ptr<Tzov_SelectNpcRole> Zov_SelectNpcRole;
std::unique_ptr<Tzov_FamousFight> Zov_FamousFight;
std::unique_ptr<Tzov_Famous_BuyItem> Zov_Famous_BuyItem;
TFamePurchase FamePurchaseList[8];

bool IsFamePurchaseItem(uint16_t Code) {
  for (const TFamePurchase& record : FamePurchaseList)
    if (record.Code != 0 && record.Code == Code) return true;
  return false;
}
