// The alchemy stove and its instructions window.
#include "skills/advanced/GoldStoveForm.h"

#include <climits>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "items/ComPos.h"
#include "net/wb_msgsender.h"
#include "text/ChineseCharactersConvert.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"

// Each window is owned by its global while it is open. CloseForm releases the pointer to the menu
// handler, so a null global means the window is closed, and callbacks that may run later test it
// first.
std::unique_ptr<Tpelk_ExplainForm> ExplainForm;
std::unique_ptr<Tpelk_GoldStoveForm> GoldStoveForm;

namespace {

constexpr TColor565 StoveTextColour = 0x001F;
constexpr uint16_t StoveCursor = 89;
// Length of a chain whose count is not typed: a servant's, or one run under the effect in use or
// the worn item.
constexpr int32_t MaxRuns = 144;
constexpr int32_t LowLevel = 20;

// True while FServerKind1 is set and the alchemy level is 20 or below; level 21 no longer passes.
// SelectRecipe then looks at the first material only, and AnswerCount skips the limit of
// FMaxCount.
bool ServerSkipsTests() {
  return Form1 && Form1->FServerKind1 && OwnRole && OwnRole->FAlchemyLevel <= LowLevel;
}

// The trailing space belongs to the title, since DrawLevelHint appends "Lv:" straight after it. No
// role, or a kind other than 1 and 2, gives an empty title.
std::string KindTitle() {
  if (!OwnRole) return std::string();
  if (OwnRole->FAlchemyKind == 1) return GB("<<炼工具>> ");
  if (OwnRole->FAlchemyKind == 2) return GB("<<炼丹>> ");
  return std::string();
}

// Options count from 1, so each base lies one below its first product: tool option 2 is 61537 + 2
// = 61539, pill option 1 is 61531 + 1 = 61532. A kind other than 1 is taken as pills, so callers
// must rule out other kinds first.
int32_t ProductOf(uint8_t Kind, int32_t Option) {
  return (Kind == 1 ? Tpelk_GoldStoveForm::ToolProducts : Tpelk_GoldStoveForm::PillProducts) +
         Option;
}

const TComPosRecipe& RecipeOf(int32_t Product) {
  const TMirt_ComPos& table = EnsureComPos();
  return table.Recipe(table.IndexOf(uint16_t(Product)));
}

// A typed count: digits only (checked before), anything above the int32
// range read as the largest value.
int32_t CountValue(const std::string& Text) {
  // The value is at most INT32_MAX before each step, so ten times it plus a digit fits in 64 bits
  // however long the text is.
  int64_t value = 0;
  for (char c : Text) {
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return INT32_MAX;
  }
  return int32_t(value);
}

// StartCompose locks the cursor with each request it makes; the lock then holds until
// UnlockCursor, through StopChain or the overload branch.
void LockStoveCursor() {
  if (!MouseCursor) return;
  MouseCursor->SetActionCursor(1, StoveCursor, "cursor\\Cur64_02.ani");
}

void UnlockCursor() {
  if (!MouseCursor) return;
  MouseCursor->SetShape(0);
  MouseCursor->SetLocked(false);
}

}  // namespace

// Slots 1 to 9 are searched; slot 0 is not looked at.
bool HasItem23062Equipped() {
  if (!OwnRole) return false;
  for (int slot = 1; slot <= 9; ++slot)
    if (OwnRole->FEquipment[slot].ItemId == 23062) return true;
  return false;
}

// --- Instructions ---------------------------------------------------------------------

Tpelk_ExplainForm::Tpelk_ExplainForm() {
  SetBounds(240, 30, 317, 449);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("lote04");
  FEnabled = 1;
  FButton = new Twb_Button(this);
  FButton->SetBounds(126, 392, 48, 20);
  FButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "flw002s" : "flw002");
  FButton->FEnabled = 1;
  FButton->OnClick = [this](int32_t) { OpenStove(); };
  SetVisible(true);
}

// With a menu handler the window takes the focus and stays modal until CloseForm; without one it
// is only marked visible.
void Tpelk_ExplainForm::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_ExplainForm::OpenStove() {
  // Closed first, so that leaving its modal state does not take the
  // stove's (the window itself is freed at the next flush).
  CloseForm();
  // Only globals are used from here on: without a menu handler CloseForm has already destroyed
  // this object.
  if (OwnRole && OwnRole->FAlchemyKind != 0)
    OpenGoldStove();
  else
    Notice(GB("无炼金术技能 无法使用此工具"));
}

// The release empties the global at once, while the disposal waits for the handler's flush, so the
// button click that led here can still return through a living window.
void Tpelk_ExplainForm::CloseForm() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (ExplainForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(ExplainForm.release());
  else
    ExplainForm.reset();
}

void Tpelk_ExplainForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 69, FTop + 25, 0, StoveTextColour, 0, 300, 20, GB("炼金炉使用说明"), true);
  static const char* const Paragraphs[3] = {
      "1.想要学习炼金术，必须要到四座城的出生点附近找炼金术士并向其学习炼金术。",
      "2.炼金术分为炼丹药与炼器具两种，两种都能炼制出虚拟宝物，但是一个人只能选择其中一种修炼。",
      "3.由于炼制宝物不易，所以每炼制一次需要耗时游戏时间半个时辰，且每次炼制除了有机会炼制出宝物以外还能让熟练度有所增加。"};
  const int32_t tops[3] = {80, 175, 270};
  for (int i = 0; i < 3; ++i)
    DrawControlText(0, FLeft + 34, FTop + tops[i], 0, StoveTextColour, 0, 240, 25, GB(Paragraphs[i]),
                    true);
}

// --- The stove ---------------------------------------------------------------------------

int32_t Tpelk_GoldStoveForm::MinimumLevel(int32_t Option) {
  // An option outside 1 to 6 gets a level nobody reaches, so SelectRecipe refuses it with the
  // level notice before a product is worked out.
  static const int32_t Levels[6] = {1, 6, 26, 51, 76, 100};
  return Option >= 1 && Option <= 6 ? Levels[Option - 1] : INT32_MAX;
}

// Rows go by kind, columns by option: kind 2 with option 2 needs 370. The 0 for anything else
// makes the money tests pass, so it sets no limit.
int32_t Tpelk_GoldStoveForm::ServantMoney(int32_t Option, uint8_t Kind) {
  static const int32_t Limits[2][4] = {{220, 220, 320, 320}, {340, 370, 420, 470}};
  if (Option < 1 || Option > 4 || Kind < 1 || Kind > 2) return 0;
  return Limits[Kind - 1][Option - 1];
}

// The division comes first, so the bar moves in whole steps of 1500 ms: 1499 gives 0, 150000 gives
// 100 steps and 110 pixels, a full run of 300000 gives 200 steps and 220 pixels.
int32_t Tpelk_GoldStoveForm::ProgressWidth(uint32_t Elapsed) {
  return int32_t(Elapsed / 1500) * 110 / 100;
}

Tpelk_GoldStoveForm::Tpelk_GoldStoveForm() {
  SetBounds(280, 120, 236, 312);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("lote02");
  FEnabled = 1;
  FStartButton = new Twb_Button(this);
  FStartButton->SetBounds(82, 292, 90, 40);
  FStartButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "gstove4s" : "gstove4");
  FStartButton->FEnabled = 1;
  FStartButton->OnClick = [this](int32_t) { OpenRecipeList(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(232, 0, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { CloseForm(); };
  FStove = MenuPictureNumber("gstove");
  FHoverPlate = MenuPictureNumber("gstove1");
  FLevelBar = MenuPictureNumber("gstove2");
  FProgressFrame = MenuPictureNumber("life05");
  FProgressFill = MenuPictureNumber("life06");
  // Worked out once from the window's place, so SetBounds has to come before it, and moving the
  // window later would leave the rectangle behind.
  FHoverRect = TRect{FLeft + 17, FTop + 196, FLeft + 247, FTop + 222};
  FTitle = KindTitle();
  SetVisible(true);
}

void Tpelk_GoldStoveForm::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Only the window goes. The remaining count and the product stay in the controller, but with no
// stove HandleGoldStoveResult starts no further run.
void Tpelk_GoldStoveForm::CloseForm() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (GoldStoveForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(GoldStoveForm.release());
  else
    GoldStoveForm.reset();
}

void Tpelk_GoldStoveForm::OpenRecipeList() {
  // The list is shared, so one that is already showing is left as it is rather than refilled.
  if (!Dorv_Form || Dorv_Form->FVisible) return;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(280, 120, 238, 210);
  list.BackPicture = "add005";
  list.Title = GB("炼金术") + FTitle;
  list.TitleColor = 0x841;
  list.TitleLeft = 14;
  list.RowColor = StoveTextColour;
  // The callbacks look the stove up through its global instead of capturing this, because the list
  // can outlive the stove window.
  list.OnChoose = [](int32_t Row) {
    if (GoldStoveForm) GoldStoveForm->SelectRecipe(Row);
  };
  list.OnHover = [](int32_t Row) {
    if (GoldStoveForm) GoldStoveForm->DrawRecipeMaterials(Row);
  };
  static const char* const Rows[6] = {"第一级虚拟宝物", "第二级虚拟宝物", "第三级虚拟宝物",
                                      "第四级虚拟宝物", "第五级虚拟宝物", "第六级虚拟宝物"};
  for (const char* row : Rows) list.AddLine(GB(row));
  list.ShowList(1);
  list.SetLineHeight(28);
  list.SetTextTop(40);
}

// Hover rows count from 0 while options count from 1, hence Row + 1 below. Without a known kind
// only the empty plate is drawn.
void Tpelk_GoldStoveForm::DrawRecipeMaterials(int32_t Row) {
  static const int32_t Tops[6] = {38, 69, 100, 130, 161, 192};
  if (Row < 0 || Row > 5) return;
  const int32_t y = Tops[Row];
  DrawMenuPicture(MenuPictureNumber("add004"), FLeft + 175, FTop + y, true);
  const uint8_t kind = OwnRole ? OwnRole->FAlchemyKind : 0;
  if (kind != 1 && kind != 2) return;
  const TComPosRecipe& recipe = RecipeOf(ProductOf(kind, Row + 1));
  // A material with count 0 ends the list early; a full recipe ends at RecipeMaterials.
  for (int i = 0; i < RecipeMaterials && recipe.Materials[i].Count != 0; ++i) {
    const TComPosMaterial& m = recipe.Materials[i];
    const std::string line = ItemTable[ItemCodeMap[m.ItemCode]].Name.Text() + "x" +
                             std::to_string(m.Count);
    DrawControlText(0, FLeft + 185, FTop + y + 10 + 20 * (i + 1), 0, StoveTextColour, 0,
                    10 * int32_t(line.size()), 16, line, true);
  }
}

// Judges the option in a fixed order (level, servant, materials) and ends in a notice, in the
// count prompt, or in an unasked start. The prompt's answer comes back through AnswerCount.
void Tpelk_GoldStoveForm::SelectRecipe(int32_t Option) {
  if (!OwnRole || !HighLevelSkill) return;
  Tpelk_HighLevelSkill& skill = *HighLevelSkill;
  // Stored before any test, so a refused option is kept too; HandleGoldStoveResult later prices
  // the servant's run by it.
  skill.FStoveOption = uint8_t(Option);
  const uint8_t kind = OwnRole->FAlchemyKind;
  if (OwnRole->FAlchemyLevel < MinimumLevel(Option)) return Notice(GB("等级不足"));
  if (skill.FServantHired) {
    if (Option == 5 || Option == 6) return Notice(GB("请先取消雇用仆人才能练制5级以上虚拟宝物"));
    if (int64_t(OwnRole->FMoney) < ServantMoney(Option, kind))
      return Notice(GB("雇用仆人状态下 金钱不足"));
  }
  if (kind != 1 && kind != 2) return;
  FProduct = ProductOf(kind, Option);
  skill.FStoveProduct = FProduct;
  const TComPosRecipe& recipe = RecipeOf(FProduct);
  int32_t maximum = 0;
  // The scarcest material decides: with two ore and one coal per run, 6 ore allow 3 and 10 coal
  // allow 10, so the maximum is 3. Stopping at a zero count also keeps the division below from
  // dividing by zero.
  for (int i = 0; i < RecipeMaterials && recipe.Materials[i].Count != 0; ++i) {
    const TComPosMaterial& m = recipe.Materials[i];
    const int32_t ratio = OwnRole->CountItem(m.ItemCode) / m.Count;
    if (i == 0 || ratio < maximum) maximum = ratio;
    // Leaves with the first material's figure alone, even when it is 0. That is enough here, as
    // AnswerCount does not compare the count with it in these cases.
    if (ServerSkipsTests() || skill.FServantHired) break;
    // Reached on the first material, before the shortage test, so missing materials do not stop
    // this path. FMaxCount is raised first because AnswerCount would otherwise refuse 144 as too
    // many.
    if (OwnRole->FEffectInUse || HasItem23062Equipped()) {
      FMaxCount = MaxRuns;
      AnswerCount(true, std::to_string(MaxRuns));
      return;
    }
    if (ratio == 0) return Notice(GB("原料不够"));
  }
  FMaxCount = maximum;
  std::string prompt;
  // These cases have no useful number of runs to name, so the prompt leaves it out.
  if (skill.FServantHired || (Form1 && Form1->FServerKind1 && FMaxCount == 0))
    prompt = GB("你要系统自动帮你合成吗？");
  else
    prompt = GB("目前身上有") + std::to_string(FMaxCount) + GB("份原料可以合成「") +
             ItemTable[ItemCodeMap[uint16_t(FProduct)]].Name.Text() +
             GB("」，你要系统自动帮你合成吗？");
  if (TextInputForm)
    TextInputForm->ShowTextInput(
        prompt,
        [](bool OK, const std::string& Text) {
          if (GoldStoveForm) GoldStoveForm->AnswerCount(OK, Text);
        },
        TDialogOwner(*this));
}

// An empty text passes, which AnswerCount relies on to let a plain cancel go without a notice.
bool Tpelk_GoldStoveForm::IsAllDigits(const std::string& Text) {
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  return true;
}

void Tpelk_GoldStoveForm::AnswerCount(bool OK, const std::string& Text) {
  // The text is judged first, cancelled or not; a cancel of a clean text
  // (the dialog's cancel hands an empty one) just goes.
  if (!IsAllDigits(Text)) return Notice(GB("请输入正确数字"));
  if (!OK) return;
  if (!HighLevelSkill) return;
  Tpelk_HighLevelSkill& skill = *HighLevelSkill;
  if (skill.FServantHired) {
    // A servant's count is fixed, so the typed number is ignored; an empty text will do.
    skill.FStoveRemaining = MaxRuns;
  } else {
    // An empty text or a count of 0 starts nothing.
    if (Text.empty()) return;
    const int32_t count = CountValue(Text);
    if (count == 0) return;
    skill.FStoveRemaining = count;
  }
  if (ServerSkipsTests() || skill.FServantHired) return StartCompose();
  if (skill.FStoveRemaining > FMaxCount) return Notice(GB("超过可合成数量数量"));
  StartCompose();
}

// Asks the server for one run; AnswerCount calls it for the first and HandleGoldStoveResult for
// each later one. The maximum load must be above the load, equal is not enough. FRunStart is not
// set here, so the bar does not start with the request.
void Tpelk_GoldStoveForm::StartCompose() {
  if (OwnRole && OwnRole->GetMaxLoad() > OwnRole->GetLoad()) {
    if (MsgSender) MsgSender->SendGoldStoveStart(EnsureComPos().IndexOf(uint16_t(FProduct)));
    LockStoveCursor();
    return;
  }
  Notice(GB("负重超载,无法合成"));
  FRunStart = 0;
  if (HighLevelSkill) HighLevelSkill->FStoveRemaining = 0;
  UnlockCursor();
}

// The controller's remaining count is left alone: a servant's stays at 144 after a stop for lack
// of money.
void Tpelk_GoldStoveForm::StopChain() {
  FRunStart = 0;
  UnlockCursor();
}

// Does nothing until a run is marked as started and the chain has runs left.
void Tpelk_GoldStoveForm::Tick() {
  if (FRunStart == 0 || !HighLevelSkill || HighLevelSkill->FStoveRemaining == 0) return;
  const uint32_t run = OwnRole && OwnRole->FGameMaster ? MasterRunMs : RunMs;
  if (TickClock - FRunStart < run) return;
  // One finish request per run: the flag stays down until HandleGoldStoveResult raises it. The
  // start is stamped again below, so the bar begins anew while the result is awaited.
  if (FMayFinish) {
    if (MsgSender) MsgSender->SendGoldStove1E();
    FMayFinish = 0;
  }
  FRunStart = TickClock;
}

// Books the product first, so that StartCompose tests the load after it has been added, then
// decides whether the chain goes on. It works without a stove window as well: the item and the
// count are still handled.
void HandleGoldStoveResult(uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t Count) {
  // A failed run (item 0) brings nothing.
  if (OwnRole && Code != 0) OwnRole->AddItems(Code, Key, Charges, 0, Count);
  Tpelk_GoldStoveForm* stove = GoldStoveForm.get();
  if (HighLevelSkill) {
    Tpelk_HighLevelSkill& skill = *HighLevelSkill;
    // A servant's chain is bounded by money, not by count, so the count is not lowered in this
    // branch.
    if (skill.FServantHired) {
      const uint8_t kind = OwnRole ? OwnRole->FAlchemyKind : 0;
      const int32_t limit = Tpelk_GoldStoveForm::ServantMoney(skill.FStoveOption, kind);
      if (OwnRole && int64_t(OwnRole->FMoney) < limit) {
        if (stove) stove->StopChain();
        return Notice(GB("雇用仆人状态下 金钱不足"));
      }
    } else {
      // A failed run uses up one of the count as well. From 3, the results leave 2, 1 and 0, and
      // the third stops the chain.
      skill.FStoveRemaining -= 1;
    }
    if (stove && skill.FStoveRemaining > 0)
      stove->StartCompose();
    else if (stove)
      stove->StopChain();
  }
  if (Code == 0)
    Notice(GB("合成失败"));
  else
    Notice(GB("得到") + ItemTable[ItemCodeMap[Code]].Name.Text());
  if (stove) stove->FMayFinish = 1;
}

void Tpelk_GoldStoveForm::Paint() {
  const int32_t x = FLeft, y = FTop;
  DrawMenuPicture(FPicture, x, y, true);
  // Lengthens the window below its picture: a strip of the frame covers the picture's own bottom
  // edge, then that edge is drawn again lower down, over the strip's last rows.
  DrawMenuPictureRect(FPicture, x, y + 288, TRect{0, 10, 262, 60}, true);
  DrawMenuPictureRect(FPicture, x, y + 333, TRect{0, 292, 262, 312}, true);
  DrawMenuPicture(FStove, x + 11, y + 12, true);
  // The frame is shortened by joining its first 230 columns to its last 10, which overlap by one
  // pixel.
  DrawMenuPictureRect(FProgressFrame, x + 11, y + 260, TRect{0, 0, 230, 26}, true);
  DrawMenuPictureRect(FProgressFrame, x + 240, y + 260, TRect{292, 0, 302, 26}, true);
  if (FRunStart != 0)
    DrawMenuPictureRect(FProgressFill, x + 22, y + 266,
                        TRect{0, 0, ProgressWidth(TickClock - FRunStart), 26}, true);
}

void Tpelk_GoldStoveForm::DrawLevelHint() {
  // Three pixels a paint while the mouse stays: 24 still steps to 27, and 27 stops.
  // PaintAndHitTest sets it back to 0 when the mouse leaves.
  if (FHoverOffset < 25) FHoverOffset = uint8_t(FHoverOffset + 3);
  FTitle = KindTitle();
  if (!OwnRole) return;
  const std::string text = FTitle + "Lv:" + std::to_string(OwnRole->FAlchemyLevel) +
                           " Exp:" + std::to_string(OwnRole->FAlchemyExp);
  // Centred on FLeft + 132 by taking off 4 pixels per byte, half of a width of 8 each.
  DrawControlText(0, FLeft + 132 - 4 * int32_t(text.size()), FTop + 210 + FHoverOffset, 0,
                  StoveTextColour, 0, 210, 20, text, true);
}

void Tpelk_GoldStoveForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (FHoverRect.Contains(Handler.FMouseX, Handler.FMouseY))
    DrawLevelHint();
  else
    FHoverOffset = 0;
  // Drawn after the hint, so the text seems to slide out from behind the plate.
  DrawMenuPicture(FHoverPlate, FLeft + 11, FTop + 190, true);
  const int32_t level = OwnRole ? OwnRole->FAlchemyLevel : 0;
  // Level 100 fills the 230 pixels; level 50 gives 115.
  DrawMenuPictureRect(FLevelBar, FLeft + 17, FTop + 196, TRect{0, 0, level * 230 / 100, 26}, true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// The reference holds only until CloseForm. A stove that is already open is shown again with its
// run untouched.
Tpelk_GoldStoveForm& OpenGoldStove() {
  if (!GoldStoveForm) {
    GoldStoveForm = std::make_unique<Tpelk_GoldStoveForm>();
    if (MenuHandler) MenuHandler->AddForm(GoldStoveForm.get());
  }
  GoldStoveForm->Show();
  return *GoldStoveForm;
}
