// The desktop's windows on GTK 3.
#include "platform/native_windows.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "platform/code_page.h"
#include "platform/errors.h"

namespace {

// GTK refuses a whole text over one NUL or bad byte and shows nothing: the
// text goes over made valid.
std::string ToUtf8(const std::string& Text) {
  // The conversion runs first, because the bytes in Text mean nothing as UTF-8 until they have
  // been read in the desktop's code page; the repair then works on its result.
  return CodePage::ValidUtf8(CodePage::Convert(Text, AnsiCodePage(), CodePage::Utf8));
}

// Lets the buttons be as low as the window asks (the theme's padding would
// make a 20-pixel button taller).
constexpr const char* ButtonCss = "button { min-height: 0; padding: 0 4px; }";

// What the signal handlers and ShowModal's waiting loop share while a text window is up. It lives
// on ShowModal's stack and the handlers hold bare pointers to it, so the window and a pending idle
// move must be gone before ShowModal returns.
struct ModalState {
  const NativeTextWindow* Window = nullptr;
  std::vector<GtkWidget*> Buttons;
  GtkWidget* Panel = nullptr;
  // No allocation has a width of -1, so the first layout of the panel counts as a change and
  // places the buttons.
  int PanelWidth = -1;
  // Id of the idle move that is waiting to run, 0 when none is.
  guint PlaceSource = 0;
  bool Answered = false;
  size_t Pressed = 0;
};

// Data of one button's click signal: which window it answers and the button's index in
// NativeTextWindow::Buttons.
struct ButtonTarget {
  ModalState* State;
  size_t Index;
};

// Ends the waiting loop of ShowModal by setting Answered. The first click decides; a later one
// leaves Pressed as it is.
void OnButtonClicked(GtkButton*, gpointer Data) {
  auto* target = static_cast<ButtonTarget*>(Data);
  if (target->State->Answered) return;
  target->State->Answered = true;
  target->State->Pressed = target->Index;
}

// The buttons' left edges follow the panel's width. A child cannot be moved
// while its container is being laid out, so the move waits for the idle turn.
gboolean PlaceButtons(gpointer Data) {
  auto* state = static_cast<ModalState*>(Data);
  // Cleared because this source ends with the return below: the next change of width can then
  // schedule a new move, and ShowModal will not try to remove a source that is gone.
  state->PlaceSource = 0;
  const auto& buttons = state->Window->Buttons;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const NativeButton& b = buttons[i];
    // The product is taken in 64 bits so that a wide panel times a large numerator does not
    // overflow. A panel 801 pixels wide with numerator 1 and denominator 2 gives 801 / 2 = 400,
    // the fraction being cut off.
    const int left = b.LeftDenominator == 0
                         ? b.Left
                         : int(int64_t(state->PanelWidth) * b.LeftNumerator / b.LeftDenominator);
    gtk_fixed_move(GTK_FIXED(state->Panel), state->Buttons[i], left, b.Top);
  }
  return G_SOURCE_REMOVE;
}

// Runs at each layout of the panel. Moving the buttons causes a further layout, which comes with
// the same width and returns at once, so the two do not chase each other.
void OnPanelSizeAllocate(GtkWidget*, GdkRectangle* Allocation, gpointer Data) {
  auto* state = static_cast<ModalState*>(Data);
  if (Allocation->width == state->PanelWidth) return;
  state->PanelWidth = Allocation->width;
  // Several changes of width before the idle turn share one move, which reads the newest
  // PanelWidth.
  if (state->PlaceSource == 0) state->PlaceSource = g_idle_add(PlaceButtons, state);
}

// TRUE tells GTK that the event is dealt with, so its default action, destroying the window, does
// not follow. A close request from the keyboard or the window manager thus leaves the window
// waiting for a button.
gboolean BlockClose(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

// The way back from a widget's text to the desktop's code page; a null pointer gives an empty
// string.
std::string FromUtf8(const char* Text) {
  return CodePage::Convert(Text ? std::string(Text) : std::string(), CodePage::Utf8, AnsiCodePage());
}

// --- Modeless forms ----------------------------------------------------------

struct GtkForm;

// What a signal of one control reports to its form.
struct ControlTarget {
  GtkForm* Form;
  size_t Index;
};

// One modeless form: the record of its state, its widgets and the events waiting for Pump. Signals
// hold its address and those of its targets, which is why the form and each target sit behind a
// unique_ptr: neither moves when the map or vector around it changes. Window stays null when no
// desktop is available.
struct GtkForm {
  NativeForm Shown;  // what the widgets show now
  std::function<void(const NativeEvent&)> OnEvent;
  GtkWidget* Window = nullptr;
  GtkWidget* Notebook = nullptr;
  // Indexed as Shown.Controls. For a memo or a tree the entry is the scrolled window, and the view
  // is fetched as its child.
  std::vector<GtkWidget*> Widgets;   // one per control (the tree: its view)
  std::vector<GtkTreeStore*> Trees;  // one per control, null but for trees
  std::vector<std::unique_ptr<ControlTarget>> Targets;
  // Filled by the signal handlers through Queue and emptied by Pump, so the program's own code
  // does not run inside a GTK signal.
  std::deque<NativeEvent> Queue;
  // Set while the program itself changes a widget: its signals are not the
  // player's doing.
  bool Syncing = false;
};

// The widget already shows what the player did: the record follows it, so
// that the program's answering update does not set it again.
void Queue(GtkForm& Form, NativeEvent Event) {
  // Without this, a text set by ApplyControl would raise "changed" and come back to the program as
  // if it had been typed.
  if (Form.Syncing) return;
  // Suppose the player types "ab" and the program answers with an update that also says "ab": the
  // record already holds it, ApplyControl finds no difference, and the entry's cursor stays where
  // it was.
  if (Event.Kind == NativeEventKind::Changed && Event.Control < Form.Shown.Controls.size()) {
    NativeControl& c = Form.Shown.Controls[Event.Control];
    switch (c.Kind) {
      case NativeControlKind::Edit:
      case NativeControlKind::Memo: c.Text = Event.Text; break;
      case NativeControlKind::Check: c.Checked = Event.Checked; break;
      case NativeControlKind::Combo: c.ItemIndex = Event.Index; break;
      case NativeControlKind::Tree: c.Selected = Event.Index; break;
      default: break;
    }
  }
  // Kept outside the block above because the page belongs to the form and not to one of its
  // controls.
  if (Event.Kind == NativeEventKind::PageChanged) Form.Shown.ActivePage = Event.Index;
  Form.Queue.push_back(std::move(Event));
}

// Builds Pango markup, since the colour of a label travels in its text. The mask keeps the colour
// to six digits, which "#RRGGBB" requires: 0xFF becomes "#0000FF". The caption is escaped so that
// a "<" or "&" in it is shown and not read as markup.
std::string LabelMarkup(const NativeControl& C) {
  char colour[16];
  snprintf(colour, sizeof colour, "#%06X", unsigned(C.FontColor & 0xFFFFFF));
  gchar* escaped = g_markup_escape_text(ToUtf8(C.Text).c_str(), -1);
  std::string markup = std::string("<span foreground=\"") + colour + "\">" + escaped + "</span>";
  g_free(escaped);
  return markup;
}

// Serves push buttons and menu items alike, connected to "clicked" and "activate".
void OnClicked(GtkWidget*, gpointer Data) {
  auto* t = static_cast<ControlTarget*>(Data);
  Queue(*t->Form, NativeEvent{NativeEventKind::Click, t->Index, {}, false, -1});
}

void OnEntryChanged(GtkEditable* Editable, gpointer Data) {
  auto* t = static_cast<ControlTarget*>(Data);
  Queue(*t->Form, NativeEvent{NativeEventKind::Changed, t->Index,
                              FromUtf8(gtk_entry_get_text(GTK_ENTRY(Editable))), false, -1});
}

// The edit's key filter sees every typed character; the text goes in only
// when the filter lets all of it through.
void OnEntryInsert(GtkEditable* Editable, gchar* Text, gint Length, gint*, gpointer Data) {
  // Runs before the entry's own insertion. One insertion can carry several characters, as when
  // text is pasted: with a filter that turns letters into 0, pasting "1a2" inserts nothing at all.
  // Texts the program sets skip the filter through Syncing.
  auto* t = static_cast<ControlTarget*>(Data);
  const NativeControl& c = t->Form->Shown.Controls[t->Index];
  if (!c.KeyFilter || t->Form->Syncing) return;
  // GTK gives the length in bytes, or a negative one for a text that ends in NUL. The filter takes
  // characters of the desktop's code page, hence the conversion before it is asked.
  const std::string typed = FromUtf8(std::string(Text, size_t(Length < 0 ? strlen(Text) : Length)).c_str());
  for (char ch : typed)
    if (c.KeyFilter(ch) == 0) {
      // Stopping the emission keeps the default handler, which does the inserting, from running.
      g_signal_stop_emission_by_name(Editable, "insert-text");
      return;
    }
}

// The buffer, not the view, raises this signal, so the text is read from the buffer as a whole.
// GTK allocates the returned text and it is freed here once converted.
void OnMemoChanged(GtkTextBuffer* Buffer, gpointer Data) {
  auto* t = static_cast<ControlTarget*>(Data);
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(Buffer, &start, &end);
  gchar* text = gtk_text_buffer_get_text(Buffer, &start, &end, FALSE);
  const std::string typed = FromUtf8(text);
  g_free(text);
  Queue(*t->Form, NativeEvent{NativeEventKind::Changed, t->Index, typed, false, -1});
}

// W must be a memo's scrolled window as MakeControl made it; its single child is the text view.
GtkTextView* MemoView(GtkWidget* W) { return GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(W))); }

void OnToggled(GtkToggleButton* Button, gpointer Data) {
  auto* t = static_cast<ControlTarget*>(Data);
  Queue(*t->Form, NativeEvent{NativeEventKind::Changed, t->Index, {},
                              gtk_toggle_button_get_active(Button) != FALSE, -1});
}

void OnComboChanged(GtkComboBox* Combo, gpointer Data) {
  auto* t = static_cast<ControlTarget*>(Data);
  Queue(*t->Form, NativeEvent{NativeEventKind::Changed, t->Index, {}, false,
                              gtk_combo_box_get_active(Combo)});
}

// Returns the index that FillTree stored in column 1, or -1 when nothing is selected. The last -1
// in the call ends GTK's argument list and is not a value.
int32_t SelectedNode(GtkTreeView* View) {
  GtkTreeModel* model = nullptr;
  GtkTreeIter iter;
  if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(View), &model, &iter)) return -1;
  gint index = -1;
  gtk_tree_model_get(model, &iter, 1, &index, -1);
  return index;
}

void OnTreeSelection(GtkTreeSelection* Selection, gpointer Data) {
  auto* t = static_cast<ControlTarget*>(Data);
  Queue(*t->Form, NativeEvent{NativeEventKind::Changed, t->Index, {}, false,
                              SelectedNode(gtk_tree_selection_get_tree_view(Selection))});
}

void OnTreeActivated(GtkTreeView* View, GtkTreePath*, GtkTreeViewColumn*, gpointer Data) {
  auto* t = static_cast<ControlTarget*>(Data);
  Queue(*t->Form, NativeEvent{NativeEventKind::DoubleClick, t->Index, {}, false, SelectedNode(View)});
}

void OnSwitchPage(GtkNotebook*, GtkWidget*, guint Page, gpointer Data) {
  auto* form = static_cast<GtkForm*>(Data);
  Queue(*form, NativeEvent{NativeEventKind::PageChanged, 0, {}, false, int32_t(Page)});
}

// Hides the window in place of letting GTK destroy it, so the widgets survive and a later update
// with Visible set can show the form again. The record is set to hidden first, because ApplyForm
// compares against it: were it still true, that later update would look like no change.
gboolean OnFormDelete(GtkWidget* Window, GdkEvent*, gpointer Data) {
  auto* form = static_cast<GtkForm*>(Data);
  gtk_widget_hide(Window);
  form->Shown.Visible = false;
  Queue(*form, NativeEvent{NativeEventKind::CloseBox, 0, {}, false, -1});
  return TRUE;
}

// Turns the depth-first list into a tree. The vector parents holds the path from the top level to
// the node added last; cutting it to the new node's level leaves the parent at its end. With
// levels 0, 1, 1, 0 the third node cuts the path to one entry and hangs under the first, and the
// fourth cuts it to none and becomes a top-level node.
void FillTree(GtkTreeStore* Store, const std::vector<NativeTreeNode>& Nodes) {
  gtk_tree_store_clear(Store);
  std::vector<GtkTreeIter> parents;
  for (size_t i = 0; i < Nodes.size(); ++i) {
    // A negative level is taken as 0.
    const size_t level = size_t(std::max(0, Nodes[i].Level));
    if (parents.size() > level) parents.resize(level);
    GtkTreeIter iter;
    gtk_tree_store_append(Store, &iter, parents.empty() ? nullptr : &parents.back());
    // Column 0 is the text shown and column 1 the node's index in Nodes, by which SelectedNode and
    // SelectTreeNode translate between rows and the form's numbering.
    gtk_tree_store_set(Store, &iter, 0, ToUtf8(Nodes[i].Text).c_str(), 1, gint(i), -1);
    parents.push_back(iter);
  }
}

// A negative Node clears the selection; an index that no row carries leaves it as it was.
void SelectTreeNode(GtkTreeView* View, int32_t Node) {
  GtkTreeSelection* selection = gtk_tree_view_get_selection(View);
  if (Node < 0) return gtk_tree_selection_unselect_all(selection);
  // The node's depth-first index is stored beside its text.
  struct Find {
    int32_t Node;
    GtkTreeView* View;
  } find{Node, View};
  gtk_tree_model_foreach(
      gtk_tree_view_get_model(View),
      [](GtkTreeModel* Model, GtkTreePath* Path, GtkTreeIter* Iter, gpointer Data) -> gboolean {
        auto* f = static_cast<Find*>(Data);
        gint index = -1;
        gtk_tree_model_get(Model, Iter, 1, &index, -1);
        if (index != f->Node) return FALSE;
        // The branches above the row are opened first, as a row inside a collapsed branch cannot
        // be selected.
        gtk_tree_view_expand_to_path(f->View, Path);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(f->View), Path);
        // TRUE ends the walk over the model, FALSE goes on to the next row.
        return TRUE;
      },
      &find);
}

// The widget keeps the style sheet of its font, to take it off again when the
// font changes.
constexpr const char* FontSheetKey = "native-font-sheet";

void ApplyFont(GtkWidget* W, const NativeFont& Font) {
  // The sheet hangs on this widget's own style context, so it does not restyle the rest of the
  // form. The old sheet has to come off before the new one is stored, since storing drops the
  // reference by which it is found.
  GtkStyleContext* style = gtk_widget_get_style_context(W);
  if (auto* was = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(W), FontSheetKey)))
    gtk_style_context_remove_provider(style, was);
  const std::string css = NativeFontCss(Font);
  GtkCssProvider* sheet = nullptr;
  if (!css.empty()) {
    sheet = gtk_css_provider_new();
    gtk_css_provider_load_from_data(sheet, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(sheet), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  // The widget's data takes over the reference from gtk_css_provider_new and releases it when the
  // sheet is replaced or the widget goes. A null sheet, for a font that keeps the desktop's own,
  // clears the entry.
  g_object_set_data_full(G_OBJECT(W), FontSheetKey, sheet, sheet ? g_object_unref : nullptr);
}

// Makes the widgets show C where they showed Was (nullptr: newly made).
void ApplyControl(GtkForm& Form, size_t I, const NativeControl& C, const NativeControl* Was) {
  // Touches a widget only where C differs from Was, which spares the player's cursor, selection
  // and scroll position. BuildForm passes nullptr to fill a new widget completely. Callers have
  // Syncing set, so the signals raised here are not queued.
  GtkWidget* w = Form.Widgets[I];
  const bool all = Was == nullptr;
  if (all || Was->Enabled != C.Enabled) gtk_widget_set_sensitive(w, C.Enabled);
  // A memo's text is drawn by the view inside its scrolled frame.
  if (all || Was->Font != C.Font)
    ApplyFont(C.Kind == NativeControlKind::Memo ? GTK_WIDGET(MemoView(w)) : w, C.Font);
  switch (C.Kind) {
    case NativeControlKind::Group:
      if (all || Was->Text != C.Text) gtk_frame_set_label(GTK_FRAME(w), ToUtf8(C.Text).c_str());
      break;
    case NativeControlKind::Label:
      // The colour is part of the markup, so a change of colour alone also writes the text anew.
      if (all || Was->Text != C.Text || Was->FontColor != C.FontColor)
        gtk_label_set_markup(GTK_LABEL(w), LabelMarkup(C).c_str());
      break;
    case NativeControlKind::Edit:
      if (all || Was->Text != C.Text) gtk_entry_set_text(GTK_ENTRY(w), ToUtf8(C.Text).c_str());
      break;
    case NativeControlKind::Check:
      if (all || Was->Text != C.Text) gtk_button_set_label(GTK_BUTTON(w), ToUtf8(C.Text).c_str());
      if (all || Was->Checked != C.Checked)
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), C.Checked);
      break;
    case NativeControlKind::Combo:
      // Emptying the list also loses the active entry. That is why the index is set again after
      // new items even when ItemIndex is the same, and why the items come first.
      if (all || Was->Items != C.Items) {
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(w));
        for (const std::string& item : C.Items)
          gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(w), ToUtf8(item).c_str());
      }
      if (all || Was->Items != C.Items || Was->ItemIndex != C.ItemIndex)
        gtk_combo_box_set_active(GTK_COMBO_BOX(w),
                                 C.ItemIndex >= 0 && size_t(C.ItemIndex) < C.Items.size() ? C.ItemIndex : -1);
      break;
    case NativeControlKind::Button:
    case NativeControlKind::MenuItem:
      if (all || Was->Text != C.Text) {
        // For a menu item, "File>Open" leaves "Open" as the label; a text without ">" is used
        // whole. The part before ">" only picks the menu, which MakeControl has settled.
        const std::string text = C.Text.substr(C.Text.find('>') == std::string::npos ? 0 : C.Text.find('>') + 1);
        if (GTK_IS_BUTTON(w))
          gtk_button_set_label(GTK_BUTTON(w), ToUtf8(text).c_str());
        else
          gtk_menu_item_set_label(GTK_MENU_ITEM(w), ToUtf8(text).c_str());
      }
      break;
    case NativeControlKind::Memo: {
      GtkTextView* view = MemoView(w);
      if (all || Was->ReadOnly != C.ReadOnly) gtk_text_view_set_editable(view, !C.ReadOnly);
      if (all || Was->Text != C.Text) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
        gtk_text_buffer_set_text(buffer, ToUtf8(C.Text).c_str(), -1);
        // The newest line of a list that grows stays in sight.
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buffer, &end);
        gtk_text_view_scroll_to_iter(view, &end, 0, FALSE, 0, 0);
      }
      break;
    }
    case NativeControlKind::Tree: {
      GtkTreeView* view = GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(w)));
      // Refilling clears the selection with the old rows, so the selection is made again
      // afterwards even if Selected has not changed.
      if (all || Was->Nodes != C.Nodes) FillTree(Form.Trees[I], C.Nodes);
      if (all || Was->Nodes != C.Nodes || Was->Selected != C.Selected) SelectTreeNode(view, C.Selected);
      break;
    }
  }
}

GtkWidget* MakeControl(GtkForm& Form, size_t I, GtkWidget* MenuBar,
                       std::map<std::string, GtkWidget*>& Menus) {
  const NativeControl& c = Form.Shown.Controls[I];
  ControlTarget* target = Form.Targets.emplace_back(new ControlTarget{&Form, I}).get();
  GtkWidget* w = nullptr;
  switch (c.Kind) {
    case NativeControlKind::Group:
      w = gtk_frame_new(nullptr);
      break;
    case NativeControlKind::Label:
      w = gtk_label_new(nullptr);
      gtk_label_set_xalign(GTK_LABEL(w), 0);
      break;
    case NativeControlKind::Edit:
      w = gtk_entry_new();
      // A size request is only a lower limit, and an entry's usual natural width could exceed the
      // width the form asks for; asking for one character lets the request decide.
      gtk_entry_set_width_chars(GTK_ENTRY(w), 1);
      g_signal_connect(w, "insert-text", G_CALLBACK(OnEntryInsert), target);
      g_signal_connect(w, "changed", G_CALLBACK(OnEntryChanged), target);
      break;
    case NativeControlKind::Check:
      w = gtk_check_button_new_with_label("");
      g_signal_connect(w, "toggled", G_CALLBACK(OnToggled), target);
      break;
    case NativeControlKind::Combo:
      w = gtk_combo_box_text_new();
      g_signal_connect(w, "changed", G_CALLBACK(OnComboChanged), target);
      break;
    case NativeControlKind::Button:
      w = gtk_button_new_with_label("");
      g_signal_connect(w, "clicked", G_CALLBACK(OnClicked), target);
      break;
    case NativeControlKind::MenuItem: {
      const size_t cut = c.Text.find('>');
      const std::string menu = cut == std::string::npos ? c.Text : c.Text.substr(0, cut);
      // A reference into the map: it is null the first time a title appears, and the submenu made
      // below is then kept for later entries. "File>Open" and "File>Quit" make one "File" menu
      // with two entries.
      GtkWidget*& sub = Menus[menu];
      if (!sub) {
        GtkWidget* top = gtk_menu_item_new_with_label(ToUtf8(menu).c_str());
        sub = gtk_menu_new();
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), sub);
        gtk_menu_shell_append(GTK_MENU_SHELL(MenuBar), top);
      }
      w = gtk_menu_item_new_with_label("");
      gtk_menu_shell_append(GTK_MENU_SHELL(sub), w);
      g_signal_connect(w, "activate", G_CALLBACK(OnClicked), target);
      break;
    }
    case NativeControlKind::Memo: {
      GtkWidget* view = gtk_text_view_new();
      g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), "changed",
                       G_CALLBACK(OnMemoChanged), target);
      w = gtk_scrolled_window_new(nullptr, nullptr);
      gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(w), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
      gtk_container_add(GTK_CONTAINER(w), view);
      break;
    }
    case NativeControlKind::Tree: {
      GtkTreeStore* store = gtk_tree_store_new(2, G_TYPE_STRING, G_TYPE_INT);
      // The form keeps the reference gtk_tree_store_new returned, beside the one the view takes;
      // CloseForm gives it back.
      Form.Trees[I] = store;
      GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
      gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
      gtk_tree_view_append_column(
          GTK_TREE_VIEW(view),
          gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", 0, nullptr));
      g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), "changed",
                       G_CALLBACK(OnTreeSelection), target);
      g_signal_connect(view, "row-activated", G_CALLBACK(OnTreeActivated), target);
      w = gtk_scrolled_window_new(nullptr, nullptr);
      gtk_container_add(GTK_CONTAINER(w), view);
      break;
    }
  }
  // Menu items are laid out by their menu. The other widgets get at least one pixel each way, as
  // -1 would mean no request to GTK and 0 would leave the size to the widget.
  if (c.Kind != NativeControlKind::MenuItem)
    gtk_widget_set_size_request(w, std::max(1, c.Width), std::max(1, c.Height));
  return w;
}

// Builds the whole window from Form.Shown. The caller sets Syncing around it, since filling the
// controls raises the same signals as the player's typing and clicking.
void BuildForm(GtkForm& Form) {
  const NativeForm& f = Form.Shown;
  Form.Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(Form.Window);
  gtk_window_set_title(window, ToUtf8(f.Caption).c_str());
  gtk_window_set_default_size(window, f.Width, f.Height);
  gtk_window_move(window, f.Left, f.Top);
  gtk_window_set_resizable(window, f.MaximizeBox);
  gtk_window_set_keep_above(window, f.TopMost);
  // GTK takes the opacity from 0 to 1: 255 gives 1.0, and 51 gives 0.2.
  gtk_widget_set_opacity(Form.Window, f.AlphaBlend / 255.0);
  g_signal_connect(Form.Window, "delete-event", G_CALLBACK(OnFormDelete), &Form);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(Form.Window), box);
  GtkWidget* menuBar = gtk_menu_bar_new();
  gtk_box_pack_start(GTK_BOX(box), menuBar, FALSE, FALSE, 0);
  GtkWidget* client = gtk_fixed_new();
  gtk_box_pack_start(GTK_BOX(box), client, TRUE, TRUE, 0);
  Form.Notebook = gtk_notebook_new();
  gtk_widget_set_size_request(Form.Notebook, f.PagesWidth, f.PagesHeight);
  gtk_fixed_put(GTK_FIXED(client), Form.Notebook, f.PagesLeft, f.PagesTop);
  std::vector<GtkWidget*> pages;
  for (const std::string& caption : f.Pages) {
    GtkWidget* page = gtk_fixed_new();
    gtk_notebook_append_page(GTK_NOTEBOOK(Form.Notebook), page,
                             gtk_label_new(ToUtf8(caption).c_str()));
    pages.push_back(page);
  }
  // Sized before the loop because MakeControl writes Trees[I] and ApplyControl reads Widgets[I].
  // Entries for controls that are not trees stay null in Trees.
  Form.Widgets.assign(f.Controls.size(), nullptr);
  Form.Trees.assign(f.Controls.size(), nullptr);
  std::map<std::string, GtkWidget*> menus;
  for (size_t i = 0; i < f.Controls.size(); ++i) {
    const NativeControl& c = f.Controls[i];
    GtkWidget* w = MakeControl(Form, i, menuBar, menus);
    Form.Widgets[i] = w;
    if (c.Kind != NativeControlKind::MenuItem) {
      // A page number outside the form's pages, -1 included, puts the control on the client area
      // beside the notebook.
      GtkWidget* parent = c.Page >= 0 && size_t(c.Page) < pages.size() ? pages[size_t(c.Page)] : client;
      gtk_fixed_put(GTK_FIXED(parent), w, c.Left, c.Top);
    }
    ApplyControl(Form, i, c, nullptr);
  }
  // Shows the contents but not the window itself, which appears only if the form is Visible. It
  // comes before the page is chosen because a notebook does not switch to a page whose child is
  // hidden.
  gtk_widget_show_all(box);
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Form.Notebook), f.ActivePage);
  g_signal_connect(Form.Notebook, "switch-page", G_CALLBACK(OnSwitchPage), &Form);
  if (f.Visible) gtk_widget_show(Form.Window);
}

// Brings the widgets from the recorded state to F and then makes F the record. The order matters:
// each comparison needs the old record, so it is replaced only at the end.
void ApplyForm(GtkForm& Form, const NativeForm& F) {
  NativeForm& was = Form.Shown;
  GtkWindow* window = GTK_WINDOW(Form.Window);
  Form.Syncing = true;
  if (was.Caption != F.Caption) gtk_window_set_title(window, ToUtf8(F.Caption).c_str());
  // The position is set again on showing, even when unchanged, because a window manager may place
  // a window afresh after it was hidden.
  if (was.Left != F.Left || was.Top != F.Top || (F.Visible && !was.Visible))
    gtk_window_move(window, F.Left, F.Top);
  if (was.TopMost != F.TopMost) gtk_window_set_keep_above(window, F.TopMost);
  if (was.AlphaBlend != F.AlphaBlend) gtk_widget_set_opacity(Form.Window, F.AlphaBlend / 255.0);
  if (was.ActivePage != F.ActivePage)
    gtk_notebook_set_current_page(GTK_NOTEBOOK(Form.Notebook), F.ActivePage);
  // A form keeps the controls it was made with; their states follow.
  for (size_t i = 0; i < F.Controls.size() && i < was.Controls.size(); ++i)
    if (!(F.Controls[i] == was.Controls[i])) {
      ApplyControl(Form, i, F.Controls[i], &was.Controls[i]);
      was.Controls[i] = F.Controls[i];
    }
  if (F.Visible != was.Visible) {
    if (F.Visible) {
      gtk_widget_show(Form.Window);
      gtk_window_present(window);
    } else {
      gtk_widget_hide(Form.Window);
    }
  }
  // The control records are kept apart while the rest of F is taken over, so their number still
  // matches Widgets. If a form made with five controls gets an update with three, the first three
  // follow and the record keeps all five; Queue and OnEntryInsert index it by the original
  // numbers.
  const std::vector<NativeControl> controls = std::move(was.Controls);
  was = F;
  was.Controls = controls;
  Form.Syncing = false;
}


// The desktop's implementation. GTK is started by the first call that wants a window, and the
// outcome is remembered: after a failure it is not tried again, and the calls act as if there were
// no desktop.
class GtkNativeWindows : public NativeWindows {
public:
  // Blocks until a button is clicked, running GTK's main loop itself. Modeless forms still react
  // meanwhile, but their events wait in their queues for a Pump.
  size_t ShowModal(const NativeTextWindow& Window) override {
    if (!FInitialized) {
      FInitialized = true;
      FAvailable = gtk_init_check(nullptr, nullptr);
    }
    if (!FAvailable) throw Exception("no desktop to show the window \"" + Window.Caption + "\" on");
    if (Window.Buttons.empty()) throw Exception("a window without buttons cannot be answered");

    ModalState state;
    state.Window = &Window;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), ToUtf8(Window.Caption).c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), Window.Width, Window.Height);
    // Asks for a window without a close button; BlockClose handles the close requests that can
    // still arrive.
    gtk_window_set_deletable(GTK_WINDOW(window), FALSE);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    if (Window.CenterOnScreen) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    if (Window.Maximized) gtk_window_maximize(GTK_WINDOW(window));
    g_signal_connect(window, "delete-event", G_CALLBACK(BlockClose), nullptr);

    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, ButtonCss, -1, nullptr);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_box_pack_start(GTK_BOX(box), scrolled, TRUE, TRUE, 0);
    GtkWidget* text = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(text), FALSE);
    std::string all;
    for (size_t i = 0; i < Window.Lines.size(); ++i) {
      if (i > 0) all += '\n';
      all += ToUtf8(Window.Lines[i]);
    }
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(text)), all.c_str(),
                             int(all.size()));
    gtk_container_add(GTK_CONTAINER(scrolled), text);

    GtkWidget* panel = gtk_fixed_new();
    state.Panel = panel;
    // Only the height is asked for; -1 leaves the width to the layout, which stretches the panel
    // across the window.
    gtk_widget_set_size_request(panel, -1, Window.PanelHeight);
    gtk_box_pack_end(GTK_BOX(box), panel, FALSE, FALSE, 0);
    // Given its full size before the loop because the signals keep pointers to its elements;
    // growing it later would move them.
    std::vector<ButtonTarget> targets(Window.Buttons.size());
    for (size_t i = 0; i < Window.Buttons.size(); ++i) {
      const NativeButton& b = Window.Buttons[i];
      GtkWidget* button = gtk_button_new_with_label(ToUtf8(b.Caption).c_str());
      gtk_style_context_add_provider(gtk_widget_get_style_context(button),
                                     GTK_STYLE_PROVIDER(css),
                                     GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
      gtk_widget_set_size_request(button, b.Width, b.Height);
      // The left edge is 0 for now: it can depend on the panel's width, which is known only after
      // the first layout, when PlaceButtons sets it.
      gtk_fixed_put(GTK_FIXED(panel), button, 0, b.Top);
      targets[i] = ButtonTarget{&state, i};
      g_signal_connect(button, "clicked", G_CALLBACK(OnButtonClicked), &targets[i]);
      state.Buttons.push_back(button);
    }
    g_signal_connect(panel, "size-allocate", G_CALLBACK(OnPanelSizeAllocate), &state);
    // The buttons' style contexts hold references of their own, so the sheet lives as long as they
    // do.
    g_object_unref(css);

    gtk_widget_show_all(window);
    // The text holds the focus, so no stray key answers the window.
    gtk_widget_grab_focus(text);
    while (!state.Answered) gtk_main_iteration();

    // An idle move still waiting would otherwise run in a later loop with a pointer to state,
    // which ends with this call.
    if (state.PlaceSource != 0) g_source_remove(state.PlaceSource);
    // The events left over are worked off after this, so that the window leaves the screen before
    // the caller goes on, even if the caller does not run GTK's loop soon.
    gtk_widget_destroy(window);
    while (gtk_events_pending()) gtk_main_iteration();
    return state.Pressed;
  }

  int32_t OpenForm(const NativeForm& Form, std::function<void(const NativeEvent&)> OnEvent) override {
    if (!FInitialized) {
      FInitialized = true;
      FAvailable = gtk_init_check(nullptr, nullptr);
    }
    // Counted up before use, so the first handle is 1. A closed form's number is not handed out
    // again, and an old handle finds nothing in the map.
    const int32_t handle = ++FLastHandle;
    auto form = std::make_unique<GtkForm>();
    form->Shown = Form;
    form->OnEvent = std::move(OnEvent);
    // Without a desktop the form is stored with no Window, and UpdateForm then just replaces the
    // record.
    if (FAvailable) {
      form->Syncing = true;
      BuildForm(*form);
      form->Syncing = false;
    }
    FForms[handle] = std::move(form);
    return handle;
  }

  void UpdateForm(int32_t Handle, const NativeForm& Form) override {
    auto it = FForms.find(Handle);
    // An unknown or already closed handle is ignored, as it is in CloseForm.
    if (it == FForms.end()) return;
    if (it->second->Window)
      ApplyForm(*it->second, Form);
    else
      it->second->Shown = Form;
  }

  void CloseForm(int32_t Handle) override {
    auto it = FForms.find(Handle);
    if (it == FForms.end()) return;
    // The window goes first and the form's entry last, so signals raised during the destruction
    // still find the form they point to. Events not yet delivered are dropped with the entry.
    if (it->second->Window) gtk_widget_destroy(it->second->Window);
    for (GtkTreeStore* store : it->second->Trees)
      if (store) g_object_unref(store);
    FForms.erase(it);
  }

  void Pump() override {
    // Does not start GTK itself; with no forms there is nothing to deliver, and GTK's events are
    // left alone.
    if (!FAvailable || FForms.empty()) return;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    // A handler may close a form: each event looks its form up again.
    std::vector<int32_t> handles;
    // A copy of the handles, since a handler may open or close forms and so change the map during
    // the walk. A form opened by a handler gets its events at the next call.
    for (const auto& [handle, form] : FForms) handles.push_back(handle);
    for (int32_t handle : handles)
      while (true) {
        auto it = FForms.find(handle);
        if (it == FForms.end() || it->second->Queue.empty()) break;
        const NativeEvent event = it->second->Queue.front();
        it->second->Queue.pop_front();
        if (it->second->OnEvent) it->second->OnEvent(event);
      }
  }

  void OpenWebPage(const NativeWebPage& Page) override {
    if (!FInitialized) {
      FInitialized = true;
      FAvailable = gtk_init_check(nullptr, nullptr);
    }
    if (!FAvailable) return;
    // TRUE means the desktop accepted the address. Otherwise the address goes into a text window,
    // and this call then waits until its button is pressed.
    if (gtk_show_uri_on_window(nullptr, Page.Address.c_str(), GDK_CURRENT_TIME, nullptr)) return;
    NativeTextWindow window;
    window.Caption = Page.Caption;
    window.Width = 800;
    window.Height = 600;
    window.Lines = {Page.Address};
    window.PanelHeight = 41;
    // A denominator of 0 fixes the left edge at 8. The button is 25 pixels high and starts at 8,
    // which leaves 41 - 8 - 25 = 8 below it in the panel.
    window.Buttons = {NativeButton{"OK", 8, 0, 0, 8, 75, 25}};
    ShowModal(window);
  }

private:
  bool FInitialized = false;
  bool FAvailable = false;
  int32_t FLastHandle = 0;
  std::map<int32_t, std::unique_ptr<GtkForm>> FForms;
};

// Null means the desktop's implementation is in use. The pointer is not owned: nothing here
// deletes it, so an installed object must outlive its use.
NativeWindows* Installed = nullptr;

}  // namespace

// A height of -13 with Bold and no name gives "* { font-size: 13px; font-weight: bold; }". The
// height is widened to 64 bits before abs, because the lowest 32-bit value has no positive
// counterpart in 32 bits.
std::string NativeFontCss(const NativeFont& Font) {
  std::string css;
  if (!Font.Name.empty()) {
    std::string family;
    // Quotes, backslashes and control characters are left out, as they could end or break the
    // quoted name in the sheet. The comparison is unsigned so that the bytes of non-ASCII letters,
    // negative in a signed char, are kept.
    for (char ch : ToUtf8(Font.Name))
      if (ch != '"' && ch != '\\' && (unsigned char)ch >= ' ') family += ch;
    css += "font-family: \"" + family + "\"; ";
  }
  // A positive height counts the cell, leading and all; the desktop's faces
  // bring their own leading, so either way it is taken as the size.
  if (Font.Height != 0) css += "font-size: " + std::to_string(std::abs(int64_t(Font.Height))) + "px; ";
  if (Font.Bold) css += "font-weight: bold; ";
  return css.empty() ? css : "* { " + css + "}";
}

NativeWindows::~NativeWindows() = default;

NativeWindows& CurrentNativeWindows() {
  static GtkNativeWindows desktop;
  return Installed ? *Installed : desktop;
}

void PumpNativeWindows() { CurrentNativeWindows().Pump(); }

// The returned pointer can be passed back in later to restore what was in use before.
NativeWindows* SetNativeWindows(NativeWindows* Windows) {
  NativeWindows* previous = Installed;
  Installed = Windows;
  return previous;
}
