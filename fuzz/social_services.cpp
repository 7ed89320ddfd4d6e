// Feeds the fuzz bytes to the social services' messages (26, 62, 63, 70,
// 151, 175, 183) through the receive table, for the own character 1001 with
// a mercenary and bags of pieces. Input: records of a code choice byte
// (folded onto those codes), a 16-bit length n and n body bytes (cut short
// at the end). Whatever the bytes, the mercenary window browses inside its
// entries, the jail list's first row stays in range, the mail holders agree
// with their counts, money never wraps (it only drops, or takes a value the
// message carries) and the windows the messages open close again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "chat/mirt_mail.h"
#include "chat/mirt_mailwindows.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/services/jail_list.h"
#include "social/services/mercenary_form.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr uint8_t kCodes[] = {26, 62, 63, 70, 151, 175, 183};

struct World {
  World() {
    InstallGameSeams();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();
    RegisterAllHandlers(Table);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    MakeChatWindow();
    ControlForm = std::make_unique<Twb_ControlForm>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOwnId = 1001;
    PlayerRecord(1001).SetName("Own");
  }
  void Reset() {
    OwnRole->FMoney = 500;
    OwnRole->FCurMercenary = 1;
    for (int slot = 0; slot < 6; ++slot) {
      OwnRole->FBag3[slot] = TBagSlot{int16_t(slot % 2 ? 40322 : 30001), 1, 1, 1, 0, 0};
    }
    OwnRole->FBagTop[2] = 6;
    OwnRole->FBagItemCount[2] = 6;
  }
  void CloseWindows() {
    if (OKCancelForm->FVisible) OKCancelForm->CancelClick();
    if (MercenaryForm) MercenaryForm->Dismiss();
    if (PureListForm) MenuHandler->HideForm(PureListForm.get());
    MenuHandler->FlushQueues();
  }
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

void CheckHolder(const TMirt_Mail* Mail) {
  if (!Mail) return;
  const auto count = size_t(Mail->FCount);
  Check(Mail->FNames.size() == count && Mail->FSubjects.size() == count && Mail->FTexts.size() == count &&
        Mail->FReadFlags.size() == count);
}

// A charge lowers the money without wrapping; a message that stores the
// server's sum carries it as four bytes.
void CheckMoney(uint32_t Before, const std::string& Body) {
  const uint32_t now = OwnRole->FMoney;
  if (now <= Before) return;
  const char sum[4] = {char(now), char(now >> 8), char(now >> 16), char(now >> 24)};
  Check(Body.find(std::string(sum, 4)) != std::string::npos);
}

void CheckState() {
  CheckHolder(MailList.get());
  CheckHolder(MailRead.get());
  Check(OwnRole->FBagItemCount[2] >= 0 && OwnRole->FBagItemCount[2] <= 6);
  if (MercenaryForm) {
    const Ttul_MercenaryForm& w = *MercenaryForm;
    Check(w.FEntries.size() <= 255);
    if (w.FVisible && w.FPage != 6) Check(w.FCurrent >= 0 && size_t(w.FCurrent) < w.FEntries.size());
  }
  if (PureListForm) {
    const Ttul_PureListForm& j = *PureListForm;
    Check(j.FFirst >= 0 && j.FFirst <= std::max(0, j.FCount - j.FVisibleRows));
    Check(j.FNames.size() == size_t(j.FCount) && j.FTimes.size() == size_t(j.FCount));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  world.Reset();
  size_t pos = 0;
  while (pos + 3 <= Size) {
    const uint8_t code = kCodes[Data[pos] % sizeof kCodes];
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    const std::string body(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    const uint32_t moneyBefore = OwnRole->FMoney;
    try {
      world.Table.Dispatch(*StageCtrl, code, body);
    } catch (const std::exception&) {
      // A field cut short or a negative id: the drain drops the message.
    }
    MenuHandler->FlushQueues();
    CheckMoney(moneyBefore, body);
    CheckState();
  }
  world.CloseWindows();
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
