/*
 * Builds the data folder from `files`, and the guard over it.
 */
#include "utility/utility.h"

namespace utility {

OwnDevices::OwnDevices(console::FileSystem& files) : data(backup::DataDirectory(files)), guard(data) {}

}  // namespace utility
