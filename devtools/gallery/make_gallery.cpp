// Draws the window toolkit's controls with the sample data into a PNG for a
// person to look at: overlapping windows with their three frame sets, labels
// in the three font sizes, buttons in their normal and pressed frames, a tab
// strip, a line with colour markup, a hint under the resting mouse, and the
// shared OK/Cancel dialog with a centred prompt beside the countdown dialog
// with its red number. A second page (<output>_lists.png) shows the lists:
// a list box with a hovered and a selected row, a scrolled list with colour
// markup, its track and thumb, and the text input with its suggestion list
// open. A third page (<output>_grid.png) shows the item grid: the bag grid
// with its tabs and scroll bar, and an icon being dragged to a second grid.
// A fourth page (<output>_worldmap.png) shows the world map opened on the
// ground map 1000: its page with the names, the spot symbols, the own
// marker, place markers and a traced player's mark. Two more pages show the
// martial-art study window (<output>_study.png) and the practice window
// (<output>_practice.png) over the sample arts; the face change
// (<output>_faceoff.png), the stall's carpet and style (<output>_stall.png),
// the disguise list under the castration warning (<output>_disguise.png).
//
// Usage: make_gallery <sample data folder> <output .png>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "items/command_choices.h"
#include "role/disguise.h"
#include "role/face_off.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "world/wb_man.h"
#include "engine/item_rows.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/StudyWugon.h"
#include "testkit/data_folder.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/dorv_grid.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_listbox.h"
#include "ui/wb_scroll.h"
#include "ui/wb_menu_type.h"

namespace {

// A window that draws its background picture and its frame: corners in
// slots 0 to 3 (top left, top right, bottom right, bottom left), edges in
// slots 4 to 7 (top, right, bottom, left), tiled along the sides.
class GalleryWindow : public Twb_Form {
public:
  GalleryWindow(int32_t Left, int32_t Top, int32_t Width, int32_t Height, const char* Background,
                int Style) {
    if (Style == 2) LoadFrameStyle2();
    if (Style == 3) LoadFrameStyle3();
    SetBounds(Left, Top, Width, Height);
    SetBorderWidth(8);
    FPicture = MenuPictureNumber(Background);
  }

  void Paint() override {
    FillControlRect(ScreenRect(), 0x4208);
    DrawMenuPicture(FPicture, FLeft, FTop, false);
    const int32_t r = FLeft + FWidth - 8, b = FTop + FHeight - 8;
    for (int32_t x = FLeft + 8; x < r; x += 8) {
      DrawMenuPicture(FFrameParts[4], x, FTop, false);
      DrawMenuPicture(FFrameParts[6], x, b, false);
    }
    for (int32_t y = FTop + 8; y < b; y += 8) {
      DrawMenuPicture(FFrameParts[7], FLeft, y, false);
      DrawMenuPicture(FFrameParts[5], r, y, false);
    }
    DrawMenuPicture(FFrameParts[0], FLeft, FTop, false);
    DrawMenuPicture(FFrameParts[1], r, FTop, false);
    DrawMenuPicture(FFrameParts[2], r, b, false);
    DrawMenuPicture(FFrameParts[3], FLeft, b, false);
  }
};

// A line of marked-up text.
class MarkedLine : public Twb_GrBasic {
public:
  MarkedLine(Twb_GrBasic* Parent, int32_t Left, int32_t Top, const std::string& Text)
      : Twb_GrBasic(Parent) {
    SetBounds(Left, Top, 300, 15);
    FCaption = Text;
  }
  void Paint() override {
    const TPoint o = ParentOrigin();
    DrawMarkedText(o.X + FLeft, o.Y + FTop, FWidth, FCaption, 0, 0, 0x0841);
  }
  void PaintAndHitTest(Twb_MenuHandler&) override {
    if (FVisible) Paint();
  }
};

// A label on the page's colour (back colour 0 is left out); Back 0xFFFF is
// a label's own default.
Twb_Label* AddLabel(Twb_GrBasic* Parent, int32_t Left, int32_t Top, const char* Text,
                    uint8_t Size, TColor565 Colour, int32_t Style, TColor565 Back = 0) {
  auto* label = new Twb_Label(Parent);
  label->SetBackColor(Back);
  label->FStyle = Style;
  label->SetFontSize(Size);
  label->SetFontColor(Colour);
  label->SetCaption(GB(Text));
  label->SetPosition(Left, Top);
  return label;
}

template <class Button>
Button* AddButton(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                  const char* Picture) {
  auto* button = new Button(Parent);
  button->SetBounds(Left, Top, Width, Height);
  button->FPicture = MenuPictureNumber(Picture);
  return button;
}

// The second page: the list controls.
void DrawListsPage(Twb_MenuHandler& Menu, HeadlessDisplay& Display, const std::string& Path) {
  GalleryWindow plain(20, 20, 196, 144, "add004", 2);
  AddLabel(&plain, 10, 6, "列表框 List box", 0, 0x0841, 0);
  auto* list = new Twb_ListBox(&plain);
  list->SetBounds(10, 24, 170, 10);
  for (const char* line : {"第一行 first", "第二行 second", "第三行 third", "第四行 fourth"})
    list->AddItem(GB(line));
  list->FItemIndex = 2;
  Menu.AddForm(&plain);

  GalleryWindow scrolled(20, 200, 260, 350, "add010", 2);
  AddLabel(&scrolled, 10, 6, "滚动列表 Scrolled list", 0, 0x0841, 0);
  auto* rows = new TScrollListBox(&scrolled);
  rows->FAutoSize = 0;
  rows->SetRowGap(4);
  rows->SetBounds(4, 26, 236, 290);
  for (int i = 1; i <= 20; ++i)
    rows->AddItem(GB(i % 3 == 0 ? "[[[FontColor=Blue]]]蓝色行 " : "普通行 ") + std::to_string(i));
  rows->FScrollBar->LineDown();
  rows->FScrollBar->LineDown();
  rows->FItemIndex = 4;
  Menu.AddForm(&scrolled);

  for (GalleryWindow* w : {&plain, &scrolled}) w->SetVisible(true);

  // The text input of places with its list open on the unclassified names.
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(5);
  Menu.AddForm(Dorv_TextInputForm.get());
  Dorv_TextInputForm->ShowInput(GB("请输入地点"), nullptr);
  Dorv_TextInputForm->FCategory = 5;
  Dorv_TextInputForm->OpenSuggestions();
  Dorv_TextInputForm->FPopup->LineDown();
  Menu.FlushQueues();

  const TPoint o = list->ParentOrigin();
  Menu.RememberMouse(o.X + list->FLeft + 28, o.Y + list->FTop + 10 + 7);
  for (int i = 0; i < 2; ++i) {
    Menu.BeginFrame();
    Display.Frame().Fill(0x2945);
    Menu.Paint();
  }
  Display.Present();
  Display.WritePng(Path);
  std::printf("list gallery written to %s\n", Path.c_str());

  Dorv_TextInputForm->Close();
  Menu.FlushQueues();
  Menu.RemoveForm(&plain);
  Menu.RemoveForm(&scrolled);
}

// A window that draws its item grids' backgrounds and bars.
class GridGalleryWindow : public GalleryWindow {
public:
  using GalleryWindow::GalleryWindow;
  std::vector<TDorv_Grid*> Grids;
  void Paint() override {
    GalleryWindow::Paint();
    for (TDorv_Grid* g : Grids) g->Paint();
  }
};

// The third page: the bag grid on its second tab, scrolled one row, and an
// icon dragged from a small grid towards it.
void DrawGridPage(Twb_MenuHandler& Menu, HeadlessDisplay& Display, const std::string& Path) {
  GridGalleryWindow bag(40, 40, 254, 240, "add002", 2);
  AddLabel(&bag, 10, 4, "物品格 Item grid", 0, 0x0841, 0);
  auto* grid = new TDorv_Grid(&bag);
  grid->SetLeft(10);
  grid->SetTop(44);
  grid->SetupCells(0, 0, 0, 0);
  bag.Grids.push_back(grid);
  const uint16_t codes[] = {11001, 12001, 31001, 31002, 44001, 44151, 55001, 57001};
  for (int i = 0; i < 36; ++i) grid->AddBagItem(2, codes[i % 8], uint16_t(i + 1), 0, 0);
  bag.FTag = 1;
  grid->TabClick();
  grid->ScrollDown(1);
  Menu.AddForm(&bag);

  GridGalleryWindow shop(340, 40, 196, 144, "add004", 2);
  AddLabel(&shop, 10, 4, "拖动 Dragging", 0, 0x0841, 0);
  auto* small = new TDorv_Grid(&shop);
  small->SetLeft(10);
  small->SetTop(30);
  small->SetupCells(1, 4, 0, 2);
  shop.Grids.push_back(small);
  small->AddItemToPage(1, 31002, 1, 0, 1);
  small->AddItemToPage(1, 57001, 1, 0, 1);
  Menu.AddForm(&shop);
  for (GalleryWindow* w : {&bag, &shop}) w->SetVisible(true);

  // The first frame finds the cells; then the second cell is pressed and
  // the mouse carries its icon over the bag window.
  TDorv_GridImage& dragged = *small->FCells[1][0];
  const TRect from = dragged.ScreenRect();
  Menu.RememberMouse(from.Left + 10, from.Top + 10);
  Menu.BeginFrame();
  Display.Frame().Fill(0x2945);
  Menu.Paint();
  dragged.MouseDown(0, Menu.FMouseX, Menu.FMouseY);
  Menu.RememberMouse(320, 220);
  for (int i = 0; i < 2; ++i) {
    Menu.BeginFrame();
    Display.Frame().Fill(0x2945);
    Menu.Paint();
  }
  Display.Present();
  Display.WritePng(Path);
  std::printf("grid gallery written to %s\n", Path.c_str());

  dragged.MouseUp(0, Menu.FMouseX, Menu.FMouseY);
  Menu.RemoveForm(&bag);
  Menu.RemoveForm(&shop);
}

void DrawWorldMapPage(Twb_MenuHandler& Menu, HeadlessDisplay& Display, const std::string& Path) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  wb_Mans = std::make_unique<Twb_ManManager>();
  Twb_Man* own = wb_Mans->GetMan(wb_Mans->AddMan(1));
  wb_Mans->MyRole = own;
  own->NowMap = 1000;
  own->FPosX = 6400;
  own->FPosY = 4800;
  SceneCtrl->FMarkMap = 21002;
  SceneCtrl->FMarkTime = TickClock;
  CreateWorldMap();
  const TWorldMapMarker markers[] = {{2000, 3000, 3000}, {2100, 0, 0}, {1405, 0, 0}, {1201, 0, 0}};
  std::copy(std::begin(markers), std::end(markers), MapForm->FMarkers.begin());
  MapForm->FMarkerCount = 4;
  Menu.FocusControl(MapForm.get());
  Menu.FlushQueues();
  if (TickClock % 2) TickClock += 1;  // the traced mark shows on even clocks
  Menu.RememberMouse(400, 300);
  Menu.BeginFrame();
  Display.Frame().Fill(0);
  Menu.Paint();
  Display.Present();
  Display.WritePng(Path);
  FreeWorldMap();
  wb_Mans.reset();
  SceneCtrl.reset();
}

// The study window opened by a copied book over the sample arts, with the
// own list filled from the role and the mouse on the second teacher row.
void DrawStudyPage(Twb_MenuHandler& Menu, HeadlessDisplay& Display, const std::string& Path) {
  KFManager = std::make_unique<TVW_KFManager>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FLearnPoints = 99;
  OwnRole->FJing = 80;
  OwnRole->FMaxJing = 120;
  OwnRole->FQi = 300;
  OwnRole->FMaxQi = 300;
  OwnRole->FShen = 50;
  OwnRole->FMaxShen = 90;
  OwnRole->FBasicSkills[11] = {20, 1500};
  OwnRole->FArts[0] = {0, 30, 4200, 1201};
  OpenStudyWindow(2, 0, GB("无名师父"), {{1001, 100}, {1002, 100}, {8012, 100}});
  StudyWugon->FTeachSel = 0;
  Menu.FlushQueues();
  Menu.RememberMouse(40 + 150, 100 + 180 + 21 + 5);
  for (int i = 0; i < 2; ++i) {
    Menu.BeginFrame();
    Display.Frame().Fill(0x2945);
    Menu.Paint();
  }
  Display.Present();
  Display.WritePng(Path);
  StudyWugon->FReady = 1;
  StudyWugon->Close();
  Menu.FlushQueues();
}

// The practice window over the learned sample arts, refill switched on and
// the mouse on the first row.
void DrawPracticePage(Twb_MenuHandler& Menu, HeadlessDisplay& Display, const std::string& Path) {
  OwnRole->FArts[1] = {0, 120, 88000, 1601};
  OwnRole->FArts[2] = {0, 45, 9100, 2401};
  OpenPracticeWindow(0);
  DrillWugon->FRefillOn = 1;
  DrillWugon->FRefillLabel = GB("取消补精");
  DrillWugon->FSelected = 1;
  Menu.FlushQueues();
  Menu.RememberMouse(290 + 60, 85 + 85);
  for (int i = 0; i < 2; ++i) {
    Menu.BeginFrame();
    Display.Frame().Fill(0x2945);
    Menu.Paint();
  }
  Display.Present();
  Display.WritePng(Path);
  DrillWugon->Close();
  Menu.FlushQueues();
  OwnRole.reset();
  KFManager.reset();
}

// The own character's face change (a female face and look chosen) and, on a
// second page, the stall's carpet and style; then the disguise list of the
// child's item with the third figure chosen, and the castration warning.
void DrawAppearancePages(Twb_MenuHandler& Menu, HeadlessDisplay& Display, const std::string& Face,
                         const std::string& Stall, const std::string& Disguise) {
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FGender = 1;
  const auto shoot = [&](const std::string& Path) {
    Menu.FlushQueues();
    for (int i = 0; i < 2; ++i) {
      Menu.BeginFrame();
      Display.Frame().Fill(0x2945);
      Menu.Paint();
    }
    Display.Present();
    Display.WritePng(Path);
  };
  FaceOffForm = std::make_unique<Ttul_FaceOffForm>();
  Menu.AddForm(FaceOffForm.get());
  FaceOffForm->Open(129, 130, 1);
  shoot(Face);
  FaceOffForm->Close();
  StallStyleForm = std::make_unique<TZov_FaceOffForm2>();
  Menu.AddForm(StallStyleForm.get());
  StallStyleForm->Open(3, 9);
  shoot(Stall);
  Menu.SetModal(false, StallStyleForm.get());
  Menu.RemoveForm(StallStyleForm.get());
  StallStyleForm.reset();
  OpenDisguiseList(48018, 3, 255, 0);
  CutBBInfoForm->FSelected = 3;
  Menu.SetModal(false, CutBBInfoForm.get());
  ShowCastrateInfo();
  shoot(Disguise);
  CastrateInfo->Close();
  CutBBInfoForm->Close();
  Menu.FlushQueues();
  OwnRole.reset();
}

// <output><Suffix>.png beside <output>.png.
std::string PagePath(const std::string& Path, const char* Suffix) {
  const size_t dot = Path.rfind(".png");
  return (dot == std::string::npos ? Path : Path.substr(0, dot)) + Suffix + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_gallery <sample data folder> <output .png>\n");
    return 2;
  }
  // The client creates the archives it misses where it looks for them, so it
  // draws from a mirror of the sample data, never from the shared folder
  // that the tests read meanwhile.
  const ScopedSampleData data(argv[1]);

  ScopedTestClock clock;
  TickClock = 432000;
  FontVariant = 0;
  LoadFonts();
  Rgb555Display = false;
  InitializeTextSurfaces(2);
  CreateCachePicDB(2, 2);
  HeadlessDisplay display;
  Surface& frame = display.Frame();
  BackSurface = &frame;
  LoadItemTables();
  BuildItemCodeMap();
  ItemRows = &ItemTableRowsView();
  CreateItemPicDB(2, &frame, &frame);
  MouseCursor = std::make_unique<Twb_Cursor>();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Twb_MenuHandler& menu = *MenuHandler;

  // The bottom window: the default frame set, labels and a marked-up line.
  GalleryWindow text(24, 24, 316, 288, "add014", 1);
  AddLabel(&text, 12, 8, "小号字 Font size 0", 0, 0x0841, 0, 0xFFFF);
  AddLabel(&text, 12, 30, "中号字 Font size 1", 1, 0x001F, 0);
  AddLabel(&text, 12, 56, "大号字 Font size 2", 2, 0xA800, 0);
  AddLabel(&text, 12, 90, "描边 Outlined", 1, 0xFFE0, 1);
  AddLabel(&text, 12, 116, "阴影 Shadowed", 1, 0xFFFF, 2);
  auto* centred = AddLabel(&text, 0, 146, "居中标签 Centred", 0, 0x0540, 0);
  centred->SetAlignment(1);
  new MarkedLine(&text, 12, 176,
                 GB("普通[[[FontColor=Red]]]红色[[[FontColor=Blue]]]蓝色"
                    "[[[BackColor=Yellow FontColor=DarkRed]]]黄底[[[BackColor=Black "
                    "FontColor=Sky]]] Sky "));
  new MarkedLine(&text, 12, 200, GB("[[[fontcolor=purple]]]小写名字 [[[FontColor=Mauve]]]未知颜色"));
  menu.AddForm(&text);

  // Above it, overlapping: the style-2 frame, buttons and a tab strip.
  GalleryWindow buttons(250, 170, 254, 240, "add002", 2);
  AddLabel(&buttons, 10, 6, "按钮 Buttons", 0, 0x0841, 0);
  AddButton<Twb_Button>(&buttons, 10, 30, 48, 20, "yes001");
  auto* pressed = AddButton<Twb_Button>(&buttons, 70, 30, 48, 20, "yes001");
  AddButton<Twb_Button>(&buttons, 130, 30, 48, 20, "yes002");
  AddButton<Twb_DoCloseButton>(&buttons, 200, 32, 16, 16, "cls002");
  AddLabel(&buttons, 10, 56, "正常  按下", 0, 0x0841, 0);
  AddLabel(&buttons, 10, 96, "标签页 Tabs", 0, 0x0841, 0);
  const char* tabNames[] = {"物品", "武功", "任务"};
  for (int i = 0; i < 3; ++i) {
    auto* tab = AddButton<Twb_TabButton>(&buttons, 10 + 64 * i, 116, 64, 22, "tab001");
    tab->FTag = i;
    tab->SetCaption(GB(tabNames[i]));
    tab->SetSelected(i == 1);
  }
  menu.AddForm(&buttons);

  // At the right: the style-3 frame and a label whose hint shows.
  GalleryWindow hint(560, 40, 194, 133, "add009", 3);
  AddLabel(&hint, 12, 10, "提示 Hint", 0, 0x0841, 0);
  auto* hinted = new TDorv_Label(&hint);
  hinted->SetBounds(12, 40, 120, 15);
  hinted->SetCaption(GB("停在这里"));
  hinted->SetFontColor(0x001F);
  hinted->SetShowHint(true);
  hinted->SetHint(GB("鼠标停留400毫秒后显示"));
  menu.AddForm(&hint);

  for (GalleryWindow* w : {&text, &buttons, &hint}) w->SetVisible(true);

  // The shared dialogs: a confirmation with a short prompt, centred, and a
  // countdown that has run for three seconds of its fifteen.
  Twb_OKCancelForm confirm;
  confirm.SetBounds(560, 210, 194, 133);
  menu.AddForm(&confirm);
  confirm.ShowConfirm(1, GB("确定离开游戏吗？"), nullptr);
  menu.SetModal(false, nullptr);
  TDorv_OKCancelForm countdown;
  countdown.SetBounds(560, 380, 194, 133);
  menu.AddForm(&countdown);
  countdown.ShowCountdown(1, GB("对方邀请你组队"), 15, nullptr);
  countdown.FShowCount = 1;
  menu.SetModal(false, nullptr);
  TickClock += 3001;

  // The mouse has rested over the hinted label for 401 ms; the second button
  // is pressed now.
  menu.RememberMouse(hint.GetClientOrigin().X + 20, hint.GetClientOrigin().Y + 45);
  TickClock += 401;
  pressed->MouseDown(0, 0, 0);
  for (int i = 0; i < 2; ++i) {
    menu.BeginFrame();
    frame.Fill(0x2945);
    menu.Paint();
  }
  display.Present();
  display.WritePng(argv[2]);
  std::printf("gallery written to %s\n", argv[2]);

  menu.RemoveForm(&confirm);
  menu.RemoveForm(&countdown);
  for (GalleryWindow* w : {&text, &buttons, &hint}) menu.RemoveForm(w);
  DrawListsPage(menu, display, PagePath(argv[2], "_lists"));
  DrawGridPage(menu, display, PagePath(argv[2], "_grid"));
  DrawWorldMapPage(menu, display, PagePath(argv[2], "_worldmap"));
  DrawStudyPage(menu, display, PagePath(argv[2], "_study"));
  DrawPracticePage(menu, display, PagePath(argv[2], "_practice"));
  DrawAppearancePages(menu, display, PagePath(argv[2], "_faceoff"), PagePath(argv[2], "_stall"),
                      PagePath(argv[2], "_disguise"));
  MenuHandler.reset();
  MouseCursor.reset();
  BackSurface = nullptr;
  FreeItemPicDB();
  ItemRows = nullptr;
  FreeCachePicDB();
  FinalizeTextSurfaces();
  FreeFonts();
  return 0;
}
