// The sea supply window: the eight supply rows of a ship with their
// amounts kept inside the ship's and the message's limits, the price, and
// the amounts added sent on OK.
#include <algorithm>
#include <string>

#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TDorv_SeaSupply> SeaSupply;

namespace {

// Indexed by ship kind less one: kind 3 needs 50 sailors, kind 8 needs 10.
constexpr uint16_t FewestSailors[8] = {10, 20, 50, 70, 140, 180, 20, 10};
// Entry 0 in these three tables is a filler, because rows count from 1.
constexpr int32_t SupplyEditorTop[9] = {0, 81, 116, 154, 189, 230, 265, 303, 337};
constexpr int32_t SupplyButtonTop[9] = {0, 79, 116, 152, 190, 229, 265, 302, 338};
constexpr int32_t SupplyTextTop[9] = {0, 82, 117, 155, 190, 230, 265, 303, 337};

bool IsShellRow(int32_t Row) { return Row >= 3 && Row <= 8; }

uint8_t OwnShipKind() { return CtrlBoat ? CtrlBoat->FShipKind : 0; }

int32_t OwnSupply(int32_t Row) { return CtrlBoat && Row >= 1 && Row <= 8 ? CtrlBoat->FSupplies[Row] : 0; }

}  // namespace

std::string SeaSupplyName(int32_t Kind) { return Kind >= 1 && Kind <= 8 ? GB(SeaSupplyNames[Kind - 1]) : std::string(); }

// Each row's number goes into FTag, so a click hands it to Increase or Decrease. Only mode 3 makes
// row 8; otherwise FEditors[8] has no editor, and loops over the rows must stop at FRowCount.
TDorv_SeaSupply::TDorv_SeaSupply(uint8_t Mode) : FMode(Mode), FRowCount(Mode == 3 ? 8 : 7) {
  SetBounds(200, 25, 399, 507);
  FPicture = MenuPictureNumber("seaf10");
  // Row 8 (the last shell kind) is handed over only as aid.
  for (int32_t r = 1; r <= FRowCount; ++r) {
    TDorv_Editor* editor = new TDorv_Editor(this);
    editor->SetBounds(170, SupplyEditorTop[r], 64, 18);
    editor->SetNumbersOnly(1);
    editor->SetMaxLength(7);
    editor->SetFontColor(0xFFE0);
    editor->FTag = r;
    editor->SetText("0");
    FEditors[r] = editor;
    Twb_Button* plus = new Twb_Button(this);
    plus->FPicture = MenuPictureNumber("seaf13");
    plus->SetBounds(244, SupplyButtonTop[r], 15, 15);
    plus->FTag = r;
    plus->OnClick = [this](int32_t Tag) { Increase(Tag); };
    FPlusButtons[r] = plus;
    Twb_Button* minus = new Twb_Button(this);
    minus->FPicture = MenuPictureNumber("seaf14");
    minus->SetBounds(263, SupplyButtonTop[r], 15, 15);
    minus->FTag = r;
    minus->OnClick = [this](int32_t Tag) { Decrease(Tag); };
    FMinusButtons[r] = minus;
  }
  FOKButton = new Twb_Button(this);
  FOKButton->FPicture = MenuPictureNumber("seaf11");
  FOKButton->SetBounds(115, 387, 64, 28);
  FOKButton->OnMouseDown = [this] { Confirm(); };
  FResetButton = new Twb_Button(this);
  FResetButton->FPicture = MenuPictureNumber("seaf12");
  FResetButton->SetBounds(225, 387, 64, 28);
  FResetButton->OnMouseDown = [this] { Reset(); };
  // Mode 1 gets no close button: the way out is OK, which either calls the departure off or leads
  // on towards setting sail.
  if (Mode != 1) {
    FCloseButton = new Twb_CloseButton(this);
    FCloseButton->FPicture = MenuPictureNumber("seaf20");
    FCloseButton->SetBounds(317, 5, 23, 23);
    FCloseButton->OnMouseDown = [this] { Finish(); };
  }
  // A press in an amount first brings the row pressed before inside its
  // limits.
  SupplyFieldPressed = [](int32_t Tag) {
    if (!SeaSupply) return;
    if (SeaSupply->FPendingRow != -1 && SeaSupply->FPendingRow != Tag) SeaSupply->ValidateRow(SeaSupply->FPendingRow);
    SeaSupply->FPendingRow = Tag;
  };
}

TDorv_SeaSupply::~TDorv_SeaSupply() {
  // Close empties SeaSupply before the window dies, so a set pointer here means a newer window is
  // open, and the callback it installed must stay.
  if (!SeaSupply) SupplyFieldPressed = nullptr;
}

int32_t TDorv_SeaSupply::Amount(int32_t Row) const {
  return Row < 1 || Row > FRowCount ? 0 : FEditors[Row]->FValue;
}

void TDorv_SeaSupply::SetAmount(int32_t Row, int64_t Value) {
  if (Row < 1 || Row > FRowCount) return;
  FEditors[Row]->SetText(std::to_string(Value));
}

bool TDorv_SeaSupply::IsDigits(const std::string& Text) {
  if (Text.empty()) return false;
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Mode 4 ignores Data and starts from the own ship's supplies. Mode 1 reads a kind and an amount,
// three bytes a row; modes 2 and 3 read a kind, a limit and an amount, five bytes a row.
void TDorv_SeaSupply::Open(const std::string& Data) {
  RecordReader r(Data);
  try {
    if (FMode == 4) {
      for (int32_t row = 1; row <= 7; ++row) {
        FMinimum[row] = FBase[row] = uint16_t(OwnSupply(row));
        SetAmount(row, FBase[row]);
      }
    }
    while (FMode != 4 && r.Remaining() > 0) {
      const uint8_t kind = r.U8();
      const uint16_t first = r.U16();
      const uint16_t amount = FMode == 1 ? first : r.U16();
      // An unknown kind ends the reading before it can index past the row arrays.
      if (kind < 1 || kind > 8) break;
      if (FMode == 3) {
        // In aid FMinimum holds what the other ship already has, not a floor for the editor, which
        // stays at 0.
        FMaximum[kind] = first;
        FMinimum[kind] = amount;
        continue;
      }
      if (kind == 8) continue;
      if (FMode == 2) FMaximum[kind] = first;
      // What is aboard is both the floor of the row and the base from which added amounts and the
      // price are counted.
      FMinimum[kind] = FBase[kind] = amount;
      SetAmount(kind, amount);
    }
  } catch (const EReadError&) {
    // A record cut short ends the body; the rows read so far stay.
  }
  // The first non-zero limit among rows 3 to 7 is the room for all shells together: five rows of
  // 100 mean 100, not 500.
  if (FMode == 2 || FMode == 3)
    for (int32_t row = 3; row <= 7; ++row)
      if (FMaximum[row] != 0) {
        FShellRoom = FMaximum[row];
        break;
      }
  if (FMode == 3)
    for (int32_t row = 1; row <= 8; ++row) FKeep[row] = OwnSupply(row);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_SeaSupply::Increase(int32_t Row) {
  if (Row < 1 || Row > FRowCount) return;
  const bool shells = Row >= 3 && Row <= 7;
  const bool ghost = (CommandForm && CommandForm->FPendingValue == 7) || (CtrlBoat && OwnShipKind() == 7);
  if (ghost && shells) return ShipyardNotice(GB("幽灵船不能补给弹药"));
  if (CtrlBoat && OwnShipKind() == 8 && shells) return ShipyardNotice(GB("爆炸船不能补给弹药"));
  // Text that is empty or no number becomes 0, and this press adds nothing more.
  if (!IsDigits(FEditors[Row]->FText)) return SetAmount(Row, 0);
  SetAmount(Row, int64_t(Amount(Row)) + (Row <= 2 ? 100 : 10));
  ValidateRow(Row);
}

// Goes down by 10 while that stays at or above the floor, otherwise by 1: with a floor of 300, 310
// gives 300 and 305 gives 304.
void TDorv_SeaSupply::Decrease(int32_t Row) {
  if (Row < 1 || Row > FRowCount) return;
  const std::string& text = FEditors[Row]->FText;
  if (text == "0") return;
  if (!IsDigits(text)) return SetAmount(Row, 0);
  const int32_t floor = FMode == 3 ? 0 : FMinimum[Row];
  const int32_t n = Amount(Row);
  if (n - 10 >= floor)
    SetAmount(Row, n - 10);
  else if (n - 1 >= floor)
    SetAmount(Row, n - 1);
  // ValidateRow is not called on the way down, so the kept amount is worked out here.
  if (FMode == 3) FKeep[Row] = OwnSupply(Row) - Amount(Row);
}

// Brings one row inside its limits. Aid is checked first against the receiver's room, where too
// much drops to 0, then against the own stock, where too much is cut to all there is.
void TDorv_SeaSupply::ValidateRow(int32_t Row) {
  if (Row < 1 || Row > FRowCount) return;
  if (FEditors[Row]->FText.empty()) SetAmount(Row, 0);
  const int32_t v = Amount(Row);
  const std::string name = SeaSupplyName(Row);
  // Shells share one room: what the other shell rows take is not free.
  const auto othersShells = [&](int32_t Last) {
    int32_t sum = 0;
    for (int32_t r = 3; r <= Last; ++r)
      if (r != Row) sum += Amount(r);
    return sum;
  };
  if (FMode == 3) {
    const int32_t own = OwnSupply(Row);
    // A receiver with 50 of 60 food has room for 10; shells get the shared room less the other
    // shell rows.
    const int32_t room = IsShellRow(Row) ? FShellRoom - othersShells(8) : FMaximum[Row] - FMinimum[Row];
    if (v > room) {
      SetAmount(Row, 0);
      FKeep[Row] = own;
      ShipyardNotice(IsShellRow(Row) ? GB("援助") + name + GB("已超载，上限是") + std::to_string(room)
                                     : GB("援助") + name + GB("，已超载对方能容纳的最大量"));
    } else if (v > own) {
      SetAmount(Row, own);
      FKeep[Row] = 0;
      ShipyardNotice(IsShellRow(Row) ? GB("援助") + name + GB("超过我方物资数量")
                                     : GB("援助") + name + GB("，已超载我方的最大量"));
    } else {
      FKeep[Row] = own - v;
    }
    return;
  }
  if (v < FMinimum[Row]) return SetAmount(Row, FMinimum[Row]);
  // Only the harbour's list of a chosen ship tells the rooms; for the own
  // ship no message does, so what is asked goes to the server, which knows
  // them and answers what was loaded, held to what the request's 16-bit
  // field carries.
  if (FMode != 2) {
    if (v > MaxRequestedAmount) SetAmount(Row, MaxRequestedAmount);
    return;
  }
  // With a shell room of 100 and 40 in each of two other rows, this row may hold 20.
  const int32_t cap = Row <= 2 ? FMaximum[Row] : FShellRoom - othersShells(7);
  if (v <= cap) return;
  // The cap can lie below what is already aboard; the floor wins then.
  SetAmount(Row, cap < FMinimum[Row] ? FMinimum[Row] : cap);
  // The amount is cut each time, but a row warns again only after another row has warned.
  if (Row == FLastWarnedRow) return;
  FLastWarnedRow = uint8_t(Row);
  ShipyardNotice(Row <= 2 ? name + GB("已超载，上限是") + std::to_string(cap)
                          : name + GB("已超载，弹药室总置入量是") + std::to_string(FShellRoom));
}

void TDorv_SeaSupply::Reset() {
  for (int32_t r = 1; r <= FRowCount; ++r) {
    SetAmount(r, FMode == 3 ? 0 : FMinimum[r]);
    if (FMode == 3) FKeep[r] = OwnSupply(r);
  }
}

// Returns true when there are too few sailors, after showing the notice. A kind outside 1 to 8, or
// no ship, needs none.
bool TDorv_SeaSupply::CheckSailors(uint16_t Count) {
  const uint8_t kind = OwnShipKind();
  const uint16_t fewest = kind >= 1 && kind <= 8 ? FewestSailors[kind - 1] : 0;
  if (Count >= fewest) return false;
  ShipyardNotice(GB("水手数不足(或水手室不够)，最小需要") + std::to_string(fewest));
  return true;
}

// The order matters: limits, money and sailors are checked before a request goes out, and the
// question about supplying nothing comes only when no row has grown.
void TDorv_SeaSupply::Confirm() {
  // The row pressed last has had no later press in another row to check it.
  if (FPendingRow != -1) ValidateRow(FPendingRow);
  std::string payload;
  int64_t price = 0;
  int32_t zeros = 0;
  for (int32_t r = 1; r <= FRowCount; ++r) {
    if (FEditors[r]->FText.empty()) SetAmount(r, 0);
    if (FEditors[r]->FText == "0") ++zeros;
    // Open sets no base in aid, so there the whole amount counts as added.
    const int64_t added = int64_t(Amount(r)) - FBase[r];
    if (FRowCount == 7) price += int64_t(FUnitPrices[r]) * added;
    // Each grown row takes three bytes, its number and the added amount, low byte first: 100 more
    // in row 1 is 01 64 00.
    if (added > 0) payload += char(uint8_t(r)) + Twb_MsgSender::WordToLEBytes2(uint16_t(added));
  }
  const std::string calledOff(1, char(2));
  // Close is called instead of Finish, so that no invitation or set-sail question follows a
  // departure called off.
  if (FMode != 3 && int64_t(OwnMoney()) < price) {
    ShipyardNotice(GB("钱不够"));
    if (FMode == 1) SendShipyardRequest(18, calledOff);
    return Close();
  }
  // The total aboard counts here, not the added part. It fits 16 bits because ValidateRow holds
  // it; an unheld 65536 would turn into 0.
  if ((FMode == 1 || FMode == 4) && CheckSailors(uint16_t(Amount(2)))) {
    if (FMode == 1) SendShipyardRequest(18, calledOff);
    return Close();
  }
  if (!payload.empty()) {
    if (FMode == 1 || FMode == 4) {
      SendShipyardRequest(21, payload);
    } else if (FMode == 2) {
      SendShipyardRequest(26, payload);
    } else {
      // The receiver's id must be read before Finish, since Close sets FPendingValue to 0.
      const int32_t target = CommandForm ? CommandForm->FPendingValue : 0;
      std::string id;
      for (int k = 0; k < 4; ++k) id += char(uint8_t(uint32_t(target) >> (8 * k)));
      SendShipyardRequest(44, id + payload);
      if (CommandForm) CommandForm->FPendingValue = 0;
    }
    return Finish();
  }
  if (zeros == 7 && FMode != 3) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(0, GB("倘若不补给任何物资，船身会动不了，确定不补给吗？"),
                                [this](bool OK, int32_t) { NoSupplyAnswer(OK); }, TDialogOwner(*this));
    return;
  }
  Finish();
}

void TDorv_SeaSupply::NoSupplyAnswer(bool OK) {
  if (OK) return Finish();
  // The window stays open after a refusal and has to become modal again.
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_SeaSupply::Finish() {
  // Close may destroy this object, so mode and kind are copied first and no member is touched
  // afterwards.
  const uint8_t mode = FMode, kind = OwnShipKind();
  Close();
  if (mode != 1) return;
  if (kind != 1 && kind != 8) return OpenInvitation();
  AskSetSail();
}

// Gives the window up only if SeaSupply still owns it. With a handler the ownership passes to
// DisposeForm; without one the object is gone when reset returns.
void TDorv_SeaSupply::Close() {
  if (CommandForm) CommandForm->FPendingValue = 0;
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (SeaSupply.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(SeaSupply.release());
  else
    SeaSupply.reset();
}

void TDorv_SeaSupply::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const auto head = [this](int32_t X, const char* Text, int32_t Wrap) {
    DrawControlText(0, FLeft + X, FTop + 59, 0, 0x07FF, 0, Wrap, 18, GB(Text), true);
  };
  head(65, "补给品", 64);
  if (FMode == 3) {
    head(170, "援助数量", 64);
    head(290, "我船数量", 64);
  } else {
    head(180, "数  量", 64);
    head(300, "价  格", 48);
  }
  for (int32_t r = 1; r <= FRowCount; ++r) {
    DrawControlText(0, FLeft + 57, FTop + SupplyTextTop[r], 0, 0xFFFF, 0, 64, 18, SeaSupplyName(r), true);
    // Aid shows what the own ship keeps; the other modes show the price of the added part alone.
    const int64_t second = FMode == 3 ? FKeep[r] : (int64_t(Amount(r)) - FBase[r]) * FUnitPrices[r];
    DrawControlText(0, FLeft + 295, FTop + SupplyTextTop[r], 0, 0xF800, 0, 64, 18, std::to_string(second), true);
  }
}

void TDorv_SeaSupply::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// The old window closes while SeaSupply still points to it, as Close requires. The new one joins
// the handler before Open, which focuses it and makes it modal.
void OpenSeaSupply(uint8_t Mode, const std::string& Data) {
  if (SeaSupply) SeaSupply->Close();
  SeaSupply = std::make_unique<TDorv_SeaSupply>(Mode);
  if (MenuHandler) MenuHandler->AddForm(SeaSupply.get());
  SeaSupply->Open(Data);
}
