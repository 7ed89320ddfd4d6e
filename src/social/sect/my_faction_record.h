#pragma once
// The chronicle of a player-founded sect (TDorv_MyFactionRecord): fifteen
// entries, each a title of up to 16 bytes and a text of up to 100, opened
// by message 191/27. Every member reads it; the master gives titles, writes
// the texts in the movable editor TDorv_EditMemo and deletes entries, and
// what changed goes out as request 0xA1 sub-code 25 when the window closes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TDorv_Memo;
class TDorv_ScrollBar;
class TDorv_MyFactionRecord;

// The editor of one entry's text, dragged by its empty area.
class TDorv_EditMemo : public TSolidForm {
public:
  static constexpr size_t MostBytes = 100;
  // At (380, 200), 353 x 217; the memo at (56, 57), 265 x 102.
  explicit TDorv_EditMemo(TDorv_MyFactionRecord& Owner);
  // Text laid into the memo in lines of whole characters ending at 29 or 30
  // bytes, the caret at the end; focused and modal.
  void Open(const std::string& Text);
  // The lines trimmed and joined, at most 100 bytes, become the selected
  // entry's text; hidden, the chronicle modal again.
  void Confirm();
  void Cancel();
  // The memo's lines trimmed and joined, cut to 100 bytes.
  std::string EditedText() const;

  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;

  TDorv_Memo* FMemo;
  uint8_t FDragging = 0;
  int32_t FGrabX = 0, FGrabY = 0;

private:
  TDorv_MyFactionRecord& FOwner;
};

class TDorv_MyFactionRecord : public TSolidForm {
public:
  static constexpr int32_t Entries = 15, ShownTitles = 10;
  static constexpr size_t EntryBytes = 117;
  static constexpr size_t TitleBytes = 16, TextBytes = 100;
  static constexpr int32_t PreviewLines = 4;

  TDorv_MyFactionRecord();
  ~TDorv_MyFactionRecord() override;

  // The entries of Data (15 x 117 bytes; what it lacks reads empty);
  // master buttons for the sect's master; focused and modal.
  void Open(const std::string& Data);
  void LoadEntries(const std::string& Data);
  // Entry k (0-14) becomes the shown one.
  void Select(int32_t K);
  // The four preview lines of Text: lines of whole characters of 31 or 32
  // bytes while more than 31 remain, the rest last.
  void SetPreview(const std::string& Text);
  // "掌门编辑" and "删除记事" on the selected entry.
  void OnEditPressed();
  void OnDeletePressed();
  void OnTitleEntered(bool OK, const std::string& Title);
  void OnDeleteAnswer(bool OK, int32_t Tag);
  // The text editor, made on first use, on the selected entry's text.
  void EditText();
  // Called by the editor's OK.
  void SetSelectedText(const std::string& Text);
  // [n][length][title padded to 16 + text] of each changed entry; a
  // deleted entry goes as its blank title.
  std::string BuildChanges() const;
  void Close();
  // The entry whose title row lies under the screen point, -1 none.
  int32_t TitleRowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FIsMaster = 0;
  int32_t FSelected = 0;
  std::string FTitles[Entries], FTexts[Entries];  // GB
  std::string FEntries[Entries];                   // as received: title and text
  std::string FShownTitle;
  std::string FPreview[PreviewLines];
  std::unique_ptr<TDorv_EditMemo> FEditor;
  TDorv_ScrollBar* FScroll = nullptr;

private:
  int32_t FHoveredRow = -1;
};
// While the window is open.
extern std::unique_ptr<TDorv_MyFactionRecord> Dorv_MyFactionRecord;

// The title that marks an empty entry and cannot be given (GB).
const std::string& EmptyChronicleTitle();
