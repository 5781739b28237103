// CZRKSpreadSheet: the grid view of the bound map. Columns run along the horizontal axis
// (x, 0..nx-1), rows along the vertical axis (y, 0..ny-1); a one-axis map is a single row.
// Above the cells is the header row, left of them the header column, at the right and bottom
// the scroll bars and, while mapping, the mapping bar across the top.
//
// The sheet owns no map data and keeps nothing between paints: the binding hands it host
// pointers (through parameter records) at every layout, and each paint reads them anew. The
// view settings it shares with the graph live in the control's ViewState; the sheet holds
// references to those fields and reads and writes them in place.
//
// The class is split into source files by area: zrk_spread_sheet.cpp (construction,
// binding, grid queries), _layout (metrics, rectangles, visible counts, the paint sequence),
// _paint_corner, _paint_headers, _header_text, _paint_cells, _live_point, _mapping_bar,
// _scroll, _hit_test, _undo, _log_import and _mapping (site tracking, mapping hits); selection
// and navigation are in _navigation (keys, cursor, selection), _mouse (clicks, drag selection,
// auto-scroll, context menus) and _commands (menu commands and their availability). Cell
// editing and the axis lines are in _edit_box (the two in-place edit boxes), _cell_change (the
// guarded change of the selection), _typing, _nudge, _interpolate, _tags, _clipboard,
// _axis_edit, _axis_lines and _editing_input (the editing keys, commands and popup commands).
#pragma once

#include "sheet_colours.h"
#include "sheet_metrics.h"
#include "sheet_owner.h"
#include "zrk_undo_block.h"

#include "log/zrk_log_hit_list.h"
#include "model/bound_roles.h"
#include "model/view_state.h"
#include "model/zrk_cell_types.h"
#include "platform/codes.h"
#include "platform/device_context.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/menu.h"
#include "resources/sheet_popup_menus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

class CZRKData_Parameter;
struct IZRKDisplayOUT1;
struct AxisLiveWeights;
struct CellFacts;
struct MappingBarBox;

// One grid axis as the binding hands it over: the host's display point count (the number of
// columns or rows) and the scale entries that give the lines their nominal values. Any pointer
// may be null.
struct SheetAxis {
    const int32_t* count = nullptr;      // axisdisplaypoints entry
    const float* displayMin = nullptr;   // axisdisplaymin entry
    const float* displayMax = nullptr;   // axisdisplaymax entry
    const float* scaleRes = nullptr;     // axisscaleres entry: nominal step per line
    const uint16_t* precision = nullptr; // axisprecision entry: decimals of the nominal values
    const char16_t* units = nullptr;     // axisunits entry
};

// The regions of the sheet as last laid out (left/top inclusive, right/bottom exclusive).
struct SheetLayout {
    platform::Rect sheetArea;
    platform::Rect mappingBarRect;
    platform::Rect columnHeaderRect;
    platform::Rect rowHeaderRect;
    platform::Rect cornerRect;
    platform::Rect cellAreaRect;
    platform::Rect usedCellRect; // the part of the cell area that holds cells
    platform::Rect hScrollRect;
    platform::Rect vScrollRect;
};

// Scroll position and what fits. The visible counts are whole cells only; the last visible
// index also takes the partly visible cell at the right or bottom edge.
struct SheetScroll {
    uint32_t firstVisibleColumn = 0;
    uint32_t firstVisibleRow = 0;
    uint32_t visibleColumns = 0;
    uint32_t visibleRows = 0;
    uint32_t lastVisibleColumn = 0;
    uint32_t lastVisibleRow = 0;
};

struct GridCell {
    uint32_t column = 0;
    uint32_t row = 0;
    bool operator==(const GridCell&) const = default;
};

// --- Selection and navigation -------------------------------------------------------------

// Keyboard and mouse state of the selection: the shift anchor (where the cursor was at the
// first Shift+arrow since Shift went down) and the drag selection with its auto-scroll timer.
struct SheetInputState {
    bool shiftAnchorSet = false;
    uint32_t shiftAnchorX = 0;
    uint32_t shiftAnchorY = 0;
    bool dragging = false;         // the left button went down in the cells and is still down
    bool autoScrollTimer = false;  // timer 1 of the control window runs for the drag
    platform::Point lastDragPoint; // the last mouse-move point, repeated by each timer tick
};

// What a context-menu command looks like when the menu opens.
struct CommandAvailability {
    bool enabled = false;
    bool checked = false;
    bool operator==(const CommandAvailability&) const = default;
};

// --- End of selection and navigation ------------------------------------------------------

class CZRKSpreadSheet {
public:
    // Child ids of the in-place edit boxes on the control window: the cell box keeps the id
    // the control's window has always given it, the axis box takes the next one.
    static constexpr int32_t kCellEditBoxId = 9000;
    static constexpr int32_t kAxisEditBoxId = 9001;

    // The fonts: cell text and mapping bar; headers and corner; cells in format 3; everything
    // in BigMap mode; the edit boxes.
    static const platform::Font kCellFont;
    static const platform::Font kHeaderFont;
    static const platform::Font kSmallCellFont;
    static const platform::Font kBigMapFont;
    static const platform::Font kEditFont;

    CZRKSpreadSheet(ViewState& view, CSheetOwner& owner);
    virtual ~CZRKSpreadSheet();
    CZRKSpreadSheet(const CZRKSpreadSheet&) = delete;
    CZRKSpreadSheet& operator=(const CZRKSpreadSheet&) = delete;

    // Binding, at every layout. Each setter only stores what it is given; null is allowed.
    void SetMap(CZRKData_Parameter* map, bool map2D);
    void SetColumnAxis(const SheetAxis& axis);
    void SetRowAxis(const SheetAxis& axis); // an empty SheetAxis for a one-axis map
    void SetRoles(const BoundRoles& roles) { m_roles = roles; }
    const BoundRoles& Roles() const { return m_roles; }
    void SetOutInterface(IZRKDisplayOUT1* out) { m_outInterface = out; }

    // Lays out and draws the whole sheet into `area`; false when nothing could be drawn.
    bool Paint(platform::DeviceContext& dc, const platform::Rect& area);
    // Creates, places, sets up or destroys the two scroll bars after a paint.
    void UpdateScrollBars();
    // Scroll-bar notifications (platform::ScrollCode); true when the view moved.
    bool ScrollHorizontal(int32_t code, int32_t position);
    bool ScrollVertical(int32_t code, int32_t position);
    // Scrolls so that the cursor cell and its neighbours are visible; true when it scrolled.
    bool EnsureCursorVisible();

    // Hit tests in client pixels. A cell counts only inside the used cell area; a header hit
    // gives the column or row under the point, none beyond the last one.
    std::optional<GridCell> CellAtPoint(platform::Point p) const;
    std::optional<uint32_t> ColumnAtPoint(platform::Point p) const;
    std::optional<uint32_t> RowAtPoint(platform::Point p) const;

    // --- Selection and navigation (_navigation.cpp, _mouse.cpp, _commands.cpp) ------------
    // Input handlers, called by the control with the modifiers read for the message (true
    // while held) and virtual-key codes. Each returns true when the view changed and must be
    // repainted. None acts without a grid of at least one cell, and none moves the cursor
    // while mapping (the view toggles excepted). Each first brings a cursor or selection
    // that a host's resize left outside the grid back inside it (KeepInsideGrid).
    bool OnKeyDown(bool shift, bool ctrl, bool alt, int32_t key);
    bool OnKeyUp(bool shift, bool ctrl, bool alt, int32_t key);
    bool OnChar(char16_t character);
    // Commands of the context menu "Options" (menu 210); a command whose item would show
    // disabled does nothing. OnPopupCommand takes the ids of the sheet's own three menus.
    bool OnCommand(int32_t id);
    bool OnPopupCommand(int32_t id);
    // Whether a menu-210 item shows enabled and ticked; SetCommandStates applies that to
    // every command item of a menu tree before the control shows it.
    CommandAvailability CommandState(int32_t id) const;
    void SetCommandStates(std::vector<platform::MenuItem>& items) const;
    // Mouse input in client pixels. A left button down in the cells starts a drag selection;
    // moves extend it and auto-scroll with timer 1 (ticks come back as OnTimer) until the
    // button goes up. A right button down shows one of the sheet's menus through the window.
    bool OnLButtonDown(platform::Point p);
    bool OnMouseMove(platform::Point p);
    bool OnLButtonUp(platform::Point p);
    bool OnLButtonDblClk(platform::Point p);
    bool OnRButtonDown(platform::Point p);
    bool OnTimer();
    // Ends a drag selection and stops its timer. The control calls it when the button goes up
    // outside the client area or the window loses the mouse.
    void EndDragSelection();
    // Home and End (whole: Ctrl+Home, Ctrl+End, Goto First Cell, Goto Last Cell).
    bool GotoLineStart(bool whole);
    bool GotoLineEnd(bool whole);
    // Holds the cursor, the second cursor and the selection inside the grid after the host
    // changed the map's size, and restores the collapse invariant; true when anything moved.
    // The handlers call it on entry; the control calls it after each binding.
    bool KeepInsideGrid();
    const SheetInputState& Input() const { return m_input; }

    static constexpr int32_t kAutoScrollTimerId = 1;
    static constexpr int32_t kAutoScrollPeriodMs = 100;
    // --- End of selection and navigation --------------------------------------------------

    // --- Cell editing and axis lines ------------------------------------------------------
    // Every operation returns true when something visible or stored changed; none does
    // anything without a grid of at least one cell, and each first holds the cursor and the
    // selection inside the grid. The cell operations act on the selection (paste on the
    // cursor), save the undo record before their first write and tell the host as the event
    // table says; the axis operations save no undo.
    //
    // In-place entry, one box at a time (opening either box throws away an open one). The
    // control routes the box's keys here: Enter and Escape (and any other key, which commits
    // as Enter: the window's destroy, a click on the box's frame) to EditBoxEnterOrEscape,
    // Page Up and Page Down to EditBoxPageKey; an arrow commits as Enter and then goes to
    // OnKeyDown.
    // `first`: 0 opens the cell box empty; 1..31 with the cursor cell's text, all selected;
    // any other character opens it holding that character with the caret after it.
    bool OpenCellEditBox(char16_t first);
    bool CommitCellEdit(int32_t key);
    bool HasOpenEditBox() const;
    bool EditBoxEnterOrEscape(int32_t key);
    bool EditBoxPageKey(int32_t key, bool shift, bool ctrl);
    // Nudges add a raw step to every selected cell, refused as a whole when any cell would
    // clip (ask: offer the clip instead; no caller asks).
    bool NudgeSelection(int64_t delta, bool ask);
    bool SetSelectionToValue(float value);
    bool MaximiseSelection();
    bool MinimiseSelection();
    bool InterpolateSelection();
    bool InterpolateFlagged();
    bool ToggleTag();
    bool ClearTaggedCells();
    bool ClearSiteTags();
    bool CopySelection();
    bool PasteAtCursor();
    // Axis break-points: the horizontal table heads the columns, the vertical one the rows.
    enum class AxisTable { Horizontal, Vertical };
    bool ChangeAxisValue(AxisTable table, uint32_t line);
    bool CommitAxisEdit(int32_t key);
    bool StepAxisValue(int32_t key);
    bool InsertAxisLine();
    bool DeleteAxisLine();
    // Inserts a new line after line `insertAfter` and deletes line `deleteLine`, moving the
    // lines between (`rows`: the lines are rows, the vertical table; else columns; always
    // columns in a one-axis map). The new line's cells lie at fraction `t` between lines
    // insertAfter and insertAfter + 1 (after the last line: a copy of it). With `notify` the
    // move is this control's own: the break-points move with the cells, the new one is
    // interpolated too, and the host hears FireFormatAltered. Without it the move comes from
    // the host (the "format operation" command) after another control already changed the
    // shared table: only the cells move. Returns kRestructureDone, kRestructureRefused (a line
    // outside the grid or a fraction that is not finite; nothing changes) or
    // kRestructureNoTable (no break-point table in that direction).
    static constexpr int32_t kRestructureDone = 0;
    static constexpr int32_t kRestructureRefused = 1;
    static constexpr int32_t kRestructureNoTable = 2;
    int32_t RestructureLines(bool rows, int64_t insertAfter, int64_t deleteLine, float t,
                             bool notify);
    // --- End of cell editing and axis lines ----------------------------------------------

    // One level of undo over the selection rectangle.
    void SaveUndo();
    bool Undo();
    void ClearUndo();
    uint32_t UndoCount() const { return m_undoCount; }
    const std::vector<std::unique_ptr<CZRKUndoBlock>>& UndoList() const { return m_undoList; }

    // The live operating point along the columns and rows (0 without a site parameter).
    float LiveColumnPosition() const;
    float LiveRowPosition() const;

    // State for the control, the graph and the commands.
    const SheetLayout& Layout() const { return m_layout; }
    const SheetMetrics& Metrics() const { return m_metrics; }
    const SheetScroll& Scroll() const { return m_scroll; }
    void SetFirstVisible(uint32_t column, uint32_t row);
    SheetColours& Colours() { return m_colours; }
    const SheetColours& Colours() const { return m_colours; }
    CZRKData_Parameter* Map() const { return m_map; }
    bool IsMap2D() const { return m_map2D; }
    CZRKData_Parameter* HorizontalAxisTable() const { return m_roles.horizontalTable; }
    CZRKData_Parameter* VerticalAxisTable() const { return m_roles.verticalTable; }
    // Grid size from the host's display point counts: 0 when absent or not positive; a
    // one-axis map has one row.
    uint32_t ColumnCount() const;
    uint32_t RowCount() const;
    // CellIndex of a grid cell: x * ny + y in a two-axis map, x in a one-axis map.
    CellIndex IndexOf(uint32_t column, uint32_t row) const;

    // The text heading column x or row y: the break-point value when the axis is shown
    // indexed and has a table, else the nominal value of the axis scale.
    std::u16string ColumnHeaderText(uint32_t x) const;
    std::u16string RowHeaderText(uint32_t y) const;

    // References into the control's ViewState.
    uint32_t& cursorX;
    uint32_t& cursorY;
    uint32_t& cursor2X;
    uint32_t& cursor2Y;
    uint8_t& rowColumnView;
    uint32_t& selX1;
    uint32_t& selY1;
    uint32_t& selX2;
    uint32_t& selY2;
    uint8_t& graph3D;
    uint8_t& displayLines;
    uint8_t& sheetFormat;
    uint16_t& mappingMode;
    uint8_t& bigMap;
    uint8_t& horizontalIndexed;
    uint8_t& verticalIndexed;

private:
    enum class HeaderKind { Columns, Rows };
    struct VisibleRange {
        uint32_t first = 0;
        uint32_t end = 0; // one past the last visible index
        bool Empty() const { return first >= end; }
    };

    // Layout (zrk_spread_sheet_layout.cpp).
    void ResetMetrics();
    void FitCellsToWidestText(platform::DeviceContext& dc);
    bool HasRoomToDraw() const;
    bool HasGridBound() const;
    void LayOutRegions();
    void CountVisibleCells();
    void MeasureUsedCells();
    VisibleRange VisibleColumns() const;
    VisibleRange VisibleRows() const;
    const platform::Font& CellFont() const;
    const platform::Font& HeaderFont() const;
    uint16_t CellFormatCode() const;

    // Corner (zrk_spread_sheet_paint_corner.cpp) and headers (_paint_headers.cpp).
    void PaintCorner(platform::DeviceContext& dc) const;
    void PaintHeader(platform::DeviceContext& dc, HeaderKind kind) const;
    void DrawHeaderLines(platform::DeviceContext& dc, HeaderKind kind) const;
    void DrawHeaderTexts(platform::DeviceContext& dc, HeaderKind kind) const;
    void DrawCurrentHeaderCell(platform::DeviceContext& dc, HeaderKind kind) const;
    void DrawLineMarkers(platform::DeviceContext& dc, HeaderKind kind) const;
    void DrawChangedBreakPoints(platform::DeviceContext& dc, HeaderKind kind) const;
    void DrawHeaderText(platform::DeviceContext& dc, HeaderKind kind, uint32_t k,
                        const std::u16string& text) const;
    platform::Rect HeaderCellRect(HeaderKind kind, uint32_t k) const;
    std::optional<uint32_t> CurrentHeaderIndex(HeaderKind kind) const;

    // Header texts and units (zrk_spread_sheet_header_text.cpp).
    std::u16string UnitsOf(HeaderKind kind) const;
    static std::u16string NominalText(const SheetAxis& axis, uint32_t index);
    std::u16string BreakPointText(const CZRKData_Parameter& table, uint32_t index) const;
    bool IsIndexed(HeaderKind kind) const;
    CZRKData_Parameter* TableOf(HeaderKind kind) const;

    // Cells (zrk_spread_sheet_paint_cells.cpp).
    void PaintCells(platform::DeviceContext& dc) const;
    void PaintCell(platform::DeviceContext& dc, uint32_t x, uint32_t y,
                   const std::optional<AxisLiveWeights>& columnWeights,
                   const std::optional<AxisLiveWeights>& rowWeights) const;
    CellFacts FactsOf(uint32_t x, uint32_t y, const std::optional<AxisLiveWeights>& columnWeights,
                      const std::optional<AxisLiveWeights>& rowWeights) const;
    platform::Rect CellRect(uint32_t x, uint32_t y) const;
    std::u16string CellText(uint32_t x, uint32_t y) const;

    // Mapping bar (zrk_spread_sheet_mapping_bar.cpp).
    void PaintMappingBar(platform::DeviceContext& dc) const;
    void AddBarGroupLabel(std::vector<MappingBarBox>& boxes, const char16_t* label) const;
    void AddSiteGroup(std::vector<MappingBarBox>& boxes, const char16_t* label,
                      HeaderKind kind) const;
    void AddLiveGroup(std::vector<MappingBarBox>& boxes, const char16_t* label,
                      const CZRKData_Parameter* live) const;
    bool HasSecondLiveValue() const;

    // Scrolling (zrk_spread_sheet_scroll.cpp).
    void DiscardCellEditBox();
    void SetUpScrollBar(platform::ControlSite& site, platform::ScrollBarKind kind,
                        const platform::Rect& rect, uint32_t count, uint32_t page,
                        uint32_t position, bool usable);

    // --- Selection and navigation (_navigation.cpp, _mouse.cpp, _commands.cpp) ------------
    enum class SelectionCommand { All, ToLineStart, ToLineEnd, WholeLine, Deselect };
    enum class HitKind { Outside, Cell, ColumnHeader, RowHeader, ElsewhereInSheet };
    struct SheetHit {
        HitKind kind = HitKind::Outside;
        GridCell cell; // the cell, or the column (ColumnHeader) or row (RowHeader) in it
    };
    // Everything a handler may change that shows: a handler reports a repaint when its
    // snapshot differs afterwards.
    struct ViewSnapshot {
        uint32_t cursorX, cursorY, cursor2X, cursor2Y;
        uint32_t selX1, selY1, selX2, selY2;
        uint8_t rowColumnView, graph3D, displayLines, sheetFormat, bigMap;
        uint8_t horizontalIndexed, verticalIndexed;
        uint32_t firstVisibleColumn, firstVisibleRow;
        bool operator==(const ViewSnapshot&) const = default;
    };
    ViewSnapshot TakeSnapshot() const;
    // Runs an input step on a grid with cells, after KeepInsideGrid; the step returns true for
    // changes the snapshot does not see (cells, flags).
    template <typename Step> bool ActOnGrid(Step&& step);
    bool HasCells() const;
    bool IsMapping() const { return mappingMode != 0; }
    bool CursorInSelection() const;
    void SelectRectangle(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2);
    void CollapseSelectionToCursor();
    void KeepCollapseInvariant();
    void PlaceCursor(GridCell cell);

    // Keys (zrk_spread_sheet_navigation.cpp).
    bool KeyDownStep(bool shift, bool ctrl, bool alt, int32_t key);
    void MoveByArrow(int32_t key, bool shift);
    void ScrollAfterArrow(int32_t key);
    void MoveToLineStart(bool whole);
    void MoveToLineEnd(bool whole);
    static std::optional<SelectionCommand> SelectionCommandOfKey(bool ctrl, int32_t key);
    void ApplySelectionCommand(SelectionCommand command);
    void ToggleRowColumnView();
    void CycleDisplayLines();
    void ToggleGraph3D();
    void CycleSheetFormat();
    void ToggleBigMap();

    // Commands (zrk_spread_sheet_commands.cpp).
    bool CommandStep(int32_t id);
    bool PopupCommandStep(int32_t id);
    bool CursorLineHasAxisTable() const;

    // Mouse (zrk_spread_sheet_mouse.cpp).
    SheetHit HitTest(platform::Point p) const;
    std::optional<GridCell> GridCellAtPoint(platform::Point p) const;
    bool SelectionHasSeveralCells() const;
    void LeftDownStep(platform::Point p);
    void DragStep(platform::Point p);
    bool AutoScrollStep(platform::Point p);
    void StartAutoScrollTimer();
    void StopAutoScrollTimer();
    bool RightDownStep(platform::Point p);
    bool TrackPopup(const platform::Menu& menu, platform::Point p);
    // --- End of selection and navigation --------------------------------------------------

    // --- Cell editing and axis lines ------------------------------------------------------
    // The editing keys, commands and popup commands (_editing_input.cpp): none when the key
    // or command is not an editing one, else whether it changed anything.
    std::optional<bool> EditingKeyDown(bool shift, bool ctrl, int32_t key);
    std::optional<bool> EditingKeyUp(bool ctrl, int32_t key);
    std::optional<bool> EditingCommand(int32_t id);
    std::optional<bool> EditingPopupCommand(int32_t id);
    bool OpenEntryOnChar(char16_t character);
    bool OpenEntryOnDoubleClick(platform::Point p);
    bool InterpolateSelectionOrFlagged();
    bool UndoLastChange();

    // Edit boxes (_edit_box.cpp).
    enum class EditBoxKind { None, Cell, Axis };
    EditBoxKind OpenEditBox() const;
    void CloseEditBoxes();
    std::optional<std::u16string> TakeEditBoxText(int32_t id);
    bool CommitEditBox(int32_t id, int32_t key);
    platform::Rect CursorCellBoxRect() const;
    platform::Rect HeaderBoxRect(AxisTable table, uint32_t line) const;
    std::u16string CursorCellText() const;

    // The guarded change of the selection (_cell_change.cpp).
    enum class ClipPolicy { Refuse, Ask };
    // Calls visit(index) for every selected cell, x-major, y fastest.
    template <typename Visit> void ForEachSelectedCell(Visit visit) const;
    // change(index, write) -> not clipped. Dry run over the selection; when a cell would clip,
    // the policy refuses or asks (CRangeDialog); then the undo record and the writes. False,
    // with nothing changed, when refused or cancelled.
    template <typename Change> bool ChangeSelectionGuarded(ClipPolicy policy, Change change);
    bool ConfirmClip(ClipPolicy policy) const;
    bool UndoBlockDiffersFromMap() const;
    void MarkSelectionMapped();
    void RaiseDataChanged() const;
    bool IsScaleInverted() const;
    bool ApplyTypedEntry(std::u16string_view text);

    // Nudges and limits (_nudge.cpp, _cell_change.cpp), the cell menu's tag (_tags.cpp).
    bool NudgeByKey(bool shift, bool ctrl, int32_t key);
    bool NudgeByMenu(int32_t id);
    bool SetSelectionToLimit(bool maximum);
    bool FlipTag();

    // Axis break-points (_axis_edit.cpp, _axis_lines.cpp).
    struct AxisLines {
        CZRKData_Parameter* table = nullptr;
        bool rows = false; // the lines are rows (the vertical table)
        uint32_t count = 0;
    };
    AxisLines LinesOf(bool rows) const;
    bool CursorLinesAreRows() const;
    AxisTable CursorAxisTable() const;
    uint32_t CursorLine() const;
    static HeaderKind HeaderOf(AxisTable table);
    uint32_t LineCountOf(AxisTable table) const;
    void ApplyAxisEntry(std::u16string_view text);
    static RawValue LinearRaw(const CZRKData_Parameter& table, RawValue stored);
    static bool ReadLinearRaw(const CZRKData_Parameter& table, uint32_t k, RawValue& linear);
    bool AxisStepAllowed(CZRKData_Parameter& table, uint32_t line, int64_t step) const;
    void AnnounceBreakPoint(CZRKData_Parameter& table) const;
    std::u16string AxisBoxText(const CZRKData_Parameter& table, uint32_t line) const;
    bool InsertGapIsTooSmall(const AxisLines& lines, uint32_t line) const;
    bool RunLineDialog(bool insert);
    bool MoveLines(const AxisLines& lines, uint32_t insertAfter, uint32_t deleteLine, float t,
                   bool withBreakPoints);
    // --- End of cell editing and axis lines ----------------------------------------------

    CSheetOwner& m_owner;
    IZRKDisplayOUT1* m_outInterface = nullptr; // the host's events; raised by the editing side

    CZRKData_Parameter* m_map = nullptr;
    bool m_map2D = false;
    SheetAxis m_columnAxis;
    SheetAxis m_rowAxis;
    BoundRoles m_roles;

    SheetMetrics m_metrics;
    SheetLayout m_layout;
    SheetScroll m_scroll;
    SheetColours m_colours;

    std::vector<std::unique_ptr<CZRKUndoBlock>> m_undoList;
    uint32_t m_undoCount = 0;

    // --- Selection and navigation ---------------------------------------------------------
    SheetInputState m_input;
    // The three context menus, built once.
    const platform::Menu m_cellMenu = LoadSheetCellMenu();
    const platform::Menu m_selectionMenu = LoadSheetSelectionMenu();
    const platform::Menu m_viewMenu = LoadSheetViewMenu();
    // --- End of selection and navigation --------------------------------------------------

    // --- Cell editing and axis lines ------------------------------------------------------
    // The break-point the open axis box edits.
    AxisTable m_axisEditTable = AxisTable::Horizontal;
    uint32_t m_axisEditLine = 0;
    // --- End of cell editing and axis lines ----------------------------------------------

    // --- Log import, hits and the imported-data view (zrk_spread_sheet_log_import.cpp) ----
public:
    // The cell a hit falls on (x, y and its CellIndex).
    struct LogHitCell {
        uint32_t x = 0;
        uint32_t y = 0;
        CellIndex index = 0;
    };

    // The whole import of the logging file at `path` (the "import data" command): checks that
    // the file opens ("Bad Log File" when not), saves the whole map for undo, loads the file's
    // hits, writes them and raises FireDataChanged (1). True when the hits were written.
    bool ImportLogFile(std::u16string_view path);
    // Reads the file into new hits; shows "Torvane 4 Log File" for a version-4 file. The
    // control window (when there is one) shows the progress and may cancel; a cancelled,
    // refused or failed read keeps no hit.
    bool LoadLogFile(std::u16string_view path);
    // Writes every hit that came from `path` into its cell and sets the cell's flag 0x04.
    bool ApplyLogHits(std::u16string_view path);
    // The cell of a hit at (x, y); none when the map has no usable range on an axis or the
    // hit lies outside the map.
    std::optional<LogHitCell> HitCellIndex(float x, float y) const;
    // One "Imported Data" message box per hit on the cursor cell; false without a map or a
    // control window.
    bool ShowImportedData();
    void ClearLogHits();
    const CZRKLogHitList& HitList() const { return m_hitList; }
    const std::u16string& LastLogPath() const { return m_lastLogPath; }

private:
    void SaveWholeMapUndo();

    CZRKLogHitList m_hitList;
    std::u16string m_lastLogPath;
    bool m_loadingLog = false; // a progress step may run the event loop: no import inside one

    // --- Mapping modes (zrk_spread_sheet_mapping.cpp) -----------------------------------------
public:
    // Follows the host's operating point while mapping: the cursor, the second cursor and the
    // selection go to the cell nearest the live point, which is scrolled into view; the host
    // hears FireCellAltered (-1, 0, cell) when the cell changed, and in mode 4 the control window
    // is asked (its private message) to commit visited cells once the host's call has returned.
    // False, and nothing moves, while not mapping.
    bool TrackSite();
    // A mapping hit on the cursor cell in modes 2, 3 and 4 (nothing in other modes): flag 0x08
    // (modes 2, 3) or 0x20 (mode 4); in modes 3 and 4 the live value's raw bits are copied into
    // the cell; mode 3 raises FireDataChanged (1), mode 4 leaves the cell pending.
    void MappingHit();
    // Mode 4: reports every pending cell the cursor has left (FireCellAltered (0, 0, cell), then
    // flag 0x08), oldest first; the cell under the cursor stays pending. Nothing without the
    // host's events interface. True when a cell was committed.
    bool CommitVisitedCell();
    // The mode-4 cells hit and not yet reported, oldest first.
    const std::vector<CellIndex>& PendingVisitedCells() const { return m_pendingVisited; }

private:
    // Several cells may be pending: a host that moves the site and records the next hit in
    // one call sequence does so before the commit request it caused is delivered, and the
    // cell the site left must still be reported. Each cell is held once.
    std::vector<CellIndex> m_pendingVisited;
    void AddPendingVisited(CellIndex cell);
    bool CellExists(CellIndex cell) const;
    // --- End of mapping modes ----------------------------------------------------------------
};

// --- Selection and navigation -------------------------------------------------------------
template <typename Step> bool CZRKSpreadSheet::ActOnGrid(Step&& step) {
    if (!HasCells())
        return false;
    const ViewSnapshot before = TakeSnapshot();
    KeepInsideGrid();
    bool reported = step();
    return reported || TakeSnapshot() != before;
}
// --- End of selection and navigation ------------------------------------------------------

// --- Cell editing and axis lines ----------------------------------------------------------
// Cells whose index would pass 32 bits (only absurd host counts) lie outside every map and
// are skipped.
template <typename Visit> void CZRKSpreadSheet::ForEachSelectedCell(Visit visit) const {
    const uint64_t rows = RowCount();
    const uint64_t y1 = m_map2D ? selY1 : 0;
    const uint64_t y2 = m_map2D ? selY2 : 0;
    for (uint64_t x = selX1; x <= selX2; ++x) {
        uint64_t index = m_map2D ? x * rows + y1 : x;
        for (uint64_t y = y1; y <= y2 && index <= UINT32_MAX; ++y, ++index)
            visit(CellIndex(index));
    }
}

template <typename Change>
bool CZRKSpreadSheet::ChangeSelectionGuarded(ClipPolicy policy, Change change) {
    bool notClipped = true;
    ForEachSelectedCell([&](CellIndex index) { notClipped = change(index, false) && notClipped; });
    if (!notClipped && !ConfirmClip(policy))
        return false;
    SaveUndo();
    ForEachSelectedCell([&](CellIndex index) { change(index, true); });
    return true;
}
// --- End of cell editing and axis lines ---------------------------------------------------

} // namespace zrk
