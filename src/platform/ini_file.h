#pragma once
// Ini files with the semantics of the Windows profile functions: section and
// key names ignore letter case, values are trimmed, the first of two equal keys
// wins, and a write changes one line and leaves every other line as it was.
// Every read looks at the file as it is now; every write rewrites it at once
// (atomically).
#include <cstdint>
#include <string>
#include <vector>

class IniFile {
public:
  explicit IniFile(std::string path) : FPath(std::move(path)) {}

  const std::string& FileName() const { return FPath; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // The value as an integer ("0x" hexadecimal accepted), else the fallback.
  int32_t ReadInteger(const std::string& section, const std::string& key,
                      int32_t fallback) const;
  bool SectionExists(const std::string& section) const;

  // Creates the file, the section and the key as needed. Raises EInOutError.
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int32_t value);

private:
  // One entry per line of the file, so its length is the file's line count;
  // a write adds at most three (a blank, the section, the key).
  std::vector<std::string> LoadLines(bool* crlf = nullptr) const;
  std::string FPath;
};
