#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/code_page.h"

namespace {
ScopedMessageRecorder* ActiveRecorder = nullptr;
bool ToConsole = false;
}  // namespace

void SetMessageBoxesToConsole(bool console) { ToConsole = console; }

ScopedMessageRecorder::ScopedMessageRecorder() : FPrevious(ActiveRecorder) {
  ActiveRecorder = this;
}

ScopedMessageRecorder::~ScopedMessageRecorder() { ActiveRecorder = FPrevious; }

void ShowMessage(const std::string& text) {
  const std::string utf8 = CodePage::Convert(text, AnsiCodePage(), CodePage::Utf8);
  if (ActiveRecorder) {
    ActiveRecorder->Texts.push_back(text);
    ActiveRecorder->Utf8Texts.push_back(utf8);
    return;
  }
  if (ToConsole) {
    std::fprintf(stderr, "%s\n", utf8.c_str());
    return;
  }
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "hoxclient", utf8.c_str(), nullptr) != 0)
    std::fprintf(stderr, "%s\n", utf8.c_str());  // no desktop to show it on
}
