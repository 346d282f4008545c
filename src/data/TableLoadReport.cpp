/*
 * Sends each fault to the log, then to a process-wide list, then to at most one listener, so a
 * listener called from Fail already finds the new fault in Faults().
 */
#include "data/TableLoadReport.h"

#include "data/TableLoadListener.h"
#include "platform/log/Debug.h"

namespace {

TableLoadListener*       connected = nullptr;
// Built on the first call, so the list exists even for a caller that runs during static
// initialisation.
std::vector<TableFault>& AllFaults() {
    static std::vector<TableFault> faults;
    return faults;
}

}  // namespace

void TableLoadReport::Connect(TableLoadListener* listener) { connected = listener; }

void TableLoadReport::Disconnect(TableLoadListener* listener) {
    // A former listener that disconnects late leaves its successor connected.
    if (connected == listener) connected = nullptr;
}

TableLoadListener* TableLoadReport::Listener() { return connected; }

void TableLoadReport::Fail(const TableFault& fault) {
    engine::Debug::LogError("content file failed to load: " + fault.Text());
    AllFaults().push_back(fault);
    if (connected) connected->TableLoadFailed(fault);
}

const std::vector<TableFault>& TableLoadReport::Faults() { return AllFaults(); }

bool TableLoadReport::HasFaults() { return !AllFaults().empty(); }

void TableLoadReport::Clear() { AllFaults().clear(); }
