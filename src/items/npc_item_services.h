#pragma once
// What NPC services call of the items subsystem, at its least until it is
// built: the record-art answer and the item lists of the shared list window.
#include <cstdint>
#include <string>

// The answer to the record-art question: on OK the martial art is recorded
// into the notebook item (the request comes with the items' own work).
void OnRecordArtConfirm(bool OK);
extern int32_t RecordArtAnswers;  // OK answers taken, until built

// Fills and shows the shared list window for an item-use or NPC-service
// list kind with its data text (kind 6: an attribute weapon's key); at its
// least the kind and the text are kept.
void OpenItemListPopup(int32_t Owner, int32_t ListKind, const std::string& Data = std::string());
extern int32_t LastItemListKind;
extern std::string LastItemListData;
