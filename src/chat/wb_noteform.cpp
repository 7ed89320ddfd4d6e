// The chat window's construction and its notice ticker.
#include "chat/wb_noteform.h"

#include <algorithm>

#include "chat/note_text.h"

std::unique_ptr<Twb_NoteForm> NoteForm;

// Each pair is an RGB565 font colour and back colour; colour 1, for example, is yellow 0xFFE0 with
// red 0xF800.
const TColor565 NoticeColors[5][2] = {
    {0xFFFF, 0x0000}, {0xFFE0, 0xF800}, {0x0841, 0x07FF}, {0x0000, 0x0000}, {0x0000, 0x0000}};

namespace {

Twb_Button* MakeButton(Twb_NoteForm& Form, const char* Picture, int32_t X, int32_t Y) {
  auto* button = new Twb_Button(&Form);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(X, Y, 12, 12);
  return button;
}

}  // namespace

int32_t MenuMouseX() { return MenuHandler ? MenuHandler->FMouseX : 0; }
int32_t MenuMouseY() { return MenuHandler ? MenuHandler->FMouseY : 0; }

// The bounds come first because the font metrics, the down button and the thumb's range are worked
// out from width and height. At height 368 the button sits at 336 and the thumb travels from 36 to
// 322.
Twb_NoteForm::Twb_NoteForm() : FStore(MakeRingRowStore(MaxRows)) {
  SetBounds(0, 64, 280, 368);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FFontColor = 0x001F;
  FPicture = MenuPictureNumber("add015");
  FTrackPicture = MenuPictureNumber("scr004");
  SetFontSize(0);
  FModeButton = MakeButton(*this, "scr009", 0, 4);
  FModeButton->OnClick = [this](int32_t) { NextDisplayMode(); };
  FClearButton = MakeButton(*this, "scr009", 0, -23);
  FClearButton->OnClick = [this](int32_t) { ClearScreen(); };
  FUpButton = MakeButton(*this, "scr007", 0, 20);
  FUpButton->OnClick = [this](int32_t) { ScrollUp(); };
  FDownButton = MakeButton(*this, "scr008", 0, FHeight - 32);
  FDownButton->OnClick = [this](int32_t) { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->FOrientation = 1;
  FThumb->SetBounds(1, 36, 10, 10);
  FThumb->SetMinPos(36);
  FThumb->SetMaxPos(FHeight - 46);
  FThumb->OnChange = [this] { ThumbMoved(); };
  // The speaker menu is registered when it first pops up.
  FSpeakerMenu = new TDorv_NotePop();
}

Twb_NoteForm::~Twb_NoteForm() {
  // The menu is unregistered before it is deleted so that the handler keeps no pointer to it. The
  // handler itself may already be gone.
  if (MenuHandler) MenuHandler->RemoveForm(FSpeakerMenu);
  delete FSpeakerMenu;
}

void Twb_NoteForm::SetFontSize(uint8_t Size) {
  static const int32_t Cells[3][2] = {{8, 15}, {10, 19}, {12, 24}};
  // Sizes above 2 are taken as 2, which keeps the index inside Cells.
  FFontSize = std::min<uint8_t>(Size, 2);
  FCharWidth = Cells[FFontSize][0];
  FLineHeight = Cells[FFontSize][1];
  // For the window of 280 x 368, size 0 gives 248 / 8 = 31 characters and 324 / 16 = 20 rows; size
  // 2 gives 20 characters and 324 / 25 = 12 rows. Both divisions drop the remainder.
  FLineChars = (FWidth - 32) / FCharWidth;
  FVisibleRows = (FHeight - 44) / (FLineHeight + 1);
}

TPoint Twb_NoteForm::GetClientOrigin() const { return TPoint{FLeft, FTop + FBorderWidth}; }

void Twb_NoteForm::AddNotice(const std::string& Text, int Colour) {
  QueueTickerNotice(FNotices, FTickerPos, FTickerStamp, Text, Colour, FLineChars);
}

void Twb_NoteForm::DrawTickerOnTop() {
  if (!FShowBackground) DrawTicker();
}

void Twb_NoteForm::DrawTicker() {
  // The step comes before the test for hidden system lines, so notices go on scrolling and leave
  // the queue while they are not drawn.
  if (StepTicker(FNotices, FTickerPos, FTickerStamp, FTickerDelay))
    FTickerDelay = TickerDelayFor(FNotices.size());
  if (FNotices.empty() || !ShowSystemLines()) return;
  for (const TTickerPart& part : TickerParts(FNotices, FTickerPos, FLineChars)) {
    // Indexes above 4 are drawn as ordinary notices.
    const int colour = part.Colour >= 0 && part.Colour < 5 ? part.Colour : 0;
    DrawControlText(0, FLeft + FTextLeft + part.X, FTop + FTextTop, 0, NoticeColors[colour][0],
                    NoticeColors[colour][1], FWidth, FLineHeight, part.Text, true);
  }
}
