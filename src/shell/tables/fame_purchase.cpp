/*
 * Keeps the shop's codes and prices in one fixed array and checks membership by scanning it.
 */
#include "shell/tables/fame_purchase.h"

const TFamePurchase FamePurchaseList[8] = {
    {28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100},
};

bool IsFamePurchaseItem(uint16_t Code) {
  for (const TFamePurchase& record : FamePurchaseList)
    if (record.Code == Code) return true;
  return false;
}
