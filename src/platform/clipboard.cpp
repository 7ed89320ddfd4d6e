// The clipboard through SDL2 while its video subsystem runs, else a text of
// the program's own.
#include "platform/clipboard.h"

#include <SDL2/SDL.h>

#include "platform/code_page.h"

namespace {

std::string& OwnText() {
  static std::string text;  // UTF-8
  return text;
}

bool SdlClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::string Utf8Text() {
  if (!SdlClipboard()) return OwnText();
  if (!SDL_HasClipboardText()) return std::string();
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

}  // namespace

namespace Clipboard {

bool HasText() { return !Utf8Text().empty(); }

std::string GetText() { return CodePage::Convert(Utf8Text(), CodePage::Utf8, AnsiCodePage()); }

void SetText(const std::string& Text) {
  const std::string utf8 = CodePage::Convert(Text, AnsiCodePage(), CodePage::Utf8);
  if (SdlClipboard())
    SDL_SetClipboardText(utf8.c_str());
  else
    OwnText() = utf8;
}

}  // namespace Clipboard
