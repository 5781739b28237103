// Readable gtest output for the graph's value types.
#pragma once

#include "graph/graph_index_range.h"
#include "graph/graph_lines.h"
#include "platform/geometry.h"

#include <ostream>

namespace zrk {

// gtest finds these printers by argument-dependent lookup, so each one sits in its type's own
// namespace. A range prints as {first..last}, for example {2..4}.
inline void PrintTo(const IndexRange& range, std::ostream* os) {
    *os << "{" << range.first << ".." << range.last << "}";
}

inline void PrintTo(const ShownLine& line, std::ostream* os) {
    *os << "{line " << line.line << " style " << int(line.style) << "}";
}

} // namespace zrk

namespace platform {

// Fields print in brace order (left, top, right, bottom), the same order the tests use to write
// Rect literals.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

} // namespace platform
