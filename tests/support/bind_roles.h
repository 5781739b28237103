// Binding the records of a scene to a view's roles one at a time, as a test builds the scene:
// each helper changes its roles and keeps the others the view already has. Works for the
// spreadsheet and the graph alike (both take BoundRoles).
#pragma once

#include "model/bound_roles.h"

namespace zrk::test {

template <typename View>
void BindRole(View& view, CZRKData_Parameter* BoundRoles::*role, CZRKData_Parameter* record) {
    BoundRoles roles = view.Roles();
    roles.*role = record;
    view.SetRoles(roles);
}

template <typename View>
void BindAxisTables(View& view, CZRKData_Parameter* vertical, CZRKData_Parameter* horizontal) {
    BindRole(view, &BoundRoles::verticalTable, vertical);
    BindRole(view, &BoundRoles::horizontalTable, horizontal);
}

template <typename View>
void BindSites(View& view, CZRKData_Parameter* vertical, CZRKData_Parameter* horizontal) {
    BindRole(view, &BoundRoles::verticalSite, vertical);
    BindRole(view, &BoundRoles::horizontalSite, horizontal);
}

template <typename View>
void BindLiveValues(View& view, CZRKData_Parameter* first, CZRKData_Parameter* second) {
    BindRole(view, &BoundRoles::liveValue, first);
    BindRole(view, &BoundRoles::liveValue2, second);
}

} // namespace zrk::test
