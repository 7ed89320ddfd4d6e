/*
 * Runs the yes/no window of the house features and builds the scroll bar other house windows
 * share. The window copies its mode from the plot handler once, and that mode selects the layout,
 * the texts and the message sent on OK. Prices, names and slots are read from the handler at each
 * paint and press, so they must be set before the window opens and stay valid while it shows.
 */
#include "housing/house_windows.h"

#include <string>

#include "chat/wb_noteform.h"
#include "housing/home_handle.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

std::unique_ptr<Tpelk_OkCancelForm> PelkOkCancelForm;

namespace {

void WindowNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

// Without a plot handler this gives 0, the buy layout; painting then stops after the background
// and OK merely closes.
uint8_t ConfirmMode() { return HomeHandle ? HomeHandle->FConfirmMode : 0; }

void ConfirmText(int32_t X, int32_t Y, const std::string& Gb) {
  DrawControlText(0, X, Y, 0, 0x001F, 0, 194, 12, Gb, true);
}

}  // namespace

// The mode is asked for twice because the base class is built before FMode holds a value.
Tpelk_OkCancelForm::Tpelk_OkCancelForm()
    : Twb_PromptForm(300, 200, 194, 133, ConfirmMode() == 0 ? "add006" : "add004", true),
      FMode(ConfirmMode()) {
  const bool simplified = IsSimplifiedChinese(false);
  const bool buy = FMode == 0;
  FOkButton = AddButton<Twb_Button>(simplified ? "flw002s" : "flw002", buy ? 36 : 30, buy ? 96 : 89);
  FCancelButton = AddButton<Twb_Button>(simplified ? "flw003s" : "flw003", buy ? 142 : 112, buy ? 96 : 89);
  FOkButton->OnMouseDown = [this] { OnOk(); };
  FCancelButton->OnMouseDown = [this] { Close(); };
}

void Tpelk_OkCancelForm::Show() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_OkCancelForm::Close() { DisposeFormSlot(PelkOkCancelForm, this); }

// A window still open keeps the mode it was made with, since only the constructor reads it.
void OpenHouseConfirm() { MadeAndRegistered(PelkOkCancelForm).Show(); }

void Tpelk_OkCancelForm::OnOk() {
  if (!HomeHandle) return Close();
  Tpelk_homeHandle& home = *HomeHandle;
  const uint32_t money = OwnRole ? OwnRole->FMoney : 0;
  switch (FMode) {
    case 0: {
      if (home.HasMaxPlots()) {
        WindowNotice("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地");
      } else if (money >= PlotTableRow(home.FClickedIndex).LandPrice) {
        const uint16_t map = uint16_t(home.FClickedMap);
        // The map goes low byte first, then the plot: map 21000 (0x5208) and plot 5 give the bytes
        // 08 52 05.
        std::string payload{char(map & 0xFF), char(map >> 8), char(home.FClickedPlot & 0xFF)};
        if (MsgSender) MsgSender->SendHouse01(payload);
      } else {
        WindowNotice("你的金钱不足, 购买失败");
      }
      // Buying closes the window even after a refusal, while a refusal in modes 2 and 5 returns
      // early and leaves it open.
      return Close();
    }
    case 2:
      // Money equal to the instalment is enough.
      if (money < home.FLoanInstalment) return WindowNotice("你的金钱不足, 缴贷失败");
      if (MsgSender) MsgSender->SendHouse0D();
      return Close();
    case 3:
      if (MsgSender) MsgSender->SendHouse13(std::string(1, char(home.FWantedSlot)));
      // Close frees this window, so what follows must not touch its members; CloseStall is static
      // and needs none.
      Close();
      return Tpelk_RegraterForm::CloseStall();
    case 4:
      if (MsgSender) MsgSender->SendHouse12(std::string(1, char(home.FWantedSlot)));
      return Close();
    case 5: {
      int row = 0;
      const int32_t weight = GetItemRecord(uint16_t(home.FSaleItem), row).Weight;
      // The weight must stay strictly below the maximum: at load 90 of 100 an item of 9 passes and
      // one of 10 is refused. A missing role is refused with the same notice.
      const bool room = OwnRole && weight + OwnRole->GetLoad() < int32_t(OwnRole->GetMaxLoad()) &&
                        OwnRole->CountUsedSlots(0) < 300;
      if (!room) return WindowNotice("空间或负重不足");
      if (MsgSender) MsgSender->SendHouse16(std::string(1, char(home.FSaleSlot)));
      return Close();
    }
    default:
      return Close();
  }
}

void Tpelk_OkCancelForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (!HomeHandle) return;
  const Tpelk_homeHandle& home = *HomeHandle;
  const int32_t x = FLeft, y = FTop;
  switch (FMode) {
    case 0: {
      const Rpelk_EmptySpace& row = PlotTableRow(home.FClickedIndex);
      ConfirmText(x + 12, y + 15, row.Address);
      ConfirmText(x + 55, y + 45, GB("此地价") + std::to_string(row.LandPrice) + GB(" 两"));
      ConfirmText(x + 53, y + 76, GB("欲购买请点选确定"));
      break;
    }
    case 2:
      ConfirmText(x + 40, y + 15, GB("贷款期数") + "6" + GB("期"));
      ConfirmText(x + 35, y + 40,
           GB("第") + std::to_string(home.FLoanLeft) + GB("期") + std::to_string(home.FLoanInstalment) + GB(" 两"));
      ConfirmText(x + 31, y + 65, GB("欲缴纳请点选确定"));
      break;
    case 3:
      ConfirmText(x + 20, y + 15, GB("收购品名: ") + home.FWantedName);
      ConfirmText(x + 20, y + 40, GB("收购数量: ") + std::to_string(home.FWantedQty));
      ConfirmText(x + 20, y + 65, GB("收购总额: ") + std::to_string(home.FWantedTotal));
      break;
    case 4:
      ConfirmText(x + 28, y + 32, GB("你确定要取消收购"));
      ConfirmText(x + 40, y + 65, home.FWantedName);
      break;
    case 5:
      ConfirmText(x + 28, y + 32, GB("你确定要取消贩卖"));
      ConfirmText(x + 40, y + 65, home.FSaleName);
      break;
    default:
      break;
  }
}

Twb_ScrollBar* NewHouseScrollBar(Twb_GrBasic* Parent, int32_t Left, int32_t Top) {
  auto* bar = new Twb_ScrollBar(Parent);
  bar->SetBounds(Left, Top, 26, 166);
  bar->FUpPicture = MenuPictureNumber("scr001");
  bar->FDownPicture = MenuPictureNumber("scr002");
  bar->FThumbPicture = MenuPictureNumber("scr003");
  bar->FArrowWidth = 18;
  bar->FArrowHeight = 20;
  bar->FThumbWidth = 26;
  bar->FThumbHeight = 20;
  // The 166 repeats the height set above, leaving a track of 110; change both together.
  bar->FTrackLength = 166 - 56;
  return bar;
}
