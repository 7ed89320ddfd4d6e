#include "platform/gb_text.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "platform/errors.h"

namespace {

std::string Utf8ToCp936(const std::string& utf8) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError("code page 936 is not available");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* put = out.data();
  size_t outLeft = out.size();
  // Every character of code page 936 takes at most as many bytes as its UTF-8
  // form (2 against 2 or 3; 1 against 1), so the buffer never runs short.
  const size_t done = iconv(cd, &in, &inLeft, &put, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0)
    throw EConvertError("text has no code page 936 form: " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

const std::string& GB(const char* utf8) {
  // Node-based map: references to its values survive later insertions.
  static std::unordered_map<std::string, std::string> cache;
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  std::string key(utf8);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  std::string converted = Utf8ToCp936(key);
  return cache.emplace(std::move(key), std::move(converted)).first->second;
}
