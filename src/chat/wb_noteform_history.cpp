// The chat history: lines wrapped into rows with their item links, the two
// row stores, the accepted links of the last chat line.
#include <algorithm>
#include <cstring>

#include "chat/note_text.h"
#include "chat/wb_noteform.h"
#include "engine/wb_bounded.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"

namespace {

constexpr size_t LinkBytes = 6;  // NUL and 5 bytes of link data

uint16_t LinkCode(const char* Data) { return uint16_t(uint8_t(Data[0]) | uint8_t(Data[1]) << 8); }

// The ring: rows and stored lines in fixed arrays, the oldest dropped by
// moving the start.
class TRingRowStore : public TNoteRowStore {
public:
  explicit TRingRowStore(int32_t Capacity)
      : FRows(size_t(Capacity)), FSerials(size_t(Capacity)), FLines(size_t(Capacity)) {}
  int32_t RowCount() const override { return FRowCount; }
  const TNoteRow& Row(int32_t I) const override { return FRows[Slot(FRowStart, I)]; }
  int32_t RawIndex(int32_t I) const override {
    return std::max<int32_t>(0, FSerials[Slot(FRowStart, I)] - FLineSerial);
  }
  TNoteRow& AppendRow(int32_t RawIndex) override {
    size_t at;
    if (FRowCount == Capacity()) {
      at = FRowStart;
      FRowStart = Slot(FRowStart, 1);
    } else {
      at = Slot(FRowStart, FRowCount++);
    }
    FSerials[at] = FLineSerial + RawIndex;
    TNoteRow& row = FRows[at];
    row.LinkCount = 0;
    return row;
  }
  int32_t LineCount() const override { return FLineCount; }
  const std::string& Line(int32_t I) const override { return FLines[Slot(FLineStart, I)]; }
  void PushLine(std::string_view Text) override {
    // The slot's string keeps its buffer from the line it held before.
    if (FLineCount == Capacity()) {
      FLines[FLineStart].assign(Text);
      FLineStart = Slot(FLineStart, 1);
      ++FLineSerial;
    } else {
      FLines[Slot(FLineStart, FLineCount++)].assign(Text);
    }
  }
  void Clear() override { FRowCount = FLineCount = 0; }

private:
  int32_t Capacity() const { return int32_t(FRows.size()); }
  size_t Slot(size_t Start, int32_t I) const { return (Start + size_t(I)) % FRows.size(); }
  std::vector<TNoteRow> FRows;
  std::vector<int32_t> FSerials;  // the stored line of each row, counted from the start
  std::vector<std::string> FLines;
  size_t FRowStart = 0, FLineStart = 0;
  int32_t FRowCount = 0, FLineCount = 0;
  int32_t FLineSerial = 0;  // serial of the oldest stored line
};

// Every array shifted down one place when full, the link records copied
// with their texts, the stored lines kept as fixed 91-byte records and the
// rows' line indexes counted down.
class TShiftingRowStore : public TNoteRowStore {
public:
  explicit TShiftingRowStore(int32_t Capacity) : FCapacity(Capacity) {
    FInfos.resize(size_t(Capacity));
    FLinks.resize(size_t(Capacity) * 4);
    FLinkCounts.resize(size_t(Capacity));
    FRaw.resize(size_t(Capacity) * RawRecord);
  }
  int32_t RowCount() const override {
    Commit();
    return int32_t(FTexts.size());
  }
  const TNoteRow& Row(int32_t I) const override {
    Commit();
    FView.Text = FTexts[size_t(I)];
    FView.Info = FInfos[size_t(I)];
    FView.LinkCount = FLinkCounts[size_t(I)];
    for (int k = 0; k < 4; ++k) FView.Links[k] = FLinks[size_t(I) * 4 + size_t(k)];
    return FView;
  }
  int32_t RawIndex(int32_t I) const override {
    Commit();
    return FInfos[size_t(I)].RawIndex;
  }
  TNoteRow& AppendRow(int32_t RawIndex) override {
    Commit();
    FPending = TNoteRow();
    FPending.Info.RawIndex = RawIndex;
    FHasPending = true;
    return FPending;
  }
  int32_t LineCount() const override { return FLineCount; }
  const std::string& Line(int32_t I) const override {
    const char* record = &FRaw[size_t(I) * RawRecord];
    FLineView.assign(record + 1, uint8_t(record[0]));
    return FLineView;
  }
  void PushLine(std::string_view Text) override {
    Commit();
    if (FLineCount == FCapacity) {
      std::memmove(&FRaw[0], &FRaw[RawRecord], size_t(FCapacity - 1) * RawRecord);
      for (TNoteRowInfo& info : FInfos)
        if (info.RawIndex > 0) --info.RawIndex;
    } else {
      ++FLineCount;
    }
    char* record = &FRaw[size_t(FLineCount - 1) * RawRecord];
    const size_t n = std::min<size_t>(Text.size(), RawRecord - 1);
    record[0] = char(n);
    std::memcpy(record + 1, Text.data(), n);
  }
  void Clear() override {
    FHasPending = false;
    FTexts.clear();
    FLineCount = 0;
  }
  // The row being filled joins the arrays before anything reads them.
  void Commit() const {
    if (!FHasPending) return;
    FHasPending = false;
    if (int32_t(FTexts.size()) == FCapacity) {
      FTexts.erase(FTexts.begin());
      for (int32_t i = 0; i + 1 < FCapacity; ++i) {
        FInfos[size_t(i)] = FInfos[size_t(i) + 1];
        FLinkCounts[size_t(i)] = FLinkCounts[size_t(i) + 1];
        for (size_t k = 0; k < 4; ++k) FLinks[size_t(i) * 4 + k] = FLinks[size_t(i + 1) * 4 + k];
      }
    }
    const size_t at = FTexts.size();
    FTexts.push_back(FPending.Text);
    FInfos[at] = FPending.Info;
    FLinkCounts[at] = FPending.LinkCount;
    for (size_t k = 0; k < 4; ++k) FLinks[at * 4 + k] = FPending.Links[k];
  }

private:
  static constexpr size_t RawRecord = 91;
  int32_t FCapacity;
  // The arrays; mutable because a read first commits the row being filled.
  mutable std::vector<std::string> FTexts;
  mutable std::vector<TNoteRowInfo> FInfos;
  mutable std::vector<rItemFocus> FLinks;
  mutable std::vector<uint8_t> FLinkCounts;
  std::vector<char> FRaw;
  int32_t FLineCount = 0;
  TNoteRow FPending;
  mutable bool FHasPending = false;
  mutable TNoteRow FView;
  mutable std::string FLineView;
};

}  // namespace

std::unique_ptr<TNoteRowStore> MakeRingRowStore(int32_t Capacity) {
  return std::make_unique<TRingRowStore>(Capacity);
}
std::unique_ptr<TNoteRowStore> MakeShiftingRowStore(int32_t Capacity) {
  return std::make_unique<TShiftingRowStore>(Capacity);
}

namespace {

// The item's name, empty when no item has the code; a view into the item
// table, which outlives every line.
std::string_view ItemNameView(uint16_t ItemCode) {
  int row = 0;
  const auto& name = GetItemRecord(ItemCode, row).Name;
  const size_t length = std::min<size_t>(name.Length(), name.Capacity);
  return std::string_view(reinterpret_cast<const char*>(name.FBytes + 1), length);
}

// Out := "【" + Name + "】", in Out's own buffer.
void AssignBracketed(std::string& Out, std::string_view Name) {
  static const std::string open = GB("【"), close = GB("】");
  Out.assign(open);
  Out += Name;
  Out += close;
}

}  // namespace

std::string ItemLinkText(uint16_t ItemCode) {
  std::string text;
  AssignBracketed(text, ItemNameView(ItemCode));
  return text;
}

void ShowItemLinkHint(const uint8_t* LinkData, int32_t X, int32_t Y) {
  if (!ItemInfoForm) return;
  const uint16_t code = uint16_t(LinkData[0] | LinkData[1] << 8);
  const uint16_t second = uint16_t(LinkData[2] | LinkData[3] << 8);
  ItemInfoForm->ShowItemInfo(code, second, LinkData[4], X, Y, -1);
}

void Twb_NoteForm::SetRowStore(std::unique_ptr<TNoteRowStore> Store) { FStore = std::move(Store); }

int32_t Twb_NoteForm::RowCount() const { return FStore->RowCount(); }
const TNoteRow& Twb_NoteForm::Row(int32_t I) const { return FStore->Row(I); }
int32_t Twb_NoteForm::RawIndex(int32_t I) const { return FStore->RawIndex(I); }
int32_t Twb_NoteForm::StoredLineCount() const { return FStore->LineCount(); }
const std::string& Twb_NoteForm::StoredLine(int32_t I) const { return FStore->Line(I); }
const std::string& Twb_NoteForm::LastStoredLine() const {
  static const std::string none;
  const int32_t n = FStore->LineCount();
  return n > 0 ? FStore->Line(n - 1) : none;
}

bool Twb_NoteForm::SetAcceptedLinks(std::string& Body) {
  // The count and the length are tested before anything is kept: a bad
  // block leaves no accepted link.
  FAcceptedLinkCount = 0;
  if (Body.empty()) return false;
  const size_t count = uint8_t(Body[0]);
  if (count > MaxLineLinks || 1 + 5 * count > Body.size()) return false;
  for (size_t i = 0; i < count; ++i) std::memcpy(FAcceptedLinks[i], Body.data() + 1 + 5 * i, 5);
  FAcceptedLinkCount = uint8_t(count);
  Body.erase(0, 1 + 5 * count);
  return true;
}

bool Twb_NoteForm::IsLinkAccepted(const char* LinkData) const {
  for (int i = 0; i < FAcceptedLinkCount; ++i)
    if (std::memcmp(FAcceptedLinks[i], LinkData, 5) == 0) return true;
  return false;
}

void Twb_NoteForm::LinkLine(const std::string& Text, bool CheckLinks) {
  FLineLinkCount = 0;
  FRemovedLinks.clear();
  // The display text is built in one pass into FLastText's own buffer.
  std::string& display = FLastText;
  display.clear();
  int32_t grown = 0;  // display bytes added by the links so far (name less 6)
  size_t from = 0;    // in Text
  while (FLineLinkCount < MaxLineLinks) {
    const size_t at = Text.find('\0', from);
    if (at == std::string::npos || Text.size() - at - 1 < 5) break;
    const char* data = Text.data() + at + 1;
    display.append(Text, from, at - from);
    from = at + LinkBytes;
    const int32_t shownAt = int32_t(display.size());
    if (CheckLinks && !IsLinkAccepted(data)) {
      // Removed links still count in the unconverted text the rows cut.
      FRemovedLinks.push_back(shownAt);
      grown -= int32_t(LinkBytes);
      continue;
    }
    TNote_ItemFocus& link = FLineLinks[FLineLinkCount++];
    link.ItemCode = LinkCode(data);
    AssignBracketed(link.Text, ItemNameView(link.ItemCode));
    link.DisplayPos = uint16_t(shownAt);
    link.RawPos = uint16_t(shownAt - grown);
    display += link.Text;
    grown += int32_t(link.Text.size()) - int32_t(LinkBytes);
  }
  display.append(Text, from, std::string::npos);
}

int32_t Twb_NoteForm::WrapWithLinks(const std::string& D) const {
  const int32_t w = FLineChars;
  if (int32_t(D.size()) <= w) return 0;
  int32_t q = 0;
  while (q < w) {
    const int32_t step = 1 + (uint8_t(D[size_t(q)]) >> 7);  // 2 for a lead byte
    if (q + step > w) break;
    q += step;
  }
  // q is W, or W - 1 when a double-byte character would end past W.
  // Removed links before the break lie in the unconverted text too.
  int32_t removed = 0;
  for (int32_t at : FRemovedLinks)
    if (at <= q) removed += int32_t(LinkBytes);
  int32_t r = q + removed;
  for (int k = 0; k < FLineLinkCount; ++k) {
    const TNote_ItemFocus& link = FLineLinks[k];
    const int32_t length = int32_t(link.Text.size());
    if (link.DisplayPos <= q && q < link.DisplayPos + length) return link.RawPos;
    if (link.DisplayPos > q) break;
    int32_t removedAfter = 0;
    for (int32_t at : FRemovedLinks)
      if (at > link.DisplayPos && at <= q) removedAfter += int32_t(LinkBytes);
    r = link.RawPos + int32_t(LinkBytes) + q - link.DisplayPos - length + removedAfter;
  }
  return r;
}

int32_t Twb_NoteForm::WrapNarrow(const std::string& T) const {
  const int32_t w = FLineChars - 4;
  if (int32_t(T.size()) <= w) return 0;
  int32_t q = 0;
  while (q < w) {
    const int32_t step = 1 + (uint8_t(T[size_t(q)]) >> 7);  // 2 for a lead byte
    if (q + step > w) break;
    q += step;
  }
  return q;
}

void Twb_NoteForm::RowLinks(std::string& Text, bool CheckLinks, TNoteRow& Row) const {
  size_t from = 0;
  while (Row.LinkCount < MaxRowLinks) {
    const size_t at = Text.find('\0', from);
    if (at == std::string::npos) break;
    rItemFocus& slot = Row.Links[Row.LinkCount];
    if (Text.size() - at - 1 < 5) {
      slot = rItemFocus();
      break;
    }
    const char* data = Text.data() + at + 1;
    if (CheckLinks && !IsLinkAccepted(data)) {
      Text.erase(at, LinkBytes);
      from = at;
      continue;
    }
    const std::string_view name = ItemNameView(LinkCode(data));
    if (name.empty()) break;  // the rest of the row keeps its raw bytes
    AssignBracketed(slot.Name, name);
    std::memcpy(slot.Data, data, 5);
    slot.Position = uint16_t(at * 8);
    ++Row.LinkCount;
    Text.replace(at, LinkBytes, slot.Name);
    from = at + slot.Name.size();
  }
}

void Twb_NoteForm::AddRow(const std::string& Text, size_t Length, uint8_t Kind,
                          int32_t SpeakerId, bool CheckLinks) {
  TNoteRow& row = FStore->AppendRow(FStore->LineCount() - 1);
  row.Text.assign(Text, 0, Length);
  RowLinks(row.Text, CheckLinks, row);
  row.Info.Kind = Kind;
  row.Info.SpeakerId = SpeakerId;
  row.Info.RawIndex = FStore->LineCount() - 1;
}

void Twb_NoteForm::AddChatLine(const std::string& Line, uint8_t Kind, int32_t SpeakerId,
                               bool CheckLinks) {
  const int32_t oldCount = RowCount();
  if (Kind == 9) SpeakerId = -1;
  std::string text(GbPrefix(Line, MaxLineBytes));
  LinkLine(text, CheckLinks);
  FStore->PushLine(std::string_view(FLastText).substr(0, StoredLineBytes));
  const bool withLinks = Kind <= 9 || Kind == 13;
  bool continued = false;
  while (!text.empty()) {
    int32_t n = withLinks ? WrapWithLinks(FLastText) : WrapNarrow(text);
    // A continuation must shorten the text; one that would not goes whole
    // into its row.
    if (continued && n <= 4) n = 0;
    n = std::min<int32_t>(n, int32_t(text.size()));
    if (n <= 0) {
      AddRow(text, text.size(), Kind, SpeakerId, CheckLinks);
      break;
    }
    AddRow(text, size_t(n), Kind, SpeakerId, CheckLinks);
    text.replace(0, size_t(n), 4, ' ');
    SpeakerId = -1;
    continued = true;
    LinkLine(text, CheckLinks);
  }
  if (FTopRow + FVisibleRows >= oldCount) ScrollToBottom();
}

void Twb_NoteForm::ClearHistory() {
  FStore->Clear();
  FTopRow = 0;
  FLinkHovered = false;
  SyncThumb();
}

void Twb_NoteForm::ClearScreen() {
  ClearHistory();
  AddNotice(GB("荧幕对话清除"), 0);
}
