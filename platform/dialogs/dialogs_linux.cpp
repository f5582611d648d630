// File dialogs over GTK3's native file chooser. GTK starts on the first
// dialog, without touching the process's locale (numbers stay in the C
// locale), and a dialog runs GTK's own loop until it is closed.
#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"

namespace {

bool GtkReady() {
  static int state = -1;
  if (state < 0) {
    gtk_disable_setlocale();
    state = gtk_init_check(nullptr, nullptr) ? 1 : 0;
  }
  return state == 1;
}

// GTK's patterns match letter case exactly; the program's patterns ignore it,
// as the file names it asks for do. "*.*" stands for every file, also those
// without a dot.
std::string PatternIgnoringCase(const std::string& pattern) {
  if (pattern == "*.*") return "*";
  if (pattern.find('[') != std::string::npos) return pattern;
  std::string out;
  for (char c : pattern) {
    if (g_ascii_isalpha(c)) {
      out += '[';
      out += g_ascii_tolower(c);
      out += g_ascii_toupper(c);
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

void AddFilter(GtkFileChooser* chooser, const char* description, const char* patterns) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, description);
  std::string list(patterns);
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string pattern = list.substr(start, end - start);
    const size_t first = pattern.find_first_not_of(' ');
    const size_t last = pattern.find_last_not_of(' ');
    if (first != std::string::npos)
      gtk_file_filter_add_pattern(filter, PatternIgnoringCase(pattern.substr(first, last - first + 1)).c_str());
    start = end + 1;
  }
  gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the filter
}

// Pairs of a description and its patterns; a description without patterns
// at the end is left out.
void AddFilters(GtkFileChooser* chooser, const char* filter) {
  if (!filter) return;
  const char* at = filter;
  while (*at) {
    const char* description = at;
    at += std::strlen(at) + 1;
    if (!*at) break;
    const char* patterns = at;
    at += std::strlen(at) + 1;
    AddFilter(chooser, description, patterns);
  }
}

bool FileDialog(bool open, const char* filter, const char* folder, char* file, size_t size) {
  if (size == 0) return false;
  file[0] = 0;
  if (PlatNoUserPresent() || !GtkReady()) return false;
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(open ? "Open" : "Save As", nullptr,
                                  open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  // The program decides about existing files itself: no question before overwriting.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  if (folder && *folder) gtk_file_chooser_set_current_folder(chooser, folder);
  AddFilters(chooser, filter);

  bool chosen = false;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
      const size_t length = std::strlen(name);
      if (length > 0 && length < size) {
        std::memcpy(file, name, length + 1);
        chosen = true;
      }
      g_free(name);
    }
  }
  g_object_unref(dialog);
  // Let the closed dialog leave the screen before the program goes on.
  while (gtk_events_pending()) gtk_main_iteration();
  return chosen;
}

const PlatDialogBackend kGtk = {
    .fileDialog = FileDialog,
};

}  // namespace

const PlatDialogBackend& PlatDialogsGtk() { return kGtk; }
