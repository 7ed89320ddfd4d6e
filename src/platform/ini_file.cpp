/*
 * Reads and edits ini files as plain lists of lines, keeping no parsed state between calls. A call
 * loads the lines and scans them once with Locate, which reports the section, the key and the
 * place for a new entry. Reads hand back the value found or the fallback. A write replaces or
 * inserts an entry in that list, then joins the lines and rewrites the file.
 */
#include "platform/ini_file.h"

#include "platform/ascii_text.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// "[name]" gives name; anything else is not a section header.
bool ParseSection(const std::string& line, std::string& name) {
  const std::string t = TrimBlanksAndTabs(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const size_t close = t.find(']');
  if (close == std::string::npos) return false;
  // Text after the first ']' is ignored, so "[ Main ] x" names the section "Main".
  name = TrimBlanksAndTabs(t.substr(1, close - 1));
  return true;
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". Lines without '=', with an
// empty name or starting with ';' hold no key.
bool ParseKey(const std::string& line, std::string& key, std::string& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = TrimBlanksAndTabs(line.substr(0, eq));
  if (key.empty() || key[0] == ';') return false;
  value = TrimBlanksAndTabs(line.substr(eq + 1));
  // Windows drops one pair of quotes around the whole value.
  if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                            (value.front() == '\'' && value.back() == '\'')))
    value = value.substr(1, value.size() - 2);
  return true;
}

struct Found {
  long sectionLine = -1;  // index of the section header
  long lastLine = -1;     // last non-blank line of the section
  long keyLine = -1;
  std::string value;
};

// For "[A]", "x=1", "", "[B]" and section A, lastLine ends at 1, so a new key goes in at index 2,
// before the blank line that separates B.
Found Locate(const std::vector<std::string>& lines, const std::string& section,
             const std::string& key) {
  Found f;
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (ParseSection(lines[i], name)) {
      if (inSection) break;  // the first section of that name is the one used
      inSection = SameName(name, section);
      if (inSection) f.sectionLine = f.lastLine = static_cast<long>(i);
      continue;
    }
    if (!inSection) continue;
    if (!TrimBlanksAndTabs(lines[i]).empty()) f.lastLine = static_cast<long>(i);
    std::string k, v;
    // Once keyLine is set, later equal keys are passed over. An empty key matches nothing, which
    // lets SectionExists ask for the header alone.
    if (f.keyLine < 0 && !key.empty() && ParseKey(lines[i], k, v) && SameName(k, key)) {
      f.keyLine = static_cast<long>(i);
      f.value = v;
    }
  }
  return f;
}

}  // namespace

std::vector<std::string> IniFile::LoadLines(bool* crlf) const {
  std::vector<std::string> lines;
  if (!Files::FileExists(FPath)) return lines;
  const std::string data = Files::ReadAll(FPath);
  // One CRLF anywhere selects CRLF, as does a file without line breaks. A missing file returns
  // earlier and leaves the caller's value standing.
  if (crlf) *crlf = data.find('\n') == std::string::npos || data.find("\r\n") != std::string::npos;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  const Found f = Locate(LoadLines(), section, key);
  return f.keyLine >= 0 ? f.value : fallback;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                             int32_t fallback) const {
  return StrToIntDef(ReadString(section, key, ""), fallback);
}

bool IniFile::SectionExists(const std::string& section) const {
  return Locate(LoadLines(), section, "").sectionLine >= 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  bool crlf = true;
  std::vector<std::string> lines = LoadLines(&crlf);
  const Found f = Locate(lines, section, key);
  const std::string entry = key + "=" + value;
  if (f.keyLine >= 0) {
    // The whole line is replaced, so the key takes the caller's spelling and quotes around the old
    // value go.
    lines[static_cast<size_t>(f.keyLine)] = entry;
  } else if (f.sectionLine >= 0) {
    lines.insert(lines.begin() + f.lastLine + 1, entry);
  } else {
    // A blank line sets the new section apart, unless the file is empty or already ends in one.
    if (!lines.empty() && !TrimBlanksAndTabs(lines.back()).empty()) lines.push_back("");
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  }
  std::string data;
  for (const std::string& line : lines) {
    data += line;
    data += crlf ? "\r\n" : "\n";
  }
  Files::WriteAllAtomic(FPath, data);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}
