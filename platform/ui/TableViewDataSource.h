#pragma once

#include "platform/ui/IndexPath.h"

#include <memory>
#include <string>

namespace ui {

class TableView;
class TableViewCell;

// What a table shows: its sections, their header titles, their rows and a cell for each visible row.
// The table asks again only on reloadData (and for cells as rows come into view).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    // An empty title gives the section no header.
    virtual std::string titleForHeaderInSection(TableView&, int /*section*/) { return {}; }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // A filled cell for the row, typically one from dequeueReusableCellWithIdentifier.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) = 0;
    // What typing finds the row by (its name): typed letters go to the next row whose text starts with
    // them. Empty: typing never finds the row.
    virtual std::string searchTextForRowAtIndexPath(TableView&, IndexPath) { return {}; }
};

}
