// Builds BB-HELP.DAT from its text: every line a 75-byte record, blank-
// filled; "[n]" makes the next line record n, "#" starts a comment line;
// the records not given are blank. A line longer than a record is refused.
//   make_help_file bb_help.txt BB-HELP.DAT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr std::size_t kRecordLength = 75;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help_file TEXT BB-HELP.DAT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_help_file: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::map<unsigned, std::string> records;
  unsigned next = 1;
  std::string line;
  for (unsigned number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line[0] == '#') continue;
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      next = static_cast<unsigned>(std::stoul(line.substr(1, line.size() - 2)));
      continue;
    }
    if (line.size() > kRecordLength) {
      std::cerr << argv[1] << ":" << number << ": longer than " << kRecordLength << " characters\n";
      return 1;
    }
    records[next++] = line;
  }
  std::string bytes;
  const unsigned last = records.empty() ? 0 : records.rbegin()->first;
  for (unsigned n = 1; n <= last; ++n) {
    std::string record = records.count(n) ? records[n] : std::string();
    record.resize(kRecordLength, ' ');
    bytes += record;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) {
    std::cerr << "make_help_file: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
