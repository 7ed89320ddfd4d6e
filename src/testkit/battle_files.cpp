#include "testkit/battle_files.h"

#include "testkit/mrg_writer.h"

std::string BattleGridBytes(const std::vector<TGridRecord>& Records) {
  std::string bytes(12000, '\0');
  for (size_t i = 0; i < Records.size() && i < 3000; ++i) {
    bytes[4 * i] = char(Records[i].Kind);
    bytes[4 * i + 1] = char(Records[i].A);
    bytes[4 * i + 2] = char(Records[i].B);
  }
  return bytes;
}

std::string LimArchiveBytes(const std::vector<std::pair<std::string, std::string>>& Entries) {
  MrgWriter writer;
  for (const auto& [name, data] : Entries) writer.Add(name, data);
  return writer.Build();
}
