#include "tools/account/qrenc.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/wb_file.h"
#include "platform/bitmap24.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/wb_stage.h"
#include "testkit/stage_fixture.h"
#include "tools/account/wb_ctrl_expand.h"

namespace {

class PaymentPictures : public StageFixture {};

// 33 bytes in 8-bit mode at level L need version 3: 29 modules, and with a
// margin of 2 modules of 4 pixels, 132 pixels a side; the finder pattern's
// dark corner starts at (8, 8).
TEST_F(PaymentPictures, TheBitmapHasTheSymbolsSizeColoursAndMargin) {
  const std::string path = DataFolder + "qr_test.bmp";
  WriteQrBitmap(std::string(33, 'a'), path, 2, 4, 0, 0x00112233, 0x00FFFFFF);
  const Bitmap24 picture = Bitmap24::LoadFromFile(path);
  EXPECT_EQ(picture.Width(), 132);
  EXPECT_EQ(picture.Height(), 132);
  const uint8_t* dark = picture.Pixel(8, 8);
  EXPECT_EQ(dark[0], 0x11) << "blue is bits 16-23";
  EXPECT_EQ(dark[1], 0x22);
  EXPECT_EQ(dark[2], 0x33);
  EXPECT_EQ(picture.Pixel(7, 8)[0], 0xFF) << "the margin";
  EXPECT_EQ(picture.Pixel(8, 7)[0], 0xFF);
  EXPECT_THROW(WriteQrBitmap(std::string(8000, 'a'), path + "2", 2, 4, 0, 0, 0xFFFFFF), Exception);
  EXPECT_FALSE(Files::FileExists(path + "2"));
}

TEST_F(PaymentPictures, TheWorldEntryMakesLoadsAndRemovesThePictureFiles) {
  TQRcodeManager manager;
  EXPECT_FALSE(manager.PreparePaths()) << "only in the world";
  Stage->FStage = TStage::World;
  Stage->FAccount = "ab/..:12";
  Stage->FServerNo = 5;  // group 1
  ASSERT_TRUE(manager.PreparePaths());
  const std::string ali = manager.Pictures[0].FileName;
  EXPECT_EQ(ali.substr(ali.find_last_of("\\/") + 1), "ab____12_Ali.bmp");
  // The address carries the account as the payment pages know it, unsafe
  // characters and all.
  EXPECT_NE(manager.FUser.find("/..:"), std::string::npos);
  EXPECT_NE(manager.Pictures[1].Address.find("/JsPay/Index/windex/gsid/5/user/" + manager.FUser),
            std::string::npos);
  ASSERT_TRUE(manager.MakePictures());
  EXPECT_TRUE(Files::FileExists(ali));
  ASSERT_TRUE(manager.LoadPictures());
  EXPECT_FALSE(Files::FileExists(ali));
  EXPECT_EQ(manager.Pictures[0].Stream.Bytes.size(),
            12u + size_t(manager.Pictures[0].Width) * size_t(manager.Pictures[0].Height) * 2);
  // The quiet zone is white and the finder's corner module at (8, 8) black,
  // both as 5-6-5 words.
  const auto pixel = [&manager](int32_t X, int32_t Y) {
    const std::string& b = manager.Pictures[0].Stream.Bytes;
    const size_t at = 12 + 2 * (size_t(Y) * size_t(manager.Pictures[0].Width) + size_t(X));
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
  };
  EXPECT_EQ(pixel(7, 7), 0xFFFF);
  EXPECT_EQ(pixel(8, 8), 0x0000);
  // Group 4 has no pages: no file, nothing loaded.
  TQRcodeManager none;
  Stage->FServerNo = 301;
  ASSERT_TRUE(none.PreparePaths());
  ASSERT_TRUE(none.MakePictures());
  EXPECT_FALSE(Files::FileExists(none.Pictures[0].FileName));
  EXPECT_FALSE(none.LoadPictures());
}

// The pages' addresses may come with line breaks; the symbol encodes the
// address without its CR LF pairs, wherever they stand.
TEST_F(PaymentPictures, AnAddressIsEncodedWithoutItsLineBreaks) {
  Stage->FStage = TStage::World;
  Stage->FAccount = "player1";
  Stage->FServerNo = 5;
  const auto stream = [](const std::string& Break) {
    TQRcodeManager manager;
    EXPECT_TRUE(manager.PreparePaths());
    std::string& address = manager.Pictures[0].Address;
    address = "\r\n" + address.substr(0, 10) + Break + address.substr(10) + Break;
    EXPECT_TRUE(manager.MakePictures());
    EXPECT_TRUE(manager.LoadPictures());
    return manager.Pictures[0].Stream.Bytes;
  };
  const std::string clean = stream("");
  ASSERT_FALSE(clean.empty());
  EXPECT_EQ(stream("\r\n"), clean);
  EXPECT_EQ(stream("\r\n\r\n"), clean);
  // A lone line feed is no pair: it stays, and it changes the symbol.
  EXPECT_NE(stream("\n"), clean);
}

}  // namespace
