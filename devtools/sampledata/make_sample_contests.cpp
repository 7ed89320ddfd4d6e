// Adds the contests' NPCs, the carriage stations' and the sea headquarters'
// steward to the sample map objects of a data folder: the entries of maps
// 1000, 2807, 15044 and 9857 in pic\NpcMrg3.mrg and pic\EvtMrg3.mrg
// (testkit/contest_npcs.h), beside the scenes' entries make_sample_events
// writes there.
//
// Usage: make_sample_contests <data folder>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "testkit/contest_npcs.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_contests <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  Files::ForceDirectories(data + "pic");
  AddScriptedNpcMaps(data, ContestNpcMaps());
  return 0;
}
