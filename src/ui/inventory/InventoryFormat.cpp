// Number forms of the item and stats screens.
#include "ui/inventory/InventoryFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace lf::inventory_format {

namespace {

// Turns floats into whole-number text for display. CeilExact rounds up from a float's shortest
// decimal form instead of its binary value, Percent and CurrentOfMax print its results, and Format
// puts finished strings into a pattern.
constexpr int MAX_DIGITS = 18;  // powers of ten an int64 holds

long long Pow10(int n) {
  long long result = 1;
  for (int i = 0; i < n; ++i) result *= 10;
  return result;
}

// Integer division rounding toward +infinity.
long long CeilDiv(long long a, long long b) {
  const long long q = a / b;
  // Division truncates toward zero, which is already upward for negatives: -15 / 10 gives -1,
  // while 15 / 10 needs the extra one to give 2.
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

void ReplaceAll(std::string& text, std::string_view key, std::string_view value) {
  // The search goes on behind the inserted text, so a value that contains the key cannot loop
  // forever.
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
}

}  // namespace

// For 0.15 and power 2, "1.5e-01" gives mantissa 15 and shift -1 - 1 + 2 = 0, hence 15; the stored
// float is slightly above 0.15 and would round up to 16. For 0.125 the shift is -1, and 125 / 10
// rounds up to 13. NaN and infinities give 0.
long long CeilExact(float value, int power) {
  if (!std::isfinite(value)) return 0;
  // The shortest scientific form that reads back as the same float: "1.5e-01".
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (error != std::errc()) return 0;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  long long mantissa = 0;
  int fractionDigits = 0;
  bool fraction = false;
  bool negative = false;
  for (const char c : text.substr(0, e)) {
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      fraction = true;
    } else {
      mantissa = mantissa * 10 + (c - '0');
      if (fraction) ++fractionDigits;
    }
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  if (negative) mantissa = -mantissa;
  // value × 10^power = mantissa × 10^shift
  const int shift = exponent - fractionDigits + power;
  if (mantissa == 0) return 0;
  if (shift >= 0) return shift > MAX_DIGITS ? (mantissa > 0 ? INT64_MAX : INT64_MIN) : mantissa * Pow10(shift);
  // A float's few digits over more than 10^18 are a tiny fraction, which rounds up to 1, or to 0
  // from below.
  if (-shift > MAX_DIGITS) return mantissa > 0 ? 1 : 0;
  return CeilDiv(mantissa, Pow10(-shift));
}

std::string Percent(float fraction) { return std::to_string(CeilExact(fraction, 2)) + "%"; }

std::string CurrentOfMax(float current, float maximum) {
  return std::to_string(CeilExact(current)) + "/" + std::to_string(CeilExact(maximum));
}

std::string Format(std::string_view format, std::string_view a0, std::string_view a1) {
  std::string text(format);
  ReplaceAll(text, "{0}", a0);
  ReplaceAll(text, "{1}", a1);
  return text;
}

}  // namespace lf::inventory_format
