#pragma once
// The load-error report of the table loaders and their line to the boot sequence.
// Every fault is written to the log as an error, kept here for an error screen, and
// passed to the connected TableLoadListener.
//
//   TableLoadReport::Connect(this);                 // boot code, at creation
//   if (TableLoadReport::HasFaults())
//       for (const TableFault& f : TableLoadReport::Faults()) Show(f.Text());
#include <vector>

#include "data/TableFault.h"

class TableLoadListener;

class TableLoadReport {
public:
    static void               Connect(TableLoadListener* listener);
    static void               Disconnect(TableLoadListener* listener);  // only if it is the one connected
    static TableLoadListener* Listener();

    static void                           Fail(const TableFault& fault);
    static const std::vector<TableFault>& Faults();
    static bool                           HasFaults();
    // Forgets the faults (a relaunch in the same process, tests); keeps the listener.
    static void Clear();
};
