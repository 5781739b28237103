// What the two axis-line dialogs ("Insert Map Line" and "Delete Map Line") show and check, and
// their common handler. Because a map has a fixed number of lines, each dialog chooses one
// move: insert a new line after line i and delete line d. The new line's break-point value is
// typed; it must lie strictly between the break-points of lines i and i + 1 (after the last
// line: between its break-point and the table's scale maximum).
#pragma once

#include "platform/dialog.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ControlSite;
}

namespace zrk {

class CZRKData_Parameter;

// The range a new line after one line may take, in engineering values of the break-point
// table. A bound that cannot be read is NaN, which no value satisfies.
struct AxisLineGap {
    float lower = std::numeric_limits<float>::quiet_NaN();
    float upper = std::numeric_limits<float>::quiet_NaN();
    std::u16string limitsText;   // "<lower> <units> to <upper> <units>"
    std::u16string midpointText; // the value offered: lower + |(upper - lower) * 0.5|

    bool Admits(float value) const { return lower < value && value < upper; }
    // Where `value` lies between the bounds: 0 at lower, 1 at upper (single precision).
    float FractionOf(float value) const { return (value - lower) / (upper - lower); }
};

// The labels of all lines of one axis and the gap after each: "Column 3 (site 2.0)   1500 rpm".
struct AxisLineChoice {
    std::vector<std::u16string> labels;
    std::vector<AxisLineGap> gaps;

    // `rows`: the lines are rows (else columns); `count` lines, break-point k in cell k.
    static AxisLineChoice Describe(const CZRKData_Parameter& table, bool rows, uint32_t count);
};

// The move a dialog closed with.
struct AxisLineMove {
    uint32_t insertAfter = 0;
    uint32_t deleteLine = 0;
    float fraction = 0.0f; // where the new line lies between line insertAfter and the next
};

// The common part of CInsertDialog and CDeleteDialog: the list of lines (the last one chosen
// at the start), the gap of the chosen insertion point, and the check on the first button.
class CAxisLineDialog : public platform::DialogHandler {
public:
    const std::optional<AxisLineMove>& Move() const { return m_move; }

protected:
    CAxisLineDialog(const AxisLineChoice& choice, uint32_t line, std::u16string caption)
        : m_choice(choice), m_line(line), m_caption(std::move(caption)) {}

    // Runs the dialog through the window; the chosen move, or none after Cancel.
    static std::optional<AxisLineMove> Run(platform::ControlSite& site,
                                           const platform::DialogTemplate& dialogTemplate,
                                           CAxisLineDialog& handler);
    // Shows the line the dialog was opened for and fills the list; returns the chosen line.
    int32_t FillLines(platform::DialogContext& dialog) const;
    // Shows the offered value and the limits of a new line after line `i`.
    void ShowGap(platform::DialogContext& dialog, int32_t i) const;
    // The first button: with the typed value between the limits of a new line after
    // `insertAfter`, the dialog ends with the move; otherwise the user is told and it stays
    // open.
    void Confirm(platform::DialogContext& dialog, int32_t insertAfter, int32_t deleteLine);
    bool IsLine(int32_t i) const { return i >= 0 && size_t(i) < m_choice.gaps.size(); }

    const AxisLineChoice& m_choice;
    const uint32_t m_line; // the cursor's line: where to insert after, or what to delete

private:
    std::u16string m_caption;
    std::optional<AxisLineMove> m_move;
};

} // namespace zrk
