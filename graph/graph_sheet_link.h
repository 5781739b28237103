// GraphSheetLink: what the graph asks of the spreadsheet. The graph draws without it; after a
// graph click or drag has moved the current cell or the selection, it asks the spreadsheet to
// bring the current cell into view and repaint; before a value drag first changes cells, it
// asks for the undo record of the selection, so that Undo takes the whole drag back.
#pragma once

namespace zrk {

class GraphSheetLink {
public:
    virtual void ShowCurrentCell() = 0;
    // The spreadsheet's one-level undo record of the selection (its SaveUndo).
    virtual void SaveUndo() = 0;

protected:
    ~GraphSheetLink() = default;
};

} // namespace zrk
