// The introducer inputs of the wedding message (174, sub-codes 20 and 21):
// the account or the name of the player who introduced the own character,
// asked for by a hidden bonus window of mode 1, which sends the answer.
#include <iterator>
#include <memory>
#include <string>

#include "platform/gb_text.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "trade/bonus.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint8_t WedAskAccount = 20, WedAskName = 21;

const std::string& WedIntroducerPrefix() {
  static const char* const Prefixes[] = {
#define INTRODUCER_PREFIX(text) text,
#include "trade/introducer_prefixes.def"
#undef INTRODUCER_PREFIX
  };
  static_assert(std::size(Prefixes) == 5, "one prefix per edition flag and one for none");
  static const std::string none = Prefixes[4];
  static std::string chosen;
  if (!Form1) return none;
  const uint8_t flags[4] = {Form1->FEditionFlag1, Form1->FEditionFlag2, Form1->FEditionFlag3,
                            Form1->FEditionFlag4};
  for (size_t i = 0; i < 4; ++i)
    if (flags[i]) return chosen = Prefixes[i];
  return none;
}

// The introducer inputs answer a hidden bonus window of mode 1.
void WedAskIntroducer(bool Account) {
  if (Dorv_Bonus || !TextInputForm) return;
  Dorv_Bonus = std::make_unique<TDorv_Bonus>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_Bonus.get());
  Dorv_Bonus->Open(1, std::string());
  // Opened, then hidden at once: the queued show of Open is dropped too.
  if (MenuHandler) {
    MenuHandler->RemoveFromShowQueue(Dorv_Bonus.get());
    MenuHandler->SetFormVisible(Dorv_Bonus.get(), false);
  }
  TDorv_Bonus* bonus = Dorv_Bonus.get();
  if (Account) {
    TextInputForm->ShowTextInput(
        GB("请输入介绍人游戏帐号(※请填完整十码)"),
        [bonus](bool OK, const std::string& Text) { bonus->AccountEntered(OK, Text); }, TDialogOwner(*bonus));
    TextInputForm->FEditor->SetText(WedIntroducerPrefix());
  } else {
    TextInputForm->ShowTextInput(
        GB("请输入介绍人游戏中「名称」"),
        [bonus](bool OK, const std::string& Text) { bonus->NameEntered(OK, Text); }, TDialogOwner(*bonus));
  }
  if (MenuHandler) MenuHandler->SetModal(false, TextInputForm.get());
}

}  // namespace

void RegisterIntroducerHandlers(ReceiveTable& Table) {
  // The social folder splits 174 (it registers first).
  SubcodeTable& weddings = Table.Subcodes(174);
  weddings.Register(WedAskAccount, WedAskAccount, "RecvWedding",
                    [](Twb_StageCtrl&, uint8_t, const std::string&) { WedAskIntroducer(true); });
  weddings.Register(WedAskName, WedAskName, "RecvWedding",
                    [](Twb_StageCtrl&, uint8_t, const std::string&) { WedAskIntroducer(false); });
}
