/*
 * Converts texts between code pages by way of UTF-32 code points: Decode and Encode run iconv, and
 * Convert, TypedText and the variant mappings are built on those two. ValidUtf8 works on bytes
 * alone and needs no converter. The cached converters and the locale id are shared by all callers
 * without a lock, so calls must not overlap on different threads.
 */
#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/chinese_variants_table.h"
#include "platform/record_bytes.h"

namespace CodePage {
namespace {

// Any number other than 936 and 950 is taken as UTF-8.
const char* IconvName(int codePage) {
  switch (codePage) {
    case Gbk: return "CP936";
    case Big5: return "CP950";
    default: return "UTF-8";
  }
}

// One converter per direction, opened on first use and closed at exit.
class ConverterCache {
public:
  ~ConverterCache() {
    for (auto& entry : FOpen)
      if (entry.second != iconv_t(-1)) iconv_close(entry.second);
  }
  // A failed open is stored as iconv_t(-1) too, so it is not tried again. A converter used before
  // is reset with null arguments, which clears whatever state the last text left in it.
  iconv_t Get(const char* to, const char* from) {
    auto key = std::make_pair(std::string(to), std::string(from));
    auto it = FOpen.find(key);
    if (it == FOpen.end()) it = FOpen.emplace(key, iconv_open(to, from)).first;
    else if (it->second != iconv_t(-1)) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }

private:
  std::map<std::pair<std::string, std::string>, iconv_t> FOpen;
};

iconv_t Converter(const char* to, const char* from) {
  static ConverterCache cache;
  return cache.Get(to, from);
}

// Runs iconv over input; at a sequence it cannot convert, writes `bad` to the
// output and skips `skip` input bytes.
std::string Run(iconv_t cd, const char* data, size_t size, const std::string& bad, size_t skip) {
  std::string out;
  if (cd == iconv_t(-1)) return out;
  // Four output bytes for each input byte cover the widest case, a one-byte character becoming
  // UTF-32.
  std::vector<char> buffer(size * 4 + 16);
  char* in = const_cast<char*>(data);
  size_t inLeft = size;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (rc != size_t(-1)) break;
    // A full buffer is no error: its bytes are already appended and iconv has moved `in` forward,
    // so the loop goes on from there.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: an undefined or incomplete sequence.
    out += bad;
    // iconv stops with `in` at the start of the bad sequence. The skip is capped because a cut
    // sequence may leave fewer bytes than `skip`, and inLeft must not wrap.
    const size_t n = std::min(skip, inLeft);
    in += n;
    inLeft -= n;
  }
  return out;
}

char32_t Lookup(const ChineseVariantPair* table, size_t count, char32_t c) {
  if (c > 0xFFFF) return c;
  const auto* end = table + count;
  // The binary search needs the table sorted by rising From.
  const auto* it = std::lower_bound(table, end, c, [](const ChineseVariantPair& p, char32_t v) {
    return p.From < v;
  });
  return it != end && it->From == c ? char32_t(it->To) : c;
}

std::string MapText(const std::string& text, int codePage, char32_t (*map)(char32_t)) {
  std::string out;
  for (const char32_t c : Decode(text, codePage)) {
    const char32_t mapped = map(c);
    const std::string encoded = Encode(std::u32string(1, mapped), codePage);
    // A "?" for a changed character means the code page lacks the new form, so the original is
    // encoded instead: 國 simplified in BIG5 stays 國, since 国 has no code there. Comparing mapped
    // with c first lets a real question mark through as it is.
    out += mapped != c && encoded == "?" ? Encode(std::u32string(1, c), codePage) : encoded;
  }
  return out;
}

}  // namespace

std::u32string Decode(const std::string& text, int codePage) {
  // The mark is a whole four-byte unit, so the output stays a multiple of 4 and later characters
  // keep their alignment. Its bytes are in the machine's own order, which matches UTF-32LE on a
  // little-endian one.
  const std::string bad(reinterpret_cast<const char*>(U"?"), 4);
  // Skipping one byte gives the byte after a bad one its own chance to begin a character.
  const std::string raw = Run(Converter("UTF-32LE", IconvName(codePage)), text.data(), text.size(), bad, 1);
  std::u32string result(raw.size() / 4, U'\0');
  RecordReader units(raw);
  for (char32_t& c : result) c = units.U32();
  return result;
}

std::string Encode(const std::u32string& text, int codePage) {
  std::string raw(text.size() * 4, '\0');
  // Low byte first, as UTF-32LE wants: U+56FD becomes FD 56 00 00.
  for (size_t i = 0; i < text.size(); ++i)
    for (int b = 0; b < 4; ++b) raw[i * 4 + b] = char((text[i] >> (8 * b)) & 0xFF);
  // Skipping 4 bytes drops one whole code point, so each character that cannot be encoded gives a
  // single '?'.
  return Run(Converter(IconvName(codePage), "UTF-32LE"), raw.data(), raw.size(), "?", 4);
}

std::string Convert(const std::string& text, int fromCodePage, int toCodePage) {
  return Encode(Decode(text, fromCodePage), toCodePage);
}

std::string TypedText(const std::string& utf8, int codePage) {
  std::string result;
  for (const char32_t c : Decode(utf8, Utf8)) {
    std::string bytes = Encode(std::u32string(1, c), codePage);
    const char32_t other = codePage == Big5 ? ToTraditionalChar(c) : ToSimplifiedChar(c);
    // Encode answers "?" both for a typed question mark and for a lacking character; testing c
    // tells them apart.
    if (bytes == "?" && c != U'?' && other != c) {
      const std::string otherBytes = Encode(std::u32string(1, other), codePage);
      if (otherBytes != "?") bytes = otherBytes;
    }
    result += bytes;
  }
  return result;
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i], 0 when none
// begins there.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return uint8_t(text[k]); };
  const uint8_t b0 = byte(i);
  if (b0 < 0x80) return 1;
  size_t length;
  uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;   // no overlong form
    if (b0 == 0xED) high = 0x9F;  // no surrogate
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, as it keeps those reads inside the text.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // A NUL would pass as a valid one-byte sequence, so it is dropped before that check.
    if (text[i] == '\0') {
      ++i;
      continue;
    }
    const size_t length = Utf8SequenceAt(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is passed over, so the rest of a broken sequence is examined afresh: E4 B8
      // at the end of a text gives two marks.
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

char32_t ToTraditionalChar(char32_t c) {
  return Lookup(SimplifiedToTraditional, SimplifiedToTraditionalCount, c);
}

char32_t ToSimplifiedChar(char32_t c) {
  return Lookup(TraditionalToSimplified, TraditionalToSimplifiedCount, c);
}

std::string ToTraditional(const std::string& text, int codePage) {
  return MapText(text, codePage, ToTraditionalChar);
}

std::string ToSimplified(const std::string& text, int codePage) {
  return MapText(text, codePage, ToSimplifiedChar);
}

}  // namespace CodePage

namespace {

uint32_t LocaleFromEnvironment() {
  if (const char* id = std::getenv("HOX_LCID")) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(id, &end, 10);
    // The number must fill the text to its end and lie in 1 to 65535; otherwise, as with "2052x",
    // LANG decides.
    if (end != id && *end == '\0' && v > 0 && v <= 0xFFFF) return uint32_t(v);
  }
  const char* lang = std::getenv("LANG");
  // Only the first five characters count, so zh_CN.UTF-8 matches.
  if (lang && std::strncmp(lang, "zh_CN", 5) == 0) return 2052;
  if (lang && std::strncmp(lang, "zh_TW", 5) == 0) return 1028;
  return 1033;
}

uint32_t& LocaleId() {
  // The environment is read once, at the first use of the id; later changes to it have no effect.
  static uint32_t id = LocaleFromEnvironment();
  return id;
}

}  // namespace

uint32_t ThreadLocaleId() { return LocaleId(); }
void SetThreadLocaleId(uint32_t id) { LocaleId() = id; }
bool ThreadLocaleIsSimplified() { return ThreadLocaleId() == 2052; }
int AnsiCodePage() { return ThreadLocaleId() == 2052 ? CodePage::Gbk : CodePage::Big5; }
