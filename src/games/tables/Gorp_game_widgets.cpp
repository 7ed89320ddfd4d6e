// The owner-drawn widgets of the four-seat tables: the picture button, the
// countdown number and the emote panel; the text trimming of the item input.
#include <cstdio>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

// The limits HintPlace keeps a hint within.
constexpr int32_t HintScreenWidth = 800, HintScreenHeight = 600;
constexpr int32_t DigitSize = 55;

// The list is included with EMOTE_PHRASE as the one macro that yields text; the others expand to
// nothing, which skips their entries. ShowHint uses the button's tag minus 1 as index, so the list
// needs at least eight phrases, in button order.
const char* const EmotePhrases[] = {
#define EMOTE_PHRASE(text) text,
#define PATTERN_TEXT(text)
#define CARD_TYPE_NAME(text)
#define CARD_SUIT_NAME(text)
#include "games/tables/table_game_texts.def"
#undef EMOTE_PHRASE
#undef PATTERN_TEXT
#undef CARD_TYPE_NAME
#undef CARD_SUIT_NAME
};

// Appends the number without padding, so "A_feeling" and 3 give "A_feeling3".
std::string Numbered(const char* Prefix, int32_t Number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%d", Prefix, Number);
  return text;
}

}  // namespace

void DrawGorpPicture(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Part) {
  // A missing picture or back buffer means nothing is drawn, so a widget without its picture still
  // keeps its state and takes presses.
  if (!Picture || !Picture->Bits || !BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(X, Y, *Picture, Part, true);
}

void DrawGorpText(int32_t X, int32_t Y, uint8_t Style, TColor565 Font, TColor565 Back, int32_t Wrap,
                  int32_t LineHeight, const std::string& Text, bool Large, bool Transparent) {
  if (Text.empty() || !ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  if (Large)
    ChineseRenderer->DrawTextLargeToPic(X, Y, Style, Font, Back, Wrap, LineHeight, Text, *BackBuffer, Transparent);
  else
    ChineseRenderer->DrawTextToPic(X, Y, Style, Font, Back, Wrap, LineHeight, Text, *BackBuffer, Transparent);
}

// The text starts two pixels inside the tip, which is why callers add 4 to the width they work out
// from the text.
void DrawGorpTip(int32_t X, int32_t Y, int32_t Width, const std::string& Text) {
  DrawGorpText(X + 2, Y + 2, 0, 0x841, 0xFFE0, Width, 19, Text, false, false);
}

// --- TGorp_GameBtn -------------------------------------------------------------------------

TGorp_GameBtn::TGorp_GameBtn(Twb_MrgFile& Archive, bool TwoFrames, const TRect& First, const std::string& Name)
    : FPicture(Archive.IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(&Archive, Name)) {
  FFrames.push_back(First);
  // The second frame adjoins the first on the right with the same width: for a first frame from 0
  // to 20 it spans 20 to 40.
  if (TwoFrames) FFrames.push_back(MakeRect(First.Right, First.Top, 2 * First.Right - First.Left, First.Bottom));
}

TGorp_GameBtn::~TGorp_GameBtn() = default;

void TGorp_GameBtn::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // Positions are narrowed to 16 bits, so they must stay within the range of int16_t.
  FLeft = int16_t(Left);
  FTop = int16_t(Top);
  FWidth = int16_t(Width);
  FHeight = int16_t(Height);
}

void TGorp_GameBtn::MouseDown() {
  if (!FEnabled) return;
  // Kind 0 clicks at once. The other kinds show frame 1 and leave the click for a later Draw; a
  // further press before that restarts the delay.
  if (FKind == 0) {
    if (FOnClick) FOnClick(FTag);
    return;
  }
  FFrame = 1;
  FPressTime = TickClock;
  FClickPending = 1;
}

void TGorp_GameBtn::Draw() {
  // The click is delivered from here, so a button that is not drawn does not fire, and one hidden
  // by PaintAndHitTest keeps its click waiting until it is shown again.
  if (FClickPending && TickClock - FPressTime > ClickDelayMs) {
    // Cleared before the callback, so a press made inside it is kept as a new one. The callback
    // must not destroy this button, because its members are used again below.
    FClickPending = 0;
    FFrame = FKind == 2 && !FHovered ? 1 : 0;
    // The emote buttons' clicks send the emote; the panel stays.
    if (FOnClick) FOnClick(FTag);
  }
  // With no press waiting, an enabled button of kind 2 shows frame 1 when idle and frame 0 when
  // hovered; the rest show frame 0.
  if (!FClickPending) FFrame = FEnabled && FKind == 2 && !FHovered ? 1 : 0;
  if (FFrame < FFrames.size()) DrawGorpPicture(FPicture.get(), FLeft, FTop, FFrames[FFrame]);
  // Called on every draw while hovered, not just on entry, and after the picture, so whatever the
  // callback draws lies over the button.
  if (FHovered && FHoverNotify && FOnHover) FOnHover(FTag);
}

void TGorp_GameBtn::PaintAndHitTest(const Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The right and bottom edges are outside: left 100 with width 20 is hit from 100 to 119.
  FHovered = Handler.FMouseX >= FLeft && Handler.FMouseX < FLeft + FWidth && Handler.FMouseY >= FTop &&
             Handler.FMouseY < FTop + FHeight;
  Draw();
}

// --- TGorp_Num ---------------------------------------------------------------------------

TGorp_Num::TGorp_Num(uint8_t Mode) : FMode(Mode) {
  const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(GorpGameArchive);
  if (archive->IndexOf("Str_Num") >= 0) FDigitPic = LoadKeyedPicture(archive.get(), "Str_Num");
  // The digits stand side by side in one strip, 55 pixels each, so digit 3 spans x 165 to 220.
  for (int32_t d = 0; d < 10; ++d) FDigitRects[size_t(d)] = MakeRect(DigitSize * d, 0, DigitSize * (d + 1), DigitSize);
}

TGorp_Num::~TGorp_Num() = default;

// The number's size is its digits' pictures'.
void TGorp_Num::SetBounds(int32_t Left, int32_t Top, int32_t /*Width*/, int32_t /*Height*/) {
  FLeft = uint16_t(Left);
  FTop = uint16_t(Top);
}

// FLeft is the middle of the number, not its left edge: two digits meet there and a single one is
// shifted by 27, about half its width. Zero and values above 99 draw nothing.
void TGorp_Num::Draw() {
  if (FValue >= 1 && FValue <= 9) {
    DrawGorpPicture(FDigitPic.get(), FLeft - 27, FTop, FDigitRects[size_t(FValue)]);
  } else if (FValue >= 10 && FValue <= 99) {
    DrawGorpPicture(FDigitPic.get(), FLeft - 55, FTop, FDigitRects[size_t(FValue / 10)]);
    DrawGorpPicture(FDigitPic.get(), FLeft, FTop, FDigitRects[size_t(FValue % 10)]);
  }
}

void TGorp_Num::Paint() {
  if (FRunning) Draw();
}

// Also restarts a running countdown. A value of 0 is accepted, and the end callback then comes
// with the next Tick.
void TGorp_Num::Start(int32_t Value) {
  FLastTime = TickClock;
  FValue = Value;
  FRunning = 1;
}

void TGorp_Num::Tick() {
  if (!FRunning) return;
  const uint32_t passed = TickClock - FLastTime;
  // Exactly 1000 ms do not count yet. At zero the step is skipped, so a countdown started at 0
  // goes straight to its end.
  if (FValue != 0 && passed > 1000) {
    // Mode 0 catches up after a long pause, 3500 ms taking 3 off; any other mode takes 1 off per
    // call.
    const int32_t step = FMode == 0 ? int32_t(passed / 1000) : 1;
    FValue = FValue - step < 0 ? 0 : FValue - step;
    // Counting resumes from now, so the odd 500 ms of a 3500 ms pause are not carried over.
    FLastTime = TickClock;
  }
  if (FValue != 0) return;
  // Stopped before the callback runs, so the callback may call Start again without its new
  // countdown being switched off.
  FRunning = 0;
  if (FOnEnd) FOnEnd();
}

// --- TGorp_Feeling -----------------------------------------------------------------------

TGorp_Feeling::TGorp_Feeling(uint8_t Mode) : FMode(Mode) {
  const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(GorpGameArchive);
  Twb_MrgFile& a = *archive;
  const auto picture = [&a](const std::string& Name) {
    return a.IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(&a, Name);
  };
  FPanelPic = picture("F_feeling");
  // Other modes get the panel picture but no bubbles or signs, and Ani then finds nothing in the
  // empty list.
  if (Mode != 1) return;
  FSeatCount = 4;
  FDuration = 3000;
  // Where each seat's bubble goes, in screen coordinates; SetPosition moves the panel and its
  // buttons but not these.
  FAnchors = {{418, 287}, {566, 231}, {495, 110}, {347, 130}};
  const bool simplified = IsSimplifiedChinese(false);
  static constexpr int32_t FeelingFrames[] = {20, 30, 20, 20};
  for (int32_t seat = 1; seat <= FSeatCount; ++seat) {
    FBubblePics.push_back(picture(Numbered("F_Tk", seat)));
    // Signs are appended seat by seat and emote by emote. Ani calculates its index from this
    // order, so an entry must be added even when its picture is missing.
    for (int32_t emote = 1; emote <= Emotes; ++emote) {
      std::unique_ptr<TGorp_Ani> ani;
      if (emote <= 4) {
        ani = std::make_unique<TGorp_Ani>(a, Numbered("A_feeling", emote), FeelingFrames[emote - 1], 1);
        ani->FEndMode = 2;
      } else {
        // Emotes 5 to 8 are single text pictures numbered from 1, with an "s" added for simplified
        // Chinese: emote 6 reads "Str_felling2s" or "Str_felling2". Emote 9 is the same in both
        // scripts.
        const std::string name = emote == 9 ? std::string("A_pass")
                                            : Numbered("Str_felling", emote - 4) + (simplified ? "s" : "");
        ani = std::make_unique<TGorp_Ani>(a, name, 1, 1);
        ani->FEndMode = 3;
      }
      FAnis.push_back(std::move(ani));
    }
  }
}

TGorp_Feeling::~TGorp_Feeling() = default;

// Null for a seat or emote out of range. The index is worked out first but used only after the
// range tests, so a seat of 0 does no harm.
TGorp_Ani* TGorp_Feeling::Ani(int32_t Seat, int32_t Emote) const {
  const size_t index = size_t((Seat - 1) * Emotes + Emote - 1);
  return Seat >= 1 && Seat <= FSeatCount && Emote >= 1 && Emote <= Emotes && index < FAnis.size()
             ? FAnis[index].get()
             : nullptr;
}

// Creates all eight buttons anew, so presses still waiting are lost and pointers to the old
// buttons become invalid. Until the first call there are no buttons, which Paint allows for.
void TGorp_Feeling::SetPosition(int32_t Left, int32_t Top) {
  FLeft = Left;
  FTop = Top;
  const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(GorpGameArchive);
  for (int32_t i = 1; i <= 8; ++i) {
    // Button i takes row i of the picture, with its two frames side by side; button 3 uses y 40 to
    // 60.
    auto button = std::make_unique<TGorp_GameBtn>(*archive, true, MakeRect(0, 20 * (i - 1), 20, 20 * i), "Btn_feeling");
    // Two rows of four at 25 pixel steps: button 6 is in column 1 of row 1, at Left + 28 and Top +
    // 29.
    button->SetBounds(Left + 3 + 25 * ((i - 1) % 4), Top + 4 + 25 * ((i - 1) / 4), 20, 20);
    button->FKind = 2;
    button->FTag = uint32_t(i);
    // The callbacks hold this panel's address, so the panel must stay in place for as long as its
    // buttons live.
    button->FOnClick = [this](uint32_t Tag) { ButtonClick(Tag); };
    button->FHoverNotify = 1;
    button->FOnHover = [this](uint32_t Tag) { ShowHint(Tag); };
    FButtons[size_t(i - 1)] = std::move(button);
  }
}

// Tags run from 1 to 8 and are the emote numbers themselves; emote 9 has no button here.
void TGorp_Feeling::ButtonClick(uint32_t Tag) {
  if (FOnSend) FOnSend(uint8_t(Tag));
}

void TGorp_Feeling::DrawPanel() {
  if (FPanelPic) DrawGorpPicture(FPanelPic.get(), FLeft, FTop, FPanelPic->Bounds());
}

// Hovered buttons draw their hints while being painted, so later buttons and the bubbles can cover
// a hint.
void TGorp_Feeling::Paint(const Twb_MenuHandler& Handler) {
  DrawPanel();
  for (const auto& button : FButtons) {
    if (!button) continue;
    // A click sends the emote; the table stays.
    button->PaintAndHitTest(Handler);
  }
  for (int32_t seat = 1; seat <= FSeatCount; ++seat) {
    for (int32_t emote = 1; emote <= Emotes; ++emote) {
      TGorp_Ani* ani = Ani(seat, emote);
      if (!ani || !ani->FPlaying) continue;
      const Twb_Mem8bit* bubble = size_t(seat - 1) < FBubblePics.size() ? FBubblePics[size_t(seat - 1)].get() : nullptr;
      const TPoint anchor = FAnchors[size_t(seat - 1)];
      if (bubble) DrawGorpPicture(bubble, anchor.X, anchor.Y, bubble->Bounds());
      // Moves the sign on and draws it over its bubble, so a sign advances only while the panel is
      // painted.
      ani->Animate();
    }
  }
}

void TGorp_Feeling::ShowEmote(int32_t Seat, int32_t Emote) {
  // Both limits are needed: 4 guards the offset table below, and FSeatCount guards the anchors,
  // which other modes leave empty.
  if (Seat < 1 || Seat > 4 || Seat > FSeatCount) return;
  static constexpr TPoint Offsets[] = {{8, 0}, {2, 0}, {2, 10}, {8, 10}};
  const TPoint d = Offsets[Seat - 1], anchor = FAnchors[size_t(Seat - 1)];
  TGorp_Ani* ani = Ani(Seat, Emote);
  if (!ani) return;
  const int32_t ax = anchor.X + d.X, ay = anchor.Y + d.Y;
  // The sign's place within the bubble depends on its group. For seat 2 and emote 9 it is 566 + 2
  // + 27 = 595 and 231 + 0 - 13 = 218. A sign already playing at the seat is not stopped.
  if (Emote <= 2) ani->Play(ax + 4, ay + 10, 100, FDuration);
  else if (Emote <= 4) ani->Play(ax + 52, ay + 5, 100, FDuration);
  else if (Emote <= 8) ani->Play(ax + 11, ay + 13, FDuration, FDuration);
  else ani->Play(ax + 27, ay - 13, 100, 1000);
}

bool TGorp_Feeling::Showing(int32_t Seat, int32_t Emote) const {
  const TGorp_Ani* ani = Ani(Seat, Emote);
  return ani && ani->FPlaying;
}

TPoint TGorp_Feeling::HintPlace(uint32_t Tag, int32_t Width) const {
  if (Tag < 1 || Tag > 8 || !FButtons[Tag - 1]) return {};
  const TGorp_GameBtn& button = *FButtons[Tag - 1];
  // Centres the hint on the button and puts it one button height above, before the screen limits
  // are applied.
  int32_t x = button.FLeft - (Width - button.FWidth) / 2, y = button.FTop - 20;
  if (x + Width > HintScreenWidth) x = HintScreenWidth - Width;
  else if (x < 0) x = 0;
  // 19 is the line height DrawGorpTip uses, so the whole line stays on the screen.
  if (y + 19 > HintScreenHeight) y = HintScreenHeight - 19;
  else if (y < 0) y = 0;
  return {x, y};
}

// Runs from the button's draw, so the hint is painted afresh while the mouse stays there and needs
// no step to hide it.
void TGorp_Feeling::ShowHint(uint32_t Tag) {
  if (Tag < 1 || Tag > 8) return;
  const std::string& text = FMode == 1 ? GB(EmotePhrases[Tag - 1]) : GB("");
  const int32_t width = 8 * int32_t(text.size()) + 4;
  const TPoint place = HintPlace(Tag, width);
  DrawGorpTip(place.X, place.Y, width, text);
}
