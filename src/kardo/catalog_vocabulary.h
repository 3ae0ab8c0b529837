// KARDO's own code speaks the stored catalog's vocabulary (its records,
// names, levels and files) unqualified, as the catalog library's own code
// does; every other user of the library names it catalog::.
#pragma once

namespace catalog {}

namespace kardo {
using namespace ::catalog;
}  // namespace kardo
