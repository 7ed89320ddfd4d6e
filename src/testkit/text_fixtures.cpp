/*
 * Puts each plain word through UnscrambleWordLine to get its stored form, then writes all lines
 * together.
 */
#include "testkit/text_fixtures.h"

#include "platform/files.h"
#include "text/_DGL_DirtyWord.h"

void WriteWordListFile(const std::string& path, const std::vector<std::string>& words) {
  std::string data;
  for (const std::string& word : words) data += UnscrambleWordLine(word) + "\r\n";
  Files::WriteAllAtomic(path, data);
}
