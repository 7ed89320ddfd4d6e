/*
 * Runs two windows held in global owning pointers. Creating the first sends a query to the server,
 * and its painting reads the totals afresh each frame, so an answer that fills them in later shows
 * without further calls. Its second menu line creates the exchange window, hands over the points
 * and closes the first. In the exchange window a press changes the tier or the count, and the next
 * Paint calls CheckCount, which reads the editor, works out the cost and drops a count the points
 * cannot pay for. ExchangeClick relies on the count left by that check or by the arrows.
 */
#include "events/quiz_points.h"

#include <algorithm>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

// These pointers own the windows, while MenuHandler is handed the raw pointer. A non-null one also
// means "already open": OpenQuizPoints then reuses the window, and the menu refuses to make a
// second exchange window.
std::unique_ptr<Tzov_Inquire_QA> Inquire_QA;
std::unique_ptr<Tzov_QA_Exchange> QA_Exchange;

namespace {

constexpr TColor565 PointsBack = 0x07E0, PointsFont = 0x001F;
const char* const QuizMenuLines[2] = {"1.「 查询答对题数与积分 」", "2.「 积分兑换奖品 」"};

// Wrap width of a text drawn on one line: 12 per byte.
int32_t LineWidth(const std::string& Text) { return 12 * int32_t(Text.size()); }

std::string TotalRightLine(int32_t Count) {
  return GB("目前累计答对题数：") + std::to_string(Count) + GB("题");
}
std::string TotalPointsLine(int32_t Points) { return GB("目前累计积分：") + std::to_string(Points) + GB("分"); }

// The prize text: "<<" and the name together at most 66 bytes.
std::string PrizeText(uint16_t Code) { return "<<" + ItemName(Code).substr(0, 64) + ">>"; }

}  // namespace

// --- The points window ---------------------------------------------------------------

Tzov_Inquire_QA::Tzov_Inquire_QA() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("ash002");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  if (MsgSender) MsgSender->SendQuizPointsQuery();
}

// The query goes out from the constructor, so calling this with the window already open sends no
// new one and leaves FMode as it was: a window showing the totals goes on showing them.
void OpenQuizPoints() {
  if (!Inquire_QA) {
    Inquire_QA = std::make_unique<Tzov_Inquire_QA>();
    if (MenuHandler) MenuHandler->AddForm(Inquire_QA.get());
  }
  Inquire_QA->ShowModal();
}

void Tzov_Inquire_QA::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tzov_Inquire_QA::Close() { DisposeFormSlot(Inquire_QA, this); }

int32_t Tzov_Inquire_QA::MenuLineAt(int32_t X, int32_t Y, int32_t Top) const {
  for (int32_t i = 0; i < 2; ++i)
    if (X >= FLeft + 18 && X < FLeft + LineWidth(GB(QuizMenuLines[i])) && Y >= FTop + Top + 25 * i &&
        Y < FTop + 61 + 25 * i)
      return i;
  return -1;
}

void Tzov_Inquire_QA::Paint() {
  // The background in two slices: its top rows, then its last 10 rows
  // closing it at y + 100.
  const int32_t height = FHeight - 140;
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth, height}, true);
  DrawMenuPictureRect(FPicture, FLeft, FTop + 100, TRect{0, FHeight - 10, FWidth, FHeight}, true);
}

void Tzov_Inquire_QA::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Focus and the modal state are taken again on each visible frame, so another form that took
  // them in between loses them at the next paint.
  ShowModal();
  if (FMode == 1) {
    const std::string right = TotalRightLine(FRightCount), points = TotalPointsLine(FPoints);
    DrawControlText(0, FLeft + 18, FTop + 45, 0, PointsFont, PointsBack, LineWidth(right), 16, right, false);
    DrawControlText(0, FLeft + 18, FTop + 70, 0, PointsFont, PointsBack, LineWidth(points), 16, points, false);
  } else {
    DrawControlText(0, FLeft + 55, FTop + 20, 0, PointsFont, 0, 216, 12, GB("积分查询及奖品兑换"), true);
    const int32_t hovered = MenuLineAt(Handler.FMouseX, Handler.FMouseY, 45);
    for (int32_t i = 0; i < 2; ++i) {
      const std::string& text = GB(QuizMenuLines[i]);
      const bool lit = i == hovered;
      DrawControlText(0, FLeft + 18, FTop + 45 + 25 * i, 0, lit ? PointsFont : TColor565(2113),
                      lit ? PointsBack : TColor565(0), LineWidth(text), 16, text, !lit);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tzov_Inquire_QA::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The totals view has no way back to the menu: once FMode is 1, presses on the window's own area
  // do nothing.
  if (FMode == 1) return;
  const int32_t line = MenuLineAt(X, Y);
  if (line == 0) FMode = 1;
  if (line != 1 || QA_Exchange) return;
  QA_Exchange = std::make_unique<Tzov_QA_Exchange>();
  if (MenuHandler) MenuHandler->AddForm(QA_Exchange.get());
  // The points are copied once, here. If the server's answer has not arrived yet, the exchange
  // window starts with 0 points and CheckCount resets whatever count is typed.
  QA_Exchange->SetPoints(FPoints);
  // Shown with the count editor focused, as every frame of it keeps it.
  if (MenuHandler) MenuHandler->FocusControl(QA_Exchange->FCountEditor);
  // Close comes last because FPoints is read from this window above, and nothing may touch its
  // members once it has been disposed of.
  Close();
}

// --- The prize exchange window ---------------------------------------------------------

Tzov_QA_Exchange::Tzov_QA_Exchange() {
  SetBounds(150, 60, 500, 399);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("clrball3");
  FTierBox = MenuPictureNumber("ash007");
  FChosenTierBox = MenuPictureNumber("ash008");
  FUpArrow = MenuPictureNumber("lottery2");
  FDownArrow = MenuPictureNumber("lottery3");
  FLifePicture = MenuPictureNumber("Life05");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(470, 0, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FExchangeButton = new Twb_Button(this);
  FExchangeButton->FPicture = MenuPictureNumber("famark24");
  FExchangeButton->SetBounds(400, 345, 70, 30);
  FExchangeButton->OnMouseDown = [this] { ExchangeClick(); };
  FCountEditor = new Twb_Editor(this);
  FCountEditor->SetBounds(82, 345, 80, 32);
  // The limit of four characters is what lets CheckCount convert the text without overflow: 9999
  // fits both std::stoi and the 16-bit FCount, and equals MaxCount.
  FCountEditor->SetMaxLength(4);
  FCountEditor->FFontColor = 0xFFE0;
  FCountEditor->FBackColor = 0;
  FCountEditor->SetText("0");
}

void Tzov_QA_Exchange::SetPoints(int32_t Points) {
  FPoints = Points;
}

void Tzov_QA_Exchange::Close() { DisposeFormSlot(QA_Exchange, this); }

bool Tzov_QA_Exchange::IsDigits(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The tiers stand in rows of six, six and three, and each click area is 11 by 9 pixels. Tier 8 has
// r = 1 and c = 2, so with the window at (150, 60) it covers x 330 to 340 and y 120 to 128. The
// areas do not overlap, so at most one tier matches. Paint repeats this row and column arithmetic,
// and the two must change together.
int32_t Tzov_QA_Exchange::TierAt(int32_t X, int32_t Y) const {
  int32_t found = -1;
  for (int32_t i = 0; i < TierCount; ++i) {
    const int32_t r = i < 6 ? 0 : i < 12 ? 1 : 2, c = i - 6 * r;
    const int32_t left = FLeft + 30 + 75 * c, top = FTop + 40 + 20 * r;
    if (X >= left && X < FLeft + 41 + 75 * c && Y >= top && Y < FTop + 49 + 20 * r) found = i;
  }
  return found;
}

// An empty editor leaves FCount at its last value, so the player can clear the text and type a new
// number; the arrows and ExchangeClick test for the empty text themselves.
void Tzov_QA_Exchange::CheckCount() {
  const std::string& text = FCountEditor->FText;
  if (!text.empty()) {
    if (IsDigits(text)) {
      FCount = uint16_t(std::stoi(text));  // at most 4 digits
    } else {
      FCount = 0;
      FSpent = 0;
      FCountEditor->SetText("0");
    }
  }
  FSpent = int32_t(QuizPrizeCosts[FTier]) * FCount;
  // A count that is too dear goes to 0 and is not lowered to what is affordable. With 5000 points,
  // 3 prizes at 2000 cost 6000, so the editor returns to "0".
  if (FPoints < 0 || FPoints < FSpent) {
    FCount = 0;
    FSpent = 0;
    FCountEditor->SetText("0");
  }
}

void Tzov_QA_Exchange::CountUp() {
  // Draws the right half of the arrow picture; the next Paint puts the left half back.
  DrawMenuPictureRect(FUpArrow, UpArrow.Left, UpArrow.Top, TRect{11, 0, 22, 11}, true);
  if (FCountEditor->FText.empty()) FCount = 0;
  // The editor holds four digits: a count past them could not be shown (and
  // would wrap the count's 16 bits on a large enough balance).
  if (FCount >= MaxCount || (int64_t(FCount) + 1) * QuizPrizeCosts[FTier] > FPoints) return;
  ++FCount;
  FCountEditor->SetText(std::to_string(FCount));
}

void Tzov_QA_Exchange::CountDown() {
  DrawMenuPictureRect(FDownArrow, DownArrow.Left, DownArrow.Top, TRect{11, 0, 22, 11}, true);
  if (FCountEditor->FText.empty()) FCount = 0;
  // FCount is unsigned, so stepping down from 0 would wrap to 65535.
  if (FCount == 0) return;
  --FCount;
  FCountEditor->SetText(std::to_string(FCount));
}

void Tzov_QA_Exchange::ExchangeClick() {
  if (FCount == 0 || FCountEditor->FText.empty()) return Notice("未选择需兑换的数量！");
  if (MsgSender) MsgSender->SendQuizPrizeExchange(QuizPrizeCosts[FTier], FCount);
  // The window closes without waiting for an answer, and FPoints is not reduced here.
  Close();
}

void Tzov_QA_Exchange::DrawPrizePreview(int32_t Prize) {
  const uint16_t code = QuizPrizeItems[FTier][Prize];
  // Tiers with fewer than six prizes are filled up with zeros, which mean no prize.
  if (code == 0) return;
  if (ItemPicDB) {
    try {
      ItemPicDB->DrawLargePicture(FLeft + 250, FTop + 140, code, 0);
    } catch (const std::exception&) {
      // An item the table does not hold shows no picture.
    }
  }
  DrawControlText(0, FLeft + 375, FTop + 150, 1, 0xFFE0, 0, 112, 16, ItemRow(code).Description.Text(), true);
}

void Tzov_QA_Exchange::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 180, FTop + 12, 1, 0xFC00, 0, 250, 30, GB("积分兑换选单"), true);
  for (int32_t i = 0; i < TierCount; ++i) {
    const int32_t r = i < 6 ? 0 : i < 12 ? 1 : 2, c = i - 6 * r;
    DrawMenuPicture(FTierBox, FLeft + 30 + 75 * c, FTop + 40 + 20 * r, true);
    const std::string cost = std::to_string(QuizPrizeCosts[i]);
    DrawControlText(0, FLeft + 45 + 75 * c, FTop + 40 + 20 * r, 0, PointsFont, PointsBack,
                    20 * int32_t(cost.size()), 16, cost, false);
    if (i == FTier) DrawMenuPicture(FChosenTierBox, FLeft + 30 + 75 * c, FTop + 40 + 20 * r, true);
  }
  // Must run before the balance line below, which subtracts FSpent. With 5000 points and 3 prizes
  // at 600, FSpent becomes 1800 and the line shows 3200 left.
  CheckCount();
  DrawMenuPictureRect(FLifePicture, 240, 420, TRect{50, 5, 100, 21}, true);
  DrawControlText(0, FLeft + 30, FTop + 340, 0, PointsFont, PointsBack, 350, 16,
                  GB("目前累计积分：") + std::to_string(FPoints) + GB("  兑换后剩余：") +
                      std::to_string(int64_t(FPoints) - FSpent),
                  false);
  const std::string cost = std::to_string(QuizPrizeCosts[FTier]);
  DrawControlText(0, FLeft + 30, FTop + 360, 0, 0xFFFF, 0xF800, LineWidth(cost), 16, cost, false);
  DrawControlText(0, FLeft + 70, FTop + 360, 0, PointsFont, 0, 30, 16, "X", true);
  DrawControlText(0, FLeft + 145, FTop + 360, 0, PointsFont, 0, 30, 16, GB("份"), true);
  DrawMenuPictureRect(FUpArrow, UpArrow.Left, UpArrow.Top, TRect{0, 0, 11, 11}, true);
  DrawMenuPictureRect(FDownArrow, DownArrow.Left, DownArrow.Top, TRect{0, 0, 11, 11}, true);
}

void Tzov_QA_Exchange::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  bool previewed = false;
  for (int32_t k = 0; k < TierItems; ++k) {
    const uint16_t code = QuizPrizeItems[FTier][k];
    if (code == 0) continue;
    if (ItemPicDB) {
      try {
        ItemPicDB->DrawIcon(180, 195 + 36 * k, code, 0, true);
      } catch (const std::exception&) {
        // An item the table does not hold shows no icon.
      }
    }
    const std::string text = PrizeText(code);
    DrawControlText(0, 217, 205 + 36 * k, 0, 0xF81F, 0, 300, 16, text, true);
    // The hover area covers the icon and the name: it starts at x 180 and grows by 8 pixels per
    // byte of text, so a 10-byte text reaches x 311. Rows are 36 high and adjoin, so at most one
    // prize is previewed this way.
    if (Handler.FMouseX >= 180 && Handler.FMouseX < 232 + 8 * int32_t(text.size()) &&
        Handler.FMouseY >= 195 + 36 * k && Handler.FMouseY < 231 + 36 * k) {
      DrawPrizePreview(k);
      previewed = true;
    }
  }
  // With no prize under the mouse the first one is shown; each tier in the table has a prize at
  // index 0.
  if (!previewed) DrawPrizePreview(0);
  if (MenuHandler) {
    MenuHandler->FocusControl(FCountEditor);
    MenuHandler->SetModal(true, this);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tzov_QA_Exchange::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t tier = TierAt(X, Y);
  // The count is kept when the tier changes and is judged at the new cost by the next Paint. With
  // 1000 points, 10 prizes at 100 fit, but after a switch to the 300 tier they would cost 3000 and
  // the count falls to 0.
  if (tier >= 0) FTier = uint8_t(tier);
  // The arrows are compared in screen coordinates without FLeft and FTop, so moving the window
  // means changing these rectangles too.
  if (X >= UpArrow.Left && X < UpArrow.Right && Y >= UpArrow.Top && Y < UpArrow.Bottom) CountUp();
  if (X >= DownArrow.Left && X < DownArrow.Right && Y >= DownArrow.Top && Y < DownArrow.Bottom) CountDown();
}
