// What the controls draw: interface pictures, item icons, texts and fills,
// all on BackSurface. Every picture the toolkit draws goes through here.
#include <algorithm>

#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "platform/surface.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_pictures.h"

// Without the cache the result is -1, the same as for an unknown name; DrawMenuPicture skips
// negative numbers, so a caller can pass the result on unchecked.
int32_t MenuPictureNumber(const std::string& Name) {
  return CachePicDB ? CachePicDB->GetPicture(Name) : -1;
}

void DrawMenuPicture(int32_t Picture, int32_t X, int32_t Y, bool Transparent) {
  if (CachePicDB && BackSurface && Picture >= 0)
    CachePicDB->Draw(Picture, *BackSurface, X, Y, Transparent);
}

void DrawMenuPictureRect(int32_t Picture, int32_t X, int32_t Y, const TRect& Source,
                         bool Transparent) {
  if (CachePicDB && BackSurface) CachePicDB->DrawRect(Picture, *BackSurface, X, Y, Source, Transparent);
}

int32_t MenuPictureHeight(int32_t Picture) {
  return CachePicDB && Picture >= 0 && Picture < CachePicCount ? CachePicDB->PictureHeight(Picture) : 0;
}

int32_t MenuPictureWidth(int32_t Picture) {
  return CachePicDB && Picture >= 0 && Picture < CachePicCount ? CachePicDB->PictureWidth(Picture) : 0;
}

// X and Y count from the picture's own top-left, so a caller first subtracts the point it drew at,
// as Twb_ScrollButton::PaintAndHitTest does. A number outside the cache is opaque nowhere.
bool MenuPictureOpaqueAt(int32_t Picture, int32_t X, int32_t Y) {
  return CachePicDB && Picture >= 0 && Picture < CachePicCount &&
         CachePicDB->IsOpaqueAt(Picture, X, Y);
}

// Item icons draw on the store's own back surface, the frame the shell gives it.
void DrawItemIcon(int32_t Picture, int32_t X, int32_t Y) {
  // The cast keeps the low 16 bits, so only numbers from 0 to 65535 arrive unchanged.
  if (ItemPicDB) ItemPicDB->DrawIcon(X, Y, static_cast<uint16_t>(Picture), 0, true);
}

void SetItemDragIcon(int32_t Picture) {
  if (ItemPicDB) ItemPicDB->SetDragIcon(static_cast<uint16_t>(Picture), 0);
}

void DrawItemDragIcon(int32_t X, int32_t Y) {
  if (ItemPicDB) ItemPicDB->DrawDragIcon(X, Y);
}

void DrawControlText(int32_t FontSize, int32_t X, int32_t Y, int32_t Style, int32_t FontColor,
                     TColor565 BackColor, int32_t WrapWidth, int32_t LineHeight,
                     const std::string& Text, bool Transparent) {
  if (!BackSurface || !ChineseRenderer || Text.empty()) return;
  Twb_Chinese& r = *ChineseRenderer;
  const uint8_t style = static_cast<uint8_t>(Style);
  switch (FontSize) {
    case 1:
      r.DrawTextMedium(X, Y, style, FontColor, BackColor, WrapWidth, LineHeight, Text,
                       *BackSurface, Transparent);
      break;
    case 2:
      r.DrawTextLarge(X, Y, style, FontColor, BackColor, WrapWidth, LineHeight, Text,
                      *BackSurface, Transparent);
      break;
    // Sizes other than 1 and 2 take the small font, here and in ControlTextWidth alike, so a text
    // is measured in the font it is drawn with.
    default:
      r.DrawText(X, Y, style, FontColor, BackColor, WrapWidth, LineHeight, Text, *BackSurface,
                 Transparent);
      break;
  }
}

// Calls static members of the renderer's class, so a text can be measured while ChineseRenderer is
// absent.
int32_t ControlTextWidth(int32_t FontSize, const std::string& Text, int32_t Style) {
  switch (FontSize) {
    case 1: return Twb_Chinese::TextWidthMedium(Text, Style);
    case 2: return Twb_Chinese::TextWidthLarge(Text, Style);
    default: return Twb_Chinese::TextWidth(Text, Style);
  }
}

void FillControlRect(const TRect& Rect, TColor565 Colour) {
  if (BackSurface) BackSurface->FillRect(Rect, Colour);
}

void AddToSceneArea(const Twb_MemSur& Picture, const TRect& Source, int32_t X, int32_t Y, TColor565 Key) {
  if (!BackSurface || !Picture.Bits) return;
  TRect src = IntersectRect(Source, Picture.Bounds());
  if (src.IsEmpty()) return;
  // What the cut took off the left or top moves the target by as much: a Source.Left of -5 becomes
  // 0 and X grows by 5, so the remaining pixels keep their places.
  X += src.Left - Source.Left;
  Y += src.Top - Source.Top;
  // The smaller of the two sizes counts, so a back surface below 800 x 490 is not written past its
  // edge.
  const TRect area{0, 0, std::min(BackSurface->Width(), SceneAreaWidth), std::min(BackSurface->Height(), SceneAreaHeight)};
  const TRect dest = IntersectRect(TRect{X, Y, X + src.Width(), Y + src.Height()}, area);
  if (dest.IsEmpty()) return;
  // The cut of the target goes back into the source. With X = -10 and a source from 0 to 50, dest
  // runs from 0 to 40 and src from 10 to 50.
  src = TRect{src.Left + dest.Left - X, src.Top + dest.Top - Y, 0, 0};
  src.Right = src.Left + dest.Width();
  src.Bottom = src.Top + dest.Height();
  const SurfaceLock lock = BackSurface->Lock();
  if (lock.Bits) BlitAdditive565(Picture.Bits, lock.Bits, src, dest.Left, dest.Top, Key, Picture.Pitch, lock.Pitch);
  // Runs even when the lock gave no bits, so each Lock here has its Unlock.
  BackSurface->Unlock();
}
