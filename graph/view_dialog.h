// CViewDialog: the "Graph Viewing Limits" dialog (template 212) over the graph's six viewing
// limits. It shows the current limits with the decimals and units of their axes, checks on OK
// that each entered pair runs the way its axis runs by default, and sets the limits only then.
// Restore Defaults sets the default limits at once (a later Cancel keeps them).
//
//   if (CViewDialog::RunModal(site, &graph))
//       site.Invalidate();
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace platform {
class ControlSite;
}

namespace zrk {

class CZRKActiveGraph;

class CViewDialog : public platform::DialogHandler {
public:
    // Without a graph the fields stay empty and OK changes nothing.
    explicit CViewDialog(CZRKActiveGraph* graph) : m_graph(graph) {}

    // Runs the dialog modally through the control window's site; true when it closed with OK.
    static bool RunModal(platform::ControlSite& site, CZRKActiveGraph* graph);

    bool OnInit(platform::DialogContext& dialog) override;
    void OnCommand(platform::DialogContext& dialog, int32_t id) override;

private:
    void FillFields(platform::DialogContext& dialog) const;
    void OnOk(platform::DialogContext& dialog);

    CZRKActiveGraph* m_graph = nullptr;
};

} // namespace zrk
