// The host's own cell conversions, which write the site and live values the control reads and
// report map values in the log: big-endian bytes, two's complement, pre-scaling, clipping.
#include "host/cell_codec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zrkhost {
namespace {

// Builds an encoding that is not pre-scaled, from the four fields every case needs.
CellEncoding Encoding(uint16_t bytes, bool isSigned, float min, float max) {
    CellEncoding encoding;
    encoding.bytes = bytes;
    encoding.isSigned = isSigned;
    encoding.scaleMin = min;
    encoding.scaleMax = max;
    return encoding;
}

TEST(CellCodec, StoresMostSignificantByteFirst) {
    // The fifth byte is a sentinel that a 4-byte write must leave alone.
    uint8_t cell[5] = {0, 0, 0, 0, 0xEE};
    WriteRaw(cell, 4, 0x1234ABCD);
    EXPECT_EQ(cell[0], 0x12);
    EXPECT_EQ(cell[3], 0xCD);
    EXPECT_EQ(cell[4], 0xEE) << "nothing written past the cell";
    EXPECT_EQ(ReadRaw(cell, 4), 0x1234ABCDu);
    // Only the low 16 bits fit a 2-byte cell, so 0x1ABCD is stored as 0xABCD.
    WriteRaw(cell, 2, 0x1ABCD); // higher bits dropped
    EXPECT_EQ(ReadRaw(cell, 2), 0xABCDu);
}

TEST(CellCodec, ConvertsValuesBothWays) {
    // For this encoding, raw 1000 to 2000 stands for 0 to 100, so 50 maps to 1500.
    CellEncoding prescaled = Encoding(2, false, 0, 100);
    prescaled.prescaled = true;
    prescaled.prescaleMin = 1000;
    prescaled.prescaleMax = 2000;
    const struct {
        const char* name;
        CellEncoding encoding;
        double value;
        uint64_t raw;
        double readBack;
    } cases[] = {
        {"unsigned byte, half way rounds up", Encoding(1, false, 0, 100), 50.0, 0x80, 50.196},
        {"unsigned byte, above the scale clips", Encoding(1, false, 0, 100), 150.0, 0xFF, 100.0},
        {"unsigned byte, below the scale clips", Encoding(1, false, 0, 100), -3.0, 0x00, 0.0},
        {"signed byte, minus one", Encoding(1, true, -128, 127), -1.0, 0xFF, -1.0},
        {"signed byte, zero", Encoding(1, true, -64, 63.5f), 0.0, 0x00, 0.0},
        {"signed byte, most negative", Encoding(1, true, -64, 63.5f), -64.0, 0x80, -64.0},
        {"inverted scale", Encoding(1, false, 100, 0), 25.0, 191, 25.098},
        {"two bytes in thousandths", Encoding(2, false, 0, 65.535f), 1.234, 1234, 1.234},
        {"four bytes in hundredths", Encoding(4, false, 0, 42949672.95f), 350.0, 35000, 350.0},
        {"pre-scaled", prescaled, 50.0, 1500, 50.0},
        {"not a number writes the bottom", Encoding(1, false, 10, 20), NAN, 0, 10.0},
    };
    // Each case is checked in both directions: the value must encode to the given raw, and the raw
    // must decode near the expected value.
    for (const auto& c : cases) {
        EXPECT_EQ(ValueToRaw(c.encoding, c.value), c.raw) << c.name;
        // Read-back uses a 0.01 tolerance because one-byte steps are coarse: raw 0x80 is 128 × 100
        // / 255 ≈ 50.196.
        EXPECT_NEAR(RawToValue(c.encoding, c.raw), c.readBack, 0.01) << c.name;
    }
    // A raw value below the pre-scaled minimum of 1000 has no value, so it decodes to NaN.
    EXPECT_TRUE(std::isnan(RawToValue(prescaled, 999))) << "below the pre-scaled range";
}

} // namespace
} // namespace zrkhost
