/*
 * Runs the two modal windows: the list of disguise figures and the warning before self-castration.
 * OpenDisguiseList turns an item code into a list, parks the charges in CommandForm and the
 * shortcut slot in MouseCursor, and opens the form; a press then sets FSelected, painting previews
 * that figure, and ConfirmClick reads the parked values back to build the request. Painting and
 * hit testing share EntryPlace and EntryText, so a change there moves both the text and its
 * clickable area. The warning window only passes on to DeleteRoleForm. Both windows close through
 * their global slot, which stands empty afterwards.
 */
#include "role/disguise.h"

#include <string>

#include "engine/groleuse.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_deleterole.h"

// Owns the open list; MenuHandler gets only the raw pointer. Empty means that no list is open,
// which OpenDisguiseList uses to decide between making a form and reusing the present one.
std::unique_ptr<Tpelk_CutBBInfoForm> CutBBInfoForm;
std::unique_ptr<Tpelk_CastrateInfo> CastrateInfo;

namespace {

// The number of filled entries in each row of kPreviewIds, for lists 1 to 7. The two tables must
// change together: a count too high would give out the zeros that pad a short row.
constexpr int32_t kCounts[Tpelk_CutBBInfoForm::Categories] = {6, 12, 13, 13, 9, 7, 6};
// Indexed by category - 1 and entry - 1. The size of an id selects how it is drawn: from 10000 on
// it is a sprite, below that a role figure whose id must fit in one byte. Entry and id may differ,
// as in list 6, where 5 is left out and entry 5 has id 6.
constexpr uint16_t kPreviewIds[Tpelk_CutBBInfoForm::Categories][Tpelk_CutBBInfoForm::MaxEntries] = {
    {10416, 10179, 10532, 10102, 10049, 10271},
    {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
    {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
    {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
    {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
    {1, 2, 3, 4, 6, 7, 8},
    {128, 129, 130, 132, 133, 134},
};
// One named figure; Category and Entry count from 1, as in the form. Lists 6 and 7 need no rows,
// because EntryText builds their names from a number.
struct TFigureName {
  int32_t Category, Entry;
  const char* Name;
};
// Each DISGUISE_NAME line of the included file becomes one row. The macro has to be defined before
// the include and is dropped right after it.
const TFigureName kFigureTable[] = {
#define DISGUISE_NAME(Category, Entry, Name) {Category, Entry, Name},
#include "role/disguise_names.def"
#undef DISGUISE_NAME
};

constexpr uint16_t kChildItem = 48018;
// The first of five consecutive item codes, one for each of lists 1 to 5: 58012 opens list 1 and
// 58016 list 5.
constexpr uint16_t kFirstDisguiseItem = 58012;
constexpr uint8_t kFullCharges = 200;
constexpr uint8_t kOnChild = 10;

}  // namespace

// ---------------------------------------------------------------------------
// The disguise list
// ---------------------------------------------------------------------------

Tpelk_CutBBInfoForm::Tpelk_CutBBInfoForm() {
  SetBounds(100, 60, 599, 422);
  FPicture = MenuPictureNumber("alf001");
  FOKButton = new Twb_Button(this);
  FOKButton->SetBounds(165, 350, 56, 30);
  FOKButton->FPicture = MenuPictureNumber("saf001");
  FOKButton->OnMouseDown = [this] { ConfirmClick(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->SetBounds(365, 350, 56, 30);
  FCancelButton->FPicture = MenuPictureNumber("saf002");
  FCancelButton->OnMouseDown = [this] { Close(); };
}

// Gives 0 for a category outside 1-7. EntryText and PreviewId rely on this to turn away a bad
// category before they index a table or search for a name.
int32_t Tpelk_CutBBInfoForm::EntryCount(int32_t Category) {
  return Category >= 1 && Category <= Categories ? kCounts[Category - 1] : 0;
}

std::string Tpelk_CutBBInfoForm::EntryText(int32_t Category, int32_t Entry) {
  if (Entry < 1 || Entry > EntryCount(Category)) return std::string();
  if (Category == 6) return GB("男主角") + std::to_string(Entry);
  if (Category == 7) return GB("女主角") + std::to_string(Entry);
  // The order of the rows does not matter, since both numbers are compared. An entry within the
  // count but without a row yields an empty text, which has no width and so cannot be hit by the
  // mouse.
  for (const TFigureName& row : kFigureTable)
    if (row.Category == Category && row.Entry == Entry) return GB(row.Name);
  return std::string();
}

uint16_t Tpelk_CutBBInfoForm::PreviewId(int32_t Category, int32_t Entry) {
  if (Entry < 1 || Entry > EntryCount(Category)) return 0;
  return kPreviewIds[Category - 1][Entry - 1];
}

// Rows are 25 pixels apart. List 5 keeps its nine entries in one column, the first at y 105; the
// others start at y 120 and go on in a second column after the eighth. Entry 9 of list 2 therefore
// stands at (190, 120), level with entry 1.
TPoint Tpelk_CutBBInfoForm::EntryPlace(int32_t Category, int32_t Entry) {
  if (Category == 5) return TPoint{80, 80 + 25 * Entry};
  if (Entry <= 8) return TPoint{80, 95 + 25 * Entry};
  return TPoint{Category == 4 ? 230 : 190, 95 + 25 * (Entry - 8)};
}

int32_t Tpelk_CutBBInfoForm::EntryAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t entry = 1; entry <= EntryCount(FCategory); ++entry) {
    const TPoint at = EntryPlace(FCategory, entry);
    const bool secondColumn = FCategory != 5 && entry > 8;
    // In the second column of list 4 the clickable area begins 5 pixels left of the text, at 225
    // instead of 230.
    const int32_t left = secondColumn && FCategory == 4 ? 225 : at.X;
    const int32_t perByte = FCategory == 4 && !secondColumn ? 9 : 12;
    // The width follows the byte count, and a Chinese character takes two bytes in GB. The first
    // entry of list 6 has three characters and a digit, 7 bytes, so it spans 84 pixels, from x 80
    // to 163.
    const int32_t width = perByte * int32_t(EntryText(FCategory, entry).size());
    if (x >= left && x < left + width && y >= at.Y && y < at.Y + 16) return entry;
  }
  return 0;
}

void Tpelk_CutBBInfoForm::Open(uint8_t Category, uint8_t Place) {
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // The codes 100 and 200 become the real list numbers here, so the other methods only deal with
  // 1-7. FSelected is not touched: a form that is reused keeps its old choice, which is why
  // ConfirmClick also compares it with the count of the list now shown.
  FCategory = Category == 100 ? 6 : Category == 200 ? 7 : Category;
  FPlace = Place;
}

// A press beside the entries leaves the earlier choice standing.
void Tpelk_CutBBInfoForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t entry = EntryAt(X, Y);
  if (entry > 0) FSelected = uint8_t(entry);
}

void Tpelk_CutBBInfoForm::ConfirmClick() {
  // Without a chosen figure there is nothing to send: entry 0 would name
  // another figure (in list 7 the seventh of list 6) and use up the item.
  if (FSelected == 0 || FSelected > EntryCount(FCategory)) return;
  // The request has no category of its own for list 7. Its entries follow the seven of list 6, so
  // entry 3 of list 7 goes out as entry 10 of category 6.
  uint8_t category = FCategory, entry = FSelected;
  if (category == 7) {
    category = 6;
    entry = uint8_t(entry + 7);
  }
  const uint8_t charges = CommandForm ? CommandForm->FUseItemCharges : 0;
  // The category is sent one higher than it is counted here. The braces make a string of exactly
  // three bytes, so a charge count of 0 is still sent as a byte.
  const std::string payload{char(category + 1), char(entry), char(charges)};
  if (FPlace == kOnChild) {
    if (MsgSender) MsgSender->SendActivityItemOnTarget(payload);
  } else {
    if (MsgSender) MsgSender->SendUseActivityItem(payload);
    // By now category is 1-6, list 7 having been folded into 6. Category 6 means the child's item;
    // for the others 58011 + category gives back the code that opened the list, such as 58013 for
    // list 2.
    const uint16_t item = category == 6 ? kChildItem : uint16_t(kFirstDisguiseItem - 1 + category);
    const uint8_t slot = MouseCursor ? MouseCursor->FShortcutSlot : 255;
    // The child's item goes with the charges it was used with, the disguise
    // items with their full charges.
    const uint8_t removed = slot == 255 && item == kChildItem ? charges : kFullCharges;
    if (OwnRole) {
      if (slot != 255) OwnRole->ClearShortcut(slot);
      OwnRole->RemoveItem(item, 0, removed, 0);
    }
  }
  // Must stay last, because it gives up the form this method runs on.
  Close();
}

void Tpelk_CutBBInfoForm::Close() {
  DisposeFormSlot(CutBBInfoForm, this);
}

void Tpelk_CutBBInfoForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 240, FTop + 50, 0, 0x07E0, 0, 192, 20, GB("变装列表"), true);
  const int32_t hovered = EntryAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t entry = 1; entry <= EntryCount(FCategory); ++entry) {
    const TPoint at = EntryPlace(FCategory, entry);
    const std::string text = EntryText(FCategory, entry);
    // Red for the entry under the mouse and for the chosen one, yellow for the rest.
    const TColor565 colour = entry == hovered || entry == FSelected ? 0xF800 : 0xFFE0;
    DrawControlText(0, FLeft + at.X, FTop + at.Y, 0, colour, 0, 12 * int32_t(text.size()), 12, text,
                    true);
  }
  if (FSelected != 0) {
    // Steps through frames 0 to 6, one step at most per paint and only after more than 150 ms, so
    // a slow paint delays the animation instead of skipping frames. It stands still while nothing
    // is chosen.
    if (TickClock - FFrameTime > 150) {
      FFrame = FFrame + 1 >= 7 ? 0 : FFrame + 1;
      FFrameTime = TickClock;
    }
    const uint16_t id = PreviewId(FCategory, FSelected);
    if (MainRole && BackSurface) {
      // The preview stands at a fixed point of the screen.
      if (id >= 10000) {
        MainRole->DrawSpriteToSurface(525, 300, nullptr, id, 1, 4, FFrame, *BackSurface, TRect{}, 0);
      } else {
        uint16_t codes[3] = {0, 0, 0};
        MainRole->DrawRoleToSurface(525, 300, nullptr, uint8_t(id), 1, 4, FFrame, codes,
                                    *BackSurface, TRect{}, 0, false);
      }
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// The child's item is refused when used on the child, and so is an unknown code; both leave
// category at 0 and return before the parked values or an open form are changed. A character of
// gender 1 gets list 7, and list 6 also serves when there is no own role.
void OpenDisguiseList(uint16_t ItemCode, uint8_t Charges, uint8_t ShortcutSlot, uint8_t Place) {
  uint8_t category = 0;
  if (ItemCode >= kFirstDisguiseItem && ItemCode <= kFirstDisguiseItem + 4)
    category = uint8_t(ItemCode - (kFirstDisguiseItem - 1));
  else if (ItemCode == kChildItem && Place != kOnChild)
    category = OwnRole && OwnRole->FGender == 1 ? 200 : 100;
  if (category == 0) return;
  if (CommandForm) CommandForm->FUseItemCharges = Charges;
  if (MouseCursor) MouseCursor->FShortcutSlot = ShortcutSlot;
  // A form already open is reused. A new one is registered with the handler before Open asks for
  // focus and modality.
  if (!CutBBInfoForm) {
    CutBBInfoForm = std::make_unique<Tpelk_CutBBInfoForm>();
    if (MenuHandler) MenuHandler->AddForm(CutBBInfoForm.get());
  }
  CutBBInfoForm->Open(category, Place);
}

// ---------------------------------------------------------------------------
// The castration warning
// ---------------------------------------------------------------------------

Tpelk_CastrateInfo::Tpelk_CastrateInfo() {
  SetBounds(300, 200, 274, 184);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("cwugon1");
  // The button pictures exist in two scripts; the names ending in s are taken for simplified
  // Chinese.
  const bool simplified = IsSimplifiedChinese(false);
  FConfirmButton = new Twb_Button(this);
  FConfirmButton->SetBounds(45, 126, 48, 20);
  FConfirmButton->FPicture = MenuPictureNumber(simplified ? "flw002s" : "flw002");
  FConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->SetBounds(151, 126, 48, 20);
  FCancelButton->FPicture = MenuPictureNumber(simplified ? "flw003s" : "flw003");
  FCancelButton->OnMouseDown = [this] { Close(); };
}

void Tpelk_CastrateInfo::Open() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Makes the password dialog if there is none, gives up this window's modality and only then
// switches the dialog to mode 4. Close comes last, since it gives up this window.
void Tpelk_CastrateInfo::ConfirmClick() {
  if (!DeleteRoleForm) {
    DeleteRoleForm = std::make_unique<Twb_DeleteRoleForm>();
    if (MenuHandler) MenuHandler->AddForm(DeleteRoleForm.get());
  }
  if (MenuHandler) MenuHandler->SetModal(false, this);
  DeleteRoleForm->SetMode(4);
  Close();
}

void Tpelk_CastrateInfo::Close() {
  DisposeFormSlot(CastrateInfo, this);
}

void Tpelk_CastrateInfo::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 65, FTop + 60, 0, 0x0841, 0, 136, 20,
                  GB("请慎重决定执行自宫后的后果及影响。"), true);
}
