/*
 * Chooses the title and message for a problem met on opening the save: the kinds that leave the
 * file undamaged return from the switch, and damage is told apart further by what was rescued.
 */
#include "app/SaveNotice.h"

namespace app {

SaveNoticeText SaveNoticeFor(const engine::SqliteKeyValueStore::Problem& problem) {
    using Kind                  = engine::SqliteKeyValueStore::Problem::Kind;
    const std::string notSaved  = "What you do now will not be saved.";
    // Begins with a space because it follows a finished sentence, and is empty when no file was
    // moved. Only the file name is shown, not its folder.
    const std::string keptAside = problem.movedTo.empty()
                                      ? std::string()
                                      : " The damaged file is kept as " + problem.movedTo.filename().string() + ".";
    switch (problem.kind) {
        case Kind::ReadOnly:
            return {
                "Your progress cannot be saved",
                "Your save can be read but not written on this device. Your progress so far is all here. " + notSaved};
        case Kind::Locked: return {"Your progress cannot be saved", "Another program is using your save. " + notSaved};
        case Kind::CannotCreate:
            return {"Your progress cannot be saved", "The game cannot make its save on this device. " + notSaved};
        case Kind::Damaged: break;
    }
    // Comes before the count of kept keys, since without a writable store the promise of saved
    // progress would not hold.
    if (!problem.savesToDisk)
        return {"Your save is damaged", "The game cannot use it or start a new one. " + notSaved + keptAside};
    if (problem.keysKept > 0)
        return {
            "Your save was damaged",
            "The game carried over everything it could still read; some of your progress may be missing." + keptAside};
    return {"Your save was damaged", "Nothing in it could be read, so a new game begins." + keptAside};
}

}  // namespace app
