// The two composition windows: layout, painting, the buttons and the
// automatic loop's answers.
#include "items/ComChoose.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "scene/scene_effect_choices.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose_rules.h"
#include "items/wb_iteminfo.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

// Leads the player from a work station to a composed product. FillClasses turns the station number
// into a list of categories, OkClick hands the picked category to the second window and disposes
// of the first, and OpenComposition enters the second window directly. There ComposeClick and
// AutoClick check the selected product, then send a request, ask a question or list the pieces to
// build on. Both windows depend on the shared ComPos table: their constructors call EnsureComPos
// and the closing paths reset it, so recipe numbers must be read before closing. Disposing
// releases the global pointer to MenuHandler, after which no member may be touched.
std::unique_ptr<TMirt_ComChooseForm1> ComChooseForm1;
std::unique_ptr<TMirt_ComChooseForm2> ComChooseForm2;
bool ToolUseFailed = false;
bool ComposeWindowsHidden = false;

using namespace Composition;

namespace {

struct TPairName {
  const char* Text;
};
// The order of the entries matters: a line's position in the list is the column PickLine reads in
// FClassTable, in the rows of groups 2 and 5.
constexpr TPairName kPairNames[] = {
#define PAIR(I, T) {T},
#include "items/composition_names.def"
#undef PAIR
};

const char* Picture(const char* Plain, const char* Simplified) {
  return IsSimplifiedChinese(false) ? Simplified : Plain;
}

// The action is stored as OnMouseDown, so it belongs to the press and not to the release. The
// height is fixed at 20.
Twb_Button* MakeButton(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width,
                       const char* PictureName, std::function<void()> Press) {
  auto* b = new Twb_Button(Parent);
  b->FPicture = MenuPictureNumber(PictureName);
  b->SetBounds(Left, Top, Width, 20);
  b->OnMouseDown = std::move(Press);
  return b;
}

void RefreshSelectedShortcut() {
  if (OwnRole && MouseCursor) OwnRole->RefreshShortcut(MouseCursor->FShortcutSlot);
}

// X is a product code divided by 1000, so 11203 gives 11. The six classes are those in the first
// row of the choice window's class table.
bool IsWeaponClass(int32_t X) { return (X >= 11 && X <= 15) || X == 18; }

// Upgrade products of the advanced tiers: x551-x600, x651-x700, x751-x800.
bool IsTierUpgrade(int32_t P) {
  // The last three digits place the product in its band: 11555 is class 11 with d = 555 and
  // counts, while 11605 falls between two bands and does not.
  const int32_t d = P % 1000;
  return IsWeaponClass(P / 1000) && ((d >= 551 && d <= 600) || (d >= 651 && d <= 700) ||
                                     (d >= 751 && d <= 800));
}

// The base piece an equipment upgrade is made from: its bag and code; false
// for other products.
bool BasePieceOf(int32_t P, int32_t& Bag, uint16_t& Code) {
  // Bag and Code are written only when the result is true, so a caller must not use them after
  // false.
  const int32_t d = P % 1000;
  if (IsWeaponClass(P / 1000) && d >= 201 && d <= 500) {
    const bool first = (d >= 201 && d <= 210) || (d >= 301 && d <= 310) || (d >= 401 && d <= 410);
    Bag = 1;
    // The first ten codes of each band build on a piece 320 higher, the others on the piece ten
    // lower: 11205 needs 11525, and 11215 needs 11205.
    Code = uint16_t(first ? P + 320 : P - 10);
    return true;
  }
  // Each span begins one above its lowest piece, because the base is the code just below the
  // product: 20533 is made from 20532, and 20536 from 20535.
  static constexpr int32_t kArmour[][2] = {
      {20533, 20536}, {20632, 20635}, {20732, 20735}, {22532, 22535}, {22632, 22635},
      {22732, 22735}, {25532, 25535}, {25632, 25635}, {25732, 25735}, {26532, 26535},
      {26632, 26635}, {26732, 26735}, {27532, 27535}, {27633, 27636}, {27733, 27736}};
  for (const auto& r : kArmour)
    if (P >= r[0] && P <= r[1]) {
      Bag = 2;
      Code = uint16_t(P - 1);
      return true;
    }
  return false;
}

// The first skill of the recipe alone decides the tier; further skills are not looked at.
bool IsAdvancedTier(const TComPosRecipe& R) {
  return R.Skills[0].SkillId >= 210000 && R.Skills[0].SkillId <= 240000;
}

void ClearPendingSlot() {
  if (Dorv_Form) Dorv_Form->FPendingSlot = 0;
}

}  // namespace

// --- The drop-down list -------------------------------------------------------------------

TMirt_ListBox2::TMirt_ListBox2(TMirt_ComChooseForm1* Owner) : Twb_ListBox(Owner), FOwner(Owner) {}

void TMirt_ListBox2::PaintAndHitTest(Twb_MenuHandler& Handler) {
  DrawMenuPicture(FPicture, ParentOrigin().X + FLeft, ParentOrigin().Y + FTop, true);
  if (!FOwner || !FOwner->FDropOpen) return;
  const TPoint o = ParentOrigin();
  const int32_t left = o.X + FLeft + 20;
  const auto lineTop = [&](int32_t i) { return o.Y + FTop + 15 + i * FLineHeight; };
  for (int32_t i = 0; i < int32_t(FLines.size()); ++i) {
    // The chosen line is left out here and drawn after the loop in its own colour, without a hover
    // colour.
    if (i == FItemIndex) continue;
    const int32_t width = ControlTextWidth(0, FLines[size_t(i)], 0);
    const bool hovered = Handler.FMouseX >= left && Handler.FMouseX < left + width &&
                         Handler.FMouseY >= lineTop(i) && Handler.FMouseY < lineTop(i + 1);
    DrawControlText(0, left, lineTop(i), 0, hovered ? 0x07E0 : 0xF800, 0, 0, FLineHeight,
                    FLines[size_t(i)], true);
  }
  if (FItemIndex >= 0 && FItemIndex < int32_t(FLines.size()))
    DrawControlText(0, left, lineTop(FItemIndex), 0, 0xFFE0, 31, 0, FLineHeight,
                    FLines[size_t(FItemIndex)], false);
  // This is reached only while the list is open. The box covers the place of the OK button, so a
  // closed list that claimed the mouse would keep that button from being pressed.
  if (Handler.FMouseX >= left && Handler.FMouseX < left + FWidth && Handler.FMouseY >= o.Y + FTop &&
      Handler.FMouseY < o.Y + FTop + FHeight)
    Handler.FHovered = this;
}

void TMirt_ListBox2::MouseDown(uint8_t, int32_t, int32_t Y) {
  if (!FOwner || !FOwner->FDropOpen) return;
  const int32_t top = ParentOrigin().Y + FTop + 15;
  if (Y < top || FLineHeight <= 0) return;
  const int32_t line = (Y - top) / FLineHeight;
  if (line < 0 || line >= int32_t(FLines.size())) return;
  FItemIndex = line;
  FOwner->PickLine(line);
}

// --- The choice window ----------------------------------------------------------------------

TMirt_ComChooseForm1::TMirt_ComChooseForm1() {
  EnsureComPos();
  SetBounds(350, 150, 220, 130);
  FPicture = MenuPictureNumber("ivt002");
  FLabel = new Twb_Label(this);
  FLabel->SetAutoSize(false);
  FLabel->SetBounds(44, 51, 98, 18);
  FLabel->SetFontColor(0xFFFF);
  FListBox = new TMirt_ListBox2(this);
  FListBox->FAutoSize = 0;
  FListBox->SetBounds(41, 72, 98, 100);
  FListBox->FLineHeight = 18;
  FListBox->FPicture = MenuPictureNumber("ivt006");
  FOkButton = MakeButton(this, 46, 93, 48, Picture("ivt003", "ivt003s"), [this] { OkClick(); });
  FCancelButton =
      MakeButton(this, 115, 93, 48, Picture("ivt004", "ivt004s"), [this] { CancelClick(); });
  FDropButton = MakeButton(this, 148, 50, 17, "ivt005", [this] { FDropOpen = !FDropOpen; });
  // A row is a group and a column is a line of the list, in the order FillClasses adds the texts.
  // Shorter rows are filled up with 0, which PickLine takes as no class.
  static constexpr uint8_t kTable[6][11] = {{11, 12, 13, 14, 15, 18},   {25, 27, 20, 22, 26},
                                            {23, 24},                   {107, 108, 109, 110, 111},
                                            {101, 102, 103, 104, 105, 106}, {112, 113}};
  // The 66 is 6 groups times 11 columns, copied as one flat run, so it has to follow any change to
  // the table's size.
  std::copy(&kTable[0][0], &kTable[0][0] + 66, &FClassTable[0][0]);
}

TMirt_ComChooseForm1::~TMirt_ComChooseForm1() = default;

// The station selects the lines, the group and the starting category. For a station in none of the
// spans the list stays empty, and the group, category and label keep what they had.
void TMirt_ComChooseForm1::FillClasses(int32_t Station) {
  FListBox->Clear();
  FListBox->FItemIndex = -1;
  const auto in = [Station](std::initializer_list<std::pair<int32_t, int32_t>> Spans) {
    for (const auto& s : Spans)
      if (Station >= s.first && Station <= s.second) return true;
    return false;
  };
  static const char* const kWeapons[] = {"刀", "剑", "杖", "枪", "鞭", "搏击武器"};
  static const char* const kArmour[] = {"帽", "衣", "披风", "护腕", "鞋"};
  const auto lines = [this](const char* const* Texts, size_t Count) {
    for (size_t i = 0; i < Count; ++i) FListBox->AddItem(GB(Texts[i]));
  };
  const auto pairs = [this] {
    for (const TPairName& p : kPairNames) FListBox->AddItem(GB(p.Text));
  };
  // Called for the two weapon groups only; the other stations leave the role's work skill code as
  // it is.
  const auto showSkill = [](uint8_t Value) {
    if (OwnRole) OwnRole->FWorkSkillCode = Value;
  };
  if (in({{41002, 41002}, {45236, 45238}, {45291, 45293}, {45343, 45345}})) {
    lines(kWeapons, 6);
    FGroup = 0, FCategory = 11;
    showSkill(8);
  } else if (in({{45006, 45006}, {45230, 45232}, {45285, 45287}, {45337, 45339}})) {
    lines(kArmour, 5);
    FGroup = 1, FCategory = 25;
  } else if (in({{45245, 45247}, {45299, 45301}, {45351, 45353}})) {
    pairs();
    FGroup = 2, FCategory = 23;
  } else if (in({{45415, 45415}, {45435, 45435}})) {
    lines(kArmour, 5);
    FGroup = 3, FCategory = 107;
  } else if (in({{45417, 45417}, {45437, 45437}})) {
    lines(kWeapons, 6);
    FGroup = 4, FCategory = 101;
    showSkill(8);
  } else if (in({{45420, 45420}, {45440, 45440}})) {
    pairs();
    FGroup = 5, FCategory = 112;
  } else {
    return;
  }
  FLabel->SetCaption(FListBox->FLines.empty() ? std::string() : FListBox->FLines[0]);
}

void TMirt_ComChooseForm1::PickLine(int32_t Line) {
  if (Line < 0 || Line >= 11 || FGroup > 5 || FClassTable[FGroup][Line] == 0) return;
  FCategory = FClassTable[FGroup][Line];
  if (Line < int32_t(FListBox->FLines.size())) FLabel->SetCaption(FListBox->FLines[size_t(Line)]);
  FDropOpen = false;
}

void TMirt_ComChooseForm1::OkClick() {
  const uint8_t category = FCategory;
  if (!ComChooseForm2) {
    ComChooseForm2 = std::make_unique<TMirt_ComChooseForm2>();
    if (MenuHandler) MenuHandler->AddForm(ComChooseForm2.get());
  }
  ComChooseForm2->Open(category);
  TMirt_ComChooseForm2* window = ComChooseForm2.get();
  // Release empties the global pointer and hands the window to the handler. From here on only the
  // local pointer and globals are used, because this window may be gone. ComPos is kept, since the
  // second window works with it.
  if (ComChooseForm1.get() == this && MenuHandler) MenuHandler->DisposeForm(ComChooseForm1.release());
  if (MenuHandler) MenuHandler->ShowForm(window);
}

// Unlike OkClick, this gives up the recipe table and clears the work skill code, as no second
// window follows. The steps after the disposal use no members.
void TMirt_ComChooseForm1::CancelClick() {
  ComPos.reset();
  FDropOpen = false;
  if (ComChooseForm1.get() == this && MenuHandler) MenuHandler->DisposeForm(ComChooseForm1.release());
  RefreshSelectedShortcut();
  if (OwnRole) OwnRole->FWorkSkillCode = 0;
}

void TMirt_ComChooseForm1::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TMirt_ComChooseForm1::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // Under either flag the window still exists but is neither drawn nor able to take the mouse.
  if (ToolUseFailed || ComposeWindowsHidden || !FVisible) return;
  Paint();
  // The window claims the mouse only over opaque pixels of its picture. The children run
  // afterwards so that they can take the hover over from it.
  if (MenuPictureOpaqueAt(FPicture, Handler.FMouseX - FLeft, Handler.FMouseY - FTop))
    Handler.FHovered = this;
  for (Twb_GrBasic* child : {static_cast<Twb_GrBasic*>(FOkButton), static_cast<Twb_GrBasic*>(FCancelButton),
                             static_cast<Twb_GrBasic*>(FDropButton), static_cast<Twb_GrBasic*>(FLabel)})
    child->PaintAndHitTest(Handler);
  // The list comes last so that, when open, it lies over the buttons and wins the hover.
  FListBox->PaintAndHitTest(Handler);
}

// --- The composition window ----------------------------------------------------------------

TMirt_ComChooseForm2::TMirt_ComChooseForm2() {
  EnsureComPos();
  SetBounds(290, 64, 420, 360);
  FPicture = MenuPictureNumber("Get003");
  FRecipeList = new TMirt_ListBox3(this, this);
  FRecipeList->SetBounds(40, 44, 180, 260);
  FRecipeList->SetLineHeight(18);
  FRecipeList->SetAutoSize(false);
  FRecipeText = new TMirt_ListBox4(this);
  FRecipeText->SetBounds(180, 154, 200, 150);
  FRecipeText->SetLineHeight(18);
  FRecipeText->SetAutoSize(false);
  FComposeButton =
      MakeButton(this, 96, 327, 48, Picture("ivt003", "ivt003s"), [this] { ComposeClick(); });
  FAutoButton = MakeButton(this, 178, 327, 48, Picture("ato001", "ato001s"), [this] { AutoClick(); });
  FCloseButton =
      MakeButton(this, 260, 327, 48, Picture("ivt004", "ivt004s"), [this] { CloseClick(); });
  FPageUpButton = MakeButton(this, 357, 43, 17, "Scr001", [this] { PageUp(); });
  FPageDownButton = MakeButton(this, 357, 305, 17, "Scr002", [this] { PageDown(); });
}

// On the disposal paths ComChooseForm2 has already been released and is empty, so the table is
// freed even where the caller did not reset it.
TMirt_ComChooseForm2::~TMirt_ComChooseForm2() {
  // The table goes with the window, unless a newer window uses it.
  if (!ComChooseForm2 || ComChooseForm2.get() == this) ComPos.reset();
}

// An entry outside the array gives 0, the code ComposeClick treats as no product. The bound is the
// capacity, not the number of products in use.
uint16_t TMirt_ComChooseForm2::RecipeCode(int32_t Entry) const {
  return Entry >= 0 && Entry < ProductCapacity ? FProducts[Entry] : 0;
}

uint8_t TMirt_ComChooseForm2::RecipeByte(int32_t Entry) const {
  return Entry >= 0 && Entry < ProductCapacity ? FProductCharges[Entry] : 0;
}

void TMirt_ComChooseForm2::SelectRecipe(int32_t Entry) {
  if (Entry < 0 || Entry >= ProductCount()) return;
  FShownIndex = Entry;
  ShowRecipe(FProducts[Entry]);
}

void TMirt_ComChooseForm2::ShowRecipeInfo(int32_t Entry) {
  if (!ItemInfoForm) ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  ItemInfoForm->ShowItemInfo(RecipeCode(Entry), 0, -1, 25, 25, RecipeByte(Entry));
  FInfoShown = true;
}

// ItemInfoForm is a shared form, so it is hidden only if this window was the one that showed it.
void TMirt_ComChooseForm2::HideRecipeInfo() {
  if (!FInfoShown) return;
  FInfoShown = false;
  if (ItemInfoForm && MenuHandler) MenuHandler->HideForm(ItemInfoForm.get());
}

void TMirt_ComChooseForm2::DrawRecipePicture(uint16_t Code, int32_t X, int32_t Y) {
  if (!ItemPicDB) return;
  try {
    ItemPicDB->DrawIcon(X, Y, Code, 0, true);
  } catch (const ERangeError&) {
    // A code past the item table has no picture.
  }
}

void TMirt_ComChooseForm2::PageUp() {
  if (FPage > 0) --FPage;
  // Without a selected row PaintAndHitTest leaves out the recipe text, so a page change also hides
  // the details of the old row.
  FRecipeList->FItemIndex = -1;
}

void TMirt_ComChooseForm2::PageDown() {
  const int32_t count = ProductCount();
  // Pages count from 0. With 10 rows a page, 25 products give last page 2, and 20 give 1 because
  // the full page is taken off. No products give -1, so the page stays at 0.
  const int32_t last = count / FRowsPerPage - (count % FRowsPerPage == 0 ? 1 : 0);
  if (FPage < last) ++FPage;
  FRecipeList->FItemIndex = -1;
}

void TMirt_ComChooseForm2::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TMirt_ComChooseForm2::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (ToolUseFailed || ComposeWindowsHidden || !FVisible) return;
  Paint();
  if (MenuPictureOpaqueAt(FPicture, Handler.FMouseX - FLeft, Handler.FMouseY - FTop))
    Handler.FHovered = this;
  for (Twb_Button* b : {FComposeButton, FAutoButton, FCloseButton, FPageUpButton, FPageDownButton})
    b->PaintAndHitTest(Handler);
  FRecipeList->PaintAndHitTest(Handler);
  if (FRecipeList->FItemIndex != -1) FRecipeText->PaintAndHitTest(Handler);
}

// --- Closing ---------------------------------------------------------------------------------

void TMirt_ComChooseForm2::CloseAfterSending() {
  // Callers must have read their recipe number already, because RecipeNumber is of no use once the
  // table is gone.
  ComPos.reset();
  // Starts the wait of 1500 ticks that ComposeClick checks, even if a new window is opened
  // meanwhile. CloseClick sends nothing and does not start it.
  if (MouseCursor) MouseCursor->FStudyTick = TickClock;
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (ComChooseForm2.get() == this && MenuHandler) MenuHandler->DisposeForm(ComChooseForm2.release());
  RefreshSelectedShortcut();
}

// The player's own way out: besides closing, it clears the work skill code and the gained skill,
// which CloseAfterSending leaves alone.
void TMirt_ComChooseForm2::CloseClick() {
  ComPos.reset();
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (ComChooseForm2.get() == this && MenuHandler) MenuHandler->DisposeForm(ComChooseForm2.release());
  RefreshSelectedShortcut();
  if (OwnRole) OwnRole->FWorkSkillCode = 0;
  if (HighLevelSkill) HighLevelSkill->FGainedSkill = 0;
}

void ReleaseCompositionForBattle() {
  if (!ComChooseForm2) return;
  if (MenuHandler) {
    // Modality is dropped while the pointer is still held; after the release below, get() would
    // give null.
    MenuHandler->SetModal(false, ComChooseForm2.get());
    MenuHandler->DisposeForm(ComChooseForm2.release());
  } else {
    ComChooseForm2.reset();
  }
  RefreshSelectedShortcut();
}

void OpenComposition(int16_t Category) {
  // An open window is reused, so AddForm runs once for each window and not on every opening.
  if (!ComChooseForm2) {
    ComChooseForm2 = std::make_unique<TMirt_ComChooseForm2>();
    if (MenuHandler) MenuHandler->AddForm(ComChooseForm2.get());
  }
  ComChooseForm2->Open(Category);
  if (MenuHandler) MenuHandler->ShowForm(ComChooseForm2.get());
}

// --- Compose -----------------------------------------------------------------------------------

void TMirt_ComChooseForm2::AskCharm(void (TMirt_ComChooseForm2::*Answer)(bool)) {
  // Without the dialog form the answer never runs, so nothing is sent and no automatic loop
  // starts.
  if (!OKCancelForm) return;
  const std::string question = GB("是否使用「") + ItemName(58419) + GB("」？");
  OKCancelForm->ShowConfirm(0, question, [this, Answer](bool OK, int32_t) { (this->*Answer)(OK); },
                            TDialogOwner(LifeToken()));
}

// Bag must be 1 or 2, as it also indexes FBagTop. This only lists the pieces; the request goes out
// from BasePieceChosen.
void TMirt_ComChooseForm2::ShowBasePieces(int32_t Bag, uint16_t Code) {
  if (MenuHandler) MenuHandler->HideForm(this);
  // Rebuilt for each product in the same order as the lines added below, since the chosen row is
  // the only link back to a piece.
  FBasePieces.clear();
  if (OwnRole) {
    const TBagSlot* bag = Bag == 1 ? OwnRole->FBag1 : OwnRole->FBag2;
    for (int32_t i = 0; i < OwnRole->FBagTop[Bag - 1] && i < Twb_Role::BagPlaces; ++i)
      if (bag[i].ItemId == Code && Code != 0)
        FBasePieces.push_back({int16_t(bag[i].ItemId), int16_t(bag[i].Durability), bag[i].Charges,
                               ItemName(Code)});
  }
  if (!Dorv_Form) return;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(280, 120, 238, 210);
  list.BackPicture = "add005";
  list.Title = GB("选择装备");
  list.TitleTop = 25;
  list.TitleColor = 31;
  list.RowColor = 2113;
  // The list form is shared and can outlive this window, so the life token is tested before the
  // captured pointer is used.
  list.OnChoose = [this, life = LifeToken()](int32_t Row) {
    if (!life.expired()) BasePieceChosen(Row);
  };
  list.OnHover = ComposeEquipHover;
  for (const SpecialArmorType& piece : FBasePieces) list.AddLine(piece.Name);
  list.ShowList(2);
}

void TMirt_ComChooseForm2::BasePieceChosen(int32_t Row) {
  // Rows count from 1, so row 1 is FBasePieces[0]; row 0 or a row past the end sends nothing.
  if (Row < 1 || Row > int32_t(FBasePieces.size()) || !MsgSender) return;
  const SpecialArmorType& piece = FBasePieces[size_t(Row - 1)];
  if (IsTierUpgrade(FProductCode)) {
    std::string request("\x96\xC9", 2);  // the upgrade request's fixed bytes
    request += Twb_MsgSender::WordToLEBytes2(uint16_t(piece.ItemCode));
    request += Twb_MsgSender::WordToLEBytes2(uint16_t(piece.Durability));
    request += char(piece.Charges);
    MsgSender->SendRaw(request);
  } else {
    MsgSender->SendCraftItem(uint16_t(RecipeNumber(FProductCode)), uint16_t(piece.ItemCode),
                             uint16_t(piece.Durability), piece.Charges);
  }
}

void TMirt_ComChooseForm2::ComposeClick() {
  if (MirtWork) MirtWork->FWorkKind = 0;
  if (FProductCode == 0 || !OwnRole) return;
  // A press within 1500 ticks of the last sent composition is dropped without a notice.
  if (MouseCursor && TickClock - MouseCursor->FStudyTick < 1500) return;
  if (IsMerchantFigure()) {
    Notice("商人,不能使用此指令");
    return;
  }
  if (!AttributeWeaponsOk()) return;
  if (FProductCode >= 61262 && FProductCode <= 61531) {
    const TPracticeRange* range = FindPracticeRange(FProductCode);
    // Practice products are refused once the skill they train has reached level 100.
    if (range && OwnRole->GetHighSkillLevel(range->Kind, range->Id) >= 100) {
      Notice("技能等级已是最高级，无需再练习");
      return;
    }
  }
  if (FProductCode >= 49058 && FProductCode <= 49063) {
    // The six codes become k = 1 to 6, each owning four beast slots. For 49059, k is 2: slots 5 to
    // 8 must not all be taken, and the sea beast level must be at least 1.
    const int32_t k = FProductCode - 49057;
    int32_t held = 0;
    for (int32_t i = 4 * k - 3; i <= 4 * k; ++i)
      if (ControlForm && ControlForm->FBeastSlots[i] != 0) ++held;
    if (held >= 4) {
      Notice("「超过数量上限」");
      return;
    }
    if (!StageCtrl || StageCtrl->FSeaBeastLevel < k - 1) {
      Notice("蛟龙圣兽等级不足");
      return;
    }
  }
  if (!CheckComposeShen()) {
    Notice("(神不足)脑中一片混乱...");
    return;
  }
  const int32_t n = RecipeNumber(FProductCode);
  if (n == 0) return;
  FRecipe = ComPos->Recipe(n);
  if (!OrgRankOk(FRecipe)) return;
  if (!FSkipMaterials) {
    for (const TComPosMaterial& m : FRecipe.Materials) {
      // The first material with count 0 ends the list, which also keeps the division below from
      // dividing by zero.
      if (m.Count == 0) break;
      // The quotient is the number of full sets: 5 held of 6 needed gives 0 and is refused. The
      // cast matters because 58098 does not fit the int16_t that OpenComposition takes; it arrives
      // as -7438 and is turned back here.
      if (OwnRole->CountItem(m.ItemCode) / m.Count == 0 && uint16_t(FCategory) != 58098) {
        Notice("原料不够");
        return;
      }
    }
    if (!MaterialsHeld(FRecipe, n)) {
      Notice("原料不够");
      FAutoOn = false;
      return;
    }
  }
  // Both failures show the same notice, but only ArtFailed also switches the automatic loop off.
  switch (CheckSkills(FRecipe, true)) {
    case TSkillResult::ArtFailed:
      Notice("技能不足");
      FAutoOn = false;
      return;
    case TSkillResult::OtherFailed: Notice("技能不足"); return;
    case TSkillResult::Ok: break;
  }
  if (!LoadOk(FProductCode)) return;
  int32_t bag = 0;
  uint16_t base = 0;
  // Such a product needs one particular piece from the bag, so nothing is sent yet; the player
  // chooses the piece first.
  if (BasePieceOf(FProductCode, bag, base)) {
    ShowBasePieces(bag, base);
    return;
  }
  if (FProductCode >= 49000 && FProductCode <= 49499) {
    if (MsgSender) MsgSender->SendHeadquartersCommand(3, uint16_t(n), std::string());
    // The number n was read before this call resets ComPos. What follows is a free function, as
    // the window may be gone.
    CloseAfterSending();
    ClearPendingSlot();
    return;
  }
  ComposePractising = IsPracticeProduct(FProductCode);
  if (IsAdvancedTier(FRecipe)) {
    if (IsTierUpgrade(FProductCode)) {
      // The last two digits select the step: 11555 gives 55 and needs piece 11295, while 11565
      // gives 65 and needs 11555.
      const int32_t d = FProductCode % 1000 % 100;
      ShowBasePieces(1, uint16_t(d >= 51 && d <= 60 ? FProductCode - 260 : FProductCode - 10));
      return;
    }
    // The window stays open for the next composition.
    if (OwnRole->CountItem(58419) >= 1 && !ComposePractising && FRecipe.NoCharm == 0)
      AskCharm(&TMirt_ComChooseForm2::CharmConfirmed);
    else if (MsgSender)
      MsgSender->SendCraftItem(uint16_t(n), 0, 0, 0);
    ClearPendingSlot();
    return;
  }
  if (MsgSender) MsgSender->SendCraftItem(uint16_t(n), 0, 0, 0);
  CloseAfterSending();
  ClearPendingSlot();
}

void TMirt_ComChooseForm2::CharmConfirmed(bool OK) {
  // The charm message has to go before the craft request. Answering no still composes, only
  // without that message.
  if (OK && MsgSender) MsgSender->SendFamily9E39();
  if (MsgSender) MsgSender->SendCraftItem(uint16_t(RecipeNumber(FProductCode)), 0, 0, 0);
  CloseAfterSending();
}

// --- Auto --------------------------------------------------------------------------------------

void TMirt_ComChooseForm2::AutoClick() {
  // The two variables serve only to call BasePieceOf. Products that need a chosen piece are
  // refused, since the loop could not ask for it each time.
  int32_t bag = 0;
  uint16_t base = 0;
  if (IsTierUpgrade(FProductCode) || BasePieceOf(FProductCode, bag, base)) {
    Notice("此装备无法自动合成");
    return;
  }
  if (MirtWork) MirtWork->FWorkKind = 0;
  if (FProductCode == 0 || !OwnRole) return;
  if (!CheckComposeShen()) {
    Notice("(神不足)脑中一片混乱...");
    return;
  }
  if (IsMerchantFigure()) {
    Notice("商人,不能使用此指令");
    return;
  }
  const int32_t n = RecipeNumber(FProductCode);
  if (n == 0) return;
  FRecipe = ComPos->Recipe(n);
  int32_t times = 0;
  if (!FSkipMaterials) {
    // INT32_MAX means that no material has limited the count yet; a recipe without materials still
    // has it after the loop and ends with 0.
    times = INT32_MAX;
    const bool box = MedicineBoxApplies(n);
    for (const TComPosMaterial& m : FRecipe.Materials) {
      if (m.Count == 0) break;
      int32_t held = OwnRole->CountItem(m.ItemCode);
      const int32_t inBox = box ? OwnRole->GetChestCount(int16_t(m.ItemCode)) : 0;
      if (inBox > 0) held += inBox;
      // The scarcest material sets the number of rounds: 7 held at 2 each allow 3, 9 held at 4
      // each allow 2, so times becomes 2. Pieces in the medicine box count where it applies.
      const int32_t allowed = held / m.Count;
      if (allowed <= 0) {
        Notice("原料不够");
        return;
      }
      times = std::min(times, allowed);
    }
    if (times == INT32_MAX) times = 0;
  }
  switch (CheckSkills(FRecipe, false)) {
    case TSkillResult::ArtFailed:
      FAutoOn = false;
      Notice("技能不足");
      return;
    case TSkillResult::OtherFailed: Notice("技能不足"); return;
    case TSkillResult::Ok: break;
  }
  if (!LoadOk(FProductCode)) return;
  ComposePractising = IsPracticeProduct(FProductCode);
  // If the shown index is not in the list, the question is asked with an empty name.
  const std::string row = FShownIndex >= 0 && FShownIndex < int32_t(FRecipeList->FLines.size())
                              ? FRecipeList->FLines[size_t(FShownIndex)]
                              : std::string();
  std::string question;
  if (FSkipMaterials)
    question = GB("你是否要系统自动帮你逐一合成？");
  else if (FProductCode >= 61262 && FProductCode <= 61531)
    question = GB("目前身上有") + std::to_string(times) + GB("份原料可以练习「") + row +
               GB("」，你是否要自动逐一练习？");
  else
    question = GB("目前身上有") + std::to_string(times) + GB("份原料可以合成「") + row +
               GB("」，你是否要系统自动帮你逐一合成？");
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(0, question, [this](bool OK, int32_t) { AutoConfirmed(OK); },
                              TDialogOwner(LifeToken()));
}

void TMirt_ComChooseForm2::AutoConfirmed(bool OK) {
  if (!OK) return;
  // FRecipe and ComposePractising still hold what AutoClick stored before asking. With a charm in
  // the bag a second question comes first, and the loop starts from its answer.
  if (IsAdvancedTier(FRecipe) && OwnRole && OwnRole->CountItem(58419) >= 1 && !ComposePractising) {
    AskCharm(&TMirt_ComChooseForm2::AutoCharmConfirmed);
    return;
  }
  AutoCharmConfirmed(false);
}

// False does not cancel: it starts the loop without asking for the charm, and AutoConfirmed passes
// it directly when there is nothing to ask.
void TMirt_ComChooseForm2::AutoCharmConfirmed(bool OK) {
  if (OK) FUseCharm = true;
  // The loop runs from here; a first step that fails ends it again.
  FAutoOn = true;
  ComposeStep();
  if (MenuHandler) MenuHandler->SetModal(true, this);
}
