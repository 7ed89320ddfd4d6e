// Feeds the fuzz bytes to the chat window. The first byte chooses: a code-4
// chat line body through the stage controller's handler; a line of a kind
// added to the history after the rest's front was taken as a link block;
// or a block list file. Whatever the bytes, the history keeps at most 200
// rows and stored lines, each row finds its stored line, rows hold at most
// 4 links and the view stays inside the history; a block list holds whole
// records with names of at most 16 bytes and reads back as written.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_list_files.h"
#include "chat/wb_noteform.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct World {
  Twb_StageCtrl Stage;
  World() {
    GameSet = std::make_unique<Twb_GameSet>();
    for (uint8_t& on : GameSet->FChannelSwitches) on = 1;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->GetPlayer(PlayerManager->Add(2002))->FName = "Ann";
    PlayerManager->GetPlayer(PlayerManager->Add(0x01010101))->FName = "Bob";
    NoteForm = std::make_unique<Twb_NoteForm>();
    ItemTable[1].Name.Assign("sword");
    ItemTable[1].Code = 0x0101;
    ItemCodeMap[0x0101] = 1;
    Stage.FOwnId = 1001;
  }
};

void CheckHistory(const Twb_NoteForm& Form) {
  const int32_t rows = Form.RowCount(), lines = Form.StoredLineCount();
  Check(rows >= 0 && rows <= Twb_NoteForm::MaxRows);
  Check(lines >= 0 && lines <= Twb_NoteForm::MaxRows);
  Check(Form.FAcceptedLinkCount <= Twb_NoteForm::MaxLineLinks);
  for (int32_t i = 0; i < rows; ++i) {
    Check(Form.RawIndex(i) >= 0 && Form.RawIndex(i) < lines);
    Check(Form.Row(i).LinkCount <= Twb_NoteForm::MaxRowLinks);
  }
  for (int32_t i = 0; i < lines; ++i) Check(Form.StoredLine(i).size() <= 90);
  Check(Form.FTopRow >= 0 && Form.FTopRow <= std::max(0, rows - Form.FVisibleRows));
}

void CheckBlockList(const std::string& Data) {
  std::vector<TChatNameRecord> records;
  ParseBlockList(Data, records);
  Check(Data.size() < 2 || records.size() <= (Data.size() - 2) / ChatNameRecordSize);
  for (const TChatNameRecord& record : records) Check(record.Name.size() <= 16);
  std::vector<TChatNameRecord> again;
  Check(ParseBlockList(BlockListBytes(records), again) && again.size() == records.size());
  for (size_t i = 0; i < records.size(); ++i)
    Check(again[i].Id == records[i].Id && again[i].Name == records[i].Name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static World world;
  if (Size < 2) return 0;
  std::string rest(reinterpret_cast<const char*>(Data + 2), Size - 2);
  switch (Data[0] % 3) {
    case 0:
      try {
        world.Stage.OnChatLine(rest);
      } catch (const std::exception&) {
        // A body cut short ends the handling of that message only.
      }
      break;
    case 1:
      NoteForm->SetAcceptedLinks(rest);
      NoteForm->AddChatLine(rest, uint8_t(Data[1] % 17), 2002, (Data[1] & 0x80) != 0);
      break;
    default:
      CheckBlockList(rest);
      return 0;
  }
  CheckHistory(*NoteForm);
  return 0;
}
