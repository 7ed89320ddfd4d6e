#pragma once
// Writers of the text subsystem's file formats, for tests and sample data.
#include <string>
#include <vector>

// The word-list file: each word scrambled with the word-list key, CR LF after
// each line.
void WriteWordListFile(const std::string& path, const std::vector<std::string>& words);
