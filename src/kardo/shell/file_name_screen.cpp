// The file-name screen: the user names the catalog to work on.
#include "kardo/shell/screens.h"
#include "console/keys.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_names.h"

namespace kardo {

// False when no catalog is open, and also when the program state already names another one than
// the catalog still open.
bool CatalogOpenAsNamed(const Kardo& k) {
  const OpenCatalog* open = k.catalog_if_open();
  return open && open->names().data_file_name == k.state.catalog.names.data_file_name;
}

// Puts a name that can be opened back into the settings: that of the catalog still open, which
// stays until another has been opened whole, or the default when there is none. Only the settings
// record changes here; the restart has to read it.
Step BringBackUsableCatalog(Kardo& k) {
  const OpenCatalog* open = k.catalog_if_open();
  const std::string usable = open ? open->names().data_file_name : std::string(kDefaultDataFileName);
  if (!k.settings) k.settings = std::make_unique<SettingsFile>(k.files);
  SettingsRecord record = k.settings->Read(1);
  record.set_data_file_name(usable);
  k.settings->Write(1, record);
  return Step::kFullRestart;
}

Step FileNameScreen(Kardo& k) {
  auto& con = k.con;
  k.NormalColours();
  con.Clear();
  for (;;) {
    con.Write("Current Filename: ");
    con.Write(k.state.catalog.names.short_name);
    con.NewLine();
    con.NewLine();
    con.Write("Enter drive and file name to use: ");
    std::string name = con.LineInput();
    con.NewLine();
    // ESC counts only when it is the whole input; it leaves with the settings untouched.
    if (name == std::string(1, console::key::kEsc)) return Step::kMenuRedisplay;
    if (name.empty()) name = "KARDO";

    con.NewLine();
    con.Write("SAVING NEW NAME... ");
    // The length rule comes first; a name that breaks it is neither echoed nor tested for its
    // characters. Enter alone has become KARDO above and passes through the same tests.
    bool valid = KeepsNameLengthRule(name);
    if (valid) {
      con.Write("LENGTH ");
      con.screen().WriteNumber(static_cast<double>(name.size()));
      con.Write(" VERIFY ");
      con.Write(name);
      con.Write("  ");
      valid = KeepsNameCharacterRule(name);
    }
    if (valid) {
      SettingsRecord record = k.settings->Read(1);
      record.set_data_file_name(DataFileNameOf(name));
      k.settings->Write(1, record);
      return Step::kFullRestart;
    }
    // The loop does not clear the screen, so this message stays above the repeated prompt.
    con.NewLine();
    con.NewLine();
    con.Write("INVALID FILENAME. ENTER ANOTHER FILENAME.");
    con.NewLine();
    con.NewLine();
  }
}

}  // namespace kardo
