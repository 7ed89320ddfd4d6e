// The shipyard and harbour menus and the ship market: one window in three
// kinds. The rows of kinds 1 and 2 are the services; the market lists the
// ships players put up for sale, which the server adds and removes while it
// is open.
#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "ui/server_lists.h"
#include "ui/toolkit_game.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Turns a press on a window row into a numbered ship request or into the opening of another
// window. A press runs from MouseDown through RowAt, which finds the row, to RowAction, which acts
// by kind, sub-kind and row index. Market rows arrive as byte records that ReadMarketRecord splits
// into parallel vectors of ids, prices, row texts and name lengths, so one index must mean the
// same ship in each of them. The open window is owned by one global pointer, which Close empties;
// code that runs after Close must not touch members.
std::unique_ptr<TDorv_MainSelForm> Dorv_MainSelForm;

namespace {

// Seventeen rows at 21 pixels take 357 pixels, which fits beside the 360-pixel scroll bar.
constexpr int32_t MarketRowPitch = 21, MarketRowsShown = 17;

// The menu rows of kinds 1 and 2 by sub-kind.
std::vector<std::string> MenuRows(uint8_t SubKind) {
  std::vector<const char*> rows;
  // RowAction switches on the position in these lists, so the order here must match its cases.
  // Sub-kinds 3 and 5 share their first four rows and therefore the same cases; row 4 exists only
  // for sub-kind 5. An unknown sub-kind gives no rows, so nothing in the window can be pressed.
  switch (SubKind) {
    case 2: rows = {"造 新 船", "改    造", "修    理"}; break;
    case 3: rows = {"领船出海", "买    船", "卖    船", "补    给"}; break;
    case 4: rows = {"补    给", "修    理"}; break;
    case 5: rows = {"领船出海", "买    船", "卖    船", "补    给", "寄卖船只"}; break;
    default: break;
  }
  std::vector<std::string> out;
  for (const char* r : rows) out.push_back(GB(r));
  return out;
}

// The first Bytes bytes of Text with blanks trimmed at both ends.
std::string TrimmedHead(const std::string& Text, size_t Bytes) { return Trim(Text.substr(0, Bytes)); }

}  // namespace

// Kinds count from 1 while the name table counts from 0; a kind outside 1 to 8 gives an empty name
// instead of reading past the table.
std::string ShipTypeName(int32_t Kind) { return Kind >= 1 && Kind <= 8 ? GB(ShipTypeNames[Kind - 1]) : std::string(); }

void ShipyardNotice(const std::string& Text) {
  if (ToolkitGame) ToolkitGame->Notice(Text);
}

void SendShipyardRequest(uint8_t SubCode, const std::string& Payload) {
  if (MsgSender) MsgSender->SendShipCommand(SubCode, Payload);
}

// Without an own role, or with an index outside the skills, the level is 0, so a check for a
// minimum level refuses.
uint8_t OwnLifeSkillLevel(int32_t Index) {
  if (!OwnRole || Index < 0 || Index >= Twb_Role::LifeSkillCount) return 0;
  return OwnRole->FLifeSkills[Index].Level;
}

TDorv_MainSelForm::TDorv_MainSelForm(uint8_t Kind, uint8_t SubKind) : FKind(Kind), FSubKind(SubKind) {
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->OnMouseDown = [this] { Close(); };
  SetupLayout();
  static constexpr uint8_t Spacing[6] = {0, 21, 63, 47, 95, 38};
  // The table is indexed by sub-kind, and the test keeps a larger sub-kind from reading past its
  // six entries. Sub-kind 5 gets 38, which puts its rows at 135, 173, 211, 249 and 287.
  FRowSpacing = SubKind <= 5 ? Spacing[SubKind] : 0;
  FFirstRowTop = Kind == 3 ? 100 : 135;
}

void TDorv_MainSelForm::SetupLayout() {
  const bool market = FKind == 3;
  SetBounds(280, market ? 15 : 45, market ? 399 : 335, market ? 507 : 436);
  FPicture = MenuPictureNumber(FKind == 1 ? "seaf01" : FKind == 2 ? "seaf06" : "seaf17");
  FCloseButton->FPicture = MenuPictureNumber(market ? "seaf20" : "seaf08");
  FCloseButton->SetBounds(296, 1, 23, 23);
  FNormalColor = FKind == 1 ? 0x001F : FKind == 2 ? 0x07FF : 0xFFFF;
  FHighlightColor = 0xFFFF;
  FHighlightBackColor = 0x001F;
  // The scroll bar is made once for the market, so running the layout again does not add a second
  // one.
  if (market && !FScrollBar) {
    FScrollBar = new TDorv_ScrollBar(this);
    FScrollBar->SetBounds(360, 87, 15, 360);
    FScrollBar->FPageRows = MarketRowsShown;
  }
}

// Reads one record at At: id, kind, four bytes of price, name length and name. The vectors grow
// only after the whole record has been read and checked, and At moves only on success, so a
// refused record leaves no half-made row behind. A full list refuses too.
bool TDorv_MainSelForm::ReadMarketRecord(const std::string& Data, size_t& At) {
  if (int32_t(FRows.size()) >= MaxMarketRows) return false;
  try {
    RecordReader r(Data, At);
    const uint8_t id = r.U8(), kind = r.U8();
    const int32_t price = r.I32();
    const uint8_t n = r.U8();
    const std::string name = r.Text(n);
    if (kind < 1 || kind > 8 || price < 0) return false;
    FIds.push_back(id);
    FPrices.push_back(price);
    // The name is padded to 16 bytes but a longer one is not cut, so the row text alone does not
    // tell where the name ends. Its length is kept in FNameLengths for NewNameAnswer.
    FRows.push_back(PadRight(name, 16) + "  " + PadRight(ShipTypeName(kind), 10) + PadLeft(std::to_string(price), 10));
    FNameLengths.push_back(n);
    // Seven bytes stand around the name: id, kind, price (4) and length. "Swift" makes a record of
    // 12 bytes.
    At += size_t(n) + 7;
    return true;
  } catch (const EReadError&) {
    return false;
  }
}

void TDorv_MainSelForm::Open(const std::string& Data) {
  if (FKind == 3) {
    FNameLengths.clear();
    // A record out of range or cut short ends the list; the rows before it
    // stay and the market opens with them.
    size_t at = 0;
    // An accepted record moves at by at least seven bytes, so the loop always comes to an end.
    while (at < Data.size() && ReadMarketRecord(Data, at)) {
    }
    if (FScrollBar) FScrollBar->SetItemCount(int32_t(FRows.size()));
    LoadShipItemNames();
  } else {
    FRows = MenuRows(FSubKind);
  }
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// Takes the first record of Data. A bad record or a full list leaves the rows as they were, since
// the reader's result is not needed here.
void TDorv_MainSelForm::AddShipRow(const std::string& Data) {
  size_t at = 0;
  ReadMarketRecord(Data, at);
  if (FScrollBar) FScrollBar->SetItemCount(int32_t(FRows.size()));
}

void TDorv_MainSelForm::RemoveShipRow(const std::string& Data) {
  if (Data.empty()) return;
  // The byte is widened as unsigned to match the stored ids: 0xC8 is looked up as 200, not as a
  // negative number.
  const auto it = std::find(FIds.begin(), FIds.end(), int32_t(uint8_t(Data[0])));
  if (it == FIds.end()) return;
  const size_t i = size_t(it - FIds.begin());
  // The same index goes from all four vectors to keep them in step. FSelected is not moved, so it
  // may now point at another ship or past the end; ChosenRowUnchanged finds that out.
  FIds.erase(FIds.begin() + ptrdiff_t(i));
  FRows.erase(FRows.begin() + ptrdiff_t(i));
  FPrices.erase(FPrices.begin() + ptrdiff_t(i));
  FNameLengths.erase(FNameLengths.begin() + ptrdiff_t(i));
  if (FScrollBar) FScrollBar->SetItemCount(int32_t(FRows.size()));
}

void TDorv_MainSelForm::LoadShipItemNames() {
  const std::string file = DataFolder + "dat\\ShipItem.dat";
  // The table is emptied first, so a missing file leaves no names and lookups return an empty
  // string.
  FShipItems.clear();
  if (Files::FileExists(file)) FShipItems = ReadShipItemTable(Files::ReadAll(file));
}

std::string TDorv_MainSelForm::LookupShipItemName(uint8_t Code) const {
  for (const TShipItemRecord& rec : FShipItems)
    if (rec.Code == Code) return rec.Name;
  return std::string();
}

// The menu stayed open while the name was asked for, and it closes here on every outcome:
// cancelled, empty, refused or sent. Close comes last because the window may be gone after it.
void TDorv_MainSelForm::BuyShipNameAnswer(bool OK, const std::string& Text) {
  if (OK && !Text.empty()) {
    if (StageCtrl && StageCtrl->IsNameAllowed(Text))
      SendShipyardRequest(51, Text);
    else
      ShipyardNotice(GB("请输入适当的文字"));
  }
  Close();
}

// Compares the row now at FSelected with the id and name remembered when it was pressed. The index
// alone is not enough: if row 1 is removed, the ship below moves up into row 1.
bool TDorv_MainSelForm::ChosenRowUnchanged() const {
  if (FSelected < 0 || size_t(FSelected) >= FRows.size()) return false;
  const size_t i = size_t(FSelected);
  return FIds[i] == FChosenId && TrimmedHead(FRows[i], 16) == FChosenName;
}

void TDorv_MainSelForm::NewNameAnswer(bool OK, const std::string& Text) {
  if (!OK) {
    if (ServerListWindow) ServerListWindow->RetakeModal();
    return;
  }
  // A blank or refused name returns without sending and without closing the list window.
  if (Trim(Text).empty()) return;
  if (!StageCtrl || !StageCtrl->IsNameAllowed(Text)) {
    ShipyardNotice(GB("请输入适当的文字"));
    return;
  }
  // The market may have changed while the name was asked for.
  if (!ChosenRowUnchanged()) {
    ShipyardNotice(GB("船已售出"));
    if (ServerListWindow) ServerListWindow->Close();
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  // The check above has proved the index in range. The payload is the ship's id, the length of its
  // old name, the old name and up to 16 bytes of the new one. Clamping the length to the row text
  // keeps the length byte equal to the bytes that follow it.
  const size_t i = size_t(FSelected);
  const size_t m = size_t(std::clamp(FNameLengths[i], 0, int32_t(FRows[i].size())));
  SendShipyardRequest(67, std::string(1, char(uint8_t(FIds[i]))) + char(uint8_t(m)) + FRows[i].substr(0, m) +
                              Text.substr(0, 16));
  if (ServerListWindow) ServerListWindow->Close();
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_MainSelForm::Close() {
  FRows.clear();
  FIds.clear();
  FPrices.clear();
  FNameLengths.clear();
  // Leaving the market is reported to the server; the other two kinds close without a request.
  if (FKind == 3) SendShipyardRequest(69, std::string());
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Ownership is given up only if the global still holds this window, so a different window is not
  // destroyed by mistake. Releasing the pointer before the handler disposes of the form lets a new
  // menu be opened at once.
  if (Dorv_MainSelForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(Dorv_MainSelForm.release());
  else
    Dorv_MainSelForm.reset();
}

// Relative to the window's top. Shown counts from the first visible row, not from the start of
// FRows; in the market, shown row 2 lies at 100 + 2 * 21 = 142.
int32_t TDorv_MainSelForm::RowTop(int32_t Shown) const {
  return FFirstRowTop + (FKind == 3 ? MarketRowPitch : FRowSpacing) * Shown;
}

// Takes screen coordinates and returns an index into FRows, or -1 beside the rows or in the gaps
// between them. In a market scrolled to top index 5, a press on shown row 2 gives 7.
int32_t TDorv_MainSelForm::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (FKind == 3) {
    if (!FScrollBar || x < 40 || x >= 350) return -1;
    const int32_t shown = std::min(FScrollBar->FShownCount, int32_t(FRows.size()) - FScrollBar->FTopIndex);
    for (int32_t i = 0; i < shown; ++i)
      if (y >= RowTop(i) && y < RowTop(i) + ShipRowHeight) return FScrollBar->FTopIndex + i;
    return -1;
  }
  if (x < 135 || x >= 224) return -1;
  for (int32_t i = 0; i < int32_t(FRows.size()); ++i)
    if (y >= RowTop(i) && y < RowTop(i) + ShipRowHeight) return i;
  return -1;
}

void TDorv_MainSelForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  (void)Shift;
  // Stored before the action because RowAction may close the window. NewNameAnswer later relies on
  // it to find the ship.
  FSelected = row;
  RowAction(row);
}

void TDorv_MainSelForm::RowAction(int32_t Row) {
  if (FKind == 1) {
    // Close may destroy this window, so the code after it uses the Row parameter and globals, not
    // members.
    Close();
    if (Row == 0) {
      if (!DoNewBoat) {
        DoNewBoat = std::make_unique<TDorv_DoNewBoat>(1);
        if (MenuHandler) MenuHandler->AddForm(DoNewBoat.get());
      }
      DoNewBoat->Open();
    } else if (Row == 1) {
      SendShipyardRequest(9, std::string());
    } else if (Row == 2) {
      SendShipyardRequest(22, std::string());
    }
    return;
  }
  if (FKind == 2 && FSubKind == 4) {
    Close();
    if (Row == 0) {
      // With an own ship under control the supply window opens locally; otherwise the server is
      // asked.
      if (CtrlBoat)
        OpenSeaSupply(4, std::string());
      else
        SendShipyardRequest(24, std::string());
    } else if (Row == 1) {
      SendShipyardRequest(22, std::string());
    }
    return;
  }
  if (FKind == 2) {
    switch (Row) {
      case 0: {
        const Twb_Man* own = OwnMan();
        // The first obstacle found gives the one notice shown. The menu closes whether the request
        // was sent or refused.
        if (OwnRole && OwnRole->FCurPet != 0)
          ShipyardNotice(GB("宠物不能带上船"));
        else if (OwnRole && OwnRole->FCurMercenary != 0)
          ShipyardNotice(GB("佣兵不能带上船"));
        else if (OwnRole && OwnRole->HasEscortGoods())
          ShipyardNotice(GB("运镖不能上船"));
        else if (own && own->FHorse)
          ShipyardNotice(GB("带马不能上船"));
        else
          SendShipyardRequest(11, std::string());
        Close();
        return;
      }
      case 1:
        // A refusal returns without closing, so the player can press again. When both checks pass,
        // the answer to the name dialog closes the menu.
        if (OwnMoney() < 200000) {
          ShipyardNotice(GB("钱不够"));
        } else if (OwnLifeSkillLevel(FishingSkill) < 5) {
          ShipyardNotice(GB("捕鱼技能不足"));
        } else if (TextInputForm) {
          TextInputForm->ShowTextInput(GB("请输入船名"),
                                       [this](bool OK, const std::string& Text) { BuyShipNameAnswer(OK, Text); },
                                       TDialogOwner(*this));
        }
        return;
      case 2:
        SendShipyardRequest(27, std::string());
        Close();
        return;
      case 3:
        SendShipyardRequest(24, std::string());
        Close();
        return;
      case 4:
        Close();
        OpenServerListPopup(255, 105, std::string());
        return;
      default: return;
    }
  }
  if (FKind == 3 && size_t(Row) < FRows.size()) {
    // The id and name are remembered because the list can change before the new name comes back.
    // The market stays open meanwhile.
    FChosenId = uint8_t(FIds[size_t(Row)]);
    FChosenName = TrimmedHead(FRows[size_t(Row)], 16);
    SendShipyardRequest(68, std::string(1, char(FChosenId)));
  }
}

void TDorv_MainSelForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (FKind != 3) return;
  DrawControlText(0, FLeft + 40, FTop + 60, 0, 0x07FF, 0, 300, 20, GB("船名"), true);
  DrawControlText(0, FLeft + 182, FTop + 60, 0, 0x07FF, 0, 300, 20, GB("等级"), true);
  DrawControlText(0, FLeft + 310, FTop + 60, 0, 0x07FF, 0, 300, 20, GB("价钱"), true);
}

void TDorv_MainSelForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  const bool market = FKind == 3;
  const int32_t first = market && FScrollBar ? FScrollBar->FTopIndex : 0;
  // Clipped to the list in the same way as in RowAt, so the rows drawn are the rows that can be
  // pressed. The row under the mouse and the last one pressed are both lit.
  const int32_t shown = market ? (FScrollBar ? std::min(FScrollBar->FShownCount, int32_t(FRows.size()) - first) : 0)
                               : int32_t(FRows.size());
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t entry = first + i;
    const bool lit = entry == hovered || entry == FSelected;
    DrawControlText(0, FLeft + (market ? 40 : 135), FTop + RowTop(i), 0, lit ? FHighlightColor : FNormalColor,
                    lit ? FHighlightBackColor : 0, market ? 350 : 144, 20, FRows[size_t(entry)], !lit);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void OpenShipyardMenu(uint8_t Kind, uint8_t SubKind) {
  // An open window is kept and the call does nothing. The form is added to the handler before Open
  // gives it focus and makes it modal.
  if (Dorv_MainSelForm) return;
  Dorv_MainSelForm = std::make_unique<TDorv_MainSelForm>(Kind, SubKind);
  if (MenuHandler) MenuHandler->AddForm(Dorv_MainSelForm.get());
  Dorv_MainSelForm->Open(std::string());
}
