// Opening and closing the three indexes of the current catalog.
//
// The catalog's name is checked first: index file names are made from the
// stem, and a stem with a digit cannot carry them. This build has no index
// component yet, so the index files count as missing: indexing is off.
#include "kardo/shell/index_operations.h"
#include "kardo/storage/catalog_names.h"

namespace kardo {

bool OpenIndexes(Kardo& k) {
  CloseIndexes(k);
  if (StemHasDigit(k.state.data_file_name)) {
    k.con.Clear();
    k.con.At(5, 1, "You are using filename: ");
    k.con.Write(k.state.data_file_name);
    k.con.NewLine();
    k.con.NewLine();
    k.con.Write("Numbers may not be used in a filename.");
    k.con.NewLine();
    k.con.NewLine();
    k.con.Write("Push any key for menu... ");
    k.con.WaitForKey();
    return false;
  }
  k.con.At(25, 1, " THE INDEX IS OFF... ");
  k.state.index_in_use = false;
  return true;
}

void CloseIndexes(Kardo&) {}

// With the index files missing, indexing is always off and there are no
// keys to keep up to date.
void RemoveOldKeys(Kardo&, double) {}
bool AddKeys(Kardo&, double) { return true; }
void RepositionIndex(Kardo&, double) {}

}  // namespace kardo
