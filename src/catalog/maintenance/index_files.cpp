/*
 * Derives the names, captions, key expressions and key fields of a catalog's three indexes from
 * its main file name, in a fixed order.
 */
#include "catalog/maintenance/index_files.h"

#include "catalog/catalog_names.h"

namespace catalog {
namespace {

std::string TempNameOf(std::string file_name) {
  // The name must contain a dot, since replace throws when rfind finds none.
  file_name.replace(file_name.rfind('.'), std::string::npos, ".TMP");
  return file_name;
}

}  // namespace

std::array<IndexTarget, 3> IndexTargetsOf(const std::string& data_file_name) {
  const auto names = catalog::IndexFileNames(data_file_name);
  return {IndexTarget{names[0], TempNameOf(names[0]), "DESCRIPTION", "DESCRIPT", catalog::KeyFieldOf(1)},
          IndexTarget{names[1], TempNameOf(names[1]), "MODEL#", "MODEL_NO", catalog::KeyFieldOf(2)},
          IndexTarget{names[2], TempNameOf(names[2]), "ID MARK", "ID_MARK", catalog::KeyFieldOf(3)}};
}

}  // namespace catalog
