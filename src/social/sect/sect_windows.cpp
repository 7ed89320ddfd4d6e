/*
 * Keeps the data of the sect rules and the sect chronicle in two modal windows, each held in its
 * own global slot. Fill or Open stores the data and then takes focus; Close gives the window up
 * through its slot, so its members must not be touched afterwards.
 */
#include "social/sect/sect_windows.h"

#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TDorv_FactionRule> Dorv_FactionRule;
std::unique_ptr<TDorv_MyFactionRecord> Dorv_MyFactionRecord;

namespace {

// Both windows' close button: the form's own close.
template <class Form>
void AddSectCloseButton(Form* Window, int32_t Left) {
  auto* close = new Twb_CloseButton(Window);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(Left, 20, 16, 16);
  close->OnMouseDown = [Window] { Window->Close(); };
}

void FocusModal(Twb_Form* Window) {
  // Without a menu handler the data is still stored, only focus and modality are left out.
  if (!MenuHandler) return;
  MenuHandler->FocusControl(Window);
  MenuHandler->SetModal(true, Window);
}

}  // namespace

// Any mode other than 1 becomes 2, so an unexpected value never gives the master's view.
TDorv_FactionRule::TDorv_FactionRule(uint8_t Mode) : FMode(Mode == 1 ? 1 : 2) {
  SetBounds(150, 60, 500, 450);
  AddSectCloseButton(this, 460);
}

void TDorv_FactionRule::Fill(const std::string& Block) {
  FBlock = Block.substr(0, BlockBytes);
  FocusModal(this);
}

void TDorv_FactionRule::Close() { DisposeFormSlot(Dorv_FactionRule, this); }

TDorv_MyFactionRecord::TDorv_MyFactionRecord() {
  SetBounds(150, 60, 500, 450);
  AddSectCloseButton(this, 460);
}

void TDorv_MyFactionRecord::Open(const std::string& Data) {
  FData = Data;
  FocusModal(this);
}

void TDorv_MyFactionRecord::Close() { DisposeFormSlot(Dorv_MyFactionRecord, this); }
