/*
 * Drives OpenServerListPopup with hand-built message bodies and checks the rows, layout and
 * handlers it leaves on the list window. The fixture installs a recording window and small fake
 * sources through the two globals the pop-ups read, and takes both out again after each test. A
 * test plays the part of a close by setting Shown to false, so that the next list sets its bounds
 * and starts afresh; while Shown stays true, a further list is appended to the rows already there.
 */
#include "ui/server_lists.h"

#include <gtest/gtest.h>

#include "net/wb_netcommon.h"
#include "platform/gb_text.h"

namespace {

// The list window as the pop-ups see it: records what they do.
class ListWindowDouble : public TServerListWindow {
public:
  int32_t Mode = 0, BoundsSet = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  // One text per recorded handler call, in call order. Nothing clears it during a test, so a check
  // sees the calls of earlier lists too.
  std::vector<std::string> Calls;

  // Keeps the window's contract that bounds count only while hidden. BoundsSet therefore counts
  // real resets, and a list that arrives while the window is open leaves it unchanged.
  void SetBounds(int32_t L, int32_t T, int32_t W, int32_t H) override {
    if (Shown) return;
    BoundsSet += 1;
    Left = L, Top = T, Width = W, Height = H;
    ResetLayout();
  }
  void ShowList(int32_t M) override {
    if (Shown) return;
    Shown = true;
    Mode = M;
  }
  void Close() override { Shown = false; }
  void TalkToListedPlayer(int32_t Row) override { Calls.push_back("talk " + std::to_string(Row)); }
  void TalkToNamedRow(int32_t Row) override { Calls.push_back("talk* " + std::to_string(Row)); }
  // The empty overrides exist because the base declares them pure; a choice routed to one of them
  // leaves no trace in Calls.
  void TakeOneSectItem(int32_t) override {}
  void AskSectItemCount(int32_t) override {}
  void ShowSectItemInfo(int32_t) override {}
  void MarkOnlineRow(int32_t) override {}
  void AskPardon(int32_t) override {}
  void AskExpelTrainee(int32_t Row) override { Calls.push_back("expel " + std::to_string(Row)); }
  void AskExpelVote(int32_t) override {}
  void ConfirmPunishList() override {}
  void BuyShipClick() override {}
  void RetakeModal() override {}
  void MidwifeChoice(int32_t) override {}
  void ChildWorkChoice(int32_t) override {}
  void BattleSupportChoice(int32_t) override {}
  void FetchChildChoice(int32_t) override {}
  void ChoosePrize(uint8_t List, int32_t Row) override {
    Calls.push_back("card " + std::to_string(List) + " " + std::to_string(Row));
  }
  void TakeOneHerb(int32_t) override {}
  void AskHerbCount(int32_t) override {}
  void ShowHerbInfo(int32_t) override {}
  void ChooseMenuRow(uint8_t Sub, int32_t Row) override {
    Calls.push_back("menu " + std::to_string(Sub) + " " + std::to_string(Row));
  }
};

// A text as the bodies carry it: one length byte, then the bytes, so "bob" becomes 3 and b, o, b.
// The length must fit in a byte, at most 255.
std::string Name(const std::string& Text) { return std::string(1, char(Text.size())) + Text; }

// A fixed-width text: length byte, text, zero fill, N + 1 bytes in all, so Slot("ann", 16) takes
// 17. Text must not be longer than N, or the unsigned subtraction wraps round to a huge fill.
std::string Slot(const std::string& Text, size_t N) {
  return char(Text.size()) + Text + std::string(N - Text.size(), '\0');
}

struct ServerListFixture : ::testing::Test {
  ListWindowDouble Window;
  ServerListFixture() {
    ServerListWindow = &Window;
    // Every source starts unassigned; a test that needs more than the four set below assigns its
    // own.
    ServerListSources = {};
    ServerListSources.KnowsName = [](const std::string& N) { return N != "ghost"; };
    ServerListSources.IsGameMasterName = [](const std::string& N) { return N.rfind("GM", 0) == 0; };
    ServerListSources.PlayerById = [](int32_t Id, std::string& N, std::string& Title) {
      // Ids of zero and below are unknown, which lets a test send a record the directory can't
      // resolve.
      if (Id <= 0) return false;
      N = "p" + std::to_string(Id);
      Title = "t";
      return true;
    };
    ServerListSources.ItemName = [](uint16_t Code) { return "item" + std::to_string(Code); };
  }
  ~ServerListFixture() override {
    // The members are destroyed after this body, so the global lets go of Window while it still
    // exists.
    ServerListWindow = nullptr;
    ServerListSources = {};
  }
};

}  // namespace

// The name is padded to 16 and never cut, then come two spaces and the amount right-aligned in 9.
// The 18-byte name therefore pushes its amount two columns to the right.
TEST_F(ServerListFixture, BountyRowsPadNameAndAmount) {
  OpenServerListPopup(115, 0, Name("bob") + IntToLEBytes4(1500) + Name("longername12345678") +
                                  IntToLEBytes4(-7));
  EXPECT_EQ(Window.Left, 290);
  EXPECT_EQ(Window.Height, 350);
  EXPECT_EQ(Window.BackPicture, "add010");
  EXPECT_EQ(Window.Title, GB("悬赏名单"));
  EXPECT_EQ(Window.Header2, GB("累积悬赏金额"));
  EXPECT_EQ(Window.Header2Left, 128);
  EXPECT_EQ(Window.Mode, 2);
  EXPECT_FALSE(Window.HoverHighlight);
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{
                               "bob" + std::string(13, ' ') + "  " + "     1500",
                               "longername12345678" + std::string("  ") + "       -7"}));
  // An empty body: title and headings, no rows.
  Window.Shown = false;
  OpenServerListPopup(115, 0, "");
  EXPECT_TRUE(Window.Shown);
  EXPECT_EQ(Window.Header, GB("姓名"));
  EXPECT_TRUE(Window.Rows.empty());
}

TEST_F(ServerListFixture, DirectoryFiltersTheRows) {
  OpenServerListPopup(121, 0, Name("GMann") + Name("bob") + Name("GMzed") + Name("ghost"));
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{"GMann", "GMzed"}));
  Window.Shown = false;
  // Sect trainees: only flag 0, only known ids; each row keeps its id.
  OpenServerListPopup(185, 47, IntToLEBytes4(5) + Name("m1") + '\0' + IntToLEBytes4(6) + Name("m2") +
                                   '\1' + IntToLEBytes4(-1) + Name("m3") + '\0' + IntToLEBytes4(8) +
                                   Name("m4") + '\0');
  EXPECT_EQ(Window.Title, GB("门派见习生名单"));
  ASSERT_EQ(Window.Rows.size(), 2u);
  EXPECT_EQ(Window.Rows[0], PadRight("p5", 20) + PadRight("m1", 20) + "t");
  EXPECT_EQ(Window.RowValues, (std::vector<int32_t>{5, 8}));
  EXPECT_FALSE(Window.CloseOnChoose);
  // The handler gets the 1-based row number, not the id; row 2 stands for id 8 through RowValues.
  Window.OnChoose(2);
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"expel 2"}));
  // All members: the trainee mark after the title.
  Window.Shown = false;
  OpenServerListPopup(185, 46, IntToLEBytes4(5) + Name("m1") + '\0' + IntToLEBytes4(6) + Name("m2") + '\1');
  // Flag 0 is the trainee here as well, so p5 gets the mark and p6 does not.
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{PadRight("p5", 20) + PadRight("m1", 20) + "t" +
                                                         GB("(见习生)"),
                                                     PadRight("p6", 20) + PadRight("m2", 20) + "t"}));
}

// The order holds only if code and second number are compared as separate texts. Joined as in
// RowTexts, "100@" would come before "10@", because '0' sorts below '@'.
TEST_F(ServerListFixture, SectStoreSortsAsDecimalTexts) {
  const auto entry = [](uint16_t Code, uint16_t Second, uint8_t Third, uint16_t Amount) {
    return WordToLEBytes2(Code) + WordToLEBytes2(Second) + char(Third) + WordToLEBytes2(Amount);
  };
  OpenServerListPopup(191, 17, WordToLEBytes2(4) + entry(9, 0, 0, 1) + entry(100, 0, 0, 2) +
                                   entry(10, 5, 0, 3) + entry(10, 40, 1, 4));
  // "10" < "100" < "9"; within code 10, "40" < "5".
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{PadRight("item10", 20) + "X 4",
                                                     PadRight("item10", 20) + "X 3",
                                                     PadRight("item100", 20) + "X 2",
                                                     PadRight("item9", 20) + "X 1"}));
  // The amounts 1 to 4 number the entries in order of arrival, so 4, 3, 2, 1 shows that each value
  // moved with its row.
  EXPECT_EQ(Window.RowValues, (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(Window.RowTexts[0], "10@40@1");
  EXPECT_EQ(Window.FBarLeft, 361);
  // The fixture leaves IsSectStoreKeeper unassigned, and an unassigned source knows nothing.
  EXPECT_FALSE(Window.OnChoose);  // not a keeper of the storehouse
}

TEST_F(ServerListFixture, TruncatedBodiesKeepTheWholeRecordsBeforeTheCut) {
  // Rows is the number of whole records before the cut. In the first 191/8 case the count promises
  // three records of 27 bytes, but only 17 bytes follow the first, so one row stays. Literals such
  // as "\x09" "ab" are split because a and b are hex digits and would otherwise be read as part of
  // the escape.
  const struct {
    uint8_t Kind, Sub;
    std::string Body;
    size_t Rows;
  } cases[] = {
      {115, 0, Name("ann") + IntToLEBytes4(1) + Name("bob") + "\x01\x02", 1},
      {115, 0, Name("ann") + IntToLEBytes4(1) + "\x09" "ab", 1},  // name longer than the rest
      {144, 0, Name("ann") + "\x05" "ab", 1},
      {191, 8, WordToLEBytes2(3) + Slot("ann", 16) + Slot("t", 8) + '\0' + Slot("bob", 16), 1},
      {191, 8, WordToLEBytes2(1) + Slot("ann", 16) + Slot("t", 8) + '\1' + Slot("bob", 16) +
                   Slot("t", 8) + '\1', 1},  // the count limits the records
      {191, 24, WordToLEBytes2(2) + IntToLEBytes4(1) + Slot("ann", 16) + "\x01\x05" + IntToLEBytes4(2), 1},
      {191, 43, "\x05", 0},
      {191, 49, std::string("\x01"), 0},
      {185, 46, IntToLEBytes4(5) + Name("m1"), 0},
      {181, 107, std::string("\x02\x09" "ab"), 0},
      {191, 63, std::string(12, '\0'), 0},
  };
  for (const auto& c : cases) {
    Window.Shown = false;
    // Keeps the count to this case even if the call returns before it sets the bounds.
    Window.Rows.clear();
    OpenServerListPopup(c.Kind, c.Sub, c.Body);
    EXPECT_EQ(Window.Rows.size(), c.Rows) << int(c.Kind) << "/" << int(c.Sub);
  }
}

TEST_F(ServerListFixture, UnknownKindsAndSubKindsDoNothing) {
  const std::pair<uint8_t, uint8_t> unknown[] = {{181, 106}, {181, 0}, {185, 45}, {185, 48},
                                                 {191, 9},   {191, 0}, {255, 250}, {255, 99},
                                                 {7, 0},     {0, 0}};
  for (const auto& [kind, sub] : unknown) {
    OpenServerListPopup(kind, sub, Name("x"));
    // BoundsSet is not reset between pairs, so once one pair sets up the window, the pairs after
    // it fail as well.
    EXPECT_EQ(Window.BoundsSet, 0) << int(kind) << "/" << int(sub);
    EXPECT_FALSE(Window.Shown);
  }
}

TEST_F(ServerListFixture, ListArrivingWhileOpenIsAppended) {
  OpenServerListPopup(144, 0, Name("ann"));
  EXPECT_EQ(Window.Title, GB("观看新手导师名单"));
  // A marker the second call would overwrite if it set the title of an open window.
  Window.Title = "open";
  OpenServerListPopup(144, 0, Name("bob") + Name("cid"));
  EXPECT_EQ(Window.BoundsSet, 1);
  EXPECT_EQ(Window.Title, "open");
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{"ann", "bob", "cid"}));
  Window.OnChoose(3);
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"talk 3"}));
}

TEST_F(ServerListFixture, ListsRepeatedWhileOpenStopBeingAppendedAtTheBound) {
  // Sect members with their ids: 2,000 lists of three rows while the window
  // stays open; rows are appended until the window holds its bound.
  std::string body;
  for (int32_t id : {5, 6, 7}) body += IntToLEBytes4(id) + Name("m" + std::to_string(id)) + '\0';
  // 6,000 rows are offered for 5,000 places. 5,000 is 1,666 lists of three plus two, so the window
  // fills up in the middle of a list, where a value kept for a dropped row would show.
  for (int i = 0; i < 2000; ++i) OpenServerListPopup(185, 47, body);
  const size_t rows = Window.Rows.size();
  EXPECT_EQ(rows, TServerListWindow::MaxRows);
  ASSERT_EQ(Window.RowValues.size(), rows);
  // The space after the id keeps p5 from matching a longer id such as p50.
  for (size_t i = 0; i < rows; ++i)
    ASSERT_EQ(Window.Rows[i].rfind("p" + std::to_string(Window.RowValues[i]) + " ", 0), 0u)
        << "row " << i << " keeps its own id";
  // Closed, the next list starts afresh.
  Window.Shown = false;
  OpenServerListPopup(185, 47, body);
  EXPECT_EQ(Window.Rows.size(), 3u);
}

// The name starts at byte 20 with one single byte, so its double-byte characters start at odd
// offsets. One of them covers bytes 255 and 256, across the 256-byte limit, and the row ends at
// 255 bytes.
TEST_F(ServerListFixture, ARowIsCutAtACharacterToWhatAWindowCanShow) {
  // A master's name of 255 bytes puts a double-byte character across the
  // row's last byte: the character is left out whole.
  std::string master = "a";
  for (int i = 0; i < 127; ++i) master += GB("字");
  OpenServerListPopup(185, 46, IntToLEBytes4(5) + Name(master) + '\1');
  ASSERT_EQ(Window.Rows.size(), 1u);
  const std::string whole = PadRight("p5", 20) + master + "t";
  EXPECT_EQ(Window.Rows[0], whole.substr(0, TServerListWindow::MaxRowBytes - 1));
}

TEST_F(ServerListFixture, ShipEquipmentAndPunishmentLayouts) {
  ServerListSources.ShipEquipmentName = [](uint8_t Code) { return "eq" + std::to_string(Code); };
  // The explicit length 6 keeps the zero bytes, which would otherwise end the literal. Each piece
  // of equipment takes three bytes: 00 07 50 gives code 7 and, from hex 50, the 80 in the row.
  OpenServerListPopup(181, 107, std::string("\x03\x02" "sd") + std::string("\x00\x07\x50\x00\x08\x09", 6));
  EXPECT_EQ(Window.Title, PadRight(GB("虎级战船"), 14) + "sd");
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{PadRight("eq7", 25) + "  80", PadRight("eq8", 25) + "   9"}));
  EXPECT_FALSE(Window.FCloseVisible);
  EXPECT_EQ(Window.Button1.Left, 80);
  Window.Shown = false;
  // The last byte, hex 13, has bits 0, 1 and 4 set, and the row names three reasons.
  OpenServerListPopup(191, 49, WordToLEBytes2(1) + std::string(4, '\0') + Slot("ann", 16) + "\x13");
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{PadRight("ann", 18) + GB("PK 值,同门相残,善恶值")}));
  EXPECT_EQ(Window.FBarLeft, 475);
  EXPECT_EQ(Window.FBarHeight, 269);
  Window.Shown = false;
  // The leading word 12 and the record's word 5 come back as 5/12 at the end of the row.
  OpenServerListPopup(191, 43, WordToLEBytes2(12) + std::string(2, '\0') + IntToLEBytes4(3) + Slot("bo", 16) + "\x02" +
                                   WordToLEBytes2(5) + "\x01");
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{PadRight("bo", 20) + std::string(7, ' ') +
                                                     PadRight("2", 13) + "     5/12"}));
  EXPECT_EQ(Window.RowTexts, (std::vector<std::string>{"1"}));
}

TEST_F(ServerListFixture, CardMenusKeepTheBodysTwoParts) {
  OpenServerListPopup(255, 124, "A1@#@B2");
  EXPECT_EQ(Window.Left, 280);
  EXPECT_EQ(Window.BackPicture, "add003");
  EXPECT_EQ(Window.Title, GB("请选择要储值的方式"));
  EXPECT_EQ(Window.RowTexts, (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(Window.Rows.size(), 3u);
  Window.OnChoose(2);
  Window.Shown = false;
  OpenServerListPopup(255, 136, "x");
  // A reset leaves the background picture alone, so add003 from the list before would still stand
  // here if this kind named no picture.
  EXPECT_EQ(Window.BackPicture, "cwugon2");
  EXPECT_EQ(Window.Rows.size(), 11u);
  // Without the separator the whole body is the first part and the second is empty; there are two
  // texts either way.
  EXPECT_EQ(Window.RowTexts, (std::vector<std::string>{"x", ""}));
  Window.Shown = false;
  OpenServerListPopup(255, 114, "");
  Window.OnChoose(1);
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"card 124 2", "menu 114 1"}));
}

TEST_F(ServerListFixture, MedicineChestAndListedItems) {
  ServerListSources.MedicineChest = [] {
    return std::vector<std::pair<uint16_t, uint16_t>>{{30, 2}, {9, 5}};
  };
  // The body is empty, as the rows come from the chest. They are sorted by code as numbers, 9
  // before 30, unlike the sect store, where "30" would precede "9".
  OpenServerListPopup(255, 103, "");
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{PadRight("item9", 12) + "x 5",
                                                     PadRight("item30", 12) + "x 2"}));
  EXPECT_EQ(Window.RowValues, (std::vector<int32_t>{9, 30}));
  Window.Shown = false;
  ServerListSources.ListedItems = [] { return std::vector<uint16_t>{44}; };
  ServerListSources.ItemFullCharges = [](uint16_t) { return 3; };
  OpenServerListPopup(255, 111, "");
  EXPECT_EQ(Window.Rows, (std::vector<std::string>{PadRight("item44", 20) + PadLeft("0", 10)}));
  // Item code, the quantity still at 0, and the full charges from ItemFullCharges.
  EXPECT_EQ(Window.RowTexts, (std::vector<std::string>{"44@0@3"}));
  EXPECT_EQ(Window.Button1.Left, 75);
}
