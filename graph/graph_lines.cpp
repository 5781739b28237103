/*
 * Chooses the lines to draw from the visible range, the current line and the mode. Modes 1 and 2
 * share one template that walks the offsets around the current line, and mode 3 lists the whole
 * range. Each list runs from the highest line number down.
 */
#include "graph_lines.h"

#include <array>
#include <cstddef>

namespace zrk {
namespace {

// Offsets from the current line and their styles, for the three- and five-line modes.
constexpr std::array<LineStyle, 3> kThreeLineStyles = {LineStyle::Previous, LineStyle::Current,
                                                       LineStyle::Next};
constexpr std::array<LineStyle, 5> kFiveLineStyles = {LineStyle::Previous, LineStyle::InterPrevious,
                                                      LineStyle::Current, LineStyle::InterNext,
                                                      LineStyle::Next};

// The current line may itself lie outside the range while a neighbour within reach is inside, and
// styles[k] belongs to offset k - reach. Example: five lines, range 0..9, current 10 gives (9,
// InterPrevious) and then (8, Previous).
template <size_t N>
std::vector<ShownLine> NeighbourLines(const IndexRange& visible, uint32_t current,
                                      const std::array<LineStyle, N>& styles) {
    // Signed arithmetic: first - reach must not wrap below line 0.
    const int64_t reach = int64_t(N / 2);
    const int64_t c = current;
    const bool nearEnough =
        int64_t(visible.first) - reach <= c && c <= int64_t(visible.last) + reach;
    if (!nearEnough)
        return {};
    std::vector<ShownLine> lines;
    for (int64_t k = int64_t(N) - 1; k >= 0; --k) {
        const int64_t line = c - reach + k;
        if (line < int64_t(visible.first) || line > int64_t(visible.last))
            continue;
        lines.push_back({uint32_t(line), styles[size_t(k)]});
    }
    return lines;
}

} // namespace

std::vector<ShownLine> LinesShown(const IndexRange& visible, uint32_t current, uint8_t mode) {
    if (!visible.IsRun())
        return {};
    switch (mode) {
    case 0:
        // Unlike modes 1 and 2, mode 0 shows nothing once the current line leaves the range.
        if (!visible.Contains(current))
            return {};
        return {{current, LineStyle::CurrentOnly}};
    case 1:
        return NeighbourLines(visible, current, kThreeLineStyles);
    case 2:
        return NeighbourLines(visible, current, kFiveLineStyles);
    case 3: {
        std::vector<ShownLine> lines;
        lines.reserve(visible.Count());
        for (uint32_t line = visible.last;; --line) {
            lines.push_back({line, line == current ? LineStyle::Current : LineStyle::AllLines});
            if (line == visible.first)
                break;
        }
        return lines;
    }
    default:
        return {};
    }
}

} // namespace zrk
