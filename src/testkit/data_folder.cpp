#include "testkit/data_folder.h"

#include "engine/wb_file.h"
#include "platform/files.h"

// The picture and data folders are there as in every data folder: the
// world's ground opens (and makes when missing) its archives there.
ScopedDataFolder::ScopedDataFolder() : FPrevious(DataFolder) {
  DataFolder = FTemp.Path();
  Files::ForceDirectories(DataFolder + "pic");
  Files::ForceDirectories(DataFolder + "dat");
}

ScopedDataFolder::~ScopedDataFolder() { DataFolder = FPrevious; }

ScopedSampleData::ScopedSampleData(const std::string& Sample) { MirrorSampleData(Sample, FData.Path()); }
