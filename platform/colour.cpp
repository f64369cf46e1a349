#include "platform/colour.h"

#include <cmath>

namespace pelmo {
namespace {

double Linear(int channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const Colour& colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

int Towards(int from, int to, double share) { return static_cast<int>(std::lround(from + (to - from) * share)); }

}  // namespace

double ContrastRatio(const Colour& a, const Colour& b) {
  const double first = Luminance(a) + 0.05;
  const double second = Luminance(b) + 0.05;
  return first > second ? first / second : second / first;
}

Colour DisabledTextOn(const Colour& face) {
  // Towards the end that leaves more room; a little past the least share,
  // as rounding to whole channel values may fall just short.
  const int end = ContrastRatio(face, Colour::Rgb(0, 0, 0)) >= ContrastRatio(face, Colour::Rgb(255, 255, 255)) ? 0 : 255;
  constexpr int kSteps = 100;
  for (int step = 1; step <= kSteps; ++step) {
    const double share = static_cast<double>(step) / kSteps;
    const Colour text =
        Colour::Rgb(Towards(face.red, end, share), Towards(face.green, end, share), Towards(face.blue, end, share));
    if (ContrastRatio(text, face) >= kLegibleContrast + 0.1) return text;
  }
  return Colour::Rgb(end, end, end);
}

}  // namespace pelmo
