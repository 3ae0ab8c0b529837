// Twenty phones at once on loopback, bounded in count: each uploads ten
// photos and views a hundred pages. Nothing may be lost, every photo must
// be stored whole. The figures (requests a second, memory) are printed for
// the record; nothing here is timed.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <random>
#include <thread>

#include "phone_test_support.h"

namespace {

using namespace phone_testing;

// Photo numbers run through the whole test: phone p sends numbers p * kPhotosEach up to that plus
// 9. An upload follows each tenth view, so kPhotosEach has to stay kViewsEach / 10, or the numbers
// of two phones overlap or run past the photos made.
constexpr int kPhones = 20;
constexpr int kPhotosEach = 10;
constexpr int kViewsEach = 100;

// A photo that compresses like one (noise over the quarters), some 200 KB.
std::string NoisyPhoto(int seed) {
  attachments::Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480));
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  // The generator is seeded by the photo's number, so a run always makes the same pictures and a
  // photo stored under another's name shows up in the comparison.
  std::mt19937 random(static_cast<unsigned>(seed));
  // RGB24 takes four bytes a pixel, so x counts bytes, and each row starts at a multiple of the
  // stride. The noise of 0 to 63 disturbs only the low six bits; the gradient keeps the upper two.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640 * 4; ++x) data[y * stride + x] = static_cast<unsigned char>((x / 7 + y + seed * 40) ^ (random() & 63));
  // Cairo has to be told that the pixels were written behind its back before the surface is used
  // again.
  cairo_surface_mark_dirty(s.get());
  return attachments::EncodeJpeg(s.get(), 90);
}

long PeakResidentKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // This is the highest resident size the process has reached, in kilobytes on Linux. It never
  // falls, so the figure taken after the run includes the one before.
  return usage.ru_maxrss;
}

TEST(PhoneLoad, TwentyPhonesUploadingAndBrowsingLoseNothing) {
  ServedCatalog served;
  std::vector<std::string> cookies, tokens;
  // Pairing is done before any thread starts; from then on the threads only read cookies and
  // tokens, which needs no lock.
  for (int p = 0; p < kPhones; ++p) {
    cookies.push_back(served.Pair());
    tokens.push_back(served.FormToken(cookies.back()));
  }
  std::vector<std::string> photos;
  for (int i = 0; i < kPhones * kPhotosEach; ++i) photos.push_back(NoisyPhoto(i));
  const long memory_before = PeakResidentKb();
  std::atomic<int> uploads_ok{0}, views_ok{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> phones;
  for (int p = 0; p < kPhones; ++p) {
    // p is captured by value because the loop goes on changing it; everything else is a reference
    // that stays alive until the joins.
    phones.emplace_back([&, p] {
      httplib::Client client = served.Client();
      const httplib::Headers cookie = {{"Cookie", cookies[static_cast<std::size_t>(p)]}};
      // Twenty phones share sixteen entries, so phones 16 to 19 wrap round to entries 1 to 4 and
      // upload beside phones 0 to 3.
      const int entry = 1 + p % 16;  // entry 12 is marked deleted: its photos are kept all the same
      for (int i = 0; i < kViewsEach; ++i) {
        const std::string path = i % 4 == 0 ? "/?q=lamp" : i % 4 == 1 ? "/entry/" + std::to_string(entry)
                                 : i % 4 == 2 ? "/locations" : "/app.css";
        auto res = client.Get(path.c_str(), cookie);
        if (res && res->status == 200) ++views_ok;
        if (i % 10 == 0) {
          const int n = p * kPhotosEach + i / 10;
          auto up = served.Upload(cookies[static_cast<std::size_t>(p)], tokens[static_cast<std::size_t>(p)], entry,
                                  {{"photo-" + std::to_string(n) + ".jpg", photos[static_cast<std::size_t>(n)]}});
          if (up && up->status == 200) ++uploads_ok;
        }
      }
    });
  }
  for (std::thread& t : phones) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(uploads_ok.load(), kPhones * kPhotosEach);
  EXPECT_EQ(views_ok.load(), kPhones * kViewsEach);
  int whole = 0;
  // The way back from number to place: photo 163 belongs to phone 16, so to entry 1, and is read
  // from KARDO.ATT/1/photo-163.jpg. A missing file reads as an empty string and counts as not
  // whole.
  for (int n = 0; n < kPhones * kPhotosEach; ++n) {
    const int p = n / kPhotosEach;
    const int entry = 1 + p % 16;
    std::ifstream in(served.dir / ("KARDO.ATT/" + std::to_string(entry) + "/photo-" + std::to_string(n) + ".jpg"),
                     std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    whole += stored == photos[static_cast<std::size_t>(n)] ? 1 : 0;
  }
  EXPECT_EQ(whole, kPhones * kPhotosEach) << "every attachment whole";
  const int requests = kPhones * (kPhotosEach + kViewsEach);
  std::cout << "phone load: " << requests << " requests (" << kPhones * kPhotosEach << " uploads of ~"
            << photos[0].size() / 1024 << " KB, " << kPhones * kViewsEach << " page views) in " << seconds << " s, "
            << static_cast<int>(requests / seconds) << " requests a second; peak memory " << memory_before / 1024
            << " MB before, " << PeakResidentKb() / 1024 << " MB after (test and server in one process)\n";
}

}  // namespace
