/*
 * Runs the two windows for giving flowers and sky lanterns. An item use creates the window if
 * there is none, stores the item code and opens it; the player writes a text or takes a preset
 * one, then chooses the recipient by a click on the map or by a typed name. Both ways end in the
 * window's Send, which makes the item request, sends the text with the recipient's id before it
 * and adds an echo line to the own chat. The windows are hidden, not destroyed, while the
 * recipient is chosen, because Send still reads their text fields.
 */
#include "chat/gift_windows.h"

#include <algorithm>

#include "chat/chat_lists.h"
#include "chat/mirt_editmailform.h"
#include "chat/note_text.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/tul_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Closing the flower window destroys it, while closing the lantern window only hides it. That is
// why the lantern needs a Reset before it is opened again.
std::unique_ptr<Ttul_GiveFlowerForm> GiveFlowerForm;
std::unique_ptr<Ttul_AirLightForm> AirLightForm;

namespace {

// The declared size has to match the entries in the .def file: more would not compile, and fewer
// would leave null pointers at the end that the index check lets through.
const char* const Phrases[FlowerPhraseCount] = {
#define FLOWER_PHRASE(text) text,
#include "chat/flower_phrases.def"
#undef FLOWER_PHRASE
};
const char* const Wishes[LanternWishCount] = {
#define LANTERN_WISH(text) text,
#include "chat/lantern_wishes.def"
#undef LANTERN_WISH
};
// No theme is longer than four characters, 8 bytes in GB, which is the most the theme editor
// takes.
const char* const Themes[LanternThemeCount] = {
    "恭喜",     "祝福",     "爱情",     "友情",     "克薄",     "新年快乐", "恭贺新禧",
    "红包多多", "恭喜发财", "年年有余", "世界和平", "国泰民安", "永保安康", "开拓未来",
    "事事如意", "爱情顺利", "早生贵子", "永远幸福", "永浴爱河", "天下无敌", "青岚制霸",
    "笑傲天下", "学业第一", "考试顺利", "追分成功", "金榜题名"};

constexpr size_t PhraseLabelBytes = 52;
constexpr size_t WishRowBytes = 56;
constexpr int32_t PhraseRows = 4;   // rows top to top + 3
constexpr int32_t ThumbMin = 17, ThumbMax = 67;

// The pending chat part of a flower: the recipient id's 4 bytes and the
// message, and the recipient's name.
std::string FlowerChatText;
std::string FlowerRecipientName;

bool Simplified() { return IsSimplifiedChinese(false); }
// Picture names of the simplified display carry an added s: "lvr002" becomes "lvr002s".
std::string Variant(const std::string& Name) { return Simplified() ? Name + "s" : Name; }

// Press may be null for a button without action. The actions capture the window itself, which is
// sound only because the button is part of that window.
Twb_Button* MakeButton(Twb_GrBasic& Parent, const std::string& Picture, int32_t X, int32_t Y,
                       int32_t W, int32_t H, std::function<void()> Press) {
  auto* button = new Twb_Button(&Parent);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(X, Y, W, H);
  button->OnMouseDown = std::move(Press);
  return button;
}

Twb_CloseButton* MakeCloseButton(Twb_GrBasic& Parent, int32_t X, int32_t Y, std::function<void()> Press) {
  auto* button = new Twb_CloseButton(&Parent);
  button->FPicture = MenuPictureNumber("cls002");
  button->SetBounds(X, Y, 16, 16);
  button->OnMouseDown = std::move(Press);
  return button;
}

// Min and Max bound the thumb's top, in the same window coordinates as Y.
Twb_ScrollButton* MakeThumb(Twb_GrBasic& Parent, int32_t X, int32_t Y, int32_t Min, int32_t Max) {
  auto* thumb = new Twb_ScrollButton(&Parent);
  thumb->FOrientation = 1;
  thumb->FPicture = MenuPictureNumber("scr005");
  thumb->SetBounds(X, Y, 10, 10);
  thumb->SetMinPos(Min);
  thumb->SetMaxPos(Max);
  return thumb;
}

// Caption is converted here, so it has to be a source literal. Text already in GB goes through
// SetCaption instead, or it would be converted twice.
Twb_Label* MakeLabel(Twb_GrBasic& Parent, int32_t X, int32_t Y, TColor565 Font, const char* Caption) {
  auto* label = new Twb_Label(&Parent);
  label->SetPosition(X, Y);
  label->SetFontColor(Font);
  label->SetBackColor(0);
  label->SetCaption(GB(Caption));
  return label;
}

// The character under the mouse: its id and name; false for none.
bool PickedCharacter(int32_t& Id, std::string& Name) {
  // The cast gives null when the mouse is over nothing or over a map object that is no character.
  const Twb_Man* man = MenuHandler ? dynamic_cast<Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (!man) return false;
  Id = man->FId;
  Name = man->GetName();
  return true;
}

// The player of a typed name, without regard to letter case; nullptr for
// none or an id of 0 or less.
const Twb_Player* TypedPlayer(const std::string& Name) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  return player && player->FId > 0 ? player : nullptr;
}

}  // namespace

// An index outside the table gives an empty text, so callers need no check of their own.
std::string FlowerPhrase(int32_t Index) {
  return Index >= 0 && Index < FlowerPhraseCount ? GB(Phrases[Index]) : std::string();
}
std::string LanternTheme(int32_t Index) {
  return Index >= 0 && Index < LanternThemeCount ? GB(Themes[Index]) : std::string();
}
std::string LanternWish(int32_t Index) {
  return Index >= 0 && Index < LanternWishCount ? GB(Wishes[Index]) : std::string();
}

// Pads to 8 bytes, but only themes of up to 6: 4 bytes get four blanks, while 7 + 2 is over 8 and
// the theme stays as it is.
std::string PadTheme(const std::string& Theme) {
  return Theme.size() + 2 <= 8 ? Theme + std::string(8 - Theme.size(), ' ') : Theme;
}

// Joins the memo's lines into one text, each trimmed and followed by a blank: "ab" and "cd" give
// "ab cd ". An untouched empty line still adds its blank, so a caller that tests for empty has to
// trim first.
std::string MemoMessage(const TLineMemo& Memo) {
  std::string message;
  for (int32_t i = 0; i < int32_t(Memo.FLines.size()); ++i) {
    // The caret's line lives in the current text until it is stored.
    const std::string& stored = Memo.FLines[size_t(i)];
    std::string line = i == Memo.FTopLine + Memo.FCaretRow
                           ? Memo.FCurrentText
                           : (stored.empty() ? stored : stored.substr(0, stored.size() - 1));
    message += Trim(line) + " ";
  }
  return message;
}

// --- The phrase list -----------------------------------------------------------------

Ttul_ListBox::Ttul_ListBox(Twb_GrBasic* Parent) : Twb_ListBox(Parent) {
  FAutoSize = 0;
  FCharWidth = 12;
  FLineHeight = 18;
}

// Takes screen coordinates and returns the shown row, 0 to 3, or -1. The width follows the text at
// 12 px a byte: a line of 10 bytes reacts from 20 up to, not including, 140 px right of the box's
// edge. Callers add FTopIndex to get the line.
int32_t Ttul_ListBox::RowAt(int32_t X, int32_t Y) const {
  const TPoint origin = ParentOrigin();
  const int32_t ox = origin.X + FLeft, oy = origin.Y + FTop;
  for (int32_t r = 0; r < PhraseRows && FTopIndex + r < int32_t(FLines.size()); ++r) {
    const int32_t length = int32_t(FLines[size_t(FTopIndex + r)].size());
    if (X >= ox + 20 && X < ox + 20 + 12 * length && Y >= oy + 10 + 18 * r && Y < oy + 28 + 18 * r)
      return r;
  }
  return -1;
}

void Ttul_ListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const TPoint origin = ParentOrigin();
  const int32_t ox = origin.X + FLeft, oy = origin.Y + FTop;
  // Follows the last row drawn, so a list with fewer lines also claims the mouse over a smaller
  // area.
  int32_t bottom = oy;
  for (int32_t r = 0; r < PhraseRows && FTopIndex + r < int32_t(FLines.size()); ++r) {
    // Only the drawn text is cut; the line in FLines stays whole.
    const std::string text = CutToWidth(FLines[size_t(FTopIndex + r)], int32_t(PhraseLabelBytes));
    const int32_t y = oy + 10 + 18 * r;
    const bool over = Handler.FMouseX >= ox + 9 && Handler.FMouseX < ox + 9 + 12 * 52 &&
                      Handler.FMouseY >= y && Handler.FMouseY < y + 18;
    DrawControlText(0, ox + 9, y, 0, over ? 0x07E0 : 0xF800, over ? 0xF800 : 0, 440, 18, text, !over);
    bottom = y + 18;
  }
  if (Handler.FMouseX >= ox && Handler.FMouseX < ox + 440 && Handler.FMouseY >= oy - 2 &&
      Handler.FMouseY < bottom + 2)
    Handler.FHovered = this;
}

void Ttul_ListBox::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_ListBox::MouseDown(Shift, X, Y);
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // A press beside the text has returned above and keeps the old selection.
  FSelected = row + FTopIndex;
  // The line index doubles as the phrase index, which holds because the list is filled with all
  // phrases in table order.
  if (FSelected >= 0 && FSelected < FlowerPhraseCount && GiveFlowerForm)
    GiveFlowerForm->PhraseChosen(FSelected);
}

Ttul_ListBoxForm::Ttul_ListBoxForm() {
  SetBounds(218, 241, 452, 95);
  FPicture = MenuPictureNumber("lvr007");
  FListBox = new Ttul_ListBox(this);
  FListBox->SetBounds(0, 0, 440, 95);
  MakeButton(*this, "lvr008", 433, 6, 12, 12, [this] { LineUp(); });
  MakeButton(*this, "lvr009", 433, 77, 12, 12, [this] { LineDown(); });
  // At its lowest place, 67, the 10-px thumb ends at 77, where the lower arrow begins.
  FThumb = MakeThumb(*this, 435, 17, ThumbMin, ThumbMax);
  FThumb->OnChange = [this] { ThumbMoved(); };
}

void Ttul_ListBoxForm::LineUp() {
  if (FListBox->FTopIndex > 0) --FListBox->FTopIndex;
  PlaceThumb();
}

void Ttul_ListBoxForm::LineDown() {
  const int32_t count = int32_t(FListBox->FLines.size());
  // The top line stops at count - 3, the same end the thumb uses: with 13 lines both reach 10.
  // Shorter lists do not move.
  if (FListBox->FTopIndex < count - 3 && FListBox->FTopIndex < count) ++FListBox->FTopIndex;
  PlaceThumb();
}

void Ttul_ListBoxForm::ThumbMoved() {
  const int32_t count = int32_t(FListBox->FLines.size());
  // Maps the thumb's 50 px of travel to the top line: at 42 with 13 lines, 25 * 10 / 50 = 5. Three
  // lines or fewer stay at 0.
  FListBox->FTopIndex = count > 3 ? (FThumb->FTop - ThumbMin) * (count - 3) / (ThumbMax - ThumbMin) : 0;
}

void Ttul_ListBoxForm::PlaceThumb() {
  const int32_t count = int32_t(FListBox->FLines.size());
  const int32_t top = FListBox->FTopIndex;
  FThumb->SetTop(top == 0 || count <= 3 ? ThumbMin : ThumbMin + top * (ThumbMax - ThumbMin) / (count - 3));
}

void Ttul_ListBoxForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Ttul_ListBoxForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the mouse before its children are handled, so that a child under the mouse
  // can take it over. The other order would hide the buttons from clicks.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Ttul_Memo::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  TMirt_Memo::MouseDown(Shift, X, Y);
  // Only the flag falls, the list window is not touched; the next press of the arrow button
  // therefore shows the list.
  if (GiveFlowerForm) GiveFlowerForm->FListOpen = 0;
}

// --- The flower window ---------------------------------------------------------------

Ttul_GiveFlowerForm::Ttul_GiveFlowerForm() {
  SetBounds(100, 160, 613, 237);
  FPicture = MenuPictureNumber(Variant("lvr001"));
  MakeCloseButton(*this, 576, 21, [this] { Close(); });
  FHintLabel = MakeLabel(*this, 122, 63, 0xF800, "点选右边箭头按钮可挑选经典情话");
  MakeButton(*this, "lvr006", 569, 60, 16, 20, [this] { TogglePhraseList(); });
  FMemo = new Ttul_Memo(this);
  FMemo->SetBounds(30, 90, 540, 100);
  FMemo->FRowsPerPage = 4;
  MakeButton(*this, "lvr004", 573, 90, 13, 13, [this] { ScrollUp(); });
  MakeButton(*this, "lvr005", 573, 162, 13, 13, [this] { ScrollDown(); });
  FThumb = MakeThumb(*this, 574, 100, 100, 152);
  FThumb->OnChange = [this] { MemoFromThumb(*FMemo, *FThumb); };
  FPickButton = MakeButton(*this, Variant("lvr002"), 184, 184, 90, 25, [this] { PickRecipient(); });
  FPickButton->SetFontColor(0xFFE0);
  FTypeButton = MakeButton(*this, Variant("lvr003"), 358, 184, 90, 25, [this] { TypeRecipient(); });
  FTypeButton->SetFontColor(0xFFE0);
}

void Ttul_GiveFlowerForm::Open() {
  FHintLabel->SetCaption(GB("点选右边箭头按钮可挑选经典情话"));
  FMemo->Clear();
  SyncThumb();
  // Focusing the memo shows the window at once.
  if (MenuHandler) MenuHandler->FocusControl(FMemo);
}

// May destroy this window, so nothing may touch its members after the last branch. The phrase list
// is a registered window of its own and has to be disposed of separately.
void Ttul_GiveFlowerForm::Close() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    if (FPhraseList) MenuHandler->DisposeForm(FPhraseList);
  } else {
    delete FPhraseList;
  }
  FPhraseList = nullptr;
  // A window not held by the global belongs to someone else and is not deleted here.
  if (GiveFlowerForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(GiveFlowerForm.release());
  else
    GiveFlowerForm.reset();
}

// The list is made at the first opening and then only shown and hidden until the window closes.
void Ttul_GiveFlowerForm::TogglePhraseList() {
  const uint8_t was = FListOpen;
  FListOpen = was ? 0 : 1;
  if (was) {
    if (FPhraseList && MenuHandler) MenuHandler->HideForm(FPhraseList);
    return;
  }
  if (!FPhraseList) {
    FPhraseList = new Ttul_ListBoxForm();
    FPhraseList->FListBox->Clear();
    for (int32_t i = 0; i < FlowerPhraseCount; ++i) FPhraseList->FListBox->AddItem(FlowerPhrase(i));
    if (MenuHandler) MenuHandler->AddForm(FPhraseList);
  }
  if (MenuHandler) MenuHandler->ShowForm(FPhraseList);
}

void Ttul_GiveFlowerForm::PhraseChosen(int32_t Index) {
  const std::string phrase = FlowerPhrase(Index);
  FListOpen = 0;
  // The label has room for 52 bytes only, while the memo below gets the whole phrase.
  FHintLabel->SetCaption(CutToWidth(phrase, int32_t(PhraseLabelBytes)));
  FMemo->Clear();
  FMemo->SetText(phrase + " ");
  SyncThumb();
  if (FPhraseList && MenuHandler) MenuHandler->HideForm(FPhraseList);
}

void Ttul_GiveFlowerForm::PickRecipient() {
  // Records which way of choosing is current. An answer that arrives from the other way finds a
  // different mode and is ignored.
  FMode = 1;
  if (MenuHandler) {
    if (FPhraseList) MenuHandler->HideForm(FPhraseList);
    MenuHandler->HideForm(this);
  }
  if (!MouseCursor) return;
  MouseCursor->SetShape(7);
  // The click may come after the window is gone. The callback holds a bare this, so it asks the
  // life token first.
  std::weak_ptr<const void> life = LifeToken();
  MouseCursor->BeginTargetPick([this, life] {
    if (!life.expired()) OnRecipientPicked();
  });
}

void Ttul_GiveFlowerForm::OnRecipientPicked() {
  if (FMode != 1) return;
  FMessage.clear();
  int32_t id = 0;
  std::string name;
  // Nothing under the mouse and a character without a positive id are treated alike: neither can
  // receive.
  if (!PickedCharacter(id, name) || id <= 0) {
    Notice("欲送花请点选玩家!");
    // The pick goes on: the next click on the map tries again.
    std::weak_ptr<const void> life = LifeToken();
    if (MouseCursor)
      MouseCursor->BeginTargetPick([this, life] {
        if (!life.expired()) OnRecipientPicked();
      });
    return;
  }
  // The hidden window still holds its memo, so the text is read only now that the recipient is
  // known.
  FMessage = MemoMessage(*FMemo);
  Send(id, name);
  if (MouseCursor) MouseCursor->CancelMode();
}

void Ttul_GiveFlowerForm::TypeRecipient() {
  FMode = 2;
  if (MenuHandler) {
    if (FPhraseList) MenuHandler->HideForm(FPhraseList);
    MenuHandler->HideForm(this);
  }
  if (!Tul_TextInputForm) return;
  Tul_TextInputForm->ShowInput(GB("请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)"), 0,
                               [this](bool OK, const std::string& Name) { OnRecipientTyped(OK, Name); },
                               TDialogOwner(*this));
}

void Ttul_GiveFlowerForm::OnRecipientTyped(bool OK, const std::string& Name) {
  FMessage = MemoMessage(*FMemo);
  // A cancelled dialog, or a switch to picking in the meantime, sends nothing.
  if (FMode != 2 || !OK) return;
  const Twb_Player* player = TypedPlayer(Name);
  if (!player) return Notice("无此玩家或玩家未上线，所以无法送花");
  // The id comes from the player directory; the name goes on as typed and serves only the echo
  // line.
  Send(player->FId, Name);
}

void Ttul_GiveFlowerForm::Send(int32_t Id, const std::string& Name) {
  // The id stands in front as four bytes, lowest first: 5000 is 88 13 00 00 in hex. The code below
  // relies on this fixed width to split id and message.
  FlowerChatText = IntToLEBytes4(Id) + FMessage;
  FlowerRecipientName = Name;
  if (MsgSender) MsgSender->SendFamily80(uint16_t(FItemCode), 0, 200, Id);
  const std::string message = FlowerChatText.substr(4);
  if (StageCtrl) StageCtrl->SendFlowerMessage(FlowerChatText.substr(0, 4) + message);
  // The echo uses the message without the id bytes, which are not text.
  if (NoteForm)
    NoteForm->AddChatLine(GB("<情>") + OwnManName() + ": " + Trim(FlowerRecipientName) + "," + message, 14, 1,
                          true);
}

void Ttul_GiveFlowerForm::ScrollUp() {
  // The thumb is placed anew only if the memo really moved.
  if (MemoPageUp(*FMemo)) SyncThumb();
}

void Ttul_GiveFlowerForm::ScrollDown() {
  if (MemoPageDown(*FMemo)) SyncThumb();
}

void Ttul_GiveFlowerForm::SyncThumb() { PlaceMemoThumb(*FMemo, *FThumb); }

void Ttul_GiveFlowerForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The memo keeps the focus while the window has it.
  if (MenuHandler && MenuHandler->FFocused == this) MenuHandler->FocusControl(FMemo);
}

void Ttul_GiveFlowerForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Ttul_GiveFlowerForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Form::MouseDown(Shift, X, Y);
  FListOpen = 0;
}

// --- The lantern window ---------------------------------------------------------------

Ttul_AirLightForm::Ttul_AirLightForm() {
  SetBounds(80, 100, 400, 300);
  FPicture = MenuPictureNumber(Simplified() ? "tnd001s" : "tnd001");
  if (Simplified()) {
    // Needed only for the simplified display, where Paint lays these two over the window's
    // picture.
    FExtraPictures[0] = MenuPictureNumber("tnd001s1");
    FExtraPictures[1] = MenuPictureNumber("tnd001s2");
  }
  MakeCloseButton(*this, 600, 25, [this] { Close(); });
  FTypeButton = MakeButton(*this, Variant("lvr003"), 358, 215, 90, 25, [this] { TypeRecipient(); });
  FPickButton = MakeButton(*this, Variant("lvr002"), 184, 215, 90, 25, [this] { PickRecipient(); });
  MakeButton(*this, "tnd004", 210, 70, 16, 18, [this] { ToggleThemeList(); });
  MakeButton(*this, "tnd004", 599, 94, 16, 18, [this] { ToggleWishList(); });
  // The memo's arrows and thumb have no action.
  MakeButton(*this, "tnd002", 601, 124, 13, 12, nullptr);
  MakeButton(*this, "tnd003", 601, 195, 13, 12, nullptr);
  MakeThumb(*this, 603, 134, 134, 185);
  FThemeEditor = new Twb_Editor(this);
  FThemeEditor->SetBounds(237, 66, 100, 26);
  // Eight bytes, the width of the theme's field in the request.
  FThemeEditor->SetMaxLength(8);
  FThemeEditor->SetFontSize(0);
  FThemeEditor->FCaretPicture = MenuPictureNumber("crt007");
  FThemeEditor->SetBackColor(0);
  FThemeEditor->SetFontColor(0xFFE0);
  FWishMemo = new Ttul_AirLightMemo(this);
  FWishMemo->SetBounds(31, 119, 570, 80);
  FWishMemo->FRowsPerPage = 4;
  FThemeLabel = MakeLabel(*this, 127, 71, 0x07E0, "主题范例");
  FWishLabel = MakeLabel(*this, 127, 95, 0x07E0, "点选右边箭头按钮可挑选经典愿望");
  SetVisible(true);
}

// Close sets both pointers to null, so this has work to do only when the window is destroyed with
// a list still made. Each list is unregistered before it is deleted.
Ttul_AirLightForm::~Ttul_AirLightForm() {
  // The lists are registered windows of their own.
  for (Ttul_AirLightList* list : {FThemeList, FWishList}) {
    if (!list) continue;
    if (MenuHandler) MenuHandler->RemoveForm(list);
    delete list;
  }
}

// Also zeroes the item code, so the caller has to set the code after this, not before.
void Ttul_AirLightForm::Reset() {
  FThemeLabel->SetCaption(GB("主题范例"));
  FThemeEditor->Clear();
  FWishLabel->SetCaption(GB("点选右边箭头按钮可挑选经典愿望"));
  FWishMemo->Clear();
  FRecipientName.clear();
  FTheme.clear();
  FWish.clear();
  FItemCode = 0;
}

// Makes the window modal; Close is the counterpart that releases it.
void Ttul_AirLightForm::Open() {
  FPickButton->SetLeft(184);
  FPickButton->SetTop(215);
  FPickButton->SetVisible(true);
  FTypeButton->SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Ttul_AirLightForm::Close() {
  // The lists go, and the pointers with them: the next toggle makes new ones.
  for (Ttul_AirLightList** list : {&FThemeList, &FWishList}) {
    if (!*list) continue;
    if (MenuHandler)
      MenuHandler->DisposeForm(*list);
    else
      delete *list;
    *list = nullptr;
  }
  FThemeListOpen = 0;
  FWishListOpen = 0;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // Hidden only: the recipient is chosen after this, and Send then reads the theme and the wish
  // from this window's fields.
  MenuHandler->HideForm(this);
}

void Ttul_AirLightForm::ToggleThemeList() {
  const uint8_t was = FThemeListOpen;
  FThemeListOpen = was ? 0 : 1;
  if (was) {
    if (FThemeList) FThemeList->Hide();
    return;
  }
  if (!FThemeList) {
    FThemeList = new Ttul_AirLightList("tnd005");
    if (MenuHandler) MenuHandler->AddForm(FThemeList);
  }
  // The list is no child of this window, so its place is worked out from the window's at each
  // opening: a window at 80, 100 puts it at 203, 187.
  FThemeList->SetLeft(FLeft + 123);
  FThemeList->SetTop(FTop + 87);
  FThemeList->FItems.clear();
  for (int32_t i = 0; i < LanternThemeCount; ++i) FThemeList->FItems.push_back(LanternTheme(i));
  FThemeList->FRows = 6;
  // Mode 0 marks the list of themes; the wish list opens with 1.
  FThemeList->Open(0);
}

void Ttul_AirLightForm::ToggleWishList() {
  const uint8_t was = FWishListOpen;
  FWishListOpen = was ? 0 : 1;
  if (was) {
    if (FWishList) FWishList->Hide();
    return;
  }
  if (!FWishList) {
    FWishList = new Ttul_AirLightList("tnd006");
    if (MenuHandler) MenuHandler->AddForm(FWishList);
  }
  FWishList->SetLeft(FLeft + 123);
  FWishList->SetTop(FTop + 112);
  FWishList->FItems.clear();
  // The rows keep the table's order, because a chosen row's index is used to look up the full
  // wish.
  for (int32_t i = 0; i < LanternWishCount; ++i)
    FWishList->FItems.push_back(CutToWidth(LanternWish(i), int32_t(WishRowBytes)));
  FWishList->FRows = 6;
  FWishList->Open(1);
}

// The preset themes and wishes are GB texts of the client's own: they go
// into the editor and the memo as they are, since the BIG5 conversion would
// turn them into other characters.
void Ttul_AirLightForm::ThemeChosen(const std::string& Theme) {
  FThemeLabel->SetCaption(Theme);
  FThemeEditor->SetText(Theme);
  FThemeListOpen = 0;
  if (MenuHandler) MenuHandler->FocusControl(FThemeEditor);
}

void Ttul_AirLightForm::WishChosen(int32_t Index, const std::string& Row) {
  FWishLabel->SetCaption(CutToWidth(Row, int32_t(WishRowBytes)));
  FWishMemo->Clear();
  // Looked up by index, since Row may have been cut to 56 bytes for the list.
  FWishMemo->SetText(LanternWish(Index) + " ");
  FWishListOpen = 0;
  if (MenuHandler) MenuHandler->FocusControl(FWishMemo);
}

void Ttul_AirLightForm::PickRecipient() {
  // Closing first releases the modal state, so that the click can reach the map. The window lives
  // on for the answer.
  Close();
  if (!MouseCursor) return;
  MouseCursor->SetShape(7);
  std::weak_ptr<const void> life = LifeToken();
  MouseCursor->BeginTargetPick([this, life] {
    if (!life.expired()) OnRecipientPicked();
  });
}

void Ttul_AirLightForm::OnRecipientPicked() {
  int32_t id = 0;
  std::string name;
  // Without a player under the mouse there is only the notice, and nothing is sent.
  if (!PickedCharacter(id, name) || id <= 0) return Notice("赠送天灯请点选玩家");
  Send(id, name);
  if (MouseCursor) MouseCursor->CancelMode();
}

void Ttul_AirLightForm::TypeRecipient() {
  Close();
  if (!Tul_TextInputForm) return;
  Tul_TextInputForm->ShowInput(GB("请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)"), 0,
                               [this](bool OK, const std::string& Name) { OnRecipientTyped(OK, Name); },
                               TDialogOwner(*this));
}

void Ttul_AirLightForm::OnRecipientTyped(bool OK, const std::string& Name) {
  if (!OK) return;
  // Sending needs an id, which only the directory of players can give for a typed name.
  const Twb_Player* player = TypedPlayer(Name);
  if (!player) return Notice("无此玩家或玩家未上线，所以无法送天灯");
  Send(player->FId, Name);
}

void Ttul_AirLightForm::Send(int32_t Id, const std::string& Name) {
  FRecipientName = Name;
  FTheme = FThemeEditor->FText;
  // Trimming matters for the echo below: an empty memo yields a single blank, which would
  // otherwise count as a wish.
  FWish = Trim(MemoMessage(*FWishMemo));
  // The request itself fills the theme's field to 8 bytes, so a 7-byte theme
  // that the padding leaves goes out with one blank all the same.
  if (MsgSender) MsgSender->SendLanternWish(Id, uint16_t(FItemCode), PadTheme(FTheme));
  if (StageCtrl) StageCtrl->SendLanternWish(IntToLEBytes4(Id) + FWish);
  std::string echo;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // Three echoes: a wish is quoted with the recipient's name, and without one the line says the
  // lantern went silently, to oneself if the id is the own one. If the own character is not known,
  // the recipient is named.
  if (!FWish.empty())
    echo = GB("<愿>") + OwnManName() + ": " + FRecipientName + "," + FWish;
  else if (own && own->FId == Id)
    echo = GB("<愿>你默然不语地送了一个天灯给自己");
  else
    echo = GB("<愿>你默然不语地送了一个天灯给") + FRecipientName;
  ChatLine(echo, 14, 1, true);
}

void Ttul_AirLightForm::MemoChanged() {
  // As in the flower window, only the flags fall; the next press of a list button opens its list.
  FThemeListOpen = 0;
  FWishListOpen = 0;
}

void Ttul_AirLightForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (Simplified()) {
    DrawMenuPicture(FExtraPictures[0], FLeft + 239, FTop + 27, true);
    DrawMenuPicture(FExtraPictures[1], FLeft + 27, FTop + 65, true);
  }
}

void Ttul_AirLightForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Ttul_AirLightForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Form::MouseDown(Shift, X, Y);
  FThemeListOpen = 0;
  FWishListOpen = 0;
}

// --- The item uses ----------------------------------------------------------------------

void UseFlowerItem(uint16_t ItemCode) {
  // The window still exists if it was hidden for choosing a recipient and not closed since. It is
  // then used again, and Open clears the old text.
  if (!GiveFlowerForm) {
    GiveFlowerForm = std::make_unique<Ttul_GiveFlowerForm>();
    if (MenuHandler) MenuHandler->AddForm(GiveFlowerForm.get());
  }
  GiveFlowerForm->FItemCode = ItemCode;
  GiveFlowerForm->Open();
}

void UseSkyLanternItem(uint16_t ItemCode) {
  if (!AirLightForm) {
    AirLightForm = std::make_unique<Ttul_AirLightForm>();
    if (MenuHandler) MenuHandler->AddForm(AirLightForm.get());
  }
  // Reset has to come before the item code is set, since it zeroes that field; the other order
  // would send the lantern with code 0.
  AirLightForm->Reset();
  AirLightForm->FItemCode = ItemCode;
  AirLightForm->Open();
}
