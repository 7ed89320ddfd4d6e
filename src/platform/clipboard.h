#pragma once
// The desktop clipboard's text, in the desktop's code page (AnsiCodePage: GB
// on a Simplified Chinese desktop), as the client's editors take typed text.
// While no SDL window exists (headless runs, tests) the clipboard is one text
// kept by the program itself.
#include <string>

namespace Clipboard {

// True when the clipboard holds a text that is not empty.
bool HasText();
// The clipboard's text converted from UTF-8; empty when there is none.
std::string GetText();
// Puts a text of the desktop's code page on the clipboard (as UTF-8).
void SetText(const std::string& Text);

}  // namespace Clipboard
