/*
 * Stacks sections from the top of the content downwards and answers which rows or sections lie at
 * a position. Each section starts where the one before it ends and stores absolute positions, so
 * sections are appended in display order and a change of height means clearing and appending
 * again. The lookups first find a section by its bottom edge, then a row inside it the same way.
 */
#include "platform/ui/TableViewGeometry.h"

#include <algorithm>

namespace ui {

void TableViewGeometry::appendSection(double headerHeight, const std::vector<double>& rowHeights)
{
    Section section;
    section.top = contentHeight();
    section.headerHeight = headerHeight;
    // One entry more than there are rows, so even an empty section has a last entry for bottom()
    // to read. With a 22-point header and rows of 44 and 60 at the top of the content, the entries
    // are 22, 66 and 126, and the next section starts at 126.
    section.rowTops.reserve(rowHeights.size() + 1);
    double y = section.top + headerHeight;
    section.rowTops.push_back(y);
    for (double height : rowHeights) {
        // A negative height counts as 0, which keeps the row edges in ascending order, as the
        // binary search needs.
        y += std::max(0.0, height);
        section.rowTops.push_back(y);
    }
    m_sections.push_back(std::move(section));
}

int TableViewGeometry::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(m_sections[static_cast<size_t>(section)].rowTops.size() - 1);
}

bool TableViewGeometry::contains(IndexPath indexPath) const
{
    // A section out of range has 0 rows, so it fails here too.
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

double TableViewGeometry::rowTop(IndexPath indexPath) const
{
    return m_sections[static_cast<size_t>(indexPath.section)].rowTops[static_cast<size_t>(indexPath.row)];
}

double TableViewGeometry::rowHeight(IndexPath indexPath) const
{
    const auto& tops = m_sections[static_cast<size_t>(indexPath.section)].rowTops;
    auto row = static_cast<size_t>(indexPath.row);
    return tops[row + 1] - tops[row];
}

size_t TableViewGeometry::firstSectionEndingAfter(double y) const
{
    // A section ending exactly at y is passed over: an edge belongs to what lies below it.
    auto it = std::partition_point(m_sections.begin(), m_sections.end(),
        [y](const Section& section) { return section.bottom() <= y; });
    return static_cast<size_t>(it - m_sections.begin());
}

size_t TableViewGeometry::firstRowEndingAfter(const Section& section, double y)
{
    // Searches the row bottoms, which start at the second entry, so the distance found is the row
    // number. With bottoms 66 and 126, y = 66 gives row 1.
    auto it = std::partition_point(section.rowTops.begin() + 1, section.rowTops.end(),
        [y](double rowBottom) { return rowBottom <= y; });
    return static_cast<size_t>(it - (section.rowTops.begin() + 1));
}

std::optional<IndexPath> TableViewGeometry::rowAtY(double y) const
{
    size_t index = firstSectionEndingAfter(y);
    if (index == m_sections.size())
        return std::nullopt;
    const Section& section = m_sections[index];
    // Past this test the section has a row ending below y, so the row index that follows is in
    // range. A negative y also stops here.
    if (y < section.rowTops.front())
        return std::nullopt;
    return IndexPath { static_cast<int>(index), static_cast<int>(firstRowEndingAfter(section, y)) };
}

std::vector<IndexPath> TableViewGeometry::rowsBetween(double top, double bottom) const
{
    std::vector<IndexPath> rows;
    for (size_t index = firstSectionEndingAfter(top); index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        if (section.top >= bottom)
            break;
        size_t rowCount = section.rowTops.size() - 1;
        for (size_t row = firstRowEndingAfter(section, top); row < rowCount && section.rowTops[row] < bottom; ++row)
            rows.push_back(IndexPath { static_cast<int>(index), static_cast<int>(row) });
    }
    return rows;
}

std::pair<int, int> TableViewGeometry::sectionsBetween(double top, double bottom) const
{
    size_t first = firstSectionEndingAfter(top);
    size_t end = first;
    while (end < m_sections.size() && m_sections[end].top < bottom)
        ++end;
    return { static_cast<int>(first), static_cast<int>(end) };
}

}
