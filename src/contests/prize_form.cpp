// The tournament prize form: the candidates of a place and the three
// ordered choices, filled by dragging, sent by the confirm button.
#include <string>

#include "chat/notice.h"
#include "contests/tournament_windows.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<Twb_PrizeForm> PrizeForm;

// Indexed by place - 1, then by prize. The first three entries of a row are the default choices.
// Zeros fill up the shorter rows.
const uint16_t TournamentPrizeTable[3][30] = {
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137,
     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135,
     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
     14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
};

namespace {

// The form offers the first fifteen prizes of a place.
constexpr int32_t OfferedPrizes = 15;

}  // namespace

// Builds the fixed layout once, with each control created as a child of the form. The cells get
// their item codes later, from Load.
Twb_PrizeForm::Twb_PrizeForm() {
  SetBounds(140, 60, 511, 413);
  FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "gif001s" : "gif001");
  // Candidate and choice cells share one drop handler, so an item can be dragged between the two
  // groups in either direction or within one.
  auto image = [this](int32_t Left, int32_t Top) {
    Twb_PrizeImage* cell = new Twb_PrizeImage(this);
    cell->SetBounds(Left, Top, 36, 36);
    cell->OnDragDrop = [this](Twb_GrBasic* Source, const THoveredRef& Target) {
      PrizeDragDrop(Source, Target.Control());
    };
    return cell;
  };
  // Cells are numbered row by row: cell 8 is r = 1, c = 2 and stands at left 208, top 131. The 18
  // cells are more than the 15 prizes offered, so Load can't run past them.
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 6; ++c) FCandidates[6 * r + c] = image(128 + 40 * c, 91 + 40 * r);
  for (int32_t i = 0; i < 3; ++i) FChoices[i] = image(118 + 40 * i, 275);
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->FPicture = MenuPictureNumber("scr003");
  FThumb->SetBounds(369, 115, 24, 20);
  FThumb->SetMinPos(115);
  FThumb->SetMaxPos(115);
  FThumb->FVisible = 1;
  FThumb->FEnabled = 1;
  for (const auto& [top, picture] : {std::pair{91, "gif004"}, std::pair{192, "gif005"}}) {
    Twb_Button* arrow = new Twb_Button(this);
    arrow->FPicture = MenuPictureNumber(picture);
    arrow->SetBounds(373, top, 16, 18);
    arrow->FVisible = 1;
    arrow->FEnabled = 1;
  }
  FConfirmButton = new Twb_Button(this);
  FConfirmButton->FPicture = MenuPictureNumber("gif002");
  FConfirmButton->SetBounds(102, 337, 97, 30);
  FConfirmButton->FVisible = 1;
  FConfirmButton->FEnabled = 1;
  FConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  FCancelButton = new Twb_ModalButton(this);
  FCancelButton->FPicture = MenuPictureNumber("gif003");
  FCancelButton->SetBounds(316, 337, 97, 30);
  FCancelButton->FVisible = 1;
  FCancelButton->FEnabled = 1;
}

void Twb_PrizeForm::Clear() {
  for (Twb_PrizeImage* cell : FCandidates) cell->SetCode(0);
  for (Twb_PrizeImage* cell : FChoices) cell->SetCode(0);
}

// Clearing comes first, so a place outside 1-3 leaves an empty form. With ChosenCount at 0 or
// below Codes is not read; otherwise it must hold ChosenCount codes, though reading stops once
// three choices are filled.
void Twb_PrizeForm::Load(int32_t ChosenCount, const uint16_t* Codes, uint8_t Place) {
  Clear();
  if (Place < 1 || Place > 3) return;
  const uint16_t* row = TournamentPrizeTable[Place - 1];
  if (ChosenCount <= 0) {
    // For place 1 the choices become 12020, 11025 and 12021, and the first candidate is 14013.
    for (int32_t i = 0; i < 3; ++i) FChoices[i]->SetCode(row[i]);
    for (int32_t i = 3; i < OfferedPrizes; ++i) FCandidates[i - 3]->SetCode(row[i]);
    return;
  }
  // Marks the row entries already placed as choices, so that they are not offered again as
  // candidates.
  bool used[OfferedPrizes] = {};
  int32_t next = 0;
  // Codes outside the offered prizes are skipped without using up a choice. For place 1, the codes
  // 14013, 99, 14013, 12020 give 14013 and 12020 as the first two choices and leave the third
  // empty.
  for (int32_t n = 0; n < ChosenCount && next < 3; ++n) {
    for (int32_t e = 0; e < OfferedPrizes; ++e) {
      if (row[e] != Codes[n]) continue;
      // A code found again at an entry already placed is dropped.
      if (!used[e]) {
        FChoices[next++]->SetCode(Codes[n]);
        used[e] = true;
      }
      break;
    }
  }
  // A separate cell counter closes the gaps that the used entries would leave.
  int32_t cell = 0;
  for (int32_t e = 0; e < OfferedPrizes; ++e)
    if (!used[e] && row[e] != 0) FCandidates[cell++]->SetCode(row[e]);
}

// The payload is the three codes in order of preference, two bytes each, low byte first: 12020
// goes out as F4 2E. One empty choice stops the whole command and keeps the form open.
void Twb_PrizeForm::ConfirmClick() {
  std::string payload;
  for (const Twb_PrizeImage* choice : FChoices) {
    if (choice->FEmpty) return Notice("请设定前三顺位奖品");
    payload += WordToLEBytes2(choice->FCode);
  }
  if (MsgSender) MsgSender->SendTournamentCommand(6, payload);
  if (MenuHandler) MenuHandler->HideForm(this);
}

// Swaps the two cells, so no prize is lost or doubled, and dropping on an empty cell simply moves
// the item. A drop on nothing or on another kind of control fails the cast and changes nothing.
void Twb_PrizeForm::PrizeDragDrop(Twb_GrBasic* Source, Twb_GrBasic* Target) {
  auto* source = dynamic_cast<Twb_PrizeImage*>(Source);
  auto* target = dynamic_cast<Twb_PrizeImage*>(Target);
  if (!source || !target) return;
  const uint16_t code = source->FCode;
  const uint8_t empty = source->FEmpty;
  source->SetCode(target->FCode);
  // The flag is set after SetCode, so the swapped value stands whatever SetCode left there.
  source->FEmpty = target->FEmpty;
  target->SetCode(code);
  target->FEmpty = empty;
}

void Twb_PrizeForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

// The background goes first so that the children are drawn over it. The form claims the hover
// before them too, so a child that sets FHovered in its turn replaces it.
void Twb_PrizeForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
