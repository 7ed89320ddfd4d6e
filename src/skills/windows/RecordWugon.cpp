/*
 * Shows the server's martial-art records in a modal scrolling list. OpenArtRecordList makes and
 * registers the window, then Fill splits the message into rows for known arts and a report of
 * unknown ones. Paint and MouseDown share the row geometry and the scroll position, and index the
 * names and levels, which Fill keeps in step.
 */
#include "skills/windows/RecordWugon.h"

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/art_name.h"
#include "skills/windows/window_layout.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TDorv_RecordWugon> RecordWugon;

namespace {

constexpr int32_t kRecordRowsVisible = 10;
constexpr int32_t kRecordFirstRowY = 70, kRecordRowStep = 21, kRecordRowHeight = 16;
constexpr int32_t kRecordRowLeft = 15, kRecordRowRight = 224;
constexpr uint8_t kReportMissingArts = 181;

// Without a role no art counts as known, so Fill would list nothing and report every record.
bool KnowsArt(uint16_t Id) { return OwnRole && OwnRole->FindArt(Id) >= 0; }

}  // namespace

TDorv_RecordWugon::TDorv_RecordWugon() {
  SetLeft(290);
  SetTop(85);
  SetWidth(270);
  SetHeight(350);
  FPicture = MenuPictureNumber("ash001");
  FTrackPic = MenuPictureNumber("scr004");
  // Children stand relative to the client area, inside the border.
  FCloseButton->SetBounds(233 - kSkillWindowBorder, 0 - kSkillWindowBorder, 16, 16);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(237 - kSkillWindowBorder, 40 - kSkillWindowBorder, 12, 12);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(237 - kSkillWindowBorder, FHeight - 72 - kSkillWindowBorder, 12, 12);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(238 - kSkillWindowBorder, 58 - kSkillWindowBorder, 10, 10);
  // The thumb travels from y 58 to 260 of the window, between the two arrow buttons; the border is
  // taken off because children are placed in the client area.
  FThumb->SetMinPos(58 - kSkillWindowBorder);
  FThumb->SetMaxPos(FHeight - 90 - kSkillWindowBorder);
  FVisibleRows = kRecordRowsVisible;
}

void OpenArtRecordList(const std::string& Body) {
  if (RecordWugon) return;
  if (Body.empty()) {
    Notice(GB("目前没有任何武功记录"));
    return;
  }
  RecordWugon = std::make_unique<TDorv_RecordWugon>();
  // Registered before Fill, which focuses the form and makes it modal. The handler gets a plain
  // pointer; RecordWugon keeps ownership.
  if (MenuHandler) MenuHandler->AddForm(RecordWugon.get());
  RecordWugon->Fill(Body);
}

void TDorv_RecordWugon::Fill(const std::string& Body) {
  std::string missing;
  // The bytes B1 04 1F 00 give art 1201 at level 31.
  for (size_t at = 0; at + 4 <= Body.size(); at += 4) {
    const uint16_t id = uint16_t(uint8_t(Body[at]) | uint8_t(Body[at + 1]) << 8);
    const uint16_t level = uint16_t(uint8_t(Body[at + 2]) | uint8_t(Body[at + 3]) << 8);
    if (KnowsArt(id)) {
      FNames.push_back(ArtName(id));
      FLevels.push_back(level);
    } else {
      // Just the two id bytes are passed on, still in wire order; the level is dropped.
      missing += Body.substr(at, 2);
    }
  }
  if (!missing.empty() && MsgSender) MsgSender->SendActivityCommand(kReportMissingArts, missing);
  FRowCount = int32_t(FNames.size());
  // Unscrolled, 3 records show 3 rows and 14 show 10.
  FVisibleRows = FRowCount < FTopRow + kRecordRowsVisible ? FRowCount : kRecordRowsVisible;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_RecordWugon::Close() {
  FNames.clear();
  FLevels.clear();
  DisposeFormSlot(RecordWugon, this);
}

void TDorv_RecordWugon::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t x = X - FLeft, y = Y - FTop;
  // Rows are 21 apart but less tall, so a press at y 88 falls between the first two and keeps the
  // earlier choice.
  if (x < kRecordRowLeft || x > kRecordRowRight) return;
  for (int32_t i = 0; i < FVisibleRows; ++i) {
    const int32_t top = kRecordFirstRowY + kRecordRowStep * i;
    if (y >= top && y <= top + kRecordRowHeight) {
      FChosenRow = FTopRow + i;
      return;
    }
  }
}

void TDorv_RecordWugon::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FTrackPic, FLeft + 246, FTop + 65, TRect{0, 0, 10, 40}, true);
  // The track is drawn in two pieces; this one starts at 105, where the 40-pixel upper piece ends.
  DrawMenuPictureRect(FTrackPic, FLeft + 246, FTop + 105, TRect{0, 120, 10, 296}, true);
  DrawControlText(2, FLeft + 55, FTop + 15, 0, 0x001F, 0, 800, 24, GB("目前武功记录"), true);
  DrawRowText(FLeft + 192, FTop + 47, 0x001F, 0, GB("等级"));
  // Without a menu handler, -1 lies outside the row area, so no row is drawn as hovered.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - FLeft : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - FTop : -1;
  // The second condition keeps the index inside the lists when scrolling leaves fewer rows than
  // are visible.
  for (int32_t i = 0; i < FVisibleRows && FTopRow + i < FRowCount; ++i) {
    const size_t k = size_t(FTopRow + i);
    const int32_t y = kRecordFirstRowY + kRecordRowStep * i;
    const bool hovered = mx >= kRecordRowLeft && mx <= kRecordRowRight && my >= y && my < y + kRecordRowHeight;
    const bool marked = hovered || int32_t(k) == FChosenRow;
    const TColor565 colour = marked ? 0xFFE0 : 0x0015;
    const TColor565 back = marked ? 0xF800 : 0;
    DrawRowText(FLeft + kRecordRowLeft, FTop + y, colour, back, FNames[k]);
    DrawRowTextRight(FLeft + kRecordRowRight, FTop + y, colour, back, std::to_string(FLevels[k]));
  }
}
