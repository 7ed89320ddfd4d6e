/*
 * Checks the .mrg archive reader and the folder set-up against real files in a temporary folder. A
 * typical archive test points DataFolder at that folder, builds archive bytes with MrgWriter,
 * sometimes damages them at known offsets, and opens the result through Twb_MrgFile. The folder
 * globals, SpoiledFileLog and the reader's memory of reported files are shared by the whole
 * process, so tests must put the globals back when they finish. Paths handed to the engine use
 * backslashes and may differ in letter case from the disk, while the native helpers see the disk's
 * own spelling, which is how the tests tell a resolved name from a newly made file.
 */
#include "engine/wb_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/mrg_writer.h"
#include "testkit/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Sets the folder globals for one test and puts the old values back after it.
class ScopedFolders {
public:
  // The old values are saved in the initializer list, before the body overwrites the globals. Both
  // folders should end with a backslash, because the engine appends names to them directly.
  ScopedFolders(const std::string& data, const std::string& program)
      : FData(DataFolder), FProgram(ProgramFolder) {
    DataFolder = data;
    ProgramFolder = program;
  }
  // Runs also when a failed ASSERT returns early from the test, so the next test doesn't inherit a
  // deleted temporary folder.
  ~ScopedFolders() {
    DataFolder = FData;
    ProgramFolder = FProgram;
  }

private:
  std::string FData, FProgram;
};

// For an invalid index GetSize gives -1, which is clamped to 0 and matches the 0 that ReadEntry
// returns. A name that isn't found therefore yields an empty string, and it is the caller's
// comparison that fails. The '?' filler makes bytes that were never read stand out.
std::string ReadWhole(Twb_MrgFile& mrg, int32_t index) {
  std::string bytes(static_cast<size_t>(std::max(mrg.GetSize(index), 0)), '?');
  EXPECT_EQ(mrg.ReadEntry(index, bytes.data()), static_cast<int32_t>(bytes.size()));
  return bytes;
}

void WriteNative(const std::string& native, const std::string& bytes) {
  fs::create_directories(fs::path(native).parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // an archive is opened on it.
  std::ofstream(native, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so tests that care about absence ask
// fs::exists as well.
std::string ReadNative(const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Overwrites four existing bytes in little-endian order, so at + 4 must not pass the end of the
// string. The unsigned cast lets negative values shift as plain bits: -3 becomes FD FF FF FF.
void PutInt32At(std::string& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Three entries whose data lies in another order than their names sort.
MrgWriter SampleWriter() {
  MrgWriter w;
  // Other tests rely on the order of these calls: "ver001" has to be followed by "w-s" in the data
  // area, and RankOf is asked for entries 0, 2 and 4 by their place here.
  w.Add("ver001", "0123456789");
  // "w-s" and "ws" must compare as different names; if the comparison ignored the hyphen
  // altogether, opening the archive would fail as a duplicate.
  w.Add("w-s", "hyphen");
  w.Add("Btn", "button-bytes");
  w.Add("ws", "plain");
  w.Add("10", "ten");
  return w;
}

}  // namespace

// Index records follow sorted name order, so shuffling the name text must not change which data a
// name reaches.
TEST(MrgFile, NamesMapToRecordsByRankWhateverTheTextOrder) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  struct Layout {
    std::vector<size_t> order;
    const char* lineBreak;
    std::string tail;
  };
  // Covers all three line breaks, with and without a final one. The last tail gives its length,
  // 12, because the literal begins with a NUL and would otherwise end there.
  const Layout layouts[] = {
      {{}, "\r\n", "\r\n"},
      {{4, 3, 2, 1, 0}, "\r", ""},
      {{2, 0, 4, 1, 3}, "\n", "\n"},
      {{1, 3, 0, 2, 4}, "\r\n", std::string("\0junk\r\nextra", 12)},
  };
  for (const Layout& layout : layouts) {
    MrgWriter w = SampleWriter();
    w.NameOrder = layout.order;
    w.LineBreak = layout.lineBreak;
    w.Tail = layout.tail;
    // The cursor is loaded from the index record as it stands. ReadEntry starts from the entry's
    // offset instead, so a stale stored cursor doesn't disturb the reads below.
    w.StoredCursor = 12345;
    w.Write(DataFolder + "a.mrg");
    Twb_MrgFile mrg("a.mrg");
    ASSERT_EQ(mrg.Count, 5);
    ASSERT_EQ(mrg.Names.size(), 5u);
    EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("VER001")), "0123456789");
    EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("btn")), "button-bytes");
    EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("W-S")), "hyphen");
    EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("Ws")), "plain");
    EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("10")), "ten");
    EXPECT_EQ(mrg.IndexOf("w_s"), -1);
    // The binary search stops at "ver001", the first name not less than "ver00"; the equality
    // check after it turns that near miss into -1.
    EXPECT_EQ(mrg.IndexOf("ver00"), -1);
    EXPECT_EQ(mrg.IndexOf("junk"), -1);   // a NUL ends the name text
    EXPECT_EQ(mrg.IndexOf("extra"), -1);
  }
}

TEST(MrgFile, EachEntryKeepsItsOwnCursor) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  SampleWriter().Write(DataFolder + "a.mrg");
  Twb_MrgFile mrg("a.mrg");
  const int32_t ver = mrg.IndexOf("ver001");
  const int32_t btn = mrg.IndexOf("Btn");
  char buf[16] = {};  // room for the whole of "ver001" (10 bytes)
  EXPECT_EQ(mrg.ReadAt(ver, buf, 4, 0), 4);
  EXPECT_EQ(std::string(buf, 4), "0123");
  // Offset 7 skips "button-", so the later read of five bytes gives "bytes". The read of the other
  // entry in between must not move this cursor.
  mrg.Seek(btn, 7);
  EXPECT_EQ(mrg.Read(ver, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "4567");
  EXPECT_EQ(mrg.GetPosition(ver), 8);
  EXPECT_EQ(mrg.GetPosition(btn), 7);
  EXPECT_EQ(mrg.Read(btn, buf, 5), 5);
  EXPECT_EQ(std::string(buf, 5), "bytes");

  // Reads are not limited to the entry: "ver001" was added first, so its data
  // is followed by the next added entry's.
  EXPECT_EQ(mrg.Read(ver, buf, 4), 4);
  // The cursor stood at 8 of 10 bytes: "89" is the entry's own, "hy" begins "hyphen". The position
  // then becomes 12, beyond the entry's size.
  EXPECT_EQ(std::string(buf, 4), "89hy");
  EXPECT_EQ(mrg.GetPosition(ver), 12);

  // A read past the end of the file fails and leaves the cursor alone.
  EXPECT_THROW(mrg.Read(ver, buf, 8000), EReadError);
  EXPECT_EQ(mrg.GetPosition(ver), 12);
  EXPECT_THROW(mrg.ReadAt(ver, buf, 4, 100000), EReadError);
  // The range check comes before the cursor is stored, so a failed ReadAt doesn't leave the cursor
  // at the offset it asked for either.
  EXPECT_EQ(mrg.GetPosition(ver), 12);
  mrg.Seek(ver, -1000);  // before the start of the file
  EXPECT_THROW(mrg.Read(ver, buf, 1), EReadError);
  EXPECT_EQ(mrg.GetPosition(ver), -1000);
  // A zero count is handled before the range check, so even a negative file position passes and is
  // kept.
  EXPECT_EQ(mrg.Read(ver, buf, 0), 0);  // reading nothing never fails
  EXPECT_EQ(mrg.GetPosition(ver), -1000);

  // ReadEntry ignores the cursor and starts at the entry's first byte, which brings the entry back
  // from the position before the file.
  EXPECT_EQ(mrg.ReadEntry(ver, buf), 10);
  EXPECT_EQ(mrg.GetPosition(ver), 10);
}

// The sample pictures stored once under several names: each name still
// reads its whole data with a cursor of its own, and the file holds the
// shared bytes once.
TEST(MrgFile, EntriesOfEqualDataShareTheirBytes) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  const std::string big(4000, 'x');
  MrgWriter w;
  w.ShareEqualData = true;
  w.Add("first", big);
  w.Add("other", "other-bytes");
  w.Add("second", big);
  w.Add("empty", "");
  w.Write(DataFolder + "s.mrg");
  // Two copies of the data would need over 8000 bytes; one copy leaves 200 for the header, four
  // 13-byte records, the names and "other-bytes".
  EXPECT_LT(ReadNative(temp.Native() + "/s.mrg").size(), big.size() + 200);
  Twb_MrgFile mrg("s.mrg");
  for (const char* name : {"first", "second"}) EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf(name)), big) << name;
  EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("other")), "other-bytes");
  // An empty entry is valid and has size 0, unlike an invalid index, which answers -1.
  EXPECT_EQ(mrg.GetSize(mrg.IndexOf("empty")), 0);
  char buf[4];
  // The cursor belongs to the index record, not to the data, so two records with the same offset
  // still move separately.
  mrg.Seek(mrg.IndexOf("first"), 100);
  mrg.Seek(mrg.IndexOf("second"), 0);
  EXPECT_EQ(mrg.Read(mrg.IndexOf("second"), buf, 4), 4);
  EXPECT_EQ(mrg.GetPosition(mrg.IndexOf("second")), 4);
  EXPECT_EQ(mrg.GetPosition(mrg.IndexOf("first")), 100);
}

TEST(MrgFile, MinusOneIsHarmlessEverywhere) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  SampleWriter().Write(DataFolder + "a.mrg");
  Twb_MrgFile mrg("a.mrg");
  // The sample has five entries, so 5 is the first index past the end.
  for (int32_t index : {-1, 5, 1000}) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(mrg.GetSize(index), -1);
    EXPECT_EQ(mrg.GetPosition(index), -1);
    mrg.Seek(index, 0);
    EXPECT_EQ(mrg.Read(index, buf, 4), 0);
    EXPECT_EQ(mrg.ReadAt(index, buf, 4, 0), 0);
    EXPECT_EQ(mrg.ReadEntry(index, buf), 0);
    EXPECT_EQ(std::string(buf, 4), "xxxx");
  }
}

TEST(MrgFile, MissingArchiveIsCreatedEmpty) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  fs::create_directory(temp.Native() + "/PIC");
  // The first run creates the file and the second opens it; both must look the same to the caller.
  for (int run = 0; run < 2; ++run) {
    Twb_MrgFile mrg("pic\\new.mrg");
    EXPECT_EQ(mrg.Count, 0);
    EXPECT_EQ(mrg.DataStart, 8);
    EXPECT_EQ(mrg.IndexOf("anything"), -1);
    EXPECT_EQ(mrg.GetSize(mrg.IndexOf("anything")), -1);
  }
  // Made once, in the folder as it is spelt on disk.
  EXPECT_EQ(ReadNative(temp.Native() + "/PIC/new.mrg"), std::string(8, '\0'));
  EXPECT_FALSE(fs::exists(temp.Native() + "/pic"));
  // Only the archive file is created on demand, not its folder.
  EXPECT_THROW(Twb_MrgFile("nofolder\\x.mrg"), EInOutError);
}

TEST(MrgFile, PathsAndLetterCase) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  WriteNative(temp.Native() + "/Pic/Menu.MRG", SampleWriter().Build());
  Twb_MrgFile relative("pic\\menu.mrg");
  // FileName keeps the spelling that was asked for; the letter case on disk is resolved only when
  // the file is opened.
  EXPECT_EQ(relative.FileName, temp.Path() + "pic\\menu.mrg");
  EXPECT_EQ(relative.Count, 5);  // the existing archive, not a new empty one
  // The name already contains DataFolder, so it isn't prefixed a second time.
  Twb_MrgFile full(DataFolder + "pic\\menu.mrg");
  EXPECT_EQ(full.FileName, temp.Path() + "pic\\menu.mrg");
  EXPECT_EQ(full.Count, 5);
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(temp.Native())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);

  // Opened read-only: an archive nobody may write to still opens.
  ::chmod((temp.Native() + "/Pic/Menu.MRG").c_str(), 0444);
  EXPECT_EQ(Twb_MrgFile("pic\\menu.mrg").Count, 5);
}

TEST(MrgFile, NamesEqualIgnoringCaseRefuseTheArchive) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  MrgWriter w = SampleWriter();
  // Sorting puts "Btn" and "BTN" next to each other, which is why the loader need only compare
  // neighbours.
  w.Add("BTN", "again");
  w.Write(DataFolder + "dup.mrg");
  EXPECT_THROW(Twb_MrgFile("dup.mrg"), EStringListError);
}

TEST(MrgFile, HeaderThatDoesNotFitTheFileIsRefused) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  const std::string good = SampleWriter().Build();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Twenty bytes hold the header and 12 bytes of the first record, while five records need 65.
  std::vector<Case> cases = {{"shorter than the header", std::string(5, '\0')},
                             {"index cut short", good.substr(0, 20)}};
  // Count is at byte 0 of the header. The largest value would ask for about 28 GB of index, so the
  // size is worked out in 64 bits and refused before anything is allocated.
  for (int32_t count : {-1, 0x7FFFFFFF, 1000}) {
    Case c{"bad count", good};
    PutInt32At(c.bytes, 0, count);
    cases.push_back(c);
  }
  for (int32_t len : {-1, 0x7FFFFFFF}) {
    Case c{"bad name text length", good};
    PutInt32At(c.bytes, 4, len);
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    WriteNative(temp.Native() + "/bad.mrg", c.bytes);
    EXPECT_THROW(Twb_MrgFile("bad.mrg"), EReadError) << c.what;
  }
  // An empty index reads no name text, so a length past the file's end is
  // no error: the archive opens empty.
  for (int32_t len : {1, 0x7FFFFFFF}) {
    std::string bytes(8, '\0');
    PutInt32At(bytes, 4, len);
    WriteNative(temp.Native() + "/empty.mrg", bytes);
    Twb_MrgFile archive("empty.mrg");
    EXPECT_EQ(archive.Count, 0) << len;
    EXPECT_EQ(archive.IndexOf(""), -1) << len;
    uint8_t byte = 7;
    // With a Count of 0 even index 0 is invalid, so the oversized DataStart isn't used for a read.
    EXPECT_EQ(archive.ReadAt(0, &byte, 1, 0), 0) << len;
    EXPECT_EQ(byte, 7) << len;
  }
}

TEST(MrgFile, EntriesOutsideTheFileAreInvalid) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  MrgWriter w = SampleWriter();
  std::string bytes = w.Build();
  const size_t ver = MrgWriter::IndexRecordOffset(w.RankOf(0));
  const size_t btn = MrgWriter::IndexRecordOffset(w.RankOf(2));
  const size_t ten = MrgWriter::IndexRecordOffset(w.RankOf(4));
  PutInt32At(bytes, ver, -3);          // negative size
  PutInt32At(bytes, btn + 4, -1);      // negative offset
  // Adding DataStart and the size to this offset passes the int32 limit; the validity check adds
  // in 64 bits, so the sum cannot wrap round to a small number.
  PutInt32At(bytes, ten + 4, 0x7FFFFFF0);  // end far past the file
  WriteNative(temp.Native() + "/a.mrg", bytes);
  Twb_MrgFile mrg("a.mrg");
  char buf[16] = {};
  for (const char* name : {"ver001", "Btn", "10"}) {
    const int32_t index = mrg.IndexOf(name);
    // The name is still found; it is the use of its record that is refused.
    EXPECT_GE(index, 0);
    EXPECT_EQ(mrg.GetSize(index), -1) << name;
    EXPECT_EQ(mrg.ReadEntry(index, buf), 0) << name;
    EXPECT_EQ(mrg.Read(index, buf, 1), 0) << name;
  }
  EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("ws")), "plain");
}

TEST(MrgFile, NamesBeyondTheIndexFindNothing) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  MrgWriter w;
  w.Add("a", "AA");
  w.Add("b", "BB");
  w.Add("c", "CC");
  std::string bytes = w.Build();
  // Drop the last index record: three names, two records.
  bytes.erase(MrgWriter::IndexRecordOffset(2), 13);
  PutInt32At(bytes, 0, 2);
  WriteNative(temp.Native() + "/a.mrg", bytes);
  Twb_MrgFile mrg("a.mrg");
  EXPECT_EQ(ReadWhole(mrg, mrg.IndexOf("B")), "BB");
  // "c" has rank 2, which is not below the Count of 2.
  EXPECT_EQ(mrg.IndexOf("c"), -1);
}

TEST(Folders, FromTheProgramFolder) {
  struct Case {
    const char* program;
    const char* data;
    const char* own;
  };
  // The match ignores case and may fall inside a longer folder name. Everything from the match on
  // is replaced, so "rorov2\bin\" disappears whole and "GameROROV" leaves "Game" in front of both
  // results.
  const Case cases[] = {
      {"D:\\Game\\RoroV\\", "D:\\Game\\share\\", "D:\\Game\\rorov\\"},
      {"C:\\Apps\\Game\\", "C:\\Apps\\Game\\", "C:\\Apps\\Game\\"},
      {"\\home\\Me\\rorov2\\bin\\", "\\home\\Me\\share\\", "\\home\\Me\\rorov\\"},
      {"\\x\\GameROROV\\", "\\x\\Gameshare\\", "\\x\\Gamerorov\\"},
  };
  for (const Case& c : cases) {
    const TStartFolders f = FoldersForProgram(c.program);
    EXPECT_EQ(f.DataFolder, c.data) << c.program;
    EXPECT_EQ(f.ProgramFolder, c.own) << c.program;
  }

  ScopedFolders folders("", "");
  SetUpFolders();
  const std::string program = Files::ProgramFilePath();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(FoldersForProgram(program.substr(0, program.rfind('\\') + 1)).DataFolder, DataFolder);
  EXPECT_EQ(DataFolder.back(), '\\');
}

TEST(Folders, OldDataFoldersMoveOnce) {
  TempFolder temp;
  const std::string game = temp.Native() + "/Game";
  const TStartFolders f = FoldersForProgram(temp.Path() + "Game\\RoroV\\");
  ScopedFolders folders(f.DataFolder, f.ProgramFolder);
  WriteNative(game + "/RoroV/pic/menu.mrg", "new menu");
  WriteNative(game + "/RoroV/pic/ab", "two-letter name");
  fs::create_directories(game + "/RoroV/pic/sub");
  WriteNative(game + "/RoroV/DAT/item.dat", "items");
  WriteNative(game + "/RoroV/font/f.fnt", "font");  // share/font is missing
  // The target exists in another letter case, so the copy must replace it rather than add a second
  // file.
  WriteNative(game + "/share/pic/Menu.mrg", "old menu");
  fs::create_directories(game + "/share/dat");

  MoveOldDataFolders();
  EXPECT_EQ(ReadNative(game + "/share/pic/Menu.mrg"), "new menu");
  EXPECT_FALSE(fs::exists(game + "/RoroV/pic/menu.mrg"));
  EXPECT_TRUE(fs::exists(game + "/RoroV/pic/ab"));
  EXPECT_FALSE(fs::exists(game + "/share/pic/ab"));
  // The skipped short name and the subfolder keep the old pic folder from being empty, so it
  // stays.
  EXPECT_TRUE(fs::is_directory(game + "/RoroV/pic/sub"));
  EXPECT_FALSE(fs::exists(game + "/share/pic/sub"));
  EXPECT_EQ(ReadNative(game + "/share/dat/item.dat"), "items");
  EXPECT_FALSE(fs::exists(game + "/RoroV/DAT"));  // emptied, so removed
  EXPECT_EQ(ReadNative(game + "/RoroV/font/f.fnt"), "font");  // its copy failed
  EXPECT_FALSE(fs::exists(game + "/share/font"));
}

TEST(Folders, NoMoveWithoutRorov) {
  TempFolder temp;
  // The temporary path itself must not contain "rorov", or the move this test rules out would
  // begin.
  ScopedFolders folders(temp.Path() + "share\\", temp.Path());
  WriteNative(temp.Native() + "/pic/menu.mrg", "menu");
  fs::create_directories(temp.Native() + "/share/pic");
  MoveOldDataFolders();
  EXPECT_TRUE(fs::exists(temp.Native() + "/pic/menu.mrg"));
  EXPECT_FALSE(fs::exists(temp.Native() + "/share/pic/menu.mrg"));
}

TEST(MrgFile, ASpoiledArchiveNamesItselfAndAnOptionalOneCountsAsMissing) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  Files::ForceDirectories(DataFolder + "pic");
  const std::string spoiled(5, '\x7F');
  WriteNative(temp.Native() + "/pic/bad.mrg", spoiled);
  try {
    Twb_MrgFile archive("pic\\bad.mrg");
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "pic/bad.mrg: Stream read error");
  }
  MrgWriter w = SampleWriter();
  w.Add("BTN", "again");
  w.Write(DataFolder + "pic\\dup.mrg");
  EXPECT_THROW(Twb_MrgFile("pic\\dup.mrg"), EStringListError);

  for (const char* name : {"pic\\bad.mrg", "pic\\dup.mrg"}) {
    const auto archive = Twb_MrgFile::OpenOptional(name);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->Count, 0) << name;
    EXPECT_EQ(archive->IndexOf("btn"), -1) << name;
    // The null buffer is never touched, because the index is refused first.
    EXPECT_EQ(archive->ReadEntry(0, nullptr), 0) << name;
  }
  EXPECT_EQ(Files::ReadAll(DataFolder + "pic\\bad.mrg"), spoiled) << "the file is left as it is";
  EXPECT_EQ(Twb_MrgFile::OpenOptional("pic\\good.mrg")->Count, 0) << "a missing one as before";
}

TEST(MrgFile, ASpoiledOptionalArchiveIsLoggedOnceByItsName) {
  TempFolder temp;
  ScopedFolders folders(temp.Path(), temp.Path());
  Files::ForceDirectories(DataFolder + "pic");
  // Static, because SpoiledFileLog is a plain function pointer and its lambda cannot capture a
  // local.
  static std::vector<std::string> told;
  told.clear();
  SpoiledFileLog = [](const std::string& Text) { told.push_back(Text); };
  WriteNative(temp.Native() + "/pic/bad.mrg", std::string(5, '\x7F'));
  // Opened again and again, in another letter case and with the data folder
  // written out: one line.
  for (const std::string& name : {std::string("pic\\bad.mrg"), std::string("PIC\\Bad.MRG"),
                                  DataFolder + "pic\\bad.mrg"})
    EXPECT_EQ(Twb_MrgFile::OpenOptional(name)->IndexOf("BTN"), -1);
  // Missing or whole: nothing to tell.
  SampleWriter().Write(DataFolder + "pic\\good.mrg");
  EXPECT_GE(Twb_MrgFile::OpenOptional("pic\\good.mrg")->IndexOf("BTN"), 0);
  Twb_MrgFile::OpenOptional("pic\\missing.mrg");
  // Reset so that later tests don't write into this list; with no log set, a spoiled file isn't
  // remembered as told either.
  SpoiledFileLog = nullptr;
  // The three spellings fold to one full path, so only the first opening is told, in the spelling
  // it used.
  EXPECT_EQ(told, std::vector<std::string>{"archive taken as missing: pic/bad.mrg: Stream read error"});
}
