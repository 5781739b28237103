// Nudges: a raw step added to every selected cell, refused as a whole when any cell would clip.
// The keys and the menu items use different steps:
//
//   command                              cells of 1 byte            cells of 2 bytes or more
//   menu Nudge Up / Down                 +/- 1 % of the raw span    same
//   menu Nudge Up / Down (Coarse)        +/- 10 % of the raw span   same
//   menu Nudge Up / Down (Fine)          +/- 1                      +/- 1
//   Page Up / Down alone, F12 / F11      +/- 1                      +/- one unit of the last
//   decimal Shift + Page Up / Down               +/- 1 % of the raw span    +/- ten units of it
//   Ctrl + Page Up / Down                +/- 10 % of the raw span   +/- a hundred units of it
//
// Only the keys follow an inverted scale (scalemin above scalemax), so that Page Up always
// raises the value; the menu items always add to the raw value.
#include "zrk_spread_sheet.h"

#include "api/zrk_interfaces.h"
#include "model/zrk_data_parameter.h"
#include "platform/codes.h"
#include "resources/command_ids.h"

#include <limits>

namespace zrk {

namespace Key = platform::Key;

namespace {

// The nudge steps of a map; 0 where the map lacks what a step needs.
int64_t PercentStep(const CZRKData_Parameter& map, float percent) {
    int64_t delta = 0;
    map.PercentToRawStep(percent, delta);
    return delta;
}

int64_t DecimalStep(const CZRKData_Parameter& map, int32_t digit) {
    int64_t delta = 0;
    map.DecimalStepToRaw(digit, delta);
    return delta;
}

// Negation that cannot overflow: the most negative step becomes the most positive one.
int64_t Negated(int64_t step) {
    return step == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                       : -step;
}

} // namespace

// A step of 0 (a map without what its step needs) changes nothing, and nothing is recorded or
// announced. While the host maps in mode 1 the written cells are marked and the host, which
// asked for the nudge, is not told again.
bool CZRKSpreadSheet::NudgeSelection(int64_t delta, bool ask) {
    return ActOnGrid([&] {
        if (!m_map || delta == 0)
            return false;
        const ClipPolicy policy = ask ? ClipPolicy::Ask : ClipPolicy::Refuse;
        const bool done = ChangeSelectionGuarded(policy, [&](CellIndex index, bool write) {
            return m_map->AddToCellRaw(index, delta, write);
        });
        if (!done)
            return false;
        if (mappingMode == 1)
            MarkSelectionMapped();
        else
            RaiseDataChanged();
        return UndoBlockDiffersFromMap();
    });
}

// Page Up, Page Down (with Shift or Ctrl), F12 and F11 (whatever modifiers are held). With both
// Shift and Ctrl the page keys set the selection to the graph's depth viewing limits, or
// without a graph maximise and minimise it.
bool CZRKSpreadSheet::NudgeByKey(bool shift, bool ctrl, int32_t key) {
    if (!m_map || !m_map->bytespercell)
        return false;
    const bool up = key == Key::Prior || key == Key::F12;
    const bool pageKey = key == Key::Prior || key == Key::Next;
    if (pageKey && shift && ctrl) {
        if (const std::optional<GraphDepthLimits> limits = m_owner.DepthLimits())
            return SetSelectionToValue(up ? limits->upper : limits->lower);
        return up ? MaximiseSelection() : MinimiseSelection();
    }
    const int32_t level = !pageKey ? 0 : ctrl ? 2 : shift ? 1 : 0;
    int64_t step = 0;
    if (*m_map->bytespercell == 1)
        step = level == 0 ? 1 : PercentStep(*m_map, level == 1 ? 1.0f : 10.0f);
    else
        step = DecimalStep(*m_map, level);
    if (IsScaleInverted())
        step = Negated(step);
    return NudgeSelection(up ? step : Negated(step), false);
}

// The menu's nudges, Maximise and Minimise. While the host maps in mode 1, every one but the
// fine nudges ends by telling it the cursor cell, whether or not anything changed.
bool CZRKSpreadSheet::NudgeByMenu(int32_t id) {
    namespace C = CommandId;
    bool changed = false;
    switch (id) {
    case C::NudgeUpFine:
        return NudgeSelection(1, false);
    case C::NudgeDownFine:
        return NudgeSelection(-1, false);
    case C::NudgeUp:
    case C::NudgeDown:
    case C::NudgeUpCoarse:
    case C::NudgeDownCoarse: {
        const bool coarse = id == C::NudgeUpCoarse || id == C::NudgeDownCoarse;
        const int64_t step = m_map ? PercentStep(*m_map, coarse ? 10.0f : 1.0f) : 0;
        const bool up = id == C::NudgeUp || id == C::NudgeUpCoarse;
        changed = NudgeSelection(up ? step : Negated(step), false);
        break;
    }
    case C::Maximise:
        changed = MaximiseSelection();
        break;
    case C::Minimise:
        changed = MinimiseSelection();
        break;
    default:
        return false;
    }
    if (mappingMode == 1 && m_outInterface)
        m_outInterface->FireCellAltered(0, 0, int32_t(IndexOf(cursorX, cursorY)));
    return changed;
}

} // namespace zrk
