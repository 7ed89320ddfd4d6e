// The chat window's painting, hit test, mouse, resizing, scrolling and
// display modes.
#include <algorithm>

#include "chat/note_text.h"
#include "chat/wb_noteform.h"
#include "chat/work_skill_line.h"
#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"
#include "platform/memory_stream.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "ui/wb_cursor.h"

namespace {

// Draws the chat history and turns mouse input into scrolling, resizing and the choice of a
// speaker. Link hover is found while the rows are drawn and used at the end of the same paint to
// show or drop the item hint. FTopRow and FVisibleRows select the rows on screen. FShrink is the
// value from which both a resize and a loaded height derive the layout, through ApplyHeight.
// Scrolling and resizing end in SyncThumb, while a moved thumb works the other way and sets
// FTopRow.
constexpr int32_t FullHeight = 368;

// Colour word of the player's chat colours for the kinds that have one,
// -1 for the fixed ones.
int ColourWord(uint8_t Kind) {
  switch (Kind) {
    case 1: return 0;
    case 3: return 1;
    case 7: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 9:
    case 13: return 6;
    case 15: return 7;
    default: return -1;
  }
}

TColor565 KindFontColour(uint8_t Kind) {
  static const TColor565 FirstStart[8] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0,
                                          0xFE04, 0xF01F, 0xF800, 0xFFE0};
  const int word = ColourWord(Kind);
  // Without GameSet the same word indexes the built-in colours: kind 4 gives word 3, so 0x9FE0.
  if (word >= 0) return GameSet ? GameSet->FChatColors[word] : FirstStart[word];
  switch (Kind) {
    case 0: return 0x07EB;
    case 2:
    case 10:
    case 14: return 0xFFE0;
    case 8: return 0xF816;
    case 11:
    case 16: return 0x07E0;
    case 12: return 0x07FF;
    default: return 0xFFFF;
  }
}

// The outline colour of the outlined kinds, 0 for the others.
TColor565 KindOutline(uint8_t Kind) {
  switch (Kind) {
    case 10:
    case 12: return 0xF800;
    case 11:
    case 14: return 0x001F;
    default: return 0;
  }
}

bool IsSystemKind(uint8_t Kind) { return Kind == 10 || Kind == 11 || Kind == 12; }

bool SceneInBattleMode() { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle; }

// Right and Bottom are exclusive, so a rectangle of zero width holds no point. Paint relies on
// this for a link whose row is gone.
bool Inside(int32_t X, int32_t Y, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return X >= Left && X < Right && Y >= Top && Y < Bottom;
}

}  // namespace

bool Twb_NoteForm::RowDrawn(int32_t Row) const {
  return !(this->Row(Row).Info.Kind == 12 && !ShowSystemLines());
}

// The result counts from FTopRow, not from the start of the history, so callers add FTopRow before
// they call Row. It is -1 when the mouse is off the text or below the last drawn row.
int32_t Twb_NoteForm::RowAtMouse() const {
  const int32_t x = MenuMouseX() - FLeft - FTextLeft;
  const int32_t y = MenuMouseY() - FTop - 32;
  if (!Inside(x, y, 0, 0, FCharWidth * FLineChars, (FLineHeight + 1) * FVisibleRows)) return -1;
  const int32_t slot = y / (FLineHeight + 1);
  // Hidden rows take no space: the slot counts drawn rows.
  const int32_t n = std::min(RowCount() - FTopRow, FVisibleRows);
  // With the second of three rows hidden, slot 1 returns 2: row 0 raises drawn to 1, row 1 is
  // skipped and row 2 matches. DrawHistory leaves y unchanged for a hidden row, and the two must
  // agree or clicks land on the wrong row.
  for (int32_t i = 0, drawn = 0; i < n; ++i) {
    if (!RowDrawn(FTopRow + i)) continue;
    if (drawn++ == slot) return i;
  }
  return -1;
}

void Twb_NoteForm::LinkHoverTest(int32_t RowIndex, int32_t Slot, int32_t X, int32_t Y,
                                 bool HoveredRow) {
  // Once a link is hovered the arguments for other links are ignored and the stored one is redrawn
  // highlighted, until Paint or MouseLeave clears FLinkHovered. The stored row is tested against
  // RowCount because the history can be cleared or replaced in between.
  if (FLinkHovered) {
    if (FHoverLinkRow >= RowCount() || FHoverLink >= MaxRowLinks) return;
    const rItemFocus& link = Row(FHoverLinkRow).Links[FHoverLink];
    DrawControlText(0, FHoverLinkX, FHoverLinkY, 0, 0xFFE0, HoveredRow ? 0x0015 : FBackColor,
                    FWidth, FLineHeight + 1, link.Name, false);
    return;
  }
  const int32_t length = int32_t(Row(RowIndex).Links[Slot].Name.size());
  if (Inside(MenuMouseX(), MenuMouseY(), X, Y, X + length * FCharWidth, Y + FLineHeight)) {
    FLinkHovered = true;
    FHoverLinkRow = RowIndex;
    FHoverLink = uint8_t(Slot);
    FHoverLinkX = X;
    FHoverLinkY = Y;
  }
}

void Twb_NoteForm::DrawHistory() {
  const int32_t n = std::min(RowCount() - FTopRow, FVisibleRows);
  if (n <= 0) return;
  const int32_t hover = RowAtMouse();
  const int32_t x = FLeft + FTextLeft;
  int32_t y = FTop + 32;
  const int32_t step = FLineHeight + 1;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t t = FTopRow + i;
    const TNoteRow& row = Row(t);
    const uint8_t kind = row.Info.Kind;
    // System rows are handled before the display mode is looked at, so mode 3 does not hide them.
    if (IsSystemKind(kind)) {
      if (!RowDrawn(t)) continue;
      DrawControlText(0, x, y, 1, KindFontColour(kind), KindOutline(kind), FWidth, step, row.Text,
                      false);
    } else if (FShowBackground && i == hover) {
      if (FDisplayMode != 3) {
        TColor565 font = KindFontColour(kind), back = FBackColor;
        if (kind == 14) font = 0x001F, back = 0xFFE0;
        if (kind == 16) font = 0x001F, back = 0x07E0;
        DrawControlText(0, x, y, 0, font, back, FWidth, step, row.Text, false);
        for (int k = 0; k < row.LinkCount; ++k) {
          DrawControlText(0, x + row.Links[k].Position, y, 0, 0xFFE0, FBackColor, FWidth, step,
                          row.Links[k].Name, false);
          LinkHoverTest(t, k, x + row.Links[k].Position, y, true);
        }
      }
    } else if (FDisplayMode != 3 || FShowBackground) {
      const TColor565 outline = KindOutline(kind);
      if (outline != 0)
        DrawControlText(0, x, y, 1, KindFontColour(kind), outline, FWidth, step, row.Text, false);
      else if (kind == 16)
        DrawControlText(0, x, y, 0, KindFontColour(kind), 0x001F, FWidth, step, row.Text, false);
      else
        DrawControlText(0, x, y, 0, KindFontColour(kind), 0, FWidth, step, row.Text, true);
      for (int k = 0; k < row.LinkCount; ++k) {
        // The row text already holds the bracketed item name at this place, so the second draw
        // only recolours it.
        DrawControlText(0, x + row.Links[k].Position, y, 0, 0xFFE0, 0, FWidth, step,
                        row.Links[k].Name, true);
        // With the background shown, the hovered row took the branch above, so this test matters
        // only when the background is off.
        if (i == hover) LinkHoverTest(t, k, x + row.Links[k].Position, y, false);
      }
    }
    y += step;
  }
}

void Twb_NoteForm::Paint() {
  if (FShowBackground) {
    // FResizeEdge keeps the last dragged edge after the button is released, and decides which part
    // of the picture is cut out. After a top drag the upper 10 lines are joined to the picture's
    // lower end, 10 + (FHeight - 10) lines in all.
    if (FResizeEdge == 1) {
      DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth, 10}, true);
      DrawMenuPictureRect(FPicture, FLeft, FTop + 10,
                          TRect{0, FullHeight - FHeight + 10, FWidth, FullHeight}, true);
    } else {
      // Here the upper part is kept and the last 10 lines are added as the bottom border. With
      // FShrink 100 that is 268 + 10 = 278 lines, the height ApplyHeight computes.
      DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth, FullHeight - FShrink}, true);
      DrawMenuPictureRect(FPicture, FLeft, FTop + FullHeight - FShrink,
                          TRect{0, 358, FWidth, FullHeight}, true);
    }
  }
  // The two pieces meet exactly, since 44 + (FHeight - 80) is FHeight - 36, where the 8 lines of
  // the track's end begin.
  DrawMenuPictureRect(FTrackPicture, FLeft + 1, FTop + 44, TRect{0, 0, 10, FHeight - 80}, true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 1, FTop + FHeight - 36, TRect{0, 288, 10, 296}, true);
  if (FShowBackground) DrawTicker();
  if (FShowHistory) DrawHistory();
  DrawWorkSkillLine(FLeft);
  // The item hint of the hovered link, once per hover.
  if (FHintPending && FLinkHovered) {
    if (FHoverLinkRow < RowCount() && FHoverLink < MaxRowLinks) {
      const rItemFocus& link = Row(FHoverLinkRow).Links[FHoverLink];
      ShowItemLinkHint(link.Data, FWidth + link.Position + int32_t(link.Name.size()) * FCharWidth,
                       MenuMouseY());
    }
    FHintPending = false;
    FPopupOpen = false;
  } else if (FHintTracking && FLinkHovered) {
    // A link that no longer exists keeps length 0, so the mouse counts as having left it and the
    // hover is released. Setting FHintPending again lets the next hovered link show its hint.
    int32_t length = 0;
    if (FHoverLinkRow < RowCount() && FHoverLink < MaxRowLinks)
      length = int32_t(Row(FHoverLinkRow).Links[FHoverLink].Name.size());
    if (!Inside(MenuMouseX(), MenuMouseY(), FHoverLinkX, FHoverLinkY, FHoverLinkX + length * FCharWidth,
                FHoverLinkY + FLineHeight)) {
      FLinkHovered = false;
      FHintPending = true;
      if (!FPopupOpen && MenuHandler) MenuHandler->ShowPopup(nullptr);
    }
  }
}

void Twb_NoteForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Paint has to run first, because it can set or clear FLinkHovered, which the hit test below
  // reads.
  Paint();
  // Without its background the window lets the mouse through, except over
  // an item link.
  if ((FShowBackground || FLinkHovered) && MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  DrawControlText(0, FLeft + 1, FTop - 19, 0, 0x528A, 0, 16, 16, "c", true);
  RemindItemEffects();
}

int32_t Twb_NoteForm::GetCursor() {
  const int32_t y = MenuMouseY();
  // These are the bands in which MouseDown starts a resize, so the cursor and the grab area have
  // to change together.
  if (y >= FTop && y < FTop + ChatResizeBand) return -7;
  if (y >= FTop + FHeight - ChatResizeBand && y < FTop + FHeight) return -7;
  return Twb_Form::GetCursor();
}

void Twb_NoteForm::MouseEnter() {
  if (!FHintPending) {
    FHintPending = true;
    FHintTracking = true;
  }
}

void Twb_NoteForm::MouseLeave() {
  FLinkHovered = false;
  FHintPending = false;
  FHintTracking = false;
  if (!FPopupOpen && MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void Twb_NoteForm::DblClick() {
  if (InMatchMode()) return;
  const int32_t row = RowAtMouse();
  if (row < 0) return;
  const int32_t speaker = Row(FTopRow + row).Info.SpeakerId;
  // Continuation rows of a wrapped line, and lines of kind 9, are stored with speaker -1, so a
  // double click on them does nothing.
  if (speaker < 1) return;
  // A panel that accepts the speaker ends the click here, and the talk target stays as it was.
  if (PanelOwners().Ask(&TPanelOwner::TakeChatLineSpeaker, speaker)) return;
  if (ControlForm && ControlForm->FVisible) ControlForm->SetTalkTarget(speaker);
}

void Twb_NoteForm::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  if (InMatchMode()) return;
  const int32_t row = RowAtMouse();
  if (row >= 0) {
    // The menu entries act later on these two fields, so they are set before the menu opens.
    FSpeakerRow = FTopRow + row;
    FSpeakerId = Row(FSpeakerRow).Info.SpeakerId;
    if (MenuHandler && !MenuHandler->IsRegistered(FSpeakerMenu)) MenuHandler->AddForm(FSpeakerMenu);
    FSpeakerMenu->Popup(X, Y - 20);
  }
  // While this is set, MouseLeave and Paint do not call ShowPopup(nullptr).
  FPopupOpen = true;
}

void Twb_NoteForm::MouseDown(uint8_t, int32_t, int32_t Y) {
  if (Y >= FTop && Y < FTop + ChatResizeBand) {
    FResizeEdge = 1;
    FResizing = true;
  } else if (Y >= FTop + FHeight - ChatResizeBand && Y < FTop + FHeight) {
    FResizeEdge = 2;
    FResizing = true;
  }
}

void Twb_NoteForm::MouseUp(uint8_t, int32_t, int32_t) {
  if (!FResizing) return;
  if (MouseCursor) MouseCursor->SetDragging(false);
  FResizing = false;
}

void Twb_NoteForm::MouseDrag(uint8_t, int32_t, int32_t Y) {
  if (!FResizing) return;
  if (FResizeEdge == 1) {
    if (Y < 74 || Y > 342) return;
    // The bottom edge comes out at 442 for every Y, as FTop + FHeight = Y + 378 - (Y - 64). Y =
    // 164 gives FShrink 100 and height 278. A Y outside 74 to 342 is ignored and the last size
    // stays.
    FShrink = Y - 64;
    FTop = Y;
  } else {
    if (Y < FTop + 100 || Y > FTop + 358) return;
    // FTop stays put and the height becomes Y - FTop + 10, so the limits above allow 110 to 368.
    FShrink = FTop + FullHeight - Y;
  }
  ApplyHeight();
}

// Callers set FShrink first; 10 stands for the full height of 368. SyncThumb comes last because it
// needs the new FVisibleRows and the thumb's new range.
void Twb_NoteForm::ApplyHeight() {
  FHeight = 378 - FShrink;
  FVisibleRows = (FHeight - 44) / (FLineHeight + 1);
  FDownButton->FTop = FHeight - 32;
  FThumb->SetMaxPos(FHeight - 46);
  SyncThumb();
}

void Twb_NoteForm::LoadFromStream(TMemoryStream& Stream) {
  int32_t height = Stream.ReadI32();
  // A height a resize could not make keeps the full one.
  if (height < 110 || height > FullHeight) height = FullHeight;
  FShrink = 378 - height;
  ApplyHeight();
}

void Twb_NoteForm::SaveToStream(TMemoryStream& Stream) { Stream.WriteI32(FHeight); }

// Maps FTopRow linearly onto the thumb's range. With positions 20 to 220, 60 rows, 10 of them
// visible, and FTopRow 25, the thumb goes to 20 + 200 * 25 / 50 = 120. When all rows fit, the view
// returns to row 0.
void Twb_NoteForm::SyncThumb() {
  const int32_t rows = RowCount();
  int32_t pos = FThumb->FMinPos;
  if (FVisibleRows < rows)
    pos = FThumb->FMinPos + (FThumb->FMaxPos - FThumb->FMinPos) * FTopRow / (rows - FVisibleRows);
  else
    FTopRow = 0;
  FThumb->FTop = std::min(pos, FThumb->FMaxPos);
}

// The inverse of SyncThumb: in the same example position 120 gives 50 * 100 / 200 = row 25. The
// range test keeps a thumb with no room to move from dividing by zero.
void Twb_NoteForm::ThumbMoved() {
  const int32_t rows = RowCount();
  const int32_t range = FThumb->FMaxPos - FThumb->FMinPos;
  if (FVisibleRows < rows && range > 0)
    FTopRow = (rows - FVisibleRows) * (FThumb->FTop - FThumb->FMinPos) / range;
  else
    FTopRow = 0;
}

void Twb_NoteForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  SyncThumb();
}

void Twb_NoteForm::ScrollDown() {
  if (FTopRow < RowCount() - FVisibleRows) ++FTopRow;
  SyncThumb();
}

void Twb_NoteForm::ScrollToBottom() {
  FTopRow = std::max(0, RowCount() - FVisibleRows);
  SyncThumb();
}

void Twb_NoteForm::NextDisplayMode() {
  // Steps 1, 2, 3 and back to 1. Battle mode passes over 2 and leaves FShowBackground as it was;
  // elsewhere only mode 2 shows the background.
  FDisplayMode = uint8_t(FDisplayMode % 3 + 1);
  if (SceneInBattleMode()) {
    if (FDisplayMode == 2) FDisplayMode = 3;
  } else {
    FShowBackground = FDisplayMode == 2;
  }
}
