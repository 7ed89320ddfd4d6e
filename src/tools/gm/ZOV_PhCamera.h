#pragma once
// The information file beside every screenshot: when and on which server the
// picture was taken, from which machine, where the own character stood and
// who was on the screen, each number masked and each text reversed. 256
// records of 37 bytes; nothing in the client reads it back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZOV_PhCamera {
public:
  static constexpr size_t RecordSize = 37;
  static constexpr size_t RecordCount = 256;
  static constexpr size_t FileSize = RecordSize * RecordCount;  // 9472
  static constexpr size_t TextSize = 24;
  static constexpr size_t MostViewEntries = 250;

  struct TViewEntry {
    int32_t Id = 0;
    int32_t X = 0, Y = 0;  // screen position
    std::string Name;      // at most 24 bytes
  };

  // Writes the file for the screenshot at BmpPath (Mode 2 while a battle
  // state exists, else 1; Time the screenshot's). File errors are raised so
  // that the screenshot itself is not saved either.
  void WriteInfoFile(const std::string& BmpPath, uint8_t Mode, double Time);
  // The men and NPCs around the own man, at most 250.
  std::vector<TViewEntry> CollectViewEntries() const;
  // The file's bytes as WriteInfoFile writes them (empty for a screenshot
  // outside the map, scene and battle views).
  std::string BuildInfo(uint8_t Mode, double Time) const;
  // BmpPath with the extension of its file name replaced by ".psf".
  static std::string InfoFilePath(const std::string& BmpPath);
  static void ReleaseInstance();
};

extern std::unique_ptr<ZOV_PhCamera> PhCamera;

// The screenshot key's hook: the writer made when missing, the file written.
void WriteScreenshotInfo(const std::string& BmpPath, int32_t Mode, double Time);
