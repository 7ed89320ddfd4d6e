// Feeds the fuzz bytes to the top-ten list message (57) and to the
// refuse-receive list of message 190/4. The first byte chooses. Whatever the
// bytes, the list window holds ten entries whose names come from the body,
// and the editor's refuse page holds whole names only, its count agreeing
// with its list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chat/chat_lists.h"
#include "chat/top_ten_boards.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  if (Data[0] % 2 == 0) {
    RecvTopTenList(body);
    if (Dorv_TenBoard) {
      size_t bytes = 0;
      for (const std::string& name : Dorv_TenBoard->FEntryNames) bytes += name.size();
      Check(bytes < body.size());
      Check(!TDorv_TenBoard::TitleOfKind(uint8_t(body[0])).empty());
      Dorv_TenBoard.reset();
    }
    return 0;
  }
  TDorv_StopListen editor;
  editor.OpenPage(3, body);
  size_t bytes = 0;
  for (const std::string& name : editor.FNames) bytes += 1 + name.size();
  Check(bytes <= body.size());
  Check(editor.FCount == int32_t(editor.FNames.size()));
  Check(editor.FVisibleRows == (editor.FCount < 12 ? editor.FCount : 12));
  return 0;
}
