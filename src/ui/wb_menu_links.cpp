// Item links of the chat input: putting a link's text into an editor and
// the link block that chat requests carry.
#include <algorithm>

#include "platform/app.h"
#include "ui/wb_menu_controls.h"

void InsertItemLinkText(Twb_Editor& Editor, const std::string& Text) {
  const bool atEnd = Editor.FRawCaret == Editor.FTextLength;
  const bool fits =
      !Editor.FMaxLengthOn || int32_t(Editor.FText.size() + Text.size()) <= Editor.FMaxLength;
  if (fits) Editor.FText.insert(size_t(std::clamp(Editor.FRawCaret, 0, Editor.FTextLength)), Text);
  Editor.RebuildDisplay();
  if (!fits) Editor.FLinksAllowed = 0;
  uint16_t key = atEnd ? VK_END : VK_RIGHT;
  Editor.KeyDown(key, 0);
}

void BuildChatLinkBlock(const Twb_Editor& Editor, std::string& Block) {
  Block.assign(1, char(Editor.FLinkCount));
  for (int k = 0; k < Editor.FLinkCount && k < Twb_Editor::MaxLinks; ++k)
    Block.append(reinterpret_cast<const char*>(Editor.FLinks[k].Data), 5);
}
