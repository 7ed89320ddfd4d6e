#include "skills/kungfu/TVW_KF_Unit.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "testkit/data_folder.h"

// The martial-art tables of the sample data folder, as the start reads them.
TEST(StartTables, TheSampleMartialArtTablesLoadWithoutABox) {
  ScopedSampleData data;
  ScopedMessageRecorder messages;
  {
    TVW_KFManager manager;
    EXPECT_EQ(manager.GetKFName(8008), GB("基本轻功"));
    EXPECT_EQ(manager.GetKFName(120103), GB("流云剑法"));
    EXPECT_EQ(manager.GetKFName(1008), GB("罗汉拳"));
    EXPECT_EQ(KFAttrTable[size_t(manager.IndexOfKF(1008))].Category1, 12);  // bare hands
    EXPECT_EQ(KFAttrTable[size_t(manager.IndexOfKF(8015))].Category1, 15);
    EXPECT_EQ(manager.LearnTable().size(), 1u);
  }
  EXPECT_TRUE(messages.Texts.empty());
}
