#pragma once
// Where the tests find the build tree, the sample data, the source tree and
// the Python interpreter, as native paths ending in '/' (Python's is a
// program). The test programs stand in the build tree's top folder, beside
// the test_paths.txt the build writes there; no path is compiled in, so the
// same object files serve a clone of the sources in any folder.
#include <string>

const std::string& TestBuildDir();
// The sample data folder the build makes, TestBuildDir() + "sampledata/".
const std::string& TestSampleData();
const std::string& TestSourceDir();
const std::string& TestPython();

// Links the sample figures (the role folder's archives and palettes, but
// not its sparse expansion archives) into the role folder of a test's data
// folder (a client path ending with '\'), in place of any files of the same
// names, so that the frames a test writes show its men and fighters drawn.
void LinkSampleFigures(const std::string& DataFolder);

// Makes the data folder DataFolder (a client path ending with '\') mirror
// the sample data folder Sample (a native path ending with '/'): its folders
// made afresh, each of its files a link to the sample's. The client creates
// an archive it misses (an empty one) and writes files whole under a
// temporary name it renames, so in a mirror both land in the test's own
// folder, never in the sample data that other tests read meanwhile.
void MirrorSampleData(const std::string& Sample, const std::string& DataFolder);
