// Character drawing: a figure's body and up to three worn item layers, one
// over another in the figure's order, with a shadow or a marker underneath;
// creature figures go to the creature drawing.
#include "engine/groleuse.h"
#include "engine/wb_range.h"
#include "engine/wb_graph.h"

namespace {

bool IsCreatureFigure(uint8_t Figure) {
  return InRange(Figure, 11, 18) || InRange(Figure, 138, 145) || Figure == 250;
}

bool IsAcceptedFigure(uint8_t Figure) {
  return InRange(Figure, 1, 18) || InRange(Figure, 20, 25) || InRange(Figure, 128, 151) ||
         Figure == 250;
}

uint8_t RemapAction(uint8_t Figure, uint8_t Action) {
  if (Figure == 1 || Figure == 2 || Figure == 128) return Action;
  if (Action == 3 && (InRange(Figure, 6, 8) || InRange(Figure, 132, 134))) Action = 2;
  if (Action == 5 || Action == 6) Action = 4;
  if ((InRange(Figure, 20, 25) || InRange(Figure, 146, 151)) && (Action == 2 || Action == 3))
    Action = 4;
  return Action;
}

// How far a figure stands lower than the others, at full and three-quarter size.
int32_t FigureLift(uint8_t Figure, bool Full) {
  switch (Figure) {
    case 3: return Full ? 6 : 4;
    case 4:
    case 129: return Full ? 9 : 6;
    case 130: return Full ? 10 : 7;
    default: return 0;
  }
}

// The frame record and pixels of frame F of a cached set, or nullptr past
// the frames it holds.
template <class TSet>
const TCpFrame* SetFrame(const TSet& Set, int32_t F) {
  return F >= 0 && F < Set.FrameCount ? &Set.Frames[F] : nullptr;
}

// The first item code: an empty first slot wears the default clothes, and
// 65534 wears nothing there.
void RewriteFirstCode(uint16_t (&Codes)[3]) {
  if (Codes[0] == 0) Codes[0] = 65535;
  else if (Codes[0] == 65534) Codes[0] = 0;
}

}  // namespace

namespace {

// What every pass of one character draw shares.
struct TRoleDraw {
  Tmainrole& Role;
  int32_t X, Y;  // Y is the anchor's Y, lift included
  THitTarget* HitObject;
  uint8_t Figure, Action;
  int32_t Direction, Frame, Tint;
  Twb_PlainPic& Target;
  bool Full;

  // Draws frame Frame of body (Body) or layer set Slot at its place (moved
  // down by Down): from the set's kept 16-bit conversion, the mesh and the
  // key applied at the blit; converted in the frame buffer only when the
  // cache's budget has no room for a conversion.
  void Frame8(bool Body, int32_t Slot, const TColor565* Palette, bool Mesh, int32_t Down) {
    const TRoleFrameSet& set = Body ? static_cast<const TRoleFrameSet&>(Role.FBodyCache[Slot])
                                    : static_cast<const TRoleFrameSet&>(Role.FLayerCache[Slot]);
    const TCpFrame* r = SetFrame(set, Frame);
    if (!r || !Palette) return;
    const int32_t x = X + ScaledOffset(r->OffsetX, Full);
    const int32_t y = Y + ScaledOffset(r->OffsetY, Full) + Down;
    Tsarnmem8bit& buffer = *Role.FFrameBuffer;
    bool mesh = false;
    int32_t tint = 0;
    Tsarnmem8bit::SplitMode(Full, Mesh, Tint, mesh, tint);
    Tmainrole::TExpandedFrame kept;
    if (Body ? Role.ExpandedBodyFrame(Slot, Frame, Palette, tint, Full, kept)
             : Role.ExpandedLayerFrame(Slot, Frame, Palette, tint, Full, kept)) {
      if (mesh)
        buffer.BlitMeshPixels(kept.Pixels, kept.Width, kept.Height, x, y, HitObject, Target);
      else
        buffer.BlitPixels(kept.Pixels, kept.Width, kept.Height, x, y, HitObject, 1, Target);
      return;
    }
    if (Full)
      buffer.Expand(x, y, Mesh, r->Width, r->Height, set.FramePixels[Frame], Palette, Tint);
    else
      buffer.ExpandSmall(x, y, Mesh, r->Width, r->Height, set.FramePixels[Frame], Palette, Tint);
    buffer.Blit(x, y, HitObject, 1, Target);
  }

  void Shadow(int32_t Down) {
    int32_t slot = -1;
    Role.LoadBodyFrames(Figure, Action, Direction, 1, slot);
    if (slot < 0) return;
    Frame8(true, slot, Role.FBodyCache[slot].Palette, true, Down);
  }

  // The top of the body frame, which places the markers under a fighter.
  int32_t BodyOffsetY() {
    int32_t slot = -1;
    Role.LoadBodyFrames(Figure, Action, Direction, 0, slot);
    if (slot < 0) return 0;
    const TCpFrame* r = SetFrame(Role.FBodyCache[slot], Frame);
    return r ? ScaledOffset(r->OffsetY, Full) : 0;
  }

  void Marker(int32_t Picture, int32_t MarkerY, bool SmallPicture) {
    if (SmallPicture)  // the three-quarter draw moves up by 39 first
      Role.DrawFrameSmall(X, MarkerY + 39, HitObject, Picture, 4, 0, 0, Target, Tint, false);
    else
      Role.DrawFrame(X, MarkerY, HitObject, Picture, 4, 0, 0, Target, Tint, false);
  }

  void Under(uint8_t Kind, uint8_t Lift) {
    if (Full) {
      switch (Kind) {
        case 0: Shadow(0); break;
        case 1:
        case 2:
        case 3: Marker(66001 + Kind, Y + 15 + BodyOffsetY(), false); break;
        case 4: Marker(66002, Y + 51, false); break;
        case 5: Shadow(Lift); break;
        default: break;
      }
      return;
    }
    switch (Kind) {
      case 0: Shadow(0); break;
      case 1:
      case 2:
      case 3: Marker(66001 + Kind, Y + 11 + BodyOffsetY(), Kind == 1); break;
      case 4: Shadow(Lift); break;
      default: break;
    }
  }

  void Passes(const uint16_t (&Codes)[3], bool SkipBody, bool DrawLayers) {
    uint16_t order[4] = {0, 1, 2, 3};
    GetLayerOrder(Figure, Direction, order);
    for (uint16_t pass : order) {
      int32_t slot = -1;
      if (pass == 0) {
        if (SkipBody) continue;
        Role.LoadBodyFrames(Figure, Action, Direction, 0, slot);
        if (slot < 0) continue;
        Frame8(true, slot, Role.FBodyCache[slot].Palette, false, 0);
      } else {
        if (!DrawLayers) continue;
        int32_t variant = 0;
        Role.LoadLayerFrames(Figure, Action, Direction, Codes[pass - 1], slot, variant);
        if (slot < 0) continue;
        Frame8(false, slot, Role.LayerPalette(Role.FLayerCache[slot], variant), false, 0);
      }
    }
  }
};

}  // namespace

void Tmainrole::DrawRole(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Figure, uint8_t Action,
                         int32_t Direction, int32_t Frame, uint16_t (&Codes)[3],
                         Twb_PlainPic& Target, int32_t Tint, bool SkipBody, bool DrawUnder,
                         bool DrawLayers, int32_t /*Reserved*/, uint8_t UnderKind, uint8_t Lift) {
  if (!IsAcceptedFigure(Figure)) return;
  if (IsCreatureFigure(Figure)) {
    int32_t id = Figure;
    FigureToSpriteId(id);
    DrawSprite(X, Y, HitObject, id, Action == 7 ? 2 : Action, Direction, Frame, Target, 0, false,
               1, 1, 0, 0);
    return;
  }
  Action = RemapAction(Figure, Action);
  const int32_t y = Y - 56 + FigureLift(Figure, true);
  if (Direction < 0 || Direction > 7) Direction = 4;
  RewriteFirstCode(Codes);
  TRoleDraw draw{*this, X, y, HitObject, Figure, Action, Direction, Frame, Tint, Target, true};
  if (DrawUnder) draw.Under(UnderKind, Lift);
  draw.Passes(Codes, SkipBody, DrawLayers);
}

void Tmainrole::DrawRoleSmall(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Figure,
                              uint8_t Action, int32_t Direction, int32_t Frame,
                              uint16_t (&Codes)[3], Twb_PlainPic& Target, int32_t Tint,
                              bool SkipBody, bool DrawUnder, bool DrawLayers,
                              int32_t /*Reserved*/, uint8_t UnderKind, uint8_t Lift) {
  if (!IsAcceptedFigure(Figure)) return;
  if (IsCreatureFigure(Figure)) {
    int32_t id = Figure;
    FigureToSpriteId(id);
    DrawSpriteSmall(X, Y, HitObject, id, Action == 7 ? 2 : Action, Direction, Frame, Target, 0,
                    false, 1, 1, 0, 0);
    return;
  }
  Action = RemapAction(Figure, Action);
  const int32_t y = Y - 42 + FigureLift(Figure, false);
  if (Direction < 0 || Direction > 7) Direction = 4;
  RewriteFirstCode(Codes);
  TRoleDraw draw{*this, X, y, HitObject, Figure, Action, Direction, Frame, Tint, Target, false};
  if (DrawUnder) draw.Under(UnderKind, Lift);
  draw.Passes(Codes, SkipBody, DrawLayers);
}

void Tmainrole::DrawRoleToSurface(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Figure,
                                  uint8_t Action, int32_t Direction, int32_t Frame,
                                  uint16_t (&Codes)[3], ::Surface& Display,
                                  const TRect& ClipRect, int32_t Tint, bool SkipBody) {
  if (IsCreatureFigure(Figure)) {
    int32_t id = Figure;
    FigureToSpriteId(id);
    DrawSpriteToSurface(X, Y, HitObject, id, Action == 7 ? 2 : Action, Direction, Frame, Display,
                        TRect{}, 0);
    return;
  }
  Action = RemapAction(Figure, Action);
  const int32_t y = Y - 56 + FigureLift(Figure, true);
  if (Direction < 0 || Direction > 7) Direction = 4;
  RewriteFirstCode(Codes);
  uint16_t order[4] = {0, 1, 2, 3};
  GetLayerOrder(Figure, Direction, order);
  // Figures without pictures find no entry, so nothing is drawn for them.
  for (uint16_t pass : order) {
    int32_t slot = -1;
    const TCpFrame* r = nullptr;
    const uint8_t* pixels = nullptr;
    const TColor565* palette = nullptr;
    if (pass == 0) {
      if (SkipBody) continue;
      LoadBodyFrames(Figure, Action, Direction, 0, slot);
      if (slot < 0) continue;
      const TBodyFrameSet& set = FBodyCache[slot];
      r = SetFrame(set, Frame);
      if (r) pixels = set.FramePixels[Frame], palette = set.Palette;
    } else {
      int32_t variant = 0;
      LoadLayerFrames(Figure, Action, Direction, Codes[pass - 1], slot, variant);
      if (slot < 0) continue;
      const TLayerFrameSet& set = FLayerCache[slot];
      r = SetFrame(set, Frame);
      if (r) pixels = set.FramePixels[Frame], palette = LayerPalette(set, variant);
    }
    if (!r || !palette) continue;
    FFrameBuffer->Expand(0, 0, 0, r->Width, r->Height, pixels, palette, Tint);
    PutFrameOnSurface(*FFrameBuffer, Display, X + r->OffsetX, y + r->OffsetY, ClipRect);
  }
}
