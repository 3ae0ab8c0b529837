// The captions of the nameable fields, labels 1 to 11, as KARDO loads them
// from the catalog's header file: label 1 in field C of record 2 (4
// characters), label 11 in field B of record 3 (8), labels 2 to 10 in
// records 7 to 15, of which KARDO shows as many characters as the label's
// width.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/files.h"
#include "catalog/header_file.h"

namespace catalog {

// Characters a caption may hold: every code page 437 character but the
// control characters (below 32, and 127).
bool IsCaptionCharacter(unsigned char c);

// Why `text` cannot be the caption of `label`, nothing when it can: a label
// outside 1..11, a control character, or more characters than its width.
std::optional<std::string> CaptionProblem(int label, std::string_view text);

// Labels 1 to 11 at their defaults, as KARDO shows a catalog whose
// captions were never set.
catalog::Labels DefaultCaptions();

// The captions as KARDO shows them: the stored ones, and the defaults of
// those never set; all defaults when the header file does not exist (it is
// not created by looking).
catalog::Labels ReadCaptions(console::FileSystem& files, const std::string& inv_name);

// Stores the caption of `label`, blank-filled to its field; every other
// byte of the record stays as it was. An empty or all-blank text stores
// zero bytes, so that KARDO shows the default again. Throws
// std::invalid_argument when CaptionProblem() finds fault with the text.
void StoreCaption(catalog::HeaderFile& header, int label, std::string_view text);

}  // namespace catalog
