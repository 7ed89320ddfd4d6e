// The desktop's windows on GTK 3.
#include "platform/native_windows.h"

#include <gtk/gtk.h>

#include "platform/code_page.h"
#include "platform/errors.h"

namespace {

// GTK refuses a whole text over one NUL or bad byte and shows nothing: the
// text goes over made valid.
std::string ToUtf8(const std::string& Text) {
  return CodePage::ValidUtf8(CodePage::Convert(Text, AnsiCodePage(), CodePage::Utf8));
}

// Lets the buttons be as low as the window asks (the theme's padding would
// make a 20-pixel button taller).
constexpr const char* ButtonCss = "button { min-height: 0; padding: 0 4px; }";

struct ModalState {
  const NativeTextWindow* Window = nullptr;
  std::vector<GtkWidget*> Buttons;
  GtkWidget* Panel = nullptr;
  int PanelWidth = -1;
  guint PlaceSource = 0;
  bool Answered = false;
  size_t Pressed = 0;
};

struct ButtonTarget {
  ModalState* State;
  size_t Index;
};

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
  state->PlaceSource = 0;
  const auto& buttons = state->Window->Buttons;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const NativeButton& b = buttons[i];
    const int left = b.LeftDenominator == 0
                         ? b.Left
                         : int(int64_t(state->PanelWidth) * b.LeftNumerator / b.LeftDenominator);
    gtk_fixed_move(GTK_FIXED(state->Panel), state->Buttons[i], left, b.Top);
  }
  return G_SOURCE_REMOVE;
}

void OnPanelSizeAllocate(GtkWidget*, GdkRectangle* Allocation, gpointer Data) {
  auto* state = static_cast<ModalState*>(Data);
  if (Allocation->width == state->PanelWidth) return;
  state->PanelWidth = Allocation->width;
  if (state->PlaceSource == 0) state->PlaceSource = g_idle_add(PlaceButtons, state);
}

gboolean BlockClose(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

class GtkNativeWindows : public NativeWindows {
public:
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
    gtk_widget_set_size_request(panel, -1, Window.PanelHeight);
    gtk_box_pack_end(GTK_BOX(box), panel, FALSE, FALSE, 0);
    std::vector<ButtonTarget> targets(Window.Buttons.size());
    for (size_t i = 0; i < Window.Buttons.size(); ++i) {
      const NativeButton& b = Window.Buttons[i];
      GtkWidget* button = gtk_button_new_with_label(ToUtf8(b.Caption).c_str());
      gtk_style_context_add_provider(gtk_widget_get_style_context(button),
                                     GTK_STYLE_PROVIDER(css),
                                     GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
      gtk_widget_set_size_request(button, b.Width, b.Height);
      gtk_fixed_put(GTK_FIXED(panel), button, 0, b.Top);
      targets[i] = ButtonTarget{&state, i};
      g_signal_connect(button, "clicked", G_CALLBACK(OnButtonClicked), &targets[i]);
      state.Buttons.push_back(button);
    }
    g_signal_connect(panel, "size-allocate", G_CALLBACK(OnPanelSizeAllocate), &state);
    g_object_unref(css);

    gtk_widget_show_all(window);
    // The text holds the focus, so no stray key answers the window.
    gtk_widget_grab_focus(text);
    while (!state.Answered) gtk_main_iteration();

    if (state.PlaceSource != 0) g_source_remove(state.PlaceSource);
    gtk_widget_destroy(window);
    while (gtk_events_pending()) gtk_main_iteration();
    return state.Pressed;
  }

private:
  bool FInitialized = false;
  bool FAvailable = false;
};

NativeWindows* Installed = nullptr;

}  // namespace

NativeWindows::~NativeWindows() = default;

NativeWindows& CurrentNativeWindows() {
  static GtkNativeWindows desktop;
  return Installed ? *Installed : desktop;
}

NativeWindows* SetNativeWindows(NativeWindows* Windows) {
  NativeWindows* previous = Installed;
  Installed = Windows;
  return previous;
}
