// Drives a one-line editor with the fuzz bytes: the first bytes choose its
// width, limit, digit range and alignment, then each byte is a typed
// character, an editing key or a pasted item link. After every step the
// caret and the view must stay inside the texts, and painting (with nothing
// to draw on) takes its slice of the shown text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app.h"
#include "ui/wb_menu_controls.h"

namespace {

void Check(const Twb_Editor& E) {
  if (E.FTextLength != int32_t(E.FText.size()) || E.FDisplayLength != int32_t(E.FDisplayText.size()))
    __builtin_trap();
  if (E.FCaret < 0 || E.FCaret > E.FDisplayLength || E.FRawCaret < 0 || E.FRawCaret > E.FTextLength)
    __builtin_trap();
  if (E.FCaretCol < 0 || E.FCaretCol > E.FVisibleChars) __builtin_trap();
  if (E.FLinkCount > Twb_Editor::MaxLinks) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Twb_Editor editor(nullptr);
  editor.SetAlignment(data[0] & 1 ? 2 : 0);
  editor.SetFontSize(uint8_t(data[0] >> 1) % 3);
  editor.SetBounds(0, 0, 20 + data[1], 15);
  editor.SetMaxLength(data[2] & 0x3F);
  if (data[3] & 1) {
    editor.SetNumbersOnly(1);
    editor.FMinValue = data[3] >> 4;
    editor.FMaxValue = (data[3] >> 1) * 1000;
  }
  static const uint16_t keys[] = {VK_BACK,  VK_TAB,  VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT,
                                  VK_END,   VK_HOME, VK_LEFT,   VK_RIGHT,  VK_INSERT, VK_DELETE};
  for (size_t i = 4; i < size; ++i) {
    const uint8_t b = data[i];
    if (b == 0xFF && i + 1 < size) {
      uint16_t key = keys[data[++i] % (sizeof keys / sizeof keys[0])];
      editor.KeyDown(key, 0);
    } else if (b == 0xFE && i + 5 < size) {
      InsertItemLinkText(editor, std::string(1, '\0') +
                                     std::string(reinterpret_cast<const char*>(data + i + 1), 5));
      i += 5;
    } else if (b == 0xFD) {
      editor.SetText(std::string(reinterpret_cast<const char*>(data + i + 1), size - i - 1));
      i = size;
    } else {
      editor.KeyPress(b);
    }
    Check(editor);
    editor.Paint();
  }
  std::string block;
  BuildChatLinkBlock(editor, block);
  if (block.size() != 1 + 5 * size_t(editor.FLinkCount)) __builtin_trap();
  return 0;
}
