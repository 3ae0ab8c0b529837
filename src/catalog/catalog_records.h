// The records of one catalog entry n: record n of the main file (200
// bytes), of the second file (340) and of the third file (126).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace catalog {

// A text field of a record: where it lies and how wide it is.
struct FieldPlace {
  std::size_t offset;
  std::size_t width;
};

namespace main_record {
inline constexpr std::size_t kLength = 200;
inline constexpr FieldPlace kModel{0, 40};
inline constexpr FieldPlace kIdMark{40, 40};
inline constexpr FieldPlace kSerial{80, 20};
inline constexpr FieldPlace kLabel1Field{100, 25};
inline constexpr std::size_t kNextLink = 125;      // MBF single
inline constexpr std::size_t kPreviousLink = 133;  // MBF single
inline constexpr FieldPlace kValue{139, 8};
inline constexpr FieldPlace kDescription{147, 40};
inline constexpr std::size_t kStatus = 187;  // int16
}  // namespace main_record

namespace second_record {
inline constexpr std::size_t kLength = 340;
inline constexpr FieldPlace kLabel2Field{0, 40};
inline constexpr FieldPlace kLabel3Field{40, 40};
inline constexpr FieldPlace kLabel4Field{80, 40};
inline constexpr FieldPlace kLabel5Field{120, 10};
inline constexpr FieldPlace kLabel6Field{130, 8};
inline constexpr FieldPlace kLabel8Field{138, 60};
inline constexpr FieldPlace kLabel9Field{198, 60};
inline constexpr FieldPlace kLabel10Field{258, 60};
inline constexpr std::size_t kStatus = 318;  // int16
inline constexpr FieldPlace kUpdated{320, 20};
}  // namespace second_record

namespace third_record {
inline constexpr std::size_t kLength = 126;
inline constexpr FieldPlace kPurchasedFrom{0, 35};
inline constexpr FieldPlace kAddress{35, 35};
inline constexpr FieldPlace kCityState{70, 30};
inline constexpr FieldPlace kOriginalCost{100, 6};
inline constexpr FieldPlace kNote{106, 14};
inline constexpr FieldPlace kLabel11Field{120, 4};
inline constexpr std::size_t kStatus = 124;  // int16
}  // namespace third_record

// Entry status values.
inline constexpr std::int16_t kStatusNone = 0;
inline constexpr std::int16_t kStatusSaved = 2;
inline constexpr std::int16_t kStatusDeleted = 9;

// A record past the header's count whose status lies between 1 and 12 is
// in use although the count is behind (saved before the count was stored):
// the next new entry skips it, and the indexes must hold its keys.
inline bool IsInUseStatus(std::int16_t status) { return status >= 1 && status <= 12; }

}  // namespace catalog
