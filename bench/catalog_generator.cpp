/*
 * Builds a whole catalog on disk from one request and one seed. A single random generator is
 * passed by reference through the entry code, and each draw moves it on, so the order of the draws
 * is part of the output: adding, dropping or moving one changes what follows it. For each entry
 * one item and one room are drawn, then the record fillers write fixed-width texts straight into
 * memory lent by a buffered file writer. Settings go out first, then the entry files, then
 * leftover detail files are removed and the header is written last. The writers must be closed
 * explicitly, because closing is what sends out the last buffered records.
 */
#include "bench/catalog_generator.h"

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/header_file.h"
#include "catalog/settings_file.h"

namespace bench {
namespace {

using catalog::FieldPlace;

// ---------------------------------------------------------------- randomness

// SplitMix64: small, fast and the same on every platform, unlike the
// distributions of the standard library, so a seed always gives the same
// catalog.
class Random {
 public:
  // The seed is the starting state as it stands. Zero works like any other seed, since the state
  // is stepped before it is mixed.
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // The state only ever moves by a fixed odd step, wrapping at 2^64, so it visits every 64-bit
  // value before it repeats. The shifts and multiplications work on the copy z and never feed back
  // into the state.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number from 0 to bound - 1.
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>((Next() >> 32) * bound >> 32); }
  // Both ends are included: Between(0, 3) calls Below(4) and gives 0, 1, 2 or 3. The caller must
  // keep low <= high, or the unsigned difference wraps.
  std::uint32_t Between(std::uint32_t low, std::uint32_t high) { return low + Below(high - low + 1); }
  // Percent(70) holds for the draws 0 to 69. It uses up one draw whichever way it falls.
  bool Percent(std::uint32_t percent) { return Below(100) < percent; }
  // Returns a reference into the table, so the table must outlive the use of the result; the word
  // lists here are constants of the program and do. An entry listed twice is picked twice as
  // often.
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Below(static_cast<std::uint32_t>(N))];
  }

 private:
  // The whole state of the generator. A copy would repeat the same draws, which is why the helpers
  // take Random by reference.
  std::uint64_t state_;
};

// ---------------------------------------------------------------- word lists

// A kind of household goods: the words that describe such an item and the
// makers whose model numbers it carries (an empty maker: no model number).
struct Category {
  std::array<std::string_view, 6> adjectives;
  // Repeating the empty maker sets how often no model is written: with four of six empty, as for
  // clothing, two thirds of the picks have none.
  std::array<std::string_view, 6> makers;
};

// These values index kCategories directly, so the order here and the order of its rows must change
// together.
enum CategoryIndex : std::size_t {
  kFurniture,
  kElectronics,
  kAppliances,
  kValuables,
  kOffice,
  kMusic,
  kOutdoor,
  kClothing
};

// One row for each CategoryIndex value, in that order: kOffice is 4, so the fifth row, with IBM
// and EPSON, serves the desk machines and the camera.
constexpr std::array<Category, 8> kCategories = {{
    {{"OAK", "WALNUT", "CHERRY", "PINE", "ANTIQUE", "WICKER"},
     {"BROYHILL", "LA-Z-BOY", "BASSETT", "ETHAN ALLEN", "THOMASVILLE", ""}},
    {{"COLOR", "PORTABLE", "BLACK", "STEREO", "CORDLESS", "25 INCH"},
     {"SONY", "RCA", "ZENITH", "PANASONIC", "MAGNAVOX", "PIONEER"}},
    {{"WHITE", "ALMOND", "PORTABLE", "DELUXE", "UPRIGHT", "HEAVY DUTY"},
     {"GE", "WHIRLPOOL", "MAYTAG", "KENMORE", "HOOVER", "SUNBEAM"}},
    {{"ANTIQUE", "GOLD", "STERLING", "VINTAGE", "HAND-MADE", "FAMILY"},
     {"SEIKO", "BULOVA", "HAMILTON", "GORHAM", "", ""}},
    {{"PORTABLE", "ELECTRIC", "COLOR", "USED", "DELUXE", "BLACK"},
     {"IBM", "EPSON", "APPLE", "COMPAQ", "SMITH-CORONA", "CANON"}},
    {{"ANTIQUE", "ACOUSTIC", "ELECTRIC", "UPRIGHT", "STUDENT", "VINTAGE"},
     {"BALDWIN", "YAMAHA", "FENDER", "GIBSON", "STEINWAY", ""}},
    {{"RED", "GAS", "ELECTRIC", "CORDLESS", "10-SPEED", "POWER"},
     {"SCHWINN", "TORO", "CRAFTSMAN", "BLACK & DECKER", "REMINGTON", "HOMELITE"}},
    {{"BLACK", "BROWN", "FULL-LENGTH", "MINK", "SUEDE", "WOMEN'S"}, {"", "", "", "", "LONDON FOG", "BOGNER"}},
}};

// What ties the three records of an entry together: the name goes to the main file, the type to
// the second, and the value steers the prices in the main and the third.
struct Item {
  std::string_view name;
  std::string_view type;  // the TYPE field of the second file
  CategoryIndex category;
  // Whole dollars. The current value is drawn from a quarter of it up to just under two and a
  // quarter times it, the original cost from half to just under one and a half times.
  std::uint32_t typical_value;
};

// The array size must equal the number of rows. A size larger than the list would still compile
// and leave empty items at the end for Pick to draw; the same goes for the word lists below.
constexpr std::array<Item, 64> kItems = {{
    {"FLOOR LAMP", "LIGHTING", kFurniture, 120},
    {"TABLE LAMP", "LIGHTING", kFurniture, 60},
    {"SOFA", "FURNITURE", kFurniture, 900},
    {"LOVESEAT", "FURNITURE", kFurniture, 600},
    {"RECLINER", "FURNITURE", kFurniture, 450},
    {"ROCKING CHAIR", "FURNITURE", kFurniture, 250},
    {"DINING TABLE", "FURNITURE", kFurniture, 800},
    {"COFFEE TABLE", "FURNITURE", kFurniture, 300},
    {"END TABLE", "FURNITURE", kFurniture, 150},
    {"BOOKCASE", "FURNITURE", kFurniture, 200},
    {"DRESSER", "FURNITURE", kFurniture, 500},
    {"CHEST OF DRAWERS", "FURNITURE", kFurniture, 400},
    {"BED FRAME", "FURNITURE", kFurniture, 350},
    {"MATTRESS", "FURNITURE", kFurniture, 500},
    {"DESK", "FURNITURE", kFurniture, 400},
    {"OFFICE CHAIR", "FURNITURE", kFurniture, 150},
    {"CHINA CABINET", "FURNITURE", kFurniture, 1200},
    {"AREA RUG", "FURNISHING", kFurniture, 350},
    {"TELEVISION", "ELECTRONIC", kElectronics, 450},
    {"VCR", "ELECTRONIC", kElectronics, 300},
    {"STEREO RECEIVER", "ELECTRONIC", kElectronics, 350},
    {"CD PLAYER", "ELECTRONIC", kElectronics, 250},
    {"CASSETTE DECK", "ELECTRONIC", kElectronics, 200},
    {"SPEAKERS", "ELECTRONIC", kElectronics, 400},
    {"CAMCORDER", "ELECTRONIC", kElectronics, 900},
    {"35MM CAMERA", "CAMERA", kOffice, 350},
    {"PERSONAL COMPUTER", "COMPUTER", kOffice, 2500},
    {"PRINTER", "COMPUTER", kOffice, 400},
    {"TYPEWRITER", "OFFICE", kOffice, 250},
    {"TELEPHONE", "ELECTRONIC", kElectronics, 60},
    {"ANSWERING MACHINE", "ELECTRONIC", kElectronics, 100},
    {"CLOCK RADIO", "ELECTRONIC", kElectronics, 40},
    {"MICROWAVE OVEN", "APPLIANCE", kAppliances, 250},
    {"REFRIGERATOR", "APPLIANCE", kAppliances, 900},
    {"WASHING MACHINE", "APPLIANCE", kAppliances, 500},
    {"CLOTHES DRYER", "APPLIANCE", kAppliances, 400},
    {"DISHWASHER", "APPLIANCE", kAppliances, 450},
    {"VACUUM CLEANER", "APPLIANCE", kAppliances, 200},
    {"SEWING MACHINE", "APPLIANCE", kAppliances, 350},
    {"FOOD PROCESSOR", "KITCHEN", kAppliances, 150},
    {"BLENDER", "KITCHEN", kAppliances, 40},
    {"COFFEE MAKER", "KITCHEN", kAppliances, 50},
    {"GRANDFATHER CLOCK", "FURNITURE", kValuables, 2000},
    {"WRISTWATCH", "JEWELRY", kValuables, 300},
    {"DIAMOND RING", "JEWELRY", kValuables, 3000},
    {"PEARL NECKLACE", "JEWELRY", kValuables, 1500},
    {"BRACELET", "JEWELRY", kValuables, 800},
    {"TEA SET", "SILVER", kValuables, 1800},
    {"CHINA SET", "DISHES", kValuables, 1200},
    {"CRYSTAL VASE", "GLASSWARE", kValuables, 200},
    {"OIL PAINTING", "ART", kValuables, 1500},
    {"PIANO", "MUSICAL", kMusic, 4000},
    {"GUITAR", "MUSICAL", kMusic, 500},
    {"VIOLIN", "MUSICAL", kMusic, 900},
    {"BICYCLE", "SPORTS", kOutdoor, 300},
    {"GOLF CLUBS", "SPORTS", kOutdoor, 700},
    {"SHOTGUN", "SPORTS", kOutdoor, 450},
    {"LAWN MOWER", "TOOLS", kOutdoor, 350},
    {"SNOW BLOWER", "TOOLS", kOutdoor, 600},
    {"CHAIN SAW", "TOOLS", kOutdoor, 300},
    {"DRILL", "TOOLS", kOutdoor, 80},
    {"TABLE SAW", "TOOLS", kOutdoor, 500},
    {"COAT", "CLOTHING", kClothing, 2500},
    {"JACKET", "CLOTHING", kClothing, 350},
}};

constexpr std::array<std::string_view, 16> kGivenNames = {
    "JOHN", "MARY", "ROBERT", "LINDA", "JAMES", "SUSAN", "DAVID", "KAREN",
    "MIKE", "ANN",  "TOM",    "JANE",  "BILL",  "LISA",  "GARY",  "CAROL",
};

constexpr std::array<std::string_view, 8> kFamilyNames = {
    "SMITH", "JOHNSON", "MILLER", "BROWN", "WILSON", "MOORE", "TAYLOR", "ANDERSON",
};

// The two marks that end in a blank are stems that PutIdMark finds by their exact text and
// completes with initials. Changing either here without changing the comparison there would leave
// the stem bare.
constexpr std::array<std::string_view, 8> kIdMarks = {
    "ENGRAVED ",
    "INITIALS ",
    "NONE",
    "SCRATCH ON LEFT SIDE",
    "STICKER UNDER BASE",
    "DRIVERS LIC. # ON BACK",
    "CHIP IN CORNER",
    "NAME ON INSIDE LABEL",
};

constexpr std::array<std::string_view, 10> kItemNotes = {
    "GIFT FROM MOM",    "GIFT FROM GRANDMA", "RECEIPT IN FILE", "BOUGHT USED",  "APPRAISED 1989",
    "WARRANTY TO 1993", "WEDDING GIFT",      "INHERITED",       "NEEDS REPAIR", "PHOTO TAKEN",
};

// The position in this table is what an entry keeps as its room. The second record takes the name
// and the third the code at the same position, so the two tables need the same length and order.
constexpr std::array<std::string_view, 12> kRooms = {
    "LIVING ROOM", "DINING ROOM", "KITCHEN", "MASTER BEDROOM", "GUEST BEDROOM", "DEN",
    "BASEMENT",    "GARAGE",      "ATTIC",   "FAMILY ROOM",    "OFFICE",        "HALL CLOSET",
};
// The same rooms in the 4 characters of label 11's field.
constexpr std::array<std::string_view, 12> kRoomCodes = {
    "LR", "DR", "KIT", "MBR", "GBR", "DEN", "BSMT", "GAR", "ATIC", "FAM", "OFC", "HALL",
};

constexpr std::array<std::string_view, 8> kOtherDetails = {
    "COLOR: BROWN", "COLOR: WHITE", "SIZE: 25 INCH", "WITH REMOTE", "SET OF 4", "MATCHES SOFA", "REFINISHED", "BATTERY",
};

constexpr std::array<std::string_view, 8> kLongNotes = {
    "RECEIPT IN SAFE DEPOSIT BOX",  "ORIGINAL BOX IN ATTIC",      "SERVICE CONTRACT WITH DEALER",
    "APPRAISAL ON FILE WITH AGENT", "PHOTOGRAPHED FOR INSURANCE", "REPLACED CORD 1990",
    "PART OF A SET OF SIX",         "KEEP FOR THE CHILDREN",
};

constexpr std::array<std::string_view, 12> kStores = {
    "SEARS",        "J.C. PENNEY", "MONTGOMERY WARD", "K MART",      "MACY'S",     "RADIO SHACK",
    "CIRCUIT CITY", "HOME DEPOT",  "ANTIQUE DEALER",  "GARAGE SALE", "MAIL ORDER", "FURNITURE MART",
};

constexpr std::array<std::string_view, 10> kStreets = {
    "MAIN ST.",  "OAK AVE.", "ELM ST.",      "BROADWAY", "MARKET ST.",
    "PARK AVE.", "1ST ST.",  "LINCOLN HWY.", "MILL RD.", "CENTER ST.",
};

constexpr std::array<std::string_view, 10> kCities = {
    "SPRINGFIELD, IL", "COLUMBUS, OH", "DAYTON, OH",  "PEORIA, IL",  "DES MOINES, IA",
    "OMAHA, NE",       "TOPEKA, KS",   "MADISON, WI", "LANSING, MI", "FORT WAYNE, IN",
};

constexpr std::array<std::string_view, 8> kPayments = {
    "PAID CASH", "CHARGED", "LAYAWAY", "CHECK", "CREDIT CARD", "FINANCED", "TRADE-IN", "GIFT",
};

// ---------------------------------------------------------------- field texts

// Writes a text field of a record in place: the field is filled with blanks,
// then the pieces are copied in from the left and cut at the field's end.
class FieldText {
 public:
  // Blanking happens on construction, so a function that makes a FieldText and returns at once
  // leaves a field of blanks, not of zero bytes. Making a second one on the same field wipes what
  // the first wrote. The record is borrowed and must stay in place while the object is used.
  FieldText(char* record, FieldPlace place) : out_(record + place.offset), room_(place.width) {
    std::memset(out_, ' ', room_);
  }

  // Copies only what still fits and drops the rest without a sign. Since n never exceeds the
  // remaining room, used_ cannot pass room_ and the subtraction cannot wrap. No terminating zero
  // is written.
  FieldText& Add(std::string_view text) {
    const std::size_t n = text.size() < room_ - used_ ? text.size() : room_ - used_;
    std::memcpy(out_ + used_, text.data(), n);
    used_ += n;
    return *this;
  }
  // The view points at the parameter c, which lives long enough because the bytes are copied
  // before the call returns.
  FieldText& Add(char c) { return Add(std::string_view(&c, 1)); }
  // A whole number, with leading zeros up to `digits`.
  FieldText& Number(std::uint32_t value, int digits = 1) {
    // A 32-bit number has at most 10 digits, so the buffer is long enough as long as `digits` is
    // not above 12; the callers here ask for at most 4.
    char buffer[12];
    int length = 0;
    // Digits come out lowest first and are then added in reverse. Testing at the end makes 0 give
    // one digit. Number(7, 2) stores '7', then '0' because only one digit is there yet, and adds
    // "07".
    do {
      buffer[length++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0 || length < digits);
    for (int i = length - 1; i >= 0; --i) Add(buffer[i]);
    return *this;
  }
  // The draw is made even when the field is already full, so a field's width does not shift the
  // random sequence.
  FieldText& Letter(Random& random) { return Add(static_cast<char>('A' + random.Below(26))); }
  FieldText& Digit(Random& random) { return Add(static_cast<char>('0' + random.Below(10))); }

 private:
  char* out_;
  std::size_t room_;
  // Characters written so far, from 0 to room_; the next piece starts here.
  std::size_t used_ = 0;
};

// Seven descriptions in ten start with an adjective of the item's category, such as "OAK DESK". A
// text too long for the field loses its right end, which is the end of the item's name.
void PutDescription(char* record, const Item& item, Random& random) {
  FieldText text(record, catalog::main_record::kDescription);
  if (random.Percent(70)) text.Add(random.Pick(kCategories[item.category].adjectives)).Add(' ');
  text.Add(item.name);
}

void PutModel(char* record, const Item& item, Random& random) {
  FieldText text(record, catalog::main_record::kModel);
  // The maker is drawn before the test, and an empty one skips the 8 percent draw, because ||
  // stops at the first true operand.
  const std::string_view maker = random.Pick(kCategories[item.category].makers);
  if (maker.empty() || random.Percent(8)) return;  // rings, paintings, home-made things
  // Gives texts such as "SONY KD-2750". C++17 evaluates a chain of calls from left to right, so
  // the draws inside it happen in the order written.
  text.Add(maker).Add(' ').Letter(random).Letter(random).Add('-').Number(random.Between(10, 9999));
  if (random.Percent(40)) text.Letter(random);
}

// Takes the caller's FieldText rather than the record, so the initials continue after the text
// already there, as in "ENGRAVED J.S. ON BASE".
void PutInitials(FieldText& text, Random& random) { text.Letter(random).Add('.').Letter(random).Add('.'); }

void PutIdMark(char* record, Random& random) {
  FieldText text(record, catalog::main_record::kIdMark);
  // A quarter of the entries keep a blank field, which differs from the mark "NONE", a text that
  // is drawn from the list like the others.
  if (random.Percent(25)) return;
  const std::string_view mark = random.Pick(kIdMarks);
  text.Add(mark);
  if (mark == "ENGRAVED ") {
    PutInitials(text, random);
    text.Add(" ON BASE");
  } else if (mark == "INITIALS ") {
    PutInitials(text, random);
    text.Add(" INSIDE");
  }
}

// About a third stay blank. The others get up to 3 letters and 6 to 11 digits, so 6 to 14
// characters before any cut. The digits are drawn singly, which allows leading zeros and numbers
// longer than 32 bits can hold.
void PutSerial(char* record, Random& random) {
  FieldText text(record, catalog::main_record::kSerial);
  if (random.Percent(35)) return;
  const std::uint32_t letters = random.Between(0, 3);
  for (std::uint32_t i = 0; i < letters; ++i) text.Letter(random);
  const std::uint32_t digits = random.Between(6, 11);
  for (std::uint32_t i = 0; i < digits; ++i) text.Digit(random);
}

void PutItemNote(char* record, Random& random) {
  FieldText text(record, catalog::main_record::kLabel1Field);
  if (random.Percent(60)) return;
  text.Add(random.Pick(kItemNotes));
}

// A value near the item's typical one, as typed: "125.50", "300", rarely
// blank, "0" or with a thousands comma (which reads as the digits before it).
void PutValue(char* record, const Item& item, Random& random) {
  FieldText text(record, catalog::main_record::kValue);
  // One roll decides between the rare forms: 0 to 3 leave the field blank, 4 and 5 give "0", and 6
  // gives the comma form if the amount reaches 1000. A 6 with a smaller amount goes on to the
  // ordinary form.
  const std::uint32_t roll = random.Below(100);
  if (roll < 4) return;
  if (roll < 6) {
    text.Add('0');
    return;
  }
  // For the sofa at 900 this is 225 plus 0 to 1799, so 225 to 2024 dollars.
  const std::uint32_t dollars = item.typical_value / 4 + random.Below(item.typical_value * 2);
  if (roll < 7 && dollars >= 1000) {
    // The part after the comma needs its three digits: 1005 is written "1,005", where an unpadded
    // number would give "1,5".
    text.Number(dollars / 1000).Add(',').Number(dollars % 1000, 3);
    return;
  }
  text.Number(dollars);
  // Four in ten have no cents at all. Of the rest, about half end in ".00" and the others get
  // random cents, padded so that 5 reads ".05".
  if (random.Percent(60)) text.Add('.').Number(random.Percent(50) ? 0 : random.Below(100), 2);
}

// The entry's main record; the reserved bytes stay zero, as in a catalog
// only KARDO has written.
void FillMainRecord(char* record, double entry, double count, const Item& item, Random& random) {
  namespace m = catalog::main_record;
  // Must come before the field writers, since it clears the whole record. Bytes that no writer
  // below touches keep this zero.
  std::memset(record, 0, m::kLength);
  // The order of these calls is the order of the draws, not of the fields in the record. Swapping
  // two of them gives another catalog for the same seed.
  PutModel(record, item, random);
  PutIdMark(record, random);
  PutSerial(record, random);
  PutItemNote(record, random);
  // Typed one after another: each entry's next link is the entry saved
  // after it, the last one's is itself; the previous link of entry 1 is
  // itself, as in a new catalog.
  const auto next = console::EncodeMbfSingle(static_cast<float>(entry < count ? entry + 1 : entry));
  // In a catalog of three entries the next links are 2, 3, 3 and the previous links 1, 1, 2.
  const auto previous = console::EncodeMbfSingle(static_cast<float>(entry > 1 ? entry - 1 : 1));
  std::memcpy(record + m::kNextLink, next.data(), next.size());
  std::memcpy(record + m::kPreviousLink, previous.data(), previous.size());
  PutValue(record, item, random);
  PutDescription(record, item, random);
  const auto status = console::EncodeInt16(catalog::kStatusSaved);
  std::memcpy(record + m::kStatus, status.data(), status.size());
}

// ---------------------------------------------------------------- the second and third file

// The clock of the typing sessions: from early 1990 on, an entry every one
// or two minutes in the evenings from 19:00 to 23:00, so that about two
// hundred entries are typed a day.
class SessionClock {
 public:
  // Starts at 19:00 on one of the first 30 days of January 1990. It takes one draw, so where the
  // clock is created also matters to the sequence.
  explicit SessionClock(Random& random) : seconds_(kFirstEvening + random.Below(30) * kDay) {}

  void Advance(Random& random) {
    seconds_ += random.Between(20, 120);
    // From 22:59:50 a step of 60 seconds gives 23:00:50, which is 82850 seconds into the day.
    // Adding 86400 - 82850 reaches midnight, and 19 hours plus up to 1799 seconds leads to between
    // 19:00:00 and 19:29:59 the next evening. A step of at most 120 seconds cannot jump from
    // before 23:00 past midnight, so this test catches every overrun.
    if (seconds_ % kDay >= kSessionEnd) seconds_ += kDay - seconds_ % kDay + kSessionStart + random.Below(1800);
  }

  // "MM-DD-YYYY  HH:MM:SS", the UPDATED stamp.
  void Put(FieldText& text) const {
    using namespace std::chrono;
    // The calendar is worked out from the count alone, without a time zone, so the stamp does not
    // depend on the machine's settings.
    const sys_seconds now{seconds{seconds_}};
    // Rounding down to whole days splits the count into a date and the time since that midnight.
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{now - day};
    text.Number(static_cast<unsigned>(date.month()), 2).Add('-').Number(static_cast<unsigned>(date.day()), 2).Add('-');
    text.Number(static_cast<std::uint32_t>(static_cast<int>(date.year())), 4).Add("  ");
    text.Number(static_cast<std::uint32_t>(time.hours().count()), 2).Add(':');
    text.Number(static_cast<std::uint32_t>(time.minutes().count()), 2).Add(':');
    text.Number(static_cast<std::uint32_t>(time.seconds().count()), 2);
  }

 private:
  static constexpr std::int64_t kDay = 86400;
  static constexpr std::int64_t kSessionStart = 19 * 3600;
  static constexpr std::int64_t kSessionEnd = 23 * 3600;
  static constexpr std::int64_t kFirstEvening = 631152000 + kSessionStart;  // 01-01-1990 19:00:00
  // Seconds since 01-01-1970. After the constructor and after each Advance the time of day lies
  // from 19:00:00 to 22:59:59.
  std::int64_t seconds_;
};

void PutOwners(char* record, Random& random) {
  FieldText text(record, catalog::second_record::kLabel2Field);
  // Rolls 0 to 4 give a couple such as "JOHN & MARY SMITH", 5 to 7 one given name, 8 the word
  // "FAMILY", and 9 leaves the field blank.
  const std::uint32_t roll = random.Below(10);
  if (roll < 5) {
    text.Add(random.Pick(kGivenNames)).Add(" & ").Add(random.Pick(kGivenNames)).Add(' ').Add(random.Pick(kFamilyNames));
  } else if (roll < 8) {
    text.Add(random.Pick(kGivenNames));
  } else if (roll < 9) {
    text.Add("FAMILY");
  }
}

// "MM-DD-YY" between 1970 and 1989.
void PutPurchaseDate(char* record, Random& random) {
  FieldText text(record, catalog::second_record::kLabel6Field);
  if (random.Percent(20)) return;
  // Stopping at day 28 keeps the date valid in every month without a look at the month's length.
  text.Number(random.Between(1, 12), 2).Add('-').Number(random.Between(1, 28), 2).Add('-');
  text.Number(random.Between(70, 89), 2);
}

// The item and room must be the ones given to the entry's other records. The clock is only read
// here, so the caller has to advance it first.
void FillSecondRecord(char* record, const Item& item, std::uint32_t room, const SessionClock& clock, Random& random) {
  namespace s = catalog::second_record;
  std::memset(record, 0, s::kLength);
  PutOwners(record, random);
  FieldText(record, s::kLabel3Field).Add(kRooms[room]);
  // The field is opened before the draw, so it becomes blanks even when no detail is added. The
  // three notes below work the same way.
  FieldText other(record, s::kLabel4Field);
  if (random.Percent(30)) other.Add(random.Pick(kOtherDetails));
  FieldText(record, s::kLabel5Field).Add(item.type);
  PutPurchaseDate(record, random);
  // The notes are drawn independently, at 20, 5 and 1 percent, so a later one may be filled while
  // an earlier one is blank.
  FieldText note1(record, s::kLabel8Field);
  if (random.Percent(20)) note1.Add(random.Pick(kLongNotes));
  FieldText note2(record, s::kLabel9Field);
  if (random.Percent(5)) note2.Add(random.Pick(kLongNotes));
  FieldText note3(record, s::kLabel10Field);
  if (random.Percent(1)) note3.Add(random.Pick(kLongNotes));
  const auto status = console::EncodeInt16(catalog::kStatusSaved);
  std::memcpy(record + s::kStatus, status.data(), status.size());
  FieldText updated(record, s::kUpdated);
  clock.Put(updated);
}

// The original cost in the 6 characters of its field: "89.95" or "1200".
void PutOriginalCost(char* record, const Item& item, Random& random) {
  FieldText text(record, catalog::third_record::kOriginalCost);
  if (random.Percent(15)) return;
  const std::uint32_t dollars = item.typical_value / 2 + random.Below(item.typical_value);
  text.Number(dollars);
  // Cents are added only where they fit into six characters: "999.95" just fills the field, while
  // a four-digit amount with cents would be cut. Four in ten of these prices end in 95.
  if (dollars < 1000) text.Add('.').Number(random.Percent(40) ? 95 : random.Below(100), 2);
}

void FillThirdRecord(char* record, const Item& item, std::uint32_t room, Random& random) {
  namespace t = catalog::third_record;
  std::memset(record, 0, t::kLength);
  // One draw governs store, address and city, so they are filled or blank together. The cost and
  // the payment note are drawn regardless of it.
  const bool bought = random.Percent(85);
  // All three are opened outside the condition, so that an entry without a store gets blanks in
  // them instead of zero bytes.
  FieldText store(record, t::kPurchasedFrom);
  FieldText address(record, t::kAddress);
  FieldText city(record, t::kCityState);
  if (bought) {
    store.Add(random.Pick(kStores));
    address.Number(random.Between(1, 9999)).Add(' ').Add(random.Pick(kStreets));
    city.Add(random.Pick(kCities));
  }
  PutOriginalCost(record, item, random);
  FieldText note(record, t::kNote);
  if (random.Percent(50)) note.Add(random.Pick(kPayments));
  FieldText(record, t::kLabel11Field).Add(kRoomCodes[room]);
  const auto status = console::EncodeInt16(catalog::kStatusSaved);
  std::memcpy(record + t::kStatus, status.data(), status.size());
}

// ---------------------------------------------------------------- files

// A file written through a large buffer: records are collected and handed
// to the file system in blocks of several megabytes.
class BlockWriter {
 public:
  // An existing file is emptied at once, and one that cannot be opened throws here, before any
  // record is made.
  BlockWriter(const std::filesystem::path& path, std::size_t record_length)
      : path_(path), record_length_(record_length), file_(path, std::ios::binary | std::ios::trunc) {
    if (!file_) throw std::runtime_error("cannot create " + path_.string());
    // NextRecord keeps the buffer within kBlockBytes for records shorter than a block, so after
    // this reservation it does not have to grow while records are collected.
    buffer_.reserve(kBlockBytes + record_length);
  }

  // Room for the next record, to be filled by the caller.
  char* NextRecord() {
    // The flush comes before the new record is appended, not after. The caller fills the record
    // only once this method has returned, so flushing right after the resize would write it out
    // empty. For the same reason the pointer must not be used after the next call on this writer.
    if (buffer_.size() + record_length_ > kBlockBytes) Flush();
    buffer_.resize(buffer_.size() + record_length_);
    return buffer_.data() + buffer_.size() - record_length_;
  }

  // Goes past the buffer, so records still waiting are written first to keep the bytes in order.
  void Write(std::string_view bytes) {
    Flush();
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check();
  }

  // No destructor flushes the buffer, so without this call the records since the last flush never
  // reach the file. The check after closing catches errors that show only when the stream hands
  // over its last bytes.
  void Close() {
    Flush();
    file_.close();
    Check();
  }

 private:
  static constexpr std::size_t kBlockBytes = 8 << 20;

  void Flush() {
    file_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    Check();
  }
  // A file stream records a failure in its state and does not throw by default; this turns that
  // state into an exception.
  void Check() const {
    if (!file_) throw std::runtime_error("cannot write " + path_.string());
  }

  std::filesystem::path path_;
  std::size_t record_length_;
  std::ofstream file_;
  std::string buffer_;
};

// Used both for the name stored in the settings and for the file the entries go to, so the two
// cannot drift apart.
constexpr std::string_view kDataFileName = "KARDO.DAT";

void WriteSettings(const std::filesystem::path& directory) {
  catalog::SettingsRecord first;
  first.set_colours(7, 0);
  first.set_data_file_name(std::string(kDataFileName));
  catalog::SettingsRecord second;  // index flag 0: no index files are written
  BlockWriter settings(directory / catalog::kSettingsFileName, catalog::kSettingsRecordLength);
  settings.Write(first.bytes);
  settings.Write(second.bytes);
  settings.Close();
}

// Records 1 to 5 of the header, as KARDO leaves them: the level and the
// count in record 1, the entry saved last in record 5; the labels are left
// unset, so the default captions apply.
void WriteHeader(const std::filesystem::path& directory, int level, std::uint32_t count) {
  // Starts with all five records as zeros. Records 2 to 4 stay that way; only the first and the
  // fifth are replaced, each by a string of the same length.
  std::string records(5 * catalog::kHeaderRecordLength, '\0');
  std::string first(catalog::kHeaderRecordLength, '\0');
  console::PutInt16(first, 0, static_cast<std::int16_t>(level));
  // The count follows the two bytes of the level.
  console::PutDouble(first, 2, count);
  records.replace(0, first.size(), first);
  if (count > 0) {
    std::string fifth(catalog::kHeaderRecordLength, '\0');
    console::PutSingle(fifth, 2, static_cast<float>(count));
    // Four blanks directly after the four bytes of the single that starts at offset 2.
    fifth.replace(6, 4, "    ");
    // Records are numbered from 1, so record 5 begins after four record lengths.
    records.replace(4 * catalog::kHeaderRecordLength, fifth.size(), fifth);
  } else {
    // With no entries there is no last saved one to name, so the file ends after record 1.
    records.resize(catalog::kHeaderRecordLength);
  }
  BlockWriter header(directory / "KARDO.INV", catalog::kHeaderRecordLength);
  header.Write(records);
  header.Close();
}

void WriteEntries(const CatalogRequest& request) {
  const bool second = catalog::HasSecondFile(catalog::LevelOfFiles(request.level));
  const bool third = catalog::HasThirdFile(catalog::LevelOfFiles(request.level));
  BlockWriter main(request.directory / kDataFileName, catalog::main_record::kLength);
  // Optional, so that a detail file is created only when the level has it: constructing a
  // BlockWriter already creates the file.
  std::optional<BlockWriter> da2, da3;
  if (second) da2.emplace(request.directory / "KARDO.DA2", catalog::second_record::kLength);
  if (third) da3.emplace(request.directory / "KARDO.DA3", catalog::third_record::kLength);

  // All levels share one sequence, and the detail records draw from it too. With the same seed,
  // catalogs of different levels agree in the main record of entry 1 and then part ways.
  Random random(request.seed);
  SessionClock clock(random);
  const double count = request.entry_count;
  for (std::uint32_t n = 1; n <= request.entry_count; ++n) {
    // Item and room are drawn once and handed to each record of the entry, so that the files
    // describe the same thing in the same place.
    const Item& item = random.Pick(kItems);
    const std::uint32_t room = random.Below(static_cast<std::uint32_t>(kRooms.size()));
    clock.Advance(random);
    // Each record is filled before its writer is asked for the next one, as NextRecord requires.
    // With an entry count of 0 the loop does not run and the files are created empty.
    FillMainRecord(main.NextRecord(), n, count, item, random);
    if (second) FillSecondRecord(da2->NextRecord(), item, room, clock, random);
    if (third) FillThirdRecord(da3->NextRecord(), item, room, random);
  }
  // Closed by hand so that a failure in the last block is thrown to the caller.
  main.Close();
  if (da2) da2->Close();
  if (da3) da3->Close();
}

// Clears what an earlier catalog of a higher level left in the same directory. Removing a file
// that is not there is no error; it just returns false.
void RemoveUnusedDetailFiles(const CatalogRequest& request) {
  if (!catalog::HasSecondFile(catalog::LevelOfFiles(request.level))) std::filesystem::remove(request.directory / "KARDO.DA2");
  if (!catalog::HasThirdFile(catalog::LevelOfFiles(request.level))) std::filesystem::remove(request.directory / "KARDO.DA3");
}

}  // namespace

void GenerateCatalog(const CatalogRequest& request) {
  // Both checks come before anything touches the disk, so a refused request leaves the directory
  // as it was.
  if (request.entry_count > kMaxGeneratedEntries) throw std::invalid_argument("too many entries for a catalog");
  if (request.level < 0 || request.level > catalog::StoredLevel(catalog::Level::kComplete)) throw std::invalid_argument("level outside 0..5");
  std::filesystem::create_directories(request.directory);
  // A failure from here on throws and leaves the files written so far in place. The header, with
  // its entry count, comes last, when the entries it counts have been written and closed.
  WriteSettings(request.directory);
  WriteEntries(request);
  RemoveUnusedDetailFiles(request);
  WriteHeader(request.directory, request.level, request.entry_count);
}

}  // namespace bench
