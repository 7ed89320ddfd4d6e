/*
 * Runs two lottery windows: one trades collected characters for gifts, the other picks the
 * character for a stored card. The gift window keeps two counts per row, owned and allocated; the
 * plus and minus buttons move units between them, and the gift rules look at the allocated ones
 * alone. A press on a gift's name checks its rule and asks for confirmation, gift 3 after a choice
 * of tool; the cost is then worked out again, sent and taken off. The choice window sends its pick
 * and lowers an owned count in the gift window. Rows count from 0 here but from 1 in the messages.
 */
#include <algorithm>

#include "chat/notice.h"
#include "events/lottery_words.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/wb_newrole.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Each slot owns its window and is null until that is made. Closing the gift window hides it, so
// its counts and page stay; the choice window gives up its slot when it closes.
std::unique_ptr<TB_ChangeGiftForm> ChangeGiftForm;
std::unique_ptr<TB_ChooseWordForm> ChooseWordForm;

namespace {

// The .def file is included twice, and each time one of the two macros expands to nothing, so
// verse characters and gifts can share it. The order of its entries fixes the row and gift
// numbers, which LotteryGiftCodes and the cases of GiftTriples rely on.
#define LOTTERY_VERSE(Character) Character,
#define LOTTERY_GIFT(Name, Rule)
const char* const LotteryVerseNames[LotteryVerseRows] = {
#include "events/lottery_texts.def"
};
#undef LOTTERY_VERSE
#undef LOTTERY_GIFT

struct TLotteryGiftText {
  const char* Name;
  const char* Rule;
};
#define LOTTERY_VERSE(Character)
#define LOTTERY_GIFT(Name, Rule) {Name, Rule},
const TLotteryGiftText LotteryGiftTexts[LotteryGifts] = {
#include "events/lottery_texts.def"
};
#undef LOTTERY_VERSE
#undef LOTTERY_GIFT

const char* const LotteryOtherNames[LotteryRows - LotteryVerseRows] = {"刀", "剑", "爪", "枪", "鞭", "杖", "隐", "千"};
// The position in this list goes into the dialog tag and the code sent, so the order matters
// beyond the display. ToolChosen also finds the tool by comparing these names.
const char* const LotteryToolNames[LotteryTools] = {"黄金钓竿", "黄金十字镐", "黄金斧头", "黄金锄头", "黄金锅子", "黄金梭子"};
// The gift code byte of gifts 0-18 (gift 3's comes from its tool).
constexpr uint8_t LotteryGiftCodes[LotteryGifts] = {1, 2, 3, 0, 4, 5, 6, 7, 24, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23};
// Tools 0 to 5 send 10 to 15, the gap that LotteryGiftCodes leaves between 9 and 16.
constexpr uint8_t LotteryFirstToolCode = 10;
constexpr int32_t LotteryStoredChoiceRow = 17;
constexpr TColor565 LotteryDarkText = 2113;

}  // namespace

// A row out of range gives an empty string, so no name table is read past its end.
std::string LotteryWordName(int32_t Row) {
  if (Row < 0 || Row >= LotteryRows) return std::string();
  return GB(Row < LotteryVerseRows ? LotteryVerseNames[Row] : LotteryOtherNames[Row - LotteryVerseRows]);
}

// --- The gift window ---------------------------------------------------------------------------

TB_ChangeGiftForm::TB_ChangeGiftForm() {
  SetBounds(200, 50, 450, 468);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("lottery1");
  const auto head = [this](const char* Text, int32_t Left, int32_t Width) {
    TB_Label* label = new TB_Label(this);
    label->SetAutoSize(false);
    label->SetBounds(Left, 63, Width, 20);
    label->SetBackColor(0);
    label->SetFontColor(UiColour::Green);
    label->SetCaption(GB(Text));
  };
  head("乐透字种类", 35, 100);
  head("数目", 150, 40);
  head("球数分配", 220, 80);
  FResetButton = new Twb_Button(this);
  FResetButton->FPicture = MenuPictureNumber("ctg005");
  FResetButton->SetBounds(106, 392, 97, 30);
  FResetButton->SetHint(GB("重设"));
  FResetButton->OnMouseDown = [this] { ResetAllocation(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(410, 25, 16, 16);
  FCloseButton->SetCursor(9);
  FCloseButton->OnMouseDown = [this] { CloseClicked(); };
  FPrevButton = new Twb_Button(this);
  FPrevButton->FPicture = MenuPictureNumber("lottery4");
  FPrevButton->SetBounds(210, 340, 18, 16);
  FPrevButton->OnMouseDown = [this] { PrevPage(); };
  FNextButton = new Twb_Button(this);
  FNextButton->FPicture = MenuPictureNumber("lottery5");
  FNextButton->SetBounds(276, 340, 18, 16);
  FNextButton->OnMouseDown = [this] { NextPage(); };
  for (int32_t r = 0; r < LotteryRows; ++r) {
    // Rows of different pages lie on the same places; ShowPage must hide all but one page's rows.
    const int32_t y = 37 * (r % RowsPerPage);
    const auto label = [this](int32_t Left, int32_t Top, int32_t Width, const std::string& Text) {
      TB_Label* l = new TB_Label(this);
      l->SetAutoSize(false);
      l->SetBounds(Left, Top, Width, 20);
      l->SetFontColor(UiColour::Blue);
      l->SetCaption(Text);
      return l;
    };
    FNameLabels[r] = label(65, 87 + y, 20, LotteryWordName(r));
    FOwnedLabels[r] = label(155, 87 + y, 40, "0");
    FAllocatedLabels[r] = label(245, 87 + y, 40, "0");
    const auto button = [this, r](const char* Picture, int32_t Top, void (TB_ChangeGiftForm::*Press)(int32_t)) {
      Twb_AddButton* b = new Twb_AddButton(this);
      b->FPicture = MenuPictureNumber(Picture);
      b->SetBounds(296, Top, 11, 11);
      b->FTag = r;
      // Press is captured by value because the click comes long after this lambda's arguments are
      // gone. The tag brings the row back.
      b->OnClick = [this, Press](int32_t Tag) { (this->*Press)(Tag); };
      return b;
    };
    FPlusButtons[r] = button("lottery2", 83 + y, &TB_ChangeGiftForm::Allocate);
    FMinusButtons[r] = button("lottery3", 96 + y, &TB_ChangeGiftForm::Deallocate);
  }
  ShowPage(0);
}

void TB_ChangeGiftForm::EnsureCreated() { MadeAndRegistered(ChangeGiftForm); }

void TB_ChangeGiftForm::Show() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  ShowPage(FPage);
}

// The labels hold text of their own, so a change to either count needs this call after it. Row is
// not checked here.
void TB_ChangeGiftForm::ShowCounts(int32_t Row) {
  FOwnedLabels[Row]->SetCaption(std::to_string(FOwned[Row]));
  FAllocatedLabels[Row]->SetCaption(std::to_string(FAllocated[Row]));
}

// Reads records of three bytes: the character from 1, then its count with the low byte first. 03
// 2C 01 gives row 2 a count of 300. Rows not named become 0, a repeated one keeps its last count,
// and what was allocated is dropped.
void TB_ChangeGiftForm::FillCounts(const std::string& Body) {
  for (int32_t r = 0; r < LotteryRows; ++r) FOwned[r] = FAllocated[r] = 0;
  for (size_t at = 0; at + 3 <= Body.size(); at += 3) {
    const uint8_t character = uint8_t(Body[at]);
    if (character == 0) break;
    // A number past the last row skips one record, while a 0 ends the whole list.
    if (character > LotteryRows) continue;
    FOwned[character - 1] = uint8_t(Body[at + 1]) | uint8_t(Body[at + 2]) << 8;
  }
  for (int32_t r = 0; r < LotteryRows; ++r) ShowCounts(r);
}

void TB_ChangeGiftForm::AddStoredCharacter(int32_t Row) {
  ++FOwned[Row];
  ShowCounts(Row);
  Notice(GB("储值成功，您得到一个「") + LotteryWordName(Row) + GB("」"));
}

void TB_ChangeGiftForm::ConsumeOwned(int32_t Row) {
  --FOwned[Row];
  ShowCounts(Row);
}

// Moves one unit, so owned plus allocated stays the same. ResetAllocation can therefore restore
// the owned count by adding the two.
void TB_ChangeGiftForm::Allocate(int32_t Row) {
  if (Row < 0 || Row >= LotteryRows || FOwned[Row] <= 0) return;
  --FOwned[Row];
  ++FAllocated[Row];
  ShowCounts(Row);
}

void TB_ChangeGiftForm::Deallocate(int32_t Row) {
  if (Row < 0 || Row >= LotteryRows || FAllocated[Row] <= 0) return;
  --FAllocated[Row];
  ++FOwned[Row];
  ShowCounts(Row);
}

void TB_ChangeGiftForm::ResetAllocation() {
  for (int32_t r = 0; r < LotteryRows; ++r) {
    FOwned[r] += FAllocated[r];
    FAllocated[r] = 0;
    ShowCounts(r);
  }
}

void TB_ChangeGiftForm::ShowPage(int32_t Page) {
  FPage = std::clamp(Page, 0, Pages - 1);
  for (int32_t r = 0; r < LotteryRows; ++r) {
    const bool shown = r / RowsPerPage == FPage;
    FNameLabels[r]->SetVisible(shown);
    FOwnedLabels[r]->SetVisible(shown);
    FAllocatedLabels[r]->SetVisible(shown);
    FPlusButtons[r]->SetVisible(shown);
    FMinusButtons[r]->SetVisible(shown);
  }
}

void TB_ChangeGiftForm::PrevPage() {
  if (FPage > 0) ShowPage(FPage - 1);
}

void TB_ChangeGiftForm::NextPage() {
  if (FPage < Pages - 1) ShowPage(FPage + 1);
}

// Works out which rows pay for a gift and how many units each gives, without changing the counts.
// An empty result means that the rule is not met, so the same method serves as the check and as
// the cost.
TB_ChangeGiftForm::TTriples TB_ChangeGiftForm::GiftTriples(int32_t Gift) const {
  const int32_t* A = FAllocated;
  const auto range = [](int32_t First, int32_t Last) {
    std::vector<int32_t> rows;
    for (int32_t r = First; r <= Last; ++r) rows.push_back(r);
    return rows;
  };
  const auto allOf = [&](const std::vector<int32_t>& Rows) {
    for (const int32_t r : Rows)
      if (A[r] <= 0) return TTriples();
    TTriples t;
    for (const int32_t r : Rows) t.emplace_back(r, 1);
    return t;
  };
  // Rows of the verse in order, each giving what it has (less Used) until
  // Missing characters are found.
  const auto fill = [&](TTriples& Out, int32_t Missing, int32_t Skip, int32_t Used) {
    for (int32_t r = 0; r < LotteryVerseRows && Missing > 0; ++r) {
      if (r == Skip) continue;
      const int32_t give = std::min(A[r] - Used, Missing);
      if (give <= 0) continue;
      Out.emplace_back(r, give);
      Missing -= give;
    }
    return Missing == 0;
  };
  switch (Gift) {
    // One of each row from 0 to 13 and six more. With 5 in row 0, 3 in row 1 and 1 elsewhere, the
    // extra are 4 from row 0 and 2 from row 1; Used = 1 keeps back the unit already taken. A row
    // can thus appear twice in the result.
    case 0: {
      TTriples t = allOf(range(0, 13));
      if (t.empty() || !fill(t, 6, -1, 1)) return {};
      return t;
    }
    case 1: return allOf(range(0, 13));
    case 2:
    case 3: return allOf({5, 6, 12, 13});
    case 4: return allOf(range(0, 6));
    case 5: return allOf(range(7, 13));
    // Six units, at least three of them from row 3. With 3 there and 2 each in rows 0 and 1, the
    // cost is three of row 3, two of row 0 and one of row 1.
    case 6: {
      if (A[3] < 3) return {};
      if (A[3] >= 6) return {{3, 6}};
      int32_t others = 0;
      for (int32_t r = 0; r < LotteryVerseRows; ++r) others += r == 3 ? 0 : std::max(A[r], 0);
      if (others < 3) return {};
      TTriples t{{3, A[3]}};
      if (!fill(t, 6 - A[3], 3, 0)) return {};
      return t;
    }
    case 7:
    case 8:
      // Five neighbouring rows, where the verse wraps round: a run from its last row goes on with
      // rows 0 to 3. The first complete run is taken.
      for (int32_t s = 0; s < LotteryVerseRows; ++s) {
        std::vector<int32_t> run;
        for (int32_t k = 0; k < 5; ++k) run.push_back((s + k) % LotteryVerseRows);
        TTriples t = allOf(run);
        if (!t.empty()) return t;
      }
      return {};
    case 9: {
      TTriples t;
      for (int32_t r = 0; r < LotteryVerseRows && t.size() < 4; ++r)
        if (A[r] > 0) t.emplace_back(r, 1);
      if (t.size() < 4) return {};
      return t;
    }
    // Four units that may share a row, unlike gift 9, which needs four different rows. With 3 in
    // row 0 and 2 in row 2, it takes three and one.
    case 10: {
      TTriples t;
      if (!fill(t, 4, -1, 0)) return {};
      return t;
    }
    default:
      if (Gift >= 11 && Gift <= 18) return allOf({Gift + 3});
      return {};
  }
}

bool TB_ChangeGiftForm::CheckGiftRule(int32_t Gift) const {
  return Gift > 18 || !GiftTriples(Gift).empty();
}

// The numbers must match where PaintAndHitTest draws the names. A press 95 below the window's top
// falls in the band from 93 to 113, which is gift 2.
int32_t TB_ChangeGiftForm::GiftAt(int32_t X, int32_t Y) const {
  for (int32_t g = 0; g < LotteryGifts; ++g) {
    const int32_t left = FLeft + 305, top = FTop + 53 + 20 * g;
    if (X >= left && X < left + 150 && Y >= top && Y < top + 20) return g;
  }
  return -1;
}

void TB_ChangeGiftForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t gift = GiftAt(X, Y);
  if (gift < 0) return;
  if (!CheckGiftRule(gift)) return Notice(GB("兑换球数不足"));
  if (gift != 3) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(gift, GB("确定要兑换") + GB(LotteryGiftTexts[gift].Name),
                                [this](bool OK, int32_t Tag) { ExchangeConfirmed(OK, Tag); }, TDialogOwner(*this));
    return;
  }
  if (Dorv_TextInputForm) return;
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(0);
  TDorv_TextInputForm& input = *Dorv_TextInputForm;
  if (MenuHandler) MenuHandler->AddForm(&input);
  input.ShowInput(GB("黄金工具组"), [this](bool OK, const std::string& Text) { ToolChosen(OK, Text); },
                  TDialogOwner(*this));
  for (const char* tool : LotteryToolNames) input.FList->push_back(GB(tool));
  // The popup gets its number of lines apart from FList, so the two must agree.
  input.FPopup->SetItemCount(LotteryTools);
}

// Text that is not exactly a tool's name ends the exchange without a notice. The tag carries the
// tool through the confirm dialog.
void TB_ChangeGiftForm::ToolChosen(bool OK, const std::string& Text) {
  if (!OK || !OKCancelForm) return;
  for (int32_t t = 0; t < LotteryTools; ++t)
    if (Text == GB(LotteryToolNames[t]))
      return OKCancelForm->ShowConfirm(ToolTag + t, GB("确定要兑换") + GB(LotteryToolNames[t]),
                                       [this](bool OK, int32_t Tag) { ExchangeConfirmed(OK, Tag); },
                                       TDialogOwner(*this));
}

// The cost is worked out afresh, as the allocation may have changed since the press. Tool 2 with
// its four rows sends 0C, then 06 01 00, 07 01 00, 0D 01 00 and 0E 01 00.
void TB_ChangeGiftForm::ExchangeConfirmed(bool OK, int32_t Tag) {
  if (!OK) return;
  const bool tool = Tag >= ToolTag && Tag < ToolTag + LotteryTools;
  const int32_t gift = tool ? 3 : Tag;
  // A plain tag of 3 is refused: gift 3 has no code of its own and needs a tool.
  if (gift < 0 || gift >= LotteryGifts || (gift == 3 && !tool)) return;
  const TTriples triples = GiftTriples(gift);
  if (triples.empty()) return;
  std::string body(1, char(tool ? LotteryFirstToolCode + (Tag - ToolTag) : LotteryGiftCodes[gift]));
  for (const auto& [row, count] : triples) {
    body += char(row + 1);
    body += char(count & 0xFF);
    body += char(count >> 8 & 0xFF);
    // The units are spent at once, without waiting for an answer, and do not go back to the owned
    // count.
    FAllocated[row] -= count;
    ShowCounts(row);
  }
  if (MsgSender) MsgSender->SendChangeGift(body);
}

void TB_ChangeGiftForm::CloseClicked() {
  if (!MenuHandler) return SetVisible(false);
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void TB_ChangeGiftForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 247, FTop + 340, 0, 0xFFFF, 0, 40, 16, std::to_string(FPage + 1), true);
}

void TB_ChangeGiftForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  // Must follow PaintChildren: the window first marks itself as hovered, and only then can a
  // button under the mouse take its place.
  if (Handler.FHovered == FResetButton)
    DrawControlText(0, mx - 20, my - 20, 0, LotteryDarkText, UiColour::Yellow, 10 * 4, 16, GB("重设"), false);
  for (int32_t g = 0; g < LotteryGifts; ++g)
    DrawControlText(0, FLeft + 305, FTop + 53 + 20 * g, 0, UiColour::Green, 0, 150, 16, GB(LotteryGiftTexts[g].Name), true);
  const int32_t hovered = GiftAt(mx, my);
  if (hovered < 0) return;
  DrawControlText(0, FLeft + 305, FTop + 53 + 20 * hovered, 0, 0x0540, 0xFFFF, 150, 16,
                  GB(LotteryGiftTexts[hovered].Name), false);
  DrawControlText(0, mx + 10, my - 20, 0, LotteryDarkText, UiColour::Yellow, 150, 16, GB(LotteryGiftTexts[hovered].Rule), false);
}

// --- The choice of a stored ball card ----------------------------------------------------------

TB_ChooseWordForm::TB_ChooseWordForm() {
  SetBounds(300, 170, 254, 240);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("ash002");
  FCombo = new TB_ComboBox(this);
  FCombo->MoveBy(50, 70);
  // Stops one short, so the last row's name is not offered.
  for (int32_t r = 0; r < LotteryRows - 1; ++r) FCombo->AddItem(LotteryWordName(r));
  FTitle = new TB_Label(this);
  FTitle->SetAutoSize(false);
  FTitle->SetBounds(50, 25, 180, 20);
  FTitle->SetFontColor(UiColour::Blue);
  FTitle->SetCaption(GB("《请选择所要的字》"));
  FOKButton = new Twb_Button(this);
  FOKButton->FPicture = MenuPictureNumber("yes001");
  FOKButton->SetBounds(50, 149, 48, 20);
  FOKButton->OnMouseDown = [this] { OkClicked(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber("yes002");
  FCancelButton->SetBounds(150, 149, 48, 20);
  FCancelButton->OnMouseDown = [this] { Close(); };
}

void TB_ChooseWordForm::Open() {
  if (ChooseWordForm) return;
  TB_ChooseWordForm& window = MadeAndRegistered(ChooseWordForm);
  window.SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(&window, true);
  MenuHandler->FocusControl(&window);
  MenuHandler->SetModal(true, &window);
}

void TB_ChooseWordForm::OkClicked() {
  const std::string text = FCombo->GetText();
  // Turns the chosen text back into its row. Empty or unknown text sends nothing and leaves the
  // window open with a notice.
  for (int32_t r = 0; r < LotteryRows; ++r) {
    if (text.empty() || text != LotteryWordName(r)) continue;
    if (MsgSender) MsgSender->SendChooseWord(uint8_t(r + 1));
    if (ChangeGiftForm) ChangeGiftForm->ConsumeOwned(LotteryStoredChoiceRow);
    return Close();
  }
  Notice(GB("请选择所要的字"));
}

// Open does nothing while the slot is filled, so it has to be given up here for the window to open
// again.
void TB_ChooseWordForm::Close() { DisposeFormSlot(ChooseWordForm, this); }

void TB_ChooseWordForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TB_ChooseWordForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
