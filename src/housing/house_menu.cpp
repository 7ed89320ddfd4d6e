// The house menu window: house rights, the signboard, the rights of a
// furniture, the house tax of one's houses and what to do with one's land.
#include <cstdint>
#include <string>

#include "chat/wb_noteform.h"
#include "housing/home_handle.h"
#include "shell/tables/home_styles.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

// Shows one of six menus in a single modal window and acts on the row pressed. HomeHandle's
// FMenuKind picks the layout, whose rows are fixed texts except in the house tax menu, which lists
// the addresses of the own plots. Painting and pressing work from the same layout and row texts. A
// press is turned into an option, and the option sends a message, tells why it can't, or sets
// FInputMode and hands over to the input window. The kind and the fields a menu acts on must be in
// HomeHandle before the menu opens.
std::unique_ptr<Tpelk_PickUpForm> PelkPickUpForm;

namespace {

constexpr uint16_t HouseKeyItem = 40840, HouseTaxItem = 63063;

void MenuNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

std::string MenuLe16(uint32_t Value) { return {char(Value & 0xFF), char((Value >> 8) & 0xFF)}; }

// Positions are pixels from the window's top left corner, and row i starts at FirstRow + Pitch *
// i. Options must not exceed the texts given, since MenuRowText reads Texts up to it.
struct TMenuLayout {
  const char* Title;
  int32_t TitleX, TitleWidth;
  int32_t FirstRow, Pitch;
  int32_t Options;
  const char* Texts[7];
};

// The six menus by kind; the house tax menu's rows are the own houses.
constexpr TMenuLayout MenuLayouts[6] = {
    {"请选择授权方式", 33, 168, 45, 25, 3, {"1. 授权给组织所有人", "2. 输入被授权人姓名", "3. 查看授权名单"}},
    {"请选择取消授权方式",
     27,
     216,
     42,
     25,
     4,
     {"1. 取消授权给组织所有人", "2. 输入取消被授权人姓名", "3. 取消全部授权人(不含组织)", "4. 查看授权名单"}},
    {"请选择想放置的招牌",
     21,
     216,
     45,
     23,
     7,
     {"1. 门派招牌", "2. 武器店招牌", "3. 杂货店招牌", "4. 防具店招牌", "5. 木工所招牌", "6. 食堂招牌",
      "7. 不放置招牌"}},
    {"请选择家俱授权使用方式",
     21,
     264,
     45,
     23,
     6,
     {"1. 输入被授权人姓名", "2. 输入取消被授权人姓名", "3. 授权给组织所有人", "4. 取消授权给组织所有人",
      "5. 取消全部授权人使用", "6. 查看授权名单"}},
    {"请点选欲缴纳房税之房子", 33, 264, 45, 25, 0, {}},
    {"请点选要如何处理此空地",
     33,
     264,
     45,
     25,
     4,
     {"1. 我要卖掉此空地给系统", "2. 我要在此空地建造房子", "3. 我要缴纳此空地税", "4. 我要卖掉此空地给他人"}},
};

// A missing handle or a kind past the table falls back to menu 0, so indexing MenuLayouts with the
// result stays in range.
uint8_t MenuKind() { return HomeHandle && HomeHandle->FMenuKind < 6 ? HomeHandle->FMenuKind : 0; }

// The text of row Row of the current menu; empty for a row not shown.
std::string MenuRowText(const Tpelk_PickUpForm& Menu, int32_t Row) {
  const uint8_t kind = MenuKind();
  if (kind != 4) return Row < MenuLayouts[kind].Options ? GB(MenuLayouts[kind].Texts[Row]) : std::string();
  // Both bounds are needed: PlotCount is the window's own count, and the list may be shorter. A
  // row refused here has an empty text and can't be pressed, which keeps PayHouseTax's index
  // valid.
  if (!HomeHandle || Row >= Menu.PlotCount || Row >= int32_t(HomeHandle->FOwnPlots.size())) return {};
  const Rpelk_EmptySpace& own = HomeHandle->FOwnPlots[size_t(Row)];
  if (own.Style == 0) return {};
  return PlotTableRow(PlotTableIndex(own.TownMap, own.PlotNo)).Address;
}

int32_t MenuRows(uint8_t Kind) { return Kind == 4 ? 6 : MenuLayouts[Kind].Options; }

// The house kind byte of the tax request by style.
uint8_t HouseKindOfStyle(uint8_t Style) {
  if (Style == 0 || Style >= 21) return 1;
  if ((Style >= 3 && Style <= 6) || (Style >= 9 && Style <= 11)) return 2;
  if (Style == 12 || Style == 13 || Style == 17 || Style == 18) return 5;
  if ((Style >= 14 && Style <= 16) || Style == 19 || Style == 20) return 4;
  // What is left are the styles 1, 2, 7 and 8.
  return 3;
}

// The own player's organisation.
uint16_t OwnOrgId() {
  const Twb_Man* own = OwnMan();
  return own && own->FPlayer ? own->FPlayer->FOrgId : 0;
}

// The first bag-3 place holding Code, -1 when none.
int FirstBagThreePlace(uint16_t Code) {
  const TBagSlot* bag = OwnRole ? OwnRole->GetBag(3) : nullptr;
  if (!bag) return -1;
  for (int i = 0; i < Twb_Role::BagPlaces; ++i)
    if (uint16_t(bag[i].ItemId) == Code) return i;
  return -1;
}

}  // namespace

Tpelk_PickUpForm::Tpelk_PickUpForm() : Twb_PromptForm(300, 200, 254, 240, "add003", true) {
  FCancelButton = AddButton<Twb_Button>(IsSimplifiedChinese(false) ? "flw003s" : "flw003", 80, 156);
  FCancelButton->OnMouseDown = [this] { Close(); };
}

void OpenHouseMenu() { MadeAndRegistered(PelkPickUpForm).Show(); }

void Tpelk_PickUpForm::Show() {
  // One window serves every menu: the signboard and furniture menus are
  // taller.
  const uint8_t kind = MenuKind();
  const bool tall = kind == 2 || kind == 3;
  FPicture = MenuPictureNumber(tall ? "add002" : "add003");
  FCancelButton->SetLeft(tall ? 90 : 80);
  FCancelButton->SetTop(tall ? 198 : 156);
  SetVisible(true);
  if (!MenuHandler) return;
  if (!MenuHandler->IsRegistered(this)) MenuHandler->AddForm(this);
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_PickUpForm::Close() {
  // Closing clears the tax item mark as well, so PayHouseTax has to read the mark before it
  // closes.
  if (ClearTaxItemFlag) ClearTaxItemFlag();
  DisposeFormSlot(PelkPickUpForm, this);
}

// Turns a press into a row number counted from 1, or 0 when it hits no row. With a pitch of 25 and
// a first row at 45, the second row spans 70 to 86. Rows without text are skipped but keep their
// number, so option - 1 still indexes the own plots.
int32_t Tpelk_PickUpForm::OptionAt(int32_t X, int32_t Y) const {
  const uint8_t kind = MenuKind();
  const TMenuLayout& layout = MenuLayouts[kind];
  const int32_t x = X - FLeft, y = Y - FTop;
  // The land menu's press rows start three pixels above its rows and end
  // where every menu's do.
  const int32_t first = kind == 5 ? layout.FirstRow - 3 : layout.FirstRow;
  constexpr int32_t bottomBase = 61;
  int32_t option = 0;
  for (int32_t i = 0; i < MenuRows(kind); ++i) {
    const std::string text = MenuRowText(*this, i);
    if (text.empty()) continue;
    const TRect row{18, first + layout.Pitch * i, 12 * int32_t(text.size()), bottomBase + layout.Pitch * i};
    if (row.Contains(x, y)) option = i + 1;
  }
  return option;
}

void Tpelk_PickUpForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Tpelk_PickUpForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const uint8_t kind = MenuKind();
  const TMenuLayout& layout = MenuLayouts[kind];
  DrawControlText(0, FLeft + layout.TitleX, FTop + 20, 0, 0x001F, 0, layout.TitleWidth, 12, GB(layout.Title), true);
  const int32_t x = (kind >= 1 && kind <= 3) ? 10 : 18;
  for (int32_t i = 0; i < MenuRows(kind); ++i) {
    const std::string text = MenuRowText(*this, i);
    if (text.empty()) continue;
    const int32_t top = layout.FirstRow + layout.Pitch * i;
    const TRect row{18, top, 12 * int32_t(text.size()), 61 + layout.Pitch * i};
    const bool lit = row.Contains(Handler.FMouseX - FLeft, Handler.FMouseY - FTop);
    DrawControlText(0, FLeft + x, FTop + top, 0, lit ? 0xF800 : 0x001F, 0, 12 * int32_t(text.size()) + 16, 16,
                    text, true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Runs when the confirm window is answered, after the menu has closed, so it takes nothing from
// the menu and checks the globals anew. The plot is the one HomeHandle holds as clicked at that
// moment.
void Tpelk_PickUpForm::OnSellLandAnswer(bool OK) {
  if (!OK || !HomeHandle || !MsgSender) return;
  MsgSender->SendHouse19(MenuLe16(uint16_t(HomeHandle->FClickedMap)) + char(HomeHandle->FClickedPlot));
}

// Pays the tax of one own house by money or by the tax item. MouseDown has checked HomeHandle, and
// OptionAt gave a row that MenuRowText found in FOwnPlots, so neither is checked here.
void Tpelk_PickUpForm::PayHouseTax(int32_t Row) {
  Tpelk_homeHandle& home = *HomeHandle;
  const Rpelk_EmptySpace& own = home.FOwnPlots[size_t(Row)];
  const uint32_t tax = own.Style >= 1 && own.Style <= HomeStyleCount ? uint32_t(Rpelk_HomeStyle[own.Style].HouseTax) : 0;
  const bool byItem = TaxItemFlagSet && TaxItemFlagSet();
  const int taxItemPlace = FirstBagThreePlace(HouseTaxItem);
  // The house key carries the first-floor map of its house as durability.
  if (byItem)
    if (const TBagSlot* bag = OwnRole ? OwnRole->GetBag(3) : nullptr)
      for (int i = 0; i < Twb_Role::BagPlaces && !KeyFound; ++i) {
        if (uint16_t(bag[i].ItemId) != HouseKeyItem) continue;
        const int32_t m = bag[i].Durability;
        int32_t map = 0;
        // Durability 23105 gives map 21000 + 105 / 100 = 21001 and plot (5 + 1) / 2 = 3; 23106
        // gives the same plot, as the division drops the remainder. The next range works the same
        // way from 22000.
        if (m >= 23001 && m <= 23999) map = 21000 + (m % 23000) / 100;
        if (m >= 24001 && m <= 24999) map = 22000 + (m % 24000) / 100;
        if (map != 0 && map == own.TownMap && ((m % 100) + 1) / 2 == own.PlotNo) KeyFound = 1;
      }
  const std::string payload = MenuLe16(HouseKeyItem) + MenuLe16(own.FloorMap[0]) + char(HouseKindOfStyle(own.Style));
  const uint64_t money = OwnRole ? OwnRole->FMoney : 0;
  if (taxItemPlace < 0 || !byItem) {
    // Money alone must be more than the tax.
    if (tax < money) {
      if (MsgSender) MsgSender->SendHouse0F(payload);
    } else {
      MenuNotice("你的金钱不足, 缴税失败");
    }
    return Close();
  }
  // The item route needs twelve times the tax in hand, so a tax of 500 asks for 6000. The product
  // is taken in 64 bits so that it can't wrap.
  if (money >= uint64_t(tax) * 12) {
    if (!KeyFound) {
      MenuNotice("房贷尚未缴完前 不用缴税");
    } else {
      // A place found for the tax item means OwnRole exists, so it isn't tested again.
      OwnRole->UseSlotItem(3, taxItemPlace, 0);
      if (MsgSender) MsgSender->SendHouse0F(payload);
    }
  } else {
    MenuNotice("你的金钱不足, 缴税失败");
  }
  Close();
}

void Tpelk_PickUpForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!HomeHandle) return;
  Tpelk_homeHandle& home = *HomeHandle;
  // KeyFound outlives a single call, and PayHouseTax only sets it, so each press starts it from
  // zero.
  KeyFound = 0;
  const int32_t option = OptionAt(X, Y);
  const uint8_t kind = MenuKind();
  // The rights, tax and land menus stay open for a press beside their
  // options.
  if (option == 0 && kind != 2 && kind != 3) return;
  if (kind == 4) return PayHouseTax(option - 1);
  // The menu goes first, so that the window a choice opens keeps its modal
  // state.
  Close();
  switch (kind) {
    case 0:
      if (option == 1) {
        // Odd map numbers are taken as first floors and even ones as second floors.
        const bool firstFloor = SceneCtrl && SceneCtrl->FMapNo % 2 == 1;
        if (!firstFloor) return MenuNotice("2楼无法授权给组织");
        if (OwnOrgId() == 0) return MenuNotice("你并无任何组织 无法使用此指令");
        if (MsgSender) MsgSender->SendHouse08(1);
      } else if (option == 2) {
        home.FInputMode = 2;
        OpenHouseInput();
      } else if (option == 3 && MsgSender) {
        MsgSender->SendHouse07();
      }
      return;
    case 1:
      if (option == 2) {
        home.FInputMode = 2;
        return OpenHouseInput();
      }
      if (!MsgSender) return;
      if (option == 1) MsgSender->SendHouse08(2);
      if (option == 3) MsgSender->SendHouse06();
      if (option == 4) MsgSender->SendHouse07();
      return;
    case 2:
      if (option == 0) return;
      home.FInputMode = 4;
      if (HomeAttForm) HomeAttForm->SignboardChoice = uint8_t(option - 1);
      // Options 1 to 6 go on to the input window for a text, while 7 sends the zero byte at once.
      // SignboardChoice is set before this because the input window reads it on OK and on cancel.
      if (option <= 6) return OpenHouseInput();
      if (MsgSender) MsgSender->SendHouse09(std::string(1, '\0'));
      return;
    case 3: {
      const std::string slot(1, char(home.FFurnitureSlot));
      if (option == 1 || option == 2) {
        home.FInputMode = 2;
        home.FGrantMode = uint8_t(option);
        return OpenHouseInput();
      }
      if (!MsgSender) return;
      // The payload is a command byte, the furniture slot and, for the organisation, 1 to grant or
      // 2 to withdraw, which is option 3 or 4 less 2.
      if (option == 3 || option == 4) MsgSender->SendHouseItem9D("\x09" + slot + char(option - 2));
      if (option == 5) MsgSender->SendHouseItem9D("\x0D" + slot);
      if (option == 6) MsgSender->SendHouseItem9D("\x0A" + slot);
      return;
    }
    case 5:
      if (option == 1) {
        if (OKCancelForm)
          OKCancelForm->ShowConfirm(0, GB("你确定要卖掉此空地吗?"),
                                    [](bool OK, int32_t) { Tpelk_PickUpForm::OnSellLandAnswer(OK); });
      } else if (option == 2) {
        home.OpenBuildHouseWindow();
      } else if (option == 3) {
        // Money equal to the tax is enough here, unlike the house tax paid by money, which needs
        // more than the tax.
        if ((OwnRole ? OwnRole->FMoney : 0) < PlotTableRow(home.FClickedIndex).LandTax)
          return MenuNotice("你的金钱不足, 缴税失败");
        if (MsgSender) MsgSender->SendHouse1E(MenuLe16(uint16_t(home.FClickedMap)) + char(home.FClickedPlot));
      } else if (option == 4) {
        home.FInputMode = 7;
        OpenHouseInput();
      }
      return;
    default:
      return;
  }
}
