// The sect battle's windows: the match choice, the match list and the
// full-screen sect battle screen with its camps, battlefield and countdown.
#include <string>

#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Takes a player from choosing a sect battle to the screen where its camps fill up. The choice
// window holds the ten matches filled by LoadMatches and the chosen number, FTag; its list popup
// reads those matches through the global slot and writes FTag back. Choosing an option sends the
// open or join request and closes the window. The battle screen works from its own state, with
// PlaceMember filling the camps and Paint settling each frame which buttons the opener and the
// others keep. Requests only go out through MsgSender, and windows are closed through their slots
// because the close often comes from the window's own button.
std::unique_ptr<Tzov_SelFamousFight_Num> Zov_SelFamousFight_Num;
std::unique_ptr<Tzov_RankPop> Zov_RankPop;
std::unique_ptr<Tzov_FamousFight> Zov_FamousFight;

namespace {

constexpr TColor565 SectRed = 0xF800, SectGreen = 0x07E0, SectBlue = 0x001F, SectGrey = 0x0841;
constexpr TColor565 SectYellow = 0xFFE0, SectWhite = 0xFFFF, SectOrange = 0xFC00;
// A match record is the number in one byte, the opener's id in four, three member counts of one
// byte each and the started flag.
constexpr size_t MatchRecordSize = 9, SectNameBytes = 30;
constexpr int32_t SectMatches = 10, SectCamps = 3, SectCampSlots = 8;
constexpr uint16_t FirstFieldCode = 1750, SecondFieldCode = 1751;
// The camp labels show for two seconds, stay hidden for one, and then the cycle starts again.
constexpr uint32_t CountdownStep = 1000, BlinkShown = 2000, BlinkPeriod = 3000;

const char* const MatchOptions[2] = {"1.『 开启』名门之战", "2.『 加入』已开启战役"};
const char* const CampLabels[3] = {"《阵营一》", "《阵营二》", "《阵营三》"};
const char* const FieldNames[2] = {"三叉林", "冰 原"};

// Takes the back colour before the font and the line height before the wrap width, the reverse of
// DrawControlText, so arguments cannot be copied from one call to the other.
void SectText(int32_t X, int32_t Y, int32_t Line, int32_t Wrap, TColor565 Back, TColor565 Font,
              const std::string& Text, int32_t Style = 0, bool Opaque = false) {
  DrawControlText(0, X, Y, Style, Font, Back, Wrap, Line, Text, !Opaque);
}

// The name of a character on the current map, at most 30 bytes; empty
// when he is not there.
std::string SectMapName(int32_t Id) {
  // Id 0 marks an empty place and is never looked up.
  const Twb_Man* man = wb_Mans && Id != 0 ? wb_Mans->FindMan(Id) : nullptr;
  return man ? man->GetName().substr(0, SectNameBytes) : std::string();
}

// Reads four bytes, low byte first: D2 07 00 00 gives 2002. The uint8_t cast keeps bytes from 80
// hex up from being sign-extended, and the caller must make sure that four bytes are there.
int32_t SectRecordInt32(const std::string& Bytes, size_t At) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(Bytes[At + size_t(i)]);
  return int32_t(value);
}

template <class Control>
Control* SectButton(Twb_Form* Window, const char* Picture, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Control* button = new Control(Window);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, Width, Height);
  button->FVisible = 1;
  button->FEnabled = 1;
  return button;
}

// Takes away the area as well as the visibility, so nothing is left to press. The old bounds are
// lost: whoever wants the control back must set them again.
void SectVanish(Twb_GrBasic* Control) {
  Control->SetVisible(false);
  Control->SetBounds(0, 0, 0, 0);
}

void CloseSectMatchList() {
  if (!Zov_RankPop) return;
  // The handler must let go of the popup and the form before the list is given up, or it would
  // keep pointing at a freed window.
  if (MenuHandler && MenuHandler->FPopup == Zov_RankPop.get()) MenuHandler->ShowPopup(nullptr);
  Zov_RankPop->SetVisible(false);
  if (MenuHandler) MenuHandler->RemoveForm(Zov_RankPop.get());
  // The list may be closing from its own press: it is freed at the flush.
  if (MenuHandler)
    MenuHandler->DisposeForm(Zov_RankPop.release());
  else
    Zov_RankPop.reset();
}

}  // namespace

// --- the match choice ------------------------------------------------------

Tzov_SelFamousFight_Num::Tzov_SelFamousFight_Num() : Twb_Form(NoFrame{}) {
  SetBounds(300, 160, 254, 240);
  SetBorderWidth(8);
  FVisible = 1;
  FEnabled = 1;
  // FTag is the match that joining refers to, from 1 to 10; without a visit to the list it is the
  // first.
  FTag = 1;
  FBackground = MenuPictureNumber("ash002");
  FListButton = SectButton<Twb_Button>(this, "new010", 210, 65, 18, 20);
  FListButton->OnMouseDown = [this] { OpenMatchList(); };
  FCloseButton = SectButton<Twb_CloseButton>(this, "cls002", 223, 5, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
}

// Replaces all matches: one that Body does not name ends up empty, and an empty Body clears the
// lot. The length is checked record by record, so 20 bytes load two matches and then throw on the
// last two bytes. A number that comes twice keeps its later record.
void Tzov_SelFamousFight_Num::LoadMatches(const std::string& Body) {
  for (TMatch& match : FMatches) match = TMatch{};
  for (size_t at = 0; at < Body.size(); at += MatchRecordSize) {
    if (Body.size() - at < MatchRecordSize) throw ERangeError("sect battle match record cut short");
    const uint8_t number = uint8_t(Body[at]);
    const int32_t opener = SectRecordInt32(Body, at + 1);
    if (number < 1 || number > SectMatches || opener < 0) throw ERangeError("sect battle match out of range");
    // Added up as int, since three bytes can reach 765 while MemberCount holds only 255.
    const int32_t members = uint8_t(Body[at + 5]) + uint8_t(Body[at + 6]) + uint8_t(Body[at + 7]);
    if (members > 255) throw ERangeError("sect battle match with more than 255 members");
    TMatch& match = FMatches[number];
    match.OpenerId = opener;
    // The name, not the id, is what painting and joining test later, so a match counts as opened
    // only if its opener was on this map when the record was loaded.
    match.OpenerName = SectMapName(opener);
    match.MemberCount = uint8_t(members);
    match.Started = uint8_t(Body[at + 8]);
  }
}

void Tzov_SelFamousFight_Num::OpenMatchList() {
  if (!Zov_RankPop) {
    Zov_RankPop = std::make_unique<Tzov_RankPop>();
    if (MenuHandler) MenuHandler->AddForm(Zov_RankPop.get());
  }
  Zov_RankPop->Popup(0, 0);
}

// The list goes first, as it shows this window's matches. Disposing of the window comes last
// because it gives up the object this method runs on.
void Tzov_SelFamousFight_Num::Close() {
  CloseSectMatchList();
  DisposeFormSlot(Zov_SelFamousFight_Num, this);
}

// Returns 1 or 2, or 0 for neither. Each option is 16 pixels high in steps of 18: the first covers
// FTop + 40 to 55, the second FTop + 58 to 73, and the two pixels between belong to none. The
// right edge follows the length of the text in GB bytes, not UTF-8.
int32_t Tzov_SelFamousFight_Num::OptionAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t right = FLeft + 10 * int32_t(GB(MatchOptions[i]).size());
    if (X >= FLeft + 18 && X < right && Y >= FTop + 40 + 18 * i && Y < FTop + 56 + 18 * i) return i + 1;
  }
  return 0;
}

// Joins two slices of the background, its top 100 rows and its last 10, so the window looks 110
// pixels high although FHeight is 240.
void Tzov_SelFamousFight_Num::Paint() {
  DrawMenuPictureRect(FBackground, FLeft, FTop, TRect{0, 0, FWidth, FHeight - 140}, true);
  DrawMenuPictureRect(FBackground, FLeft, FTop + 100, TRect{0, FHeight - 10, FWidth, FHeight}, true);
}

void Tzov_SelFamousFight_Num::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // Drawn and made modal every frame while registered, shown or not.
  Paint();
  Handler.FocusControl(this);
  Handler.SetModal(true, this);
  DrawControlText(2, FLeft + 60, FTop + 10, 1, SectOrange, 0, 220, 24, GB("名 门 之 战"), true);
  const int32_t hovered = OptionAt(Handler.FMouseX, Handler.FMouseY);
  const int32_t tag = FTag >= 1 && FTag <= SectMatches ? FTag : 0;
  for (int32_t i = 0; i < 2; ++i) {
    const std::string option = GB(MatchOptions[i]);
    const int32_t y = FTop + 40 + 18 * i;
    // At most one option can be under the mouse, so the other branch runs at least once a frame
    // and the match number is always drawn.
    if (hovered == i + 1) {
      SectText(FLeft + 18, y, 16, 12 * int32_t(option.size()), SectGreen, SectBlue, option);
      if (i == 1 && tag != 0 && !FMatches[tag].OpenerName.empty())
        SectText(FLeft + 30, FTop + 80, 16, 250, 0, SectRed, GB("开启人:") + FMatches[tag].OpenerName);
    } else {
      SectText(FLeft + 18, y, 16, 12 * int32_t(option.size()), 0, SectGrey, option);
      SectText(FLeft + 195, FTop + 60, 15, 80, 0, SectBlue, GB("场次:") + std::to_string(FTag));
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Both requests close the window. Joining a match without a known opener only gives a notice and
// leaves the window open for another choice.
void Tzov_SelFamousFight_Num::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t option = OptionAt(X, Y);
  if (option == 1) {
    if (MsgSender) MsgSender->SendSectBattleOpen();
    Close();
  } else if (option == 2) {
    const bool opened = FTag >= 1 && FTag <= SectMatches && !FMatches[FTag].OpenerName.empty();
    if (!opened) {
      Notice(GB("尚未有人开启名门之战！"));
      return;
    }
    if (MsgSender) MsgSender->SendSectBattleJoin(uint8_t(FTag));
    Close();
  }
}

// --- the match list --------------------------------------------------------

Tzov_RankPop::Tzov_RankPop() {
  SetBounds(310, 266, 40, 220);
  FPicture = MenuPictureNumber("new011");
  FEnabled = 1;
}

// Rows are 15 pixels high in steps of 20, so match 3 covers FTop + 44 to 58 and the five pixels
// below it belong to no row. Only the narrow number column counts, not the text beside it.
int32_t Tzov_RankPop::RowAt(int32_t X, int32_t Y) const {
  for (int32_t n = 1; n <= SectMatches; ++n) {
    const int32_t top = FTop + 4 + 20 * (n - 1);
    if (X >= FLeft + 12 && X < FLeft + 28 && Y >= top && Y < FTop + 19 + 20 * (n - 1)) return n;
  }
  return 0;
}

void Tzov_RankPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  const auto label = [](int32_t N) { return (N < 10 ? " " : "") + std::to_string(N); };
  for (int32_t n = 1; n <= SectMatches; ++n) {
    const int32_t y = FTop + 4 + 20 * (n - 1);
    if (n == hovered)
      SectText(FLeft + 12, y, 15, 20, SectRed, SectGreen, label(n), 0, true);
    else
      SectText(FLeft + 12, y, 15, 20, 0, SectGrey, label(n));
    if (!Zov_SelFamousFight_Num) continue;
    const Tzov_SelFamousFight_Num::TMatch& match = Zov_SelFamousFight_Num->FMatches[n];
    if (match.OpenerName.empty()) continue;
    // A started match shows only that it has begun; the others show their member count and opener.
    // The text begins at FLeft + 43, outside the 40-pixel window, so it cannot be pressed.
    const std::string state = match.Started == 1
                                  ? GB("《") + GB("该场次已开战") + GB("》")
                                  : GB("《") + GB("人数") + GB("：") + std::to_string(match.MemberCount) + GB("》") +
                                        match.OpenerName;
    SectText(FLeft + 43, y, 20, 300, SectRed, SectYellow, state, 0, true);
  }
  // With the mouse on no row, the highlight goes back to the match chosen now.
  if (hovered == 0 && Zov_SelFamousFight_Num) {
    const int32_t tag = Zov_SelFamousFight_Num->FTag;
    if (tag >= 1 && tag <= SectMatches)
      SectText(FLeft + 12, FTop + 4 + 20 * (tag - 1), 15, 20, SectRed, SectGreen, label(tag), 0, true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Uses the handler's mouse position, the one the painted highlight goes by, so the row chosen is
// the row lit. A started match cannot be chosen. Choosing sends nothing: it sets FTag, and the
// join option sends it.
void Tzov_RankPop::MouseDown(uint8_t, int32_t, int32_t) {
  if (!MenuHandler || !Zov_SelFamousFight_Num) return;
  const int32_t n = RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  if (n == 0) return;
  if (Zov_SelFamousFight_Num->FMatches[n].Started == 1) {
    Notice(GB("该场次已开战"));
    return;
  }
  Zov_SelFamousFight_Num->FTag = n;
  CloseSectMatchList();
}

// --- the sect battle screen ------------------------------------------------

Tzov_FamousFight::Tzov_FamousFight() : Twb_Form(NoFrame{}) {
  SetBounds(0, 0, 500, 400);
  FVisible = 1;
  FEnabled = 1;
  // Starting the blink from now makes the camp labels visible as soon as the screen opens.
  BlinkTick = TickClock;
  FPics.Background = MenuPictureNumber("ash005");
  FPics.SlotFrame = MenuPictureNumber("market06");
  // The banners have a second set of pictures for simplified Chinese, with an s at the end, such
  // as Famous1s.
  const std::string simplified = IsSimplifiedChinese(false) ? "s" : "";
  for (int32_t i = 0; i < 4; ++i) {
    FPics.Corners[i] = MenuPictureNumber("bullet0" + std::to_string(i + 1));
    FPics.Banners[i] = MenuPictureNumber("Famous" + std::to_string(i + 1) + simplified);
  }
  for (int32_t c = 0; c < SectCamps; ++c) FPics.Emblems[c] = MenuPictureNumber("god00" + std::to_string(c + 1));
  FPics.Fields[0] = MenuPictureNumber("Scene1750");
  FPics.Fields[1] = MenuPictureNumber("Scene1751");
  FJoinButton = SectButton<Twb_Button>(this, "amuse04", 300, 450, 48, 20);
  FJoinButton->OnMouseDown = [this] { Join(); };
  FLeaveButton = SectButton<Twb_Button>(this, "amuse06", 480, 450, 48, 20);
  FLeaveButton->OnMouseDown = [this] { Close(); };
  // Lies exactly on the join button. Paint takes one of the two away, depending on whether the
  // player is the opener.
  FStartButton = SectButton<Twb_Button>(this, "amuse07", 300, 450, 48, 20);
  FStartButton->OnMouseDown = [this] { StartBattle(); };
  FFieldButtons[0] = SectButton<Twb_Button>(this, "seaf25", 137, 428, 10, 11);
  FFieldButtons[0]->OnMouseDown = [this] { SelectField(FirstFieldCode); };
  FFieldButtons[1] = SectButton<Twb_Button>(this, "seaf26", 137, 465, 10, 11);
  FFieldButtons[1]->OnMouseDown = [this] { SelectField(SecondFieldCode); };
  for (int32_t c = 1; c <= SectCamps; ++c) {
    // Choosing a camp must not hide the screen the way a close button
    // hides its window: these buttons only set the camp.
    Twb_Button* button = SectButton<Twb_Button>(this, "seaf74", 15, 107 * c + 23, 29, 29);
    button->SetCursor(8);
    // c is captured by value, since the loop variable is gone by the time the button is pressed.
    button->OnMouseDown = [this, c] { Camp = uint8_t(c); };
    FCampButtons[c - 1] = button;
  }
  FCampMarker = SectButton<Twb_Button>(this, "seaf75", 20, 29, 18, 18);
  FCloseButton = SectButton<Twb_CloseButton>(this, "cls002", 765, 10, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
}

// Without the test for 0, an own id of 0 would pass for the opener of a match that has none.
bool Tzov_FamousFight::OwnIsOpener() const { return OpenerId != 0 && OwnManId() == OpenerId; }

// The seconds are not padded: 125 reads as 2 minutes 5 seconds.
std::string Tzov_FamousFight::FormatCountdown(int32_t Seconds) {
  return GB("离开战时间剩余:") + std::to_string(Seconds / 60) + GB("分") + std::to_string(Seconds % 60) + GB("秒");
}

void Tzov_FamousFight::Show() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// The opener is asked about first because Paint puts him in camp 1, and the second branch would
// make him leave rather than cancel. A player who has chosen no camp sends nothing.
void Tzov_FamousFight::Close() {
  if (OwnIsOpener()) {
    if (MsgSender) MsgSender->SendSectBattleCancel(Match);
  } else if (Camp != 0) {
    if (MsgSender) MsgSender->SendSectBattleLeave(Match);
  }
  DisposeFormSlot(Zov_FamousFight, this);
}

void Tzov_FamousFight::Join() {
  if (MsgSender) MsgSender->SendSectBattleCamp(Match, Camp);
}

void Tzov_FamousFight::StartBattle() {
  if (!OwnIsOpener()) return;
  bool others = false;
  // Starts at index 1 to skip the opener's own camp; one member in either of the other two is
  // enough.
  for (int32_t c = 1; c < SectCamps; ++c)
    for (const TMember& member : Members[c]) others = others || member.Id != 0;
  if (!others) {
    Notice(GB("其他阵营人数不足"));
    return;
  }
  if (MsgSender) MsgSender->SendSectBattleStart(Match);
  // Disposes of the screen directly, since Close would send the opener's cancel for the battle
  // just started.
  DisposeFormSlot(Zov_FamousFight, this);
}

// Turns the scene code into the field number 1 or 2 and asks only for a change, and only for the
// opener. BattleField itself is not touched here.
void Tzov_FamousFight::SelectField(uint16_t Code) {
  const uint8_t field = Code == FirstFieldCode ? 1 : Code == SecondFieldCode ? 2 : 0;
  if (field == BattleField || !OwnIsOpener()) return;
  if (MsgSender) MsgSender->SendSectBattleField(Match, Code);
}

// CampNo counts from 1, Members from 0. The member takes the first slot with id 0, and false means
// that all slots of the camp are full. Nothing looks for the id first, so placing it twice uses
// two slots. The name is read once, here, and stays empty if he is not on this map.
bool Tzov_FamousFight::PlaceMember(int32_t Id, int32_t CampNo) {
  if (CampNo < 1 || CampNo > SectCamps) throw ERangeError("sect battle camp out of range");
  for (TMember& member : Members[CampNo - 1])
    if (member.Id == 0) {
      member.Id = Id;
      member.Name = SectMapName(Id);
      return true;
    }
  return false;
}

void Tzov_FamousFight::Paint() {
  // Settled every frame rather than in the constructor, which runs before OpenerId can be filled
  // in. The opener is fixed to camp 1 and loses the join button and the other camps; everyone else
  // loses the start and field buttons.
  if (OwnIsOpener()) {
    Camp = 1;
    SectVanish(FJoinButton);
    SectVanish(FCampButtons[1]);
    SectVanish(FCampButtons[2]);
  } else {
    SectVanish(FStartButton);
    SectVanish(FFieldButtons[0]);
    SectVanish(FFieldButtons[1]);
  }
  DrawMenuPicture(FPics.Background, FLeft, FTop, true);
  // The further slices overlap the first to fill a larger screen from one picture: columns 100 to
  // 500 drawn at 400 reach 800, rows 200 to 400 drawn at 300 reach 500.
  DrawMenuPictureRect(FPics.Background, FLeft + 400, FTop, TRect{100, 0, 500, 400}, true);
  DrawMenuPictureRect(FPics.Background, FLeft, FTop + 300, TRect{0, 200, 500, 400}, true);
  DrawMenuPictureRect(FPics.Background, FLeft + 400, FTop + 300, TRect{100, 200, 500, 400}, true);
  const int32_t corners[4][2] = {{0, 0}, {767, 0}, {0, 464}, {767, 464}};
  for (int32_t i = 0; i < 4; ++i) DrawMenuPicture(FPics.Corners[i], corners[i][0], corners[i][1], true);
  const int32_t emblemY[3] = {130, 230, 336};
  for (int32_t c = 0; c < SectCamps; ++c) DrawMenuPicture(FPics.Emblems[c], 45, emblemY[c], true);
  for (int32_t i = 1; i <= 4; ++i) DrawMenuPicture(FPics.Banners[i - 1], 130 * i + 30, 30, true);
  for (int32_t camp = 0; camp < SectCamps; ++camp)
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t col = 0; col < 4; ++col)
        DrawMenuPicture(FPics.SlotFrame, FLeft + 80 + 180 * col, FTop + 135 + 40 * row + 105 * camp, true);
  for (int32_t c = 1; c <= SectCamps; ++c)
    for (int32_t s = 1; s <= SectCampSlots; ++s) {
      // Slots 5 to 8 form a second line under 1 to 4: slot 1 gives 180 - 90 = 90 and slot 5 gives
      // 900 - 810 = 90, 40 pixels lower.
      const int32_t x = s <= 4 ? FLeft + 180 * s - 90 : FLeft + 180 * s - 810;
      const int32_t y = s <= 4 ? FTop + 106 * c + 37 : FTop + 106 * c + 77;
      SectText(x, y, 24, 200, 0, SectRed, Members[c - 1][s - 1].Name, 1);
    }
  if (Camp != 0) {
    // Puts the marker inside the chosen camp's button: for camp 1 the button's top is 130 and the
    // marker's 136.
    FCampMarker->SetBounds(20, 107 * Camp + 29, 18, 18);
  } else {
    DrawControlText(2, 80, 106, 0, SectWhite, SectRed, 260, 16, GB("请选择欲加入阵营"), true);
    const uint32_t since = TickClock - BlinkTick;
    if (since <= BlinkShown)
      for (int32_t c = 1; c <= SectCamps; ++c) SectText(5, 105 * c + 60, 16, 300, SectGreen, SectBlue, GB(CampLabels[c - 1]));
    if (since > BlinkPeriod) BlinkTick = TickClock;
  }
  // The countdown runs only while the screen is painted, takes at most one second off per frame
  // and stops at 0.
  if (Seconds > 0 && TickClock - CountdownTick > CountdownStep) {
    --Seconds;
    CountdownTick = TickClock;
  }
  const bool late = Seconds < 60;
  SectText(550, 450, 16, 360, late ? SectRed : SectGreen, late ? SectWhite : SectBlue, FormatCountdown(Seconds), 0,
           true);
  // With no field set yet, neither name nor picture is drawn, and other values never reach the
  // two-entry tables.
  if (BattleField == 1 || BattleField == 2) {
    SectText(FLeft + 150, FTop + 435, 16, 200, 0, SectBlue, GB("战场名称:"));
    SectText(FLeft + 170, FTop + 455, 16, 200, 0, SectOrange, GB(FieldNames[BattleField - 1]), 1);
    DrawMenuPicture(FPics.Fields[BattleField - 1], FLeft + 40, FTop + 418, true);
  }
}

void Tzov_FamousFight::PaintAndHitTest(Twb_MenuHandler& Handler) {
  Paint();
  // Takes focus and the modal place again each frame, so the screen keeps them for as long as it
  // is painted.
  Show();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
