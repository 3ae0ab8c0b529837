// Runs every input the fuzzer kept (crashes found and fixed) and the
// fixtures' index files through the fuzz target's own code.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A file that can't be opened gives an empty vector, not an error, so a caller that needs the
// bytes has to check for that.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Directory iteration has no fixed order, so the paths are sorted to run the inputs in the same
// order each time. Names that begin with a dot are left out, and a directory that doesn't exist
// throws.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(NdxFuzzRegressions, KeptInputsRunCleanly) {
  std::vector<std::filesystem::path> inputs = FilesIn(BB_NDX_REGRESSIONS_DIR);
  // Without this, an empty directory would let the test pass with nothing run.
  ASSERT_FALSE(inputs.empty());
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.filename().string());
    std::vector<std::uint8_t> data = ReadAll(path);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data.data(), data.size()), 0);
  }
}

// The fixture files as images (first byte 0 selects the image mode).
TEST(NdxFuzzRegressions, FixtureImagesRunCleanly) {
  for (const char* name : {"catalog-small/KARDOX01.NDX", "catalog-2000/KARDOX02.NDX"}) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> data{0};
    std::vector<std::uint8_t> image = ReadAll(std::filesystem::path(BB_FIXTURES_DIR) / name);
    // Catches a missing fixture, which would otherwise reach the target as the lone mode byte.
    ASSERT_FALSE(image.empty());
    data.insert(data.end(), image.begin(), image.end());
    EXPECT_EQ(LLVMFuzzerTestOneInput(data.data(), data.size()), 0);
  }
}

}  // namespace
