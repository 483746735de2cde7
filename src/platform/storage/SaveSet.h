#pragma once
#include <string>
#include <vector>

#include "platform/storage/Storage.h"

/// Writes several files of one folder as one: either every file of the set
/// becomes current or none does, whatever moment the process is killed at,
/// whichever step fails, or when the power goes. Each new content goes to a
/// hidden ".NAME.ID.new" beside its file (ID names this set alone) and is
/// flushed; the folder is flushed, then a small commit record
/// (".save-commit", naming the set and listing the file names) is written,
/// flushed and renamed into place, and the folder is flushed again; only
/// then are the new files renamed over the old ones, the folder flushed, and
/// the commit record removed. A start that finds a commit record finishes
/// the renames it lists; one that finds none removes the new files as
/// leftovers. A set of one file needs no record: its new content
/// (".NAME.new") is flushed and renamed over it, and the folder flushed.
/// Between two runs the folder holds only the ordinary files. Every step
/// goes through the StorageFaults seam. Main thread only.
class SaveSet
{
public:
    /// One file of a set: its name in the folder and its whole new content.
    struct File
    {
        std::string name;
        std::string text;
    };

    /// What a recovery did.
    struct Recovery
    {
        int finished = 0;  ///< files made current from an interrupted set's commit
        int removed = 0;   ///< leftover files removed
        bool failed = false;  ///< a rename or removal failed; the commit record stays for a later try
    };

    /// The name of the commit record in the folder.
    static constexpr const char* kCommitName = ".save-commit";

    /// Writes the files into the folder as one set (see above). First
    /// finishes a set that an earlier failure left committed. On a failure
    /// before the commit the old files stay current and the new ones are
    /// removed; after the commit the switch is finished by the next set or
    /// the next start.
    static StorageResult Write(const std::string& folder, const std::vector<File>& files);
    /// Finishes a committed set or removes the leftovers of an unfinished one
    /// (".NAME.new", the commit record's temporary file, and the temporary
    /// files ".NAME.tmp-XXXXXX" of a single interrupted write).
    static Recovery Recover(const std::string& folder);
    /// The hidden name a file's new content is written to when it is written
    /// alone (".NAME.new"), and the one a set written before sets were named
    /// used.
    static std::string NewName(const std::string& name);
    /// True when an entry name is a leftover of an interrupted write.
    static bool IsLeftover(const std::string& entry);
};
