#pragma once
// Files and folders for the client. Paths are the client's own Windows-style
// strings ("pic\menu.mrg", "\home\me\game\dat\Item3.dat"): '\' and '/' both
// separate folders, a leading separator makes the path absolute, anything else
// is relative to the working folder. Each folder and file name is matched
// without regard to ASCII letter case, as on the original file system; a name
// that does not exist yet keeps the case it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Files {

// The native path of a client path, with every existing component in the case
// it has on disk.
std::string ToNativePath(const std::string& path);
// A native path written the client's way ('/' becomes '\').
std::string FromNativePath(const std::string& nativePath);
// A client path as a message or a log line shows it to the user: written the
// way this system writes paths ('\' becomes '/'), so that it can be typed or
// pasted as it stands. Every text that names a file goes through here.
std::string ShownPath(const std::string& path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one folder; false when it fails or already exists as a file.
bool CreateDirectory(const std::string& path);
// Creates the folder and any missing parents.
bool ForceDirectories(const std::string& path);
// Every entry of a folder (files and folders, "." and ".." first), in the
// order the system returns them; empty when the folder cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);
// Copies a file, replacing the target; false when anything fails (a partial
// target is removed).
bool CopyFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& path);
// Renames (moves) a file; false when the target exists or anything fails.
bool RenameFile(const std::string& from, const std::string& to);
// Removes a folder only when it is empty.
bool RemoveDirectory(const std::string& path);
// Size of a file, -1 when it does not exist.
int64_t FileSize(const std::string& path);

// Whole-file reads and writes; raise EInOutError on failure.
std::string ReadAll(const std::string& path);
// The lines of a text as a text-file reader reads them: CR LF, LF or CR ends
// a line; a last line without an end counts, an empty text has none.
std::vector<std::string> SplitTextLines(const std::string& text);
// Writes under a temporary name and renames it over the target, so a crash or
// a full disk never leaves the target half-written.
void WriteAllAtomic(const std::string& path, const std::string& data);
// Creates an empty file when none exists; false when it cannot.
bool CreateEmptyFile(const std::string& path);

// The running program file, in the client's path form.
std::string ProgramFilePath();

}  // namespace Files

// A file opened for random-access reading, kept open until destroyed.
class ReadOnlyFile {
public:
  // Raises EInOutError when the file cannot be opened.
  explicit ReadOnlyFile(const std::string& path);
  // As above, but a path where no file is (or no plain file) is first made
  // a file of ZeroBytesWhenMissing zero bytes, whole or not at all, even
  // across a crash; raises EInOutError when that fails.
  ReadOnlyFile(const std::string& path, int64_t zeroBytesWhenMissing);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  int64_t Size() const { return FSize; }
  // Reads exactly count bytes at offset; raises EReadError when the file ends first.
  void ReadAt(int64_t offset, void* buffer, size_t count) const;

private:
  // Opens the native path; Path is the client's path the errors name.
  void Open(const std::string& native, const std::string& path);

  int FHandle = -1;
  int64_t FSize = 0;
};

// A text file opened for appending, for logs: every line is written at once.
class AppendFile {
public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens (creating when missing) for appending; raises EInOutError.
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return FHandle >= 0; }
  // Writes the bytes and CR LF; raises EInOutError when not open or on failure.
  void WriteLine(const std::string& text);

private:
  int FHandle = -1;
};
