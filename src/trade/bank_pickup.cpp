// The item pick-up box: the entries the server set aside, their list
// window, the refresh once a minute and the take of one entry.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chat/notice.h"
#include "scene/talk_form.h"
#include "items/wb_iteminfo.h"
#include "net/wb_commute.h"
#include "net/wb_netcommon.h"
#include "net/request_codes.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/tables/item_table.h"
#include "trade/bank.h"
#include "ui/picture_button.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Keeps a local copy of the entries the server set aside and shows it in a window that is hidden,
// not destroyed, on closing. Entries sit in places counted from 1, packed to the front with FCount
// of them in use, so list row r stands for place r + 1. Clicks in the window only send requests;
// the copy changes when ReadList or ReadTakeResult handles an answer, and ShowList then rebuilds
// the rows.
std::unique_ptr<TVW_BackHandle> BackHandle;

namespace {

// The third code byte of the pick-up box's requests.
constexpr uint8_t PickUpTake = 2, PickUpRefresh = 3;

// The item's name, or empty when the item table has no row for it.
std::string ItemNameOf(int32_t ItemId, bool& Found) {
  // The range test comes before the cast to uint16_t, which would turn 65537 into item 1. Row 0
  // from the table lookup means that no item matched.
  Found = false;
  if (ItemId <= 0 || ItemId > 0xFFFF) return {};
  int row = 0;
  const TItemRecord& item = GetItemRecord(uint16_t(ItemId), row);
  Found = row != 0;
  return Found ? item.Name.Text() : std::string();
}

TVW_BackHandle::TEntry EntryFromBytes(const std::string& Bytes) {
  // The buffer starts zeroed and takes at most 16 bytes, so a short string leaves its missing
  // fields at 0 and a longer one is cut. The fields are four bytes each: key, spare, item id,
  // count.
  uint8_t raw[16] = {};
  std::memcpy(raw, Bytes.data(), std::min<size_t>(Bytes.size(), sizeof raw));
  TVW_BackHandle::TEntry entry;
  std::memcpy(&entry.Key, raw, 4);
  std::memcpy(&entry.Spare, raw + 4, 4);
  std::memcpy(&entry.ItemId, raw + 8, 4);
  std::memcpy(&entry.Count, raw + 12, 4);
  return entry;
}

}  // namespace

void TVW_BackHandle::ReadList() {
  if (FWindow) FWindow->FList->Clear();
  // A first byte of 0 brings no list: the entries stay as they are and only the rows are drawn
  // again.
  if (NetReader.ReadByte() != 0) {
    for (TEntry& entry : FEntries) entry = TEntry{};
    FCount = 0;
    const uint16_t count = NetReader.ReadWord();
    // Only entries whose length prefix is there: a count over an empty rest
    // adds nothing.
    for (uint16_t i = 0; i < count && NetReader.HasBytes(2); ++i)
      AddEntry(EntryFromBytes(NetReader.ReadString()));
  }
  ShowList();
}

void TVW_BackHandle::AddEntry(const TEntry& Entry) {
  // An entry without key or item would read as a free place: counting it
  // would leave the count above the entries held.
  if (IsFree(Entry)) return;
  // Takes the first free place. With all places used the entry is dropped and FCount stays as it
  // was.
  for (int place = 1; place <= EntryCount; ++place) {
    if (!IsFree(FEntries[place])) continue;
    FEntries[place] = Entry;
    ++FCount;
    return;
  }
}

// Returns the place, counted from 1, so 0 can mean not found.
int32_t TVW_BackHandle::FindKey(uint32_t Key) const {
  if (FCount == 0) return 0;
  for (int place = 1; place <= EntryCount; ++place)
    if (!IsFree(FEntries[place]) && FEntries[place].Key == Key) return place;
  return 0;
}

// Clears every place with this key, so duplicates go together, and returns how many there were. It
// compares keys without asking whether a place is free, so the key has to be a real one.
int32_t TVW_BackHandle::RemoveKey(uint32_t Key) {
  int32_t removed = 0;
  for (int place = 1; place <= EntryCount; ++place) {
    if (FEntries[place].Key != Key) continue;
    FEntries[place] = TEntry{};
    --FCount;
    ++removed;
  }
  if (removed) Compact();
  return removed;
}

// Closes gaps and keeps the order: A, free, C, free, E becomes A, C, E. ShowList and the row
// clicks need this, as they read places 1 to FCount without looking for holes.
void TVW_BackHandle::Compact() {
  for (int place = 1; place < EntryCount; ++place) {
    if (!IsFree(FEntries[place])) continue;
    for (int next = place + 1; next <= EntryCount; ++next) {
      if (IsFree(FEntries[next])) continue;
      FEntries[place] = FEntries[next];
      FEntries[next] = TEntry{};
      break;
    }
  }
}

void TVW_BackHandle::ReadTakeResult() {
  const uint32_t key = NetReader.ReadLongWord();
  // Read only to move the reader past this byte; its value isn't used.
  NetReader.ReadByte();
  // Key 0 is turned away here, before it could reach RemoveKey.
  if (key == 0) return;
  const int32_t place = FindKey(key);
  if (place == 0) return;
  // A copy, not a reference: RemoveKey clears the place and Compact may move another entry into it
  // before the notice is written.
  const TEntry entry = FEntries[place];
  bool found = false;
  const std::string name = ItemNameOf(entry.ItemId, found);
  // An item unknown to the table is neither removed nor announced; the list stays unchanged.
  if (!found || RemoveKey(key) == 0) return;
  char text[160];
  std::snprintf(text, sizeof text, GB("恭喜您领取了%s*%d").c_str(), name.c_str(), entry.Count);
  Notice(std::string(text));  // GB bytes
  ShowList();
}

void TVW_BackHandle::ShowList() {
  if (!FWindow) return;
  TVW_ListBoxBack& list = *FWindow->FList;
  list.Clear();
  if (FCount == 0) return list.AddLine(GB("您没有任何物品"));
  for (int place = 1; place <= FCount && place <= EntryCount; ++place) {
    bool found = false;
    char row[96];
    // The padding counts bytes, and a Chinese character takes two in GB. An item without a table
    // row shows an empty name with its count.
    std::snprintf(row, sizeof row, "%-15s X %d", ItemNameOf(FEntries[place].ItemId, found).c_str(),
                  FEntries[place].Count);
    list.AddLine(row);
  }
}

TVW_BackHandle::TVW_BackHandle() {
  FWindow = std::make_unique<TVW_BackFormReciveObj>();
  FWindow->SetVisible(false);
  if (MenuHandler) MenuHandler->AddForm(FWindow.get());
}

TVW_BackHandle::~TVW_BackHandle() {
  // The menu handler holds only a raw pointer to the window, so the window has to be taken off its
  // list before the unique_ptr frees it.
  if (FWindow && MenuHandler) MenuHandler->RemoveForm(FWindow.get());
}

void TVW_BackHandle::Open() {
  if (TalkForm) TalkForm->FVisible = false;
  if (FWindow && MenuHandler) {
    FWindow->SetVisible(true);
    MenuHandler->FocusControl(FWindow.get());
    MenuHandler->SetModal(true, FWindow.get());
  }
  // The first opening asks the server, and ReadList fills the rows when the answer comes. The flag
  // is cleared even when TryRefresh refuses, so later openings show the local copy.
  if (FFirstOpen == 1) {
    TryRefresh();
    FFirstOpen = 0;
  } else {
    ShowList();
  }
}

void TVW_BackHandle::Close() {
  if (FWindow && MenuHandler) {
    MenuHandler->HideForm(FWindow.get());
    MenuHandler->SetModal(false, FWindow.get());
  }
  if (TalkForm) TalkForm->FVisible = false;
}

int32_t TVW_BackHandle::SecondsToRefresh() const {
  if (!FRefreshed) return 0;
  // Unsigned subtraction, so the elapsed time stays right when the tick counter wraps past its
  // end.
  const uint32_t elapsed = TickClock - FRefreshTimer;
  if (elapsed > RefreshPauseMs) return 0;
  // Never shows 0 while the pause runs: with a pause of 60000 and 59500 elapsed, 500 / 1000 is 0
  // and is raised to 1.
  return std::max<int32_t>(1, int32_t((RefreshPauseMs - elapsed) / 1000));
}

void TVW_BackHandle::TryRefresh() {
  const int32_t free = EntryCount - FCount;
  // At least 20 places must be free. This test comes before the time test, so a crowded box gets
  // its own notice even during the pause.
  if (free < 20) return Notice("背包已有物品,暂时无法刷新");
  if (FRefreshed && !TickClock.Due(FRefreshTimer, RefreshPauseMs)) return Notice("还未到刷新时间");
  SendRefresh(free);
  FRefreshed = true;
  // The pause starts only after a request was made; refused tries don't lengthen it.
  FRefreshTimer = TickClock;
}

void TVW_BackHandle::SendRefresh(int32_t FreePlaces) {
  if (FreePlaces == 0) return;
  // NetWriter is shared by the requests, so bytes left from an earlier one have to go first.
  NetWriter.Clear();
  NetWriter.WriteCode(Request::PickUpBox.Code);
  NetWriter.WriteCode(Request::PickUpBox.SubCode);
  NetWriter.WriteCode(PickUpRefresh);
  NetWriter.WriteByte(uint8_t(FreePlaces > EntryCount ? 0 : FreePlaces));
  if (Commute) Commute->QueueMessage(NetWriter.GetData());
}

// Sends the key together with the place counted from 1, as held when the click was made. The entry
// stays listed until ReadTakeResult gets the key back.
void TVW_BackHandle::SendTake(uint32_t Key, int32_t Entry) {
  NetWriter.Clear();
  NetWriter.WriteCode(Request::PickUpBox.Code);
  NetWriter.WriteCode(Request::PickUpBox.SubCode);
  NetWriter.WriteCode(PickUpTake);
  NetWriter.WriteLongWord(Key);
  NetWriter.WriteByte(uint8_t(Entry));
  if (Commute) Commute->QueueMessage(NetWriter.GetData());
}

// --- Window ---------------------------------------------------------------------------

bool TVW_ListBoxBack::RowPiece(int32_t Row, TBankPiece& Piece) const {
  // The last test keeps Row + 1 within the places even if FCount were larger.
  if (!BackHandle || Row < 0 || Row >= BackHandle->FCount || Row >= TVW_BackHandle::EntryCount) return false;
  Piece = {uint16_t(BackHandle->FEntries[Row + 1].ItemId), 0, 0};
  return true;
}

void TVW_ListBoxBack::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FClicked && !TickClock.Due(FClickStart, ClickPauseMs)) return;
  // The pause starts before the row is known, so a click beside the rows also blocks the next one
  // until ClickPauseMs has passed.
  FClicked = true;
  FClickStart = TickClock;
  const int32_t row = RowAt(X, Y);
  // The rows and the entries stay in step: a row past the entries held
  // takes nothing.
  if (row < 0 || !BackHandle || row >= BackHandle->FCount || row >= TVW_BackHandle::EntryCount) return;
  BackHandle->SendTake(BackHandle->FEntries[row + 1].Key, row + 1);
}

TVW_BackFormReciveObj::TVW_BackFormReciveObj() {
  SetBounds(230, 80, 232, 278);
  SetBorderWidth(4);
  FPicture = MenuPictureNumber("get003");
  FVisible = 1;
  FEnabled = 1;
  FList = new TVW_ListBoxBack(this);
  FList->SetBounds(38, 44, 320, 280);
  FUpButton = PictureButton(this, 357, 34, 18, 20, "Scr001");
  FUpButton->SetFontColor(0xFFE0);
  FUpButton->OnMouseDown = [this] { FList->ScrollUp(); };
  FDownButton = PictureButton(this, 357, 313, 18, 20, "Scr002");
  FDownButton->SetFontColor(0xFFE0);
  FDownButton->OnMouseDown = [this] { FList->ScrollDown(); };
  // Goes through the global handle and captures nothing. Close there only hides the window, so the
  // button whose callback is running stays alive.
  const auto close = [] {
    if (BackHandle) BackHandle->Close();
  };
  FCloseButton = PictureButton(this, 210, 329, 48, 20, "yes002");
  FCloseButton->OnMouseDown = close;
  FRefreshButton = PictureButton(this, 140, 329, 48, 20, "yes001");
  FRefreshButton->OnMouseDown = [this] { RefreshClick(); };
  FCrossButton = PictureButton(this, 370, 20, 16, 16, "cls002");
  FCrossButton->OnMouseDown = close;
}

void TVW_BackFormReciveObj::RefreshClick() {
  // A pause of its own for the button, apart from the one in TryRefresh. A press that gets through
  // restarts it whether or not a refresh was sent; a refused press doesn't.
  if (FRefreshPressed && !TickClock.Due(FRefreshStart, RefreshPressPauseMs)) return Notice("还未到刷新时间");
  if (BackHandle) BackHandle->Refresh();
  FRefreshPressed = true;
  FRefreshStart = TickClock;
}

void TVW_BackFormReciveObj::Paint() {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t count = BackHandle ? BackHandle->FCount : 0;
  DrawControlText(0, FLeft + 270, FTop + 337, 0, 0x07E0, 0, 180, 18, GB("已存放") + std::to_string(count), true);
  DrawControlText(0, FLeft + 340, FTop + 337, 0, 0x07E0, 0, 180, 18, GB("种物品"), true);
  // Worked out again at each paint, so the countdown runs without a timer; 0 switches the line to
  // the text for ready.
  const int32_t seconds = BackHandle ? BackHandle->SecondsToRefresh() : 0;
  char line[48];
  std::snprintf(line, sizeof line, GB("刷新时间:%d秒").c_str(), seconds);
  DrawControlText(0, FLeft + 20, FTop + 337, 0, 0x07E0, 0, 180, 18, seconds > 0 ? std::string(line) : GB("刷新时间:可刷新"),
                  true);
}

void TVW_BackFormReciveObj::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
