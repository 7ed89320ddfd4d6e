#include "chat/wb_noteform.h"

#include "platform/errors.h"

std::unique_ptr<Twb_NoteForm> NoteForm;
std::unique_ptr<Twb_SelectTalkerForm> SelectTalkerForm;
std::unique_ptr<Twb_NoteForm2> NoteForm2;
std::unique_ptr<Twb_TalkerPop> TalkerPop;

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

void Twb_NoteForm::AddChatLine(const std::string& Text, int Kind, int, int32_t) {
  FLines.push_back({Text, Kind});
  FPendingLinks.clear();
}

void Twb_NoteForm::ReadLinkBlock(std::string& Text) {
  if (Text.empty()) throw ERangeError("chat line without its link block");
  const size_t count = uint8_t(Text[0]);
  if (count > 5 || 1 + 5 * count > Text.size()) throw ERangeError("bad chat link block");
  FPendingLinks = Text.substr(0, 1 + 5 * count);
  Text.erase(0, 1 + 5 * count);
}

void Twb_TalkerPop::AddTalker(int32_t Id, const std::string& Name) {
  for (size_t i = 0; i < FTalkers.size(); ++i)
    if (FTalkers[i].Id == Id) {
      FTalkers.erase(FTalkers.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  FTalkers.insert(FTalkers.begin(), Talker{Id, Name});
  if (FTalkers.size() > 10) FTalkers.pop_back();
}
