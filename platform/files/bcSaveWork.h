// Work files of a save. A file the user keeps (a project, the option store, a backup) is never
// written in place: the new bytes go into a work file beside it, which is renamed over it once
// complete. A work file is named by its mark, the process that made it, a running number and the
// target's base name (".~123-0-guide.vdt"), so that a later save can tell the work file of a
// process that is gone (killed during its save) from the one another process is writing now.
#pragma once

#include <string>

// A name nobody uses yet in `folder` (which ends in "/"): `mark`, this process's id, "-", a
// number of this process's own, "-" and `base`. Ending in the target's base name, the work file
// is read by the target's header rules (none for an "xml" extension).
std::string bcSaveWorkName(const std::string& folder, const char* mark, const std::string& base);

// Removes from `folder` (which ends in "/") every work file of `mark` and `base` whose process is
// gone: no process has its id any more. The work files of this process and of live processes,
// whoever owns them, stay; so does anything that is not a regular file or not named as a work
// file. A folder that cannot be read removes nothing.
void bcRemoveStaleSaveWork(const std::string& folder, const char* mark, const std::string& base);

// Keeps `source` under the name `target`, replacing whatever stands there only once the copy is
// whole: a hard link to the source (same bytes, same mode, nothing written) made under a work
// name and renamed over the target; where no link can be made, a work file written, synced and
// given the source's permission bits, then renamed. The source is followed through symbolic
// links. False, the target as it was and no work file left, when either way fails.
bool bcKeepCopy(const std::string& source, const std::string& target);
