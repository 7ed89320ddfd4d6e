#include "chat/wb_noteform.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/tick_clock.h"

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

namespace {

// The longest start of Text of at most N bytes that does not end inside a
// double-byte character.
std::string CutToWidth(const std::string& Text, int32_t N) {
  if (N <= 0) return std::string();
  if (size_t(N) >= Text.size()) return Text;
  size_t cut = 0;
  while (cut < Text.size()) {
    const size_t step = uint8_t(Text[cut]) >= 128 ? 2 : 1;
    if (cut + step > size_t(N)) break;
    cut += step;
  }
  return Text.substr(0, cut);
}

// The ticker's step by the notices still queued: the longer the queue, the
// faster it scrolls (0: one step a frame).
uint8_t TickerDelayFor(size_t Queued) {
  if (Queued < 5) return 100;
  if (Queued < 10) return 50;
  if (Queued < 15) return 20;
  if (Queued <= 20) return 10;
  return 0;
}

}  // namespace

void Twb_NoteForm::AddNotice(const std::string& Text, int Colour) {
  int64_t queued = 0;
  for (const Notice& notice : FNotices) queued += int64_t(notice.Text.size()) + notice.Lead;
  if (FNotices.empty()) {
    FTickerPos = 0;
    FTickerStamp = TickClock;
  }
  const int64_t remaining = queued - FTickerPos;
  int32_t lead = 6;
  if (remaining < FLineChars) lead = std::max<int32_t>(6, int32_t(FLineChars - remaining));
  FNotices.push_back({Text, Colour, lead});
}

void Twb_NoteForm::AddSystemLine(const std::string& Text, int Kind) { StoreLine(Text, Kind); }

void Twb_NoteForm::StoreLine(const std::string& Text, int Kind) {
  if (FLines.size() >= size_t(MaxRows)) FLines.erase(FLines.begin());
  FLines.push_back({Text.substr(0, StoredLineBytes), Kind});
}

void Twb_NoteForm::DrawOverlay() {
  if (FNotices.empty()) return;
  // Step: one character after FTickerDelay, a double-byte one after twice
  // that; a lead-in blank is a single-byte character.
  const Notice& first = FNotices.front();
  const int32_t length = first.Lead + int32_t(first.Text.size());
  const bool wide = FTickerPos >= first.Lead && FTickerPos < length &&
                    uint8_t(first.Text[size_t(FTickerPos - first.Lead)]) >= 128;
  const uint32_t waited = TickClock - FTickerStamp;
  if (!wide && waited > FTickerDelay) {
    FTickerPos += 1;
    FTickerStamp = TickClock;
  } else if (wide && waited > 2u * FTickerDelay) {
    FTickerPos += 2;
    FTickerStamp = TickClock;
  }
  if (FTickerPos >= length) {
    FNotices.erase(FNotices.begin());
    FTickerPos = 0;
    FTickerDelay = TickerDelayFor(FNotices.size());
    if (FNotices.empty()) return;
  }

  int32_t x = 0;
  int32_t free = FLineChars;
  for (size_t i = 0; i < FNotices.size(); ++i) {
    const Notice& notice = FNotices[i];
    std::string part;
    if (i == 0) {
      part = CutToWidth(notice.Text, free + FTickerPos - notice.Lead);
      if (notice.Lead > FTickerPos) {
        x = (notice.Lead - FTickerPos) * 8;
      } else {
        part.erase(0, std::min(part.size(), size_t(FTickerPos - notice.Lead)));
        x = 0;
      }
    } else {
      x += notice.Lead * 8;
      part = CutToWidth(notice.Text, free - notice.Lead);
    }
    const int colour = notice.Colour >= 0 && notice.Colour < 5 ? notice.Colour : 0;
    DrawControlText(0, FLeft + FTextLeft + x, FTop + FTextTop, 0, NoticeColors[colour][0],
                    NoticeColors[colour][1], FWidth, 15, part, true);
    x += int32_t(part.size()) * 8;
    if (x >= FLineChars * 8) break;
    free = FLineChars - x / 8;
  }
}

void Twb_NoteForm::AddChatLine(const std::string& Text, int Kind, int, int32_t) {
  StoreLine(Text, Kind);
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
