#pragma once
// Sine by table lookup with linear interpolation, for the synthesis inner loops where the library
// sine dominated the cost. Error below 1e-6 (far under 16-bit resolution); same result on every
// run, so renders stay deterministic.
#include <cmath>
#include <cstdint>

namespace Engine {

class SineTable {
public:
    // sin(2π · phase) for a phase in cycles (any real value; wraps).
    static float Cycles(double phase) {
        static const Table kTable;
        // Truncation plus a fix-up is a floor without the library call in the hot loop.
        double p = phase - static_cast<double>(static_cast<std::int64_t>(phase));
        if (p < 0.0) {
            p += 1.0;
        }
        double x = p * kSize;
        auto i = static_cast<std::uint32_t>(x);
        float frac = static_cast<float>(x - i);
        i &= kSize - 1;
        return kTable.values[i] + (kTable.values[i + 1] - kTable.values[i]) * frac;
    }

private:
    static constexpr std::uint32_t kSize = 4096;
    struct Table {
        float values[kSize + 1];
        Table() {
            for (std::uint32_t i = 0; i <= kSize; ++i) {
                values[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kSize));
            }
        }
    };
};

} // namespace Engine
