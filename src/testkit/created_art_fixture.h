#pragma once
// A test of the self-created martial arts: the stage controller (made before
// the request builder, so the requests stay in the test's queue), the art
// tables, the window manager with the shared dialogs, the chat window's
// notices, the command menu, the cursor, the scene, the battle controller,
// the player directory and the own role with its man on the map.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TKFAttrRecord;
class ScopedDataFolder;
class ScopedRequestBuilder;

// pic\DorvGame4.mrg of the data folder with the builder's background and
// title and the tiles of lights 1 to Count (six 80 x 80 frames each; the
// first entry value of each picture is its light number), all but Missing.
void WriteLightTiles(int32_t Count, int32_t Missing = 0);

// pic\KongFu6.mrg of the data folder with the preview pieces of Lights
// (350 x 350 frames, 6 of them up to light 80, else 12).
void WritePreviewPieces(const std::vector<int32_t>& Lights);

class CreatedArtFixture : public ::testing::Test {
protected:
  CreatedArtFixture();
  ~CreatedArtFixture() override;

  // An attribute record: Kind and the categories (weapon-skill index + 1).
  static TKFAttrRecord Art(int32_t Id, uint8_t Kind, std::vector<uint8_t> Categories = {});
  // Appends a learned art to the own role.
  void Learn(uint16_t Id, uint16_t Level);
  // A weapon of item weapon class Class in equipment slot 6 (0 none).
  void Wield(uint16_t Code, uint8_t Class);
  // Runs message 182 with the body (hex pairs, the sub-code first).
  void Receive(const std::string& Body);
  // The notices on the chat window since the last call (GB).
  std::vector<std::string> TakeNotices();
  // The requests queued since the last call, in order.
  std::vector<std::string> TakeRequests();
  void Flush();
  // The shared confirmation's prompt while it is up, else empty.
  std::string ConfirmPrompt() const;
  void AnswerConfirm(bool OK);

private:
  std::unique_ptr<ScopedDataFolder> FData;
  std::unique_ptr<ScopedRequestBuilder> FRequests;
  std::vector<uint16_t> FItemCodes;
};
