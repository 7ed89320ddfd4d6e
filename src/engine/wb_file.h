#pragma once
// Resource archives and the two folders every file access starts from.
#include <string>

// The folder archives and data files are read from, ending with '\'.
extern std::string DataFolder;
// The folder of the program's own files (server.ini, the updater, ...), ending with '\'.
extern std::string ProgramFolder;
