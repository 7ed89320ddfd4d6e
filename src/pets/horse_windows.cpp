/*
 * Two menu windows share the same drawing and message plumbing here: a paged list of horses to
 * take out, and a two-item menu that acts on the horse already out. Fill decodes the server's
 * bytes into fixed arrays, and the page index then selects what the painting, the picture and the
 * take request read. In the menu, a press only records a choice; the OK button later turns it into
 * a dialog, whose answer sends the command. Both windows hit-test while painting, so hover state
 * is as fresh as the last frame.
 */
#include "pets/horse_windows.h"

#include <algorithm>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<Twb_HorseForm> HorseForm;
std::unique_ptr<Twb_HorseNameForm> HorseNameForm;

namespace {

// Colours are 5-6-5 words: 2113 is 0x0841, red 1, green 2, blue 1, a near black.
constexpr TColor565 Yellow = 0xFFE0, White = 0xFFFF, MenuText = 2113;
// The index is the meaning: ItemAt returns it, FChosen stores it, and Confirm takes 0 as rename
// and the other as discard, so reordering the texts means changing Confirm too.
const char* const HorseMenuItems[2] = {"更改马匹姓名", "丢弃马匹"};

}  // namespace

// --- The stable list --------------------------------------------------------------------

Twb_HorseForm::Twb_HorseForm() : Twb_Form(NoFrame{}) {
  SetBounds(120, 50, 599, 422);
  FPicture = MenuPictureNumber("alf001");
  FTakeButton = new Twb_ModalButton(this);
  FTakeButton->FPicture = MenuPictureNumber("saf001");
  FTakeButton->SetBounds(165, 350, 56, 30);
  FTakeButton->OnMouseDown = [this] { TakeHorse(); };
  FCancelButton = new Twb_ModalButton(this);
  FCancelButton->FPicture = MenuPictureNumber("saf002");
  FCancelButton->SetBounds(365, 350, 56, 30);
  FPrevButton = new Twb_Button(this);
  FPrevButton->FPicture = MenuPictureNumber("map011");
  FPrevButton->SetBounds(30, 310, 25, 25);
  FPrevButton->OnMouseDown = [this] { PrevHorse(); };
  FNextButton = new Twb_Button(this);
  FNextButton->FPicture = MenuPictureNumber("map012");
  FNextButton->SetBounds(545, 310, 25, 25);
  FNextButton->OnMouseDown = [this] { NextHorse(); };
}

void Twb_HorseForm::Fill(const std::string& Body) {
  // The division drops an incomplete tail: 50 bytes give 2 entries and 6 ignored bytes. The cap
  // keeps the copy inside FEntries.
  FCount = int32_t(std::min(Body.size() / EntryBytes, MostEntries));
  for (int32_t i = 0; i < FCount; ++i) {
    std::copy_n(Body.begin() + std::ptrdiff_t(size_t(i) * EntryBytes), EntryBytes, FEntries[i]);
    // The fee is the stable value with the zero word after it.
    const THorseKind* kind = HorseKindOf(int32_t(FEntries[i][1]) - 1);
    FFees[i] = kind ? int32_t(kind->StableValue) : -1;
  }
  FFirstPage = 0;
  // A list of fewer than 22 bytes holds no entry: one empty page.
  FLastPage = uint8_t(std::max(FCount - 1, 0));
  // A refill keeps the page as far as it still exists: index 3 with a new list of two entries
  // becomes index 1.
  FCurPage = std::clamp(FCurPage, 0, int32_t(FLastPage));
}

void Twb_HorseForm::Show() {
  FCurPage = 0;
  if (MenuHandler) MenuHandler->FocusControl(this);
}

bool Twb_HorseForm::ShownKindKnown() const {
  // The bounds test comes first, since entries past FCount may hold bytes of an earlier, longer
  // list. Byte 1 is one above the kind, so 0 looks up kind -1.
  return FCurPage >= 0 && FCurPage < FCount && HorseKindOf(int32_t(FEntries[FCurPage][1]) - 1) != nullptr;
}

int32_t Twb_HorseForm::ShownPicture() const {
  if (!ShownKindKnown()) return -1;
  const Twb_Man* own = OwnMan();
  return HorsePicture(int32_t(FEntries[FCurPage][1]) - 1, own ? own->GetLook() : 0);
}

void Twb_HorseForm::TakeHorse() {
  // Nothing shown, or a horse of a kind the table does not know: nothing
  // to take.
  if (!ShownKindKnown()) return;
  const int32_t fee = FFees[FCurPage];
  // The comparison is made in 64 bits, so the balance is not narrowed to the fee's type. Without
  // OwnRole the check is skipped and the request still goes out.
  if (fee >= 0 && OwnRole && int64_t(OwnRole->FMoney) < fee) return Notice("钱不够");
  // The request names the horse by byte 0 of its entry, not by its page number.
  if (MsgSender) MsgSender->SendHorseWindow(FEntries[FCurPage][0]);
}

void Twb_HorseForm::PrevHorse() {
  if (FCurPage > FFirstPage) --FCurPage;
}

void Twb_HorseForm::NextHorse() {
  if (FCurPage < FLastPage) ++FCurPage;
}

std::string Twb_HorseForm::PageText() const {
  return std::to_string(FCurPage + 1) + "/" + std::to_string(FLastPage + 1);
}

void Twb_HorseForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  static constexpr const char* Title[4] = {"领", "取", "马", "匹"};
  for (int32_t i = 0; i < 4; ++i)
    DrawControlText(2, FLeft + 136 + 100 * i, FTop + 20, 1, Yellow, 0, 64, 32, GB(Title[i]), true);
  // With no entries only the background and title are drawn; the code below would otherwise show
  // whatever entry 0 last held.
  if (FCount == 0) return;
  static constexpr const char* Labels[5] = {"马匹姓名", "目前体力", "最大体力", "领取费用", "驯服度"};
  const uint8_t* e = FEntries[FCurPage];
  // The name field is bytes 3-16, so a length byte above 14 is cut before it reaches the numbers
  // behind it.
  const std::string name(reinterpret_cast<const char*>(e + 3), std::min<size_t>(e[2], 14));
  const std::string fee = FFees[FCurPage] >= 0 ? std::to_string(FFees[FCurPage]) : std::string();
  // Both strength values are low byte first: 0x2C, 0x01 reads as 44 + 256 = 300.
  const std::string values[5] = {name, std::to_string(e[17] | e[18] << 8), std::to_string(e[19] | e[20] << 8),
                                 fee, std::to_string(e[21])};
  for (int32_t i = 0; i < 5; ++i) {
    DrawControlText(0, FLeft + 80, FTop + 100 + 30 * i, 0, Yellow, 0, 200, 16, GB(Labels[i]), true);
    DrawControlText(0, FLeft + 160, FTop + 100 + 30 * i, 0, White, 0, 200, 16, values[i], true);
  }
  const std::string page = PageText();
  // Subtracting the text width keeps the right edge at 515 however many digits there are.
  DrawControlText(0, FLeft + 515 - ControlTextWidth(0, page, 0), FTop + 90, 0, White, 0, 100, 16, page, true);
  const int32_t picture = ShownPicture();
  if (picture < 0 || !MainRole || !BackSurface) return;
  // The frame runs 0 to 6 and back to 0, one step each time the 150-tick interval is due.
  if (TickClock.Due(FAnimTime, 150)) {
    FAnimTime = TickClock;
    FAnimFrame = FAnimFrame >= 6 ? 0 : FAnimFrame + 1;
  }
  MainRole->DrawSpriteToSurface(500, 320, this, picture, 1, 3, FAnimFrame, *BackSurface, TRect{}, 0);
}

void Twb_HorseForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The form claims the hover before its children run, so a claim made by a child afterwards
  // stands.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The horse menu --------------------------------------------------------------------

// The own horse's right click opens this menu; the horse itself lives with
// the character, the menu with the other horse windows.
void OpenHorseNameWindow() {
  if (!HorseNameForm) {
    HorseNameForm = std::make_unique<Twb_HorseNameForm>();
    // The handler gets a plain pointer while the global keeps ownership. Later calls reuse the
    // window, so the last chosen item is still chosen.
    if (MenuHandler) MenuHandler->AddForm(HorseNameForm.get());
  }
  HorseNameForm->Show();
}

Twb_HorseNameForm::Twb_HorseNameForm() : Twb_Form(NoFrame{}) {
  SetBounds(290, 180, 238, 210);
  FPicture = MenuPictureNumber("add005");
  FOkButton = new Twb_ModalButton(this);
  FOkButton->FPicture = MenuPictureNumber("yes001");
  FOkButton->SetBounds(50, 165, 48, 20);
  FOkButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton = new Twb_ModalButton(this);
  FCancelButton->FPicture = MenuPictureNumber("yes002");
  FCancelButton->SetBounds(135, 165, 48, 20);
}

void Twb_HorseNameForm::Show() {
  if (MenuHandler) MenuHandler->FocusControl(FOkButton);
}

void Twb_HorseNameForm::Confirm() {
  // The dialogs answer later through callbacks that capture nothing, so they do not depend on this
  // window; MsgSender is tested when the answer comes.
  if (FChosen == 0) {
    if (TextInputForm)
      TextInputForm->ShowTextInput(GB("请输入新名字"), [](bool OK, const std::string& Name) {
        if (OK && MsgSender) MsgSender->SendHorseCommand01(Name);
      });
  } else if (OKCancelForm) {
    OKCancelForm->ShowConfirm(0, GB("确定要丢弃马匹吗？"), [](bool OK, int32_t) {
      if (OK && MsgSender) MsgSender->SendHorseCommand05();
    });
  }
}

int32_t Twb_HorseNameForm::ItemAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t width = 16 * int32_t(GB(HorseMenuItems[i]).size());
    // Rows are 16 pixels high and 20 apart: offsets 45-60 hit item 0, 65-80 item 1, and 61-64
    // between them hit nothing.
    if (X >= FLeft + 40 && X < FLeft + 40 + width && Y >= FTop + 45 + 20 * i && Y < FTop + 61 + 20 * i) return i;
  }
  return -1;
}

void Twb_HorseNameForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t item = ItemAt(X, Y);
  // A press beside the items keeps the earlier choice, so FChosen never becomes -1.
  if (item >= 0) FChosen = item;
  Twb_Form::MouseDown(Shift, X, Y);
}

void Twb_HorseNameForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 20, FTop + 20, 0, MenuText, 0, 200, 18, GB("请选择项目"), true);
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t y = FTop + 45 + 20 * i;
    // Hover is tested before choice, so a chosen item under the mouse shows the hover colours, not
    // red.
    if (i == FHoveredItem)
      DrawControlText(0, FLeft + 40, y, 0, 31, 0x07E0, 200, 18, GB(HorseMenuItems[i]), false);
    else
      DrawControlText(0, FLeft + 40, y, 0, i == FChosen ? 0xF800 : MenuText, 0, 200, 18, GB(HorseMenuItems[i]),
                      true);
  }
}

void Twb_HorseNameForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // This must precede Paint, which reads FHoveredItem to pick the highlighted row.
  FHoveredItem = ItemAt(Handler.FMouseX, Handler.FMouseY);
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
