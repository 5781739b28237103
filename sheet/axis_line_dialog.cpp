/*
 * Builds the choice of axis lines a table parameter offers, and runs the modal dialog that moves
 * one. Describe turns each break-point into a list label and a gap reaching to the next
 * break-point (to scalemax for the last one), with the limits as text and a midpoint as the
 * suggested value. The handler fills the list and shows a gap's texts; Confirm checks the typed
 * value against the gap after the chosen line, records the move and ends the dialog with OK. Run
 * hands back handler.m_move only when the dialog ends with OK.
 */
#include "axis_line_dialog.h"

#include "model/zrk_data_parameter.h"
#include "platform/codes.h"
#include "platform/control_site.h"
#include "platform/text_convert.h"
#include "platform/text_format.h"
#include "resources/edit_dialog_templates.h"

#include <cmath>

namespace zrk {

namespace I = LineDialogItem;

namespace {

constexpr char16_t kOutsideLimits[] = u"The new map axis value must lie between the limits shown.";

// The engineering value of break-point k, NaN when it cannot be read.
float BreakPointValue(const CZRKData_Parameter& table, uint32_t k) {
    // When GetCellValue returns false the NaN goes on into the gap's bounds and its midpoint.
    float value = 0.0f;
    return table.GetCellValue(k, value) ? value : std::numeric_limits<float>::quiet_NaN();
}

// Break-point k in fixed notation, or the text of why it cannot be shown.
std::u16string BreakPointText(const CZRKData_Parameter& table, uint32_t k, int decimals) {
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
    // FormatCellText also yields a colour; it is taken here and dropped.
    table.FormatCellText(k, ValueFormat::Scaled, uint16_t(decimals), text, colour, hasColour);
    return text;
}

} // namespace

AxisLineChoice AxisLineChoice::Describe(const CZRKData_Parameter& table, bool rows,
                                        uint32_t count) {
    // Without a deprecision every value is shown with no decimals.
    const int decimals = table.deprecision ? *table.deprecision : 0;
    const std::u16string units = table.units ? table.units : u"";
    const char16_t* kind = rows ? u"Row" : u"Column";
    AxisLineChoice choice;
    choice.labels.reserve(count);
    choice.gaps.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::u16string text = BreakPointText(table, i, decimals);
        // Lines are numbered from 1 but sites from 0: break-point 2 of a row table reads "Row 3
        // (site 2.0)   " followed by its value and units.
        choice.labels.push_back(platform::Format(u"%s %d (site %d.0)   %s %s",
                                                 {kind, uint64_t(i) + 1, i, text, units}));
        AxisLineGap gap;
        gap.lower = BreakPointValue(table, i);
        std::u16string upperText;
        if (i + 1 < count) {
            gap.upper = BreakPointValue(table, i + 1);
            upperText = BreakPointText(table, i + 1, decimals);
        } else if (table.scalemax) {
            gap.upper = *table.scalemax;
            upperText = platform::FormatFixed(gap.upper, decimals);
        }
        gap.limitsText = platform::Format(u"%s %s to %s %s", {text, units, upperText, units});
        // fabs puts the midpoint half the gap's width above lower; example: lower 10 and upper 20
        // give half 5 and midpoint 15.
        const float half = (gap.upper - gap.lower) * 0.5f;
        const float midpoint = gap.lower + std::fabs(half);
        // A NaN bound makes the midpoint NaN, leaving midpointText empty, so ShowGap puts an empty
        // New Value field on screen.
        if (std::isfinite(midpoint))
            gap.midpointText = platform::FormatFixed(midpoint, decimals);
        choice.gaps.push_back(std::move(gap));
    }
    return choice;
}

std::optional<AxisLineMove> CAxisLineDialog::Run(platform::ControlSite& site,
                                                 const platform::DialogTemplate& dialogTemplate,
                                                 CAxisLineDialog& handler) {
    // Any result but OK, Cancel included, gives no move.
    if (site.RunModalDialog(dialogTemplate, handler) != platform::DialogResult::Ok)
        return std::nullopt;
    return handler.m_move;
}

int32_t CAxisLineDialog::FillLines(platform::DialogContext& dialog) const {
    // at() throws std::out_of_range when m_line is not an index into the labels; the list then
    // gets every label and the last one is selected, and its index is returned (-1 for no labels).
    dialog.SetItemText(I::LineLabel, m_choice.labels.at(m_line));
    dialog.ClearList(I::LineList);
    for (const std::u16string& label : m_choice.labels)
        dialog.AddListEntry(I::LineList, label);
    const int32_t last = int32_t(m_choice.labels.size()) - 1;
    dialog.SetListSelection(I::LineList, last);
    return last;
}

void CAxisLineDialog::ShowGap(platform::DialogContext& dialog, int32_t i) const {
    // An index outside the gaps, such as -1 for no selection, leaves the fields as they are.
    if (!IsLine(i))
        return;
    const AxisLineGap& gap = m_choice.gaps[size_t(i)];
    dialog.SetItemText(I::NewValue, gap.midpointText);
    dialog.SetItemText(I::Limits, gap.limitsText);
}

void CAxisLineDialog::Confirm(platform::DialogContext& dialog, int32_t insertAfter,
                              int32_t deleteLine) {
    // A list without a chosen line leaves the dialog open.
    if (!IsLine(insertAfter) || !IsLine(deleteLine))
        return;
    const AxisLineGap& gap = m_choice.gaps[size_t(insertAfter)];
    // The typed text is read as a double and then narrowed to float before the gap tests it.
    const float value = platform::NarrowToFloat(platform::wtof(dialog.GetItemText(I::NewValue)));
    // A value outside the gap brings up a warning and keeps the dialog open so it can be
    // corrected.
    if (!gap.Admits(value)) {
        dialog.MessageBox(kOutsideLimits, m_caption,
                          platform::MessageBoxStyle::Ok | platform::MessageBoxStyle::IconWarning);
        return;
    }
    // Both indices are known to be lines here, so the casts to unsigned cannot wrap; FractionOf
    // gives the value's place within the gap.
    m_move = AxisLineMove{uint32_t(insertAfter), uint32_t(deleteLine), gap.FractionOf(value)};
    dialog.EndDialog(platform::DialogResult::Ok);
}

} // namespace zrk
