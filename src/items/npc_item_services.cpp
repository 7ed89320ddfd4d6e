/*
 * Keeps requests in globals: OK answers are counted, while a new list request overwrites the last.
 */
#include "items/npc_item_services.h"

int32_t RecordArtAnswers = 0;
int32_t LastItemListKind = 0;
std::string LastItemListData;

void OnRecordArtConfirm(bool OK) {
  if (OK) ++RecordArtAnswers;
}

void OpenItemListPopup(int32_t Owner, int32_t ListKind, const std::string& Data) {
  (void)Owner;
  LastItemListKind = ListKind;
  LastItemListData = Data;
}
