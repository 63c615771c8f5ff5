// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "decimal.h"

#include <algorithm>
#include <string>

namespace bmi::decimal_detail {

Extended RoundLongDecimal(std::string_view intDigits, std::string_view fracDigits, int k) {
  // strtold, on digits and an exponent only: that form reads alike in every C
  // locale, since it holds no decimal point. Past kDigitsToRound digits only
  // whether the rest is all zeros matters; a digit 1 stands for a rest that is
  // not.
  const std::size_t count = intDigits.size() + fracDigits.size();
  const std::size_t kept = std::min(count, kDigitsToRound);
  const std::size_t keptInt = std::min(intDigits.size(), kept);
  std::string text;
  text.reserve(kept + 16);
  text.append(intDigits.substr(0, keptInt)).append(fracDigits.substr(0, kept - keptInt));
  constexpr auto npos = std::string_view::npos;
  if (kept < count && (intDigits.find_first_not_of('0', keptInt) != npos ||
                       fracDigits.find_first_not_of('0', kept - keptInt) != npos)) {
    text += '1';
  }
  const int exponent = k - static_cast<int>(text.size());
  text += 'e';
  text += std::to_string(exponent);
  return StrToExtended(text.c_str(), nullptr);
}

}  // namespace bmi::decimal_detail
