/*
 * Exercises the art record list by feeding it raw bytes, four to a record, and reading back its
 * rows, the queued requests and the notices. The fixture gives the own role two arts, 1001 and
 * 1002, and a test that needs more fills further slots itself. Most tests call the opener
 * directly, while the last one goes through the receive table to cover the sub-code in front of
 * the records. A list that is closed in mid-test is followed by a flush of the menu queues before
 * the next one is opened.
 */
#include "skills/windows/RecordWugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

// Art id and level, two little-endian words.
std::string Record(uint16_t Id, uint16_t Level) {
  // Low byte first: 1234 is 0x04D2 and gives D2 04, the same order in which the expected requests
  // carry the ids.
  return std::string{char(Id & 0xFF), char(Id >> 8), char(Level & 0xFF), char(Level >> 8)};
}

}  // namespace

class ArtRecordList : public ::testing::Test {
protected:
  ScopedDataFolder Data;
  void SetUp() override {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    // Only two names are registered. The scrolling test lists arts without a name here, so a row
    // depends on the role's slots and not on this table.
    KFManager->SetNameTable({KFNameRecord(1001, "太极拳"), KFNameRecord(1002, "易筋经")});
    InstallGameSeams();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MakeChatWindow();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FArts[0].Id = 1001;
    OwnRole->FArts[1].Id = 1002;
    OwnRole->FArtCount = 2;
  }
  void TearDown() override {
    // The list goes first, while the menu handler it was registered with still exists, and the
    // flush then clears what the handler has queued.
    RecordWugon.reset();
    MenuHandler->FlushQueues();
    OwnRole.reset();
    FreeChatWindow();
    MenuHandler.reset();
    KFManager.reset();
  }
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> texts;
    for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
    // Emptied after copying, so that the next call returns only notices raised since this one.
    QueuedNotices().clear();
    return texts;
  }
  ScopedRequestBuilder Requests;
};

TEST_F(ArtRecordList, ListsKnownArtsAndReportsTheOthersInOneRequest) {
  OpenArtRecordList(Record(1001, 100) + Record(1234, 10) + Record(1002, 7) + Record(4321, 3));
  ASSERT_TRUE(RecordWugon);
  EXPECT_EQ(RecordWugon->FNames, (std::vector<std::string>{GB("太极拳"), GB("易筋经")}));
  EXPECT_EQ(RecordWugon->FLevels, (std::vector<uint16_t>{100, 7}));
  // The two ids the role lacks, 1234 (D2 04) and 4321 (E1 10), share one request in message order,
  // without their levels.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("98 B5 D2 04 E1 10")});
  EXPECT_TRUE(MenuHandler->IsRegistered(RecordWugon.get()));
  EXPECT_EQ(MenuHandler->FModalForm, RecordWugon.get());
}

TEST_F(ArtRecordList, NoKnownArtOpensAnEmptyListAndAnEmptyBodyOpensNothing) {
  OpenArtRecordList(Record(1234, 10) + Record(4321, 3));
  ASSERT_TRUE(RecordWugon);
  EXPECT_EQ(RecordWugon->FRowCount, 0);
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("98 B5 D2 04 E1 10")});
  RecordWugon->Close();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(RecordWugon);

  Requests.Clear();
  OpenArtRecordList("");
  EXPECT_FALSE(RecordWugon);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("目前没有任何武功记录")});
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(ArtRecordList, ASecondMessageWhileOpenIsIgnoredAndACutRecordIsDropped) {
  // The tail holds id 1001 (E9 03) and a single level byte. At three bytes it is short of a
  // record, so it adds no row and reports no unknown id.
  OpenArtRecordList(Record(1001, 100) + std::string("\xE9\x03\x05", 3));
  ASSERT_TRUE(RecordWugon);
  EXPECT_EQ(RecordWugon->FRowCount, 1);
  EXPECT_TRUE(Requests.Queued().empty());
  OpenArtRecordList(Record(1002, 7));
  EXPECT_EQ(RecordWugon->FRowCount, 1);
}

TEST_F(ArtRecordList, ElevenRowsScrollTenDoNot) {
  // Slots 2 to 10 receive ids 1003 to 1011, which makes all eleven listed arts known to the role.
  for (int i = 2; i < 11; ++i) OwnRole->FArts[i].Id = uint16_t(1001 + i);
  OwnRole->FArtCount = 11;
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += Record(uint16_t(1001 + i), 1);
  OpenArtRecordList(ten);
  ASSERT_TRUE(RecordWugon);
  EXPECT_EQ(RecordWugon->FVisibleRows, 10);
  RecordWugon->LineDown();
  EXPECT_EQ(RecordWugon->FTopRow, 0);
  RecordWugon->Close();
  MenuHandler->FlushQueues();

  OpenArtRecordList(ten + Record(1011, 1));
  ASSERT_TRUE(RecordWugon);
  EXPECT_EQ(RecordWugon->FRowCount, 11);
  RecordWugon->LineDown();
  EXPECT_EQ(RecordWugon->FTopRow, 1);
  RecordWugon->LineDown();
  // With 11 rows and 10 visible the top row can reach 11 - 10 = 1 at most, so a second step stays
  // there.
  EXPECT_EQ(RecordWugon->FTopRow, 1);
  // A press on the first shown row chooses the second record.
  RecordWugon->MouseDown(0, RecordWugon->FLeft + 20, RecordWugon->FTop + 75);
  // Shown row 0 plus top row 1 gives record index 1.
  EXPECT_EQ(RecordWugon->FChosenRow, 1);
}

TEST_F(ArtRecordList, MessageCarriesTheRecordsAfterItsSubCode) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  // Sub-code 6 must leave the list closed, and 5 opens it. A level of exactly 100 shows that the
  // sub-code byte was taken off before the records were cut.
  table.Dispatch(stage, 184, "\x06" + Record(1001, 100));
  EXPECT_FALSE(RecordWugon);
  table.Dispatch(stage, 184, "\x05" + Record(1001, 100));
  ASSERT_TRUE(RecordWugon);
  EXPECT_EQ(RecordWugon->FLevels, std::vector<uint16_t>{100});
}
