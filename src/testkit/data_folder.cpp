#include "testkit/data_folder.h"

#include "engine/wb_file.h"

ScopedDataFolder::ScopedDataFolder() : FPrevious(DataFolder) { DataFolder = FTemp.Path(); }

ScopedDataFolder::~ScopedDataFolder() { DataFolder = FPrevious; }
