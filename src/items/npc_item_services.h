#pragma once
// What NPC services call of the items subsystem, at its least until it is
// built: the record-art answer and the item lists of the shared list window.
#include <cstdint>

// The answer to the record-art question: on OK the martial art is recorded
// into the notebook item (the request comes with the items' own work).
void OnRecordArtConfirm(bool OK);
extern int32_t RecordArtAnswers;  // OK answers taken, until built

// Fills and shows the shared list window for an item-use or NPC-service
// list kind; at its least the kind is kept.
void OpenItemListPopup(int32_t Owner, int32_t ListKind);
extern int32_t LastItemListKind;
