#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewGeometry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

class TableViewCell;
class TableViewHeaderFooterView;

// A plain-style scrolling list of sectioned rows. Only the rows in view have cells, and those cells are
// the table's subviews (in its content coordinates: the content offset is the bounds origin); a cell
// that scrolls out waits in a reuse pool for dequeueReusableCellWithIdentifier. Each section with a
// title has a 22-point header that floats: it sticks under the top content inset while its rows scroll
// under it, until the next section's header pushes it up. The table scrolls as a ScrollView does and
// selects the row under a tap while it allows selection.
//
// By keyboard, the table is one stop of the focus chain with a focused row of its own, which the focus
// ring shows and which is always brought into view: Up and Down move it a row, Page Up and Page Down a
// screenful, Home and End to the first and the last row; Return or Space selects it as a tap does; typed
// letters move it to the next row whose search text (TableViewDataSource) starts with them.
class TableView : public ScrollView {
public:
    static constexpr double sectionHeaderHeight = 22;

    explicit TableView(Rect frame = Rect::null());
    ~TableView() override;
    std::string_view className() const override { return "TableView"; }

    // Non-owning; whoever sets them outlives the table (or sets them back to null first).
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* delegate() const { return m_delegate; }

    // The table's width by the height of all headers and rows, as measured at the last reload (the
    // first layout pass after a data source or delegate is set loads the data).
    Size contentSize() const override;

    bool allowsSelection() const { return m_allowsSelection; }
    // Turning selection off also clears the selected row (without telling the delegate).
    void setAllowsSelection(bool allows);

    // A cell that scrolled out under the identifier, prepared for reuse; null when none waits.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The cell displayed for the row now; null when the row is not in view.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
    // The row under a point of the content; none over a header band or past the last row.
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;

    // Scrolls as little as brings the whole row into view, between its section's floating header (under
    // the top inset) and the bottom inset, within the content's edges; lays the cells out at once. A row
    // already in view, or one the table does not have, leaves the offset as it is.
    void scrollToRowAtIndexPath(IndexPath indexPath);

    // Removes the row's selection highlight. Tells the delegate nothing.
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selectedRow; }

    // The row the keyboard is on; none until the table first takes the focus.
    std::optional<IndexPath> indexPathForFocusedRow() const { return m_focusedRow; }
    // Puts the keyboard on the row (one the table has) and brings it into view.
    void focusRowAtIndexPath(IndexPath indexPath);

    // Forgets the displayed cells (into the reuse pool), the headers and the selection, and asks the
    // data source and the delegate again at the next layout pass.
    void reloadData();

    void layoutSubviews() override;
    // Touches on rows and headers go to the table itself, since their views may be recycled while the
    // touch goes on; a control inside a cell still takes its own touches.
    View* hitTest(Point point) override;
    // Keyboard focus: while rows can be selected and there are some.
    bool canBecomeFirstResponder() const override;
    // Keeps the focused row, else takes the first row wholly in view.
    void didReceiveKeyboardFocus(bool forward) override;
    bool keyPressed(const KeyPress& press) override;
    void textInput(std::string_view text) override;
    // The focused row.
    Rect focusRingRect() const override;

    // Adds "scrollEnabled" and "allowsSelection" to ScrollView's "contentOffset" (and "focusedRow" while
    // the focus ring shows it).
    void dumpProperties(core::Value& object) const override;

protected:
    // The cells and headers follow what shows.
    void contentOffsetDidChange() override;
    // A tap highlights the row under it while it goes on, and selects it when it comes up.
    void tapBegan(const Touch& touch) override;
    void tapEnded(const Touch& touch) override;
    void tapCancelled(const Touch& touch) override;

private:
    void rebuildGeometry();
    void enqueueCell(std::shared_ptr<TableViewCell> cell);
    void layoutCells(Rect visible);
    void layoutHeaders(Rect visible);
    // Where a newly displayed cell goes among the subviews: with the other cells in row order, under
    // the headers.
    size_t subviewIndexForNewCell(IndexPath indexPath) const;
    Point contentPointForTouch(const Touch& touch) const;
    bool isOverHeader(Point contentPoint) const;
    void setRowHighlighted(std::optional<IndexPath> row, bool highlighted);
    void selectRowByUser(IndexPath indexPath);
    // The row `delta` rows after (before, when negative) the given one in reading order, stopping at the
    // first and the last row; none when the table has no rows.
    std::optional<IndexPath> rowAfter(std::optional<IndexPath> from, long delta) const;
    // How many rows a page moves: those that show between the insets, at least one.
    long rowsPerPage() const;
    // The next row, from `from` (inclusive or not), whose search text starts with `prefix`.
    std::optional<IndexPath> rowStartingWith(const std::string& prefix, IndexPath from, bool inclusive);

    TableViewDataSource* m_dataSource { nullptr };
    TableViewDelegate* m_delegate { nullptr };
    bool m_allowsSelection { true };
    bool m_needsReload { true };

    TableViewGeometry m_geometry;
    std::vector<std::string> m_sectionTitles;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visibleCells;
    std::unordered_map<std::string, std::vector<std::shared_ptr<TableViewCell>>> m_reusableCells;
    std::map<int, std::shared_ptr<TableViewHeaderFooterView>> m_visibleHeaders;
    std::vector<std::shared_ptr<TableViewHeaderFooterView>> m_reusableHeaders;

    std::optional<IndexPath> m_selectedRow;
    // The row under a tap going on, when it may become a selection.
    std::optional<IndexPath> m_tappedRow;
    std::optional<IndexPath> m_focusedRow;
    // Letters typed in a burst (each within a second of the last) find a row together.
    std::string m_typedPrefix;
    double m_lastTypedTime { 0 };
};

}
