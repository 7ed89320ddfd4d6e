/*
 * Shows a territory's beast and sends the requests for feeding it. The status window copies the
 * territory's entry of HolyBeastZones when constructed, and its feed button replaces it with the
 * feeding window. There a clicked item leads to a quantity prompt, whose answer comes back to
 * OnQuantity and goes out as a request. A separate form checks and sends the amount of one feeding
 * unit. Each window lives in a global slot that it gives up in Close, and neither the bag nor the
 * beast record is changed here.
 */
#include "social/org/holy_beast.h"

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "social/org/territory_menu.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

std::unique_ptr<Tzov_NewHoly> NewHoly;
std::unique_ptr<Tzov_HolyGrowItem> HolyGrowItem;
std::unique_ptr<TInputEditForm> InputEditForm;

namespace {

struct TTerritoryNames {
  const char* Territory;
  const char* Beast;
};
// Number is dropped, so the order of the entries decides which territory a name belongs to:
// territory n reads entry n - 1.
#define TERRITORY_NAME_FILLER(Number, Territory, Beast) {Territory, Beast},
constexpr TTerritoryNames TerritoryNames[8] = {
#include "social/org/holy_beast_names.def"
};
#undef TERRITORY_NAME_FILLER

constexpr int32_t GaugeFull = 229, GaugeMost = 228;
constexpr int32_t TopLevel = 5, TopLevelExperience = 375000;
constexpr TRect FeedButton = {400, 400, 486, 430};
constexpr TRect GaugeArea = {406, 346, 634, 371};
constexpr int32_t MostFeedAmount = 10000;
// Beast food: the item record's attribute kind is 8000 + the beast's branch,
// or 8004 for every beast.
constexpr int32_t FoodKindBase = 8000, AnyBeastFood = 8004;

int32_t BeastOwnMap() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : 0; }

// FBagTop[3] belongs to bag 4. Clamping it to 0..BagPlaces keeps the loops over FBag4 inside the
// bag, and the 0 for a missing role lets CountPieces loop without its own null test.
int32_t UsedBag4() {
  if (!OwnRole) return 0;
  const int32_t top = OwnRole->FBagTop[3];
  return top < 0 ? 0 : top > Twb_Role::BagPlaces ? Twb_Role::BagPlaces : top;
}

void QueueBeastRequest(const std::string& Request) {
  if (MsgSender) MsgSender->SendRaw(Request);
}

// Lowest byte first: 10000 is 0x2710 and gives 10 27 00 00. The unsigned cast makes the shifts
// well defined for negative values too.
std::string Int32Bytes(int32_t Value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += char((uint32_t(Value) >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

// --- The status window ------------------------------------------------------

Tzov_NewHoly::Tzov_NewHoly() {
  SetBounds(160, 60, 522, 397);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("market01");
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(470, 10, 16, 16);
  close->OnClick = [this](int32_t) { Close(); };
  FTerritory = uint8_t(TerritoryOfMap(BeastOwnMap()));
  // Territories count from 1 and the zone array from 0. The values are a snapshot, so a later
  // change of the record does not reach an open window.
  if (FTerritory >= 1 && FTerritory <= 8) {
    const THolyBeastRecord& record = HolyBeastZones[FTerritory - 1];
    FLevel = record.Level;
    FExp = record.Experience;
    FFigure = record.Figure;
  }
}

void OpenHolyBeast() {
  if (NewHoly || TerritoryOfMap(BeastOwnMap()) == 0) return;
  MadeAndRegistered(NewHoly).SetVisible(true);
}

int32_t Tzov_NewHoly::GaugeWidth(int32_t Level, int32_t Experience) {
  if (Level == TopLevel) return GaugeFull;
  static const int32_t divisors[4] = {13, 65, 652, 3260};
  if (Experience <= 0 || Level < 1 || Level > 4) return 0;
  // The division comes before the doubling, so widths are even until the gauge is full. Level 2
  // with 1000 gives 1000 / 65 = 15, hence 30. Level 1 with 1500 gives 115, hence 230, which is
  // above 228 and becomes 229.
  const int32_t width = 2 * (Experience / divisors[Level - 1]);
  return width > GaugeMost ? GaugeFull : width;
}

std::string Tzov_NewHoly::LevelText(int32_t Level) {
  static const char* const numerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  const std::string level = Level >= 1 && Level <= 10 ? GB(numerals[Level - 1]) : std::to_string(Level);
  return GB("等级") + GB("：") + level + GB("级");
}

// The ranges do not overlap, so the order of the tests does not matter; 44034, for example,
// matches only the list that gives (330, 420). The points are screen coordinates that painting
// uses without FLeft or FTop, so moving the window means changing them as well.
TPoint Tzov_NewHoly::BeastPosition(int32_t Figure) {
  const auto is = [Figure](std::initializer_list<TRange> Ranges) {
    return InRanges(Ranges, Figure);
  };
  if (is({{41391, 41391}, {41393, 41394}, {41396, 41396}, {44001, 44004}, {44006, 44009}, {44012, 44014}}))
    return {320, 340};
  if (is({{41392, 41392}, {41395, 41395}, {44005, 44005}, {44010, 44011}, {44015, 44015}})) return {320, 370};
  if (is({{44022, 44030}})) return {280, 430};
  if (is({{44031, 44031}, {44035, 44036}, {44040, 44041}, {44045, 44046}, {44048, 44049}, {44051, 44051},
          {44053, 44054}, {44056, 44056}, {44058, 44059}}))
    return {320, 400};
  if (is({{44032, 44032}, {44037, 44037}, {44042, 44042}, {44050, 44050}, {44055, 44055}, {44060, 44075}}))
    return {350, 400};
  if (is({{44033, 44033}, {44038, 44038}, {44043, 44043}})) return {340, 420};
  if (is({{44034, 44034}, {44039, 44039}, {44044, 44044}})) return {330, 420};
  if (is({{44047, 44047}, {44052, 44052}, {44057, 44057}})) return {340, 400};
  return {0, 0};
}

// An existing feeding window is kept rather than replaced. Close comes last because it gives up
// the slot that owns this window.
void Tzov_NewHoly::FeedPressed() {
  if (!HolyGrowItem) {
    HolyGrowItem = std::make_unique<Tzov_HolyGrowItem>();
    if (MenuHandler) MenuHandler->AddForm(HolyGrowItem.get());
  }
  Close();
}

void Tzov_NewHoly::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The feed button is only a picture drawn by PaintAndHitTest, not a child control, so the click
  // is tested here. FeedButton is in screen coordinates and must match the place where the picture
  // is drawn, 86 by 30 at (400, 400).
  if (X >= FeedButton.Left && X <= FeedButton.Right && Y >= FeedButton.Top && Y <= FeedButton.Bottom)
    FeedPressed();
}

void Tzov_NewHoly::Close() { DisposeFormSlot(NewHoly, this); }

void Tzov_NewHoly::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Figures 44016 to 44030 hold each frame twice as long as the others.
  const uint32_t interval = FFigure >= 44016 && FFigure <= 44030 ? 200 : 100;
  // The animation runs through frames 0 to 9. A late paint still advances by a single frame, since
  // FLastFrame is set to the present and not moved on by one interval.
  if (TickClock.Due(FLastFrame, interval)) {
    FFrame = uint8_t(FFrame >= 9 ? 0 : FFrame + 1);
    FLastFrame = TickClock;
  }
  const int32_t gauge = GaugeWidth(FLevel, FExp);
  // At the top level a fixed figure replaces the record's experience in the text. The gauge is not
  // affected, as GaugeWidth tests for that level before it looks at the experience.
  if (FLevel == TopLevel) FExp = TopLevelExperience;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const bool named = FTerritory >= 1 && FTerritory <= 8;
  const auto big = [this](int32_t Y, const std::string& Text) {
    DrawControlText(2, FLeft + 280, FTop + Y, 0, 0xF800, 0, 300, 20, Text, true);
  };
  big(70, named ? GB(TerritoryNames[FTerritory - 1].Territory) : std::string());
  big(100, named ? GB(TerritoryNames[FTerritory - 1].Beast) : std::string());
  big(130, LevelText(FLevel));
  DrawMenuPictureRect(MenuPictureNumber("lote01"), 400, 400, MakeRect(86, 0, 172, 30), true);
  DrawControlText(0, 410, 402, 0, 0xFE04, 0, 300, 20, GB("喂 养"), true);
  DrawMenuPicture(MenuPictureNumber("gstove1"), 400, 340, true);
  // The filled picture is cut to the gauge width and laid over the empty one, 6 pixels in from its
  // corner. At width 0 it is skipped.
  if (gauge > 0) DrawMenuPictureRect(MenuPictureNumber("gstove2"), 406, 346, MakeRect(0, 0, gauge, 26), true);
  DrawControlText(0, 486, 326, 0, 0x07E0, 0, 300, 20, "Exp:" + std::to_string(FExp), true);
  const TPoint at = BeastPosition(FFigure);
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(at.X, at.Y, nullptr, FFigure, 1, 4, FFrame, *BackSurface, TRect{}, 0);
  // Focus and modality are claimed on every visible paint, which is why OpenHolyBeast only has to
  // show the window.
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // The scale for the current level appears only while the mouse is over the gauge, again in
  // screen coordinates. Its upper values agree with the divisors: 1500 / 13, 7500 / 65, 75000 /
  // 652 and 375000 / 3260 all give 115, the first quotient that fills the gauge.
  if (Handler.FMouseX >= GaugeArea.Left && Handler.FMouseX <= GaugeArea.Right &&
      Handler.FMouseY >= GaugeArea.Top && Handler.FMouseY <= GaugeArea.Bottom) {
    static const char* const scales[5] = {"0                     1500", "0                     7500",
                                          "0                    75000", "0                   375000", "375000"};
    if (FLevel >= 1 && FLevel <= 5)
      DrawControlText(0, 406, 380, 0, 0x001F, 0, 300, 20, scales[FLevel - 1], true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The feeding window -----------------------------------------------------

Tzov_HolyGrowItem::Tzov_HolyGrowItem() {
  SetBounds(277, 24, 483, 363);
  FPicture = MenuPictureNumber("psn001");
  auto* close = new Twb_Button(this);
  close->FPicture = MenuPictureNumber("advskl01");
  close->SetBounds(200, 385, 70, 30);
  close->FEnabled = 1;
  close->OnClick = [this](int32_t) { Close(); };
  FGrid = new TDorv_Grid(this);
  FGrid->SetBounds(64, 131, 272, 50);
  FGrid->SetupCells(0, 0, 0, 0);
  FGrid->FTag = 0;
  // Only code and durability are passed on, the pair by which CountPieces recognises equal pieces.
  FGrid->OnCellClick = [this](uint16_t Code, uint16_t Durability, uint8_t, uint8_t, uint16_t,
                              const std::string&) { OnItemClick(Code, Durability); };
  SetVisible(true);
}

void Tzov_HolyGrowItem::Refill() {
  const int32_t territory = TerritoryOfMap(BeastOwnMap());
  if (territory == 0 || !OwnRole) return;
  // Branch 2, for example, accepts attribute kinds 8002 and 8004; other items of the bag are left
  // out.
  const int32_t food = FoodKindBase + HolyBeastZones[territory - 1].Branch;
  // Refill runs on every visible paint, so the pages must be emptied first or the same items would
  // be added again each time. It also lets the grid follow changes in the bag.
  FGrid->FPages.assign(4, {});
  for (int32_t i = 0; i < UsedBag4(); ++i) {
    const TBagSlot& slot = OwnRole->FBag4[i];
    if (slot.ItemId == 0) continue;
    const int32_t kind = ItemRow(uint16_t(slot.ItemId)).Attr1Kind;
    if (kind == food || kind == AnyBeastFood)
      FGrid->AddBagItem(4, uint16_t(slot.ItemId), slot.Durability, slot.Charges, slot.State);
  }
}

// Every matching slot counts as one piece, whatever its charges. Three slots with the same code
// and durability give 3; the same code with another durability is not counted.
int32_t Tzov_HolyGrowItem::CountPieces(uint16_t Code, uint16_t Durability) {
  int32_t n = 0;
  for (int32_t i = 0; i < UsedBag4(); ++i)
    if (uint16_t(OwnRole->FBag4[i].ItemId) == Code && OwnRole->FBag4[i].Durability == Durability) ++n;
  return n;
}

void Tzov_HolyGrowItem::OnItemClick(uint16_t Code, uint16_t Durability) {
  FMaxCount = CountPieces(Code, Durability);
  FItemCode = Code;
  // While this is 1 the feeding window neither paints nor claims modality, which leaves the screen
  // to the number prompt. OnQuantity sets it back.
  FWaiting = 1;
  if (!TextInputForm) return;
  // No maximum for the editor: it would turn a number above N into N, and
  // the answer must see what was typed to refuse it.
  TextInputForm->ShowNumberInput(GB("请输入要喂养「") + ItemName(Code) + GB("」") + GB("物品的数量") + "(1.." +
                                     std::to_string(FMaxCount) + ")",
                                 0, [](bool OK, int32_t Quantity) {
                                   // The answer arrives later, so the callback goes through the
                                   // global slot instead of capturing this; if the window has been
                                   // closed meanwhile, the answer is dropped.
                                   if (HolyGrowItem) HolyGrowItem->OnQuantity(OK, Quantity);
                                 });
  // The editor belongs to the shared prompt, so the limit of 5 characters is temporary; OnQuantity
  // puts it back to 16.
  if (TextInputForm->FEditor) TextInputForm->FEditor->SetMaxLength(5);
}

void Tzov_HolyGrowItem::OnQuantity(bool OK, int32_t Quantity) {
  if (TextInputForm && TextInputForm->FEditor) TextInputForm->FEditor->SetMaxLength(16);
  FWaiting = 0;
  // The limit is the count taken at the click: with 3 matching pieces, 1 to 3 pass, while 0 and 4
  // bring the notice. The window stays open, and as FWaiting is already 0 it shows again for
  // another try.
  if (Quantity < 1 || Quantity > FMaxCount) {
    Notice("请输入正确数量");
    return;
  }
  if (!OK) return;
  // The request carries the code and the quantity; the durability served only to work out the
  // limit.
  QueueBeastRequest(std::string{char(0x9B), char(0x22)} + Twb_MsgSender::WordToLEBytes2(FItemCode) +
                    Twb_MsgSender::WordToLEBytes2(Quantity));
  Close();
}

void Tzov_HolyGrowItem::Close() { DisposeFormSlot(HolyGrowItem, this); }

void Tzov_HolyGrowItem::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || FWaiting == 1) return;
  // The pages are rebuilt before PaintChildren draws the grid, so the grid shows the bag as it is
  // at this paint.
  Refill();
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FPicture, 374, 344, MakeRect(100, 34, 260, 130), true);
  DrawControlText(2, FLeft + 132, FTop + 58, 0, 0xFE04, 0, 300, 20, GB("圣兽喂养"), true);
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The feeding unit amount ------------------------------------------------

TInputEditForm::TInputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add004");
  const bool simplified = IsSimplifiedChinese(false);
  auto* ok = new Twb_Button(this);
  ok->FPicture = MenuPictureNumber(simplified ? "flw002s" : "flw002");
  ok->SetBounds(30, 102, 48, 20);
  ok->FEnabled = 1;
  ok->OnClick = [this](int32_t) { OnOk(); };
  auto* cancel = new Twb_Button(this);
  cancel->FPicture = MenuPictureNumber(simplified ? "flw003s" : "flw003");
  cancel->SetBounds(112, 102, 48, 20);
  cancel->FEnabled = 1;
  cancel->OnClick = [this](int32_t) { Close(); };
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(18, 45, 140, 32);
  SetUpEditor(*FEditor, 5);
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { OnOk(); };
}

void TInputEditForm::Open() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FEditor);
  MenuHandler->SetModal(true, this);
}

void TInputEditForm::OnOk() {
  // A copy is needed, because the loop below clears the editor while it is still walking over this
  // text.
  const std::string text = FEditor->FText;
  const auto refocus = [this] {
    if (MenuHandler) MenuHandler->FocusControl(FEditor);
  };
  if (text.empty()) {
    Notice("请输入正确数字", 2);
    return refocus();
  }
  int64_t amount = 0;
  for (char c : text) {
    // A sign, a space or a decimal point counts as a wrong character too: the whole entry is
    // cleared and the editor gets the focus back.
    if (c < '0' || c > '9') {
      FEditor->Clear();
      return refocus();
    }
    amount = amount * 10 + (c - '0');
  }
  // Zero, also typed as "000", is ignored without a notice; the form stays open with its text.
  if (amount == 0) return;
  // 10000 itself passes and 10001 is refused. The bound also makes the narrowing to 32 bits below
  // lossless.
  if (amount > MostFeedAmount) {
    Notice("喂养单位值不可大于 1 万", 2);
    FEditor->Clear();
    return refocus();
  }
  QueueBeastRequest(std::string{char(0x9B), char(0x20)} + Int32Bytes(int32_t(amount)));
  Close();
}

void TInputEditForm::Close() { DisposeFormSlot(InputEditForm, this); }

void TInputEditForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 20, FTop + 20, 0, 0x001F, 0, 300, 20, GB("请输入一单位喂养金额"), true);
  // Hover is claimed wherever the mouse is, unlike in the two beast windows, which first test
  // MouseInside.
  Handler.FHovered = this;
  PaintChildren(Handler);
}
