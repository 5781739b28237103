/*
 * Checks the map in order: the record, its ndimensions pointer before that is read, then a value
 * of at least 2, reporting the first lack.
 */
#include "bound_roles.h"

#include "zrk_data_parameter.h"

namespace zrk {

BindStatus CheckMapRecord(const CZRKData_Parameter* map) {
    if (!map)
        return BindStatus::NoMap;
    if (!map->ndimensions)
        return BindStatus::NoDimensions;
    if (*map->ndimensions < 2) // 2: one axis, 3: two axes
        return BindStatus::TooFewDimensions;
    return BindStatus::Bound;
}

} // namespace zrk
