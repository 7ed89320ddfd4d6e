#pragma once
// The Q-pet rows of message 183 (pet slots and care, errands, training and
// outings, the pet bag and the pet trade) and the pet bag's upkeep.
#include <cstdint>
#include <string>

class SubcodeTable;
class Twb_StageCtrl;

// Registers sub-codes 10-43 (and 44) in the message's sub-code table.
void RegisterQPetHandlers(SubcodeTable& Table);

// The pet bag of the stage controller: the entry goes into the first free
// place of the errand copy, then of the bag, each searched row by row; a
// full array drops it. True when the bag (not the copy) took it.
bool AddPetBagItem(Twb_StageCtrl& Stage, uint16_t Item, uint16_t Durability, uint8_t Charges);
// Clears the first entry of each array holding these three values; true
// when the bag held one.
bool RemovePetBagItem(Twb_StageCtrl& Stage, uint16_t Item, uint16_t Durability, uint8_t Charges);
// Sets the charges of the first entry of each array of this item and
// durability.
void UpdatePetBagItemCharges(Twb_StageCtrl& Stage, uint16_t Item, uint16_t Durability, uint8_t Charges);
