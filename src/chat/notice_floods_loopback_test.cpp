// A server repeating a notice at will, end to end: the headless stage against
// the local test gateway. After the world entry the gateway floods, in turn,
// the mail result 26/3 (a ticker notice), the important-notice strip's
// standing text 188 'B', the death and killer lines of 20 kind 2 (kept in
// their lists and shown in the second window) and the system lines of 20
// kind 3 (the chat window's history), each 400 times (twice the largest
// bound) with a 60,000-byte text, and ends each flood with one short message
// of its kind. Every queue stays at its bound, every text kept is cut on a character boundary, and
// the short message is the newest one kept and shown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "chat/important_mes.h"
#include "chat/notice_ticker.h"
#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/world_loopback.h"

namespace {

// The world entry with the settings the game holds (the channel and option
// switches go out), then 400 messages of a 60,000-byte text of "某" (with a fixed start or end),
// then the short one.
const std::string FloodScenario = WorldEntrySentOnMap(1201, 100, 100) + R"(
  {"expect": {"code": 42}, "optional": true},
  {"expect": {"code": 36}},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"send": [{"code": 26, "fields": [["u8", 3], ["text", {"repeat": "某", "bytes": 60000}]]}], "repeat": 400},
  {"send": [{"code": 26, "fields": [["u8", 3], ["text", "甲一"]]}]},
  {"send": [{"code": 188, "fields": [["hex", "42"], ["text", {"repeat": "某", "bytes": 60000}]]}], "repeat": 400},
  {"send": [{"code": 188, "fields": [["hex", "42"], ["text", "今晚八点举行门派生死战"]]}]},
  {"send": [{"code": 20, "fields": [["u8", 2], ["text", {"repeat": "某", "bytes": 59992}], ["text", "将你杀死"]]}], "repeat": 400},
  {"send": [{"code": 20, "fields": [["u8", 2], ["text", "甲一将你杀死"]]}]},
  {"send": [{"code": 20, "fields": [["u8", 2], ["text", "你杀死"], ["text", {"repeat": "某", "bytes": 59994}]]}], "repeat": 400},
  {"send": [{"code": 20, "fields": [["u8", 2], ["text", "你杀死甲一"]]}]},
  {"send": [{"code": 20, "fields": [["u8", 3], ["text", {"repeat": "某", "bytes": 60000}]]}], "repeat": 400},
  {"send": [{"code": 20, "fields": [["u8", 3], ["text", "比武结束"]]}]},
  {"expect_close": {}}
]})";

// Every text is whole "某" characters, MaxBytes at most and no fewer than
// one character less.
::testing::AssertionResult CutWhole(const std::string& Text, size_t MaxBytes) {
  const std::string unit = GB("某");
  if (Text.size() > MaxBytes || Text.size() + unit.size() <= MaxBytes)
    return ::testing::AssertionFailure() << Text.size() << " bytes for " << MaxBytes;
  for (size_t i = 0; i < Text.size(); i += unit.size())
    if (Text.compare(i, unit.size(), unit) != 0)
      return ::testing::AssertionFailure() << "a character split at " << i;
  return ::testing::AssertionSuccess();
}

// The note's text after its time stamp (the last ':', which no GB byte of
// these texts holds).
std::string NoteText(const std::string& Note) {
  const size_t colon = Note.rfind(':');
  return colon == std::string::npos ? std::string() : Note.substr(colon + 1);
}

class NoticeFloodsLoopback : public WorldLoopback {
protected:
  // The settings the game makes at its start (the stage fixture frees them).
  void SetUp() override {
    WorldLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
  }
};

TEST_F(NoticeFloodsLoopback, EveryQueueKeepsItsNewestEntriesCutToWhatItShows) {
  GatewayProcess gateway(FloodScenario, 1800);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(ImportantMes);
  ASSERT_TRUE(GameSet);
  const std::string killed = GB("甲一将你杀死"), killer = GB("你杀死甲一");
  const std::string systemLine = GB("系统讯息: ") + GB("比武结束");
  // Two thousand 60,000-byte messages: under a loaded machine this takes
  // minutes, so the hang guard is the gateway's own.
  ASSERT_TRUE(RunUntil([&] { return NoteForm->LastStoredLine() == systemLine; }, std::chrono::minutes(30)))
      << gateway.Output();

  // The chat window's ticker: the newest 50, the mail result last.
  const std::vector<TTickerNotice>& notices = NoteForm->FNotices;
  ASSERT_EQ(notices.size(), MaxTickerNotices);
  EXPECT_EQ(notices.back().Text, GB("信件已成功寄给：甲一"));
  const std::string sent = GB("信件已成功寄给：");
  const std::string& flooded = notices[notices.size() - 2].Text;
  ASSERT_EQ(flooded.compare(0, sent.size(), sent), 0);
  EXPECT_TRUE(CutWhole(flooded.substr(sent.size()), MaxTickerTextBytes - sent.size()));

  // The strip: its standing text is the newest, the queue at its bound.
  EXPECT_EQ(ImportantMes->FStandingText, GB("今晚八点举行门派生死战"));
  ASSERT_EQ(ImportantMes->FNotices.size(), MaxTickerNotices);
  EXPECT_EQ(ImportantMes->FNotices.back().Text, ImportantMes->FStandingText);
  EXPECT_TRUE(CutWhole(ImportantMes->FNotices[MaxTickerNotices - 2].Text, MaxTickerTextBytes));

  // The death and killer lists: the newest 50, each a note's 255 bytes.
  for (const std::vector<std::string>* list : {&GameSet->FDeathList, &GameSet->FKillerList}) {
    ASSERT_EQ(list->size(), size_t(Twb_GameSet::MaxNotes));
    for (const std::string& note : *list) EXPECT_LE(note.size(), Twb_GameSet::NoteBytes);
  }
  EXPECT_EQ(NoteText(GameSet->FDeathList.back()), killed);
  const std::string& death = GameSet->FDeathList[Twb_GameSet::MaxNotes - 2];
  const size_t stamp = death.size() - NoteText(death).size();
  EXPECT_TRUE(CutWhole(NoteText(death), Twb_GameSet::NoteBytes - stamp));
  const std::string& kill = GameSet->FKillerList[Twb_GameSet::MaxNotes - 2];
  EXPECT_EQ(NoteText(kill).compare(0, 6, GB("你杀死")), 0);

  // The histories: the death and killer lines in the second window, the
  // system lines in the chat window; each keeps its rows, the newest last.
  ASSERT_EQ(NoteForm2->RowCount(), Twb_NoteForm2::MaxRows);
  EXPECT_EQ(NoteForm2->Row(Twb_NoteForm2::MaxRows - 1).Text, killer);
  ASSERT_EQ(NoteForm->RowCount(), Twb_NoteForm::MaxRows);
  EXPECT_EQ(NoteForm->Row(Twb_NoteForm::MaxRows - 1).Text, systemLine);
  EXPECT_EQ(NoteForm->StoredLineCount(), Twb_NoteForm::MaxRows);

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
