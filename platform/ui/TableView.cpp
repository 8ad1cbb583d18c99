/*
 * Shows a data source's rows under floating section headers, holding cells just for the rows in
 * view. Counts, titles and heights are read into the geometry, and each layout pass matches cells
 * and headers to the visible bounds, recycling those that left. A new data source or delegate
 * marks the geometry stale, and layout, scrolling to a row and keyboard handling rebuild it before
 * use. Taps and the Return and Space keys meet in selectRowByUser. The row with the keyboard focus
 * is kept apart from the selected row and moves without selecting.
 */
#include "platform/ui/TableView.h"

#include "platform/core/Handle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/ViewTreeDump.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {

// Letters typed further apart than this start a new search.
constexpr double typingBurstSeconds = 1;

std::string caseFolded(std::string_view text)
{
    // GLib returns a new string that the handle frees. Typed text and row texts both pass through
    // here, so that they compare without regard to case.
    core::Handle<gchar, g_free> folded(g_utf8_casefold(text.data(), static_cast<gssize>(text.size())));
    return folded ? std::string(folded.get()) : std::string();
}

double clockNow()
{
    auto* application = Application::shared();
    // Without an application time stands still at 0, so typed letters count as one burst.
    return application ? application->clock().now() : 0;
}

}

TableView::TableView(Rect frame)
    : ScrollView(frame)
{
    setBackgroundColor(Color::whiteColor());
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    // The rebuild waits for the next layout or the first call that needs the geometry, so setting
    // the data source and the delegate together costs one rebuild.
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_delegate = delegate;
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::contentOffsetDidChange()
{
    // Both the set of rows in view and the place of the floating headers depend on the offset.
    setNeedsLayout();
}

Size TableView::contentSize() const
{
    return Size { bounds().width(), m_geometry.contentHeight() };
}

void TableView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (allows)
        return;
    // Withdrawing selection drops the selected row without telling the delegate, and lets go of a
    // row being pressed so that lifting the finger selects nothing.
    if (m_selectedRow)
        deselectRowAtIndexPath(*m_selectedRow, false);
    setRowHighlighted(m_tappedRow, false);
    m_tappedRow.reset();
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto pool = m_reusableCells.find(identifier);
    // Null tells the data source to make a new cell; a pooled cell is reset before it is handed
    // out.
    if (pool == m_reusableCells.end() || pool->second.empty())
        return nullptr;
    auto cell = std::move(pool->second.back());
    pool->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const
{
    // Rows out of view have no cell, so callers must expect null.
    auto found = m_visibleCells.find(indexPath);
    return found == m_visibleCells.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const
{
    return m_geometry.rowAtY(point.y);
}

void TableView::scrollToRowAtIndexPath(IndexPath indexPath)
{
    if (m_needsReload)
        rebuildGeometry();
    if (!m_geometry.contains(indexPath))
        return;
    // The row with its section's header above it, which floats under the top inset while the row shows.
    double header = m_geometry.headerHeight(indexPath.section);
    double top = m_geometry.rowTop(indexPath);
    // For a row at 500 that is 44 high under a 20-point header, this asks for 480 to 544; asking
    // for the row alone could leave it beneath the header.
    scrollRectToVisible(Rect(0, top - header, bounds().width(), header + m_geometry.rowHeight(indexPath)));
    // Laying out at once gives the rows just scrolled into view their cells before this returns.
    layoutIfNeeded();
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated)
{
    // The selection is cleared only when it is this row, while the cell is unmarked either way.
    // The delegate isn't told; selectRowByUser does that itself.
    if (m_selectedRow == indexPath)
        m_selectedRow.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::reloadData()
{
    // The cells are moved out and the map cleared before they are pooled, so the next layout asks
    // the data source for each row again.
    auto cells = std::move(m_visibleCells);
    m_visibleCells.clear();
    for (auto& [indexPath, cell] : cells)
        enqueueCell(std::move(cell));
    auto headers = std::move(m_visibleHeaders);
    m_visibleHeaders.clear();
    for (auto& [section, header] : headers) {
        header->removeFromSuperview();
        m_reusableHeaders.push_back(std::move(header));
    }
    // The old positions may now mean other rows, so selection and pressed row are dropped. The
    // focused row stays if its position still exists after the rebuild.
    m_selectedRow.reset();
    m_tappedRow.reset();
    rebuildGeometry();
    setNeedsLayout();
}

void TableView::rebuildGeometry()
{
    // Cleared before the data source is asked, so that a call back into the table doesn't start a
    // second rebuild through this flag.
    m_needsReload = false;
    m_geometry.clear();
    m_sectionTitles.clear();
    if (!m_dataSource)
        return;
    // Negative counts are taken as zero, here and for the rows, which also keeps the vector's size
    // valid.
    int sections = std::max(0, m_dataSource->numberOfSectionsInTableView(*this));
    std::vector<double> heights;
    for (int section = 0; section < sections; ++section) {
        std::string title = m_dataSource->titleForHeaderInSection(*this, section);
        int rows = std::max(0, m_dataSource->numberOfRowsInSection(*this, section));
        // Rows are 44 points high unless a delegate says otherwise; assign also overwrites the
        // heights left from the previous section.
        heights.assign(static_cast<size_t>(rows), 44);
        if (m_delegate) {
            for (int row = 0; row < rows; ++row)
                heights[static_cast<size_t>(row)] = m_delegate->heightForRowAtIndexPath(*this, IndexPath { section, row });
        }
        // An untitled section gets a header height of 0, which layoutHeaders skips. Its empty
        // title is still stored, so that titles can be looked up by section number.
        m_geometry.appendSection(title.empty() ? 0 : sectionHeaderHeight, heights);
        m_sectionTitles.push_back(std::move(title));
    }
    if (m_focusedRow && !m_geometry.contains(*m_focusedRow))
        m_focusedRow.reset();
}

void TableView::enqueueCell(std::shared_ptr<TableViewCell> cell)
{
    // Unhighlighted here, so a cell recycled in the middle of a press doesn't come back lit for
    // another row.
    cell->setHighlighted(false);
    cell->removeFromSuperview();
    // Cells without an identifier are never asked for again.
    if (!cell->reuseIdentifier().empty())
        m_reusableCells[cell->reuseIdentifier()].push_back(std::move(cell));
}

void TableView::layoutSubviews()
{
    if (m_needsReload)
        rebuildGeometry();
    Rect visible = bounds();
    // Cells go first and are slipped in below the existing headers; new headers are then added on
    // top, so they cover the rows they float over.
    layoutCells(visible);
    layoutHeaders(visible);
}

void TableView::layoutCells(Rect visible)
{
    std::vector<IndexPath> rows;
    // The binary search below relies on these rows being in ascending order. With an empty visible
    // area the list stays empty and every cell is recycled.
    if (!visible.size.isEmpty())
        rows = m_geometry.rowsBetween(visible.minY(), visible.maxY());

    // First the cells that left the view, so that the data source can reuse them for the new rows.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (std::binary_search(rows.begin(), rows.end(), it->first)) {
            ++it;
            continue;
        }
        auto cell = std::move(it->second);
        it = m_visibleCells.erase(it);
        enqueueCell(std::move(cell));
    }

    for (IndexPath indexPath : rows) {
        Rect frame(0, m_geometry.rowTop(indexPath), visible.width(), m_geometry.rowHeight(indexPath));
        if (auto found = m_visibleCells.find(indexPath); found != m_visibleCells.end()) {
            found->second->setFrame(frame);
            continue;
        }
        if (!m_dataSource)
            break;
        auto cell = m_dataSource->cellForRowAtIndexPath(*this, indexPath);
        // A row without a cell leaves a gap and is asked for again at the next layout.
        if (!cell)
            continue;
        cell->setFrame(frame);
        // Set for new and recycled cells alike: a selected row that scrolled away comes back
        // selected, and a cell reused from it doesn't stay so.
        cell->setSelected(m_selectedRow == indexPath, false);
        // The index is worked out before the cell joins m_visibleCells, because its neighbours are
        // looked up there.
        insertSubview(cell, subviewIndexForNewCell(indexPath));
        m_visibleCells.emplace(indexPath, std::move(cell));
    }
}

// Keeps the cells among the subviews in row order and below the headers, whatever order they
// appear in; FocusChain walks the tree in that order. With rows 3, 4 and 6 shown, row 5 goes in at
// the index of row 6's cell and row 7 just after it. With no cells yet, the place is under the
// lowest header.
size_t TableView::subviewIndexForNewCell(IndexPath indexPath) const
{
    const auto& views = subviews();
    auto indexOf = [&views](const View* view) {
        return static_cast<size_t>(std::find_if(views.begin(), views.end(),
                                       [view](const auto& candidate) { return candidate.get() == view; })
            - views.begin());
    };
    auto next = m_visibleCells.upper_bound(indexPath);
    if (next != m_visibleCells.end())
        return indexOf(next->second.get());
    if (next != m_visibleCells.begin())
        return indexOf(std::prev(next)->second.get()) + 1;
    if (!m_visibleHeaders.empty()) {
        size_t lowest = views.size();
        for (const auto& [section, header] : m_visibleHeaders)
            lowest = std::min(lowest, indexOf(header.get()));
        return lowest;
    }
    return views.size();
}

void TableView::layoutHeaders(Rect visible)
{
    std::map<int, Rect> wanted;
    if (!visible.size.isEmpty()) {
        auto [first, end] = m_geometry.sectionsBetween(visible.minY(), visible.maxY());
        // Where a floating header sticks: just under the top inset.
        double pinnedTop = visible.minY() + contentInset().top;
        for (int section = first; section < end; ++section) {
            double height = m_geometry.headerHeight(section);
            if (height <= 0)
                continue;
            // A header rests at its section's top, sticks at the pinned line while the section
            // passes, and is pushed out by the section's end. For a section from 100 to 400 with a
            // 20-point header, a pinned line at 50 gives 100, at 250 gives 250 and at 390 gives
            // 380.
            double top = std::max(m_geometry.sectionTop(section),
                std::min(pinnedTop, m_geometry.sectionBottom(section) - height));
            Rect frame(0, top, visible.width(), height);
            if (frame.intersects(visible))
                wanted.emplace(section, frame);
        }
    }

    for (auto it = m_visibleHeaders.begin(); it != m_visibleHeaders.end();) {
        // Headers no longer wanted are released first, so the loop below can reuse them for
        // sections coming into view.
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        auto header = std::move(it->second);
        it = m_visibleHeaders.erase(it);
        header->removeFromSuperview();
        m_reusableHeaders.push_back(std::move(header));
    }

    for (const auto& [section, frame] : wanted) {
        if (auto found = m_visibleHeaders.find(section); found != m_visibleHeaders.end()) {
            found->second->setFrame(frame);
            continue;
        }
        std::shared_ptr<TableViewHeaderFooterView> header;
        if (m_reusableHeaders.empty()) {
            header = std::make_shared<TableViewHeaderFooterView>();
        } else {
            header = std::move(m_reusableHeaders.back());
            m_reusableHeaders.pop_back();
            header->prepareForReuse();
        }
        // Title and delegate call belong to a header that comes into view; one that is already
        // showing merely gets its new frame, so the delegate isn't called on each scroll step.
        header->textLabel()->setText(m_sectionTitles[static_cast<size_t>(section)]);
        header->setFrame(frame);
        addSubview(header);
        m_visibleHeaders.emplace(section, header);
        if (m_delegate)
            m_delegate->willDisplayHeaderView(*this, *header, section);
    }
}

Point TableView::contentPointForTouch(const Touch& touch) const
{
    return convertFromWindow(touch.locationInWindow);
}

bool TableView::isOverHeader(Point contentPoint) const
{
    // A floating header covers rows, so a tap on it must not reach the row at the same point.
    return std::any_of(m_visibleHeaders.begin(), m_visibleHeaders.end(),
        [contentPoint](const auto& entry) { return entry.second->frame().contains(contentPoint); });
}

void TableView::setRowHighlighted(std::optional<IndexPath> row, bool highlighted)
{
    if (!row)
        return;
    if (auto cell = cellForRowAtIndexPath(*row))
        cell->setHighlighted(highlighted);
}

View* TableView::hitTest(Point point)
{
    // Touches on a cell's plain views go to the table, which handles taps and drags itself.
    // Anything inside a Control keeps its touch, so a button in a cell still works; a miss stays
    // null.
    View* hit = View::hitTest(point);
    for (View* view = hit; view && view != this; view = view->superview()) {
        if (dynamic_cast<Control*>(view))
            return hit;
    }
    return hit ? this : nullptr;
}

void TableView::tapBegan(const Touch& touch)
{
    m_tappedRow.reset();
    Point point = contentPointForTouch(touch);
    // The highlight shows which row a tap would select; the selection itself waits for tapEnded.
    if (m_allowsSelection && !isOverHeader(point)) {
        m_tappedRow = indexPathForRowAtPoint(point);
        setRowHighlighted(m_tappedRow, true);
    }
}

void TableView::tapEnded(const Touch&)
{
    // The row is copied and forgotten before selecting, since the delegate may reload the table.
    // It is also checked against the geometry, which may have been rebuilt while the finger was
    // down.
    auto row = m_tappedRow;
    m_tappedRow.reset();
    setRowHighlighted(row, false);
    if (row && m_allowsSelection && m_geometry.contains(*row))
        selectRowByUser(*row);
}

void TableView::tapCancelled(const Touch&)
{
    setRowHighlighted(m_tappedRow, false);
    m_tappedRow.reset();
}

void TableView::selectRowByUser(IndexPath indexPath)
{
    // The delegate may take the table out of its window; it stays alive until this returns.
    auto keep = weak_from_this().lock();
    // The old row is deselected, and the delegate told, before the new one is selected. Choosing
    // the selected row again skips this but still reports didSelectRowAtIndexPath.
    if (m_selectedRow && *m_selectedRow != indexPath) {
        IndexPath previous = *m_selectedRow;
        deselectRowAtIndexPath(previous, false);
        if (m_delegate)
            m_delegate->didDeselectRowAtIndexPath(*this, previous);
    }
    m_selectedRow = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, false);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(*this, indexPath);
}

bool TableView::canBecomeFirstResponder() const
{
    // Headers alone give the content a height, so a row has to exist too. The geometry is used as
    // last built, as this const method can't rebuild it.
    return m_allowsSelection && m_geometry.contentHeight() > 0 && rowAfter(std::nullopt, 0).has_value();
}

void TableView::didReceiveKeyboardFocus(bool)
{
    if (m_needsReload)
        rebuildGeometry();
    // A table that had the focus before returns to the same row.
    if (m_focusedRow) {
        focusRowAtIndexPath(*m_focusedRow);
        return;
    }
    // The first row that shows whole below the top inset and its section's header, else the first row.
    Point offset = contentOffset();
    std::optional<IndexPath> row = m_geometry.rowAtY(offset.y + contentInset().top + sectionHeaderHeight);
    // A row starting above the header's lower edge is partly covered, so the next one is taken.
    // When the point meets no row, the first row of the table serves.
    if (row && m_geometry.rowTop(*row) < offset.y + contentInset().top + m_geometry.headerHeight(row->section))
        row = rowAfter(row, 1);
    if (!row)
        row = rowAfter(std::nullopt, 0);
    if (row)
        focusRowAtIndexPath(*row);
}

void TableView::focusRowAtIndexPath(IndexPath indexPath)
{
    if (m_needsReload)
        rebuildGeometry();
    if (!m_geometry.contains(indexPath))
        return;
    // Redisplay is asked for before the change, while focusRingRect still gives the old row, and
    // again after it, when both row and offset are new.
    if (m_focusedRow != indexPath && showsFocusRing())
        setNeedsDisplay();
    m_focusedRow = indexPath;
    scrollToRowAtIndexPath(indexPath);
    if (showsFocusRing())
        setNeedsDisplay();
}

// Moves by rows across sections, passing over empty ones, and stops at the first or last row
// instead of wrapping. With sections of 2, 0 and 3 rows, one step on from section 0 row 1 is
// section 2 row 0, and five steps from section 2 row 2 stay there. Null comes back only when
// `from` is empty and the table has no rows.
std::optional<IndexPath> TableView::rowAfter(std::optional<IndexPath> from, long delta) const
{
    int sections = m_geometry.numberOfSections();
    // Without a starting row: the first row (delta counts from it).
    if (!from) {
        for (int section = 0; section < sections && !from; ++section) {
            if (m_geometry.numberOfRowsInSection(section) > 0)
                from = IndexPath { section, 0 };
        }
        if (!from)
            return std::nullopt;
    }
    IndexPath at = *from;
    for (; delta > 0; --delta) {
        if (at.row + 1 < m_geometry.numberOfRowsInSection(at.section)) {
            ++at.row;
            continue;
        }
        int section = at.section + 1;
        while (section < sections && m_geometry.numberOfRowsInSection(section) == 0)
            ++section;
        // No rows follow, so the steps left over are dropped; this also ends the End key's huge
        // count early.
        if (section == sections)
            break;
        at = IndexPath { section, 0 };
    }
    for (; delta < 0; ++delta) {
        if (at.row > 0) {
            --at.row;
            continue;
        }
        int section = at.section - 1;
        while (section >= 0 && m_geometry.numberOfRowsInSection(section) == 0)
            --section;
        if (section < 0)
            break;
        at = IndexPath { section, m_geometry.numberOfRowsInSection(section) - 1 };
    }
    return at;
}

long TableView::rowsPerPage() const
{
    double shown = bounds().height() - contentInset().top - contentInset().bottom - sectionHeaderHeight;
    double height = m_focusedRow ? m_geometry.rowHeight(*m_focusedRow) : 44;
    // With 420 points shown and rows of 44 this gives 9. The lower limits keep a page key moving
    // by at least one row and avoid dividing by a tiny height.
    return std::max(1L, static_cast<long>(std::floor(shown / std::max(1.0, height))));
}

// Looks at each row at most once, going round past the end. From row 1 of three, an inclusive
// search visits 1, 2, 0 and an exclusive one 2, 0, 1, so the starting row is still found when it
// alone matches. The prefix must already be case-folded, as the row texts are folded here.
std::optional<IndexPath> TableView::rowStartingWith(const std::string& prefix, IndexPath from, bool inclusive)
{
    if (!m_dataSource)
        return std::nullopt;
    long total = 0;
    for (int section = 0; section < m_geometry.numberOfSections(); ++section)
        total += m_geometry.numberOfRowsInSection(section);
    auto first = rowAfter(std::nullopt, 0);
    std::optional<IndexPath> at = from;
    for (long step = 0; step < total && at; ++step) {
        if (step > 0 || !inclusive) {
            auto next = rowAfter(at, 1);
            // Past the last row: round to the first.
            at = next == at ? first : next;
        }
        if (caseFolded(m_dataSource->searchTextForRowAtIndexPath(*this, *at)).starts_with(prefix))
            return at;
    }
    return std::nullopt;
}

// Moves the focused row or selects it. True means the key was used, even when the focus is already
// at an end or there is no row to act on; other keys return false.
bool TableView::keyPressed(const KeyPress& press)
{
    if (m_needsReload)
        rebuildGeometry();
    std::optional<IndexPath> target;
    switch (press.key) {
    case Key::Up:
        target = rowAfter(m_focusedRow, -1);
        break;
    case Key::Down:
        // Without a focused row, Down lands on the first row; stepping from nothing would count
        // from the first and land on the second.
        target = m_focusedRow ? rowAfter(m_focusedRow, 1) : rowAfter(std::nullopt, 0);
        break;
    case Key::PageUp:
        target = rowAfter(m_focusedRow, -rowsPerPage());
        break;
    case Key::PageDown:
        target = rowAfter(m_focusedRow, rowsPerPage());
        break;
    case Key::Home:
        target = rowAfter(std::nullopt, 0);
        break;
    case Key::End:
        // More steps than there are rows, so rowAfter stops at the last one.
        target = rowAfter(std::nullopt, std::numeric_limits<long>::max());
        break;
    case Key::Space:
        // A space inside a burst of typing is part of the name looked for (textInput takes it).
        if (!m_typedPrefix.empty() && clockNow() - m_lastTypedTime <= typingBurstSeconds)
            return true;
        [[fallthrough]];
    case Key::Return:
        // The focused row may have gone since it was set, and a table that doesn't allow selection
        // still uses up the key.
        if (m_focusedRow && m_allowsSelection && m_geometry.contains(*m_focusedRow))
            selectRowByUser(*m_focusedRow);
        return true;
    default:
        return false;
    }
    if (target)
        focusRowAtIndexPath(*target);
    return true;
}

void TableView::textInput(std::string_view text)
{
    double now = clockNow();
    // The limit matches the one for Space in keyPressed: at exactly one second, both still count
    // the burst as running.
    if (now - m_lastTypedTime > typingBurstSeconds)
        m_typedPrefix.clear();
    // A space can't begin a search, because outside a burst it selects the focused row.
    if (text == " " && m_typedPrefix.empty())
        return;
    m_lastTypedTime = now;
    m_typedPrefix += caseFolded(text);
    if (m_needsReload)
        rebuildGeometry();
    auto from = m_focusedRow ? m_focusedRow : rowAfter(std::nullopt, 0);
    if (!from)
        return;
    // The same letter again and again goes round the rows starting with it; more letters narrow the
    // search from the row found so far.
    std::string letter = m_typedPrefix.substr(0, static_cast<size_t>(g_utf8_next_char(m_typedPrefix.c_str()) - m_typedPrefix.c_str()));
    // "aaa" is the letter "a" three times, while "anna" fails at its second letter. Sizes are in
    // bytes, so a two-byte letter typed twice is compared in steps of two. A single letter counts
    // as repeated too.
    bool repeated = !letter.empty() && m_typedPrefix.size() % letter.size() == 0;
    for (size_t at = 0; repeated && at < m_typedPrefix.size(); at += letter.size())
        repeated = m_typedPrefix.compare(at, letter.size(), letter) == 0;
    std::optional<IndexPath> found;
    if (repeated)
        found = rowStartingWith(letter, *from, !m_focusedRow);
    if (!found)
        found = rowStartingWith(m_typedPrefix, *from, true);
    if (found)
        focusRowAtIndexPath(*found);
}

Rect TableView::focusRingRect() const
{
    if (!m_focusedRow || !m_geometry.contains(*m_focusedRow))
        return bounds();
    // In content coordinates, so the ring scrolls with its row. With no focused row it surrounds
    // the whole table instead.
    return Rect(0, m_geometry.rowTop(*m_focusedRow), bounds().width(), m_geometry.rowHeight(*m_focusedRow));
}

void TableView::dumpProperties(core::Value& object) const
{
    ScrollView::dumpProperties(object);
    object["scrollEnabled"] = isScrollEnabled();
    object["allowsSelection"] = m_allowsSelection;
    // Written just while the ring shows, so a remembered row in an unfocused table doesn't appear
    // in the dump.
    if (showsFocusRing() && m_focusedRow)
        object["focusedRow"] = core::Value::array({ m_focusedRow->section, m_focusedRow->row });
}

}
