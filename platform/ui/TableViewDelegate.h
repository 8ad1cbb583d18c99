#pragma once

#include "platform/ui/IndexPath.h"

namespace ui {

class TableView;
class TableViewHeaderFooterView;

// How a table's rows look and what a tap on one does.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    virtual double heightForRowAtIndexPath(TableView&, IndexPath) { return 44; }
    // Called each time a section header comes into view, before it is drawn, to restyle it.
    virtual void willDisplayHeaderView(TableView&, TableViewHeaderFooterView&, int /*section*/) { }
    // The user tapped the row (only while the table allows selection).
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) { }
    // The user's tap on another row took the selection away from this one.
    virtual void didDeselectRowAtIndexPath(TableView&, IndexPath) { }
};

}
