// The pages' one stylesheet and one script, built into the program: the
// pages load nothing from anywhere else.
#pragma once

#include <string_view>

namespace phone {

std::string_view StyleSheet();
std::string_view Script();

}  // namespace phone
