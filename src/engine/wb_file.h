#pragma once
// Resource archives (.mrg) and the two folders every file access starts from.
//
// An archive holds many named entries: an 8-byte header (entry count, length
// of the name text), one 13-byte index record per entry, the name text (one
// name per line) and the data area. The i-th index record belongs to the i-th
// name in LocaleCompareIgnoreCase order, whatever order the name text lists
// the names in. All integers are little-endian int32.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ReadOnlyFile;

// The folder archives and data files are read from, ending with '\'.
extern std::string DataFolder;
// The folder of the program's own files (server.ini, the updater, ...), ending with '\'.
extern std::string ProgramFolder;

struct TMrgEntry {
  int32_t Size = 0;     // byte size of the entry
  int32_t Offset = 0;   // offset of the entry's first byte from the data area
  int32_t Cursor = 0;   // absolute file position of the entry's read cursor
  uint8_t Reserved = 0;
};

// Told one line when a file the program can do without (an archive opened by
// Twb_MrgFile::OpenOptional, an optional table) cannot be read and is taken
// as missing; the shell points it at its error log. Unset: nothing is told.
using TSpoiledFileLog = void (*)(const std::string& Text);
extern TSpoiledFileLog SpoiledFileLog;
// How many spoiled files are told at most: each one once, and the names kept
// to remember them stay bounded whatever names reach the readers.
constexpr size_t MaxToldSpoiledFiles = 256;
// Tells SpoiledFileLog Text the first time in the run that the file at Path
// (letter case aside) is taken as missing; later times tell nothing, as a
// file read at every world entry or map change would repeat the line.
void TellFileTakenAsMissing(const std::string& Path, const std::string& Text);
// Forgets the files told so far: a new log names each spoiled file again,
// once, as the run it belongs to starts afresh.
void ForgetToldSpoiledFiles();
// A path as messages show a data file: below the data folder when it lies
// there ("dat/ChildLine.dat"), else as it stands.
std::string ShownDataPath(const std::string& Path);

// Sizes of the header and of one index record in the file.
constexpr int32_t MrgHeaderSize = 8;
constexpr int32_t MrgEntrySize = 13;

// One open archive. The file stays open (read-only) until the object goes.
// Every operation that takes an entry index accepts -1 (the answer of a failed
// IndexOf) and any other invalid index harmlessly.
class Twb_MrgFile {
public:
  // Opens FileName, prefixed with DataFolder unless DataFolder occurs in it.
  // A missing archive is first created as an empty one (8 zero bytes).
  // Raises EInOutError when it cannot be created or opened, EReadError when the
  // header, index or name text is cut short or does not fit the file, and
  // EStringListError when two names are equal ignoring case; each message
  // begins with the archive's name below the data folder
  // ("pic\menu.mrg: Stream read error").
  explicit Twb_MrgFile(const std::string& FileName);
  // An archive the program can do without: one that cannot be read (its
  // header, index or name text spoiled, or the file not to be opened or made)
  // counts as missing: an empty archive that answers "not found" for every
  // entry; the file is left as it is. The first time a file is taken so, the
  // error log is told its name and why (TellFileTakenAsMissing).
  static std::unique_ptr<Twb_MrgFile> OpenOptional(const std::string& FileName);
  ~Twb_MrgFile();
  Twb_MrgFile(const Twb_MrgFile&) = delete;
  Twb_MrgFile& operator=(const Twb_MrgFile&) = delete;

  // The entry index of Name, ignoring case; -1 when there is none.
  int32_t IndexOf(const std::string& Name) const;
  // The entry's byte size; -1 for an invalid index.
  int32_t GetSize(int32_t Index) const;
  // The entry's cursor as an offset within the entry; -1 for an invalid index.
  int32_t GetPosition(int32_t Index) const;
  // Puts the entry's cursor Offset bytes into the entry (not checked against
  // its size). Does nothing for an invalid index.
  void Seek(int32_t Index, int32_t Offset);
  // Reads exactly Count bytes at the entry's cursor and moves the cursor on;
  // returns Count, or 0 for an invalid index. Raises EReadError when the file
  // ends first, leaving the cursor where it was.
  int32_t Read(int32_t Index, void* Buffer, int32_t Count);
  // Reads exactly Count bytes from Offset bytes into the entry and leaves the
  // cursor after them; returns Count, or 0 for an invalid index. EReadError as Read.
  int32_t ReadAt(int32_t Index, void* Buffer, int32_t Count, int32_t Offset);
  // Reads the whole entry into Buffer (at least GetSize bytes) and leaves the
  // cursor at its end; returns the size, or 0 for an invalid index.
  int32_t ReadEntry(int32_t Index, void* Buffer);

  int32_t Count = 0;
  int32_t NameTextLen = 0;
  int32_t DataStart = MrgHeaderSize;
  std::vector<TMrgEntry> Entries;
  // The names in LocaleCompareIgnoreCase order; Names[i] belongs to Entries[i].
  std::vector<std::string> Names;
  std::unique_ptr<ReadOnlyFile> Stream;
  std::string FileName;

private:
  struct EmptyArchive {};
  Twb_MrgFile(EmptyArchive, const std::string& FileName);
  void Load();
  bool IsValid(int32_t Index) const;
  // Reads at an absolute file position and moves the entry's cursor after the bytes.
  int32_t ReadFrom(int32_t Index, int64_t Position, void* Buffer, int32_t Count);

  int64_t FFileSize = 0;
};

// The data folders that moved from the program's folder into the shared one.
extern const char* const SharedFolderNames[11];

struct TStartFolders {
  std::string DataFolder;
  std::string ProgramFolder;
};

// The two folders for a program that runs from ProgramDir (ending with '\'):
// when ProgramDir contains "ROROV" (any case), the folders "share\" and
// "rorov\" beside it; otherwise ProgramDir for both.
TStartFolders FoldersForProgram(const std::string& ProgramDir);
// Sets DataFolder and ProgramFolder from the running program's folder.
void SetUpFolders();
// Moves the old data folders out of a "rorov" program folder into DataFolder,
// once; whatever cannot be moved stays for the next start.
void MoveOldDataFolders();
// Moves the files (names longer than two characters, no subfolders) of
// SourceFolder into DataFolder + Name + '\', then removes SourceFolder when
// it has become empty. Failures are not reported.
void MoveFolderFiles(const std::string& SourceFolder, const std::string& Name);
