// GraphSheetLink: what the graph asks of the spreadsheet. The graph draws without it; after a
// graph click or drag has moved the current cell or the selection, it asks the spreadsheet to
// bring the current cell into view and repaint.
#pragma once

namespace zrk {

class GraphSheetLink {
public:
    virtual void ShowCurrentCell() = 0;

protected:
    ~GraphSheetLink() = default;
};

} // namespace zrk
