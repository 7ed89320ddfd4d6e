#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/errors.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool EqualsIgnoreAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

bool NativeExists(const std::string& native) {
  struct stat st;
  return ::lstat(native.c_str(), &st) == 0;
}

// The entry of folder `dir` whose name equals `name` ignoring case; the
// alphabetically first one when several differ only in case.
std::string FindEntryIgnoringCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string best;
  while (dirent* e = ::readdir(d)) {
    std::string entry = e->d_name;
    if (EqualsIgnoreAsciiCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  ::closedir(d);
  return best;
}

std::string JoinNative(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The folder and file names of a client path, empty ones dropped (at most
// one per two characters of the path).
std::vector<std::string> PathComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    size_t j = i;
    while (j < path.size() && !IsSeparator(path[j])) ++j;
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j;
  }
  return parts;
}

std::string ErrnoText() { return std::strerror(errno); }

// The temporary name beside a native path that a whole file is written
// under; it carries the process id, so that two processes writing the same
// file each rename their own whole copy.
std::string TempNameFor(const std::string& target) { return target + ".tmp~" + std::to_string(::getpid()); }

// Renames the written temporary file over the native path Target; Path is
// the client's path the error names.
void RenameOver(const std::string& temp, const std::string& target, const std::string& path) {
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    throw EInOutError("cannot replace " + Files::ShownPath(path) + ": " + why);
  }
}

// Writes Data under a temporary name beside the native path Target, syncs it
// and renames it over Target; Path is the client's path the errors name.
void WriteWholeNative(const std::string& target, const std::string& path, const std::string& data) {
  const std::string temp = TempNameFor(target);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw EInOutError("cannot create " + Files::ShownPath(path) + ": " + ErrnoText());
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const std::string why = ErrnoText();
      ::close(fd);
      ::unlink(temp.c_str());
      throw EInOutError("cannot write " + Files::ShownPath(path) + ": " + why);
    }
    done += static_cast<size_t>(put);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw EInOutError("cannot write " + Files::ShownPath(path) + ": " + ErrnoText());
  }
  RenameOver(temp, target, path);
}

// Makes the native path Target a file of Size zero bytes, whole or not at
// all: a temporary file is extended to that size and renamed to Target. The
// zeros are a hole, so the file holds nothing but its size, which the file
// system's journal records before the later rename: after a crash the name
// is there with its size or not at all, and no sync is needed.
void CreateZeroFileNative(const std::string& target, const std::string& path, int64_t size) {
  const std::string temp = TempNameFor(target);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw EInOutError("cannot create " + Files::ShownPath(path) + ": " + ErrnoText());
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    const std::string why = ErrnoText();
    ::close(fd);
    ::unlink(temp.c_str());
    throw EInOutError("cannot write " + Files::ShownPath(path) + ": " + why);
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw EInOutError("cannot write " + Files::ShownPath(path) + ": " + ErrnoText());
  }
  RenameOver(temp, target, path);
}

}  // namespace

namespace Files {

std::string ToNativePath(const std::string& path) {
  const std::vector<std::string> parts = PathComponents(path);
  // given[k]: the first k components as the path spells them.
  std::vector<std::string> given(parts.size() + 1);
  given[0] = !path.empty() && IsSeparator(path[0]) ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) given[k + 1] = JoinNative(given[k], parts[k]);
  // When a prefix exists as spelt, so does every shorter one, so the longest
  // such prefix (most often the whole path) stands as it is; searching for it
  // from the end takes one look-up for a path that exists.
  size_t known = parts.size();
  while (known > 0 && !NativeExists(given[known])) --known;
  std::string result = given[known];
  // From there each component is matched ignoring case, until one does not
  // exist at all; it and the rest keep the case they were given.
  bool resolving = true;
  for (size_t k = known; k < parts.size(); ++k) {
    std::string part = parts[k];
    // Component `known` is known not to exist as spelt.
    if (resolving && part != "." && part != ".." && (k == known || !NativeExists(JoinNative(result, part)))) {
      const std::string found = FindEntryIgnoringCase(result, part);
      if (found.empty())
        resolving = false;
      else
        part = found;
    }
    result = JoinNative(result, part);
  }
  if (!path.empty() && IsSeparator(path.back()) && !result.empty() && result.back() != '/')
    result += '/';
  return result;
}

std::string FromNativePath(const std::string& nativePath) {
  std::string result = nativePath;
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

std::string ShownPath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(ToNativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(ToNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectory(const std::string& path) {
  return ::mkdir(ToNativePath(path).c_str(), 0777) == 0;
}

bool ForceDirectories(const std::string& path) {
  std::error_code ec;
  const std::string native = ToNativePath(path);
  std::filesystem::create_directories(native, ec);
  return !ec && DirectoryExists(path);
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = ::opendir(ToNativePath(path).c_str());
  if (!d) return names;
  names.push_back(".");
  names.push_back("..");
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  return names;
}

bool CopyFile(const std::string& from, const std::string& to) {
  const std::string source = ToNativePath(from);
  const std::string target = ToNativePath(to);
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        ok = false;
        break;
      }
      done += put;
    }
    if (!ok) break;
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) ::unlink(target.c_str());
  return ok;
}

bool DeleteFile(const std::string& path) {
  return ::unlink(ToNativePath(path).c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  const std::string source = ToNativePath(from);
  const std::string target = ToNativePath(to);
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0) return false;  // as Windows: never replaces
  return ::rename(source.c_str(), target.c_str()) == 0;
}

bool RemoveDirectory(const std::string& path) {
  return ::rmdir(ToNativePath(path).c_str()) == 0;
}

int64_t FileSize(const std::string& path) {
  struct stat st;
  if (::stat(ToNativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::string ReadAll(const std::string& path) {
  ReadOnlyFile file(path);
  std::string data(static_cast<size_t>(file.Size()), '\0');
  if (!data.empty()) file.ReadAt(0, data.data(), data.size());
  return data;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

void WriteAllAtomic(const std::string& path, const std::string& data) {
  WriteWholeNative(ToNativePath(path), path, data);
}

bool CreateEmptyFile(const std::string& path) {
  int fd = ::open(ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

std::string ProgramFilePath() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return FromNativePath(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace Files

ReadOnlyFile::ReadOnlyFile(const std::string& path) { Open(Files::ToNativePath(path), path); }

ReadOnlyFile::ReadOnlyFile(const std::string& path, int64_t zeroBytesWhenMissing) {
  // The path is resolved once: creating the file under the native name keeps
  // that name the one an exact look-up finds.
  const std::string native = Files::ToNativePath(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    CreateZeroFileNative(native, path, zeroBytesWhenMissing);
  Open(native, path);
}

void ReadOnlyFile::Open(const std::string& native, const std::string& path) {
  FHandle = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (FHandle < 0) throw EInOutError("cannot open " + Files::ShownPath(path) + ": " + ErrnoText());
  struct stat st;
  if (::fstat(FHandle, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EInOutError("cannot open " + Files::ShownPath(path) + ": not a file");
  }
  FSize = static_cast<int64_t>(st.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (FHandle >= 0) ::close(FHandle);
}

void ReadOnlyFile::ReadAt(int64_t offset, void* buffer, size_t count) const {
  if (offset < 0 || static_cast<uint64_t>(offset) > static_cast<uint64_t>(FSize) ||
      count > static_cast<uint64_t>(FSize - offset))
    throw EReadError("Stream read error");
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(FHandle, out + done, count - done,
                                static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw EReadError("Stream read error");
    done += static_cast<size_t>(got);
  }
}

AppendFile::~AppendFile() { Close(); }

void AppendFile::Open(const std::string& path) {
  Close();
  FHandle = ::open(Files::ToNativePath(path).c_str(),
                   O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (FHandle < 0) throw EInOutError("cannot open " + Files::ShownPath(path) + ": " + ErrnoText());
}

void AppendFile::Close() {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
}

void AppendFile::WriteLine(const std::string& text) {
  if (FHandle < 0) throw EInOutError("File not open");
  std::string line = text;
  line += "\r\n";
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t put = ::write(FHandle, line.data() + done, line.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw EInOutError("cannot write log: " + ErrnoText());
    done += static_cast<size_t>(put);
  }
}
