#include "view_dialog.h"

#include "model/zrk_data_parameter.h"
#include "platform/codes.h"
#include "platform/control_site.h"
#include "platform/text_convert.h"
#include "platform/text_format.h"
#include "resources/view_dialog_template.h"
#include "zrk_active_graph.h"

#include <string>

namespace zrk {

namespace I = ViewDialogItem;

namespace {

// The caption of the dialog's refusals.
constexpr char16_t kMessageCaption[] = u"Graph Viewing Limits";

// How an axis's limits are shown: its units and decimals (host values, either may be missing).
struct FieldFormat {
    const char16_t* units = nullptr;
    const uint16_t* precision = nullptr;
};

// An input axis is described by its break-point table when there is one, else by the map's
// own entry for the axis.
FieldFormat InputAxisFormat(const CZRKData_Parameter* table, const CZRKData_Parameter* map,
                            size_t axis) {
    if (table)
        return {table->units, table->precision};
    if (!map)
        return {};
    return {AxisEntry(map->axisunits, axis), AxisEntry(map->axisprecision, axis)};
}

// The edit fields and unit labels of one axis.
struct FieldIds {
    int32_t minimum;
    int32_t minimumUnits;
    int32_t maximum;
    int32_t maximumUnits;
};

constexpr FieldIds kHorizontalFields{I::HorizontalMinimum, I::HorizontalMinimumUnits,
                                     I::HorizontalMaximum, I::HorizontalMaximumUnits};
constexpr FieldIds kVerticalFields{I::VerticalMinimum, I::VerticalMinimumUnits, I::VerticalMaximum,
                                   I::VerticalMaximumUnits};
constexpr FieldIds kDepthFields{I::DepthMinimum, I::DepthMinimumUnits, I::DepthMaximum,
                                I::DepthMaximumUnits};

// Values as "%.<precision>f"; a missing precision shows whole numbers.
void FillAxis(platform::DialogContext& dialog, const FieldIds& ids, const FieldFormat& format,
              float minimum, float maximum) {
    const int decimals = format.precision ? *format.precision : 0;
    const std::u16string units = format.units ? format.units : u"";
    dialog.SetItemText(ids.maximum, platform::FormatFixed(maximum, decimals));
    dialog.SetItemText(ids.minimum, platform::FormatFixed(minimum, decimals));
    dialog.SetItemText(ids.maximumUnits, units);
    dialog.SetItemText(ids.minimumUnits, units);
}

float ReadField(const platform::DialogContext& dialog, int32_t id) {
    return platform::NarrowToFloat(platform::wtof(dialog.GetItemText(id)));
}

// An entered pair must run the way the axis's default limits run: upwards when the default
// minimum lies below the default maximum, downwards otherwise (an axis whose scale runs
// downwards, or default limits that are equal). Equal entries are always refused.
struct PairCheck {
    float defaultMinimum;
    float defaultMaximum;
    float minimum;
    float maximum;
    const char16_t* upwardsMessage;
    const char16_t* downwardsMessage;
};

// The refusal of a pair, or null when it is acceptable.
const char16_t* Refusal(const PairCheck& pair) {
    if (pair.defaultMinimum < pair.defaultMaximum)
        return pair.maximum > pair.minimum ? nullptr : pair.upwardsMessage;
    return pair.maximum < pair.minimum ? nullptr : pair.downwardsMessage;
}

} // namespace

bool CViewDialog::RunModal(platform::ControlSite& site, CZRKActiveGraph* graph) {
    const platform::DialogTemplate dialogTemplate = LoadViewDialogTemplate();
    CViewDialog handler(graph);
    return site.RunModalDialog(dialogTemplate, handler) == platform::DialogResult::Ok;
}

bool CViewDialog::OnInit(platform::DialogContext& dialog) {
    if (!m_graph)
        return false;
    FillFields(dialog);
    return true;
}

void CViewDialog::OnCommand(platform::DialogContext& dialog, int32_t id) {
    if (id == I::RestoreDefaults) {
        if (!m_graph)
            return;
        m_graph->CurrentLimits() = m_graph->DefaultLimits();
        FillFields(dialog);
        return;
    }
    if (id == platform::DialogResult::Ok) {
        OnOk(dialog);
        return;
    }
    DialogHandler::OnCommand(dialog, id);
}

void CViewDialog::FillFields(platform::DialogContext& dialog) const {
    const GraphViewingLimits& limits = m_graph->CurrentLimits();
    const CZRKData_Parameter* map = m_graph->MapParameter();
    const bool twoAxes = m_graph->IsTwoDimensional();
    // The horizontal axis is the map's axis 1 when it has two input axes, else its axis 0.
    const size_t horizontalAxis = map && map->ndimensions && *map->ndimensions == 3 ? 1 : 0;

    FillAxis(dialog, kHorizontalFields,
             InputAxisFormat(m_graph->HorizontalTable(), map, horizontalAxis),
             limits.horizontalMinimum, limits.horizontalMaximum);
    if (twoAxes) {
        FillAxis(dialog, kVerticalFields, InputAxisFormat(m_graph->VerticalTable(), map, 0),
                 limits.verticalMinimum, limits.verticalMaximum);
    } else {
        dialog.SetItemText(I::VerticalMaximum, u"");
        dialog.SetItemText(I::VerticalMaximumUnits, u"");
        dialog.SetItemText(I::VerticalMinimumUnits, u"");
        dialog.EnableItem(I::VerticalMaximum, false);
        dialog.EnableItem(I::VerticalMinimum, false);
    }
    const FieldFormat depth = map ? FieldFormat{map->units, map->precision} : FieldFormat{};
    FillAxis(dialog, kDepthFields, depth, limits.depthMinimum, limits.depthMaximum);
}

void CViewDialog::OnOk(platform::DialogContext& dialog) {
    // Nothing to set without a graph: OK then leaves as Cancel does.
    if (!m_graph) {
        dialog.EndDialog(platform::DialogResult::Cancel);
        return;
    }
    GraphViewingLimits entered;
    entered.horizontalMinimum = ReadField(dialog, I::HorizontalMinimum);
    entered.horizontalMaximum = ReadField(dialog, I::HorizontalMaximum);
    entered.verticalMinimum = ReadField(dialog, I::VerticalMinimum);
    entered.verticalMaximum = ReadField(dialog, I::VerticalMaximum);
    entered.depthMinimum = ReadField(dialog, I::DepthMinimum);
    entered.depthMaximum = ReadField(dialog, I::DepthMaximum);

    const GraphViewingLimits& defaults = m_graph->DefaultLimits();
    const PairCheck horizontal{defaults.horizontalMinimum,
                               defaults.horizontalMaximum,
                               entered.horizontalMinimum,
                               entered.horizontalMaximum,
                               u"The horizontal minimum must be below the maximum",
                               u"The horizontal maximum must be below the minimum for this map"};
    const PairCheck vertical{defaults.verticalMinimum,
                             defaults.verticalMaximum,
                             entered.verticalMinimum,
                             entered.verticalMaximum,
                             u"The vertical minimum must be below the maximum",
                             u"The vertical maximum must be below the minimum for this map"};
    const PairCheck depth{defaults.depthMinimum,
                          defaults.depthMaximum,
                          entered.depthMinimum,
                          entered.depthMaximum,
                          u"The depth minimum must be below the maximum",
                          u"The depth maximum must be below the minimum for this map"};

    const char16_t* refusal = Refusal(horizontal);
    if (!refusal && m_graph->IsTwoDimensional())
        refusal = Refusal(vertical);
    if (!refusal)
        refusal = Refusal(depth);
    if (refusal) {
        // The dialog stays open for the entry to be put right.
        dialog.MessageBox(refusal, kMessageCaption,
                          platform::MessageBoxStyle::Ok | platform::MessageBoxStyle::IconWarning);
        return;
    }
    // A one-axis map has no vertical fields: its vertical pair becomes 0 and 0.
    m_graph->CurrentLimits() = entered;
    dialog.EndDialog(platform::DialogResult::Ok);
}

} // namespace zrk
