#include "platform/cursors.h"

#include <SDL2/SDL.h>

#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

namespace {

// The SDL cursors are made only while a window's video device is up.
bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

SDL_Cursor* MakeColourCursor(const TCursorImage& Image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(Image.Pixels.data()), Image.Width, Image.Height, 32, Image.Width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, Image.HotX, Image.HotY);
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace

// The SDL cursors of one slot's frames; a frame SDL refused stays null and
// shows the system arrow.
struct CursorTable::Native {
  std::vector<SDL_Cursor*> Frames;
  ~Native() {
    // Closing the video device frees every cursor SDL made.
    if (!VideoUp()) return;
    for (SDL_Cursor* cursor : Frames)
      if (cursor) SDL_FreeCursor(cursor);
  }
};

CursorTable::CursorTable() = default;

CursorTable::~CursorTable() {
  // The shown cursor must not be freed while SDL still shows it.
  if (!VideoUp()) return;
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
}

bool CursorTable::Load(int32_t Slot, const std::string& Path) {
  ++FLoadCount;
  const bool shown = Slot == FApplied;
  if (shown && VideoUp()) SDL_SetCursor(SDL_GetDefaultCursor());
  TSlot& slot = FSlots[Slot];
  slot.File = Path;
  slot.Cursor.reset();
  slot.Shown.reset();
  bool loaded = false;
  try {
    slot.Cursor = std::make_unique<TCursorAnimation>(ParseCursorFile(Files::ReadAll(Path)));
    loaded = true;
  } catch (const Exception&) {
    // A file that cannot be read leaves its slot without a cursor.
  }
  if (shown) Apply(Slot);
  return loaded;
}

bool CursorTable::HasCursor(int32_t Slot) const { return Animation(Slot) != nullptr; }

std::string CursorTable::FileOf(int32_t Slot) const {
  const auto it = FSlots.find(Slot);
  return it == FSlots.end() ? std::string() : it->second.File;
}

const TCursorAnimation* CursorTable::Animation(int32_t Slot) const {
  if (Slot == 0) return nullptr;
  const auto it = FSlots.find(Slot);
  return it == FSlots.end() ? nullptr : it->second.Cursor.get();
}

void CursorTable::Apply(int32_t Slot) {
  FApplied = Slot;
  FStep = 0;
  FStepStarted = false;
  ShowStep();
}

void CursorTable::Animate(uint32_t Now) {
  const TCursorAnimation* cursor = Animation(FApplied);
  if (!cursor || cursor->Steps.size() < 2) return;
  if (!FStepStarted) {
    FStepStarted = true;
    FStepStart = Now;
    return;
  }
  // Whole rounds are skipped at once, so a long pause costs no loop.
  uint64_t round = 0;
  for (const TCursorStep& step : cursor->Steps) round += step.DurationMs > 0 ? step.DurationMs : 1;
  uint32_t elapsed = Now - FStepStart;
  const int32_t before = FStep;
  if (elapsed >= round) {
    const uint32_t skipped = uint32_t(elapsed / round * round);
    FStepStart += skipped;
    elapsed -= skipped;
  }
  for (;;) {
    const uint32_t duration = cursor->Steps[size_t(FStep)].DurationMs;
    const uint32_t length = duration > 0 ? duration : 1;
    if (elapsed < length) break;
    elapsed -= length;
    FStepStart += length;
    FStep = (FStep + 1) % int32_t(cursor->Steps.size());
  }
  if (FStep != before) ShowStep();
}

void CursorTable::ShowStep() {
  const auto it = FSlots.find(FApplied);
  const bool hasCursor = FApplied != 0 && it != FSlots.end() && it->second.Cursor;
  FShown = FApplied == HiddenCursor ? TShownPointer::Hidden : hasCursor ? TShownPointer::Cursor : TShownPointer::Arrow;
  if (!VideoUp()) return;
  SDL_ShowCursor(FShown == TShownPointer::Hidden ? SDL_DISABLE : SDL_ENABLE);
  if (!hasCursor) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  TSlot& slot = it->second;
  if (!slot.Shown) {
    slot.Shown = std::make_unique<Native>();
    for (const TCursorImage& frame : slot.Cursor->Frames)
      slot.Shown->Frames.push_back(MakeColourCursor(frame));
  }
  const int32_t frame = slot.Cursor->Steps[size_t(FStep)].Frame;
  SDL_Cursor* cursor = slot.Shown->Frames[size_t(frame)];
  SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
}
