#include "engine/wb_file.h"

std::string DataFolder;
std::string ProgramFolder;
