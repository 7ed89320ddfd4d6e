#include "chat/wb_noteform.h"

std::unique_ptr<Twb_NoteForm> NoteForm;
std::unique_ptr<Twb_SelectTalkerForm> SelectTalkerForm;

const TColor565 NoticeColors[5][2] = {
    {0xFFFF, 0x0000}, {0xFFE0, 0xF800}, {0x0841, 0x07FF}, {0x0000, 0x0000}, {0x0000, 0x0000}};

Twb_NoteForm::Twb_NoteForm() {
  SetBounds(0, 64, 280, 368);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FFontColor = 0x001F;
  FPicture = MenuPictureNumber("add015");
}

void Twb_NoteForm::AddNotice(const std::string& Text, int Colour) {
  FNotices.push_back({Text, Colour});
}

void Twb_NoteForm::AddSystemLine(const std::string& Text, int Kind) { FLines.push_back({Text, Kind}); }

void Twb_NoteForm::DrawOverlay() {
  if (FNotices.empty()) return;
  const Notice& notice = FNotices.front();
  const int colour = notice.Colour >= 0 && notice.Colour < 5 ? notice.Colour : 0;
  // One line of the window's width less its insets: 31 half-width cells,
  // cut without splitting a double-byte character.
  const int32_t lineWidth = (FWidth - 32) / 8 * 8;
  const size_t limit = size_t(lineWidth / 8);
  size_t cut = 0;
  while (cut < notice.Text.size()) {
    const size_t step = uint8_t(notice.Text[cut]) >= 128 && cut + 1 < notice.Text.size() ? 2 : 1;
    if (cut + step > limit) break;
    cut += step;
  }
  DrawControlText(0, FLeft + FTextLeft, FTop + FTextTop, 0, NoticeColors[colour][0],
                  NoticeColors[colour][1], lineWidth, 15, notice.Text.substr(0, cut), true);
}
