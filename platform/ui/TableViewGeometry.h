#pragma once

#include "platform/ui/IndexPath.h"

#include <optional>
#include <utility>
#include <vector>

namespace ui {

// Where each section's header and rows lie in a plain table's content, measured once per reload
// (O(rows)). Lookups by position are binary searches, so what a scroll costs does not grow with the
// number of rows.
class TableViewGeometry {
public:
    void clear() { m_sections.clear(); }
    // Appends a section under the last one: its header band, then its rows.
    void appendSection(double headerHeight, const std::vector<double>& rowHeights);

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    bool contains(IndexPath indexPath) const;
    double contentHeight() const { return m_sections.empty() ? 0 : m_sections.back().bottom(); }

    double sectionTop(int section) const { return m_sections[static_cast<size_t>(section)].top; }
    double sectionBottom(int section) const { return m_sections[static_cast<size_t>(section)].bottom(); }
    double headerHeight(int section) const { return m_sections[static_cast<size_t>(section)].headerHeight; }
    // For a row that contains() holds for.
    double rowTop(IndexPath indexPath) const;
    double rowHeight(IndexPath indexPath) const;

    // The row under the content position y, or none (a header band, or past the last row).
    std::optional<IndexPath> rowAtY(double y) const;
    // The rows overlapping [top, bottom), in order.
    std::vector<IndexPath> rowsBetween(double top, double bottom) const;
    // The sections overlapping [top, bottom), as the half-open range [first, end).
    std::pair<int, int> sectionsBetween(double top, double bottom) const;

private:
    struct Section {
        double top { 0 };
        double headerHeight { 0 };
        // Row r spans rowTops[r] to rowTops[r + 1]; rowTops[0] is the end of the header band.
        std::vector<double> rowTops;
        double bottom() const { return rowTops.back(); }
    };

    // The first section whose bottom lies below y.
    size_t firstSectionEndingAfter(double y) const;
    // The first row of the section whose bottom lies below y (the row count when none does).
    static size_t firstRowEndingAfter(const Section& section, double y);

    std::vector<Section> m_sections;
};

}
