// The names attachments are stored under: the file's own name, made safe
// to use as one name in one folder.
#pragma once

#include <string>

namespace attachments {

// The last part of a path, without control characters, backslashes
// (turned into "_"), runs of dots (".." becomes "."), leading dots (a
// stored name is never hidden, so the store's own temporaries cannot clash
// with one) and trailing dots and blanks; cut to at most 200 bytes (the
// extension kept, a UTF-8 character never split); "attachment" when
// nothing is left.
std::string SafeName(const std::string& path);

// The n-th candidate for a name already taken: n 1 is the name itself,
// then "photo-2.jpg", "photo-3.jpg" ...
std::string NumberedName(const std::string& name, int n);

}  // namespace attachments
