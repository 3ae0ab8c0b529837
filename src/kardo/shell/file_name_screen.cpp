// The file-name screen: the user names the catalog to work on.
#include <algorithm>

#include "kardo/shell/screens.h"

namespace kardo {
namespace {

bool KeepsLengthRule(const std::string& name) {
  const std::size_t limit = name.size() >= 2 && name[1] == ':' ? 10 : 8;
  return name.size() <= limit;
}

bool KeepsCharacterRule(const std::string& name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

}  // namespace

bool CatalogOpenAsNamed(const Kardo& k) {
  return k.catalog && k.catalog->names().data_file_name == k.state.data_file_name;
}

Step BringBackUsableCatalog(Kardo& k) {
  const std::string usable = k.catalog ? k.catalog->names().data_file_name : std::string(kDefaultDataFileName);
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
    con.Write(k.state.short_name);
    con.NewLine();
    con.NewLine();
    con.Write("Enter drive and file name to use: ");
    std::string name = con.LineInput();
    con.NewLine();
    if (name == "\x1b") return Step::kMenuRedisplay;
    if (name.empty()) name = "KARDO";

    con.NewLine();
    con.Write("SAVING NEW NAME... ");
    bool valid = KeepsLengthRule(name);
    if (valid) {
      con.Write("LENGTH ");
      con.screen().WriteNumber(static_cast<double>(name.size()));
      con.Write(" VERIFY ");
      con.Write(name);
      con.Write("  ");
      valid = KeepsCharacterRule(name);
    }
    if (valid) {
      // Names are not case-sensitive: stored in upper case, one catalog has
      // one name however it was typed.
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c); });
      SettingsRecord record = k.settings->Read(1);
      record.set_data_file_name(name + ".DAT");
      k.settings->Write(1, record);
      return Step::kFullRestart;
    }
    con.NewLine();
    con.NewLine();
    con.Write("INVALID FILENAME. ENTER ANOTHER FILENAME.");
    con.NewLine();
    con.NewLine();
  }
}

}  // namespace kardo
