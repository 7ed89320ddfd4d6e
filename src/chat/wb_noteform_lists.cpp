// The block and friend entries of the speaker menu and the friend notice.
#include <algorithm>

#include "chat/chat_list_files.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "platform/errors.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/wb_gameset.h"
#include "world/wb_player.h"

namespace {

// Keeps the player's block and friend lists in step between memory and disk, and answers questions
// from them. The speaker menu's entries work on FSpeakerId and FSpeakerRow, which the right click
// on a chat row sets beforehand. Blocking starts from the list on disk, while befriending starts
// from the lists in GameSet; both then rewrite the whole record file. Blocked players are matched
// by id, friends by name.
const Twb_Player* FindPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

// The record file is written whole under a temporary name first; only then
// does the older text form go.
void WriteList(const std::string& RecordFile, const std::string& TextFile,
               const std::string& Data) {
  Files::WriteAllAtomic(RecordFile, Data);
  if (Files::FileExists(TextFile)) Files::DeleteFile(TextFile);
}

}  // namespace

void Twb_NoteForm::BlockSpeaker() {
  const std::string recordFile = BlockListFileName(false);
  const std::string textFile = BlockListFileName(true);
  std::vector<std::string> ids, names;
  if (Files::FileExists(recordFile)) {
    // A damaged record file is left as it is: rewriting it from what could
    // be read would drop the records that could not.
    std::vector<TChatNameRecord> records;
    if (!ParseBlockList(Files::ReadAll(recordFile), records)) {
      AddNotice(GB("读档不完整"), 0);
      return;
    }
    // The list in memory is refreshed even if the function later returns because the speaker is
    // unknown or already blocked.
    FBlockList = records;
    for (const TChatNameRecord& record : FBlockList) {
      ids.push_back(std::to_string(record.Id));
      names.push_back(record.Name);
    }
  } else if (Files::FileExists(textFile)) {
    try {
      ReadBlockListText(Files::ReadAll(textFile), ids, names);
    } catch (const Exception&) {
      AddNotice(GB("读档不完整"), 0);
    }
  }
  const Twb_Player* speaker = FindPlayer(FSpeakerId);
  if (!speaker) return;
  // Ids are compared as decimal text, the form in which both file readers leave them in ids.
  if (std::find(ids.begin(), ids.end(), std::to_string(FSpeakerId)) != ids.end()) {
    AddNotice(GB("已经设定过"), 0);
    return;
  }
  ids.push_back(std::to_string(FSpeakerId));
  names.push_back(speaker->GetName());
  // An id that is no number is written as 0 and blocks nobody.
  FBlockList.clear();
  std::vector<std::string> blocked;
  // ids and names are parallel, so each entry added to one needs its partner in the other. An
  // entry whose id does not parse stays in the file but is kept out of FBlockIds.
  for (size_t i = 0; i < ids.size(); ++i) {
    TChatNameRecord record;
    if (ParseListId(ids[i], record.Id)) blocked.push_back(ids[i]);
    record.Name = names[i].substr(0, 16);
    FBlockList.push_back(record);
  }
  if (GameSet) GameSet->FBlockIds = blocked;
  WriteList(recordFile, textFile, BlockListBytes(FBlockList));
}

void Twb_NoteForm::BefriendSpeaker() {
  const Twb_Player* speaker = FindPlayer(FSpeakerId);
  if (!speaker || IsReservedPlayerId(FSpeakerId) || !GameSet) return;
  // This is a reference into GameSet, so the push below changes the live list. Names, marks and
  // ids share one index.
  auto& names = GameSet->FFriendNames;
  if (std::find(names.begin(), names.end(), speaker->GetName()) != names.end()) {
    AddNotice(GB("已经设定过"), 0);
    return;
  }
  names.push_back(speaker->GetName());
  // This mark is not the one FriendChatRecipients looks for, so a new friend gets no friend chat
  // until the mark is changed.
  GameSet->FFriendMarks.push_back("__");
  GameSet->FFriendIds.push_back(std::to_string(FSpeakerId));
  std::vector<TFriendRecord> records;
  for (size_t i = 0; i < names.size(); ++i) {
    TFriendRecord record;
    // The marks and ids may be shorter than the names, so each is tested before use and a missing
    // mark is written as the plain one.
    record.Mark = i < GameSet->FFriendMarks.size() ? GameSet->FFriendMarks[i] : "__";
    record.Name = names[i];
    if (i < GameSet->FFriendIds.size()) ParseListId(GameSet->FFriendIds[i], record.Id);
    records.push_back(record);
  }
  WriteList(FriendListFileName(false), FriendListFileName(true), FriendListBytes(records));
}

// Ids 100 to 300, both included, give no notice. Flag 1 announces a friend coming online and every
// other value one going offline, and in both cases PlayerManager must still know the player to
// supply the name.
void NotifyFriendOnline(int32_t Id, uint8_t Flag) {
  if (Id >= 100 && Id <= 300) return;
  const Twb_Player* player = FindPlayer(Id);
  if (!player || !GameSet) return;
  const auto& names = GameSet->FFriendNames;
  if (std::find(names.begin(), names.end(), player->GetName()) == names.end()) return;
  Notice(GB("好友：") + player->GetName() + GB(Flag == 1 ? "  上线罗！" : "  下线罗！"));
}

void Twb_NoteForm::CopySpeakerLine() const {
  if (FSpeakerRow < 0 || FSpeakerRow >= RowCount()) return;
  // Rows wrapped from one line share its index, so the whole line is copied whichever of its rows
  // was clicked.
  const int32_t line = RawIndex(FSpeakerRow);
  if (line < 0 || line >= StoredLineCount()) return;
  const std::string& text = StoredLine(line);
  // The stored lines are GB already: they go as they are.
  Clipboard::SetText(text);
}

std::vector<int32_t> FriendChatRecipients() {
  std::vector<int32_t> ids;
  if (!GameSet || !PlayerManager) return ids;
  static const std::string partner = GB("“");
  const auto& names = GameSet->FFriendNames;
  const auto& marks = GameSet->FFriendMarks;
  // Stops at the shorter of the two lists or at 255 ids. Marked friends whom PlayerManager cannot
  // find are left out and do not count towards the limit.
  for (size_t i = 0; i < names.size() && i < marks.size() && ids.size() < 255; ++i) {
    if (marks[i] != partner) continue;
    if (const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOfName(names[i])))
      ids.push_back(player->FId);
  }
  return ids;
}
