/*
 * Gathers the rows for the text input's drop-down and shows them in a pop-up list. OpenList fills
 * the list window either with organisation names or, after loading the editor's friend page and
 * hiding the editor again, with what ReadFriendNames takes from the friend file. Names and marks
 * are pushed in pairs, so row i of one column belongs to row i of the other. The window counts its
 * rows when it opens, so filling has to come first.
 */
#include "chat/chat_lists.h"

#include <algorithm>

#include "chat/notice.h"
#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/wb_gameset.h"
#include "ui/tul_textinput.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_StopListen> Dorv_StopListen;

namespace {

constexpr size_t FriendNameAt = 3;  // a length byte and up to 16 bytes
constexpr size_t MaxNameLength = 16;

// A friend's name on the list: unknown to the player directory without a
// mark, known outside its reserved ids as online; known inside them left out.
void AddFriend(const std::string& Name, std::vector<std::string>& Names,
               std::vector<std::string>& Marks) {
  // Without a player directory the pointer stays null, so every name is listed, without a mark.
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) {
    Names.push_back(Name);
    Marks.emplace_back();
  } else if (!IsReservedPlayerId(player->FId)) {
    Names.push_back(Name);
    Marks.push_back(GB("[上线中]"));
  }
}

}  // namespace

void ReadFriendNames(std::vector<std::string>& Names, std::vector<std::string>& Marks) {
  const std::string records = FriendListFileName(false), text = FriendListFileName(true);
  try {
    // The older text list is read only when no record file exists; a record file too short to hold
    // its count still wins and gives no names.
    if (Files::FileExists(records)) {
      const std::string data = Files::ReadAll(records);
      if (data.size() < 2) return;
      const size_t declared = RecordReader(data).U16();
      // A file that ends before its declared records ends the list there.
      const size_t count = std::min(declared, (data.size() - 2) / FriendRecordSize);
      for (size_t i = 0; i < count; ++i) {
        const size_t at = 2 + i * FriendRecordSize + FriendNameAt;
        const size_t length = static_cast<uint8_t>(data[at]);
        // A bad length byte skips this record alone; the next one is found by its index, not by
        // this length.
        if (length < 1 || length > MaxNameLength) continue;
        AddFriend(data.substr(at + 1, length), Names, Marks);
      }
    } else if (Files::FileExists(text)) {
      for (const std::string& line : Files::SplitTextLines(Files::ReadAll(text))) {
        if (line.empty() || line.size() > MaxNameLength) continue;
        const std::string name = Trim(line);
        if (!name.empty()) AddFriend(name, Names, Marks);
      }
    }
  } catch (const EInOutError&) {
    // Names added before the error stay in both lists, still paired.
    Notice(GB("读档不完整"), 0);
  }
}

namespace {

class FriendLists final : public TFriendListGame {
public:
  std::unique_ptr<Twb_PopForm> MakeList(const std::string& PictureName) override {
    return std::make_unique<Ttul_AirLightList>(PictureName);
  }
  void ResetList(Twb_PopForm& List) override {
    // The cast is unchecked, so List must be a window that MakeList built.
    auto& list = static_cast<Ttul_AirLightList&>(List);
    list.FTopRow = 0;
    list.FSelected = -1;
    list.PlaceThumb();
  }
  void OpenList(Twb_PopForm& List, uint8_t Kind) override {
    auto& list = static_cast<Ttul_AirLightList&>(List);
    list.FRows = 16;
    list.FItems.clear();
    list.FSecondColumn.clear();
    list.FShowSecond = 0;
    if (Kind == 2) {
      // Each organisation gets an empty second entry to keep the columns the same length, though
      // FShowSecond stays 0.
      for (int i = 0; OrgManager && i < std::min(OrgManager->Count(), Twb_OrgManager::kCapacity);
           ++i) {
        list.FItems.push_back(OrgManager->GetName(i));
        list.FSecondColumn.emplace_back();
      }
    } else {
      // Opening the chat-list editor on its friend page brings the friend file
      // up to date.
      if (!Dorv_StopListen) {
        // The editor must exist and be known to the menu handler before OpenPage makes it modal.
        Dorv_StopListen = std::make_unique<TDorv_StopListen>();
        if (MenuHandler) MenuHandler->AddForm(Dorv_StopListen.get());
      }
      Dorv_StopListen->OpenPage(2, std::string());
      if (MenuHandler) MenuHandler->HideForm(Dorv_StopListen.get());
      ReadFriendNames(list.FItems, list.FSecondColumn);
      list.FShowSecond = 1;
    }
    // Open comes last because it copies the row count from FItems and releases a form that is
    // still modal; mode 3 sends a click to the text input.
    list.Open(3);
  }
};

}  // namespace

TFriendListGame& ChatFriendLists() {
  static FriendLists lists;
  return lists;
}
