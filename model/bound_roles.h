// BoundRoles: the parameter records that play a part beside the map (slot 0), found by position in
// the parameter table at every binding and handed, the same way, to both views. Every pointer is
// borrowed and may be null: a view without a role does without what needs it.
#pragma once

namespace zrk {

class CZRKData_Parameter;

// Whether the map record (slot 0) can be bound to the views, else what its description lacks.
enum class BindStatus {
    Bound,
    NoMap,            // slot 0 is empty
    NoDimensions,     // the map has no ndimensions pointer
    TooFewDimensions, // ndimensions is below 2 (fewer than one axis)
};
BindStatus CheckMapRecord(const CZRKData_Parameter* map);

struct BoundRoles {
    // The engine's operating point along the horizontal (columns) and vertical (rows) axes.
    CZRKData_Parameter* horizontalSite = nullptr;
    CZRKData_Parameter* verticalSite = nullptr;
    // The live value (the map's measured output) and its partner.
    CZRKData_Parameter* liveValue = nullptr;
    CZRKData_Parameter* liveValue2 = nullptr;
    // The break-point tables heading the rows (vertical) and the columns (horizontal).
    CZRKData_Parameter* verticalTable = nullptr;
    CZRKData_Parameter* horizontalTable = nullptr;
};

} // namespace zrk
