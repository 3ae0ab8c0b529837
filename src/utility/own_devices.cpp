#include <filesystem>

#include "utility/utility.h"

namespace utility {

std::string DataDirectory(console::FileSystem& files) {
  const std::string settings = files.PathOf(catalog::kSettingsFileName);
  const std::size_t slash = settings.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : settings.substr(0, slash);
  std::error_code error;
  const auto absolute = std::filesystem::absolute(folder, error);
  if (error) return folder;
  std::string normal = absolute.lexically_normal().string();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

OwnDevices::OwnDevices(console::FileSystem& files) : data(DataDirectory(files)), guard(data) {}

}  // namespace utility
