// Builds the start-up files of a sample data folder that the program start
// checks or shows: the two large archives of the expansion data at their
// minimum sizes (sparse files holding an empty archive), and the opening
// picture archive "pic\newinfo.mrg" with the pictures "ver001" and "ver001s"
// and the pages of the information topics, 800 x 600 JPEGs with the title
// drawn in the sample fonts (which must be in the folder already).
//
// Usage: make_sample_startup <data folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "shell/wb_gameset.h"
#include "testkit/mrg_writer.h"
#include "platform/jpeg.h"
#include "text/wb_tpu_chin.h"

namespace {

// An archive with no entries, padded with zeros (left sparse) to Size bytes.
void WriteSparseArchive(const std::string& Path, uint64_t Size) {
  Files::WriteAllAtomic(Path, MrgWriter().Build());
  std::filesystem::resize_file(Files::ToNativePath(Path), Size);
}

uint16_t Rgb(uint32_t R, uint32_t G, uint32_t B) {
  return uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3));
}

// The opening picture: a dark sky over a lighter horizon, the title and a
// line asking for a key, drawn with the fonts loaded now.
std::string OpeningPicture(const std::string& Title = GB("青岚云游记 Online"),
                           const std::string& Prompt = GB("按任意键继续")) {
  Surface picture(800, 600);
  for (int32_t y = 0; y < 600; ++y) {
    const uint32_t t = uint32_t(y) * 255 / 599;
    picture.FillRect(TRect{0, y, 800, y + 1}, Rgb(10 + t / 4, 20 + t / 3, 60 + t / 2));
  }
  Twb_Chinese& renderer = *ChineseRenderer;
  const std::string& title = Title;
  const std::string& prompt = Prompt;
  const int32_t tw = Twb_Chinese::TextWidthLarge(title, 2);
  renderer.DrawTextLarge((800 - tw) / 2, 240, 2, Rgb(255, 230, 150), 0, 800, 24, title, picture,
                         true);
  const int32_t pw = Twb_Chinese::TextWidth(prompt, 1);
  renderer.DrawText((800 - pw) / 2, 420, 1, Rgb(230, 230, 230), 0, 800, 16, prompt, picture, true);

  std::vector<uint8_t> rgb(size_t(800) * 600 * 3);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t c = picture.Pixel(x, y);
      uint8_t* p = &rgb[(size_t(y) * 800 + size_t(x)) * 3];
      p[0] = uint8_t(((c >> 11) & 31) << 3);
      p[1] = uint8_t(((c >> 5) & 63) << 2);
      p[2] = uint8_t((c & 31) << 3);
    }
  return EncodeJpeg(rgb.data(), 800, 600, 3, 90, false);
}

// The information topics' pages: topic k's "n0" + (k + 1) + "_1" (topic 1
// "n201", topic 2 three pages), each an opening picture with the topic's
// name and page; Suffix "s" for the simplified display's set.
void AddTopicPages(MrgWriter& Archive, const std::string& Suffix) {
  static const char* const Topics[13] = {"注意事项", "新手说明", "门派介绍", "武功介面", "装备介面",
                                         "指令介面", "系统介面", "学习武功", "生活技能", "安全交易",
                                         "商店买卖", "物品拍卖", "组织说明"};
  for (int32_t k = 0; k < 13; ++k) {
    const int32_t pages = k == 2 ? 3 : 1;
    for (int32_t page = 1; page <= pages; ++page) {
      char name[16];
      std::snprintf(name, sizeof name, "n%03d_%d", k + 1, page);
      const std::string shown = k == 1 ? "n201" : name;
      Archive.Add(shown + Suffix,
                  OpeningPicture(GB(Topics[k]), std::to_string(page) + " / " + std::to_string(pages)));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_startup <data folder>\n");
    return 2;
  }
  try {
    DataFolder = Files::FromNativePath(argv[1]);
    if (DataFolder.back() != '\\') DataFolder += '\\';
    Files::ForceDirectories(DataFolder + "role");
    Files::ForceDirectories(DataFolder + "pic");
    WriteSparseArchive(DataFolder + "role\\npc31.mrg", 36000000);
    WriteSparseArchive(DataFolder + "role\\npc32.mrg", 30000000);

    // The renderer draws with the fonts of the sample folder, each picture
    // in its own variant.
    InitializeTextSurfaces(2);
    MrgWriter newinfo;
    FontVariant = 1;
    LoadFonts();
    newinfo.Add("ver001", OpeningPicture());
    AddTopicPages(newinfo, "");
    FontVariant = 0;
    LoadFonts();
    newinfo.Add("ver001s", OpeningPicture());
    AddTopicPages(newinfo, "s");
    newinfo.Write(DataFolder + "pic\\newinfo.mrg");
    FinalizeTextSurfaces();
    FreeFonts();
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_sample_startup: %s\n", e.what());
    return 1;
  }
  return 0;
}
