/*
 * Reads the help pages from dat\Simulate.dat, shows one at a time and follows the player's
 * choices. Open loads the pages and lays out the current one; a later change of FCurrentPage must
 * be followed by LayoutPage, because painting and hit testing both use the FShown, FRows and
 * FLines it fills. A final choice goes through Finish, which closes the help, opens the message
 * window and hands it the continuation, so the command that asked resumes once that message
 * closes. The help and the message each live in a global slot.
 */
#include "social/sect/simulate.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TDorv_Simulate> Dorv_Simulate;
std::unique_ptr<TDorv_MessageForm> Dorv_MessageForm;

namespace {

constexpr TColor565 HelpYellow = 0xFFE0, HelpWhite = 0xFFFF, HelpRed = 0xF800, HelpDark = 2113, HelpLabel = 31;
constexpr int32_t ButtonLefts[3] = {200, 295, 390}, ButtonTop = 430, ButtonWidth = 88, ButtonHeight = 24;
constexpr int32_t ButtonLabelX[3] = {220, 323, 410};
constexpr const char* ButtonLabels[3] = {"回上页", "举例", "见习生"};
constexpr int32_t ChoiceLeft = 17, ChoiceRight = 450;
// Offsets in a page record. Each text takes 256 bytes, a length and 255 characters, so the five
// choices run from 257 to 1536, the links fill 1537 to 1541, and the example ends at 1543 + 256 =
// 1799, the record's size.
constexpr size_t ChoicesAt = 257, LinksAt = 1537, ExampleAt = 1543;

// A length byte and up to 255 bytes at At of Record.
std::string HelpShortString(const std::string& Record, size_t At) {
  if (At >= Record.size()) return std::string();
  // The stored length is cut to what the record still holds: a length of 200 with 50 bytes left
  // gives 50.
  return Record.substr(At + 1, std::min<size_t>(uint8_t(Record[At]), Record.size() - At - 1));
}

// Rounds up: 54 bytes make one line, 55 make two, and an empty text makes none.
int32_t CeilLines(size_t Bytes) { return int32_t((Bytes + TDorv_Simulate::LineBytes - 1) / TDorv_Simulate::LineBytes); }

}  // namespace

TSimulatePage TSimulatePage::Read(const std::string& Record) {
  TSimulatePage page;
  page.Text = HelpShortString(Record, 1);
  for (int32_t i = 0; i < Choices; ++i) {
    page.ChoiceTexts[i] = HelpShortString(Record, ChoicesAt + 256 * size_t(i));
    page.Links[i] = LinksAt + size_t(i) < Record.size() ? uint8_t(Record[LinksAt + size_t(i)]) : 0;
  }
  page.Example = HelpShortString(Record, ExampleAt);
  return page;
}

std::vector<TSimulatePage> ReadSimulatePages(const std::string& File) {
  std::vector<TSimulatePage> pages;
  // The count takes four bytes, so a shorter file is turned away before it is read.
  if (File.size() < 4) return pages;
  RecordReader header(File);
  const int32_t count = header.I32();
  if (count <= 0) return pages;
  // The count is limited by the file's length before anything is reserved or cut: a count of 10 in
  // 5000 bytes gives min(10, 4996 / 1799) = 2 pages.
  const size_t whole = std::min<size_t>(size_t(count), (File.size() - 4) / TSimulatePage::Bytes);
  pages.reserve(whole);
  for (size_t p = 0; p < whole; ++p)
    pages.push_back(TSimulatePage::Read(File.substr(4 + p * TSimulatePage::Bytes, TSimulatePage::Bytes)));
  return pages;
}

// --- The example pop-up ---------------------------------------------------------

TDorv_SimulatePop::TDorv_SimulatePop() {
  SetBounds(330, 130, 254, 300);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("add007");
}

void TDorv_SimulatePop::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  for (int32_t i = 0; i < Parts; ++i) {
    // The first three example pieces carry a 6-byte label, the fourth a 10-byte one.
    const size_t label = i < 3 ? 6 : 10;
    // Both columns end at the same edge, 60 + 176 = 92 + 144 = 236; the fourth starts further
    // right to clear its longer label.
    const int32_t textX = i < 3 ? 60 : 92, width = i < 3 ? 176 : 144;
    const int32_t y = FTop + FRows[i];
    DrawControlText(0, FLeft + 12, y, 0, HelpLabel, 0, 80, TDorv_Simulate::RowPitch, FParts[i].substr(0, label), true);
    // A piece no longer than its label has no body; substr would throw for a start past the end.
    if (FParts[i].size() > label)
      DrawControlText(0, FLeft + textX, y, 0, HelpDark, 0, width, TDorv_Simulate::RowPitch, FParts[i].substr(label), true);
  }
}

void TDorv_SimulatePop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  TSolidForm::PaintAndHitTest(Handler);
}

// --- The help window ---------------------------------------------------------------

TDorv_Simulate::TDorv_Simulate(int32_t) {
  SetBounds(200, 30, 500, 479);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("sghost01");
  // The window owns the pop-up while the handler holds only a plain pointer to it, so it has to be
  // removed from the handler before it is freed.
  FPop = std::make_unique<TDorv_SimulatePop>();
  if (MenuHandler) MenuHandler->AddForm(FPop.get());
}

TDorv_Simulate::~TDorv_Simulate() {
  // Covers a window freed without Close, as when its slot is simply reset.
  if (FPop && MenuHandler) MenuHandler->RemoveForm(FPop.get());
}

void TDorv_Simulate::Open() {
  LoadPages();
  LayoutPage();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_Simulate::LoadPages() {
  const std::string path = DataFolder + "dat\\Simulate.dat";
  FPages.clear();
  if (!Files::FileExists(path)) return;
  try {
    FPages = ReadSimulatePages(Files::ReadAll(path));
  } catch (const std::exception&) {
    // An unreadable file shows as a missing one: an empty window.
    FPages.clear();
  }
}

const TSimulatePage& TDorv_Simulate::CurrentPage() const {
  static const TSimulatePage empty;
  return FCurrentPage >= 0 && FCurrentPage < int32_t(FPages.size()) ? FPages[size_t(FCurrentPage)] : empty;
}

void TDorv_Simulate::LayoutPage() {
  const TSimulatePage& page = CurrentPage();
  // The choices start below the page text. A text of 120 bytes takes 3 lines, so choice 1 is at 70
  // + 20 * 2 = 110; if that choice has 60 bytes, it takes 2 lines and choice 2 starts at 150.
  FRows[0] = 70 + RowPitch * (CeilLines(page.Text.size()) - 1);
  for (int32_t i = 0; i < TSimulatePage::Choices; ++i) {
    const size_t length = page.ChoiceTexts[i].size();
    FShown[i] = length != 0;
    // A missing choice takes no room, so the rows after it stay in order.
    FLines[i] = FShown[i] ? CeilLines(length) : 0;
    if (i + 1 < TSimulatePage::Choices) FRows[i + 1] = FRows[i] + RowPitch * FLines[i];
  }
}

void TDorv_Simulate::SetExample(const std::string& Text) {
  size_t at = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const size_t mark = Text.find('@', at);
    // Without a further mark the part takes the rest of the text and the later parts stay empty:
    // "a@b" gives "a", "b", "" and "". Marks after the third remain in part four.
    FPop->FParts[i] = Text.substr(std::min(at, Text.size()), mark == std::string::npos ? std::string::npos : mark - at);
    at = mark == std::string::npos ? Text.size() : mark + 1;
  }
  FPop->FParts[3] = at < Text.size() ? Text.substr(at) : std::string();
  // The rows are bytes, as the pop-up keeps them.
  FPop->FRows[0] = 15;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t length = int32_t(FPop->FParts[i].size());
    const int32_t lines = (length % 22 != 0 ? 1 : 0) + (length - 6) / 22;
    FPop->FRows[i + 1] = uint8_t(FPop->FRows[i] + RowPitch * lines);
  }
}

int32_t TDorv_Simulate::ChoiceAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x < ChoiceLeft || x > ChoiceRight) return 0;
  // Both edges count, so neighbouring choices share a row of pixels and the lower number gets it:
  // with one-line choices at 70 and 90, a press at 90 is choice 1.
  for (int32_t n = 1; n <= TSimulatePage::Choices; ++n)
    if (FShown[n - 1] && y >= FRows[n - 1] && y <= FRows[n - 1] + RowPitch * FLines[n - 1]) return n;
  return 0;
}

int32_t TDorv_Simulate::ButtonAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (y < ButtonTop || y > ButtonTop + ButtonHeight) return -1;
  for (int32_t b = 0; b < 3; ++b)
    if (x >= ButtonLefts[b] && x <= ButtonLefts[b] + ButtonWidth) return b;
  return -1;
}

void TDorv_Simulate::MouseDown(uint8_t, int32_t X, int32_t Y) {
  std::string finalText;
  bool final = false;
  // A choice is looked up first, but a final one is only noted here, because a back or example
  // button under the same point takes its place.
  if (const int32_t n = ChoiceAt(X, Y)) {
    const TSimulatePage& page = CurrentPage();
    const uint8_t link = page.Links[n - 1];
    if (link >= 2 && link - 1 < int32_t(FPages.size())) {
      // A link past the file's pages leads nowhere.
      FCurrentPage = link - 1;
      FHistory.push_back(FCurrentPage);
      if (FHistory.size() > HistoryMost) FHistory.erase(FHistory.begin());
      LayoutPage();
    } else if (link == 0) {
      final = true;
      // Copied, because Finish still uses the text after Close has given up the window that owns
      // the pages.
      finalText = page.ChoiceTexts[n - 1];
    }
  }
  const int32_t button = ButtonAt(X, Y);
  if (button == 0) {
    // The last history entry is the page shown. From {0, 1} going back drops 1 and shows page 0;
    // with a single entry left it goes to page 0.
    if (FHistory.size() <= 1) {
      FCurrentPage = 0;
    } else {
      FHistory.pop_back();
      FCurrentPage = FHistory.back();
    }
    LayoutPage();
  } else if (button == 1) {
    SetExample(CurrentPage().Example);
    FPop->Popup(0, 0);
  } else if (final) {
    Finish(finalText);
  }
}

void TDorv_Simulate::Finish(const std::string& Text) {
  // Taken out before Close, since no member may be used once the window is gone; from there on
  // only locals, the argument and the message slot are used.
  std::function<void()> finished = std::move(FOnFinished);
  Close();
  Dorv_MessageForm = std::make_unique<TDorv_MessageForm>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_MessageForm.get());
  Dorv_MessageForm->FOnClosed = std::move(finished);
  Dorv_MessageForm->ShowText(Text);
}

// Does not run FOnFinished, so a help window closed without a final choice drops the waiting
// command.
void TDorv_Simulate::Close() {
  FHistory.assign(1, 0);
  if (FPop) {
    if (MenuHandler) MenuHandler->RemoveForm(FPop.get());
    FPop->SetVisible(false);
  }
  DisposeFormSlot(Dorv_Simulate, this);
}

// The fourth note is 64 bytes, two lines at 54 bytes each, which is why the fifth starts 40 pixels
// below it and not 20.
void TDorv_Simulate::DrawTraineeNotes() {
  const struct {
    int32_t Y;
    const char* Text;
  } notes[5] = {{290, "※附注"},
                {310, "【门派见习生】"},
                {330, "权利：使用门频、看门派状况、捐款。"},
                {350, "可学武功：师父的基本功及部分自创武功，不能跟门派中其他的人互学。"},
                {390, "门派见习生可自行使用指令正式入派或维持门派见习生的身份或自由脱离，不受处罚。"}};
  for (const auto& note : notes)
    DrawControlText(0, FLeft + 20, FTop + note.Y, 0, HelpWhite, 0, 450, RowPitch, GB(note.Text), true);
}

void TDorv_Simulate::Paint() {
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, 500, 360}, true);
  // The background is drawn in two pieces to fill the window's height of 479: picture rows 0 to
  // 360, then rows 260 to 379 again from 360 down, 360 + 119 = 479.
  DrawMenuPictureRect(FPicture, FLeft, FTop + 360, TRect{0, 260, 500, 379}, true);
  const int32_t plates = MenuPictureNumber("myteam06");
  for (int32_t b = 0; b < 3; ++b) {
    const bool hovered = b == FHoveredButton;
    // The hovered plate lies right of the normal one in the same picture, one button width along.
    const int32_t frame = hovered ? ButtonWidth : 0;
    DrawMenuPictureRect(plates, FLeft + ButtonLefts[b], FTop + ButtonTop,
                        TRect{frame, 0, frame + ButtonWidth, ButtonHeight}, true);
    DrawControlText(0, FLeft + ButtonLabelX[b], FTop + 435, 0, hovered ? HelpDark : HelpWhite, 0, 80, 16,
                    GB(ButtonLabels[b]), true);
  }
  const TSimulatePage& page = CurrentPage();
  DrawControlText(0, FLeft + 30, FTop + 23, 0, HelpYellow, 0, 450, RowPitch, page.Text, true);
  for (int32_t n = 1; n <= TSimulatePage::Choices; ++n) {
    if (!FShown[n - 1]) continue;
    const TColor565 colour = n == FHoveredChoice ? HelpRed : HelpWhite;
    const int32_t y = FTop + FRows[n - 1];
    DrawControlText(0, FLeft + ChoiceLeft, y, 0, colour, 0, 16, RowPitch, std::to_string(n) + ".", true);
    DrawControlText(0, FLeft + 33, y, 0, colour, 0, 450, RowPitch, page.ChoiceTexts[n - 1], true);
  }
  if (FHoveredButton == 2) DrawTraineeNotes();
}

void TDorv_Simulate::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Set before the base pass, since Paint picks its colours from these two fields.
  FHoveredChoice = ChoiceAt(Handler.FMouseX, Handler.FMouseY);
  FHoveredButton = ButtonAt(Handler.FMouseX, Handler.FMouseY);
  TSolidForm::PaintAndHitTest(Handler);
}

// --- The final message -------------------------------------------------------------

TDorv_MessageForm::TDorv_MessageForm() {
  SetBounds(300, 100, 254, 240);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("add002");
  auto* ok = new Twb_Button(this);
  ok->FPicture = MenuPictureNumber("yes001");
  ok->SetBounds(100, 198, 48, 20);
  ok->OnMouseDown = [this] { Close(); };
}

void TDorv_MessageForm::ShowText(const std::string& Text) {
  FText = Text;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_MessageForm::Close() {
  // Moved to a local so that it outlives the window. It runs last, when the slot is already free,
  // so the resumed command may open a message of its own.
  std::function<void()> closed = std::move(FOnClosed);
  DisposeFormSlot(Dorv_MessageForm, this);
  // Calling an empty std::function throws, so a message without a continuation just closes.
  if (closed) closed();
}

void TDorv_MessageForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 17, FTop + 20, 0, HelpDark, 0, 220, TDorv_Simulate::RowPitch, FText, true);
}
