#include "engine/wb_file.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/rounding.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/locale_compare.h"
#include "platform/record_bytes.h"

std::string DataFolder;
std::string ProgramFolder;
TSpoiledFileLog SpoiledFileLog = nullptr;

const char* const SharedFolderNames[11] = {"cursor",  "dat", "FightDat", "FightPic",
                                           "font",    "mainpic", "pic", "prlfile",
                                           "rol",     "role", "sound"};

namespace {

constexpr int64_t kMaxPosition = std::numeric_limits<int32_t>::max();

[[noreturn]] void RaiseReadError() { throw EReadError("Stream read error"); }

// The lines of a name text: a line ends at CR, LF or CR LF, a NUL ends the
// text, and a final line break adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  const size_t end = std::min(text.find('\0'), text.size());
  size_t i = 0;
  while (i < end) {
    size_t j = i;
    while (j < end && text[j] != '\r' && text[j] != '\n') ++j;
    lines.push_back(text.substr(i, j - i));
    if (j < end && text[j] == '\r') ++j;
    if (j < end && text[j] == '\n') ++j;
    i = j;
  }
  return lines;
}

// The rule every archive name follows: below the data folder unless it names it.
std::string PathInDataFolder(const std::string& Name) {
  return Name.find(DataFolder) == std::string::npos ? DataFolder + Name : Name;
}

}  // namespace

Twb_MrgFile::Twb_MrgFile(const std::string& AFileName) {
  FileName = PathInDataFolder(AFileName);
  // An archive that cannot be read names itself in the error, so that the
  // message the start shows says which file is spoiled.
  try {
    Load();
  } catch (const EReadError& e) {
    throw EReadError(ShownDataPath(FileName) + ": " + e.what());
  } catch (const EStringListError& e) {
    throw EStringListError(ShownDataPath(FileName) + ": " + e.what());
  } catch (const EInOutError& e) {
    throw EInOutError(ShownDataPath(FileName) + ": " + e.what());
  }
}

Twb_MrgFile::Twb_MrgFile(EmptyArchive, const std::string& AFileName) : FileName(AFileName) {}

std::unique_ptr<Twb_MrgFile> Twb_MrgFile::OpenOptional(const std::string& FileName) {
  try {
    return std::make_unique<Twb_MrgFile>(FileName);
  } catch (const Exception& e) {
    // The file stays as it is; the program goes on as without it. The error
    // names the file already (the constructor's own message).
    TellFileTakenAsMissing(PathInDataFolder(FileName), std::string("archive taken as missing: ") + e.what());
    return std::unique_ptr<Twb_MrgFile>(new Twb_MrgFile(EmptyArchive{}, FileName));
  }
}

namespace {
// The files told since the log was opened, letter case folded.
std::set<std::string>& ToldSpoiledFiles() {
  static std::set<std::string> told;
  return told;
}
}  // namespace

void TellFileTakenAsMissing(const std::string& Path, const std::string& Text) {
  std::set<std::string>& told = ToldSpoiledFiles();
  if (!SpoiledFileLog || told.size() >= MaxToldSpoiledFiles) return;
  if (!told.insert(LocaleFoldCase(Path)).second) return;
  SpoiledFileLog(Text);
}

void ForgetToldSpoiledFiles() { ToldSpoiledFiles().clear(); }

std::string ShownDataPath(const std::string& Path) {
  return Files::ShownPath(!DataFolder.empty() && Path.compare(0, DataFolder.size(), DataFolder) == 0
                              ? Path.substr(DataFolder.size())
                              : Path);
}

void Twb_MrgFile::Load() {
  // Files resolves the letter case of every existing part of the path, so an
  // archive that exists in another case is opened, never created a second
  // time; a missing one is created as the empty archive's header, all zeros.
  Stream = std::make_unique<ReadOnlyFile>(FileName, MrgHeaderSize);
  // Positions in an archive are int32: bytes beyond them cannot be addressed.
  FFileSize = std::min<int64_t>(Stream->Size(), kMaxPosition);

  uint8_t header[MrgHeaderSize];
  Stream->ReadAt(0, header, sizeof header);
  RecordReader head(header, sizeof header);
  Count = head.I32();
  NameTextLen = head.I32();
  // Check the header against the file before anything is allocated by it.
  if (Count < 0 || NameTextLen < 0) RaiseReadError();
  const int64_t indexSize = int64_t{MrgEntrySize} * Count;
  const int64_t dataStart = MrgHeaderSize + indexSize + NameTextLen;
  DataStart = ClampToInt32(dataStart);
  // An empty archive reads neither index nor names, whatever its name text
  // length says: it has no entry to read through DataStart.
  if (Count == 0) return;
  if (dataStart > FFileSize) RaiseReadError();

  std::vector<uint8_t> index(static_cast<size_t>(indexSize));
  Stream->ReadAt(MrgHeaderSize, index.data(), index.size());
  Entries.resize(static_cast<size_t>(Count));
  RecordReader fields(index.data(), index.size());
  for (TMrgEntry& entry : Entries) {
    entry.Size = fields.I32();
    entry.Offset = fields.I32();
    entry.Cursor = fields.I32();
    entry.Reserved = fields.U8();
  }

  std::string text(static_cast<size_t>(NameTextLen), '\0');
  Stream->ReadAt(MrgHeaderSize + indexSize, text.data(), text.size());
  Names = SplitLines(text);
  std::sort(Names.begin(), Names.end(), [](const std::string& a, const std::string& b) {
    return LocaleCompareIgnoreCase(a, b) < 0;
  });
  for (size_t i = 1; i < Names.size(); ++i)
    if (LocaleCompareIgnoreCase(Names[i - 1], Names[i]) == 0)
      throw EStringListError("String list does not allow duplicates");
}

Twb_MrgFile::~Twb_MrgFile() = default;

int32_t Twb_MrgFile::IndexOf(const std::string& Name) const {
  const auto it = std::lower_bound(Names.begin(), Names.end(), Name,
                                   [](const std::string& a, const std::string& b) {
                                     return LocaleCompareIgnoreCase(a, b) < 0;
                                   });
  if (it == Names.end() || LocaleCompareIgnoreCase(*it, Name) != 0) return -1;
  // A name text with more lines than the index has records names no entry.
  const auto rank = it - Names.begin();
  return rank < Count ? static_cast<int32_t>(rank) : -1;
}

// An index names a usable entry when it lies in the index and the entry's
// bytes lie inside the file; anything else answers as an invalid index.
bool Twb_MrgFile::IsValid(int32_t Index) const {
  if (Index < 0 || Index >= Count) return false;
  const TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  return e.Size >= 0 && e.Offset >= 0 && int64_t{DataStart} + e.Offset + e.Size <= FFileSize;
}

int32_t Twb_MrgFile::GetSize(int32_t Index) const {
  return IsValid(Index) ? Entries[static_cast<size_t>(Index)].Size : -1;
}

int32_t Twb_MrgFile::GetPosition(int32_t Index) const {
  if (!IsValid(Index)) return -1;
  const TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  return ClampToInt32(int64_t{e.Cursor} - e.Offset - DataStart);
}

void Twb_MrgFile::Seek(int32_t Index, int32_t Offset) {
  if (!IsValid(Index)) return;
  TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  // Out of range only for offsets far outside the entry; such a cursor makes
  // the next Read fail as reading before the start or past the end would.
  e.Cursor = ClampToInt32(int64_t{DataStart} + e.Offset + Offset);
}

int32_t Twb_MrgFile::ReadFrom(int32_t Index, int64_t Position, void* Buffer, int32_t Count) {
  if (Count == 0) {
    // Reading nothing never fails, wherever the position lies.
    Entries[static_cast<size_t>(Index)].Cursor = ClampToInt32(Position);
    return 0;
  }
  if (Count < 0 || Position < 0 || Position + Count > FFileSize) RaiseReadError();
  Stream->ReadAt(Position, Buffer, static_cast<size_t>(Count));
  Entries[static_cast<size_t>(Index)].Cursor = static_cast<int32_t>(Position + Count);
  return Count;
}

int32_t Twb_MrgFile::Read(int32_t Index, void* Buffer, int32_t Count) {
  if (!IsValid(Index)) return 0;
  return ReadFrom(Index, Entries[static_cast<size_t>(Index)].Cursor, Buffer, Count);
}

int32_t Twb_MrgFile::ReadAt(int32_t Index, void* Buffer, int32_t Count, int32_t Offset) {
  if (!IsValid(Index)) return 0;
  const TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  return ReadFrom(Index, int64_t{DataStart} + e.Offset + Offset, Buffer, Count);
}

int32_t Twb_MrgFile::ReadEntry(int32_t Index, void* Buffer) {
  if (!IsValid(Index)) return 0;
  const TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  return ReadFrom(Index, int64_t{DataStart} + e.Offset, Buffer, e.Size);
}

TStartFolders FoldersForProgram(const std::string& ProgramDir) {
  const size_t p = LocaleFoldCase(ProgramDir).find("ROROV");
  if (p == std::string::npos) return {ProgramDir, ProgramDir};
  const std::string prefix = ProgramDir.substr(0, p);
  return {prefix + "share\\", prefix + "rorov\\"};
}

void SetUpFolders() {
  const std::string program = Files::ProgramFilePath();
  const TStartFolders folders = FoldersForProgram(program.substr(0, program.rfind('\\') + 1));
  DataFolder = folders.DataFolder;
  ProgramFolder = folders.ProgramFolder;
}

void MoveOldDataFolders() {
  if (LocaleFoldCase(ProgramFolder).find("ROROV") == std::string::npos) return;
  for (const char* name : SharedFolderNames)
    if (Files::DirectoryExists(ProgramFolder + name)) MoveFolderFiles(ProgramFolder + name, name);
}

void MoveFolderFiles(const std::string& SourceFolder, const std::string& Name) {
  for (const std::string& entry : Files::ListDirectory(SourceFolder)) {
    // Skips "." and "..", and with them any name of one or two characters.
    if (entry.size() <= 2) continue;
    const std::string source = SourceFolder + "\\" + entry;
    // A subfolder is not copied, and a file whose copy failed stays for the
    // next start.
    if (Files::CopyFile(source, DataFolder + Name + "\\" + entry)) Files::DeleteFile(source);
  }
  Files::RemoveDirectory(SourceFolder);
}
