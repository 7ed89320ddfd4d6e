#include "pets/service_windows.h"

std::unique_ptr<Ttul_PetStoreForm> Tul_PetStoreForm;
std::unique_ptr<TB_DevilForm> B_DevilForm;
std::unique_ptr<Ttul_PetTradeForm> PetTradeForm;
std::unique_ptr<Ttul_PetListForm> PetListForm;

void Ttul_PetTradeForm::RemoveEntry(uint16_t Item, uint16_t Durability, uint8_t Charges) {
  for (auto at = FEntries.begin(); at != FEntries.end(); ++at)
    if (at->Item == Item && at->Durability == Durability && at->Charges == Charges) {
      FEntries.erase(at);
      return;
    }
}
