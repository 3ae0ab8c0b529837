/*
 * Derives the three index targets from the main file's name; their order is the one in which the
 * rebuild sorts, writes and renames.
 */
#include "utility/index_files.h"

#include "catalog/catalog_names.h"

namespace utility {
namespace {

// The name must contain a dot: without one, replace throws std::out_of_range.
std::string TempNameOf(std::string file_name) {
  file_name.replace(file_name.rfind('.'), std::string::npos, ".TMP");
  return file_name;
}

}  // namespace

std::array<IndexTarget, 3> IndexTargetsOf(const std::string& data_file_name) {
  const auto names = catalog::IndexFileNames(data_file_name);
  namespace m = catalog::main_record;
  return {IndexTarget{names[0], TempNameOf(names[0]), "DESCRIPTION", "DESCRIPT", m::kDescription},
          IndexTarget{names[1], TempNameOf(names[1]), "MODEL#", "MODEL_NO", m::kModel},
          IndexTarget{names[2], TempNameOf(names[2]), "ID MARK", "ID_MARK", m::kIdMark}};
}

}  // namespace utility
