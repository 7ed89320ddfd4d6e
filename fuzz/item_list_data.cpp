// The item list pop-ups, the transfer window's totals and the storage bag
// window's contents fed arbitrary data. Input: a selector byte, then the
// data. Selector below 47: that list kind opened with the data (a choice of
// each row then runs its answer, OK included); 47: the totals of a donation
// window; 48: the contents of a storage bag window of either mode. Whatever
// the data, the list keeps one value per row where a kind keeps them, the
// storage window keeps one key per whole record, and nothing is read or
// written out of bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/dorv_form.h"
#include "items/dorv_itemform.h"
#include "items/dorv_superpili.h"
#include "items/item_list_popup.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "ui/wb_dialogs.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool ready = [] {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MakeChatWindow();
    OwnRole = std::make_unique<Twb_Role>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    Dorv_Form = std::make_unique<TDorv_Form>();
    return true;
  }();
  (void)ready;
  if (Size == 0) return 0;
  const std::string data(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const uint8_t selector = Data[0] % 49;
  if (selector < 47) {
    Dorv_Form->Close();
    OpenItemListPopup(0, selector, data);
    TDorv_Form& w = *Dorv_Form;
    const size_t rows = w.Rows.size();
    Check(w.RowValues.size() <= rows && w.RowItems.size() <= rows);
    Check(w.RowValues2.size() <= rows && w.RowValues3.size() <= rows);
    for (size_t row = 1; row <= rows + 1 && w.OnChoose; ++row) {
      const auto choose = w.OnChoose;
      choose(int32_t(row));
      if (OKCancelForm->FVisible) OKCancelForm->OKClick();
      if (TextInputForm->FVisible) TextInputForm->FOnNumber(true, int32_t(row));
    }
    if (w.OnHover)
      for (size_t row = 0; row <= rows; ++row) w.OnHover(int32_t(row));
  } else if (selector == 47) {
    TDorv_ItemForm form(1);
    form.Open(data);
    form.SetTotals(data);
  } else {
    TDorv_SuperPiLi window(uint8_t(1 + data.size() % 2));
    window.Fill(data);
    Check(window.FStoredKeys.size() == data.size() / TDorv_SuperPiLi::RecordSize);
    Check(window.FFreeSpace == TDorv_SuperPiLi::Capacity - int32_t(window.FStoredKeys.size()));
    MenuHandler->SetModal(false, &window);
  }
  return 0;
}
