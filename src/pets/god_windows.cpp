/*
 * Runs the two windows of a shrine's guardian god: one shows the god and offers seven actions, the
 * other spreads its free points over six effects. Both fetch the record through ShownGod whenever
 * they need it, so a changed record shows on the next frame. An action checks its conditions, then
 * sends a request or opens the next window, and closes its own. Points stay inside the point
 * window until Confirm has its answer and sends them together. Each window takes focus and the
 * modal state while it is painted, so one has to close when the other opens.
 */
#include "pets/god_windows.h"

#include <algorithm>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "items/item_list_popup.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<TZov_God_Angel> Zov_God_Angel;
std::unique_ptr<TZov_God_Angel_Point> Zov_God_Angel_Point;

namespace {

constexpr TColor565 GodHeadingColour = 0x07E0, GodNameColour = 0xFE04;
constexpr int32_t GodBarWidth = 152, GodBarHeight = 33;
// In the order of the record's Effects: effect number i, counted from 1, is entry i - 1 here and
// there.
constexpr const char* GodEffectTexts[6] = {"增加物理攻击力", "增加物理防御力", "增加反击率",
                                           "增加爆击率",     "提高合成率",     "合成物品变２倍"};
// Creature pictures of gods 1-6.
constexpr int32_t GodPictures[6] = {10786, 10789, 10792, 10787, 10785, 10793};

// The god the windows show, or null: the current shrine must be 1 or 2 and
// its god of kind 1-6 (an index 253 or 254 shows none, a record of kind
// 249-254 cannot be used, and nothing else is read as a god).
Twb_StageCtrl::TShrineRecord* ShownGod() {
  // Shrines count from 1 and the records from 0. A result other than null also proves that
  // StageCtrl exists, and the actions below rely on that when they read FCurShrine without a
  // check.
  if (!StageCtrl || StageCtrl->FCurShrine < 1 || StageCtrl->FCurShrine > 2) return nullptr;
  Twb_StageCtrl::TShrineRecord& god = StageCtrl->FShrines[StageCtrl->FCurShrine - 1];
  return god.Kind >= 1 && god.Kind <= 6 ? &god : nullptr;
}

// Null while the own man is not there. Follow takes that as no god following, Dismiss and
// EndPossession as nothing to end.
const Twb_Man* OwnGodMan() { return wb_Mans ? wb_Mans->MyRole : nullptr; }

void DrawGodText(int32_t Font, int32_t X, int32_t Y, TColor565 Colour, const std::string& Text,
                 TColor565 Back = 0, bool Transparent = true) {
  DrawControlText(Font, X, Y, 0, Colour, Back, 200, Font == 2 ? 24 : 12, Text, Transparent);
}

// Shows Window focused and modal; the windows call it on every frame, so
// the modal state is set again only when another window took it.
void ShowModal(Twb_Form& Window) {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(&Window);
  if (!MenuHandler->FModal || MenuHandler->FModalForm != &Window) MenuHandler->SetModal(true, &Window);
}

// Leaves the modal state, unregisters the window and lets its global go;
// it is freed at the next flush (this may be one of its buttons' presses).
template <typename T>
void DropGodWindow(std::unique_ptr<T>& Global, T& Window) {
  if (!MenuHandler) {
    if (Global.get() == &Window) Global.reset();
    return;
  }
  // Only its own modal state is ended: when OpenPoints closes the god window, the point window
  // already holds it and must keep it.
  if (MenuHandler->FModalForm == &Window) MenuHandler->SetModal(false, &Window);
  // A window already let go still lives until the flush and may be closed once more. The global is
  // then empty or holds a newer window, and nothing is disposed twice.
  if (Global.get() != &Window) return;
  MenuHandler->DisposeForm(Global.release());
}

}  // namespace

// Effects 1 and 2 are plain amounts, 7 and 11 for each point. The others are percentages counted
// in tenths, 4 a point for effects 3 and 4 and 3 a point for 5 and 6: value 7 of effect 3 is 28
// tenths, "2.8%", and value 10 of effect 5 is "3.0%".
std::string GodEffectText(int32_t Effect, uint8_t Value) {
  if (Effect == 1) return std::to_string(Value * 7);
  if (Effect == 2) return std::to_string(Value * 11);
  if (Value == 0) return "0%";
  const int32_t tenths = Value * (Effect <= 4 ? 4 : 3);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

// --- The god window ----------------------------------------------------------------------

TZov_God_Angel::TZov_God_Angel() : Twb_Form(NoFrame{}) {
  SetBounds(250, 60, 445, 410);
  SetBorderWidth(8);
  FBackground = MenuPictureNumber("m9_005");
  FBar = MenuPictureNumber("Life07");
  const bool simplified = IsSimplifiedChinese(false);
  struct TPlace {
    const char* Picture;
    const char* Simplified;
    int32_t Left, Top, Width;
    void (TZov_God_Angel::*Action)();
  };
  // Each row joins a button's two pictures and place to the method it calls. The loop below runs
  // over FButtons, so both must keep the same length.
  static constexpr TPlace Places[7] = {
      {"m9_006", "m9_006", 30, 280, 77, &TZov_God_Angel::Offer},
      {"m9_007", "m9_007", 110, 280, 77, &TZov_God_Angel::OfferFlowers},
      {"m9_008", "m9_008", 30, 312, 77, &TZov_God_Angel::Follow},
      {"m9_009", "m9_010", 110, 312, 77, &TZov_God_Angel::Dismiss},
      {"m9_011", "m9_012", 30, 344, 77, &TZov_God_Angel::Possess},
      {"m9_013", "m9_013", 110, 344, 77, &TZov_God_Angel::EndPossession},
      {"m9_014", "m9_015", 332, 282, 50, &TZov_God_Angel::OpenPoints},
  };
  for (size_t i = 0; i < FButtons.size(); ++i) {
    const TPlace& p = Places[i];
    FButtons[i] = PictureButton(this, p.Left, p.Top, p.Width, 29, simplified ? p.Simplified : p.Picture);
    FButtons[i]->OnClick = [this, action = p.Action](int32_t) { (this->*action)(); };
  }
  FCloseButton = PictureButton(this, 415, 5, 16, 16, "cls002");
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FStepTime = TickClock;
}

void TZov_God_Angel::Show() { ShowModal(*this); }

void TZov_God_Angel::Close() { DropGodWindow(Zov_God_Angel, *this); }

// Either of the two items is enough. The offering goes on in the item list, opened with 32 here
// and with 33 for flowers, so this window sends nothing itself.
void TZov_God_Angel::Offer() {
  if (!ShownGod() || !OwnRole) return;
  if (OwnRole->CountItem(44093) == 0 && OwnRole->CountItem(44091) == 0) return Notice("无物品可供奉");
  OpenItemListPopup(0, 32, std::string());
  Close();
}

void TZov_God_Angel::OfferFlowers() {
  const Twb_StageCtrl::TShrineRecord* god = ShownGod();
  if (!god || !OwnRole) return;
  // Eight flowers still let a ninth be offered. The limit is tested before the bag, so its notice
  // comes first when both fail.
  if (god->Flowers >= 9) return Notice("已超过供奉次数");
  if (OwnRole->CountItem(37185) == 0) return Notice("无物品可供花");
  OpenItemListPopup(0, 33, std::string());
  Close();
}

void TZov_God_Angel::Follow() {
  if (!ShownGod()) return;
  const Twb_Man* own = OwnGodMan();
  // A following god of whatever kind blocks a new one, while Dismiss wants exactly this shrine's
  // god to be the one following.
  if (own && own->FFollowingGod != 0) return Notice("已有守护神跟随中");
  // The request names the shrine, not the god's kind.
  if (MsgSender) MsgSender->SendGodFollow(StageCtrl->FCurShrine);
  Close();
}

void TZov_God_Angel::Dismiss() {
  const Twb_StageCtrl::TShrineRecord* god = ShownGod();
  if (!god) return;
  const Twb_Man* own = OwnGodMan();
  if (!own || own->FFollowingGod != god->Kind) return Notice("非跟随之守护神");
  if (MsgSender) MsgSender->SendGodDismiss(StageCtrl->FCurShrine);
  Close();
}

// Devotion 80 is enough and 79 is refused with a notice. A god whose possession is already running
// is passed over silently, and the window stays open.
void TZov_God_Angel::Possess() {
  const Twb_StageCtrl::TShrineRecord* god = ShownGod();
  if (!god) return;
  if (god->Devotion < 80) return Notice("虔诚度不足，神力附体失败。");
  if (god->Possession != 0) return;
  if (MsgSender) MsgSender->SendGodPossess(StageCtrl->FCurShrine);
  Close();
}

void TZov_God_Angel::EndPossession() {
  const Twb_StageCtrl::TShrineRecord* god = ShownGod();
  const Twb_Man* own = OwnGodMan();
  // The man and the shrine's record must both say that this god possesses him; the request itself
  // carries neither god nor shrine.
  if (!god || !own || own->FPossessingGod != god->Kind || god->Possession == 0) return;
  if (MsgSender) MsgSender->SendGodEndPossession();
  Close();
}

void TZov_God_Angel::OpenPoints() {
  if (!ShownGod()) return;
  // An existing point window is used again, with the points already allocated in it.
  if (!Zov_God_Angel_Point) {
    Zov_God_Angel_Point = std::make_unique<TZov_God_Angel_Point>();
    if (MenuHandler) MenuHandler->AddForm(Zov_God_Angel_Point.get());
  }
  Zov_God_Angel_Point->Show();
  Close();
}

// The positions are on the surface, not relative to the window: 483, 120 is 233, 60 inside the
// window at 250, 60. Moving the window means moving them too.
void TZov_God_Angel::DrawGod() {
  const Twb_StageCtrl::TShrineRecord* god = ShownGod();
  if (!god) return;
  DrawGodText(2, 483, 120, GodHeadingColour, GB("效果"));
  DrawGodText(2, 590, 120, GodHeadingColour, GB("影响"));
  for (int32_t i = 1; i <= 6; ++i) {
    DrawGodText(0, 483, 140 + 24 * i, 0xFFFF, GB(GodEffectTexts[i - 1]));
    DrawGodText(0, 610, 140 + 24 * i, 0xFFFF, GodEffectText(i, god->Effects[i - 1]), 0xF800, false);
  }
  DrawGodText(0, 483, 356, 0xFFFF, GB("经验值"));
  DrawGodText(0, 535, 356, 0xFFFF, std::to_string(god->Experience) + "/100");
  DrawGodText(0, 483, 395, 0xFFFF, GB("虔诚度"));
  DrawGodText(0, 586, 395, 0xFFFF, std::to_string(god->Devotion) + "/100");
  if (god->Experience != 0) {
    // Experience above 100 draws the full bar, never past it.
    const int32_t width = std::min(god->Experience * GodBarWidth / 100, GodBarWidth);
    DrawMenuPictureRect(FBar, 485, 330, TRect{0, 0, width, GodBarHeight}, true);
    DrawMenuPictureRect(FBar, 485, 332, TRect{0, 0, width, GodBarHeight}, true);
  }
  // Seven frames, 0 to 6, at most one step per paint.
  if (TickClock - FStepTime > 150) {
    FStepTime = TickClock;
    if (++FFrame > 6) FFrame = 0;
  }
  // ShownGod guarantees a kind of 1 to 6, which keeps the picture index inside its table. Kind 6
  // is drawn 30 pixels lower than the others.
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(380, god->Kind == 6 ? 275 : 245, nullptr, GodPictures[god->Kind - 1], 1, 4, FFrame,
                                  *BackSurface, TRect{}, 0);
  DrawGodText(2, 306, 313, GodNameColour, GuardianGodName(god->Kind));
  DrawGodText(2, 416, 313, GodNameColour, std::to_string(god->Level));
}

void TZov_God_Angel::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Showing on every frame takes the modal state back after another window held it.
  Show();
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawGod();
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

// --- The point window --------------------------------------------------------------------

TZov_God_Angel_Point::TZov_God_Angel_Point() : Twb_Form(NoFrame{}) {
  SetBounds(300, 60, 298, 354);
  SetBorderWidth(8);
  FBackground = MenuPictureNumber("m9_022");
  FSeparator = MenuPictureNumber("Life07");
  FCloseButton = PictureButton(this, 260, 5, 16, 16, "cls002");
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FOKButton = PictureButton(this, 110, 277, 56, 30, "saf001");
  FOKButton->OnClick = [this](int32_t) { Confirm(); };
  // One plus and one minus button per effect, whose tag carries the effect number to the handler.
  // Their step of 24 pixels is that of the text rows in PaintAndHitTest, so the two must change
  // together.
  for (int32_t i = 1; i <= Effects; ++i) {
    for (const bool plus : {true, false}) {
      auto* b = new Twb_AddButton(this);
      b->SetBounds(plus ? 198 : 236, 74 + 24 * i, 11, 11);
      b->FPicture = MenuPictureNumber(plus ? "lottery2" : "lottery3");
      b->FVisible = b->FEnabled = 1;
      b->FTag = i;
      b->OnClick = [this, plus](int32_t Tag) { plus ? Increase(Tag) : Decrease(Tag); };
      (plus ? FPlus : FMinus)[size_t(i - 1)] = b;
    }
  }
  // Read once. From here on FFree and the sum of FAllocated keep the same total, as Increase and
  // Decrease move single points between them.
  if (const Twb_StageCtrl::TShrineRecord* god = ShownGod()) FFree = god->FreePoints;
}

void TZov_God_Angel_Point::Show() { ShowModal(*this); }

void TZov_God_Angel_Point::Close() { DropGodWindow(Zov_God_Angel_Point, *this); }

void TZov_God_Angel_Point::Increase(int32_t Effect) {
  const Twb_StageCtrl::TShrineRecord* god = ShownGod();
  if (!god || Effect < 1 || Effect > Effects) return;
  int32_t& allocated = FAllocated[size_t(Effect - 1)];
  // Tested before the free points, so an effect at its limit gives the notice even when no point
  // is left.
  if (god->Effects[Effect - 1] + allocated > EffectCeiling) return Notice("已达投点上限..");
  if (FFree <= 0) return;
  ++allocated;
  --FFree;
}

void TZov_God_Angel_Point::Decrease(int32_t Effect) {
  if (!ShownGod() || Effect < 1 || Effect > Effects) return;
  int32_t& allocated = FAllocated[size_t(Effect - 1)];
  // Only points given in this window can be taken back; those already in the record stay.
  if (allocated < 1) return;
  --allocated;
  ++FFree;
}

// Packs one byte per effect, in order: 2 points on effect 1 and 1 on effect 4 make 02 00 00 01 00
// 00. With nothing allocated the window just closes and sends nothing.
void TZov_God_Angel_Point::Confirm() {
  if (!ShownGod()) return;
  int32_t sum = 0;
  std::string points;
  for (const int32_t a : FAllocated) {
    sum += a;
    points += char(uint8_t(a));
  }
  if (sum == 0) return Close();
  // Checked before hiding, as without the question no answer would ever show the window again.
  if (!OKCancelForm) return;
  // Hidden while the question is asked; the answer shows it again.
  if (MenuHandler) MenuHandler->SetFormVisible(this, false);
  // Kept from the moment of asking, since the current shrine may change before the answer. The
  // points travel as the question's key for the same reason.
  const uint8_t shrine = StageCtrl->FCurShrine;
  OKCancelForm->ShowConfirmKey(
      points, GB("确定点数分配？"),
      [this, shrine](bool OK, const std::string& Key) {
        Show();
        // After a refusal the window is back with its allocation untouched.
        if (!OK) return;
        if (MsgSender) MsgSender->SendGodPoints(shrine, Key);
        Close();
      },
      TDialogOwner(*this));
}

void TZov_God_Angel_Point::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Show();
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  // The background is narrower than the window: its columns 150 to 247, drawn again at 200, bring
  // the right edge to 298, the window's width.
  DrawMenuPictureRect(FBackground, FLeft + 200, FTop, TRect{150, 0, 248, 354}, true);
  DrawMenuPictureRect(FSeparator, 350, 308, TRect{0, 0, 200, 3}, true);
  if (const Twb_StageCtrl::TShrineRecord* god = ShownGod()) {
    DrawGodText(2, 350, 120, GodHeadingColour, GB("效果"));
    DrawGodText(2, 488, 120, GodHeadingColour, GB("配点"));
    for (int32_t i = 1; i <= Effects; ++i) {
      const int32_t y = 140 + 24 * i;
      DrawGodText(0, 350, y, 0xFFFF, GB(GodEffectTexts[i - 1]));
      // Bare points here, not the amounts of GodEffectText, with the newly allocated ones in a
      // column of their own.
      DrawGodText(0, 480, y, 0xFFFF, std::to_string(god->Effects[i - 1]));
      DrawGodText(0, 521, y, 0xFFFF, std::to_string(FAllocated[size_t(i - 1)]));
    }
    DrawGodText(0, 350, 318, 0xFFFF, GB("可分配点数"));
    DrawGodText(2, 520, 318, GodNameColour, std::to_string(FFree));
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}
