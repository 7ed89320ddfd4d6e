// The house input window: names, prices and signboard texts by the plot
// handler's input mode.
#include <algorithm>
#include <cstdint>
#include <string>

#include "chat/wb_noteform.h"
#include "engine/CommonUtils.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

// Asks for one typed value at a time in a small modal window and sends the matching house message.
// HomeHandle's FInputMode decides the prompt, how the text is checked and which message goes out,
// so a caller sets the mode and the fields that go with it before opening the window. Longer
// dialogues are chains of windows: a tenant's or buyer's name is looked up, the id is kept in
// HomeHandle, and a new window in a price mode sends both together.
std::unique_ptr<Tpelk_InPutForm> PelkInPutForm;

namespace {

void InputNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

std::string InputLe16(uint32_t Value) { return {char(Value & 0xFF), char((Value >> 8) & 0xFF)}; }
// Low byte first: 70000 is 0x11170 and becomes the bytes 70 11 01 00.
std::string InputLe32(uint32_t Value) { return InputLe16(Value) + InputLe16(Value >> 16); }

// The id of the player the directory holds under Name; false when none.
bool PlayerIdOfName(const std::string& Name, uint32_t& Id) {
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) return false;
  Id = uint32_t(player->FId);
  return true;
}

// A price of the rent and land inputs: a decimal number of the signed
// 32-bit range, not negative; anything else is refused.
bool PriceOf(const std::string& Text, uint32_t& Price) {
  int32_t value = 0;
  // Zero passes as a price. On refusal Price keeps what it held, and OnOk returns without closing,
  // so the player can correct the text.
  if (!TryDecimalToInt(Text, value) || value < 0) return false;
  Price = uint32_t(value);
  return true;
}

// The name list of the furniture rights: each piece between commas, empty
// ones included, as its length byte and its bytes.
std::string NameList(const std::string& Text) {
  // "AB,,C" gives the bytes 02 41 42 00 01 43, and an empty text gives the single byte 00, because
  // the loop adds a piece before it tests for the end.
  std::string list;
  size_t start = 0;
  for (;;) {
    const size_t comma = Text.find(',', start);
    const std::string name = Text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // A piece is cut to what its length byte can tell.
    list += char(uint8_t(std::min<size_t>(name.size(), 255)));
    list += name.substr(0, 255);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return list;
}

struct TInputPrompt {
  const char* Text;
  int32_t X, Width;
};

}  // namespace

// An empty text passes, so OnOk tests for that itself. A minus sign fails, which keeps the prices
// checked here from being negative.
bool Tpelk_InPutQForm::IsDigits(const std::string& Text) {
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  return true;
}

Tpelk_InPutForm::Tpelk_InPutForm() : Twb_PromptForm(300, 200, 194, 133, "add004", true) {
  FEditor = new Twb_Editor(this);
  SetUpEditor(*FEditor, 32);
  FEditor->SetBackColor(0);
  FEditor->SetBounds(18, 45, 140, 32);
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { OnOk(); };
  const bool simplified = IsSimplifiedChinese(false);
  FOkButton = AddButton<Twb_Button>(simplified ? "flw002s" : "flw002", 30, 89);
  FCancelButton = AddButton<Twb_Button>(simplified ? "flw003s" : "flw003", 112, 89);
  FOkButton->OnMouseDown = [this] { OnOk(); };
  FCancelButton->OnMouseDown = [this] { OnCancel(); };
}

void OpenHouseInput() { MadeAndRegistered(PelkInPutForm).Show(); }

void Tpelk_InPutForm::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FEditor);
  MenuHandler->SetModal(true, this);
}

void Tpelk_InPutForm::Close() { DisposeFormSlot(PelkInPutForm, this); }

// Moves a dialogue to its next step in a new window. The mode is set before that window opens
// because its prompt and its OK both read it.
void Tpelk_InPutForm::Reopen(uint8_t Mode) {
  Close();
  if (HomeHandle) HomeHandle->FInputMode = Mode;
  OpenHouseInput();
}

void Tpelk_InPutForm::OnCancel() {
  const uint8_t mode = HomeHandle ? HomeHandle->FInputMode : 0;
  // In signboard mode, cancelling with an empty editor still sends the chosen signboard, just
  // without a text; with text typed, nothing is sent. The choice counts from 0 and goes out plus
  // one, since a lone zero byte is what the menu sends for no signboard.
  if (mode == 4 && FEditor->FText.empty() && MsgSender) {
    const uint8_t choice = HomeAttForm ? HomeAttForm->SignboardChoice : 0;
    MsgSender->SendHouse09(std::string(1, char(choice + 1)));
  }
  Close();
}

// Runs the step of the current mode. The text is copied first so that it outlives Close, and a
// return without Close leaves the window open for another try.
void Tpelk_InPutForm::OnOk() {
  if (!HomeHandle) return Close();
  Tpelk_homeHandle& home = *HomeHandle;
  const std::string text = FEditor->FText;
  switch (home.FInputMode) {
    case 0:
    case 7: {
      uint32_t id = 0;
      if (!PlayerIdOfName(text, id)) {
        Close();
        return InputNotice("查无此人或此人不在线上");
      }
      if (home.FInputMode == 0) {
        home.FRentTenantId = id;
        return Reopen(3);
      }
      home.FBuyerId = id;
      if (int32_t(id) == OwnRoleId()) {
        Close();
        return InputNotice("输入错误 不能卖地给自己");
      }
      return Reopen(8);
    }
    case 3: {
      uint32_t price = 0;
      if (!PriceOf(text, price)) return;
      home.FRentPrice = price;
      if (MsgSender) MsgSender->SendHouse0B(InputLe32(home.FRentTenantId) + InputLe32(home.FRentPrice));
      return Close();
    }
    case 2: {
      // Mode 2 serves three menus: house rights granted (0) or withdrawn (1), and furniture rights
      // (3), where FGrantMode picks granting or withdrawing. Only the furniture case insists on a
      // text and splits it at commas.
      if (home.FMenuKind == 0 || home.FMenuKind == 1) {
        if (MsgSender) (home.FMenuKind == 0 ? MsgSender->SendHouse04(text) : MsgSender->SendHouse05(text));
        return Close();
      }
      if (home.FMenuKind != 3 || text.empty()) return;
      const std::string payload = std::string(1, home.FGrantMode == 1 ? '\x0B' : '\x0C') +
                                  char(home.FFurnitureSlot) + NameList(text);
      Close();
      if (MsgSender) MsgSender->SendHouseItem9D(payload);
      return;
    }
    case 4: {
      // The size counts bytes, two for a Chinese character, hence 16 for eight characters.
      if (text.size() > 16) return InputNotice("输入错误 最多8个中文字");
      const uint8_t choice = HomeAttForm ? HomeAttForm->SignboardChoice : 0;
      const std::string payload = choice <= 5 ? std::string(1, char(choice + 1)) + text : std::string(1, '\0');
      Close();
      if (MsgSender) MsgSender->SendHouse09(payload);
      return;
    }
    case 5:
    case 6: {
      int32_t price = 0;
      if (text.empty() || !Tpelk_InPutQForm::IsDigits(text)) {
        FEditor->Clear();
        return InputNotice("请输入正确数字");
      }
      if (!TryDecimalToInt(text, price)) return;  // past the signed 32-bit range
      if (home.FInputMode == 6) {
        // Categories 7 and 8 share one message and 22 has its own; for other categories no price
        // is sent, yet the slot is still cleared and the window closed.
        if (MsgSender && (home.FFurnitureCategory == 7 || home.FFurnitureCategory == 8))
          MsgSender->SendHouse20(InputLe32(uint32_t(price)));
        if (MsgSender && home.FFurnitureCategory == 22) MsgSender->SendHouse1F(InputLe32(uint32_t(price)));
        home.FFurnitureSlot = 0;
        return Close();
      }
      if (home.FSaleCount >= 30) return InputNotice("贩卖摊已经超重 无法再放置东西");
      if (price > 6000000) {
        InputNotice("贩卖摊单一物品最多卖6百万");
        return Close();
      }
      Close();
      // Ten bytes: the new place counted from 1, item and durability in two bytes each, one byte
      // of charges and four of price. With 4 goods on the stall the place is 5.
      if (MsgSender)
        MsgSender->SendHouse15(std::string(1, char(home.FSaleCount + 1)) + InputLe16(uint16_t(home.FSaleItem)) +
                               InputLe16(home.FSaleDurability) + char(home.FSaleCharges) +
                               InputLe32(uint32_t(price)));
      return;
    }
    case 8: {
      uint32_t price = 0;
      if (!PriceOf(text, price)) return;
      home.FLandSalePrice = price;
      if (MsgSender)
        MsgSender->SendHouse1A(InputLe16(uint16_t(home.FClickedMap)) + char(home.FClickedPlot) +
                               InputLe32(home.FBuyerId) + InputLe32(home.FLandSalePrice));
      return Close();
    }
    default:
      return Close();
  }
}

void Tpelk_InPutForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Tpelk_InPutForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  TInputPrompt prompt{nullptr, 0, 0};
  const uint8_t mode = HomeHandle ? HomeHandle->FInputMode : 0;
  const uint8_t menu = HomeHandle ? HomeHandle->FMenuKind : 0;
  const uint8_t grant = HomeHandle ? HomeHandle->FGrantMode : 0;
  switch (mode) {
    case 0: prompt = {"请输入租贷人姓名", 33, 192}; break;
    case 2:
      if (menu == 0 || (menu == 3 && grant == 1)) prompt = {"请输入被授权人姓名", 27, 216};
      else if (menu == 1 || (menu == 3 && grant == 2)) prompt = {"请输入取消被授权人姓名", 11, 264};
      break;
    case 3: prompt = {"请输入欲租贷价钱", 40, 192}; break;
    case 4: prompt = {"请输入招牌名称", 40, 168}; break;
    case 5: prompt = {"请输入欲卖出价钱", 40, 192}; break;
    case 6: prompt = {"请设定使用价钱", 40, 168}; break;
    case 7: prompt = {"请输入买家姓名", 33, 168}; break;
    case 8: prompt = {"请输入欲售出价钱", 33, 192}; break;
    default: break;
  }
  if (prompt.Text)
    DrawControlText(0, FLeft + prompt.X, FTop + 20, 0, 0x001F, 0, prompt.Width, 12, GB(prompt.Text), true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
