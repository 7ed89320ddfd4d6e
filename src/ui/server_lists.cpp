// The list pop-ups of the shared list and choice window.
#include "ui/server_lists.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/wb_bounded.h"
#include "net/wb_msgsender.h"
#include "platform/date_time_text.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "ui/dorv_textinput.h"
#include "ui/ui_colours.h"

// Null until a window is set here; OpenServerListPopup then drops the lists, and the bound
// handlers do nothing.
TServerListWindow* ServerListWindow = nullptr;
// The game's answers to the lists' questions. A source may be left unset: each one is tested
// before its call, and an unset one gives a fallback such as an empty list, a number in place of a
// name, or "no".
TServerListSources ServerListSources;

// The list functions set only the fields in which they differ from these values, and Begin sets no
// more than the bounds and the picture, so a changed default here shows in each list that does not
// name the field. FPendingRequests is not layout and survives the reset.
void TServerListWindow::ResetLayout() {
  Title.clear();
  TitleColor = 31;
  TitleLeft = 0;
  TitleTop = 30;
  LargeTitle = 0;
  Header.clear();
  Header2.clear();
  HeaderColor = Header2Color = 31;
  HeaderLeft = Header2Left = 0;
  HeaderTop = Header2Top = 65;
  RowLeft = 0;
  RowColor = 31;
  HoverHighlight = 1;
  CloseOnChoose = 1;
  CloseOnRightChoose = 1;
  LineHeight = 0;
  TextTop = 0;
  OnChoose = OnRightChoose = OnHover = nullptr;
  Rows.clear();
  RowValues.clear();
  RowTexts.clear();
  Button1 = {};
  Button2 = {};
  FCloseVisible = true;
  FBarLeft = FBarTop = FBarHeight = 0;
}

// Keeps the newest MaxPendingRequests requests in order of arrival: with the queue full, the
// oldest one at the front makes room.
void TServerListWindow::NotePendingRequest(uint8_t Request) {
  if (FPendingRequests.size() >= MaxPendingRequests) FPendingRequests.erase(FPendingRequests.begin());
  FPendingRequests.push_back(Request);
}

// False means the list is full and nothing was added. A caller that keeps RowValues or RowTexts
// beside the rows must push to them only after a true, or the later entries belong to the wrong
// rows. Overlong text is cut through GbPrefix and still counts as added.
bool TServerListWindow::AddLine(const std::string& Text) {
  if (Rows.size() >= MaxRows) return false;
  Rows.emplace_back(GbPrefix(Text, MaxRowBytes));
  return true;
}

// Width counts bytes, not characters. A name of 6 bytes padded to 16 gets 10 spaces; text already
// at or over the width comes back whole, which pushes the columns after it to the right.
std::string PadRight(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

// Right-aligns numbers: "1234" at width 9 gets 5 spaces in front. Longer text is not cut.
std::string PadLeft(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}

namespace {

using UiColour::Yellow;
// Red has the top five bits, green the middle six, blue the low five. Cyan 2047 is 63 * 32 + 31,
// full green and full blue without red.
constexpr TColor565 Blue = 31, Green = 1344, Cyan = 2047, NearBlack = 2113,
                    Red = 0xF800, Magenta = 63519, OrangeRed = 65028, DarkBlue = 21,
                    White = 0xFFFF;

// A name field: a length byte, then the bytes.
std::string ReadByteLenText(RecordReader& R) { return R.Text(R.U8()); }

// A fixed name slot of 1 + N bytes: the length byte, then N bytes.
std::string NameSlot(RecordReader& R, size_t N) {
  // All N + 1 bytes are read whatever the length byte says, so the reader stands at the next
  // field. With N = 16 a length of 5 takes 17 bytes and returns 5; a length of 200 is held to 16.
  const std::string slot = R.Text(N + 1);
  const size_t length = std::min<size_t>(uint8_t(slot[0]), N);
  return slot.substr(1, length);
}

// Without the source the row shows the item's number, so it can still be told from the others.
std::string ItemName(uint16_t Code) {
  return ServerListSources.ItemName ? ServerListSources.ItemName(Code) : std::to_string(Code);
}

// No source counts as no keeper: SectStore then sets no take handlers and the sect item menu
// offers looking only.
bool IsStoreKeeper() {
  return ServerListSources.IsSectStoreKeeper && ServerListSources.IsSectStoreKeeper();
}

// Without the source nobody is known, so no friend is marked online and SectRoll notes no row.
bool Knows(const std::string& Name) { return ServerListSources.KnowsName && ServerListSources.KnowsName(Name); }

// Runs Read for Count records or until the body ends; a
// record cut short by the end of the body is dropped whole.
template <typename F>
void ReadRecords(size_t Count, F Read) {
  // A cut record vanishes whole only because each Read takes all its fields before it adds a row;
  // keep that order in new ones. A return inside Read skips that one record. With SIZE_MAX as
  // Count the end of the body is what stops the loop, so Read must consume at least a byte each
  // time.
  try {
    for (size_t i = 0; i < Count; ++i) Read();
  } catch (const EReadError&) {
  }
}

// The window set up for a fresh list, or false when a list is open (the
// rows then go to the open list unchanged).
bool Begin(TServerListWindow& W, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
           const char* Picture) {
  // Tested before anything is changed, so a second message cannot move the list in use or swap its
  // picture. BountyList, for example, then skips its title and handlers and adds its rows behind
  // those already there.
  if (W.Shown) return false;
  W.SetBounds(Left, Top, Width, Height);
  W.BackPicture = Picture;
  return true;
}

void Title(TServerListWindow& W, const char* Text, TColor565 Colour, bool Large, int32_t Y = 30,
           int32_t X = 0) {
  W.Title = GB(Text);
  W.TitleColor = Colour;
  W.LargeTitle = Large;
  W.TitleTop = Y;
  W.TitleLeft = X;
}

// Unlike Title, which converts its literal itself, both headings take finished text, so the
// callers pass their literals through GB and can join several pieces.
void Heading1(TServerListWindow& W, const std::string& Text, TColor565 Colour, int32_t X,
              int32_t Y = 65) {
  W.Header = Text;
  W.HeaderColor = Colour;
  W.HeaderLeft = X;
  W.HeaderTop = Y;
}

void Heading2(TServerListWindow& W, const std::string& Text, TColor565 Colour, int32_t X,
              int32_t Y = 65) {
  W.Header2 = Text;
  W.Header2Color = Colour;
  W.Header2Left = X;
  W.Header2Top = Y;
}

// Binds a row handler of the window.
std::function<void(int32_t)> RowHandler(void (TServerListWindow::*Handler)(int32_t)) {
  // The window is looked up when the row is used, not when the handler is bound: a handler kept
  // longer than the window finds null and does nothing.
  return [Handler](int32_t Row) {
    if (ServerListWindow) (ServerListWindow->*Handler)(Row);
  };
}

// AddLine's result is not looked at, so rows beyond the limit are dropped silently.
void FixedRows(TServerListWindow& W, std::initializer_list<const char*> Rows) {
  for (const char* row : Rows) W.AddLine(GB(row));
}

// --- Server lists ---------------------------------------------------------------------------

void NameList(TServerListWindow& W, const std::string& Body, uint8_t Kind) {
  // Kind 121 is a list to read, without highlight or choice; kind 144 lets a row be chosen to talk
  // to the player. The kind also decides which names are let in below.
  const bool fresh = Begin(W, 290, 85, 260, 350, "add010");
  if (fresh) {
    W.RowLeft = 26;
    if (Kind == 121) {
      Title(W, "GM上线人员", Cyan, true);
      W.HoverHighlight = 0;
    } else {
      Title(W, "观看新手导师名单", Cyan, true);
      W.OnChoose = RowHandler(&TServerListWindow::TalkToListedPlayer);
    }
    Heading1(W, GB("姓名"), Yellow, 64);
  }
  RecordReader r(Body);
  // The body has no count: names follow each other to its end.
  ReadRecords(SIZE_MAX, [&] {
    const std::string name = ReadByteLenText(r);
    // Kind 144 takes every name. Kind 121 takes only those the source confirms as game masters, so
    // without that source its list stays empty.
    if (Kind == 144 || (ServerListSources.IsGameMasterName && ServerListSources.IsGameMasterName(name)))
      W.AddLine(name);
  });
  W.ShowList(2);
}

void BountyList(TServerListWindow& W, const std::string& Body) {
  if (Begin(W, 290, 85, 260, 350, "add010")) {
    Title(W, "悬赏名单", Cyan, true);
    Heading1(W, GB("姓名"), Yellow, 48);
    Heading2(W, GB("累积悬赏金额"), Yellow, 128);
    W.RowLeft = 10;
    W.RowColor = White;
    W.HoverHighlight = 0;
  }
  RecordReader r(Body);
  ReadRecords(SIZE_MAX, [&] {
    const std::string name = ReadByteLenText(r);
    const int32_t amount = r.I32();
    // Name, gap and amount make 16 + 2 + 9 = 27 bytes. An amount of ten digits is not cut; its row
    // just gets one byte longer.
    W.AddLine(PadRight(name, 16) + "  " + PadLeft(std::to_string(amount), 9));
  });
  W.ShowList(2);
}

// The ship's class and name come first in the body and make the title; the equipment records
// follow. With a list already open the two are still read, to bring the reader to the records, but
// the title stays.
void ShipEquipment(TServerListWindow& W, const std::string& Body) {
  static const char* const Classes[8] = {"小艇", "快艇", "虎级战船", "龙级战船",
                                         "加差", "铁甲大战船", "幽灵快艇", "爆炸船"};
  RecordReader r(Body);
  uint8_t shipClass = 0;
  std::string shipName;
  // Read before Begin, so a body too short for class and name opens no window at all.
  try {
    shipClass = r.U8();
    shipName = r.Text(r.U8());
  } catch (const EReadError&) {
    return;
  }
  if (Begin(W, 350, 45, 335, 436, "seaf06")) {
    // Classes count from 1: class 3 shows Classes[2]. A class outside 1 to 8 leaves the name
    // blank, and the padding to 14 still keeps the ship's name in its place.
    const std::string className =
        shipClass >= 1 && shipClass <= 8 ? GB(Classes[shipClass - 1]) : std::string();
    W.Title = PadRight(className, 14) + shipName;
    W.TitleColor = Cyan;
    W.TitleLeft = 16;
    W.TitleTop = 46;
    Heading1(W, GB("船上装备"), Yellow, 48);
    Heading2(W, GB("耐久度"), Yellow, 232);
    W.RowLeft = 46;
    W.HoverHighlight = 0;
    // The two buttons below take over from the close button.
    W.FCloseVisible = false;
    W.Button1 = {80, 385, true, [] { if (ServerListWindow) ServerListWindow->BuyShipClick(); }};
    W.Button2 = {200, 385, true, [] { if (ServerListWindow) ServerListWindow->BackToShipyard(); }};
  }
  ReadRecords(SIZE_MAX, [&] {
    // Each record is three bytes: one passed over, then the code and the durability.
    r.Skip(1);
    const uint8_t code = r.U8(), durability = r.U8();
    const std::string name = ServerListSources.ShipEquipmentName
                                 ? ServerListSources.ShipEquipmentName(code)
                                 : std::to_string(code);
    W.AddLine(PadRight(name, 25) + PadLeft(std::to_string(durability), 4));
  });
  W.ShowList(2);
}

// One record format serves two lists. The full list shows everybody and marks the trainees; with
// TraineesOnly the others are left out and a chosen row leads to the question whether to expel.
void SectMembers(TServerListWindow& W, const std::string& Body, bool TraineesOnly) {
  if (Begin(W, 150, 50, 570, 449, "lote06")) {
    Title(W, TraineesOnly ? "门派见习生名单" : "门派成员名单", NearBlack, true, 24);
    Heading1(W, GB("姓名            师承师父            ") + GB("位阶封号"), Yellow, 64, 55);
    W.RowLeft = 30;
    if (TraineesOnly) {
      W.OnChoose = RowHandler(&TServerListWindow::AskExpelTrainee);
      // The list stays open while the question is asked.
      W.CloseOnChoose = 0;
    } else {
      W.OnChoose = RowHandler(&TServerListWindow::TalkToNamedRow);
    }
  }
  RecordReader r(Body);
  ReadRecords(SIZE_MAX, [&] {
    const int32_t id = r.I32();
    const std::string master = ReadByteLenText(r);
    // A byte of 0 marks a trainee, so the test turns it round.
    const uint8_t trainee = r.U8() == 0;
    std::string name, title;
    // A player the source cannot name gets no row. Both this return and the next come after the
    // record's last field, so the reader already stands at the next record.
    if (!ServerListSources.PlayerById || !ServerListSources.PlayerById(id, name, title)) return;
    if (TraineesOnly && !trainee) return;
    std::string row = PadRight(name, 20) + PadRight(master, 20) + title;
    if (trainee && !TraineesOnly) row += GB("(见习生)");
    // The id is stored only together with its row, so a trainee's row and id share an index. The
    // full list stores no ids.
    if (W.AddLine(row) && TraineesOnly) W.RowValues.push_back(id);
  });
  W.ShowList(2);
}

// The body is a 16-bit count, then records of 27 bytes: a name slot of 17, a title slot of 9 and a
// flag.
void SectRoll(TServerListWindow& W, const std::string& Body) {
  if (Begin(W, 285, 85, 295, 326, "cwugon2")) {
    Title(W, "门派人员清单", NearBlack, true, 24);
    Heading1(W, GB("姓名          ") + GB("位阶封号"), Blue, 64, 55);
    Heading2(W, GB("(※见习生)"), White, 176, 72);
    W.RowLeft = 30;
    W.RowColor = NearBlack;
    W.OnChoose = RowHandler(&TServerListWindow::TalkToNamedRow);
    W.OnHover = RowHandler(&TServerListWindow::MarkOnlineRow);
  }
  RecordReader r(Body);
  size_t count = 0;
  // A body too short for the count leaves 0, and the list opens without rows.
  ReadRecords(1, [&] { count = r.U16(); });
  ReadRecords(count, [&] {
    const std::string name = NameSlot(r, 16), title = NameSlot(r, 8);
    const uint8_t flag = r.U8();
    // The rows of players online are kept by number (1-based).
    if (W.AddLine(PadRight(name, 18) + title + (flag == 0 ? GB("(“)") : std::string())) && Knows(name))
      W.RowValues.push_back(int32_t(W.Rows.size()));
  });
  W.ShowList(2);
}

// Records are collected and sorted before any becomes a row, so when the list fills up it is the
// end of the sorted order that is lost, not the end of the body.
void SectStore(TServerListWindow& W, const std::string& Body) {
  if (Begin(W, 340, 85, 411, 368, "get003")) {
    Title(W, "按右键可输入数量", OrangeRed, false, 22);
    W.RowLeft = 45;
    W.FBarLeft = 361;
    W.CloseOnChoose = 0;
    W.CloseOnRightChoose = 0;
    // Others than the keepers get no choice handlers and can only look at the items by hovering.
    // The test is made once, when the list opens.
    if (IsStoreKeeper()) {
      W.OnChoose = RowHandler(&TServerListWindow::TakeOneSectItem);
      W.OnRightChoose = RowHandler(&TServerListWindow::AskSectItemCount);
    }
    W.OnHover = RowHandler(&TServerListWindow::ShowSectItemInfo);
  }
  // One record of the body, seven bytes: three 16-bit values with a single byte as the third
  // field.
  struct Entry {
    uint16_t Code, Second;
    uint8_t Third;
    uint16_t Amount;
    // The four values as decimal texts, by which the list is ordered, as it
    // always was; made once per entry, not at every comparison.
    std::tuple<std::string, std::string, std::string, std::string> Key;
  };
  std::vector<Entry> entries;
  RecordReader r(Body);
  size_t count = 0;
  ReadRecords(1, [&] { count = r.U16(); });
  ReadRecords(count, [&] {
    Entry e{};
    e.Code = r.U16();
    e.Second = r.U16();
    e.Third = r.U8();
    e.Amount = r.U16();
    // The texts compare digit by digit, not by size: codes 3, 20 and 100 come out as 100, 20, 3.
    // The second value decides between equal codes, then the third, then the amount.
    e.Key = std::make_tuple(std::to_string(e.Code), std::to_string(e.Second), std::to_string(e.Third),
                            std::to_string(e.Amount));
    entries.push_back(std::move(e));
  });
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& A, const Entry& B) { return A.Key < B.Key; });
  for (const Entry& e : entries) {
    // Stopping at the first refused row keeps RowValues and RowTexts as long as Rows.
    if (!W.AddLine(PadRight(ItemName(e.Code), 20) + "X " + std::to_string(e.Amount))) break;
    W.RowValues.push_back(e.Amount);
    // The amount goes to RowValues, the other three values into one text: code 1203, second 0 and
    // third 5 give "1203@0@5". ListedItems builds its texts in the same form, as both lists hover
    // through ShowSectItemInfo.
    W.RowTexts.push_back(std::to_string(e.Code) + "@" + std::to_string(e.Second) + "@" +
                          std::to_string(e.Third));
  }
  W.ShowList(2);
}

// Three lists in one window frame, each with its own record format: Sub 24 offers pardons, Sub 43
// votes on expelling, and any other Sub, in practice 49 from ServerList191, shows the penalties
// about to be given.
void Punishments(TServerListWindow& W, const std::string& Body, uint8_t Sub) {
  const bool fresh = Begin(W, 175, 85, 500, 379, "sghost01");
  RecordReader r(Body);
  if (Sub == 24) {
    if (fresh) {
      Title(W, "请选择要特赦的人", NearBlack, true);
      Heading1(W, GB("姓名           处罚项目          尚余时间"), Yellow, 64);
      W.RowLeft = 15;
      W.CloseOnChoose = 0;
      W.OnChoose = RowHandler(&TServerListWindow::AskPardon);
    }
    static const char* const Kinds[3] = {"关监狱", "无法学习武功", "无法使用门频"};
    size_t count = 0;
    ReadRecords(1, [&] { count = r.U16(); });
    ReadRecords(count, [&] {
      const int32_t id = r.I32();
      const std::string name = NameSlot(r, 16);
      const uint8_t kind = r.U8(), minutes = r.U8();
      // Kinds count from 1. An unknown kind gives an empty text that is still padded, so the
      // minutes stay in their column.
      const std::string kindName = kind >= 1 && kind <= 3 ? GB(Kinds[kind - 1]) : std::string();
      if (W.AddLine(PadRight(name, 20) + PadRight(kindName, 20) + PadRight(std::to_string(minutes), 4) +
                    GB("分")))
        W.RowValues.push_back(id);
    });
  } else if (Sub == 43) {
    if (fresh) {
      Title(W, "门派警告黑名单", NearBlack, true, 20);
      Heading1(W, GB("姓名           警告函数量        同意开除票数 /"), Yellow, 64, 50);
      Heading2(W, GB("      师辈们本日最高上线人数"), Yellow, 250, 70);
      W.RowLeft = 15;
      W.CloseOnChoose = 0;
      W.OnChoose = RowHandler(&TServerListWindow::AskExpelVote);
    }
    uint16_t elders = 0;
    // Turns true only when the whole four-byte header was read. Without it the list opens empty,
    // and the bytes left over are not taken for records.
    bool header = false;
    ReadRecords(1, [&] {
      elders = r.U16();
      r.Skip(2);
      header = true;
    });
    if (header)
      ReadRecords(SIZE_MAX, [&] {
        const int32_t id = r.I32();
        const std::string name = NameSlot(r, 16);
        const uint8_t letters = r.U8();
        const uint16_t votes = r.U16();
        const uint8_t mayVote = r.U8();
        // The last column sets the votes against the number from the header, the same for each
        // row: 3 votes with 12 in the header give "3/12", the 3 right-aligned in six bytes.
        if (!W.AddLine(PadRight(name, 20) + std::string(7, ' ') + PadRight(std::to_string(letters), 13) +
                       PadLeft(std::to_string(votes), 6) + "/" + std::to_string(elders)))
          return;
        W.RowValues.push_back(id);
        // Any value but 1 counts as no right to vote. The id and this mark are both stored at the
        // row's index.
        W.RowTexts.push_back(mayVote == 1 ? "1" : "0");
      });
  } else {
    if (fresh) {
      Title(W, "将被处罚的名单", NearBlack, true);
      Heading1(W, GB("姓名            处罚项目"), Yellow, 68);
      W.RowLeft = 20;
      W.HoverHighlight = 0;
      // Reckoned from the 500 by 379 handed to Begin: the bar stands at 475 and is 269 high. A new
      // window size has to be carried over to these lines.
      W.FBarLeft = 500 - 25;
      W.FBarTop = 70;
      W.FBarHeight = 379 - 110;
      W.FCloseVisible = false;
      W.Button1 = {170, 330, true, [] { if (ServerListWindow) ServerListWindow->ConfirmPunishList(); }};
      W.Button2 = {290, 330, true, [] { if (ServerListWindow) ServerListWindow->Close(); }};
    }
    static const char* const Penalties[5] = {"PK 值", "同门相残", "不准吃荤", "煞气", "善恶值"};
    size_t count = 0;
    ReadRecords(1, [&] { count = r.U16(); });
    ReadRecords(count, [&] {
      // The four bytes before the name are not needed: no row here can be chosen, and the two
      // buttons act on the list as a whole.
      r.Skip(4);
      const std::string name = NameSlot(r, 16);
      const uint8_t flags = r.U8();
      std::string joined;
      // Bit 0 stands for the first penalty, bit 4 for the last. Flags of 5 set bits 0 and 2 and
      // give the first and third names with a comma between; bits 5 to 7 are ignored, and flags of
      // 0 leave the name alone.
      for (int bit = 0; bit < 5; ++bit)
        if (flags & (1 << bit)) joined += (joined.empty() ? "" : ",") + GB(Penalties[bit]);
      W.AddLine(PadRight(name, 18) + joined);
    });
  }
  W.ShowList(2);
}

// A value that is no calendar date gives an empty row.
std::string PregnancyDate(double Value) { return FormatDateTime("yyyy'/'m'/'d' , 'hh:mm:ss", Value); }

void Pregnancy(TServerListWindow& W, const std::string& Body) {
  // Two date-time values: the day counts as doubles.
  double start = 0, due = 0;
  RecordReader r(Body);
  // A body under 16 bytes opens nothing, since both values are read before Begin.
  try {
    const uint64_t a = r.U64(), b = r.U64();
    // Copies the bits as they are; assigning the integer to the double would convert its value and
    // give a different number.
    std::memcpy(&start, &a, sizeof start);
    std::memcpy(&due, &b, sizeof due);
  } catch (const EReadError&) {
    return;
  }
  const bool fresh = Begin(W, 300, 180, 264, 180, "cwugon7");
  if (fresh) {
    W.RowColor = Blue;
    W.RowLeft = 15;
    W.HoverHighlight = 0;
  }
  W.AddLine(GB("怀孕开始的时间_"));
  W.AddLine(PregnancyDate(start));
  W.AddLine("");
  W.AddLine(GB("预产期_"));
  W.AddLine(PregnancyDate(due));
  W.ShowList(1);
  // Done only for a fresh window, so the text of a list that was already open does not move.
  if (fresh) W.SetTextTop(20);
}

// Needs nothing from the body. GuardianChoice is handed only a row number, so the order of the
// three rows must not change without it.
void Guardian(TServerListWindow& W) {
  if (Begin(W, 290, 130, 274, 184, "cwugon1")) {
    Title(W, "设定监护人", NearBlack, true);
    W.RowColor = Blue;
    W.FCloseVisible = false;
    W.OnChoose = RowHandler(&TServerListWindow::GuardianChoice);
  }
  FixedRows(W, {"1.父亲", "2.母亲", "3.系统"});
  W.ShowList(1);
}

// Sub-kinds outside this switch are ignored. Sub 49 has no branch of its own in Punishments and
// takes the last one there.
void ServerList191(TServerListWindow& W, uint8_t Sub, const std::string& Body) {
  switch (Sub) {
    case 8: SectRoll(W, Body); break;
    case 17: SectStore(W, Body); break;
    case 24:
    case 43:
    case 49: Punishments(W, Body, Sub); break;
    case 63: Pregnancy(W, Body); break;
    case 64: Guardian(W); break;
    default: break;
  }
}

// --- Client menus (kind 255) --------------------------------------------------------------

std::function<void(int32_t)> MenuRow(uint8_t Sub) {
  // Sub is kept in the handler, so that ChooseMenuRow can tell which of the menus a row number
  // belongs to.
  return [Sub](int32_t Row) {
    if (ServerListWindow) ServerListWindow->ChooseMenuRow(Sub, Row);
  };
}

// Does not show the list: the caller may still add rows, move them or replace OnChoose, and then
// calls ShowList itself. A null TitleText leaves the title untouched.
void SmallMenu(TServerListWindow& W, uint8_t Sub, int32_t Left, int32_t Top, int32_t Width,
               int32_t Height, const char* Picture, const char* TitleText, TColor565 Colour,
               bool Large, std::initializer_list<const char*> Rows) {
  if (Begin(W, Left, Top, Width, Height, Picture)) {
    if (TitleText) Title(W, TitleText, Colour, Large);
    W.OnChoose = MenuRow(Sub);
  }
  FixedRows(W, Rows);
}

void OnlineFriends(TServerListWindow& W) {
  if (Begin(W, 290, 85, 260, 350, "add010")) {
    Title(W, "线上好友", Cyan, true);
    Heading1(W, GB("姓名"), Yellow, 64);
    W.RowLeft = 15;
    W.OnChoose = RowHandler(&TServerListWindow::TalkToNamedRow);
  }
  // All friends are listed; those known to be online get a mark behind the name. Without the
  // source the list is empty.
  const std::vector<std::string> friends =
      ServerListSources.Friends ? ServerListSources.Friends() : std::vector<std::string>();
  for (const std::string& name : friends)
    W.AddLine(PadRight(name, 16) + (Knows(name) ? " " + GB("上线中") : std::string()));
  W.ShowList(2);
}

// The children to fetch: three bytes skipped, then groups of id, value and
// name, each closed by the separator "@#@" (the last name may end the body).
void ChildrenToFetch(TServerListWindow& W, const std::string& Body) {
  if (Begin(W, 285, 85, 295, 326, "cwugon2")) {
    Title(W, "接回小孩", Magenta, true);
    W.RowLeft = 45;
    W.OnChoose = RowHandler(&TServerListWindow::FetchChildChoice);
  }
  const std::string separator = "@#@";
  // A body shorter than the three skipped bytes gives no fields instead of a start beyond its end.
  size_t at = std::min<size_t>(3, Body.size());
  std::vector<std::string> fields;
  // After the skipped bytes, "12@#@7@#@Li" splits into "12", "7" and "Li". The last piece needs no
  // separator behind it, and a separator at the very end adds no empty field.
  while (at < Body.size()) {
    const size_t end = Body.find(separator, at);
    fields.push_back(Body.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + separator.size();
  }
  // Only full groups of three become rows: seven fields give two rows, and the seventh is dropped.
  for (size_t i = 0; i + 2 < fields.size(); i += 3) {
    int32_t value = 0;
    try {
      // std::stoi throws when the text does not start with a number or the number is out of range.
      // The child is then still listed, with the value 0.
      value = std::stoi(fields[i + 1]);
    } catch (const std::exception&) {
      value = 0;
    }
    if (!W.AddLine(fields[i + 2])) break;
    W.RowTexts.push_back(fields[i]);
    W.RowValues.push_back(value);
  }
  W.ShowList(1);
}

void MedicineChest(TServerListWindow& W) {
  if (Begin(W, 280, 85, 411, 368, "get003")) {
    Title(W, "按右键可输入数量", OrangeRed, false, 22);
    W.RowLeft = 45;
    // Herbs are taken a few at a time: the list stays open.
    W.CloseOnChoose = 0;
    W.CloseOnRightChoose = 0;
    W.OnChoose = RowHandler(&TServerListWindow::TakeOneHerb);
    W.OnRightChoose = RowHandler(&TServerListWindow::AskHerbCount);
    W.OnHover = RowHandler(&TServerListWindow::ShowHerbInfo);
  }
  auto slots = ServerListSources.MedicineChest ? ServerListSources.MedicineChest()
                                               : std::vector<std::pair<uint16_t, uint16_t>>();
  // Cut before sorting: the first 65 slots of the chest are kept, not the 65 lowest codes.
  if (slots.size() > 65) slots.resize(65);
  // The sort is stable, so slots holding the same code stay in chest order. Codes compare as
  // numbers here, unlike the texts in SectStore.
  std::stable_sort(slots.begin(), slots.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& [code, count] : slots) {
    if (!W.AddLine(PadRight(ItemName(code), 12) + "x " + std::to_string(count))) break;
    // Only the code is kept beside the row; the count stands in the row's text alone.
    W.RowValues.push_back(code);
  }
  W.ShowList(2);
}

void ListedItems(TServerListWindow& W) {
  if (Begin(W, 270, 40, 317, 449, "lote04")) {
    Title(W, "购买物品", Cyan, true);
    Heading1(W, GB("物品名称         购买数量"), Yellow, 64);
    W.RowLeft = 25;
    // Quantities are chosen row by row: the list stays open.
    W.CloseOnChoose = 0;
    W.OnChoose = RowHandler(&TServerListWindow::AskErrandCount);
    W.OnHover = RowHandler(&TServerListWindow::ShowSectItemInfo);
    W.Button1 = {75, 415, true, [] {
                   if (ServerListWindow) ServerListWindow->SendErrand();
                 }};
    W.Button2 = {195, 415, true, [] {
                   if (ServerListWindow) ServerListWindow->ClearErrandCounts();
                 }};
  }
  const std::vector<uint16_t> codes =
      ServerListSources.ListedItems ? ServerListSources.ListedItems() : std::vector<uint16_t>();
  for (const uint16_t code : codes) {
    const int32_t charges = ServerListSources.ItemFullCharges ? ServerListSources.ItemFullCharges(code) : 0;
    // Each quantity starts as "0", right-aligned in the ten bytes behind the 20 of the name.
    if (!W.AddLine(PadRight(ItemName(code), 20) + PadLeft("0", 10))) break;
    W.RowValues.push_back(code);
    // The form SectStore uses, with 0 as the second value and the full charges as the third, so
    // that ShowSectItemInfo can serve both lists. Without the charges source the third is 0 too.
    W.RowTexts.push_back(std::to_string(code) + "@0@" + std::to_string(charges));
  }
  W.ShowList(2);
}

// The names of a sect command offered in the text input; nothing while
// the text input is asking something else.
void SectCommandNames(const std::string& Body) {
  static const char* const Prompts[4] = {"请输入要警告门派人员的名字", "请输入要取消警告门派人员的名字",
                                         "请输入门派弟子的姓名", "请输入继位者的名字"};
  if (Dorv_TextInputForm) return;
  // The pending command picks the prompt. No source, or a command outside 1 to 4, ends here before
  // any form is made, which also keeps the index command - 1 within Prompts.
  const uint8_t command = ServerListSources.PendingSectCommand ? ServerListSources.PendingSectCommand() : 0;
  if (command < 1 || command > 4) return;
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(0);
  TDorv_TextInputForm& input = *Dorv_TextInputForm;
  // The handler gets a plain pointer; the form itself belongs to Dorv_TextInputForm.
  if (MenuHandler) MenuHandler->AddForm(&input);
  RecordReader r(Body);
  size_t count = 0;
  ReadRecords(1, [&] { count = r.U16(); });
  ReadRecords(count, [&] {
    const std::string name = NameSlot(r, 16);
    // These are the 27-byte records that SectRoll reads. The name slot takes 17, and the remaining
    // 10, title slot and flag, are passed over.
    r.Skip(27 - 17);
    input.FList->push_back(name);
  });
  // Counted after the names are in, so the pop-up covers all of them.
  input.FPopup->SetItemCount(int32_t(input.FList->size()));
  // The command is captured by value: the answer goes to the command the prompt was made for, even
  // if another is pending by then.
  input.ShowInput(GB(Prompts[command - 1]), [command](bool OK, const std::string& Text) {
    if (ServerListSources.SectCommandAnswer) ServerListSources.SectCommandAnswer(command, OK, Text);
  });
}

// The choices of one menu, as source literals; CardMenu converts them when it adds the rows.
struct TCardMenu {
  uint8_t Sub;
  std::vector<const char*> Rows;
};

// ChoosePrize learns only Sub and the row number, so the order within an entry matters. ClientMenu
// asks this table first: a Sub added here would hide a case of the same number in its switch.
const std::vector<TCardMenu>& CardMenus() {
  static const std::vector<TCardMenu> menus = {
      {104, {"1.储值点数800点", "2.嬉戏青岚72天"}},
      {109, {"1.天王保命丹 15颗", "2.记忆天书(空) 5本"}},
      {115, {"1.三黄宝腊丹+召唤灵符", "2.典藏百宝卷"}},
      {118, {"4).(A)挪动时空仪 1 个", "   (B)内力不减丹7颗", "   (C)九转灵宝丸10颗",
             "   (D)订书器5个+许愿红蛋1颗"}},
      {119, {"1.火枪", "2.记忆天书(空)5本"}},
      {122, {"1.负重袋,20支替身娃娃,脱胎换骨丹", "2.负重袋,20支替身娃娃,易筋洗髓丹"}},
      {123, {"1.悟性丹", "2.福缘丹", "3.机敏丹", "4.定力丹", "5.胆识丹", "6.臂力丹", "7.根骨丹"}},
      {124, {"1.日系护心镜", "2.月系护心镜", "3.星系护心镜"}},
      {125, {"1.订书器 7个", "2.内力不减丹 30个"}},
      {126, {"1.聚宝盒", "2.乾坤袋", "3.百纳袋", "4.霹雳腰包"}},
      {127, {"1.小孩招唤符+ 天王保命丹x10个", "2.小孩招唤符+ 三黄宝腊丹x10个",
             "3.小孩招唤符+ 内力不减丹x10个"}},
      {128, {"1.乾坤丹X 2 + 悟性丹X 1", "2.乾坤丹X 2 + 福缘丹X 1", "3.乾坤丹X 2 + 机敏丹X 1",
             "4.乾坤丹X 2 + 定力丹X 1", "5.乾坤丹X 2 + 胆识丹X 1", "6.乾坤丹X 2 + 臂力丹X 1",
             "7.乾坤丹X 2 + 根骨丹X 1"}},
      {129, {"1.百纳袋", "2.聚宝盒", "3.霹雳腰包"}},
      {130, {"1.《天王保命丹 20颗+50点数》", "2.《记忆天书(满) 10本+50点数》"}},
      {131, {"1.《天王保命丹 40颗+50点数》", "2.《记忆天书(满) 20本+50点数》"}},
      {132, {"1.属性丹", "2.百纳袋", "3.乾坤袋", "4.霹雳腰包", "5.聚宝盒", "6.乾坤丹"}},
      {133, {"1.百纳袋", "2.聚宝盒", "3.霹雳腰包"}},
      {134, {"1.『储值点数』"}},
      {135, {"1.『储值点数』"}},
      {136, {" 1.悟性丹", " 2.福缘丹", " 3.机敏丹", " 4.定力丹", " 5.胆识丹", " 6.臂力丹",
             " 7.根骨丹", " 8.百纳袋", " 9.负重袋", "10.乾坤袋", "11.乾坤丹"}},
      {137, {"1.《学点金牌 20面+50点数》", "2.《实战金牌 20面+50点数》"}},
  };
  return menus;
}

bool CardMenu(TServerListWindow& W, uint8_t Sub, const std::string& Body) {
  const auto& menus = CardMenus();
  const auto menu = std::find_if(menus.begin(), menus.end(), [Sub](const TCardMenu& M) { return M.Sub == Sub; });
  // Not a card menu: false sends ClientMenu on to its own switch.
  if (menu == menus.end()) return false;
  const auto in = [Sub](std::initializer_list<uint8_t> Subs) {
    return std::find(Subs.begin(), Subs.end(), Sub) != Subs.end();
  };
  bool fresh;
  if (in({104, 109, 115, 119, 124}))
    fresh = Begin(W, 280, 200, 238, 200, "add003");
  else if (in({128, 136}))
    fresh = Begin(W, 285, 85, 295, 326, "cwugon2");
  else if (in({118, 123}))
    fresh = Begin(W, 280, 150, 254, 300, "add007");
  else
    fresh = Begin(W, 280, 150, 353, 217, "amuse21");
  if (fresh) {
    Title(W, "请选择要储值的方式", Blue, false);
    W.RowColor = NearBlack;
    W.RowLeft = 30;
    W.OnChoose = [Sub](int32_t Row) {
      if (ServerListWindow) ServerListWindow->ChoosePrize(Sub, Row);
    };
    // The two parts of the body, A before the separator "@#@", B after it.
    const size_t at = Body.find("@#@");
    // Not one text per row, as in the other lists: index 0 holds part A and index 1 part B.
    // "AB@#@CD" gives "AB" and "CD"; without a separator the whole body is A and B is empty.
    W.RowTexts = {Body.substr(0, at), at == std::string::npos ? std::string() : Body.substr(at + 3)};
    if (Sub == 118) {
      // The first three items stand in the heading and are no rows, so they cannot be chosen. The
      // four rows are the alternatives A to D of the fourth.
      Heading1(W, GB("1).记忆天书(空)3本") + std::string(38, ' ') + "2)." + GB("腊八粥1碗") +
                      std::string(44, ' ') + "3)." + GB("全套七彩装备试用版1套") +
                      std::string(32, ' ') + "-------------------------",
               NearBlack, 30);
    }
  }
  for (const char* row : menu->Rows) W.AddLine(GB(row));
  W.ShowList(1);
  if (fresh && Sub == 118) {
    // Starts the rows further down, leaving room for the long heading above them.
    W.SetTextTop(150);
    W.SetLineHeight(30);
  }
  return true;
}

// Card menus are tried first, then the fixed menus and the lists with functions of their own. An
// unknown Sub changes nothing.
void ClientMenu(TServerListWindow& W, uint8_t Sub, const std::string& Body) {
  if (CardMenu(W, Sub, Body)) return;
  bool fresh = false;
  switch (Sub) {
    case 100:
      SmallMenu(W, Sub, 302, 228, 196, 144, "add004", nullptr, Blue, false, {"被杀公告", "杀人公告"});
      W.ShowList(1);
      W.SetLineHeight(30);
      W.SetTextTop(50);
      break;
    case 101: OnlineFriends(W); break;
    case 102:
      SmallMenu(W, Sub, 290, 115, 274, 184, "cwugon1", "使用药箱", Green, true,
                {"1.存放药材", "2.提领药材"});
      W.RowLeft = 89;
      W.ShowList(1);
      break;
    case 105:
      SmallMenu(W, Sub, 290, 115, 274, 184, "cwugon1", nullptr, Blue, false, {"芥    差", "买    船"});
      // One value for the menu as a whole, not one per row.
      W.RowValues = {TServerListWindow::ConsignPendingRequest};
      W.ShowList(1);
      W.SetTextTop(67);
      break;
    case 103: MedicineChest(W); break;
    case 111: ListedItems(W); break;
    case 106:
      // The second row is added apart, as its wording depends on IsStoreKeeper, the test by which
      // SectStore later grants or withholds the take handlers. Its row number is the same for both
      // wordings.
      SmallMenu(W, Sub, 290, 115, 274, 184, "cwugon1", "门派物品", NearBlack, true, {"1.存入门派物品"});
      // The keepers of the storehouse take items out; the others look.
      W.AddLine(GB(IsStoreKeeper() ? "2.提领门派物品" : "2.查看门派物品"));
      W.ShowList(1);
      break;
    case 108:
      fresh = Begin(W, 285, 85, 295, 326, "cwugon2");
      if (fresh) {
        Title(W, "！警告！", Red, true);
        W.RowLeft = 30;
        W.HoverHighlight = 0;
        W.FCloseVisible = false;
        // OK closes and hands the modal state back to the command menu.
        W.Button1 = {120, 280, true, [] {
                   if (ServerListWindow) ServerListWindow->ChooseMenuRow(108, 0);
                 }};
      }
      // The seven rows are running text, not choices: no OnChoose is set, and the OK button
      // reports row 0 of menu 108 in their place.
      FixedRows(W, {"1.自动连线将储存您的帐号及密", "  码，若因此发生任何问题，本", "  公司概不负责！",
                    "2.使用自动连线上线后角色发生", "  任何问题，本公司概不负责！",
                    "3.只有系统断线时才会自动连线！", "4.只有开采系技能才会自动连线！"});
      W.ShowList(1);
      if (fresh) W.SetLineHeight(25);
      break;
    case 110:
      SmallMenu(W, Sub, 280, 100, 290, 340, "Child02", "产婆功能", Magenta, true,
                {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"});
      // Must come after SmallMenu, which on a fresh window has just set the general MenuRow
      // handler; this one replaces it. Menus 112 and 113 do the same.
      W.OnChoose = RowHandler(&TServerListWindow::MidwifeChoice);
      W.ShowList(1);
      break;
    case 112:
      SmallMenu(W, Sub, 280, 100, 290, 340, "Child02", "选择技能", Green, true,
                {"伐木", "采矿", "农夫", "捕鱼", "停止工作"});
      W.OnChoose = RowHandler(&TServerListWindow::ChildWorkChoice);
      W.ShowList(1);
      break;
    case 113:
      SmallMenu(W, Sub, 290, 150, 238, 200, "add003", "战斗辅助", NearBlack, true,
                {"设定捡取物品", "设定补气值", "设定补内力值"});
      W.OnChoose = RowHandler(&TServerListWindow::BattleSupportChoice);
      W.ShowList(1);
      break;
    case 114:
      SmallMenu(W, Sub, 290, 160, 238, 200, "add003", "请选择要转的月数", NearBlack, false,
                {"1 个月", "3 个月"});
      W.ShowList(1);
      break;
    case 116:
      SmallMenu(W, Sub, 290, 160, 238, 200, "add003", "育婴中心", Magenta, true,
                {"探视未成年小孩", "接回小孩", "寄放小孩"});
      W.ShowList(1);
      break;
    case 117: ChildrenToFetch(W, Body); break;
    case 120:
      SmallMenu(W, Sub, 290, 160, 238, 200, "add003", "设定资源归放处", DarkBlue, true,
                {"小孩身上", "钱庄", "保险箱"});
      W.ShowList(1);
      break;
    case 121:
      SmallMenu(W, Sub, 290, 115, 274, 184, "cwugon1", "百纳袋", Green, true, {"1.存放物品", "2.取出物品"});
      W.RowLeft = 89;
      W.ShowList(1);
      break;
    case 138:
      SmallMenu(W, Sub, 302, 228, 196, 144, "add004", nullptr, Blue, false,
                {"查询防沉迷系统累积时间", "查询离线自修剩余时间  "});
      W.ShowList(1);
      W.SetLineHeight(30);
      W.SetTextTop(50);
      break;
    default: break;
  }
}

}  // namespace

// The single way in for all lists here. Kind picks the family and SubKind the list within it; the
// list function then sets up a fresh window, or keeps an open one, reads its rows from Body and
// shows them. Unknown kinds are ignored.
void OpenServerListPopup(uint8_t Kind, uint8_t SubKind, const std::string& Body) {
  // The sect command names go to the text input, not to the list window.
  if (Kind == 255 && SubKind == 107) {
    SectCommandNames(Body);
    return;
  }
  // Comes after the sect command names, which need no list window and work without one.
  if (!ServerListWindow) return;
  TServerListWindow& w = *ServerListWindow;
  switch (Kind) {
    case 115: BountyList(w, Body); break;
    case 121:
    case 144: NameList(w, Body, Kind); break;
    case 181:
      if (SubKind == 107) ShipEquipment(w, Body);
      break;
    case 185:
      // Both sub-kinds share the record format; 47 asks for the trainees alone.
      if (SubKind == 46 || SubKind == 47) SectMembers(w, Body, SubKind == 47);
      break;
    case 191: ServerList191(w, SubKind, Body); break;
    case 255: ClientMenu(w, SubKind, Body); break;
    default: break;
  }
}

// Kind and Row together are the key, so row 1 may exist under both kind 11 and kind 25. The check
// comes before the push, so a refused entry leaves the table as it was, and the message names both
// claimants.
void TListKindTable::Register(uint8_t Kind, int32_t Row, const std::string& Name, Opener Open) {
  if (const TEntry* taken = Find(Kind, Row))
    throw Exception("list kind " + std::to_string(Kind) + "/" + std::to_string(Row) + " registered twice (" +
                    taken->Name + ", " + Name + ")");
  FEntries.push_back({Kind, Row, Name, FOwner, std::move(Open)});
}

// The pointer leads into FEntries and holds only until the next Register, which may move the
// entries.
const TListKindTable::TEntry* TListKindTable::Find(uint8_t Kind, int32_t Row) const {
  for (const TEntry& entry : FEntries)
    if (entry.Kind == Kind && entry.Row == Row) return &entry;
  return nullptr;
}

// False for a pair nobody registered and also for an entry with an empty opener: such an entry
// takes up its row and appears in List, but opens nothing.
bool TListKindTable::Open(uint8_t Kind, int32_t Row) const {
  const TEntry* entry = Find(Kind, Row);
  if (!entry || !entry->Open) return false;
  entry->Open();
  return true;
}

// Lines come in order of registration, like "11/1 shop pets"; an entry without an owner ends in
// "-".
std::vector<std::string> TListKindTable::List() const {
  std::vector<std::string> lines;
  for (const TEntry& entry : FEntries)
    lines.push_back(std::to_string(entry.Kind) + "/" + std::to_string(entry.Row) + " " + entry.Name + " " +
                    (entry.Owner.empty() ? "-" : entry.Owner));
  return lines;
}

const TListKindTable& ListKinds() {
  // Never destroyed, like the other tables the program's end may still ask.
  static const TListKindTable* const table = [] {
    auto* filled = new TListKindTable;
    // Runs once, on the first call, and the table is const to callers afterwards. The registration
    // must not call ListKinds itself, since entering a static's initialization again from within
    // is undefined.
    RegisterAllListKinds(*filled);
    return filled;
  }();
  return *table;
}
