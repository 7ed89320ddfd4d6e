// The command-menu commands of the pets: the pet's status window; the shark
// race menu, which holds the command cells and buttons back.
#include <memory>

#include "frame/command_table.h"
#include "net/wb_msgsender.h"
#include "pets/pet_status_window.h"
#include "pets/shark_rooms.h"
#include "ui/wb_menu_type.h"

void Pets::RegisterCommands(TCommandTable& Table) {
  // The frame has refused a missing or absent pet.
  Table.Register(2017, "pet status", [](Twb_CommandForm&) {
    if (!PetForm) {
      PetForm = std::make_unique<Ttul_PetForm>();
      if (MenuHandler) MenuHandler->AddForm(PetForm.get());
    }
    if (MsgSender) MsgSender->SendPetCommand19();
    PetForm->Open();
  });
  Table.RegisterWindow(TFeatureWindow::FishFightMenu, "shark race menu", SharkRaceMenuShown);
}
